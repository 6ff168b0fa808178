#pragma once

#include <memory>
#include <string>

class Game;
class Container;
class Image;
class TouchEvent;

// The first-run consent panel over the title: the licence and privacy links, a check box,
// the agree button and the opt-out of the sale of personal information. Built only when the
// stored game holds no "agree"; while it is up the title shows neither play nor credits and
// analytics waits in its gate. Agreeing is recorded by the next save; a confirmed opt-out is
// stored at once and restored here on the next start. Owned by Game.
class Terms {
public:
    static constexpr double HALF_WIDTH = 130;
    static constexpr double HALF_HEIGHT = 135;
    // Below the text: the links band, then the check box (left) and agree (right).
    static constexpr double TEXT_BOTTOM = 160;
    static constexpr double LINKS_BOTTOM = 210;
    static constexpr const char* OPT_OUT_QUESTION = "DO NOT SELL MY PERSONAL INFORMATION";
    // The stored opt-out, beside the game in the same storage record.
    static constexpr const char* OPTED_OUT_KEY = "optedOut";
    // The maker's pages; the licence and privacy pages are paths of its site.
    static constexpr const char* SITE = "https://quillmere.example.org";
    static constexpr const char* EULA_PATH = "/eula";
    static constexpr const char* PRIVACY_PATH = "/privacy-policy";

    Game* game;
    bool mustAgree = false;
    bool checked = false;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> checkMark;
    std::shared_ptr<Image> agreeBtn;
    std::shared_ptr<Image> optOutBtn;

    explicit Terms(Game* game);
    ~Terms();
    void update();
    void check() { checked = true; }
    void uncheck() { checked = false; }
    void agree();
    void optOutConfirm();

private:
    void build();
    void touch(TouchEvent& event);
    void optOutTouch(TouchEvent& event);
    void hidePanel();
};
