#pragma once

#include <string>

class Game;

// Lays one floor of a dungeon for a person to look at (`--show-floor`): builds it as a raid
// would, lifts the fog from every cell, hides the interface and fits the whole map on the
// stage. Used by the command line only; the game itself never calls it.
class FloorViewer {
public:
    // False when `dungeon` (an id such as "sandy" or a number) names no dungeon.
    static bool show(Game& game, const std::string& dungeon, int floor);

private:
    static int dungeonIndex(Game& game, const std::string& dungeon);
    static void reveal(Game& game);
    static void fitMap(Game& game);
};
