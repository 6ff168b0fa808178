/*
 * Plays one boss's script per frame: run picks it by id, and the script tests its timers against
 * the boss's tick. What it calls up, drops or shoots goes through shared helpers that do nothing
 * when the data row or a free cell cannot be found. Longer fights keep their phase in
 * `boss.pattern`, whose meaning differs from script to script. Several scripts depend on the order
 * of their steps, since a phase changed early in a frame already steers the tests below it.
 */
#include "actors/BossScripts.h"

#include <cmath>
#include <string>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/Boss.h"
#include "actors/Hero.h"
#include "actors/HeroCombat.h"
#include "actors/Item.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureAtlas.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"

namespace {

constexpr int KRAKEN_TENTACLE = 155;
constexpr int KRAKEN_RING = 550;
constexpr int HOBGOBLIN_FOOD = 850;
constexpr int KING_NOVA = 720;
constexpr int KING_GUARDS = 360;
constexpr int NO_ONE_CYCLE = 1000;
constexpr int NO_ONE_WASTE = 60;
constexpr int NO_ONE_FAKES = 10;
constexpr int NO_ONE_WAIT = 100;
constexpr int CHTULU_SHOT = 360;
constexpr int CHTULU_PHASE = 900;
constexpr int WYVERN_IMPS = 1440;
constexpr int KASHA_APPLE = 2050;
constexpr int KASHA_STONE = 1500;
constexpr int KASHA_STONE_FRAMES = 390;
constexpr int LATE_CYCLE = 1240;
constexpr int LATE_OFFSET = 700;
constexpr int MECHAGOD_REBIRTH = 2450;
constexpr int WENDIGO_NOVA = 100;
constexpr int WENDIGO_MAHAHAS = 30;

// Offsets of a cross reaching two cells each way: around (10, 10) the row holds x = 8, 9, 11 and
// 12.
constexpr std::pair<int, int> RING[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};

}  // namespace

BossScripts::BossScripts(Boss& owner) : boss(owner) {}

