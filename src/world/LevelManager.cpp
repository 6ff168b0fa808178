#include "world/LevelManager.h"

#include <climits>

#include "actors/Actor.h"
#include "actors/Boss.h"
#include "actors/Enemy.h"
#include "actors/Speech.h"
#include "base/Embed.h"
#include "base/Geometry.h"
#include "platform/runtime/Log.h"
#include "world/FixedMap.h"
#include "world/FloorPlan.h"
#include "world/Hub.h"
#include "world/LevelCaveGenerator.h"
#include "world/LevelFortGenerator.h"
#include "world/LevelHideoutGenerator.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WallShading.h"
#include "world/WorldAreas.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldHubPanels.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"
#include "world/WorldSound.h"

LevelManager::LevelManager(Random& random)
    : plan(std::make_unique<FloorPlan>(random)),
      hideoutGenerator(std::make_unique<LevelHideoutGenerator>(*plan)),
      caveGenerator(std::make_unique<LevelCaveGenerator>(*plan)),
      fortGenerator(std::make_unique<LevelFortGenerator>(*plan)),
      levelInfo(std::make_unique<LevelInfo>(this)),
      hub(std::make_unique<Hub>()) {}

void LevelManager::attach(WorldContext& world) {
    context = &world;
    hub->attach(world);
    int dropped = caveGenerator->setMaps(world.data.caves.data);
    if (dropped > 0) world.log.line("CAVES: " + std::to_string(dropped) + " MALFORMED MAPS DROPPED");
}

LevelManager::~LevelManager() = default;

Random& LevelManager::utils() {
    return world().random;
}

int LevelManager::spawnCount(int floor, int resetLevel) {
    return static_cast<int>(floor * 1.75 + 1 + 2 * resetLevel + 0.2 * resetLevel * resetLevel);
}

bool LevelManager::invasionPossible(int dungeonNumber, int floor, bool bossFloor, int resetLevel,
                                    const std::string& layout, bool arenaOrEventRun) {
    if (arenaOrEventRun || layout == "end" || layout == "draco" || layout == "arena") return false;
    if (bossFloor || floor <= 1) return false;
    return (dungeonNumber > 2 && resetLevel >= 1) || (dungeonNumber > 1 && resetLevel >= 2);
}

void LevelManager::init(int index, const std::string& layoutOverride) {
    tick = 0;
    isSpawnEnemies = false;
    world().hubPanels.clearTarget();
    levelInfo->setDungeon(index);
    layout = layoutOverride.empty() && levelInfo->currentDungeonData
                 ? fields.text(*levelInfo->currentDungeonData, "layout", "hideout",
                               "dungeon " + levelInfo->currentDungeonId, world().log)
                 : layoutOverride;
    const std::string& id = levelInfo->currentDungeonId;
    const std::string& state = world().state;
    if (levelInfo->bossFloor) {
        createBoss();
    } else if (id == "end") {
        createEnd();
    } else if (id == "draco") {
        createDraco();
    } else if (id == "arena") {
        createArena();
    } else if (state == WorldContext::STATE_HUB) {
        if (layout == "base") createBase();
    } else if (state == WorldContext::STATE_DUNGEON || state == WorldContext::STATE_MENU) {
        if (layout == "cave" || layout == "fort" || layout == "hideout") {
            buildGenerated();
            isSpawnEnemies = true;
        }
    }
    rollInvasion();
}

void LevelManager::rollInvasion() {
    WorldContext& w = world();
    if (w.state != WorldContext::STATE_DUNGEON) return;
    if (!invasionPossible(levelInfo->currentDungeonNumber, levelInfo->currentFloor, levelInfo->bossFloor,
                          w.party.ascension(), layout, w.isArena || w.isEvent))
        return;
    if (utils().random() < invasionChance(levelInfo->currentDungeonNumber)) w.areas.beInvaded();
}

void LevelManager::buildGenerated() {
    plan->floor = levelInfo->currentFloor;
    plan->dungeonId = levelInfo->currentDungeonId;
    LevelGenerator* generator = hideoutGenerator.get();
    if (layout == "cave") generator = caveGenerator.get();
    if (layout == "fort") generator = fortGenerator.get();
    if (!generator->createLevel()) {
        world().log.line("NO CAVE MAP FITS FLOOR " + std::to_string(plan->floor) + ": BUILT AS HIDEOUT");
        hideoutGenerator->createLevel();
    }
    layPlan();
}

