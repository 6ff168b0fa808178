#pragma once

#include <utility>
#include <vector>

class Player;
class DisplayObject;

// The hub icons of the player's panels on the hero-interface layer (bag, combinator, party,
// shop, beast keeper) and the stacking of that layer's panel groups. Works on the panels of
// Player, which owns it.
class HubIcons {
public:
    explicit HubIcons(Player& player) : player(player) {}

    // The icons go to the top of the hero-interface layer in their order (icons()), over the
    // bag's panel and the portrait rows.
    void order();
    // The panels of the heroui layer that stack by group: the bag (panel, its icon above it),
    // the combinator and the hub icons above the portraits; larger ranks lie higher.
    std::vector<std::pair<const DisplayObject*, int>> layerGroups() const;
    // The hub icons in their order on the hero-interface layer, bottom first: bag,
    // combinator, party, shop, beast keeper.
    std::vector<DisplayObject*> icons() const;

private:
    Player& player;
};
