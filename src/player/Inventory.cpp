/*
 * Manages the grid of item views: filling, searching, stacking, sorting, selling and saving. A
 * free cell normally holds a view with an empty record, and placeView() creates the views. add()
 * is the route for new items: it stacks, then takes a free cell, then sells something through
 * makeRoom(), then falls back on gold. reorder() rebuilds every view, so views fetched before it
 * no longer stand in the grid. Panel handling is forwarded to panelControls.
 */
#include "player/Inventory.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "actors/Hero.h"
#include "actors/HeroRecord.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/runtime/Log.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "player/Wallet.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

Inventory::Inventory(Player* owner) : player(owner), panelControls(std::make_unique<InventoryPanel>(*this)) {
    fillEmpty(true);
    update();
}

Inventory::~Inventory() {
    array.forEach([](int, int, std::shared_ptr<ItemUI>& view) {
        if (view) view->remove();
    });
    if (panel) panel->removeFromParent();
    if (icon) icon->removeFromParent();
}

// ---- the panel ----

void Inventory::toggle() {
    panelControls->toggle();
}

void Inventory::open() {
    panelControls->open();
}

void Inventory::close() {
    panelControls->close();
}

void Inventory::iconHover(const std::string& which) {
    panelControls->iconHover(which);
}

void Inventory::update() {
    panelControls->update();
}

void Inventory::unmarkNew() {
    array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view) view->setNew(false);
    });
}

// ---- the cells ----

std::shared_ptr<ItemUI> Inventory::viewAt(int column, int row) const {
    return array.get(column, row).value_or(nullptr);
}

// The view's own index leads to its cell, and the pointer comparison then tells a standing view
// from one that has been replaced there.
bool Inventory::holds(const ItemUI* view) const {
    if (!view) return false;
    auto standing = viewAt(view->index.first, view->index.second);
    return standing.get() == view;
}

std::shared_ptr<ItemUI> Inventory::viewOf(const ItemRecord& record) const {
    std::shared_ptr<ItemUI> found;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!found && view && view->data == record) found = view;
    });
    return found ? found : player->quickSlots().viewOf(record);
}

// Overwrites the cell without calling remove() on the view that stood there, so callers must do
// that first.
void Inventory::placeView(int column, int row, const ItemRecord& record) {
    int x = column * slotSize + CELL_LEFT;
    int y = row * slotSize + CELL_TOP;
    array.set(column, row,
              std::make_shared<ItemUI>(player->director, panel, record, x, y, std::make_pair(column, row)));
}

// A position outside the grid is ignored. With leaveEmpty the cell ends up null instead of holding
// an empty view, so readers must check for null.
void Inventory::remove(int column, int row, bool leaveEmpty) {
    if (!array.contains(column, row)) return;
    if (auto view = array.at(column, row)) view->remove();
    array.at(column, row) = nullptr;
    if (!leaveEmpty) placeView(column, row, ItemRecord::empty());
}

void Inventory::fillEmpty(bool deleteAll) {
    ItemRecord shared = ItemRecord::empty();
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            auto view = viewAt(column, row);
            // Soulbound items survive a partial clearing; deleteAll overrides that.
            if (view && !deleteAll && view->data.flag("soulbound")) continue;
            if (view) view->remove();
            placeView(column, row, shared);
        }
    }
}

// Matches any part of a name, case-sensitively, row by row from the top; the grid goes before the
// quick slots.
std::shared_ptr<ItemUI> Inventory::find(const std::string& text) const {
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            auto view = viewAt(column, row);
            if (view && !view->isEmpty() && view->data.name().find(text) != std::string::npos) return view;
        }
    }
    return player->quickSlots().find(text);
}

// Picks the item that makeRoom() sells. Of equal levels the first cell wins: 7, 4, 4 gives the
// first 4. Locked, consumable, soulbound and soulLink items are passed over.
std::shared_ptr<ItemUI> Inventory::findLowestLevel() const {
    std::shared_ptr<ItemUI> picked;
    double threshold = 9999;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            auto view = viewAt(column, row);
            if (!view || view->isEmpty() || view->locked) continue;
            const ItemRecord& record = view->data;
            if (record.isConsumable() || record.flag("soulbound") || record.flag("soulLink")) continue;
            std::optional<double> level = record.level();
            if (level && *level >= threshold) continue;
            picked = view;
            // An item without a level drops the threshold to 0, so no later item of level 0 or
            // more can displace it.
            threshold = level.value_or(0);
        }
    }
    return picked;
}

