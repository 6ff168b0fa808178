#include "actors/Actor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "actors/AI.h"
#include "actors/ActorAnimation.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/Bullet.h"
#include "actors/Effect.h"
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
#include "world/WorldHand.h"
#include "world/WorldParty.h"
#include "world/WorldSound.h"

namespace {

constexpr const char* MODULE_STATIC = "static";
constexpr const char* MODULE_HEAVY = "heavy";
constexpr const char* MODULE_FLEE = "flee";
constexpr const char* MODULE_FEINTER = "feinter";
constexpr const char* SIDE_NONE = "";
constexpr double PET_FURY = 0.4;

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
      finder(std::make_unique<ActorFinder>(this)) {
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

std::shared_ptr<Actor> Actor::self() {
    return std::static_pointer_cast<Actor>(shared_from_this());
}

const std::string& Actor::targetType() const {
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

bool Actor::standsAgainst(const std::string& side) const {
    return !dead && ai && ai->targetType != side;
}

bool Actor::underHand() {
    return takeHandBlow(1);
}

bool Actor::takeHandBlow(double toughness) {
    if (!ai || ai->targetType != AI::TARGET_HERO) return false;
    if (!image->visible || life <= 0) return false;
    WorldContext& w = world();
    double handLevel = w.hand.handLevel();
    double amount = w.settings.clickDamage * (2 + 0.185 * handLevel * handLevel) * w.hand.handCharge() / 100;
    if (toughness != 1) amount /= toughness;
    auto keepAlive = shared_from_this();
    if (life <= amount) {
        if (life < lifeMax) w.hand.handLastHit();
        die();
    } else {
        damage(amount);
    }
    return true;
}

void Actor::addTo(int column, int row) {
    SpriteEntity::addTo(column, row);
    if (ai) ai->clear();
    if (lifeBar) lifeBar->addTo();
}

bool Actor::moveTo(int column, int row, bool force) {
    if (!force && hasModule(MODULE_STATIC)) return false;
    WorldContext& w = world();
    TileEntity* cell = w.tiles.getTileAt(column, row);
    if (cell && cell->room && cell->type == TileEntityManager::TILE_DOOR &&
        w.state != WorldContext::STATE_MENU) {
        if (isPet()) return false;
        // Opening replaces the door cell; `cell` is not used after this.
        cell->room->open();
        if (ai) {
            sleep = DOOR_WAIT;
            ai->setState(AI::STATE_SEARCH);
        }
        w.sound.sfx("door", 0.5);
        if (liftsFog()) updateLOS();
    }
    attacking = false;
    if (!SpriteEntity::moveTo(column, row, force)) {
        moveRandom();
        return false;
    }
    if (ai) ai->lastStep = 0;
    return true;
}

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
            lastMoveRandom = 0;
            auto keepAlive = shared_from_this();
            moveTo(column, row);
            if (ai) ai->clear();
            return;
        }
        if (utils.random() >= 0.5) return;
    }
}

double Actor::wisdom(const std::string& key) const {
    return isHeroKind() ? world().party.wisdom(key) : 0;
}

double Actor::attackRate() const {
    double rate = stats->attackSpeed;
    return rate + rate * wisdom(ActorStats::ATTACK_SPEED) / 100;
}

int Actor::windUpPause() const {
    double pause = stats->bulletPattern.empty() ? 60 / (2.5 * ActorStats::positiveSpeed(attackRate()))
                                                : 60 / ActorStats::positiveSpeed(stats->attackSpeed);
    pause -= pause * buffs->activeAmount(ActorBuffs::FURY);
    if (isPet() && world().party.buffActive(ActorBuffs::FURY)) pause -= pause * PET_FURY;
    if (buffs->isActive(ActorBuffs::ATTACK_SPEED)) pause *= buffs->amount(ActorBuffs::ATTACK_SPEED);
    if (buffs->isActive(ActorBuffs::BERSERKER)) pause *= buffs->amount(ActorBuffs::BERSERKER);
    return ActorStats::boundedPause(pause);
}

