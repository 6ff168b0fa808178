#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class ArenaKit;
class ArenaLeaderboard;
class Container;
class Player;
class TextField;
class TouchEvent;

// The arena: on open days (every other day by server time) the party's first-slot hero
// fights endless waves of six monsters on a fixed map, with a bag, quick slots and hero
// state of the arena's own; the wave reached is the player's "Arena wave" on the back end.
// Owns the arena panel (open and closed day, on the iap layer, opened from the hub statue),
// the leaderboard inside it and the arena's kit. Built by Player, which updates it every frame.
class ArenaShowdown {
public:
    static constexpr double PANEL_TOP = 158;
    static constexpr double HALF_WIDTH = 130;
    static constexpr int AD_FRAMES = 18'000;
    static constexpr int ENTER_FRAMES = 30;
    static constexpr int CLEARED_FRAMES = 90;
    static constexpr int GOD_HAND_LEVEL = 6;
    static constexpr int RUN_RESET_LEVEL = 2;
    static constexpr const char* CLOSING_TEXT =
        "TIME'S UP! THE ARENA IS CLOSED FOR THE NEXT 24 HOURS. SEE YOU NEXT TIME!";

    Player* player;
    std::unique_ptr<ArenaLeaderboard> leaderboard;
    bool opened = false;
    bool isClosed = true;
    int currentWave = 1;
    int currentVersion = 0;
    std::optional<double> currentDay;
    int startTimer = 10;
    int adTimer = 0;
    // Whether the wave now on the map was started by startWave (only such a wave counts).
    bool waveStarted = false;
    // The arena closed during the run: its end keeps the cleared arena copies.
    bool closedDuringRun = false;
    // The last server time given, in milliseconds.
    double serverTime = 0;
    std::shared_ptr<Container> openPanel, closedPanel;
    std::shared_ptr<TextField> waveText, hoursText;

    explicit ArenaShowdown(Player* player);
    ~ArenaShowdown();

    // The arena day of a server time, and the started hours left to midnight UTC.
    static int dayNumber(double timeMs);
    static int hoursLeft(double timeMs);
    struct Wave {
        std::string dungeon;
        int rarity;
        int levelBonus;
    };
    static Wave waveOf(int wave);
    // The rarity index of each of the six monsters of a wave of rarity r, in spawn order.
    static std::vector<int> spawnRarities(int r);

    void open();
    void close();
    void enterArena();
    void startWave();
    void waveCompleted();
    // Run by the hub return of an arena run: the main kit, ascension and God Hand back.
    void endArena();
    // A server time arrived; true when it ended an arena run.
    bool setTime(double timeMs);
    void setVersion(int version);
    void clear();
    void update();
    void setTopLeaderboard(const nlohmann::json& result);
    void setAroundLeaderboard(const nlohmann::json& result);

    // [currentWave, currentVersion, currentDay].
    nlohmann::json save() const;
    void load(const nlohmann::json& saved);

private:
    // The bag, quick slots and front hero the run swaps in and out.
    std::unique_ptr<ArenaKit> kit;

    std::shared_ptr<Container> makePanel(const std::string& picture, std::shared_ptr<TextField>& text,
                                         double x, double y, const std::string& start);
    void touch(TouchEvent& event);
    // The question and the hub return when the arena closes during a run.
    bool closeRun();
};
