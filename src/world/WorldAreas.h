#pragma once

#include <string>

// The area changes the world itself starts: an invasion rolled on a floor, the Sanctuary
// reached, a hub door entered. Director implements them; tests use a stand-in.
class WorldAreas {
public:
    virtual ~WorldAreas() = default;

    virtual void enterDungeon(int dungeonIndex = 0, bool isEvent = false, bool isClear = true,
                              bool isArena = false) = 0;
    // The Sanctuary floor is laid (not for an invasion).
    virtual void goEnd() = 0;
    // An invasion was rolled on this floor.
    virtual void beInvaded() = 0;
    // The party leaves the floor as it would by the stairs (a floor skip).
    virtual void nextFloor(bool isClear = true) = 0;
    // The party travels to the dragon keep, or invades another player's party.
    virtual void goDraco() = 0;
    virtual void goInvade() = 0;
    // Changes the game state, remembering the one before.
    virtual void setState(const std::string& state) = 0;
};
