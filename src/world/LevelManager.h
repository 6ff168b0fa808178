#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/FieldReader.h"
#include "base/Geometry.h"
#include "base/Random.h"
#include "world/LevelInfo.h"
#include "world/Room.h"

struct WorldContext;
class Actor;
class FloorPlan;
class Hub;
class LevelGenerator;
class LevelHideoutGenerator;
class LevelCaveGenerator;
class LevelFortGenerator;

// Owns the floor the party stands on: the three generators and the plan they build into,
// the record of where the party is (`levelInfo`), the rooms and the tile sets. It lays
// each floor (generated, boss floor, Sanctuary, Dragon Keep, arena or hub), spawns a
// generated floor's monsters, moves one floor down and empties everything at area
// changes. Owned by `Director` for the whole run and attached to the world's context once it
// exists. The hub's doors and figures are its `hub`'s.
class LevelManager {
public:
    using Coord = Geometry::Coord;

    static constexpr int MAX_ROOM_CROWD = 20;
    // A monster comes with at most this many of its kind.
    static constexpr int MAX_HERD = 20;

    explicit LevelManager(Random& random);
    ~LevelManager();

    // Joins the world's context and takes the stored cave maps from its tables.
    void attach(WorldContext& world);
    WorldContext& world() const { return *context; }

    // Lays the floor of dungeon `index` for the current state; a non-empty layout replaces
    // the dungeon's own.
    void init(int index = 0, const std::string& layout = "");
    void nextFloor();
    void clear();
    // Every bubble fades out and leaves, newest first.
    void removeTooltips();
    void update();
    // Draws the floor's main and alternative floor and wall rows.
    void setTileset();
    // Lays a fixed map of "Maps"; the floor cells other than lava become `walkableList`.
    void loadLevel(const nlohmann::json& map);
    void setShadows();
    void spawnEnemies();
    // A room other than the first, or null when the floor has fewer than two rooms.
    Room* getRandomRoom();
    void createBoss();
    void createEnd();
    void createDraco();
    void createArena();
    void createBase();
    // Puts up the hub doors' bubbles (the hub's).
    void showBaseTooltips();

    // The centre of the first room; false (and the cell untouched) when there is none.
    bool firstRoomCentre(int& column, int& row) const;
    // The party's cell on the current dungeon's boss floor.
    void bossHeroPos(int& column, int& row) const;
    std::string dungeonField(int dungeonIndex, const std::string& field) const;

    // Monsters spawned on a generated floor.
    static int spawnCount(int floor, int resetLevel);
    // Whether the invasion roll may run for this floor at all.
    static bool invasionPossible(int dungeonNumber, int floor, bool bossFloor, int resetLevel,
                                 const std::string& layout, bool arenaOrEventRun);
    static double invasionChance(int dungeonNumber) { return 0.02 + 0.014 * dungeonNumber; }

    std::unique_ptr<FloorPlan> plan;
    std::unique_ptr<LevelHideoutGenerator> hideoutGenerator;
    std::unique_ptr<LevelCaveGenerator> caveGenerator;
    std::unique_ptr<LevelFortGenerator> fortGenerator;
    std::unique_ptr<LevelInfo> levelInfo;
    std::unique_ptr<Hub> hub;
    int tick = 0;
    bool isSpawnEnemies = false;
    std::string layout;
    int levelWidth = 40;
    int levelHeight = 40;
    const nlohmann::json* mainFloorTile = nullptr;
    const nlohmann::json* mainWallTile = nullptr;
    const nlohmann::json* altFloorTile = nullptr;
    const nlohmann::json* altWallTile = nullptr;
    std::vector<std::unique_ptr<Room>> roomList;
    std::vector<Coord> walkableList;

private:
    WorldContext* context = nullptr;
    FieldReader fields;

    Random& utils();
    void buildGenerated();
    void layPlan();
    void rollInvasion();
    const nlohmann::json* fixedMap(const std::string& key) const;
    const nlohmann::json* bossRow(const std::string& dungeonId) const;
    void placeStairs(std::optional<Coord> up, std::optional<Coord> down);
    void finishFixedMap();
    void spawnBoss(const nlohmann::json* row, Coord cell);
    void spawnInto(Room& room, bool& lastSpawn);
};
