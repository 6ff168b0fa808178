/*
 * Exercises the two by two quick slot panel together with the bag, the heroes' gear and the
 * pending crystal power. Records enter through load() or addData(), and views are moved by
 * dropping them at screen points. Heroes use cells through conditionReached() when a worn item
 * calls for it. The shipped effects and items are put into the running game, so a used potion
 * really heals. A listener counts quick slot events, and tests reset that count just before the
 * step they measure.
 */
#include <gtest/gtest.h>

#include "actors/Equipment.h"
#include "base/Embed.h"
#include "base/GameEventListener.h"
#include "base/Observer.h"
#include "interface/Portrait.h"
#include "interface/UI.h"
#include "player/BagTestSupport.h"
#include "player/GodHand.h"
#include "player/Party.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"

namespace {

class SlotEvents : public GameEventListener {
public:
    void event(const std::string& type, const EventArgs*) override {
        // The comparison is a bool and adds 1 for a quick slot event and 0 for any other.
        count += type == Observer::EVENT_SET_QUICKSLOT;
    }
    int count = 0;
};

ItemRecord named(const std::string& id, const std::string& name) {
    return ItemRecord(nlohmann::json{{"id", id}, {"name", name}, {"type", "consumable"}, {"price", 3}});
}

// BagFixture is a base class and so is built before the members, which is why slots can be bound
// to its player here.
class QuickSlotsTest : public ::testing::Test, public BagFixture {
protected:
    QuickSlots& slots = player.quickSlots();
    SlotEvents events;

    QuickSlotsTest() {
        // The shipped effects and items, so consumables cast for real.
        Embed shipped;
        Embed& data = *director.game->embed;
        data.effects = shipped.effects;
        data.items = shipped.items;
        if (shipped.json.contains("Effects")) data.json["Effects"] = shipped.json["Effects"];
        director.observer->addListener(&events);
        dynamic_cast<Portrait&>(*warrior().portrait).y = 100;
    }
    std::string idAt(int column, int row) { return slots.array.at(column, row)->data.text("id"); }
    // The screen point over the cell.
    std::pair<double, double> over(int column, int row) {
        // The offset of 16 moves the point from the cell's corner into the cell, so that a drop
        // there hits it.
        return {slots.x + QuickSlots::COORDS_X[column] + 16, slots.y + QuickSlots::COORDS_Y[row] + 16};
    }
    void dropOnCell(const std::shared_ptr<ItemUI>& view, int column, int row) {
        auto [x, y] = over(column, row);
        dropAt(view, x, y);
    }
};

}  // namespace

TEST_F(QuickSlotsTest, loadedRecordsCloseUpTowardsTheFirstCell) {
    nlohmann::json saved =
        nlohmann::json::array({ItemRecord::empty().fields(), ItemRecord::empty().fields(),
                               named("usable_a", "Apple").fields(), named("usable_b", "Meat").fields()});
    // Emptying the cells may send events of its own, so the count is reset after it and covers
    // load() alone.
    slots.fillEmpty(true);
    events.count = 0;
    slots.load(saved);
    EXPECT_EQ(idAt(0, 0), "usable_a");
    EXPECT_EQ(idAt(1, 0), "usable_b");
    EXPECT_TRUE(slots.array.at(0, 1)->isEmpty());
    // Four events for four saved records, although only two of them hold an item.
    EXPECT_EQ(events.count, 4);
    EXPECT_EQ(slots.save().size(), 4u);
    EXPECT_EQ(slots.save()[0]["id"], "usable_a");
    // A fifth record finds no cell and goes to the bag.
    for (const char* id : {"usable_c", "usable_d", "usable_e"}) slots.addData(named(id, id));
    EXPECT_EQ(bag.viewAt(0, 0)->data.text("id"), "usable_e");
}

TEST_F(QuickSlotsTest, aDragOntoAnotherCellSwapsOrMoves) {
    slots.addData(named("usable_a", "Apple"));
    slots.addData(named("usable_b", "Meat"));
    events.count = 0;
    // Both cells are occupied, so the two records change places and each cell reports a change.
    // The move to an empty cell further down sends a single event.
    dropOnCell(slots.array.at(0, 0), 1, 0);
    EXPECT_EQ(idAt(0, 0), "usable_b");
    EXPECT_EQ(idAt(1, 0), "usable_a");
    EXPECT_EQ(events.count, 2);
    events.count = 0;
    dropOnCell(slots.array.at(1, 0), 1, 1);
    EXPECT_EQ(idAt(1, 1), "usable_a");
    EXPECT_TRUE(slots.array.at(1, 0)->isEmpty());
    EXPECT_EQ(events.count, 1);
    // Onto its own cell: nothing moves.
    events.count = 0;
    dropOnCell(slots.array.at(1, 1), 1, 1);
    EXPECT_EQ(idAt(1, 1), "usable_a");
    EXPECT_EQ(events.count, 0);
}

