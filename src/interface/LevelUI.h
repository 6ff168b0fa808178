#pragma once

#include <string>

class UI;

// The area banner: a title over a subtitle, both upper-cased; fades in, stays 150 frames and
// fades out. Owned by UI.
class LevelUI {
public:
    UI* ui;
    std::string title;
    std::string subtitle;
    int framesLeft = 0;

    explicit LevelUI(UI* ui) : ui(ui) {}
    void show(const std::string& titleText, const std::string& subtitleText);
    void update();
};
