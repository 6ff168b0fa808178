/*
 * Runs the arena as a frame-driven cycle on top of a day clock. Server times given to setTime
 * decide whether the arena is open and, on a new day, end a running fight and wipe the progress; a
 * changed board version does the same. A touch on the open panel leads to enterArena, which saves,
 * swaps the arena kit in and enters the map. From then on update alternates between startWave and
 * waveCompleted through startTimer and waveStarted, until the return to the hub runs endArena,
 * which saves again and puts the main kit back.
 */
#include "services/ArenaShowdown.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/Enemy.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "base/Arithmetic.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "interface/Confirm.h"
#include "interface/LevelUI.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"
#include "player/Combinator.h"
#include "player/GodHandUI.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/ArenaKit.h"
#include "services/ArenaLeaderboard.h"
#include "services/Interstitial.h"
#include "services/SaveData.h"
#include "world/SpriteEntityManager.h"

using nlohmann::json;

namespace {

constexpr const char* FONT = "16bfZX";
constexpr const char* TITLE = "ARENA SHOWDOWN";
constexpr const char* DUNGEONS[] = {"sandy", "goblin", "king", "underworld", "dead", "hell"};
constexpr const char* RARITIES[] = {"common", "uncommon", "epic", "legendary"};
constexpr int SPAWN_CELLS[6][2] = {{14, 7}, {15, 7}, {14, 8}, {8, 17}, {21, 17}, {14, 21}};
constexpr double HOUR_MS = 3'600'000;
constexpr double CHINA_OFFSET_MS = 28'800'000;
constexpr double DAY_SHIFT = 0.665;
// The main entries that an arena run leaves as stored before it.

double hoursOf(double timeMs) {
    return (timeMs + CHINA_OFFSET_MS) / HOUR_MS;
}

}  // namespace

ArenaShowdown::ArenaShowdown(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    openPanel = makePanel("arena_showdown", waveText, 40, 176, "CURRENT WAVE: 1");
    openPanel->name = "arenaShowdown";
    closedPanel = makePanel("arena_closed", hoursText, 43, 100, "16 HOURS");
    closedPanel->name = "arenaClosed";
    game.layer->iap->addChild(closedPanel);
    game.layer->iap->addChild(openPanel);
    // The board adds itself to openPanel, so the panel has to exist by now.
    leaderboard = std::make_unique<ArenaLeaderboard>(this, player, *openPanel);
    kit = std::make_unique<ArenaKit>(*player);
}

ArenaShowdown::~ArenaShowdown() {
    // The touch handlers hold a raw pointer to this object, so they have to go before it does,
    // even if something else still holds the panels.
    for (const auto& panel : {openPanel, closedPanel}) {
        panel->removeEventListeners("touch");
        panel->removeFromParent();
    }
}

// The text parameter is an output: it is set to the new field, so waveText or hoursText can be
// rewritten later. The panel starts hidden and untouchable; open and update bring it up.
std::shared_ptr<Container> ArenaShowdown::makePanel(const std::string& picture,
                                                    std::shared_ptr<TextField>& text, double x, double y,
                                                    const std::string& start) {
    Game& game = *player->director->game;
    auto panel = std::make_shared<Container>();
    panel->y = PANEL_TOP;
    panel->alpha = 0;
    panel->visible = false;
    panel->touchable = false;
    std::shared_ptr<Image> bg = game.imagePool->getImage(picture);
    if (!bg) bg = std::make_shared<Image>(nullptr);
    panel->addChild(bg);
    text = std::make_shared<TextField>(177, 20, start, FONT, -1, 0xE5D8D2);
    text->hAlign = HAlign::Center;
    text->x = x;
    text->y = y;
    text->touchable = false;
    panel->addChild(text);
    panel->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    return panel;
}

// ---- the day and the board's version ----

int ArenaShowdown::dayNumber(double timeMs) {
    // The shift makes the day turn 0.04 hours after midnight UTC: at 0 ms, 8 / 24 + 0.665 is
    // 0.998, day 0; at 150,000 ms it is just over 1, day 1. setTime treats even days as closed.
    return static_cast<int>(std::floor(hoursOf(timeMs) / 24 + DAY_SHIFT));
}

