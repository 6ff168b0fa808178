/*
 * Builds a hero's picture, lets it be dragged and turns its slot into the hero's fighting flag.
 * touch records the position and the drag state; update draws the picture at the touch or eases it
 * back to its slot, and drop hands the release to setSlot. Within this class setSlot alone writes
 * the active flags, so a new ascension level counts for them only once it is called again, while
 * unlocked reads the level afresh each time.
 */
#include "player/PartyHeroPicture.h"

#include <algorithm>
#include <cctype>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/HeroPortraits.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/Roster.h"

namespace {

constexpr double LABEL_W = 46;
constexpr double LABEL_H = 10;
constexpr double LABEL_BELOW = 50;
constexpr unsigned LABEL_COLOR = 0xFFFFFF;

}  // namespace

PartyHeroPicture::PartyHeroPicture(Party& owner, std::string id, int unlockLevel)
    : party(owner), heroId(std::move(id)), resetLevel(unlockLevel) {
    Player& player = *party.player;
    for (const auto& candidate : player.heroes)
        if (candidate && candidate->id == heroId) hero = candidate;
    const nlohmann::json& main = player.director->game->embed->json;
    // Reading a missing key of a const json is undefined, so each level is checked before it is
    // entered.
    if (main.contains("Heroes") && main["Heroes"].is_object() && main["Heroes"].contains(heroId) &&
        main["Heroes"][heroId].is_object())
        data = main["Heroes"][heroId];
    // data may still be null here; writing a key makes it an object, so both names exist from now
    // on and drivenHeroId can rely on them.
    if (!data.contains("name") || !data["name"].is_string()) data["name"] = heroId;
    if (!data.contains("texture") || !data["texture"].is_string()) data["texture"] = heroId;
    holder = std::make_shared<Container>();
    holder->name = heroId;
    look = std::make_shared<Container>();
    look->scaleX = look->scaleY = BODY_SCALE;
    holder->addChild(look);
    label = std::make_shared<TextField>(
        LABEL_W, LABEL_H, DisplayNames::upper(data["name"].get<std::string>()), FONT, FONT_SIZE, LABEL_COLOR);
    label->touchable = false;
    // The label belongs to the slot, not to the picture that may be dragged away.
    party.panel->addChild(label);
    holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    setHeroPicture();
    // slot is still {0, 0} here; the party sets the real one later and update eases the holder
    // there.
    auto [x, y] = slotPosition(slot);
    holder->x = x;
    holder->y = y;
}

PartyHeroPicture::~PartyHeroPicture() {
    holder->removeAllEventListeners();
    holder->removeFromParent();
    // The label is a child of the party's panel, so removing the holder does not take it along.
    label->removeFromParent();
}

std::string PartyHeroPicture::drivenHeroId() const {
    return data.value("texture", heroId);
}

bool PartyHeroPicture::unlocked() const {
    return party.player->resetLevel >= resetLevel;
}

std::pair<double, double> PartyHeroPicture::slotPosition(Slot at) {
    // Slot {1, 1} stands at x = 1 * 46 + 18 = 64, y = 1 * 64 + 20 = 84.
    return {at.first * SLOT_W + SLOT_LEFT, at.second * SLOT_H + SLOT_TOP};
}

PartyHeroPicture::Slot PartyHeroPicture::slotAt(double panelX, double panelY) {
    // A limit belongs to its lower side: x = 58 is column 0, 58.5 is column 1. Points outside the
    // panel fall to a slot at the edge.
    int column = panelX <= COLUMN_0_LIMIT ? 0 : panelX <= COLUMN_1_LIMIT ? 1 : 2;
    int row = panelY <= ROW_0_LIMIT ? 0 : 1;
    return {column, row};
}

void PartyHeroPicture::setSlot(Slot target, bool doSwitch, bool notify) {
    if (doSwitch) {
        // The occupant gets this picture's old slot, so this has to run before slot is
        // overwritten. On a drop at its own slot the occupant is this picture itself; the false
        // ends the recursion after one step.
        if (PartyHeroPicture* occupant = party.pictureAt(target.first, target.second))
            occupant->setSlot(slot, false);
    }
    slot = target;
    placeLabel();
    Player& player = *party.player;
    active = slot.second == 0 && unlocked();
    if (Hero* driven = player.roster().getHero(drivenHeroId())) driven->active = active;
    player.portraits().updatePortraits();
    if (notify) player.director->observer->event(Observer::EVENT_EDIT_PARTY);
}

