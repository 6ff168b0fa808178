/*
 * Drives boss scripts frame by frame on a small floor and checks what each milestone adds to the
 * world: monsters, projectiles, loot, shakes and lost raids. The fixture supplies the data rows
 * that the scripts look up by id, then a test builds a boss from its row and steps it to the frame
 * before an event, so that one more update shows the exact moment. Other figures and projectiles
 * get no updates of their own from these loops, so new arrivals can be put down to the boss. The
 * tests share the fixture's world, player and figure lists, and those that loop over cases clear
 * the figures first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/ActorTestSupport.h"
#include "actors/Boss.h"
#include "actors/Bullet.h"
#include "actors/Item.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

using nlohmann::json;

// The default dungeon matches the sandy gear in the fixture, which is what lets the kraken's loot
// test find a piece to drop. A boss from another dungeon has to name it.
json bossRowFor(const std::string& id, const std::string& dungeon = "sandy") {
    return {{"id", id}, {"dungeon", dungeon}, {"rarity", "legendary"}, {"health", 5000}, {"name", id}};
}

// Holds one 20 by 20 floor and the table rows for the tests below. Rows have to be in place before
// boss() is called, since it reads them at that moment.
class BossTest : public WorldFixture {
protected:
    BossTest() {
        layFloor(0, 0, 20, 20);
        // The 400 cells also go into the list of walkable places by hand, in addition to being
        // laid as floor.
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) level().walkableList.push_back({x, y});
        auto& bosses = world().data.bosses.data;
        for (const char* id : {"kraken", "king", "no_one", "fake_one"}) bosses.push_back(bossRowFor(id));
        bosses.push_back(bossRowFor("wendigo", "glacial"));
        bosses.push_back(bossRowFor("mechagod", "mech"));
        bosses.push_back(bossRowFor("mechagod_gun", "mech"));
        world().data.enemies.data.push_back(monsterRowFor("mahaha", "glacial", "common"));
        // Gives the ids kraken_tentacle1 to kraken_tentacle6, one row for each number.
        for (int i = 1; i <= 6; ++i) bosses.push_back(bossRowFor("kraken_tentacle" + std::to_string(i)));
        // A spread of 4 at 1.57 radians, about a quarter turn, closes a full circle. It is also
        // why the tests count projectiles in fours: changing the spread here changes the expected
        // sizes in the king and no_one tests.
        auto& patterns = world().data.bulletPatterns.data;
        for (const char* id : {"kingNova", "stunNova", "wasteNova"})
            patterns.push_back(
                {{"id", id}, {"duration", 50}, {"velocity", 1}, {"spread", 4}, {"spreadAngle", 1.57}});
        auto& items = world().data.items.data;
        items.push_back({{"id", "sword_sandy_legendary"},
                         {"name", "Sand Blade"},
                         {"type", "weapon"},
                         {"dungeon", "sandy"},
                         {"rarity", "legendary"},
                         {"attackDamage", 10}});
        items.push_back({{"id", "usable_sandy_legendary"},
                         {"name", "Sand Tea"},
                         {"type", "consumable"},
                         {"dungeon", "sandy"},
                         {"rarity", "legendary"}});
        items.push_back({{"id", "gem"}, {"name", "Gem"}, {"type", "gem"}, {"dungeon", "all"}});
        items.push_back({{"id", "gold"}, {"name", "Gold"}, {"type", "gold"}, {"dungeon", "all"}});
        builder.state = WorldContext::STATE_DUNGEON;
    }
    // The result of the lookup is dereferenced unchecked, so the id must already have a row in the
    // boss table. The default cell is the middle of the floor.
    std::shared_ptr<Boss> boss(const std::string& id, int x = 10, int y = 10) {
        return figures().make<Boss>(*world().data.bosses.findFirst({"id"}, {id}), x, y);
    }
    // Runs the boss's frames up to and including `frame` of its counter.
    void runTo(Boss& boss, int frame) {
        while (boss.tick < frame) boss.update();
    }
    // The boss stands in this list too, so a lone boss counts as 1 and a king with two guards as
    // 3.
    std::size_t monsters() { return figures().enemies.size(); }
};

}  // namespace

// On floor 3 the level is 99 + 2 * 3 = 105. The floor has to be set before the boss is made,
// because the level is read straight after construction.
TEST_F(BossTest, aBossStandsAtLevelNinetyNinePlusTwiceTheFloor) {
    level().levelInfo->currentFloor = 3;
    auto kraken = boss("kraken");
    EXPECT_EQ(kraken->level, 105);
    EXPECT_EQ(kraken->tick, 0);
    EXPECT_DOUBLE_EQ(kraken->life, kraken->lifeMax);
    EXPECT_TRUE(kraken->image->visible);
}

// Two milestones are checked per ascension. At frame 155 one monster joins in both cases; at frame
// 550 eight more join at ascension 1 and none at ascension 0. Stopping at 154 and 549 pins each
// event to a single update.
TEST_F(BossTest, theKrakenRingComesFromAscensionOneAtFrame550) {
    for (int ascension : {0, 1}) {
        SCOPED_TRACE(ascension);
        figures().clear();
        player().resetLevel = ascension;
        auto kraken = boss("kraken");
        runTo(*kraken, 154);
        std::size_t before = monsters();
        kraken->update();
        EXPECT_EQ(monsters(), before + 1);
        runTo(*kraken, 549);
        before = monsters();
        kraken->update();
        EXPECT_EQ(monsters(), before + (ascension == 1 ? 8 : 0));
    }
}

// The kraken itself counts toward the limit, so the loop adds one monster fewer than CROWD_LIMIT.
// Running to 1100 passes both frames at which it would otherwise call help, 155 and 550, and the
// count must not move.
TEST_F(BossTest, theKrakenCallsNobodyWhileFiftyMonstersStand) {
    auto kraken = boss("kraken");
    player().resetLevel = 1;
    while (monsters() < Boss::CROWD_LIMIT) monster(1, 1);
    runTo(*kraken, 1100);
    EXPECT_EQ(monsters(), Boss::CROWD_LIMIT);
}

// The king's beat is 360 frames, and the calls alternate with the nova: two guards at 360, four
// projectiles at 720 with no new guards, two more guards at 1080. That gives 1, 3, 3 and 5
// monsters.
TEST_F(BossTest, theKingCallsTwoGuardsOfItsDungeonAt360AndFiresItsNovaAt720) {
    Embed shipped;
    // The guards are chosen by dungeon, so the shipped monsters replace the fixture's, and the
    // king comes from the shipped boss row. The nova still uses the fixture's pattern with its
    // spread of 4.
    world().data.enemies.data = shipped.enemies.data;
    level().levelInfo->currentFloor = 3;
    auto king = figures().make<Boss>(*shipped.bosses.findFirst({"id"}, {"king"}), 10, 10);
    runTo(*king, 359);
    EXPECT_EQ(monsters(), 1u);
    king->update();
    ASSERT_EQ(monsters(), 3u);
    std::vector<int> levels;
    for (const auto& guard : figures().enemies)
        if (guard != king) {
            EXPECT_EQ(guard->data.value("dungeon", ""), "king");
            EXPECT_GE(guard->sleep, 240);
            levels.push_back(guard->level);
        }
    // Compared in list order, so the first guard called must be the one at level 4 and the second
    // the one at level 1.
    EXPECT_EQ(levels, (std::vector<int>{4, 1}));
    runTo(*king, 719);
    EXPECT_TRUE(world().bulletList.empty());
    king->update();
    EXPECT_EQ(world().bulletList.size(), 4u);
    EXPECT_EQ(monsters(), 3u);
    runTo(*king, 1080);
    EXPECT_EQ(monsters(), 5u);
}

// Ten fakes join the boss at frame 1000, making 11, and at frame 2000 the count falls back to 1.
// The pattern number moves from 0 to 1 to 2 with these phases, and the boss ends on another cell
// than the one it started on.
TEST_F(BossTest, noOneLeavesFakesAt1000AndPurgesThemAt2000) {
    auto noOne = boss("no_one");
    runTo(*noOne, 60);
    EXPECT_EQ(world().bulletList.size(), 4u);
    runTo(*noOne, 999);
    EXPECT_EQ(monsters(), 1u);
    noOne->update();
    EXPECT_EQ(monsters(), 11u);
    EXPECT_EQ(noOne->pattern, 1);
    runTo(*noOne, 1999);
    EXPECT_EQ(monsters(), 11u);
    noOne->update();
    EXPECT_EQ(noOne->posX, 13);
    EXPECT_EQ(noOne->posY, 9);
    EXPECT_EQ(monsters(), 1u);
    EXPECT_EQ(noOne->pattern, 2);
    // A lower bound and not an exact count: projectiles are not updated here, so volleys fired
    // earlier in the fight can still be in the list.
    EXPECT_GE(world().bulletList.size(), 11u * 4);
}

TEST_F(BossTest, noBossScriptActsAfterItsDeath) {
    auto king = boss("king");
    auto bystander = monster(2, 2);
    king->die();
    EXPECT_TRUE(bystander->dead);
    using Event = std::pair<std::string, std::string>;
    // The order matters: the king is reported as an enemy, then as a boss, and the rat that falls
    // with it comes last.
    EXPECT_EQ(player().events, (std::vector<Event>{{Observer::EVENT_DEFEAT_ENEMY, "king"},
                                                   {Observer::EVENT_DEFEAT_BOSS, "king"},
                                                   {Observer::EVENT_DEFEAT_ENEMY, "rat"}}));
    std::size_t standing = monsters();
    // 800 updates would carry a living king past its guards at 360 and its nova at 720, so a
    // script that ignored death would show up in one of the two checks.
    for (int frame = 0; frame < 800; ++frame) king->update();
    EXPECT_EQ(monsters(), standing);
    EXPECT_TRUE(world().bulletList.empty());
}

TEST_F(BossTest, theFirstClearDropsASoulboundPieceAndAGem) {
    struct Case {
        bool cleared;
        int ascension;
        bool soulbound, gem;
    };
    // The bound piece depends on the boss not having been cleared before; the gem needs that and
    // an ascension of at least 1 as well. The third case has the ascension but an earlier clear,
    // so it yields neither, though one ordinary piece still drops.
    for (const Case& c :
         {Case{false, 0, true, false}, Case{false, 1, true, true}, Case{true, 1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.cleared) + " " + std::to_string(c.ascension));
        figures().clear();
        player().clearedBosses[0] = c.cleared;
        player().resetLevel = c.ascension;
        auto kraken = boss("kraken");
        kraken->dropLoot();
        int gear = 0;
        int gems = 0;
        for (const auto& figure : figures().items) {
            auto* item = dynamic_cast<Item*>(figure.get());
            ASSERT_NE(item, nullptr);
            std::string name = item->data.value("name", "");
            if (name == "Gem") ++gems;
            // Matches both Sand Blade and Sand Tea, so a consumable dropped in place of gear would
            // be counted and then fail the id check below.
            if (name.find("Sand") == std::string::npos) continue;
            ++gear;
            EXPECT_EQ(item->data.value("id", ""), "sword_sandy_legendary");
            EXPECT_EQ(item->data.value("soulbound", false), c.soulbound);
            if (c.soulbound) {
                EXPECT_EQ(item->data.value("charges", 0), 1);
            }
            if (c.ascension == 0) {
                EXPECT_EQ(item->data.value("level", 0.0), 5);
            }
        }
        EXPECT_EQ(gear, 1);
        EXPECT_EQ(gems, c.gem ? 1 : 0);
    }
}

// The meal is swallowed at frame 540 and let go once hits add up to 20% of the boss's full life.
// The direct 30% must leave it inside; the hero's blow of 21% frees it. Together they take 51%, so
// the boss is still alive when the release is checked.
TEST_F(BossTest, theWendigoLetsItsMealGoAfterHitsWorthAFifthOfItsLife) {
    auto wendigo = boss("wendigo");
    auto meal = hero(12, 10);
    meal->stats->attackDamage = 0;
    player().heroes.push_back(meal);
    runTo(*wendigo, 540);
    EXPECT_EQ(wendigo->pattern, 1);
    EXPECT_EQ(wendigo->texture, "enemies/glacial/wendigo_big");
    EXPECT_TRUE(meal->buffs->isActive(ActorBuffs::EATEN));
    // Direct damage does not count toward the release.
    wendigo->damage(wendigo->lifeMax * 0.3);
    wendigo->update();
    EXPECT_EQ(wendigo->pattern, 1);
    std::size_t before = monsters();
    meal->stats->attackDamage = wendigo->lifeMax * 0.21;
    wendigo->hurt(*meal);
    wendigo->update();
    EXPECT_EQ(wendigo->pattern, 0);
    EXPECT_EQ(wendigo->texture, "enemies/glacial/wendigo");
    // The release also brings 30 monsters in the same update, and the freed hero is put on the
    // boss's own cell.
    EXPECT_EQ(monsters(), before + 30);
    EXPECT_FALSE(meal->buffs->isActive(ActorBuffs::EATEN));
    EXPECT_EQ(meal->posX, wendigo->posX);
    EXPECT_EQ(meal->posY, wendigo->posY);
}

// A swallowed hero is not dead, yet it no longer counts as standing. With the other hero already
// fallen, the swallow at frame 540 is itself the wipe, which is why the count is read at 539 and
// again one update later.
TEST_F(BossTest, theWendigoSwallowingTheLastStandingHeroEndsTheRaid) {
    auto wendigo = boss("wendigo");
    auto meal = hero(12, 10);
    auto fallen = hero(14, 10);
    fallen->die();
    // Reset after the first hero's death, so that the check starts from zero whatever that death
    // did to the count.
    player().wipes = 0;
    player().heroes = {meal, fallen};
    runTo(*wendigo, 539);
    EXPECT_EQ(player().wipes, 0);
    wendigo->update();
    ASSERT_TRUE(meal->buffs->isActive(ActorBuffs::EATEN));
    EXPECT_FALSE(meal->dead);
    EXPECT_EQ(player().wipes, 1);
    // Led home, the party revives in sight and free to act.
    meal->revive();
    EXPECT_FALSE(meal->buffs->isActive(ActorBuffs::EATEN));
    EXPECT_TRUE(meal->image->visible);
}

TEST_F(BossTest, aHeroSwallowedBesideAStandingFriendFallsWithItAndIsLetOut) {
    auto wendigo = boss("wendigo");
    // The meal stands one cell from the boss and the friend six cells away; the test relies on the
    // nearer one being swallowed.
    auto meal = hero(11, 10);
    auto friendHero = hero(16, 10);
    player().heroes = {meal, friendHero};
    runTo(*wendigo, 540);
    ASSERT_TRUE(meal->buffs->isActive(ActorBuffs::EATEN));
    EXPECT_EQ(player().wipes, 0);
    // The friend falls: the swallowed hero counts as fallen too.
    friendHero->die();
    EXPECT_EQ(player().wipes, 1);
    // A hero that dies while swallowed is let out and lies in sight.
    meal->die();
    EXPECT_FALSE(meal->buffs->isActive(ActorBuffs::EATEN));
    EXPECT_TRUE(meal->image->visible);
    meal->revive();
    EXPECT_FALSE(meal->dead);
    EXPECT_TRUE(meal->image->visible);
}

// Building the boss also builds its two guns, hence 3 monsters at once. Losing both switches it to
// pattern 1 and restarts its counter, so the rebuild at 2450 is counted from the fall of the guns
// and not from the start of the fight.
TEST_F(BossTest, theMechaGodFightsAloneOnceItsGunsFallAndRebuildsThem) {
    auto mechagod = boss("mechagod");
    ASSERT_EQ(monsters(), 3u);
    runTo(*mechagod, 10);
    EXPECT_EQ(mechagod->pattern, 0);
    // Walks a copy of the list, because killing figures can change the list itself.
    for (const auto& gun : figures().enemies.snapshot())
        if (gun != mechagod) gun->die();
    mechagod->update();
    EXPECT_EQ(mechagod->pattern, 1);
    EXPECT_EQ(mechagod->tick, 1);
    runTo(*mechagod, 2449);
    EXPECT_EQ(monsters(), 1u);
    mechagod->update();
    EXPECT_EQ(monsters(), 3u);
    EXPECT_EQ(mechagod->pattern, 0);
}

TEST_F(BossTest, takingItsFoodEnragesTheBossThatLeadsTheListAndItsFallShakesTheView) {
    level().levelInfo->bossFloor = true;
    world().data.bosses.data.push_back(bossRowFor("hobgoblin", "goblin"));
    // Eight projectiles at 0.78 radians, about an eighth of a turn, make a full ring.
    world().data.bulletPatterns.data.push_back(
        {{"id", "rageNova"}, {"duration", 50}, {"velocity", 1}, {"spread", 8}, {"spreadAngle", 0.78}});
    const json meat = {{"id", "usable_meat"}, {"name", "Meat"}, {"type", "consumable"}};
    const json blade = {{"id", "weapon_a"}, {"name", "Blade"}, {"type", "weapon"}};
    auto hobgoblin = boss("hobgoblin");
    auto taker = hero(3, 3);
    StandInCamera& camera = builder.camera;

    figures().make<Item>(blade, 4, 3);
    taker->pickUpItemAt(4, 3);  // not food: no rage
    EXPECT_EQ(camera.flashes, 0);
    EXPECT_TRUE(world().bulletList.empty());

    figures().make<Item>(meat, 4, 3);
    taker->pickUpItemAt(4, 3);
    EXPECT_EQ(camera.flashes, 1);
    EXPECT_EQ(camera.lastShake, std::make_pair(Boss::RAGE_SHAKE_FRAMES, Boss::RAGE_SHAKE_STRENGTH));
    EXPECT_FALSE(world().bulletList.empty());  // the rage nova

    // A boss that does not lead the monster list is not the floor's boss.
    auto bystander = monster(8, 8);
    // Removing and adding the boss again puts it at the end of the list, behind the bystander. The
    // flash counter is cumulative, so a value still at 1 means that this second meal set off no
    // rage.
    figures().enemies.remove(hobgoblin.get());
    figures().enemies.add(hobgoblin);
    figures().make<Item>(meat, 4, 3);
    taker->pickUpItemAt(4, 3);
    EXPECT_EQ(camera.flashes, 1);

    hobgoblin->die();
    EXPECT_EQ(camera.lastShake, std::make_pair(Boss::DEATH_SHAKE_FRAMES, Boss::DEATH_SHAKE_STRENGTH));
}
