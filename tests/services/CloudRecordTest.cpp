// The cloud copy of the save: what a write holds and when it goes out, the merge rule at
// login, what a winning record replaces and keeps, the older form, and crafted records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/DPS.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/CloudWordTable.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/clock/TestClock.h"
#include "platform/storage/Storage.h"
#include "player/AscendedWisdom.h"
#include "player/Beastmaster.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/CloudMerge.h"
#include "services/CloudRecord.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

// Gives each test a logged-in game with one local save, and helpers to build cloud records, take
// them apart and put them together again. `harness` comes first because the references are taken
// out of it.
class CloudRecordTest : public ::testing::Test {
protected:
    GameHarness harness{false, 16};
    Director& director = harness.director();
    Player& player = *director.player;
    SaveData& save = *director.savedata;
    // The cast is unchecked: it relies on the harness running on the scripted back end, whose
    // request list the tests count.
    ScriptedBackend& backend = static_cast<ScriptedBackend&>(harness.platform->backend());

    void SetUp() override {
        harness.enterHub();
        // The merge rule compares a cloud record with the local one, and richerGame() reads its
        // time, so a local save has to exist first.
        save.save();
    }

    // The record a cloud write sends.
    json written() {
        json record = save.merge().cloudSaveData();
        CloudRecord::shorten(record);
        return record;
    }
    static json expanded(const json& text) {
        // A function that returns a value cannot use ASSERT, so a text that does not expand is
        // recorded as a failure and an empty value is returned, which keeps the parser away from a
        // missing text.
        auto whole = CloudWordTable::expand(text.get<std::string>());
        EXPECT_TRUE(whole) << text;
        return whole ? json::parse(*whole) : json();
    }
    json local() { return save.stored(); }
    void storeLocal(const json& game) {
        // Writes straight to the storage, past SaveData, so the live game does not change. The
        // record is replaced whole and holds only the game.
        harness.platform->storage().write(SaveData::RECORD_NAME, json{{SaveData::GAME_KEY, game}});
    }
    int writes() const {
        // The count runs from the start of the game, so tests compare it with an earlier value.
        return static_cast<int>(
            std::count(backend.requests.begin(), backend.requests.end(), "updatePlayerData"));
    }
    // A cloud record of another installation's game of 777 gold at ascension 3, with a
    // warrior of level 5 and a bow in the bag, written `timeShift` ms after the local save.
    json richerGame(double timeShift) {
        // The second game is costly to start, so it is built once and its record kept; later calls
        // only change the time. It stays alive because a test compares its player with the loaded
        // one.
        if (!source) {
            source = std::make_unique<GameHarness>(false, 16);
            source->enterHub();
            Player& p = *source->director().player;
            p.gold().amount = 777;
            p.resetLevel = 3;
            p.heroes[0]->levelUp(4, false);
            ItemRecord bow(*source->game().embed->items.findFirst({"id"}, {"weapon_bow"}));
            p.inventory().add(bow, false);
            source->director().savedata->save();
            sourceRecord = source->director().savedata->merge().cloudSaveData();
            CloudRecord::shorten(sourceRecord);
        }
        json record = sourceRecord;
        auto parts = split(record["globalstats"].get<std::string>());
        json global = json::parse(parts[0]);
        // The time is taken from the local save at the moment of the call, so the record must be
        // made while a local save with a time exists. It is text in the cloud form, and the cast
        // to a whole number keeps decimals out of it.
        global["time"] = std::to_string(static_cast<int64_t>(local()["time"].get<double>() + timeShift));
        parts[0] = global.dump();
        record["globalstats"] = join(parts);
        return record;
    }
    std::unique_ptr<GameHarness> source;
    json sourceRecord;
    static std::vector<std::string> split(const std::string& text) {
        std::vector<std::string> parts;
        std::size_t from = 0, at;
        while ((at = text.find(CloudRecord::SEPARATOR, from)) != std::string::npos) {
            parts.push_back(text.substr(from, at - from));
            // The separator is two characters long. Text without one gives a single part, and text
            // that ends in one gives an empty last part, so join() restores the input exactly.
            from = at + 2;
        }
        parts.push_back(text.substr(from));
        return parts;
    }
    static std::string join(const std::vector<std::string>& parts) {
        std::string text;
        for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? CloudRecord::SEPARATOR : "") + parts[i];
        return text;
    }
};

}  // namespace

