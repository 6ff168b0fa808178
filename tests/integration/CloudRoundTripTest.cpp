// The cloud copy as a backup, through the real save and cloud paths over one embedded back-end
// store: each kind of game is written by one installation, then found again by the same
// installation relaunched (its own save stays: "OLD SAVE") and by a second installation over
// the same store and device id (the cloud copy is loaded), field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "base/Records.h"
#include "platform/Platform.h"
#include "platform/device/StoredDeviceInfo.h"
#include "platform/storage/Storage.h"
#include "player/AscendedWisdom.h"
#include "player/Beastmaster.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "services/SaveData.h"
#include "services/ShopStock.h"
#include "support/GameHarness.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

// Plays a list of small scripted games, takes the save record of each as JSON, and holds the
// records of later launches against it. The store path and the device record are what tie the
// installations together: install starts a game on the store, login brings it into the hub, and
// saveWithCloud forces the save that later launches are measured by. The order matters, as a
// record is compared only after login has settled which copy of the game is in use. Comparison
// goes through comparable and cells, which drop what may differ between launches before
// expectSameGame looks at the rest.
class CloudRoundTrip : public ::testing::Test {
protected:
    ScratchFolder shared;
    // Initialised from the folder above, so it must stay declared after it.
    std::string store = shared.file("backend.sqlite");

    std::unique_ptr<GameHarness> install(const json& device = nullptr) {
        auto harness = std::make_unique<GameHarness>(false, 31);
        // The device record has to be in storage, and flushed, before the relaunch below, so that
        // the game starting there reads this id and not one of its own.
        if (!device.is_null()) {
            harness->platform->storage().write(StoredDeviceInfo::RECORD_NAME, device);
            harness->platform->storage().flush();
        }
        harness->backendFile = store;
        harness->relaunch();
        return harness;
    }
    static void login(GameHarness& harness) {
        harness.frames(5);
        harness.returningPlayer();
        harness.enterHubAsNewPlayer();
        harness.frames(3);
        // ASSERT leaves only this helper; the calling test goes on after a failed login.
        ASSERT_EQ(harness.director().state, Director::STATE_HUB);
    }
    // A save that writes the cloud copy, answered.
    static json saveWithCloud(GameHarness& harness) {
        SaveData& save = *harness.director().savedata;
        // One frame past the interval makes the cloud copy due at once, so that the save below
        // writes it without the wait.
        save.lastCloudSave = SaveData::CLOUD_SAVE_FRAMES + 1;
        save.save();
        harness.frames(3);
        EXPECT_NE(harness.logText().find("CLOUD SAVED"), std::string::npos);
        // The record kept by the installation itself, not the copy in the back end.
        return save.stored();
    }
    static const json& row(GameHarness& harness, const std::string& id) {
        // The id must be in the item table, as the result is not checked for null. The reference
        // is into the game's own table, so a trip that edits a row clones it first.
        return *harness.game().embed->items.findFirst({"id"}, {id});
    }

    // An item record as the game keeps it across saves: its view's stamp and the dungeon it
    // dropped in (the cloud copy leaves that out of the bag) are no part of the record, and an
    // empty cell is empty whatever count its view gave it.
    static json comparable(json item) {
        // An empty slot may be null, which has no keys to erase and passes through as it is.
        if (!item.is_object()) return item;
        item.erase("UID");
        item.erase("dungeon");
        if (item.contains("texture")) item.erase("amount");
        return item;
    }
    // Sorted text makes the order of the cells irrelevant while duplicates still count: two equal
    // bows give two strings, so one lost bow shows. The dump also tells 3 from 3.0, which
    // comparing JSON values would not.
    static std::vector<std::string> cells(const json& list) {
        std::vector<std::string> found;
        for (const json& item : list) found.push_back(comparable(item).dump());
        std::sort(found.begin(), found.end());
        return found;
    }
    static void expectSameGame(const json& found, const json& written) {
        // The view stamp counter ("lastItemUID") only numbers views, which every launch makes anew.
        for (const char* key :
             {"gold", "reset", "clickPower", "bosses", "ascendSoul", "party", "quests", "we", "beast", "aw"})
            EXPECT_EQ(found.value(key, json()), written.value(key, json())) << key;
        EXPECT_EQ(cells(found["inventory"]), cells(written["inventory"])) << "the bag";
        EXPECT_EQ(cells(found["quickSlots"]), cells(written["quickSlots"])) << "the quick slots";
        for (const std::string& key : SaveData::HERO_KEYS) {
            // Copies, not references: on a non-const value [] adds a missing entry as null, so a
            // hero without equipment compares as empty slots.
            json hero = found.value(key, json::object()), wrote = written.value(key, json::object());
            for (const char* field : {"id", "level", "experience", "skill0", "skill1", "points"})
                EXPECT_EQ(hero.value(field, json()), wrote.value(field, json())) << key << " " << field;
            for (const char* slot : Equipment::SLOTS)
                EXPECT_EQ(comparable(hero["equipment"][slot]).dump(),
                          comparable(wrote["equipment"][slot]).dump())
                    << key << " " << slot;
        }
    }
};

