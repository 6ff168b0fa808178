/*
 * Shows one item record in its cell and routes the touches on it. The constructor builds the
 * display tree once; from then on update() springs the picture towards its resting scale, while
 * touch() turns phases into hover, selection, a lock toggle or a drag handed to ItemDrop. A record
 * leaves through emptyCell(), which acts only while the container still holds this view, and
 * remove() then detaches the display objects. When the last unit is sold or used, sell() and
 * useItem() call the two in that order.
 */
#include "player/ItemUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "actors/ActorBuffs.h"
#include "actors/Effect.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/ItemUsed.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/SoundManager.h"
#include "base/DisplayNames.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Observer.h"
#include "interface/InfoBox.h"
#include "interface/Portrait.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Combinator.h"
#include "player/GodHand.h"
#include "player/Inventory.h"
#include "player/ItemDrop.h"
#include "player/Player.h"
#include "player/PlayerWorldView.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "player/Wallet.h"
#include "services/APIs.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

constexpr const char* FONT = "04b03_8";
constexpr uint32_t NEW_COLOR = 0xFFBF00;
// Within this distance of rest, update() sets the scale to rest exactly instead of easing on.
constexpr double SNAP = 0.005;

// A texture the pool cannot supply becomes an image around a null texture, so callers can set its
// fields without a null check.
std::shared_ptr<Image> pictureOf(Game& game, const std::string& texture) {
    std::shared_ptr<Image> image = game.imagePool->getImage(texture);
    return image ? image : std::make_shared<Image>(nullptr);
}

}  // namespace

// dragDrop is the last member declared, so ItemDrop receives a view whose other members are
// initialised. The holder and pictures are still null at that point; build() creates them.
ItemUI::ItemUI(Director* owner, std::shared_ptr<Container> container, ItemRecord record, int x, int y,
               std::pair<int, int> cell, std::string kind, Hero* wearer)
    : director(owner),
      parent(std::move(container)),
      data(std::move(record)),
      index(cell),
      type(std::move(kind)),
      hero(wearer),
      dragDrop(std::make_unique<ItemDrop>(*this)) {
    build(x, y);
}

// The touch listener captures a bare this, so it has to be gone before the view is. remove() does
// nothing if it already ran.
ItemUI::~ItemUI() {
    remove();
}

Player& ItemUI::player() const {
    return *director->player;
}

void ItemUI::build(int x, int y) {
    // The record's price is never negative; a missing price stays missing.
    if (auto price = data.price()) data.fields()["price"] = std::abs(*price);
    if (!data.has("amount")) data.setAmount(1);
    // Each view of a non-empty record draws a fresh UID, replacing any the record carried, so a
    // UID belongs to a view and does not follow the record from cell to cell.
    if (!data.isEmpty() && director->player) data.fields()["UID"] = director->player->lastItemUID++;
    Game& game = *director->game;
    holder = std::make_shared<Container>();
    bg = pictureOf(game, frameTexture());
    image = pictureOf(game, data.texture());
    image->name = data.isEmpty() ? ItemRecord::EMPTY_TEXTURE : data.text("id");
    Geometry::centerImage(*bg);
    Geometry::centerImage(*image);
    bg->smoothing = image->smoothing = false;
    holder->addChild(bg);
    holder->addChild(image);
    // The pictures are centred, so the holder sits at the middle of the cell: x = 40 with a 32
    // pixel wide picture gives initX = 56. A picture without a size counts as 32 by 32.
    double half = image->width() > 0 ? image->width() / 2 : 16;
    double halfH = image->height() > 0 ? image->height() / 2 : 16;
    initX = x + static_cast<int>(half);
    initY = y + static_cast<int>(halfH);
    placeHome();
    // The null tests come first so that a view can be built while there is no player or no
    // inventory yet.
    bool bagOpen =
        director->player && director->player->inventoryOrNull() && director->player->inventory().opened;
    combined = data.text("rarity") == "combine";
    // A combined piece with one of these marks starts at a positive scale, and update() then
    // swings it through zero to its mirrored rest of -1.
    bool plainCombined =
        combined && !data.flag("spectral") && !data.flag("reflected") && !data.flag("soulbound");
    // An empty cell is never refreshed, so it starts at rest.
    double start = bagOpen && !data.isEmpty() ? 1.5 : 1;
    // With the bag open the picture starts half as large again and update() settles it, so a new
    // item pops into view.
    image->scaleX = plainCombined ? -start : start;
    image->scaleY = start;
    levelTxt = std::make_shared<TextField>(44, 10, "", FONT, 8, 0xFFFFFF);
    levelTxt->x = -22;
    levelTxt->y = halfH - 6;
    levelTxt->touchable = false;
    holder->addChild(levelTxt);
    newTxt = std::make_shared<TextField>(44, 10, "", FONT, 8, NEW_COLOR);
    newTxt->x = -22;
    newTxt->y = -halfH - 6;
    newTxt->touchable = false;
    // The label exists for every type, which lets setNew() and isNew() work on any view, but only
    // a bag view displays it.
    if (type == INVENTORY) holder->addChild(newTxt);
    refreshLook();
    if (parent) parent->addChild(holder);
    touchListener = holder->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
}

