#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/CharacterEntry.h"

class Director;

// The steps of each change of area once its clear frames are over: the return to the hub
// with its panels and the idle restart, the entry of a dungeon with the party's start cell,
// the next floor (an ordinary floor, a cleared boss floor, the Sanctuary's end), and the
// Sanctuary's opponent and invasions with the defenders held until their floor stands.
// Owned by Director, which keeps the game state and decides when each step runs.
class AreaChanges {
public:
    explicit AreaChanges(Director& director) : director(director) {}

    void goBaseNow();
    void enterDungeonNow(int dungeonIndex, bool event, bool arena);
    void nextFloorNow();
    void goEnd();
    void goInvade();
    void beInvaded();
    // The defenders of an invasion, delivered by the back end; held until the Sanctuary
    // floor of the invasion is built.
    void invadedPartyLoaded(std::vector<CharacterEntry> defenders);

private:
    Director& director;
    bool heldDefendersReady = false;
    std::vector<CharacterEntry> heldDefenders;

    void showHubPanels();
    void showHubPanel();
    void resetHubCooldowns();
    std::pair<int, int> placeDungeonStart(int dungeonIndex);
    void nextFloorRegular();
    void nextFloorSanctuary();
    void announceAscension();
    void ascendedLine();
    void nextFloorCleared();
    void applyHeldDefenders();
    void sayFirstLiving(const std::string& text);
    void sayFirstLivingLater(double seconds, const std::string& text);
};
