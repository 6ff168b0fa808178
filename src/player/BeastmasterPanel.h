#pragma once

class Beastmaster;
class Game;
class Player;
class TouchEvent;

// The beast keeper's panel: it builds the icon, the header, the grid's background, the shop
// strip and the scroll bar, opens and closes the panel, turns touches on the shop strip into
// purchases and on the scroll bar into scrolling, and places, fades and scrolls it all every
// frame. The pictures and the panel's state stay on its Beastmaster, which owns this panel.
class BeastmasterPanel {
public:
    explicit BeastmasterPanel(Beastmaster& keeper);

    void show();
    void hide();
    void open();
    void close();
    void toggle();
    // The scroll bar back at the top.
    void resetScroll() { knobTarget = 0; }
    void update();

private:
    Beastmaster& keeper;
    double knobTarget = 0;

    Player& player() const;
    void build(Game& game);
    void buildScrollBar(Game& game);
    void addLabels();
    void shopTouch(TouchEvent& event);
    void scrollTouch(TouchEvent& event);
    void updateScroll();
    double knobRange() const;
};
