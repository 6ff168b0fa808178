/*
 * Drives an actor's decisions as a state machine: a wake-up that passes the checks runs the module
 * steps around one handler picked by the state text. Searching lets the target choice fill in
 * target, goal and state; later wake-ups walk the path cell by cell or strike, and go back to
 * searching when that stalls. lastStep and lastAttack count frames, while lastSearch, fleeCd and
 * rangeCd count wake-ups, so their limits are in different units. Calls into the actor can change
 * state, goal and path, so the code looks at them again afterwards.
 */
#include "actors/AI.h"

#include <algorithm>

#include "actors/AIModules.h"
#include "actors/AINext.h"
#include "actors/AITargets.h"
#include "actors/AIView.h"
#include "actors/Actor.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Message.h"
#include "base/Random.h"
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

// Applied to the pause, not the speed: a pause of 20 becomes 10.
constexpr double BOOST_FACTOR = 0.5;

AI::Cell cellOf(const Actor& figure) {
    return {figure.posX, figure.posY};
}

}  // namespace

// The members are built in the order the class declares them, so next must stay declared before
// targets, which is handed a reference to it.
AI::AI(Actor* owner, std::string side)
    : actor(owner),
      pathHelper(std::make_unique<PathHelper>(this)),
      targetType(std::move(side)),
      view(std::make_unique<AIView>(*this)),
      next(std::make_unique<AINext>(*this)),
      targets(std::make_unique<AITargets>(*this, *next)),
      moduleSteps(std::make_unique<AIModules>(*this)) {}

// Defined here because the header only forward-declares the owned parts, and unique_ptr needs
// their full types to delete them.
AI::~AI() = default;

WorldContext& AI::world() const {
    return actor->world();
}

void AI::update() {
    if (world().hud.dialogueRunning()) return;
    ++lastStep;
    ++lastAttack;
}

// A dialogue stops decisions everywhere but in the hub, where figures keep walking while the frame
// counters stand still.
bool AI::mayDecide() const {
    const WorldContext& here = world();
    if (here.hud.dialogueRunning() && here.state != WorldContext::STATE_HUB) return false;
    if (here.state == WorldContext::STATE_PAUSE) return false;
    if (actor->buffs &&
        (actor->buffs->isActive(ActorBuffs::STONE) || actor->buffs->isActive(ActorBuffs::EATEN)))
        return false;
    return true;
}

void AI::wakeUp() {
    if (!mayDecide()) return;
    // Held for the decision: a pick-up, a hit or a floor change may take the actor off the map.
    std::shared_ptr<SpriteEntity> keepAlive = actor->shared_from_this();
    actor->knockbackBounce();
    // Counts wake-ups since the last target choice, which sets it back to 0; the move, flee and
    // step code use it to give up on an old goal.
    ++lastSearch;
    skipFloor();
    if (fleeCd > 0) --fleeCd;
    if (rangeCd > 0) --rangeCd;
    // More than 2 means the condition is first reported with three opponents around the hero.
    if (actor->isHeroKind() && actor->finder && actor->finder->findSurroundingOpponents(2).size() > 2)
        static_cast<Hero&>(*actor).conditionReached("surround");
    crowding();
    moduleSteps->loveStep();
    moduleSteps->followStep();
    // Stored after the follow step and before the handler moves the actor, so a follower that
    // reads it heads for the cell its leader is leaving.
    prevStep = cellOf(*actor);
    handleState();
    moduleSteps->rangeStep();
}

// Both counters must pass the limit, so a step or a blow within the last 1000 frames keeps the
// hero on the floor. Followers are left out, as they depend on their leader for progress.
void AI::skipFloor() {
    if (lastStep <= SKIP_FRAMES || lastAttack <= SKIP_FRAMES) return;
    if (!actor->isHeroKind() || targetType != TARGET_ENEMY) return;
    if (world().state != WorldContext::STATE_DUNGEON || hasModule("follow")) return;
    speak(SKIP_FLOOR);
    world().areas.nextFloor();
}

void AI::crowding() {
    TileEntity* cell = actor->onCell() ? actor->currentTile() : nullptr;
    if (!cell) return;
    bool crowded = cell->contains(targetType, actor);
    // A loner also gives way to any other living figure with an AI, whichever side it is on.
    if (!crowded && hasModule("loner")) {
        for (const std::shared_ptr<SpriteEntity>& figure : cell->sprites) {
            auto* other = dynamic_cast<Actor*>(figure.get());
            if (other && other != actor && other->ai && !other->dead) {
                crowded = true;
                break;
            }
        }
    }
    if (crowded) actor->moveRandom();
}

