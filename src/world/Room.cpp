/*
 * Lays a room into the floor plan when it is created, and later fills it with monsters and opens
 * its doors in the world. Laying works in room-local cells, 0 to width - 1 and 0 to height - 1,
 * shifted by the room's position. The steps depend on their order: the interior comes first, the
 * outer walls fill what is still empty, and the inner lines replace floor already laid. Spawning
 * and opening go through `manager` instead, and the weak list `population` links the two by
 * recording who was spawned here.
 */
#include "world/Room.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Enemy.h"
#include "base/Arithmetic.h"
#include "base/Geometry.h"
#include "platform/engine/Container.h"
#include "world/FloorPlan.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WallShading.h"
#include "world/WorldContext.h"

// The constructor only stores its arguments; tiles, centre and pattern come from init, so a room
// built without create is still blank.
std::unique_ptr<Room> Room::create(FloorPlan& plan, int posX, int posY, int width, int height) {
    auto room = std::make_unique<Room>(plan, posX, posY, width, height);
    room->init();
    return room;
}

Room::Room(FloorPlan& plan, int posX, int posY, int width, int height)
    : plan(&plan), posX(posX), posY(posY), width(width), height(height) {}

Room::~Room() = default;

// The far edges are excluded: posX 5 with width 4 covers columns 5 to 8.
bool Room::containsCell(int x, int y) const {
    return x >= posX && y >= posY && x < posX + width && y < posY + height;
}

// Leaves out the outer ring, column by column; a room under 3 cells wide or high gives an empty
// list.
std::vector<Room::Coord> Room::innerCells() const {
    std::vector<Coord> cells;
    for (int x = posX + 1; x < posX + width - 1; ++x)
        for (int y = posY + 1; y < posY + height - 1; ++y) cells.push_back({x, y});
    return cells;
}

void Room::setCenter() {
    // Integer division picks the right or lower of two middle cells: posX 10 with width 6 gives
    // 13.
    centerX = posX + width / 2;
    centerY = posY + height / 2;
}

void Room::init() {
    setCenter();
    Random& utils = plan->utils;
    fancy = utils.random() < 0.35;
    cut = plan->dungeonId == "underworld" || plan->dungeonId == "dead";
    Pattern pattern = drawPattern();
    // A 10 by 12 room gives m = 2, the smaller of 2 and 3, as the upper bound for the corner size.
    // The corner is drawn for every room but used only when `cut` is set.
    double m = std::min(width / 2.0 - 3, height / 2.0 - 3);
    int corner = static_cast<int>(utils.rndInt(1, m));
    layInterior(pattern, corner);
    layOuterWalls();
    // Cut rooms get no inner lines, though the random draw happens for them too.
    if (utils.random() < 0.4 && width > 6 && height > 6 && !cut) layInnerLines();
}

// All four draws are made whatever the dungeon, since random() stands first in each condition. The
// order of the returns sets the priority: with even draws, "underworld" gets dots in 30% of rooms,
// waves in 21% (0.7 * 0.3) and the ring in 49%.
Room::Pattern Room::drawPattern() {
    Random& utils = plan->utils;
    const std::string& id = plan->dungeonId;
    bool speckle = utils.random() < 0.3 && id == "goblin";
    bool checker = utils.random() < 0.3 && id != "goblin" && id != "underworld" && id != "king";
    bool dots = utils.random() < 0.3 && id != "goblin";
    bool waves = utils.random() < 0.3 && id == "underworld";
    if (speckle) return Pattern::Speckle;
    if (checker) return Pattern::Checker;
    if (dots) return Pattern::Dots;
    if (waves) return Pattern::Waves;
    return Pattern::Ring;
}

bool Room::takesAlternative(Pattern pattern, int x, int y) {
    switch (pattern) {
        case Pattern::Speckle:
            return plan->utils.random() < 0.5;
        case Pattern::Checker:
            return Arithmetic::isEven(x + y);
        case Pattern::Dots:
            return Arithmetic::isEven(x) && Arithmetic::isEven(y);
        case Pattern::Waves:
            // Cell (3, 4) gives sin(1.8), above 0, so the alternative tile; (5, 5) gives
            // sin(3.75), below 0, so the main one.
            return std::sin(x * y * 0.15) > 0;
        case Pattern::Ring:
            // Without `fancy` this is false everywhere and the floor stays plain.
            return fancy && (x == 1 || y == 1 || x == width - 2 || y == height - 2);
    }
    return false;
}

void Room::layInterior(Pattern pattern, int corner) {
    for (int x = 1; x <= width - 2; ++x) {
        for (int y = 1; y <= height - 2; ++y) {
            // Both axes must be near an edge: with width 10 and corner 2 the columns are 1, 2, 7
            // and 8.
            bool inCorner =
                (x <= corner || x >= width - 1 - corner) && (y <= corner || y >= height - 1 - corner);
            if (cut && inCorner)
                plan->addTile(FloorPlan::Tile::Wall, posX + x, posY + y);
            else
                plan->addTile(FloorPlan::Tile::Floor, posX + x, posY + y, takesAlternative(pattern, x, y));
        }
    }
}

