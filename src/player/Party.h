#pragma once

#include <memory>
#include <string>
#include <vector>

class Player;
class Hero;

// The party editor: which heroes stand in the three front slots (held weakly, like every
// figure kept past a call). Owned by Player.
class Party {
public:
    Player* player;
    std::vector<std::weak_ptr<Hero>> frontSlots;
    bool visible = false;
    bool opened = false;

    explicit Party(Player* player) : player(player) {}
    // The heroes of the three front party slots become active again.
    void reactivate();
    void show() { visible = true; }
    void hide() { visible = false; }
    void close() { opened = false; }
    // The hero standing in the slot [column, row] of the editor, or null.
    Hero* heroAt(int column, int row) const;
    // The hub icons in their places on the hero-interface layer.
    void orderHubIcons() {}
    // The portraits in the order of the party's columns.
    void orderPortraits() {}
    void update() {}
    // The hero standing in the party slot [column, row], or none.
    Hero* getSlot(int column, int row) const;
    // The default layout: the warrior and the healer in front, the others waiting.
    void clear();
    // The layout's saved text ("party"), given back as it was read.
    std::string layout;
    std::string save() const { return layout; }
    void load(const std::string& text) { layout = text; }
};
