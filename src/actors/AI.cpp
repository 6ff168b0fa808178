#include "actors/AI.h"

#include "world/PathHelper.h"

AI::AI(Actor* owner, std::string side)
    : actor(owner), targetType(std::move(side)), pathHelper(std::make_unique<PathHelper>(this)) {}

AI::~AI() = default;

void AI::clear() {
    pathHelper->clear();
}
