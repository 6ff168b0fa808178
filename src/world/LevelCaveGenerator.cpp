#include "world/LevelCaveGenerator.h"

#include <string>

#include "world/Cave.h"
#include "world/FloorPlan.h"

using Tile = FloorPlan::Tile;
using Type = FloorPlan::Type;

LevelCaveGenerator::LevelCaveGenerator(FloorPlan& plan) : LevelGenerator(plan), map(40, 40) {}

std::optional<Grid2D<int>> LevelCaveGenerator::readMap(const nlohmann::json& record) {
    if (!record.is_object()) return std::nullopt;
    Grid2D<int> grid(FloorPlan::SIZE, FloorPlan::SIZE);
    for (int row = 0; row < FloorPlan::SIZE; ++row) {
        auto it = record.find(std::to_string(row));
        if (it == record.end() || !it->is_array() || it->size() != static_cast<std::size_t>(FloorPlan::SIZE))
            return std::nullopt;
        for (int column = 0; column < FloorPlan::SIZE; ++column) {
            const nlohmann::json& value = (*it)[static_cast<std::size_t>(column)];
            // A cell is rock (0) or open (1); any other value refuses the whole map.
            if (!value.is_number()) return std::nullopt;
            double cell = value.get<double>();
            if (cell != 0 && cell != 1) return std::nullopt;
            grid.at(column, row) = cell == 1 ? 1 : 0;
        }
    }
    return grid;
}

int LevelCaveGenerator::setMaps(const nlohmann::json& table) {
    storedMaps.clear();
    if (!table.is_array()) return 0;
    int dropped = 0;
    for (const nlohmann::json& record : table) {
        if (auto grid = readMap(record))
            storedMaps.push_back(std::move(*grid));
        else
            ++dropped;
    }
    return dropped;
}

bool LevelCaveGenerator::caveCountSuits(int floor, int count) {
    if (count < 2) return false;
    if (floor > 1 && count < 3) return false;
    if (floor == 1 && count > 3) return false;
    return true;
}

int LevelCaveGenerator::maxStairsSteps(int floor) {
    return floor == 1 ? 50 : 65;
}

bool LevelCaveGenerator::createLevel() {
    std::vector<std::size_t> untried(storedMaps.size());
    for (std::size_t i = 0; i < untried.size(); ++i) untried[i] = i;
    attempts = 0;
    while (!untried.empty()) {
        ++attempts;
        std::size_t pick = plan.utils.rndIndex(untried.size());
        std::size_t index = untried[pick];
        untried.erase(untried.begin() + static_cast<std::ptrdiff_t>(pick));
        if (tryMap(index)) return true;
    }
    clearAttempt();
    return false;
}

bool LevelCaveGenerator::tryMap(std::size_t index) {
    clearAttempt();
    int count = build(index);
    if (!caveCountSuits(plan.floor, count)) return false;
    caveWalls();
    for (int i = 0; i + 1 < count; ++i)
        if (!joinCaves(i, i + 1)) return false;
    pathWalls();
    fillGaps();
    createStairs();
    return stairsPathSuits() && layoutConnected();
}

bool LevelCaveGenerator::stairsPathSuits() {
    plan.getPathMap({Type::Wall}, false);
    std::vector<Coord> path = plan.getPath(plan.upStairs, plan.downStairs);
    if (path.empty()) return false;
    return static_cast<int>(path.size()) <= maxStairsSteps(plan.floor);
}

int LevelCaveGenerator::build(std::size_t index) {
    map = storedMaps[index];
    findCaves();
    for (const std::vector<Coord>& area : caves) plan.roomList.push_back(Cave::create(plan, area));
    return static_cast<int>(caves.size());
}

