#include "actors/ActorFinder.h"

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/Hero.h"
#include "world/PathHelper.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldPlayer.h"

namespace {

constexpr std::size_t NO_SCORE = 9999;
constexpr std::size_t CLOSE_LIMIT = 14;

}  // namespace

std::vector<std::shared_ptr<Actor>> ActorFinder::findAll(const std::string& type) const {
    WorldContext& world = actor->world();
    if (type == AI::TARGET_ENEMY) return world.figures.enemies.snapshot();
    if (type == "item") return world.figures.items.snapshot();
    std::vector<std::shared_ptr<Actor>> found;
    if (type != AI::TARGET_HERO) return found;
    for (const auto& hero : world.player.partyHeroes())
        if (hero && hero->active) found.push_back(hero);
    return found;
}

std::shared_ptr<Actor> ActorFinder::findClosestAI(const std::string& type, const std::string& module) {
    std::vector<std::shared_ptr<Actor>> candidates = findAll(type);
    actor->world().tiles.getPathMap({TileEntityManager::TILE_WALL, TileEntityManager::TILE_DOOR});
    std::shared_ptr<Actor> best;
    std::size_t bestScore = NO_SCORE;
    for (const auto& candidate : candidates) {
        if (candidate.get() == actor || candidate->dead || !candidate->hasModule(module)) continue;
        if (!actor->ai) break;
        std::size_t length = actor->ai->pathHelper->tryTarget(candidate.get()).size();
        if (length < 1 || length > CLOSE_LIMIT || length >= bestScore) continue;
        best = candidate;
        bestScore = length;
    }
    return best;
}
