/*
 * Trades the player's live kit between two sets of entries in the stored record. swapIn replaces
 * the live bag, quick slots and front hero with the arena entries, and putBackMain loads the main
 * entries over them again, so the main kit has to be in the stored record before swapIn runs. Both
 * work on their own copy of the record and check the kind of an entry before loading it.
 */
#include "services/ArenaKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/Hero.h"
#include "actors/HeroSkillsUI.h"
#include "app/Director.h"
#include "player/GodHandUI.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/SaveData.h"

using nlohmann::json;

namespace {

// A hero as made: nothing worn (none of it to the bag), level 1, no experience or skills.
void makeLevelOne(Hero& hero) {
    hero.strip();
    hero.level = 1;
    hero.experience = 0;
    hero.skillLevels[0] = hero.skillLevels[1] = 0;
    hero.skillPoints = 0;
    if (hero.skills) hero.skills->reset();
    // Stats come before life, so that life is filled from the lifeMax that belongs to the reset
    // hero.
    hero.updateStats();
    hero.life = hero.lifeMax;
}

// Clamps before the cast, so a huge number can't overflow the int: -3 gives 0, 7.9 gives 7, and
// text or null gives the fallback.
int storedWhole(const json& value, int fallback) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) return fallback;
    return static_cast<int>(std::clamp(value.get<double>(), 0.0, static_cast<double>(SaveData::MAX_LEVEL)));
}

}  // namespace

Hero* ArenaKit::frontHero() const {
    return player.partyOrNull() ? player.party().getSlot(0, 0) : nullptr;
}

json ArenaKit::storedRecord() const {
    return player.director->savedata->stored();
}

void ArenaKit::swapIn() {
    json stored = storedRecord();
    if (!stored.is_object()) stored = json::object();
    // Runs outside the check below, unlike in putBackMain, where a missing entry leaves the live
    // bag as it is.
    player.inventory().fillEmpty(true);
    if (stored.contains("inventoryArena") && stored["inventoryArena"].is_array())
        player.inventory().load(stored["inventoryArena"]);
    player.inventory().reorder();
    player.quickSlots().fillEmpty(true);
    if (stored.contains("quickSlotsArena") && stored["quickSlotsArena"].is_array())
        player.quickSlots().load(stored["quickSlotsArena"]);
    if (Hero* hero = frontHero()) {
        makeLevelOne(*hero);
        if (stored.contains("heroArena") && stored["heroArena"].is_object()) {
            hero->load(stored["heroArena"]);
            hero->updateStats();
            hero->life = hero->lifeMax;
        }
    }
}

void ArenaKit::putBackMain() {
    json stored = storedRecord();
    if (!stored.is_object()) stored = json::object();
    if (stored.contains("inventory") && stored["inventory"].is_array()) {
        player.inventory().fillEmpty(true);
        player.inventory().load(stored["inventory"]);
        player.inventory().reorder();
    }
    if (stored.contains("quickSlots") && stored["quickSlots"].is_array()) {
        player.quickSlots().fillEmpty(true);
        player.quickSlots().load(stored["quickSlots"]);
    }
    if (Hero* hero = frontHero()) {
        for (std::size_t i = 0; i < player.heroes.size() && i < SaveData::HERO_KEYS.size(); ++i) {
            const std::string& key = SaveData::HERO_KEYS[i];
            // heroes and HERO_KEYS run in parallel: the front hero's index in heroes picks its key
            // in the record. The other heroes are not touched.
            if (player.heroes[i].get() != hero || !stored.contains(key) || !stored[key].is_object()) continue;
            makeLevelOne(*hero);
            hero->load(stored[key]);
            hero->updateStats();
            hero->life = hero->lifeMax;
            break;
        }
    }
    // The present level is the fallback, and MAX_ASCENSION caps whatever storedWhole lets through.
    if (stored.contains("reset"))
        player.resetLevel = std::min(storedWhole(stored["reset"], player.resetLevel), Player::MAX_ASCENSION);
    if (stored.contains("clickPower"))
        player.godHandUI().setLevel(storedWhole(stored["clickPower"], player.godHandUI().level));
}
