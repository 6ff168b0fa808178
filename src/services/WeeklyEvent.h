#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class Player;
class Container;
class Image;
class TextField;
class TouchEvent;

// This week's themed raid: one row of the weekly-event table picked by the device clock
// (weeks turn over on Mondays at 00:00 UTC), its fixed modifier and a second one picked
// every five minutes, and five rewards that the first five cleared event raids unlock and the
// player claims on the panel. Built by Player, which updates it every frame; the panel lives
// on the iap layer and opens from the hub statue.
class WeeklyEvent {
public:
    static constexpr int REWARDS = 5;
    static constexpr double PANEL_TOP = 158;
    static constexpr double PERIOD_MS = 300'000;
    static constexpr std::uint32_t REACHED_COLOR = 0xFFD3AF;
    static constexpr std::uint32_t OPEN_COLOR = 0xB9AFAA;
    static constexpr std::uint32_t CLAIMED_COLOR = 0x867C72;

    Player* player;
    // Days since the epoch by the device clock, with fraction, plus 3; read once.
    double dayNum = 0;
    nlohmann::json data = nlohmann::json::object();
    nlohmann::json dungeon = nlohmann::json::object();
    nlohmann::json modifier1 = nlohmann::json::object();
    nlohmann::json modifier2 = nlohmann::json::object();
    int completedRaids = 0;
    int claimedRewards = 0;
    bool opened = false;
    bool isHelp = false;
    std::shared_ptr<Container> holder;

    explicit WeeklyEvent(Player* player);
    ~WeeklyEvent();

    // The event of a day number: 1, 2 or 3, following each other week by week.
    static int eventIdFor(double dayNum);
    // The week a day number falls in; it turns over on Mondays.
    static int weekIndexFor(double dayNum);
    static double dayNumberAt(std::int64_t millis);

    void open();
    void close();
    bool hasModifier(const std::string& id) const;
    // An event raid was cleared: one more count, the lines refreshed.
    void completeRaid();
    void claimRewards();
    // Enters the event dungeon when an event hero stands in the front row; else asks for one.
    void startRaid();
    // [event id, completed raids, claimed rewards, week index].
    nlohmann::json save() const;
    void load(const nlohmann::json& saved);
    void update();

    // The level of a single-item reward at ascension level r.
    static int rewardLevel(int r);
    // The text of reward line n (1 to 5) as the panel shows it.
    std::string rewardText(int n) const;

private:
    void buildPanel();
    std::shared_ptr<TextField> addText(double x, double y, double width, const std::string& font);
    void setData();
    void setSecondaryModifier();
    void refreshRewards();
    void getReward(int n);
    // The reward text of line n split at "*": the item or monster id and the count or "b".
    std::pair<std::string, std::string> reward(int n) const;
    void touch(TouchEvent& event);
    void rewardTouch(int n, TouchEvent& event);
    std::string heroesText() const;

    std::shared_ptr<Image> bg, help;
    std::shared_ptr<TextField> title, dungeonText, heroesLine, completedText;
    std::array<std::shared_ptr<TextField>, 2> modifierTexts, helpNames, helpDescriptions;
    std::array<std::shared_ptr<TextField>, REWARDS> rewardLines;
    std::array<std::shared_ptr<Image>, REWARDS> checks;
    std::array<std::shared_ptr<Image>, 2> rewardPictures;  // rewards 3 and 5
    int weekIndex = 0;
};