// Modules, side and targetting stay as they are, so the actor starts again with the same
// behaviour.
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

void AI::addModules(const std::string& list) {
    std::size_t begin = 0;
    // The bound includes list.size() so that the last part is handled by the same code; begin then
    // becomes size + 1 and ends the loop. With "love*range" the parts start at 0 and 5, and begin
    // ends at 11. Empty parts are skipped.
    while (begin <= list.size()) {
        std::size_t end = list.find('*', begin);
        if (end == std::string::npos) end = list.size();
        if (end > begin) addModule(list.substr(begin, end - begin));
        begin = end + 1;
    }
}

bool AI::hasModule(const std::string& name) const {
    return std::find(modules.begin(), modules.end(), name) != modules.end();
}

// Runs one branch per call, so a state set here is normally acted on at the next wake-up; "init"
// therefore costs one wake-up before the first search.
void AI::handleState() {
    if (state == STATE_INIT)
        setState(STATE_SEARCH);
    else if (state == STATE_IDLE)
        handleIdle();
    else if (state == STATE_SEARCH)
        handleSearch();
    else if (state == STATE_MOVE)
        handleMove();
    else if (state == STATE_FLEE)
        handleFlee();
    else if (state == STATE_ATTACK) {
        if (!tryAttack()) setState(STATE_SEARCH);
    } else if (state == STATE_NEXT)
        next->handle();
}

// More than a query: with a finder present it restarts lastSearch, replaces attackTarget and
// moveTarget and may change the state.
std::shared_ptr<Actor> AI::getTarget(const std::string& type) {
    return targets->getTarget(type);
}

bool AI::canView(const Actor& other) const {
    return view->canView(other);
}

bool AI::canViewTile(const TileEntity& cell) const {
    return view->canViewTile(cell);
}

void AI::handleIdle() {
    if (targetType == TARGET_HERO || actor->isPet()) actor->moveRandom();
    stepSleep();
    double intelligence = actor->stats ? actor->stats->intelligence : 0;
    // An intelligence of 0, also used when there are no stats, leaves idle at once; any other
    // value has to win the draw, so a low one idles longer.
    if (intelligence == 0 || world().random.random() < intelligence) setState(STATE_SEARCH);
}

// The target choice has already set the state; only the path is prepared here, and none is needed
// to the actor's own cell.
void AI::handleSearch() {
    std::shared_ptr<Actor> chosen = getTarget(targetType);
    if (chosen && (chosen->posX != actor->posX || chosen->posY != actor->posY))
        moveTo(chosen->posX, chosen->posY);
}

// Callers must have checked moveTarget. It is tested again after the step, because the step can
// attack or pick up and so start a new search that clears it.
void AI::walkToGoal() {
    moveTo(moveTarget->first, moveTarget->second);
    step();
    if (moveTarget && *moveTarget == cellOf(*actor)) moveTarget.reset();
}

void AI::handleMove() {
    std::shared_ptr<Actor> chosen = target();
    if (chosen && canAttack(*chosen)) {
        // Only the state changes; the blow starts at the next wake-up.
        setState(STATE_ATTACK);
    } else if (moveTarget && lastSearch < 5) {
        // With a goal set and lastSearch at 0, the wake-ups numbered 1 to 4 may walk and the fifth
        // searches again, so a moving target is not chased to an old cell.
        world().tiles.getPathMap(TileEntityManager::wallsOnly());
        walkToGoal();
    } else if (lastSearch > 2) {
        setState(STATE_SEARCH);
    }
}

void AI::handleFlee() {
    if (moveTarget && lastSearch < 20) {
        // Renewed on each flight step, so the cooldown really runs down only once the flight is
        // over.
        fleeCd = FLEE_COOLDOWN;
        walkToGoal();
    } else {
        setState(STATE_SEARCH);
    }
}

bool AI::moveTo(int x, int y) {
    const TileEntity* cell = world().tiles.getTileAt(x, y);
    if (!cell || !cell->walkable) return false;
    return pathHelper->setPathToPos(x, y);
}

