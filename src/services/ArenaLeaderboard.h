#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class ArenaShowdown;
class Container;
class Player;
class TextField;

// The arena's board: the top five waves and the entries just above and below the player,
// shown inside the open-day arena panel. Built by ArenaShowdown, which updates it while its
// panel is open; the back-end answers arrive through APIs.
class ArenaLeaderboard {
public:
    static constexpr int RELOAD_FRAMES = 500;
    static constexpr std::uint32_t LINE_COLOR = 0xE5D8D2;
    static constexpr std::uint32_t NEIGHBOUR_COLOR = 0xB8ADAA;
    static constexpr std::size_t LINES = 8;
    // Indexes of the lines after the five ranks.
    static constexpr std::size_t ABOVE = 5, YOU = 6, BELOW = 7;

    ArenaShowdown* arenaShowdown;
    Player* player;
    bool opened = false;
    int lastLoad = 600;
    std::shared_ptr<Container> holder;
    std::array<std::shared_ptr<TextField>, LINES> lines;

    ArenaLeaderboard(ArenaShowdown* arenaShowdown, Player* player, Container& panel);

    // Shows the board; both lists are asked for again once RELOAD_FRAMES have passed.
    void open();
    void close();
    // The first five entries; ranks without an entry read "OPEN!".
    void setTopLeaderboard(const nlohmann::json& result);
    // Up to three entries around the player, in board order.
    void setAroundLeaderboard(const nlohmann::json& result);
    void update();
    const std::string& line(std::size_t index) const;
};
