#pragma once

class UI;

// The credits screen. Owned by UI.
class Credits {
public:
    UI* ui;
    bool visible = false;

    explicit Credits(UI* ui) : ui(ui) {}
    void update() {}
};