void AI::step() {
    // A reference to the helper's own path, so changes made to it during the move show up here;
    // the first cell is copied because its entry may be erased.
    auto& path = pathHelper->path;
    // Returns before any sleep is set, so the actor's pause is left as it was.
    if (path.empty() || hasModule("stationary")) return;
    prevStep = cellOf(*actor);
    const PathHelper::Cell first = path.front();
    if (first.x != actor->posX || first.y != actor->posY) {
        if (actor->moveTo(first.x, first.y)) {
            lastStep = 0;
            // A door or a random step on the way may have cleared the path already.
            if (!path.empty() && path.front() == first) path.erase(path.begin());
        } else {
            setState(STATE_SEARCH);
        }
    } else {
        // The path starts on the actor's own cell, so that entry is dropped and the turn goes to
        // an attack instead of a step.
        path.erase(path.begin());
        tryAttack();
    }
    // After the second wake-up a walk without a target, or with fewer than three cells left, is
    // given up for a fresh search.
    if (lastSearch > 2 && (state == STATE_MOVE || state == STATE_NEXT) && (!target() || path.size() < 3))
        setState(STATE_SEARCH);
    stepSleep();
}

bool AI::tryAttack() {
    std::shared_ptr<Actor> chosen = target();
    if (chosen && chosen->isFloorItem() && chosen->posX == actor->posX && chosen->posY == actor->posY) {
        if (actor->isHeroKind())
            static_cast<Hero&>(*actor).pickUpItemAt(actor->posX, actor->posY);
        else if (actor->isMonster())
            static_cast<Enemy&>(*actor).pickUpItemAt(actor->posX, actor->posY);
        // The state must be "search" before the nested wake-up, so that the actor picks its next
        // goal at once instead of trying the collected item again.
        setState(STATE_SEARCH);
        wakeUp();
        return true;
    }
    if (chosen && !chosen->isFloorItem() && !chosen->dead) {
        if (!canAttack(*chosen)) return false;
        // A blow counts as progress too, which holds back the floor skip.
        lastStep = 0;
        // Two calls make one attack: the first winds up, and a later one, with attacking set,
        // lands the blow and chooses a target anew.
        if (actor->attacking) {
            lastAttack = 0;
            actor->executeAttack();
            getTarget(targetType);
        } else {
            actor->startAttack(chosen);
        }
        return true;
    }
    // Also reached for a floor item on another cell: the item is dropped as target, but moveTarget
    // still leads to it.
    attackTarget.reset();
    return false;
}

bool AI::canAttack(Actor& other) {
    std::shared_ptr<Actor> cached = ableToAttack.lock();
    // Skips the path search for the cached target if it has stood still longer than this actor.
    // With lastStep 30 against 12 here the answer is reused; with 12 against 30 reach is measured
    // again.
    if (cached.get() == &other && !other.dead && other.ai && other.ai->lastStep > lastStep) return true;
    if (other.isFloorItem() || !actor->stats) return false;
    // Reach is measured in path cells, not in a straight line, so a target behind a wall can be
    // out of range though close by.
    int length = static_cast<int>(pathHelper->tryPathTo(other.posX, other.posY).size());
    if (length > actor->stats->range || !canView(other)) return false;
    ableToAttack = std::static_pointer_cast<Actor>(other.shared_from_this());
    return true;
}

void AI::speak(const std::string& text) {
    if (!actor->image || !actor->bodyImage) return;
    double x = actor->image->x + actor->bodyImage->width() / 2 - 10;
    double y = actor->image->y - actor->bodyImage->height() + 5;
    Message::make(world(), text, x, y, 24, SPEAK_FRAMES, Message::COLOR_WHITE, false);
}

// A percentage for heroes; other figures get 0, which leaves their values unchanged.
double AI::wisdom(const std::string& key) const {
    return actor->isHeroKind() ? world().party.wisdom(key) : 0;
}

bool AI::firstPathCellIsDoor() const {
    if (pathHelper->path.empty()) return false;
    const PathHelper::Cell& next = pathHelper->path.front();
    const TileEntity* cell = world().tiles.getTileAt(next.x, next.y);
    return cell && cell->type == TileEntityManager::TILE_DOOR;
}

// Needs buffs and stats to be present, except before a door, where the fixed pause applies.
// Otherwise speed 2 with wisdom 50 gives 2 * 1.5 = 3 and a pause of 60 / 3 = 20, as long as the
// two limiting helpers leave it alone.
int AI::stepPause() const {
    if (firstPathCellIsDoor()) return DOOR_STEP_SLEEP;
    const ActorBuffs& buffs = *actor->buffs;
    double bonus = buffs.activeAmount(ActorBuffs::SPEED);
    if (actor->isPet() && world().party.buffActive(ActorBuffs::SPEED))
        bonus = buffs.amount(ActorBuffs::SPEED);
    double speed = actor->stats->moveSpeed * (1 + wisdom("moveSpeed") / 100);
    double delay = 60 / ActorStats::positiveSpeed(speed + bonus);
    // This buff scales the pause itself, so an amount above 1 slows the actor down.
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
