#pragma once

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class Player;
class Game;
class Container;
class Image;
class TextField;
class TouchEvent;

// The wisdom of the ascended: the heaven dungeon pays a point for every floor deeper than the
// current ascension's record, and the points buy six percentage bonuses for the heroes, taken
// back at will. Holds the values, the icon in the wallet drawer and the panel with the heaven
// entry. Owned by Player for the whole run.
class AscendedWisdom {
public:
    static constexpr const char* DAMAGE = "damage";
    static constexpr const char* DROP_RATE = "dropRate";
    static constexpr const char* MOVE_SPEED = "moveSpeed";
    static constexpr const char* ATTACK_SPEED = "attackSpeed";
    static constexpr const char* CRIT_DAMAGE = "critDamage";
    static constexpr const char* CRIT_CHANCE = "critChance";
    static constexpr const char* POINTS = "points";
    static constexpr const char* RECORD_FLOOR = "record";
    static constexpr std::array<const char*, 8> wisdomIds{DAMAGE,      DROP_RATE,   MOVE_SPEED, ATTACK_SPEED,
                                                          CRIT_DAMAGE, CRIT_CHANCE, POINTS,     RECORD_FLOOR};
    // The saved text's order: critical chance before critical damage.
    static constexpr std::array<const char*, 8> stringOrder{
        DAMAGE, DROP_RATE, MOVE_SPEED, ATTACK_SPEED, CRIT_CHANCE, CRIT_DAMAGE, POINTS, RECORD_FLOOR};
    static constexpr int HEAVEN_DUNGEON = 8;
    static constexpr double EASE = 0.3;
    static constexpr int REPEAT_FRAMES = 10;
    // The panel's zones, in pixels below its top edge and from its left edge.
    static constexpr double WIDTH = 268;
    static constexpr double HEIGHT = 232;
    static constexpr double LEFT_COLUMN = 134;
    static constexpr double CLOSE_BELOW = 25;
    static constexpr double ROW1_BELOW = 67;
    static constexpr double ROW2_BELOW = 109;
    static constexpr double ROW3_BELOW = 151;
    static constexpr double RESET_BELOW = 191;
    static constexpr double PANEL_TOP = 110;
    static constexpr double ICON_X = 8;
    static constexpr double ICON_Y = 100;
    static constexpr const char* FONT = "16bfZX";
    static constexpr const char* SMALL_FONT = "04b03_8";

    Player* player;
    std::map<std::string, double> wisdom;
    int record = 0;
    // The held stat button as its index in wisdomIds, -1 for none.
    int pressed = -1;
    int tick = 0;
    bool opened = false;

    std::shared_ptr<Image> icon;
    std::shared_ptr<TextField> iconTxt;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> pointsTxt;
    // The six bonus texts in wisdomIds order.
    std::array<std::shared_ptr<TextField>, 6> statTxt;
    std::shared_ptr<TextField> recordTxt;

    explicit AscendedWisdom(Player* player);
    ~AscendedWisdom();

    // The party went down to a heaven floor: a floor past the record pays the difference.
    void updateRecord(int floor);
    // Moves `amount` unspent points into the bonus when that many are unspent.
    void spendPoint(const std::string& stat, double amount = 1);
    // Every spent point back to unspent; the record stays.
    void resetWisdom();
    // A heaven raid, from the hub or a running raid; refused while the game is busy elsewhere.
    void enterHeaven();
    bool canEnterHeaven() const;
    void initWisdom();
    void clear() { initWisdom(); }
    // An ascension: the record floor goes back to 0, points and bonuses stay.
    void resetRecord();
    double value(const std::string& key) const;

    nlohmann::json save() const;
    // Each known key with a finite, not negative number replaces its value; the rest stay.
    void load(const nlohmann::json& saved);
    std::string saveString() const;
    // The eight numbers of the saved text in its order; a missing or bad one keeps its value.
    void loadString(const std::string& text);

    void updateUI();
    void open();
    void close();
    void toggle();
    void update();

private:
    void buildPanel(Game& game);
    void touch(TouchEvent& event);
    void iconTouch(TouchEvent& event);
    void setValue(const std::string& key, double amount);
    std::shared_ptr<TextField> addText(double x, double y, double w, const std::string& text,
                                       const char* font, double size);
};
