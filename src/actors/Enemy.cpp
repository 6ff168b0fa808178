#include "actors/Enemy.h"

#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/EnemyLoot.h"
#include "actors/LifeBar.h"
#include "actors/LootPickUp.h"
#include "actors/MonsterMerge.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

bool eventHas(WorldContext& w, const char* modifier) {
    return w.isEvent && w.party.eventModifier(modifier);
}

}  // namespace

Enemy::Enemy(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex, bool isBoss)
    : Actor(owner, monsterTexture(row), column, rowIndex),
      boss(isBoss),
      loot(std::make_unique<EnemyLoot>(*this)) {
    WorldContext& w = world();
    nlohmann::json copy = row;
    if (copy.is_object() && copy.value("health", nlohmann::json()).is_number()) {
        if (eventHas(w, "tripleHealth")) copy["health"] = copy["health"].get<double>() * 3;
        if (eventHas(w, "doubleHealth")) copy["health"] = copy["health"].get<double>() * 2;
    }
    takeMonsterRow(copy, AI::TARGET_HERO);
    if (eventHas(w, "speedFlee")) stats->moveSpeed = 10;
    if (eventHas(w, "doubleAttackSpeed")) stats->attackSpeed *= 2;
    lifeBar->update();
    image->scaleX = image->scaleY = 0;
    sleep = static_cast<int>(w.random.rndInt(0, 20));
    setEffects();
    ai->setState(AI::STATE_IDLE);
    if (eventHas(w, "speedFlee")) ai->addModule("flee");
    if (eventHas(w, "impenetrable")) ai->addModule("impenetrable");
    // The party's line of sight reveals a monster of a fogged floor.
    TileEntity* cell = w.tiles.getTileAt(posX, posY);
    if (w.state == WorldContext::STATE_DUNGEON && !w.level.levelInfo->bossFloor && cell && cell->hidden)
        image->visible = false;
    applyVariants();
}

Enemy::~Enemy() = default;

void Enemy::applyVariants() {
    WorldContext& w = world();
    Random& random = w.random;
    int ascension = w.party.ascension();
    int floor = w.level.levelInfo->currentFloor;
    bool herd = data.value("herd", nlohmann::json()) == 1;
    // Only a monster that can become a variant draws for it.
    if (!herd && !eventHas(w, "combined") && !eventHas(w, "giant")) return;
    double combineRoll = random.random(), championRoll = random.random(), giantRoll = random.random();
    if ((eventHas(w, "combined") && combineRoll > 0.5) ||
        (herd && ascension > 9 && combineRoll > 0.85 && !boss))
        combine();
    if (herd && ascension > 2 && championRoll > 0.85 && floor > 2 && !boss) {
        champion = true;
        // A champion wears its own colour mark unless the combined mark is already on.
        if (!combined) bodyImage->filter = w.hud.tint(WorldHud::Tint::Combine);
        data["health"] = data.value("health", 0.0) * CHAMPION_HEALTH;
        stats->loadData(data);
        data["name"] = data.value("name", "") + "!";
    }
    if ((eventHas(w, "giant") && giantRoll > 0.5) ||
        (herd && ascension > 4 && giantRoll > 0.85 && floor > 2 && !boss)) {
        giant = true;
        data["health"] = data.value("health", 0.0) * GIANT_HEALTH;
        stats->loadData(data);
        stats->attackSpeed += GIANT_ATTACK_SPEED;
        data["name"] = data.value("name", "") + "!!";
    }
}

void Enemy::combine() {
    WorldContext& w = world();
    const nlohmann::json* drawn = w.data.enemies.findRandomWhere(
        {}, {}, [](const nlohmann::json& row) { return row.value("dungeon", "") != "summon"; }, w.random);
    if (!drawn) return;
    nlohmann::json other = *drawn;
    MonsterMerge::mergeRow(data, other);
    stats->loadData(data);
    data["name"] = MonsterMerge::blendNames(data.value("name", ""), other.value("name", ""));
    bodyImage->filter = w.hud.tint(WorldHud::Tint::Spectral);
    combined = true;
}

void Enemy::joinMap() {
    Actor::joinMap();
    manager->enemies.add(std::static_pointer_cast<Actor>(shared_from_this()));
    WorldContext& w = world();
    TileEntity* cell = w.tiles.getTileAt(posX, posY);
    if (!cell || !cell->walkable || w.state == WorldContext::STATE_MENU) die(nullptr);
}

bool Enemy::moveTo(int x, int y, bool force) {
    // A step toward the edge is clamped into the grid as any figure's; no cell, no step.
    TileEntityManager& tiles = world().tiles;
    int column = std::clamp(x, 0, tiles.levelWidth - 1);
    int row = std::clamp(y, 0, tiles.levelHeight - 1);
    if (!tiles.getTileAt(column, row)) return false;
    return Actor::moveTo(x, y, force);
}

