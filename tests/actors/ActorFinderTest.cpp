/*
 * Checks which actor or door an ActorFinder picks for an asker, and in what order candidates win.
 * Most tests use a straight corridor, where distances can be read from the columns, and place
 * monsters in a chosen order, since creation order breaks ties and can end a search early. One
 * test compares the closest search with a plain reference on random maps. Others cover doors,
 * modules, range, damage, surroundings, buffs and ids, where sight, death or a path may or may not
 * matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "base/Geometry.h"
#include "platform/engine/Container.h"
#include "support/WorldFixture.h"
#include "world/LevelManager.h"
#include "world/PathHelper.h"
#include "world/Pathfinder.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

namespace {

using ActorPtr = std::shared_ptr<Actor>;

// A hand-made floor: one row of floor cells (a corridor) from column 0, so that a cell's
// column is its path length from column 0, plus whatever a test lays.
class ActorFinderTest : public WorldFixture {
protected:
    ActorFinderTest() {
        // Drops the rooms the fixture starts with, so that door and room lookups see just what a
        // test adds.
        level().roomList.clear();
        layFloor(0, 5, 30, 1);
    }
    // Runs before the base fixture is torn down, while the level the rooms point to still exists.
    ~ActorFinderTest() override { level().roomList.clear(); }

    ActorFinder& finderOf(Actor& asker) { return *asker.finder; }

    // Builds a small room and replaces its doors with the given cells. They need not touch the
    // room, as the searches use the door list and its order.
    void roomWithDoors(const std::vector<Geometry::Coord>& doors) {
        auto room = Room::create(*level().plan, 0, 0, 3, 3);
        room->manager = &level();
        room->doors = doors;
        level().roomList.push_back(std::move(room));
    }
};

TEST_F(ActorFinderTest, closestMonsterStopsAtTheFirstWithinTwoCellsAndTiesGoToTheOlder) {
    struct Case {
        const char* name;
        std::vector<int> columns;
        int expected;
    };
    // The last value is an index into the columns and so into the monsters, which are created in
    // the same order.
    const Case cases[] = {
        {"lengths 5, 2, 1: the walk stops at the second", {5, 2, 1}, 1},
        {"lengths 7, 4, 4: the earlier of a tie", {7, 4, 4}, 1},
        {"lengths 9, 6, 3: the nearest", {9, 6, 3}, 2},
        {"the first within reach ends the walk even when the next is nearer", {2, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figures().clear();
        auto asker = hero(0, 5);
        std::vector<ActorPtr> monsters;
        for (int column : c.columns) monsters.push_back(monster(column, 5));
        EXPECT_EQ(finderOf(*asker).findClosest("enemy"), monsters[c.expected]);
    }
}

// One spread from the asker ranks exactly as a search per candidate would: random walls,
// random monsters (some walled off, some sharing cells), every scoring rule.
TEST_F(ActorFinderTest, oneSpreadRanksAsASearchPerCandidate) {
    // The fixed seed gives the same 25 maps on each run, so a failing round can be repeated.
    std::mt19937 rng(99);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        tiles().clear();
        figures().clear();
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                tiles().addTile(
                    rng() % 100 < 25 ? TileEntityManager::TILE_WALL : TileEntityManager::TILE_FLOOR, x, y);
        std::vector<std::pair<int, int>> open;
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                if (tiles().getTileAt(x, y)->walkable) open.push_back({x, y});
        auto [hx, hy] = open[rng() % open.size()];
        auto asker = hero(hx, hy);
        for (int i = 0; i < 8; ++i) {
            auto [mx, my] = open[rng() % open.size()];
            // The flag alone leaves the monster in the list, so the finder has to skip it by
            // itself.
            monster(mx, my)->dead = rng() % 6 == 0;
        }
        // The reference: one path search per candidate, in list order, with the early stop.
        tiles().getPathMap({TileEntityManager::TILE_WALL, TileEntityManager::TILE_DOOR});
        ActorPtr expected;
        int best = ActorFinder::NO_SCORE;
        for (const ActorPtr& candidate : figures().enemies) {
            if (candidate->dead) continue;
            int length = static_cast<int>(
                world()
                    .pathFinder.getPath({asker->posX, asker->posY}, {candidate->posX, candidate->posY})
                    .size());
            // An empty path means the candidate cannot be walked to and gets NO_SCORE. The strict
            // comparison below rejects it, so expected stays null when nobody is reachable, and
            // the earlier of two equal lengths wins.
            int score = length >= 1 ? length : ActorFinder::NO_SCORE;
            if (score < best) best = score, expected = candidate;
            // Comes after the scoring, so the candidate that ends the walk is also the winner: an
            // earlier one with length 1 or 2 would have ended it already.
            if (length >= 1 && length <= 2) break;
        }
        EXPECT_EQ(finderOf(*asker).findClosest("enemy"), expected);
    }
}

TEST_F(ActorFinderTest, hiddenUniqueAndDeadMonstersAreSkippedByTheClosestSearch) {
    auto asker = hero(0, 5);
    auto hidden = monster(1, 5);
    hidden->image->visible = false;
    auto room = Room::create(*level().plan, 0, 0, 3, 3);
    room->manager = &level();
    room->population.push_back(hidden);
    // Taken before the pointer moves into the list; the room itself stays where it is, so the
    // reference remains good.
    Room& unopened = *room;
    level().roomList.push_back(std::move(room));
    auto dead = monster(2, 5);
    dead->dead = true;
    auto unique = monster(3, 5);
    unique->ai->addModule("unique");
    auto far = monster(9, 5);
    // The monsters at lengths 1, 2 and 3 are passed over for three different reasons: hidden in an
    // unopened room, dead, and unique while others are listed.
    EXPECT_EQ(finderOf(*asker).findClosest("enemy"), far);

    // The room opens: its hidden monster counts; so does a hidden one of no room.
    unopened.opened = true;
    // The image is still invisible here, so it is the opened room that makes the monster count.
    EXPECT_EQ(finderOf(*asker).findClosest("enemy"), hidden);
    unopened.population.clear();
    EXPECT_EQ(finderOf(*asker).findClosest("enemy"), hidden);

    // The unique monster is found once it is the only one listed.
    for (const ActorPtr& other : std::vector<ActorPtr>{hidden, dead, far})
        figures().enemies.remove(other.get());
    EXPECT_EQ(finderOf(*asker).findClosest("enemy"), unique);
}

TEST_F(ActorFinderTest, doorsRankInRoomOrderOverAWallsOnlyMapAndStopWithinTen) {
    layFloor(0, 6, 30, 1);
    // Door cells on the corridor; the walls-only map lets the walk pass through doors.
    for (int column : {15, 8, 3, 27}) {
        // The floor tile goes first, so that the door is the one tile on its cell.
        tiles().removeTileAt(column, 6);
        tiles().addTile(TileEntityManager::TILE_DOOR, column, 6);
    }
    auto asker = hero(0, 6);
    roomWithDoors({{15, 6}, {8, 6}});
    roomWithDoors({{3, 6}});
    auto door = finderOf(*asker).findClosestDoor();
    ASSERT_TRUE(door);
    // Door 15 is beyond ten steps and the walk goes on; door 8 is within ten and ends it. Door 3
    // is nearer but belongs to the later room, so it is not reached.
    EXPECT_EQ(door->x, 8);

    level().roomList.clear();
    roomWithDoors({{27, 6}, {15, 6}});
    door = finderOf(*asker).findClosestDoor();
    ASSERT_TRUE(door);
    // Neither door is within ten, so the whole list is walked and the shorter path wins although
    // it comes second.
    EXPECT_EQ(door->x, 15);

    level().roomList.clear();
    roomWithDoors({{35, 30}});
    // No floor leads to this cell, and a door without a path gives an empty result.
    EXPECT_FALSE(finderOf(*asker).findClosestDoor());
}

TEST_F(ActorFinderTest, behaviourSearchReachesFourteenCellsAndIgnoresSight) {
    auto asker = hero(0, 5);
    auto far = monster(15, 5);
    far->ai->addModule("taunt");
    far->image->visible = false;
    // Path length 15 is one step too far, while the monster added below at 14 is still in reach.
    // Both are invisible, which does not matter to this search.
    EXPECT_EQ(finderOf(*asker).findClosestAI("enemy", "taunt"), nullptr);
    auto near = monster(14, 5);
    near->ai->addModule("taunt");
    near->image->visible = false;
    EXPECT_EQ(finderOf(*asker).findClosestAI("enemy", "taunt"), near);
    EXPECT_EQ(finderOf(*asker).findClosestAI("enemy", "heavy"), nullptr);
}

TEST_F(ActorFinderTest, rangedSearchWantsAVisibleShooterWithinFourteen) {
    auto asker = hero(0, 5);
    auto melee = monster(2, 5);
    auto shooter = monster(6, 5);
    // Range makes a monster count as a shooter; the melee one at column 2 is nearer but keeps its
    // default range.
    shooter->stats->range = 4;
    auto hiddenShooter = monster(4, 5);
    hiddenShooter->stats->range = 4;
    hiddenShooter->image->visible = false;
    EXPECT_EQ(finderOf(*asker).findClosestRanged("enemy"), shooter);
    // Now 20 steps away, beyond the limit of 14, and the other shooter is still hidden.
    shooter->posX = 20;
    EXPECT_EQ(finderOf(*asker).findClosestRanged("enemy"), nullptr);
    (void)melee;
}

TEST_F(ActorFinderTest, highestDamageIsFoundAcrossTheMapWithoutAPath) {
    auto asker = hero(0, 5);
    // A separate patch of floor with no link to the corridor, so the monsters on it have no path
    // to the asker.
    layFloor(35, 35, 2, 2);
    auto weak = monster(3, 5);
    weak->stats->attackDamage = 10;
    weak->stats->attackSpeed = 1;
    auto strong = monster(35, 35);
    strong->stats->attackDamage = 50;
    strong->stats->attackSpeed = 1;
    auto stronger = monster(36, 35);
    stronger->stats->attackDamage = 50;
    stronger->stats->attackSpeed = 1;
    // Strong and stronger tie at 50 damage and speed 1, and the one created first wins. Unlike the
    // path, visibility does matter: once strong is hidden, stronger takes its place.
    EXPECT_EQ(finderOf(*asker).findHighestDPS("enemy"), strong);
    strong->image->visible = false;
    EXPECT_EQ(finderOf(*asker).findHighestDPS("enemy"), stronger);
    for (const ActorPtr& m : std::vector<ActorPtr>{weak, stronger}) m->stats->attackDamage = 0;
    // Zero damage does not qualify, and the hidden one still hits for 50 but stays excluded.
    EXPECT_EQ(finderOf(*asker).findHighestDPS("enemy"), nullptr);
}

TEST_F(ActorFinderTest, surroundingOpponentsSeeTheAskerAndSkipItsOwnCell) {
    layFloor(0, 10, 6, 6);
    auto asker = hero(2, 12);
    monster(2, 12);  // on the asker's own cell: not counted
    monster(0, 10);
    monster(4, 14);
    monster(4, 10)->image->visible = false;
    monster(5, 15);  // outside the square of radius 2
    // Counted are (0, 10) and (4, 14), both two cells away diagonally. The one at (4, 10) is
    // invisible, and (5, 15) is three away.
    EXPECT_EQ(finderOf(*asker).findSurroundingOpponents(2).size(), 2u);
    // The default radius is smaller than 2, so the same monsters fall outside it.
    EXPECT_EQ(finderOf(*asker).findSurroundingOpponents().size(), 0u);
    // A wall between them hides the asker from the one at (4, 14).
    tiles().removeTileAt(3, 13);
    // The wall stands halfway on the diagonal from (2, 12) to (4, 14); the line to (0, 10) stays
    // clear.
    tiles().addTile(TileEntityManager::TILE_WALL, 3, 13);
    EXPECT_EQ(finderOf(*asker).findSurroundingOpponents(2).size(), 1u);
}

TEST_F(ActorFinderTest, rosterQueriesFollowTheRosterOrder) {
    auto& roster = player().heroes;
    for (int i = 0; i < 3; ++i) roster.push_back(hero(i, 5));
    for (auto& each : roster) each->active = false;
    roster[0]->active = roster[2]->active = true;
    // The asker is itself inactive and is left out of the result like other inactive heroes would
    // be.
    auto all = finderOf(*roster[1]).findAll("hero");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], roster[0]);
    EXPECT_EQ(all[1], roster[2]);
    EXPECT_EQ(finderOf(*roster[1]).findBuffed("eaten"), nullptr);
    roster[0]->buffs->add("eaten", 1, 2147483647);
    roster[2]->buffs->add("eaten", 1, 10);
    // Both active heroes carry the buff, and the later one with the shorter duration is returned.
    // When that hero is dead, the search falls back to the first.
    EXPECT_EQ(finderOf(*roster[1]).findBuffed("eaten"), roster[2]);
    roster[2]->dead = true;
    EXPECT_EQ(finderOf(*roster[1]).findBuffed("eaten"), roster[0]);
    roster[2]->dead = false;
}

TEST_F(ActorFinderTest, findIdTakesTheLastMonsterOfThatRow) {
    auto asker = hero(0, 5);
    auto first = monster(1, 5);
    auto second = monster(2, 5);
    // Both monsters come from the same row. Distance plays no part: the one created last wins even
    // though it stands farther away.
    EXPECT_EQ(finderOf(*asker).findId("rat"), second);
    EXPECT_EQ(finderOf(*asker).findId("crab"), nullptr);
    (void)first;
}

}  // namespace
