/*
 * Follows projectiles from the shot to their end: aim, flight, hits, spawned children, and the
 * return of the object to the pool for another shot. Bullet::fire puts a projectile at the back of
 * the world's list, flights() moves the list on by whole frames, and a projectile whose life has
 * run out leaves the list during such a walk. Since flights() updates projectiles alone, tests
 * that need a figure's own countdown lower it themselves. Many tests give a projectile zero
 * velocity and set it on its target, so that hit timing does not depend on travel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "actors/ActorTestSupport.h"
#include "actors/Bullet.h"
#include "base/BulletPool.h"
#include "base/Embed.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"

namespace {

using nlohmann::json;

// The defaults describe a plain shot: 6 pixels a frame for 90 frames. Tests about timing pass
// velocity 0 and a longer duration, so the projectile stays put and outlives the loop.
json row(const std::string& id, int spread, double angle, const std::string& movement = "straight",
         bool pierces = false, double velocity = 6, int duration = 90) {
    return {{"id", id},           {"duration", duration}, {"velocity", velocity},
            {"spread", spread},   {"spreadAngle", angle}, {"movement", movement},
            {"pierces", pierces}, {"phases", false}};
}

class BulletTest : public ActorFixture {
protected:
    BulletTest() {
        auto& patterns = world().data.bulletPatterns.data;
        // Rows go in at the front so that a lookup of the first match finds them ahead of any
        // other row with the same id.
        patterns.insert(patterns.begin(), row("spread3", 3, 0.2));
        patterns.insert(patterns.begin(), row("basic", 1, 0));
    }
    WorldContext& w() { return world(); }
    // With 25 damage and no critical hits, one hit takes exactly 25 life, which the exact
    // comparisons below rely on.
    std::shared_ptr<Enemy> archer(int x, int y, const char* pattern = "basic") {
        auto figure = fighter(x, y, 25);
        figure->stats->bullet = "arrow";
        figure->stats->bulletPattern = pattern;
        figure->stats->range = 5;
        figure->stats->critChance = 0;
        return figure;
    }
    // Skips the attack timing of startAttack and executeAttack and fires directly. The index picks
    // one projectile of the fan, so a whole volley takes one call per index. The pointer is
    // borrowed: the list and the pool keep the object.
    Bullet* fire(const std::shared_ptr<Actor>& from, const std::shared_ptr<Actor>& aim, const json& pattern,
                 int index = 0, const std::string& picture = "arrow") {
        return Bullet::fire(w(), from, aim, picture, pattern, index);
    }
    // Newest first, so a projectile added at the back during the walk is not visited until the
    // next frame.
    void flights(int frames) {
        for (int f = 0; f < frames; ++f) world().bulletList.forEachNewestFirst([](Bullet& b) { b.update(); });
    }
    // The heading of the velocity relative to the straight line to the target.
    static double heading(const Bullet& bullet) {
        return std::atan2(bullet.movement().vy, bullet.movement().vx);
    }
};

}  // namespace

// The shot leaves on executeAttack and the damage waits for the impact. Three cells of 32 pixels
// at 6 pixels a frame take about 16 frames, so 30 are enough, and 500 - 25 leaves 475. The spent
// projectile then sits in the pool.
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
    // A volley of three counts as three attacks, not one.
    EXPECT_DOUBLE_EQ(shooter->totalAttacks, 3);
    shooter->die();
    std::vector<int> lives;
    for (const auto& bullet : world().bulletList) lives.push_back(bullet->life);
    // The shooter's death does not remove its volley at once but cuts the remaining lives to
    // staggered values, oldest first. Twelve more frames use up the longest, too few at 6 pixels a
    // frame to cover the six cells each way to the target.
    EXPECT_EQ(lives, (std::vector<int>{8, 10, 12}));
    flights(12);
    EXPECT_TRUE(world().bulletList.empty());
    EXPECT_DOUBLE_EQ(target->life, 1000);
}

TEST_F(BulletTest, fansAreCentredOnTheAim) {
    struct Case {
        int spread;
        std::vector<double> offsets;
    };
    // The offset is (i - (spread - 1) / 2) * angle. With an angle of 0.25, three shots lie at
    // -0.25, 0 and 0.25, while two straddle the aim at -0.125 and 0.125 and none flies along it.
    const Case cases[] = {{3, {-0.25, 0, 0.25}}, {2, {-0.125, 0.125}}, {1, {0}}};
    auto shooter = archer(2, 5);
    auto target = partyHero(8, 5);
    // heading() gives an absolute angle, so the direct line to the target is worked out here and
    // subtracted below.
    double aim = std::atan2(target->image->y - shooter->image->y, target->image->x - shooter->image->x);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spread);
        json pattern = row("fan", c.spread, c.spread == 2 ? 0.25 : 0.25);
        for (int i = 0; i < c.spread; ++i) {
            Bullet* bullet = fire(shooter, target, pattern, i);
            EXPECT_NEAR(heading(*bullet) - aim, c.offsets[static_cast<std::size_t>(i)], 1e-9);
            EXPECT_NEAR(std::hypot(bullet->movement().vx, bullet->movement().vy), 6, 1e-9);
        }
    }
}

// Screen y grows downward, so up is a negative vy. Two pictures are tried because the direction
// must not depend on the one chosen.
TEST_F(BulletTest, aShotWithoutATargetFliesStraightUp) {
    auto shooter = archer(5, 8);
    for (const char* picture : {"arrow", "fire"}) {
        SCOPED_TRACE(picture);
        Bullet* bullet = fire(shooter, nullptr, row("nova", 1, 0), 0, picture);
        EXPECT_NEAR(bullet->movement().vx, 0, 1e-9);
        EXPECT_NEAR(bullet->movement().vy, -6, 1e-9);
    }
}

TEST_F(BulletTest, aPiercingProjectileHitsTheSameFigureAgainOnlyAfterThirtyFrames) {
    auto shooter = archer(1, 1);
    auto target = partyHero(5, 5, 10, 100000);
    Bullet* bullet = fire(shooter, target, row("pierce", 1, 0, "straight", true, 0, 200));
    bullet->image->x = target->image->x;
    // Half a cell above the figure's image position, so that the resting projectile overlaps its
    // body. The same placement is used in the tests below.
    bullet->image->y = target->image->y - 16;
    std::vector<int> hitFrames;
    double life = target->life;
    for (int frame = 1; frame <= 70; ++frame) {
        flights(1);
        if (target->life < life) hitFrames.push_back(frame);
        life = target->life;
        // The figure is never updated here, so its countdown is lowered by hand once a frame,
        // after the projectiles have moved.
        if (target->bulletInvul > 0) --target->bulletInvul;
    }
    EXPECT_EQ(hitFrames, (std::vector<int>{1, 31, 61}));
}

// Four projectiles lie on one figure, yet they take turns: after a hit the figure is passed over
// for one frame, giving hits at 1, 3 and 5. Without this pause all four would strike in frame 1.
TEST_F(BulletTest, aFigureHitByAProjectileIsPassedOverOnTheNextFrame) {
    auto shooter = archer(1, 1);
    auto target = partyHero(5, 5, 10, 100000);
    std::vector<Bullet*> bullets;
    for (int i = 0; i < 4; ++i) {
        Bullet* bullet = fire(shooter, target, row("still", 1, 0, "straight", false, 0, 200));
        bullet->image->x = target->image->x;
        bullet->image->y = target->image->y - 16;
        bullets.push_back(bullet);
    }
    std::vector<int> hitFrames;
    double life = target->life;
    for (int frame = 1; frame <= 6; ++frame) {
        flights(1);
        if (target->life < life) hitFrames.push_back(frame);
        life = target->life;
        if (target->bulletInvul > 0) --target->bulletInvul;
    }
    EXPECT_EQ(hitFrames, (std::vector<int>{1, 3, 5}));
}

// The disc rests on its own shooter, who is on its ignore list for 21 frames and is hit on the
// 22nd. The list must be empty by then.
TEST_F(BulletTest, aDiscSparesItsShooterForTwentyOneFrames) {
    auto shooter = archer(4, 4);
    shooter->ai->targetType = AI::TARGET_HERO;
    Bullet* bullet = fire(shooter, nullptr, row("disc", 1, 0, "straight", true, 0, 200), 0, "disc");
    double life = shooter->life;
    int firstHit = 0;
    for (int frame = 1; frame <= 30 && firstHit == 0; ++frame) {
        flights(1);
        if (shooter->life < life) firstHit = frame;
    }
    EXPECT_EQ(firstHit, 22);
    EXPECT_TRUE(bullet->collision().ignore.empty());
}

TEST_F(BulletTest, aNonPiercingProjectileStopsAtAnIgnoredFigure) {
    auto shooter = archer(1, 1);
    auto spared = partyHero(5, 5);
    // Both heroes share a cell. The projectile stops at the ignored one, so neither loses life,
    // and it is not used up by the contact.
    auto behind = partyHero(5, 5);
    Bullet* bullet = Bullet::fire(w(), shooter, spared, "arrow",
                                  row("still", 1, 0, "straight", false, 0, 200), 0, -1, {spared});
    bullet->image->x = spared->image->x;
    bullet->image->y = spared->image->y - 16;
    flights(1);
    EXPECT_DOUBLE_EQ(spared->life, 1000);
    EXPECT_DOUBLE_EQ(behind->life, 1000);
    EXPECT_GT(bullet->life, 0);
}

// The list runs from oldest at the front to newest at the back. One shot past the limit keeps the
// size and pushes out the front. As the old object is no longer in the list, the newest shot
// cannot have been given that same object.
TEST_F(BulletTest, theCapDropsTheOldestProjectile) {
    auto shooter = archer(1, 1);
    json pattern = row("basic", 1, 0);
    Bullet* oldest = fire(shooter, nullptr, pattern);
    for (std::size_t i = 1; i < Bullet::MAX_BULLETS; ++i) fire(shooter, nullptr, pattern);
    EXPECT_EQ(world().bulletList.size(), Bullet::MAX_BULLETS);
    EXPECT_EQ(world().bulletList.front().get(), oldest);
    Bullet* newest = fire(shooter, nullptr, pattern);
    EXPECT_EQ(world().bulletList.size(), Bullet::MAX_BULLETS);
    EXPECT_EQ(world().bulletList.back().get(), newest);
    EXPECT_NE(world().bulletList.front().get(), oldest);
    EXPECT_FALSE(world().bulletList.contains(oldest));
}

// The hero is set to crit every time, so a false critical flag shows that the damage roll had no
// effect. The push is away from the hero at column 2, from 5 to 6, and the projectile is still
// spent.
TEST_F(BulletTest, bulletproofRaidsKnockMonstersBackWithoutHurtingThem) {
    auto hero = partyHero(2, 5);
    hero->stats->knockback = 1;
    hero->stats->critChance = 100;
    auto monster = fighter(5, 5);
    player().modifiers = {"bulletproof"};
    builder.isEvent = true;
    Bullet* bullet = fire(hero, monster, row("still", 1, 0, "straight", false, 0, 200));
    bullet->image->x = monster->image->x;
    bullet->image->y = monster->image->y - 16;
    flights(1);
    EXPECT_DOUBLE_EQ(monster->life, 1000);
    EXPECT_EQ(monster->posX, 6);
    EXPECT_FALSE(hero->critical);
    EXPECT_LE(bullet->life, 0);
}

TEST_F(BulletTest, aCornerBounceTurnsTheRowWhenTheColumnIsWalled) {
    auto shooter = archer(1, 1);
    // The diagonal cell and the one below are walled, the one to the right is free. A step of 4
    // from pixel 158 lands on 162, past the border at 160 on both axes, so just the vertical part
    // may turn.
    wall(5, 5);
    wall(4, 5);
    Bullet* bullet = fire(shooter, nullptr, row("b", 1, 0, "bounce", false, 0, 200));
    bullet->image->x = 4 * 32 + 30;
    bullet->image->y = 4 * 32 + 30;
    bullet->posX = bullet->posY = 4;
    // The components, the speed and the rotation describe the same motion and are set together, so
    // that none still holds the values from the shot.
    bullet->movement().vx = 4;
    bullet->movement().vy = 4;
    bullet->movement().v = 4 * std::sqrt(2.0);
    bullet->movement().internalRotation = std::atan2(4, 4) + std::numbers::pi * 0.75;
    flights(1);
    EXPECT_GT(bullet->movement().vx, 0);
    EXPECT_LT(bullet->movement().vy, 0);
}

// Two frames from its end the projectile is already fading. A negative scale would draw the
// picture mirrored.
TEST_F(BulletTest, aFadingProjectileNeverScalesBelowZero) {
    auto shooter = archer(1, 1);
    Bullet* bullet = fire(shooter, nullptr, row("b", 1, 0, "straight", false, 0.1, 200));
    bullet->life = 2;
    flights(1);
    EXPECT_GE(bullet->image->alpha, 0);
    EXPECT_GE(bullet->image->scaleX, 0);
}

// A child with velocity 0 of its own takes on its parent's. Pooling makes this delicate: the
// parent's object later flies as another shot at speed 7, and the child must keep the last
// velocity of the old flight instead of following the new one.
TEST_F(BulletTest, childrenFollowTheirParentsVelocityAndKeepItWhenTheParentIsReused) {
    auto& patterns = world().data.bulletPatterns.data;
    json child = row("spark", 1, 0, "straight", false, 0, 500);
    json parent = row("bfg", 1, 0, "straight", false, 3, 500);
    parent["spawns"] = "spark";
    parent["spawnCooldown"] = 2;
    parent["spawnTexture"] = "electric";
    // The child row has to be in the table too, because the parent names it by id.
    patterns.insert(patterns.begin(), child);
    patterns.insert(patterns.begin(), parent);
    auto shooter = archer(5, 8);
    fire(shooter, nullptr, parent);
    flights(2);
    ASSERT_EQ(world().bulletList.size(), 2u);
    Bullet* spark = world().bulletList.back().get();
    Bullet* big = world().bulletList.front().get();
    EXPECT_EQ(spark->texture, "electric");
    flights(1);
    EXPECT_NEAR(spark->movement().vy, big->movement().vy, 1e-9);
    double lastVy = big->movement().vy;
    big->remove();
    // remove() alone is not enough: the next walk takes the projectile out of the list, after
    // which its object can be handed out again.
    flights(1);
    // The parent's projectile object is reused for a shot of another pattern.
    Bullet* reused = fire(shooter, nullptr, row("basic", 1, 0, "straight", false, 7, 500));
    EXPECT_EQ(reused, big);
    flights(2);
    EXPECT_NEAR(spark->movement().vy, lastVy, 1e-9);
}

// With a cooldown of 1 the parent spawns in its first frame. The child must keep its full life in
// that frame and lose one in the next, or children would age a frame too soon.
TEST_F(BulletTest, projectilesFiredDuringTheWalkWaitForTheNextFrame) {
    auto& patterns = world().data.bulletPatterns.data;
    json parent = row("spawner", 1, 0, "straight", false, 0, 500);
    parent["spawns"] = "basic";
    parent["spawnCooldown"] = 1;
    parent["spawnTexture"] = "arrow";
    patterns.insert(patterns.begin(), parent);
    auto shooter = archer(5, 8);
    fire(shooter, nullptr, parent);
    flights(1);
    ASSERT_EQ(world().bulletList.size(), 2u);
    Bullet* child = world().bulletList.back().get();
    EXPECT_EQ(child->life, child->initLife);
    flights(1);
    EXPECT_EQ(child->life, child->initLife - 1);
}

// A first flight leaves two kinds of memory behind: the figure it has hit and the shooter's last
// position, kept for the orbital movement. If either survived the restart, the second flight would
// miss its hit or begin from a stale position.
TEST_F(BulletTest, aProjectileFromThePoolStartsAfresh) {
    auto shooter = archer(1, 1);
    auto target = partyHero(5, 5, 10, 100000);
    json pierce = row("pierce", 1, 0, "orbital", true, 0, 200);
    Bullet* first = fire(shooter, target, pierce);
    first->image->x = target->image->x;
    first->image->y = target->image->y - 16;
    flights(1);
    double life = target->life;
    ASSERT_LT(life, 100000);
    ASSERT_TRUE(first->movement().hasPrevActorPos);
    first->remove();
    flights(1);
    // Clears the figure's own pause, so that a missing hit could be blamed only on the projectile.
    target->bulletInvul = 0;
    // The same object, restarted: it hits the figure the old flight hit at once.
    Bullet* second = fire(shooter, target, pierce);
    ASSERT_EQ(second, first);
    EXPECT_FALSE(second->movement().hasPrevActorPos);
    second->image->x = target->image->x;
    second->image->y = target->image->y - 16;
    flights(1);
    EXPECT_LT(target->life, life);
}
