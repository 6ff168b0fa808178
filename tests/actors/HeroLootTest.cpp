/*
 * Exercises what a hero takes from the floor, what he uses out of the bag and what he leaves
 * behind at death. An item put on a cell is taken by a pick-up call on that cell, which pays gold,
 * fills the bag or sells the piece. The bag then feeds back into the fight, since a wound or a
 * death can use up a consumable lying in it. Bag, gold and counters sit in the shared player
 * object, so the results are read there more than on the hero. No frame loop runs here: a test
 * that needs time to pass moves the item, the timer or the delay clock by hand.
 */
#include <gtest/gtest.h>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/Effect.h"
#include "actors/Enemy.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/HeroCombat.h"
#include "actors/HeroSummon.h"
#include "actors/Item.h"
#include "actors/Message.h"
#include "actors/Summon.h"
#include "base/DelayClock.h"
#include "base/Embed.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "support/WorldFixture.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

using nlohmann::json;

namespace {

// The type steers what a pick-up does with these records: gold is paid out, a weapon goes to the
// bag or is sold at its price, here 40. The apple names a row of the effects table, so it can heal
// only if that table is loaded.
const json GOLD = {{"id", "gold"}, {"name", "Gold"}, {"type", "gold"}, {"price", 1}};
const json BLADE = {{"id", "weapon_a"}, {"name", "Blade"}, {"type", "weapon"}, {"price", 40}};
const json APPLE = {
    {"id", "usable_apple"}, {"name", "Apple"}, {"type", "consumable"}, {"effect", "heal20self"}};

// A party hero on a small floor, with the heal rows of the effects table and the shipped
// "Effects" of the main data.
class HeroLootTest : public WorldFixture {
protected:
    HeroLootTest() {
        layFloor(0, 0, 10, 10);
        world().data.effects.data = shipped.effects.data;
        world().data.json["Effects"] = shipped.json["Effects"];
        // With a single entry in each list the spoken line is known in advance, which the test of
        // the dying line relies on.
        world().data.json["HurtMsg"] = json::array({"OUCH!"});
        world().data.json["DieMsg"] = json::array({"Farewell..."});
        fighter = hero(2, 2);
        // A maximum of 1000 keeps the percentages easy to follow: 20 percent is 200 and the 30
        // percent mark is 300.
        fighter->lifeMax = fighter->life = 1000;
        // Belonging to the party is a separate step from standing on the map, and the wipe count
        // depends on it.
        player().heroes.push_back(fighter);
    }
    std::shared_ptr<Item> drop(const json& record, int x, int y) {
        return figures().make<Item>(record, x, y);
    }

    // Members are built before the constructor body runs, so the tables can already be copied from
    // here in it.
    Embed shipped;
    std::shared_ptr<Hero> fighter;
};

}  // namespace

