/*
 * Plays long stretches of the game and checks the live objects at each stage: a hub left alone
 * until the party raids by itself, and an ascension from the Sanctuary's door to the record it
 * leaves in storage. The fixture's tests start through play(), wait with runUntil, whose first
 * argument caps the frames, and read the director and player directly. The last test goes through
 * the idle start again, but only by script steps at fixed frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/ActorStats.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/storage/Storage.h"
#include "player/Gems.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

using nlohmann::json;

namespace {

// The whole game with a fixed seed, played with taps from the title on; a screenshot per
// step under QUILLMERE_KEEP_SHOTS when it is set.
class PlayerEndToEnd : public ::testing::Test {
protected:
    // Must stay the first member: director and player are references taken from it, and members
    // are initialised in the order they are declared.
    GameHarness harness{false, 424242};
    Director& director = harness.director();
    Player& player = *director.player;

    void shot(const std::string& name) {
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            harness.runner->screenshot().savePng((std::filesystem::path(keep) / (name + ".png")).string());
    }
    // The title's PLAY, then the hub.
    void play() {
        harness.returningPlayer();
        harness.frames(60);
        shot("title");
        // A failed ASSERT only returns from this helper, so the tests call play() inside
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(harness.playFromTitle(0, 300)) << director.state;
    }
    bool logged(const std::string& line) { return harness.logText().find(line) != std::string::npos; }
};

}  // namespace

TEST_F(PlayerEndToEnd, anUntouchedHubRaidsSandyCavernsByItselfUntilATap) {
    ASSERT_NO_FATAL_FAILURE(play());
    // Two seasoned heroes, so that the raid goes down at least one floor.
    harness.seasonParty(2, 9);
    shot("idle-1-hub");
    // Idling starts in two stages, startingIdle with the question and then isIdle with the hero's
    // own answer to it. The test sends no tap in between, and the raid is awaited only after both.
    ASSERT_TRUE(harness.runUntil(1600, [&] { return player.startingIdle; }));
    EXPECT_EQ(player.heroes[0]->lastSaid, "Are you*there?");
    ASSERT_TRUE(harness.runUntil(300, [&] { return player.isIdle; }));
    EXPECT_EQ(player.heroes[0]->lastSaid, "No problem, time to raid*on our own");
    harness.frames(30);
    shot("idle-2-no-problem");
    ASSERT_TRUE(harness.runUntil(300, [&] { return director.state == Director::STATE_DUNGEON; }));
    // Held by reference and read again on floor 2, so the level manager has to update this same
    // object when the floor changes, not replace it.
    LevelInfo& info = *director.levelManager->levelInfo;
    EXPECT_EQ(info.dungeonId(), "sandy");
    EXPECT_EQ(info.currentFloor, 1);
    harness.frames(120);
    shot("idle-3-floor1");
    // The party fights its way down without help, hence a cap far above the other waits; a run
    // that stalls fails here with the message below.
    ASSERT_TRUE(harness.runUntil(30000, [&] { return info.currentFloor == 2; }))
        << "the idle raid never went down";
    EXPECT_TRUE(player.isIdle);
    harness.frames(120);
    shot("idle-4-floor2");

    // The flag is checked straight after the tap, with no further frames run by the test, so a
    // change that ends idling some frames later would fail here.
    harness.tap(300, 470);
    EXPECT_FALSE(player.isIdle);
    // The greeting belongs to the roster's fastest hero, who need not be heroes[0], the speaker of
    // the two idle lines.
    EXPECT_EQ(player.roster().fastestHero()->lastSaid, "Oh! You are back,*Welcome!");
    harness.frames(20);
    shot("idle-5-welcome-back");
}

TEST_F(PlayerEndToEnd, theSanctuaryAscendsSellsOnANoAndTheSoulboundItemOutlivesARelaunch) {
    // The two axes share type and price and differ in the soulbound mark, so what happens to each
    // at the ascension comes down to that mark. Gold starts at 100 to make the sale visible.
    json save = {{"reset", 0},
                 {"gold", 100},
                 {"bosses", {true, true, false, false, false, false}},
                 {"inventory",
                  {{{"id", "plainAxe"}, {"name", "Plain Axe"}, {"type", "weapon"}, {"price", 40}},
                   {{"id", "boundAxe"},
                    {"name", "Bound Axe"},
                    {"type", "weapon"},
                    {"price", 40},
                    {"soulbound", true},
                    {"charges", 1}}}}};
    // Written before load(), which reads the record into the running game; play() comes later, so
    // the hub opens with this gold and these axes.
    harness.platform->storage().write(SaveData::RECORD_NAME, json{{SaveData::GAME_KEY, save}});
    director.savedata->load();
    // The account holds 6000 gems on the back end.
    auto& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
    // The account is looked up by title and device id, so the gems go to the one this harness's
    // device signs in with. 6000 is enough to pay the 5000 asked later, so the No is a real
    // choice.
    backend.setGems(backend.seedAccount(Settings::BACKEND_TITLE_ID, harness.platform->device().deviceId()),
                    6000);
    // The Sanctuary's opponent: a level-1 warrior of a player one ascension level up.
    backend.seedGroupParty(
        "next-level-player", "1", 1,
        nlohmann::json{{"id", "warrior"}, {"level", 1}, {"name", "Warrior"}, {"playerId", "ghost"}}.dump());
    ASSERT_NO_FATAL_FAILURE(play());
    harness.frames(60);
    EXPECT_TRUE(player.gems().holder->visible == false) << "no gems shown at level 0";

    TileEntity* door = director.tileManager->getTileAt(14, 20);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(harness.runUntil(200, [&] { return door->hasLinkedSpeech(); }));
    shot("ascend-1-hub");
    ASSERT_NE(door->image, nullptr);
    harness.tapOn(*door->image);
    Confirm& confirm = *director.ui->confirm;
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "ARE YOU SURE? ENTERING SANCTUARY WILL MAKE YOU ASCEND");
    confirm.yes();
    // The first yes() has to put up the second question at once, since no frame runs before this
    // check.
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "YOU WILL LOSE ALL NON-SOULBOUND ITEMS AND UNLOCK NEW FEATURES. CONTINUE?");
    confirm.yes();
    ASSERT_TRUE(harness.runUntil(10, [&] { return director.levelManager->levelInfo->dungeonId() == "end"; }));
    harness.frames(60);
    shot("ascend-2-sanctuary");

    // The party walks out by the exit; the keep-items question waits for its answer.
    ASSERT_TRUE(harness.runUntil(3000, [&] { return !confirm.hidden; })) << "the exit was never reached";
    EXPECT_EQ(confirm.text, "SPEND 5000 GEMS TO KEEP ALL THE ITEMS?");
    EXPECT_TRUE(logged("END COMPLETED"));
    EXPECT_EQ(director.state, Director::STATE_HUB);
    // Reaching the exit does not raise the level yet; that waits for the answer to the question,
    // as the check after no() shows.
    EXPECT_EQ(player.resetLevel, 0);
    shot("ascend-3-keep-items");
    confirm.no();
    EXPECT_EQ(player.resetLevel, 1);
    // 100 gold from the save plus 40 for the plain axe. Had the bound axe been sold too, this
    // would be 180.
    EXPECT_DOUBLE_EQ(player.gold().amount, 140);
    EXPECT_EQ(player.heroes[0]->lastSaid, "We did it! We ascended to*LEVEL 1");
    ASSERT_TRUE(harness.runUntil(5, [&] { return !confirm.hidden; }));
    EXPECT_EQ(confirm.text, "HOPE YOU ARE ENJOYING THE GAME! TAKE THIS 9K GEMS");
    // 6000 seeded plus the gift of 9000. The 5000 for keeping the items was not taken, because the
    // answer was No, and the gift is already counted before its own message is closed.
    EXPECT_EQ(player.gems().amount, 15000);
    harness.frames(30);
    shot("ascend-4-gift");
    confirm.no();
    harness.frames(60);
    EXPECT_TRUE(player.gems().holder->visible);
    shot("ascend-5-level1");

    // Relaunch from what the ascension saved.
    json kept = harness.platform->storage().read(SaveData::RECORD_NAME);
    // A second game that shares nothing with the first but the record copied into its storage, so
    // whatever it knows about the ascension must have been saved.
    GameHarness again{false, 424242};
    again.platform->storage().write(SaveData::RECORD_NAME, kept);
    again.director().savedata->load();
    Player& relaunched = *again.director().player;
    EXPECT_EQ(relaunched.resetLevel, 1);
    std::vector<std::string> ids;
    // The saved list can hold empty slots, which are dropped so that only real items are compared.
    for (const auto& record : relaunched.inventory().save())
        if (!Equipment::isEmpty(record)) ids.push_back(record["id"]);
    EXPECT_EQ(ids, std::vector<std::string>{"boundAxe"});
}

// The same start as the runner's script sees it: the questions on the screen, then the raid.
TEST(PlayerScript, theRunnersScriptSeesTheIdleStartAndTheRaid) {
    // The frame numbers below are tied to the pace of the idle start: the question must be on
    // screen at frame 1700, the answer at 1950 and the raid under way by 2300. Changing the idle
    // delay or how long speech stays up means moving them. The words sought are pieces of the
    // spoken lines, which contain a "*".
    GameHarness harness{false, 5};
    harness.returningPlayer();
    const char* script =
        "60 tap 160 322\n"
        "61 wait-state base 600\n"
        "1700 expect-text THERE?\n"
        "1950 expect-text OWN\n"
        "2300 expect-state dungeon\n"
        "2360 expect-log dungeon\n";
    EXPECT_EQ(harness.playScript(script), 0) << harness.scriptFailure;
}
