#include "world/LevelInfo.h"

#include "frame/Director.h"
#include "player/Player.h"
#include "world/LevelManager.h"

std::string LevelInfo::dungeonId() const {
    return manager->dungeonField(currentDungeonNumber, "id");
}

int LevelInfo::getBossFloor() const {
    return 5 + manager->director->player->resetLevel;
}
