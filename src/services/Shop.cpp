/*
 * Sells goods for gems from a fixed number of slots, shown in a panel that the icon opens and
 * closes. A purchase passes from the spend request to its answer, then to the handing over of the
 * goods and the closing steps: save, refilled slot and analytics. The pending flag holds back a
 * second purchase until the first is answered. Touches and calls only switch the open state; the
 * update, run each frame, places the icon and fades the panel to match. The constructor draws no
 * stock, so createItems has to run before there is anything to buy.
 */
#include "services/Shop.h"

#include <algorithm>
#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "app/SoundManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "player/Ascension.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/GemWallet.h"
#include "services/SaveData.h"
#include "services/ShopItem.h"
#include "services/ShopStock.h"

Shop::Shop(Player* owner) : player(owner) {
    Game& game = *player->director->game;
    icon = game.imagePool->picture("shopBtn", "shopBtn");
    icon->onTouch([this](TouchEvent& touch) { iconTouch(touch); });
    game.layer->heroui->addChild(icon);

    panel = std::make_shared<Container>();
    panel->alpha = 0;
    panel->visible = false;
    panel->touchable = false;
    bg = game.imagePool->picture("bgMarket", "market");
    panel->addChild(bg);
    auto title = std::make_shared<TextField>(318, 36, "GEM SHOP", "16bfZX", -1, 0xFFE080);
    title->touchable = false;
    panel->addChild(title);
    boxLayer = std::make_shared<Container>();
    labelLayer = std::make_shared<Container>();
    priceLayer = std::make_shared<Container>();
    // Names and prices lie above the boxes, so they let touches through to the box beneath.
    labelLayer->touchable = priceLayer->touchable = false;
    panel->addChild(boxLayer);
    panel->addChild(labelLayer);
    panel->addChild(priceLayer);
    panel->onTouch([this](TouchEvent& touch) { this->touch(touch); });
    game.layer->iap->addChild(panel);
    hide();
}

Shop::~Shop() {
    // The slots go first, while the panel and its layers still exist.
    itemList.clear();
    icon->removeFromParent();
    panel->removeFromParent();
}

void Shop::show() {
    hidden = false;
    icon->visible = icon->touchable = true;
    icon->alpha = 1;
}

void Shop::hide() {
    hidden = true;
    icon->alpha = 0;
    icon->visible = icon->touchable = false;
    panel->visible = panel->touchable = false;
}

void Shop::open() {
    Director& director = *player->director;
    // The other panels are closed before the open flag is set, so a close of this shop among them
    // could not undo the opening.
    player->closeAllUI();
    opened = true;
    panel->touchable = true;
    director.observer->event(Observer::EVENT_OPEN_SHOP);
    director.savedata->save();
}

void Shop::close() {
    opened = false;
    panel->touchable = false;
}

void Shop::createItems() {
    while (!itemList.empty()) itemList.pop_back();
    for (int i = 0; i < ShopStock::SLOTS; ++i) itemList.push_back(std::make_unique<ShopItem>(this, i));
}

void Shop::replaceItem(int index) {
    if (index < 0 || index >= ShopStock::SLOTS) return;
    // Nothing is removed here; the caller has taken the old slot out. With slot 2 gone from eight,
    // the new one goes in at place 2 and the order is whole again. If only three slots are left,
    // index 5 is inserted at the end, place 3.
    std::size_t place = std::min(static_cast<std::size_t>(index), itemList.size());
    itemList.insert(itemList.begin() + static_cast<std::ptrdiff_t>(place),
                    std::make_unique<ShopItem>(this, index));
}

ShopItem* Shop::slot(int index) const {
    // Searches by the slot's own index, because positions in the list shift while a slot is taken
    // out.
    for (const auto& item : itemList)
        if (item->index == index) return item.get();
    return nullptr;
}

void Shop::iconTouch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN) return;
    opened ? close() : open();
    player->director->game->soundManager->sfx("button");
    touch.stopPropagation();
}