// ---- giving items ----

bool Inventory::placeInEmptyCell(const ItemRecord& record, int amount) {
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            auto view = viewAt(column, row);
            if (view && !view->isEmpty()) continue;
            ItemRecord placed = record;
            placed.setAmount(amount);
            if (view) view->remove();
            placeView(column, row, placed);
            return true;
        }
    }
    return false;
}

// Sells the lowest item to free a cell; false means nothing in the grid may be sold. The complaint
// waits until tooManyTimer passes its limit, so a run of pickups into a full bag does not repeat
// it each time.
bool Inventory::makeRoom() {
    if (tooManyTimer > TOO_MANY_FRAMES) {
        if (Hero* hero = player->roster().fastestHero()) hero->say(FULL_TEXT);
        tooManyTimer = 0;
    }
    auto lowest = findLowestLevel();
    if (!lowest) return false;
    lowest->sell(false);
    return true;
}

// A consumable joins an existing stack, so adding 2 to a stack of 3 leaves 5 and uses no cell.
void Inventory::add(const ItemRecord& record, bool doReorder, int amount) {
    if (record.isEmpty()) return;
    bool kept = false;
    if (record.isConsumable()) {
        if (auto stack = find(record.name())) {
            stack->data.setAmount(stack->data.amount() + amount);
            kept = true;
        }
    }
    if (!kept) kept = placeInEmptyCell(record, amount);
    if (!kept) {
        // The retry depends on the sale having freed a cell; each round sells one more item until
        // the record fits or makeRoom() gives up.
        if (makeRoom()) return add(record, doReorder, amount);
        if (auto price = record.price()) player->wallet().getGold(*price);
    }
    // reorder() replaces every view, so it is skipped while the bag is open and the shown cells
    // stay put.
    if (kept && !opened && doReorder) reorder();
    update();
}

// Adds to what the bag already holds and does not clear it. Entries go through add(), so
// consumables stack and gaps close up; an amount below 1 becomes 1.
void Inventory::load(const nlohmann::json& records) {
    if (!records.is_array()) return;
    for (const nlohmann::json& saved : records) {
        if (!saved.is_object()) continue;
        ItemRecord record(saved);
        HeroRecord::holdNumbers(record.fields());
        if (record.isEmpty()) continue;
        record->erase("UID");
        add(record, false, std::max(1, record.amount()));
    }
}

// Writes one entry per cell, free ones included; load() skips those.
nlohmann::json Inventory::save() const {
    nlohmann::json list = nlohmann::json::array();
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        list.push_back(view ? view->data.fields() : ItemRecord::empty().fields());
    });
    return list;
}

// ---- sorting ----

namespace {

// Holds the record, lock and new mark of a view that reorder() is about to remove, together with
// precomputed sort keys.
struct Note {
    ItemRecord record;
    std::optional<double> rank;
    std::string name;
    std::optional<double> level;
    bool locked = false;
    bool isNew = false;
};

std::string lowered(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Missing values sort after every number.
int compareOptional(const std::optional<double>& a, const std::optional<double>& b) {
    if (a && b) return *a < *b ? -1 : (*b < *a ? 1 : 0);
    if (a) return -1;
    if (b) return 1;
    return 0;
}

}  // namespace

// Notes down the views, sorts the notes and builds fresh views in row order. Every cell must hold
// a view beforehand: notes gets one entry per view, and the rebuild takes one per cell.
void Inventory::reorder() {
    const nlohmann::json& main = player->director->game->embed->json;
    const nlohmann::json* order = main.contains("ItemOrder") ? &main["ItemOrder"] : nullptr;
    std::vector<Note> notes;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!view) return;
        Note note{view->data,         std::nullopt, lowered(view->data.name()),
                  view->data.level(), view->locked, view->isNew()};
        std::string type = view->data.type();
        if (!view->isEmpty() && order && order->is_object() && order->contains(type) &&
            (*order)[type].is_number())
            note.rank = (*order)[type].get<double>();
        notes.push_back(std::move(note));
    });
    // Order is rank, name, then level: rank 1 axe level 2, rank 1 axe level 5, rank 3 bow, then
    // unranked items. The stable sort keeps full ties in their old order.
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
        // Empty cells last, even for a type the ranks forget.
        if (a.record.isEmpty() != b.record.isEmpty()) return b.record.isEmpty();
        if (int c = compareOptional(a.rank, b.rank)) return c < 0;
        if (a.name != b.name) return a.name < b.name;
        return compareOptional(a.level, b.level) < 0;
    });
    std::size_t next = 0;
    for (int row = 0; row < ROWS; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            if (auto view = viewAt(column, row)) view->remove();
            const Note& note = notes[next++];
            placeView(column, row, note.record);
            auto view = viewAt(column, row);
            // Relies on a fresh view being unlocked, so that one toggle restores the lock.
            if (note.locked) view->toggleLock();
            view->setNew(note.isNew);
        }
    }
}

