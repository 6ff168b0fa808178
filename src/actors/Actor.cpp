/*
 * Runs a figure on the map frame by frame and carries out its steps, shots, flight and lifting of
 * fog. Each update counts the timers down, lets the behaviour decide once `sleep` has run out, and
 * then moves the picture and checks that a wind-up still has a target in range. The attack cycle
 * and the damage rules sit in two helper objects, to which the short methods here pass their
 * calls. `sleep`, `attacking` and the behaviour's attack target are the state that ties these
 * parts together. The behaviour may be null, so code that uses it tests for that first.
 */
#include "actors/Actor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "actors/AI.h"
#include "actors/ActorAnimation.h"
#include "actors/ActorAttack.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorDamage.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Bullet.h"
#include "actors/Effect.h"
#include "actors/Item.h"
#include "actors/LifeBar.h"
#include "actors/Message.h"
#include "actors/Speech.h"
#include "base/BulletPool.h"
#include "base/DelayClock.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldSound.h"

namespace {

constexpr const char* MODULE_STATIC = "static";
constexpr const char* MODULE_FLEE = "flee";
constexpr const char* SIDE_NONE = "";

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string upperCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

Actor::Actor(SpriteEntityManager* owner, std::string textureName, int column, int row)
    : SpriteEntity(owner, std::move(textureName), column, row),
      lifeBar(std::make_unique<LifeBar>(this)),
      stats(std::make_unique<ActorStats>(this)),
      buffs(std::make_unique<ActorBuffs>(this)),
      animation(std::make_unique<ActorAnimation>(this)),
      finder(std::make_unique<ActorFinder>(this)),
      attackCycle(std::make_unique<ActorAttack>(*this)),
      damageRules(std::make_unique<ActorDamage>(*this)) {
    // A random first pause spreads out the first decisions of figures created in the same frame.
    sleep = static_cast<int>(world().random.rndInt(0, 100));
}

Actor::~Actor() = default;

void Actor::joinMap() {
    SpriteEntity::joinMap();
    moveTo(posX, posY);
    // A refused placing step (a fogged or crowded cell) still leaves the figure on the list
    // of the cell it stands on, so that taps and searches of that cell find it.
    if (!onCell()) addTo(posX, posY);
}

// Works only once a shared_ptr owns the actor, so it must not be called from a constructor.
std::shared_ptr<Actor> Actor::self() {
    return std::static_pointer_cast<Actor>(shared_from_this());
}

const std::string& Actor::targetType() const {
    // The empty name is static because the method returns a reference, which must stay valid for a
    // figure without a behaviour.
    static const std::string none = SIDE_NONE;
    return ai ? ai->targetType : none;
}

bool Actor::onMonsterSide() const {
    return ai && ai->targetType == AI::TARGET_HERO;
}

bool Actor::hasModule(const std::string& module) const {
    return ai && ai->hasModule(module);
}

std::string Actor::monsterTexture(const nlohmann::json& row) {
    return "enemies/" + row.value("dungeon", "") + "/" + row.value("id", "");
}

// The order matters: the behaviour must exist before modules can be added to it, and the stats
// must be loaded before life is taken from them.
void Actor::takeMonsterRow(const nlohmann::json& row, const char* side) {
    data = row;
    ai = std::make_unique<AI>(this, side);
    const auto modules = row.find("ai");
    if (modules != row.end() && modules->is_string()) ai->addModules(modules->get<std::string>());
    stats->loadData(row);
    lifeMax = life = stats->health;
}

void Actor::leaveList(SafeList<Actor>& list) {
    list.remove(this);
}

// A monster that hunts "hero" stands against "enemy" but not against "hero". The dead and figures
// without a behaviour stand against no side.
bool Actor::standsAgainst(const std::string& side) const {
    return !dead && ai && ai->targetType != side;
}

bool Actor::underHand() {
    return takeHandBlow(1);
}

bool Actor::takeHandBlow(double toughness) {
    return damageRules->takeHandBlow(toughness);
}

void Actor::addTo(int column, int row) {
    SpriteEntity::addTo(column, row);
    if (ai) ai->clear();
    if (lifeBar) lifeBar->addTo();
}

// Tries a step in a fixed order: the "static" refusal, then a door, then the move itself. With
// `force` a static figure can be moved too, and the flag is passed on to the base step.
bool Actor::moveTo(int column, int row, bool force) {
    if (!force && hasModule(MODULE_STATIC)) return false;
    WorldContext& w = world();
    TileEntity* cell = w.tiles.getTileAt(column, row);
    if (cell && cell->room && cell->type == TileEntityManager::TILE_DOOR &&
        w.state != WorldContext::STATE_MENU) {
        // A pet is turned away here, before the door opens and before its wind-up is cleared, and
        // it gets no random step in exchange.
        if (isPet()) return false;
        // Opening replaces the door cell; `cell` is not used after this.
        cell->room->open();
        // The floor has just changed, so the behaviour waits DOOR_WAIT frames and then searches
        // again instead of following its old plan.
        if (ai) {
            sleep = DOOR_WAIT;
            ai->setState(AI::STATE_SEARCH);
        }
        w.sound.sfx("door", 0.5);
        if (liftsFog()) updateLOS();
    }
    // Cleared before the step is tried, so even a refused step breaks off a wind-up.
    attacking = false;
    if (!SpriteEntity::moveTo(column, row, force)) {
        // moveRandom calls moveTo again. The two cannot call each other without end, because
        // moveRandom sets its counter to 0 before it steps and refuses while the counter is low.
        moveRandom();
        return false;
    }
    if (ai) ai->lastStep = 0;
    return true;
}

// Tries random neighbours until one is free. After each failed try there is an even chance of
// giving up, so a boxed-in figure does not loop forever. Giving up leaves the counter alone, and
// the next call may try again at once.
void Actor::moveRandom() {
    if (lastMoveRandom <= RANDOM_STEP_GAP) return;
    static constexpr int STEPS[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    WorldContext& w = world();
    Random& utils = w.random;
    while (true) {
        const int* step = STEPS[utils.rndIndex(4)];
        int column = posX + step[0];
        int row = posY + step[1];
        TileEntity* cell = w.tiles.getTileAt(column, row);
        if (cell && cell->walkable && !cell->contains(targetType(), this)) {
            // Must be reset before the step: if that step is refused, the nested moveRandom then
            // returns immediately.
            lastMoveRandom = 0;
            // `ai` is still read after the step, so the actor must not be destroyed during it.
            auto keepAlive = shared_from_this();
            moveTo(column, row);
            if (ai) ai->clear();
            return;
        }
        if (utils.random() >= 0.5) return;
    }
}

int Actor::windUpPause() const {
    return attackCycle->windUpPause();
}

int Actor::recoveryPause() const {
    return attackCycle->recoveryPause();
}

void Actor::startAttack(const std::shared_ptr<Actor>& target) {
    attackCycle->startAttack(target);
}

void Actor::executeAttack() {
    attackCycle->executeAttack();
}

void Actor::stun(bool speak) {
    attackCycle->stun(speak);
}

void Actor::knockback(Actor* target, int cells) {
    attackCycle->knockback(target, cells);
}

void Actor::knockedBack(std::pair<int, int> direction, int cells) {
    attackCycle->knockedBack(direction, cells);
}

void Actor::knockbackBounce() {
    attackCycle->knockbackBounce();
}

// The actor's own picture is put on the target's place just for the length of the shot and then
// put back. `x` and `y`, from which updateGraphics places the picture, stay untouched. An unknown
// pattern returns before anything has moved.
void Actor::volleyFrom(Actor& target, const std::string& picture, const std::string& pattern) {
    const nlohmann::json* row = world().data.bulletPatterns.findFirst({"id"}, {pattern});
    if (!row) return;
    double homeX = image->x;
    double homeY = image->y;
    image->x = target.image->x;
    image->y = target.image->y;
    shootBullet(picture, row, {target.self()});
    image->x = homeX;
    image->y = homeY;
}

// An empty picture and a null pattern fall back to the actor's own stats. If either is still
// lacking after that, nothing is fired.
void Actor::shootBullet(const std::string& picture, const nlohmann::json* pattern,
                        const std::vector<std::weak_ptr<Actor>>& spared) {
    WorldContext& w = world();
    const std::string& shot = picture.empty() ? stats->bullet : picture;
    if (!pattern) pattern = w.data.bulletPatterns.findFirst({"id"}, {stats->bulletPattern});
    if (!pattern || shot.empty()) return;
    int spread = BulletPattern(*pattern).spread;
    std::weak_ptr<Actor> target = ai ? ai->attackTarget : std::weak_ptr<Actor>();
    for (int index = 0; index < spread; ++index) {
        // The first projectile is not counted here, so a spread of 3 adds 2 to totalAttacks.
        if (index > 0) totalAttacks += 1;
        Bullet::fire(w, self(), target, shot, *pattern, index, -1, spared);
    }
}

// Applies only to a figure with the "flee" module that is not fleeing yet and whose flee cooldown
// has run out. With a lifeMax of 100 it runs at 39 life but not at 40.
void Actor::flee() {
    if (!ai || !ai->hasModule(MODULE_FLEE) || ai->state == AI::STATE_FLEE) return;
    if (life >= FLEE_LIFE * lifeMax || ai->fleeCd > 0) return;
    WorldContext& w = world();
    ai->speak("FLEE!");
    ai->setState(AI::STATE_FLEE);
    if (isHeroKind()) {
        auto lines = w.data.json.find("FleeMsg");
        if (lines != w.data.json.end()) {
            if (const nlohmann::json* line = w.random.rndArray(*lines); line && line->is_string())
                say(line->get<std::string>());
        }
    }
    // Without a room there is no goal to run to, yet the state has already changed and the attack
    // target is still dropped below.
    if (Room* room = w.level.getRandomRoom()) {
        ai->moveTarget = AI::Cell{room->centerX, room->centerY};
        ai->moveTo(room->centerX, room->centerY);
    }
    ai->attackTarget.reset();
    attacking = false;
    ai->lastSearch = 0;
}

// Fog and shadows are lifted separately, since a cell that is no longer hidden may still have its
// shadows switched off. Calling this again on a revealed cell changes nothing.
void Actor::revealCell(TileEntity& cell) {
    TileEntityManager& tiles = world().tiles;
    if (cell.hidden) {
        cell.hidden = false;
        if (cell.image) {
            cell.image->visible = true;
            // The tile starts out transparent, slightly tilted and one pixel high. This pose is
            // set before the cell is woken.
            cell.image->alpha = 0;
            cell.image->rotation = -0.075;
            cell.image->y = cell.posY * tiles.tileHeight - 1;
        }
        for (auto& figure : cell.sprites)
            if (figure->image) figure->image->visible = true;
        tiles.wake(cell);
    }
    if (cell.shadows && !cell.shadows->visible) cell.shadows->visible = true;
}

// Looks at a diamond of cells, not a square. With range 9 the offsets run from -8 to 8 and their
// sum may be at most 8, so (4, 4) is looked at and (5, 4) is not.
void Actor::updateLOS(int range) {
    TileEntityManager& tiles = world().tiles;
    if (ai) {
        for (int dxCell = -(range - 1); dxCell <= range - 1; ++dxCell) {
            for (int dyCell = -(range - 1); dyCell <= range - 1; ++dyCell) {
                int distance = std::abs(dxCell) + std::abs(dyCell);
                if (distance < 1 || distance > range - 1) continue;
                TileEntity* cell = tiles.getTileAt(posX + dxCell, posY + dyCell);
                if (!cell) continue;
                // This cheap test comes first so that a line of sight is traced only to cells that
                // still have something to reveal.
                bool wantsLook = cell->hidden || (cell->shadows && !cell->shadows->visible);
                if (wantsLook && ai->canViewTile(*cell)) revealCell(*cell);
            }
        }
    }
    // The loop leaves out distance 0, so the actor's own cell is revealed here, without a sight
    // test and even without a behaviour.
    if (TileEntity* own = tiles.getTileAt(posX, posY)) revealCell(*own);
}

void Actor::updateEffects() {
    effectList.forEachNewestFirst([](Effect& effect) { effect.update(); });
}

// The figure glides towards (dx, dy) by a share of the remaining distance each frame. Speed 10
// gives a share of 0.23, while speeds below about 3.7 stay at the floor of 0.085.
void Actor::updateGraphics() {
    double share = std::max(0.085, 0.023 * stats->moveSpeed);
    x += (dx - x) * share;
    y += (dy - y) * share;
    image->x = std::round(x);
    image->y = std::round(y);
    // Must follow the placing of the picture, because the hurt shake shifts image->x and would
    // otherwise be overwritten.
    animation->update();
}

void Actor::update() {
    // A figure whose picture is hidden stands still entirely: its timers, buffs, effects and
    // behaviour do not advance.
    if (!image->visible) return;
    // The behaviour or an effect may take the figure off the map during this call, and the lines
    // after them still use it.
    auto keepAlive = shared_from_this();
    ++lastMoveRandom;
    ++tick;
    if (invul > 0) --invul;
    if (bulletInvul > 0) --bulletInvul;
    if (sleep > 0) --sleep;
    buffs->update();
    if (ai) {
        ai->update();
        if (sleep <= 0 && !dead) ai->wakeUp();
    }
    updateEffects();
    updateGraphics();
    // Checked after the graphics, since the animation clears `attacking` itself when the target is
    // gone or dead. A living target that has moved out of range shows "miss" and is dropped.
    if (!attacking) return;
    std::shared_ptr<Actor> target = ai ? ai->target() : nullptr;
    if (target && getDistTo(*target) <= stats->range) return;
    if (target) {
        Message::make(world(), "miss", image->x + bodyImage->width() / 2 - 10,
                      image->y - bodyImage->height() + 5, 24, 30);
        ai->attackTarget.reset();
    }
    attacking = false;
}

std::shared_ptr<Speech> Actor::say(const std::string& text, bool autoRemove) {
    WorldContext& w = world();
    auto bubble = Speech::make(w, text, self(), false, true);
    bubble->holder->touchable = false;
    if (autoRemove) {
        // The delayed call holds the bubble weakly, so it neither keeps it alive nor touches one
        // that has already gone.
        std::weak_ptr<Speech> weak = bubble;
        w.delays.delayedCall(SAY_DELAY, [weak] {
            if (auto held = weak.lock()) held->remove();
        });
    }
    return bubble;
}

void Actor::express(const std::string& text, double offsetX, double offsetY) {
    Message::make(world(), upperCased(text), image->x + bodyImage->width() / 2 + offsetX,
                  image->y - bodyImage->height() + offsetY, 24, 60);
}

// --- damage, healing, death, experience ---

void Actor::hurt(Actor& attacker) {
    damageRules->hurt(attacker);
}

void Actor::damage(double amount, bool percent, Actor* attacker) {
    damageRules->damage(amount, percent, attacker);
}

void Actor::heal(double amount, bool percent, bool sfx) {
    damageRules->heal(amount, percent, sfx);
}

void Actor::lifeSteal(double amount) {
    damageRules->lifeSteal(amount);
}

void Actor::die(Actor* killer) {
    damageRules->die(killer);
}

void Actor::revive() {
    damageRules->revive();
}

void Actor::levelUp(int levels, bool showMessage) {
    damageRules->levelUp(levels, showMessage);
}

void Actor::dropGold() {
    const nlohmann::json* row = world().data.items.findFirst({"name"}, {"Gold"});
    if (!row) return;
    const ActorFinder::Cell place = finder->findDropCell();
    manager->make<Item>(*row, place.x, place.y);
}

// This base version adds the amount without testing for a new level; that is left to checkLevelUp.
void Actor::getExperience(int amount) {
    experience += amount;
}

// The threshold grows with the square of the level: above 20.5 at level 1, above 70 at level 10.
// The loop lets one large gain bring several levels, and it depends on levelUp raising `level` to
// come to an end.
void Actor::checkLevelUp() {
    while (experience > level * level * 0.5 + 20) levelUp(1, true);
}

// Critical values come from the actor's row and count as 0 without one. Each projectile of a
// volley is counted as a hit: damage 10 at speed 2 without criticals gives 20, and a spread of 3
// makes it 60.
double Actor::getDPS() const {
    double critChance = data.is_object() ? data.value(ActorStats::CRIT_CHANCE, 0.0) : 0.0;
    double critDamage = data.is_object() ? data.value(ActorStats::CRIT_DAMAGE, 0.0) : 0.0;
    double dps = stats->attackDamage * stats->attackSpeed +
                 stats->attackDamage * critChance * 0.01 * critDamage * 0.01;
    if (!stats->bulletPattern.empty()) {
        const nlohmann::json* pattern = world().data.bulletPatterns.findFirst({"id"}, {stats->bulletPattern});
        if (pattern) dps *= pattern->value("spread", 1.0);
    }
    return dps;
}

void Actor::setEffects() {
    if (!data.is_object() || !data.contains("effects")) return;
    addEffects(data["effects"]);
}

// Entries are appended without a check for duplicates, so adding the same list twice makes its
// effects act twice. Entries that are not objects are skipped.
void Actor::addEffects(const nlohmann::json& entries) {
    if (!entries.is_array()) return;
    const nlohmann::json& main = world().data.json;
    const nlohmann::json* records = main.contains("Effects") ? &main["Effects"] : nullptr;
    for (const auto& entry : entries) {
        if (!entry.is_object()) continue;
        std::string type = entry.value("type", "");
        // A type without a record still gets its effect, built on an empty object.
        nlohmann::json record =
            records && records->contains(type) ? (*records)[type] : nlohmann::json::object();
        effectList.add(std::make_unique<Effect>(this, record, type, entry.value("amount", 0.0),
                                                entry.value("coolDown", 0)));
    }
}

void Actor::remove() {
    // Leaving the map and the lists may release the last owner, so the actor holds itself until
    // both lists are done.
    auto keepAlive = shared_from_this();
    SpriteEntity::remove();
    leaveList(manager->enemies);
    leaveList(manager->items);
}
