#pragma once

#include <string>
#include <vector>

class Embed;

// The promises the game's content makes to the rules that draw from it: every generated
// dungeon has monsters of all four rarities (two common kinds at least) and gear of every
// part in every rarity, every id and name that the code looks up is there, the consumables
// that heroes look for by name are not mistaken for one another, and monster names fit the
// mission titles. Run by the data validator; holds no state beyond one run.
class ContentChecks {
public:
    // The dungeons whose floors are generated and filled from the tables.
    static const std::vector<std::string> GENERATED_DUNGEONS;
    // The names heroes look for in the bag, in the order they try them.
    static const std::vector<std::string> POTION_NAMES;
    // The longest monster name a mission title takes.
    static constexpr std::size_t MAX_MONSTER_NAME = 13;
    // The dungeons the arena's waves draw from, in wave order.
    static const std::vector<std::string> ARENA_DUNGEONS;
    // The fewest lines each hero has for a cleared arena wave.
    static constexpr std::size_t MIN_WAVE_LINES = 4;

    explicit ContentChecks(const Embed& embed);

    // Every problem found, one line each; empty when the content keeps its promises.
    std::vector<std::string> run();

private:
    void checkMonsterPools();
    void checkGearPools();
    void checkNamedRows();
    void checkLookedUpNames();
    void checkMainLists();
    // The unique pairs of the combinator, the weapons the missions pick from them and the
    // rarities' label colours.
    void checkCombinations();
    // Monsters for every dungeon and rarity an arena wave draws, and each hero's lines for a
    // cleared wave.
    void checkArena();

    const Embed& embed;
    std::vector<std::string> problems;
};
