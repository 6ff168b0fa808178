#pragma once

class Player;
class Enemy;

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
    // The capture questions of the monster box and the master box for a tapped monster.
    void useMonsterBox(Enemy& monster) { (void)monster; }
    void useMasterBox(Enemy& monster) { (void)monster; }
    void update() {}
};
