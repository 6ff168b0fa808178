/*
 * Checks the bag as a grid of 35 cells, 7 columns by 5 rows, whose cells are views holding item
 * records. Most tests put records in through bag.add and then look them up with viewOf, by the
 * record, or with viewAt, by column and row. Adding to a full bag ties the parts together: it may
 * sell a record, pay gold and make a hero speak. The last test builds its own game, because the
 * lamp needs a filled item table to draw from.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Embed.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/engine/Image.h"
#include "player/BagTestSupport.h"
#include "player/QuickSlots.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// BagFixture brings the shared bag, player and record helpers; the Test base lets TEST_F build a
// fresh set for each test.
class InventoryTest : public ::testing::Test, public BagFixture {};

TEST_F(InventoryTest, aFullBagSellsOneUnitOfItsUnlevelledRecordFirst) {
    for (int i = 0; i < 17; ++i) bag.add(gear("Blade" + std::to_string(i), 3 + i), false);
    ItemRecord plain = gear("Plain", -1, 25);
    // 17 blades went in before it, so Plain lands in cell 17: row 2, column 3, since 17 = 2 * 7 +
    // 3. Level -1 marks it as unlevelled.
    bag.add(plain, false);
    for (int i = 17; i < 34; ++i) bag.add(gear("Blade" + std::to_string(i), 1), false);
    ASSERT_EQ(records(), 35);
    ItemRecord newcomer = gear("Newcomer", 2, 99);
    bag.add(newcomer, false);
    EXPECT_DOUBLE_EQ(player.gold().amount, 25);
    EXPECT_EQ(bag.viewOf(plain), nullptr);
    ASSERT_NE(bag.viewOf(newcomer), nullptr);
    // The newcomer takes over the very cell that the sale emptied; the index is a pair of column
    // and row.
    EXPECT_EQ(bag.viewOf(newcomer)->index, std::make_pair(3, 2));
    // Among levelled records the first of the lowest level goes next.
    ASSERT_NE(bag.findLowestLevel(), nullptr);
    EXPECT_EQ(bag.findLowestLevel()->data.name(), "Blade17");
    bag.add(gear("Second", 1, 99), false);
    // The gold goes from 25 to 35: Blade17 brought in 10. It was the first of the seventeen blades
    // at level 1.
    EXPECT_DOUBLE_EQ(player.gold().amount, 35);
    EXPECT_EQ(bag.find("Blade17"), nullptr);
}

TEST_F(InventoryTest, aBagOfLockedRecordsTurnsNewGearIntoItsPriceOnce) {
    fillWith(35);
    // With all 35 records locked there is nothing the bag may sell to make room.
    bag.array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) { view->toggleLock(); });
    ItemRecord extra = gear("Extra", 4, 30);
    bag.add(extra, true, 5);
    // The amount argument was 5, yet the gold rises by one price of 30 and not by 150.
    EXPECT_DOUBLE_EQ(player.gold().amount, 30);
    EXPECT_EQ(bag.viewOf(extra), nullptr);
    EXPECT_EQ(records(), 35);
}

TEST_F(InventoryTest, theFullBagSpeechComesAtMostOncePer1200Refreshes) {
    fillWith(35);
    struct Case {
        int timer;
        bool speaks;
    };
    for (const Case& c : {Case{600 + 600, false}, Case{600 + 601, true}}) {
        SCOPED_TRACE(c.timer);
        warrior().lastSaid.clear();
        // One update follows, so the timer stands at c.timer when the add looks at it: 1200 is
        // still silent, 1201 speaks.
        bag.tooManyTimer = c.timer - 1;
        bag.update();
        bag.add(gear("Spare", 1), false);
        EXPECT_EQ(warrior().lastSaid == Inventory::FULL_TEXT, c.speaks);
    }
    // After the speech the add's own refresh counts; 1199 more stay silent, the next speaks.
    for (int i = 0; i < 1199; ++i) bag.update();
    warrior().lastSaid.clear();
    // The timer stood at 1 after the speech and at 1200 after the loop, so this add is silent. Its
    // own refresh makes 1201, and the next add speaks.
    bag.add(gear("Quiet", 1), false);
    EXPECT_TRUE(warrior().lastSaid.empty());
    bag.add(gear("Loud", 1), false);
    EXPECT_EQ(warrior().lastSaid, Inventory::FULL_TEXT);
}

TEST_F(InventoryTest, addingPlacesWithTheAmountArgumentAndStacksConsumablesByName) {
    ItemRecord five = gear("Five");
    five.setAmount(5);
    bag.add(five);
    // The record said 5, but add without an amount places 1: the argument decides, not the record.
    EXPECT_EQ(bag.viewOf(five)->data.amount(), 1);
    ItemRecord potions = potion("Greater Healing Potion");
    bag.add(potions, false, 3);
    bag.add(potion("Healing Potion"), false, 2);
    // The two potion names differ, yet the second add joins the first stack: 3 + 2 = 5.
    EXPECT_EQ(bag.viewOf(potions)->data.amount(), 5);
    EXPECT_EQ(records(), 2);
}

TEST_F(InventoryTest, reorderSortsByRankNameAndLevelKeepingLocksAndNewMarks) {
    // Ranks are set here so that the expected order does not depend on other data: weapons first,
    // then rings, then consumables.
    director.game->embed->json["ItemOrder"] = {{"weapon", 0}, {"ring", 6}, {"consumable", 7}};
    bag.add(gear("beta", 3, 1, "ring"), false);
    bag.add(gear("Alpha", 9), false);
    bag.add(potion(), false);
    bag.add(gear("alpha", 2), false);
    bag.viewAt(1, 0)->toggleLock();  // Alpha 9
    bag.viewAt(3, 0)->setNew(true);  // alpha 2
    std::set<int> before;
    bag.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!view->isEmpty()) before.insert(view->data.uid());
    });
    bag.reorder();
    std::vector<std::string> names;
    for (int column = 0; column < 4; ++column) names.push_back(bag.viewAt(column, 0)->data.name());
    // Rank puts both weapons ahead of the ring, though beta was added first. The names alpha and
    // Alpha tie when case is ignored, so level 2 comes before level 9.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Alpha", "beta", "Healing Potion"}));
    EXPECT_TRUE(bag.viewAt(1, 0)->locked);
    EXPECT_TRUE(bag.viewAt(0, 0)->isNew());
    EXPECT_FALSE(bag.viewAt(0, 0)->locked || bag.viewAt(1, 0)->isNew());
    // Sorting gives the records new uids, so a uid remembered from before a sort no longer finds
    // its item.
    for (int column = 0; column < 4; ++column) EXPECT_FALSE(before.count(bag.viewAt(column, 0)->data.uid()));
    EXPECT_TRUE(bag.viewAt(4, 0)->isEmpty());
    EXPECT_TRUE(bag.viewAt(6, 4)->isEmpty());
}

TEST_F(InventoryTest, lockModeSurvivesTheIconButNotAnEmptyTap) {
    bag.toggle();
    ASSERT_TRUE(bag.opened);
    director.game->input->pressed["a"] = true;
    bag.update();
    harness.tapOn(*bag.bagPanel().lockButton);
    EXPECT_TRUE(bag.isLockEquip);
    // Closing by the icon keeps lock mode, while the later tap at an empty spot closes the bag and
    // ends the mode too.
    harness.tapOn(*bag.icon);
    EXPECT_FALSE(bag.opened);
    EXPECT_TRUE(bag.isLockEquip);
    bag.toggle();
    harness.frames(2);
    harness.tap(100, 100);
    EXPECT_FALSE(bag.opened);
    EXPECT_FALSE(bag.isLockEquip);
}

TEST_F(InventoryTest, raiseChargesGivesChargesOnlyToChargedSoulboundRecords) {
    ItemRecord charged = gear("Charged");
    charged->update({{"soulbound", true}, {"charges", 2}});
    ItemRecord bound = gear("Bound");
    bound->update({{"soulbound", true}});
    ItemRecord ghost = gear("Ghost");
    ghost->update({{"soulbound", true}, {"spectral", true}, {"charges", 1}});
    for (const ItemRecord& record : {charged, bound, ghost}) bag.add(record, false);
    bag.raiseCharges();
    EXPECT_EQ(charged.number("charges"), 3);
    // A soulbound record without a charges field does not gain one; it is skipped rather than
    // started at 1.
    EXPECT_FALSE(bound.has("charges"));
    EXPECT_FALSE(ghost.flag("soulbound"));
    // The field is still there but false, so a check with has() alone would take the ghost for
    // soulbound and raise its charge to 2.
    EXPECT_TRUE(ghost.has("soulbound"));
    EXPECT_EQ(ghost.number("charges"), 1);
}

TEST_F(InventoryTest, closingABagThatWasNotOpenLeavesAnInvasionFreeze) {
    director.game->settings->inventoryPause = true;
    director.game->sleep = -1;
    // A sleep of -1 freezes the game. This bag did not set it, so closing a closed bag must leave
    // it; below, a real open and close sets and clears it.
    bag.close();
    EXPECT_EQ(director.game->sleep, -1);
    director.game->sleep = 0;
    bag.toggle();
    EXPECT_EQ(director.game->sleep, -1);
    bag.close();
    EXPECT_EQ(director.game->sleep, 0);
}

TEST_F(InventoryTest, sellAllSparesSoulboundLockedAndConsumables) {
    ItemRecord bound = gear("Bound", 2, 10);
    bound->update({{"soulbound", true}});
    ItemRecord kept = gear("Kept", 2, 10);
    ItemRecord sold = gear("Sold", 2, 10);
    sold.setAmount(3);
    bag.add(bound, false);
    bag.add(kept, false);
    bag.add(sold, false, 3);
    bag.add(potion(), false, 2);
    bag.viewOf(kept)->toggleLock();
    bag.sellAll();
    // Only the stack of three at 10 each is sold, which leaves Bound, Kept and the potions.
    EXPECT_DOUBLE_EQ(player.gold().amount, 30);
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(bag.viewOf(sold), nullptr);
    bag.sellAll(0, true);
    // The wider sale adds 10 for one of the two gear records and 80 for the two potions, so one
    // record remains.
    EXPECT_DOUBLE_EQ(player.gold().amount, 30 + 10 + 80);
    EXPECT_EQ(records(), 1);
}

TEST_F(InventoryTest, saveAndLoadKeepTheRecordsInRowOrder) {
    bag.add(gear("One", 3), false);
    bag.add(potion(), false, 4);
    nlohmann::json saved = bag.save();
    ASSERT_EQ(saved.size(), 35u);
    // Empty cells are saved as well, so the position in the array is the cell and load can put
    // records back where they were.
    EXPECT_EQ(saved[34], nlohmann::json({{"texture", "emptyItem"}, {"amount", 1}}));
    // The bag is wiped first, so what is found afterwards can only come from the saved array.
    bag.fillEmpty(true);
    bag.load(saved);
    EXPECT_EQ(bag.viewAt(0, 0)->data.name(), "One");
    EXPECT_EQ(bag.viewAt(1, 0)->data.amount(), 4);
    EXPECT_EQ(records(), 2);
}

TEST_F(InventoryTest, theLampFromAnEmptyTableGivesNothingAndSaysSo) {
    bag.addRandomItemNerfed();
    EXPECT_EQ(records(), 0);
    EXPECT_NE(harness.logText().find("NO ITEM FOR THE LAMP"), std::string::npos);
}

TEST(InventoryLamp, drawsFromTheAscensionPoolsWithinTheLevelRange) {
    GameHarness harness(false, 11);
    harness.enterHub();
    Player& player = *harness.director().player;
    Inventory& bag = player.inventory();
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        player.resetLevel = level;
        std::set<std::string> allowed = {"sandy", "goblin", "jungle", "mech"};
        if (level) allowed.insert({"king", "underworld"});
        for (int i = 0; i < 30; ++i) {
            // An empty bag makes each draw land in cell (0, 0), where it is read. Thirty draws
            // sample the random choice.
            bag.fillEmpty(true);
            bag.addRandomItemNerfed();
            const ItemRecord& record = bag.viewAt(0, 0)->data;
            ASSERT_FALSE(record.isEmpty());
            EXPECT_TRUE(allowed.count(record.text("dungeon"))) << record.text("dungeon");
            EXPECT_FALSE(record.isConsumable());
            if (level == 0) {
                EXPECT_FALSE(record.has("level"));
            } else {
                // At level 1 the range runs from 1 + 1 + 3 = 5 to 1 + 5 + 5 = 11. The fallback of
                // -1 makes a missing level fail the lower bound.
                double drawn = record.numberOr("level", -1);
                EXPECT_GE(drawn, level * level + level + 3);
                EXPECT_LE(drawn, level * level + 5 * level + 5);
            }
        }
    }
}

}  // namespace
