/*
 * Checks what heroes wear and where displaced records go, both through direct equip calls and
 * through drags onto portraits. Equipping sends the former occupant to the bag, and automatic
 * equipping picks the slot itself, so most checks look at the worn slot and the bag together to
 * show that no record is lost or doubled. Views must be brought up to date from the equipment
 * before a worn piece can be dragged.
 */
#include <gtest/gtest.h>

#include "actors/Equipment.h"
#include "actors/Message.h"
#include "interface/Portrait.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "player/BagTestSupport.h"
#include "player/EquipmentPanel.h"
#include "player/Party.h"
#include "player/QuickSlots.h"

namespace {

using Index = Equipment::Index;

// The twoHanded field is written just when it is true, so one-handed pieces test the case where it
// is absent.
ItemRecord piece(const std::string& id, const std::string& type, bool twoHanded = false) {
    nlohmann::json fields{{"id", id}, {"name", id}, {"type", type}, {"level", 1}, {"price", 5}};
    if (twoHanded) fields["twoHanded"] = true;
    return ItemRecord(fields);
}

// Puts two heroes within reach of drops: the warrior's portrait at height 100 and the healer's at
// 200, which are the heights the drag test aims at. The healer is made active for the same test.
class EquipmentTest : public ::testing::Test, public BagFixture {
protected:
    EquipmentTest() {
        Hero& healer = *player.heroes[1];
        healer.active = true;
        portraitOf(warrior()).y = 100;
        portraitOf(healer).y = 200;
    }
    // A cast to a reference throws std::bad_cast if the hero's portrait is of another class, so a
    // wrong setup stops the test at once.
    static Portrait& portraitOf(Hero& hero) { return dynamic_cast<Portrait&>(*hero.portrait); }
    Equipment& gearOf(Hero& hero) { return *hero.equipment; }
    std::string wornId(Hero& hero, const char* slot) {
        auto worn = hero.equipment->worn(slot);
        return worn ? worn->text("id") : "";
    }
    bool inBag(const std::string& id) {
        bool found = false;
        bag.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            found = found || (view && view->data.text("id") == id);
        });
        return found;
    }
    // Counts the messages now in the director's list that carry the blessing text. The test runs
    // no frames between its equips, so the count shows the total so far.
    int blessings() {
        int count = 0;
        for (const auto& message : director.messageList)
            count += message->field->text == Equipment::WENDIGO_BLESSING;
        return count;
    }
    // Gives null when no view has the id, and the last match when several do; tests therefore use
    // distinct ids.
    std::shared_ptr<ItemUI> bagView(const std::string& id) {
        std::shared_ptr<ItemUI> found;
        bag.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (view && view->data.text("id") == id) found = view;
        });
        return found;
    }
};

}  // namespace

// An index is a row and a column, and the ten views make five rows of two. Indices out of range
// give the text "null", while an unknown slot name gives an empty optional.
TEST_F(EquipmentTest, slotNamesAndIndicesMapBothWays) {
    EXPECT_EQ(Equipment::indexToSlot({0, 1}), "shield");
    EXPECT_EQ(Equipment::indexToSlot({4, 0}), "ring3");
    EXPECT_EQ(Equipment::indexToSlot({5, 0}), "null");
    EXPECT_EQ(Equipment::indexToSlot({0, -1}), "null");
    EXPECT_EQ(Equipment::slotToIndex("boots"), (Index{1, 1}));
    EXPECT_FALSE(Equipment::slotToIndex("gloves"));
    // Every slot has a view, and an empty slot's view stands where a worn one will.
    Equipment& gear = gearOf(warrior());
    // Run before the panel is read, so the views match the equipment.
    gear.update();
    ASSERT_EQ(EquipmentPanel::of(warrior())->viewCount(), 10u);
    // The position is copied before the helmet goes on, to be compared with the view that replaces
    // the empty one.
    auto emptyAt = std::make_pair(EquipmentPanel::of(warrior())->view("head")->initX,
                                  EquipmentPanel::of(warrior())->view("head")->initY);
    gear.equip(piece("helm", "head"), {2, 0});
    EXPECT_EQ(std::make_pair(EquipmentPanel::of(warrior())->view("head")->initX,
                             EquipmentPanel::of(warrior())->view("head")->initY),
              emptyAt);
}