struct Trip {
    const char* what;
    std::function<void(GameHarness&)> play;
};

}  // namespace

TEST_F(CloudRoundTrip, everyKindOfGameComesBackWholeOnTheSameAndOnASecondInstallation) {
    const Trip trips[] = {
        {"gear worn and not, a shield and none",
         [](GameHarness& h) {
             Player& p = *h.director().player;
             p.heroes[0]->equipment->autoEquip(Balance::itemLevelUp(row(h, "weapon_bow"), 4, 0));
             p.heroes[0]->equipment->autoEquip(row(h, "shield_sandy_common"));
             p.heroes[3]->equipment->autoEquip(row(h, "weapon_sandy_common"));
             p.inventory().add(ItemRecord(row(h, "shield_sandy_common")), false);
         }},
        {"combined gear",
         [](GameHarness& h) {
             Player& p = *h.director().player;
             // Cloned because the steps below write into the record, and the table row must stay
             // as it was.
             json bow = Records::clone(row(h, "weapon_bow"));
             json combined = Records::clone(bow);
             combined["rarity"] = "combine";
             Balance::itemCombine(combined, bow);
             // Set after itemCombine, so these exact values are the ones saved, among them a
             // fraction and a flag.
             combined["name"] = "Bowaff";
             combined["attackDamage"] = 20;
             combined["attackSpeed"] = 0.075;
             combined["charges"] = 1;
             combined["soulbound"] = true;
             p.roster().getHero("archer")->equipment->autoEquip(combined);
             p.inventory().add(ItemRecord(combined), false);
         }},
        {"shop boxes",
         [](GameHarness& h) {
             Game& g = h.game();
             // A slot may draw no box; it is then skipped.
             for (int slot = 0; slot < ShopStock::BOX_SLOTS; ++slot)
                 if (auto box = ShopStock::drawBox(slot, 1, 5, g.embed->items, g.embed->json, *g.random))
                     h.director().player->inventory().add(*box, false);
         }},
        {"stacks",
         [](GameHarness& h) {
             Player& p = *h.director().player;
             // The two stacks get their counts by different ways: 7 as an argument to add, 3 on
             // the record itself.
             p.inventory().add(ItemRecord(row(h, "usable_potion")), false, 7);
             ItemRecord stack(Records::clone(row(h, "usable_potion_goblin")));
             stack.setAmount(3);
             p.quickSlots().addData(stack);
         }},
        {"ids with digits and marks",
         [](GameHarness& h) {
             Player& p = *h.director().player;
             // These records are made here, not taken from the item table. Their digits, tildes
             // and field-like words must come back as plain text.
             for (const char* id : {"axe1", "e2s", "a1"})
                 p.inventory().add(
                     ItemRecord(json{{"id", id}, {"name", std::string("Axe ") + id}, {"type", "weapon"}}),
                     false);
             p.inventory().add(
                 ItemRecord(json{{"id", "x~a1"}, {"name", "level~~amount"}, {"type", "weapon"}}), false);
         }},
        {"the beast roster", [](GameHarness& h) { h.director().player->beastmaster().load("1'3'1*2'5'0*"); }},
        {"wisdom",
         [](GameHarness& h) {
             AscendedWisdom& wisdom = h.director().player->ascendedWisdom();
             json values = wisdom.save();
             int n = 0;
             // Each entry gets its own number (1, 2, 3 and so on), so two values swapped on the
             // way show up; equal values would hide it.
             for (auto& [key, value] : values.items()) value = ++n;
             wisdom.load(values);
         }},
        {"the perk", [](GameHarness& h) { h.director().player->ascendSoul = true; }},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.what);
        // Each trip begins without a store, so it cannot find the game of the trip before. On the
        // first pass there is no file, and remove then does nothing.
        std::filesystem::remove(store);
        json device, written;
        {
            auto first = install();
            login(*first);
            Player& player = *first->director().player;
            // Values unlike a new game's: the gold differs from the starting sum and the first
            // hero goes from level 1 to 3, so a load that brought nothing back cannot pass.
            player.gold().amount = 1234;
            player.resetLevel = 1;
            player.heroes[0]->levelUp(2, false);
            trip.play(*first);
            written = saveWithCloud(*first);
            // Read while the first installation still exists; the second needs it to be taken for
            // the same device.
            device = first->platform->storage().read(StoredDeviceInfo::RECORD_NAME);

            first->relaunch();
            login(*first);
            std::string log = first->logText();
            EXPECT_NE(log.rfind("OLD SAVE"), std::string::npos) << "the relaunch keeps its own save";
            // Both copies hold the same game, so the comparison below could not tell which was
            // loaded; the log does.
            EXPECT_EQ(log.find("CLOUD RECORD LOADED"), std::string::npos);
            expectSameGame(first->director().savedata->stored(), written);
        }
        // The first installation ended with its block, so the two never run on the store at once.
        auto second = install(device);
        login(*second);
        EXPECT_NE(second->logText().find("CLOUD RECORD LOADED"), std::string::npos);
        expectSameGame(second->director().savedata->stored(), written);
    }
}
