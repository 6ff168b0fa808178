#pragma once

#include <nlohmann/json.hpp>

#include "actors/Actor.h"

// Loot lying on the floor (gold, gear, consumables): a figure without behaviour, listed
// in the floor-loot list from the moment it lies there until it is picked up or the
// floor is cleared. `data` is its item record; its picture is "items/<type>/<id>".
class Item : public Actor {
public:
    bool pickedUp = false;

    Item(SpriteEntityManager* manager, const nlohmann::json& record, int posX, int posY);

    // Joins the map on its cell, then the floor-loot list.
    void joinMap() override;
    bool isFloorItem() const override { return true; }
};
