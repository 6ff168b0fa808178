#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/GameEventListener.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

// Remembers every game event with the gold the player had when it came.
class EventLog : public GameEventListener {
public:
    explicit EventLog(Player& player) : player(player) {}
    void event(const std::string& type, const EventArgs*) override {
        seen.emplace_back(type, player.gold().amount);
    }
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& [name, gold] : seen) n += name == type;
        return n;
    }
    Player& player;
    std::vector<std::pair<std::string, double>> seen;
};

// The game in the hub with a cell whose square of radius 5 holds no figure, where the tests
// put monsters and heroes of their own.
class HandFixture {
public:
    GameHarness harness;
    Director& director = harness.director();
    Player& player = *director.player;
    GodHand& hand = player.godHand();
    EventLog events{player};

    HandFixture() {
        harness.enterHub();
        director.observer->addListener(&events);
        findQuietCell();
    }

    TileEntity& cell(int dx = 0, int dy = 0) { return *director.tileManager->getTileAt(cx + dx, cy + dy); }

    // A shown monster with that life on the cell at the offset.
    std::shared_ptr<Enemy> monster(int dx = 0, int dy = 0, double life = 1000, double lifeMax = 1000) {
        nlohmann::json row{{"id", "rat"}, {"name", "Rat"}, {"health", lifeMax}, {"dungeon", "sandy"}};
        auto made = director.spriteManager->make<Enemy>(row, cx + dx, cy + dy);
        made->addTo(cx + dx, cy + dy);
        made->image->visible = true;
        made->lifeMax = lifeMax;
        made->life = life;
        return made;
    }

    // A party hero moved onto the cell at the offset, wounded to the life given.
    Hero& woundedHero(std::size_t index, double life, int dx = 0, int dy = 0) {
        Hero& hero = *player.heroes[index];
        hero.active = true;
        hero.addTo(cx + dx, cy + dy);
        hero.lifeMax = 1000;
        hero.life = life;
        return hero;
    }

    int cx = -1, cy = -1;

private:
    // A block of floor far from the hub's own figures.
    void findQuietCell() {
        TileEntityManager& tiles = *director.tileManager;
        cx = cy = 33;
        for (int x = cx - GodHand::REACH; x <= cx + GodHand::REACH; ++x)
            for (int y = cy - GodHand::REACH; y <= cy + GodHand::REACH; ++y)
                if (!tiles.getTileAt(x, y)) tiles.addTile(TileEntityManager::TILE_FLOOR, x, y);
    }
};
