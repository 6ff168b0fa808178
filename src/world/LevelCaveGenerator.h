#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Grid2D.h"
#include "world/LevelGenerator.h"

class Cave;

// Builds the floors of the "cave" layout from the stored cave maps: it keeps the open
// regions of a useful size as caves, walls them in, chains them by corridors with doors
// and accepts the floor when the cave count and the stairs distance suit the floor and
// every cave can be reached from the up stairs.
// Each stored map is tried at most once per floor. Owned by `LevelManager`.
class LevelCaveGenerator : public LevelGenerator {
public:
    explicit LevelCaveGenerator(FloorPlan& plan);

    // Takes the stored maps of the caves table, keeping only well-formed records (keys
    // "0" to "39", each a list of 40 numbers); returns how many records were dropped.
    int setMaps(const nlohmann::json& table);
    std::size_t mapCount() const { return storedMaps.size(); }

    // False when every stored map failed for this floor (the plan is then left cleared).
    bool createLevel() override;

    // One attempt with the stored map at this position; true when the floor stands.
    bool tryMap(std::size_t index);
    // Reads the stored map at this position and lays its caves; returns the cave count.
    int build(std::size_t index);
    void caveWalls();
    // Corridor and doors from one cave to the next; false means the attempt failed.
    bool joinCaves(int room1, int room2);
    // The number of caves a floor accepts, and the longest stairs path.
    static bool caveCountSuits(int floor, int count);
    static int maxStairsSteps(int floor);

    static std::optional<Grid2D<int>> readMap(const nlohmann::json& record);

    int lowerLimit = 13;
    int upperLimit = 390;
    int mapSize[2] = {40, 40};
    int mapOffset = 8;
    Grid2D<int> map;
    std::vector<std::vector<Coord>> caves;
    int attempts = 0;

private:
    void findCaves();
    std::vector<Coord> takeRegion(Coord first, Grid2D<std::uint8_t>& seen) const;
    Cave& caveAt(int index);
    bool stairsPathSuits();

    std::vector<Grid2D<int>> storedMaps;
};
