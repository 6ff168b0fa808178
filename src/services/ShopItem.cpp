#include "services/ShopItem.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/NumberText.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Gems.h"
#include "player/Player.h"
#include "services/Shop.h"
#include "services/ShopStock.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

ShopItem::ShopItem(Shop* owner, int slotIndex, std::optional<ItemRecord> record)
    : shop(owner), index(slotIndex), data(record ? *record : ItemRecord()) {
    if (!record) generateData();
    Player& player = *shop->player;
    label = ShopStock::label(index, data, player.resetLevel, player.ascendSoul);
    build();
}

ShopItem::~ShopItem() {
    remove();
}

void ShopItem::generateData() {
    Player& player = *shop->player;
    Game& game = *player.director->game;
    std::optional<ItemRecord> drawn;
    if (index < ShopStock::BOX_SLOTS) {
        int bossFloor = player.director->levelManager->levelInfo->getBossFloor();
        drawn = ShopStock::drawBox(index, player.resetLevel, bossFloor, game.embed->items, *game.json,
                                   *game.random);
    } else {
        drawn = ShopStock::fixedGoods(index, game.embed->items);
    }
    data = drawn ? *drawn : ShopStock::lockedRecord(index);
}

std::string ShopItem::pictureName() const {
    std::string fixed = ShopStock::picture(index);
    return fixed.empty() ? data.texture() : fixed;
}

void ShopItem::build() {
    Game& game = *shop->player->director->game;
    combined = data.text("rarity") == "combine";
    int column = index % 2, row = index / 2;
    holder = std::make_shared<Container>();
    holder->x = GRID_LEFT + COLUMN_STEP * column;
    holder->y = GRID_TOP + ROW_STEP * row;
    box = game.imagePool->getImage("item");
    if (!box) box = std::make_shared<Image>(nullptr);
    box->name = "item";
    box->x = box->y = 2;
    if (box->width() > 0) box->scaleX = box->scaleY = BOX_SIZE / box->width();
    holder->addChild(box);
    picture = game.imagePool->getImage(pictureName());
    if (!picture) picture = std::make_shared<Image>(nullptr);
    picture->name = "shopItem";
    picture->smoothing = false;
    Geometry::centerImage(*picture);
    picture->x = 30;
    picture->y = 28;
    picture->scaleX = picture->scaleY = PICTURE_SCALE;
    holder->addChild(picture);
    holder->onTouch([this](TouchEvent& t) { touch(t); });
    labelTxt = std::make_shared<TextField>(95, 40, label, "16bfZX");
    labelTxt->hAlign = HAlign::Left;
    labelTxt->vAlign = VAlign::Top;
    labelTxt->x = holder->x + 55;
    labelTxt->y = holder->y + 18;
    priceTxt = std::make_shared<TextField>(95, 10, NumberText::ezNum(data.numberOr("price", 0)) + " GEMS",
                                           "04b03_8");
    priceTxt->hAlign = HAlign::Left;
    priceTxt->vAlign = VAlign::Top;
    priceTxt->x = holder->x + 55;
    priceTxt->y = holder->y + 10;
    labelTxt->touchable = priceTxt->touchable = false;
    shop->boxLayer->addChild(holder);
    shop->labelLayer->addChild(labelTxt);
    shop->priceLayer->addChild(priceTxt);
}

bool ShopItem::locked() const {
    return data.name() == ShopStock::LOCKED;
}

std::string ShopItem::question() const {
    return "BUY " + label + " for " + NumberText::ezNum(data.numberOr("price", 0)) + " gems?";
}

void ShopItem::touch(TouchEvent& event) {
    Player& player = *shop->player;
    UI& ui = *player.director->ui;
    if (event.phase == TOUCH_HOVER) {
        hovered = true;
    } else if (event.phase == TOUCH_OUT) {
        if (hovered) ui.infoBox->hide(5);
        hovered = false;
    } else if (event.phase == TOUCH_BEGAN) {
        if (locked() || shop->spendPending || player.gems().amount < data.numberOr("price", 0)) return;
        ui.confirm->show(question(),
                         [owner = shop, slot = index, record = data] { owner->purchase(slot, record); });
    }
}

void ShopItem::buy() {
    shop->purchase(index, data);
}

void ShopItem::remove() {
    if (holder) holder->removeFromParent();
    if (labelTxt) labelTxt->removeFromParent();
    if (priceTxt) priceTxt->removeFromParent();
}

void ShopItem::update() {
    double target = combined ? -1 : 1;
    if (hovered) target *= 1.1;
    double gap = target - picture->scaleX;
    spring += 0.1 * gap;
    if (std::fabs(gap) > 0.005) {
        picture->scaleX += 0.2 * gap + spring;
    } else {
        picture->scaleX = target;
    }
    picture->scaleY = std::fabs(picture->scaleX);
}
