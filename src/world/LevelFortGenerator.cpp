#include "world/LevelFortGenerator.h"

#include <algorithm>

#include "world/BSPContainer.h"
#include "world/BSPTree.h"
#include "world/FloorPlan.h"
#include "world/Room.h"

LevelFortGenerator::LevelFortGenerator(FloorPlan& plan) : LevelGenerator(plan) {}

LevelFortGenerator::~LevelFortGenerator() = default;

int LevelFortGenerator::rootSize(int floor) {
    int margin = static_cast<int>(std::max(0.0, 15 - 0.5 * floor));
    return std::min(FloorPlan::SIZE, FloorPlan::SIZE - margin);
}

int LevelFortGenerator::splitBudget(int floor) {
    return static_cast<int>(std::min(6.0, 0.75 * floor + 1));
}

int LevelFortGenerator::splitDepth(int floor) {
    return static_cast<int>(std::min(1 + 0.4 * floor, 3.0));
}

bool LevelFortGenerator::createLevel() {
    attempts = 0;
    do {
        ++attempts;
        buildAttempt();
    } while (!layoutConnected());
    return true;
}

void LevelFortGenerator::buildAttempt() {
    clearAttempt();
    totalRooms = 0;
    targetRooms = splitBudget(plan.floor);
    int side = rootSize(plan.floor);
    BSPContainer root(*this, 0, 0, side, side);
    tree = root.split_container(splitDepth(plan.floor));
    for (const BSPContainer& leaf : tree->getLeafs())
        plan.roomList.push_back(Room::create(plan, leaf.x + 1, leaf.y + 1, leaf.w - 1, leaf.h - 1));
    for (std::size_t i = 0; i + 1 < plan.roomList.size(); ++i)
        joinRooms(static_cast<int>(i), static_cast<int>(i + 1));
    pathWalls();
    fillGaps();
    createStairs();
}