TEST_F(CloudRecordTest, aWriteHoldsTenTextsInTheExactFormStampedAsTheLocalSave) {
    ItemRecord bow(*harness.game().embed->items.findFirst({"id"}, {"weapon_bow"}));
    player.inventory().add(bow, false);
    save.save();
    // Without this step, a record stamped with the time of the write would carry the same time as
    // the save, and the stamp check below would prove nothing.
    harness.platform->testClock()->advance(7);  // the write comes a few ms after the save
    json record = written();
    EXPECT_EQ(record.size(), 10u);
    for (const auto& [key, value] : record.items()) EXPECT_TRUE(value.is_string()) << key;
    // The halves are shortened one by one but expanded as one text, since a single half is not
    // complete JSON.
    json items = expanded(record["inventory1"].get<std::string>() + record["inventory2"].get<std::string>());
    ASSERT_TRUE(items.is_array());
    for (const json& item : items) EXPECT_FALSE(item.contains("dungeon"));
    auto parts = split(record["globalstats"]);
    ASSERT_EQ(parts.size(), 4u);
    json global = json::parse(parts[0]);
    // Numbers in the global part travel as text, so 25 gold is "25"; strictNumber reads such a
    // text back.
    EXPECT_EQ(global["gold"], "25");
    EXPECT_EQ(global["form"], CloudRecord::FORM) << "the record says its own form";
    EXPECT_EQ(CloudRecord::strictNumber(global["time"]), local()["time"].get<double>())
        << "a copy of a save carries the save's own stamp";
    EXPECT_EQ(global["bosses"].get<std::string>().substr(0, 6), "false,");
    std::string warrior = record["Warrior"].get<std::string>();
    EXPECT_NE(warrior.find("~a1"), std::string::npos) << "the hero texts are shortened";
    json hero = expanded(warrior);
    for (const auto& [slot, piece] : hero["equipment"].items())
        EXPECT_TRUE(piece.contains("amount")) << slot << ": every slot record carries its amount";

    // Nine characters are cut after the fourth, so the odd one goes to the second half.
    auto [four, five] = CloudRecord::halves("123456789");
    EXPECT_EQ(four, "1234");
    EXPECT_EQ(five, "56789");
    // In UTF-8 this text has six bytes, with the accented letter in the third and fourth. The
    // middle, after three bytes, would split it, so the cut moves back to two.
    auto [before, after] = CloudRecord::halves("ab\u00e9cd");
    EXPECT_EQ(before, "ab") << "a cut never splits a character";
    EXPECT_EQ(after, "\u00e9cd");
}

TEST_F(CloudRecordTest, theExactFormGivesBackEveryTextAndRefusesWhatItDidNotWrite) {
    // The texts are chosen to confuse the word table: words that look like codes, the mark ~
    // alone, doubled and in front of letters, and the empty text.
    for (std::string text :
         {"axe1 e2s a1 skill1 basic3 block1 heal100self fast3", "~ ~~ ~a1 ~zz ~", "amount level",
          "{\"amount\":1,\"name\":\"Two Handed. any equipment item\"}", ""}) {
        EXPECT_EQ(CloudWordTable::expand(CloudWordTable::shorten(text)), text);
        // The cut may fall inside a word that has a code, or next to a mark. Joining the two
        // shortened halves must not create a code that neither of them held.
        auto [first, second] = CloudRecord::halves(text);
        EXPECT_EQ(CloudWordTable::expand(CloudWordTable::shorten(first) + CloudWordTable::shorten(second)),
                  text)
            << "halves shortened apart expand as one text";
    }
    EXPECT_LT(CloudWordTable::shorten("{\"amount\":1}").size(), std::string("{\"amount\":1}").size());
    // A mark that stands for nothing yields no text at all. Leaving it in place would hide a
    // damaged record.
    for (const char* foreign : {"~zz", "~", "~a", "x~9y"})
        EXPECT_FALSE(CloudWordTable::expand(foreign)) << foreign;
}

