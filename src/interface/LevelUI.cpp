#include "interface/LevelUI.h"

#include <algorithm>
#include <cctype>

static std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void LevelUI::show(const std::string& titleText, const std::string& subtitleText) {
    title = upper(titleText);
    subtitle = upper(subtitleText);
    framesLeft = 150;
}

void LevelUI::update() {
    if (framesLeft > 0) --framesLeft;
}
