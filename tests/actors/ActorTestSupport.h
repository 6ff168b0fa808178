#pragma once

#include <memory>
#include <string>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "base/DelayClock.h"
#include "support/WorldFixture.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"

// A hand-made floor of 10 x 10 cells with figures of fixed stats, for the actor's rules.
class ActorFixture : public WorldFixture {
protected:
    ActorFixture() { layFloor(0, 0, 10, 10); }

    // A monster with exactly these numbers (no ascension scaling, no randomness in pauses).
    std::shared_ptr<Enemy> fighter(int x, int y, double attackDamage = 10, double life = 1000) {
        auto figure = monster(x, y, life);
        figure->stats->attackDamage = attackDamage;
        figure->stats->attackSpeed = 1;
        figure->stats->moveSpeed = 1;
        figure->stats->range = 1;
        figure->sleep = 0;
        return figure;
    }
    std::shared_ptr<Hero> partyHero(int x, int y, double attackDamage = 100, double life = 1000) {
        auto figure = hero(x, y);
        figure->lifeMax = figure->life = life;
        figure->stats->attackDamage = attackDamage;
        figure->stats->attackSpeed = 1;
        figure->stats->moveSpeed = 1;
        figure->stats->range = 1;
        figure->sleep = 0;
        return figure;
    }
    void wall(int x, int y) { tiles().addTile(TileEntityManager::TILE_WALL, x, y); }
    void seconds(double s) { world().delays.advanceTime(s); }
};