void BossScripts::run(const std::string& id) {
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

// every(360, 180) is true at ticks 180, 540 and 900; every(720, -360) at 360 and 1080. Tick 0 is a
// multiple of any period, so with no offset it counts as a hit. The test for a positive period
// also keeps the remainder from dividing by zero.
bool BossScripts::every(int frames, int offset) const {
    return frames > 0 && (boss.tick + offset) % frames == 0;
}

const nlohmann::json* BossScripts::bossRow(const std::string& id) const {
    return boss.world().data.bosses.findFirst({"id"}, {id});
}

const nlohmann::json* BossScripts::enemyRow(const std::string& id) const {
    return boss.world().data.enemies.findFirst({"id"}, {id});
}

std::optional<std::pair<int, int>> BossScripts::randomWalkableCell() {
    WorldContext& w = boss.world();
    const auto& cells = w.level.walkableList;
    // An empty list ends here, before a random number is drawn.
    if (cells.empty()) return std::nullopt;
    const auto& cell = cells[w.random.rndIndex(cells.size())];
    return std::make_pair(cell.x, cell.y);
}

std::shared_ptr<Actor> BossScripts::callUp(const nlohmann::json* row, int x, int y) {
    if (!row) return nullptr;
    return boss.manager->make<Enemy>(*row, x, y);
}

std::shared_ptr<Actor> BossScripts::callUpAnywhere(const nlohmann::json* row) {
    // The cell is drawn before the row is looked at, so even a null row uses up a random number.
    auto cell = randomWalkableCell();
    if (!cell) return nullptr;
    return callUp(row, cell->first, cell->second);
}

void BossScripts::shoot(const char* pattern, const char* texture) {
    shoot(boss, pattern, texture);
}

// The shooter may be another actor than the boss; the pattern row still comes from the boss's
// world. An unknown pattern fires nothing.
void BossScripts::shoot(Actor& shooter, const char* pattern, const char* texture) {
    if (const nlohmann::json* row = boss.world().data.bulletPatterns.findFirst({"id"}, {pattern}))
        shooter.shootBullet(texture, row);
}

void BossScripts::retexture(const std::string& name) {
    // The name changes even when there is no atlas or no such picture; the image then keeps its
    // old look.
    boss.texture = name;
    if (TextureAtlas* atlas = boss.world().atlas)
        if (auto picture = atlas->getTexture(name)) boss.textureImage->setTexture(picture);
}

void BossScripts::dropFood(const char* itemId) {
    const nlohmann::json* row = boss.world().data.items.findFirst({"id"}, {itemId});
    auto cell = randomWalkableCell();
    if (row && cell) boss.manager->make<Item>(*row, cell->first, cell->second);
}

void BossScripts::kraken() {
    WorldContext& w = boss.world();
    // The list includes the boss and is measured once, before anything is called up. A ring that
    // starts at 49 monsters therefore still makes all eight calls and can pass the limit.
    if (boss.manager->enemies.size() >= Boss::CROWD_LIMIT) return;
    // Draws a kind anew on each call, so one ring can mix several.
    auto tentacle = [&] {
        return bossRow("kraken_tentacle" + std::to_string(static_cast<int>(w.random.rndInt(1, 6))));
    };
    if (every(KRAKEN_TENTACLE)) callUp(tentacle(), boss.posX, boss.posY);
    if (w.party.ascension() >= 1 && every(KRAKEN_RING)) {
        boss.ai->speak("TENTACLES FROM BELOW!");
        int x = boss.posX;
        int y = boss.posY;
        for (auto [dx, dy] : RING) callUp(tentacle(), x + dx, y + dy);
    }
}

void BossScripts::hobgoblin() {
    if (!every(HOBGOBLIN_FOOD)) return;
    boss.ai->speak("I'M HUNGRY!");
    dropFood("usable_meat");
}

void BossScripts::king() {
    WorldContext& w = boss.world();
    if (every(KING_NOVA)) {
        boss.ai->speak("ICE COLD!");
        shoot("kingNova", "ozocubus_refrigeration");
    }
    // Half a period after the nova: novas fall on ticks 720 and 1440, guards on 360 and 1080.
    if (boss.tick >= KING_GUARDS && every(KING_NOVA, -KING_GUARDS)) {
        boss.ai->speak("GUARDS!");
        for (int i = 0; i < 2; ++i) {
            // The guards are the monsters of the king's own dungeon.
            const nlohmann::json* row = w.data.enemies.findRandom({"dungeon"}, {"king"}, w.random);
            std::shared_ptr<Actor> guard = callUpAnywhere(row);
            if (!guard) continue;
            // Only the first guard gains the floor's levels; both are stunned on arrival.
            if (i == 0) guard->levelUp(w.level.levelInfo->currentFloor, false);
            guard->stun(false);
        }
    }
}

void BossScripts::noOne() {
    if (every(NO_ONE_CYCLE)) {
        // Odd and even cycles alternate. From pattern 0, tick 1000 brings the fakes and pattern 1,
        // and tick 2000 the purge and pattern 2.
        if (boss.pattern % 2 == 0) {
            ++boss.pattern;
            boss.ai->speak("I'M NOT");
            for (int i = 0; i < NO_ONE_FAKES; ++i) callUpAnywhere(bossRow("fake_one"));
            if (auto cell = randomWalkableCell()) boss.addTo(cell->first, cell->second);
        } else {
            ++boss.pattern;
            noOnePurge();
        }
    }
    // Sixty frames into a cycle, and only while the pattern is even: the nova comes at ticks 60
    // and 2060 but not at 1060, when the fakes are out.
    if (boss.tick >= NO_ONE_WASTE && every(NO_ONE_CYCLE, -NO_ONE_WASTE) && boss.pattern % 2 == 0)
        shoot("wasteNova", "rage");
}

void BossScripts::noOnePurge() {
    // The move comes first, so the boss's own nova below is fired after it.
    boss.addTo(13, 9);
    boss.ai->speak("WASTE OF FLESH!");
    boss.sleep = NO_ONE_WAIT;
    // Copied, since the deaths below may change the list being walked.
    std::vector<std::shared_ptr<Actor>> monsters = boss.manager->enemies.snapshot();
    for (auto it = monsters.rbegin(); it != monsters.rend(); ++it) {
        Actor& monster = **it;
        // Fired before the death, while the monster can still be the shooter. The boss shoots too
        // but is spared by the next test.
        shoot(monster, "stunNova", "rage");
        if (&monster != &boss && !monster.dead) monster.die();
    }
}

void BossScripts::chtulu() {
    // Below 30% of its life, such as 299 of 1000, the boss enters pattern -1. Nothing in this
    // script leaves that value, so the fiends are called once and healing does not bring the
    // phases back.
    if (boss.pattern != -1 && boss.life < Boss::CHTULU_RAGE * boss.lifeMax) {
        boss.express("WOAH DON'T BURN YOURSELF!");
        for (int i = 0; i < 2; ++i)
            if (auto fiend = callUpAnywhere(enemyRow("fiend")); fiend && !fiend->dead)
                shoot(*fiend, "circle4", "conjure_flame");
        boss.pattern = -1;
    }
    if (boss.pattern == -1) {
        if (every(CHTULU_SHOT)) shoot("chtuluSpawner4", "conjure_flame");
        return;
    }
    // Counted up before the shots are chosen, so at tick 900 the odd phase already rules and the
    // second spawner, also due then, stays silent.
    if (every(CHTULU_PHASE)) {
        boss.express("TOO HOT TO HANDLE");
        ++boss.pattern;
    }
    if (boss.pattern % 2 == 0) {
        if (every(CHTULU_SHOT)) shoot("chtuluSpawner", "conjure_flame");
        if (every(CHTULU_SHOT, CHTULU_SHOT / 2)) shoot("chtuluSpawner2", "conjure_flame");
    } else if (every(CHTULU_SHOT)) {
        shoot("chtuluSpawner3", "conjure_flame");
    }
}

void BossScripts::wyvern() {
    const int tick = boss.tick;
    // The period is worked out anew from the tick, between 120 and 280 frames here and between 40
    // and 160 for the azure shot. The shots thus come unevenly, yet the same tick gives the same
    // answer. Both ranges stay above 0, as every() needs.
    if (every(static_cast<int>(std::sin(2.0 * tick) * 80 + 200))) {
        boss.ai->speak("BURN!");
        shoot("rageNova", "rage");
    }
    if (every(static_cast<int>(std::sin(tick * 0.5) * 60 + 100))) shoot("azure", "fire");
    if (every(CHTULU_SHOT, CHTULU_SHOT / 2)) shoot("chtuluSpawner4", "fireball");
    if (every(WYVERN_IMPS)) {
        boss.ai->speak("I'M ETERNAL!");
        for (int i = 0; i < 10; ++i)
            if (auto imp = callUpAnywhere(enemyRow("imp"))) imp->image->visible = true;
    }
}

void BossScripts::kasha() {
    if (every(KASHA_APPLE)) {
        boss.ai->speak("AH, HOW SAD");
        dropFood("usable_apple");
    }
    if (every(KASHA_STONE)) kashaStone();
    // Ticks 540, 1780 and 3020, as 540 + 700 is the first full 1240.
    if (every(LATE_CYCLE, LATE_OFFSET)) {
        boss.ai->speak("EVERYBODY DIES");
        shoot("kasha", "fireball");
    }
}

void BossScripts::kashaStone() {
    WorldContext& w = boss.world();
    boss.ai->speak("YOU ARE ALONE");
    // Dead heroes are turned to stone as well but cannot be the one set free. With a single living
    // hero, that hero is always freed, so someone can still act.
    std::vector<Hero*> living;
    for (const auto& hero : w.party.partyHeroes()) {
        if (!hero || !hero->active) continue;
        hero->buffs->add(ActorBuffs::STONE, 1, KASHA_STONE_FRAMES);
        if (!hero->dead) living.push_back(hero.get());
    }
    if (Hero** freed = w.random.rndArray(living)) (*freed)->buffs->remove(ActorBuffs::STONE);
}

void BossScripts::mechagod() {
    // The boss itself is the one monster left, so its guns and any other monsters are gone.
    bool alone = boss.manager->enemies.size() == 1;
    if (alone && boss.pattern == 0) {
        boss.pattern = 1;
        boss.ai->speak("HAVE AT YOU!");
        shoot("chtuluSpawner4", "fireball");
        // Starts the phase's timers afresh. It is 1 and not 0 because 0 is a multiple of every
        // period and would set off the rebirth in this same frame.
        boss.tick = 1;
    }
    if (every(MECHAGOD_REBIRTH) && boss.manager->enemies.size() == 1) {
        boss.ai->speak("REBIRTH!");
        for (int i = 0; i < 2; ++i) callUp(bossRow("mechagod_gun"), boss.posX, boss.posY);
        // The tick is not restarted here, so after a rebirth at 2450 the next extinction of phase
        // 0 comes at 3000.
        boss.pattern = 0;
    }
    // The lone phase is the faster one: every 900 frames against 1500 with the guns.
    if ((boss.pattern == 0 && every(KASHA_STONE)) || (boss.pattern == 1 && every(CHTULU_PHASE))) {
        boss.ai->speak("EXTINCTION!");
        shoot("extinction", "fire");
        shoot("basilisk", "conjure_flame");
    }
    if (boss.pattern == 1 && every(LATE_CYCLE, LATE_OFFSET)) {
        boss.ai->speak("UNPARALLEL POWER!");
        shoot("power", "plasma");
    }
}

void BossScripts::wendigo() {
    if (every(WENDIGO_NOVA)) shoot("wendigo", "ozocubus_refrigeration");
    if (boss.pattern == 0 && every(LATE_CYCLE, LATE_OFFSET)) wendigoSwallow();
    // With a full life of 5000, hits worth 1000 since the swallow force the release. A swallow in
    // this frame has just zeroed the count, so it is not undone at once.
    if (boss.pattern == 1 && boss.totalDamage >= Boss::RELEASE_SHARE * boss.lifeMax) wendigoRelease();
}

void BossScripts::wendigoSwallow() {
    boss.ai->speak("YOU LOOK TASTY!");
    // The phase changes before a hero is sought. If nobody suitable is found, the boss still stays
    // big until it has taken the release damage.
    boss.pattern = 1;
    boss.totalDamage = 0;
    retexture("enemies/glacial/wendigo_big");
    std::shared_ptr<Actor> closest = boss.finder->findClosest(ActorFinder::TYPE_HERO);
    if (closest && closest->isHeroKind()) {
        // The length is the largest 32-bit int, so it is the release and not the clock that ends
        // the buff.
        closest->buffs->add(ActorBuffs::EATEN, 1, Boss::EATEN_FRAMES);
        // With nobody left outside, the party has fallen: the wipe ends the raid, as the
        // release would never come.
        HeroCombat::checkPartyWiped(boss.world());
    }
}

void BossScripts::wendigoRelease() {
    boss.ai->speak("BLECHHHH!");
    boss.totalDamage = 0;
    // Opens the way for the next swallow, which waits for its own timer: after a release at tick
    // 1000 it comes at 1780.
    boss.pattern = 0;
    retexture("enemies/glacial/wendigo");
    for (int i = 0; i < WENDIGO_MAHAHAS; ++i)
        if (auto mahaha = callUpAnywhere(enemyRow("mahaha")); mahaha && !mahaha->dead)
            mahaha->levelUp(1, true);
    // The boss is alive here, so the hero comes out on its cell.
    boss.releaseSwallowed();
}
