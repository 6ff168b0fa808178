#pragma once

#include <nlohmann/json.hpp>

class Hero;
class Player;

// The arena's own kit: the bag, the quick slots and the front hero an arena run fights with.
// A run's start swaps the arena copies of the stored record in (the front hero made anew at
// level 1 when it has none); its end puts the main kit, ascension level and God Hand of the
// stored record back. Every stored value is checked before it is used. Owned by
// ArenaShowdown.
class ArenaKit {
public:
    explicit ArenaKit(Player& player) : player(player) {}

    // The hero of the party's first slot, who fights the arena alone.
    Hero* frontHero() const;
    // The arena's bag, quick slots and front hero, from the stored record.
    void swapIn();
    // The main bag, quick slots, front hero, ascension level and God Hand, from the stored
    // record.
    void putBackMain();

private:
    Player& player;
    nlohmann::json storedRecord() const;
};
