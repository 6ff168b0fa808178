#pragma once

#include <string>

// A full game (agreed, 4321 gold, a bag of twenty pieces of gear named `itemName`) saved on
// the shipped data just now by the wall clock, and a script that plays it from the title to
// the hub and then saves from the pause screen `saves` times: what the save tests' child
// processes play.
struct SavingGame {
    static constexpr double GOLD = 4321;

    SavingGame(const std::string& itemName, int saves);

    std::string file;    // the save file's text
    std::string script;  // the saving script's text
};