TEST_F(QuickSlotsTest, aViewPassedStraightFromItsCellMovesWithItsRecord) {
    slots.addData(named("usable_a", "Apple"));
    slots.addData(named("usable_b", "Meat"));
    // The move rewrites the very cell the view was passed from.
    EXPECT_TRUE(slots.add(slots.array.at(0, 0), QuickSlots::Index{1, 1}));
    EXPECT_EQ(idAt(1, 1), "usable_a");
    EXPECT_EQ(idAt(1, 0), "usable_b");
    EXPECT_TRUE(slots.array.at(0, 0)->isEmpty());
}

TEST_F(QuickSlotsTest, aBagConsumableOnAnOccupiedCellSendsTheOccupantToTheBagStacked) {
    slots.addData(named("usable_a", "Apple"));
    ItemRecord stack = named("usable_big", "Big Apple");
    stack.setAmount(2);
    // This stack of two goes in as Big Apple, but the Apple pushed out of the cell joins it: 2 + 1
    // gives one bag record named Apple with amount 3.
    bag.add(stack, false, 2);
    bag.add(potion("Healing Potion"), false);
    dropOnCell(bag.find("Healing Potion"), 0, 0);
    EXPECT_EQ(idAt(0, 0), "usable_potion");
    EXPECT_EQ(bag.find("Apple")->data.amount(), 3);
    EXPECT_EQ(records(), 1);
    // Gear dropped on the panel is refused.
    bag.add(gear("Blade"), false);
    // The target cell is empty, so the refusal comes from the kind of item and not from a lack of
    // room.
    dropOnCell(bag.find("Blade"), 1, 1);
    EXPECT_EQ(warrior().lastSaid, "Only for*consumables");
    EXPECT_TRUE(slots.array.at(1, 1)->isEmpty());
    // A pick-up of the same name stacks onto the quick slot.
    bag.add(potion("Healing Potion"), false);
    // The potion on the slot takes the new one, so the amount goes from 1 to 2 although the record
    // was handed to the bag.
    EXPECT_EQ(slots.array.at(0, 0)->data.amount(), 2);
}

TEST_F(QuickSlotsTest, wornGearUsesItsCellButNeverTheBoxPowerAndSoulConsumables) {
    director.state = Director::STATE_DUNGEON;
    // With life at 1 there is something to heal when the potion is used.
    warrior().life = 1;
    warrior().equipment->equip(
        ItemRecord(nlohmann::json{{"id", "ring_omen"}, {"type", "ring"}, {"name", "Omen"}}), {3, 0});
    slots.addData(potion("Healing Potion", 40, "heal20self"));
    player.roster().conditionReached(Hero::C_NEXT);
    EXPECT_TRUE(slots.array.at(0, 0)->isEmpty());
    for (const char* id : QuickSlots::NEVER_AUTO_USED) {
        SCOPED_TRACE(id);
        slots.fillEmpty(true);
        // These records carry the same healing effect as the potion that was used above, so it can
        // only be their id that keeps them in the cell.
        ItemRecord boxed(
            nlohmann::json{{"id", id}, {"name", id}, {"type", "consumable"}, {"effect", "heal20self"}});
        slots.addData(boxed);
        player.roster().conditionReached(Hero::C_NEXT);
        EXPECT_EQ(idAt(0, 0), id);
    }
}