TEST_F(CloudRecordTest, theCloudIsWrittenByAutosavesAndForcedSavesNeverByGuestsOrInTheArena) {
    int before = writes();
    harness.frames(SaveData::AUTOSAVE_FRAMES);
    EXPECT_EQ(writes(), before + 1) << "an autosave writes the cloud";
    // 100 frames after the autosave's write the count is still below 300, so this save stays
    // local.
    harness.frames(100);
    save.save();
    EXPECT_EQ(writes(), before + 1) << "not within 300 counted frames";
    // Moves the count past the limit without running the frames, so the next save is allowed to
    // write.
    save.lastCloudSave = 360;
    save.save();
    EXPECT_EQ(writes(), before + 2);
    harness.game().apis->isGuest = true;
    // The count is far past the limit, so only the guest check, and after it the arena check, can
    // hold these two saves back.
    save.lastCloudSave = 5940;
    save.save();
    harness.game().apis->isGuest = false;
    director.isArena = true;
    save.save();
    director.isArena = false;
    EXPECT_EQ(writes(), before + 2);
    // The held-back saves did not set the count to 0. Had they done so, this save would come too
    // early and write nothing.
    save.save();
    EXPECT_EQ(writes(), before + 3) << "the count went on; the first save after writes";
}

TEST_F(CloudRecordTest, theMergeRuleDecidesByTimeThenByThePlayer) {
    struct Case {
        const char* what;
        double shift;
        bool wins;
    } cases[] = {{"equal times keep the local game", 0, false},
                 {"one millisecond newer wins", 1, true},
                 {"older keeps the local game", -5000, false}};
    // The newer record wins only by a strictly later time: a shift of 0 keeps the local game and 1
    // ms is enough to replace it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json cloud = richerGame(c.shift);
        EXPECT_EQ(save.merge().cloudWouldWin(cloud), c.wins);
    }
    json cloud = richerGame(-5000);
    json mine = local();
    json other = expanded(cloud["Warrior"]);
    // The owner is read from the warrior's text. Apart from this id, the record is one that has
    // just lost by its time.
    other["playerId"] = "someone else";
    cloud["Warrior"] = CloudWordTable::shorten(other.dump());
    EXPECT_TRUE(save.merge().cloudWouldWin(cloud)) << "another player's warrior wins whatever its time";
    // Made before the local record is emptied, because richerGame() needs the local time to stamp
    // it.
    json older = richerGame(-5000);
    storeLocal(json::object());
    EXPECT_TRUE(save.merge().cloudWouldWin(older)) << "no local record: any record wins";
    storeLocal(mine);
    // cloudWouldWin only decides, while cloudLoadData also acts on the decision. With equal times
    // it has to return false and log the reason.
    EXPECT_FALSE(save.merge().cloudLoadData(richerGame(0)));
    EXPECT_NE(harness.logText().find("OLD SAVE"), std::string::npos);
}

TEST_F(CloudRecordTest, aWinningRecordReplacesTheGameButKeepsTheOptionsArenaAndReward) {
    // From here to the save, the local game gets values that differ from the other one, so that
    // each check below can tell which side a value came from.
    harness.game().settings->soundEnabled = false;
    player.dps().record = 55;
    player.ascendSoul = true;
    player.beastmaster().load("1'3'1*");
    json wisdom = player.ascendedWisdom().save();
    for (auto& [key, value] : wisdom.items()) value = 2;
    player.ascendedWisdom().load(wisdom);
    save.save();
    json mine = local();
    // These three are written into the stored record only, not into the live player, so the load
    // has to carry them over from there.
    mine["arena"] = json::array({4, 0, 20000});
    mine["heroArena"] = {{"id", "warrior"}};
    mine["rewardEarned"] = 12;
    storeLocal(mine);
    json cloud = richerGame(10);
    ASSERT_TRUE(save.merge().cloudLoadData(cloud));
    EXPECT_EQ(player.gold().amount, 777);
    EXPECT_EQ(player.resetLevel, 3);
    EXPECT_EQ(player.heroes[0]->level, 5);
    // Only the first hero was raised in the other game, so the second has to stay at 1.
    EXPECT_EQ(player.heroes[1]->level, 1);
    int bows = 0;
    for (const json& item : player.inventory().save())
        if (item.value("id", "") == "weapon_bow") ++bows;
    EXPECT_EQ(bows, 1) << "the cloud's bag, not the local one added to it";
    EXPECT_FALSE(harness.game().settings->soundEnabled);
    // The damage record belongs to the replaced game, so it starts again at 0, unlike the sound
    // option above, which stays with this installation.
    EXPECT_EQ(player.dps().record, 0);
    json after = local();
    EXPECT_EQ(after["arena"], mine["arena"]);
    EXPECT_EQ(after["heroArena"], mine["heroArena"]);
    EXPECT_EQ(after["rewardEarned"], 12);
    // The stored gold shows that the load also saved the new game and did not only change the live
    // one.
    EXPECT_EQ(after["gold"], 777);
    // The replaced game is gone whole: its perk, its beasts and its wisdom too.
    EXPECT_FALSE(player.ascendSoul);
    EXPECT_EQ(player.beastmaster().save(), source->director().player->beastmaster().save());
    json found = player.ascendedWisdom().save();
    EXPECT_EQ(found, source->director().player->ascendedWisdom().save());
    // Guards the check before it: if both games had the same wisdom, equality with the source
    // would prove nothing.
    EXPECT_NE(found, wisdom);
    EXPECT_NE(harness.logText().find("CLOUD RECORD LOADED"), std::string::npos);
}

