/*
 * Checks the view of one bag record: how it looks, and what a tap, a drag or a drop does with it.
 * A drop is decided by where it lands, by the shift key, by a power pending in godHand and by
 * whether the record still sits in the view's cell. The drag itself is shared through director.ui,
 * which must survive changes to the bag made while an item is in hand. Views can be replaced by a
 * sort, so tests look a record's view up again with viewOf. A table of cases at the end covers the
 * use of consumables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorBuffs.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/BagTestSupport.h"
#include "player/Combinator.h"
#include "player/GodHand.h"
#include "player/PlayerWorldView.h"
#include "services/APIs.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

class ItemUITest : public ::testing::Test, public BagFixture {
protected:
    // Returns the view that holds the record after the add. It must be asked for afterwards, as
    // the add chooses the cell.
    std::shared_ptr<ItemUI> placed(const ItemRecord& record, int amount = 1) {
        bag.add(record, false, amount);
        return bag.viewOf(record);
    }
};

TEST_F(ItemUITest, theLevelLineAndTheLockMarks) {
    auto levelled = placed(gear("Axe", 12.5));
    auto plain = placed(gear("Club", -1));
    EXPECT_EQ(levelled->levelTxt->text, "LV." + NumberText::ezNum(12.5));
    // A level of -1 means no level, so the line stays blank and, once locked, shows the mark
    // alone.
    EXPECT_EQ(plain->levelTxt->text, "");
    levelled->toggleLock();
    plain->toggleLock();
    EXPECT_EQ(levelled->levelTxt->text, "X LV." + NumberText::ezNum(12.5) + " X");
    EXPECT_EQ(plain->levelTxt->text, "X");
    EXPECT_DOUBLE_EQ(levelled->image->rotation, 0.2);
    levelled->toggleLock();
    EXPECT_DOUBLE_EQ(levelled->image->rotation, 0);
}

TEST_F(ItemUITest, thePictureSpringsBackToItsRestScale) {
    bag.toggle();
    auto view = placed(gear("Axe"));
    // The loop below recomputes the motion from these two starting values and compares it with the
    // view after each update.
    double scale = view->image->scaleX, spring = view->spring;
    ASSERT_GT(scale, 1.2);
    for (int frame = 0; frame < 200; ++frame) {
        // The gap is taken before either value moves. From scale 1.5 and spring 0 it is -0.5, the
        // spring becomes -0.05 and the scale 1.5 - 0.1 - 0.05 = 1.35.
        double gap = 1 - scale;
        spring += gap * 0.1;
        // Within 0.005 of rest the scale snaps to 1. The gap is then 0, so the spring no longer
        // moves it and the last check can ask for exactly 1.
        scale = std::abs(gap) > 0.005 ? scale + gap * 0.2 + spring : 1;
        view->update();
        ASSERT_NEAR(view->image->scaleX, scale, 1e-12) << frame;
        // The width may swing below zero and mirror the picture, but the height takes the absolute
        // value and so never turns it upside down.
        ASSERT_DOUBLE_EQ(view->image->scaleY, std::abs(scale));
    }
    EXPECT_DOUBLE_EQ(view->image->scaleX, 1);
}

TEST_F(ItemUITest, aStackOnTheSellBandOrWithShiftSellsByWhereItLands) {
    struct Case {
        const char* what;
        bool open;
        bool shift;
        double x, y;  // y relative to the bag's top
        double gold;
        int left;
    };
    // The band above the bag sells the whole stack, 5 * 8 = 40 gold. With shift, a drop at x 100
    // sells a single unit for 8 and leaves 4, while one over the open bag sells all five.
    for (const Case& c : {Case{"band", false, false, 300, -50, 5 * 8, 0},
                          Case{"shift left of 245", false, true, 100, -200, 8, 4},
                          Case{"shift over the open bag", true, true, 300, 60, 5 * 8, 0}}) {
        SCOPED_TRACE(c.what);
        bag.fillEmpty(true);
        player.gold().amount = 0;
        if (c.open != bag.opened) bag.toggle();
        input.pressed["a"] = c.shift;
        ItemRecord apples = potion("Apple", 8);
        auto view = placed(apples, 5);
        // The drop height is measured from the panel only after the bag was opened or closed for
        // this case.
        dropAt(view, c.x, bag.panel->y + c.y);
        EXPECT_DOUBLE_EQ(player.gold().amount, c.gold);
        auto now = bag.viewOf(apples);
        // No view means that the whole stack is gone, which counts as 0 left.
        EXPECT_EQ(now ? now->data.amount() : 0, c.left);
    }
}

TEST_F(ItemUITest, aTapWithTheCombinatorClosedOnlyInforms) {
    bag.toggle();
    harness.frames(20);
    ItemRecord axe = gear("Axe");
    auto view = placed(axe);
    view->setNew(true);
    harness.tapOn(*view->image);
    // The record keeps its view and its place; the tap merely takes off the new mark and leaves
    // nothing in hand.
    EXPECT_EQ(bag.viewOf(axe), view);
    EXPECT_FALSE(view->isNew());
    EXPECT_EQ(director.ui->draggedItem, nullptr);
    player.combinator().open();
    // Opening the combinator opens the bag, whose re-sort gives the record a new view.
    view = bag.viewOf(axe);
    ASSERT_TRUE(view);
    harness.tapOn(*view->image);
    // With the combinator open the same tap moves the record out of the bag and into the main
    // part.
    EXPECT_EQ(bag.viewOf(axe), nullptr);
    EXPECT_EQ(player.combinator().part(Combinator::MAIN), axe);
}

TEST_F(ItemUITest, aPendingPowerChangesTheNextGearDropped) {
    ItemRecord potionRecord = potion();
    ItemRecord axe = gear("Axe");
    auto drink = placed(potionRecord);
    auto view = placed(axe);
    // Entering the wait state keeps the hub in prevState, which is where the game returns once the
    // power is spent.
    director.setState(Director::STATE_WAIT);
    warrior().say("Click the equipment item you wish to add Crit. Damage*", false);
    std::size_t bubbles = director.tooltipList.size();
    player.godHand().isPowerDamage = true;
    dropAt(drink, 100, 100);
    // A consumable cannot take the power, so it stays pending for the next drop instead of being
    // lost.
    EXPECT_TRUE(player.godHand().isPowerDamage);
    EXPECT_EQ(director.prevState, Director::STATE_HUB);
    dropAt(view, 100, 100);
    EXPECT_FALSE(player.godHand().isPowerDamage);
    EXPECT_EQ(axe.number("critDamage"), 5);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    harness.frames(40);
    // Spending the power also removes the bubble that asked for a click; fewer tooltips than
    // before show that it is gone.
    EXPECT_LT(director.tooltipList.size(), bubbles);
}

TEST_F(ItemUITest, theSoulChargeWaitsPastARecordThatIsNotSoulbound) {
    ItemRecord axe = gear("Axe");
    ItemRecord bound = gear("Bound");
    bound->update({{"soulbound", true}});
    director.setState(Director::STATE_WAIT);
    player.godHand().isSoulCharge = true;
    dropAt(placed(axe), 100, 100);
    // The refused axe uses up nothing: the charge stays pending, the game keeps waiting and the
    // axe gets no charges field.
    EXPECT_TRUE(player.godHand().isSoulCharge);
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    EXPECT_FALSE(axe.has("charges"));
    dropAt(placed(bound), 100, 100);
    EXPECT_FALSE(player.godHand().isSoulCharge);
    // Bound had no charges field, so the first charge starts it at 1. raiseCharges, by contrast,
    // skips such a record.
    EXPECT_EQ(bound.number("charges"), 1);
}

TEST_F(ItemUITest, theSoulboundSaleFindsTheRecordsCurrentViewOrSellsNothing) {
    ItemRecord ring = gear("Ring", 3, 50, "ring");
    ring->update({{"soulbound", true}});
    dropAt(placed(ring), 300, bag.panel->y - 50);
    EXPECT_EQ(director.ui->confirm->text, "DO YOU WANT TO SELL THE [SOULBOUND] RING?");
    // The question is still open while the sort replaces the views. The answer must therefore look
    // the ring up by its record; the view that was dropped is out of date.
    bag.reorder();
    director.ui->confirm->yes();
    EXPECT_DOUBLE_EQ(player.gold().amount, 50);
    EXPECT_EQ(bag.viewOf(ring), nullptr);

    ItemRecord other = gear("Other", 3, 50, "ring");
    other->update({{"soulbound", true}});
    dropAt(placed(other), 300, bag.panel->y - 50);
    // The record leaves the bag before the answer, so yes finds nothing to sell and the gold stays
    // at 50.
    bag.fillEmpty(true);
    director.ui->confirm->yes();
    EXPECT_DOUBLE_EQ(player.gold().amount, 50);
}

TEST_F(ItemUITest, aDropAfterTheCellChangedHandsSendsTheViewHome) {
    // 34 records and Cheap make 35, a full bag, so the pick-up below has to push one out.
    fillWith(34, 9);
    ItemRecord cheap = gear("Cheap", 1, 7);
    auto view = placed(cheap);
    view->drag();
    // A pick-up fills the full bag: the dragged record is sold to make room.
    ItemRecord loot = gear("Loot", 4, 99);
    bag.add(loot, false);
    EXPECT_DOUBLE_EQ(player.gold().amount, 7);
    // The dragged view still remembers its old cell, but that cell now belongs to the loot.
    auto occupant = bag.viewAt(view->index.first, view->index.second);
    EXPECT_EQ(occupant->data, loot);
    input.globalX = 300;
    input.globalY = static_cast<int>(bag.panel->y - 50);
    view->drop();
    // The drop is over the sell band, yet it neither pays 7 a second time nor sells the loot for
    // 99: the view notices that its cell holds another record.
    EXPECT_DOUBLE_EQ(player.gold().amount, 7);
    EXPECT_EQ(bag.viewOf(loot), occupant);
    EXPECT_EQ(director.ui->draggedItem, nullptr);
}

TEST_F(ItemUITest, aHerosPickUpKeepsTheDraggedBagItemInHand) {
    bag.toggle();
    ItemRecord axe = gear("Axe");
    auto view = placed(axe);
    view->drag();
    // Three updates bring dragTime to 3, the base for the count of 4 checked below.
    for (int i = 0; i < 3; ++i) view->update();
    int uid = axe.uid();
    player.worldView().addToBag(potion().fields());
    EXPECT_EQ(director.ui->draggedItem, bag.viewOf(axe));
    // The pick-up must not sort the bag, since a sort would hand out new uids and the drag could
    // lose its item.
    EXPECT_EQ(axe.uid(), uid);
    // The count goes on: the bag's refresh after the pick-up counted one more frame.
    EXPECT_EQ(director.ui->draggedItem->dragTime, 4);
    EXPECT_EQ(director.ui->prevDraggedUID, -1);
    // The picture also has to stay in the layer for dragged items and not be put back into its
    // cell.
    EXPECT_EQ(director.ui->draggedItem->holder->parent, director.game->layer->dragged.get());
    // A potion drunk from the bag: the same.
    bool inQuickSlot = true;
    // The flag starts as true, so reading false afterwards proves that findInBag wrote it.
    nlohmann::json* drink = player.worldView().findInBag("Healing Potion", &inQuickSlot);
    ASSERT_NE(drink, nullptr);
    EXPECT_FALSE(inQuickSlot);
    player.worldView().useOneFromBag(drink);
    EXPECT_EQ(bag.find("Healing Potion"), nullptr);
    EXPECT_EQ(director.ui->draggedItem, view);
}

TEST_F(ItemUITest, aTouchOnAnEmptyCellsFrameMarginClosesThePanels) {
    bag.toggle();
    harness.frames(30);
    auto empty = bag.viewAt(3, 2);
    ASSERT_TRUE(empty->isEmpty());
    auto picture = empty->image->getBounds(nullptr);
    harness.tap(picture.x + picture.width / 2, picture.y + picture.height / 2);
    EXPECT_TRUE(bag.opened);
    auto frame = empty->bg->getBounds(nullptr);
    // Half a pixel inside the frame's left edge is still on the cell but beside the picture, so
    // this tap counts as empty space and closes the bag.
    harness.tap(frame.x + 0.5, frame.y + frame.height / 2);
    EXPECT_FALSE(bag.opened);
}

// The six conditions of using a consumable, on the game's own effects table.
TEST(ItemUse, aConsumableIsUsedOnlyWhereItsEffectMayBeCast) {
    // The cases below fill these fields by position and leave the rest at their defaults, so a
    // field put in the middle would shift the flags of existing cases.
    struct Case {
        const char* what;
        const char* state;
        const char* effect;
        bool dead = false;
        bool bossFloor = false;
        bool dizzy = false;
        bool summoning = false;
        bool soulCharge = false;
        bool soulbound = false;
        bool modifiers = false;
        bool used = false;
    };
    // Each refusal has a reason in its row: a heal needs a dungeon unless it carries buffs, a
    // resurrection needs a dead hero, and a soul stone needs a soulbound record and no charge
    // already pending.
    const Case cases[] = {
        {"a heal in the hub", Director::STATE_HUB, "heal60self"},
        {"a lamp in the hub", Director::STATE_HUB, "spawnItem", false, false, false, false, false, false,
         false, true},
        {"a heal's buffs in the hub", Director::STATE_HUB, "heal60self", false, false, false, false, false,
         false, true, true},
        {"a heal in a dungeon", Director::STATE_DUNGEON, "heal60self", false, false, false, false, false,
         false, false, true},
        {"a heal on the dead", Director::STATE_DUNGEON, "heal60self", true},
        {"a resurrection on the living", Director::STATE_DUNGEON, "resurrectSelf"},
        {"a resurrection on the dead", Director::STATE_DUNGEON, "resurrectSelf", true, false, false, false,
         false, false, false, true},
        {"a horn while fetching", Director::STATE_DUNGEON, "summonHero", false, false, false, true},
        {"a box on a boss floor", Director::STATE_DUNGEON, "monsterBox", false, true},
        {"a scroll while dizzy", Director::STATE_DUNGEON, "nextLevel", false, false, true},
        {"a scroll on a boss floor", Director::STATE_DUNGEON, "nextLevel", false, true},
        {"a stone while charging", Director::STATE_DUNGEON, "soulStone", false, false, false, false, true,
         true},
        {"a stone with nothing soulbound", Director::STATE_DUNGEON, "soulStone"},
        {"a stone with a soulbound record", Director::STATE_DUNGEON, "soulStone", false, false, false, false,
         false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a new game, so a buff, a flag or a bound record cannot leak into the
        // next one.
        GameHarness harness(false, 5);
        harness.enterHub();
        Director& director = harness.director();
        Player& player = *director.player;
        Hero& hero = *player.heroes.front();
        // The state is set directly without entering a dungeon, which is why the boss floor flag
        // is written by hand as well.
        director.state = c.state;
        hero.dead = c.dead;
        director.levelManager->levelInfo->bossFloor = c.bossFloor;
        if (c.dizzy) hero.buffs->add("dizzy", 1, 30);
        director.game->apis->isSummoning = c.summoning;
        player.godHand().isSoulCharge = c.soulCharge;
        if (c.soulbound) {
            ItemRecord bound = gear("Bound");
            bound->update({{"soulbound", true}});
            player.inventory().add(bound, false);
        }
        ItemRecord item = potion("Thing", 5, c.effect);
        if (c.modifiers)
            item->update({{"modifiers", {{{"key", "damage"}, {"amount", 0.5}, {"duration", 60}}}}});
        player.inventory().add(item, false, 2);
        auto view = player.inventory().viewOf(item);
        EXPECT_EQ(view->useItem(hero), c.used);
        // Two units go in: a use takes one and leaves 1, a refusal leaves both.
        EXPECT_EQ(item.amount(), c.used ? 1 : 2);
        if (c.modifiers) {
            EXPECT_TRUE(hero.buffs->isActive("damage"));
        }
    }
}

}  // namespace
