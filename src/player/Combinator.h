#pragma once

class Player;

// The combinator that merges two items into one, with its icon. Owned by Player.
class Combinator {
public:
    Player* player;
    bool opened = false;
    bool hidden = true;

    explicit Combinator(Player* player) : player(player) {}
    void show() { hidden = false; }
    void hide() { hidden = true; }
    void open() { opened = true; }
    void close() { opened = false; }
    void update() {}
};
