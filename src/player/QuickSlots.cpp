/*
 * Runs a two by two grid of item views on a panel that glides between the left and right screen
 * edges. Every change to a cell goes through place(), which builds a fresh view from a record, so
 * a view pointer kept from before a change may no longer be the one in the cell. Items come in
 * through add(), by drop or through addData(), and what they push out goes to another cell or to
 * the bag. update() must run regularly: it sets visibility, moves the panel one step and updates
 * the filled cells.
 */
#include "player/QuickSlots.h"

#include <algorithm>
#include <vector>

#include "actors/Hero.h"
#include "actors/HeroRecord.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/runtime/Log.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

namespace {

// Used by width() and height() when the background has no size of its own.
constexpr double PANEL_W = 96;
constexpr double PANEL_H = 98;

}  // namespace

QuickSlots::QuickSlots(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    bg = game.imagePool->getImage("bgQuickSlots");
    // An image without a picture stands in, so bg is never null and the fallback size applies.
    if (!bg) bg = std::make_shared<Image>(nullptr);
    holder->addChild(bg);
    // Over the hero rows, which rise over the open bag.
    game.layer->heroui->addChild(holder);
    // The order matters: resize() gives the panel a starting point, fillEmpty() puts a view in
    // each cell, and update() then eases from that point.
    resize();
    fillEmpty(true);
    update();
}

QuickSlots::~QuickSlots() {
    array.forEach([](int, int, std::shared_ptr<ItemUI>& view) {
        if (view) view->remove();
    });
    holder->removeFromParent();
}

double QuickSlots::width() const {
    return bg->width() > 0 ? bg->width() : PANEL_W;
}

double QuickSlots::height() const {
    return bg->height() > 0 ? bg->height() : PANEL_H;
}

void QuickSlots::show() {
    // While hidden is set, update() leaves visibility alone; clearing it hands the choice back to
    // the game's state.
    hidden = false;
    holder->visible = visible = true;
}

void QuickSlots::hide() {
    hidden = true;
    holder->visible = visible = false;
}

void QuickSlots::resize() {
    x = holder->x = player->director->game->screen->width - width();
    y = holder->y = TOP;
}

void QuickSlots::place(Index cell, const ItemRecord& record) {
    // The old view is removed before its replacement is built, so two views never share a cell on
    // the panel.
    if (auto old = array.at(cell.first, cell.second)) old->remove();
    array.at(cell.first, cell.second) =
        std::make_shared<ItemUI>(player->director, holder, record, COORDS_X[cell.first],
                                 COORDS_Y[cell.second], cell, ItemUI::QUICK_SLOT);
}

// Anything but an array is ignored, and so are entries that aren't objects. Records go to the
// first free cell, not to a stored position.
void QuickSlots::load(const nlohmann::json& records) {
    if (!records.is_array()) return;
    for (const nlohmann::json& saved : records) {
        if (!saved.is_object()) continue;
        ItemRecord record(saved);
        HeroRecord::holdNumbers(record.fields());
        record->erase("UID");
        addData(record);
    }
}

nlohmann::json QuickSlots::save() const {
    // Writes four entries, row by row: (0,0), (1,0), (0,1), (1,1). A cell without an item is
    // written as an empty record.
    nlohmann::json list = nlohmann::json::array();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            auto view = array.at(column, row);
            list.push_back(view ? view->data.fields() : ItemRecord::empty().fields());
        }
    return list;
}

void QuickSlots::addData(const ItemRecord& record) {
    // Takes the first cell that is missing a view or holds an empty one, row by row.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            auto view = array.at(column, row);
            if (view && !view->isEmpty()) continue;
            auto incoming = std::make_shared<ItemUI>(player->director, nullptr, record, 0, 0,
                                                     Index{column, row}, ItemUI::QUICK_SLOT);
            add(incoming, Index{column, row});
            return;
        }
    player->director->game->platform.log().line("ERROR LOADING quickSlots");
    // Kept in the bag rather than lost.
    if (!record.isEmpty()) player->inventory().add(record, true, record.amount());
}

QuickSlots::Index QuickSlots::cellUnderPointer() const {
    InputManager& input = *player->director->game->input;
    // Only the panel's middle is compared, so a pointer outside the panel still gets the nearest
    // cell; a pointer exactly on the middle line counts as left or top.
    return {input.globalX > x + HALF ? 1 : 0, input.globalY > y + HALF ? 1 : 0};
}

// Puts the item into the given cell, or the one under the pointer. A filled target swaps with the
// item if that came from another quick slot; otherwise its content goes to the bag. False means
// the view was already there and nothing changed.
bool QuickSlots::add(std::shared_ptr<ItemUI> view, std::optional<Index> index) {
    Director& director = *player->director;
    Index target = index ? *index : cellUnderPointer();
    if (array.at(target.first, target.second) == view) {
        director.game->platform.log().line("didnt move quickslot");
        return false;
    }
    bool fromQuickSlots = holds(view.get());
    // Read before anything is removed, as the pushed-out item needs the cell this one came from.
    Index from = view->index;
    if (fromQuickSlots) remove(view);
    std::shared_ptr<ItemUI> occupant = array.at(target.first, target.second);
    // The target is emptied before the swap. In the nested add() the occupant is then no longer
    // held by the grid, so it is simply placed in the freed cell and the recursion ends there.
    array.at(target.first, target.second) = nullptr;
    if (occupant) occupant->remove();
    if (occupant && !occupant->isEmpty()) {
        if (fromQuickSlots) {
            add(occupant, from);
        } else {
            director.game->platform.log().line("return to inventory from quickslot");
            player->inventory().add(occupant->data, true, occupant->data.amount());
        }
    }
    view->remove();
    if (director.ui->draggedItem == view) director.ui->draggedItem = nullptr;
    place(target, view->data);
    // The event carries the incoming view, which has been removed by now; the cell holds a new
    // view of the same data.
    EventArgs args{view};
    director.observer->event(Observer::EVENT_SET_QUICKSLOT, args);
    return true;
}

