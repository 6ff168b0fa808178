#pragma once

class UI;

// The four permanent boosts, owned from the start of every run and never saved: no
// interstitial advertisement, heroes and pets stepping twice as fast while the option
// `godPowers` is on, doubled picked-up gold and doubled kill experience. The actors read the
// same constants where they step, pick up gold and die. No icon and no panel: the pause
// screen's boosts toggle shows on `anyOwned`. Owned by UI.
class GodPowers {
public:
    UI* ui;
    bool removeAds = true;
    bool speedBoost = true;
    bool coinDoubler = true;
    bool xpDoubler = true;

    explicit GodPowers(UI* ui) : ui(ui) {}
    bool anyOwned() const { return removeAds || speedBoost || coinDoubler || xpDoubler; }
    // Nothing to show, hide or close.
    void show() {}
    void hide() {}
    void close() {}
};
