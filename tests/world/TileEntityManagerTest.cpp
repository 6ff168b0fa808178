/*
 * Builds a small world through the fixture, lays cells on a 40 by 40 grid of 32-pixel tiles and
 * checks what the grid, the pictures and the path search report back. Much of the behaviour hangs
 * on shared state: the world's state and tick, the level's dungeon number and the player's
 * goingNext flag. A test therefore sets these before it lays a cell or calls update, which reads
 * them frame by frame. Cells and figures also refer to each other, so several tests remove,
 * replace or clear cells and then look at both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "support/WorldFixture.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Pathfinder.h"
#include "world/TileCulling.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the order of the input, so comparing the result with a Cells list checks the sequence of
// neighbours as well as their membership.
Cells positions(const std::vector<TileEntity*>& cells) {
    Cells out;
    for (const TileEntity* cell : cells) out.emplace_back(cell->posX, cell->posY);
    return out;
}

}  // namespace

class TileEntityManagerTest : public WorldFixture {};

TEST_F(TileEntityManagerTest, laysOnlyInsideTheGrid) {
    // Columns run from 0 to 39, so 40 is the first one outside. A refused cell yields null and
    // leaves the grid untouched, as the empty-area check below confirms.
    EXPECT_EQ(tiles().addTile("wall", 40, 3), nullptr);
    EXPECT_EQ(tiles().addTile("floor", 3, -1), nullptr);
    EXPECT_TRUE(tiles().isAreaEmpty(0, 0, 40, 40));
    TileEntity* corner = tiles().addTile("floor", 39, 39);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(tiles().getTileAt(39, 39), corner);
    EXPECT_EQ(corner->image->x, 39 * 32);
    EXPECT_EQ(corner->image->y, 39 * 32);
    // The last two arguments are a width and a height. Five by five from (38, 38) runs past the
    // edge and must still find the corner, while 39 by 39 from the origin ends at column 38 and
    // misses it.
    EXPECT_FALSE(tiles().isAreaEmpty(38, 38, 5, 5));
    EXPECT_TRUE(tiles().isAreaEmpty(0, 0, 39, 39));
}

TEST_F(TileEntityManagerTest, kindsPicturesAndWalkability) {
    // The kind is what addTile is asked for and the type is what the cell stores, so five door
    // kinds share one type. A null texture means the picture is not compared.
    struct Case {
        const char* kind;
        const char* type;
        const char* texture;
        bool walkable;
        bool overFigures;
    };
    const Case cases[] = {
        {"floor", "floor", nullptr, true, false},
        {"wall", "wall", nullptr, false, true},
        {"door", "door", "door", true, false},
        {"doorRotatedLeft", "door", "doorRotatedLeft", true, false},
        {"doorRotatedRight", "door", "doorRotatedRight", true, false},
        {"doorBigLeft", "door", "doorBigLeft", true, false},
        {"doorBigRight", "door", "doorBigRight", true, false},
        {"stairsUp", "stair", "stone_stairs_up", true, false},
        {"stairsDown", "stair", "stone_stairs_down", true, false},
    };
    LayerManager& layers = world().layers;
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A column of its own for each kind keeps one case from replacing the cell of another.
        TileEntity* cell = tiles().addTile(c.kind, x++, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, c.type);
        EXPECT_EQ(cell->walkable, c.walkable);
        Container* layer = c.overFigures ? layers.tileHolderTop.get() : layers.tileHolderBottom.get();
        EXPECT_EQ(cell->image->parent, layer) << "walls over the figures, the rest under them";
        EXPECT_EQ(cell->image->name, "") << "a tap on a plain cell counts as a tap on empty space";
        if (c.texture) {
            EXPECT_EQ(cell->texture, c.texture);
        }
    }
}

TEST_F(TileEntityManagerTest, floorPicturesDrawAVariationOfTheRow) {
    // Three variations allow the suffixes 0 to 2 after the row's name. Thirty cells give the draw
    // many chances to leave that range, but the test does not demand that all three turn up.
    nlohmann::json row{{"id", 1}, {"name", "bog_green"}, {"variations", 3}, {"type", "floor"}};
    for (int i = 0; i < 30; ++i) {
        TileEntity* cell = tiles().addTile("floor", i, 0, false, &row);
        ASSERT_NE(cell, nullptr);
        std::string texture = cell->texture;
        EXPECT_TRUE(texture == "floor/bog_green0" || texture == "floor/bog_green1" ||
                    texture == "floor/bog_green2")
            << texture;
    }
}

TEST_F(TileEntityManagerTest, stairsPicturesByDungeonOutsideTheHub) {
    // Under the fixture's own state stairsDown gives the stone set; in this state the dungeon
    // number picks the set instead.
    world().state = WorldContext::STATE_MENU;
    LevelInfo& info = *world().level.levelInfo;
    const std::pair<int, const char*> cases[] = {
        {0, "sandy"}, {1, "sandy"}, {2, "stone"}, {4, "hell"}, {5, "hell"}};
    int x = 0;
    for (auto [dungeon, set] : cases) {
        // Must be set before addTile, which settles the texture as the cell is laid: 4 gives
        // hell_stairs_down.
        info.currentDungeonNumber = dungeon;
        EXPECT_EQ(tiles().addTile("stairsDown", x++, 0)->texture, std::string(set) + "_stairs_down");
    }
}

TEST_F(TileEntityManagerTest, neighbourOrders) {
    layFloor(0, 0, 5, 5);
    TileEntity& corner = *tiles().getTileAt(0, 0);
    TileEntity& inner = *tiles().getTileAt(2, 2);
    // Neighbours come column by column, each from the top down, without the cell itself. Slots
    // beyond the edge are dropped, which leaves a corner with three.
    EXPECT_EQ(positions(corner.findNeighbours()), (Cells{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(positions(inner.findNeighbours()),
              (Cells{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}));
    // Radius 2 around (2, 2) covers the whole 5 by 5 floor: 25 cells less the centre makes 24.
    EXPECT_EQ(inner.findNeighbours(2).size(), 24u);
    // The diamond's radius is exclusive: it takes cells whose column and row distances add up to
    // less than it. So 1 finds none, 2 finds the four direct neighbours, and 3 adds the eight at
    // distance two for 12.
    EXPECT_TRUE(inner.findNeighboursDiamond(1).empty());
    EXPECT_EQ(positions(inner.findNeighboursDiamond(2)), (Cells{{1, 2}, {2, 1}, {2, 3}, {3, 2}}));
    EXPECT_EQ(inner.findNeighboursDiamond(3).size(), 12u);
}

// A door at (1, 0) between two floor cells; the request key decides whether the map refills.
TEST_F(TileEntityManagerTest, pathMapIsRefilledOnlyForANewKeyOrAClearedGrid) {
    tiles().addTile("floor", 0, 0);
    tiles().addTile("door", 1, 0);
    tiles().addTile("floor", 2, 0);
    Pathfinder& finder = world().pathFinder;
    // The finder searches the map chosen by the latest getPathMap call, so the request has to come
    // before getPath. In the map 1 blocks and 0 is open.
    tiles().getPathMap({"wall", "door"});
    EXPECT_TRUE(finder.getPath({0, 0}, {2, 0}).empty());

    tiles().removeTileAt(1, 0);
    tiles().addTile("floor", 1, 0);
    tiles().getPathMap({"wall", "door"});
    EXPECT_EQ(tiles().pathMap.at(1, 0), 1) << "a repeated request keeps the old door";
    EXPECT_TRUE(finder.getPath({0, 0}, {2, 0}).empty());

    tiles().getPathMap({"wall"});
    EXPECT_EQ(tiles().pathMap.at(1, 0), 0);
    // The size counts steps rather than cells: going from column 0 to column 2 touches three cells
    // and gives 2.
    EXPECT_EQ(finder.getPath({0, 0}, {2, 0}).size(), 2u);

    // Empty slots block unless accepted.
    EXPECT_EQ(tiles().pathMap.at(5, 5), 1);
    // The flag for empty slots is part of the request: the same obstacle set gave 1 at (5, 5) a
    // moment ago and must now give 0.
    tiles().getPathMap({"wall"}, true);
    EXPECT_EQ(tiles().pathMap.at(5, 5), 0);
}

// Callers alternate the path search's two obstacle sets every frame.
TEST_F(TileEntityManagerTest, pathMapIsFilledOnceForEachObstacleSetOfAGrid) {
    layFloor(0, 0, 3, 1);
    tiles().addTile("door", 1, 0);
    Pathfinder& finder = world().pathFinder;
    // The counter is compared by difference, so fills made before this point do not matter.
    int before = tiles().pathMapFills;
    for (int i = 0; i < 5; ++i) {
        tiles().getPathMap({"wall"});
        EXPECT_EQ(finder.getPath({0, 0}, {2, 0}).size(), 2u);
        tiles().getPathMap({"wall", "door"});
        EXPECT_TRUE(finder.getPath({0, 0}, {2, 0}).empty());
        tiles().getPathMap({"door"});
        EXPECT_EQ(tiles().pathMap.at(1, 0), 1) << "a set of the same size is a set of its own";
    }
    // Five rounds of three requests make 15 calls, yet only the three distinct obstacle sets cost
    // a fill.
    EXPECT_EQ(tiles().pathMapFills - before, 3);

    tiles().addTile("floor", 1, 0);
    tiles().getPathMap({"wall"});
    tiles().getPathMap({"wall", "door"});
    EXPECT_EQ(tiles().pathMap.at(1, 0), 0) << "a changed grid is read again";
    EXPECT_EQ(tiles().pathMapFills - before, 5);
}

TEST_F(TileEntityManagerTest, firstRequestAfterClearNeverReadsTheOldFloor) {
    tiles().addTile("floor", 0, 0);
    tiles().addTile("wall", 1, 0);
    tiles().addTile("floor", 2, 0);
    tiles().getPathMap({"wall"});
    EXPECT_TRUE(world().pathFinder.getPath({0, 0}, {2, 0}).empty());
    // The same obstacle set is asked for on both sides of the clear. If clear did not drop the
    // filled map, the old wall would still read 1 at (1, 0) and close the path.
    tiles().clear();
    layFloor(0, 0, 3, 1);
    tiles().getPathMap({"wall"});
    EXPECT_EQ(tiles().pathMap.at(1, 0), 0);
    EXPECT_EQ(world().pathFinder.getPath({0, 0}, {2, 0}).size(), 2u);
}

TEST_F(TileEntityManagerTest, aReplacedCellKeepsTheFiguresStandingOnIt) {
    tiles().addTile("door", 4, 4);
    auto first = monster(4, 4);
    auto second = monster(4, 4);
    // Removing a cell detaches its figures for the moment, and the next cell laid in that slot
    // takes them back in their former order.
    tiles().removeTileAt(4, 4);
    EXPECT_EQ(first->currentTile(), nullptr);
    TileEntity* floor = tiles().addTile("floor", 4, 4);
    ASSERT_EQ(floor->sprites.size(), 2u);
    EXPECT_EQ(floor->sprites[0], first);
    EXPECT_EQ(first->currentTile(), floor);
    // The pixel position is 4 * 32 + 19 = 147, so the figure still stands in column 4 after the
    // swap.
    EXPECT_EQ(second->dx, 4 * 32 + 19);
}

// The hand's reach passes over the columns and rows where nobody stands: the counts follow
// figures joining and leaving slots, and the grid's clear.
TEST_F(TileEntityManagerTest, figuresAreCountedByColumnAndRow) {
    layFloor(0, 0, 6, 6);
    auto first = monster(1, 2);
    auto second = monster(1, 4);
    // Tests every index from -1 to 40, so the positions just outside the grid must answer false
    // too.
    auto standing = [this](std::vector<int> columns, std::vector<int> rows) {
        for (int i = -1; i <= 40; ++i) {
            bool column = std::find(columns.begin(), columns.end(), i) != columns.end();
            bool row = std::find(rows.begin(), rows.end(), i) != rows.end();
            EXPECT_EQ(tiles().figuresInColumn(i), column) << "column " << i;
            EXPECT_EQ(tiles().figuresInRow(i), row) << "row " << i;
        }
    };
    standing({1}, {2, 4});
    // Column 1 stays occupied because the second figure is still at (1, 4), while row 2 empties. A
    // plain flag per column would get this wrong; it takes a count.
    tiles().getTileAt(1, 2)->removeSprite(*first);
    standing({1}, {4});
    tiles().getTileAt(3, 3)->addSprite(first);
    tiles().getTileAt(3, 3)->addSprite(first);
    standing({1, 3}, {3, 4});
    // The second release finds the figure already off its cell and must leave column 1 and row 4
    // empty.
    tiles().releaseSprite(*second);
    tiles().releaseSprite(*second);
    standing({3}, {3});
    tiles().getTileAt(1, 1)->addSprite(second);
    tiles().clear();
    standing({}, {});
}

TEST_F(TileEntityManagerTest, clearLeavesNoCellAndEveryFigureOffCell) {
    layFloor(0, 0, 3, 3);
    auto figure = monster(1, 1);
    tiles().clear();
    EXPECT_TRUE(tiles().isAreaEmpty(0, 0, 40, 40));
    EXPECT_FALSE(figure->onCell());
    // Unlike a single removal, clear cuts the tie for good: a new cell at (1, 1) does not pick the
    // figure up again.
    layFloor(0, 0, 3, 3);
    EXPECT_EQ(figure->currentTile(), nullptr);
    EXPECT_TRUE(tiles().getTileAt(1, 1)->sprites.empty());
}

TEST_F(TileEntityManagerTest, dungeonCellsStartFoggedOutsideTheSanctuary) {
    world().state = WorldContext::STATE_DUNGEON;
    LevelInfo& info = *world().level.levelInfo;
    // Fog is decided while the cell is laid, so the number has to change before each addTile: 2
    // gives a hidden cell with an invisible picture, 6 an open one.
    info.currentDungeonNumber = 2;
    TileEntity* fogged = tiles().addTile("floor", 0, 0);
    EXPECT_TRUE(fogged->hidden);
    EXPECT_FALSE(fogged->image->visible);
    info.currentDungeonNumber = 6;
    EXPECT_FALSE(tiles().addTile("floor", 1, 0)->hidden);
}

TEST_F(TileEntityManagerTest, hubCellsAreLeftAloneAndTheTitleFloorShimmers) {
    layFloor(0, 0, 40, 40);
    tiles().hideAll();
    tiles().update();
    // Under the fixture's state update does not touch the cell, so the zero left by hideAll stays.
    EXPECT_EQ(tiles().getTileAt(20, 20)->image->alpha, 0);
    world().state = WorldContext::STATE_MENU;
    // Steps of 7 sample 29 moments of the shimmer, at two opposite corners and one cell between.
    // The small tolerance only absorbs floating-point rounding at the ends of the range.
    for (int t = 0; t < 200; t += 7) {
        world().tick = t;
        tiles().update();
        for (auto [x, y] : Cells{{0, 0}, {5, 7}, {39, 39}}) {
            double alpha = tiles().getTileAt(x, y)->image->alpha;
            EXPECT_GE(alpha, 0.2 - 1e-9);
            EXPECT_LE(alpha, 1 + 1e-9);
        }
    }
}

TEST_F(TileEntityManagerTest, revealSpreadsFromTheTopLeftAndCullsOffScreenCells) {
    for (auto& partyHero : player().heroes) partyHero->active = false;
    layFloor(0, 0, 40, 40);
    tiles().hideAll();
    world().state = WorldContext::STATE_DUNGEON;
    // At tick 10 the reveal's front is at 10 x 5 + 100 = 150, enough for (1, 1) to begin showing
    // but not for (30, 30).
    world().tick = 10;
    tiles().update();
    EXPECT_GT(tiles().getTileAt(1, 1)->image->alpha, 0) << "t x 5 + 100 > 1";
    EXPECT_EQ(tiles().getTileAt(30, 30)->image->alpha, 0);
    EXPECT_TRUE(tiles().getTileAt(1, 1)->image->visible);
    // Culling works through visible and the reveal through alpha, so the two are checked apart.
    // Row 39 starts at 39 * 32 = 1248 pixels.
    EXPECT_FALSE(tiles().getTileAt(39, 39)->image->visible) << "far below a 320 x 480 screen";
}

TEST_F(TileEntityManagerTest, clickableTilesReplaceTheCellAndTakeTouches) {
    tiles().addTile("wall", 3, 3);
    tiles().addTile("wall", 4, 3);
    // The left half of the big door also lays its right half one column on, replacing the wall
    // there. The name goes to the left half alone.
    TileEntity* door = tiles().addClickableTile(3, 3, "doorBigLeft", "kingdom");
    ASSERT_EQ(tiles().getTileAt(3, 3), door);
    EXPECT_TRUE(door->walkable);
    EXPECT_EQ(door->image->name, "kingdom");
    EXPECT_TRUE(door->image->touchable);
    TileEntity* right = tiles().getTileAt(4, 3);
    EXPECT_EQ(right->texture, "doorBigRight");
    EXPECT_EQ(right->image->name, "");
}

TEST_F(TileEntityManagerTest, aCellTapRunsTheHandThenTheDoorButNotWhileWaiting) {
    TileEntity* door = tiles().addClickableTile(3, 3, "door", "kingdom");
    int opened = 0;
    door->doorAction = [&](TileEntity&) { ++opened; };
    TouchEvent began(TOUCH_BEGAN, 0, 0);
    TouchEvent ended(TOUCH_ENDED, 0, 0);
    // Only the start of a touch counts; if its end counted as well, one tap would open the door
    // twice.
    door->image->dispatchEvent(ended);
    EXPECT_EQ(opened, 0);
    door->image->dispatchEvent(began);
    EXPECT_EQ(opened, 1);
    ASSERT_FALSE(player().touchedCells.empty());
    EXPECT_EQ(player().touchedCells.back(), std::make_pair(3, 3));
    // The waiting state alone must block the tap: door, action and kind of event are the same as
    // before.
    world().state = WorldContext::STATE_WAIT;
    TouchEvent again(TOUCH_BEGAN, 0, 0);
    door->image->dispatchEvent(again);
    EXPECT_EQ(opened, 1);
}

TEST_F(TileEntityManagerTest, leavingTheFloorFadesEveryRevealedCellOut) {
    for (auto& partyHero : player().heroes) partyHero->active = false;
    layFloor(0, 0, 3, 3);
    world().state = WorldContext::STATE_DUNGEON;
    world().tick = 400;
    // While this is set, update moves cells towards alpha 0, rotation 0.1 and a place four pixels
    // higher, here 64 - 4 = 60. Clearing it sends them back.
    player().goingNext = true;
    Image& picture = *tiles().getTileAt(2, 2)->image;
    // Sixty frames bring the values close to their ends but need not land them exactly, hence the
    // tolerances.
    for (int i = 0; i < 60; ++i) tiles().update();
    EXPECT_LT(picture.alpha, 0.01);
    EXPECT_NEAR(picture.rotation, 0.1, 0.001);
    EXPECT_NEAR(picture.y, 2 * 32 - 4, 0.01);
    tiles().getTileAt(1, 1)->hidden = true;
    double before = tiles().getTileAt(1, 1)->image->alpha;
    player().goingNext = false;
    for (int i = 0; i < 60; ++i) tiles().update();
    EXPECT_GT(picture.alpha, 0.99) << "fades back in";
    EXPECT_EQ(tiles().getTileAt(1, 1)->image->alpha, before) << "a fogged cell takes no part";
}

TEST_F(TileEntityManagerTest, aRevealLandsOnItsEndsAndTheCellRestsUntilWoken) {
    for (auto& partyHero : player().heroes) partyHero->active = false;
    layFloor(0, 0, 4, 4);
    world().state = WorldContext::STATE_DUNGEON;
    world().tick = 400;
    TileEntity& cell = *tiles().getTileAt(2, 2);
    tiles().hideAll();
    int frames = 0;
    // The cap turns a reveal that never settles into a failed check instead of an endless loop.
    for (; frames < 2000 && tiles().isMoving(2, 2); ++frames) tiles().update();
    EXPECT_LT(frames, 2000) << "the reveal never ended";
    // Exact comparisons hold only if the last step sets the end values themselves rather than
    // creeping towards them.
    EXPECT_EQ(cell.image->alpha, 1);
    EXPECT_EQ(cell.image->rotation, 0);
    EXPECT_EQ(cell.image->y, 2 * 32);

    // At rest the cell is left alone; the exit fade wakes it and lands on its own ends.
    cell.image->alpha = 0.5;
    tiles().update();
    EXPECT_EQ(cell.image->alpha, 0.5) << "a resting cell is not visited";
    player().goingNext = true;
    // The cell is at rest here, so isMoving is false until one update has noticed the exit.
    // Without the frames == 0 case the loop would not run at all.
    for (frames = 0; frames < 2000 && (frames == 0 || tiles().isMoving(2, 2)); ++frames) tiles().update();
    EXPECT_EQ(cell.image->alpha, 0);
    EXPECT_EQ(cell.image->rotation, 0.1);
    EXPECT_EQ(cell.image->y, 2 * 32 - 4);
}

// The cells the view box visits hold every cell the whole-grid test finds in view, for
// cells in place and cells a fade holds up to ten pixels above it.
TEST_F(TileEntityManagerTest, theViewBoxHoldsEveryCellInView) {
    // The layer's offset in pixels and its scale. Negative offsets scroll into the grid, and the
    // last case pushes it wholly off the screen.
    struct Case {
        double x, y, scale;
    };
    const Case cases[] = {{0, 0, 1},         {-300, -500, 1},   {-700, -900, 1.5}, {120, 80, 1},
                          {-1200, -1200, 1}, {-450, -450, 0.5}, {-900, -700, 2},   {5000, 5000, 1}};
    Container layer;
    for (const Case& c : cases) {
        layer.x = c.x;
        layer.y = c.y;
        layer.scaleX = layer.scaleY = c.scale;
        TileCulling view(layer, 320, 480, 32, 32);
        // The span is clipped to 40 columns and 40 rows, and its first and last indices are both
        // inclusive.
        TileCulling::Span box = view.span(40, 40);
        int inView = 0;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) {
                bool seen = !view.offScreen(32.0 * x, 32.0 * y) || !view.offScreen(32.0 * x, 32.0 * y - 10);
                if (!seen) continue;
                ++inView;
                EXPECT_TRUE(box.contains(x, y))
                    << x << "," << y << " at " << c.x << "," << c.y << " x" << c.scale;
            }
        int boxCells =
            box.empty() ? 0 : (box.lastColumn - box.firstColumn + 1) * (box.lastRow - box.firstRow + 1);
        // Containment alone would pass if the box were the whole grid, so its size is bounded too.
        // With 10 by 15 cells in view the limit is 150 * 3 / 2 + 100 = 325, against 1600 in the
        // grid.
        EXPECT_LE(boxCells, inView * 3 / 2 + 100) << "the box is near the view, not the grid";
    }
}

// A door whose action lays another cell in its place, and a cell removed twice: the picture
// goes back to the pool once and nothing runs on a freed cell.
TEST_F(TileEntityManagerTest, aCellMayBeReplacedFromItsOwnTapAndIsPooledOnce) {
    TileEntity* door = tiles().addClickableTile(6, 6, "door", "kingdom");
    door->doorAction = [this](TileEntity& self) {
        tiles().removeTileAt(self.posX, self.posY);
        tiles().addTile("floor", self.posX, self.posY);
        // The grid has already given the slot to the new floor, so this write relies on touch
        // keeping the old cell alive until the action returns.
        self.locked = true;
    };
    door->touch();
    // Looked up afresh because the door pointer may no longer be valid after the tap.
    EXPECT_EQ(tiles().getTileAt(6, 6)->type, "floor");

    ImagePool& pool = world().pictures;
    // This copy of the shared pointer keeps the cell alive after the grid lets go of it, so remove
    // can be called a second time.
    std::shared_ptr<TileEntity> held = tiles().tiles.at(6, 6);
    // The pool keeps spare pictures by texture; the count is taken first so that exactly one
    // return can be shown.
    std::size_t spare = pool.map[held->texture].size();
    held->remove();
    held->remove();
    EXPECT_EQ(pool.map[held->texture].size(), spare + 1);
    EXPECT_EQ(tiles().getTileAt(6, 6), nullptr);
}
