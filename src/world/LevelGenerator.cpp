#include "world/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>

#include "world/FloorPlan.h"
#include "world/Room.h"

using Tile = FloorPlan::Tile;
using Type = FloorPlan::Type;

LevelGenerator::LevelGenerator(FloorPlan& plan) : plan(plan) {}

LevelGenerator::~LevelGenerator() = default;

void LevelGenerator::clearAttempt() {
    plan.clear();
    pathList.clear();
}

void LevelGenerator::pathWalls() {
    for (const Coord& c : pathList) {
        const Coord around[4] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
        for (const Coord& n : around)
            if (!plan.hasTile(n.x, n.y)) plan.addTile(Tile::Wall, n.x, n.y);
    }
}

void LevelGenerator::fillGaps() {
    auto blocks = [&](int x, int y) {
        Type type = plan.typeAt(x, y);
        return type == Type::Wall || type == Type::Door;
    };
    std::vector<Coord> gaps;
    for (int x = 0; x < FloorPlan::SIZE; ++x)
        for (int y = 0; y < FloorPlan::SIZE; ++y)
            if (!plan.hasTile(x, y) && (blocks(x, y - 1) || blocks(x, y + 1)) &&
                (blocks(x - 1, y) || blocks(x + 1, y)))
                gaps.push_back({x, y});
    for (const Coord& c : gaps) plan.addTile(Tile::Wall, c.x, c.y);
}

void LevelGenerator::createStairs() {
    if (plan.roomList.empty()) return;
    const Room& first = *plan.roomList.front();
    plan.replaceTile(Tile::StairsUp, first.centerX, first.centerY);
    plan.upStairs = {first.centerX, first.centerY};
    const Room& last = *plan.roomList.back();
    plan.replaceTile(Tile::StairsDown, last.centerX, last.centerY);
    plan.downStairs = {last.centerX, last.centerY};
    const Coord around[4] = {{last.centerX - 1, last.centerY},
                             {last.centerX + 1, last.centerY},
                             {last.centerX, last.centerY - 1},
                             {last.centerX, last.centerY + 1}};
    for (const Coord& n : around) plan.replaceTile(Tile::Floor, n.x, n.y, true);
}

bool LevelGenerator::stairsConnected() const {
    return plan.isConnected(plan.upStairs, plan.downStairs);
}

bool LevelGenerator::layoutConnected() const {
    if (!stairsConnected()) return false;
    Grid2D<std::uint8_t> reached = plan.reachableFrom(plan.upStairs);
    for (const auto& room : plan.roomList) {
        std::vector<Coord> cells = room->innerCells();
        bool entered = std::any_of(cells.begin(), cells.end(), [&](const Coord& c) {
            return reached.contains(c.x, c.y) && reached.at(c.x, c.y) != 0;
        });
        if (!entered) return false;
    }
    return true;
}

void LevelGenerator::joinRooms(int index1, int index2) {
    Room& room1 = *plan.roomList[static_cast<std::size_t>(index1)];
    Room& room2 = *plan.roomList[static_cast<std::size_t>(index2)];
    int dx = room1.centerX - room2.centerX;
    int dy = room1.centerY - room2.centerY;
    Coord door1, door2;
    std::string suffix1, suffix2;
    if (std::abs(dx) > std::abs(dy)) {
        if (dx < 0) {
            door1 = {room1.posX + room1.width - 1, room1.centerY};
            suffix1 = "RotatedRight";
        } else {
            door1 = {room1.posX, room1.centerY};
            suffix1 = "RotatedLeft";
        }
        if (dx > 0) {
            door2 = {room2.posX + room2.width - 1, room2.centerY};
            suffix2 = "RotatedRight";
        } else {
            door2 = {room2.posX, room2.centerY};
            suffix2 = "RotatedLeft";
        }
    } else {
        door1 =
            dy < 0 ? Coord{room1.centerX, room1.posY + room1.height - 1} : Coord{room1.centerX, room1.posY};
        door2 =
            dy > 0 ? Coord{room2.centerX, room2.posY + room2.height - 1} : Coord{room2.centerX, room2.posY};
    }
    plan.removeTileAt(door1.x, door1.y);
    plan.removeTileAt(door2.x, door2.y);
    plan.getPathMap({Type::Wall, Type::Door}, true);
    layCorridor(plan.getPath(door1, door2));
    placeDoor(index1, door1, suffix1);
    placeDoor(index2, door2, suffix2);
}

void LevelGenerator::layCorridor(const std::vector<Coord>& path) {
    bool alternative = plan.utils.random() < 0.5;
    for (const Coord& c : path) {
        if (plan.hasTile(c.x, c.y)) continue;
        if (plan.addTile(Tile::Floor, c.x, c.y, alternative)) pathList.push_back(c);
    }
}

void LevelGenerator::placeDoor(int index, Coord cell, const std::string& suffix) {
    if (!plan.replaceTile(FloorPlan::doorTile(suffix), cell.x, cell.y)) return;
    plan.cellAt(cell.x, cell.y)->room = index;
    plan.roomList[static_cast<std::size_t>(index)]->doors.push_back(cell);
}
