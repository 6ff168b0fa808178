#pragma once

class UI;

// The offerwall page and its icon. Owned by UI.
class Offerwall {
public:
    UI* ui;
    bool visible = false;

    explicit Offerwall(UI* ui) : ui(ui) {}
    void show() { visible = true; }
    void hide() { visible = false; }
};