// A rim cell that already holds a tile in the plan keeps it, so walls never cover what was laid
// there before.
void Room::layOuterWalls() {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                if (!plan->hasTile(posX + x, posY + y))
                    plan->addTile(FloorPlan::Tile::Wall, posX + x, posY + y);
}

void Room::layInnerLines() {
    Random& utils = plan->utils;
    double w = width - 4;
    double h = height - 4;
    // Drawn once, so both rounds run the same way. Across, a line goes from the left half to the
    // right within the upper half and is mirrored below; otherwise it goes from top to bottom on
    // the left and is mirrored to the right.
    bool across = utils.random() < 0.5;
    for (int i = 0; i < 2; ++i) {
        if (across) {
            int x0 = static_cast<int>(utils.rndInt(2, w / 2));
            int x1 = static_cast<int>(utils.rndInt(w / 2 + 1, w));
            int y0 = static_cast<int>(utils.rndInt(2, h / 2));
            int y1 = static_cast<int>(utils.rndInt(2, h / 2));
            wallLine(x0, y0, x1, y1, true);
        } else {
            int x0 = static_cast<int>(utils.rndInt(2, w / 2));
            int x1 = static_cast<int>(utils.rndInt(2, w / 2));
            int y0 = static_cast<int>(utils.rndInt(2, h / 2));
            int y1 = static_cast<int>(utils.rndInt(h / 2 + 1, h));
            wallLine(x0, y0, x1, y1, false);
        }
    }
}

// Takes room-local ends. With height 10, a wall in row 3 is mirrored to row 6.
void Room::wallLine(int x0, int y0, int x1, int y1, bool mirrorRows) {
    for (const Geometry::Coord& c : Geometry::line(x0, y0, x1, y1)) {
        plan->replaceTile(FloorPlan::Tile::Wall, posX + c.x, posY + c.y);
        if (mirrorRows)
            plan->replaceTile(FloorPlan::Tile::Wall, posX + c.x, posY + height - 1 - c.y);
        else
            plan->replaceTile(FloorPlan::Tile::Wall, posX + width - 1 - c.x, posY + c.y);
    }
}

// A given row is spawned exactly at (x, y), with no look at the tile. Without one, x and y are
// ignored and random cells are tried until one is walkable, at most 1280 times for an 8 by 8 room,
// then null.
std::shared_ptr<Actor> Room::addEnemy(const nlohmann::json* row, int x, int y) {
    if (row) return spawnAt(row, {x, y});
    TileEntityManager& tiles = manager->world().tiles;
    Random& utils = plan->utils;
    for (int tries = 0; tries < width * height * 20; ++tries) {
        int cx = posX + static_cast<int>(utils.rndInt(1, width - 2));
        int cy = posY + static_cast<int>(utils.rndInt(1, height - 2));
        TileEntity* cell = tiles.getTileAt(cx, cy);
        if (cell && cell->walkable) return spawnAt(nullptr, {cx, cy});
    }
    return nullptr;
}

std::shared_ptr<Actor> Room::spawnAt(const nlohmann::json* row, Coord cell) {
    if (!manager) return nullptr;
    SpriteEntityManager& sprites = manager->world().figures;
    std::shared_ptr<Actor> enemy =
        row ? sprites.make<Enemy>(*row, cell.x, cell.y)
            : sprites.add("enemy", cell.x, cell.y, manager->levelInfo->currentDungeonId);
    if (!enemy) return nullptr;
    // Held weakly, so the room doesn't keep a removed figure alive; livingPopulation skips expired
    // entries.
    population.push_back(enemy);
    return enemy;
}

int Room::livingPopulation() const {
    int living = 0;
    for (const std::weak_ptr<Actor>& member : population) {
        std::shared_ptr<Actor> actor = member.lock();
        if (actor && actor->onMap() && !actor->dead) ++living;
    }
    return living;
}

void Room::open() {
    if (doors.empty() || !manager) return;
    // The other players' heroes hidden in the room appear.
    for (const std::weak_ptr<Actor>& member : population)
        if (auto figure = member.lock();
            figure && figure->isHeroKind() && figure->summoned() && figure->image)
            figure->image->visible = true;
    TileEntityManager& tiles = manager->world().tiles;
    for (const Coord& door : doors) {
        tiles.removeTileAt(door.x, door.y);
        tiles.addTile("floor", door.x, door.y);
        opened = true;
        // The shadows are set again only once the new floor stands in the door's place.
        if (TileEntity* above = tiles.getTileAt(door.x, door.y - 1)) above->setShadow();
        if (TileEntity* left = tiles.getTileAt(door.x - 1, door.y)) left->setShadow();
    }
    // With the list empty, a second call returns at the top.
    doors.clear();
}
