#include <gtest/gtest.h>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/HeroRecord.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "support/WorldFixture.h"
#include "support/WorldStandIns.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

using nlohmann::json;

namespace {

// Heroes made from the shipped hero rows, wearing pieces of the shipped items table.
class HeroGearTest : public WorldFixture {
protected:
    HeroGearTest() { layFloor(0, 0, 6, 6); }

    // The result of findFirst is used without a check, so the id must exist in the shipped hero
    // rows. The hero stands on cell (1, 1), which the removal test looks at again.
    std::shared_ptr<Hero> made(const char* id) {
        return figures().make<Hero>(*shipped.heroes.findFirst({"id"}, {id}), 1, 1);
    }
    // Returns a copy, so a test can change the piece, as the one with the old module name does,
    // and leave the shipped table as it is.
    json item(const char* id) const { return *shipped.items.findFirst({"id"}, {id}); }
    // A hero of the player: its gear's owner is a stand-in that records each call.
    std::pair<std::shared_ptr<Hero>, StandInEquipmentOwner*> owned(const char* id) {
        auto hero = made(id);
        auto owner = std::make_unique<StandInEquipmentOwner>();
        StandInEquipmentOwner* calls = owner.get();
        hero->equipment->attach(std::move(owner));
        return {hero, calls};
    }

    Embed shipped;
};

}  // namespace

TEST_F(HeroGearTest, aNewWarriorHasTheBaseAndOneStepOfGrowth) {
    auto warrior = made("warrior");
    EXPECT_DOUBLE_EQ(warrior->stats->health, 650);
    EXPECT_DOUBLE_EQ(warrior->stats->attackDamage, 70);
    EXPECT_DOUBLE_EQ(warrior->lifeMax, 650);
    EXPECT_DOUBLE_EQ(warrior->life, 650);
    // The body holds underlay, body picture, overlay, so the tint finds the picture.
    EXPECT_EQ(warrior->bodyImage->getChildAt(1).get(), warrior->textureImage.get());
}

// Life is kept as a share and not as a number: 40 percent of 650 becomes 40 percent of 650 + 61 =
// 711, plus half a point, which is 284.9. Taking the gear off again removes the module and brings
// the maximum back to 650.
TEST_F(HeroGearTest, equippingKeepsTheShareOfLifeAndAddsTheModule) {
    auto warrior = made("warrior");
    warrior->life = 0.4 * warrior->lifeMax;
    json shield = item("shield_sandy_uncommon");  // health 61, "block5"
    ASSERT_TRUE(warrior->equipment->autoEquip(shield));
    EXPECT_DOUBLE_EQ(warrior->lifeMax, 711);
    EXPECT_DOUBLE_EQ(warrior->life, 711 * 0.4 + 0.5);
    EXPECT_TRUE(warrior->hasModule("block5"));
    EXPECT_TRUE(warrior->isWearing("shield_sandy_uncommon"));
    EXPECT_FALSE(warrior->equipment->autoEquip(item("shield_king_epic")));  // the slot is taken
    warrior->strip();
    EXPECT_FALSE(warrior->hasModule("block5"));
    EXPECT_DOUBLE_EQ(warrior->lifeMax, 650);
}

// Rings go into ring1 to ring4 in the order they come. Unlike a shield, a ring is accepted even
// when its slots are full: the fifth one takes the place of the ring in ring4.
TEST_F(HeroGearTest, fourRingsFillTheRingSlotsAndAFifthReplacesTheLast) {
    auto archer = made("archer");
    const char* rings[] = {"ring_sandy_common", "ring_goblin_common", "ring_atom", "ring_atom", "ring_king"};
    for (const char* ring : rings) {
        // Just before the fifth ring both atom rings are on, in ring3 and ring4. The king's ring
        // then pushes out the one in ring4, so the final count is 1.
        if (std::string(ring) == "ring_king") {
            EXPECT_EQ(archer->isWearingTotal("ring_atom"), 2);
        }
        EXPECT_TRUE(archer->equipment->autoEquip(item(ring)));
    }
    EXPECT_EQ(archer->equipment->worn("ring1")->text("id"), "ring_sandy_common");
    EXPECT_EQ(archer->equipment->worn("ring3")->text("id"), "ring_atom");
    EXPECT_EQ(archer->equipment->worn("ring4")->text("id"), "ring_king");
    EXPECT_EQ(archer->isWearingTotal("ring_atom"), 1);
}

