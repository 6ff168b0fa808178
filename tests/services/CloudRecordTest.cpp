// The cloud copy of the save: what a write holds and when it goes out, the merge rule at
// login, what a winning record replaces and keeps, the older form, and crafted records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/DPS.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Embed.h"
#include "frame/Game.h"
#include "frame/MyUtils.h"
#include "frame/Settings.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/storage/Storage.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemRecord.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/CloudRecord.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

class CloudRecordTest : public ::testing::Test {
protected:
    GameHarness harness{false, 16};
    Director& director = harness.director();
    Player& player = *director.player;
    SaveData& save = *director.savedata;
    ScriptedBackend& backend = static_cast<ScriptedBackend&>(harness.platform->backend());

    void SetUp() override {
        harness.enterHub();
        save.save();
    }

    // The record a cloud write sends.
    json written() {
        json record = save.cloudSaveData();
        for (const std::string& key : SaveData::shortenedCloudKeys())
            record[key] = MyUtils::compress(record[key].get<std::string>());
        return record;
    }
    json local() { return save.stored(); }
    void storeLocal(const json& game) {
        harness.platform->storage().write(SaveData::RECORD_NAME, json{{SaveData::GAME_KEY, game}});
    }
    int writes() const {
        return static_cast<int>(
            std::count(backend.requests.begin(), backend.requests.end(), "updatePlayerData"));
    }
    // A cloud record of another installation's game of 777 gold at ascension 3, with a
    // warrior of level 5 and a bow in the bag, written `timeShift` ms after the local save.
    json richerGame(double timeShift) {
        if (!source) {
            source = std::make_unique<GameHarness>(false, 16);
            source->enterHub();
            Player& p = *source->director().player;
            p.gold->amount = 777;
            p.resetLevel = 3;
            p.heroes[0]->levelUp(4, false);
            ItemRecord bow(*source->game().embed->items.findFirst({"id"}, {"weapon_bow"}));
            p.inventory->add(bow, false);
            sourceRecord = source->director().savedata->cloudSaveData();
            for (const std::string& key : SaveData::shortenedCloudKeys())
                sourceRecord[key] = MyUtils::compress(sourceRecord[key].get<std::string>());
        }
        json record = sourceRecord;
        auto parts = split(record["globalstats"].get<std::string>());
        json global = json::parse(parts[0]);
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

TEST_F(CloudRecordTest, aWriteHoldsTenTextsWithTheBagShortenedWholeThenCut) {
    ItemRecord bow(*harness.game().embed->items.findFirst({"id"}, {"weapon_bow"}));
    player.inventory->add(bow, false);
    json record = written();
    EXPECT_EQ(record.size(), 10u);
    for (const auto& [key, value] : record.items()) EXPECT_TRUE(value.is_string()) << key;
    std::string bag = MyUtils::decompress(record["inventory1"].get<std::string>() +
                                          record["inventory2"].get<std::string>());
    json items = json::parse(bag);
    ASSERT_TRUE(items.is_array());
    for (const json& item : items) EXPECT_FALSE(item.contains("dungeon"));
    auto parts = split(record["globalstats"]);
    ASSERT_EQ(parts.size(), 4u);
    json global = json::parse(parts[0]);
    EXPECT_EQ(global["gold"], "25");
    EXPECT_EQ(global["bosses"].get<std::string>().substr(0, 6), "false,");
    EXPECT_NE(record["Warrior"].get<std::string>().find("a1"), std::string::npos)
        << "the hero texts are shortened";

    auto [four, five] = CloudRecord::halves("123456789");
    EXPECT_EQ(four, "1234");
    EXPECT_EQ(five, "56789");
    auto [before, after] = CloudRecord::halves("ab\u00e9cd");
    EXPECT_EQ(before, "ab") << "a cut never splits a character";
    EXPECT_EQ(after, "\u00e9cd");
}

TEST_F(CloudRecordTest, theCloudIsWrittenByAutosavesAndForcedSavesNeverByGuestsOrInTheArena) {
    int before = writes();
    harness.frames(SaveData::AUTOSAVE_FRAMES);
    EXPECT_EQ(writes(), before + 1) << "an autosave writes the cloud";
    harness.frames(100);
    save.save();
    EXPECT_EQ(writes(), before + 1) << "not within 300 counted frames";
    save.lastCloudSave = 360;
    save.save();
    EXPECT_EQ(writes(), before + 2);
    harness.game().apis->isGuest = true;
    save.lastCloudSave = 5940;
    save.save();
    harness.game().apis->isGuest = false;
    director.isArena = true;
    save.save();
    director.isArena = false;
    EXPECT_EQ(writes(), before + 2);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json cloud = richerGame(c.shift);
        EXPECT_EQ(save.cloudWouldWin(cloud), c.wins);
    }
    json cloud = richerGame(-5000);
    json mine = local();
    json other = json::parse(MyUtils::decompress(cloud["Warrior"].get<std::string>()));
    other["playerId"] = "someone else";
    cloud["Warrior"] = MyUtils::compress(other.dump());
    EXPECT_TRUE(save.cloudWouldWin(cloud)) << "another player's warrior wins whatever its time";
    json older = richerGame(-5000);
    storeLocal(json::object());
    EXPECT_TRUE(save.cloudWouldWin(older)) << "no local record: any record wins";
    storeLocal(mine);
    EXPECT_FALSE(save.cloudLoadData(richerGame(0)));
    EXPECT_NE(harness.logText().find("OLD SAVE"), std::string::npos);
}

TEST_F(CloudRecordTest, aWinningRecordReplacesTheGameButKeepsTheOptionsArenaAndReward) {
    harness.game().settings->soundEnabled = false;
    player.dps->record = 55;
    save.save();
    json mine = local();
    mine["arena"] = json::array({4, 0, 20000});
    mine["heroArena"] = {{"id", "warrior"}};
    mine["rewardEarned"] = 12;
    storeLocal(mine);
    json cloud = richerGame(10);
    ASSERT_TRUE(save.cloudLoadData(cloud));
    EXPECT_EQ(player.gold->amount, 777);
    EXPECT_EQ(player.resetLevel, 3);
    EXPECT_EQ(player.heroes[0]->level, 5);
    EXPECT_EQ(player.heroes[1]->level, 1);
    int bows = 0;
    for (const json& item : player.inventory->save())
        if (item.value("id", "") == "weapon_bow") ++bows;
    EXPECT_EQ(bows, 1) << "the cloud's bag, not the local one added to it";
    EXPECT_FALSE(harness.game().settings->soundEnabled);
    EXPECT_EQ(player.dps->record, 0);
    json after = local();
    EXPECT_EQ(after["arena"], mine["arena"]);
    EXPECT_EQ(after["heroArena"], mine["heroArena"]);
    EXPECT_EQ(after["rewardEarned"], 12);
    EXPECT_EQ(after["gold"], 777);
}

TEST_F(CloudRecordTest, theOlderFormAndPlainHeroTextsLoad) {
    json cloud = richerGame(10);
    auto parts = split(cloud["globalstats"]);
    json global = json::parse(parts[0]);
    global.erase("ascendSoul");
    global.erase("we");
    json older = {{"global", global.dump()},
                  {"stats", parts[1]},
                  {"inventory", MyUtils::decompress(cloud["inventory1"].get<std::string>() +
                                                    cloud["inventory2"].get<std::string>())},
                  {"quickSlots", cloud["quickSlots"]}};
    for (const std::string& key : SaveData::shortenedCloudKeys())
        older[key] = MyUtils::decompress(cloud[key].get<std::string>());
    player.ascendSoul = true;
    ASSERT_TRUE(save.cloudLoadData(older));
    EXPECT_EQ(player.gold->amount, 777);
    EXPECT_EQ(player.heroes[0]->level, 5);
}

TEST_F(CloudRecordTest, craftedRecordsAreRefusedWholeAndChangeNothing) {
    json good = richerGame(10);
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
        {"a whole answer of a list", json::array()},
    };
    json before = local();
    double gold = player.gold->amount;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(save.cloudLoadData(c.cloud));
        EXPECT_EQ(local(), before);
        EXPECT_EQ(player.gold->amount, gold);
        EXPECT_EQ(player.heroes[0]->level, 1);
    }
    EXPECT_NE(harness.logText().find("CLOUD RECORD REFUSED"), std::string::npos);
    EXPECT_TRUE(save.cloudLoadData(good)) << "the untouched record still wins";
}
