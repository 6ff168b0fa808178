#include <gtest/gtest.h>

#include "actors/ActorTestSupport.h"
#include "actors/Bullet.h"
#include "frame/BulletPool.h"
#include "frame/Embed.h"
#include "frame/Game.h"

namespace {

class BulletTest : public ActorFixture {
protected:
    BulletTest() {
        auto& patterns = world().data.bulletPatterns.data;
        patterns.push_back({{"id", "basic"}, {"velocity", 6}, {"spread", 1}, {"duration", 90}});
        patterns.push_back({{"id", "spread3"}, {"velocity", 6}, {"spread", 3}, {"duration", 90}});
    }
    std::shared_ptr<Enemy> archer(int x, int y, const char* pattern = "basic") {
        auto figure = fighter(x, y, 25);
        figure->stats->bullet = "arrow";
        figure->stats->bulletPattern = pattern;
        figure->stats->range = 5;
        return figure;
    }
    void flights(int frames) {
        for (int f = 0; f < frames; ++f) world().bulletList.forEachNewestFirst([](Bullet& b) { b.update(); });
    }
};

}  // namespace

TEST_F(BulletTest, aRangedAttackFliesStraightAndHurtsItsTarget) {
    auto shooter = archer(2, 2);
    auto target = partyHero(5, 2, 10, 1000);
    target->life = 500;
    shooter->startAttack(target);
    EXPECT_EQ(shooter->sleep, 60);
    shooter->executeAttack();
    EXPECT_EQ(shooter->sleep, 0);
    ASSERT_EQ(world().bulletList.size(), 1u);
    EXPECT_DOUBLE_EQ(target->life, 500);
    flights(30);
    EXPECT_DOUBLE_EQ(target->life, 475);
    EXPECT_TRUE(world().bulletList.empty());
    EXPECT_EQ(world().bulletPool.array.size(), 1u);
}

TEST_F(BulletTest, aVolleyCountsItsExtraProjectilesAndVanishesWithItsShooter) {
    auto shooter = archer(2, 2, "spread3");
    auto target = partyHero(8, 8, 10, 1000);
    shooter->startAttack(target);
    shooter->executeAttack();
    ASSERT_EQ(world().bulletList.size(), 3u);
    EXPECT_DOUBLE_EQ(shooter->totalAttacks, 3);
    shooter->die();
    std::vector<int> lives;
    for (const auto& bullet : world().bulletList) lives.push_back(bullet->life);
    EXPECT_EQ(lives, (std::vector<int>{8, 10, 12}));
    flights(12);
    EXPECT_TRUE(world().bulletList.empty());
    EXPECT_DOUBLE_EQ(target->life, 1000);
}