TEST_F(HeroGearTest, theTwoHandedRuleSendsTheOtherHandToTheOwnersBag) {
    auto [warrior, owner] = owned("warrior");
    ItemRecord shield(item("shield_sandy_uncommon"));
    // slotToIndex gives an optional that is dereferenced unchecked here, which is fine for fixed
    // slot names that exist.
    ASSERT_TRUE(warrior->equipment->equip(shield, *Equipment::slotToIndex("shield")));
    // Forgets the calls made by putting on the shield, so the list compared below holds the swap
    // and nothing else.
    owner->calls.clear();
    ItemRecord staff(item("weapon_quarterstaff"));  // two-handed
    ASSERT_TRUE(warrior->equipment->equip(staff, *Equipment::slotToIndex("weapon")));
    // The shield's view goes and comes back empty before the shield reaches the bag; then the
    // weapon's view is rebuilt once the bag is sorted, and the party picture follows.
    EXPECT_EQ(owner->calls,
              (std::vector<std::string>{"drop shield", "show shield empty", "toBag shield_sandy_uncommon",
                                        "drop weapon", "reorderBag", "show weapon weapon_quarterstaff",
                                        "gearChanged"}));
    ASSERT_EQ(owner->bag.size(), 1u);
    EXPECT_EQ(owner->bag[0], shield) << "the very record worn goes to the bag";
    EXPECT_FALSE(warrior->equipment->worn("shield"));
    EXPECT_FALSE(warrior->hasModule("block5"));

    // A shield beside the two-handed weapon sends the weapon away in turn.
    owner->calls.clear();
    ASSERT_TRUE(warrior->equipment->equip(shield, *Equipment::slotToIndex("shield")));
    // The bag already received the shield in the first swap, so the newest entry is the one to
    // compare with the staff.
    EXPECT_EQ(owner->bag.back(), staff);
    EXPECT_FALSE(warrior->equipment->worn("weapon"));
    EXPECT_TRUE(warrior->isWearing("shield_sandy_uncommon"));
}

// With rings in slots 1 to 3 and ring2 emptied again, the next ring goes into the gap at ring2
// before the untouched ring4 is used. Once the four slots are full, the ring in ring4 is the one
// that gives way.
TEST_F(HeroGearTest, aRingGoesToTheFirstFreeRingSlotAndAFullHandGivesRingFourToTheBag) {
    auto [archer, owner] = owned("archer");
    Equipment& gear = *archer->equipment;
    for (const char* ring : {"ring_sandy_common", "ring_goblin_common", "ring_atom"})
        ASSERT_TRUE(gear.autoEquip(item(ring)));
    ASSERT_TRUE(gear.unequip(*Equipment::slotToIndex("ring2")));
    EXPECT_EQ(Equipment::indexToSlot(gear.getRingIndex()), "ring2");
    ASSERT_TRUE(gear.autoEquip(item("ring_king")));
    EXPECT_EQ(gear.worn("ring2")->text("id"), "ring_king");
    ASSERT_TRUE(gear.autoEquip(item("ring_atom")));
    EXPECT_EQ(gear.worn("ring4")->text("id"), "ring_atom");
    // The ring taken out of ring2 is not in the bag either: unequip by itself sends nothing there.
    // Whoever takes a piece off has to look after it.
    EXPECT_TRUE(owner->bag.empty()) << "no ring was displaced while a slot was free";

    ASSERT_TRUE(gear.autoEquip(item("ring_black_onyx")));
    EXPECT_EQ(gear.worn("ring4")->text("id"), "ring_black_onyx");
    ASSERT_EQ(owner->bag.size(), 1u);
    EXPECT_EQ(owner->bag[0].text("id"), "ring_atom");
    // Two atom rings had been put on. The one in ring4 went to the bag and the one in ring3 is
    // still worn.
    EXPECT_EQ(archer->isWearingTotal("ring_atom"), 1);
}

// autoEquip returns false for two different reasons, a piece that cannot be worn and a slot that
// is taken. In both cases the owner receives the piece, so with an owner a false result does not
// mean that the item is lost.
TEST_F(HeroGearTest, whatAHeroCannotWearGoesToItsOwnersBagAndNowhereWithoutOne) {
    auto [warrior, owner] = owned("warrior");
    json apple = item("usable_apple");
    EXPECT_FALSE(warrior->equipment->autoEquip(apple));
    EXPECT_EQ(owner->calls, std::vector<std::string>{"toBag usable_apple"});
    ASSERT_TRUE(warrior->equipment->autoEquip(item("head_sandy_common")));
    EXPECT_FALSE(warrior->equipment->autoEquip(item("head_sandy_common"))) << "the slot is taken";
    EXPECT_EQ(owner->bag.back().text("id"), "head_sandy_common");
    warrior->updateGraphics();
    EXPECT_EQ(owner->viewUpdates, 1) << "the slot views run with the hero's pictures";
    const std::string refused = "ITEM NOT EQUIPPED, TO INVENTORY: usable_apple";
    EXPECT_NE(builder.logText().find(refused), std::string::npos);

    // A hero without an owner (another player's, a summoned one) just refuses.
    auto stranger = made("warrior");
    EXPECT_FALSE(stranger->equipment->autoEquip(apple));
    EXPECT_FALSE(stranger->equipment->worn("head"));
    std::string log = builder.logText();
    // The first and the last place of the message are the same, so it stands in the log exactly
    // once. The earlier check already found it, so this cannot pass merely because both searches
    // came up empty.
    EXPECT_EQ(log.find(refused), log.rfind(refused)) << "nothing is logged for a hero without an owner";
}

