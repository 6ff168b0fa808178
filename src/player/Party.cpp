/*
 * Keeps the party layout as a slot in each picture and eases the editor's panel in and out. There
 * is no separate grid: pictureAt searches the pictures, and moves go through
 * PartyHeroPicture::setSlot, which by default swaps, so that two pictures do not end in one slot.
 * createHeroes has to run with the player's heroes in place before load or clear can move
 * anything. open and close only set the target state; update then moves the panel towards it, call
 * by call.
 */
#include "player/Party.h"

#include <algorithm>
#include <sstream>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "player/Combinator.h"
#include "player/Inventory.h"
#include "player/PartyHeroPicture.h"
#include "player/Player.h"
#include "player/Roster.h"

namespace {

struct Seat {
    const char* heroId;
    int unlockLevel;
    Party::Slot slot;
};

// Every hero's unlock level and default slot; the default layout follows from the slots.
constexpr Seat SEATS[] = {
    {"warrior", 0, {0, 0}}, {"healer", 0, {1, 0}}, {"necromancer", 2, {2, 0}},
    {"paladin", 1, {0, 1}}, {"archer", 1, {1, 1}}, {"assassin", 2, {2, 1}},
};

}  // namespace

Party::Party(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    icon = game.imagePool->picture("icoParty");
    icon->visible = false;
    icon->onTouch([this](TouchEvent& touch) { onIconTouch(touch); });
    panel = std::make_shared<Container>();
    panel->alpha = 0;
    panel->visible = false;
    panel->touchable = false;
    bg = game.imagePool->picture("bgParty");
    panel->addChild(bg);
    panel->onTouch([this](TouchEvent& touch) { onPanelTouch(touch); });
    if (game.layer) {
        game.layer->heroui->addChild(icon);
        game.layer->ui->addChild(panel);
    }
}

Party::~Party() {
    // The pictures go first, while the panel they take their holders and labels out of still
    // exists; member order would destroy the panel before the map.
    map.clear();
    icon->removeAllEventListeners();
    panel->removeAllEventListeners();
    icon->removeFromParent();
    panel->removeFromParent();
}

void Party::show() {
    hidden = false;
    icon->visible = icon->touchable = true;
}

void Party::hide() {
    hidden = true;
    icon->visible = icon->touchable = false;
    // The panel goes with its icon.
    close();
}

void Party::open() {
    // closeAllUI also closes this party, so opened and touchable may be set only after it.
    player->closeAllUI();
    player->inventory().close();
    opened = true;
    panel->touchable = true;
    Director& director = *player->director;
    director.game->soundManager->sfx("button");
    director.observer->event(Observer::EVENT_OPEN_PARTY);
}

void Party::close() {
    opened = false;
    panel->touchable = false;
}

std::string Party::save() const {
    std::string text;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            // Every slot but the first writes its separator even when empty, so a piece's position
            // tells its slot; with no pictures the text is "*****".
            if (column + row > 0) text += "*";
            if (PartyHeroPicture* picture = pictureAt(column, row)) text += picture->heroId;
        }
    return text;
}

void Party::load(const std::string& text) {
    std::stringstream pieces(text);
    std::string id;
    // At most the six slots; a longer text has nothing more to place.
    for (int k = 0; k < 6 && std::getline(pieces, id, '*'); ++k) {
        auto it = map.find(id);
        // An unknown or empty piece still uses up its k, so the ids after it keep their slots: k =
        // 4 is column 1, row 1.
        if (it == map.end()) continue;
        it->second->setSlot({k % 3, k / 3});
    }
}

void Party::clear() {
    for (const Seat& seat : SEATS) {
        auto it = map.find(seat.heroId);
        // Swapping into six different slots never moves a picture already placed, so one pass is
        // enough.
        if (it != map.end()) it->second->setSlot(seat.slot);
    }
}

void Party::createHeroes() {
    map.clear();
    if (player->heroes.empty()) return;
    for (const Seat& seat : SEATS) {
        auto picture = std::make_unique<PartyHeroPicture>(*this, seat.heroId, seat.unlockLevel);
        // Written directly, since a new picture starts at {0, 0}; setSlot runs below once all six
        // are in the map, to place the labels and set the fighting flags.
        picture->slot = seat.slot;
        panel->addChild(picture->holder);
        map.emplace(seat.heroId, std::move(picture));
    }
    for (const Seat& seat : SEATS) map.at(seat.heroId)->setSlot(seat.slot, false);
}

PartyHeroPicture* Party::pictureAt(int column, int row) const {
    for (const auto& [id, picture] : map)
        if (picture->slot == Slot{column, row}) return picture.get();
    return nullptr;
}

Hero* Party::getSlot(int column, int row) const {
    PartyHeroPicture* picture = pictureAt(column, row);
    if (!picture) return nullptr;
    // The hero is looked up by the id the picture drives, which the main data can make different
    // from the picture's own heroId.
    return player->roster().getHero(picture->drivenHeroId());
}

bool Party::hasHero(const std::string& heroId) const {
    auto it = map.find(heroId);
    return it != map.end() && it->second->slot.second == 0;
}

void Party::reactivate() {
    // Nothing is edited here: the flags are applied anew without "editParty".
    for (int column = 0; column < 3; ++column)
        if (PartyHeroPicture* picture = pictureAt(column, 0)) picture->setSlot({column, 0}, false, false);
}

void Party::refreshPicture(const std::string& heroId) {
    auto it = map.find(heroId);
    if (it != map.end()) it->second->setHeroPicture();
}

bool Party::keepsAFighter(const PartyHeroPicture& moved, Slot target) const {
    PartyHeroPicture* occupant = pictureAt(target.first, target.second);
    for (const auto& [id, picture] : map) {
        // Tries the move without making it. At ascension level 0 with the default layout the
        // warrior may go down, but the healer may not follow: the three pictures then left in the
        // top row are still locked.
        Slot at = picture->slot;
        if (picture.get() == &moved) {
            at = target;
        } else if (picture.get() == occupant) {
            at = moved.slot;
        }
        if (at.second == 0 && picture->unlocked()) return true;
    }
    return false;
}

void Party::onIconTouch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN) return;
    player->director->game->input->mouseDown = true;
    if (opened) {
        close();
    } else {
        open();
    }
    touch.stopPropagation();
}

void Party::onPanelTouch(TouchEvent& touch) {
    // Touch-downs on the open panel never reach the root, so they close nothing.
    if (touch.phase == TOUCH_BEGAN) touch.stopPropagation();
}

void Party::update() {
    Director& director = *player->director;
    // Runs before the targets are chosen, so a pause starts the fade in this same call.
    if (director.state == Director::STATE_PAUSE) hide();
    Game& game = *director.game;
    double W = game.screen->width;
    double H = game.screen->height;
    icon->x = W - ICON_RIGHT;
    icon->y = H - ICON_BOTTOM;
    double targetAlpha = opened ? 1 : 0;
    double targetOffset = opened ? OPEN_DROP : 0;
    // Each call covers 30% of what is left: opening goes 0, 0.3, 0.51; closing from 1 falls below
    // 0.1 at the seventh call, and only then is the panel hidden.
    panel->alpha += (targetAlpha - panel->alpha) * EASE;
    offset += (targetOffset - offset) * EASE;
    double width = bg->width() > 0 ? bg->width() : PANEL_W;
    panel->x = static_cast<int>((W - width) / 2);
    panel->y = PANEL_TOP + offset;
    panel->visible = panel->alpha > 0.1;
    for (const auto& [id, picture] : map) picture->update();
}