void Enemy::hurt(Actor& attacker) {
    auto keepAlive = shared_from_this();
    auto attackerAlive = attacker.shared_from_this();
    Actor::hurt(attacker);
    WorldContext& w = world();
    if (eventHas(w, "swapTap") && !dead && !attacker.dead) {
        int column = posX, row = posY;
        addTo(attacker.posX, attacker.posY);
        attacker.addTo(column, row);
    }
    if (ai && ai->state == AI::STATE_IDLE) ai->setState(AI::STATE_SEARCH);
    if (std::isnan(life) && !dead) die(&attacker);
    updateLowestHealth();
}

void Enemy::damage(double amount, bool percent, Actor* attacker) {
    auto keepAlive = shared_from_this();
    Actor::damage(amount, percent, attacker);
    if (ai && ai->state == AI::STATE_IDLE) ai->setState(AI::STATE_SEARCH);
    updateLowestHealth();
}

void Enemy::heal(double amount, bool percent, bool sfx) {
    Actor::heal(amount, percent, sfx);
    LevelInfo& info = *world().level.levelInfo;
    if (info.lowestHealthEnemy().get() == this) info.setLowestHealthEnemy();
}

void Enemy::updateLowestHealth() {
    if (dead) return;
    LevelInfo& info = *world().level.levelInfo;
    std::shared_ptr<Actor> tracked = info.lowestHealthEnemy();
    if (!tracked || tracked->life > life) info.currentLowestHealthEnemy = self();
}

void Enemy::levelUp(int levels, bool showMessage) {
    Actor::levelUp(showMessage ? 1 : levels, showMessage);
    experience = 0;
}

void Enemy::updateGraphics() {
    Actor::updateGraphics();
    double t = tick;
    image->x += std::sin(t * 0.05) * 0.1 + std::sin(t * 0.01) * 0.05;
    image->y += std::sin(t * 0.07) * 0.1 + std::sin(t * 0.05) * 0.05;
    if (dead) return;
    if (giant)
        image->scaleX = image->scaleY = world().settings.zoom ? 1.5 : 2;
    else if (champion)
        image->scaleX = image->scaleY = CHAMPION_SCALE;
}

bool Enemy::capturedBy(WorldHand& hand) {
    if (data.value("id", "") == "wyvern") return false;
    return hand.capture(*this);
}

void Enemy::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    WorldContext& w = world();
    Actor::die(killer);
    w.raid.gameEvent(Observer::EVENT_DEFEAT_ENEMY, data.value("id", ""));
    if (killer && killer->isHeroKind()) killer->conditionReached("kill");
    raidKills = w.raid.countRaidEnemy();
    dropLoot();
    if (w.state == WorldContext::STATE_DUNGEON) {
        double d = w.level.levelInfo->currentDungeonNumber;
        w.party.partyExperience(std::trunc((level * 0.5 + d * 1.5) * (d + 1)));
        w.raid.addCounter("enemiesKilled");
    }
    leaveList(manager->enemies);
    leaveRoom();
    LevelInfo& info = *w.level.levelInfo;
    if (info.lowestHealthEnemy().get() == this) info.currentLowestHealthEnemy.reset();
    if (data.value("id", "") == "eyeball") eyeballsReturn();
}

void Enemy::leaveRoom() {
    for (const auto& room : world().level.roomList) {
        auto& members = room->population;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [this](const std::weak_ptr<Actor>& member) {
                                         auto actor = member.lock();
                                         return !actor || actor.get() == this;
                                     }),
                      members.end());
    }
}

void Enemy::remove() {
    auto keepAlive = shared_from_this();
    Actor::remove();
    leaveRoom();
}

void Enemy::eyeballsReturn() {
    WorldContext& w = world();
    std::shared_ptr<Actor> beholder;
    for (const auto& monster : manager->enemies)
        if (monster && monster->data.value("id", "") == "eyes") beholder = monster;
    if (!beholder || manager->enemies.size() >= EYEBALL_CROWD) return;
    const nlohmann::json* row = w.data.bosses.findFirst({"id"}, {"eyeball"});
    if (!row) return;
    beholder->express(w.random.random() < 0.5 ? "HEE HEE HEE" : "MORE... MORE..!");
    double health = lifeMax * EYEBALL_GROWTH;
    for (int i = 0; i < 2; ++i) {
        auto eye = manager->make<Enemy>(*row, posX, posY);
        eye->data["health"] = health;
        eye->life = eye->lifeMax = health;
        eye->express("EYES");
    }
}

void Enemy::dropLoot() {
    loot->drop(raidKills);
}

void Enemy::dropGoldCircle() {
    loot->dropGoldCircle();
}

void Enemy::pickUpItemAt(int x, int y) {
    LootPickUp::monsterEats(*this, x, y);
}
