/*
 * Shows an actor's share of life as two pictures in a holder attached to the actor's picture. Each
 * update works out the share, hides the bar at full or no life, and corrects its size for the
 * camera zoom.
 */
#include "actors/LifeBar.h"

#include "actors/Actor.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/WorldContext.h"

LifeBar::LifeBar(Actor* owner) : actor(owner), holder(std::make_shared<Container>()) {
    WorldContext& w = actor->world();
    bg = w.pictures.getImage("lifeBarBg");
    bar = w.pictures.getImage("lifeBar");
    for (const auto& [picture, top] : {std::pair{bg, 5.0}, std::pair{bar, 7.0}}) {
        picture->x = -picture->width() / 2;
        picture->y = top;
        picture->visible = false;
        picture->touchable = false;
        holder->addChild(picture);
    }
    holder->touchable = false;
    addTo();
}

void LifeBar::addTo() {
    if (actor->image && holder->parent != actor->image.get()) actor->image->addChild(holder);
}

void LifeBar::update() {
    update(actor->life, actor->lifeMax, actor->dead);
}

void LifeBar::update(double life, double lifeMax, bool dead) {
    // A maximum of zero or less and a dead actor both give 0, which avoids the division and hides
    // the bar; 30 of 120 gives 0.25.
    shown = lifeMax > 0 && !dead ? life / lifeMax : 0;
    visible = shown > 0 && shown < 1;
    bg->visible = visible;
    bar->visible = visible;
    bar->scaleX = visible ? shown : 0;
    const auto& main = actor->world().layers.main;
    // 1.5625 x 0.64 is 1, so the zoom cancels out. The comparison is exact: at other scales the
    // bar grows or shrinks with the world.
    double scale = main && main->scaleX == ZOOMED_WORLD ? ZOOMED_SCALE : 1;
    holder->scaleX = holder->scaleY = scale;
    actor->lifeBarChanged();
}
