#pragma once

#include <cstdint>
#include <map>
#include <string>

class Game;
class TouchEvent;
class KeyboardEvent;

// The root's end of the touch and key routing: whatever touch reaches the root ends idle
// raiding, advances a dialogue, closes the open panels on an unnamed picture and leaves the
// pause screen; the phone's back key closes panels, pauses, resumes or asks to exit. Keeps the
// last touch position for every other handler. Owned by Game.
class InputManager {
public:
    static constexpr std::uint32_t BACK_KEY = 16777238;
    static constexpr const char* EXIT_QUESTION = "Do you want to exit the app?";
    static constexpr std::uint32_t KEY_QUICK_SELL = 16;
    static constexpr std::uint32_t KEY_COMBINATOR = 67;
    static constexpr std::uint32_t KEY_SLOT_FIRST = 49;
    static constexpr double QUICK_SELL_IDLE_ALPHA = 0.3;

    Game* game;
    int globalX = 0;
    int globalY = 0;
    bool mouseDown = false;
    std::map<std::string, bool> pressed;
    bool uiWasOpened = false;

    explicit InputManager(Game* game);
    void updateTouchPosition(const TouchEvent& touch);
    // Closes the open panels.
    void emptyClick();
    void onRootTouch(TouchEvent& touch);
    void onBackKey(bool down);
    // A key event that reached the root: runs the matching shortcut, then updates `pressed`.
    void onRootKey(KeyboardEvent& key);

private:
    // The back key over a house video or the offerwall page: the page goes first.
    bool closeWebPage();
    void touchDown(TouchEvent& touch);
    void closePanels();
    void closeForBackKey();
    void keyDown(const std::string& button);
    void keyUp(const std::string& button);
    void askExit();
};