TEST_F(CloudRecordTest, theOlderFormsLoadWithPlainOrShortenedHeroTexts) {
    json cloud = richerGame(10);
    auto parts = split(cloud["globalstats"]);
    json global = json::parse(parts[0]);
    // The older form lacks these three fields, so a load has to manage without them.
    global.erase("ascendSoul");
    global.erase("we");
    global.erase("form");
    // The bag is expanded and packed again with compress(), the older word codes, into a single
    // text instead of two halves.
    json bag = expanded(cloud["inventory1"].get<std::string>() + cloud["inventory2"].get<std::string>());
    json older = {{"global", global.dump()},
                  {"stats", parts[1]},
                  {"inventory", CloudWordTable::compress(bag.dump())},
                  {"quickSlots", cloud["quickSlots"]}};
    // Here the hero texts are plain JSON; the second part of the test has them shortened.
    for (const std::string& key : SaveData::HERO_KEYS) older[key] = expanded(cloud[key]).dump();
    player.ascendSoul = true;
    ASSERT_TRUE(save.merge().cloudLoadData(older));
    EXPECT_EQ(player.gold().amount, 777);
    EXPECT_EQ(player.heroes[0]->level, 5);
    EXPECT_FALSE(player.ascendSoul) << "an older record has no keep-items perk";

    // The same form before it said so: word codes of the old table, and a warrior whose empty
    // shield record (as a relaunch leaves it) holds no amount.
    storeLocal(json::object());
    parts[0] = global.dump();
    json unmarked = cloud;
    unmarked["globalstats"] = join(parts);
    // Here the bag is packed first and cut afterwards, the reverse of the current form. The cut
    // may go through a code, so the halves have to be joined before they are expanded.
    std::string half = CloudWordTable::compress(bag.dump());
    unmarked["inventory1"] = half.substr(0, half.size() / 2);
    unmarked["inventory2"] = half.substr(half.size() / 2);
    for (const std::string& key : SaveData::HERO_KEYS) {
        json hero = expanded(cloud[key]);
        hero["equipment"]["shield"] = {{"texture", "emptyItem"}};
        unmarked[key] = CloudWordTable::compress(hero.dump());
    }
    ASSERT_TRUE(save.merge().cloudLoadData(unmarked));
    EXPECT_EQ(player.heroes[0]->level, 5);
}

