#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "base/SafeList.h"

struct WorldContext;
class SpriteEntity;
class Actor;
class Enemy;

// The figures on the map for the whole run: every registered figure (`sprites`, depth
// sorted each frame), the monster side (`enemies`), the party side (`heroes`: the party's
// heroes, friendly summoned heroes and pets) and the loot on the floor (`items`). Makes
// heroes, pets and random monsters by kind and empties the map at every area change.
// Owned by Director, attached to the world's context once it exists. The lists own their
// figures and are safe lists: a figure may leave any of them while it is walked, and it
// lives until the walk ends.
class SpriteEntityManager {
public:
    static constexpr const char* RARITIES[] = {"common", "uncommon", "epic", "legendary"};

    SafeList<SpriteEntity> sprites;
    SafeList<Actor> enemies;
    SafeList<Actor> heroes;
    SafeList<Actor> items;

    SpriteEntityManager();
    ~SpriteEntityManager();

    // Joins the world's context; the figures reach the world through it.
    void attach(WorldContext& world) { context = &world; }
    WorldContext& world() const { return *context; }

    // Constructs a figure and has it join the map; every figure is made through here.
    template <typename T, typename... Args>
    std::shared_ptr<T> make(Args&&... args) {
        auto figure = std::make_shared<T>(this, std::forward<Args>(args)...);
        figure->joinMap();
        return figure;
    }

    // "summon" (pet of the enemies row `family`), "hero" (hero row `family`) or "enemy" (a
    // random monster of the dungeon `family`, rarity by floor); null for any other kind.
    std::shared_ptr<Actor> add(const std::string& type, int posX, int posY,
                               const std::string& family = "human");
    // Sorts the figures by depth and updates every one on the display.
    void update();
    // Every summoned figure of the party side dies, newest first.
    void removeSummons();
    // Empties the map for an area change; the party's heroes stay in `heroes`.
    void clear();

    // The highest rarity index a random monster of floor `floor` may have.
    static int rarityCeiling(int floor);
    // The monster row for the rarity index: that rarity, then each lower one, then any row of
    // the dungeon, then any row; null only for an empty table.
    const nlohmann::json* monsterRow(const std::string& dungeon, int rarity);

    void registerSprite(const std::shared_ptr<SpriteEntity>& figure);
    void unregisterSprite(const SpriteEntity* figure);

private:
    WorldContext* context = nullptr;

    void placeInSpriteLayer(SpriteEntity& figure, int index);
};
