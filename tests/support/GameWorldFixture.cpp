/*
 * Prepares a game world on top of a headless harness: the constructor sets the state and empties
 * the grid and the figures, and the helpers then fill both. Every helper goes through the
 * director's tile and sprite managers, so floor cells and figures land in the world the director
 * itself uses. Figures are made from small JSON rows built here instead of shipped data.
 */
#include "support/GameWorldFixture.h"

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "app/Director.h"
#include "app/Game.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

GameWorldFixture::GameWorldFixture() {
    director().state = Director::STATE_HUB;
    tiles().clear();
    figures().clear();
}

GameWorldFixture::~GameWorldFixture() = default;

Director& GameWorldFixture::director() {
    return harness.director();
}

TileEntityManager& GameWorldFixture::tiles() {
    return *director().tileManager;
}

SpriteEntityManager& GameWorldFixture::figures() {
    return *director().spriteManager;
}

void GameWorldFixture::layFloor(int x, int y, int w, int h) {
    // The end column and row are exclusive: layFloor(2, 3, 4, 1) adds columns 2 to 5 of row 3, and
    // a width or height of zero adds nothing.
    for (int i = x; i < x + w; ++i)
        for (int j = y; j < y + h; ++j) tiles().addTile(TileEntityManager::TILE_FLOOR, i, j);
}

nlohmann::json GameWorldFixture::monsterRowFor(const std::string& id, const std::string& dungeon,
                                               const std::string& rarity, double health) {
    return {{"id", id}, {"dungeon", dungeon}, {"rarity", rarity}, {"health", health}, {"name", id}};
}

std::shared_ptr<Enemy> GameWorldFixture::monster(int x, int y, double life) {
    auto figure = figures().make<Enemy>(monsterRowFor("rat", "sandy", "common", life), x, y);
    // Monster rows are scaled by the ascension level; the fixture's monster has exactly `life`.
    figure->lifeMax = figure->life = life;
    return figure;
}

std::shared_ptr<Hero> GameWorldFixture::hero(int x, int y, bool invading) {
    auto figure = figures().make<Hero>(nlohmann::json{{"id", "warrior"}}, x, y);
    figure->active = true;
    // An invading hero is active as well; what sets it apart from a party hero is the target type
    // of its AI.
    if (invading) figure->ai->targetType = AI::TARGET_HERO;
    return figure;
}

std::shared_ptr<Summon> GameWorldFixture::pet(int x, int y) {
    // The health is the default 100 of monsterRowFor, and unlike in monster() the life that make()
    // gives the figure is not overwritten.
    return figures().make<Summon>(monsterRowFor("wolf", "sandy", "common"), x, y);
}
