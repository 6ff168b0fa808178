#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/ItemRecord.h"

class Player;
class Game;
class Enemy;
class BeastItem;
class BeastCapture;
class BeastmasterPanel;
class Container;
class Image;
class TouchEvent;

// The beast keeper: sells the two capture boxes for gems, turns captured monsters into
// levelled beasts, keeps the roster with up to three active pets that follow the party, and
// shows it all in a scrolling panel opened from the hub. The capture with a box is its
// BeastCapture's and the panel's behaviour its BeastmasterPanel's, both owned here (the
// panel's pictures and state stay here, where the roster and its callers read them). Owned by
// Player for the whole run.
class Beastmaster {
public:
    static constexpr int MONSTER_BOX_PRICE = 100;
    static constexpr int MASTER_BOX_PRICE = 4000;
    static constexpr const char* MONSTER_BOX = "usable_box";
    static constexpr const char* MASTER_BOX = "usable_master";
    static constexpr std::size_t MAX_ACTIVE = 3;
    static constexpr int STARTING_ROWS = 14;
    static constexpr double ROW_HEIGHT = 83;
    static constexpr int COLUMNS = 4;
    static constexpr int VISIBLE_ROWS = 3;
    static constexpr std::size_t SCROLL_AFTER = 8;
    // The panel, in pixels below its top edge: the grid, then the shop strip's two buttons.
    static constexpr double WIDTH = 268;
    static constexpr double GRID_HEIGHT = 250;
    static constexpr double MASTER_BOX_BELOW = 250;
    static constexpr double MONSTER_BOX_BELOW = 311;
    static constexpr double SHOP_HEIGHT = 122;
    static constexpr double HEAD_HEIGHT = 36;
    static constexpr double PANEL_X = 18;
    static constexpr double PANEL_TOP = 72;
    static constexpr double SCROLL_X = 272;
    static constexpr double KNOB_HEIGHT = 24;
    static constexpr double ICON_RIGHT = 38;
    static constexpr double ICON_BOTTOM = 36;

    Player* player;
    std::vector<std::shared_ptr<BeastItem>> beastList;
    // The active pets, the earliest activated first.
    std::vector<BeastItem*> activeList;
    bool opened = false;
    bool hidden = true;
    bool dragged = false;
    double scrollRatio = 0;
    double rowHeight = ROW_HEIGHT;
    int totalRows = 0;
    double maxScroll = 0;
    // A box bought and not yet answered by the back end.
    bool purchasing = false;

    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> head;
    std::shared_ptr<Image> shop;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Container> grid;
    std::shared_ptr<Image> bgScroll;
    std::shared_ptr<Image> scroll;

    explicit Beastmaster(Player* player);
    ~Beastmaster();

    // The highest level the roster's beasts may reach: the ascension level squared times 5.
    int levelCap() const;
    // A new game's roster: one beast at level 1 of each of the monster table's first rows
    // that belong to a dungeon.
    void startingRoster();

    // The panel (see BeastmasterPanel).
    void show();
    void hide();
    void open();
    void close();
    void toggle();

    void buyBox();
    void buyMasterBox();
    // The capture (see BeastCapture).
    void useMonsterBox(Enemy& monster);
    void useMasterBox(Enemy& monster);
    void cancelBox();
    BeastCapture& beastCapture() { return *capturing; }

    void addToList(const nlohmann::json& row, int level);
    bool isAlreadyCaptured(int uid) const;
    BeastItem* getPetByUID(int uid) const;

    // The roster text: uid'level'flag* for each beast.
    std::string save() const;
    // A bad entry is skipped; an entry of a uid already read raises that beast.
    void load(const std::string& text);
    void clear();
    void resetLevelCap();
    void updateRows();
    void update();

    // The pets that follow the party: {"id", "level", "record"} of each active beast.
    std::vector<nlohmann::json> activeBeasts() const;
    void activated(BeastItem& beast);
    void deactivated(BeastItem& beast);
    void removeBeast(BeastItem& beast);
    // A new beast at the end of the roster.
    void appendBeast(const nlohmann::json& row, int level, bool active);
    // The row of the monster table with that number, or none.
    const nlohmann::json* monsterRow(int uid) const;
    // A fresh box of either kind from the item table (an empty record without the row).
    ItemRecord boxRecord(bool master) const;

private:
    std::unique_ptr<BeastCapture> capturing;
    std::unique_ptr<BeastmasterPanel> panelControls;

    void buy(bool master);
    void bought(bool master);
};
