/*
 * Finds figures, doors and cells for one actor. The distance queries gather candidates, call
 * `spread` once to load a path map and measure from the actor's cell, then read each length
 * through lengthTo, mostly inside `rank`. `spread` must therefore come before lengthTo, and
 * spreadReady records whether the last one really measured. Other queries read rosters, stored
 * references or neighbouring cells without path lengths. Finding nothing is a normal result: null,
 * an empty list or optional, or the actor's own cell for a drop.
 */
#include "actors/ActorFinder.h"

#include <algorithm>

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "world/LevelManager.h"
#include "world/Pathfinder.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"

namespace {

bool pictureVisible(const Actor& figure) {
    return figure.image && figure.image->visible;
}

}  // namespace

ActorFinder::ActorFinder(Actor* owner) : actor(owner) {}

WorldContext& ActorFinder::world() const {
    return actor->world();
}

// Nothing is searched here: the level info holds weak references, so a figure that no longer
// exists gives null, as does a type other than hero or enemy.
ActorFinder::ActorPtr ActorFinder::findLowestHealth(const std::string& type) const {
    const LevelInfo& info = *world().level.levelInfo;
    if (type == TYPE_HERO) return info.currentLowestHealthHero.lock();
    if (type == TYPE_ENEMY) return info.currentLowestHealthEnemy.lock();
    return nullptr;
}

// Keeps the party order and skips empty slots. Without livingOnly dead heroes stay in, and the
// distance queries drop them while scoring.
std::vector<ActorFinder::ActorPtr> ActorFinder::activeRoster(bool livingOnly) const {
    std::vector<ActorPtr> list;
    for (const std::shared_ptr<Hero>& hero : world().party.partyHeroes())
        if (hero && hero->active && (!livingOnly || !hero->dead)) list.push_back(hero);
    return list;
}

std::vector<ActorFinder::ActorPtr> ActorFinder::findAll(const std::string& type) const {
    if (type == TYPE_HERO) return activeRoster(false);
    if (type == TYPE_ENEMY) return world().figures.enemies.snapshot();
    if (type == TYPE_ITEM) return world().figures.items.snapshot();
    return {};
}

// Monsters and items are counted without building a list. Heroes are counted through the active
// roster, the dead included; an unknown type gives 0.
std::size_t ActorFinder::countAll(const std::string& type) const {
    if (type == TYPE_ENEMY) return world().figures.enemies.size();
    if (type == TYPE_ITEM) return world().figures.items.size();
    return findAll(type).size();
}

ActorFinder::ActorPtr ActorFinder::findId(const std::string& id) const {
    const auto& monsters = world().figures.enemies.snapshot();
    // Walks from the end, so the last figure in the list wins when several share an id. The object
    // check comes first because a field can only be asked of an object.
    for (auto it = monsters.rbegin(); it != monsters.rend(); ++it)
        if ((*it)->data.is_object() && (*it)->data.value("id", "") == id) return *it;
    return nullptr;
}

// Loads the map where doors are passable or the one where they block. With `needed` false the map
// is still loaded but nothing is measured, and lengthTo then answers 0 for each cell.
void ActorFinder::spread(bool doorsPass, bool needed) {
    TileEntityManager& tiles = world().tiles;
    if (doorsPass)
        tiles.getPathMap(TileEntityManager::wallsOnly());
    else
        tiles.getPathMap(TileEntityManager::wallsAndDoors());
    spreadReady = needed;
    if (needed) world().pathFinder.spreadFrom({actor->posX, actor->posY});
}

int ActorFinder::lengthTo(int x, int y) const {
    // Callers treat lengths below 1 as no usable path, so 0 never wins.
    return spreadReady ? world().pathFinder.lengthTo({x, y}) : 0;
}

// The lowest score wins, and the first one on a tie: scores of 7, 4 and 4 pick the second
// candidate. A candidate is ruled out by scoring NO_SCORE, and if all are, the result is null.
template <typename List>
ActorFinder::ActorPtr ActorFinder::rank(const List& candidates, const std::function<int(const Actor&)>& score,
                                        const std::function<bool(const Actor&, int)>& stop) const {
    ActorPtr winner;
    int best = NO_SCORE;
    for (const auto& candidate : candidates) {
        if (!candidate) continue;
        int value = score(*candidate);
        if (value < best) {
            best = value;
            winner = candidate;
        }
        // Tested after the candidate was compared, so the one that ends the walk can itself be the
        // winner.
        if (stop && stop(*candidate, value)) break;
    }
    return best < NO_SCORE ? winner : nullptr;
}

// The first room that lists the candidate decides. A figure that belongs to no room counts as not
// hidden.
bool ActorFinder::hiddenInUnopenedRoom(const Actor& candidate) const {
    for (const std::unique_ptr<Room>& room : world().level.roomList)
        for (const std::weak_ptr<Actor>& member : room->population)
            if (member.lock().get() == &candidate) return !room->opened;
    return false;
}

