#pragma once

#include <memory>
#include <vector>

#include "base/ItemRecord.h"

class Player;
class ShopItem;
class Container;
class Image;
class TouchEvent;

// The gem shop: its hub icon and its panel of eight slots bought with gems (four equipment
// boxes, a charge stone, a soul stone, the keep-items perk and an immediate ascension). The
// stock lives only in memory and is drawn anew by `createItems`. A purchase asks the back end
// to spend first; the goods follow its success answer, and while an answer is awaited the
// slots refuse. Owned by Player; its slots (ShopItem) are owned by `itemList`.
class Shop {
public:
    static constexpr double ICON_RIGHT = 76;
    static constexpr double ICON_BOTTOM = 140;
    static constexpr double ICON_BOTTOM_FIRST_ASCENSION = 107;
    static constexpr double PANEL_LEFT_OF_CENTRE = 160;
    // A touch this close below the panel's top closes it.
    static constexpr double CLOSE_STRIP = 39;

    Player* player;
    std::vector<std::unique_ptr<ShopItem>> itemList;
    bool opened = false;
    bool hidden = true;
    // A spend request is waiting for the back end's answer.
    bool spendPending = false;

    std::shared_ptr<Image> icon;
    std::shared_ptr<Container> panel;
    std::shared_ptr<Image> bg;
    // The slot boxes, then the names and the prices above every box.
    std::shared_ptr<Container> boxLayer;
    std::shared_ptr<Container> labelLayer;
    std::shared_ptr<Container> priceLayer;

    explicit Shop(Player* player);
    ~Shop();

    void show();
    void hide();
    // Closes the other panels, opens this one, sends "openShop" and saves.
    void open();
    void close();
    // Draws the whole stock anew.
    void createItems();
    // A new slot drawn for that place.
    void replaceItem(int index);
    // The slot at that place, or null.
    ShopItem* slot(int index) const;
    // The purchase of a slot's record after the yes: the spend, and on its success the goods.
    void purchase(int index, const ItemRecord& record);
    void update();

private:
    void iconTouch(TouchEvent& touch);
    void touch(TouchEvent& touch);
    void placeIcon();
    void spendAnswered(int index, const ItemRecord& record, bool ok);
    // The goods, the save, the new slot and the analytics of a paid purchase.
    void deliver(int index, const ItemRecord& record);
    void afterDelivery(int index, const ItemRecord& record);
};
