// Line of sight and the pauses of AI: what an actor can see, and how long it sleeps after a
// step, a wind-up and a blow.
#include <algorithm>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "base/Geometry.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "world/PathHelper.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"

namespace {

constexpr double EYE_HEIGHT = 16;
constexpr double BOOST_FACTOR = 0.5;

bool isDoor(const TileEntity& cell) {
    return cell.type == TileEntityManager::TILE_DOOR;
}

}  // namespace

// The sight line runs from picture to picture in pixels, both ends raised by EYE_HEIGHT, and is
// then checked cell by cell. A cell that is absent or not walkable ends the sight, and so does a
// hidden picture on either side.
bool AI::canView(const Actor& other) const {
    if (!actor->image || !actor->image->visible || !other.image) return false;
    // Sharing a cell counts as seeing and also shows the other's picture, so this case has to come
    // before the test that rejects hidden pictures.
    if (other.posX == actor->posX && other.posY == actor->posY) {
        other.image->visible = true;
        return true;
    }
    if (!other.image->visible) return false;
    const TileEntityManager& tiles = world().tiles;
    const auto pixels = Geometry::line(actor->image->x, actor->image->y - EYE_HEIGHT, other.image->x,
                                       other.image->y - EYE_HEIGHT);
    Geometry::Coord last{-1, -1};
    // Neighbouring pixels mostly fall in the same cell, so a repeated cell is skipped. The flag
    // makes sure that the very first cell is tested whatever value `last` starts with.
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

// Walks the line of cells to the target. A wall or door blocks what lies behind it but can be seen
// itself, so a blocking cell at the end of the line counts as visible.
bool AI::canViewTile(const TileEntity& target) const {
    const TileEntityManager& tiles = world().tiles;
    const auto cells = Geometry::line(actor->posX, actor->posY, target.posX, target.posY);
    const std::size_t count = cells.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TileEntity* cell = tiles.getTileAt(cells[i].x, cells[i].y);
        bool blocks = cell && (!cell->walkable || isDoor(*cell));
        if (blocks && i + 1 == count) return true;
        // A blocking cell just before the target still lets a wall behind it be seen. With four
        // cells and a wall at index 2, the target at index 3 is visible if it is not walkable, and
        // hidden if it is floor.
        if (blocks && i + 2 == count) {
            const TileEntity* behind = tiles.getTileAt(cells[i + 1].x, cells[i + 1].y);
            if (behind && !behind->walkable) return true;
        }
        if (!cell || blocks) return false;
    }
    return true;
}

// A percentage: stepPause turns 50 into a factor of 1.5. Figures that are not heroes get 0, which
// leaves their speed as it is.
double AI::wisdom(const std::string& key) const {
    return actor->isHeroKind() ? world().party.wisdom(key) : 0;
}

bool AI::firstPathCellIsDoor() const {
    if (pathHelper->path.empty()) return false;
    const PathHelper::Cell& next = pathHelper->path.front();
    const TileEntity* cell = world().tiles.getTileAt(next.x, next.y);
    return cell && isDoor(*cell);
}

// Frames to wait after a step, 60 divided by the speed. Wisdom scales the base speed only and the
// buff is added afterwards: speed 2 with 50 percent wisdom and a bonus of 1 gives 4, so 15 frames
// before the later factors and the bounding.
int AI::stepPause() const {
    if (firstPathCellIsDoor()) return DOOR_STEP_SLEEP;
    const ActorBuffs& buffs = *actor->buffs;
    double bonus = buffs.activeAmount(ActorBuffs::SPEED);
    // While the party's speed buff runs, a pet takes the amount from its own buffs, whether or not
    // its own buff is active.
    if (actor->isPet() && world().party.buffActive(ActorBuffs::SPEED))
        bonus = buffs.amount(ActorBuffs::SPEED);
    double speed = actor->stats->moveSpeed * (1 + wisdom("moveSpeed") / 100);
    double delay = 60 / ActorStats::positiveSpeed(speed + bonus);
    // This amount multiplies the delay and not the speed, so a value above 1 slows the figure
    // down.
    if (buffs.isActive(ActorBuffs::MOVE_SPEED)) delay *= buffs.amount(ActorBuffs::MOVE_SPEED);
    if (world().settings.godPowers && (actor->isHeroKind() || actor->isPet())) delay *= BOOST_FACTOR;
    return ActorStats::boundedPause(delay);
}

// The attack pauses are the actor's own, from its stats and running buffs.
int AI::startAttackPause() const {
    return actor->windUpPause();
}

int AI::executeAttackPause() const {
    return actor->recoveryPause();
}

void AI::stepSleep() {
    actor->sleep = stepPause();
}

void AI::startAttackSleep() {
    actor->sleep = startAttackPause();
}

void AI::executeAttackSleep() {
    actor->sleep = executeAttackPause();
}
