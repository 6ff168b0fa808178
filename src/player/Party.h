#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

class Player;
class Hero;
class Image;
class Container;
class TouchEvent;
class PartyHeroPicture;

// The party editor: a panel with a 3 x 2 grid holding one picture per hero; the heroes whose
// pictures stand in the top row fight, the bottom row waits. The player drags pictures between
// slots (a drop on an occupied slot swaps), opened from an icon in the hub. The layout is saved
// as a PartyLayoutString: the ids of the slots [0, 0] .. [2, 0], [0, 1] .. [2, 1] joined by
// "*". Owned by Player; the save loader builds a new one once the heroes exist (createParty).
class Party {
public:
    using Slot = std::pair<int, int>;

    static constexpr const char* DEFAULT_LAYOUT = "warrior*healer*necromancer*paladin*archer*assassin";
    static constexpr double ICON_RIGHT = 38;
    static constexpr double ICON_BOTTOM = 104;
    static constexpr double PANEL_TOP = 40;
    // The open panel hangs this far below its closed place.
    static constexpr double OPEN_DROP = 60;
    static constexpr double EASE = 0.3;
    static constexpr double PANEL_W = 168;
    static constexpr double PANEL_H = 150;

    Player* player;
    // Hero id to its picture, for the six heroes.
    std::map<std::string, std::unique_ptr<PartyHeroPicture>> map;
    bool opened = false;
    // The editor's icon is withheld.
    bool hidden = true;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> panel;
    std::shared_ptr<Image> bg;
    // The panel's eased offset below its closed place.
    double offset = 0;

    explicit Party(Player* player);
    ~Party();
    Party(const Party&) = delete;
    Party& operator=(const Party&) = delete;

    void show();
    void hide();
    // Closes the other panels and the bag, opens the panel and sends "openParty".
    void open();
    void close();
    // The PartyLayoutString.
    std::string save() const;
    // Places the k-th id of the text in column k mod 3, row k div 3 (swapping); a piece that
    // names no hero is skipped.
    void load(const std::string& text);
    // Every picture back in its default slot.
    void clear();
    // The six pictures, each in its default slot; none while the player has no heroes.
    void createHeroes();
    // The picture standing in the slot, or none.
    PartyHeroPicture* pictureAt(int column, int row) const;
    // The hero whose picture stands in the slot [column, row], fighting or not, or none.
    Hero* getSlot(int column, int row) const;
    Hero* heroAt(int column, int row) const { return getSlot(column, row); }
    // Whether the hero's picture stands in the top row, unlocked or not.
    bool hasHero(const std::string& heroId) const;
    // The top row's pictures placed again without swapping: their fighting flags are
    // applied anew (after an ascension or an arena run).
    void reactivate();
    // A hero's worn gear changed: its picture is dressed again.
    void refreshPicture(const std::string& heroId);
    // The portraits in the order of the party's columns.
    void orderPortraits() {}
    // Whether the top row would still hold a hero of the reached levels with `moved` in
    // `target` and the picture found there in `moved`'s slot.
    bool keepsAFighter(const PartyHeroPicture& moved, Slot target) const;
    void update();

private:
    void onIconTouch(TouchEvent& touch);
    void onPanelTouch(TouchEvent& touch);
};
