#pragma once

#include <memory>
#include <string>
#include <vector>

class UI;
class Container;
class Image;
class TextField;
class TouchEvent;
class Settings;

// The title screen shown in the state "menu" (logo, play, credits, version, and a random
// floor behind it) and the pause screen shown in "pause" (the player's option toggles, save
// once per visit, delete with its question, exit to the hub and the account identifier).
// Owned by UI; the title content lives on the `title` layer, the pause content on `pause`.
class TitleAndPause {
public:
    static constexpr int TITLE_MUSIC_FRAME = 30;
    static constexpr int TITLE_SCENE_FRAMES = 489;
    static constexpr int PULSE_FRAMES = 120;
    // The logo's centre from the top: while consent is pending, once given, and as built.
    static constexpr double LOGO_PENDING_Y = 110;
    static constexpr double LOGO_AGREED_Y = 180;
    static constexpr double LOGO_BUILT_Y = 150;
    static constexpr double LOGO_BUILT_SCALE = 2.5;
    // The version line stands under the credits button, clear of PLAY.
    static constexpr double VERSION_BELOW_CREDITS = 6;
    static constexpr double PLAY_BELOW_MIDDLE = 40;
    static constexpr double CREDITS_BELOW_PLAY = 10;
    // Left-column buttons end, right-column buttons start, this far from the middle line.
    static constexpr double COLUMN_GAP = 8;
    static constexpr unsigned TEXT_COLOR = 0xBA7F0C;
    static constexpr const char* DELETE_QUESTION = "Delete saved data?";
    static constexpr const char* TITLE_FONT = "04b19_24";
    static constexpr const char* BUTTON_FONT = "04b19_18";
    static constexpr const char* SMALL_FONT = "04b03_8";

    // One pause-screen toggle and the option it flips.
    struct Toggle {
        std::shared_ptr<Image> image;
        bool Settings::*option;
        // Eased toward its target (true) or set at once.
        bool eased;
    };

    UI* ui;
    // Frames since the title screen was shown, counted every frame in every state.
    int tick = 0;
    // The credits screen is shown instead of the title.
    bool isCredits = false;
    std::shared_ptr<Container> titleHolder;
    std::shared_ptr<Image> title;
    std::shared_ptr<Image> playBtn;
    std::shared_ptr<Image> creditsBtn;
    std::shared_ptr<TextField> versionTxt;
    // The line saying a saved game could not be read, when that happened at start-up.
    std::shared_ptr<TextField> noticeTxt;
    std::shared_ptr<Container> pauseHolder;
    std::shared_ptr<Image> tapPause;
    std::shared_ptr<Image> saveBtn;
    std::shared_ptr<Image> deleteBtn;
    std::shared_ptr<Image> exitBtn;
    std::shared_ptr<TextField> idTxt;
    std::vector<Toggle> toggles;

    explicit TitleAndPause(UI* ui);
    ~TitleAndPause();
    void showTitle();
    void showPause();
    void hidePause();
    // The play button: the login starts (not while consent is pending).
    void play();
    // The pause screen's exit: play resumes, every pending delayed call runs, then the hub.
    void exitToHub();
    void update();
    void resize() {}
    // The toggle image of an option, or null.
    Image* toggleFor(bool Settings::*option) const;

private:
    void buildTitle();
    void buildPause();
    void addToggle(const std::string& name, bool Settings::*option, bool eased);
    // Flips the option and saves it.
    void flip(Toggle& toggle);
    void saveTouch(TouchEvent& event);
    void deleteTouch();
    void updateTitle();
    void updatePause();
    void arrangePause();
    void showTitleScene();
    bool consentPending() const;
};
