/*
 * Carries out one grid cell's part in taps, figure moves, neighbour queries and teardown. A tap
 * goes to the world's hand first and to the cell's door action second. The figure list is a
 * reference into the manager's slot, so a figure joining or leaving it here is matched by a
 * countFigure call that keeps the manager's row and column counts exact. Teardown hands picture
 * and shadows back before the slot is emptied.
 */
#include "world/TileEntity.h"

#include <algorithm>
#include <cstdlib>

#include "actors/Actor.h"
#include "base/ImagePool.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureAtlas.h"
#include "platform/engine/TouchEvent.h"
#include "world/SpriteEntity.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WallShading.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"

// `kind` is moved into `type`, so `walkable` tests the member; that works because `type` is
// declared, and so initialised, first.
TileEntity::TileEntity(TileEntityManager* owner, std::string kind, int x, int y, std::string textureName)
    : manager(owner),
      type(std::move(kind)),
      texture(std::move(textureName)),
      posX(x),
      posY(y),
      walkable(type != TileEntityManager::TILE_WALL),
      sprites(owner->figuresAt(x, y)) {}

void TileEntity::touch(TouchEvent* event) {
    if (event && event->phase != TOUCH_BEGAN) return;
    WorldContext& world = manager->world();
    if (world.state == WorldContext::STATE_WAIT) return;
    // Held for the call: the hand or the door may replace this cell while it runs.
    std::shared_ptr<TileEntity> keepAlive = manager->tiles.at(posX, posY);
    world.hand.handTouchTile(*this);
    if (doorAction) doorAction(*this);
}

bool TileEntity::hasLinkedSpeech() const {
    // An expired weak_ptr still differs in ownership order from one that was never assigned, which
    // expired() could not tell apart.
    std::weak_ptr<Speech> never;
    return linkedSpeech.owner_before(never) || never.owner_before(linkedSpeech);
}

void TileEntity::addSprite(const std::shared_ptr<SpriteEntity>& figure) {
    // Compares with the old position, so it must run before posX is overwritten: a step from
    // column 3 to 4 gives -1, from 4 to 3 gives 1.
    if (figure->posY == posY) figure->bodyImage->scaleX = figure->posX < posX ? -1 : 1;
    figure->posX = posX;
    figure->posY = posY;
    figure->standing = true;
    // releaseSprite looks a figure up by these two, so from here on it searches this slot's list.
    figure->slotX = posX;
    figure->slotY = posY;
    if (std::find(sprites.begin(), sprites.end(), figure) == sprites.end()) {
        sprites.push_back(figure);
        manager->countFigure(posX, posY, 1);
    }
    manager->world().figures.registerSprite(figure);
    // A copy, so the loop stays valid if an update changes the list.
    Figures standing = sprites;
    for (auto& each : standing) each->updateTiledPosition();
}

void TileEntity::removeSprite(const SpriteEntity& figure) {
    auto it =
        std::find_if(sprites.begin(), sprites.end(), [&](const auto& each) { return each.get() == &figure; });
    if (it == sprites.end()) return;
    sprites.erase(it);
    manager->countFigure(posX, posY, -1);
}

bool TileEntity::contains(const std::string& side, const Actor* self) const {
    const SpriteEntity* own = self;
    for (const auto& figure : sprites)
        if (figure.get() != own && figure->standsAgainst(side)) return true;
    return false;
}

std::vector<TileEntity*> TileEntity::findNeighbours(int radius) const {
    return neighbours(radius, false);
}

std::vector<TileEntity*> TileEntity::findNeighboursDiamond(int radius) const {
    return neighbours(radius, true);
}

std::vector<TileEntity*> TileEntity::neighbours(int radius, bool diamond) const {
    std::vector<TileEntity*> found;
    for (int i = -radius; i <= radius; ++i)
        for (int j = -radius; j <= radius; ++j) {
            if (i == 0 && j == 0) continue;
            // Radius 2 leaves the four direct neighbours; radius 1 leaves none.
            if (diamond && std::abs(i) + std::abs(j) >= radius) continue;
            if (TileEntity* cell = manager->getTileAt(posX + i, posY + j)) found.push_back(cell);
        }
    return found;
}

void TileEntity::remove() {
    std::shared_ptr<TileEntity> keepAlive = manager->tiles.at(posX, posY);
    // A cell no longer in its slot has given its picture back already.
    if (keepAlive.get() != this) return;
    if (image) {
        // A pooled picture is used again, and would otherwise still report taps for this position.
        image->removeEventListeners(EVENT_TOUCH);
        // The pool files the picture under `texture`, so a wall face or ice edge is swapped back
        // first.
        if (dontPool) {
            if (TextureAtlas* atlas = manager->world().atlas) image->setTexture(atlas->getTexture(texture));
            dontPool = false;
        }
        manager->world().pictures.add(image, texture);
    }
    WallShading::releaseShadows(*this);
    manager->emptySlot(posX, posY);
}

void TileEntity::setShadow() {
    WallShading::apply(*this);
}
