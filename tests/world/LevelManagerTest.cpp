/*
 * Checks how LevelManager turns a dungeon number and a floor number into a laid world. The static
 * rules for monster numbers, boss floors and invasions are tested as plain functions, and the rest
 * runs in a world made by WorldBuilder. There the state, ascension level and floor are set first,
 * then init lays tiles, rooms, stairs and bosses. Ordinary monsters wait for the next update, with
 * isSpawnEnemies as the flag between the two. The last test spoils the data after the world is
 * built and expects a logged refusal and a level that keeps running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "actors/Actor.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "base/Embed.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "support/WorldBuilder.h"
#include "world/Cave.h"
#include "world/LevelCaveGenerator.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

TEST(LevelManager, spawnCountsFollowFloorAndAscension) {
    // Rows are ascension levels 0 to 2 and columns are floors 1 to 5, while spawnCount takes the
    // floor first. The steps are not even: at ascension 0 the count grows by two up to floor 4 and
    // then by one, from 8 to 9.
    const int expected[3][5] = {{2, 4, 6, 8, 9}, {4, 6, 8, 10, 11}, {7, 9, 11, 12, 14}};
    for (int level = 0; level < 3; ++level)
        for (int floor = 1; floor <= 5; ++floor)
            EXPECT_EQ(LevelManager::spawnCount(floor, level), expected[level][floor - 1])
                << "ascension " << level << " floor " << floor;
}

TEST(LevelInfo, bossFloorComesWithTheAscensionLevel) {
    struct Case {
        int floor, level;
        const char* dungeon;
        const char* state;
        bool boss;
    };
    // The cases put the boss on floor 5 at ascension 0, and each level moves it one floor deeper:
    // floor 8 at level 3, floor 25 at level 20. The row before each of these boss floors gives no
    // boss. Heaven and a state other than "dungeon" are expected to give none either.
    const Case cases[] = {
        {4, 0, "sandy", "dungeon", false},   {5, 0, "sandy", "dungeon", true},
        {7, 3, "king", "dungeon", false},    {8, 3, "king", "dungeon", true},
        {25, 20, "dead", "dungeon", true},   {24, 20, "dead", "dungeon", false},
        {50, 0, "heaven", "dungeon", false}, {6, 0, "goblin", "menu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dungeon) + " floor " + std::to_string(c.floor));
        EXPECT_EQ(LevelInfo::isBossFloor(c.floor, LevelInfo::BOSS_FLOOR_BASE + c.level, c.dungeon, c.state),
                  c.boss);
    }
}

TEST(LevelManager, invasionRollRunsOnlyWhereItMay) {
    struct Case {
        const char* name;
        int dungeon, floor;
        bool boss;
        int level;
        const char* layout;
        bool special;
        bool possible;
    };
    // The first three rows show that the ascension level needed depends on the dungeon: king is
    // refused at 1 and allowed at 2, underworld is allowed at 1 already. The remaining rows have a
    // high enough level and are each refused for another reason, such as the first floor, a boss
    // floor, the layout or a special run.
    const Case cases[] = {
        {"king, ascension 1", 2, 3, false, 1, "fort", false, false},
        {"king, ascension 2", 2, 3, false, 2, "fort", false, true},
        {"underworld, ascension 1", 3, 2, false, 1, "hideout", false, true},
        {"first floor", 3, 1, false, 3, "hideout", false, false},
        {"boss floor", 5, 6, true, 3, "cave", false, false},
        {"goblin", 1, 4, false, 9, "hideout", false, false},
        {"sanctuary", 6, 2, false, 3, "end", false, false},
        {"dragon keep", 7, 2, false, 3, "draco", false, false},
        {"arena layout", 9, 2, false, 3, "arena", false, false},
        {"arena or event run", 4, 3, false, 3, "fort", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelManager::invasionPossible(c.dungeon, c.floor, c.boss, c.level, c.layout, c.special),
                  c.possible);
    }
    // The comparison allows for the last few bits, since these decimal fractions have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(LevelManager::invasionChance(2), 0.048);
    EXPECT_DOUBLE_EQ(LevelManager::invasionChance(12), 0.188);
}

// The world without the game on the shipped data, with the floor laid in state "dungeon".
class LevelManagerWorld : public ::testing::Test {
protected:
    LevelManagerWorld() : builder(std::nullopt, false) {}

    LevelManager& level() { return *builder.level; }
    TileEntityManager& tiles() { return *builder.tiles; }

    void enter(int dungeon, int floor, int ascension = 0) {
        // State, ascension level and floor must be in place before init, which reads them to
        // decide between a generated floor and a boss map. A test may enter again on the same
        // world, and the new floor replaces the old one.
        builder.state = WorldContext::STATE_DUNGEON;
        builder.player.resetLevel = ascension;
        level().levelInfo->currentFloor = floor;
        level().init(dungeon);
    }
    // A hero of the heroes table joins the party.
    Hero* partyHero(const std::string& id) {
        // The party list and the figures both keep the hero alive, so the plain pointer returned
        // stays valid until it has been removed from both.
        auto hero = std::static_pointer_cast<Hero>(builder.figures->add("hero", 0, 0, id));
        builder.player.heroes.push_back(hero);
        return hero.get();
    }

    int countType(const std::string& type) {
        int count = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                if (TileEntity* cell = tiles().getTileAt(x, y)) count += cell->type == type;
        return count;
    }

    // GoogleTest builds a new fixture object for each test, so tests do not see each other's
    // floors, parties or changed data.
    WorldBuilder builder;
};

TEST_F(LevelManagerWorld, everyGeneratedDungeonLaysAFloorWithStairsAndDoors) {
    // Dungeons 6, 7 and 9 are left out: in the invasion cases above they go with the layouts
    // "end", "draco" and "arena". Floors 1 and 4 both lie before the boss floor, which is 5 at
    // ascension 0.
    for (int dungeon : {0, 1, 2, 3, 4, 5, 8, 10, 11, 12}) {
        for (int floor : {1, 4}) {
            SCOPED_TRACE("dungeon " + std::to_string(dungeon) + " floor " + std::to_string(floor));
            enter(dungeon, floor);
            LevelManager& manager = level();
            ASSERT_GE(manager.roomList.size(), 2u);
            ASSERT_TRUE(manager.levelInfo->upStairs && manager.levelInfo->downStairs);
            TileEntity* up =
                tiles().getTileAt(manager.levelInfo->upStairs->x, manager.levelInfo->upStairs->y);
            ASSERT_TRUE(up);
            EXPECT_EQ(up->type, "stair");
            // init only raises the flag; the monsters themselves come with the next update.
            EXPECT_TRUE(manager.isSpawnEnemies);
            EXPECT_NE(manager.mainFloorTile, nullptr);
            EXPECT_NE(manager.mainWallTile, nullptr);
            for (const auto& room : manager.roomList) {
                ASSERT_FALSE(room->doors.empty());
                TileEntity* door = tiles().getTileAt(room->doors.front().x, room->doors.front().y);
                ASSERT_TRUE(door);
                EXPECT_EQ(door->type, "door");
                // The door tile must point back to the very room object in the list, not to an
                // equal one.
                EXPECT_EQ(door->room, room.get());
            }
        }
    }
}

TEST_F(LevelManagerWorld, spawningSkipsTheFirstRoom) {
    // Three rooms on every draw: the spawn walks back from the last room and never reaches the
    // first, where the party stands.
    enter(0, 2);
    LevelManager& manager = level();
    // This has to hold before the cut to three, because resizing a shorter list would add null
    // rooms for the spawn to walk into.
    ASSERT_GE(manager.roomList.size(), 3u);
    manager.roomList.resize(3);
    manager.update();
    EXPECT_FALSE(manager.isSpawnEnemies);
    EXPECT_EQ(manager.roomList[0]->livingPopulation(), 0);
    EXPECT_GE(manager.roomList[1]->livingPopulation(), 1);
    EXPECT_GE(manager.roomList[2]->livingPopulation(), 1);
}

TEST_F(LevelManagerWorld, aFloorOfOneRoomGetsEveryMonster) {
    enter(0, 3, 1);
    LevelManager& manager = level();
    manager.roomList.resize(1);
    manager.update();
    const auto& enemies = builder.figures->enemies;
    // Floor 3 at ascension 1 asks for 8 spawns. A herd can turn one spawn into several enemies, so
    // this is a lower bound, and the room's population is compared with the real number instead.
    EXPECT_GE(static_cast<int>(enemies.size()), LevelManager::spawnCount(3, 1));
    EXPECT_EQ(manager.roomList.front()->livingPopulation(), static_cast<int>(enemies.size()));
}

TEST_F(LevelManagerWorld, fixedMapsLayWallsFloorsAndTheWalkableList) {
    enter(7, 1);  // Dragon Keep
    LevelManager& manager = level();
    EXPECT_TRUE(manager.roomList.empty());
    EXPECT_FALSE(manager.walkableList.empty());
    EXPECT_GT(countType("wall"), 0);
    TileEntity* up = tiles().getTileAt(14, 25);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, "stair");
    // Lava has the tile type "floor" but is missing from walkableList, so the type alone does not
    // tell whether a cell can be walked on.
    TileEntity* lava = tiles().getTileAt(8, 14);
    ASSERT_TRUE(lava);
    EXPECT_EQ(lava->type, "floor");
    for (const auto& cell : manager.walkableList) EXPECT_FALSE(cell.x == 8 && cell.y == 14);
    enter(0, 5);  // the boss floor at ascension level 0
    EXPECT_TRUE(manager.levelInfo->bossFloor);
    EXPECT_FALSE(manager.isSpawnEnemies && manager.roomList.size() > 0);
    EXPECT_GT(countType("floor"), 100);
}

TEST_F(LevelManagerWorld, bossFloorsLayTheirStairsAndTheBossFromTheBossRow) {
    const JsonHelper& bosses = builder.data->bosses;
    for (int dungeon : {0, 1, 2, 3, 4, 5, 10, 11, 12}) {
        // The boss row is looked up by the dungeon's text id, while init takes its number, so the
        // id is fetched first.
        std::string id = level().dungeonField(dungeon, "id");
        SCOPED_TRACE(id);
        enter(dungeon, 5);
        LevelManager& manager = level();
        ASSERT_TRUE(manager.levelInfo->bossFloor);
        const nlohmann::json* row = bosses.findFirst({"dungeon"}, {id});
        ASSERT_TRUE(row);
        // The row is const, and reading a missing key from a const JSON object is undefined, so
        // each boss row used here must hold both positions as pairs of column and row.
        Geometry::Coord hero{(*row)["heroPos"][0], (*row)["heroPos"][1]};
        Geometry::Coord spawn{(*row)["spawnPos"][0], (*row)["spawnPos"][1]};
        EXPECT_EQ(manager.levelInfo->upStairs, hero);
        EXPECT_EQ(manager.levelInfo->downStairs, spawn);
        EXPECT_EQ(tiles().getTileAt(hero.x, hero.y)->type, "stair");
        EXPECT_EQ(tiles().getTileAt(spawn.x, spawn.y)->type, "stair");
        // Starting from -1 makes sure that the comparison fails if bossHeroPos leaves its two
        // output arguments untouched.
        int column = -1, rowIndex = -1;
        manager.bossHeroPos(column, rowIndex);
        EXPECT_EQ((Geometry::Coord{column, rowIndex}), hero);
        EXPECT_TRUE(manager.roomList.empty());
        EXPECT_FALSE(manager.isSpawnEnemies);
        const auto& enemies = builder.figures->enemies;
        // The eyes and the mecha-god call up their two guards as they arrive.
        ASSERT_EQ(enemies.size(), id == "underworld" || id == "mech" ? 3u : 1u);
        // The boss is the first in the list even when guards were called, since they are added
        // after it. It stands on the cell of the stairs down.
        EXPECT_EQ(enemies.front()->data.value("id", ""), row->value("id", ""));
        EXPECT_EQ((Geometry::Coord{enemies.front()->posX, enemies.front()->posY}), spawn);
    }
    enter(7, 1);  // the Dragon Keep's boss stands at (15, 11)
    const auto& enemies = builder.figures->enemies;
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies.front()->data.value("id", ""), "wyvern");
    EXPECT_EQ((Geometry::Coord{enemies.front()->posX, enemies.front()->posY}), (Geometry::Coord{15, 11}));
}

TEST_F(LevelManagerWorld, theBossFloorComesWithTheAscensionLevelButNeverInHeaven) {
    struct Case {
        int dungeon, floor, ascension;
        bool boss;
    };
    // The level moves the boss floor from 5 to 8 at ascension 3, as for king here. Dungeon 8 gets
    // no boss on floor 5 or on floor 40. The three checks below belong together: a boss floor has
    // no generated rooms and no waiting spawn, and other floors have both.
    const Case cases[] = {{0, 4, 0, false}, {0, 5, 0, true},  {2, 7, 3, false},
                          {2, 8, 3, true},  {8, 5, 0, false}, {8, 40, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dungeon " + std::to_string(c.dungeon) + " floor " + std::to_string(c.floor));
        enter(c.dungeon, c.floor, c.ascension);
        EXPECT_EQ(level().levelInfo->bossFloor, c.boss);
        EXPECT_EQ(level().roomList.empty(), c.boss);
        EXPECT_EQ(level().isSpawnEnemies, !c.boss);
    }
}

TEST_F(LevelManagerWorld, trackersOfDeadOrGoneActorsTrackNothing) {
    enter(0, 2);
    LevelInfo& info = *level().levelInfo;
    SpriteEntityManager& figures = *builder.figures;
    const nlohmann::json& row = builder.data->enemies.data[0];
    int x = level().roomList.back()->centerX, y = level().roomList.back()->centerY;
    auto first = figures.make<Enemy>(row, x, y);
    auto second = figures.make<Enemy>(row, x, y);
    info.setLowestHealthEnemy();
    EXPECT_EQ(info.lowestHealthEnemy(), first);  // nothing was tracked: the first is taken
    // Ten points below full health is enough to take over from the first enemy, but the change
    // shows only after the tracker is set again.
    second->life = second->lifeMax - 10;
    info.setLowestHealthEnemy();
    EXPECT_EQ(info.lowestHealthEnemy(), second);
    second->dead = true;
    // The getter itself checks for death: it gives null at once, without a new search for the next
    // weakest enemy.
    EXPECT_EQ(info.lowestHealthEnemy(), nullptr);
    info.setLowestHealthEnemy();
    EXPECT_EQ(info.lowestHealthEnemy(), first);
    // The test's own shared pointers go first. Otherwise they would keep the enemies alive after
    // clear(), and the check below would not show what the tracker does once they are gone.
    first.reset();
    second.reset();
    figures.clear();
    EXPECT_EQ(info.lowestHealthEnemy(), nullptr);

    StandInPlayer& player = builder.player;
    Hero* a = partyHero("warrior");
    Hero* b = partyHero("healer");
    a->active = b->active = true;
    // After clear() the tracker falls back to the first hero of the party. The check compares with
    // the front of the list for that reason, and not with the hero added first in this test.
    info.clear();
    EXPECT_EQ(info.lowestHealthHero().get(), player.heroes.front().get());
    b->life = b->lifeMax / 2;
    info.setLowestHealthHero();
    EXPECT_EQ(info.lowestHealthHero().get(), b);
    b->dead = true;
    EXPECT_EQ(info.lowestHealthHero(), nullptr);
    b->dead = false;
    // Revived at half health, the hero is the weakest again, so the tracker points at a living
    // hero just before that hero is taken away.
    info.setLowestHealthHero();
    ASSERT_EQ(info.lowestHealthHero().get(), b);
    // This compares addresses and never reads through the pointer. Once the hero has left both
    // lists the pointer may dangle and must not be used for more than that.
    auto isB = [&](const auto& hero) { return hero.get() == b; };
    std::erase_if(player.heroes, isB);
    figures.heroes.removeIf(isB);
    figures.clear();
    EXPECT_EQ(info.lowestHealthHero(), nullptr);  // gone from the party and the map
}

TEST_F(LevelManagerWorld, aCaveFloorNoStoredMapFitsIsBuiltAsAHideout) {
    // The map is well formed, so setMaps keeps it, but it is solid rock and yields no cave. This
    // makes the cave generator fail at building rather than at loading. It must be set before
    // enter, because init picks from the maps loaded at that time.
    nlohmann::json rock = nlohmann::json::object();
    for (int row = 0; row < 40; ++row) rock[std::to_string(row)] = std::vector<int>(40, 0);
    level().caveGenerator->setMaps(nlohmann::json::array({rock}));
    enter(0, 3);  // "sandy" is a cave dungeon
    LevelManager& manager = level();
    ASSERT_GE(manager.roomList.size(), 2u);
    // The null cast shows that the rooms are plain ones, so they did not come from the cave
    // generator.
    for (const auto& room : manager.roomList) EXPECT_EQ(dynamic_cast<Cave*>(room.get()), nullptr);
    ASSERT_TRUE(manager.levelInfo->upStairs && manager.levelInfo->downStairs);
    EXPECT_EQ(tiles().getTileAt(manager.levelInfo->downStairs->x, manager.levelInfo->downStairs->y)->type,
              "stair");
    EXPECT_NE(builder.logText().find("BUILT AS HIDEOUT"), std::string::npos);
}

TEST_F(LevelManagerWorld, reshadingGivesShadowPicturesBackToThePool) {
    enter(2, 3);
    // Counts the pictures waiting in the pool under names that start with "ceiling"; rfind from
    // position 0 finds a match at the start alone.
    auto pooled = [&] {
        std::size_t count = 0;
        for (auto& [name, images] : builder.pictures->map)
            if (name.rfind("ceiling", 0) == 0) count += images.size();
        return count;
    };
    // Counts the shadow pictures in use, which hang as children under the tiles' shadow
    // containers.
    auto live = [&] {
        int count = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                if (TileEntity* cell = tiles().getTileAt(x, y))
                    if (cell->shadows) count += cell->shadows->numChildren();
        return count;
    };
    // One shading before the sum fixes the starting number. From then on a picture is either
    // pooled or in use, so the total must stay the same. A reshade that dropped its old pictures
    // and made new ones would change it.
    level().setShadows();
    std::size_t total = pooled() + static_cast<std::size_t>(live());
    EXPECT_GT(live(), 0);
    for (int i = 0; i < 5; ++i) level().setShadows();
    EXPECT_EQ(pooled() + static_cast<std::size_t>(live()), total);
    level().clear();
    // With the level cleared none is in use any more, so the pool alone must hold the full total.
    EXPECT_EQ(pooled(), total);
}

TEST_F(LevelManagerWorld, openingADoorShadesTheWallsBesideIt) {
    builder.state = WorldContext::STATE_HUB;
    LevelManager& manager = level();
    manager.clear();
    // row 3: ###.#  row 4: #D##D  row 5: .....  (columns 4 to 8)
    const char* rows[] = {"####.", "#D##D", "....."};
    // Text columns 0 to 4 become map columns 4 to 8 and text rows become map rows 3 to 5. The
    // doors end up at (5, 4) and (8, 4), and the bottom row is all floor.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            char kind = rows[r][c];
            tiles().addTile(kind == '#' ? "wall" : kind == 'D' ? "door" : "floor", 4 + c, 3 + r);
        }
    // Shading looks at neighbouring tiles, so it has to wait until the whole pattern is laid.
    manager.setShadows();
    LayerManager& layers = *builder.layers;
    TileEntity* aboveDoor = tiles().getTileAt(5, 3);
    EXPECT_FALSE(aboveDoor->dontPool);  // a door below makes no face
    // The wall at (7, 4) has floor below it and the right door beside it. It shows a face from the
    // start, and the door still counts as closed on its side.
    TileEntity* leftOfDoor = tiles().getTileAt(7, 4);
    ASSERT_TRUE(leftOfDoor->shadows);
    EXPECT_EQ(leftOfDoor->shadows->numChildren(), 1);  // its face's shadow only
    EXPECT_EQ(leftOfDoor->image->parent, layers.tileHolderBottom.get());

    // The room is put together by hand around the tiles already laid. It gets the manager and the
    // door cells directly, since no generator has run to fill them in.
    manager.roomList.push_back(std::make_unique<Room>(*manager.plan, 4, 4, 5, 3));
    Room& room = *manager.roomList.back();
    room.manager = &manager;
    room.doors = {{5, 4}, {8, 4}};
    // Opening turns both door tiles into floor, empties the door list and shades the surroundings
    // again, which is why no setShadows call follows.
    room.open();
    EXPECT_TRUE(room.opened);
    EXPECT_TRUE(room.doors.empty());
    EXPECT_EQ(tiles().getTileAt(5, 4)->type, "floor");
    EXPECT_EQ(tiles().getTileAt(8, 4)->type, "floor");
    // The tile is looked up again so that the checks read what the map holds now, even if opening
    // put another object in that cell.
    aboveDoor = tiles().getTileAt(5, 3);
    // The cell below is floor now and no longer a door, so this wall gets a face and its picture
    // moves to the bottom tile layer.
    EXPECT_TRUE(aboveDoor->dontPool);
    EXPECT_EQ(aboveDoor->image->parent, layers.tileHolderBottom.get());
    leftOfDoor = tiles().getTileAt(7, 4);
    ASSERT_TRUE(leftOfDoor->shadows);
    EXPECT_EQ(leftOfDoor->shadows->numChildren(), 3);  // and now the side and corner shadows
    EXPECT_EQ(leftOfDoor->shadows->parent, layers.tile.get());
    room.open();  // a second opening changes nothing
    EXPECT_EQ(leftOfDoor->shadows->numChildren(), 3);
}

}  // namespace

// Runs outside the fixture because each fault needs a world of its own with its own spoiled data.
// The data is changed after the builder is constructed and before init, so the fault is met while
// a floor is being laid or filled. Reaching the end of the loop at all is the proof that nothing
// hangs.
TEST(LevelManagerData, faultsPastTheStartUpCheckAreRefusedNamingTheFieldAndNeverHang) {
    struct Fault {
        const char* name;
        std::function<void(Embed&)> apply;
        int dungeon, floor;
        const char* refusal;
    } faults[] = {
        {"a herd of a billion",
         [](Embed& data) {
             // A fraction type is used, so the log shows the number as 1000000000.0. Every enemy
             // row gets it, so whichever monster is drawn meets the fault.
             for (auto& row : data.enemies.data) row["herd"] = 1e9;
         },
         0, 2, "\"herd\" 1000000000.0 is refused (a whole number from 1 to 20)"},
        {"a layout that is a number", [](Embed& data) { data.dungeons.data[0]["layout"] = 5; }, 0, 2,
         "dungeon sandy: \"layout\" 5 is refused (a text)"},
        {"a wall index that is a text", [](Embed& data) { data.json["MapWallIndex"] = "x"; }, 7, 1,
         "GameData: \"MapWallIndex\" \"x\" is refused (a whole number from 1 to"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        WorldBuilder builder(std::nullopt, false);
        fault.apply(*builder.data);
        builder.state = WorldContext::STATE_DUNGEON;
        // On floor 2 this level asks for 6 spawns, which go into the bound on enemies below.
        builder.player.resetLevel = 1;
        builder.level->levelInfo->currentFloor = fault.floor;
        builder.level->init(fault.dungeon);
        // Counts how often the refusal text occurs in the whole log so far. The third text stops
        // before the upper limit of the range, so the test does not depend on that number.
        auto told = [&] {
            std::string log = builder.logText();
            int n = 0;
            for (std::size_t at = log.find(fault.refusal); at != std::string::npos;
                 at = log.find(fault.refusal, at + 1))
                ++n;
            return n;
        };
        // The herd is read when monsters spawn, which happens in update and not in init, so frames
        // must pass before the log is read.
        for (int frame = 0; frame < 30; ++frame) builder.level->update();
        // The first count may be above one, as the herd message does not name the enemy row. What
        // matters is that the number stays the same after 30 more frames and a second init.
        int first = told();
        EXPECT_GE(first, 1) << builder.logText();
        for (int frame = 0; frame < 30; ++frame) builder.level->update();
        builder.level->init(fault.dungeon);
        EXPECT_EQ(told(), first) << "told once, not on every frame or floor";
        // A refused herd must still end in a bounded number: at most MAX_HERD enemies for each
        // spawn, whatever the data asked for.
        EXPECT_LE(
            builder.figures->enemies.size(),
            static_cast<std::size_t>(LevelManager::spawnCount(fault.floor, 1) * LevelManager::MAX_HERD));
        // Dungeon 7 is the fixed map with stairs at (14, 25). A tile there shows that the bad wall
        // index did not stop the map from being laid.
        if (fault.dungeon == 7) {
            EXPECT_NE(builder.tiles->getTileAt(14, 25), nullptr) << "the map is laid";
        }
    }
}