// Saving and loading keep the level, the skill levels and the gear. Stats and life are compared
// with those of the original hero, since both have to come out equal from the same level and the
// same pieces.
TEST_F(HeroGearTest, aSavedHeroLoadsIntoANewHeroOfTheSameId) {
    auto paladin = made("paladin");
    // A new hero has level 1 and a silent level-up adds the number given, so 6 makes level 7.
    paladin->levelUp(6, false);
    paladin->skillLevels[0] = 3;
    paladin->skillPoints = 4;
    paladin->experience = 77;
    paladin->equipment->autoEquip(item("weapon_king_epic"));
    paladin->equipment->autoEquip(item("boots_hell_legendary"));
    json record = paladin->save();
    EXPECT_EQ(record["level"], 7);
    EXPECT_EQ(record["equipment"]["cloak"], Equipment::emptyRecord());
    // Two pieces are worn, yet the record has ten entries: an empty slot such as the cloak is
    // written as the empty record and not left out.
    EXPECT_EQ(record["equipment"].size(), 10u);

    auto copy = made("paladin");
    copy->load(record);
    EXPECT_EQ(copy->level, 7);
    EXPECT_EQ(copy->skillLevels[0], 3);
    EXPECT_EQ(copy->skillPoints, 0);  // unspent points come back as 0
    EXPECT_EQ(copy->experience, 0);   // experience only through the local save's reader
    EXPECT_DOUBLE_EQ(copy->stats->attackDamage, paladin->stats->attackDamage);
    EXPECT_DOUBLE_EQ(copy->lifeMax, paladin->lifeMax);
    EXPECT_TRUE(copy->hasModule("heavy"));
}

// The old name "blocknockback5" in a saved piece is turned into "block15" during the load, and the
// old name must not remain beside the new one.
TEST_F(HeroGearTest, oldModuleNamesAreRepairedAndLevelTenUnlocksSkills) {
    auto healer = made("healer");
    json shield = item("shield_sandy_uncommon");
    shield["ai"] = "blocknockback5";
    json record = {{"id", "healer"}, {"level", 10}, {"equipment", {{"shield", shield}}}};
    healer->load(record);
    EXPECT_TRUE(healer->hasModule("block15"));
    EXPECT_FALSE(healer->hasModule("blocknockback5"));
    // Loading a hero of level 10 rebuilds it as well, so earlier events are dropped first and the
    // single event counted below belongs to the helmet.
    player().events.clear();
    healer->equipment->autoEquip(item("head_sandy_common"));  // every rebuild at level 10 sends it
    EXPECT_EQ(player().eventCount(Observer::EVENT_UNLOCK_SKILL), 1);
}