int Actor::recoveryPause() const {
    if (!stats->bulletPattern.empty()) return 0;
    double pause = 60 / (1.5 * ActorStats::positiveSpeed(attackRate()));
    if (buffs->isActive(ActorBuffs::ATTACK_SPEED)) pause *= buffs->amount(ActorBuffs::ATTACK_SPEED);
    if (buffs->isActive(ActorBuffs::BERSERKER)) pause *= buffs->amount(ActorBuffs::BERSERKER);
    return ActorStats::boundedPause(pause);
}

void Actor::startAttack(const std::shared_ptr<Actor>& target) {
    if (!target || target->life <= 0) {
        if (ai) ai->attackTarget.reset();
        return;
    }
    if (ai) ai->attackTarget = target;
    attacking = true;
    critical = false;
    double chance = stats->critChance;
    chance += chance * wisdom(ActorStats::CRIT_CHANCE) / 100;
    if (world().random.random() * 100 <= chance) critical = true;
    sleep = windUpPause();
    faceTarget(*target);
    if (target->ai && target->ai->state == AI::STATE_IDLE) target->ai->setState(AI::STATE_ATTACK);
    animation->animateAttack(target->x > x ? -1.5 : 1.5);
}

void Actor::executeAttack() {
    auto keepAlive = shared_from_this();
    std::shared_ptr<Actor> target = ai ? ai->target() : nullptr;
    if (target && !target->dead && !dead) {
        totalAttacks += 1;
        faceTarget(*target);
        sleep = recoveryPause();
        if (stats->ranged()) {
            shootBullet();
        } else {
            meleeHit(*target);
        }
    } else if (ai) {
        ai->attackTarget.reset();
    }
    if (hasModule(MODULE_FEINTER)) {
        lastMoveRandom = RANDOM_STEP_GAP + 1;
        moveRandom();
    }
    attacking = false;
}

void Actor::meleeHit(Actor& target) {
    WorldContext& w = world();
    knockback(&target, stats->knockback);
    animation->animateAttack(target.x > x ? -1 : 1);
    tick += static_cast<int>(2 * stats->attackSpeed);
    w.camera.shake(3, 3);
    if (critical) {
        w.camera.shake(5, 7);
        w.sound.sfx("hit", 0.9);
    } else {
        w.sound.sfx("hit", 0.5);
    }
    if (hasModule("hellswrath")) volleyFrom(target, stats->bullet, "hellswrath");
    if (hasModule("skull")) volleyFrom(target, stats->bullet, "spin8");
    if (hasModule("plasma") && w.random.random() > 0.66) volleyFrom(target, "electric", "thor");
    target.hurt(*this);
    critical = false;
    if (target.dead && ai) ai->attackTarget.reset();
}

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

void Actor::shootBullet(const std::string& picture, const nlohmann::json* pattern,
                        const std::vector<std::weak_ptr<Actor>>& spared) {
    WorldContext& w = world();
    const std::string& shot = picture.empty() ? stats->bullet : picture;
    if (!pattern) pattern = w.data.bulletPatterns.findFirst({"id"}, {stats->bulletPattern});
    if (!pattern || shot.empty()) return;
    int spread = BulletPattern(*pattern).spread;
    std::weak_ptr<Actor> target = ai ? ai->attackTarget : std::weak_ptr<Actor>();
    for (int index = 0; index < spread; ++index) {
        if (index > 0) totalAttacks += 1;
        Bullet::fire(w, self(), target, shot, *pattern, index, -1, spared);
    }
}

void Actor::stun(bool speak) {
    double step = 60 / ActorStats::positiveSpeed(stats->moveSpeed);
    if (sleep > step) return;
    attacking = false;
    if (speak && ai) ai->speak("STUNNED!");
    sleep = ActorStats::boundedPause(step + STUN_FRAMES, 0);
}

