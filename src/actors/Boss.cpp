#include "actors/Boss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "actors/LifeBar.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureAtlas.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"
#include "world/WorldCamera.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

constexpr std::array<std::pair<std::string_view, const char*>, 6> DEFEAT_COUNTERS{
    {{"kraken", "boss1Defeated"},
     {"hobgoblin", "boss2Defeated"},
     {"king", "boss3Defeated"},
     {"eyes", "boss4Defeated"},
     {"no_one", "boss5Defeated"},
     {"chtulu", "boss6Defeated"}}};
constexpr int BASE_LEVELS = 98;
constexpr int FIRST_CLEAR_LEVEL = 5;
constexpr double MECHAGOD_ZOOMED = 1.25;
constexpr double MECHAGOD_PLAIN = 1.5;

}  // namespace

Boss::Boss(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Enemy(owner, row, column, rowIndex, true) {}

std::string Boss::scriptId() const {
    return data.value("id", "");
}

void Boss::joinMap() {
    Enemy::joinMap();
    if (dead) return;
    WorldContext& w = world();
    tick = 0;
    nlohmann::json fresh = data;
    data = fresh;
    stats->loadData(data);
    levelUp(BASE_LEVELS + 2 * w.level.levelInfo->currentFloor, false);
    life = lifeMax = stats->health;
    lifeBar->update(life, lifeMax, dead);
    std::string id = scriptId();
    const char* guard = id == "eyes" ? "eyeball" : id == "mechagod" ? "mechagod_gun" : nullptr;
    if (guard)
        for (int i = 0; i < 2; ++i) callUp(bossRow(guard), posX, posY);
    image->visible = true;
    updateLOS();
}

const nlohmann::json* Boss::bossRow(const std::string& id) const {
    return world().data.bosses.findFirst({"id"}, {id});
}

const nlohmann::json* Boss::enemyRow(const std::string& id) const {
    return world().data.enemies.findFirst({"id"}, {id});
}

std::optional<std::pair<int, int>> Boss::randomWalkableCell() {
    WorldContext& w = world();
    const auto& cells = w.level.walkableList;
    if (cells.empty()) return std::nullopt;
    const auto& cell = cells[w.random.rndIndex(cells.size())];
    return std::make_pair(cell.x, cell.y);
}

std::shared_ptr<Actor> Boss::callUp(const nlohmann::json* row, int x, int y) {
    if (!row) return nullptr;
    return manager->make<Enemy>(*row, x, y);
}

std::shared_ptr<Actor> Boss::callUpAnywhere(const nlohmann::json* row) {
    auto cell = randomWalkableCell();
    if (!cell) return nullptr;
    return callUp(row, cell->first, cell->second);
}

void Boss::shoot(const char* pattern, const char* texture) {
    shoot(*this, pattern, texture);
}

void Boss::shoot(Actor& shooter, const char* pattern, const char* texture) {
    if (const nlohmann::json* row = world().data.bulletPatterns.findFirst({"id"}, {pattern}))
        shooter.shootBullet(texture, row);
}

void Boss::update() {
    auto keepAlive = self();
    bool shown = image->visible;
    Enemy::update();
    if (!shown || dead) return;
    std::string id = scriptId();
    if (id == "kraken")
        kraken();
    else if (id == "hobgoblin")
        hobgoblin();
    else if (id == "king")
        king();
    else if (id == "no_one")
        noOne();
    else if (id == "chtulu")
        chtulu();
    else if (id == "wyvern")
        wyvern();
    else if (id == "kasha")
        kasha();
    else if (id == "mechagod")
        mechagod();
    else if (id == "wendigo")
        wendigo();
}

void Boss::hurt(Actor& attacker) {
    double before = life;
    Enemy::hurt(attacker);
    totalDamage += std::max(0.0, before - life);
}

void Boss::die(Actor* killer) {
    if (dead) return;
    auto keepAlive = self();
    WorldContext& w = world();
    Enemy::die(killer);
    // The fall of a boss shakes the floor.
    w.camera.shake(DEATH_SHAKE_FRAMES, DEATH_SHAKE_STRENGTH);
    std::string id = scriptId();
    w.raid.gameEvent(Observer::EVENT_DEFEAT_BOSS, id);
    std::vector<std::shared_ptr<Actor>> others = manager->enemies.snapshot();
    for (auto it = others.rbegin(); it != others.rend(); ++it)
        if (it->get() != this && !(*it)->dead) (*it)->die();
    for (const auto& [boss, counter] : DEFEAT_COUNTERS)
        if (boss == id) w.raid.addCounter(counter);
    if (id == "wendigo") releaseSwallowed();
}

void Boss::dropLoot() {
    WorldContext& w = world();
    LevelInfo& info = *w.level.levelInfo;
    const nlohmann::json* candidate = w.data.items.findRandomWhere(
        {"dungeon", "rarity"}, {info.dungeonId(), "legendary"},
        [](const nlohmann::json& row) { return row.value("type", "") != "consumable"; }, w.random);
    if (candidate) {
        int ascension = w.party.ascension();
        double level = FIRST_CLEAR_LEVEL;
        if (ascension > 0)
            level = std::trunc((info.currentFloor - 1) * 1.5 + ascension * ascension + 3 * ascension +
                               w.random.rndInt(0, 5));
        nlohmann::json item = Balance::itemLevelUp(*candidate, level, ascension, true);
        if (!w.party.bossCleared(info.currentDungeonNumber) && info.dungeonId() != "draco") {
            item["soulbound"] = true;
            item["charges"] = 1;
            if (ascension > 0 && !w.party.isGuest())
                if (const nlohmann::json* gem = w.data.items.findFirst({"name"}, {"Gem"}))
                    manager->make<Item>(*gem, posX, posY);
        }
        std::vector<std::pair<int, int>> free;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                TileEntity* cell = w.tiles.getTileAt(posX + dx, posY + dy);
                if ((dx != 0 || dy != 0) && cell && cell->walkable) free.emplace_back(posX + dx, posY + dy);
            }
        std::pair<int, int> place{posX, posY};
        if (!free.empty()) place = *w.random.rndArray(free);
        manager->make<Item>(item, place.first, place.second);
    }
    dropGoldCircle();
}

