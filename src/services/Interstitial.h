#pragma once

class UI;

// The interstitial advertisement request that every hub arrival and the arena make. The
// no-advertisements boost is always owned, so the request shows nothing and changes nothing.
// Owned by UI.
class Interstitial {
public:
    UI* ui;
    int requests = 0;

    explicit Interstitial(UI* ui) : ui(ui) {}
    void show(bool force = false) {
        (void)force;
        ++requests;
    }
};