// The order of the tests is the priority: a record both spectral and soulbound gets the spectral
// frame.
std::string ItemUI::frameTexture() const {
    if (data.flag("spectral")) return "itemSpectral";
    if (data.flag("soulbound")) return "itemSoulbound";
    if (data.text("rarity") == "combine") return "itemCombine";
    return "item";
}

// A record without a level shows nothing, or a single "X" when locked; with one, the lock turns
// "LV.n" into "X LV.n X".
std::string ItemUI::levelText() const {
    std::optional<double> level = data.level();
    std::string line = level ? "LV." + NumberText::ezNum(*level) : "";
    if (!locked) return line;
    return level ? "X " + line + " X" : "X";
}

void ItemUI::refreshLook() {
    levelTxt->text = levelText();
    image->rotation = locked ? LOCK_TILT : 0;
}

// The label's text is itself the mark; there is no separate flag to keep in step.
bool ItemUI::isNew() const {
    return newTxt && !newTxt->text.empty();
}

void ItemUI::setNew(bool mark) {
    if (newTxt) newTxt->text = mark && !isEmpty() ? "NEW!" : "";
}

void ItemUI::placeHome() {
    holder->x = initX;
    holder->y = initY;
}

// Spectral records need resetLevel 10 or more. A combined piece needs charges left, so one with 0
// is refused and one with 2 accepted, unless it is spectral and has passed the level test.
bool ItemUI::combinable() const {
    if (data.isConsumable() || data.flag("soulLink")) return false;
    bool lateAscension = player().resetLevel >= 10;
    bool spectral = data.flag("spectral");
    if (spectral && !lateAscension) return false;
    return data.text("rarity") != "combine" || data.numberOr("charges", 0) > 0 || spectral;
}

// ---- touches ----

void ItemUI::touch(TouchEvent& event) {
    // Any phase clears the mark, a mere hover included.
    setNew(false);
    UI& ui = *director->ui;
    InfoBox& info = *ui.infoBox;
    if (event.phase == TOUCH_HOVER) {
        if (isEmpty()) return;
        Event click(ITEM_CLICK, false, std::any(shared_from_this()));
        info.holder->dispatchEvent(click);
        hovered = true;
        return;
    }
    if (event.phase == TOUCH_OUT) {
        // Only a view that was hovered hides the box, so a stray out phase does not close it for
        // another item.
        if (hovered) info.hide(5);
        hovered = false;
        return;
    }
    if (event.phase == TOUCH_BEGAN) {
        if (isEmpty() || dragged) {
            // An empty gear slot steps its portrait back; the touch then reaches the portrait.
            if (isEmpty() && type == EQUIPMENT && hero)
                if (auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get())) portrait->back();
            info.hide(5);
            return;
        }
        director->game->input->updateTouchPosition(event);
        // Combinator cells with a first index of 2 hold the result: it can be selected, but
        // neither dragged nor dropped.
        bool result = type == COMBINATOR && index.first == 2;
        if (type == INVENTORY && player().inventory().isLockEquip) {
            toggleLock();
        } else if (!result) {
            director->game->soundManager->sfx("coger");
            drag();
        }
        if (type != INVENTORY) ui.selectItem(shared_from_this());
        Event click(ITEM_CLICK, false, std::any(shared_from_this()));
        info.holder->dispatchEvent(click);
        event.stopPropagation();
        return;
    }
    if (event.phase == TOUCH_ENDED && !isEmpty() && ui.draggedItem) {
        bool result = type == COMBINATOR && index.first == 2;
        if (!result) drop();
    }
}

void ItemUI::drag() {
    dragDrop->drag();
}

