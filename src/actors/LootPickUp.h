#pragma once

#include <memory>
#include <vector>

class Hero;
class Enemy;
class Item;
class SpriteEntityManager;

// The pick-up of the floor loot lying on a cell by the figure that walks onto it, last arrival
// first. A hero takes it: gold and gems pay out, other loot goes to the bag or, when the loot
// filter rejects it from ascension level 2 on, is sold. A looting monster eats it. Holds
// nothing; the hero's and the monster's steps call it.
class LootPickUp {
public:
    static constexpr double FOOD_HEAL_PERCENT = 25;
    static constexpr int FOOD_SLEEP = 20;

    // The unpicked floor items on a cell, in arrival order; held for the caller's walk. An
    // item on the floor list at the cell that never stood on it (its cell was not laid) counts
    // too, so that nobody keeps walking to loot that cannot be taken.
    static std::vector<std::shared_ptr<Item>> lootAt(SpriteEntityManager& figures, int x, int y);
    // The hero takes every item on the cell (nothing off the grid).
    static void heroPicksUp(Hero& hero, int x, int y);
    // A monster with the "looter" module eats every item on the cell, healing a quarter each.
    static void monsterEats(Enemy& monster, int x, int y);

private:
    static void heroTakes(Hero& hero, Item& item);
};
