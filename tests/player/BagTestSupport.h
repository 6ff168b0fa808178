#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/ItemRecord.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "support/GameHarness.h"

// A piece of gear (levelled when level >= 0) and a consumable for the bag's tests.
inline ItemRecord gear(const std::string& name, double level = 1, double price = 10,
                       const std::string& type = "weapon") {
    nlohmann::json fields{{"id", "gear_" + name}, {"name", name}, {"type", type}, {"price", price}};
    if (level >= 0) fields["level"] = level;
    return ItemRecord(fields);
}

inline ItemRecord potion(const std::string& name = "Healing Potion", double price = 40,
                         const std::string& effect = "heal60self") {
    return ItemRecord(nlohmann::json{{"id", "usable_potion"},
                                     {"name", name},
                                     {"type", "consumable"},
                                     {"price", price},
                                     {"effect", effect}});
}

// The game in the hub with an empty bag, and the helpers that drag views about.
class BagFixture {
public:
    GameHarness harness;
    Director& director = harness.director();
    Player& player = *director.player;
    Inventory& bag = player.inventory();
    InputManager& input = *director.game->input;

    BagFixture() {
        harness.enterHub();
        player.gold().amount = 0;
    }

    // Drags the view from where it stands and releases it at (x, y).
    void dropAt(const std::shared_ptr<ItemUI>& view, double x, double y) {
        view->drag();
        input.globalX = static_cast<int>(x);
        input.globalY = static_cast<int>(y);
        view->drop();
    }

    void fillWith(int count, double level = 5) {
        for (int i = 0; i < count; ++i) bag.add(gear("Blade" + std::to_string(i), level), false);
    }

    int records() const {
        int count = 0;
        bag.array.forEach(
            [&](int, int, const std::shared_ptr<ItemUI>& view) { count += view && !view->isEmpty(); });
        return count;
    }

    Hero& warrior() { return *player.heroes.front(); }
};