void ItemUI::drop() {
    dragDrop->drop();
}

void ItemUI::cancelDrag() {
    dragDrop->cancelDrag();
}

// ---- the record leaving its cell ----

bool ItemUI::standsInItsCell() const {
    // The first three containers are asked for this very view, while equipment is asked whether
    // the slot holds this record. An unknown type counts as not standing anywhere.
    Player& p = player();
    if (type == INVENTORY) return p.inventory().holds(this);
    if (type == QUICK_SLOT) return p.quickSlots().holds(this);
    if (type == COMBINATOR) return p.combinator().holds(this);
    if (type == EQUIPMENT) return hero && hero->equipment && hero->equipment->holds(index, data);
    return false;
}

void ItemUI::emptyCell() {
    // Without this test, a view whose place has been taken would clear the new occupant out of the
    // cell.
    if (!standsInItsCell()) return;
    Player& p = player();
    if (type == INVENTORY) {
        p.inventory().remove(index.first, index.second);
    } else if (type == QUICK_SLOT) {
        p.quickSlots().remove(index.first, index.second);
    } else if (type == COMBINATOR) {
        p.combinator().unset(this);
    } else if (type == EQUIPMENT && hero) {
        hero->equipment->unequip(index);
    }
}

// One unit is paid for first and the rest of a full stack afterwards: at price 5 and amount 4 that
// is 5 + 5 * 3 = 20. Without fullStack a bag stack pays 5 and keeps 3. A record without a price
// pays nothing but still goes.
void ItemUI::sell(bool sound, bool doReorder, bool fullStack) {
    (void)doReorder;
    Player& p = player();
    if (sound) director->game->soundManager->sfx("sell", 0.7);
    std::optional<double> price = data.price();
    if (price) p.wallet().getGold(*price);
    int amount = data.amount();
    if (amount <= 1 || type == EQUIPMENT || type == COMBINATOR) {
        emptyCell();
    }
    director->ui->selectItem(nullptr);
    if (amount <= 1) {
        remove();
    } else if (fullStack) {
        if (price) p.wallet().getGold(*price * (amount - 1));
        emptyCell();
        remove();
    } else {
        data.setAmount(amount - 1);
    }
}

void ItemUI::toggleLock() {
    // The shrink keeps the sign, so a mirrored piece goes to -0.7 and stays mirrored while
    // update() springs it back.
    image->scaleX = image->scaleX < 0 ? -0.7 : 0.7;
    image->scaleY = 0.7;
    locked = !locked;
    refreshLook();
}

// Only the display side is undone here; the container's cell keeps its entry unless emptyCell()
// ran.
void ItemUI::remove() {
    if (removed) return;
    removed = true;
    if (holder) {
        holder->removeEventListener(touchListener);
        holder->removeChildren();
        holder->removeFromParent();
    }
}

// ---- using a consumable ----

namespace {

// The effects that may be cast in the hub; useItem() refuses any other there.
const char* const HUB_EFFECTS[] = {"adOffer",    "spawnItem",   "invade",    "mirror", "powerChance",
                                   "powerSteal", "powerDamage", "soulStone", "draco",  "soulBound"};

bool isHubEffect(const std::string& effect) {
    return std::find(std::begin(HUB_EFFECTS), std::end(HUB_EFFECTS), effect) != std::end(HUB_EFFECTS);
}

}  // namespace

