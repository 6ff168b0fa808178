#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/ItemRecord.h"

class Shop;
class Container;
class Image;
class TextField;
class TouchEvent;

// One slot of the gem shop: its record (drawn by ShopStock when none is given), its label and
// price, its box and picture in the panel, and the hover spring of the picture. A touch asks
// the yes/no question and a yes hands the purchase to the shop. Owned by the shop's itemList.
class ShopItem {
public:
    static constexpr double GRID_LEFT = 3;
    static constexpr double GRID_TOP = 42;
    static constexpr double COLUMN_STEP = 156;
    static constexpr double ROW_STEP = 56;
    static constexpr double PICTURE_SCALE = 0.6;
    static constexpr double BOX_SIZE = 48;

    Shop* shop;
    int index;
    ItemRecord data;
    std::string label;
    bool hovered = false;
    // Whether the record is a combined piece (drawn mirrored), read once when it is laid out.
    bool combined = false;
    double spring = 0;

    std::shared_ptr<Container> holder;
    std::shared_ptr<Image> box;
    std::shared_ptr<Image> picture;
    std::shared_ptr<TextField> labelTxt;
    std::shared_ptr<TextField> priceTxt;

    ShopItem(Shop* shop, int index, std::optional<ItemRecord> record = std::nullopt);
    ~ShopItem();

    void generateData();
    bool locked() const;
    // The question a touch asks, as given to the yes/no dialog.
    std::string question() const;
    // The yes: hands the purchase to the shop.
    void buy();
    // Takes the box, the label and the price out of the panel.
    void remove();
    void update();

private:
    void build();
    void touch(TouchEvent& touch);
    std::string pictureName() const;
};
