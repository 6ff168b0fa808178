#pragma once

class Player;

// This week's event: its modifiers, raids and rewards. Owned by Player.
class WeeklyEvent {
public:
    Player* player;
    bool opened = false;
    int completedRaids = 0;

    explicit WeeklyEvent(Player* player) : player(player) {}
    void open() { opened = true; }
    void close() { opened = false; }
    void completeRaid() { ++completedRaids; }
    void update() {}
};
