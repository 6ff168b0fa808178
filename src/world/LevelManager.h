#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "world/LevelInfo.h"
#include "world/Room.h"

class Director;

// Builds and clears the floors and the hub, and answers where a floor's rooms and stairs are.
// Owned by Director. The floor generators plug in here; without them a floor has no rooms.
class LevelManager {
public:
    Director* director;
    std::unique_ptr<LevelInfo> levelInfo;
    // The floor's main and alternative rows of the tiles table (null until a tileset is set).
    const nlohmann::json* mainFloorTile = nullptr;
    const nlohmann::json* mainWallTile = nullptr;
    const nlohmann::json* altFloorTile = nullptr;
    const nlohmann::json* altWallTile = nullptr;
    std::vector<std::unique_ptr<Room>> roomList;
    int tick = 0;

    explicit LevelManager(Director* director);

    // Builds the area of the dungeon on levelInfo's current floor ("base" builds the hub).
    void init(int dungeonIndex, const std::string& layout = "");
    // The next floor of the current dungeon: floor + 1, camera scale 1, the floor built.
    void nextFloor();
    void clear();
    void update();
    void showBaseTooltips();
    // The centre of the first room; false (and the cell untouched) when there is none.
    bool firstRoomCentre(int& column, int& row) const;
    // The party's cell on the current dungeon's boss floor.
    void bossHeroPos(int& column, int& row) const;
    std::string dungeonField(int dungeonIndex, const std::string& field) const;

private:
    void build(int dungeonIndex);
};
