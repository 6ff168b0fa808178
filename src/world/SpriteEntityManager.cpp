#include "world/SpriteEntityManager.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Bullet.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "frame/BulletPool.h"
#include "frame/Director.h"
#include "frame/Embed.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "frame/MyUtils.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntity.h"

namespace {

constexpr int RARITY_TOP = 3;

// Walks a copy of a list newest first, so that each figure may leave the list as it runs.
template <typename List, typename Fn>
void newestFirst(const List& list, Fn&& fn) {
    List copy = list;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) fn(*it);
}

}  // namespace

SpriteEntityManager::SpriteEntityManager(Director* owner) : director(owner) {}

SpriteEntityManager::~SpriteEntityManager() = default;

std::shared_ptr<Actor> SpriteEntityManager::add(const std::string& type, int posX, int posY,
                                                const std::string& family) {
    Embed& embed = *director->game->embed;
    if (type == "summon") {
        const nlohmann::json* row = embed.enemies.findFirst({"id"}, {family});
        return row ? make<Summon>(*row, posX, posY) : nullptr;
    }
    if (type == "hero") {
        const nlohmann::json* row = embed.heroes.findFirst({"id"}, {family});
        return row ? make<Hero>(*row, posX, posY) : nullptr;
    }
    if (type == "enemy") {
        int ceiling = rarityCeiling(director->levelManager->levelInfo->currentFloor);
        int rarity = static_cast<int>(director->game->utils->rndInt(0, ceiling));
        const nlohmann::json* row = monsterRow(family, rarity);
        return row ? make<Enemy>(*row, posX, posY) : nullptr;
    }
    return nullptr;
}

int SpriteEntityManager::rarityCeiling(int floor) {
    int ceiling = std::max(0, static_cast<int>(std::trunc(std::min(floor * 0.5 - 1, double(RARITY_TOP)))));
    if (floor > 1 && ceiling < RARITY_TOP) ++ceiling;
    return ceiling;
}

const nlohmann::json* SpriteEntityManager::monsterRow(const std::string& dungeon, int rarity) {
    const JsonHelper& table = director->game->embed->enemies;
    MyUtils& utils = *director->game->utils;
    for (int r = std::clamp(rarity, 0, RARITY_TOP); r >= 0; --r)
        if (const auto* row = table.findRandom({"dungeon", "rarity"}, {dungeon, RARITIES[r]}, utils))
            return row;
    if (const auto* row = table.findRandom({"dungeon"}, {dungeon}, utils)) return row;
    return table.findRandom({}, {}, utils);
}

void SpriteEntityManager::registerSprite(const std::shared_ptr<SpriteEntity>& figure) {
    if (figure->registered) return;
    figure->registered = true;
    sprites.push_back(figure);
}

void SpriteEntityManager::unregisterSprite(const SpriteEntity* figure) {
    auto it =
        std::find_if(sprites.begin(), sprites.end(), [&](const auto& each) { return each.get() == figure; });
    if (it == sprites.end()) return;
    (*it)->registered = false;
    sprites.erase(it);
}

void SpriteEntityManager::update() {
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const auto& a, const auto& b) { return a->y < b->y; });
    auto sorted = sprites;
    for (int i = static_cast<int>(sorted.size()) - 1; i >= 0; --i) {
        SpriteEntity& figure = *sorted[i];
        if (!figure.registered || !figure.image->parent) continue;
        placeInSpriteLayer(figure, i);
        figure.update();
    }
}

void SpriteEntityManager::placeInSpriteLayer(SpriteEntity& figure, int index) {
    Container* layer = figure.image->parent;
    if (layer != director->game->layer->sprite.get()) return;
    layer->setChildIndex(figure.image.get(), std::min(index, layer->numChildren() - 1));
}

void SpriteEntityManager::removeSummons() {
    newestFirst(heroes, [](const std::shared_ptr<Actor>& actor) {
        if (dynamic_cast<Summon*>(actor.get())) actor->die();
    });
}

void SpriteEntityManager::clear() {
    newestFirst(enemies, [](const std::shared_ptr<Actor>& actor) { actor->remove(); });
    newestFirst(sprites, [](const std::shared_ptr<SpriteEntity>& figure) {
        if (figure->registered) figure->remove();
    });
    newestFirst(heroes, [](const std::shared_ptr<Actor>& actor) {
        if (dynamic_cast<Summon*>(actor.get())) actor->die();
    });
    auto& bullets = director->bulletList;
    while (!bullets.empty()) {
        director->game->bulletPool->add(std::move(bullets.back()));
        bullets.pop_back();
    }
    enemies.clear();
    items.clear();
}
