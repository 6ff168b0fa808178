// The scripts of Boss, one per bosses row "id": timed call-ups, novas and phases.
#include <cmath>
#include <string>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorFinder.h"
#include "actors/Boss.h"
#include "actors/Hero.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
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

constexpr std::pair<int, int> RING[8] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};

}  // namespace

void Boss::kraken() {
    WorldContext& w = world();
    if (manager->enemies.size() >= CROWD_LIMIT) return;
    auto tentacle = [&] {
        return bossRow("kraken_tentacle" + std::to_string(static_cast<int>(w.random.rndInt(1, 6))));
    };
    if (every(KRAKEN_TENTACLE)) callUp(tentacle(), posX, posY);
    if (w.party.ascension() >= 1 && every(KRAKEN_RING)) {
        ai->speak("TENTACLES FROM BELOW!");
        int x = posX;
        int y = posY;
        for (auto [dx, dy] : RING) callUp(tentacle(), x + dx, y + dy);
    }
}

void Boss::hobgoblin() {
    if (!every(HOBGOBLIN_FOOD)) return;
    ai->speak("I'M HUNGRY!");
    dropFood("usable_meat");
}

void Boss::king() {
    WorldContext& w = world();
    if (every(KING_NOVA)) {
        ai->speak("ICE COLD!");
        shoot("kingNova", "ozocubus_refrigeration");
    }
    if (tick >= KING_GUARDS && every(KING_NOVA, -KING_GUARDS)) {
        ai->speak("GUARDS!");
        for (int i = 0; i < 2; ++i) {
            // The guards are the monsters of the king's own dungeon.
            const nlohmann::json* row = w.data.enemies.findRandom({"dungeon"}, {"king"}, w.random);
            std::shared_ptr<Actor> guard = callUpAnywhere(row);
            if (!guard) continue;
            if (i == 0) guard->levelUp(w.level.levelInfo->currentFloor, false);
            guard->stun(false);
        }
    }
}

void Boss::noOne() {
    if (every(NO_ONE_CYCLE)) {
        if (pattern % 2 == 0) {
            ++pattern;
            ai->speak("I'M NOT");
            for (int i = 0; i < NO_ONE_FAKES; ++i) callUpAnywhere(bossRow("fake_one"));
            if (auto cell = randomWalkableCell()) addTo(cell->first, cell->second);
        } else {
            ++pattern;
            noOnePurge();
        }
    }
    if (tick >= NO_ONE_WASTE && every(NO_ONE_CYCLE, -NO_ONE_WASTE) && pattern % 2 == 0)
        shoot("wasteNova", "rage");
}

void Boss::noOnePurge() {
    addTo(13, 9);
    ai->speak("WASTE OF FLESH!");
    sleep = NO_ONE_WAIT;
    std::vector<std::shared_ptr<Actor>> monsters = manager->enemies.snapshot();
    for (auto it = monsters.rbegin(); it != monsters.rend(); ++it) {
        Actor& monster = **it;
        shoot(monster, "stunNova", "rage");
        if (&monster != this && !monster.dead) monster.die();
    }
}

void Boss::chtulu() {
    if (pattern != -1 && life < CHTULU_RAGE * lifeMax) {
        express("WOAH DON'T BURN YOURSELF!");
        for (int i = 0; i < 2; ++i)
            if (auto fiend = callUpAnywhere(enemyRow("fiend")); fiend && !fiend->dead)
                shoot(*fiend, "circle4", "conjure_flame");
        pattern = -1;
    }
    if (pattern == -1) {
        if (every(CHTULU_SHOT)) shoot("chtuluSpawner4", "conjure_flame");
        return;
    }
    if (every(CHTULU_PHASE)) {
        express("TOO HOT TO HANDLE");
        ++pattern;
    }
    if (pattern % 2 == 0) {
        if (every(CHTULU_SHOT)) shoot("chtuluSpawner", "conjure_flame");
        if (every(CHTULU_SHOT, CHTULU_SHOT / 2)) shoot("chtuluSpawner2", "conjure_flame");
    } else if (every(CHTULU_SHOT)) {
        shoot("chtuluSpawner3", "conjure_flame");
    }
}