void LevelCaveGenerator::findCaves() {
    caves.clear();
    Grid2D<std::uint8_t> seen(mapSize[0], mapSize[1], 0);
    int low = mapOffset / 2;
    for (int x = low; x < mapSize[0] - mapOffset; ++x) {
        for (int y = low; y < mapSize[1] - mapOffset; ++y) {
            if (map.at(x, y) <= 0 || seen.at(x, y)) continue;
            std::vector<Coord> region = takeRegion({x, y}, seen);
            int size = static_cast<int>(region.size());
            if (size <= lowerLimit || size > upperLimit) {
                for (const Coord& c : region) map.at(c.x, c.y) = 0;
            } else {
                caves.push_back(std::move(region));
            }
        }
    }
}

std::vector<LevelCaveGenerator::Coord> LevelCaveGenerator::takeRegion(Coord first,
                                                                      Grid2D<std::uint8_t>& seen) const {
    auto counts = [&](int x, int y) {
        return x >= 2 && y >= 2 && x < mapSize[0] && y < mapSize[1] && map.at(x, y) > 0;
    };
    std::vector<Coord> region{first};
    seen.at(first.x, first.y) = 1;
    for (std::size_t i = 0; i < region.size(); ++i) {
        Coord c = region[i];
        const Coord around[4] = {{c.x - 1, c.y}, {c.x, c.y - 1}, {c.x + 1, c.y}, {c.x, c.y + 1}};
        for (const Coord& n : around) {
            if (!counts(n.x, n.y) || seen.at(n.x, n.y)) continue;
            seen.at(n.x, n.y) = 1;
            region.push_back(n);
        }
    }
    return region;
}

void LevelCaveGenerator::caveWalls() {
    auto isFloor = [&](int x, int y) { return plan.typeAt(x, y) == Type::Floor; };
    for (int x = 0; x < FloorPlan::SIZE; ++x)
        for (int y = 0; y < FloorPlan::SIZE; ++y)
            if (!plan.hasTile(x, y) &&
                (isFloor(x - 1, y) || isFloor(x + 1, y) || isFloor(x, y - 1) || isFloor(x, y + 1)))
                plan.addTile(Tile::Wall, x, y);
}

Cave& LevelCaveGenerator::caveAt(int index) {
    return static_cast<Cave&>(*plan.roomList[static_cast<std::size_t>(index)]);
}

bool LevelCaveGenerator::joinCaves(int index1, int index2) {
    Cave& room1 = caveAt(index1);
    Cave& room2 = caveAt(index2);
    plan.getPathMap({Type::Door}, true);
    std::vector<Coord> path = plan.getPath({room1.centerX, room1.centerY}, {room2.centerX, room2.centerY});
    if (path.empty()) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!room1.exit && !room1.inArea(path[i])) {
            if (i == 0) return false;
            room1.exit = path[i];
            int step = path[i].x - path[i - 1].x;
            room1.exitRotated = step > 0 ? "RotatedRight" : step < 0 ? "RotatedLeft" : "";
        }
        if (!room2.entrance && i > 0 && room2.inArea(path[i])) {
            room2.entrance = path[i - 1];
            int step = path[i].x - path[i - 1].x;
            room2.entranceRotated = step > 0 ? "RotatedLeft" : step < 0 ? "RotatedRight" : "";
        }
    }
    if (!room1.exit) return false;
    plan.removeTileAt(room1.exit->x, room1.exit->y);
    if (!room2.entrance) return false;
    plan.removeTileAt(room2.entrance->x, room2.entrance->y);
    plan.getPathMap({Type::Wall, Type::Door}, true);
    layCorridor(plan.getPath(*room1.exit, *room2.entrance));
    if (FloorPlan::isDoor(plan.tileAt(room1.exit->x, room1.exit->y))) return false;
    placeDoor(index1, *room1.exit, room1.exitRotated);
    if (FloorPlan::isDoor(plan.tileAt(room2.entrance->x, room2.entrance->y))) return false;
    placeDoor(index2, *room2.entrance, room2.entranceRotated);
    return true;
}
