/*
 * Steps an actor's visuals by hand and checks the numbers they reach: growth, hurt flash, wind-up
 * lean, death fade, tints, stun jitter and life bar. The tests write state such as sleep, invul,
 * dead or life straight into the actor, then run the animation or the life bar for a known count
 * of frames. Nothing else advances between those steps, so a value can be worked out from the
 * frame count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorAnimation.h"
#include "actors/ActorTestSupport.h"
#include "actors/LifeBar.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"

namespace {

class ActorAnimationTest : public ActorFixture {
protected:
    // One frame of the animation alone (no easing, no behaviour).
    static void frames(Actor& actor, int count) {
        // Sleep does not count down here, so a test that needs it to fall lowers it itself.
        for (int i = 0; i < count; ++i) actor.animation->update();
    }
    static std::uint32_t bodyTint(Actor& actor) { return actor.bodyImage->getChildAt(0)->color; }
};

}  // namespace

TEST_F(ActorAnimationTest, aNewMonsterGrowsInAndAHitFlashesRedOnce) {
    auto rat = fighter(2, 2);
    rat->image->scaleX = rat->image->scaleY = 0;
    frames(*rat, 10);
    // Closing 30 percent of the gap to 1 in each frame fits this: 1 - 0.7^10 = 0.972.
    EXPECT_NEAR(rat->image->scaleX, 0.97, 0.005);
    EXPECT_DOUBLE_EQ(rat->image->scaleY, rat->image->scaleX);

    rat->animation->animateHurt(1);
    frames(*rat, 1);
    EXPECT_EQ(bodyTint(*rat), ActorAnimation::RED);
    frames(*rat, 1);
    EXPECT_EQ(bodyTint(*rat), ActorAnimation::WHITE);
    rat->animation->animateHurt(-1);  // a second hit restarts the shake
    frames(*rat, 1);
    EXPECT_EQ(bodyTint(*rat), ActorAnimation::RED);
    // The new hit replaces the old shake. One frame leaves 0.7 of the -1 passed in, with its sign
    // kept.
    EXPECT_NEAR(rat->animation->hurtShake, -0.7, 1e-12);
}

TEST_F(ActorAnimationTest, theWindUpLeansFurtherAsTheWaitRunsOut) {
    auto attacker = fighter(2, 2);
    auto target = partyHero(3, 2);
    attacker->ai->attackTarget = target;
    attacker->attacking = true;
    attacker->animation->animateAttack(1.5);
    struct Case {
        int sleep;
        double rotation, offset;
    };
    // Melee at attack speed 1: a wind-up of 24 frames.
    const Case cases[] = {{24, 0, 0}, {12, 0.06, 2.4}, {0, 0.12, 4.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sleep);
        attacker->sleep = c.sleep;
        frames(*attacker, 1);
        EXPECT_NEAR(attacker->bodyImage->rotation, c.rotation, 1e-9);
        EXPECT_NEAR(attacker->bodyImage->x, c.offset, 1e-9);
    }
    target->dead = true;  // a fallen target ends the wind-up
    frames(*attacker, 1);
    EXPECT_FALSE(attacker->attacking);
    // The last case left sleep at 0, so the 5 is set by the cancelled attack.
    EXPECT_EQ(attacker->sleep, 5);
}

TEST_F(ActorAnimationTest, theDeadFloatUpAndFadeOutInTwentyFrames) {
    auto rat = fighter(2, 2);
    rat->image->scaleX = rat->image->scaleY = 1;  // grown in
    rat->dead = true;
    int slot = rat->dy;
    frames(*rat, 19);
    EXPECT_GT(rat->image->alpha, 0);
    frames(*rat, 1);
    EXPECT_LE(rat->image->alpha, 1e-9);
    EXPECT_EQ(rat->dy, slot - 20);
    // The gap to 1.3 starts at 0.3 and keeps 92 percent per frame: 0.3 * 0.92^20 = 0.057, giving
    // 1.243.
    EXPECT_NEAR(rat->image->scaleX, 1.3 - 0.3 * std::pow(0.92, 20), 1e-9);
    EXPECT_NEAR(rat->image->scaleX, 1.24, 0.01);
    EXPECT_EQ(bodyTint(*rat), ActorAnimation::RED);
}

TEST_F(ActorAnimationTest, tintsOfImmunityAndBuffsAndTheStunJitter) {
    auto rat = fighter(2, 2);
    rat->invul = 10;
    frames(*rat, 1);
    EXPECT_EQ(bodyTint(*rat), ActorAnimation::GREY);
    // The immunity is still running, so this also shows that the stone tint outranks the grey one.
    rat->buffs->add("stone", 1, 100);
    frames(*rat, 1);
    EXPECT_EQ(bodyTint(*rat), ActorAnimation::STONE);
    rat->invul = 0;
    rat->buffs->durations.clear();
    frames(*rat, 1);
    EXPECT_EQ(bodyTint(*rat), ActorAnimation::WHITE);

    // Waiting 280 frames with move speed 1.5 and attack speed 0.4: jitters above 150.
    rat->stats->moveSpeed = 1.5;
    rat->stats->attackSpeed = 0.4;
    bool jittered = false;
    for (rat->sleep = 280; rat->sleep > 150; --rat->sleep) {
        frames(*rat, 1);
        EXPECT_GE(rat->bodyImage->y, -2);
        EXPECT_LE(rat->bodyImage->y, 1);
        // Collected over the whole loop, because a single frame may happen to land on zero.
        jittered = jittered || rat->bodyImage->x != 0 || rat->bodyImage->y != 0;
    }
    EXPECT_TRUE(jittered);
    rat->bodyImage->x = rat->bodyImage->y = 2;
    // Sleep is 150 after the loop, no longer above the limit, so the offset eases back: 2 * 0.7 =
    // 1.4.
    frames(*rat, 1);
    EXPECT_NEAR(rat->bodyImage->y, 1.4, 1e-9);  // settles 0.3 of the way back
}

TEST_F(ActorAnimationTest, theLifeBarShowsOnlyWhileWounded) {
    auto rat = fighter(2, 2, 10, 100);
    struct Case {
        double life;
        bool dead, shown;
        double width;
    };
    const Case cases[] = {
        {100, false, false, 0}, {50, false, true, 0.5}, {0, false, false, 0}, {30, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        rat->life = c.life;
        rat->dead = c.dead;
        rat->lifeBar->update();
        EXPECT_EQ(rat->lifeBar->bar->visible, c.shown);
        EXPECT_EQ(rat->lifeBar->bg->visible, c.shown);
        EXPECT_DOUBLE_EQ(rat->lifeBar->bar->scaleX, c.width);
    }
    rat->lifeMax = 0;  // no maximum: nothing to show, no division by it
    rat->dead = false;
    rat->lifeBar->update();
    EXPECT_FALSE(rat->lifeBar->bar->visible);
    EXPECT_EQ(rat->lifeBar->holder->parent, rat->image.get());
    // A layer scale exactly at the limit already counts as zoomed.
    rat->world().layers.main->scaleX = LifeBar::ZOOMED_WORLD;
    rat->lifeMax = 100;
    rat->lifeBar->update();
    EXPECT_DOUBLE_EQ(rat->lifeBar->holder->scaleX, LifeBar::ZOOMED_SCALE);
}
