#pragma once

class UI;

// The full-screen cross-promotion panel. Owned by UI.
class Interstitial {
public:
    UI* ui;
    bool visible = false;

    explicit Interstitial(UI* ui) : ui(ui) {}
};
