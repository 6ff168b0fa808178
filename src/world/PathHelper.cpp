/*
 * Turns the shared search's route into steps to walk, and remembers the target before searching,
 * so an unreachable cell isn't searched for again on each call.
 */
#include "world/PathHelper.h"

#include "actors/AI.h"
#include "actors/Actor.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"

PathHelper::PathHelper(AI* owner) : ai(owner), pathFinder(&owner->actor->world().pathFinder) {}

void PathHelper::clear() {
    path.clear();
    lastPathPos = {0, 0};
}

bool PathHelper::setPathToPos(int x, int y) {
    Cell target{x, y};
    if (target == lastPathPos) return false;
    lastPathPos = target;
    path = tryPathTo(x, y);
    return !path.empty();
}

PathHelper::Path PathHelper::tryPathTo(int x, int y) {
    const Actor& actor = *ai->actor;
    Path found = pathFinder->getPath({actor.posX, actor.posY}, {x, y});
    if (found.empty()) return found;
    // From (2, 2) to (4, 2) the search gives (2, 2), (3, 2); the walk becomes (3, 2), (4, 2).
    found.erase(found.begin());
    found.push_back({x, y});
    return found;
}

PathHelper::Path PathHelper::tryTarget(const SpriteEntity* target) {
    if (!target) return {};
    return tryPathTo(target->posX, target->posY);
}
