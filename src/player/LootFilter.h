#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/ItemRecord.h"

class Player;
class Image;
class Container;
class TextField;
class TouchEvent;
class LootFilterPart;
class LootFilterRarity;

// The loot filter: which equipment the heroes keep, by part, rarity and a minimum item level.
// Its one rule, `shouldLoot`, decides both what a pick-up sells at once (from the second
// ascension on) and what the panel's sell button sells from the bag. A panel of switches, one
// per part down the left and one per rarity down the right, the minimum level with minus and
// plus buttons that repeat while held, and the sell button; opened from an icon in the wallet
// drawer. Nothing of it is saved. Owned by Player; the icon lives on the `ui` layer, the panel
// on `iap`.
class LootFilter {
public:
    static constexpr const char* FONT = "16bfZX";
    static constexpr double FONT_SIZE = 16;
    static constexpr const char* SELL_QUESTION = "Sell all non-Soulbound filtered equipment?";
    static constexpr double PANEL_W = 260;
    static constexpr double PANEL_H = 250;
    static constexpr double PANEL_TOP = 70;
    // The minimum-level row, in panel pixels below the top edge, and its two buttons.
    static constexpr double LEVEL_ROW_TOP = 165;
    static constexpr double LEVEL_ROW_BOTTOM = 216;
    static constexpr double MINUS_LEFT = 133;
    static constexpr double PLUS_LEFT = 195;
    static constexpr int REPEAT_FRAMES = 10;
    // With Shift held a press moves the level this far.
    static constexpr int SHIFT_STEP = 101;
    static constexpr int MAX_LEVEL = 1'000'000'000;
    static constexpr int MAX_STEP = 100'000'000;
    // The icon's place in the wallet drawer, under the tap-power, missions and wisdom icons.
    static constexpr double ICON_X = 8;
    static constexpr double ICON_Y = 128;
    static constexpr double EASE = 0.3;
    static constexpr unsigned ICON_IDLE_COLOR = 0xCCCCCC;
    static constexpr int SHOWN_FROM_LEVEL = 2;

    Player* player;
    // Part name to its switch, and rarity name to its switch.
    std::map<std::string, std::unique_ptr<LootFilterPart>> partMap;
    std::map<std::string, std::unique_ptr<LootFilterRarity>> rarityMap;
    // The minimum item level kept, at least 1.
    int level = 1;
    // The running step of a held minus (negative) or plus (positive); 0 when none is held.
    int pressed = 0;
    int tick = 0;
    bool opened = false;
    bool hovered = false;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> panel;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> levelText;

    explicit LootFilter(Player* player);
    ~LootFilter();
    LootFilter(const LootFilter&) = delete;
    LootFilter& operator=(const LootFilter&) = delete;

    // Whether the filter keeps the record.
    bool shouldLoot(const ItemRecord& record) const;
    void open();
    void close();
    // Asks before selling every filtered bag item that is not soulbound.
    void sell();
    // A press of the level's minus or plus button.
    void pressMinus();
    void pressPlus();
    // Any release ends a held minus or plus.
    void release() { pressed = 0; }
    // Whether the icon and panel are shown (ascension level, game state).
    bool shown() const;
    void update();

private:
    void buildToggles();
    void writeLevel();
    bool shiftHeld() const;
    void onIconTouch(TouchEvent& touch);
    void onPanelTouch(TouchEvent& touch);
};
