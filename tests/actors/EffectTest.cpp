/*
 * Casts effects built from small JSON rows and checks what each cast leaves behind: life lost or
 * gained, buffs, new figures, counters, speech or a change of floor. A test places figures through
 * the fixture, builds a row with record, and constructs an Effect from its actor, the row, a
 * strength and a number of frames to sleep. It then either calls cast directly and reads the
 * result, or puts the effect on the actor's list and lets updateEffects count the frames down.
 * Figures, the player and the builder's running totals are shared within a test, so sizes and
 * totals are noted before a cast and compared after it. The last test casts nothing and checks how
 * the effect kinds are split between EffectCombat and EffectWorld.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "actors/ActorTestSupport.h"
#include "actors/Effect.h"
#include "actors/EffectCombat.h"
#include "actors/EffectWorld.h"
#include "actors/Speech.h"
#include "base/Embed.h"
#include "support/WorldBuilder.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

namespace {

using nlohmann::json;

class EffectTest : public ActorFixture {
protected:
    // Besides what partyHero sets up, the hero joins player().heroes. The invader test makes its
    // invader with hero(..., true) instead, which leaves it out of that list.
    std::shared_ptr<Hero> member(int x, int y) {
        auto figure = partyHero(x, y);
        player().heroes.push_back(figure);
        return figure;
    }
    // The kind doubles as the row's id. An empty filter leaves the "filter" key out altogether
    // instead of storing an empty text, so such a row looks like one that has no filter.
    static json record(const std::string& kind, const std::string& target = "self",
                       const std::string& filter = "") {
        json row = {{"id", kind}, {"target", target}, {"effect", kind}};
        if (!filter.empty()) row["filter"] = filter;
        return row;
    }
    // Runs the actor's effect list for `frames` frames, noting the frames its life fell.
    std::vector<int> lifeDrops(Actor& actor, int frames) {
        std::vector<int> drops;
        // Frames count from 1, so a noted 30 means that life fell during the thirtieth
        // updateEffects call.
        for (int frame = 1; frame <= frames; ++frame) {
            // Life is compared around a single call, so two hits within one frame would be noted
            // once, and a frame in which life rises is not noted.
            double before = actor.life;
            actor.updateEffects();
            if (actor.life < before) drops.push_back(frame);
        }
        return drops;
    }
};

}  // namespace

// A strength of 60 is dealt as six hits of 10, one each 30 frames, which takes life from 1000 to
// 940. A seventh hit would fall on frame 210, beyond the 200 frames run here, so it is the empty
// list at the end that shows the dot has finished.
TEST_F(EffectTest, aDotDealsASixthSixTimesAndLeaves) {
    auto victim = fighter(3, 3, 10, 1000);
    // This effect lives on the stack and is not added to any list here, so the one entry found
    // after the cast was put on the victim's list by cast itself.
    Effect burn(victim.get(), record("dot"), 60, 0);
    EXPECT_TRUE(burn.cast());
    ASSERT_EQ(victim->effectList.size(), 1u);
    EXPECT_EQ(lifeDrops(*victim, 200), (std::vector<int>{30, 60, 90, 120, 150, 180}));
    EXPECT_DOUBLE_EQ(victim->life, 940);
    EXPECT_TRUE(victim->effectList.empty());
}

// The heal sleeps 600 frames before its first try. At full life there is nothing to heal, so the
// effect comes back after 20 frames instead of 600, which gives tries at 600, 620 and so on up to
// 700.
TEST_F(EffectTest, aHealAtFullLifeTriesAgainTwentyFramesLater) {
    auto hero = member(3, 3);
    json heal = record("heal");
    heal["percent"] = true;
    hero->effectList.add(std::make_unique<Effect>(hero.get(), heal, 5, 600));
    std::vector<int> casts;
    for (int frame = 1; frame <= 700; ++frame) {
        // While the effect waits its sleep falls, so a sleep that is higher after the call than
        // before marks a frame in which the effect took its turn and was set to wait again.
        int before = hero->effectList[0]->sleep;
        hero->updateEffects();
        if (hero->effectList[0]->sleep > before) casts.push_back(frame);
    }
    EXPECT_EQ(casts, (std::vector<int>{600, 620, 640, 660, 680, 700}));
    hero->life = 500;
    // The last try came on frame 700, so twenty more frames reach exactly the next one. With
    // "percent" set, the strength of 5 means 5 percent of the full 1000 life: 500 + 50 = 550. The
    // heal worked this time, so the full sleep of 600 is back.
    for (int frame = 0; frame < 20; ++frame) hero->updateEffects();
    EXPECT_DOUBLE_EQ(hero->life, 550);
    EXPECT_EQ(hero->effectList[0]->sleep, 600);
}

// With a range of 3 and the caster at (5, 5), a monster 3 cells away along x or along y is already
// out of reach. The one at (7, 7) is 2 away on both axes and is hit, although its two distances
// add up to 4, so the axes are not summed.
TEST_F(EffectTest, aRangedRecordSkipsTargetsAtItsRangeInEitherAxis) {
    auto caster = member(5, 5);
    struct Case {
        int x, y;
        bool reached;
    };
    const Case cases[] = {{8, 5, false}, {5, 2, false}, {7, 7, true}, {6, 5, true}};
    std::vector<std::shared_ptr<Enemy>> monsters;
    for (const Case& c : cases) monsters.push_back(fighter(c.x, c.y));
    // The filter "all" lets a single cast strike several monsters. Those in reach lose the
    // strength of 10, going from 1000 to 990, and the others keep their life.
    json hit = record("damage", "enemy", "all");
    hit["range"] = 3;
    Effect effect(caster.get(), hit, 10, 0);
    EXPECT_TRUE(effect.cast());
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(monsters[i]->life, cases[i].reached ? 990 : 1000);
    }
}

// The skeletons take their strength from the summoner: 500 life is half of its 1000 health, the
// attack damage of 70 is carried over whole, and the move speed of 2 becomes 2.2. That is why the
// necromancer's stats are set before the cast.
TEST_F(EffectTest, summonSkeleton2CallsUpFiveSkeletonsOnThePartySide) {
    world().data.enemies.data.push_back(monsterRowFor("skeleton", "summon", "common", 100));
    auto necro = member(4, 4);
    necro->stats->health = 1000;
    necro->stats->attackDamage = 70;
    necro->stats->moveSpeed = 2;
    std::size_t before = figures().heroes.size();
    Effect raise(necro.get(), record("summonSkeleton2"), 1, 0);
    EXPECT_TRUE(raise.cast());
    ASSERT_EQ(figures().heroes.size(), before + 5);
    std::vector<Actor*> seen;
    for (const auto& figure : figures().heroes) {
        if (figure == necro) continue;
        // The size check alone would pass if one skeleton were listed five times, so each pointer
        // is checked to be new.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), figure.get()), 0);
        seen.push_back(figure.get());
        EXPECT_DOUBLE_EQ(figure->lifeMax, 500);
        EXPECT_DOUBLE_EQ(figure->life, 500);
        EXPECT_DOUBLE_EQ(figure->stats->attackDamage, 70);
        EXPECT_DOUBLE_EQ(figure->stats->moveSpeed, 2.2);
        EXPECT_EQ(figure->posX, 4);
    }
}

// For an invader "friendly" means the monsters. The heal of 50 takes the ally from 200 to 250, the
// skeleton is listed among the enemies, and the "golden" effect is refused.
TEST_F(EffectTest, anInvadersHelpGoesToTheMonsterSide) {
    world().data.enemies.data.push_back(monsterRowFor("skeleton", "summon", "common", 100));
    auto party = member(2, 2);
    party->life = 100;
    auto invader = hero(6, 6, true);
    auto ally = fighter(6, 7);
    ally->life = 200;
    // Both candidates are set, and the party hero at 100 is even weaker than the ally at 200, so
    // choosing from the wrong side would show in both life checks.
    level().levelInfo->currentLowestHealthHero = party;
    level().levelInfo->currentLowestHealthEnemy = ally;
    json heal = record("heal", "friendly", "lowestHealth");
    Effect mend(invader.get(), heal, 50, 0);
    EXPECT_TRUE(mend.cast());
    EXPECT_DOUBLE_EQ(ally->life, 250);
    EXPECT_DOUBLE_EQ(party->life, 100);
    std::size_t partySide = figures().heroes.size();
    std::size_t monsters = figures().enemies.size();
    Effect raise(invader.get(), record("summonSkeleton"), 1, 0);
    EXPECT_TRUE(raise.cast());
    EXPECT_EQ(figures().heroes.size(), partySide);
    EXPECT_EQ(figures().enemies.size(), monsters + 1);
    Effect gold(invader.get(), record("golden"), 1, 0);
    EXPECT_FALSE(gold.cast());
}

// A "next" is refused on a boss floor, while "nextLevel", "draco" and "invade" are refused in an
// arena. A refused cast must also leave the floor and trip totals as they were.
TEST_F(EffectTest, travelAndFloorSkipsRespectTheRun) {
    auto hero = member(3, 3);
    struct Case {
        const char* kind;
        bool bossFloor, arena;
        bool success;
    };
    const Case cases[] = {{"next", false, false, true},      {"next", true, false, false},
                          {"nextLevel", false, true, false}, {"draco", false, false, true},
                          {"draco", false, true, false},     {"invade", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.bossFloor ? " boss" : "") + (c.arena ? " arena" : ""));
        level().levelInfo->bossFloor = c.bossFloor;
        builder.isArena = c.arena;
        // The totals in builder.areas keep growing over the cases, so each round compares with its
        // own starting values.
        int skips = builder.areas.floorSkips;
        int trips = builder.areas.dracoTrips + builder.areas.invadeTrips;
        Effect effect(hero.get(), record(c.kind), 1, 0);
        EXPECT_EQ(effect.cast(), c.success);
        // Floor skips and trips are added into one number. A success must move it by exactly 1,
        // but the sum does not tell which of the three totals moved.
        int moved =
            builder.areas.floorSkips - skips + builder.areas.dracoTrips + builder.areas.invadeTrips - trips;
        EXPECT_EQ(moved, c.success ? 1 : 0);
    }
    // Checked once after the loop, so it shows that the casts left the hero dizzy but not which of
    // them did it.
    EXPECT_TRUE(hero->buffs->isActive(ActorBuffs::DIZZY));
}

// The cast fails in both cases and the card comes back each time, hence two "usable_card" entries.
// The counter belongs to the case without ads alone: it stays at 1 when the second cast fails for
// the other reason.
TEST_F(EffectTest, theFlyerGivesItsCardBackAndSaysWhy) {
    auto hero = member(3, 3);
    Effect flyer(hero.get(), record("adOffer"), 1, 0);
    EXPECT_FALSE(flyer.cast());
    EXPECT_EQ(hero->lastSaid, "No ads available!*TRY AGAIN LATER");
    EXPECT_DOUBLE_EQ(player().counters["flyerUsedNoAds"], 1);
    // This buff is what switches the flyer to its second answer, so the first cast has to come
    // before it.
    hero->buffs->add(ActorBuffs::AD_WATCHED, 1, 3600);
    EXPECT_FALSE(flyer.cast());
    EXPECT_EQ(hero->lastSaid, "We just watched one!*TRY AGAIN LATER");
    EXPECT_DOUBLE_EQ(player().counters["flyerUsedNoAds"], 1);
    EXPECT_EQ(player().givenItems, (std::vector<std::string>{"usable_card", "usable_card"}));
}

// The cast returns false although it did something: it puts the game into the waiting state, notes
// "isSoulBound" as what the hand is looking for, and tells the player to pick an item.
TEST_F(EffectTest, aTargetingConsumableWaitsWithAHint) {
    auto hero = member(3, 3);
    Effect bind(hero.get(), record("soulBound"), 1, 0);
    EXPECT_FALSE(bind.cast());
    EXPECT_EQ(hero->lastSaid, "Click the equipment item you wish to Soulbind*");
    EXPECT_EQ(builder.areas.states, (std::vector<std::string>{WorldContext::STATE_WAIT}));
    EXPECT_EQ(player().handTargets, (std::vector<std::string>{"isSoulBound"}));
    // The tooltip list is read only after ten seconds have run, and must then hold a single hint.
    seconds(10);
    EXPECT_EQ(world().tooltipList.size(), 1u);
}

// The row's amount of 0.5 reaches the first three buffs, while "lightningBolts" and "repel" give 1
// whatever the row says. The strength of 7 passed to the constructor shows up in none of them.
TEST_F(EffectTest, buffKindsGiveTheirBuffAndFrames) {
    struct Case {
        const char* kind;
        const char* buff;
        double amount;
        int frames;
    };
    const Case cases[] = {{"quickness", ActorBuffs::ATTACK_SPEED, 0.5, 1200},
                          {"berserker2", ActorBuffs::BERSERKER, 0.5, 600},
                          {"stone", ActorBuffs::STONE_SKIN, 0.5, 240},
                          {"lightningBolts", ActorBuffs::LIGHTNING, 1, 60},
                          {"repel", ActorBuffs::REPEL, 1, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new hero each round keeps the buffs of one case out of the next.
        auto hero = member(3, 3);
        json row = record(c.kind);
        row["amount"] = 0.5;
        // The effect is a temporary that is gone at the end of this statement, so the buff read
        // below has to live in the hero's own buffs.
        Effect(hero.get(), row, 7, 0).cast();
        EXPECT_DOUBLE_EQ(hero->buffs->amount(c.buff), c.amount);
        EXPECT_EQ(hero->buffs->framesLeft(c.buff), c.frames);
    }
    auto regen = member(4, 4);
    EXPECT_TRUE(Effect(regen.get(), record("regenLife"), 1, 0).cast());
    // The same hero already has the regeneration from the line before, so a second cast is
    // refused.
    EXPECT_FALSE(Effect(regen.get(), record("regenLife"), 1, 0).cast());
}

// A boss row for the sandy dungeon is supplied, so the refusal comes from the missing rooms and
// not from an empty boss table.
TEST_F(EffectTest, spawnBossOnAMapWithoutRoomsDoesNothing) {
    world().data.bosses.data.push_back({{"id", "kraken"}, {"dungeon", "sandy"}, {"rarity", "legendary"}});
    auto hero = member(3, 3);
    std::size_t monsters = figures().enemies.size();
    EXPECT_FALSE(Effect(hero.get(), record("spawnBoss"), 1, 0).cast());
    EXPECT_EQ(figures().enemies.size(), monsters);
}

// Guards the walk in updateEffects against a list that changes under it. The rebuilder stands
// second, so the walk has already passed one entry when both are thrown out and two new ones take
// their places.
TEST_F(EffectTest, anEffectThatRebuildsItsListDuringTheWalkLeavesItWhole) {
    // An entry whose turn rebuilds the actor's list (as a stats update does for a hero).
    class Rebuilder : public Effect {
    public:
        explicit Rebuilder(Actor* owner) : Effect(owner, json::object(), 0, 0) {}
        // The clear takes the running entry itself off the list, yet the following lines still
        // read its actor member. This works only while the list keeps a removed entry alive until
        // its turn is over.
        void update() override {
            ++turns;
            actor->effectList.clear();
            actor->effectList.add(
                std::make_unique<Effect>(actor, json{{"target", "self"}, {"effect", "stun"}}, 0, 5));
            actor->effectList.add(
                std::make_unique<Effect>(actor, json{{"target", "self"}, {"effect", "stun"}}, 0, 5));
        }
        int turns = 0;
    };
    auto monster = fighter(3, 3);
    monster->effectList.add(std::make_unique<Effect>(monster.get(), json{{"target", "self"}}, 0, 5));
    monster->effectList.add(std::make_unique<Rebuilder>(monster.get()));
    monster->updateEffects();
    ASSERT_EQ(monster->effectList.size(), 2u);
    // A sleep of 5 on both new entries shows that neither had a turn in the walk that created it.
    // The next walk counts both down once, to 4.
    for (const auto& effect : monster->effectList) EXPECT_EQ(effect->sleep, 5);
    monster->updateEffects();
    for (const auto& effect : monster->effectList) EXPECT_EQ(effect->sleep, 4);
}

// The copy really appears, yet cast returns false, so a false result from this kind does not mean
// that nothing happened.
TEST_F(EffectTest, theMirrorStepsOutAtHalfStrengthAndNeverCountsAsASuccess) {
    world().data.heroes.data.push_back(
        {{"id", "warrior"}, {"name", "Warrior"}, {"health", 400}, {"attackDamage", 60}});
    auto hero = figures().make<Hero>(*world().data.heroes.findFirst({"id"}, {"warrior"}), 3, 3);
    hero->active = true;
    player().heroes.push_back(hero);
    std::size_t partySide = figures().heroes.size();
    Effect mirror(hero.get(), record("mirror"), 1, 0);
    EXPECT_FALSE(mirror.cast());
    EXPECT_EQ(hero->lastSaid, "The reflection*STEPS OUT!");
    ASSERT_EQ(figures().heroes.size(), partySide + 1);
    const auto& copy = figures().heroes.back();
    EXPECT_EQ(copy->posX, 3);
    // The copy is measured against the hero's present stats and not against the 400 and 60 of the
    // row, so the check holds even if making a hero changes the row's numbers.
    EXPECT_DOUBLE_EQ(copy->stats->health, hero->stats->health / 2);
    EXPECT_DOUBLE_EQ(copy->stats->attackDamage, hero->stats->attackDamage / 2);
    EXPECT_DOUBLE_EQ(copy->life, copy->lifeMax);
    EXPECT_DOUBLE_EQ(copy->lifeMax, copy->stats->health);
}

TEST(EffectKinds, everyKindActsThroughExactlyOnePart) {
    WorldBuilder builder(1, false);
    // The kinds of the shipped rows, and those the interpreter knows that no row names yet.
    std::set<std::string> kinds{"kill", "summonRats", "teleport", "boss", "next", "reset", "regenLife"};
    for (const auto& row : builder.data->effects.data) kinds.insert(row.value("effect", ""));
    for (const auto& [type, entry] : builder.data->json.at("Effects").items())
        kinds.insert(entry.value("effect", ""));
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        // The sum tells both mistakes apart: 2 means that the two parts claim the same kind, 0
        // that neither knows it.
        int parts = (EffectCombat::kindOf(kind) ? 1 : 0) + (EffectWorld::kindOf(kind) ? 1 : 0);
        // These two kinds are expected in neither part. Once a part handles one of them, its name
        // has to leave this line or the test fails.
        bool inert = kind == "bossRush" || kind == "oldOverworld";
        EXPECT_EQ(parts, inert ? 0 : 1);
    }
}
