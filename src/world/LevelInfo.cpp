#include "world/LevelInfo.h"

#include <algorithm>
#include <limits>

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "base/Embed.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"

LevelInfo::LevelInfo(LevelManager* manager) : manager(manager) {}

bool LevelInfo::isBossFloor(int floor, int bossFloor, const std::string& dungeonId,
                            const std::string& state) {
    return floor >= bossFloor && state != WorldContext::STATE_MENU && dungeonId != "heaven";
}

void LevelInfo::setDungeon(int index) {
    const nlohmann::json& rows = manager->world().data.dungeons.data;
    currentDungeonData = index >= 0 && index < static_cast<int>(rows.size())
                             ? &rows[static_cast<std::size_t>(index)]
                             : nullptr;
    currentDungeonNumber = index;
    currentDungeonId = currentDungeonData ? currentDungeonData->value("id", "") : "";
    bossFloor = isBossFloor(currentFloor, getBossFloor(), currentDungeonId, manager->world().state);
}

int LevelInfo::getBossFloor() const {
    // Held below the int limit, whatever level was set.
    int level =
        std::clamp(manager->world().party.ascension(), 0, std::numeric_limits<int>::max() - BOSS_FLOOR_BASE);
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
    for (const std::shared_ptr<Actor>& enemy : manager->world().figures.enemies) {
        if (!enemy || enemy->dead) continue;
        if (!tracked || (enemy->life < tracked->life && enemy->life < enemy->lifeMax)) tracked = enemy;
    }
    currentLowestHealthEnemy = tracked;
}

void LevelInfo::setLowestHealthHero() {
    const auto& heroes = manager->world().party.partyHeroes();
    std::shared_ptr<Hero> tracked = lowestHealthHero();
    if (!tracked && !heroes.empty()) tracked = heroes.front();
    for (const auto& hero : heroes) {
        if (!tracked || !hero || hero->dead || !hero->active) continue;
        if (hero->life < tracked->life && hero->life < hero->lifeMax) tracked = hero;
    }
    currentLowestHealthHero = tracked;
}

void LevelInfo::clear() {
    currentLowestHealthEnemy.reset();
    const auto& heroes = manager->world().party.partyHeroes();
    currentLowestHealthHero.reset();
    if (!heroes.empty()) currentLowestHealthHero = heroes.front();
}