TEST_F(HeroLootTest, goldPaysByFloorDungeonAndAscension) {
    struct Case {
        int dungeon, floor, ascension;
        bool goldBuff;
        double expected;
    };
    // The amounts are twice the sum of 500, 1500 per ascension and 16 x floor squared x (dungeon +
    // 1) cubed. For dungeon 1, floor 5, ascension 1 that is 2 x (500 + 1500 + 16 x 25 x 8) =
    // 10400.
    const Case cases[] = {{0, 1, 0, false, 1032}, {0, 1, 0, true, 2064}, {1, 5, 1, false, 10400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        LevelInfo& info = *level().levelInfo;
        info.currentDungeonNumber = c.dungeon;
        info.currentFloor = c.floor;
        player().resetLevel = c.ascension;
        // The hero is shared by the three cases and no time passes between them, so the buff of
        // the second would otherwise still double the third to 20800.
        fighter->buffs->durations.clear();
        if (c.goldBuff) fighter->buffs->add("gold", 1, 100);
        // Both totals are compared as absolute sums, so they start from zero in each case.
        player().gold = player().raidGold = 0;
        drop(GOLD, 3, 2);
        fighter->pickUpItemAt(3, 2);
        EXPECT_DOUBLE_EQ(player().gold, c.expected);
        EXPECT_DOUBLE_EQ(player().raidGold, c.expected);
    }
    EXPECT_EQ(fighter->sleep, Hero::PICK_UP_SLEEP);
}

TEST_F(HeroLootTest, gearGoesToTheBagOrIsSoldAndNeverPickedTwice) {
    auto blade = drop(BLADE, 3, 2);
    fighter->pickUpItemAt(3, 2);
    ASSERT_EQ(player().bag.size(), 1u);
    EXPECT_TRUE(blade->pickedUp);
    EXPECT_EQ(player().eventCount(Observer::EVENT_LOOT_EQUIPMENT), 1);
    EXPECT_EQ(player().raidItems, 1);
    fighter->pickUpItemAt(3, 2);  // flying, not lying there any more
    EXPECT_EQ(player().bag.size(), 1u);

    player().resetLevel = 2;
    // The blade's id is now on the rejected list, so the next one is turned into its price instead
    // of taking a place in the bag.
    player().rejected = {"weapon_a"};
    auto sold = drop(BLADE, 4, 2);
    fighter->pickUpItemAt(4, 2);
    EXPECT_EQ(player().bag.size(), 1u);
    EXPECT_DOUBLE_EQ(player().gold, 40);
    // Looting counts the sold blade as well as the bagged one, although only one of them is in the
    // bag.
    EXPECT_DOUBLE_EQ(player().counters["itemsLooted"], 2);
    EXPECT_TRUE(sold->pickedUp);
    EXPECT_FALSE(sold->onMap());
    EXPECT_EQ(sold->image->parent, nullptr);  // no flight for a sold item
    // A sold item must not pay twice, so gold stays at 40 when the same cell is tried again.
    fighter->pickUpItemAt(4, 2);
    EXPECT_DOUBLE_EQ(player().gold, 40);

    level().levelInfo->currentDungeonId = "draco";  // the dragon keep sells nothing
    drop(BLADE, 5, 2);
    // The blade is still rejected at this point, so the second bag entry shows that the dungeon id
    // overrides the sale.
    fighter->pickUpItemAt(5, 2);
    EXPECT_EQ(player().bag.size(), 2u);
}

TEST_F(HeroLootTest, aPickedItemFliesForFiftyOneFramesThenLeaves) {
    auto coin = drop(GOLD, 3, 2);
    EXPECT_DOUBLE_EQ(coin->image->scaleX, Item::START_SCALE);
    // A fresh drop grows from its start scale to nearly full size within these 20 updates.
    for (int i = 0; i < 20; ++i) coin->update();
    EXPECT_GT(coin->image->scaleX, 0.98);

    fighter->pickUpItemAt(3, 2);
    EXPECT_EQ(coin->image->parent, world().layers.particle.get());
    // The coin leaves the list of items as soon as it is taken, yet it stays on the map while it
    // flies. That is why the loop below updates it directly.
    EXPECT_TRUE(figures().items.empty());
    // It flies for 51 frames; the frame after, its counter has passed 50 and it is gone.
    for (int frame = 1; frame <= 52; ++frame) {
        coin->update();
        EXPECT_EQ(coin->onMap(), frame <= 51) << frame;
    }
    // At camera scale 1 gold flies toward the top left corner.
    EXPECT_LT(coin->x, 3 * 32);
    EXPECT_LT(coin->y, 2 * 32);
}

TEST_F(HeroLootTest, aWoundedHeroWithThePotionModuleDrinksOnceEveryCooldown) {
    fighter->ai->addModule("potion");
    json apples = APPLE;
    apples["amount"] = 2;
    player().bag.push_back(apples);
    auto biter = monster(3, 2);
    biter->stats->attackDamage = 750;
    fighter->hurt(*biter);                 // 250 left: below 30 percent
    EXPECT_DOUBLE_EQ(fighter->life, 450);  // an apple heals 20 percent
    EXPECT_EQ(fighter->combat().potionCd, HeroCombat::POTION_COOLDOWN);
    // 450 - 250 = 200 is again under the mark of 300, so the missing second drink can only come
    // from the cooldown.
    biter->stats->attackDamage = 250;
    fighter->hurt(*biter);  // 200 left, within the cooldown: no second apple
    EXPECT_DOUBLE_EQ(fighter->life, 200);
    ASSERT_EQ(player().bag.size(), 1u);
    // Drinking lowers the amount from 2 to 1 and keeps the entry; an apple without an amount is
    // removed whole, as the mirror test shows.
    EXPECT_EQ(player().bag[0]["amount"], 1);
}

TEST_F(HeroLootTest, aMirrorCopyNeverDrinksTheBagsApple) {
    world().data.heroes.data = shipped.heroes.data;
    player().bag.push_back(APPLE);
    Effect::castOnce(*fighter, "mirror", 0);
    // The cast is expected to append the copy, so it is looked up as the newest hero. The cast
    // yields null if the last figure is of another kind, and the assertion stops the test there.
    auto copy = std::dynamic_pointer_cast<HeroSummon>(figures().heroes.snapshot().back());
    ASSERT_TRUE(copy);
    auto biter = monster(3, 2);
    auto woundBelowThePotionShare = [&](Hero& drinker) {
        // The module is added to either drinker, so the copy does not abstain merely for lack of
        // it.
        drinker.ai->addModule("potion");
        // Working in shares of the drinker's own maximum gives the same wound to both: 35 percent
        // less a blow of 10 leaves 25, under the 30 percent mark. For the fighter that is 350 -
        // 100 = 250.
        drinker.life = drinker.lifeMax * 0.35;
        biter->stats->attackDamage = drinker.lifeMax * 0.1;
        drinker.hurt(*biter);
    };
    // The copy has to go first, while the apple is still there; after the fighter's drink an empty
    // bag would explain its restraint.
    woundBelowThePotionShare(*copy);
    EXPECT_LT(copy->life, copy->lifeMax * HeroCombat::POTION_SHARE);
    EXPECT_EQ(copy->combat().potionCd, 0);
    ASSERT_EQ(player().bag.size(), 1u);
    // The copied hero itself drinks it.
    woundBelowThePotionShare(*fighter);
    EXPECT_EQ(fighter->combat().potionCd, HeroCombat::POTION_COOLDOWN);
    EXPECT_TRUE(player().bag.empty());
}

TEST_F(HeroLootTest, theDyingLineFloatsFifteenLeftAndFiveAboveTheBodysTopMiddle) {
    double middle = fighter->image->x + fighter->bodyImage->width() / 2;
    // The image's y marks the bottom of the body, so the top lies one body height above it. Both
    // points are taken before the death.
    double top = fighter->image->y - fighter->bodyImage->height();
    fighter->die();
    ASSERT_FALSE(world().messageList.empty());
    const auto& line = *world().messageList.back();
    EXPECT_EQ(line.field->text, "FAREWELL...");
    // A floating line starts up to 4 pixels off its point, and 10 higher.
    EXPECT_NEAR(line.field->x, middle - 15, 4);
    EXPECT_NEAR(line.field->y, top - 5 - 10, 4);
}

TEST_F(HeroLootTest, resurrectionReplacesDeathOnlyWhenItCanBeCast) {
    fighter->ai->addModule("resurrect");
    json ankh = {{"id", "usable_ankh"},
                 {"name", "Resurrection"},
                 {"type", "consumable"},
                 {"effects", {{{"type", "resurrect"}, {"amount", 1}, {"coolDown", 0}}}}};
    player().bag.push_back(ankh);
    fighter->life = 1;
    fighter->die();
    EXPECT_FALSE(fighter->dead);
    // Resurrection restores the full 1000 from a life of 1, and the item is used up by it.
    EXPECT_DOUBLE_EQ(fighter->life, fighter->lifeMax);
    EXPECT_TRUE(player().bag.empty());

    ankh["effects"][0]["type"] = "noSuchEffect";  // cannot be cast: the hero dies normally
    player().bag.push_back(ankh);
    fighter->die();
    EXPECT_TRUE(fighter->dead);
    // An item whose effect cannot be cast is not consumed.
    EXPECT_EQ(player().bag.size(), 1u);
    EXPECT_EQ(player().wipes, 1);  // no active party hero stands
}

TEST_F(HeroLootTest, theCycleHelmVisitsTheFourQuickSlotsInTurn) {
    fighter->equipment->autoEquip({{"id", "head_cycle"}, {"name", "Helm of Cycles"}, {"type", "head"}});
    for (int timer : {1200, 2400, 3600, 4800, 6000}) {
        player().timer = timer;
        fighter->conditionReached(Hero::C_CYCLE);
    }
    // With n = timer / 1200 modulo 4, the expected pairs are (n mod 2, n / 2). A timer of 3600
    // gives n = 3 and (1, 1); 4800 wraps to n = 0 and (0, 0).
    const std::vector<std::pair<int, int>> expected{{1, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}};
    EXPECT_EQ(player().quickSlotsUsed, expected);
    fighter->active = false;
    fighter->conditionReached(Hero::C_CYCLE);
    // An inactive hero adds no sixth entry.
    EXPECT_EQ(player().quickSlotsUsed.size(), 5u);
}

TEST_F(HeroLootTest, anEnemyHeroLeavesASpectralTrophy) {
    auto invader = hero(5, 5, true);
    invader->equipment->autoEquip(BLADE);
    invader->die();
    ASSERT_EQ(figures().items.size(), 1u);
    // The reference points into the item itself, which the figure list still holds.
    const json& trophy = figures().items.snapshot()[0]->data;
    EXPECT_TRUE(trophy["spectral"].get<bool>());
    EXPECT_FALSE(trophy["soulbound"].get<bool>());
    EXPECT_EQ(trophy["charges"], 0);
    EXPECT_DOUBLE_EQ(player().counters["heroesKilled"], 1);
}

TEST_F(HeroLootTest, aHeroSummonLeavesItsSideCompletelyAfterItsDeath) {
    // The last argument puts a summon on the enemy side; left out, as for the healer, it joins the
    // heroes.
    auto invader = figures().make<HeroSummon>(json{{"id", "archer"}}, 6, 6, true);
    auto friendly = figures().make<HeroSummon>(json{{"id", "healer"}}, 6, 7);
    EXPECT_TRUE(invader->active);
    EXPECT_TRUE(figures().enemies.contains(invader.get()));
    EXPECT_TRUE(figures().heroes.contains(friendly.get()));
    invader->die();
    friendly->die();
    EXPECT_EQ(player().wipes, 0);  // the party's own hero still stands
    // Leaving the lists is checked after the delay clock has been moved past the removal, as
    // nothing else advances it here.
    world().delays.advanceTime(1.3);
    EXPECT_FALSE(figures().enemies.contains(invader.get()));
    EXPECT_FALSE(figures().heroes.contains(friendly.get()));
    EXPECT_FALSE(invader->onMap());
}

TEST_F(HeroLootTest, aPetNeverStepsOffTheGrid) {
    auto wolf = pet(0, 0);
    EXPECT_FALSE(wolf->moveTo(-1, 0));
    // The same pet can step to a free cell, so the refusal above is due to the target and not to
    // the pet.
    EXPECT_TRUE(wolf->moveTo(1, 0));
}