std::pair<int, bool> Actor::knockWalk() {
    TileEntityManager& tiles = world().tiles;
    int counted = 0;
    bool wall = false;
    while (remainingKnockback > 0 && !wall) {
        --remainingKnockback;
        TileEntity* next = tiles.getTileAt(posX + knockBackDir.first * (counted + 1),
                                           posY + knockBackDir.second * (counted + 1));
        if (!next || !next->walkable) {
            wall = true;
        } else {
            ++counted;
        }
    }
    if (counted > 0) moveTo(posX + knockBackDir.first * counted, posY + knockBackDir.second * counted);
    if (wall) knockBackDir = {-knockBackDir.first, -knockBackDir.second};
    return {counted, wall};
}

void Actor::knockback(Actor* target, int cells) {
    std::shared_ptr<Actor> held = target ? target->self() : (ai ? ai->target() : nullptr);
    if (cells == 0) cells = stats->knockback;
    if (!held || cells == 0 || held->hasModule(MODULE_HEAVY)) return;
    int columns = held->posX - posX;
    int rows = held->posY - posY;
    bool alongRows = std::abs(rows) > std::abs(columns);
    int difference = alongRows ? rows : columns;
    int step = (difference > 0) == (cells > 0) && difference != 0 ? 1 : -1;
    held->knockBackDir = alongRows ? std::pair{0, step} : std::pair{step, 0};
    held->remainingKnockback = std::abs(cells);
    auto [counted, wall] = held->knockWalk();
    if (counted == 0) return;
    double wait = 60 / ActorStats::positiveSpeed(held->stats->moveSpeed) / 2;
    held->sleep = wall ? WALL_KNOCK_WAIT : ActorStats::boundedPause(wait, 0);
    if (held->ai) held->ai->clear();
}

void Actor::knockbackBounce() {
    if (remainingKnockback <= 0) return;
    auto keepAlive = shared_from_this();
    auto [counted, wall] = knockWalk();
    if (counted == 0) return;
    double wait = 60 / ActorStats::positiveSpeed(stats->moveSpeed) / 2;
    sleep = ActorStats::boundedPause(wall ? std::floor(wait) / 4 : wait, 0);
    if (ai) ai->clear();
}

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
    if (Room* room = w.level.getRandomRoom()) {
        ai->moveTarget = AI::Cell{room->centerX, room->centerY};
        ai->moveTo(room->centerX, room->centerY);
    }
    ai->attackTarget.reset();
    attacking = false;
    ai->lastSearch = 0;
}

void Actor::revealCell(TileEntity& cell) {
    TileEntityManager& tiles = world().tiles;
    if (cell.hidden) {
        cell.hidden = false;
        if (cell.image) {
            cell.image->visible = true;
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

void Actor::updateLOS(int range) {
    TileEntityManager& tiles = world().tiles;
    if (ai) {
        for (int dxCell = -(range - 1); dxCell <= range - 1; ++dxCell) {
            for (int dyCell = -(range - 1); dyCell <= range - 1; ++dyCell) {
                int distance = std::abs(dxCell) + std::abs(dyCell);
                if (distance < 1 || distance > range - 1) continue;
                TileEntity* cell = tiles.getTileAt(posX + dxCell, posY + dyCell);
                if (!cell) continue;
                bool wantsLook = cell->hidden || (cell->shadows && !cell->shadows->visible);
                if (wantsLook && ai->canViewTile(*cell)) revealCell(*cell);
            }
        }
    }
    if (TileEntity* own = tiles.getTileAt(posX, posY)) revealCell(*own);
}

void Actor::updateEffects() {
    effectList.forEachNewestFirst([](Effect& effect) { effect.update(); });
}

void Actor::updateGraphics() {
    double share = std::max(0.085, 0.023 * stats->moveSpeed);
    x += (dx - x) * share;
    y += (dy - y) * share;
    image->x = std::round(x);
    image->y = std::round(y);
    animation->update();
}

void Actor::update() {
    if (!image->visible) return;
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
