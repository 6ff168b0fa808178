/*
 * Joins two items into a third for gold, in a panel with a main, an added and a result cell. Parts
 * arrive through setPart(), which settles swaps and then rebuilds or clears the result, so the
 * result cell is a preview that always follows the two parts. combine() takes the gold, moves the
 * preview to the bag and uses the parts up, whereas close() gives the parts back. A cell is never
 * without a view: emptying one places a view of an empty record, which part() reports as nothing.
 * update() slides and fades the panel each frame.
 */
#include "player/Combinator.h"

#include <algorithm>
#include <cmath>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/Balance.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Records.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Gold.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "player/Wallet.h"

using nlohmann::json;

namespace {

constexpr double PRICE_Y = 76;
constexpr double PRICE_H = 24;

// A missing key, a value of another type and a number that is not finite all count as 0, so the
// sums in setResult() cannot throw or spread a NaN from a record.
double numberIn(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<double>() : 0;
}

// Only a JSON true counts; a number such as 1 reads as false.
bool flagIn(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

std::string textIn(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Combinator::Combinator(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    coordsMap = {{MAIN, {22, 20}}, {ADD, {104, 20}}, {RESULT, {186, 20}}};
    icon = game.imagePool->getImage("combinatorIcon");
    // An Image without a texture stands in for a missing picture, so the rest of the class can use
    // the pointer unchecked.
    if (!icon) icon = std::make_shared<Image>(nullptr);
    icon->name = "combinatorIcon";
    icon->visible = true;
    icon->alpha = 0;
    icon->touchable = false;
    icon->onTouch([this](TouchEvent& touch) { onIconTouch(touch); });
    holder = std::make_shared<Container>();
    holder->alpha = 0;
    holder->touchable = false;
    bg = game.imagePool->getImage("combinator");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->name = "combinator";
    bg->visible = bg->touchable = true;
    holder->addChild(bg);
    price = std::make_shared<TextField>(PANEL_W, PRICE_H, "-", FONT, FONT_SIZE, PRICE_COLOR);
    price->y = PRICE_Y;
    price->touchable = false;
    holder->addChild(price);
    holder->onTouch([this](TouchEvent& touch) { onPanelTouch(touch); });
    // Gives each cell its entry in the map, which the map.at() calls elsewhere rely on.
    for (const char* cell : {MAIN, ADD, RESULT}) empty(cell);
    if (game.layer) {
        Container& layer = *game.layer->heroui;
        layer.addChild(icon);
        // Directly beneath the bag's panel.
        Inventory* bag = &player->inventory();
        // A negative index means the bag's panel is not in this layer; the holder then goes on top
        // of it.
        int below = bag ? layer.getChildIndex(bag->panel.get()) : -1;
        if (below >= 0) {
            layer.addChildAt(holder, below);
        } else {
            layer.addChild(holder);
        }
    }
    // The closed position, by the same formula as in update(), so the panel does not slide on its
    // first frame.
    y = std::max(MIN_TOP, game.screen->height - OPEN_RISE) + (OPEN_RISE - CLOSED_RISE);
    holder->y = y;
}

Combinator::~Combinator() {
    for (auto& [cell, view] : map)
        if (view) view->remove();
    // The listeners capture this object, while the pictures are shared and may outlive it, so they
    // must be dropped here.
    icon->removeAllEventListeners();
    holder->removeAllEventListeners();
    icon->removeFromParent();
    holder->removeFromParent();
}

// ---- panel ----

void Combinator::open() {
    player->closeAllUI();
    // Comes after closeAllUI(), so that this panel and the bag, opened below, stay open whatever
    // that call closes.
    opened = true;
    holder->touchable = true;
    player->inventory().open();
    player->director->game->soundManager->sfx("button");
}

void Combinator::close() {
    opened = false;
    holder->touchable = false;
    for (const char* cell : {MAIN, ADD}) {
        std::optional<ItemRecord> record = part(cell);
        if (!record) continue;
        // The part goes back to the bag before its cell is emptied, since unset() discards what
        // the cell holds. The result is not returned: it is only a preview, and unset() clears it.
        player->inventory().add(*record);
        unset(map.at(cell).get());
    }
}

void Combinator::show() {
    hidden = false;
    icon->alpha = 1;
    icon->touchable = true;
}

void Combinator::hide() {
    hidden = true;
    holder->touchable = false;
    icon->alpha = 0;
    icon->touchable = false;
}

// ---- cells ----

std::optional<ItemRecord> Combinator::part(const std::string& cell) const {
    auto it = map.find(cell);
    if (it == map.end() || !it->second || it->second->isEmpty()) return std::nullopt;
    return it->second->data;
}

bool Combinator::hasRoom() const {
    return !part(MAIN) || !part(ADD);
}

bool Combinator::holds(const ItemUI* view) const {
    // The type is a quick way out; what decides is whether this very view is in one of the cells,
    // not an equal item.
    if (!view || view->type != ItemUI::COMBINATOR) return false;
    return std::any_of(map.begin(), map.end(),
                       [view](const auto& entry) { return entry.second.get() == view; });
}

void Combinator::place(const std::string& cell, const ItemRecord& record) {
    auto it = map.find(cell);
    if (it != map.end() && it->second) it->second->remove();
    // The column becomes the view's index.first, from which setPart() later tells the cell a part
    // came from.
    static const std::map<std::string, int> COLUMNS{{MAIN, 0}, {ADD, 1}, {RESULT, 2}};
    auto [cx, cy] = coordsMap.at(cell);
    map[cell] = std::make_shared<ItemUI>(player->director, holder, record, cx, cy,
                                         std::pair<int, int>{COLUMNS.at(cell), 0}, ItemUI::COMBINATOR);
}

void Combinator::empty(const std::string& cell) {
    place(cell, ItemRecord::empty());
}

bool Combinator::setOpen(const std::shared_ptr<ItemUI>& view) {
    // The main cell is filled first, then the added one. With both taken nothing changes, and
    // false tells the caller that the item was not accepted.
    if (!part(MAIN)) {
        setMain(view);
    } else if (!part(ADD)) {
        setAdd(view);
    } else {
        return false;
    }
    return true;
}

void Combinator::setMain(const std::shared_ptr<ItemUI>& view) {
    setPart(view, MAIN, ADD);
}

void Combinator::setAdd(const std::shared_ptr<ItemUI>& view) {
    setPart(view, ADD, MAIN);
}

// The view is taken by value because emptying its cell drops the map's hold on it, and it is still
// needed afterwards.
void Combinator::setPart(std::shared_ptr<ItemUI> view, const std::string& cell, const std::string& other) {
    if (!view) return;
    ItemRecord record = view->data;
    bool fromHere = view->type == ItemUI::COMBINATOR && view->index.first < 2;
    // The source cell is emptied first, which is what ends the swap below. Drag A from main onto B
    // in the added cell: main is emptied, the inner call finds it free and puts B there, then A is
    // placed in the added cell and the result is built from B and A.
    if (fromHere) empty(view->index.first == 0 ? MAIN : ADD);
    if (std::optional<ItemRecord> occupant = part(cell)) {
        if (fromHere) {
            // The two parts swap.
            setPart(map.at(cell), other, cell);
        } else {
            player->inventory().add(*occupant);
        }
    }
    view->remove();
    UI& ui = *player->director->ui;
    // Otherwise the interface would go on dragging a view that has just been removed.
    if (ui.draggedItem == view) ui.draggedItem = nullptr;
    place(cell, record);
    if (part(other)) {
        setResult();
    } else {
        clearResult();
    }
    // Parts of different types both stay in their cells; only the result is withdrawn, so there is
    // nothing to buy until one of them is changed.
    if (!typesMismatch(cell, other)) return;
    clearResult();
    // Asked for the other cell's type: the added part's as the player reads it, the main
    // part's as it stands.
    std::string wanted = part(other)->type();
    if (cell == MAIN) wanted = DisplayNames::typeToHumanRead(wanted);
    if (Hero* hero = player->roster().fastestHero()) hero->say(CANT_COMBINE + wanted);
}

bool Combinator::typesMismatch(const std::string& cell, const std::string& other) const {
    // In the arena, or from ANY_TYPE_LEVEL resets on, parts of any types go together. A pair with
    // an empty cell is no mismatch either.
    if (player->director->isArena || player->resetLevel >= ANY_TYPE_LEVEL) return false;
    std::optional<ItemRecord> placed = part(cell);
    std::optional<ItemRecord> partner = part(other);
    return placed && partner && placed->type() != partner->type();
}

void Combinator::unset(ItemUI* view) {
    if (!view) return;
    for (const char* cell : {MAIN, ADD}) {
        if (map.at(cell).get() != view) continue;
        // Emptying the cell releases the map's pointer, so this one keeps the view alive for the
        // remove() that follows.
        std::shared_ptr<ItemUI> keep = map.at(cell);
        empty(cell);
        view->remove();
    }
    clearResult();
}

// ---- the result ----

std::optional<json> Combinator::uniqueResult(const std::string& key, double level) const {
    // Looks up the id of a special item under the joined ids of the parts, then raises that item's
    // row to the given level. A missing table, pair or row means there is no special result.
    Game& game = *player->director->game;
    const json& main = game.embed->json;
    auto combos = main.find("UniqueCombo");
    if (combos == main.end() || !combos->is_object()) return std::nullopt;
    auto entry = combos->find(key);
    if (entry == combos->end() || !entry->is_string()) return std::nullopt;
    const json* row = game.embed->items.findFirst({"id"}, {entry->get<std::string>()});
    if (!row) return std::nullopt;
    return Balance::itemLevelUp(*row, std::floor(level), player->resetLevel);
}

void Combinator::setResult() {
    // Done first, so an early return leaves no result of an earlier pair behind.
    clearResult();
    std::optional<ItemRecord> mainPart = part(MAIN);
    std::optional<ItemRecord> addPart = part(ADD);
    if (!mainPart || !addPart) return;
    const json A = Records::clone(mainPart->fields());
    // R grows into the result. It is a separate copy, so the main part in its cell stays as it was
    // and can still be returned.
    json R = Records::clone(mainPart->fields());
    R["rarity"] = "combine";
    const json D = Records::clone(addPart->fields());
    Balance::itemCombine(R, D);
    // The added part's effects replace the main part's as a whole; they are not merged.
    if (D.contains("effects")) R["effects"] = D["effects"];
    // The added part weighs far more: with 100 in R and 50 in the added part the price is 50 + 200
    // = 250.
    R["price"] = numberIn(R, "price") * 0.5 + numberIn(D, "price") * 4;
    bool unique = false;
    auto makeUnique = [&](const std::string& key) {
        std::optional<json> special = uniqueResult(key, numberIn(R, "level"));
        if (!special) return;
        // Replaces everything worked out so far, the price included. From a soulbound main part
        // only the binding and its charges are carried over, and if that part has no charges the
        // row's own are removed.
        R = *special;
        if (flagIn(A, "soulbound")) {
            R["soulbound"] = A["soulbound"];
            if (A.contains("charges")) {
                R["charges"] = A["charges"];
            } else {
                R.erase("charges");
            }
        }
        unique = true;
    };
    // Tried in both orders, so the table needs to list a pair only once. After a hit here R is
    // already the special item when the next key is built.
    makeUnique(textIn(R, "id") + "*" + textIn(D, "id"));
    makeUnique(textIn(D, "id") + "*" + textIn(R, "id"));
    // The order matters: a spectral R loses its binding first, then a bound added part that is not
    // spectral binds the result again. The spectral flag is cleared only after these checks have
    // read it.
    if (flagIn(R, "soulbound") && flagIn(R, "spectral")) R["soulbound"] = false;
    if (flagIn(D, "soulbound") && !flagIn(D, "spectral")) R["soulbound"] = true;
    if (D.contains("charges")) R["charges"] = numberIn(R, "charges") + numberIn(D, "charges");
    // Combining costs one charge unless the result is a special item: 3 and 2 charges make 5, of
    // which 4 remain. At 0 nothing is taken, so the count does not turn negative here.
    if (numberIn(R, "charges") > 0 && !unique) R["charges"] = numberIn(R, "charges") - 1;
    R["spectral"] = false;
    if (player->roster().buffActive("mirror")) R["reflected"] = true;
    // The copy still carries the main part's UID, which the new item must not share.
    R.erase("UID");
    place(RESULT, ItemRecord(R));
    price->text = NumberText::ezNum(numberIn(R, "price"));
}

void Combinator::clearResult() {
    empty(RESULT);
    // The dash goes with an empty result cell, so no price is shown when nothing can be bought.
    price->text = "-";
}

void Combinator::combine() {
    std::optional<ItemRecord> result = part(RESULT);
    double cost = result ? result->numberOr("price", 0) : 0;
    // The gold must exceed the cost: exactly 250 does not pay for a result priced at 250.
    if (!result || !(player->gold().amount > cost)) {
        if (!player->heroes.empty()) player->heroes.front()->say(NOT_ENOUGH_GOLD);
        return;
    }
    Director& director = *player->director;
    // Read while the parts are still in their cells. Both are there, since setPart() and unset()
    // clear the result whenever one is missing.
    EventArgs args{part(MAIN)->text("id"), part(ADD)->text("id")};
    director.observer->event(Observer::EVENT_ITEM_COMBINE, args);
    player->wallet().getGold(-cost);
    player->inventory().open();
    // Selling it later pays half of what it cost.
    result->fields()["price"] = cost / 2;
    player->inventory().add(*result);
    // The parts are used up here, so unlike in close() they do not return to the bag.
    empty(MAIN);
    empty(ADD);
    clearResult();
    player->stats().addValue(PlayerStats::COMBINATIONS_CRAFTED);
}

// ---- touches and frame ----

void Combinator::onIconTouch(TouchEvent& touch) {
    // The icon is hidden by its alpha and stays visible to the engine, hence the check on alpha.
    if (touch.phase != TOUCH_BEGAN || icon->alpha <= 0.5) return;
    player->director->game->input->mouseDown = true;
    if (opened) {
        close();
    } else {
        open();
    }
    touch.stopPropagation();
}

void Combinator::onPanelTouch(TouchEvent& touch) {
    if (touch.phase == TOUCH_ENDED) {
        InputManager& input = *player->director->game->input;
        // Brings globalY up to date with this release before it is compared with the price strip,
        // whose limits move with the holder.
        input.updateTouchPosition(touch);
        if (input.globalY > holder->y + PRICE_TOP && input.globalY < holder->y + PRICE_BOTTOM) combine();
        touch.stopPropagation();
    } else if (touch.phase == TOUCH_BEGAN) {
        touch.stopPropagation();
    }
}

void Combinator::update() {
    Director& director = *player->director;
    if (director.state == Director::STATE_PAUSE) hide();
    Game& game = *director.game;
    double W = game.screen->width;
    double H = game.screen->height;
    icon->x = W - ICON_RIGHT;
    icon->y = H - ICON_BOTTOM;
    holder->x = x = 0;
    double openTop = std::max(MIN_TOP, H - OPEN_RISE);
    // A larger y is lower on the screen, so the closed panel rests below its open place by the
    // difference of the two rises. MIN_TOP keeps the open panel from going too high on a low
    // screen.
    double target = openTop + (OPEN_RISE - CLOSED_RISE);
    if (opened)
        target = std::max(MIN_TOP, H - OPEN_RISE - (player->portraits().openedPortrait ? PORTRAIT_RISE : 0));
    for (const char* cell : {MAIN, ADD, RESULT}) {
        const std::shared_ptr<ItemUI>& view = map.at(cell);
        if (view && !view->isEmpty()) view->update();
    }
    holder->alpha += ((opened ? 1.0 : 0.0) - holder->alpha) * EASE;
    // The position is eased in y and copied to the holder, covering the fraction EASE of the
    // remaining way each frame.
    y += (target - y) * EASE;
    holder->y = y;
}
