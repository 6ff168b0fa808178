#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/ItemRecord.h"
#include "interface/InfoBoxText.h"

class UI;
class Container;
class Image;
class TextField;
class Actor;
class ItemUI;
class InfoBoxStat;
class Event;

// What a skill icon hands the info panel: a copy of the skill's row and the numbers read off
// the skill at the touch (the panel keeps nothing of the skill itself).
struct SkillPayload {
    nlohmann::json record = nlohmann::json::object();
    int level = 0;
    // The skill's cooldown at its level, in frames.
    double cooldownFrames = 0;
    int upgradeCost = 0;
    // The skill's hero has the upgrade module (its hero id followed by "Skill").
    bool heroHasUpgrade = false;
};

// The one floating panel that describes whatever the player touches: an item in any
// container (the portraits then show what wearing it would change), a figure on the map, a
// hero skill, a beast or a short text; also the "Loading..." box of the login. Its sources
// send "itemClick" or "spriteClick" to `holder` with the thing as the event's data (an
// ItemUI, a SpriteEntity, a SkillPayload or a json record). It keeps only handles to what it
// shows, so a figure or view that goes away while the panel shows stops its refresh. Owned
// by UI, which runs its update every frame; what it says is its InfoBoxText's.
class InfoBox {
public:
    static constexpr const char* ITEM_CLICK = "itemClick";
    static constexpr const char* SPRITE_CLICK = "spriteClick";
    static constexpr const char* LOADING_TEXT = "Loading...";
    static constexpr int WIDTH = 154;
    static constexpr double TOP_HEIGHT = 48;
    static constexpr double ROW_HEIGHT = 27;
    static constexpr double FADE_SNAP = 0.01;
    static constexpr double SLIDE_SNAP = 0.05;

    enum class Kind { None, ItemView, Actor, Skill, Record };

    // The facts the placement reads.
    struct PlaceInput {
        double touchX = 0, touchY = 0;
        double height = 0;
        double screenWidth = 320, screenHeight = 480;
        Kind kind = Kind::None;
        // An item view of gear (not a consumable) while the bag is open, and the bag's y.
        bool overOpenBag = false;
        double bagY = 0;
    };

    UI* ui;
    std::shared_ptr<Container> holder;
    ItemRecord data;
    Kind kind = Kind::None;
    std::weak_ptr<ItemUI> targetItem;
    std::weak_ptr<Actor> targetActor;
    SkillPayload targetSkill;
    bool visible = false;
    int visibleTimer = 0;
    bool isLoading = false;
    std::vector<std::unique_ptr<InfoBoxStat>> statRows;
    double posX = 0, posY = 0;
    int width = WIDTH;
    double height = 0;
    bool hasDescription = false;

    std::shared_ptr<Image> bgTop;
    std::shared_ptr<Image> picture;
    std::shared_ptr<Image> bgTxt;
    std::shared_ptr<Image> bgBottom;
    std::shared_ptr<TextField> levelTxt;
    std::shared_ptr<TextField> rarityTxt;
    std::shared_ptr<TextField> titleTxt;
    std::shared_ptr<TextField> descriptionTxt;
    std::shared_ptr<TextField> bottomTitle;
    std::shared_ptr<TextField> bottomValue;
    std::shared_ptr<Image> closeFrame;
    // Where the bottom strip rests; the bottom background slides there.
    double bottomY = 0;

    explicit InfoBox(UI* ui);
    ~InfoBox();

    // Fills and shows the panel for the payload (see the class comment); an empty one hides it.
    void show(const std::any& entity);
    // Ends any item comparison and hides the panel after `delay` frames; a pending hide is
    // not restarted.
    void hide(int delay = 5);
    void startLoading() { isLoading = true; }
    // Ends the "Loading..." box; the panel hides `delay` frames from now, whatever hide
    // was pending.
    void stopLoading(int delay = 5);
    void update();

    // The panel's top-left corner for the facts.
    static std::pair<int, int> placement(const PlaceInput& in);
    InfoBoxText& texts() { return says; }
    // The y of the stat row `index` and of the bottom strip.
    double rowY(int index) const;

private:
    InfoBoxText says{*this};

    void onClick(Event& event);
    void build();
    void fill();
    void fillPicture();
    void fillDescription();
    void fillRows();
    void fillBottom(bool offScreen);
    std::string pictureName() const;
    nlohmann::json actorRecord(const Actor& actor) const;
    PlaceInput placeInput() const;
    void refreshActorHealth();
    // The shown figure has left the map (or no longer exists): the panel fades.
    bool targetGone() const;
    void follow();
};
