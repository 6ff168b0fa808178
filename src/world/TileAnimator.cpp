#include "world/TileAnimator.h"

#include <cmath>

#include "actors/Hero.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

// How near an easing value must come to its end to land on it.
constexpr double SETTLED = 1e-9;

}  // namespace

TileAnimator::TileAnimator(TileEntityManager& owner)
    : grid(owner),
      slotMoving(static_cast<std::size_t>(owner.levelWidth * owner.levelHeight), false),
      columnOff(static_cast<std::size_t>(owner.levelWidth), 0),
      rowOff(static_cast<std::size_t>(owner.levelHeight), 0),
      shimmerTicks(static_cast<std::size_t>(owner.levelWidth * owner.levelHeight), -1),
      shimmerAlphas(static_cast<std::size_t>(owner.levelWidth * owner.levelHeight), 0) {}

TileEntity* TileAnimator::cellAt(int x, int y) const {
    return grid.tiles.contains(x, y) ? grid.tiles.at(x, y).get() : nullptr;
}

void TileAnimator::wake(const TileEntity& cell) {
    if (!grid.tiles.contains(cell.posX, cell.posY)) return;
    int slot = cell.posY * grid.levelWidth + cell.posX;
    if (slotMoving[static_cast<std::size_t>(slot)]) return;
    slotMoving[static_cast<std::size_t>(slot)] = true;
    moving.push_back(slot);
}

void TileAnimator::wakeAll() {
    grid.tiles.forEach([this](int, int, std::shared_ptr<TileEntity>& cell) {
        if (cell) wake(*cell);
    });
}

bool TileAnimator::isMoving(int x, int y) const {
    return grid.tiles.contains(x, y) && slotMoving[static_cast<std::size_t>(y * grid.levelWidth + x)];
}

void TileAnimator::update() {
    WorldContext& w = grid.world();
    bool menu = w.state == WorldContext::STATE_MENU;
    if (!menu && w.state != WorldContext::STATE_DUNGEON) return;
    int t = w.tick;
    Hero* fastest = w.party.fastestHero();
    int reach = fastest ? fastest->posX * fastest->posY - 200 : 100;
    bool leaving = w.raid.leavingFloor();
    // A new state or a turn of the exit fade sets every cell moving again.
    if (w.state != lastState || leaving != lastLeaving) {
        lastState = w.state;
        lastLeaving = leaving;
        wakeAll();
    }
    const WorldCamera& camera = w.camera;
    TileCulling view(*w.layers.main, camera.viewWidth(), camera.viewHeight(), grid.tileWidth,
                     grid.tileHeight);
    moveCells(menu, t, reach, leaving, view);
    updateView(menu, t, view);
}

// The moving cells take their step and are culled; a cell at rest, fogged or gone leaves
// the list (on the title every cell leaves it at once: its shimmer is redone while in view).
void TileAnimator::moveCells(bool menu, int t, int reach, bool leaving, const TileCulling& view) {
    std::size_t kept = 0;
    for (int slot : moving) {
        TileEntity* cell = cellAt(slot % grid.levelWidth, slot / grid.levelWidth);
        bool stillMoving = false;
        if (cell) {
            if (menu)
                shimmer(*cell, t);
            else
                stillMoving = reveal(*cell, t, reach, leaving);
            cull(*cell, view);
        }
        if (stillMoving)
            moving[kept++] = slot;
        else
            slotMoving[static_cast<std::size_t>(slot)] = false;
    }
    moving.resize(kept);
}

// The cells in view now or in the last frame: culled, and on the title shimmering. The
// shimmer is a function of the clock and the cell alone, so a cell that comes into view
// shimmers as if it never stopped.
void TileAnimator::updateView(bool menu, int t, const TileCulling& view) {
    // The grid's sizes and slots read once for the walk.
    const int tileWidth = grid.tileWidth;
    const int tileHeight = grid.tileHeight;
    const auto& tiles = grid.tiles;
    TileCulling::Span now = view.span(grid.levelWidth, grid.levelHeight);
    TileCulling::Span visit = now.joined(lastView);
    lastView = now;
    // The test of a picture in its place, by column and by row once each.
    for (int x = visit.firstColumn; x <= visit.lastColumn; ++x)
        columnOff[static_cast<std::size_t>(x)] = view.columnOff(tileWidth * x);
    for (int y = visit.firstRow; y <= visit.lastRow; ++y)
        rowOff[static_cast<std::size_t>(y)] = view.rowOff(tileHeight * y);
    if (menu) return shimmerView(visit, t, view);
    for (int y = visit.firstRow; y <= visit.lastRow; ++y)
        for (int x = visit.firstColumn; x <= visit.lastColumn; ++x) {
            TileEntity* cell = tiles.at(x, y).get();
            if (!cell) continue;
            Image& picture = *cell->image;
            bool inPlace = picture.x == tileWidth * x && picture.y == tileHeight * y;
            if (inPlace)
                picture.visible =
                    !columnOff[static_cast<std::size_t>(x)] && !rowOff[static_cast<std::size_t>(y)];
            else
                cull(*cell, view);
        }
}

