/*
 * Builds and clears the cells of the grid and keeps what is derived from them: the obstacle map
 * and the figure counts per row and column. addTile turns a kind into a type and a picture, fills
 * the slot and wakes the cell for the animator; removal runs through the cell's own remove, which
 * comes back to emptySlot. Both raise gridVersion, which decides whether an obstacle map kept from
 * an earlier fill may be used again. Figure lists belong to the slots and survive a change of
 * cell, until clear empties them.
 */
#include "world/TileEntityManager.h"

#include <algorithm>

#include "actors/Hero.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchEvent.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Pathfinder.h"
#include "world/SpriteEntity.h"
#include "world/WorldContext.h"

namespace {

// The dungeon number whose cells addTile lays without fog.
constexpr int DUNGEON_SANCTUARY = 6;

// lookFor gives these names the type "door". A door name missing here would keep its own name as
// type, and path maps and wall shading would not treat it as a door.
bool isDoorName(const std::string& kind) {
    return kind == "door" || kind == "doorRotatedLeft" || kind == "doorRotatedRight" ||
           kind == "doorBigLeft" || kind == "doorBigRight";
}

}  // namespace

// The sizes are declared ahead of the grids and vectors, so they already hold their values here.
// Cells keep references into slotFigures, so its lists must stay in place while cells exist.
TileEntityManager::TileEntityManager()
    : tiles(levelWidth, levelHeight),
      pathMap(levelWidth, levelHeight, 1),
      slotFigures(levelWidth, levelHeight),
      columnFigures(static_cast<std::size_t>(levelWidth), 0),
      rowFigures(static_cast<std::size_t>(levelHeight), 0),
      animator(*this) {}

TileEntityManager::~TileEntityManager() = default;

TileEntity* TileEntityManager::addTile(const std::string& kind, int x, int y, bool alternative,
                                       const nlohmann::json* row) {
    if (!tiles.contains(x, y)) return nullptr;
    // The old cell's remove returns its picture and shadows to the pool; overwriting the slot
    // would skip that.
    if (tiles.at(x, y)) removeTileAt(x, y);
    Look look = lookFor(kind, alternative, row);
    WorldContext& w = world();
    auto cell = std::make_shared<TileEntity>(this, look.kind, x, y, look.texture);
    cell->image = picture(look.texture);
    // Pictures come from a shared pool and may still carry the name of an earlier use, such as a
    // door id.
    cell->image->name.clear();
    if (w.state == WorldContext::STATE_DUNGEON &&
        w.level.levelInfo->currentDungeonNumber != DUNGEON_SANCTUARY) {
        cell->hidden = true;
        cell->image->visible = false;
    }
    cell->image->x = tileWidth * x;
    cell->image->y = tileHeight * y;
    tiles.set(x, y, cell);
    // Kept path maps filled before this cell was laid stop matching.
    ++gridVersion;
    // Captures the position, not the cell, so the tap reaches whatever stands in the slot when it
    // arrives.
    cell->image->onTouch([this, x, y](TouchEvent& touch) {
        if (TileEntity* target = getTileAt(x, y)) target->touch(&touch);
    });
    LayerManager& layers = w.layers;
    (look.kind == TILE_WALL ? layers.tileHolderTop : layers.tileHolderBottom)->addChild(cell->image);
    // Figures may already stand here, left by the cell this one replaces.
    for (auto& figure : cell->sprites) figure->updateTiledPosition();
    wake(*cell);
    return cell.get();
}

// The given row wins, then the level's alternative or main set. The picture name ends in a random
// variation: a floor set named "stone" with 3 variations gives "floor/stone0" to "floor/stone2",
// and no set at all gives "floor/0". WallShading::stem cuts off exactly one character, so a wall
// set's variations must stay within one digit.
TileEntityManager::Look TileEntityManager::lookFor(const std::string& kind, bool alternative,
                                                   const nlohmann::json* row) {
    if (kind == TILE_FLOOR || kind == TILE_WALL) {
        LevelManager& level = world().level;
        const nlohmann::json* set = row;
        if (!set && kind == TILE_FLOOR) set = alternative ? level.altFloorTile : level.mainFloorTile;
        if (!set && kind == TILE_WALL) set = alternative ? level.altWallTile : level.mainWallTile;
        std::string name = set ? set->value("name", "") : "";
        int variations = set ? set->value("variations", 1) : 1;
        int variation = static_cast<int>(world().random.rndInt(0, variations - 1));
        return {kind, kind + "/" + name + std::to_string(variation)};
    }
    if (isDoorName(kind)) return {TILE_DOOR, kind};
    if (kind == "stairsUp" || kind == "stairsDown") return {TILE_STAIR, stairsTexture(kind == "stairsUp")};
    if (kind == TILE_STAIR) return {TILE_STAIR, stairsTexture(false)};
    return {kind, kind};
}

