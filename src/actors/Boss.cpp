/*
 * Runs a boss's life around the ordinary monster's: most overrides call the Enemy version first
 * and then add their own part. joinMap reloads and levels the stats and shows the boss, after
 * which update hands each shown, living frame to BossScripts under the row's "id". The scripts
 * share `tick`, `pattern` and `totalDamage` with this class: hurt fills the damage count, and
 * updateGraphics reads the phase. die ends the fight for the other monsters too and frees a
 * swallowed hero.
 */
#include "actors/Boss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/ActorStats.h"
#include "actors/BossScripts.h"
#include "actors/Hero.h"
#include "actors/HeroCombat.h"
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

// Bosses without an entry, such as the wyvern or the wendigo, still send the defeat event but
// raise no counter.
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

// BossScripts only stores the reference while being built, so it may be given a boss that is not
// yet complete.
Boss::Boss(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Enemy(owner, row, column, rowIndex, true), scripts(std::make_unique<BossScripts>(*this)) {}

// Defined here because the unique_ptr needs the full BossScripts type to delete it, and the header
// only declares that class.
Boss::~Boss() = default;

std::string Boss::scriptId() const {
    return data.value("id", "");
}

void Boss::joinMap() {
    Enemy::joinMap();
    if (dead) return;
    WorldContext& w = world();
    // The script timers count from this tick, so they start when the boss joins.
    tick = 0;
    nlohmann::json fresh = data;
    data = fresh;
    // Loading resets the stats first, so the levels below are added to the row's numbers and not
    // to earlier ones. On floor 10 that is 98 + 20 = 118 levels.
    stats->loadData(data);
    levelUp(BASE_LEVELS + 2 * w.level.levelInfo->currentFloor, false);
    // Life is copied after the levelling; taken earlier, it would miss the growth.
    life = lifeMax = stats->health;
    lifeBar->update(life, lifeMax, dead);
    std::string id = scriptId();
    // The eyes have no branch in BossScripts::run, so calling these guards is their whole script.
    const char* guard = id == "eyes" ? "eyeball" : id == "mechagod" ? "mechagod_gun" : nullptr;
    if (guard)
        for (int i = 0; i < 2; ++i) scripts->callUp(scripts->bossRow(guard), posX, posY);
    image->visible = true;
    updateLOS();
}

void Boss::update() {
    // Holds the boss until the end of the call, even if its death drops it from the monster list.
    auto keepAlive = self();
    // Read before the monster's frame, so a boss that first becomes visible during it starts its
    // script one frame later. `dead` is read afterwards, so a boss that fell in this frame runs
    // none.
    bool shown = image->visible;
    Enemy::update();
    if (!shown || dead) return;
    scripts->run(scriptId());
}

void Boss::hurt(Actor& attacker) {
    double before = life;
    Enemy::hurt(attacker);
    // Counts the life really lost: 100 down to 70 adds 30, and a hit that leaves more life than
    // before adds 0.
    totalDamage += std::max(0.0, before - life);
}

void Boss::die(Actor* killer) {
    // A second call must stop here, or the event, the counters and the sweep of the monsters would
    // be repeated.
    if (dead) return;
    auto keepAlive = self();
    WorldContext& w = world();
    Enemy::die(killer);
    // The fall of a boss shakes the floor.
    w.camera.shake(DEATH_SHAKE_FRAMES, DEATH_SHAKE_STRENGTH);
    std::string id = scriptId();
    w.raid.gameEvent(Observer::EVENT_DEFEAT_BOSS, id);
    // A copy is walked because the deaths below may change the live list.
    std::vector<std::shared_ptr<Actor>> others = manager->enemies.snapshot();
    for (auto it = others.rbegin(); it != others.rend(); ++it)
        if (it->get() != this && !(*it)->dead) (*it)->die();
    for (const auto& [boss, counter] : DEFEAT_COUNTERS)
        if (boss == id) w.raid.addCounter(counter);
    // The boss is already dead here, so releaseSwallowed does not move the hero onto its cell.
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
        // On floor 10 at ascension 2 with a roll of 3, this is 13.5 + 4 + 6 + 3 = 26.5, cut to 26.
        if (ascension > 0)
            level = std::trunc((info.currentFloor - 1) * 1.5 + ascension * ascension + 3 * ascension +
                               w.random.rndInt(0, 5));
        nlohmann::json item = Balance::itemLevelUp(*candidate, level, ascension, true);
        // Before the first clear the item is bound with one charge, and a non-guest above
        // ascension 0 also gets a gem on the boss's cell. "draco" is left out of both.
        if (!w.party.bossCleared(info.currentDungeonNumber) && info.dungeonId() != "draco") {
            item["soulbound"] = true;
            item["charges"] = 1;
            if (ascension > 0 && !w.party.isGuest())
                if (const nlohmann::json* gem = w.data.items.findFirst({"name"}, {"Gem"}))
                    manager->make<Item>(*gem, posX, posY);
        }
        const ActorFinder::Cell place = finder->findDropCell();
        manager->make<Item>(item, place.x, place.y);
    }
    // Outside the branch, so the gold falls even when no legendary matches.
    dropGoldCircle();
}

void Boss::updateGraphics() {
    Enemy::updateGraphics();
    if (scriptId() != "mechagod") return;
    // Set in every phase, so the mechagod returns to plain size when its script puts `pattern`
    // back to 0.
    double scale = pattern == 1 ? (world().settings.zoom ? MECHAGOD_ZOOMED : MECHAGOD_PLAIN) : 1;
    image->scaleX = image->scaleY = scale;
}

void Boss::enrage() {
    std::string id = scriptId();
    if (!ai) return;
    if (id == "hobgoblin") {
        ai->speak("THAT WAS MINE!");
        scripts->shoot("rageNova", "rage");
    } else if (id == "kasha") {
        ai->speak("YOUR GREED WILL END YOU");
        scripts->shoot("greed", "mistic");
    } else {
        // Other bosses leave before the shake and flash.
        return;
    }
    // The rage is felt: the view shakes and flashes red.
    WorldContext& w = world();
    w.camera.shake(RAGE_SHAKE_FRAMES, RAGE_SHAKE_STRENGTH);
    w.camera.flash(RAGE_FLASH_FRAMES);
}

void Boss::releaseSwallowed() {
    const auto& heroes = world().party.partyHeroes();
    // Walks from the end of the party and stops at the first match, so one call frees at most one
    // hero.
    for (auto it = heroes.rbegin(); it != heroes.rend(); ++it) {
        Hero& hero = **it;
        if (!hero.active || hero.dead || !hero.buffs->isActive(ActorBuffs::EATEN)) continue;
        hero.combat().leaveBelly();
        if (!dead) hero.moveTo(posX, posY, true);
        return;
    }
}
