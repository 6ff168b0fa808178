#include "world/LevelManager.h"

#include <nlohmann/json.hpp>

#include "actors/Bullet.h"
#include "frame/BulletPool.h"
#include "frame/Camera.h"
#include "frame/Director.h"
#include "frame/Embed.h"
#include "frame/Game.h"
#include "frame/JsonHelper.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

LevelManager::LevelManager(Director* director)
    : director(director), levelInfo(std::make_unique<LevelInfo>(this)) {}

void LevelManager::init(int dungeonIndex, const std::string& layout) {
    if (layout == "base") levelInfo->currentFloor = 0;
    build(dungeonIndex);
    if (levelInfo->dungeonId() == "end" && !director->isInvading) director->goEnd();
}

void LevelManager::nextFloor() {
    levelInfo->currentFloor += 1;
    director->game->camera->setScale(1);
    build(levelInfo->currentDungeonNumber);
}

void LevelManager::build(int dungeonIndex) {
    clear();
    levelInfo->currentDungeonNumber = dungeonIndex;
    bool hasBoss = dungeonIndex < 6 || dungeonIndex >= 10;
    levelInfo->bossFloor = levelInfo->currentFloor > 0 && hasBoss &&
                           levelInfo->currentFloor >= levelInfo->getBossFloor();
    tick = 0;
}

void LevelManager::clear() {
    // Clearing the level empties the map and finishes every live projectile (the figure
    // list gives each back to the pool).
    director->spriteManager->clear();
    director->tileManager->clear();
    roomList.clear();
    levelInfo->lastDeadHero = nullptr;
}

void LevelManager::update() {
    ++tick;
}

void LevelManager::showBaseTooltips() {}

bool LevelManager::firstRoomCentre(int& column, int& row) const {
    if (roomList.empty()) return false;
    column = roomList.front()->centerX;
    row = roomList.front()->centerY;
    return true;
}

void LevelManager::bossHeroPos(int& column, int& row) const {
    const JsonHelper& bosses = director->game->embed->bosses;
    const nlohmann::json* boss = bosses.findFirst({"dungeon"}, {levelInfo->dungeonId()});
    if (boss && boss->contains("heroPos") && (*boss)["heroPos"].size() >= 2) {
        column = (*boss)["heroPos"][0].get<int>();
        row = (*boss)["heroPos"][1].get<int>();
    }
}

std::string LevelManager::dungeonField(int dungeonIndex, const std::string& field) const {
    const nlohmann::json& rows = director->game->embed->dungeons.data;
    if (dungeonIndex < 0 || dungeonIndex >= static_cast<int>(rows.size())) return "";
    const nlohmann::json& row = rows[dungeonIndex];
    if (!row.contains(field) || !row[field].is_string()) return "";
    return row[field].get<std::string>();
}
