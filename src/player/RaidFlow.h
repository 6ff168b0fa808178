#pragma once

#include <string>

class Player;

// The raid between floors: a hero at the stairs leaves for the next floor three seconds later
// with its line and floor music, a wiped party goes home (and ascends in the Sanctuary), and a
// party that died out while a floor change was pending is wiped once the new floor stands.
// Works on the fields of Player, which owns it.
class RaidFlow {
public:
    explicit RaidFlow(Player& player) : player(player) {}

    void nextFloor();
    void everybodyDead();
    // Once a frame: the wipe that waited for the new floor.
    void update();
    // The track that leaving this floor starts, or "" when none does.
    std::string nextFloorTrack() const;
    // The "RAID OVER" analytics action of a wipe here.
    std::string raidOverAction() const;

private:
    Player& player;
    // A wipe happened while a floor change was pending.
    bool wipedWhileLeaving = false;
    // An ascension by a wipe waits for the hub to say its line there.
    bool announceInHub = false;
    void wipeReturn();
    bool partyAlive() const;
};
