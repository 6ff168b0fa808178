#pragma once

class UI;

// The rewarded-video offer panel and its icon. Owned by UI.
class AdOffer {
public:
    UI* ui;
    bool visible = false;
    bool opened = false;
    bool offerAvailable = false;
    // The next rewarded video doubles the offline gold.
    bool isDoubleGold = false;
    int accepts = 0;

    explicit AdOffer(UI* ui) : ui(ui) {}
    void show() { visible = true; }
    void hide() { visible = false; }
    void close() { opened = false; }
    // Asks for a rewarded video; its reward arrives through `rewarded`.
    void accept() { ++accepts; }
    // The video has rewarded the player: a doubling doubles the offline gold once.
    void rewarded();
};
