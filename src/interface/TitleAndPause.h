#pragma once

#include <memory>

class UI;
class Container;

// The title screen with its play button, and the pause menu with its exit and save buttons.
// Owned by UI; its pictures live on the `title` and `pause` layers.
class TitleAndPause {
public:
    static constexpr int TITLE_MUSIC_FRAME = 30;
    static constexpr int TITLE_SCENE_FRAMES = 489;
    static constexpr const char* TITLE_FONT = "04b19_24";
    static constexpr const char* BUTTON_FONT = "04b19_18";
    static constexpr const char* SMALL_FONT = "04b03_8";

    UI* ui;
    // Frames since the title screen was shown, counted every frame in every state.
    int tick = 0;
    bool pauseTouchable = false;
    std::shared_ptr<Container> titleScreen;
    std::shared_ptr<Container> pauseScreen;

    explicit TitleAndPause(UI* ui);
    void showTitle();
    void showPause();
    void hidePause();
    // The play button: the login starts.
    void play();
    // The pause menu's exit: play resumes, every pending delayed call runs, then the hub.
    void exitToHub();
    void update();
    void resize();

private:
    void buildTitle();
    void buildPause();
    void showTitleScene();
};