void Boss::wyvern() {
    if (every(static_cast<int>(std::sin(2.0 * tick) * 80 + 200))) {
        ai->speak("BURN!");
        shoot("rageNova", "rage");
    }
    if (every(static_cast<int>(std::sin(tick * 0.5) * 60 + 100))) shoot("azure", "fire");
    if (every(CHTULU_SHOT, CHTULU_SHOT / 2)) shoot("chtuluSpawner4", "fireball");
    if (every(WYVERN_IMPS)) {
        ai->speak("I'M ETERNAL!");
        for (int i = 0; i < 10; ++i)
            if (auto imp = callUpAnywhere(enemyRow("imp"))) imp->image->visible = true;
    }
}

void Boss::kasha() {
    WorldContext& w = world();
    if (every(KASHA_APPLE)) {
        ai->speak("AH, HOW SAD");
        dropFood("usable_apple");
    }
    if (every(KASHA_STONE)) {
        ai->speak("YOU ARE ALONE");
        std::vector<Hero*> living;
        for (const auto& hero : w.party.partyHeroes()) {
            if (!hero || !hero->active) continue;
            hero->buffs->add(ActorBuffs::STONE, 1, KASHA_STONE_FRAMES);
            if (!hero->dead) living.push_back(hero.get());
        }
        if (Hero** freed = w.random.rndArray(living)) (*freed)->buffs->remove(ActorBuffs::STONE);
    }
    if (every(LATE_CYCLE, LATE_OFFSET)) {
        ai->speak("EVERYBODY DIES");
        shoot("kasha", "fireball");
    }
}

void Boss::mechagod() {
    bool alone = manager->enemies.size() == 1;
    if (alone && pattern == 0) {
        pattern = 1;
        ai->speak("HAVE AT YOU!");
        shoot("chtuluSpawner4", "fireball");
        tick = 1;
    }
    if (every(MECHAGOD_REBIRTH) && manager->enemies.size() == 1) {
        ai->speak("REBIRTH!");
        for (int i = 0; i < 2; ++i) callUp(bossRow("mechagod_gun"), posX, posY);
        pattern = 0;
    }
    if ((pattern == 0 && every(KASHA_STONE)) || (pattern == 1 && every(CHTULU_PHASE))) {
        ai->speak("EXTINCTION!");
        shoot("extinction", "fire");
        shoot("basilisk", "conjure_flame");
    }
    if (pattern == 1 && every(LATE_CYCLE, LATE_OFFSET)) {
        ai->speak("UNPARALLEL POWER!");
        shoot("power", "plasma");
    }
}

void Boss::wendigo() {
    if (every(WENDIGO_NOVA)) shoot("wendigo", "ozocubus_refrigeration");
    if (pattern == 0 && every(LATE_CYCLE, LATE_OFFSET)) {
        ai->speak("YOU LOOK TASTY!");
        pattern = 1;
        totalDamage = 0;
        retexture("enemies/glacial/wendigo_big");
        std::shared_ptr<Actor> closest = finder->findClosest(ActorFinder::TYPE_HERO);
        if (closest && closest->isHeroKind()) {
            closest->buffs->add(ActorBuffs::EATEN, 1, EATEN_FRAMES);
            // With nobody left outside, the party has fallen: the wipe ends the raid, as the
            // release would never come.
            Hero::checkPartyWiped(world());
        }
    }
    if (pattern == 1 && totalDamage >= RELEASE_SHARE * lifeMax) {
        ai->speak("BLECHHHH!");
        totalDamage = 0;
        pattern = 0;
        retexture("enemies/glacial/wendigo");
        for (int i = 0; i < WENDIGO_MAHAHAS; ++i)
            if (auto mahaha = callUpAnywhere(enemyRow("mahaha")); mahaha && !mahaha->dead)
                mahaha->levelUp(1, true);
        releaseSwallowed();
    }
}
