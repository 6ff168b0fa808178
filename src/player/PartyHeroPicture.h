#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

class Party;
class Hero;
class Container;
class TextField;
class TouchEvent;

// One hero's picture in the party editor: the hero's body dressed in its worn gear, standing
// in one of the six slots of the editor's 3 x 2 grid, with the hero's name under the slot.
// The top row fights: the picture there sets its hero `active` once the ascension level has
// reached the hero's unlock level. A touch-down starts a drag; the release picks the slot
// under the touch and swaps with the picture standing there. Owned by its Party.
class PartyHeroPicture {
public:
    using Slot = std::pair<int, int>;

    static constexpr double SLOT_LEFT = 18;
    static constexpr double SLOT_TOP = 20;
    static constexpr double SLOT_W = 46;
    static constexpr double SLOT_H = 64;
    // The release mapping in panel pixels: columns up to 58, up to 105, beyond; rows up to 78.
    static constexpr double COLUMN_0_LIMIT = 58;
    static constexpr double COLUMN_1_LIMIT = 105;
    static constexpr double ROW_0_LIMIT = 78;
    // A dragged picture is drawn this far up and left of the touch.
    static constexpr double DRAG_OFFSET = 16;
    static constexpr double EASE = 0.8;
    static constexpr double BODY_SCALE = 2;
    static constexpr const char* FONT = "04b03_8";
    static constexpr double FONT_SIZE = 8;

    Party& party;
    std::string heroId;
    std::weak_ptr<Hero> hero;
    // The unlock level: the ascension level from which the hero shows and can fight.
    int resetLevel = 0;
    // The hero's entry of the main data's "Heroes": "name" and "texture".
    nlohmann::json data;
    Slot slot{0, 0};
    bool active = false;
    bool dragged = false;
    std::shared_ptr<Container> holder;
    std::shared_ptr<Container> look;
    std::shared_ptr<TextField> label;

    PartyHeroPicture(Party& party, std::string heroId, int unlockLevel);
    ~PartyHeroPicture();
    PartyHeroPicture(const PartyHeroPicture&) = delete;
    PartyHeroPicture& operator=(const PartyHeroPicture&) = delete;

    // Moves the picture to the slot; with doSwitch the picture found there first takes this
    // one's old slot. Sets the fighting flags and, unless told not to, sends "editParty".
    void setSlot(Slot target, bool doSwitch = true, bool notify = true);
    // The release of a drag: the slot under the touch, unless that would leave the top row
    // without a hero of the reached levels.
    void drop();
    // Rebuilds the picture from the hero's body and its worn gear (rings are not drawn).
    void setHeroPicture();
    void update();
    bool unlocked() const;
    // The slot a release at this panel point picks; any point picks one.
    static Slot slotAt(double panelX, double panelY);
    static std::pair<double, double> slotPosition(Slot slot);
    // The id of the hero whose `active` flag this picture drives.
    std::string drivenHeroId() const;

private:
    void touch(TouchEvent& event);
    void placeLabel();
};
