#pragma once

#include <memory>
#include <nlohmann/json.hpp>

class Player;
class Container;
class Image;
class TextField;
class WalletDrawer;

// The gold balance, its eased counter at the top of the screen and the wallet drawer that
// folds out under it. Every change goes through `add` (Player::getGold floats it). Owned by
// Player.
class Gold {
public:
    static constexpr double START_AMOUNT = 25;
    static constexpr int HOLD_REFRESHES = 40;
    static constexpr const char* FONT = "16bfZX";
    static constexpr int FONT_SIZE = 16;
    static constexpr unsigned TEXT_COLOR = 0xF9FAEE;
    static constexpr double LEFT = 4;
    static constexpr double TOP = 4;

    Player* player;
    double amount = START_AMOUNT;
    double easeAmount = 0;
    bool folded = true;
    // Refreshes left during which a fold without force is refused.
    int cantFold = 0;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> moneyTxt;
    std::unique_ptr<WalletDrawer> drawer;

    explicit Gold(Player* player);
    ~Gold();
    // Adds the amount (negative spends); the balance never falls below 0.
    void add(double value);
    void unfold();
    // Closes the drawer unless it is held open; `force` closes it anyway.
    void fold(bool force = false);
    // The refresh: drawer, counter, fades and visibility.
    void update();
    // The saved balance, and back: a value that is no finite number keeps the balance.
    nlohmann::json save() const { return amount; }
    void load(const nlohmann::json& saved);
};
