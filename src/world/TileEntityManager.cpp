#include "world/TileEntityManager.h"

#include <algorithm>
#include <cmath>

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
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

constexpr int DUNGEON_SANCTUARY = 6;
// How near an easing value must come to its end to land on it.
constexpr double SETTLED = 1e-9;

bool isDoorName(const std::string& kind) {
    return kind == "door" || kind == "doorRotatedLeft" || kind == "doorRotatedRight" ||
           kind == "doorBigLeft" || kind == "doorBigRight";
}

}  // namespace

TileEntityManager::TileEntityManager()
    : tiles(levelWidth, levelHeight),
      pathMap(levelWidth, levelHeight, 1),
      slotFigures(levelWidth, levelHeight),
      columnFigures(static_cast<std::size_t>(levelWidth), 0),
      rowFigures(static_cast<std::size_t>(levelHeight), 0),
      slotMoving(static_cast<std::size_t>(levelWidth * levelHeight), false),
      columnOff(static_cast<std::size_t>(levelWidth), 0),
      rowOff(static_cast<std::size_t>(levelHeight), 0),
      shimmerTicks(static_cast<std::size_t>(levelWidth * levelHeight), -1),
      shimmerAlphas(static_cast<std::size_t>(levelWidth * levelHeight), 0) {}

TileEntityManager::~TileEntityManager() = default;

TileEntity* TileEntityManager::addTile(const std::string& kind, int x, int y, bool alternative,
                                       const nlohmann::json* row) {
    if (!tiles.contains(x, y)) return nullptr;
    if (tiles.at(x, y)) removeTileAt(x, y);
    Look look = lookFor(kind, alternative, row);
    WorldContext& w = world();
    auto cell = std::make_shared<TileEntity>(this, look.kind, x, y, look.texture);
    cell->image = picture(look.texture);
    cell->image->name.clear();
    if (w.state == WorldContext::STATE_DUNGEON &&
        w.level.levelInfo->currentDungeonNumber != DUNGEON_SANCTUARY) {
        cell->hidden = true;
        cell->image->visible = false;
    }
    cell->image->x = tileWidth * x;
    cell->image->y = tileHeight * y;
    tiles.set(x, y, cell);
    ++gridVersion;
    cell->image->onTouch([this, x, y](TouchEvent& touch) {
        if (TileEntity* target = getTileAt(x, y)) target->touch(&touch);
    });
    LayerManager& layers = w.layers;
    (look.kind == TILE_WALL ? layers.tileHolderTop : layers.tileHolderBottom)->addChild(cell->image);
    for (auto& figure : cell->sprites) figure->updateTiledPosition();
    wake(*cell);
    return cell.get();
}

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
    if (texture == "doorBigLeft") {
        removeTileAt(x + 1, y);
        addTile("doorBigRight", x + 1, y);
    }
    return cell;
}

std::shared_ptr<Image> TileEntityManager::picture(const std::string& name) {
    std::shared_ptr<Image> image = world().pictures.getImage(name);
    return image ? image : std::make_shared<Image>(nullptr);
}

void TileEntityManager::removeTileAt(int x, int y) {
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
        lastObstacles = obstacleKinds;
        lastAccept = acceptEmpty;
        return true;
    }
    return false;
}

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
    pathMapStamp = Pathfinder::freshStamp();
    ++pathMapFills;
    lastAccept = acceptEmpty;
    pathMapStale = false;
}

void TileEntityManager::hideAll() {
    tiles.forEach([this](int, int row, std::shared_ptr<TileEntity>& cell) {
        if (!cell) return;
        cell->image->alpha = 0;
        cell->image->y = tileHeight * row - 10;
        cell->image->rotation = -0.15;
    });
    wakeAll();
}

void TileEntityManager::clear() {
    for (int x = 0; x < levelWidth; ++x)
        for (int y = 0; y < levelHeight; ++y) {
            removeTileAt(x, y);
            for (auto& figure : slotFigures.at(x, y)) figure->standing = false;
            slotFigures.at(x, y).clear();
        }
    std::fill(columnFigures.begin(), columnFigures.end(), 0);
    std::fill(rowFigures.begin(), rowFigures.end(), 0);
    pathMapStale = true;
}

void TileEntityManager::releaseSprite(const SpriteEntity& figure) {
    if (!slotFigures.contains(figure.slotX, figure.slotY)) return;
    auto& list = slotFigures.at(figure.slotX, figure.slotY);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &figure; });
    if (it == list.end()) return;
    list.erase(it);
    countFigure(figure.slotX, figure.slotY, -1);
}

void TileEntityManager::countFigure(int x, int y, int change) {
    if (!slotFigures.contains(x, y)) return;
    columnFigures[static_cast<std::size_t>(x)] += change;
    rowFigures[static_cast<std::size_t>(y)] += change;
}

void TileEntityManager::emptySlot(int x, int y) {
    if (tiles.contains(x, y)) tiles.at(x, y).reset();
    ++gridVersion;
}

void TileEntityManager::wake(const TileEntity& cell) {
    if (!tiles.contains(cell.posX, cell.posY)) return;
    int slot = cell.posY * levelWidth + cell.posX;
    if (slotMoving[static_cast<std::size_t>(slot)]) return;
    slotMoving[static_cast<std::size_t>(slot)] = true;
    moving.push_back(slot);
}

void TileEntityManager::wakeAll() {
    tiles.forEach([this](int, int, std::shared_ptr<TileEntity>& cell) {
        if (cell) wake(*cell);
    });
}

bool TileEntityManager::isMoving(int x, int y) const {
    return tiles.contains(x, y) && slotMoving[static_cast<std::size_t>(y * levelWidth + x)];
}

void TileEntityManager::update() {
    WorldContext& w = world();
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
    TileCulling view(*w.layers.main, camera.viewWidth(), camera.viewHeight(), tileWidth, tileHeight);
    moveCells(menu, t, reach, leaving, view);
    updateView(menu, t, view);
}

// The moving cells take their step and are culled; a cell at rest, fogged or gone leaves
// the list (on the title every cell leaves it at once: its shimmer is redone while in view).
void TileEntityManager::moveCells(bool menu, int t, int reach, bool leaving, const TileCulling& view) {
    std::size_t kept = 0;
    for (int slot : moving) {
        TileEntity* cell = getTileAt(slot % levelWidth, slot / levelWidth);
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
void TileEntityManager::updateView(bool menu, int t, const TileCulling& view) {
    TileCulling::Span now = view.span(levelWidth, levelHeight);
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
void TileEntityManager::shimmerView(const TileCulling::Span& visit, int t, const TileCulling& view) {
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

void TileEntityManager::shimmer(TileEntity& cell, int t) {
    cell.hidden = false;
    cell.image->alpha = shimmerAlpha(cell.posX, cell.posY, t);
    if (cell.shadows) cell.shadows->alpha = cell.image->alpha;
}

// Cells of the same column-by-row product shimmer alike: one sine each a frame.
double TileEntityManager::shimmerAlpha(int x, int y, int t) {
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

bool TileEntityManager::reveal(TileEntity& cell, int t, int reach, bool leaving) {
    if (cell.hidden) return false;
    if (t * 5 + reach <= cell.posX * cell.posY) return true;
    Image& picture = *cell.image;
    double top = tileHeight * cell.posY;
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

void TileEntityManager::cull(TileEntity& cell, const TileCulling& view) {
    Image& picture = *cell.image;
    picture.visible = !view.offScreen(picture.x, picture.y);
}