bool ItemUI::useItem(Hero& target) {
    Player& p = player();
    Director& d = *director;
    std::string effect = data.text("effect");
    LevelInfo& info = *d.levelManager->levelInfo;
    bool inHub = d.state == Director::STATE_HUB;
    bool resurrect = effect == "resurrectSelf";
    // A dead hero accepts only resurrectSelf and a living one anything but that. The remaining
    // terms refuse effects that are already running or that do not fit the hub, a boss floor or a
    // dizzy party.
    bool allowed = (resurrect ? target.dead : !target.dead) &&
                   !(effect == "summonHero" && d.game->apis->isSummoning) &&
                   !(effect == "soulStone" && p.godHand().isSoulCharge) && (!inHub || isHubEffect(effect)) &&
                   !((effect == "monsterBox" || effect == "masterBox") && info.bossFloor) &&
                   !(effect == "nextLevel" && (p.roster().buffActive("dizzy") || info.bossFloor));
    bool cast = false;
    // A consumable that waits for a record to change needs one that it could change.
    allowed = allowed && someRecordSettles(effect);
    if (allowed && !effect.empty()) {
        // An effect without a record is not cast, so by itself it does not use up the item.
        if (const nlohmann::json* row = Effect::findRecord(d.world(), effect)) {
            target.express(DisplayNames::upper(data.name() + "!"));
            // Taken before the cast, so that comparing it afterwards shows whether this cast began
            // the wait. A wait already under way keeps its own pending consumable.
            bool waited = p.godHand().waitsForItem() || p.worldView().holdsCaptureBox();
            Effect::castOnce(target, effect, row->value("amount", 0.0));
            cast = true;
            // A consumable that now waits for a record or a monster comes back, with its
            // flags, if the wait is called off.
            if (!waited && (p.godHand().waitsForItem() || p.worldView().holdsCaptureBox())) {
                ItemRecord unit = data.clone();
                // Just one unit is spent, so calling off the wait gives back 1 even from a stack
                // of 5.
                unit.setAmount(1);
                unit.fields().erase("UID");
                p.godHand().pendingConsumable = unit;
            }
        }
    }
    bool buffed = false;
    // value() returns a copy, which this const reference keeps alive to the end of the method. The
    // buffs are given even when the effect was refused, and one buff is enough to use up a unit.
    const nlohmann::json& modifiers = data.fields().value("modifiers", nlohmann::json::array());
    if (modifiers.is_array()) {
        for (const nlohmann::json& buff : modifiers) {
            if (!buff.is_object() || !buff.contains("key")) continue;
            target.buffs->add(buff.value("key", ""), buff.value("amount", 0.0), buff.value("duration", 0));
            buffed = true;
        }
    }
    if (!cast && !buffed) return false;
    EventArgs args{data.text("id")};
    d.observer->event("use", args);
    if (data.amount() <= 1) {
        emptyCell();
        remove();
    } else {
        data.setAmount(data.amount() - 1);
    }
    d.ui->selectItem(nullptr);
    d.ui->infoBox->hide(10);
    for (const auto& heroPtr : p.heroes) {
        // ItemUsed::make() takes the shared pointer, so the hero is found by address; a target
        // outside the player's heroes gets no such display.
        if (heroPtr.get() != &target) continue;
        auto start = holder->localToGlobal(0, 0);
        ItemUsed::make(d.world(), heroPtr, data.text("id"), start.x, start.y);
    }
    return true;
}

// Effects outside these three groups need no record and pass at once. The others search the bag
// and worn gear: soulStone needs a soulbound record that is not spectral, soulBound one that is
// unbound or spectral, and the power effects any equipment.
bool ItemUI::someRecordSettles(const std::string& effect) const {
    bool charge = effect == "soulStone";
    bool bind = effect == "soulBound";
    bool power = effect == "powerChance" || effect == "powerSteal" || effect == "powerDamage";
    if (!charge && !bind && !power) return true;
    auto settles = [&](const ItemRecord& record) {
        if (record.isEmpty() || record.isConsumable()) return false;
        bool soulbound = record.flag("soulbound");
        bool spectral = record.flag("spectral");
        if (charge) return soulbound && !spectral;
        if (bind) return !soulbound || spectral;
        return true;
    };
    Player& p = player();
    bool found = false;
    p.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        found = found || (view && settles(view->data));
    });
    for (const auto& wearer : p.heroes) {
        if (!wearer || !wearer->equipment) continue;
        for (const char* slot : Equipment::SLOTS)
            if (auto worn = wearer->equipment->worn(slot)) found = found || settles(*worn);
    }
    return found;
}

// ---- the frame ----

void ItemUI::update() {
    double rest = combined ? -1 : 1;
    if (hovered) rest *= 1.1;
    double gap = rest - image->scaleX;
    // The spring gathers speed over the frames. From 1.5 towards 1 the gap is -0.5 and the spring
    // -0.05, so the scale becomes 1.5 - 0.1 - 0.05 = 1.35, and 1.195 a frame later.
    spring += gap * 0.1;
    if (dragged) {
        ++dragTime;
        bg->alpha = 0;
    } else {
        bg->alpha = 1;
    }
    if (std::abs(gap) > SNAP) {
        image->scaleX += gap * 0.2 + spring;
    } else {
        image->scaleX = rest;
    }
    // The height follows the absolute width, so a mirrored piece is flipped sideways but never
    // upside down.
    image->scaleY = std::abs(image->scaleX);
}
