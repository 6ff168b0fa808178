#include "actors/AIView.h"

#include "actors/AI.h"
#include "actors/Actor.h"
#include "base/Geometry.h"
#include "platform/engine/Container.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"

namespace {

constexpr double EYE_HEIGHT = 16;

bool isDoor(const TileEntity& cell) {
    return cell.type == TileEntityManager::TILE_DOOR;
}

}  // namespace

AIView::AIView(const AI& owner) : ai(owner) {}

bool AIView::canView(const Actor& other) const {
    const Actor& actor = *ai.actor;
    if (!actor.image || !actor.image->visible || !other.image) return false;
    if (other.posX == actor.posX && other.posY == actor.posY) {
        other.image->visible = true;
        return true;
    }
    if (!other.image->visible) return false;
    const TileEntityManager& tiles = actor.world().tiles;
    const auto pixels = Geometry::line(actor.image->x, actor.image->y - EYE_HEIGHT, other.image->x,
                                       other.image->y - EYE_HEIGHT);
    Geometry::Coord last{-1, -1};
    bool first = true;
    for (const Geometry::Coord& pixel : pixels) {
        Geometry::Coord cell = Geometry::pixelToCoord(pixel.x, pixel.y);
        if (!first && cell == last) continue;
        first = false;
        last = cell;
        const TileEntity* tile = tiles.getTileAt(cell.x, cell.y);
        if (!tile || !tile->walkable) return false;
    }
    return true;
}

bool AIView::canViewTile(const TileEntity& target) const {
    const Actor& actor = *ai.actor;
    const TileEntityManager& tiles = actor.world().tiles;
    const auto cells = Geometry::line(actor.posX, actor.posY, target.posX, target.posY);
    const std::size_t count = cells.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TileEntity* cell = tiles.getTileAt(cells[i].x, cells[i].y);
        bool blocks = cell && (!cell->walkable || isDoor(*cell));
        if (blocks && i + 1 == count) return true;
        if (blocks && i + 2 == count) {
            const TileEntity* behind = tiles.getTileAt(cells[i + 1].x, cells[i + 1].y);
            if (behind && !behind->walkable) return true;
        }
        if (!cell || blocks) return false;
    }
    return true;
}
