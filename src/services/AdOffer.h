#pragma once

class UI;

// The rewarded-video offer panel and its icon. Owned by UI.
class AdOffer {
public:
    UI* ui;
    bool visible = false;
    bool opened = false;
    bool offerAvailable = false;

    explicit AdOffer(UI* ui) : ui(ui) {}
    void show() { visible = true; }
    void hide() { visible = false; }
    void close() { opened = false; }
};
