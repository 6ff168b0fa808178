/*
 * Flies a used consumable's icon to the hero's portrait. make registers the icon in the world list
 * and the HUD layer, update moves it and counts its life down, and leave undoes both
 * registrations.
 */
#include "actors/ItemUsed.h"

#include <algorithm>

#include "actors/Hero.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/WorldContext.h"

std::shared_ptr<ItemUsed> ItemUsed::make(WorldContext& world, const std::shared_ptr<Hero>& hero,
                                         const std::string& itemId, double startX, double startY,
                                         PortraitPosition portraitPosition) {
    auto icon = std::make_shared<ItemUsed>(world);
    icon->hero = hero;
    icon->portraitPosition = std::move(portraitPosition);
    icon->image = world.pictures.getImage("items/consumable/" + itemId);
    icon->image->pivotX = icon->image->width() / 2;
    icon->image->pivotY = icon->image->height() / 2;
    icon->image->x = startX;
    icon->image->y = startY;
    // The start is also the first goal, so an icon without a portrait callback stays where it is
    // and just shrinks.
    icon->dx = static_cast<int>(startX);
    icon->dy = static_cast<int>(startY);
    if (world.layers.iap) world.layers.iap->addChild(icon->image);
    world.itemUsedList.add(icon);
    return icon;
}

void ItemUsed::update() {
    if (portraitPosition) {
        auto [x, y] = portraitPosition();
        dx = static_cast<int>(x + GOAL_X);
        dy = static_cast<int>(y + GOAL_Y);
    }
    // The sideways step is larger than the vertical one, which bends the path into a curve.
    image->x += (dx - image->x) * 0.14;
    image->y += (dy - image->y) * 0.08;
    --life;
    // Over its last 16 updates the icon loses 30 percent of its size each time: 1, 0.7, 0.49.
    if (life < 15) image->scaleX = image->scaleY = image->scaleX + (0 - image->scaleX) * 0.3;
    if (life < 0) leave();
}

void ItemUsed::leave() {
    // The list may hold the last reference, and image is still needed after the removal.
    auto keepAlive = shared_from_this();
    world.itemUsedList.remove(this);
    image->removeFromParent();
}
