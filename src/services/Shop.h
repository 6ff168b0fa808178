#pragma once

class Player;

// The shop keeper's stock and panel. Owned by Player.
class Shop {
public:
    Player* player;
    bool visible = false;
    bool opened = false;
    int restocks = 0;

    explicit Shop(Player* player) : player(player) {}
    void createItems() { ++restocks; }
    void show() { visible = true; }
    void hide() { visible = false; }
    void open() { opened = true; }
    void close() { opened = false; }
    void update() {}
};