int ArenaShowdown::hoursLeft(double timeMs) {
    // The difference is negative for present-day times, and fmod keeps that sign, so adding 24
    // brings the result into 1 to 24. At 10:30 UTC hoursOf is 18.5 past a multiple of 24, the
    // floor gives -10 and the result is 14.
    return static_cast<int>(std::fmod(std::floor(9 - hoursOf(timeMs)), 24.0)) + 24;
}

bool ArenaShowdown::closeRun() {
    Director& director = *player->director;
    if (!director.isArena) return false;
    director.ui->confirm->show(
        CLOSING_TEXT, [] {}, [] {});
    // Set before goBase, so the flag is already up when the hub return runs endArena, which takes
    // it down again.
    closedDuringRun = true;
    director.goBase();
    return true;
}

bool ArenaShowdown::setTime(double timeMs) {
    // The day number and the hours are whole numbers of their own width: a time that is no
    // date of this world changes nothing.
    if (!APIs::soundServerTime(timeMs)) return false;
    serverTime = timeMs;
    int day = dayNumber(timeMs);
    bool ended = false;
    // The first time given with no day loaded counts as a new day too. A run is closed before
    // clear, so that clear has the last word on currentWave and the arena copies.
    if (!currentDay || *currentDay != day) {
        ended = closeRun();
        clear();
    }
    currentDay = day;
    isClosed = Arithmetic::isEven(day);
    if (isClosed) hoursText->text = std::to_string(hoursLeft(timeMs)) + " HOURS";
    return ended;
}

// Another version means another board, so the wave reached on the old one is dropped just as on a
// new day.
void ArenaShowdown::setVersion(int version) {
    if (currentVersion == -1 || currentVersion == version) return;
    closeRun();
    clear();
    currentVersion = version;
}

void ArenaShowdown::clear() {
    currentWave = 1;
    waveText->text = "CURRENT WAVE: 1";
    // The day's kit goes from the record in memory and from the stored one; the arena quick
    // slots stay.
    SaveData& save = *player->director->savedata;
    if (save.data && save.data->is_object()) {
        save.data->erase("inventoryArena");
        save.data->erase("heroArena");
    }
    Storage& storage = player->director->game->platform.storage();
    json stored = storage.read(SaveData::RECORD_NAME);
    if (!stored.is_object() || !stored.contains(SaveData::GAME_KEY) ||
        !stored[SaveData::GAME_KEY].is_object())
        return;
    json& game = stored[SaveData::GAME_KEY];
    // With neither entry stored there is nothing to take out, and the write is spared.
    if (!game.contains("inventoryArena") && !game.contains("heroArena")) return;
    game.erase("inventoryArena");
    game.erase("heroArena");
    storage.write(SaveData::RECORD_NAME, stored);
    storage.flush();
}

// ---- the panel ----

void ArenaShowdown::open() {
    opened = true;
    // Both panels take touches only until the next update, which leaves just the one for today
    // touchable.
    openPanel->touchable = closedPanel->touchable = true;
    waveText->text = "CURRENT WAVE: " + std::to_string(currentWave);
    if (isClosed) player->director->game->apis->backendGetTime();
}

void ArenaShowdown::close() {
    opened = false;
    openPanel->touchable = closedPanel->touchable = false;
}

void ArenaShowdown::touch(TouchEvent& event) {
    if (event.phase != "began" || !opened) return;
    // The order of these checks matters. On a closed day a touch anywhere just closes the panel;
    // on an open day a visible board takes the touch first, so nothing beneath it is triggered.
    if (isClosed) return close();
    if (leaderboard->opened) return leaderboard->close();
    InputManager& input = *player->director->game->input;
    // globalX and globalY are read below, so the position must be brought up to date from this
    // event first.
    input.updateTouchPosition(event);
    double below = input.globalY - openPanel->y;
    double right = input.globalX - openPanel->x;
    // Offsets from the panel's corner: (200, 10) closes, (100, 10) and (100, 100) open the board,
    // (100, 180) enters the arena.
    if (below < 25 && right > 180)
        close();
    else if (below < 170)
        leaderboard->open();
    else
        enterArena();
}

