#pragma once

#include <memory>
#include <string>

class UI;
class Container;
class Image;
class TextField;

// The area banner: a title over a subtitle, both upper-cased. It rises 50 pixels while it
// fades in, holds until frame 150, fades out and is gone from frame 190; during a pause it
// shows fully whatever its age. Owned by UI, drawn on the `confirm` layer.
class LevelUI {
public:
    static constexpr double START_Y = 125;
    static constexpr double REST_Y = 75;
    // While paused the banner rests this far above the pause screen's account line.
    static constexpr double PAUSED_GAP = 4;
    static constexpr int HOLD_FRAMES = 150;
    static constexpr int GONE_FRAMES = 190;
    static constexpr double WIDTH = 160;

    UI* ui;
    std::string title = "TITLE";
    std::string subtitle = "1ST FLOOR";
    int tick = GONE_FRAMES;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> titleTxt;
    std::shared_ptr<TextField> subtitleTxt;

    explicit LevelUI(UI* ui);
    ~LevelUI();
    void show(const std::string& titleText, const std::string& subtitleText = "");
    void update();
};
