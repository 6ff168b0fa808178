#pragma once

#include <nlohmann/json.hpp>

#include "actors/Actor.h"

// One piece of loot lying on a floor cell (gold, a gem, gear, a consumable): a figure without
// behaviour, in the floor-loot list from the moment it lies there until a hero picks it up
// or a looting monster eats it. `data` is its item record; its picture is
// "items/<type>/<id>". A picked item flies for 51 frames to its place on the screen (the gold
// or gem counter, the quick slots or the bag) above the figures, then leaves the map.
class Item : public Actor {
public:
    static constexpr int FLIGHT_FRAMES = 50;
    static constexpr double START_SCALE = 0.2;
    static constexpr double REST_EASE = 0.035;
    static constexpr double GROW = 0.2;

    // Set when a hero picks it up ("picked"); a picked item is never picked again.
    bool pickedUp = false;
    // The flight ends at the quick slots instead of the bag.
    bool gotoQuickSlots = false;

    Item(SpriteEntityManager* manager, const nlohmann::json& record, int posX, int posY);

    // Joins the map on its cell (the stepping rule, so loot on a closed door opens the room),
    // then the floor-loot list.
    void joinMap() override;
    bool isFloorItem() const override { return true; }
    // Leaves the floor-loot list and starts the flight toward the HUD.
    void pickUp();
    // The flight target while picked, then the actor's frame.
    void update() override;
    // Eases the picture toward its slot and grows it to full size.
    void updateGraphics() override;
};
