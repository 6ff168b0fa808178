/*
 * Checks how an actor's behaviour decides, one wake-up at a time, on an open floor with no engine
 * running. A test places figures through the fixture, writes the state, goal, counters or modules
 * that matter straight into the behaviour, lets it decide once, and reads back its state, move
 * target, position or pause. Some tests skip the wake-up and call the target search, the view
 * checks or the pause calculations directly. The player's side, the HUD and the area changes are
 * the fixture's substitutes, whose flags and counters serve both as input and as evidence. Game
 * state and run flags are shared through the world context, so a test that changes them mid-way
 * puts them back before the steps that rely on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "actors/Message.h"
#include "actors/Summon.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "support/WorldFixture.h"
#include "world/LevelManager.h"
#include "world/PathHelper.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

namespace {

// A 20 x 20 open floor at the top left (laid in the hub, so nothing is fogged); tests that
// need the dungeon switch the state afterwards.
class AITest : public WorldFixture {
protected:
    // The floor covers columns and rows 1 to 20, so a goal such as (30, 30) used below lies off it
    // and has no path. The path map lists the blocking tile kinds: with walls alone, doors can be
    // walked through. Tiles that a test lays later need the map rebuilt before they count for
    // paths.
    AITest() {
        level().roomList.clear();
        layFloor(1, 1, 20, 20);
        tiles().getPathMap({TileEntityManager::TILE_WALL});
    }

    // Clears the pause that the last step left in `sleep`, then wakes the behaviour directly. Each
    // call therefore stands for one decision, whatever the figure's speed, and tests can count
    // wake-ups by counting calls.
    void decide(Actor& figure) {
        figure.sleep = 0;
        figure.ai->wakeUp();
    }

    // The roster hero at `index` (the roster grows to it), active, placed on (x, y).
    Hero& rosterHero(std::size_t index, int x, int y) {
        // The roster holds shared pointers, so a reference returned by an earlier call stays valid
        // when a later call grows the vector. Fill-in heroes start on (1, 1), and the wanted one
        // is then moved to its cell.
        auto& roster = player().heroes;
        while (roster.size() <= index) roster.push_back(hero(1, 1));
        Hero& member = *roster[index];
        member.active = true;
        member.addTo(x, y);
        return member;
    }
};

// The place is a base row chosen by the hub layout plus an offset chosen by the roster index. For
// "primordial" and index 4 that is column 14 and row 16 - 1 = 15. The door target is reset first
// because a tapped door would take precedence over these places.
TEST_F(AITest, heroesWalkToTheirHubPlacesByRosterIndex) {
    struct Case {
        std::string layout;
        int row;
    };
    const Case layouts[] = {{"", 15}, {"kingdom", 15}, {"primordial", 16}, {"burning", 17}};
    const int columns[] = {14, 15, 14, 15, 14, 15};
    const int rows[] = {0, 0, 1, 1, -1, -1};
    player().target.reset();
    for (const Case& c : layouts) {
        level().layout = c.layout;
        for (std::size_t index = 0; index < 6; ++index) {
            SCOPED_TRACE(c.layout + " roster " + std::to_string(index));
            Hero& hero = rosterHero(index, 5, 5);
            hero.ai->setState(AI::STATE_NEXT);
            decide(hero);
            ASSERT_TRUE(hero.ai->moveTarget);
            EXPECT_EQ(hero.ai->moveTarget->first, columns[index]);
            EXPECT_EQ(hero.ai->moveTarget->second, c.row + rows[index]);
            // It steps toward the place at once.
            EXPECT_NE(hero.posX * 100 + hero.posY, 505);
        }
    }
    // A hero outside the roster keeps its goal.
    auto stranger = hero(5, 5);
    // The stranger is created by the fixture but not put into the roster, so it has no index to
    // derive a place from, and the goal written here must survive the decision.
    stranger->ai->setState(AI::STATE_NEXT);
    stranger->ai->moveTarget = AI::Cell{9, 9};
    decide(*stranger);
    EXPECT_EQ(stranger->ai->moveTarget, (AI::Cell{9, 9}));
}

// Both heroes start one cell from the door at (6, 5), so one wake-up is enough to arrive. The door
// asks for active heroes, so the resting one gets no door target and falls back to the place of
// roster index 1, which is (15, 15).
TEST_F(AITest, aTappedHubDoorRunsItsActionOnlyForActiveHeroesWhenAsked) {
    int runs = 0;
    StandInPlayer& side = player();
    side.target = std::pair<int, int>{6, 5};
    side.arrival = [&runs] { ++runs; };
    side.targetRequireActive = true;
    Hero& active = rosterHero(0, 5, 5);
    Hero& resting = rosterHero(1, 5, 5);
    resting.active = false;
    for (Hero* hero : {&active, &resting}) {
        hero->ai->setState(AI::STATE_NEXT);
        decide(*hero);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(active.ai->moveTarget, (AI::Cell{6, 5}));
    EXPECT_EQ(resting.ai->moveTarget, (AI::Cell{15, 15}));
    // The stored arrival action captures the local `runs` by reference, so it must be dropped
    // before this test returns.
    side.clearTarget();
    side.targetRequireActive = false;
}

// The limit is exclusive: 1000 frames do nothing and 1001 skip the floor. The remaining rows keep
// the 1001 frames and change one condition each, so a failing row names the condition that broke.
// A skip must both reach the area interface once and show its message.
TEST_F(AITest, aStuckPartyHeroSkipsTheFloorAfterAThousandFrames) {
    struct Case {
        const char* name;
        int frames;
        const char* kind;
        const char* state;
        bool follow;
        bool skips;
    };
    const Case cases[] = {
        {"party hero, 1001 frames", 1001, "hero", WorldContext::STATE_DUNGEON, false, true},
        {"party hero, 1000 frames", 1000, "hero", WorldContext::STATE_DUNGEON, false, false},
        {"a follower never skips", 1001, "hero", WorldContext::STATE_DUNGEON, true, false},
        {"an invading hero never skips", 1001, "invader", WorldContext::STATE_DUNGEON, false, false},
        {"a pet never skips", 1001, "pet", WorldContext::STATE_DUNGEON, false, false},
        {"nor a hero in the hub", 1001, "hero", WorldContext::STATE_HUB, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figures().clear();
        world().messageList.clear();
        builder.areas.floorSkips = 0;
        std::shared_ptr<Actor> figure;
        if (std::string(c.kind) == "pet")
            figure = pet(5, 5);
        else
            figure = hero(5, 5, std::string(c.kind) == "invader");
        world().state = c.state;
        if (c.follow) figure->ai->addModule("follow");
        // Both counters get the same value, so the figure counts as having neither stepped nor
        // attacked for that long. They are written after the figure is built and just before its
        // only decision.
        figure->ai->lastStep = figure->ai->lastAttack = c.frames;
        decide(*figure);
        EXPECT_EQ(builder.areas.floorSkips, c.skips ? 1 : 0);
        bool said = false;
        for (const auto& message : world().messageList)
            if (message && message->field && message->field->text == AI::SKIP_FLOOR) said = true;
        EXPECT_EQ(said, c.skips);
        // Back to the hub, the state the fixture lays its floor in, so that the next case creates
        // its figure under the same conditions.
        world().state = WorldContext::STATE_HUB;
    }
}

// The expected step pauses fit 60 frames divided by the speed, with heroes and pets twice as fast
// while the boosts are on: speed 1 gives 60, or 30 boosted. Haste shortens the result, so speed 2
// with haste 0.5 gives 60 / 2 * 0.5 = 15. The pause stays between 1 and 240 frames in these cases,
// which keeps a zero or negative speed from dividing by zero or giving a negative wait.
TEST_F(AITest, stepAndAttackPausesFollowSpeedsBuffsAndDoors) {
    struct Case {
        const char* name;
        const char* kind;
        double moveSpeed;
        bool boosts;
        double speedBuff;
        double hasteBuff;
        int expected;
    };
    const Case cases[] = {
        {"hero, speed 1, boosts on", "hero", 1, true, 0, 0, 30},
        {"pet, speed 1, boosts on", "pet", 1, true, 0, 0, 30},
        {"monster, speed 1, boosts on", "monster", 1, true, 0, 0, 60},
        {"hero, speed 1, boosts off", "hero", 1, false, 0, 0, 60},
        {"hero, speed 15 and +8, boosts on", "hero", 15, true, 8, 0, 1},
        {"monster, speed 2, haste 0.5", "monster", 2, false, 0, 0.5, 15},
        {"a speed written to 0 stays bounded", "monster", 0, false, 0, 0, 240},
        {"a negative speed too", "monster", -3, false, 0, 0, 240},
    };
    Settings& settings = *builder.settings;
    // The table overwrites this setting for each case; the value found here is put back after the
    // loop.
    const bool boosts = settings.godPowers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figures().clear();
        std::shared_ptr<Actor> figure = std::string(c.kind) == "hero" ? std::shared_ptr<Actor>(hero(5, 5))
                                        : std::string(c.kind) == "pet"
                                            ? std::shared_ptr<Actor>(pet(5, 5))
                                            : std::shared_ptr<Actor>(monster(5, 5));
        settings.godPowers = c.boosts;
        figure->stats->moveSpeed = c.moveSpeed;
        if (c.speedBuff > 0) figure->buffs->add(ActorBuffs::SPEED, c.speedBuff, 100);
        if (c.hasteBuff > 0) figure->buffs->add(ActorBuffs::MOVE_SPEED, c.hasteBuff, 100);
        figure->ai->stepSleep();
        EXPECT_EQ(figure->sleep, c.expected);
    }
    settings.godPowers = boosts;

    // The next cell of the path is a door: 40 frames at any speed.
    figures().clear();
    tiles().addTile(TileEntityManager::TILE_DOOR, 6, 5);
    auto walker = hero(5, 5);
    walker->stats->moveSpeed = 15;
    // The path is written by hand, its first entry being the next cell, so no path search is
    // involved. At speed 15 an ordinary step would pause 4 frames at most, which makes the fixed
    // door pause easy to tell apart.
    walker->ai->pathHelper->path = {{6, 5}, {7, 5}};
    walker->ai->stepSleep();
    EXPECT_EQ(walker->sleep, AI::DOOR_STEP_SLEEP);

    // Attack speed 0.4: a wind-up of 60 and a recovery of 100; with a bow pattern 150 and 0.
    walker->stats->attackSpeed = 0.4;
    EXPECT_EQ(walker->ai->startAttackPause(), 60);
    EXPECT_EQ(walker->ai->executeAttackPause(), 100);
    // With a projectile the whole pause comes before the shot and none after it, so code that adds
    // the two parts must accept a recovery of 0.
    walker->stats->bulletPattern = "single";
    walker->stats->bullet = "arrow";
    EXPECT_EQ(walker->ai->startAttackPause(), 150);
    EXPECT_EQ(walker->ai->executeAttackPause(), 0);
}

// At a chance of 0.2, 2000 wake-ups give 400 searches on average with a standard deviation of
// about 18. The bounds of 300 and 500 lie more than five deviations away, so a correct build
// practically never fails by chance.
TEST_F(AITest, intelligenceIsTheChanceToLeaveIdle) {
    auto thinker = monster(5, 5);
    thinker->ai->addModule("stationary");
    thinker->stats->intelligence = 0.2;
    int searches = 0;
    for (int i = 0; i < 2000; ++i) {
        thinker->ai->setState(AI::STATE_IDLE);
        // State and counter are reset in every round so that each wake-up is an independent trial;
        // the stationary module keeps the monster on its cell meanwhile.
        thinker->lastMoveRandom = 0;
        decide(*thinker);
        if (thinker->ai->state == AI::STATE_SEARCH) ++searches;
    }
    EXPECT_GT(searches, 300);
    EXPECT_LT(searches, 500);
    // This hero gets a single wake-up and no retry, so the check relies on a hero's default
    // intelligence leaving no chance of staying idle.
    auto plain = hero(8, 8);
    plain->ai->setState(AI::STATE_IDLE);
    decide(*plain);
    EXPECT_EQ(plain->ai->state, AI::STATE_SEARCH);
}

// Looking has a side effect: a successful view check makes the hidden figure visible. Callers
// cannot treat it as a pure query.
TEST_F(AITest, sightAndReach) {
    auto seer = hero(5, 5);
    auto hidden = monster(5, 5);
    hidden->image->visible = false;
    EXPECT_TRUE(seer->ai->canView(*hidden));
    EXPECT_TRUE(hidden->image->visible);

    // A closed door blocks the path but not the view: in plain view counts as within reach.
    tiles().addTile(TileEntityManager::TILE_DOOR, 10, 10);
    // Walls off column 10 over the full height of the floor except for the door in row 10, leaving
    // that door as the one way between the two halves.
    for (int y = 1; y <= 20; ++y)
        if (y != 10) tiles().addTile(TileEntityManager::TILE_WALL, 10, y);
    auto left = hero(9, 10);
    auto right = monster(11, 10);
    // Rebuilt with doors listed as blocking too, so no path joins the two figures and the attack
    // check below can succeed through the view alone.
    tiles().getPathMap({TileEntityManager::TILE_WALL, TileEntityManager::TILE_DOOR});
    EXPECT_TRUE(left->ai->canAttack(*right));
    // A wall in the line of sight hides it.
    auto blocked = monster(11, 8);
    // The line from (9, 10) to (11, 8) passes through (10, 9), which is a wall.
    EXPECT_FALSE(left->ai->canView(*blocked));
    EXPECT_FALSE(left->ai->canAttack(*blocked));
    // The cell view sees the wall at the end of the line, not what lies behind it.
    EXPECT_TRUE(left->ai->canViewTile(*tiles().getTileAt(10, 9)));
    EXPECT_FALSE(left->ai->canViewTile(*tiles().getTileAt(11, 9)));
}

// Without a leader the follower must fall through to a normal search, or it would stand idle for
// good. With one, it heads for the cell the leader has just left, (11, 5), and not for the
// leader's own cell (12, 5).
TEST_F(AITest, aFollowerWithoutALeaderGoesOnAndOneWithALeaderWalksBehindIt) {
    auto follower = hero(5, 5);
    follower->ai->addModule("follow");
    follower->ai->addModule("stationary");
    follower->ai->setState(AI::STATE_IDLE);
    decide(*follower);
    EXPECT_EQ(follower->ai->state, AI::STATE_SEARCH);

    Hero& leader = rosterHero(0, 12, 5);
    leader.equipment->wornIds = {"ring_king"};
    // The leader was placed and has not walked, so its previous cell has to be written by hand.
    leader.ai->prevStep = AI::Cell{11, 5};
    follower->ai->setState(AI::STATE_IDLE);
    decide(*follower);
    EXPECT_EQ(follower->ai->moveTarget, (AI::Cell{11, 5}));
    leader.equipment->wornIds.clear();
}

// A figure made as a plain actor has no behaviour object, so code that looks at another figure's
// modules must check for null first. The statue serves here both as attack target and as a
// neighbour on the same cell.
TEST_F(AITest, figuresWithoutBehaviourPassThroughEveryDecision) {
    auto statue = figures().make<Actor>("hero_statue", 5, 5);
    ASSERT_FALSE(statue->ai);
    auto loner = hero(5, 5);
    loner->ai->addModule("loner");
    loner->ai->setState(AI::STATE_ATTACK);
    loner->ai->attackTarget = statue;
    decide(*loner);
    decide(*loner);
    // Column and row packed into one number: 505 is still the cell (5, 5).
    EXPECT_EQ(loner->posX * 100 + loner->posY, 505);
    EXPECT_TRUE(loner->finder->findSurroundingOpponents(2).empty());
    EXPECT_EQ(loner->finder->findClosest("enemy"), nullptr);
}

// The hero without the module is 2 cells away and wins while the taunting one is 5 away. At (9, 5)
// the distance is 4, which still counts, and the taunting hero is taken although the other is
// nearer.
TEST_F(AITest, monstersTakeATauntingHeroOnlyWithinFourCellsInView) {
    auto hunter = monster(5, 5);
    auto decoy = hero(5, 7);
    Hero& taunter = rosterHero(0, 10, 5);
    taunter.ai->addModule("taunt");
    EXPECT_EQ(hunter->ai->getTarget(AI::TARGET_HERO), std::shared_ptr<Actor>(decoy));
    taunter.addTo(9, 5);
    EXPECT_EQ(hunter->ai->getTarget(AI::TARGET_HERO).get(), &taunter);
    taunter.active = false;
}

TEST_F(AITest, partyPreferencesFallBackToTheClosestMonster) {
    auto chooser = hero(5, 5);
    auto near = monster(6, 5);
    auto weak = monster(12, 5);
    weak->life = 1;
    // The floor's record of the weakest monster is filled in by hand to match the life set above.
    // That monster is 7 cells away and the other only 1, so choosing it shows the preference
    // overriding distance, until it is hidden.
    level().levelInfo->currentLowestHealthEnemy = weak;
    chooser->ai->addModule("sniper");
    chooser->ai->addModule("focus");
    EXPECT_EQ(chooser->ai->getTarget(AI::TARGET_ENEMY), std::shared_ptr<Actor>(weak));
    weak->image->visible = false;
    EXPECT_EQ(chooser->ai->getTarget(AI::TARGET_ENEMY), std::shared_ptr<Actor>(near));
    EXPECT_EQ(chooser->ai->targetting, "enemy");
}

TEST_F(AITest, withNothingLeftTheHeroHeadsForTheStairsExceptInTheArena) {
    auto walker = hero(5, 5);
    auto& info = *level().levelInfo;
    info.downStairs = LevelInfo::Coord{15, 15};
    walker->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_EQ(walker->ai->state, AI::STATE_NEXT);
    EXPECT_EQ(walker->ai->targetting, "stairs");
    // The world context holds the run flags by reference, so a change made on the builder reaches
    // a behaviour that already exists.
    builder.isArena = true;
    walker->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_EQ(walker->ai->state, AI::STATE_IDLE);
    builder.isArena = false;
    // The last monsters are always found, hidden or not.
    auto last = monster(18, 18);
    last->image->visible = false;
    auto room = Room::create(*level().plan, 16, 16, 4, 4);
    room->manager = &level();
    // The population must be filled before the room is moved into the list, since the local
    // pointer is not usable after the move.
    room->population.push_back(last);
    level().roomList.push_back(std::move(room));
    walker->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_TRUE(last->image->visible);
    EXPECT_EQ(walker->ai->state, AI::STATE_MOVE);
    EXPECT_EQ(walker->ai->moveTarget, (AI::Cell{18, 18}));
    level().roomList.clear();
    info.downStairs.reset();
}

// The monster is 3 cells away, inside the archer's range of 4, so the first wake-up sends it to
// the up stairs and starts the cooldown. While that runs, the second wake-up keeps the target and
// does not retreat again.
TEST_F(AITest, aRangedHeroBacksOffToTheUpStairsOncePerFiveWakeUps) {
    auto& info = *level().levelInfo;
    info.upStairs = LevelInfo::Coord{2, 2};
    auto archer = hero(8, 8);
    archer->ai->addModule("range");
    archer->ai->addModule("stationary");
    archer->stats->range = 4;
    auto close = monster(8, 11);
    archer->ai->attackTarget = close;
    archer->ai->setState(AI::STATE_IDLE);
    decide(*archer);
    EXPECT_EQ(archer->ai->rangeCd, AI::RANGE_COOLDOWN);
    EXPECT_EQ(archer->ai->moveTarget, (AI::Cell{2, 2}));
    EXPECT_EQ(archer->ai->state, AI::STATE_MOVE);
    // Target and state are put back to what they were before the first wake-up, leaving the
    // running cooldown to make the difference.
    archer->ai->attackTarget = close;
    archer->ai->setState(AI::STATE_IDLE);
    decide(*archer);
    EXPECT_TRUE(archer->ai->target());
}

}  // namespace

namespace {

// The row's text is split at the asterisks, keeping the order and dropping the repeated "looter";
// a null field gives no modules. Event modifiers are added when the monster is made: "speedFlee"
// becomes "flee", while "impenetrable" keeps its name. The last monster gets none although the
// modifiers are still set, because the event flag is off by then.
TEST_F(AITest, monstersTakeTheirRowModulesAndTheRaidModifiers) {
    nlohmann::json row = monsterRowFor("crab", "sandy", "legendary");
    row["ai"] = "looter*heavy*looter";
    auto looter = figures().make<Enemy>(row, 5, 5);
    EXPECT_EQ(looter->ai->modules, (std::vector<std::string>{"looter", "heavy"}));
    EXPECT_EQ(looter->ai->state, AI::STATE_IDLE);
    row["ai"] = nullptr;
    builder.isEvent = true;
    player().modifiers = {"speedFlee", "impenetrable"};
    auto raider = figures().make<Enemy>(row, 6, 5);
    EXPECT_EQ(raider->ai->modules, (std::vector<std::string>{"flee", "impenetrable"}));
    builder.isEvent = false;
    auto plain = figures().make<Enemy>(row, 7, 5);
    EXPECT_TRUE(plain->ai->modules.empty());
}

// Cell (12, 5) shares row 5 with the hero, so it is stored as the goal but the state stays idle.
// Cell (12, 12) differs in column and row and starts the move. An unwalkable cell leaves no goal
// at all, not even the previous one.
TEST_F(AITest, aBelieverTakesTheTouchedCellAndMovesOnlyWhenItDiffersInBoth) {
    // Nothing to fight, no door, no stairs: the search alone would idle.
    auto believer = hero(5, 5);
    believer->ai->addModule("believer");
    player().lastClickedTile = std::pair<int, int>{12, 5};
    believer->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_EQ(believer->ai->moveTarget, (AI::Cell{12, 5}));
    EXPECT_EQ(believer->ai->state, AI::STATE_IDLE);
    player().lastClickedTile = std::pair<int, int>{12, 12};
    believer->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_EQ(believer->ai->moveTarget, (AI::Cell{12, 12}));
    EXPECT_EQ(believer->ai->state, AI::STATE_MOVE);
    // A cell that is not walkable is not taken.
    player().lastClickedTile = std::pair<int, int>{30, 30};
    believer->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_FALSE(believer->ai->moveTarget);
}

TEST_F(AITest, dialoguesHoldTheDungeonButNotTheHubAndFrozenActorsWait) {
    auto walker = hero(5, 5);
    hud().inProgress = true;
    world().state = WorldContext::STATE_DUNGEON;
    // A marker value: finding 7 again afterwards shows that the update left the counter alone
    // during the dialogue, so a long conversation does not add up to a stuck hero.
    walker->ai->lastStep = 7;
    walker->ai->update();
    decide(*walker);
    EXPECT_EQ(walker->ai->state, AI::STATE_INIT);
    EXPECT_EQ(walker->ai->lastStep, 7);
    world().state = WorldContext::STATE_HUB;
    decide(*walker);
    EXPECT_EQ(walker->ai->state, AI::STATE_SEARCH);
    hud().inProgress = false;
    for (const char* frozen : {ActorBuffs::STONE, ActorBuffs::EATEN}) {
        SCOPED_TRACE(frozen);
        walker->ai->setState(AI::STATE_INIT);
        walker->buffs->add(frozen, 1, 100);
        decide(*walker);
        EXPECT_EQ(walker->ai->state, AI::STATE_INIT);
        // Removed before the next round so that each buff is shown to freeze the hero on its own.
        walker->buffs->remove(frozen);
    }
}

// The first goal lies off the floor, so no path exists and the party leaves at once instead of
// waiting at a dead end. The second goal is reachable: the hero takes one step to column 6 and the
// count stays at 1.
TEST_F(AITest, aHeroWithoutAPathToTheStairsAnnouncesTheNextFloorAtOnce) {
    world().state = WorldContext::STATE_DUNGEON;
    auto walker = hero(5, 5);
    walker->ai->setState(AI::STATE_NEXT);
    walker->ai->moveTarget = AI::Cell{30, 30};
    decide(*walker);
    EXPECT_EQ(player().stairsReaches, 1);
    // Far from reachable stairs it walks on and says nothing yet.
    walker->ai->setState(AI::STATE_NEXT);
    walker->ai->moveTarget = AI::Cell{15, 5};
    decide(*walker);
    EXPECT_EQ(player().stairsReaches, 1);
    EXPECT_EQ(walker->posX, 6);
}

TEST_F(AITest, aUniqueMonsterAmongOthersIsNeverThePartysTarget) {
    auto chooser = hero(5, 5);
    auto unique = monster(6, 5);
    unique->ai->addModule("unique");
    auto other = monster(15, 15);
    EXPECT_EQ(chooser->ai->getTarget(AI::TARGET_ENEMY), std::shared_ptr<Actor>(other));
    // Taken out of the monster list only; the local pointer still owns the figure. With no other
    // monster listed, the unique one becomes a valid target, so the floor can still be finished.
    figures().enemies.remove(other.get());
    EXPECT_EQ(chooser->ai->getTarget(AI::TARGET_ENEMY), std::shared_ptr<Actor>(unique));
}

// The gold is 4 cells away and the monster 1, so the order of the search decides here, not the
// distance. No attack target may be held while the hero walks to the loot.
TEST_F(AITest, aLooterHeroWalksToTheLootBeforeTheMonsterInReach) {
    auto looter = hero(5, 5);
    looter->ai->addModule("looter");
    monster(6, 5);
    auto gold =
        figures().make<Item>(nlohmann::json{{"type", "gold"}, {"id", "gold"}, {"name", "Gold"}}, 5, 9);
    looter->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_EQ(looter->ai->targetting, "item");
    EXPECT_EQ(looter->ai->moveTarget, (AI::Cell{5, 9}));
    EXPECT_EQ(looter->ai->state, AI::STATE_MOVE);
    EXPECT_FALSE(looter->ai->target());
    // Standing on it, the search picks it up and decides again at once.
    looter->addTo(5, 9);
    // The pick-up happens inside the target search, without a wake-up. The item leaves the figure
    // list, and the local pointer keeps it alive for the checks that follow.
    looter->ai->getTarget(AI::TARGET_ENEMY);
    EXPECT_TRUE(gold->pickedUp);
    EXPECT_TRUE(figures().items.empty());
}

// Each wake-up moves the runner one cell. The second reaches (7, 5) and clears the goal, and only
// the third, finding no goal, switches to searching.
TEST_F(AITest, aFleeingActorRunsToItsGoalAndSearchesOnceThere) {
    auto runner = monster(5, 5);
    runner->ai->setState(AI::STATE_FLEE);
    runner->ai->moveTarget = AI::Cell{7, 5};
    decide(*runner);
    EXPECT_EQ(runner->ai->fleeCd, AI::FLEE_COOLDOWN);
    EXPECT_EQ(runner->posX, 6);
    decide(*runner);
    EXPECT_EQ(runner->posX, 7);
    EXPECT_FALSE(runner->ai->moveTarget);
    decide(*runner);
    EXPECT_EQ(runner->ai->state, AI::STATE_SEARCH);
}

// The limit is exclusive: from (2, 2) the wearer at (8, 2) is 6 cells away and is ignored, while
// at (9, 2) it is 7 away and becomes the goal. The stationary module keeps the lover in place, so
// both distances are measured from the same cell.
TEST_F(AITest, aLovingActorWalksToTheRingWearerWhenItIsMoreThanSixCellsAway) {
    auto lover = hero(2, 2);
    lover->ai->addModule("love");
    lover->ai->addModule("stationary");
    Hero& beloved = rosterHero(0, 8, 2);
    beloved.equipment->wornIds = {"ring_gold_magenta"};
    lover->ai->setState(AI::STATE_IDLE);
    decide(*lover);
    EXPECT_FALSE(lover->ai->moveTarget);
    beloved.addTo(9, 2);
    lover->ai->setState(AI::STATE_IDLE);
    decide(*lover);
    EXPECT_EQ(lover->ai->moveTarget, (AI::Cell{9, 2}));
    EXPECT_EQ(lover->ai->lastSearch, 0);
}

}  // namespace