TEST_F(CloudRecordTest, craftedRecordsAreRefusedWholeAndChangeNothing) {
    // The record is 10 ms newer than the local save and would win. Each case changes a copy of it,
    // so a refusal comes from the change and not from the time.
    json good = richerGame(10);
    // The other parts of globalstats stay as they are, so only the changed global field can be the
    // cause.
    auto withGlobal = [&](const std::function<void(json&)>& change) {
        json cloud = good;
        auto parts = split(cloud["globalstats"]);
        json global = json::parse(parts[0]);
        change(global);
        parts[0] = global.dump();
        cloud["globalstats"] = join(parts);
        return cloud;
    };
    auto without = [&](const char* key) {
        json cloud = good;
        cloud.erase(key);
        return cloud;
    };
    auto with = [&](const char* key, json value) {
        json cloud = good;
        cloud[key] = value;
        return cloud;
    };
    // The hero is shortened again after the change, so the text itself is well formed and the
    // refusal has to come from the value inside.
    auto withHero = [&](const std::function<void(json&)>& change) {
        json cloud = good;
        json hero = expanded(cloud["Warrior"]);
        change(hero);
        cloud["Warrior"] = CloudWordTable::shorten(hero.dump());
        return cloud;
    };
    auto withBagItem = [&](const json& item) {
        json cloud = good;
        json bag = expanded(cloud["inventory1"].get<std::string>() + cloud["inventory2"].get<std::string>());
        // The first cell is overwritten; the bow added in richerGame() makes sure that the bag is
        // not empty. The new bag is then cut and shortened the normal way.
        bag[0] = item;
        auto [first, second] = CloudRecord::halves(bag.dump());
        cloud["inventory1"] = CloudWordTable::shorten(first);
        cloud["inventory2"] = CloudWordTable::shorten(second);
        return cloud;
    };
    std::string cut = good["inventory1"].get<std::string>();
    struct Case {
        const char* what;
        json cloud;
    } cases[] = {
        {"no healer", without("Healer")},
        {"no quick slots", without("quickSlots")},
        {"no second bag half", without("inventory2")},
        {"a hero of bad JSON", with("Archer", "{\"id\":")},
        {"a hero of another id", with("Archer", "{\"id\":\"paladin\",\"level\":3}")},
        {"a hero text that is a number", with("Paladin", 5)},
        {"globalstats of bad JSON", with("globalstats", "{" + std::string(CloudRecord::SEPARATOR) + "{}")},
        {"globalstats of one part", with("globalstats", "{}")},
        {"a cut bag", with("inventory2", "")},
        {"a bag of cut codes",
         [&] {
             // This case changes two fields, so it is built in a lambda called on the spot. A
             // third of the first half, with nothing after it, leaves neither whole codes to rely
             // on nor complete JSON.
             json cloud = with("inventory1", cut.substr(0, cut.size() / 3));
             cloud["inventory2"] = "";
             return cloud;
         }()},
        {"quick slots of a record", with("quickSlots", "{}")},
        {"gold of NaN", withGlobal([](json& g) { g["gold"] = "NaN"; })},
        {"gold of infinity", withGlobal([](json& g) { g["gold"] = "inf"; })},
        {"gold with trailing text", withGlobal([](json& g) { g["gold"] = "12abc"; })},
        {"gold below zero", withGlobal([](json& g) { g["gold"] = "-5"; })},
        {"a level past the limit", withGlobal([](json& g) { g["reset"] = "1e300"; })},
        {"a time of text", withGlobal([](json& g) { g["time"] = "soon"; })},
        {"no time", withGlobal([](json& g) { g.erase("time"); })},
        {"bosses of a list", withGlobal([](json& g) { g["bosses"] = json::array(); })},
        {"ascendSoul of text", withGlobal([](json& g) { g["ascendSoul"] = "yes"; })},
        {"a form this game does not know", withGlobal([](json& g) { g["form"] = 3; })},
        {"a hero text with a mark this form did not write",
         with("Archer", CloudWordTable::shorten(expanded(good["Archer"]).dump()) + "~zz")},
        {"a worn piece of a damage that is no number", withHero([](json& h) {
             // A number field inside a worn piece is checked too, although the item id itself is a
             // known one.
             h["equipment"]["weapon"] = {{"id", "weapon_bow"}, {"attackDamage", "lots"}, {"amount", 1}};
         })},
        {"a worn piece whose flag is text", withHero([](json& h) {
             h["equipment"]["ring1"] = {{"id", "ring_omen"}, {"soulbound", "yes"}};
         })},
        {"a hero of a level past the limit", withHero([](json& h) { h["level"] = 1e9; })},
        {"a bag cell of an amount of NaN", withBagItem({{"id", "usable_potion"}, {"amount", "NaN"}})},
        {"a bag cell of a huge price", withBagItem({{"id", "weapon_bow"}, {"price", 1e300}})},
        {"a whole answer of a list", json::array()},
    };
    // Taken once before all the cases, so a refused record that still changed something fails the
    // comparison in its own case.
    json before = local();
    double gold = player.gold().amount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(save.merge().cloudLoadData(c.cloud));
        // Both sides are compared: the stored record here, then the live gold and hero level,
        // since a refusal halfway through a load could leave either one changed.
        EXPECT_EQ(local(), before);
        EXPECT_EQ(player.gold().amount, gold);
        EXPECT_EQ(player.heroes[0]->level, 1);
    }
    EXPECT_NE(harness.logText().find("CLOUD RECORD REFUSED"), std::string::npos);
    // Without this check, the refusals above could come from a fault in the base record, and every
    // case would pass for the wrong reason.
    EXPECT_TRUE(save.merge().cloudLoadData(good)) << "the untouched record still wins";
}
