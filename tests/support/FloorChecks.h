/*
 * Checks finished floor plans and turns what it finds into text. One function collects faults
 * instead of stopping at the first, one joins such lines into a single string, and one compares
 * two rooms' rectangles; none of them changes the plan.
 */
#pragma once

#include <string>
#include <vector>

#include "world/FloorPlan.h"
#include "world/Room.h"

// Shared checks over a generated floor plan for the generator tests.
namespace floorchecks {

// Every broken layout rule of a finished floor, as readable lines (empty when sound).
inline std::vector<std::string> layoutFaults(const FloorPlan& plan) {
    std::vector<std::string> faults;
    using Type = FloorPlan::Type;
    if (plan.roomList.size() < 2) faults.push_back("fewer than two rooms");
    if (plan.typeAt(plan.upStairs.x, plan.upStairs.y) != Type::Stair) faults.push_back("no up stairs");
    if (plan.typeAt(plan.downStairs.x, plan.downStairs.y) != Type::Stair) faults.push_back("no down stairs");
    if (!plan.isConnected(plan.upStairs, plan.downStairs)) faults.push_back("stairs not connected");
    const FloorPlan::Coord d = plan.downStairs;
    const FloorPlan::Coord around[4] = {{d.x - 1, d.y}, {d.x + 1, d.y}, {d.x, d.y - 1}, {d.x, d.y + 1}};
    // Each side that is not plain floor adds its own line, so the same text may appear up to four
    // times.
    for (const auto& c : around)
        if (plan.typeAt(c.x, c.y) != Type::Floor) faults.push_back("down stairs walled in");
    Grid2D<std::uint8_t> reached = plan.reachableFrom(plan.upStairs);
    for (std::size_t i = 0; i < plan.roomList.size(); ++i) {
        const Room& room = *plan.roomList[i];
        bool entered = false;
        // One reached inner cell is enough; a cell without a value in the grid counts as not
        // reached.
        for (const auto& c : room.innerCells()) entered = entered || reached.get(c.x, c.y).value_or(0) != 0;
        if (!entered) faults.push_back("room " + std::to_string(i) + " cannot be reached");
        if (room.doors.empty()) faults.push_back("room " + std::to_string(i) + " has no door");
        for (const auto& door : room.doors) {
            const FloorPlan::Cell* cell = plan.cellAt(door.x, door.y);
            if (!cell || !FloorPlan::isDoor(cell->tile) || cell->room != static_cast<int>(i))
                faults.push_back("room " + std::to_string(i) + " lists a cell that is not its door");
        }
    }
    return faults;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "; ";
    return text;
}

// True when the two rectangles, each grown by `gap` cells, overlap.
inline bool touches(const Room& a, const Room& b, int gap) {
    // The gap counts once between the rooms: a with posX 0 and width 5 and b at posX 6 have one
    // free column, so gap 1 gives 6 - 1 < 5, false, and gap 2 gives 4 < 5, true. Both axes must
    // agree.
    return a.posX - gap < b.posX + b.width && b.posX - gap < a.posX + a.width &&
           a.posY - gap < b.posY + b.height && b.posY - gap < a.posY + a.height;
}

}  // namespace floorchecks
