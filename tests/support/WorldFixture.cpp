/*
 * Fills the world of a WorldBuilder for a test: the helpers add floor cells to its grid and make
 * figures in its sprite manager from small JSON rows. Both use the same column and row numbers, so
 * a figure can be placed on a cell just laid.
 */
#include "support/WorldFixture.h"

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

void WorldFixture::layFloor(int x, int y, int w, int h) {
    // A 3 by 2 call at 0, 0 adds six cells, columns 0 to 2 of rows 0 and 1.
    for (int i = x; i < x + w; ++i)
        for (int j = y; j < y + h; ++j) tiles().addTile(TileEntityManager::TILE_FLOOR, i, j);
}

nlohmann::json WorldFixture::monsterRowFor(const std::string& id, const std::string& dungeon,
                                           const std::string& rarity, double health) {
    // The id also serves as the name.
    return {{"id", id}, {"dungeon", dungeon}, {"rarity", rarity}, {"health", health}, {"name", id}};
}

std::shared_ptr<Enemy> WorldFixture::monster(int x, int y, double life) {
    auto figure = figures().make<Enemy>(monsterRowFor("rat", "sandy", "common", life), x, y);
    // Monster rows are scaled by the ascension level; the fixture's monster has exactly `life`.
    figure->lifeMax = figure->life = life;
    return figure;
}

std::shared_ptr<Hero> WorldFixture::hero(int x, int y, bool invading) {
    auto figure = figures().make<Hero>(nlohmann::json{{"id", "warrior"}}, x, y);
    figure->active = true;
    // Without invading, the AI keeps the target type that make() left it with.
    if (invading) figure->ai->targetType = AI::TARGET_HERO;
    return figure;
}

std::shared_ptr<Summon> WorldFixture::pet(int x, int y) {
    // Uses the default health of 100 and leaves the resulting life as it is.
    return figures().make<Summon>(monsterRowFor("wolf", "sandy", "common"), x, y);
}
