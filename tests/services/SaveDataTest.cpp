/*
 * Checks saving and loading from both ends: tests put a record into storage and compare the player
 * that loads from it, or change the live player, save, and inspect the record written. Tests past
 * the first run through SaveGame, which pairs a harness with its own save folder, so a relaunch
 * starts the game again on whatever file lies there. What a test wants to find after a relaunch
 * must therefore be saved or written first, and heroes or players are looked up again afterwards.
 * Counters for log lines and cloud writes keep growing during a run, so many checks compare them
 * with a value read just before the step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "actors/ActorStats.h"
#include "actors/DPS.h"
#include "actors/Hero.h"
#include "actors/HeroRecord.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Balance.h"
#include "base/ItemFieldCheck.h"
#include "base/ItemRecord.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/storage/Storage.h"
#include "player/Combinator.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemDrop.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Wallet.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/CloudSync.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "support/ScratchFolder.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

// Each case puts raw numbers into storage and calls load() directly, so the limits are tested at
// the point of entry. A key left out of a case, such as clickPower in the fourth, must end at its
// lowest level, 1.
TEST(SaveDataLoad, levelsAndGoldOutOfRangeAreHeldWhereTheyEnter) {
    struct Case {
        const char* name;
        nlohmann::json saved;
        int resetLevel, clickPower;
        double gold;
    };
    // Three outcomes are mixed here: a number inside the range loads unchanged, one outside moves
    // to the nearest limit (gold of -1e308 becomes 0), and a text in place of a number leaves the
    // starting amount. 46341 is chosen because 46341 * 46341 = 2147488281, just above the int
    // limit of 2147483647, while 46340 squared still fits.
    const Case cases[] = {
        {"sound values", {{"reset", 3}, {"clickPower", 2}, {"gold", 1500.5}}, 3, 2, 1500.5},
        {"the int limit",
         {{"reset", 2147483647}, {"clickPower", 2147483647}, {"gold", "none"}},
         Player::MAX_ASCENSION,
         1'000'000,
         Gold::START_AMOUNT},
        {"below zero", {{"reset", -3}, {"clickPower", -1}, {"gold", -1e308}}, 0, 1, 0},
        {"a level whose square passes an int",
         {{"reset", 46341}, {"gold", 10}},
         Player::MAX_ASCENSION,
         1,
         10},
        {"past 32 bits",
         {{"reset", 1LL << 40}, {"gold", 1.7e308}},
         Player::MAX_ASCENSION,
         1,
         Balance::MAX_NUMBER},
        {"the 64-bit limit",
         {{"reset", UINT64_MAX}, {"clickPower", INT64_MIN}, {"gold", "none"}},
         Player::MAX_ASCENSION,
         1,
         Gold::START_AMOUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness harness;
        Director& director = harness.director();
        // The record must sit under GAME_KEY inside the stored one, and must be written before
        // load() runs, as load() reads the storage at the moment of the call.
        harness.platform->storage().write(SaveData::RECORD_NAME, {{SaveData::GAME_KEY, c.saved}});
        director.savedata->load();
        Player& player = *director.player;
        EXPECT_EQ(player.resetLevel, c.resetLevel);
        EXPECT_EQ(player.godHandUI().level, c.clickPower);  // the tap-power level is at least 1
        EXPECT_EQ(player.gold().amount, c.gold);
        // The boss floor follows the level without overflowing.
        EXPECT_EQ(director.levelManager->levelInfo->getBossFloor(),
                  LevelInfo::BOSS_FLOOR_BASE + c.resetLevel);
        // The reward items and the lamp level their items with the level's square.
        player.wallet().getRewardItems(3);
        // A level that got past its limit would wrap when squared and could give items a negative
        // level, which the check for at least 0 below would catch.
        player.inventory().addRandomItemNerfed();
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            // Empty cells and items that carry no level are skipped; level() is optional and may
            // only be dereferenced when it holds a value.
            if (view && !view->isEmpty() && view->data.level()) {
                EXPECT_GE(*view->data.level(), 0) << view->data.name();
            }
        });
    }
}

namespace {

using nlohmann::json;

// A game run from the title with its own save folder, and what it wrote.
struct SaveGame {
    GameHarness harness{true, 1901};
    Director& director() { return harness.director(); }
    Player& player() { return *director().player; }
    SaveData& save() { return *director().savedata; }
    // The path that storage writes to in this folder. Tests overwrite it, read it or put a
    // directory in its place.
    std::string file() const { return harness.options.saveDir + "/quillmeretest.json"; }

    // The page views the analytics file holds, in order.
    std::vector<std::string> pages() const {
        std::vector<std::string> list;
        std::ifstream in(harness.options.saveDir + "/" + Platform::ANALYTICS_FILE);
        for (std::string line; std::getline(in, line);) {
            // Parsing with exceptions turned off gives a discarded value for a broken line. That
            // value is not an object, so the next check skips the line instead of ending the test.
            json entry = json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("type", "") == "pageView")
                list.push_back(entry.value("page", ""));
        }
        return list;
    }
    // Counts the places where the text occurs in the log, not whole lines, so a beginning such as
    // "SAVE FAILED: " is enough. The search goes on one character after each hit.
    int count(const std::string& line) const {
        std::string log = harness.logText();
        int n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    // Writes the storage file as the player's device would hold it, then starts again on it.
    void relaunchOn(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // Holding it in a variable could leave text in the buffer while the relaunch already reads
        // the file.
        std::ofstream(file(), std::ios::trunc) << text;
        harness.relaunch();
    }
};

// Returns a sorted set, so records can be compared by which keys they hold, whatever order they
// were written in.
std::set<std::string> keysOf(const json& record) {
    std::set<std::string> keys;
    for (auto& [key, value] : record.items()) keys.insert(key);
    return keys;
}

}  // namespace

TEST(SaveDataRecord, holdsEveryKeyOfTheRecordWithTheHeroesByTheirDisplayNames) {
    SaveGame game;
    game.harness.enterHub();
    game.save().save();
    json saved = game.save().stored();
    // Fixes the number of keys before the set is built. With the three arena keys taken out, 37
    // keys are expected; a new key in the record has to be added to KEY_ORDER and to this count.
    ASSERT_EQ(SaveData::KEY_ORDER.size(), 40u);
    std::set<std::string> expected(SaveData::KEY_ORDER.begin(), SaveData::KEY_ORDER.end());
    // Without an arena run before, the arena's keys have no previous value to carry.
    for (const char* key : {"inventoryArena", "quickSlotsArena", "heroArena"}) expected.erase(key);
    // The gems live on the back end only: no key of the save holds them.
    EXPECT_FALSE(saved.contains("gems"));
    EXPECT_EQ(keysOf(saved), expected);
    EXPECT_EQ(saved["agree"], true);
    EXPECT_EQ(saved["dungeons"], 100000);
    EXPECT_EQ(saved["heroes"], 6);
    // The display name is the key, while the id inside can differ from it: "Necro" holds
    // "necromancer".
    EXPECT_EQ(saved["Necro"]["id"], "necromancer");
    EXPECT_EQ(saved["Warrior"]["id"], "warrior");
    EXPECT_EQ(saved["inventory"].size(), 35u);
    EXPECT_EQ(game.count(SaveData::SAVED_LINE), 1);
}

// Compares three saves in a row. With arenaRun set, save() keeps the main keys from the previous
// record and writes the live kit under the arena keys; with it cleared, the live kit goes to the
// main keys and the arena keys are carried over. Each step changes the live player first, so a
// value taken from the wrong side shows up.
TEST(SaveDataRecord, anArenaRunKeepsTheMainKitAndOtherSavesCarryTheArenaKit) {
    SaveGame game;
    game.harness.enterHub();
    Player& player = game.player();
    player.resetLevel = 2;
    player.inventory().add(ItemRecord(json{{"id", "mainSword"}, {"name", "Main Sword"}, {"type", "weapon"}}),
                           false);
    game.save().save();
    json main = game.save().stored();

    // The arena swaps its kit in: the live bag, level and heroes are no longer the main ones.
    game.save().arenaRun = true;
    // Emptying the bag first lets the axe land in cell 0, where the check on inventoryArena looks
    // for it.
    player.inventory().fillEmpty(true);
    player.inventory().add(ItemRecord(json{{"id", "arenaAxe"}, {"name", "Arena Axe"}, {"type", "weapon"}}),
                           false);
    player.resetLevel = 7;
    // Heroes start at level 1, so four more levels give the 5 expected under heroArena, while the
    // main "Warrior" key must keep its old record.
    player.heroes[0]->levelUp(4, false);
    int cloudWrites = game.harness.game().apis->cloud().cloudWrites;
    // Moves the cloud count forward, so that the unchanged number of writes below comes from the
    // arena run and not from a count that is still too low.
    game.save().lastCloudSave = SaveData::CLOUD_AFTER_GRANT;
    game.save().save();
    json arena = game.save().stored();
    for (const char* key : {"reset", "clickPower", "inventory", "quickSlots", "Warrior", "Healer", "Archer",
                            "Paladin", "Assassin", "Necro"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(arena[key], main[key]);
    }
    EXPECT_EQ(arena["inventoryArena"][0]["id"], "arenaAxe");
    EXPECT_EQ(arena["heroArena"]["level"], 5);
    EXPECT_EQ(game.harness.game().apis->cloud().cloudWrites, cloudWrites) << "no cloud copy of an arena save";

    // Back to the main kit: the arena's keys are carried over unchanged.
    game.save().arenaRun = false;
    // The live bag is empty now and differs from the stored arena bag. If the arena keys were
    // written from the live player, the comparison below would fail.
    player.inventory().fillEmpty(true);
    game.save().save();
    json after = game.save().stored();
    for (const char* key : {"inventoryArena", "quickSlotsArena", "heroArena"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(after[key], arena[key]);
    }
    // The test never set the level back to 2, so the first main save after the arena writes the
    // live 7.
    EXPECT_EQ(after["reset"], 7);
}

TEST(SaveDataLoad, eachStoredFormLoadsItsGameAndABadOneLosesNothing) {
    // A game saved by this build, to start the fixtures from.
    json full;
    {
        // This game lives in an inner scope and is gone before the cases start their own. Only the
        // JSON record outlives it.
        SaveGame game;
        game.harness.enterHub();
        game.player().gold().amount = 1234;
        game.player().resetLevel = 3;
        // Hero 2 is the archer: level 1 plus 6 gives the 7 that the cases expect as archerLevel.
        game.player().heroes[2]->levelUp(6, false);
        game.player().inventory().add(ItemRecord(json{{"id", "bow"}, {"name", "Bow"}, {"type", "weapon"}}),
                                      false);
        game.save().save();
        full = game.save().stored();
    }
    json cloud = full;
    // dump() turns each number into its text, so a reset of 3 becomes "3". The loader has to read
    // such texts as numbers and reach the same game as the plain record.
    for (const char* key : {"gold", "clickPower", "reset", "lastItemUID"}) cloud[key] = cloud[key].dump();
    json wrongTypes = full;
    // Each of these keys gets a value its reader cannot use. "12x" begins with digits but must be
    // refused as a whole: the level stays 1 and does not become 12.
    wrongTypes["bosses"] = "all";
    wrongTypes["inventory"] = json::object();
    wrongTypes["zoom"] = "off";
    wrongTypes["clickPower"] = "12x";
    json noBag = full;
    noBag.erase("inventory");
    std::string text = json{{"game", full}}.dump();
    struct Case {
        const char* name;
        std::string stored;
        double gold;
        int reset;
        int archerLevel;
        bool bow;
        // True when the stored text cannot be used as a save. The text must then survive in a
        // separate file and the player must get a notice.
        bool keptAside;
    };
    // The line between a poor save and a damaged one: an empty game record, a missing bag or bad
    // single keys still load, with defaults for what is lacking. Broken JSON, a root that is not a
    // keyed record, or a "game" that is not one, starts a new game and keeps the old text aside.
    const Case cases[] = {
        {"a new game", "", Gold::START_AMOUNT, 0, 1, false, false},
        {"an existing game", text, 1234, 3, 7, true, false},
        {"one built from the cloud, numbers as texts", json{{"game", cloud}}.dump(), 1234, 3, 7, true, false},
        {"an empty game", R"({"game": {}})", Gold::START_AMOUNT, 0, 1, false, false},
        {"a game without its bag", json{{"game", noBag}}.dump(), 1234, 3, 7, false, false},
        {"keys of the wrong types", json{{"game", wrongTypes}}.dump(), 1234, 3, 7, false, false},
        {"a file cut short", text.substr(0, text.size() / 3), Gold::START_AMOUNT, 0, 1, false, true},
        {"a JSON array", "[1, 2, 3]", Gold::START_AMOUNT, 0, 1, false, true},
        {"a game that is no keyed record", R"({"game": [true]})", Gold::START_AMOUNT, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveGame game;
        // An empty text stands for no file at all, so the game already started on its fresh folder
        // is used without a relaunch.
        if (!c.stored.empty()) game.relaunchOn(c.stored);
        Player& player = game.player();
        EXPECT_EQ(player.gold().amount, c.gold);
        EXPECT_EQ(player.resetLevel, c.reset);
        ASSERT_EQ(player.heroes.size(), 6u);
        EXPECT_EQ(player.heroes[0]->id, "warrior");
        EXPECT_EQ(player.heroes[5]->id, "necromancer");
        EXPECT_EQ(player.heroes[2]->level, c.archerLevel);
        EXPECT_EQ(player.inventory().find("Bow") != nullptr, c.bow);
        std::string kept = game.harness.options.saveDir + "/quillmeretest.damaged-1.json";
        EXPECT_EQ(std::filesystem::exists(kept), c.keptAside);
        // The notice and the kept file go together: the notice is empty exactly when nothing was
        // put aside.
        EXPECT_EQ(game.save().unreadableNotice.empty(), !c.keptAside);
        if (c.keptAside) {
            std::ifstream in(kept);
            // The kept file must match the stored text character for character, so that nothing of
            // the player's data is lost even though the game could not read it.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.stored);
        }
    }
    // A bad key is skipped, told in the log, and the rest of the game loads.
    SaveGame game;
    // Runs the wrong-types record once more, to look at the skipped keys one by one: both keep
    // their defaults, and each is logged once.
    game.relaunchOn(json{{"game", wrongTypes}}.dump());
    EXPECT_EQ(game.player().godHandUI().level, 1);
    EXPECT_TRUE(game.harness.game().settings->zoom);
    EXPECT_EQ(game.count("SAVE: key \"clickPower\" skipped"), 1);
    EXPECT_EQ(game.count("SAVE: key \"zoom\" skipped"), 1);
}

TEST(SaveDataLoad, numbersPastWhatTheGameComputesAreHeldAndLargeUnknownKeysAreLeftOut) {
    json full;
    {
        SaveGame game;
        game.harness.enterHub();
        // Both items share an id and differ only in name, so the cells are told apart by name
        // further down.
        for (const char* name : {"Bow", "Potion"})
            game.player().inventory().add(ItemRecord(json{{"id", "bow"}, {"name", name}, {"type", "weapon"}}),
                                          false);
        game.save().save();
        full = game.save().stored();
    }
    // Still a finite double, and so valid in JSON, but close to the largest one (about 1.8e308).
    // Doubling it would already give infinity.
    const double huge = 1.7e308;
    full["gold"] = huge;
    full["dps"] = 1e308;
    full["rewardEarned"] = -1e308;
    for (const char* label : PlayerStats::labelList) full["stats"][label] = 1e308;
    // A hundred labels that are not in labelList. They must be dropped on load, or a crafted or
    // old record could make the map grow without end.
    for (int i = 0; i < 100; ++i) full["stats"]["made-up" + std::to_string(i)] = 1;
    for (json& cell : full["inventory"]) {
        // The default "" covers cells without a name, such as empty ones, which are passed over.
        if (cell.value("name", "") == "Bow")
            cell.update(
                {{"attackDamage", 1e308}, {"attackSpeed", 1e308}, {"level", 1e308}, {"amount", 2147483647}});
        if (cell.value("name", "") == "Potion") cell["amount"] = -5;
    }
    full["quickSlots"][0] = {{"id", "bow"}, {"name", "Slotted"}, {"type", "weapon"}, {"amount", -5}};
    full["Warrior"]["level"] = 1e308;
    // update() replaces just these two fields, so the weapon keeps its id and type and still loads
    // as worn gear.
    full["Warrior"]["equipment"]["weapon"].update({{"attackDamage", -1e308}, {"level", 1e308}});
    // The two unknown keys stand beside "game", not inside it. One is 100000 characters long and
    // must go, the other is tiny and must be carried along.
    json stored = {{"game", full}, {"large", std::string(100'000, 'x')}, {"small", {{"note", 1}}}};

    SaveGame game;
    game.relaunchOn(stored.dump());
    Player& player = game.player();
    EXPECT_EQ(player.gold().amount, Balance::MAX_NUMBER);
    EXPECT_EQ(player.dps().record, Balance::MAX_NUMBER);
    // The key rewardEarned loads into gearEarned, and its lowest value is 0, so -1e308 is raised
    // to 0.
    EXPECT_EQ(player.gearEarned, 0);
    for (const auto& [label, value] : player.stats().map) EXPECT_EQ(value, Balance::MAX_NUMBER) << label;
    EXPECT_EQ(player.stats().map.size(), PlayerStats::labelList.size())
        << "labels the game does not count go";
    auto bow = player.inventory().find("Bow");
    ASSERT_TRUE(bow);
    EXPECT_EQ(bow->data.number("attackDamage"), Balance::MAX_NUMBER);
    EXPECT_EQ(bow->data.level(), ItemFieldCheck::MAX_LEVEL);
    // An amount is held between 1 and a thousand million: 2147483647 comes down to the upper
    // limit, and the potion's -5 goes up to 1.
    EXPECT_EQ(bow->data.amount(), 1'000'000'000);
    auto potion = player.inventory().find("Potion");
    ASSERT_TRUE(potion);
    EXPECT_EQ(potion->data.amount(), 1);
    ASSERT_TRUE(player.quickSlots().array.at(0, 0));
    EXPECT_EQ(player.quickSlots().array.at(0, 0)->data.numberOr("amount", 0), 1);
    Hero& warrior = *player.heroes[0];
    EXPECT_EQ(warrior.level, HeroRecord::MAX_LEVEL);
    // The stats are computed from the level and the worn weapon, both extreme here. An infinite or
    // undefined result would spread through later sums, and the JSON library writes such numbers
    // as null.
    EXPECT_TRUE(std::isfinite(warrior.stats->attackDamage));
    json worn = warrior.save()["equipment"]["weapon"];
    EXPECT_LE(worn.value("level", 0.0), ItemFieldCheck::MAX_LEVEL);
    EXPECT_GE(worn.value("attackDamage", 0.0), -Balance::MAX_NUMBER);

    game.save().save();
    // Reads the file itself, because stored() returns just the game's own record and the unknown
    // keys lie outside it.
    json written = json::parse(ScratchFolder::read(game.file()));
    EXPECT_FALSE(written.contains("large")) << "a large unknown key is not carried into later saves";
    EXPECT_EQ(written["small"], stored["small"]) << "a small one is kept as it was";
    EXPECT_EQ(game.count("SAVE: the unknown key \"large\" is larger than"), 1);
}

// Compares the hero's whole record before and after a relaunch, so worn gear is covered along with
// the level, experience and points checked singly.
TEST(SaveDataLoad, aHeroComesBackWithExactlyItsLevelPointsAndGear) {
    SaveGame game;
    game.harness.enterHub();
    Hero& healer = *game.player().heroes[1];
    healer.levelUp(4, true);  // four points to spend
    healer.experience = 90;   // more than its level needs: no level may be earned from it
    game.save().save();
    json record = game.save().stored()["Healer"];
    ASSERT_EQ(record["points"], 4);
    game.harness.relaunch();
    // Back in the hub, as when the record was written (the hub dresses the empty slots).
    game.harness.enterHub();
    // Looked up again, because the first reference belongs to the game that ran before the
    // relaunch.
    Hero& loaded = *game.player().heroes[1];
    EXPECT_EQ(loaded.level, 5);
    EXPECT_EQ(loaded.experience, 90);
    EXPECT_EQ(loaded.skillPoints, 4);
    EXPECT_EQ(loaded.save(), record);
}

TEST(SaveDataLoad, pageViewsTellAPlayAndANewOrAnExistingGame) {
    SaveGame game;
    std::string version = game.harness.game().settings->version;
    // A new game reports "/play" first and its kind second. An existing one replaces "New game" by
    // its level, as in "Ascension 3".
    EXPECT_EQ(game.pages(), (std::vector<std::string>{"/play", "/v" + version + " New game"}));
    game.harness.enterHub();
    game.player().resetLevel = 3;
    game.save().save();
    game.harness.relaunch();
    std::vector<std::string> pages = game.pages();
    ASSERT_GE(pages.size(), 2u);
    // Looks at the last two entries alone, so page views written before the relaunch do not
    // matter.
    EXPECT_EQ(pages[pages.size() - 2], "/play");
    EXPECT_EQ(pages.back(), "/v" + version + " Ascension 3");
}

TEST(SaveDataSave, theRecordIsACopyAndAFailedFlushKeepsTheLastGoodOne) {
    SaveGame game;
    game.harness.enterHub();
    game.player().gold().amount = 500;
    game.save().save();
    // A full copy of the record, kept to compare with after the bag changes and again after the
    // failed save.
    json good = *game.save().data;
    // The live bag changes; the record kept is not the live one.
    game.player().inventory().add(ItemRecord(json{{"id", "bow"}, {"name", "Bow"}, {"type", "weapon"}}),
                                  false);
    EXPECT_EQ(*game.save().data, good);

    std::filesystem::remove(game.file());
    // A directory under the file's name makes the write fail. The file has to be removed first, or
    // the directory could not be created.
    std::filesystem::create_directory(game.file());
    game.player().gold().amount = 900;
    int saved = game.count(SaveData::SAVED_LINE);
    int cloud = game.harness.game().apis->cloud().cloudWrites;
    // Brings the cloud copy forward, so its absence below is due to the failed write: the cloud
    // must not receive a game that was not stored locally.
    game.save().lastCloudSave = SaveData::CLOUD_AFTER_GRANT;
    game.save().save();
    EXPECT_EQ(game.count("SAVE FAILED: "), 1);
    EXPECT_EQ(game.count(SaveData::SAVED_LINE), saved);
    EXPECT_EQ(game.harness.game().apis->cloud().cloudWrites, cloud);
    // The record in memory goes back to, or stays at, the last stored one: gold is 500 there, not
    // the 900 that failed to be written.
    EXPECT_EQ(*game.save().data, good);
}

// autosaveTimer counts down from AUTOSAVE_COOLDOWN on counted frames and saves at the end. The
// title and a paused game do not count; an open combinator lets the count run out but holds the
// save back.
TEST(SaveDataAutosave, savesOnThe1800thCountedFrameAndWaitsForTheCombinator) {
    SaveGame game;
    SaveData& save = game.save();
    game.harness.frames(100);
    EXPECT_EQ(save.autosaveTimer, SaveData::AUTOSAVE_COOLDOWN) << "no count on the title";
    EXPECT_EQ(save.lastCloudSave, 0);
    game.harness.enterHub();
    game.harness.frames(10);
    save.save();  // any save restarts the count
    int saves = save.saves;
    // One frame short of the full count, so a save that comes one frame early fails the next
    // check.
    game.harness.frames(SaveData::AUTOSAVE_COOLDOWN - 1);
    EXPECT_EQ(save.saves, saves);
    game.harness.frames(1);
    EXPECT_EQ(save.saves, saves + 1);

    // No count while paused.
    game.harness.game().pause();
    game.harness.frames(50);
    EXPECT_EQ(save.autosaveTimer, SaveData::AUTOSAVE_COOLDOWN);
    game.harness.game().resume();

    game.player().combinator().open();
    // Runs 30 frames past the end of the count: the timer must rest at 0 without going below it,
    // and no save may happen while parts lie in the combinator.
    game.harness.frames(SaveData::AUTOSAVE_COOLDOWN + 30);
    EXPECT_EQ(save.saves, saves + 1);
    EXPECT_EQ(save.autosaveTimer, 0);
    game.player().combinator().close();
    // The save that was held back comes on the first frame after closing, without a new countdown.
    game.harness.frames(1);
    EXPECT_EQ(save.saves, saves + 2);
}

TEST(SaveDataAutosave, theCloudCopyGoesOutPastItsCountButNeverForAGuest) {
    struct Case {
        const char* name;
        bool guest;
        int counted;
        int writes;
    };
    // The count must be exceeded, not just reached: CLOUD_SAVE_FRAMES gives no write, one more
    // gives one. A guest gets none, whatever the count.
    const Case cases[] = {
        {"a player, past the count", false, SaveData::CLOUD_SAVE_FRAMES + 1, 1},
        {"a player, at the count", false, SaveData::CLOUD_SAVE_FRAMES, 0},
        {"a guest", true, SaveData::CLOUD_AFTER_GRANT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveGame game;
        game.harness.enterHub();
        game.harness.game().apis->isGuest = c.guest;
        // Taken after entering the hub, so writes made on the way there are left out of the
        // difference.
        int before = game.harness.game().apis->cloud().cloudWrites;
        game.save().lastCloudSave = c.counted;
        game.save().save();
        EXPECT_EQ(game.harness.game().apis->cloud().cloudWrites - before, c.writes);
    }
}

TEST(SaveDataClear, aDeleteStoresAnEmptyGameAndStartsANewOne) {
    struct Case {
        const char* name;
        bool arena;
    };
    for (const Case& c : {Case{"in the hub", false}, Case{"in an arena run", true}}) {
        SCOPED_TRACE(c.name);
        SaveGame game;
        game.harness.enterHub();
        Player& player = game.player();
        player.resetLevel = 3;
        player.gold().amount = 999;
        player.inventory().add(ItemRecord(json{{"id", "bow"}, {"name", "Bow"}, {"type", "weapon"}}), false);
        game.save().save();
        // Set after the save, so the stored record comes from the main kit, and clear() meets a
        // run that is still open and has to end it.
        game.save().arenaRun = c.arena;
        // Reads the log anew at each call, so the same lambda gives the number before and after
        // the delete.
        auto endings = [&] {
            std::string log = game.harness.logText();
            int count = 0;
            for (std::size_t at = log.find("END ARENA"); at != std::string::npos;
                 at = log.find("END ARENA", at + 1))
                ++count;
            return count;
        };
        int before = endings();
        game.harness.game().pause();
        game.save().clear();
        EXPECT_EQ(endings(), before + (c.arena ? 1 : 0));
        EXPECT_FALSE(game.save().arenaRun);
        // The stored game is an empty record, the form that loads as a new game without being
        // taken for a damaged file.
        EXPECT_EQ(game.save().stored(), json::object());
        // The event carries level 3, so clear() has to report the level before it resets the
        // player to 0.
        EXPECT_TRUE(game.harness.analyticsHas("event", "SAVE DELETED", "Ascension: 3", ""));
        EXPECT_EQ(player.resetLevel, 0);
        EXPECT_EQ(player.gold().amount, Gold::START_AMOUNT);
        EXPECT_EQ(player.inventory().find("Bow"), nullptr);
        EXPECT_EQ(player.heroes.size(), 6u);
        EXPECT_EQ(game.count(SaveData::CLEAR_LINE), 1);
        // A few frames after the delete show that the new game runs on in the hub.
        game.harness.frames(10);
        EXPECT_EQ(game.harness.director().state, Director::STATE_HUB);
    }
}

// An item lying in the combinator is outside the bag, so saveOnExit() has to close the combinator
// before it writes. In the other order the item would be missing from the record.
TEST(SaveDataExit, theExitSaveGivesTheCombinatorsPartsBackToTheBag) {
    SaveGame game;
    game.harness.enterHub();
    Combinator& combinator = game.player().combinator();
    combinator.open();
    game.player().inventory().add(ItemRecord(json{{"id", "bow"}, {"name", "Bow"}, {"type", "weapon"}}));
    std::shared_ptr<ItemUI> view = game.player().inventory().find("Bow");
    ASSERT_TRUE(view);
    // Moves the item from the bag to the main part; the assert after it makes sure the exit save
    // really has something to give back.
    view->dragAndDrop().combinatorShortcut();
    ASSERT_TRUE(combinator.part(Combinator::MAIN));
    game.save().saveOnExit();
    EXPECT_FALSE(combinator.opened);
    EXPECT_FALSE(combinator.part(Combinator::MAIN));
    bool inBag = false;
    json saved = game.save().stored();
    // Searches every cell, since the item need not return to the one it came from.
    for (const json& cell : saved["inventory"]) inBag = inBag || cell.value("id", "") == "bow";
    EXPECT_TRUE(inBag);
}
