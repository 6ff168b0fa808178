/*
 * Keeps a figure's three positions in step: its cell, the slot point inside that cell (`dx`, `dy`)
 * and the pixel position its container is drawn at (`x`, `y`). Changing cells goes through
 * `leaveCell` and then the new cell's `addSprite`, so a figure gives up its old place before it
 * takes the next. `addTo` also snaps the picture to its slot, while `moveTo` leaves the drawn
 * position as it was. Taps arrive at `touch` and pass through the hooks that each kind overrides.
 */
#include "world/SpriteEntity.h"

#include <algorithm>
#include <cmath>

#include "base/Geometry.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"
#include "world/WorldHud.h"

namespace {

constexpr int MAX_CROWD = 6;

}  // namespace

SpriteEntity::SpriteEntity(SpriteEntityManager* owner, std::string textureName, int column, int row)
    : manager(owner), texture(std::move(textureName)), posX(column), posY(row) {
    tick = static_cast<int>(world().random.rndInt(0, 9999));
    image = std::make_shared<Container>();
    bodyImage = std::make_shared<Container>();
    image->name = texture;
    bodyImage->name = texture;
    // The picture must exist before the pivot is set: `pivotY` is its height, so the body is
    // anchored at its bottom edge and grows upwards from the slot point.
    textureImage = world().tiles.picture(texture);
    textureImage->name = texture;
    bodyImage->addChild(textureImage);
    image->addChild(bodyImage);
    bodyImage->pivotX = 16;
    bodyImage->pivotY = textureImage->height();
    updateTiledPosition();
    snapToSlot();
}

SpriteEntity::~SpriteEntity() = default;

WorldContext& SpriteEntity::world() const {
    return manager->world();
}

// Separate from the constructor because `shared_from_this` and `weak_from_this` only work once a
// shared_ptr owns the figure. The tap handler holds a weak pointer: the figure owns `bodyImage`,
// so a strong one would keep both alive for ever.
void SpriteEntity::joinMap() {
    manager->registerSprite(shared_from_this());
    world().layers.sprite->addChild(image);
    std::weak_ptr<SpriteEntity> weak = weak_from_this();
    bodyImage->onTouch([weak](TouchEvent& touch) {
        if (auto self = weak.lock()) self->touch(&touch);
    });
}

TileEntity* SpriteEntity::currentTile() const {
    if (!standing) return nullptr;
    return world().tiles.getTileAt(slotX, slotY);
}

// The map's lists may hold the last owning pointers, so `keepAlive` keeps the figure valid until
// `leaveCell` is done. Removing the children also detaches `bodyImage`, which is why `addTo` puts
// it back.
void SpriteEntity::remove() {
    auto keepAlive = shared_from_this();
    manager->unregisterSprite(this);
    image->removeChildren();
    image->removeFromParent();
    leaveCell();
}

void SpriteEntity::addTo(int column, int row) {
    TileEntity* cell = world().tiles.getTileAt(column, row);
    if (!cell) return;
    auto keepAlive = shared_from_this();
    leaveCell();
    cell->addSprite(keepAlive);
    if (!bodyImage->parent) image->addChildAt(bodyImage, 0);
    if (!image->parent) world().layers.sprite->addChild(image);
    snapToSlot();
}

bool SpriteEntity::moveTo(int column, int row, bool force) {
    (void)force;
    TileEntityManager& tiles = world().tiles;
    column = std::clamp(column, 0, tiles.levelWidth - 1);
    row = std::clamp(row, 0, tiles.levelHeight - 1);
    TileEntity* cell = tiles.getTileAt(column, row);
    if (!cell || !cell->walkable || cell->hidden) return false;
    // The figure's own cell is no exception: a figure asked to step onto the cell it stands on
    // counts itself among the six. The tests come before `leaveCell`, so a refused step leaves it
    // where it was.
    if (!ignoresCrowd() && static_cast<int>(cell->sprites.size()) >= MAX_CROWD) return false;
    auto keepAlive = shared_from_this();
    leaveCell();
    cell->addSprite(keepAlive);
    return true;
}

void SpriteEntity::leaveCell() {
    if (!standing) return;
    world().tiles.releaseSprite(*this);
    standing = false;
}

void SpriteEntity::snapToSlot() {
    x = dx;
    y = dy;
    image->x = dx;
    image->y = dy;
}

void SpriteEntity::touch(TouchEvent* event) {
    // A null event counts as a tap; of real events only the start of a touch does, so one press
    // acts once.
    if (event && event->phase != TOUCH_BEGAN) return;
    WorldContext& w = world();
    if (w.state == WorldContext::STATE_WAIT && !w.hand.holdsCaptureBox()) return;
    auto self = shared_from_this();
    w.hud.figureTapped(self);
    w.hand.closeInventory();
    if (w.hand.holdsCaptureBox() && capturedBy(w.hand)) return;
    if (TileEntity* cell = currentTile()) cell->touch();
}

bool SpriteEntity::touched() {
    world().hand.handAt(posX, posY);
    return underHand();
}

int SpriteEntity::getDistTo(const SpriteEntity& other) const {
    return std::max(std::abs(posX - other.posX), std::abs(posY - other.posY));
}

void SpriteEntity::faceTarget(const SpriteEntity& other) {
    bodyImage->scaleX = other.x > x ? -1 : 1;
}

void SpriteEntity::updateTiledPosition() {
    TileEntityManager& tiles = world().tiles;
    TileEntity* cell = tiles.getTileAt(posX, posY);
    if (!cell) return;
    int count = static_cast<int>(cell->sprites.size());
    int place = -1;
    for (int i = 0; i < count; ++i)
        if (cell->sprites[i].get() == this) place = i;
    int w = tiles.tileWidth;
    int h = tiles.tileHeight;
    // A figure not yet in the cell's list has place -1 and is laid out against the count of those
    // already there. Without a cell, `dx` and `dy` keep their old values.
    Geometry::Coord point = slotPoint(count, place, w * posX, h * posY, w, h);
    dx = point.x;
    dy = point.y;
}

Geometry::Coord SpriteEntity::slotPoint(int count, int place, int left, int top, int w, int h) {
    // Places above 4 fold back onto the first ones: place 5 gives floor(1.5) = 1 and place 7 gives
    // floor(2.0) = 2, so larger crowds share points.
    double p = place > 4 ? std::floor(place / 4.0 + 0.25) : place;
    double px;
    double py;
    if (count <= 1) {
        px = left + w * 0.5;
        py = top + h * 0.7;
    } else if (count == 2) {
        px = left + w * (0.25 + 0.35 * p);
        py = top + h * 0.6 + 10 * p;
    } else if (count == 3 && p < 2) {
        px = left + w * (0.25 + 0.35 * p);
        py = top + h * 0.6 + 5 * p;
    } else if (count == 3) {
        px = left + w * 0.5;
        py = top + h * 0.9;
    } else if (p < 2) {
        px = left + w * (0.25 + 0.25 * p);
        py = top + h * 0.45 + 3 * p;
    } else {
        // The front row for four or more figures. With 32-pixel cells at (0, 0), place 3 gives x =
        // 32 * 0.5 + 3 = 19 and y = 25.6 + 6 = 31.6, cut to 31.
        px = left + w * (0.25 + 0.25 * (p - 2)) + 3;
        py = top + h * 0.8 + 6 * (p - 2);
    }
    return {static_cast<int>(px), static_cast<int>(py)};
}
