#include "player/QuickSlots.h"

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/InputManager.h"
#include "frame/LayerManager.h"
#include "platform/engine/Container.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

QuickSlots::QuickSlots(Player* owner) : player(owner) {
    holder = std::make_shared<Container>();
    holder->x = x;
    holder->y = y;
    holder->visible = false;
    player->director->game->layer->ui->addChild(holder);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) place(column, row, ItemRecord::empty());
}

QuickSlots::~QuickSlots() {
    array.forEach([](int, int, std::shared_ptr<ItemUI>& view) {
        if (view) view->remove();
    });
    holder->removeFromParent();
}

void QuickSlots::show() {
    visible = holder->visible = true;
}

void QuickSlots::hide() {
    visible = holder->visible = false;
}

void QuickSlots::place(int column, int row, const ItemRecord& record) {
    if (auto old = array.at(column, row)) old->remove();
    array.at(column, row) =
        std::make_shared<ItemUI>(player->director, holder, record, column * PITCH, row * PITCH,
                                 std::make_pair(column, row), ItemUI::QUICK_SLOT);
}

void QuickSlots::add(const ItemRecord& record, ItemUI* from) {
    InputManager& input = *player->director->game->input;
    int column = static_cast<int>((input.globalX - x) / PITCH);
    int row = static_cast<int>((input.globalY - y) / PITCH);
    if (!array.contains(column, row) || !array.at(column, row)->isEmpty()) {
        column = row = -1;
        array.forEach([&](int c, int r, const std::shared_ptr<ItemUI>& view) {
            if (column < 0 && view->isEmpty()) column = c, row = r;
        });
    }
    if (from && array.contains(from->index.first, from->index.second) &&
        array.at(from->index.first, from->index.second).get() == from) {
        if (column < 0 || (column == from->index.first && row == from->index.second)) return;
        remove(from->index.first, from->index.second);
    }
    if (column < 0) {
        player->inventory->add(record, false, record.amount());
        return;
    }
    place(column, row, record);
}

void QuickSlots::remove(int column, int row) {
    if (array.contains(column, row)) place(column, row, ItemRecord::empty());
}

std::shared_ptr<ItemUI> QuickSlots::find(const std::string& text) const {
    std::shared_ptr<ItemUI> found;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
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
    return view && array.contains(view->index.first, view->index.second) &&
           array.at(view->index.first, view->index.second).get() == view;
}

void QuickSlots::sellAll() {
    std::vector<std::shared_ptr<ItemUI>> views;
    array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view && !view->isEmpty() && !view->data.flag("soulbound")) views.push_back(view);
    });
    for (const auto& view : views) view->sell(false, false, true);
}

void QuickSlots::update() {
    array.forEach([](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view && !view->isEmpty()) view->update();
    });
}

void QuickSlots::load(const nlohmann::json& records) {
    if (!records.is_array()) return;
    for (std::size_t i = 0; i < 4 && i < records.size(); ++i) {
        if (!records[i].is_object()) continue;
        ItemRecord record(records[i]);
        record->erase("UID");
        place(static_cast<int>(i % 2), static_cast<int>(i / 2),
              record.isEmpty() ? ItemRecord::empty() : record);
    }
}

nlohmann::json QuickSlots::save() const {
    nlohmann::json list = nlohmann::json::array();
    array.forEach(
        [&](int, int, const std::shared_ptr<ItemUI>& view) { list.push_back(view->data.fields()); });
    return list;
}

void QuickSlots::fillEmpty(bool deleteAll) {
    array.forEach([&](int column, int row, const std::shared_ptr<ItemUI>& view) {
        if (deleteAll || !view->data.flag("soulbound")) place(column, row, ItemRecord::empty());
    });
}