// Single wrong values are put right and the rest of the record is kept. The level 12.7 is cut to
// 12, a skill of a million stops at the limit, one of -4 becomes 0, and the control character
// leaves the name.
TEST(HeroRecord, recordsFromOutsideAreCheckedAndRebuiltFromOurItems) {
    Embed shipped;
    json forged = *shipped.items.findFirst({"id"}, {"weapon_sandy_common"});
    forged["attackDamage"] = 1e9;  // stats of the record are not trusted
    forged["ai"] = "unique*taunt";
    json good = {{"id", "archer"},
                 {"playerId", "Bob\x01"},
                 {"name", "Archer"},
                 {"level", 12.7},
                 {"skill0", 1e6},
                 {"skill1", -4},
                 {"equipment",
                  {{"weapon", forged},
                   {"shield", {{"id", "no_such_item"}, {"type", "shield"}}},
                   {"head", {{"texture", "emptyItem"}}},
                   {"ring1", *shipped.items.findFirst({"id"}, {"usable_apple"})}}}};
    auto clean = HeroRecord::fromOutside(good, "archer", shipped.items, 0);
    ASSERT_TRUE(clean);
    EXPECT_EQ((*clean)["level"], 12);
    EXPECT_EQ((*clean)["skill0"], HeroRecord::MAX_SKILL_LEVEL);
    EXPECT_EQ((*clean)["skill1"], 0);
    EXPECT_EQ((*clean)["playerId"], "Bob");
    // Of the forged weapon little more than the id counts: the damage is the shipped item's 14
    // instead of 1e9, and the added "ai" is gone because the shipped item has none.
    EXPECT_EQ((*clean)["equipment"]["weapon"]["attackDamage"], 14);
    EXPECT_FALSE((*clean)["equipment"]["weapon"].contains("ai"));
    // An id that the item table does not know leaves the slot empty and does not cause the whole
    // record to be refused.
    EXPECT_EQ((*clean)["equipment"]["shield"], Equipment::emptyRecord());
    EXPECT_EQ((*clean)["equipment"]["ring1"], Equipment::emptyRecord());  // a consumable is no gear
    EXPECT_EQ((*clean)["equipment"]["cloak"], Equipment::emptyRecord());

    struct Bad {
        const char* name;
        json record;
    };
    // These faults are beyond repair and yield no record: the wrong JSON type, another hero's id,
    // and a level that is absent or given as text. A number out of range is not among them, as the
    // two checks after the loop show.
    const Bad bad[] = {
        {"not a record", json::array({1, 2})},
        {"another hero", {{"id", "warrior"}, {"level", 3}}},
        {"no level", {{"id", "archer"}}},
        {"a level of text", {{"id", "archer"}, {"level", "99"}}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(HeroRecord::fromOutside(b.record, "archer", shipped.items, 0));
    }
    // 1e300 fits no integer type, and C++ leaves such a conversion undefined, so the limit has to
    // be applied while the level is still a floating-point number.
    auto huge = HeroRecord::fromOutside({{"id", "archer"}, {"level", 1e300}}, "archer", shipped.items, 0);
    ASSERT_TRUE(huge);
    EXPECT_EQ((*huge)["level"], HeroRecord::MAX_LEVEL);
    auto low = HeroRecord::fromOutside({{"id", "archer"}, {"level", -5}}, "archer", shipped.items, 0);
    EXPECT_EQ((*low)["level"], 1);
}

// An entry holds the hero's record as text, either whole under "data" or cut into "data1", "data2"
// and so on. Here the caller names no hero: the id is read from the text and has to be in the hero
// table, which is why "dragon" is refused.
TEST(HeroRecord, partyEntriesParseTheirPartsAndRefuseBrokenOnes) {
    Embed shipped;
    json record = {{"id", "healer"}, {"level", 4}, {"equipment", json::object()}};
    std::string text = record.dump();
    auto entry = [](json data) { return json{{"Data", data}}; };
    // The cuts after 10 and 20 characters ignore the JSON's structure, so no part can be parsed
    // alone. The parts must be joined in the order of their numbers first.
    json split = entry({{"active", {{"Value", "true"}}},
                        {"data1", {{"Value", text.substr(0, 10)}}},
                        {"data2", {{"Value", text.substr(10, 10)}}},
                        {"data3", {{"Value", text.substr(20)}}}});
    auto parsed = HeroRecord::fromEntry(split, shipped.heroes, shipped.items, 0);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["id"], "healer");
    EXPECT_EQ((*parsed)["level"], 4);
    EXPECT_TRUE(
        HeroRecord::fromEntry(entry({{"data", {{"Value", text}}}}), shipped.heroes, shipped.items, 0));
    struct Bad {
        const char* name;
        json entry;
    };
    const Bad bad[] = {
        {"no data", entry(json::object())},
        {"broken text", entry({{"data", {{"Value", "{\"id\": \"healer\", "}}}})},
        {"an unknown hero", entry({{"data", {{"Value", R"({"id": "dragon", "level": 3})"}}}})},
        {"not a record", json::array()},
        {"a number for the text", entry({{"data", {{"Value", 5}}}})},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // A broken entry has to give an empty result. An exception from the JSON library, say for
        // the text that ends too early or the number in place of text, would fail the test as
        // well.
        EXPECT_FALSE(HeroRecord::fromEntry(b.entry, shipped.heroes, shipped.items, 0));
    }
}

// A hero removed for good has to vanish from several places at once: its cell, the map's list of
// heroes and the player's party. One left behind would still point to a hero that is no longer in
// play.
TEST_F(HeroGearTest, aHeroRemovedForGoodLeavesTheMapTheListsAndItsGear) {
    auto warrior = made("warrior");
    player().heroes.push_back(warrior);
    // Put on first, so that the later check for the shield proves something: the gear goes
    // together with the hero.
    ASSERT_TRUE(warrior->equipment->autoEquip(item("shield_sandy_uncommon")));
    ASSERT_TRUE(warrior->onCell());
    // The test's own pointer keeps the hero alive after this call, so its state can still be
    // questioned below.
    warrior->removeAndLock();
    EXPECT_FALSE(warrior->onMap());
    EXPECT_FALSE(warrior->onCell());
    EXPECT_FALSE(warrior->isWearing("shield_sandy_uncommon"));
    EXPECT_FALSE(figures().heroes.contains(warrior.get()));
    EXPECT_TRUE(player().heroes.empty());
    EXPECT_TRUE(tiles().getTileAt(1, 1)->sprites.empty());
}