// The piece equipped last wins, whichever hand it is for: a bow pushes out a shield, and a shield
// pushes out a two-handed axe.
TEST_F(EquipmentTest, theTwoHandedRuleSendsTheOtherHandToTheBag) {
    Equipment& gear = gearOf(warrior());
    struct Case {
        const char* name;
        ItemRecord first, second;
        const char* kept;
        const char* bagged;
    } cases[] = {
        {"a two-handed bow beside a shield", piece("shield_a", "shield"), piece("bow", "weapon", true), "bow",
         "shield_a"},
        {"a shield beside a two-handed weapon", piece("axe", "weapon", true), piece("shield_b", "shield"),
         "shield_b", "axe"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes off what the previous case left, so the conflict comes from this case's own two
        // pieces.
        gear.remove(true);
        // Dereferencing the optional works because weapon and shield are slot names as well as
        // types; ring slots are numbered, so a ring needs getRingIndex().
        ASSERT_TRUE(gear.equip(c.first, *Equipment::slotToIndex(c.first.type())));
        ASSERT_TRUE(gear.equip(c.second, *Equipment::slotToIndex(c.second.type())));
        EXPECT_TRUE(warrior().isWearing(c.kept));
        EXPECT_FALSE(warrior().isWearing(c.bagged));
        EXPECT_TRUE(inBag(c.bagged));
    }
    gear.remove(true);
    // The counter-example: a one-handed sword leaves the shield where it is.
    gear.equip(piece("shield_c", "shield"), {0, 1});
    gear.equip(piece("sword", "weapon"), {0, 0});
    EXPECT_EQ(wornId(warrior(), "shield"), "shield_c");
    EXPECT_EQ(wornId(warrior(), "weapon"), "sword");
}

TEST_F(EquipmentTest, ringsFillTheFirstFreeSlotAndAFifthReplacesTheFourth) {
    Equipment& gear = gearOf(warrior());
    gear.equip(piece("r1", "ring"), gear.getRingIndex());
    gear.equip(piece("r2", "ring"), gear.getRingIndex());
    // After two rings the next free place is the first of the last row.
    EXPECT_EQ(gear.getRingIndex(), (Index{4, 0}));  // ring3
    gear.equip(piece("r3", "ring"), gear.getRingIndex());
    gear.equip(piece("r4", "ring"), gear.getRingIndex());
    EXPECT_EQ(gear.getRingIndex(), (Index{4, 1}));  // ring4, full
    // getRingIndex() gives the same answer, ring4, whether that slot is the last free one or all
    // four are full, so the fifth ring displaces r4 into the bag.
    gear.autoEquip(piece("r5", "ring"));
    EXPECT_EQ(wornId(warrior(), "ring4"), "r5");
    EXPECT_TRUE(inBag("r4"));
}

TEST_F(EquipmentTest, anOccupiedSlotSendsItsRecordToTheBagReSortedWhileOpen) {
    bag.open();
    bag.add(gear("Zebra"), false);
    // Declared after the call to the gear() helper, because from here on the local name hides it.
    Equipment& gear = gearOf(warrior());
    gear.equip(piece("helm_a", "head"), {2, 0});
    // The second helmet pushes the first into a bag that already holds Zebra; without a new sort
    // helm_a would not be in the first cell.
    gear.equip(piece("helm_b", "head"), {2, 0});
    EXPECT_EQ(wornId(warrior(), "head"), "helm_b");
    // Sorted: the head piece ranks before the weapon in the open bag.
    EXPECT_EQ(bag.viewAt(0, 0)->data.text("id"), "helm_a");
}

TEST_F(EquipmentTest, theBlessingComesOnlyWithThePairsSecondPiece) {
    Equipment& gear = gearOf(warrior());
    // Half of the pair gives no message. The later helmet, put on while both halves are worn, must
    // not repeat it either.
    gear.equip(piece("weapon_thirst", "weapon"), {0, 0});
    EXPECT_EQ(blessings(), 0);
    gear.equip(piece("shield_hunger", "shield"), {0, 1});
    EXPECT_EQ(blessings(), 1);
    gear.equip(piece("helm", "head"), {2, 0});
    EXPECT_EQ(blessings(), 1);
}

TEST_F(EquipmentTest, aRecordWithoutAWornTypeIsRefused) {
    Equipment& gear = gearOf(warrior());
    // Four ways to be refused: no type, an unknown type, a type that isn't worn, and a real worn
    // type aimed at the wrong slot.
    for (const char* type : {"", "gloves", "consumable", "ring"}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(gear.equip(piece("thing", type), {2, 0}));  // the head slot
        EXPECT_FALSE(warrior().equipment->worn("head"));
    }
    // The same ring type is accepted once the index is a ring slot, so the refusal above was about
    // the slot.
    EXPECT_TRUE(gear.equip(piece("band", "ring"), {3, 1}));
    EXPECT_FALSE(gear.equip(ItemRecord::empty(), {0, 0}));
}

TEST_F(EquipmentTest, aLoadedRecordThatCannotBeWornGoesToTheBag) {
    Equipment& gear = gearOf(warrior());
    gear.equip(piece("helm_a", "head"), {2, 0});
    // Unlike equip(), autoEquip() does not replace a worn helmet: it returns false and puts the
    // new record in the bag. False thus means "not worn", not "lost".
    EXPECT_FALSE(gear.autoEquip(piece("helm_b", "head")));
    EXPECT_FALSE(gear.autoEquip(piece("mystery", "gloves")));
    EXPECT_TRUE(inBag("helm_b"));
    EXPECT_TRUE(inBag("mystery"));
    // An empty record is refused as well.
    EXPECT_FALSE(gear.autoEquip(ItemRecord::empty()));
}

TEST_F(EquipmentTest, dropsOnHeroesEquipSwapAndRefuse) {
    Hero& healer = *player.heroes[1];
    bag.add(piece("sword", "weapon"), false);
    dropAt(bagView("sword"), 100, 100);
    EXPECT_EQ(wornId(warrior(), "weapon"), "sword");
    EXPECT_FALSE(inBag("sword"));

    // Gear dragged onto another hero whose slot is full swaps; no copy remains anywhere.
    healer.equipment->equip(piece("mace", "weapon"), {0, 0});
    // Refreshes the warrior's views, so that the weapon view dragged next is the one for the
    // sword.
    warrior().equipment->update();
    dropAt(EquipmentPanel::of(warrior())->view("weapon"), 100, 200);
    EXPECT_EQ(wornId(healer, "weapon"), "sword");
    EXPECT_EQ(wornId(warrior(), "weapon"), "mace");
    EXPECT_FALSE(inBag("sword") || inBag("mace"));

    // A family that names another part than the type is refused; the record stays in its cell.
    ItemRecord odd = piece("odd", "weapon");
    odd.fields()["family"] = "head";
    bag.add(odd, false);
    auto oddView = bagView("odd");
    // The cell is copied before the drop, to check that the refused record is back in exactly that
    // place.
    auto cell = oddView->index;
    dropAt(oddView, 100, 100);
    EXPECT_EQ(bag.viewAt(cell.first, cell.second)->data, odd);
    EXPECT_FALSE(warrior().isWearing("odd"));

    // A worn piece dropped below the open bag's top goes back to it.
    bag.open();
    // Lets the opening panel move to its place first, since the drop point is measured from its
    // top.
    for (int i = 0; i < 40; ++i) bag.update();
    dropAt(EquipmentPanel::of(warrior())->view("weapon"), 100, bag.panel->y + 20);
    EXPECT_FALSE(warrior().isWearing("mace"));
    EXPECT_TRUE(inBag("mace"));
}