// Dungeon 4 going down gives "hell_stairs_down". The hub uses "stone" without reading the dungeon
// number, as do dungeons outside the two pairs below.
std::string TileEntityManager::stairsTexture(bool up) const {
    std::string set = "stone";
    if (world().state != WorldContext::STATE_HUB) {
        int dungeon = world().level.levelInfo->currentDungeonNumber;
        if (dungeon == 0 || dungeon == 1) set = "sandy";
        if (dungeon == 4 || dungeon == 5) set = "hell";
    }
    return set + (up ? "_stairs_up" : "_stairs_down");
}

TileEntity* TileEntityManager::addClickableTile(int x, int y, const std::string& texture,
                                                const std::string& id) {
    removeTileAt(x, y);
    TileEntity* cell = addTile(texture, x, y);
    if (!cell) return nullptr;
    cell->walkable = true;
    cell->image->name = id;
    cell->image->touchable = true;
    // A big door covers two cells. The right half gets no id, and only the left half is returned.
    if (texture == "doorBigLeft") {
        removeTileAt(x + 1, y);
        addTile("doorBigRight", x + 1, y);
    }
    return cell;
}

std::shared_ptr<Image> TileEntityManager::picture(const std::string& name) {
    std::shared_ptr<Image> image = world().pictures.getImage(name);
    // addTile writes to the picture without a null check, so a missing one is replaced by an empty
    // one.
    return image ? image : std::make_shared<Image>(nullptr);
}

void TileEntityManager::removeTileAt(int x, int y) {
    // The local pointer keeps the cell alive while its remove empties the slot.
    if (std::shared_ptr<TileEntity> cell = tiles.get(x, y).value_or(nullptr)) cell->remove();
}

TileEntity* TileEntityManager::getTileAt(int x, int y) const {
    if (!tiles.contains(x, y)) return nullptr;
    return tiles.at(x, y).get();
}

bool TileEntityManager::isAreaEmpty(int x, int y, int width, int height) const {
    for (int i = x; i < x + width; ++i)
        for (int j = y; j < y + height; ++j)
            if (getTileAt(i, j)) return false;
    return true;
}

// Asking for walls, then walls and doors, then walls again on an unchanged grid fills twice; the
// third call copies the first map back and loads it under its old stamp. A stale map skips the
// kept ones and is always refilled.
void TileEntityManager::getPathMap(const std::vector<std::string>& obstacleKinds, bool acceptEmpty) {
    bool sameKey = obstacleKinds == lastObstacles && acceptEmpty == lastAccept;
    if (!pathMapStale && sameKey) return;
    if (!pathMapStale && takeKeptPathMap(obstacleKinds, acceptEmpty)) {
        world().pathFinder.loadMap(pathMap, levelWidth + 1, levelHeight + 1, pathMapStamp);
        return;
    }
    fillPathMap(obstacleKinds, acceptEmpty);
    keepPathMap();
    world().pathFinder.loadMap(pathMap, levelWidth + 1, levelHeight + 1, pathMapStamp);
}

const std::vector<std::string>& TileEntityManager::wallsOnly() {
    static const std::vector<std::string> kinds{TILE_WALL};
    return kinds;
}

const std::vector<std::string>& TileEntityManager::wallsAndDoors() {
    static const std::vector<std::string> kinds{TILE_WALL, TILE_DOOR};
    return kinds;
}

