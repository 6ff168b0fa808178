#pragma once

class Player;

// The beast keeper: captured monsters as pets and the capture boxes. Owned by Player.
class Beastmaster {
public:
    Player* player;
    bool visible = false;
    bool opened = false;

    explicit Beastmaster(Player* player) : player(player) {}
    void show() { visible = true; }
    void hide() { visible = false; }
    void open() { opened = true; }
    void close() { opened = false; }
    void cancelBox() {}
    void update() {}
};