// The title's cells in view: culled as above, then shimmering. A culled picture is not
// drawn: its shimmer waits until it comes into view (a wall's shadows are not culled and
// shimmer with it all the same).
void TileAnimator::shimmerView(const TileCulling::Span& visit, int t, const TileCulling& view) {
    // The grid's sizes and slots read once for the walk.
    const int tileWidth = grid.tileWidth;
    const int tileHeight = grid.tileHeight;
    const auto& tiles = grid.tiles;
    for (int y = visit.firstRow; y <= visit.lastRow; ++y) {
        const bool rowHidden = rowOff[static_cast<std::size_t>(y)] != 0;
        const double top = tileHeight * y;
        for (int x = visit.firstColumn; x <= visit.lastColumn; ++x) {
            TileEntity* cell = tiles.at(x, y).get();
            if (!cell) continue;
            Image& picture = *cell->image;
            if (picture.x == tileWidth * x && picture.y == top)
                picture.visible = !columnOff[static_cast<std::size_t>(x)] && !rowHidden;
            else
                cull(*cell, view);
            cell->hidden = false;
            if (!picture.visible && !cell->shadows) continue;
            picture.alpha = shimmerAlpha(cell->posX, cell->posY, t);
            if (cell->shadows) cell->shadows->alpha = picture.alpha;
        }
    }
}

void TileAnimator::shimmer(TileEntity& cell, int t) {
    cell.hidden = false;
    cell.image->alpha = shimmerAlpha(cell.posX, cell.posY, t);
    if (cell.shadows) cell.shadows->alpha = cell.image->alpha;
}

// Cells of the same column-by-row product shimmer alike: one sine each a frame.
double TileAnimator::shimmerAlpha(int x, int y, int t) {
    const std::size_t product = static_cast<std::size_t>(x * y);
    if (product >= shimmerTicks.size()) return std::sin(t * 0.073 + x * y * 0.016) * 0.4 + 0.6;
    if (shimmerTicks[product] != t) {
        shimmerTicks[product] = t;
        shimmerAlphas[product] = std::sin(t * 0.073 + x * y * 0.016) * 0.4 + 0.6;
    }
    return shimmerAlphas[product];
}

namespace {

bool settled(double value, double target) {
    return std::abs(target - value) < SETTLED;
}

}  // namespace

bool TileAnimator::reveal(TileEntity& cell, int t, int reach, bool leaving) {
    if (cell.hidden) return false;
    if (t * 5 + reach <= cell.posX * cell.posY) return true;
    Image& picture = *cell.image;
    double top = grid.tileHeight * cell.posY;
    if (!leaving && picture.alpha == 1 && picture.rotation == 0) return false;
    double alpha = leaving ? 0 : 1;
    double rotation = leaving ? 0.1 : 0;
    double y = leaving ? top - 4 : top;
    picture.alpha += (alpha - picture.alpha) * 0.08;
    picture.rotation += (rotation - picture.rotation) * 0.12;
    picture.y += (y - picture.y) * 0.2;
    double shadow = leaving ? picture.alpha : 1;
    if (cell.shadows) cell.shadows->alpha += (shadow - cell.shadows->alpha) * 0.06;
    // The easing alone would stop a hair short of its ends and move for ever; once every
    // value is within the hair, the picture lands on them and rests.
    bool landed = settled(picture.alpha, alpha) && settled(picture.rotation, rotation) &&
                  settled(picture.y, y) && (!cell.shadows || settled(cell.shadows->alpha, alpha));
    if (!landed) return true;
    picture.alpha = alpha;
    picture.rotation = rotation;
    picture.y = y;
    if (cell.shadows) cell.shadows->alpha = alpha;
    return false;
}

void TileAnimator::cull(TileEntity& cell, const TileCulling& view) {
    Image& picture = *cell.image;
    picture.visible = !view.offScreen(picture.x, picture.y);
}
