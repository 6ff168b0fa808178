/*
 * Drives actors through fighting, moving, buffs, speech and sight on a small hand-made floor. An
 * attack runs in two halves: startAttack picks the target and begins a wind-up, and executeAttack
 * lands the hit and begins the recovery, with the sleep counter and the attacking flag carrying
 * the state between them. Stun, a step, flight or a lost target can break that chain, and several
 * tests check what each leaves behind. Buff countdown depends on the world state, so tests that
 * need time to pass for buffs switch the world to the dungeon first.
 */
#include <gtest/gtest.h>

#include "actors/ActorTestSupport.h"
#include "actors/Effect.h"
#include "actors/Message.h"
#include "actors/Speech.h"
#include "actors/Summon.h"
#include "base/Embed.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"

namespace {

// GoogleTest builds a new fixture for each test, so walls, figures and world state from one test
// do not reach the next.
class ActorTest : public ActorFixture {};

}  // namespace

TEST_F(ActorTest, windUpAndRecoveryPauses) {
    struct Case {
        const char* name;
        double attackSpeed;
        const char* pattern;
        const char* buff;
        double amount;
        int windUp;
        int recovery;
    };
    // Without a pattern the wind-up fits 60 / (2.5 x speed) and the recovery 60 / (1.5 x speed):
    // at 0.4 that is 60 and 100. With a pattern the wind-up is the whole 60 / 0.4 = 150 and there
    // is no recovery. Buff amounts multiply the pause, so 0.5 halves it. Speeds of 0 and -2 count
    // as 0.25, giving 96 and 160, or 240 with a pattern.
    const Case cases[] = {
        {"plain 0.4", 0.4, "", "", 0, 60, 100},
        {"bow pattern", 0.4, "basic", "", 0, 150, 0},
        {"fury shortens the wind-up only", 0.4, "", "fury", 0.5, 30, 100},
        {"quickness on both", 0.4, "", "attackSpeed", 0.5, 30, 50},
        {"berserker on both", 1, "", "berserker", 0.5, 12, 20},
        {"fast to one frame", 8, "", "attackSpeed", 0.01, 1, 1},
        {"zero speed is bounded", 0, "", "", 0, 96, 160},
        {"negative speed is bounded", -2, "basic", "", 0, 240, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto actor = partyHero(2, 2);
        // Writing the field directly skips the caps of loading, which is how zero and negative
        // speeds reach the pause code.
        actor->stats->attackSpeed = c.attackSpeed;
        actor->stats->bulletPattern = c.pattern;
        if (*c.buff) actor->buffs->add(c.buff, c.amount, 100);
        EXPECT_EQ(actor->windUpPause(), c.windUp);
        EXPECT_EQ(actor->recoveryPause(), c.recovery);
        actor->remove();
    }
}

TEST_F(ActorTest, anAttackWindsUpThenLandsAndClearsTheFlag) {
    auto attacker = partyHero(2, 2, 30);
    attacker->stats->attackSpeed = 0.4;
    auto target = fighter(3, 2, 10, 100);
    // The target starts idle so that the change to STATE_ATTACK below can only come from being
    // attacked.
    target->ai->setState(AI::STATE_IDLE);
    attacker->startAttack(target);
    EXPECT_TRUE(attacker->attacking);
    EXPECT_EQ(attacker->sleep, 60);
    EXPECT_EQ(target->ai->state, AI::STATE_ATTACK);
    EXPECT_EQ(attacker->ai->target(), target);
    // Called directly, without waiting out the 60 frames, so the sleep of 100 that follows is the
    // recovery alone.
    attacker->executeAttack();
    EXPECT_FALSE(attacker->attacking);
    EXPECT_EQ(attacker->sleep, 100);
    EXPECT_DOUBLE_EQ(attacker->totalAttacks, 1);
    EXPECT_DOUBLE_EQ(target->life, 70);
    // Without a living target the calls clear the target and do nothing else.
    target->die();
    attacker->sleep = 0;
    attacker->startAttack(target);
    EXPECT_FALSE(attacker->attacking);
    // The dead target is put back by hand, because executeAttack has its own check for it, apart
    // from the one in startAttack.
    attacker->ai->attackTarget = target;
    attacker->executeAttack();
    EXPECT_EQ(attacker->ai->target(), nullptr);
    EXPECT_EQ(attacker->sleep, 0);
}

TEST_F(ActorTest, aTargetOutOfRangeDuringTheWindUpIsAMiss) {
    auto attacker = partyHero(2, 2, 30);
    auto target = fighter(3, 2, 10, 100);
    attacker->startAttack(target);
    // The third argument forces the move. It puts the target three cells away from an attacker
    // with a range of 1.
    target->moveTo(5, 2, true);
    std::size_t before = world().messageList.size();
    // The wind-up at speed 1 lasts 24 frames, yet a single update is enough: the miss is found
    // while winding up, not at the end.
    attacker->update();
    EXPECT_FALSE(attacker->attacking);
    EXPECT_EQ(attacker->ai->target(), nullptr);
    ASSERT_EQ(world().messageList.size(), before + 1);
    EXPECT_EQ(world().messageList.back()->field->text, "miss");
    EXPECT_DOUBLE_EQ(target->life, 100);
}

TEST_F(ActorTest, stunOnlyWhenNotAlreadyWaitingLong) {
    struct Case {
        int sleep;
        double moveSpeed;
        int after;
    };
    // At moveSpeed 1.5 one step takes 60 / 1.5 = 40 frames. A sleep of up to 40 gives way to a
    // stun of 240 + 40 = 280, while 41 or more is left alone. A moveSpeed of 0 counts as 0.25,
    // hence 240 + 240 = 480.
    const Case cases[] = {{500, 1.5, 500}, {10, 1.5, 280}, {40, 1.5, 280}, {41, 1.5, 41}, {0, 0, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sleep);
        auto actor = fighter(2, 2);
        actor->stats->moveSpeed = c.moveSpeed;
        actor->sleep = c.sleep;
        actor->attacking = true;
        actor->stun();
        EXPECT_EQ(actor->sleep, c.after);
        // An unchanged sleep means the stun was refused, and then the running attack must go on as
        // well.
        EXPECT_EQ(actor->attacking, c.after == c.sleep);
        actor->remove();
    }
}

TEST_F(ActorTest, knockbackPushesPullsAndBouncesOffWalls) {
    wall(5, 2);
    auto attacker = fighter(2, 2);
    auto target = fighter(3, 2);
    // The wall at x = 5 stops the push after one cell. The direction is turned around and one cell
    // is kept for the bounce, which is a separate call that carries the target back to x = 3.
    attacker->knockback(target.get(), 3);
    EXPECT_EQ(target->posX, 4);
    EXPECT_EQ(target->sleep, 17);
    EXPECT_EQ(target->remainingKnockback, 1);
    EXPECT_EQ(target->knockBackDir, (std::pair{-1, 0}));
    target->knockbackBounce();
    EXPECT_EQ(target->posX, 3);
    EXPECT_EQ(target->remainingKnockback, 0);
    EXPECT_EQ(target->sleep, 30);

    auto far = fighter(2, 7);
    // A negative distance pulls towards the attacker, here from y = 7 to y = 5.
    attacker->knockback(far.get(), -2);
    EXPECT_EQ(far->posY, 5);
    EXPECT_EQ(far->sleep, 30);

    auto heavy = fighter(1, 2);
    // The heavy module refuses the push completely: no movement and no waiting either.
    heavy->ai->addModule("heavy");
    attacker->knockback(heavy.get(), 3);
    EXPECT_EQ(heavy->posX, 1);
    EXPECT_EQ(heavy->sleep, 0);

    // A static target stays put but still waits and forgets its plans.
    auto statue = fighter(2, 3);
    statue->ai->addModule("static");
    statue->ai->setState(AI::STATE_ATTACK);
    attacker->knockback(statue.get(), 2);
    EXPECT_EQ(statue->posY, 3);
    EXPECT_EQ(statue->sleep, 30);
    EXPECT_EQ(statue->ai->state, AI::STATE_INIT);
}

TEST_F(ActorTest, stepsRefusedByStaticAndTurnedRandomOnFailure) {
    auto actor = fighter(2, 2);
    actor->ai->addModule("static");
    EXPECT_FALSE(actor->moveTo(3, 2));
    EXPECT_EQ(actor->posX, 2);
    // Forcing overrides the static module, which refused the same step just before.
    EXPECT_TRUE(actor->moveTo(3, 2, true));
    auto walker = fighter(5, 5);
    // Both values are set so that a successful step can be seen to clear them: walking breaks off
    // an attack and restarts the step counter.
    walker->ai->lastStep = 50;
    walker->attacking = true;
    EXPECT_TRUE(walker->moveTo(5, 6));
    EXPECT_FALSE(walker->attacking);
    EXPECT_EQ(walker->ai->lastStep, 0);
    // A failed step tries a random one (to the only free neighbour here), which only moves
    // 100 frames after the last.
    wall(6, 6);
    wall(5, 5);
    wall(5, 7);
    // The random pick may hit one of the three walls, so the step is tried repeatedly until the
    // walker leaves x = 5. The counter is raised above 100 before each try so that the waiting
    // rule cannot hold it back.
    for (int i = 0; i < 100 && walker->posX == 5; ++i) {
        walker->lastMoveRandom = 101;
        // The answer stays false even on the try that moves the walker, because the step that was
        // asked for did not happen.
        EXPECT_FALSE(walker->moveTo(6, 6));
    }
    EXPECT_EQ(std::pair(walker->posX, walker->posY), (std::pair{4, 6}));
    // The random step has reset its counter, so the next failed step leaves the walker where it
    // is.
    EXPECT_EQ(walker->lastMoveRandom, 0);
    EXPECT_FALSE(walker->moveTo(6, 6));
    EXPECT_EQ(std::pair(walker->posX, walker->posY), (std::pair{4, 6}));
}

TEST_F(ActorTest, aDoorOpensItsRoomAndMakesTheActorWait) {
    LevelManager& floor = level();
    tiles().addTile(TileEntityManager::TILE_DOOR, 4, 4);
    floor.roomList.push_back(std::make_unique<Room>(*floor.plan, 3, 3, 4, 4));
    // The unique_ptr keeps the room at a fixed address, so this reference and the tile's raw
    // pointer hold even if roomList grows.
    Room& room = *floor.roomList.back();
    room.manager = &floor;
    room.doors = {{4, 4}};
    // The door tile must point to its room, and the room must list the door, before anyone steps
    // on it.
    tiles().getTileAt(4, 4)->room = &room;
    auto pet = this->pet(4, 5);
    // A pet is turned away at a closed door and leaves the room shut.
    EXPECT_FALSE(pet->moveTo(4, 4));
    EXPECT_FALSE(room.opened);
    auto walker = fighter(4, 5);
    builder.sound.asked.clear();
    EXPECT_TRUE(walker->moveTo(4, 4));
    EXPECT_EQ(builder.sound.asked, (std::vector<std::string>{"sfx door"}));
    EXPECT_TRUE(room.opened);
    EXPECT_EQ(tiles().getTileAt(4, 4)->type, "floor");
    EXPECT_EQ(walker->sleep, 30);
    EXPECT_EQ(walker->ai->state, AI::STATE_SEARCH);
}

TEST_F(ActorTest, feinterStepsAsideAfterEveryAttack) {
    auto feinter = fighter(5, 5);
    feinter->ai->addModule("feinter");
    // A counter of 0 would hold back an ordinary random step, so the move below shows that a feint
    // does not wait for it.
    feinter->lastMoveRandom = 0;
    feinter->executeAttack();  // no target at all
    EXPECT_NE(std::pair(feinter->posX, feinter->posY), (std::pair{5, 5}));
}

TEST_F(ActorTest, aHiddenActorNeitherCountsDownNorDecides) {
    // Buffs count down in the dungeon but not in the hub, so without this the hidden half would
    // pass for the wrong reason.
    world().state = WorldContext::STATE_DUNGEON;
    auto actor = fighter(2, 2);
    actor->sleep = 10;
    actor->buffs->add(ActorBuffs::FURY, 0.5, 10);
    actor->image->visible = false;
    for (int i = 0; i < 5; ++i) actor->update();
    EXPECT_EQ(actor->sleep, 10);
    EXPECT_EQ(actor->buffs->framesLeft(ActorBuffs::FURY), 10);
    actor->image->visible = true;
    actor->invul = 2;
    // Five visible frames take 5 from the sleep and the buff, while invul stops at zero after two.
    for (int i = 0; i < 5; ++i) actor->update();
    EXPECT_EQ(actor->sleep, 5);
    EXPECT_EQ(actor->invul, 0);
    EXPECT_EQ(actor->buffs->framesLeft(ActorBuffs::FURY), 5);
}

TEST_F(ActorTest, buffsStandStillInTheHubAndRegenerationHealsOnce) {
    auto actor = partyHero(2, 2, 10, 1000);
    actor->life = 500;
    actor->buffs->add(ActorBuffs::REGEN_LIFE, 1, 60);
    // The world has not entered the dungeon yet, so these updates must not use up any of the 60
    // frames.
    for (int i = 0; i < 5; ++i) actor->buffs->update();
    EXPECT_EQ(actor->buffs->framesLeft(ActorBuffs::REGEN_LIFE), 60);
    world().state = WorldContext::STATE_DUNGEON;
    actor->buffs->update();
    EXPECT_DOUBLE_EQ(actor->life, 500);
    // The heal comes on the second counted frame and is worth a tenth of lifeMax, 1000 / 10 = 100.
    // The 70 updates after it run past the end of the buff without a second heal.
    actor->buffs->update();
    EXPECT_DOUBLE_EQ(actor->life, 600);
    for (int i = 0; i < 70; ++i) actor->buffs->update();
    EXPECT_DOUBLE_EQ(actor->life, 600);
}

TEST_F(ActorTest, anAuraRenewsRegenerationOnActiveHeroes) {
    world().state = WorldContext::STATE_DUNGEON;
    auto first = partyHero(2, 2);
    auto second = partyHero(3, 3);
    auto resting = partyHero(4, 4);
    resting->active = false;
    // The resting hero is in the party list too, so it is the active flag that keeps the aura from
    // reaching it.
    player().heroes = {first, second, resting};
    first->buffs->add(ActorBuffs::AURA_LIFE, 1, 240);
    first->buffs->update();
    // One update of the bearer's buffs is enough to give regeneration to the bearer and to the
    // other active hero.
    EXPECT_TRUE(first->buffs->isActive(ActorBuffs::REGEN_LIFE));
    EXPECT_TRUE(second->buffs->isActive(ActorBuffs::REGEN_LIFE));
    EXPECT_FALSE(resting->buffs->isActive(ActorBuffs::REGEN_LIFE));
    EXPECT_TRUE(player().buffActive(ActorBuffs::AURA_LIFE));
}

TEST_F(ActorTest, actorsWithoutBehaviourPassEveryPath) {
    world().state = WorldContext::STATE_DUNGEON;
    // A plain Actor has no ai, so each call below has to cope with a null behaviour. Most of them
    // pass simply by returning.
    auto statue = figures().make<Actor>("statue", 2, 2);
    auto hero = partyHero(3, 2);
    ASSERT_EQ(statue->ai, nullptr);
    // A high counter keeps the 100-frame wait from ending moveRandom early, before it gets to the
    // missing behaviour.
    statue->lastMoveRandom = 500;
    statue->update();
    statue->moveRandom();
    statue->startAttack(hero);
    statue->executeAttack();
    statue->stun();
    statue->knockback(hero.get(), 1);
    statue->knockback();
    hero->knockback(statue.get(), 1);
    statue->knockbackBounce();
    statue->flee();
    statue->updateLOS();
    statue->hurt(*hero);
    hero->hurt(*statue);
    statue->damage(5);
    statue->heal(5);
    statue->say("hello");
    statue->express("hey");
    statue->shootBullet();
    statue->levelUp();
    statue->die(hero.get());
    statue->revive();
    EXPECT_FALSE(statue->dead);
    EXPECT_EQ(statue->targetType(), "");
}

TEST_F(ActorTest, sayShowsABubbleThatGoesAfterThreeAndAHalfSeconds) {
    auto actor = fighter(2, 2);
    std::size_t before = world().tooltipList.size();
    auto bubble = actor->say("Hello*THERE");
    ASSERT_EQ(world().tooltipList.size(), before + 1);
    EXPECT_EQ(world().tooltipList.back(), bubble);
    EXPECT_FALSE(bubble->dueRemove);
    // Centred over the actor, and it takes no touches.
    EXPECT_DOUBLE_EQ(bubble->fieldBig->x, 7 - 78);
    EXPECT_FALSE(bubble->holder->touchable);
    // This moves only the delay clock, with no update of the actor, so the bubble's end hangs on a
    // timed call. The bubble is marked for removal, not destroyed.
    seconds(3.5);
    EXPECT_TRUE(bubble->dueRemove);
    // Passing false leaves out the timed removal, and the bubble stays after 10 seconds.
    auto kept = actor->say("stay", false);
    seconds(10);
    EXPECT_FALSE(kept->dueRemove);
    actor->express("petrified!");
    EXPECT_EQ(world().messageList.back()->field->text, "PETRIFIED!");
}

TEST_F(ActorTest, fleeingStartsBelowFortyPercentOnce) {
    auto coward = fighter(2, 2, 10, 100);
    coward->ai->addModule("flee");
    auto brute = partyHero(3, 2, 35);
    coward->ai->attackTarget = brute;
    // The first hit leaves 100 - 35 = 65 life, above the limit of 40. The second leaves 30 and
    // starts the flight.
    coward->hurt(*brute);
    EXPECT_NE(coward->ai->state, AI::STATE_FLEE);
    // Set by hand so the checks can show that starting to flee drops the attack, the target and
    // the search counter.
    coward->attacking = true;
    coward->ai->lastSearch = 4;
    coward->hurt(*brute);
    EXPECT_EQ(coward->ai->state, AI::STATE_FLEE);
    EXPECT_FALSE(coward->attacking);
    EXPECT_EQ(coward->ai->target(), nullptr);
    EXPECT_EQ(coward->ai->lastSearch, 0);
    // A cool-down holds it back.
    auto other = fighter(5, 5, 10, 100);
    other->ai->addModule("flee");
    other->ai->fleeCd = 3;
    // 30 life would be low enough to flee, so only the cool-down of 3 explains why the state does
    // not change.
    other->damage(70);
    EXPECT_NE(other->ai->state, AI::STATE_FLEE);
}

TEST_F(ActorTest, aVanishedTargetEndsTheWindUpQuietly) {
    auto attacker = partyHero(2, 2, 30);
    auto target = fighter(3, 2, 10, 100);
    attacker->startAttack(target);
    target->remove();
    // The test gives up its own shared_ptr as well, so the attacker has to cope with a target that
    // is gone, not just dead or far away.
    target.reset();
    std::size_t before = world().messageList.size();
    attacker->update();
    EXPECT_FALSE(attacker->attacking);
    // Unlike a target that walked out of range, a vanished one brings up no "miss" message.
    EXPECT_EQ(world().messageList.size(), before);
    // Raising the flag by hand tests executeAttack on its own: it must clear the flag without
    // counting an attack.
    attacker->attacking = true;
    attacker->executeAttack();
    EXPECT_FALSE(attacker->attacking);
    EXPECT_DOUBLE_EQ(attacker->totalAttacks, 0);
}

TEST_F(ActorTest, damagePerSecondAndPeriodicEffectsFromTheRow) {
    auto actor = fighter(2, 2);
    // The critical values go on the data row while damage and speed go on the stats, because
    // getDPS draws on both.
    actor->data["critChance"] = 50;
    actor->data["critDamage"] = 100;
    actor->stats->attackDamage = 10;
    actor->stats->attackSpeed = 2;
    EXPECT_DOUBLE_EQ(actor->getDPS(), 25);
    // The pattern is looked up by its id, so it must be in the world's data first. Its spread of 3
    // triples the result from 25 to 75.
    world().data.bulletPatterns.data.push_back({{"id", "spread3"}, {"spread", 3}});
    actor->stats->bulletPattern = "spread3";
    EXPECT_DOUBLE_EQ(actor->getDPS(), 75);
    // The second entry is a string and not an object, so setEffects skips it and one effect
    // remains.
    actor->data["effects"] = {{{"type", "heal"}, {"amount", 5}, {"coolDown", 60}}, "junk"};
    actor->setEffects();
    ASSERT_EQ(actor->effectList.size(), 1u);
    const Effect& effect = *actor->effectList.front();
    EXPECT_EQ(effect.type, "heal");
    EXPECT_DOUBLE_EQ(effect.amount, 5);
    EXPECT_EQ(effect.coolDown, 60);
}

TEST_F(ActorTest, fogLiftsWithinTheDiamondAndShowsWhoStandsThere) {
    auto looker = fighter(5, 5);
    auto lurker = fighter(6, 6);
    auto statue = figures().make<Actor>("statue", 1, 1);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            // The whole floor is covered by hand first, so a cell found uncovered later was lifted
            // by updateLOS.
            tiles().getTileAt(x, y)->hidden = true;
            tiles().getTileAt(x, y)->image->visible = false;
        }
    lurker->image->visible = false;
    looker->updateLOS(3);
    struct Case {
        int x, y;
        bool hidden;
    };
    // A cell is lifted when its distance in x plus its distance in y is below 3. (7,5) and (6,6)
    // are 2 away and open up, while (8,5), (7,6) and (5,2) are 3 away and stay hidden.
    const Case cases[] = {{5, 5, false}, {6, 5, false}, {7, 5, false}, {6, 6, false},
                          {8, 5, true},  {7, 6, true},  {5, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(tiles().getTileAt(c.x, c.y)->hidden, c.hidden);
    }
    TileEntity& lifted = *tiles().getTileAt(7, 5);
    // A lifted tile begins fully transparent, slightly turned and one unit off its place at 5 x 32
    // = 160, not in its final look.
    EXPECT_DOUBLE_EQ(lifted.image->alpha, 0);
    EXPECT_DOUBLE_EQ(lifted.image->rotation, -0.075);
    EXPECT_DOUBLE_EQ(lifted.image->y, 5 * 32 - 1);
    EXPECT_TRUE(lurker->image->visible);
    // Without a behaviour only the own cell is lifted.
    statue->updateLOS();
    EXPECT_FALSE(tiles().getTileAt(1, 1)->hidden);
    EXPECT_TRUE(tiles().getTileAt(2, 1)->hidden);
}

TEST_F(ActorTest, anEffectMayLeaveTheListWhileTheListIsWalked) {
    // An effect that takes itself out on its first update and counts the updates it saw.
    class OneShot : public Effect {
    public:
        // The counter belongs to the test and is held by reference, so it can still be read after
        // the effects are gone.
        OneShot(Actor* owner, int& runs) : Effect(owner, {}, "oneShot", 0, 0), runs(runs) {}
        void update() override {
            ++runs;
            // After this call the object still writes to its own type, so remove must not destroy
            // it at once.
            actor->effectList.remove(this);
            type = "done";  // still alive until the walk is over
        }
        int& runs;
    };
    auto actor = fighter(2, 2);
    int runs = 0;
    actor->effectList.add(std::make_unique<OneShot>(actor.get(), runs));
    actor->effectList.add(std::make_unique<OneShot>(actor.get(), runs));
    actor->update();
    // The second effect must run in the same walk. A plain index walk would step over it once the
    // first had left, and the count would be 1.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(actor->effectList.empty());
    actor->update();
    EXPECT_EQ(runs, 2);
}
