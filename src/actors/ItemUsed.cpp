#include "actors/ItemUsed.h"

#include <algorithm>

#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/ImagePool.h"
#include "frame/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"

std::shared_ptr<ItemUsed> ItemUsed::make(Director* director, const std::shared_ptr<Hero>& hero,
                                         const std::string& itemId, double startX, double startY,
                                         PortraitPosition portraitPosition) {
    auto icon = std::make_shared<ItemUsed>(director);
    icon->hero = hero;
    icon->portraitPosition = std::move(portraitPosition);
    Game& game = *director->game;
    icon->image = game.imagePool ? game.imagePool->getImage("items/consumable/" + itemId)
                                 : std::make_shared<Image>(nullptr);
    icon->image->pivotX = icon->image->width() / 2;
    icon->image->pivotY = icon->image->height() / 2;
    icon->image->x = startX;
    icon->image->y = startY;
    icon->dx = static_cast<int>(startX);
    icon->dy = static_cast<int>(startY);
    if (game.layer && game.layer->iap) game.layer->iap->addChild(icon->image);
    director->itemUsedList.push_back(icon);
    return icon;
}

void ItemUsed::update() {
    if (portraitPosition) {
        auto [x, y] = portraitPosition();
        dx = static_cast<int>(x + GOAL_X);
        dy = static_cast<int>(y + GOAL_Y);
    }
    image->x += (dx - image->x) * 0.14;
    image->y += (dy - image->y) * 0.08;
    --life;
    if (life < 15) image->scaleX = image->scaleY = image->scaleX + (0 - image->scaleX) * 0.3;
    if (life < 0) leave();
}

void ItemUsed::leave() {
    auto keepAlive = shared_from_this();
    auto& list = director->itemUsedList;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& each) { return each.get() == this; });
    if (it != list.end()) list.erase(it);
    image->removeFromParent();
}
