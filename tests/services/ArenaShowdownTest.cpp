/*
 * Checks the daily arena on two levels: the bare calculations of day, hours left, wave and
 * rarities, then whole runs in a headless game. Time is the thread: every second arena day is
 * closed, and a server time given to setTime opens or closes the arena and clears the progress on
 * a new day. The game tests share a fixture that starts at noon of an open day and is driven by
 * taps, direct calls and frames. Entering swaps the main kit for an arena kit and leaving swaps it
 * back, so both live objects and the stored save are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "actors/Actor.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/Backend.h"
#include "platform/clock/TestClock.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/TextField.h"
#include "platform/storage/Storage.h"
#include "player/GodHandUI.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/ArenaLeaderboard.h"
#include "services/ArenaShowdown.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/Hub.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

using nlohmann::json;

namespace {

// Times are milliseconds held as double, like the server time, so half hours can be written as
// 12.5 * HOUR.
constexpr double HOUR = 3'600'000;
// 2026-12-29 00:00 UTC: arena day 20817 (closed) from 00:02:24 on; the 30th is open.
constexpr double DEC29 = 1'798'502'400'000;
// 36 hours after the start of the 29th is noon of the 30th. The tests below add 24 hours to reach
// a closed day and 48 to reach an open one again.
constexpr double OPEN_NOON = DEC29 + 36 * HOUR;

TEST(ArenaDays, theDayTurnsAtTwoMinutesPastMidnightAndEveryOtherDayIsClosed) {
    // The turn lies 144 seconds after midnight, so 143,000 ms still belongs to the arena day
    // before and 145,000 ms to the new one.
    double before = DEC29 + 143'000, after = DEC29 + 145'000;
    EXPECT_EQ(ArenaShowdown::dayNumber(after), ArenaShowdown::dayNumber(before) + 1);
    int today = ArenaShowdown::dayNumber(DEC29 + 12 * HOUR), tomorrow = ArenaShowdown::dayNumber(OPEN_NOON);
    EXPECT_EQ(tomorrow, today + 1);
    // Only the alternation is pinned here. Which parity is the closed one shows in the game tests,
    // where the 29th comes out closed.
    EXPECT_NE(today % 2 != 0, tomorrow % 2 != 0) << "exactly one of two days is closed";
    struct Case {
        double hour;
        int left;
    };
    // A started hour counts as a whole one. Counted to midnight, 12.5 leaves 11.5 hours and gives
    // 12, and 0.01 (36 seconds past midnight) leaves 23.99 and gives 24.
    for (const Case& c : {Case{12.5, 12}, Case{23.5, 1}, Case{0.5, 24}, Case{0.01, 24}}) {
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(ArenaShowdown::hoursLeft(DEC29 + c.hour * HOUR), c.left);
    }
}

TEST(ArenaWaves, eachWaveDrawsItsDungeonRarityAndLevelBonus) {
    struct Case {
        int wave;
        const char* dungeon;
        int rarity, bonus;
    };
    // Waves 7 and 8 lie on both sides of a dungeon change: the rarity falls from 3 back to 0 while
    // the bonus goes from 3 to 4. Waves 59 and 60 share a dungeon, yet the rarity rises from 1 to
    // 2 and the bonus from 14 to 30. The bonus does not simply grow with the wave either: wave 8
    // has 4, wave 10 only 2.
    for (const Case& c : {Case{1, "sandy", 0, 0}, Case{7, "sandy", 3, 3}, Case{8, "goblin", 0, 4},
                          Case{10, "goblin", 1, 2}, Case{59, "goblin", 1, 14}, Case{60, "goblin", 2, 30},
                          Case{16, "king", 0, 5}, Case{48, "sandy", 0, 12}}) {
        SCOPED_TRACE(c.wave);
        ArenaShowdown::Wave wave = ArenaShowdown::waveOf(c.wave);
        EXPECT_EQ(wave.dungeon, c.dungeon);
        EXPECT_EQ(wave.rarity, c.rarity);
        EXPECT_EQ(wave.levelBonus, c.bonus);
    }
    struct Mix {
        int r;
        std::vector<int> rarities;
    };
    // The list has one entry for each of the six enemies of a wave, highest first, and the order
    // is part of the check. The wave's rarity is the top of the mix, not the rarity of all: 3
    // gives two 3s, three 2s and one 1.
    for (const Mix& m : {Mix{0, {0, 0, 0, 0, 0, 0}}, Mix{1, {1, 1, 1, 1, 0, 0}}, Mix{2, {2, 2, 2, 1, 1, 1}},
                         Mix{3, {3, 3, 2, 2, 2, 1}}}) {
        SCOPED_TRACE(m.r);
        EXPECT_EQ(ArenaShowdown::spawnRarities(m.r), m.rarities);
    }
}

// The whole game on the test clock, logged in; the server time is the clock's.
class ArenaGame : public ::testing::Test {
protected:
    // Declared first because the references below are taken out of it, and members are built in
    // the order of their declaration.
    GameHarness harness{false, 20261230};
    Director& director = harness.director();
    Player& player = *director.player;
    ArenaShowdown& arena = player.arena();
    ArenaLeaderboard& board = *arena.leaderboard;

    // Runs before a test enters the hub, so the server time fetched on the way in is noon of an
    // open day.
    void SetUp() override { harness.platform->testClock()->set(static_cast<std::int64_t>(OPEN_NOON)); }
    // Reads the game as last saved, not the live objects, so a change shows here only after a
    // save.
    json stored() { return harness.director().savedata->stored(); }
    // The picture is taken on every call, but it reaches the disk only when the environment
    // variable names a folder.
    Bitmap shot(const std::string& name) {
        Bitmap picture = harness.runner->screenshot();
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            picture.savePng((std::filesystem::path(keep) / (name + ".png")).string());
        return picture;
    }
    // Into the hub at ascension 1, where the statue stands.
    void hubAtAscensionOne() {
        // The level is set after the first entry, so the hub is entered a second time to be set up
        // with it.
        harness.enterHub();
        player.resetLevel = 1;
        director.goBase(Director::STATE_HUB);
        harness.frames(20);
    }
    // Gives up without a failure after `limit` frames, so callers have to check the state, or
    // something that depends on it, afterwards.
    void untilState(const std::string& state, int limit = 400) {
        for (int i = 0; i < limit && director.state != state; ++i) harness.frames(1);
    }
    void killWave() {
        // The loop walks a snapshot, so a death that changes the manager's own list cannot upset
        // it. The check keeps a fallen enemy from dying twice.
        for (const auto& enemy : director.spriteManager->enemies.snapshot())
            if (!enemy->dead) enemy->die();
    }
    int livingEnemies() {
        int living = 0;
        // A dead enemy may still be in the list, so the length of the list is not the number of
        // the living.
        for (const auto& enemy : director.spriteManager->enemies.snapshot()) living += enemy->dead ? 0 : 1;
        return living;
    }
};

TEST_F(ArenaGame, theServerTimeOpensOrClosesTheArenaAndClearsOnANewDay) {
    EXPECT_TRUE(arena.isClosed);
    EXPECT_EQ(arena.hoursText->text, "16 HOURS") << "no server time yet";
    arena.currentWave = 9;
    // False although this call resets the wave: the result does not report a clearing. It is true
    // further down, where a new day ends a run in progress.
    EXPECT_FALSE(arena.setTime(DEC29 + 12.5 * HOUR));
    EXPECT_TRUE(arena.isClosed);
    EXPECT_EQ(arena.hoursText->text, "12 HOURS");
    EXPECT_EQ(arena.currentWave, 1) << "the first day seen clears";
    arena.currentWave = 5;
    arena.setTime(DEC29 + 23.5 * HOUR);
    EXPECT_EQ(arena.hoursText->text, "1 HOURS");
    EXPECT_EQ(arena.currentWave, 5) << "the same day keeps the progress";
    // The 30th is an even arena day, so this one call both opens the arena and takes wave 5 back
    // to 1.
    arena.setTime(OPEN_NOON);
    EXPECT_FALSE(arena.isClosed);
    EXPECT_EQ(arena.currentWave, 1);
}

TEST_F(ArenaGame, theBoardsFillTheirLinesAndAVersionChangeClearsOnce) {
    arena.currentWave = 4;
    // Positions count from 0 and are shown from 1. Places the answer does not fill read OPEN!, so
    // two entries leave three of the five lines open.
    arena.setTopLeaderboard({{"entries", json::array({{{"position", 0}, {"value", 12}, {"accountId", "a"}},
                                                      {{"position", 1}, {"value", 7}, {"accountId", "b"}}})},
                             {"version", 0}});
    const char* top[] = {"1ST: WAVE 12", "2ND: WAVE 7", "3RD: OPEN!", "4TH: OPEN!", "5TH: OPEN!"};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(board.line(k), top[k]);
    EXPECT_EQ(arena.currentWave, 4) << "the same version keeps the progress";

    // The same text becomes the player's own id and the accountId of one entry below, which is how
    // the board tells the own entry from the others.
    std::string me = harness.game().apis->backendId = "me";
    arena.setAroundLeaderboard(
        {{"entries", json::array({{{"position", 0}, {"value", 12}, {"accountId", me}},
                                  {{"position", 1}, {"value", 7}, {"accountId", "b"}},
                                  {{"position", 2}, {"value", 3}, {"accountId", "c"}}})}});
    EXPECT_EQ(board.line(ArenaLeaderboard::ABOVE), "YOU ARE THE TOP PLAYER!");
    // The own line shows the local wave, 4, and not the 12 that the answer holds for this account.
    EXPECT_EQ(board.line(ArenaLeaderboard::YOU), "YOU - 1ST: WAVE 4");
    EXPECT_EQ(board.line(ArenaLeaderboard::BELOW), "3RD: WAVE 3");
    arena.setAroundLeaderboard(
        {{"entries", json::array({{{"position", 4}, {"value", 9}, {"accountId", "x"}}})}});
    // With no own entry in the answer, the player is placed right after the one given: position 4
    // reads 5TH, so the player is 6TH. The line below is emptied, so nothing of the earlier answer
    // stays.
    EXPECT_EQ(board.line(ArenaLeaderboard::ABOVE), "5TH: WAVE 9");
    EXPECT_EQ(board.line(ArenaLeaderboard::YOU), "YOU - 6TH: WAVE 4");
    EXPECT_EQ(board.line(ArenaLeaderboard::BELOW), "");
    arena.setAroundLeaderboard({{"entries", json::array()}});
    EXPECT_EQ(board.line(ArenaLeaderboard::ABOVE), "5TH: WAVE 9") << "no entries change nothing";

    // A result without a version clears once and stores -1; -1 never clears again.
    arena.setTopLeaderboard({{"entries", json::array()}});
    EXPECT_EQ(arena.currentVersion, -1);
    EXPECT_EQ(arena.currentWave, 1);
    arena.currentWave = 6;
    arena.setTopLeaderboard({{"entries", json::array()}, {"version", 3}});
    EXPECT_EQ(arena.currentWave, 6);
    EXPECT_EQ(arena.currentVersion, -1);
}

TEST_F(ArenaGame, openingTheBoardTwiceWithin500FramesAsksOnce) {
    hubAtAscensionOne();
    arena.open();
    // lastLoad counts frames since the last request. 600 is past the limit, so this open asks and
    // sets it to 0. It keeps counting while the board is closed, so a value of 100 or more after
    // the second open shows that no new request reset it.
    board.lastLoad = 600;
    board.open();
    EXPECT_EQ(board.lastLoad, 0);
    board.close();
    harness.frames(100);
    board.open();
    EXPECT_GE(board.lastLoad, 100) << "no second pair of requests";
}

// The countdown runs out while the game is paused: the next empty frame starts the wave,
// it does not count one that was never fought.
TEST_F(ArenaGame, aCountdownThatRanOutUnfoughtStartsTheWave) {
    hubAtAscensionOne();
    ASSERT_FALSE(arena.isClosed);
    arena.enterArena();
    untilState(Director::STATE_DUNGEON);
    ASSERT_TRUE(director.isArena);
    // The pause has to come right after the arrival, while the countdown still runs. The 60 frames
    // then take it to 0 without a wave being sent out.
    director.setState(Director::STATE_PAUSE);
    harness.frames(60);
    ASSERT_EQ(arena.startTimer, 0);
    director.setState(Director::STATE_DUNGEON);
    harness.frames(2);
    // An empty field after the countdown looks just like a cleared wave. Wave 1 with six living
    // enemies shows that the two are told apart.
    EXPECT_EQ(arena.currentWave, 1);
    EXPECT_EQ(livingEnemies(), 6);
}

TEST_F(ArenaGame, leavingRestoresTheMainKitAndAClosingKeepsNoArenaKit) {
    hubAtAscensionOne();
    Hero& front = *player.party().getSlot(0, 0);
    // Nine levels on top of the first make 10, well away from the arena hero's 1 and 3, so a
    // mix-up of the two kits shows at once.
    front.levelUp(9, false);
    const json* weapon = harness.game().embed->items.findFirst({"type"}, {"weapon"});
    ASSERT_TRUE(weapon);
    front.equipment->autoEquip(*weapon);
    ASSERT_TRUE(front.equipment->piece("weapon"));
    int godLevel = player.godHandUI().level;
    // Saved before the run, so that `before` holds the main kit in its stored form for the
    // comparison at the end.
    director.savedata->save();
    json before = stored();
    json mainBag = player.inventory().save();
    arena.enterArena();
    untilState(Director::STATE_DUNGEON);
    ASSERT_TRUE(director.isArena);
    EXPECT_EQ(front.level, 1);
    EXPECT_FALSE(front.equipment->piece("weapon")) << "the arena hero starts bare";
    // The run is played at ascension 2; the 1 set for the hub has to come back on leaving.
    EXPECT_EQ(player.resetLevel, 2);
    harness.frames(40);
    EXPECT_EQ(player.godHandUI().level, ArenaShowdown::GOD_HAND_LEVEL);
    // Takes the arena hero from 1 to 3. That 3 has to end up in heroArena while the main hero
    // returns to 10.
    front.levelUp(2, false);
    // The hero falls: the hub return three seconds later ends the run.
    front.die();
    untilState(Director::STATE_HUB, 900);
    ASSERT_EQ(director.state, Director::STATE_HUB);
    EXPECT_EQ(front.level, 10);
    EXPECT_TRUE(front.equipment->piece("weapon"));
    EXPECT_EQ(player.resetLevel, 1);
    EXPECT_EQ(player.godHandUI().level, godLevel);
    EXPECT_EQ(player.inventory().save(), mainBag);
    EXPECT_EQ(stored()["heroArena"]["level"], 3) << "the arena hero is kept for the next run";
    // The next run resumes the arena hero; a new day during it ends the run.
    arena.enterArena();
    untilState(Director::STATE_DUNGEON);
    EXPECT_EQ(front.level, 3);
    // The 31st is a closed day. True means that a run was ended; the player is told by the confirm
    // panel and then taken back to the hub.
    EXPECT_TRUE(arena.setTime(OPEN_NOON + 24 * HOUR));
    EXPECT_FALSE(director.ui->confirm->hidden);
    untilState(Director::STATE_HUB);
    EXPECT_EQ(front.level, 10);
    EXPECT_FALSE(stored().contains("heroArena")) << "the live arena kit is not stored again";
    EXPECT_FALSE(stored().contains("inventoryArena"));
    // HERO_KEYS follows the order of player.heroes, so the hero's index gives its key in the save.
    // The search stops at the last index even without a match.
    std::size_t index = 0;
    while (index + 1 < player.heroes.size() && player.heroes[index].get() != &front) ++index;
    const std::string& key = SaveData::HERO_KEYS[index];
    json hero = stored()[key], heroBefore = before[key];
    EXPECT_EQ(hero["level"], heroBefore["level"]);
    EXPECT_EQ(hero["equipment"]["weapon"]["id"], heroBefore["equipment"]["weapon"]["id"]);
}

// From the title: the statue opens the panel, its lower strip enters the arena, wave 1 is
// cleared, and the board shows the stored statistic.
TEST_F(ArenaGame, theStatueLeadsToAClearedWaveOnTheBoard) {
    hubAtAscensionOne();
    ASSERT_FALSE(harness.game().apis->isGuest);
    // The hub holds the statue weakly: lock() gives null when none stands there and otherwise
    // keeps it alive during the tap.
    auto statue = director.levelManager->hub->arenaShowdown.lock();
    ASSERT_TRUE(statue);
    harness.tapOn(*statue->image);
    harness.frames(20);
    ASSERT_TRUE(arena.opened);
    ASSERT_FALSE(arena.isClosed);
    EXPECT_EQ(arena.waveText->text, "CURRENT WAVE: 1");
    shot("arena-1-panel");
    // Taken once and used again after the run, when the panel is opened a second time.
    double left = arena.openPanel->x, top = arena.openPanel->y;
    harness.tap(left + 130, top + 100);
    harness.frames(20);
    EXPECT_TRUE(board.opened);
    shot("arena-2-board");
    // The same spot now reaches the open board, which closes, and not the panel's button that
    // opened it.
    harness.tap(left + 130, top + 100);
    EXPECT_FALSE(board.opened);
    harness.tap(left + 130, top + 190);
    EXPECT_FALSE(arena.opened);
    untilState(Director::STATE_DUNGEON);
    ASSERT_TRUE(director.isArena);
    EXPECT_EQ(director.levelManager->levelInfo->dungeonId(), "arena");
    // The wave comes only after the countdown. The bound makes a wave that never comes fail at the
    // assert below and not hang the test.
    for (int i = 0; i < 100 && livingEnemies() == 0; ++i) harness.frames(1);
    ASSERT_EQ(livingEnemies(), 6);
    harness.frames(40);
    shot("arena-3-wave");
    killWave();
    for (int i = 0; i < 3000 && arena.currentWave == 1; ++i) harness.frames(1);
    ASSERT_EQ(arena.currentWave, 2);
    const json& lines = harness.game().embed->json["WaveClear"][player.party().getSlot(0, 0)->id];
    EXPECT_NE(std::find(lines.begin(), lines.end(), json(player.party().getSlot(0, 0)->lastSaid)),
              lines.end())
        << "the hero speaks a line of its own";
    harness.frames(30);
    // The board shows the wave reached, not the number cleared, so one cleared wave reads WAVE 2.
    EXPECT_EQ(board.line(0), "1ST: WAVE 2");
    bool stat = false;
    // The answer may come in a later frame, so the flag is read after five more. It stays false
    // both for a wrong answer and for none.
    harness.platform->backend().getLeaderboard(APIs::STATISTIC, 0, 5, [&](const BackendAnswer& answer) {
        stat = answer.ok && answer.result["entries"].size() == 1 && answer.result["entries"][0]["value"] == 2;
    });
    harness.frames(5);
    EXPECT_TRUE(stat);
    director.goBase();
    untilState(Director::STATE_HUB);
    arena.open();
    harness.frames(20);
    EXPECT_EQ(arena.waveText->text, "CURRENT WAVE: 2");
    harness.tap(left + 130, top + 100);
    harness.frames(20);
    ASSERT_TRUE(board.opened);
    EXPECT_EQ(board.line(0), "1ST: WAVE 2");
    shot("arena-4-board");
    board.close();
    EXPECT_EQ(stored()["arena"][0], 2);
    // A closed day shows the hours left.
    arena.close();
    // The panel is closed before the change and opened after it, so open() has to choose the
    // closed-day panel by the new state.
    arena.setTime(OPEN_NOON + 24 * HOUR);
    arena.open();
    harness.frames(20);
    EXPECT_TRUE(arena.closedPanel->visible);
    EXPECT_FALSE(arena.openPanel->visible);
    EXPECT_EQ(arena.hoursText->text, "13 HOURS") << "noon sharp starts the thirteenth hour left";
    shot("arena-5-closed");
    harness.tap(arena.closedPanel->x + 130, arena.closedPanel->y + 60);
    EXPECT_FALSE(arena.opened) << "any touch closes the closed-day panel";
}

}  // namespace

TEST_F(ArenaGame, aNewDayClearsTheStoredKitInMemoryAndInTheSave) {
    harness.enterHub();
    arena.setTime(OPEN_NOON);
    SaveData& save = *director.savedata;
    save.save();
    // The kit is planted in both places a save could take it from, the stored record and the data
    // in memory. If only one were cleared, the next save could bring the kit back from the other.
    json whole = harness.platform->storage().read(SaveData::RECORD_NAME);
    json kit = json::array({{{"id", "weapon_bow"}, {"amount", 1}}});
    for (const char* key : {"inventoryArena", "quickSlotsArena"}) whole[SaveData::GAME_KEY][key] = kit;
    whole[SaveData::GAME_KEY]["heroArena"] = whole[SaveData::GAME_KEY]["Warrior"];
    harness.platform->storage().write(SaveData::RECORD_NAME, whole);
    save.data = whole[SaveData::GAME_KEY];
    arena.currentWave = 7;
    // Two days on is an open day again, so the clearing comes from the change of day and not from
    // the arena closing.
    arena.setTime(OPEN_NOON + 48 * HOUR);
    EXPECT_EQ(arena.currentWave, 1);
    save.save();
    for (const json& game : {*save.data, stored()}) {
        EXPECT_FALSE(game.contains("inventoryArena"));
        EXPECT_FALSE(game.contains("heroArena"));
        EXPECT_EQ(game["quickSlotsArena"], kit) << "the arena quick slots stay";
    }
}

TEST_F(ArenaGame, aServerTimeThatIsNoDateIsRefusedAndChangesNothing) {
    harness.enterHub();
    arena.setTime(OPEN_NOON);
    arena.currentWave = 6;
    // NaN needs its own case: it fails every comparison, so a check for "below zero or above the
    // limit" would let it through.
    for (double time : {std::nan(""), -1.0, 1e300, APIs::MAX_SERVER_TIME_MS + 1, HUGE_VAL}) {
        SCOPED_TRACE(time);
        EXPECT_FALSE(APIs::soundServerTime(time));
        EXPECT_FALSE(arena.setTime(time));
        EXPECT_EQ(arena.currentWave, 6);
        EXPECT_EQ(arena.serverTime, OPEN_NOON);
    }
    // The limit itself is accepted and one millisecond more is refused. Doubles of this size still
    // hold whole milliseconds exactly, so the + 1 above is not lost.
    EXPECT_TRUE(APIs::soundServerTime(APIs::MAX_SERVER_TIME_MS)) << "the last moment of the year 9999";
    // Answers of the back end: a clock before the epoch, and one far past the year 9999.
    APIs& apis = *harness.game().apis;
    // The back end answers with the test clock, so a bad clock gives a bad answer. Two frames
    // deliver it, and the last good time has to survive.
    for (std::int64_t clock : {std::int64_t{-1}, std::int64_t{10'000'000'000'000'000}}) {
        harness.platform->testClock()->set(clock);
        apis.backendGetTimeAndSubmit();
        harness.frames(2);
        EXPECT_EQ(apis.serverTimeMs, OPEN_NOON);
        EXPECT_EQ(arena.currentWave, 6);
    }
    EXPECT_NE(harness.logText().find("SERVER TIME REFUSED"), std::string::npos);
}
