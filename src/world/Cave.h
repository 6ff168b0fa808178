#pragma once

#include <optional>
#include <string>
#include <vector>

#include "world/Room.h"

// A room over an irregular area of cells, made by the cave generator from a stored cave
// map. It lays only its floor; the generator walls it in and gives it its two doors.
class Cave : public Room {
public:
    // Makes the cave and lays its floor (construction, then init).
    static std::unique_ptr<Cave> create(FloorPlan& plan, std::vector<Coord> area);

    Cave(FloorPlan& plan, std::vector<Coord> area);

    void init() override;
    // As for a room, but always on a random cell of the cave's area.
    std::shared_ptr<Actor> addEnemy(const nlohmann::json* row, int x, int y) override;

    bool inArea(Coord cell) const;
    std::vector<Coord> innerCells() const override { return area; }

    std::vector<Coord> area;
    std::optional<Coord> entrance;
    std::optional<Coord> exit;
    std::string entranceRotated;
    std::string exitRotated;
};
