#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/GameEventListener.h"

class MissionManager;
class Container;
class Image;
class TextField;
class TouchEvent;

// What one mission asks for and pays; built by the missions themselves, never read from a
// data file. `eventArg` is a text or a number and is compared strictly.
struct MissionRecord {
    std::string title;
    std::string description;
    std::string event;
    std::optional<nlohmann::json> eventArg;
    std::optional<int> progression;
    std::optional<double> reward;
};

// One listed mission with its row in the missions panel: counts the matching events and
// completes when it has counted enough. Owned by the MissionManager's list.
class Mission : public std::enable_shared_from_this<Mission> {
public:
    static constexpr double ROW_HEIGHT = 44;
    // The title's field: the row's width, two lines of the title font.
    static constexpr double TITLE_WIDTH = 120;
    static constexpr double TITLE_HEIGHT = 36;
    static constexpr double TITLE_TOP = 2;
    static constexpr std::uint32_t TITLE_COLOR = 0xE5DAD3;

    MissionManager* manager;
    MissionRecord data;
    bool hovered = false;
    bool hidden = false;
    int progress = 0;
    std::shared_ptr<Container> row;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> titleTxt;

    Mission(MissionManager* manager, MissionRecord data);
    ~Mission();
    // Puts the row into the panel and its touch on the row.
    void build();
    // Whether the event's arguments hold the mission's argument (none asked: any do).
    bool matches(const std::string& type, const EventArgs* args) const;
    void event(const std::string& type, const EventArgs* args);
    void complete();
    // Takes the row and the mission out; a mission no longer listed is left alone.
    void remove();
    // The row's place and fade; `index` is its place in the list.
    void update(int index);

private:
    void touch(TouchEvent& event);
};
