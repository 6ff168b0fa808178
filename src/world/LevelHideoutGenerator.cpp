#include "world/LevelHideoutGenerator.h"

#include <algorithm>

#include "world/FloorPlan.h"
#include "world/Room.h"

LevelHideoutGenerator::LevelHideoutGenerator(FloorPlan& plan) : LevelGenerator(plan) {}

bool LevelHideoutGenerator::createLevel() {
    attempts = 0;
    while (true) {
        ++attempts;
        clearAttempt();
        rerollConfig();
        bool placed = placeRooms();
        if (!placed && !(attempts >= ATTEMPTS_BEFORE_ANY_FIT && plan.roomList.size() >= 2)) continue;
        finish();
        if (layoutConnected()) return true;
    }
}

void LevelHideoutGenerator::rerollConfig() {
    double floor = plan.floor;
    int minRooms = static_cast<int>(2 + 0.6 * floor);
    int maxRooms = static_cast<int>(std::min<double>(roomsCap, 2 + floor));
    roomsNum = static_cast<int>(plan.utils.rndInt(minRooms, maxRooms));
    int sizeLow = static_cast<int>(std::max<double>(minRoomSizeCap, 11 - 0.6 * floor));
    int sizeHigh = static_cast<int>(std::max<double>(minRoomSizeCap, 20 - 0.8 * floor));
    roomsSize[0] = static_cast<int>(plan.utils.rndInt(sizeLow, sizeHigh));
    roomsSize[1] = static_cast<int>(plan.utils.rndInt(sizeLow, sizeHigh));
}

bool LevelHideoutGenerator::placeRooms() {
    int failures = 0;
    while (static_cast<int>(plan.roomList.size()) < roomsNum) {
        if (createRoom()) {
            failures = 0;
        } else if (++failures > PLACEMENT_FAILURES_ALLOWED) {
            return false;
        }
    }
    return true;
}

bool LevelHideoutGenerator::createRoom() {
    Random& utils = plan.utils;
    int width = static_cast<int>(utils.rndInt(roomsSize[0], roomsSize[1]));
    int height = static_cast<int>(utils.rndInt(roomsSize[0], roomsSize[1]));
    int x = static_cast<int>(utils.rndInt(2, FloorPlan::SIZE - width - 3));
    int y = static_cast<int>(utils.rndInt(2, FloorPlan::SIZE - height - 3));
    if (!plan.isAreaEmpty(x - 1, y - 1, width + 2, height + 2)) return false;
    plan.roomList.push_back(Room::create(plan, x, y, width, height));
    return true;
}

void LevelHideoutGenerator::finish() {
    for (std::size_t i = 0; i + 1 < plan.roomList.size(); ++i)
        joinRooms(static_cast<int>(i), static_cast<int>(i + 1));
    pathWalls();
    fillGaps();
    createStairs();
}
