/*
 * Checks how much life a blow, a direct loss or a heal moves, and what follows from it: death,
 * experience, gold, messages, sounds and records. A hit goes through hurt, where the attacker's
 * stats and the target's modules and buffs change the amount, while damage takes a plain number.
 * Both may end in die, which pays experience to a killer. Many targets get far more life than the
 * hit, so the life lost reads back as the result. Stats and life are often written straight into
 * an actor after it is made, just before the call under test.
 */
#include <gtest/gtest.h>

#include "actors/ActorTestSupport.h"
#include "actors/Item.h"
#include "actors/Message.h"
#include "actors/Summon.h"
#include "base/Embed.h"
#include "platform/engine/TextField.h"
#include "world/SpriteEntityManager.h"

namespace {

class ActorDamageTest : public ActorFixture {};

// Returns the text of the last message of that colour in list order, or an empty string when there
// is none.
std::string lastNumber(WorldContext& world, std::uint32_t color) {
    std::string text;
    for (const auto& message : world.messageList)
        if (message->color() == color) text = message->field->text;
    return text;
}

}  // namespace

TEST_F(ActorDamageTest, hitPipelineCases) {
    struct Case {
        const char* name;
        bool critical;
        const char* targetModules;
        const char* targetBuff;
        double expected;
    };
    // The blocks multiply instead of adding up: 100 * 0.9 * 0.8 = 72, not 70. The critical bonus
    // is 50 percent of the hit, and the berserker target turns it into 100 percent, hence 200.
    const Case cases[] = {
        {"plain", false, "", "", 100},
        {"block10 and block20 multiply", false, "block10*block20", "", 72},
        {"critical adds 50 percent", true, "", "", 150},
        {"critical on a berserker doubles the bonus", true, "", "berserker", 200},
        {"protection halves", false, "", "protection", 50},
        {"all blocks", false, "block5*block15*block25*block30*block35", "",
         100 * 0.95 * 0.85 * 0.75 * 0.7 * 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto attacker = partyHero(1, 1, 100);
        attacker->stats->critDamage = 50;
        attacker->critical = c.critical;
        auto target = fighter(2, 1, 10, 10000);
        std::string modules = c.targetModules;
        // Splits the names at each star. For "block10*block20" the first pass takes 7 characters
        // and moves start to 8; the second finds no star, takes the rest and sets start to npos,
        // which ends the loop. An empty list skips the loop, so no module with an empty name is
        // added.
        for (std::size_t start = 0; !modules.empty() && start != std::string::npos;) {
            std::size_t star = modules.find('*', start);
            target->ai->addModule(modules.substr(start, star == std::string::npos ? star : star - start));
            start = star == std::string::npos ? star : star + 1;
        }
        // Tests the first character, so an empty name adds no buff.
        if (*c.targetBuff) target->buffs->add(c.targetBuff, 0.5, 100);
        target->hurt(*attacker);
        EXPECT_NEAR(10000 - target->life, c.expected, 1e-9);
        // The next case puts a new pair on the same two cells, so the old pair has to go first.
        attacker->remove();
        target->remove();
    }
}

TEST_F(ActorDamageTest, attackerBonusesAndHeroOnHero) {
    auto attacker = partyHero(1, 1, 100);
    auto target = fighter(2, 1, 10, 10000);
    attacker->buffs->add(ActorBuffs::ATTACK_DAMAGE, 0.5, 10);
    attacker->buffs->add(ActorBuffs::DAMAGE, 0.6, 10);
    target->hurt(*attacker);
    // The two buffs multiply: 100 * 1.5 * 1.6 = 240, where adding them would give 210.
    EXPECT_NEAR(10000 - target->life, 100 * 1.5 * 1.6, 1e-9);
    // A hero hitting a hero deals 0.3 of the hit.
    auto invader = hero(3, 3, true);
    invader->lifeMax = invader->life = 1000;
    auto plain = partyHero(4, 4, 100);
    invader->hurt(*plain);
    EXPECT_NEAR(invader->life, 970, 1e-9);
}

TEST_F(ActorDamageTest, anImmuneActorTakesZeroAndShowsIt) {
    auto attacker = partyHero(1, 1, 100);
    auto target = fighter(2, 1, 10, 500);
    target->invul = 5;
    target->hurt(*attacker);
    EXPECT_DOUBLE_EQ(target->life, 500);
    // The hit is still reported while the target is immune, with the reduced amount as its text.
    EXPECT_EQ(lastNumber(world(), Message::COLOR_DAMAGE), "0");
    // Direct damage respects the immunity as well.
    target->damage(50);
    EXPECT_DOUBLE_EQ(target->life, 500);
}

TEST_F(ActorDamageTest, oneHitGuardKeepsANearlyFullHeroAlive) {
    struct Case {
        double life;
        bool survives;
    };
    // The blow of 5000 is lethal in all four cases, so only the life before it decides. The guard
    // works at 950 of 1000 but not at 900. A guarded hero keeps 1 life and gets 30 of invul, which
    // would also stop a second blow right after.
    const Case cases[] = {{1000, true}, {950, true}, {900, false}, {850, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        auto brute = fighter(1, 1, 5000);
        auto victim = partyHero(2, 1, 10, 1000);
        victim->life = c.life;
        victim->hurt(*brute);
        EXPECT_EQ(!victim->dead, c.survives);
        if (c.survives) {
            EXPECT_DOUBLE_EQ(victim->life, 1);
            EXPECT_EQ(victim->invul, 30);
        }
        brute->remove();
        victim->remove();
    }
}

TEST_F(ActorDamageTest, uniqueBlocksWhileAnotherMonsterLives) {
    auto attacker = partyHero(1, 1, 100);
    auto boss = fighter(2, 1, 10, 1000);
    boss->ai->addModule("unique");
    auto minion = fighter(5, 5, 10, 1000);
    boss->hurt(*attacker);
    boss->damage(10);
    // Neither the hit nor the direct damage got through while the minion lived.
    EXPECT_DOUBLE_EQ(boss->life, 1000);
    // A dead monster stays on the map for a while, so the boss loses its cover through the death
    // itself and not through the removal of the body.
    minion->die();
    boss->hurt(*attacker);
    EXPECT_DOUBLE_EQ(boss->life, 900);
}

TEST_F(ActorDamageTest, negativeLifeStealHurtsAndCanKillTheAttacker) {
    auto attacker = fighter(1, 1, 500, 100);
    // Life steal is a percentage of the damage dealt: 10 percent of 500 costs the attacker 50 of
    // its 100 life.
    attacker->stats->lifeSteal = -10;
    auto victim = partyHero(2, 1, 10, 100000);
    victim->life = 50000;  // below the one-hit guard
    attacker->level = 3;
    victim->hurt(*attacker);
    EXPECT_DOUBLE_EQ(attacker->life, 50);
    attacker->experience = 0;
    // Now 10 percent of 1000 is 100, more than the 50 life left, so the blow kills its own
    // attacker.
    attacker->stats->attackDamage = 1000;
    victim->hurt(*attacker);
    EXPECT_TRUE(attacker->dead);
    // It dies of its own blow and gains its own kill experience (level 3, ascension 0).
    EXPECT_EQ(attacker->experience, 6);
    // Positive life steal heals without sound.
    auto healer = partyHero(5, 5, 200, 1000);
    healer->life = 500;
    healer->stats->lifeSteal = 10;
    auto dummy = fighter(6, 5, 1, 100000);
    dummy->hurt(*healer);
    // 10 percent of the 200 dealt is 20, added to 500.
    EXPECT_DOUBLE_EQ(healer->life, 520);
}

TEST_F(ActorDamageTest, directDamageNeverKillsWithoutAnAttacker) {
    auto target = fighter(2, 2, 10, 100);
    target->damage(150);
    // Without an attacker, life may drop to zero or below while the dead flag stays false. Code
    // that needs to know whether an actor is dead must read the flag and not the life.
    EXPECT_LE(target->life, 0);
    EXPECT_FALSE(target->dead);
    target->damage(10, true);
    // Life is not clamped at zero: 100 - 150 - 10 = -60.
    EXPECT_DOUBLE_EQ(target->life, -60);
    auto killer = partyHero(3, 3);
    target->life = 5;
    // The same call with a killer does lead to death once life runs out.
    target->damage(10, false, killer.get());
    EXPECT_TRUE(target->dead);
}

TEST_F(ActorDamageTest, killExperienceAndLevels) {
    struct Case {
        int ascension;
        int level;
        int experience;
    };
    // The results follow 2 * level * (ascension + 1) squared. For level 10 at ascension 2 that is
    // 2 * 10 * 9 = 180.
    const Case cases[] = {{0, 1, 2}, {2, 10, 180}, {1, 5, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ascension * 100 + c.level);
        // Must be set before the death, because the experience is worked out when the victim dies.
        player().resetLevel = c.ascension;
        auto victim = fighter(2, 2);
        victim->level = c.level;
        auto killer = partyHero(3, 3);
        killer->level = 1000;  // no level-up spends the experience
        victim->die(killer.get());
        EXPECT_EQ(killer->experience, c.experience);
        killer->remove();
    }
    player().resetLevel = 0;
}

TEST_F(ActorDamageTest, levelUpSpendsExperienceAtTheNewLevel) {
    // A pet levels as the actor does (a monster's earned level-up is always one level).
    auto actor = pet(2, 2);
    actor->level = 1;
    actor->experience = 100;
    // Three levels at once cost 54 of the 100 experience.
    actor->levelUp(3);
    EXPECT_EQ(actor->level, 4);
    EXPECT_EQ(actor->experience, 46);
    // With false as second argument the levels are free.
    actor->levelUp(2, false);
    EXPECT_EQ(actor->level, 6);
    EXPECT_EQ(actor->experience, 46);
    struct Case {
        int level;
        int experience;
        int newLevel;
        int left;
    };
    // Reaching a level needs more than it costs. At level 1, 20 experience is not enough, yet 25
    // is, and then just 12 are spent. One call can climb several levels: 1000 experience leads
    // from 1 to 16 and leaves 99.
    const Case cases[] = {{1, 25, 2, 13}, {2, 30, 3, 15}, {1, 20, 1, 20}, {1, 1000, 16, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experience);
        actor->level = c.level;
        actor->experience = c.experience;
        actor->checkLevelUp();
        EXPECT_EQ(actor->level, c.newLevel);
        EXPECT_EQ(actor->experience, c.left);
    }
}

TEST_F(ActorDamageTest, healingCapsAndShowsTheFullAmount) {
    auto actor = fighter(2, 2, 10, 500);
    actor->life = 450;
    // With true the amount is a percentage of the maximum: 20 percent of 500 is 100. Just 50 fits
    // under the cap, but the message shows the whole 100.
    actor->heal(20, true);
    EXPECT_DOUBLE_EQ(actor->life, 500);
    EXPECT_EQ(lastNumber(world(), Message::COLOR_HEAL), "100");
    actor->die();
    // Death set life to 0, and healing does not bring a dead actor back; that takes revive.
    actor->heal(100);
    EXPECT_DOUBLE_EQ(actor->life, 0);
}

TEST_F(ActorDamageTest, deadMonstersLeaveTheMapAndHeroesStay) {
    auto rat = fighter(2, 2);
    auto partner = partyHero(3, 3);
    rat->die();
    partner->die();
    EXPECT_TRUE(rat->onMap());
    // The body is removed between 1.2 and 1.3 seconds after death, so the two waits bracket that
    // moment.
    seconds(1.2);
    EXPECT_TRUE(rat->onMap());
    seconds(0.1);
    EXPECT_FALSE(rat->onMap());
    EXPECT_TRUE(partner->onMap());
    // A monster revived in time stays.
    auto lucky = fighter(4, 4);
    lucky->die();
    lucky->revive();
    // Well past the removal time, so a removal still pending from the death would show here.
    seconds(2);
    EXPECT_TRUE(lucky->onMap());
    EXPECT_DOUBLE_EQ(lucky->life, lucky->lifeMax);
    EXPECT_FALSE(lucky->dead);
}

TEST_F(ActorDamageTest, goldFallsOnTheOnlyFreeNeighbourOrTheOwnCell) {
    // Supplies the item row whose name is checked on the dropped gold below.
    world().data.items.data.push_back({{"id", "gold"}, {"name", "Gold"}, {"type", "gold"}});
    tiles().clear();
    layFloor(1, 1, 3, 1);  // a corridor of three cells
    auto rat = monster(1, 1);
    // From column 1 the corridor has a single neighbour, column 2. Five drops landing there show
    // that gold already on a cell does not make it taken.
    for (int i = 0; i < 5; ++i) rat->dropGold();
    ASSERT_EQ(figures().items.size(), 5u);
    for (const auto& gold : figures().items) {
        EXPECT_EQ(gold->posX, 2);
        EXPECT_EQ(gold->posY, 1);
        EXPECT_TRUE(gold->isFloorItem());
        EXPECT_EQ(gold->data.value("name", ""), "Gold");
    }
    tiles().clear();
    // A single cell with no floor around it leaves no neighbour to choose.
    layFloor(7, 7, 1, 1);
    auto alone = monster(7, 7);
    alone->dropGold();
    ASSERT_EQ(figures().items.size(), 6u);
    EXPECT_EQ(figures().items.back()->posX, 7);
    EXPECT_EQ(figures().items.back()->posY, 7);
}

TEST_F(ActorDamageTest, redirectHeroTakesSeventyPercent) {
    auto hurtHero = partyHero(1, 1, 10, 100000);
    auto shield = partyHero(3, 1, 10, 1000);
    shield->ai->addModule("redirect");
    player().heroes = {hurtHero, shield};
    // Half of the maximum keeps the one-hit guard out of the result.
    hurtHero->life = 50000;
    auto brute = fighter(2, 2, 100);
    hurtHero->hurt(*brute);
    // The blow of 100 is split in two: 30 stays with the hero who was hit and 70 goes to the one
    // with the redirect module.
    EXPECT_NEAR(hurtHero->life, 50000 - 30, 1e-9);
    EXPECT_NEAR(shield->life, 1000 - 70, 1e-9);
    // Without enough life the guard does not take the share.
    shield->life = 60;
    // The share of 70 exceeds the 60 life left, so the whole 100 lands on the first hero: 50000 -
    // 30 - 100.
    hurtHero->hurt(*brute);
    EXPECT_NEAR(hurtHero->life, 50000 - 130, 1e-9);
}

TEST_F(ActorDamageTest, hitsAskForShakeFlashSoundsAndRecords) {
    auto attacker = partyHero(1, 1, 100);
    attacker->stats->critDamage = 50;
    auto target = fighter(2, 1, 10, 100000);
    attacker->startAttack(target);
    attacker->critical = true;
    // Cleared after the attack has started, so the list holds just the sounds of the blow itself.
    builder.sound.asked.clear();
    attacker->executeAttack();
    EXPECT_EQ(builder.camera.lastShake, (std::pair<int, double>{5, 7}));
    EXPECT_EQ(builder.camera.flashes, 1);
    EXPECT_EQ(builder.sound.asked, (std::vector<std::string>{"sfx hit"}));
    // The record takes the critical amount, 100 * 1.5, and not the base damage.
    EXPECT_DOUBLE_EQ(player().records["maxDamage"], 150);
    EXPECT_DOUBLE_EQ(player().monsterDamage, 150);
    // The critical flag is used up by the blow, so it does not carry over to the next one.
    EXPECT_FALSE(attacker->critical);
    // Direct damage freezes the world for a frame and counts for the meter, not the record.
    target->damage(1000);
    EXPECT_EQ(world().sleep, 1);
    EXPECT_DOUBLE_EQ(player().records["maxDamage"], 150);
    // The meter adds up: 150 from the hit and 1000 from the direct damage.
    EXPECT_DOUBLE_EQ(player().monsterDamage, 1150);
    attacker->life = 10;
    attacker->heal(40);
    EXPECT_DOUBLE_EQ(player().records["maxHeal"], 40);
    // A monster dies with its sound in a dungeon; a pet falls silently.
    world().state = WorldContext::STATE_DUNGEON;
    builder.sound.asked.clear();
    target->die();
    pet(5, 5)->die();
    EXPECT_EQ(builder.sound.asked, (std::vector<std::string>{"sfx die"}));
}

TEST_F(ActorDamageTest, heroBonusesFromWisdom) {
    player().wisdomBonus = {{"damage", 10}, {"critDamage", 100}, {"attackSpeed", 100}};
    auto attacker = partyHero(1, 1, 100);
    attacker->stats->critDamage = 50;
    attacker->stats->attackSpeed = 0.4;
    attacker->critical = true;
    auto target = fighter(2, 1, 10, 100000);
    target->hurt(*attacker);
    // 100 + 10 percent, then the critical bonus 0.5 doubled by wisdom on the plain 100.
    EXPECT_NEAR(100000 - target->life, 110 + 100, 1e-9);
    // The wind-up is 24 frames divided by attack speed. Wisdom doubles 0.4 to 0.8, so 24 / 0.8 =
    // 30, while the monster below stays at 24 / 0.4 = 60.
    EXPECT_EQ(attacker->windUpPause(), 30);
    EXPECT_EQ(attacker->recoveryPause(), 50);
    // Monsters take no wisdom.
    auto monster = fighter(3, 3, 100);
    monster->stats->attackSpeed = 0.4;
    EXPECT_EQ(monster->windUpPause(), 60);
}

TEST_F(ActorDamageTest, monstersLoadTheirRowScaledByAscensionAndHeroesDoNot) {
    struct Case {
        int ascension;
        double attack;
        double health;
    };
    // Both the monster and the hero start from 45 health and 15 attack, so a difference between
    // them comes from the scaling of monsters.
    const Case cases[] = {{0, 82, 247.05}, {1, 852, 426.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ascension);
        // Set before the monster is made, because its stats are already scaled when the
        // constructor is done.
        player().resetLevel = c.ascension;
        nlohmann::json row = monsterRowFor("rat", "sandy", "common", 45);
        row["attackDamage"] = 15;
        auto rat = figures().make<Enemy>(row, 3, 3);
        EXPECT_DOUBLE_EQ(rat->stats->attackDamage, c.attack);
        EXPECT_NEAR(rat->stats->health, c.health, 1e-9);
        EXPECT_NEAR(rat->lifeMax, c.health, 1e-9);
        EXPECT_NEAR(rat->life, c.health, 1e-9);
        auto warrior = figures().make<Hero>(
            nlohmann::json{{"id", "warrior"}, {"health", 45}, {"attackDamage", 15}}, 4, 4);
        EXPECT_DOUBLE_EQ(warrior->stats->attackDamage, 15);
        EXPECT_DOUBLE_EQ(warrior->lifeMax, 45);
    }
    player().resetLevel = 0;
}