TEST_F(QuickSlotsTest, theCycleHelmUsesTheCellOfTheCycleCount) {
    director.state = Director::STATE_DUNGEON;
    warrior().equipment->equip(
        ItemRecord(nlohmann::json{{"id", "head_cycle"}, {"type", "head"}, {"name", "Cycle"}}), {2, 0});
    // Cells are counted along the row first: cycle 1 means column 1, row 0, and cycle 2 means
    // column 0, row 1.
    const std::pair<int, int> cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        slots.fillEmpty(true);
        // Each potion gets its own name. Equal names would stack in one cell and leave the others
        // empty.
        for (int i = 0; i < 4; ++i)
            slots.addData(potion("Healing Potion " + std::to_string(i), 40, "heal20self"));
        warrior().life = 1;
        // The timer stands at cycles 4 to 7, not 0 to 3, so the cell must come from the remainder
        // by four: cycle 5 uses the cell with index 1.
        director.timer = (cycle + 4) * Director::CYCLE_FRAMES;
        player.roster().conditionReached(Hero::C_CYCLE);
        // All four cells are compared, which shows that the right one was used and that the other
        // three were left alone.
        for (const auto& [column, row] : cells)
            EXPECT_EQ(slots.array.at(column, row)->isEmpty(), std::make_pair(column, row) == cells[cycle]);
    }
}

TEST_F(QuickSlotsTest, anAscensionKeepsSoulboundCellsAndANewGameEmptiesAll) {
    ItemRecord bound = named("usable_bound", "Bound");
    bound.fields()["soulbound"] = true;
    slots.addData(named("usable_a", "Apple"));
    slots.addData(bound);
    // Without the argument soulbound records survive, and the bound one stays at (1, 0) rather
    // than moving up into the freed cell. With true, nothing is kept.
    slots.fillEmpty();
    EXPECT_TRUE(slots.array.at(0, 0)->isEmpty());
    EXPECT_EQ(idAt(1, 0), "usable_bound");
    slots.fillEmpty(true);
    EXPECT_TRUE(slots.array.at(1, 0)->isEmpty());
}

TEST_F(QuickSlotsTest, keyOneGrabsTheFirstCellAndTheReleaseDropsItOnAHero) {
    director.state = Director::STATE_DUNGEON;
    warrior().life = 1;
    slots.addData(potion("Healing Potion", 40, "heal20self"));
    slots.grab(0, 0);
    // The dragged item is the very view held by the cell, so the cell is not emptied by the grab
    // but only by the successful drop.
    EXPECT_EQ(director.ui->draggedItem, slots.array.at(0, 0));
    // drop() takes its target from the pointer, so the position has to be set before the call.
    input.globalX = 100;
    input.globalY = 100;
    director.ui->draggedItem->drop();
    EXPECT_TRUE(slots.array.at(0, 0)->isEmpty());
    EXPECT_GT(warrior().life, 1);
}

TEST_F(QuickSlotsTest, aPendingPowerIsCalledOffByTheBackKeyOrAnEmptyTap) {
    const nlohmann::json* row = director.game->embed->items.findFirst({"id"}, {"usable_powerChance"});
    ASSERT_TRUE(row);
    bag.add(gear("Blade"), false);
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "back key" : "empty tap");
        bag.add(ItemRecord(*row), false);
        // Taken before the drop, so that any bubble still open because of the pending power shows
        // up as a longer list at the end of the round.
        std::size_t bubbles = director.tooltipList.size();
        dropAt(bag.find("Eagle Crystal"), 100, 100);
        ASSERT_TRUE(player.godHand().isPowerChance);
        EXPECT_EQ(director.state, Director::STATE_WAIT);
        // The waiting state remembers where it came from, and calling the power off leads back to
        // that state.
        EXPECT_EQ(director.prevState, Director::STATE_HUB);
        EXPECT_FALSE(bag.find("Eagle Crystal"));
        if (way == 0) {
            // The back key is sent as a press followed by its release.
            input.onBackKey(true);
            input.onBackKey(false);
        } else {
            input.emptyClick();
        }
        EXPECT_FALSE(player.godHand().isPowerChance);
        EXPECT_EQ(director.state, Director::STATE_HUB);
        ASSERT_TRUE(bag.find("Eagle Crystal"));
        EXPECT_EQ(bag.find("Eagle Crystal")->data.amount(), 1);
        // The crystal comes back as a single plain item, without a critChance field left over from
        // the pending power.
        EXPECT_FALSE(bag.find("Eagle Crystal")->data.has("critChance"));
        for (int i = 0; i < 40; ++i) director.update(0);
        EXPECT_LE(director.tooltipList.size(), bubbles);
        // The returned crystal is sold so that the second round starts without one and again finds
        // exactly one at its end.
        bag.find("Eagle Crystal")->sell(false);
    }
}
