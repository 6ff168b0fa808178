#pragma once

class UI;

// The offer panel that trades a video for gear. Owned by UI.
class EarnGear {
public:
    UI* ui;
    bool visible = false;

    explicit EarnGear(UI* ui) : ui(ui) {}
};