void LevelManager::layPlan() {
    clear();
    setTileset();
    roomList = std::move(plan->roomList);
    for (auto& room : roomList) room->manager = this;
    TileEntityManager& tiles = world().tiles;
    plan->cells.forEach([&](int x, int y, const FloorPlan::Cell& cell) {
        if (cell.tile == FloorPlan::Tile::None) return;
        TileEntity* tile = tiles.addTile(FloorPlan::tileName(cell.tile), x, y, cell.alternative);
        if (tile && cell.room >= 0 && cell.room < static_cast<int>(roomList.size()))
            tile->room = roomList[static_cast<std::size_t>(cell.room)].get();
    });
    levelInfo->upStairs = plan->upStairs;
    levelInfo->downStairs = plan->downStairs;
    plan->clear();
    setShadows();
    world().camera.updateLayerSize();
}

void LevelManager::nextFloor() {
    levelInfo->currentFloor += 1;
    world().camera.setScale(1);
    init(levelInfo->currentDungeonNumber);
    if (levelInfo->currentDungeonId == "heaven") world().raid.recordEndlessFloor(levelInfo->currentFloor);
    if (levelInfo->bossFloor) {
        world().sound.stop();
        world().sound.play("boss1", true);
    }
}

void LevelManager::clear() {
    roomList.clear();
    hideoutGenerator->pathList.clear();
    caveGenerator->pathList.clear();
    fortGenerator->pathList.clear();
    hub->clear();
    removeTooltips();
    levelInfo->clear();
    levelInfo->upStairs.reset();
    levelInfo->downStairs.reset();
    world().tiles.clear();
    world().figures.clear();
}

void LevelManager::removeTooltips() {
    world().tooltipList.forEachNewestFirst([](Speech& bubble) { bubble.remove(); });
}

void LevelManager::update() {
    // The hub's keepers keep the clock while there is a shop keeper.
    if (hub->update(tick)) return;
    ++tick;
    if (isSpawnEnemies) spawnEnemies();
}

void LevelManager::setTileset() {
    const JsonHelper& tiles = world().data.tiles;
    const std::string& id = levelInfo->currentDungeonId;
    std::vector<const nlohmann::json*> floors = tiles.findAll({"dungeons", "type"}, {id, "floor"});
    std::vector<const nlohmann::json*> walls = tiles.findAll({"dungeons", "type"}, {id, "wall"});
    auto drawPair = [&](std::vector<const nlohmann::json*>& rows, const nlohmann::json*& main,
                        const nlohmann::json*& alternative) {
        const nlohmann::json* const* picked = utils().rndArray(rows);
        main = picked ? *picked : nullptr;
        std::vector<const nlohmann::json*> others;
        for (const nlohmann::json* row : rows)
            if (row != main) others.push_back(row);
        const nlohmann::json* const* other = utils().rndArray(others);
        alternative = other ? *other : main;
    };
    drawPair(floors, mainFloorTile, altFloorTile);
    drawPair(walls, mainWallTile, altWallTile);
    if (!mainFloorTile) return;
    for (const char* special : {"glacial_forest", "glacial_mountain"}) {
        if (mainFloorTile->value("name", "") != special) continue;
        altFloorTile = mainFloorTile;
        if (const nlohmann::json* wall = tiles.findFirst({"name", "type"}, {special, "wall"}))
            mainWallTile = wall;
    }
}

void LevelManager::loadLevel(const nlohmann::json& map) {
    walkableList.clear();
    const nlohmann::json& rows = world().data.tiles.data;
    // A refused wall index lays every tile as floor: the map stays playable.
    int wallIndex =
        fields.whole(world().data.json, "MapWallIndex", 1, INT_MAX, INT_MAX, "GameData", world().log);
    TileEntityManager& tiles = world().tiles;
    for (const FixedMap::Cell& cell : FixedMap::read(map, wallIndex, static_cast<int>(rows.size()))) {
        const nlohmann::json* row = &rows[static_cast<std::size_t>(cell.id - 1)];
        tiles.addTile(cell.wall ? "wall" : "floor", cell.x, cell.y, false, row);
        if (cell.walkableListed) walkableList.push_back({cell.x, cell.y});
    }
}

void LevelManager::setShadows() {
    TileEntityManager& tiles = world().tiles;
    for (int y = 0; y < levelHeight; ++y)
        for (int x = 0; x < levelWidth; ++x)
            if (TileEntity* cell = tiles.getTileAt(x, y)) cell->setShadow();
}

Room* LevelManager::getRandomRoom() {
    if (roomList.size() < 2) return nullptr;
    std::size_t index = 1 + utils().rndIndex(roomList.size() - 1);
    return roomList[index].get();
}

void LevelManager::spawnEnemies() {
    world().log.line("SPAWN ENEMIES");
    isSpawnEnemies = false;
    if (roomList.empty()) return;
    int count = spawnCount(levelInfo->currentFloor, world().party.ascension());
    std::size_t index = roomList.size() - 1;
    while (count > 0) {
        bool lastSpawn = false;
        spawnInto(*roomList[index], lastSpawn);
        index = index <= 1 ? roomList.size() - 1 : index - 1;
        count = lastSpawn ? 0 : count - 1;
    }
}

