#pragma once

#include <memory>
#include <string>

class Hero;
class Container;

// A hero's gear as it shows and counts: what it wears, its stats rebuilt from its row, its
// level and every worn piece, and the worn pictures drawn over its body (the cloak under it).
// Owned by its Hero and reached through it; the hero's equipment table holds the pieces.
class HeroGear {
public:
    explicit HeroGear(Hero& owner);

    // Whether an equipped item has this id, and in how many slots.
    bool isWearing(const std::string& itemId) const;
    int isWearingTotal(const std::string& itemId) const;
    // The stats of the row and the level alone (growth once per level), modules and
    // periodic effects emptied.
    void resetStats();
    // resetStats, then every worn piece's stats, effects and module; the share of life is
    // kept (full life when there was no maximum to take a share of).
    void updateStats();
    // Redraws the worn pictures ("items/<type>/<id> (2)") over the body, the cloak under it.
    void updateOverlay();
    // The worn pictures take the body picture's tint.
    void followTint();
    // Takes every piece off without giving any back.
    void strip();

    // The worn gear pictures over the body picture, and the cloak under it.
    std::shared_ptr<Container> overlay;
    std::shared_ptr<Container> underlay;

private:
    Hero& hero;
};