void ArenaShowdown::setTopLeaderboard(const json& result) {
    leaderboard->setTopLeaderboard(result);
}

void ArenaShowdown::setAroundLeaderboard(const json& result) {
    leaderboard->setAroundLeaderboard(result);
}

// ---- the run ----

void ArenaShowdown::enterArena() {
    Director& director = *player->director;
    close();
    // The main kit must be stored before swapIn replaces it, because putBackMain restores it from
    // the stored record. The ascension level is likewise overwritten only after this save.
    director.savedata->save();
    adTimer = AD_FRAMES;
    startTimer = ENTER_FRAMES;
    waveStarted = false;
    closedDuringRun = false;
    player->resetLevel = RUN_RESET_LEVEL;
    if (player->combinator().hidden) player->combinator().show();
    kit->swapIn();
    player->portraits().updatePortraits();
    director.enterDungeon(Director::DUNGEON_ARENA, false, true, true);
    director.ui->levelUI->show(TITLE, "WAVE " + std::to_string(currentWave));
}

ArenaShowdown::Wave ArenaShowdown::waveOf(int wave) {
    // Wave 20 has half 10: dungeon 20 / 8 = 2 is "king", rarity 10 % 4 = 2 is "epic", and the
    // bonus is 10 - 3 * 2 = 4. The bonus falls back at each new ten, from 4 at wave 9 to 2 at wave
    // 10, but never below 0.
    int half = wave / 2;
    return {DUNGEONS[(wave / 8) % 6], half % 4, half - 3 * ((wave / 10) % 6)};
}

std::vector<int> ArenaShowdown::spawnRarities(int r) {
    std::vector<int> rarities;
    // c counts the monsters given the present rarity. Rarity r is used 5 - r times before it drops
    // by one, and 0 stays: 3 gives 3, 3, 2, 2, 2, 1; 1 gives 1, 1, 1, 1, 0, 0.
    int c = 0;
    for (int i = 0; i < 6; ++i) {
        ++c;
        rarities.push_back(r);
        if (r > 0 && c > 4 - r) {
            --r;
            c = 0;
        }
    }
    return rarities;
}

void ArenaShowdown::startWave() {
    Director& director = *player->director;
    Game& game = *director.game;
    game.platform.log().line("START ARENA WAVE: " + std::to_string(currentWave));
    // update lowers adTimer every frame and enterArena refills it, so an ad can come only between
    // waves and after more than AD_FRAMES updates.
    if (adTimer < 0) {
        director.ui->interstitial->show(true);
        adTimer = AD_FRAMES;
    }
    player->godHandUI().setLevel(GOD_HAND_LEVEL);
    Wave wave = waveOf(currentWave);
    std::vector<int> rarities = spawnRarities(wave.rarity);
    for (std::size_t i = 0; i < rarities.size(); ++i) {
        const json* row = game.embed->enemies.findRandom({"dungeon", "rarity"},
                                                         {wave.dungeon, RARITIES[rarities[i]]}, *game.random);
        // With no monster of this dungeon and rarity the cell stays empty, and the wave has fewer
        // than six.
        if (!row) continue;
        auto enemy = director.spriteManager->make<Enemy>(*row, SPAWN_CELLS[i][0], SPAWN_CELLS[i][1]);
        if (wave.levelBonus > 0) enemy->levelUp(wave.levelBonus, false);
        if (enemy->image) enemy->image->visible = true;
    }
    waveStarted = true;
}

void ArenaShowdown::waveCompleted() {
    Director& director = *player->director;
    Game& game = *director.game;
    startTimer = CLEARED_FRAMES;
    // Lowered together with the new countdown, so update starts the next wave rather than counting
    // this one twice.
    waveStarted = false;
    ++currentWave;
    director.spriteManager->removeSummons();
    director.ui->levelUI->show(TITLE, "WAVE " + std::to_string(currentWave));
    if (Hero* hero = player->roster().firstLivingHero()) {
        // WaveClear maps a hero's id to an array of lines. If the id or the array is missing, the
        // hero just says nothing.
        const json lines = game.embed->json.value("WaveClear", json::object());
        const json said = lines.is_object() ? lines.value(hero->id, json()) : json();
        if (said.is_array() && !said.empty()) {
            const json& line = said[game.random->rndIndex(said.size())];
            if (line.is_string()) hero->say(line.get<std::string>());
        }
    }
    game.apis->backendGetTimeAndSubmit();
}