void LevelManager::spawnInto(Room& room, bool& lastSpawn) {
    lastSpawn = room.livingPopulation() > MAX_ROOM_CROWD;
    std::shared_ptr<Actor> first = room.addEnemy(nullptr, 0, 0);
    if (!first) return;
    int herd =
        fields.whole(first->data, "herd", 1, MAX_HERD, 1,
                     "monster " + fields.text(first->data, "id", "", "a monster", world().log), world().log);
    if (herd <= 1) return;
    int group = static_cast<int>(utils().rndInt(herd / 2.0, herd));
    for (int i = 1; i < group; ++i) room.addEnemy(&first->data, first->posX, first->posY);
}

const nlohmann::json* LevelManager::fixedMap(const std::string& key) const {
    const nlohmann::json& maps = world().data.json;
    auto found = maps.find("Maps");
    if (found == maps.end() || !found->contains(key)) return nullptr;
    return &(*found)[key];
}

const nlohmann::json* LevelManager::bossRow(const std::string& dungeonId) const {
    return world().data.bosses.findFirst({"dungeon"}, {dungeonId});
}

void LevelManager::placeStairs(std::optional<Coord> up, std::optional<Coord> down) {
    TileEntityManager& tiles = world().tiles;
    levelInfo->upStairs = up;
    levelInfo->downStairs = down;
    if (up) {
        tiles.removeTileAt(up->x, up->y);
        tiles.addTile("stairsUp", up->x, up->y);
    }
    if (down) {
        tiles.removeTileAt(down->x, down->y);
        tiles.addTile("stairsDown", down->x, down->y);
    }
}

void LevelManager::finishFixedMap() {
    setShadows();
    world().camera.updateLayerSize();
}

void LevelManager::spawnBoss(const nlohmann::json* row, Coord cell) {
    if (!row) return;
    world().figures.make<Boss>(*row, cell.x, cell.y);
}

namespace {
std::optional<Geometry::Coord> cellOf(const nlohmann::json* row, const char* key) {
    if (!row || !row->contains(key) || !(*row)[key].is_array() || (*row)[key].size() < 2) return std::nullopt;
    return Geometry::Coord{(*row)[key][0].get<int>(), (*row)[key][1].get<int>()};
}
}  // namespace

void LevelManager::createBoss() {
    clear();
    const std::string& id = levelInfo->currentDungeonId;
    if (const nlohmann::json* map = fixedMap(id + "Boss")) loadLevel(*map);
    const nlohmann::json* row = bossRow(id);
    placeStairs(cellOf(row, "heroPos"), cellOf(row, "spawnPos"));
    finishFixedMap();
    if (levelInfo->downStairs) spawnBoss(row, *levelInfo->downStairs);
}

void LevelManager::createEnd() {
    clear();
    if (const nlohmann::json* map = fixedMap("endBoss")) loadLevel(*map);
    placeStairs(Coord{12, 7}, Coord{17, 7});
    if (!world().isInvading) world().areas.goEnd();
    finishFixedMap();
}

void LevelManager::createDraco() {
    clear();
    if (const nlohmann::json* map = fixedMap("draco")) loadLevel(*map);
    placeStairs(Coord{14, 25}, Coord{15, 7});
    finishFixedMap();
    spawnBoss(bossRow("draco"), {15, 11});
}

void LevelManager::createArena() {
    clear();
    if (const nlohmann::json* map = fixedMap("arena")) loadLevel(*map);
    finishFixedMap();
}

void LevelManager::createBase() {
    clear();
    tick = 0;
    if (const nlohmann::json* map = fixedMap("hub")) loadLevel(*map);
    hub->lay();
    finishFixedMap();
}

void LevelManager::showBaseTooltips() {
    hub->showBaseTooltips();
}

bool LevelManager::firstRoomCentre(int& column, int& row) const {
    if (roomList.empty()) return false;
    column = roomList.front()->centerX;
    row = roomList.front()->centerY;
    return true;
}

void LevelManager::bossHeroPos(int& column, int& row) const {
    if (auto cell = cellOf(bossRow(levelInfo->currentDungeonId), "heroPos")) {
        column = cell->x;
        row = cell->y;
    }
}

std::string LevelManager::dungeonField(int dungeonIndex, const std::string& field) const {
    const nlohmann::json& rows = world().data.dungeons.data;
    if (dungeonIndex < 0 || dungeonIndex >= static_cast<int>(rows.size())) return "";
    const nlohmann::json& row = rows[static_cast<std::size_t>(dungeonIndex)];
    if (!row.contains(field) || !row[field].is_string()) return "";
    return row[field].get<std::string>();
}
