#pragma once

#include <memory>
#include <string>

#include "world/WorldHubPanels.h"

struct WorldContext;
class Actor;
class TileEntity;
class TouchEvent;

// The hub's doors and figures: the two big doors with their bubbles and taps, the shop
// keeper, the beast keeper and the two statues that open the hub's panels, and the keepers'
// pacing with their random lines. `LevelManager` owns it for the whole run, lays the hub's
// map around it and hands it the floor clock; the figures are the map's, so it keeps them
// weakly.
class Hub {
public:
    static constexpr int DUNGEON_SANCTUARY = 6;
    // The keepers' pacing: a step out on every period, and back 150 frames before the next.
    static constexpr int SHOP_PERIOD = 300;
    static constexpr int BEAST_PERIOD = 330;
    static constexpr int KEEPER_RETURN = 150;
    static constexpr double KEEPER_TALK_CHANCE = 0.4;

    void attach(WorldContext& world) { context = &world; }
    WorldContext& world() const { return *context; }

    // Lays the two doors and the figures the player's progress allows onto the hub's map.
    void lay();
    // Forgets the figures.
    void clear();
    // The hub's part of a frame: false (the clock untouched) when there is no shop keeper;
    // else counts `tick` on and paces the keepers, unless a keeper panel holds the clock.
    bool update(int& tick);
    // Puts up the hub doors' bubbles (once per door and hub) and locks the Sanctuary door
    // until the bosses it asks for are cleared.
    void showBaseTooltips();
    // The hub figures' taps: each opens its panel on touch-down and stops the touch.
    void shopTouch(TouchEvent& event);
    void beastTouch(TouchEvent& event);
    void weeklyEventTouch(TouchEvent& event);
    void arenaShowdownTouch(TouchEvent& event);
    // A hub door's tap, after the God Hand's: the dungeon door sends the party to the
    // dungeon panel, the Sanctuary door asks whether to ascend.
    void doorTouch(TileEntity& door);
    // Whether the bosses the Sanctuary door asks for at this ascension level are all cleared.
    bool sanctuaryOpen() const;
    // Whether the door bubbles may show under the current dialogue.
    bool baseTooltipsAllowed() const;

    std::weak_ptr<Actor> shopKeeper;
    std::weak_ptr<Actor> beastmaster;
    std::weak_ptr<Actor> weeklyEvent;
    std::weak_ptr<Actor> arenaShowdown;

private:
    WorldContext* context = nullptr;

    void placeFigures();
    std::shared_ptr<Actor> hubFigure(const std::string& texture, int column, int row,
                                     void (Hub::*handler)(TouchEvent&));
    void attachDoorBubble(int column, int row, const std::string& text);
    bool isHubArea(const std::string& id) const;
    void askAscend();
    // One keeper's step on the hub clock: outward (+1 right, -1 left) with a line on the
    // period, back again KEEPER_RETURN frames before the next one.
    void paceKeeper(Actor& keeper, int tick, int period, int outward, const char* lines,
                    WorldHubPanels::HubPanel panel);
    // Maybe says a random line of the data list; a tap on its bubble opens the keeper's panel.
    void keeperSays(Actor& keeper, const char* lines, WorldHubPanels::HubPanel panel);
};