void QuickSlots::remove(const std::shared_ptr<ItemUI>& view) {
    if (!view) return;
    Index cell = view->index;
    // The cell is cleared only if it still holds this very view, so a stale view can't wipe out
    // its successor.
    if (array.contains(cell.first, cell.second) && array.at(cell.first, cell.second) == view)
        place(cell, ItemRecord::empty());
    view->remove();
}

void QuickSlots::remove(int column, int row) {
    if (array.contains(column, row)) place({column, row}, ItemRecord::empty());
}

void QuickSlots::fillEmpty(bool deleteAll) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            auto view = array.at(column, row);
            // Soulbound items stay unless deleteAll is set; a cell without a view gets an empty
            // one either way.
            if (!view || !view->data.flag("soulbound") || deleteAll)
                place({column, row}, ItemRecord::empty());
        }
}

void QuickSlots::autoUseItem(int column, int row, Hero& hero) {
    if (!array.contains(column, row)) return;
    std::shared_ptr<ItemUI> view = array.at(column, row);
    if (!view || view->isEmpty()) return;
    std::string id = view->data.text("id");
    // These ids are skipped silently and stay in their cell.
    for (const char* never : NEVER_AUTO_USED)
        if (id == never) return;
    view->useItem(hero);
}

void QuickSlots::grab(int column, int row) {
    UI& ui = *player->director->ui;
    // One drag at a time: nothing is picked up while another item is in the hand.
    if (ui.draggedItem || !array.contains(column, row)) return;
    std::shared_ptr<ItemUI> view = array.at(column, row);
    if (!view || view->isEmpty()) return;
    ui.selectItem(view);
    view->drag();
}

void QuickSlots::dock() {
    Director& director = *player->director;
    double W = director.game->screen->width;
    double H = director.game->screen->height;
    double w = width(), h = height();
    // The panels built after this one may not exist yet.
    bool bagOpen = player->inventoryOrNull() && player->inventory().opened;
    bool combining = player->combinatorOrNull() && player->combinator().opened;
    bool inHub = director.state == Director::STATE_HUB;
    bool free = !combining && !player->portraits().openedPortrait;
    bool tall = H >= TALL_SCREEN;
    // On a short screen the raised rows fill the height above the open bag and the right edge
    // holds the SELL band, so the panel docks left, just above the bag.
    bool shortBag = !tall && bagOpen && free;
    // Left is for a tall screen with no combinator or portrait open, unless the bag is open with
    // the gold unfolded, and for the short-screen case above.
    bool left = (tall && free && !(bagOpen && !player->gold().folded)) || shortBag;
    double targetX = 0, targetY = SIDE_Y;
    if (left) {
        if (shortBag) {
            targetY = std::min(SIDE_Y, H - InventoryPanel::OPEN_RISE - h);
        } else {
            // With a height of 98 the panel's top lies 555 above the bottom edge over an open bag,
            // and 202 above it otherwise.
            targetY = bagOpen ? H - 457 - h : H - 104 - h;
        }
        targetX = inHub && !bagOpen ? -w : 0;
        // Changing sides never crosses the screen: the panel slides out to the right, jumps to
        // -100 and slides in from the left. The target lies 10 beyond W because easing only nears
        // its target and might never reach W itself.
        if (x > W - 100 && x < W) {
            targetX = W + 10;
            targetY = SIDE_Y;
        } else if (x >= W) {
            x = -100;
        }
    } else {
        // The same in reverse: out to the left until x is at -90 or less, then a jump to W + 10.
        // In the hub with the bag closed the panel rests just outside the edge instead.
        if (x > -90 && x < 50) {
            targetX = -100;
        } else {
            if (x <= -90) x = W + 10;
            targetX = inHub && !bagOpen ? W : W - w;
        }
    }
    x += (targetX - x) * EASE;
    y += (targetY - y) * EASE;
    holder->x = x;
    holder->y = y;
}

void QuickSlots::update() {
    const std::string& state = player->director->state;
    if (!hidden) {
        visible =
            state != Director::STATE_MENU && state != Director::STATE_PAUSE && state != Director::STATE_LOGIN;
        holder->visible = visible;
    }
    dock();
    array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view && !view->isEmpty()) view->update();
    });
}

std::shared_ptr<ItemUI> QuickSlots::find(const std::string& text) const {
    std::shared_ptr<ItemUI> found;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        // Matches part of the name, and the first hit in the grid's order wins.
        if (!found && view && !view->isEmpty() && view->data.name().find(text) != std::string::npos)
            found = view;
    });
    return found;
}

std::shared_ptr<ItemUI> QuickSlots::viewOf(const ItemRecord& record) const {
    std::shared_ptr<ItemUI> found;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!found && view && view->data == record) found = view;
    });
    return found;
}

bool QuickSlots::holds(const ItemUI* view) const {
    // Type and index alone aren't enough, since a replaced view keeps both; the cell must hold
    // this very object. The range is checked before the cell is read.
    return view && view->type == "quickSlot" && array.contains(view->index.first, view->index.second) &&
           array.at(view->index.first, view->index.second).get() == view;
}

void QuickSlots::sellAll() {
    // The views are gathered first and sold after the walk, so selling can't change the grid while
    // it is being walked; the list also keeps them alive meanwhile.
    std::vector<std::shared_ptr<ItemUI>> views;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view && !view->isEmpty() && !view->data.flag("soulbound")) views.push_back(view);
    });
    for (const auto& view : views) view->sell(false, false, true);
}