// A map filled for the same kinds since the grid last changed is what a fill would give.
bool TileEntityManager::takeKeptPathMap(const std::vector<std::string>& obstacleKinds, bool acceptEmpty) {
    for (const KeptPathMap& kept : keptPathMaps) {
        if (kept.gridVersion != gridVersion || kept.acceptEmpty != acceptEmpty || kept.kinds != obstacleKinds)
            continue;
        pathMap = kept.map;
        pathMapStamp = kept.stamp;
        // The key must follow the map, or the next call would compare its kinds with those of the
        // map just replaced.
        lastObstacles = obstacleKinds;
        lastAccept = acceptEmpty;
        return true;
    }
    return false;
}

// Takes an entry of an older grid version, which can never match again, or the one with the same
// key. Failing that it adds an entry, and once four are in use it overwrites the first.
void TileEntityManager::keepPathMap() {
    KeptPathMap* slot = nullptr;
    for (KeptPathMap& kept : keptPathMaps)
        if (kept.gridVersion != gridVersion ||
            (kept.kinds == lastObstacles && kept.acceptEmpty == lastAccept))
            slot = &kept;
    if (!slot && keptPathMaps.size() < KEPT_PATH_MAPS) slot = &keptPathMaps.emplace_back();
    if (!slot) slot = &keptPathMaps.front();
    slot->kinds = lastObstacles;
    slot->acceptEmpty = lastAccept;
    slot->gridVersion = gridVersion;
    slot->map = pathMap;
    slot->stamp = pathMapStamp;
}

// Goes by the cell's type, not its `walkable` flag. An empty slot is blocked unless acceptEmpty is
// set.
void TileEntityManager::fillPathMap(const std::vector<std::string>& obstacleKinds, bool acceptEmpty) {
    for (int x = 0; x < levelWidth; ++x)
        for (int y = 0; y < levelHeight; ++y) {
            const TileEntity* cell = tiles.at(x, y).get();
            bool blocked = cell ? std::find(obstacleKinds.begin(), obstacleKinds.end(), cell->type) !=
                                      obstacleKinds.end()
                                : !acceptEmpty;
            pathMap.at(x, y) = blocked ? 1 : 0;
        }
    lastObstacles = obstacleKinds;
    // New contents need a new stamp, since the path search knows the map by it.
    pathMapStamp = Pathfinder::freshStamp();
    ++pathMapFills;
    lastAccept = acceptEmpty;
    pathMapStale = false;
}

// Makes each picture transparent, tilted and 10 pixels above its place: row 3 goes to y 86 instead
// of 96. All cells are then woken so that the animator looks at them again.
void TileEntityManager::hideAll() {
    tiles.forEach([this](int, int row, std::shared_ptr<TileEntity>& cell) {
        if (!cell) return;
        cell->image->alpha = 0;
        cell->image->y = tileHeight * row - 10;
        cell->image->rotation = -0.15;
    });
    animator.wakeAll();
}

void TileEntityManager::clear() {
    for (int x = 0; x < levelWidth; ++x)
        for (int y = 0; y < levelHeight; ++y) {
            removeTileAt(x, y);
            // Removing the cell leaves the slot's figures behind, so they are released separately.
            for (auto& figure : slotFigures.at(x, y)) figure->standing = false;
            slotFigures.at(x, y).clear();
        }
    // The lists were emptied without countFigure, so the counts are reset in one go.
    std::fill(columnFigures.begin(), columnFigures.end(), 0);
    std::fill(rowFigures.begin(), rowFigures.end(), 0);
    pathMapStale = true;
}

void TileEntityManager::releaseSprite(const SpriteEntity& figure) {
    if (!slotFigures.contains(figure.slotX, figure.slotY)) return;
    auto& list = slotFigures.at(figure.slotX, figure.slotY);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &figure; });
    // A figure that is not in the list must not lower the counts.
    if (it == list.end()) return;
    list.erase(it);
    countFigure(figure.slotX, figure.slotY, -1);
}

// A figure joining slot (5, 7) raises column 5 and row 7 by one; leaving must undo both.
void TileEntityManager::countFigure(int x, int y, int change) {
    if (!slotFigures.contains(x, y)) return;
    columnFigures[static_cast<std::size_t>(x)] += change;
    rowFigures[static_cast<std::size_t>(y)] += change;
}

void TileEntityManager::emptySlot(int x, int y) {
    if (tiles.contains(x, y)) tiles.at(x, y).reset();
    // Maps that were filled while the cell still stood here must not be taken again.
    ++gridVersion;
}
