#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class UI;
class Container;
class Image;
class TouchEvent;

// The cross-promotion: an icon and a panel showing one of five other games of the same maker.
// Following the panel's store link opens it in the browser and grants 500 gems, at most once
// every four hours of wall time (`gearEarned` of Player, saved); the icon comes back at the
// first 120-frame check after the cooldown, in the hub or a dungeon. Owned by UI.
class EarnGear {
public:
    static constexpr double REWARD_GEMS = 500;
    static constexpr int64_t COOLDOWN_MS = 14'400'000;
    static constexpr int CHECK_FRAMES = 120;
    static constexpr double ICON_RIGHT = 53;
    static constexpr double ICON_TOP = 120;
    static constexpr double PANEL_LEFT_OF_CENTRE = 130;
    static constexpr double PANEL_ABOVE_CENTRE = 145;
    // A touch this far below the panel's top follows the link; one this close closes.
    static constexpr double LINK_BELOW = 89;
    static constexpr double CLOSE_STRIP = 26;
    static constexpr const char* REASON = "crossPromotion";
    static constexpr std::array<const char*, 5> IMAGES{"earnGearBrimlow", "earnGearTandrel",
                                                       "earnGearSkerrit", "earnGearOrlumin", "earnQuasset"};

    UI* ui;
    bool visible = false;
    int tick = 0;
    int currentAd = 0;

    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> panel;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> gamePicture;

    explicit EarnGear(UI* ui);
    ~EarnGear();

    void toggle();
    void open();
    void close();
    // The store link followed: the browser, the gems, the cooldown; the icon and panel go.
    void reward();
    // Whether four hours have passed since the last reward (or there was none).
    bool cooldownOver() const;
    void update();

private:
    void showGame(int index);
    void touch(TouchEvent& touch);
};
