#pragma once

#include <nlohmann/json.hpp>

class Portrait;
class ItemUI;

// What wearing an item would change for one hero, shown on its portrait while the player holds
// or inspects the item: the health text and each stat of the stat line get their delta, in
// green where the item does better than what the hero wears and in red where it does worse.
// Owned by its Portrait and reached through it.
class PortraitCompare {
public:
    explicit PortraitCompare(Portrait& portrait);

    void compareItem(const ItemUI& item);
    void compareObject(const nlohmann::json& record);
    // Every delta goes and the texts are neutral again.
    void resetCompare();

private:
    Portrait& portrait;

    // The worn record the item would replace, with its partner piece added where it counts.
    nlohmann::json baseFor(const nlohmann::json& item) const;
    void compare(const nlohmann::json& item);
};
