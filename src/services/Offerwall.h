#pragma once

#include <memory>
#include <string>

class UI;
class Image;
class TouchEvent;

// The offerwall: a HUD icon that opens the outside offerwall service's wall page full screen
// in the native web view, over the paused game, with the game's close button in the strip
// above it. Device builds grant nothing for it (the service rewards its own tasks); builds
// without the device flag grant gems and a charge stone at once, and the icon stays dark for
// 7200 frames after. Without a web view the icon stays dark. Owned by UI.
class Offerwall {
public:
    static constexpr int COOLDOWN_FRAMES = 7200;
    static constexpr double REWARD_GEMS = 1000;
    static constexpr double ICON_RIGHT = 53;
    static constexpr double ICON_TOP = 50;
    static constexpr double CLOSE_RIGHT = 32;
    static constexpr const char* REASON = "offerwall";

    UI* ui;
    int timeout = 0;
    bool hidden = false;
    // The wall page shows.
    bool pageShowing = false;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Image> closeButton;

    explicit Offerwall(UI* ui);
    ~Offerwall();

    void show();
    void hide();
    void open();
    // Disposes the page, gives the world and the HUD back and resumes the game.
    void close();
    void reward(double amount = REWARD_GEMS);
    // The wall page's address, its values encoded.
    std::string address() const;
    void update();

private:
    bool dark() const;
    void showPage();
    void iconTouch(TouchEvent& touch);
};
