/*
 * Checks the loot filter, which decides by part, rarity and minimum level whether gear is kept.
 * The first test asks the rule directly through shouldLoot. Others go through the game: a pick-up
 * that fails the filter becomes gold, and sell clears matching gear from the bag after a question.
 * The level buttons are driven both by calls and by real touches, since a hold depends on press,
 * update and release coming in that order. Switches are toggles kept in two maps, so a test that
 * reuses them must flip them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Item.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/PlayerStats.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchProcessor.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/LootFilterPart.h"
#include "player/LootFilterRarity.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

using nlohmann::json;

namespace {

// Name and id are built from the type and rarity, so gear("weapon", "common") is called "weapon
// common". The fixed price of 70 is what the gold checks count on.
json gear(const std::string& type, const std::string& rarity, double level = 5) {
    return json{{"id", type + "_x"}, {"name", type + " " + rarity},
                {"type", type},      {"rarity", rarity},
                {"price", 70},       {"level", level}};
}

class LootFilterTest : public ::testing::Test {
protected:
    // The harness must stay the first member: the references below are bound in order of
    // declaration and reach into it.
    GameHarness harness{false, 23};
    Director& director = harness.director();
    Player& player = *director.player;
    LootFilter& filter = player.lootFilter();
    InputManager& input = *director.game->input;

    LootFilterTest() { harness.enterHub(); }
    // Looks the name up among parts and rarities alike. It flips the switch, so a second call
    // turns it on again, and an unknown name does nothing.
    void off(const std::string& name) {
        if (filter.partMap.count(name)) filter.partMap.at(name)->toggle();
        if (filter.rarityMap.count(name)) filter.rarityMap.at(name)->toggle();
    }
    bool keeps(json record) { return filter.shouldLoot(ItemRecord(std::move(record))); }
    // The levels shown after the press and at each of the next `frames` frames that repeat.
    std::vector<int> held(bool plus, int frames) {
        // The press itself moves the level once, so the list begins with the value after that
        // first step.
        plus ? filter.pressPlus() : filter.pressMinus();
        std::vector<int> shown{filter.level};
        for (int frame = 1; frame <= frames; ++frame) {
            filter.update();
            if (frame % LootFilter::REPEAT_FRAMES == 0) shown.push_back(filter.level);
        }
        return shown;
    }
    int bagCount(const std::string& name) {
        int count = 0;
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            // Adds 1 for each cell with exactly this name and 0 for others or a missing view; it
            // counts records, not the units in a stack.
            count += view && view->data.name() == name;
        });
        return count;
    }
};

}  // namespace

TEST_F(LootFilterTest, theRuleKeepsByPartRarityAndLevel) {
    json soulboundRing = gear("ring", "epic");
    soulboundRing["soulbound"] = true;
    json spectral = gear("weapon", "epic");
    spectral["spectral"] = true;
    json spectralSoulbound = spectral;
    spectralSoulbound["soulbound"] = true;
    json combined = gear("weapon", "combine");
    json noLevel = gear("weapon", "common");
    noLevel.erase("level");
    json noLevelSoulbound = noLevel;
    noLevelSoulbound["soulbound"] = true;
    json potion{{"id", "usable_potion"}, {"name", "Healing Potion"}, {"type", "consumable"}};
    struct Case {
        const char* name;
        std::vector<std::string> offs;
        int level;
        json record;
        bool kept;
    };
    // Soulbound gear passes the part and rarity switches and needs no level. A spectral item
    // answers to the spectral switch and not to its own rarity, and with that switch off being
    // soulbound does not help. Types that match no part are refused, except consumables, which the
    // filter lets through.
    const std::vector<Case> cases{
        {"all on", {}, 1, gear("boots", "common", 1), true},
        {"epic off: an epic weapon", {"epic"}, 1, gear("weapon", "epic"), false},
        {"epic off: a soulbound epic ring", {"epic"}, 1, soulboundRing, true},
        {"epic off: a spectral epic", {"epic"}, 1, spectral, true},
        {"epic off: a combination result", {"epic", "common"}, 1, combined, true},
        {"spectral off: a spectral item", {"spectral"}, 1, spectral, false},
        {"spectral off: spectral and soulbound", {"spectral"}, 1, spectralSoulbound, false},
        {"weapon off: a weapon", {"weapon"}, 1, gear("weapon", "common"), false},
        {"weapon off: a soulbound weapon", {"weapon"}, 1, noLevelSoulbound, true},
        {"weapon off: a potion", {"weapon"}, 1, potion, true},
        {"an item without a level", {}, 1, noLevel, false},
        {"below the minimum", {}, 6, gear("head", "common", 5), false},
        {"at the minimum", {}, 5, gear("head", "common", 5), true},
        {"an unknown part", {}, 1, gear("amulet", "common"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.offs) off(name);
        // The minimum itself is still kept: level 5 passes at 5 and fails at 6.
        filter.level = c.level;
        EXPECT_EQ(keeps(c.record), c.kept);
        // The same filter serves all cases, so the second flip puts the switches back on for the
        // next one.
        for (const std::string& name : c.offs) off(name);
    }
}

TEST_F(LootFilterTest, filteredPickUpsAreSoldFromTheSecondAscensionOutsideTheDragonKeep) {
    director.enterDungeon(0);
    // Entering takes some frames; the loop stops as soon as the dungeon state is reached and gives
    // up after ten.
    for (int i = 0; i < 10 && director.state != Director::STATE_DUNGEON; ++i) harness.frames(1);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    Hero& warrior = *player.heroes.front();
    off("epic");
    auto pickUp = [&](json record) {
        // The item is created on the hero's own position, so the pick-up on the next line finds
        // it.
        director.spriteManager->make<Item>(record, warrior.posX, warrior.posY);
        warrior.pickUpItemAt(warrior.posX, warrior.posY);
    };
    json soulboundRing = gear("ring", "epic");
    soulboundRing["name"] = "Bound Ring";
    soulboundRing["soulbound"] = true;
    json spectral = gear("weapon", "epic");
    spectral["name"] = "Ghost Blade";
    spectral["spectral"] = true;
    json combined = gear("weapon", "combine");
    struct Case {
        const char* name;
        int level;
        const char* dungeon;
        json record;
        bool sold;
    };
    // The first row is the only sale. The next three show gear that passes the filter though epic
    // is off, and the last two show filtered gear that is kept because of the ascension level or
    // the dungeon.
    const std::vector<Case> cases{
        {"an epic weapon", 2, "sandy", gear("weapon", "epic"), true},
        {"a soulbound epic ring", 2, "sandy", soulboundRing, false},
        {"a spectral epic", 2, "sandy", spectral, false},
        {"a combination result", 2, "sandy", combined, false},
        {"at ascension level 1", 1, "sandy", gear("weapon", "epic"), false},
        {"in the dragon keep", 2, "draco", gear("weapon", "epic"), false},
    };
    LevelInfo& info = *director.levelManager->levelInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.resetLevel = c.level;
        // Only the id is swapped while the party stays in the dungeon it entered, so the cases
        // differ in nothing but the place.
        info.currentDungeonId = c.dungeon;
        std::string name = c.record.value("name", "");
        int before = bagCount(name);
        double gold = player.gold().amount;
        double looted = player.stats().map[PlayerStats::ITEMS_LOOTED];
        pickUp(c.record);
        // The item counts as looted whether it ends up in the bag or is sold at once.
        EXPECT_EQ(player.stats().map[PlayerStats::ITEMS_LOOTED], looted + 1);
        EXPECT_EQ(bagCount(name), c.sold ? before : before + 1);
        // A sale pays the price of 70 instead of adding a record; a kept item leaves the gold
        // alone.
        EXPECT_DOUBLE_EQ(player.gold().amount, c.sold ? gold + 70 : gold);
        warrior.sleep = 0;
    }
}

TEST_F(LootFilterTest, heldButtonsRepeatWithAGrowingStep) {
    // The first two moves are by 1, then the step grows by one: 1 + 1 + 1 + 2 + 3 + 4 = 12.
    EXPECT_EQ(held(true, 40), (std::vector<int>{2, 3, 5, 8, 12}));
    // The release also resets the step, so the hold downwards starts again with moves of 1.
    filter.release();
    EXPECT_EQ(held(false, 40), (std::vector<int>{11, 10, 8, 5, 1}));
    filter.release();
    EXPECT_EQ(held(false, 30), (std::vector<int>{1, 1, 1, 1}));
    // There was no release before this check: a hold that arrives at the lowest level ends by
    // itself.
    EXPECT_EQ(filter.pressed, 0);
    // Shift moves by 101, never below 1.
    filter.level = 50;
    input.pressed["a"] = true;
    filter.pressMinus();
    // 50 - 101 would be -51, so the level stops at 1; from there the plus press gives 1 + 101 =
    // 102.
    EXPECT_EQ(filter.level, 1);
    filter.update();
    filter.release();
    filter.pressPlus();
    EXPECT_EQ(filter.level, 102);
    input.pressed["a"] = false;
    filter.release();
}

TEST_F(LootFilterTest, aReleaseOffThePanelStopsTheRepeat) {
    player.resetLevel = 2;
    filter.open();
    harness.frames(20);
    // The touch lands on the plus button, which raises the level from 1 to 2 at once.
    harness.engine->touches().down(filter.panel->x + 230, filter.panel->y + 190);
    harness.frames(1);
    EXPECT_EQ(filter.level, 2);
    harness.engine->touches().move(10, 470);
    harness.frames(10);
    // Moving the finger off the button does not end the hold, so one repeat still comes while it
    // is down.
    EXPECT_EQ(filter.level, 3);
    harness.engine->touches().up(10, 470);
    // Thirty frames were enough for three repeats in the test above, so an unchanged level shows
    // that the release was noticed off the panel.
    harness.frames(30);
    EXPECT_EQ(filter.level, 3);
    EXPECT_EQ(filter.pressed, 0);
}

TEST_F(LootFilterTest, theSellQuestionsNoLeavesTheBag) {
    off("common");
    // Adding straight to the bag bypasses the pick-up rule, so the bag can hold gear that the
    // filter would refuse.
    player.inventory().add(ItemRecord(gear("weapon", "common")), false);
    double gold = player.gold().amount;
    // This only asks. Gear and gold stay as they are until yes is called, and after a no the
    // question has to be raised again.
    filter.sell();
    Confirm& confirm = *director.ui->confirm;
    EXPECT_EQ(confirm.text, "SELL ALL NON-SOULBOUND FILTERED EQUIPMENT?");
    confirm.no();
    EXPECT_EQ(bagCount("weapon common"), 1);
    EXPECT_DOUBLE_EQ(player.gold().amount, gold);
    filter.sell();
    confirm.yes();
    EXPECT_EQ(bagCount("weapon common"), 0);
    EXPECT_DOUBLE_EQ(player.gold().amount, gold + 70);
}

TEST_F(LootFilterTest, theSwitchesFollowTheDataLists) {
    ASSERT_EQ(filter.partMap.size(), 7u);
    ASSERT_EQ(filter.rarityMap.size(), 5u);
    EXPECT_EQ(filter.partMap.at("head")->label->text, "HEADWEAR");
    // Indexes start at 0, so the ring with 6 is the last of the seven parts.
    EXPECT_EQ(filter.partMap.at("ring")->index, 6);
    EXPECT_EQ(filter.rarityMap.at("spectral")->label->text, "SPECTRAL");
    EXPECT_NE(filter.rarityMap.at("epic")->label->color, filter.rarityMap.at("common")->label->color);
    off("boots");
    // A switch that is off stays visible but dimmed, which tells the player its state.
    EXPECT_DOUBLE_EQ(filter.partMap.at("boots")->holder->alpha, LootFilterToggle::OFF_ALPHA);
}
