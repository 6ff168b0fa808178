#include <gtest/gtest.h>

#include <algorithm>

#include "actors/ActorTestSupport.h"
#include "actors/Boss.h"
#include "actors/Bullet.h"
#include "actors/Item.h"
#include "frame/Embed.h"
#include "frame/Observer.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

using nlohmann::json;

json bossRowFor(const std::string& id, const std::string& dungeon = "sandy") {
    return {{"id", id}, {"dungeon", dungeon}, {"rarity", "legendary"}, {"health", 5000}, {"name", id}};
}

class BossTest : public WorldFixture {
protected:
    BossTest() {
        layFloor(0, 0, 20, 20);
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) level().walkableList.push_back({x, y});
        auto& bosses = world().data.bosses.data;
        for (const char* id : {"kraken", "king", "no_one", "fake_one"}) bosses.push_back(bossRowFor(id));
        for (int i = 1; i <= 6; ++i) bosses.push_back(bossRowFor("kraken_tentacle" + std::to_string(i)));
        auto& enemies = world().data.enemies.data;
        json guard = monsterRowFor("guard", "king", "common");
        guard["family"] = "king";
        enemies.push_back(guard);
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
    std::shared_ptr<Boss> boss(const std::string& id, int x = 10, int y = 10) {
        return figures().make<Boss>(*world().data.bosses.findFirst({"id"}, {id}), x, y);
    }
    // Runs the boss's frames up to and including `frame` of its counter.
    void runTo(Boss& boss, int frame) {
        while (boss.tick < frame) boss.update();
    }
    std::size_t monsters() { return figures().enemies.size(); }
};

}  // namespace

TEST_F(BossTest, aBossStandsAtLevelNinetyNinePlusTwiceTheFloor) {
    level().levelInfo->currentFloor = 3;
    auto kraken = boss("kraken");
    EXPECT_EQ(kraken->level, 105);
    EXPECT_EQ(kraken->tick, 0);
    EXPECT_DOUBLE_EQ(kraken->life, kraken->lifeMax);
    EXPECT_TRUE(kraken->image->visible);
}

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

TEST_F(BossTest, theKrakenCallsNobodyWhileFiftyMonstersStand) {
    auto kraken = boss("kraken");
    player().resetLevel = 1;
    while (monsters() < Boss::CROWD_LIMIT) monster(1, 1);
    runTo(*kraken, 1100);
    EXPECT_EQ(monsters(), Boss::CROWD_LIMIT);
}

TEST_F(BossTest, theKingCallsGuardsAt360AndFiresItsNovaAt720) {
    auto king = boss("king");
    runTo(*king, 359);
    EXPECT_EQ(monsters(), 1u);
    king->update();
    ASSERT_EQ(monsters(), 3u);
    for (const auto& guard : figures().enemies)
        if (guard != king) {
            EXPECT_GE(guard->sleep, 240);
        }
    runTo(*king, 719);
    EXPECT_TRUE(world().bulletList.empty());
    king->update();
    EXPECT_EQ(world().bulletList.size(), 4u);
    EXPECT_EQ(monsters(), 3u);
    runTo(*king, 1080);
    EXPECT_EQ(monsters(), 5u);
}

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
    EXPECT_GE(world().bulletList.size(), 11u * 4);
}

TEST_F(BossTest, noBossScriptActsAfterItsDeath) {
    auto king = boss("king");
    auto bystander = monster(2, 2);
    king->die();
    EXPECT_TRUE(bystander->dead);
    EXPECT_EQ(player().events.back(),
              std::make_pair(std::string(Observer::EVENT_DEFEAT_BOSS), std::string("king")));
    std::size_t standing = monsters();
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