// ---- sales ----

void Inventory::sellWhole(bool includeConsumables, bool skipFiltered) {
    // Sales can change the grid, so the views are collected first; the shared pointers also keep
    // each view alive through its own sale.
    std::vector<std::shared_ptr<ItemUI>> views;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view) views.push_back(view);
    });
    for (const auto& view : views) {
        const ItemRecord& record = view->data;
        if (record.isEmpty() || record.flag("soulbound") || record.flag("soulLink")) continue;
        // includeConsumables also lets locked items go; without it both kinds stay.
        if (!includeConsumables && (record.isConsumable() || view->locked)) continue;
        if (skipFiltered && player->lootFilter().shouldLoot(record)) continue;
        view->sell(false, false, true);
    }
}

// The level has no effect. Reordering after the sales gathers the remaining items at the front,
// and the quick slots take part only when consumables do.
void Inventory::sellAll(int level, bool includeConsumables) {
    (void)level;
    sellWhole(includeConsumables, false);
    reorder();
    if (includeConsumables) player->quickSlots().sellAll();
}

void Inventory::sellAllFilter() {
    sellWhole(false, true);
    reorder();
}

// Spectral items lose soulbound, so fillEmpty(false) and the sales no longer spare them for it.
// Other soulbound items gain one charge, 2 becoming 3; those without a charges number stay as they
// are.
void Inventory::raiseCharges() {
    array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!view || view->isEmpty()) return;
        ItemRecord& record = view->data;
        if (record.flag("spectral")) {
            record.fields()["soulbound"] = false;
        } else if (record.flag("soulbound") && record.number("charges")) {
            record.fields()["charges"] = *record.number("charges") + 1;
        }
    });
}

// Gives one random item from the dungeons open at this resetLevel: four at 0, six at 1, eight from
// 2 on. Consumables, gold and gems are excluded.
void Inventory::addRandomItemNerfed() {
    Game& game = *player->director->game;
    double level = player->resetLevel;
    std::vector<std::string> pools = {"sandy", "goblin", "jungle", "mech"};
    if (level >= 1) pools.insert(pools.end(), {"king", "underworld"});
    if (level >= 2) pools.insert(pools.end(), {"dead", "hell"});
    auto suits = [&](const nlohmann::json& row) {
        std::string type = row.value("type", "");
        std::string dungeon = row.value("dungeon", "");
        return type != "consumable" && type != "gold" && type != "gem" &&
               std::find(pools.begin(), pools.end(), dungeon) != pools.end();
    };
    const nlohmann::json* row = game.embed->items.findRandomWhere({}, {}, suits, *game.random);
    if (!row) {
        game.platform.log().line("NO ITEM FOR THE LAMP AT ASCENSION " + std::to_string(player->resetLevel));
        return;
    }
    // Computed in doubles: the square of a high ascension level passes any int.
    double bossFloor = player->director->levelManager->levelInfo->getBossFloor();
    // At level 2 with a boss floor of 10 the range is 9 to 22. The std::max below keeps it from
    // inverting, as it would at level 0 with a boss floor under 3.
    double low = level * level + level + 3;
    double high = bossFloor + level * level + 4 * level;
    double drawn = game.random->rndInt(low, std::max(low, high));
    add(ItemRecord(Balance::itemLevelUp(*row, drawn, level)), false);
}
