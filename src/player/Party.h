#pragma once

#include <vector>

class Player;
class Hero;

// The party editor: which heroes stand in the three front slots. Owned by Player.
class Party {
public:
    Player* player;
    std::vector<Hero*> frontSlots;
    bool visible = false;
    bool opened = false;

    explicit Party(Player* player) : player(player) {}
    // The heroes of the three front party slots become active again.
    void reactivate();
    void show() { visible = true; }
    void hide() { visible = false; }
    void close() { opened = false; }
    void update() {}
};
