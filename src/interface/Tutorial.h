#pragma once

class UI;

// The tutorial arrow that points at what the story asks for. Owned by UI.
class Tutorial {
public:
    UI* ui;
    bool visible = false;

    explicit Tutorial(UI* ui) : ui(ui) {}
    void update() {}
};