void Boss::updateGraphics() {
    Enemy::updateGraphics();
    if (scriptId() != "mechagod") return;
    double scale = pattern == 1 ? (world().settings.zoom ? MECHAGOD_ZOOMED : MECHAGOD_PLAIN) : 1;
    image->scaleX = image->scaleY = scale;
}

void Boss::enrage() {
    std::string id = scriptId();
    if (!ai) return;
    if (id == "hobgoblin") {
        ai->speak("THAT WAS MINE!");
        shoot("rageNova", "rage");
    } else if (id == "kasha") {
        ai->speak("YOUR GREED WILL END YOU");
        shoot("greed", "mistic");
    } else {
        return;
    }
    // The rage is felt: the view shakes and flashes red.
    WorldContext& w = world();
    w.camera.shake(RAGE_SHAKE_FRAMES, RAGE_SHAKE_STRENGTH);
    w.camera.flash(RAGE_FLASH_FRAMES);
}

void Boss::retexture(const std::string& name) {
    texture = name;
    if (TextureAtlas* atlas = world().atlas)
        if (auto picture = atlas->getTexture(name)) textureImage->setTexture(picture);
}

void Boss::dropFood(const char* itemId) {
    const nlohmann::json* row = world().data.items.findFirst({"id"}, {itemId});
    auto cell = randomWalkableCell();
    if (row && cell) manager->make<Item>(*row, cell->first, cell->second);
}

void Boss::releaseSwallowed() {
    const auto& heroes = world().party.partyHeroes();
    for (auto it = heroes.rbegin(); it != heroes.rend(); ++it) {
        Hero& hero = **it;
        if (!hero.active || hero.dead || !hero.buffs->isActive(ActorBuffs::EATEN)) continue;
        hero.leaveBelly();
        if (!dead) hero.moveTo(posX, posY, true);
        return;
    }
}
