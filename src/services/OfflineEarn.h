#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Player;
class Container;
class Image;
class TextField;
class TouchEvent;

// The earnings of the time away from the game: gold, experience and reward items for every
// quarter hour since the last save time, shown on a welcome-back panel that pays them out
// when it closes; a rewarded video doubles the gold. Nothing here is saved. Owned by Player,
// updated every frame, the pause included.
class OfflineEarn {
public:
    static constexpr std::int64_t PERIOD_MINUTES = 15;
    static constexpr std::int64_t GOLD_PER_LEVEL = 100;
    static constexpr std::int64_t EXP_PER_LEVEL = 5;
    // Time away counts up to seven days: no real absence that the game pays for is longer,
    // and a far-off save time pays no more than a week.
    static constexpr std::int64_t MAX_AWAY_MINUTES = 7 * 24 * 60;
    static constexpr double EASE = 0.3;
    static constexpr const char* FONT = "16bfZX";
    static constexpr const char* SMALL_FONT = "04b03_8";
    static constexpr double WIDTH = 240;
    static constexpr double HEIGHT = 168;

    // The reward items a count stands for: fewer items of a rarer tier for large counts.
    struct ItemTier {
        std::int64_t count = 0;
        std::string rarity = "common";
    };

    Player* player;
    bool hidden = true;
    std::int64_t minutes = 0;
    std::int64_t gold = 0;
    std::int64_t exp = 0;
    std::int64_t items = 0;
    int shows = 0;

    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> doubleBtn;
    std::shared_ptr<TextField> timeTxt;
    std::shared_ptr<TextField> expTxt;
    std::shared_ptr<TextField> goldTxt;
    std::shared_ptr<TextField> itemsTxt;
    std::shared_ptr<TextField> bossTxt;
    std::shared_ptr<TextField> bossLineTxt;

    explicit OfflineEarn(Player* player);
    ~OfflineEarn();

    static ItemTier itemTier(std::int64_t items);
    // The earnings of the minutes since the last save time, up to MAX_AWAY_MINUTES (none
    // without a save time or with a clock that stands before it).
    void calculate();
    // Computes the earnings and opens the panel when they hold gold, else closes it. A panel
    // still open first pays what it showed.
    void show();
    // Closes the panel and pays out once (reward items past the bag's free cells as gold, in
    // one sum); then the hub's door bubbles go up again when fewer
    // than two bubbles stand.
    void hide();
    // Twice the gold, paid at once; nothing once the panel has closed.
    void doubleGold();
    void update();

private:
    void payOut();
    void fillTexts();
    void touch(TouchEvent& event, bool doubling);
    std::shared_ptr<TextField> addText(double x, double y, double w, const char* font, double size);
};
