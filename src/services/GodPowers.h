#pragma once

class UI;

// The boosts panel. All four boosts are owned from the start, so its icon stays
// hidden. Owned by UI.
class GodPowers {
public:
    UI* ui;
    bool speedBoost = true;
    bool coinDoubler = true;
    bool xpDoubler = true;
    bool opened = false;

    explicit GodPowers(UI* ui) : ui(ui) {}
    void show() {}
    void hide() {}
    void close() { opened = false; }
};
