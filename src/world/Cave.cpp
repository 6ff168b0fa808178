/*
 * Turns a list of cells into a room: init takes their bounding box for the room's position and
 * size, then lays floor on the listed cells only.
 */
#include "world/Cave.h"

#include <algorithm>

#include "world/FloorPlan.h"

std::unique_ptr<Cave> Cave::create(FloorPlan& plan, std::vector<Coord> area) {
    auto cave = std::make_unique<Cave>(plan, std::move(area));
    cave->init();
    return cave;
}

Cave::Cave(FloorPlan& plan, std::vector<Coord> area) : Room(plan, 0, 0, 0, 0), area(std::move(area)) {}

void Cave::init() {
    if (area.empty()) return;
    int minX = area.front().x, maxX = minX, minY = area.front().y, maxY = minY;
    for (const Coord& c : area) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    posX = minX;
    posY = minY;
    // The size is the distance between the outermost cells, so columns 3 to 7 give a width of 4.
    width = maxX - posX;
    height = maxY - posY;
    setCenter();
    for (const Coord& c : area) plan->addTile(FloorPlan::Tile::Floor, c.x, c.y);
}

bool Cave::inArea(Coord cell) const {
    return std::find(area.begin(), area.end(), cell) != area.end();
}

std::shared_ptr<Actor> Cave::addEnemy(const nlohmann::json* row, int, int) {
    // An empty area has no cell to draw an index for, so no enemy is made.
    if (area.empty()) return nullptr;
    return spawnAt(row, area[plan->utils.rndIndex(area.size())]);
}