void Shop::touch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN) return;
    Game& game = *player->director->game;
    game.input->updateTouchPosition(touch);
    // The distance is measured from the panel's top: 38 closes the shop, 39 does not.
    if (game.input->globalY - panel->y < CLOSE_STRIP) close();
    touch.stopPropagation();
}

// ---- purchases ----

void Shop::purchase(int index, const ItemRecord& record) {
    if (spendPending) return;
    spendPending = true;
    double price = std::round(record.numberOr("price", 0));
    // The callback keeps its own copy of the record, since the slot it came from may be gone when
    // the answer arrives.
    player->director->game->apis->wallet().backendSpendGems(
        price, [this, index, record](bool ok) { spendAnswered(index, record, ok); });
}

void Shop::spendAnswered(int index, const ItemRecord& record, bool ok) {
    // Cleared before the result is looked at, so a failed spend does not leave the shop refusing
    // purchases.
    spendPending = false;
    if (!ok) {
        player->director->game->platform.log().line("SHOP: the spend failed; nothing bought");
        return;
    }
    deliver(index, record);
}

void Shop::deliver(int index, const ItemRecord& record) {
    // A renewal while the answer was on its way has already replaced the slot.
    for (auto it = itemList.begin(); it != itemList.end(); ++it) {
        // Index and record must both match. After a renewal neither the new slot is removed nor
        // the delivery stopped: the goods that were paid for still follow.
        if ((*it)->index == index && (*it)->data == record) {
            itemList.erase(it);
            break;
        }
    }
    std::string name = record.name();
    if (name == ShopStock::KEEP_ITEMS_NAME) {
        player->ascendSoul = true;
    } else if (name == ShopStock::ASCEND_NAME) {
        // A keep-items question holds the rest of the ascension, and the rest of the purchase.
        if (player->ascension().endCompleted([this, index, record] { afterDelivery(index, record); })) return;
    } else {
        player->inventory().add(record, false);
    }
    // Not reached when the ascension is waiting for an answer; its callback then makes this call,
    // so the closing steps are not run twice.
    afterDelivery(index, record);
}

void Shop::afterDelivery(int index, const ItemRecord& record) {
    Game& game = *player->director->game;
    SaveData& save = *player->director->savedata;
    // Set before the save because 360 is past the 300 frames a cloud copy waits for, which lets
    // this very save send one.
    save.lastCloudSave = SaveData::CLOUD_WRITE_AFTER_SPEND;
    save.save();
    // A renewal may have filled the place already, and a second slot with the same index must not
    // be added.
    if (!slot(index)) replaceItem(index);
    if (!game.settings->optedOut) {
        std::string action = std::to_string(static_cast<long long>(std::round(record.numberOr("price", 0)))) +
                             " " + record.name() + " " + record.text("id");
        game.platform.analytics().event("SHOP", action, "");
    }
}

void Shop::placeIcon() {
    const ScreenManager& screen = *player->director->game->screen;
    icon->x = screen.width - ICON_RIGHT;
    // At ascension level 1 the icon sits lower: on a screen 480 high, y is 373 instead of 340.
    icon->y = screen.height - (player->resetLevel == 1 ? ICON_BOTTOM_FIRST_ASCENSION : ICON_BOTTOM);
}

void Shop::update() {
    Director& director = *player->director;
    placeIcon();
    panel->x = std::round(director.game->screen->width / 2.0) - PANEL_LEFT_OF_CENTRE;
    panel->y = 0;
    if (opened && director.state != Director::STATE_PAUSE && !hidden) {
        panel->visible = true;
        // Each frame covers a fifth of the remaining distance: 0.2, 0.36, 0.488 and so on.
        panel->alpha += (1 - panel->alpha) * 0.2;
    } else {
        panel->alpha += (0 - panel->alpha) * 0.2;
        // The fade only approaches 0, so a cutoff is needed to hide the panel. From full alpha it
        // falls below 0.05 on the 14th frame, at about 0.044.
        if (panel->alpha < 0.05) panel->visible = false;
    }
    for (std::size_t i = 0; i < itemList.size(); ++i) itemList[i]->update();
}
