#pragma once

#include <memory>
#include <nlohmann/json.hpp>

class Player;
class ItemUI;
class HeroPortrait;

// The player's side of the heroes' portraits: which row each hero's portrait takes, the one
// opened, and the item comparison every active portrait shows. Works on the heroes and the
// party of Player, which owns it.
class HeroPortraits {
public:
    explicit HeroPortraits(Player& player) : player(player) {}

    // The item view whose deltas the portraits show (re-applied after every change of health).
    std::weak_ptr<ItemUI> comparingItem;
    HeroPortrait* openedPortrait = nullptr;

    // Rows 0-2 by party slot for the active heroes, 3 for the others.
    void updatePortraits();
    // Every active hero's portrait shows what wearing the view's record would change; the
    // view is remembered, so a change of health shows the deltas again.
    void compareItem(ItemUI* view);
    // The same for a bare record (nothing is remembered for later changes of health).
    void compareObject(const nlohmann::json& record);
    // Ends the comparison: every active portrait back to its plain texts.
    void resetCompare();
    // Closes every portrait and forgets the opened one.
    void closeAllPortraits();

private:
    Player& player;
};
