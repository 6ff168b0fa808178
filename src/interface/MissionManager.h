#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/GameEventListener.h"
#include "interface/Mission.h"

class Director;
class MissionInfo;
class Container;
class Image;
class TextField;
class TouchEvent;

// The missions with gold rewards: the story missions the progress calls for, a generator of
// random ones, the icon with its counter in the wallet drawer and the panel with pages of
// three rows. The second listener of the event bus (it adds itself when built); outside the
// title screen every listed mission hears each event. Nothing of it is saved. Owned by
// Director.
class MissionManager : public GameEventListener {
public:
    static constexpr int FIRST_COOLDOWN = 3600;
    static constexpr int COOLDOWN = 7200;
    static constexpr std::size_t MAX_MISSIONS = 9;
    static constexpr int PER_PAGE = 3;
    // Draws of one generator round; without a fit the round adds nothing.
    static constexpr int MAX_DRAWS = 100;
    static constexpr double COLUMN_WIDTH = 120;
    static constexpr double PANEL_TOP = 112;
    static constexpr double ICON_X = 6;
    static constexpr double ICON_Y = 66;
    // The "(n)" counter stands right of the icon, clear of it.
    static constexpr double COUNTER_RIGHT_OF_ICON = 26;

    Director* director;
    std::unique_ptr<MissionInfo> info;
    bool opened = false;
    bool hovered = false;
    int page = 1;
    int totalPages = 1;
    std::weak_ptr<Mission> hoveredMission;
    int tick = 0;
    int cooldown = FIRST_COOLDOWN;
    std::shared_ptr<Image> icon;
    std::shared_ptr<TextField> counterTxt;
    std::shared_ptr<Container> panel;
    std::shared_ptr<Image> panelBg;
    std::shared_ptr<Container> rows;
    std::shared_ptr<Container> pageTab;
    std::shared_ptr<Image> pageBg;
    std::shared_ptr<TextField> pageTxt;
    // The missions, newest first.
    std::vector<std::shared_ptr<Mission>> list;

    explicit MissionManager(Director* director);
    ~MissionManager() override;
    void event(const std::string& type, const EventArgs* args) override;
    // Drops every mission and adds the story missions the progress calls for.
    void load();
    void open();
    void close();
    void add(const MissionRecord& record);
    void removeAll();
    void setPages();
    // Draws one random mission and adds it; false when no fitting one was found this round.
    bool generateMission();
    // The random mission of a kind built on a table row, at the player's ascension level.
    MissionRecord makeMission(const std::string& kind, const nlohmann::json& row) const;
    // The kinds and places of the random missions at an ascension level.
    static std::vector<std::string> kindsAt(int level);
    static std::vector<std::string> placesAt(int level);
    // Whether a row of the table fits a kind among the places.
    bool fits(const std::string& kind, const nlohmann::json& row,
              const std::vector<std::string>& places) const;
    void turnPage(int step);
    // The counter's pulse after a change of the list.
    void pulse();
    void update();
    void resize();

private:
    void build();
    void onIcon(TouchEvent& event);
    void onPageTab(TouchEvent& event);
    void updateIcon();
    void updatePanel();
    bool listed(const MissionRecord& record) const;
};