void PartyHeroPicture::placeLabel() {
    auto [x, y] = slotPosition(slot);
    // (46 - 6 - 46) / 2 = -3, so the label starts 3 pixels left of its slot.
    label->x = x + (SLOT_W - 6 - LABEL_W) / 2;
    label->y = y + LABEL_BELOW;
}

void PartyHeroPicture::drop() {
    // Cleared before the check, so after a refused drop too update eases the picture home.
    dragged = false;
    InputManager& input = *party.player->director->game->input;
    Point local = party.panel->globalToLocal(input.globalX, input.globalY);
    Slot target = slotAt(local.x, local.y);
    // The top row never loses its last hero of the reached levels: the picture goes home.
    if (!party.keepsAFighter(*this, target)) return;
    setSlot(target);
}

void PartyHeroPicture::touch(TouchEvent& event) {
    InputManager& input = *party.player->director->game->input;
    if (event.phase == TOUCH_BEGAN) {
        input.updateTouchPosition(event);
        input.mouseDown = true;
        dragged = true;
        // Drawn over the other pictures while it follows the touch.
        party.panel->setChildIndex(holder.get(), party.panel->numChildren() - 1);
        event.stopPropagation();
    } else if (event.phase == TOUCH_MOVED && dragged) {
        input.updateTouchPosition(event);
    } else if (event.phase == TOUCH_ENDED && dragged) {
        input.updateTouchPosition(event);
        drop();
    }
}

void PartyHeroPicture::setHeroPicture() {
    look->removeChildren();
    std::shared_ptr<Hero> wearer = hero.lock();
    // No hero of this id was found, or it has gone since: the picture stays empty.
    if (!wearer) return;
    Game& game = *party.player->director->game;
    auto body = game.imagePool->getImage(heroId);
    if (!body) body = std::make_shared<Image>(nullptr);
    body->name = heroId;
    body->visible = true;
    body->touchable = true;
    look->addChild(body);
    if (!wearer->equipment) return;
    const nlohmann::json& main = game.embed->json;
    const nlohmann::json depths =
        main.contains("EquipZ") && main["EquipZ"].is_object() ? main["EquipZ"] : nlohmann::json::object();
    for (Equipment::Slot part : Equipment::OVERLAY_SLOTS) {
        const nlohmann::json* piece = wearer->equipment->piece(part);
        if (!piece || !piece->contains("id") || !(*piece)["id"].is_string()) continue;
        std::string type = piece->value("type", std::string(Equipment::SLOTS[part]));
        if (type == "ring") continue;
        std::string texture = "items/" + type + "/" + (*piece)["id"].get<std::string>() + " (2)";
        auto overlay = game.imagePool->getImage(texture);
        if (!overlay) continue;
        overlay->name = texture;
        overlay->visible = true;
        overlay->touchable = false;
        look->addChild(overlay);
        // Without a given depth the overlay stays on top: with the body, one overlay and this one,
        // 3 - 2 + 1 = 2 is the last index. A depth of -1 gives index 0.
        int depth = depths.contains(type) && depths[type].is_number_integer() ? depths[type].get<int>()
                                                                              : look->numChildren() - 2;
        // The cloak (depth -1) goes behind the body.
        look->setChildIndex(overlay.get(), depth + 1);
    }
}

void PartyHeroPicture::update() {
    Game& game = *party.player->director->game;
    bool shown = unlocked();
    holder->visible = shown;
    holder->touchable = shown;
    label->visible = shown;
    if (dragged) {
        InputManager& input = *game.input;
        Point local = party.panel->globalToLocal(input.globalX, input.globalY);
        holder->x = local.x - DRAG_OFFSET;
        holder->y = local.y - DRAG_OFFSET;
        return;
    }
    auto [x, y] = slotPosition(slot);
    // Each call leaves a fifth of the distance: 100 pixels become 20, then 4.
    holder->x += (x - holder->x) * EASE;
    holder->y += (y - holder->y) * EASE;
}
