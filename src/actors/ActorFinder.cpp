#include "actors/ActorFinder.h"

#include "actors/AI.h"
#include "actors/Actor.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "player/Player.h"
#include "world/PathHelper.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

namespace {

constexpr int NO_SCORE = 9999;
constexpr std::size_t CLOSE_LIMIT = 14;

}  // namespace

std::vector<std::shared_ptr<Actor>> ActorFinder::findAll(const std::string& type) const {
    if (type == AI::TARGET_ENEMY) return director->spriteManager->enemies;
    if (type == "item") return director->spriteManager->items;
    std::vector<std::shared_ptr<Actor>> found;
    if (type != AI::TARGET_HERO) return found;
    for (const auto& hero : director->player->heroes)
        if (hero && hero->active) found.push_back(hero);
    return found;
}

std::shared_ptr<Actor> ActorFinder::findClosestAI(const std::string& type, const std::string& module) {
    std::vector<std::shared_ptr<Actor>> candidates = findAll(type);
    director->tileManager->getPathMap({TileEntityManager::TILE_WALL, TileEntityManager::TILE_DOOR});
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