void ArenaShowdown::endArena() {
    Director& director = *player->director;
    director.game->platform.log().line("END ARENA");
    // Saves while the arena kit is still the live one; putBackMain then loads the main kit over
    // it.
    director.savedata->save();
    closedDuringRun = false;
    kit->putBackMain();
    // resetLevel is the player's own again here, no longer RUN_RESET_LEVEL, so this has to follow
    // putBackMain.
    if (player->resetLevel < 2) player->combinator().hide();
    player->portraits().updatePortraits();
}

// ---- per frame ----

void ArenaShowdown::update() {
    Director& director = *player->director;
    const ScreenManager& screen = *director.game->screen;
    bool paused = director.state == Director::STATE_PAUSE;
    // The fade only approaches 0, so a panel counts as gone from 0.05 down.
    openPanel->visible = openPanel->alpha > 0.05 && !paused;
    closedPanel->visible = closedPanel->alpha > 0.05 && !paused;
    --adTimer;
    if (startTimer > 0) --startTimer;
    if (opened) {
        Container& shown = isClosed ? *closedPanel : *openPanel;
        Container& other = isClosed ? *openPanel : *closedPanel;
        if (!isClosed) leaderboard->update();
        // Covers 30% of the remaining way each frame: 0, 0.3, 0.51, 0.657.
        shown.alpha += (1 - shown.alpha) * 0.3;
        // A day that turned while the panel stood open hides the other day's panel.
        other.alpha += (0 - other.alpha) * 0.3;
        shown.x = std::floor(screen.width * 0.5) - HALF_WIDTH;
        openPanel->touchable = !isClosed;
        closedPanel->touchable = isClosed;
    } else {
        openPanel->alpha += (0 - openPanel->alpha) * 0.3;
        closedPanel->alpha += (0 - closedPanel->alpha) * 0.3;
    }
    // The cycle moves on only in the dungeon state with no enemies and no items left on the map.
    // waveCompleted sets startTimer to 90; it reads 1 after 89 updates and startWave runs. The
    // next update takes it to 0, where it stays during the fight, and once the map is empty again
    // waveCompleted follows.
    const SpriteEntityManager& figures = *director.spriteManager;
    if (!director.isArena || director.state != Director::STATE_DUNGEON || !figures.enemies.empty() ||
        !figures.items.empty())
        return;
    // A countdown that ran out while no wave could start starts the wave instead of
    // counting one that was never fought.
    if (startTimer == 1 || (startTimer == 0 && !waveStarted))
        startWave();
    else if (startTimer == 0)
        waveCompleted();
}

// ---- the save ----

json ArenaShowdown::save() const {
    // The day is written as a whole number, or as null before any server time has come; load skips
    // the null and leaves currentDay empty.
    return json::array(
        {currentWave, currentVersion, currentDay ? json(static_cast<std::int64_t>(*currentDay)) : json()});
}

void ArenaShowdown::load(const json& saved) {
    if (!saved.is_array() || saved.size() < 3) return;
    // Fractions are cut off, and the limit of 1e9 keeps the cast within an int. A value that fails
    // gives nothing, so its field keeps what it had while the others still load.
    auto whole = [](const json& value, double low) -> std::optional<int> {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < low ||
            value.get<double>() > 1e9)
            return std::nullopt;
        return static_cast<int>(value.get<double>());
    };
    if (auto wave = whole(saved[0], 1)) currentWave = *wave;
    if (auto version = whole(saved[1], -1)) currentVersion = *version;
    // setTime compares against this day: a restart on the same day keeps the wave, a later day
    // clears it.
    if (auto day = whole(saved[2], 0)) currentDay = *day;
    waveText->text = "CURRENT WAVE: " + std::to_string(currentWave);
}
