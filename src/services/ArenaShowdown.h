#pragma once

class Player;

// The arena: waves of monsters against one hero, with a leaderboard. Owned by Player.
class ArenaShowdown {
public:
    Player* player;
    bool opened = false;
    int endings = 0;

    explicit ArenaShowdown(Player* player) : player(player) {}
    void open() { opened = true; }
    // Restores what the arena run set aside.
    void endArena() { ++endings; }
    void waveCompleted() {}
    void update() {}
};