ActorFinder::ActorPtr ActorFinder::findClosest(const std::string& type) {
    SpriteEntityManager& figures = world().figures;
    const SafeList<Actor>* list = nullptr;
    if (type == TYPE_HERO)
        list = &figures.heroes;
    else if (type == TYPE_ENEMY)
        list = &figures.enemies;
    else if (type == TYPE_ITEM)
        list = &figures.items;
    else
        return nullptr;
    // Held for the walk: the lists are not changed by the queries, but the candidates' checks
    // may read lists that change later in the frame.
    std::vector<ActorPtr> candidates;
    candidates.reserve(list->size());
    // While other monsters are about, "unique" ones are passed over; ActorDamage lets them take no
    // damage during that time.
    const bool manyMonsters = figures.enemies.size() > 1;
    for (const ActorPtr& candidate : *list) {
        if (!candidate || candidate.get() == actor) continue;
        if (type == TYPE_HERO) {
            // The kind is checked before the cast, since the list holds plain actors and reading a
            // hero's field on another kind would be undefined.
            if (candidate->isHeroKind() && !static_cast<const Hero&>(*candidate).active) continue;
        } else if (type == TYPE_ITEM) {
            if (candidate->isFloorItem() && static_cast<const Item&>(*candidate).pickedUp) continue;
        } else if (type == TYPE_ENEMY) {
            if (candidate->dead) continue;
            if (manyMonsters && candidate->hasModule("unique")) continue;
            // An enemy without a visible picture still counts if it is a monster and its room, if
            // it has one, is open.
            if (!pictureVisible(*candidate) && (!candidate->isMonster() || hiddenInUnopenedRoom(*candidate)))
                continue;
        }
        candidates.push_back(candidate);
    }
    spread(false, !candidates.empty());
    if (candidates.empty()) return nullptr;
    auto score = [this](const Actor& candidate) {
        if (candidate.dead) return NO_SCORE;
        int length = lengthTo(candidate.posX, candidate.posY);
        return length >= 1 ? length : NO_SCORE;
    };
    // The first living candidate within CLOSE_STOP ends the walk, so a slightly nearer one later
    // in the list may be missed in exchange for fewer lookups.
    auto stop = [](const Actor& candidate, int value) { return !candidate.dead && value <= CLOSE_STOP; };
    return rank(candidates, score, stop);
}

ActorFinder::ActorPtr ActorFinder::findClosestRanged(const std::string& type) {
    std::vector<ActorPtr> candidates = findAll(type == TYPE_HERO ? TYPE_HERO : TYPE_ENEMY);
    if (type != TYPE_HERO && type != TYPE_ENEMY) return nullptr;
    spread(false);
    // Only visible, living figures with a range above 1 count, and only up to NEAR_LIMIT steps
    // away; farther ones score as if unreachable.
    return rank(candidates, [this](const Actor& candidate) {
        if (candidate.dead || !pictureVisible(candidate) || !candidate.stats || candidate.stats->range <= 1)
            return NO_SCORE;
        int length = lengthTo(candidate.posX, candidate.posY);
        return length >= 1 && length <= NEAR_LIMIT ? length : NO_SCORE;
    });
}

ActorFinder::ActorPtr ActorFinder::findClosestAI(const std::string& type, const std::string& module) {
    if (type != TYPE_HERO && type != TYPE_ENEMY) return nullptr;
    std::vector<ActorPtr> candidates = findAll(type);
    // Among heroes the actor itself is left out, so one with the "redirect" module does not find
    // itself when it is hit.
    if (type == TYPE_HERO)
        std::erase_if(candidates, [this](const ActorPtr& candidate) { return candidate.get() == actor; });
    spread(false);
    return rank(candidates, [this, &module](const Actor& candidate) {
        if (candidate.dead || !candidate.hasModule(module)) return NO_SCORE;
        int length = lengthTo(candidate.posX, candidate.posY);
        return length >= 1 && length <= NEAR_LIMIT ? length : NO_SCORE;
    });
}

ActorFinder::ActorPtr ActorFinder::findClosestWearer(const std::string& itemId) {
    std::vector<ActorPtr> candidates = activeRoster(false);
    spread(false);
    // The order of the checks matters: the cast to Hero is valid only once isHeroKind has said
    // yes. Unlike the module search, this one has no distance limit.
    return rank(candidates, [this, &itemId](const Actor& candidate) {
        if (&candidate == actor || candidate.dead || !pictureVisible(candidate) || !candidate.isHeroKind() ||
            !static_cast<const Hero&>(candidate).isWearing(itemId))
            return NO_SCORE;
        int length = lengthTo(candidate.posX, candidate.posY);
        return length >= 1 ? length : NO_SCORE;
    });
}

