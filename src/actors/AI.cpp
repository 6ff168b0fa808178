#include "actors/AI.h"

#include <algorithm>

#include "actors/Actor.h"
#include "actors/Message.h"
#include "platform/engine/Container.h"
#include "world/PathHelper.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"

AI::AI(Actor* owner, std::string side)
    : actor(owner), targetType(std::move(side)), pathHelper(std::make_unique<PathHelper>(this)) {}

AI::~AI() = default;

void AI::update() {
    ++lastStep;
    ++lastAttack;
}

void AI::wakeUp() {}

void AI::clear() {
    pathHelper->clear();
    prevStep.reset();
    moveTarget.reset();
    attackTarget.reset();
    ableToAttack.reset();
    lastStep = 0;
    lastAttack = 0;
    setState(STATE_INIT);
}

void AI::setState(const std::string& newState) {
    state = newState;
}

void AI::addModule(const std::string& name) {
    if (!hasModule(name)) modules.push_back(name);
}

bool AI::hasModule(const std::string& name) const {
    return std::find(modules.begin(), modules.end(), name) != modules.end();
}

bool AI::moveTo(int x, int y) {
    TileEntity* cell = actor->world().tiles.getTileAt(x, y);
    if (!cell || !cell->walkable) return false;
    return pathHelper->setPathToPos(x, y);
}

bool AI::canViewTile(const TileEntity& cell) const {
    (void)cell;
    return true;
}

void AI::speak(const std::string& text) {
    double x = actor->image->x + actor->bodyImage->width() / 2 - 10;
    double y = actor->image->y - actor->bodyImage->height() + 5;
    Message::make(actor->world(), text, x, y, 24, 60, Message::COLOR_WHITE, false);
}
