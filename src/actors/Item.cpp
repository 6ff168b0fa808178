/*
 * Carries a piece of loot from the floor to the HUD. joinMap lists it as floor loot, and pickUp
 * takes it off that list, restarts its tick and moves its picture to the particle layer. From then
 * on update sets dx and dy to the HUD goal each frame, and updateGraphics eases the picture toward
 * them.
 */
#include "actors/Item.h"

#include <cmath>

#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldLoot.h"

namespace {

std::string itemTexture(const nlohmann::json& record) {
    return "items/" + record.value("type", "") + "/" + record.value("id", "");
}

}  // namespace

Item::Item(SpriteEntityManager* owner, const nlohmann::json& record, int column, int row)
    : Actor(owner, itemTexture(record), column, row) {
    data = record;
    image->scaleX = image->scaleY = START_SCALE;
    image->touchable = false;
    bodyImage->touchable = false;
}

void Item::joinMap() {
    Actor::joinMap();
    manager->items.push_back(self());
}

void Item::pickUp() {
    // Leaving the floor list may drop the last outside reference, and the members are still used
    // below.
    auto keepAlive = shared_from_this();
    pickedUp = true;
    tick = 0;
    image->scaleX = image->scaleY = 1;
    leaveList(manager->items);
    WorldContext& w = world();
    if (w.layers.particle) w.layers.particle->addChild(image);
    bool quickSlot = false;
    // The bag lookup reports through quickSlot; both a hit and that flag are needed to send the
    // flight to the quick slots.
    if (w.loot.findInBag(data.value("name", ""), &quickSlot) && quickSlot) gotoQuickSlots = true;
}

void Item::update() {
    if (pickedUp) {
        WorldContext& w = world();
        const auto& layer = w.layers.main;
        double lx = layer ? layer->x : 0, ly = layer ? layer->y : 0;
        // A missing layer or a zero scale counts as 1, which keeps the divisions below defined.
        double k = layer && layer->scaleX != 0 ? layer->scaleX : 1;
        double width = w.camera.viewWidth(), height = w.camera.viewHeight();
        std::string name = data.value("name", "");
        double tx, ty;
        if (name == "Gold") {
            tx = 60 - lx / k;
            ty = 35 - ly / k - 85;
        } else if (name == "Gem") {
            tx = 100 - lx / k;
            ty = 35 - ly / k - 85;
        } else if (!gotoQuickSlots) {
            // Screen points are turned into layer coordinates by taking off the layer's offset and
            // dividing by its scale. With width 800, lx -200 and k 2, the bag goal is (800 + 200 -
            // 60) / 2 = 470. Doing this each frame keeps the goal in place while the camera moves.
            tx = (width - lx - 60) / k;
            ty = (height - ly + 100) / k;
        } else {
            tx = (0 - lx) / k;
            ty = (height - ly - 100) / k;
        }
        dx = static_cast<int>(std::trunc(tx));
        dy = static_cast<int>(std::trunc(ty));
        // The size pulses between 0.4 and 1.4 during the flight.
        image->scaleX = image->scaleY = 0.5 * std::sin(0.2 * tick - 0.1) + 0.9;
        if (tick > FLIGHT_FRAMES) {
            remove();
            // Returning here keeps the actor's frame from running on an item that has just left
            // the map.
            return;
        }
    }
    Actor::update();
}

void Item::updateGraphics() {
    image->x += (dx - image->x) * REST_EASE;
    image->y += (dy - image->y) * REST_EASE;
    x = image->x;
    y = image->y;
    image->scaleX += (1 - image->scaleX) * GROW;
    image->scaleY += (1 - image->scaleY) * GROW;
}
