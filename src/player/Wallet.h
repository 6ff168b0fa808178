#pragma once

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

class Player;

// What the player earns: gold (floated over the party as it comes), the reward items of a
// raid (paid in gold when the bag has no room) and the gems granted through the back end.
// Works on the gold and gems of Player, which owns it.
class Wallet {
public:
    static constexpr const char* GEM_PICKUP_REASON = "gemPickup";
    static constexpr std::uint32_t GOLD_TEXT_COLOR = 0xFFFF00;
    static constexpr int GOLD_TEXT_LIFE = 30;

    explicit Wallet(Player& player) : player(player) {}

    // Adds to the gold (a negative amount spends); a value that is not a number is ignored.
    // The amount floats in yellow over the first living hero.
    void getGold(double amount);
    // Reward items for the bag: fewer, rarer ones for large counts. At most `room` of them go
    // to the bag; the rest are paid in one sum of gold, each at the price of one such item.
    void getRewardItems(int count, int room = INT_MAX);
    // A picked-up gem: the grant goes through the back end, which shows the new balance.
    void grantGems(int amount);

private:
    Player& player;
    // One reward item of the tier (or the tiers below it) from the next dungeon's rows.
    std::optional<nlohmann::json> rewardItem(const char* const* tiers, int tier);
};
