#pragma once

#include <memory>

class Player;
class Container;
class Image;
class TextField;

// The shown gem balance with its counter beside the wallet; the balance itself lives on the
// back end, whose answers set it. Owned by Player.
class Gems {
public:
    // The gem display stands this far right of the wallet.
    static constexpr double RIGHT_OF_WALLET = 107;

    Player* player;
    double amount = 0;
    double easeAmount = 0;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> amountTxt;

    explicit Gems(Player* player);
    ~Gems();
    // Adds the amount (the guest's grants); the balance never falls below 0.
    void add(double value);
    // The back end's balance, taken as it is.
    void setAmount(double value);
    // Whether the display shows now.
    bool shown() const;
    void update();
};
