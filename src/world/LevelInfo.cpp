#include "world/LevelInfo.h"

#include <algorithm>
#include <limits>

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Embed.h"
#include "frame/Game.h"
#include "player/Player.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

LevelInfo::LevelInfo(LevelManager* manager) : manager(manager) {}

bool LevelInfo::isBossFloor(int floor, int bossFloor, const std::string& dungeonId,
                            const std::string& state) {
    return floor >= bossFloor && state != Director::STATE_MENU && dungeonId != "heaven";
}

void LevelInfo::setDungeon(int index) {
    const nlohmann::json& rows = manager->director->game->embed->dungeons.data;
    currentDungeonData = index >= 0 && index < static_cast<int>(rows.size())
                             ? &rows[static_cast<std::size_t>(index)]
                             : nullptr;
    currentDungeonNumber = index;
    currentDungeonId = currentDungeonData ? currentDungeonData->value("id", "") : "";
    bossFloor = isBossFloor(currentFloor, getBossFloor(), currentDungeonId, manager->director->state);
}

int LevelInfo::getBossFloor() const {
    // Held below the int limit, whatever level was set.
    int level = std::clamp(manager->director->player->resetLevel, 0,
                           std::numeric_limits<int>::max() - BOSS_FLOOR_BASE);
    return BOSS_FLOOR_BASE + level;
}

std::shared_ptr<Actor> LevelInfo::lowestHealthEnemy() const {
    std::shared_ptr<Actor> enemy = currentLowestHealthEnemy.lock();
    if (!enemy || enemy->dead || !enemy->onMap()) return nullptr;
    return enemy;
}

std::shared_ptr<Hero> LevelInfo::lowestHealthHero() const {
    std::shared_ptr<Hero> hero = currentLowestHealthHero.lock();
    if (!hero || hero->dead) return nullptr;
    return hero;
}

void LevelInfo::setLowestHealthEnemy() {
    std::shared_ptr<Actor> tracked = lowestHealthEnemy();
    for (const std::shared_ptr<Actor>& enemy : manager->director->spriteManager->enemies) {
        if (!enemy || enemy->dead) continue;
        if (!tracked || (enemy->life < tracked->life && enemy->life < enemy->lifeMax)) tracked = enemy;
    }
    currentLowestHealthEnemy = tracked;
}

void LevelInfo::setLowestHealthHero() {
    Player& player = *manager->director->player;
    std::shared_ptr<Hero> tracked = lowestHealthHero();
    if (!tracked && !player.heroes.empty()) tracked = player.heroes.front();
    for (const auto& hero : player.heroes) {
        if (!tracked || !hero || hero->dead || !hero->active) continue;
        if (hero->life < tracked->life && hero->life < hero->lifeMax) tracked = hero;
    }
    currentLowestHealthHero = tracked;
}

void LevelInfo::clear() {
    currentLowestHealthEnemy.reset();
    Player& player = *manager->director->player;
    currentLowestHealthHero.reset();
    if (!player.heroes.empty()) currentLowestHealthHero = player.heroes.front();
}
