/*
 * Makes monsters from short JSON rows on a plain floor and follows them through creation,
 * levelling, feeding and death. The fixture swaps the item table for a handful of rows, so the
 * loot on the floor can be counted by type or by id. Tests set the modifiers, the ascension and
 * the kill count before the monster is made or killed, since the outcome depends on them. Death
 * ties the parts together: it feeds the player's counters and events, drops loot, and takes the
 * monster off the enemy list and out of its room.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "support/WorldFixture.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

using nlohmann::json;

namespace {

// A 12 x 12 floor of the first dungeon with a small loot table: one piece of gear and one
// consumable of the sandy commons, the gold, and the variants' bonus items.
class EnemyTest : public WorldFixture {
protected:
    EnemyTest() {
        layFloor(0, 0, 12, 12);
        json& items = world().data.items.data;
        // The whole table is replaced, so loot can come from these rows and those a test adds
        // itself. Their order matters too: the looter test takes entry 0 as the gold and entry 1
        // as the blade.
        items = json::array();
        items.push_back(
            {{"id", "gold"}, {"name", "Gold"}, {"type", "gold"}, {"dungeon", "TRASH"}, {"rarity", "common"}});
        items.push_back({{"id", "weapon_a"},
                         {"name", "Blade"},
                         {"type", "weapon"},
                         {"dungeon", "sandy"},
                         {"rarity", "common"},
                         {"attackDamage", 10}});
        items.push_back({{"id", "usable_apple"},
                         {"name", "Apple"},
                         {"type", "consumable"},
                         {"dungeon", "sandy"},
                         {"rarity", "common"}});
        for (const char* id :
             {"usable_soul", "usable_rune", "usable_powerChance", "usable_powerSteal", "usable_powerDamage"})
            items.push_back(
                {{"id", id}, {"name", id}, {"type", "consumable"}, {"dungeon", "TRASH"}, {"rarity", "epic"}});
        level().levelInfo->currentFloor = 1;
        level().levelInfo->bossFloor = false;
    }

    std::shared_ptr<Enemy> made(json row, int x = 5, int y = 5) { return figures().make<Enemy>(row, x, y); }
    // The defaults describe an ordinary monster that appears in a herd of 4. The variant tests
    // rely on such a rat, and the legendary test asks for a herd of 1.
    static json rat(const char* rarity = "common", int herd = 4) {
        return {{"id", "rat"},   {"dungeon", "sandy"}, {"name", "Rat"},  {"rarity", rarity},  {"herd", herd},
                {"health", 100}, {"attackSpeed", 1},   {"moveSpeed", 1}, {"attackDamage", 10}};
    }
    // The floor loot by type.
    int lootOf(const std::string& type) {
        int count = 0;
        // The pointer is tested before its data is read, so an empty entry in the list is skipped.
        for (const auto& item : figures().items)
            if (item && item->data.value("type", "") == type) ++count;
        return count;
    }
    int lootWithId(const std::string& id) {
        int count = 0;
        for (const auto& item : figures().items)
            if (item && item->data.value("id", "") == id) ++count;
        return count;
    }
};

}  // namespace

// The two health modifiers multiply: 100 x 3 x 2 = 600 in the monster's data, and six times the
// plain life on the monster. "speedFlee" raises the move speed from 1 to 10 and brings the "flee"
// module.
TEST_F(EnemyTest, weeklyModifiersChangeOrdinaryMonsters) {
    // This rat has to be made before the event and its modifiers are switched on, or it would be
    // no plain measure.
    double plain = made(rat("common", 4))->lifeMax;  // the row's health as the ascension scales it
    world().isEvent = true;
    player().modifiers = {"tripleHealth", "doubleHealth", "speedFlee", "impenetrable"};
    auto monster = made(rat("common", 4));
    EXPECT_DOUBLE_EQ(monster->data["health"].get<double>(), 600);
    EXPECT_NEAR(monster->lifeMax, 6 * plain, 1e-6 * plain);
    EXPECT_DOUBLE_EQ(monster->stats->moveSpeed, 10);
    EXPECT_TRUE(monster->hasModule("flee"));
    EXPECT_TRUE(monster->hasModule("impenetrable"));
    EXPECT_EQ(monster->ai->state, AI::STATE_IDLE);
    EXPECT_DOUBLE_EQ(monster->image->scaleX, 0);  // it grows in
}

// A giant has three times the health in its stats, an attack speed of 4 instead of the row's 1,
// and two exclamation marks after its name.
TEST_F(EnemyTest, giantsOfAWeeklyRaidAreTougherFasterAndNamed) {
    double plain = made(rat("common", 4))->lifeMax;
    world().isEvent = true;
    player().modifiers = {"giant"};
    std::shared_ptr<Enemy> giant;
    // Chance decides which rat becomes a giant, so up to 60 are made and the loop ends at the
    // first. The assertion after it stops the test before a null pointer is used if none turned
    // up.
    for (int i = 0; i < 60 && !giant; ++i) {
        auto monster = made(rat("common", 4));
        if (monster->giant) giant = monster;
    }
    ASSERT_TRUE(giant);
    EXPECT_EQ(giant->data["name"], "Rat!!");
    EXPECT_NEAR(giant->stats->health, 3 * plain, 1e-6 * plain);
    EXPECT_DOUBLE_EQ(giant->stats->attackSpeed, 4);
    EXPECT_DOUBLE_EQ(giant->lifeMax, plain);  // the extra health shows in the stats only
}

// The kill count starts at 0, so this first death is sure to leave one weapon and one consumable.
TEST_F(EnemyTest, aDeathCountsGivesExperienceAndTheFirstKillAlwaysDrops) {
    world().state = WorldContext::STATE_DUNGEON;
    level().levelInfo->currentDungeonNumber = 0;
    auto monster = made(rat());
    monster->level = 4;
    auto killer = hero(6, 5);
    monster->die(killer.get());
    EXPECT_EQ(player().raidEnemies, 1);
    EXPECT_EQ(player().eventCount(Observer::EVENT_DEFEAT_ENEMY), 1);
    EXPECT_EQ(player().events.back().second, "rat");
    EXPECT_DOUBLE_EQ(player().counters["enemiesKilled"], 1);
    EXPECT_DOUBLE_EQ(player().experienceGiven, 2);  // (4 x 0.5 + 0) x 1
    EXPECT_EQ(lootOf("weapon"), 1);
    EXPECT_EQ(lootOf("consumable"), 1);
    // The monster is off the list as soon as die returns. The test's own pointer keeps the object
    // alive, so its address can still be looked up.
    EXPECT_FALSE(figures().enemies.contains(monster.get()));

    player().activeQuests = {"lootEquipment"};
    made(rat())->die();  // no consumable while the quest runs, gear still within the first kills
    // The loot of the first death still lies on the floor, so these are totals: one more weapon
    // makes 2, while the consumables stay at 1.
    EXPECT_EQ(lootOf("weapon"), 2);
    EXPECT_EQ(lootOf("consumable"), 1);
}

TEST_F(EnemyTest, aLegendaryMonsterAtAscensionOneNeverDropsGearInItsOrdinaryRoll) {
    player().resetLevel = 1;
    // Ten kills are already counted, so the sure drop of the first kills cannot put a weapon on
    // the floor here.
    player().raidEnemies = 10;
    world().data.items.data.push_back({{"id", "weapon_l"},
                                       {"name", "Old Blade"},
                                       {"type", "weapon"},
                                       {"dungeon", "sandy"},
                                       {"rarity", "legendary"}});
    // The ordinary roll depends on chance, so 40 deaths are tried. A legendary blade of the right
    // dungeon was added above, so the lack of gear is not due to a table with nothing to offer.
    for (int i = 0; i < 40; ++i) made(rat("legendary", 1))->die();
    EXPECT_EQ(lootOf("weapon"), 0);
}

// The ascension is left at its starting value, where a giant's death gives one soul, one rune and
// one power item for certain.
TEST_F(EnemyTest, variantsAtAscensionZeroDropEveryBonus) {
    world().isEvent = true;
    player().modifiers = {"giant"};
    player().raidEnemies = 10;
    std::shared_ptr<Enemy> giant;
    for (int i = 0; i < 60 && !giant; ++i) {
        auto monster = made(rat("common", 4));
        if (monster->giant) giant = monster;
    }
    ASSERT_TRUE(giant);
    giant->die();
    EXPECT_EQ(lootWithId("usable_soul"), 1);
    EXPECT_EQ(lootWithId("usable_rune"), 1);
    // One of the three power items drops and the choice between them is open, so their counts are
    // added up.
    EXPECT_EQ(
        lootWithId("usable_powerChance") + lootWithId("usable_powerSteal") + lootWithId("usable_powerDamage"),
        1);
    EXPECT_GE(lootOf("gold"), 4);  // the gold circle on the four free sides
}

TEST_F(EnemyTest, aLooterEatsEveryItemOnItsCellGoldIncluded) {
    json row = rat();
    row["ai"] = "looter";
    auto monster = made(row);
    // Making the monster scales the row's health, so both values are set by hand: a meal of 25
    // percent is then exactly 25 life, and 40 + 2 x 25 = 90.
    monster->lifeMax = 100;
    monster->life = 40;
    const json& gold = world().data.items.data[0];
    figures().make<Item>(gold, 6, 5);
    figures().make<Item>(world().data.items.data[1], 6, 5);
    // One call empties the cell of both the gold and the blade. The looter itself stands on the
    // neighbouring cell (5, 5).
    monster->pickUpItemAt(6, 5);
    EXPECT_EQ(figures().items.size(), 0u);
    EXPECT_DOUBLE_EQ(monster->life, 90);  // two meals of 25 percent
    EXPECT_EQ(monster->sleep, 20);
}

// The flag decides how the number is read. As an earned level the 3 is ignored and the monster
// goes from 1 to 2, with all 500 experience spent and nothing carried over. As a silent one it
// counts in full: 2 + 3 = 5.
TEST_F(EnemyTest, anEarnedLevelIsOneLevelAndSpendsAllExperience) {
    auto monster = made(rat());
    monster->experience = 500;
    monster->levelUp(3, true);
    EXPECT_EQ(monster->level, 2);
    EXPECT_EQ(monster->experience, 0);
    monster->levelUp(3, false);  // silent level-ups add what is asked
    EXPECT_EQ(monster->level, 5);
}

TEST_F(EnemyTest, theBeholdersEyeballsComeBackInPairsStronger) {
    world().data.bosses.data.push_back({{"id", "eyeball"},
                                        {"dungeon", "underworld"},
                                        {"name", "Eyeball"},
                                        {"rarity", "common"},
                                        {"health", 50}});
    json eyes = {{"id", "eyes"}, {"dungeon", "underworld"}, {"name", "Beholder"}, {"health", 5000}};
    // The Beholder is on the map before the eye dies, and the return in pairs is checked under
    // that condition.
    figures().make<Enemy>(eyes, 1, 1, true);
    json eyeRow = {{"id", "eyeball"}, {"dungeon", "spawn"}, {"name", "Eyeball"}, {"health", 50}};
    auto eye = made(eyeRow);
    // Set apart from the 50 in both eyeball rows, so the result shows where the new life comes
    // from: 200 x 1.4 = 280, taken from the eye that died.
    eye->lifeMax = 200;
    eye->die();
    int eyeballs = 0;
    for (const auto& monster : figures().enemies)
        if (monster->data.value("id", "") == "eyeball") {
            ++eyeballs;
            EXPECT_DOUBLE_EQ(monster->lifeMax, 280);
            EXPECT_DOUBLE_EQ(monster->data["health"].get<double>(), 280);
        }
    // The dead eye has the same id, so a count of 2 also shows that it has left the list itself.
    EXPECT_EQ(eyeballs, 2);
}

TEST_F(EnemyTest, aMonsterOfAFoggedRoomStandsOnItsCellAndLeavesTheRoomWhenItGoes) {
    world().state = WorldContext::STATE_DUNGEON;
    auto room = Room::create(*level().plan, 0, 0, 12, 12);
    room->manager = &level();
    // Moving the pointer into roomList leaves the Room object where it is, so this reference stays
    // good while room itself can no longer be used.
    Room& den = *room;
    level().roomList.push_back(std::move(room));
    // The cells are hidden before the monsters arrive, because the case in question is a monster
    // placed into fog.
    for (int x = 3; x <= 4; ++x) tiles().getTileAt(x, 5)->hidden = true;
    // Made in the fog, where no step may go: still on its cell's list, where taps look.
    const json row = rat();
    auto sleeper = den.addEnemy(&row, 3, 5);
    auto captive = den.addEnemy(&row, 4, 5);
    ASSERT_TRUE(sleeper && captive);
    EXPECT_TRUE(sleeper->onCell());
    EXPECT_EQ(sleeper->currentTile(), tiles().getTileAt(3, 5));
    ASSERT_EQ(tiles().getTileAt(3, 5)->sprites.size(), 1u);
    EXPECT_EQ(den.population.size(), 2u);

    sleeper->die();
    ASSERT_EQ(den.population.size(), 1u);
    // The room keeps weak pointers and does not own its monsters. The test still holds the dead
    // sleeper, so its entry would not have expired by itself: death has to take it out of the
    // list.
    EXPECT_EQ(den.population.front().lock(), captive);
    captive->remove();  // taken off the map (a capture): out of the room as well
    EXPECT_TRUE(den.population.empty());
}
