/*
 * Makes figures from data rows, keeps them registered and runs their frame. `add` picks a row by
 * kind and hands it to `make`, whose `joinMap` call leads back to `registerSprite`. Each frame
 * sorts `sprites` by `y`, then sets a figure's child index just before updating it. The
 * `registered` flag ties registration, the frame walk and `clear` together, since figures can
 * leave the map in the middle of a walk.
 */
#include "world/SpriteEntityManager.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/Bullet.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "base/Embed.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntity.h"
#include "world/WorldContext.h"

namespace {

// The last index of `RARITIES`; `monsterRow` indexes that array with it, so the two must change
// together.
constexpr int RARITY_TOP = 3;

}  // namespace

SpriteEntityManager::SpriteEntityManager() = default;

SpriteEntityManager::~SpriteEntityManager() = default;

std::shared_ptr<Actor> SpriteEntityManager::add(const std::string& type, int posX, int posY,
                                                const std::string& family) {
    Embed& embed = world().data;
    if (type == "summon") {
        // A summon is looked up by id in the enemies table, not the heroes table. An unknown id
        // gives null and nothing joins the map.
        const nlohmann::json* row = embed.enemies.findFirst({"id"}, {family});
        return row ? make<Summon>(*row, posX, posY) : nullptr;
    }
    if (type == "hero") {
        const nlohmann::json* row = embed.heroes.findFirst({"id"}, {family});
        return row ? make<Hero>(*row, posX, posY) : nullptr;
    }
    if (type == "enemy") {
        int ceiling = rarityCeiling(world().level.levelInfo->currentFloor);
        int rarity = static_cast<int>(world().random.rndInt(0, ceiling));
        const nlohmann::json* row = monsterRow(family, rarity);
        return row ? make<Enemy>(*row, posX, posY) : nullptr;
    }
    return nullptr;
}

// Floor 1 gives -0.5, cut to 0. Floors 2 and 3 give 0, raised to 1; floor 4 gives 1, raised to 2;
// from floor 6 on the result is 3.
int SpriteEntityManager::rarityCeiling(int floor) {
    int ceiling = std::max(0, static_cast<int>(std::trunc(std::min(floor * 0.5 - 1, double(RARITY_TOP)))));
    if (floor > 1 && ceiling < RARITY_TOP) ++ceiling;
    return ceiling;
}

const nlohmann::json* SpriteEntityManager::monsterRow(const std::string& dungeon, int rarity) {
    const JsonHelper& table = world().data.enemies;
    Random& utils = world().random;
    // An index of 2 tries epic, then uncommon, then common, so a dungeon lacking a rarity still
    // yields its own monsters before the search widens.
    for (int r = std::clamp(rarity, 0, RARITY_TOP); r >= 0; --r)
        if (const auto* row = table.findRandom({"dungeon", "rarity"}, {dungeon, RARITIES[r]}, utils))
            return row;
    if (const auto* row = table.findRandom({"dungeon"}, {dungeon}, utils)) return row;
    return table.findRandom({}, {}, utils);
}

void SpriteEntityManager::registerSprite(const std::shared_ptr<SpriteEntity>& figure) {
    if (figure->registered) return;
    figure->registered = true;
    sprites.add(figure);
}

void SpriteEntityManager::unregisterSprite(const SpriteEntity* figure) {
    SpriteEntity* listed = sprites.findIf([figure](const auto& each) { return each.get() == figure; });
    if (!listed) return;
    // The flag is cleared while the list still holds the figure, as `remove` may drop its last
    // owner.
    listed->registered = false;
    sprites.remove(listed);
}

void SpriteEntityManager::update() {
    // Stable, so figures with equal `y` keep their order and do not swap depth from frame to
    // frame.
    sprites.stableSort([](const auto& a, const auto& b) { return a->y < b->y; });
    sprites.forEachNewestFirst([this](SpriteEntity& figure, std::size_t index) {
        // An update earlier in this walk may have taken the figure off the map. The parent test
        // also guards `placeInSpriteLayer`, which uses that parent.
        if (!figure.registered || !figure.image->parent) return;
        placeInSpriteLayer(figure, static_cast<int>(index));
        figure.update();
    });
}

void SpriteEntityManager::placeInSpriteLayer(SpriteEntity& figure, int index) {
    Container* layer = figure.image->parent;
    if (layer != world().layers.sprite.get()) return;
    // The index counts registered figures, some of which may not be in the layer, so it is capped
    // at the last child.
    layer->setChildIndex(figure.image.get(), std::min(index, layer->numChildren() - 1));
}

void SpriteEntityManager::removeSummons() {
    heroes.forEachNewestFirst([](Actor& actor) {
        if (actor.summoned()) actor.die();
    });
}

void SpriteEntityManager::clear() {
    enemies.forEachNewestFirst([](Actor& actor) { actor.remove(); });
    sprites.forEachNewestFirst([](SpriteEntity& figure) {
        // Monsters removed by the walk above may already be unregistered; the flag keeps them from
        // being removed twice.
        if (figure.registered) figure.remove();
    });
    removeSummons();
    world().bulletList.clear();
    enemies.clear();
    items.clear();
}