std::optional<ActorFinder::Cell> ActorFinder::findClosestDoor() {
    std::vector<Cell> doors;
    for (const std::unique_ptr<Room>& room : world().level.roomList)
        for (const Cell& door : room->doors) doors.push_back(door);
    // Doors must be passable on this map, since the doors themselves are the cells to reach.
    spread(true, !doors.empty());
    if (doors.empty()) return std::nullopt;
    std::optional<Cell> winner;
    int best = NO_SCORE;
    for (const Cell& door : doors) {
        int length = lengthTo(door.x, door.y);
        int value = length >= 1 ? length : NO_SCORE;
        if (value < best) {
            best = value;
            winner = door;
        }
        // A door within DOOR_STOP is near enough to end the search, even if a later one is nearer.
        if (length >= 1 && length <= DOOR_STOP) break;
    }
    return winner;
}

ActorFinder::ActorPtr ActorFinder::findHighestDPS(const std::string& type) {
    std::vector<ActorPtr> candidates;
    if (type == TYPE_HERO) {
        candidates = activeRoster(true);
    } else if (type == TYPE_ENEMY) {
        for (const ActorPtr& monster : world().figures.enemies)
            if (monster && !monster->dead && pictureVisible(*monster)) candidates.push_back(monster);
    } else {
        return nullptr;
    }
    // The map is loaded as for the other queries; the ranking reads no path.
    world().tiles.getPathMap(TileEntityManager::wallsAndDoors());
    ActorPtr winner;
    // Starts at 0 with a strict comparison, so a figure with no damage output is never returned
    // and the first wins a tie: 5, 9, 9 picks the second.
    double best = 0;
    for (const ActorPtr& candidate : candidates) {
        double value = candidate->getDPS();
        if (value > best) {
            best = value;
            winner = candidate;
        }
    }
    return winner;
}

std::vector<ActorFinder::ActorPtr> ActorFinder::findSurroundingOpponents(int radius) const {
    std::vector<ActorPtr> found;
    TileEntity* cell = actor->onCell() ? actor->currentTile() : nullptr;
    // The actor needs its own AI here, because addOpponentsOn compares target types with it.
    if (!cell || !actor->ai) return found;
    TileEntityManager& tiles = *cell->manager;
    // Columns and rows where nobody stands hold no cell with figures.
    for (int i = -radius; i <= radius; ++i) {
        if (!tiles.figuresInColumn(cell->posX + i)) continue;
        for (int j = -radius; j <= radius; ++j) {
            if (!tiles.figuresInRow(cell->posY + j)) continue;
            // The actor's own cell is left out, so a radius of 1 looks at up to eight cells and a
            // radius of 2 at up to 24.
            TileEntity* near = i != 0 || j != 0 ? tiles.getTileAt(cell->posX + i, cell->posY + j) : nullptr;
            if (near && !near->sprites.empty()) addOpponentsOn(*near, found);
        }
    }
    return found;
}

// Copied first, as a look may move figures between cells.
void ActorFinder::addOpponentsOn(const TileEntity& near, std::vector<ActorPtr>& found) const {
    TileEntity::Figures standing = near.sprites;
    for (const std::shared_ptr<SpriteEntity>& figure : standing) {
        auto other = std::dynamic_pointer_cast<Actor>(figure);
        if (!other || !pictureVisible(*other) || other->dead || !other->ai) continue;
        // Figures that hunt the same type are on the same side.
        if (other->ai->targetType == actor->ai->targetType) continue;
        // The view is asked from the other figure, so the result holds opponents that can see this
        // actor, not those it can see.
        if (other->ai->canView(*actor)) found.push_back(other);
    }
}

ActorFinder::ActorPtr ActorFinder::findBuffed(const std::string& buff) const {
    const auto& roster = world().party.partyHeroes();
    // Walks the party from the end, so the last living, active hero with the buff is returned.
    for (auto it = roster.rbegin(); it != roster.rend(); ++it) {
        const std::shared_ptr<Hero>& hero = *it;
        if (hero && hero->active && !hero->dead && hero->buffs && hero->buffs->isActive(buff)) return hero;
    }
    return nullptr;
}

ActorFinder::Cell ActorFinder::findDropCell() const {
    const TileEntityManager& tiles = world().tiles;
    std::vector<Cell> free;
    for (int column = -1; column <= 1; ++column)
        for (int row = -1; row <= 1; ++row) {
            if (column == 0 && row == 0) continue;
            const TileEntity* cell = tiles.getTileAt(actor->posX + column, actor->posY + row);
            // Cells missing from the map or not walkable are dropped. What lies on a cell is not
            // looked at.
            if (cell && cell->walkable) free.push_back(Cell{actor->posX + column, actor->posY + row});
        }
    // With no free neighbour the actor's own cell is used, which also keeps the random pick below
    // from getting an empty list.
    if (free.empty()) return Cell{actor->posX, actor->posY};
    return *world().random.rndArray(free);
}
