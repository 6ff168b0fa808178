/*
 * Carries out what follows when a hero is hit, healed or killed, and when a trigger condition
 * reaches it. A hit runs through afterHurt, which may raise conditions on the hero and its friends
 * and end in drinkPotion; a fatal one is offered to resurrects before afterDeath settles the party
 * and the trophy. Bag, raid and level are reached through the hero's world. The object's own state
 * is two counters, lastExpress and potionCd, which showBuffs and coolPotion advance once a frame.
 */
#include "actors/HeroCombat.h"

#include <algorithm>
#include <cctype>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/Effect.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/HeroSkillsUI.h"
#include "actors/Item.h"
#include "actors/LifeBar.h"
#include "base/Balance.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldLoot.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

const std::vector<std::string> HeroCombat::POTIONS{"Apple", "Meat", "Healing Potion", "Greater Heal"};

namespace {

// Picks one text from the list under `key` in the game data. A missing or empty list, or a pick
// that is no text, gives an empty string, which the callers take as nothing to say.
std::string randomLine(WorldContext& w, const char* key) {
    const nlohmann::json& lines = w.data.json.contains(key) ? w.data.json[key] : nlohmann::json();
    if (!lines.is_array() || lines.empty()) return "";
    const nlohmann::json& line = lines[w.random.rndIndex(lines.size())];
    return line.is_string() ? line.get<std::string>() : "";
}

}  // namespace

HeroCombat::HeroCombat(Hero& owner) : hero(owner) {}

void HeroCombat::afterHurt() {
    WorldContext& w = hero.world();
    LevelInfo& info = *w.level.levelInfo;
    if (hero.onMonsterSide())
        info.setLowestHealthEnemy();
    else
        info.setLowestHealthHero();
    // The maximum is tested first, so the division never meets zero. With a maximum of 100, life
    // 40 stops here with a portrait refresh alone, while 39 goes on to the line, the conditions
    // and perhaps a potion.
    if (hero.lifeMax <= 0 || hero.life / hero.lifeMax >= HURT_SHARE) {
        if (!hero.dead && hero.portrait) hero.portrait->setHealth();
        return;
    }
    // showBuffs stops counting at 121, one past EXPRESS_GAP, so this stays true until the next
    // line. The count restarts even when no line was found.
    if (lastExpress > EXPRESS_GAP) {
        std::string line = randomLine(w, "HurtMsg");
        if (!line.empty()) hero.express(line);
        lastExpress = 0;
    }
    // The enemies list can hold figures that are no heroes, hence the isHeroKind test; on the
    // party's side only active heroes are told.
    if (hero.onMonsterSide()) {
        for (const auto& other : hero.manager->enemies)
            if (other && other.get() != &hero && other->isHeroKind())
                other->conditionReached(Hero::C_INJURED_FRIEND);
    } else {
        for (const auto& other : w.party.partyHeroes())
            if (other && other.get() != &hero && other->active)
                other->conditionReached(Hero::C_INJURED_FRIEND);
    }
    hero.conditionReached(Hero::C_INJURED);
    // Hero summons never drink the player's potions.
    if (!hero.dead && !hero.summoned() && hero.life / hero.lifeMax < POTION_SHARE &&
        hero.hasModule("potion") && potionCd <= 0 && info.currentDungeonId != "end")
        drinkPotion();
    if (!hero.dead && hero.portrait) hero.portrait->setHealth();
}

// A heal can change who is weakest only when this hero was the weakest, so the search is skipped
// for the others.
void HeroCombat::afterHeal() {
    LevelInfo& info = *hero.world().level.levelInfo;
    if (info.lowestHealthHero().get() == &hero) info.setLowestHealthHero();
}

// Goes through POTIONS in order, so an Apple is taken before a Greater Heal. The wait is set here
// but tested in afterHurt: a direct call drinks whatever potionCd says.
bool HeroCombat::drinkPotion() {
    WorldContext& w = hero.world();
    for (const std::string& name : POTIONS) {
        nlohmann::json* found = w.loot.findInBag(name);
        if (!found) continue;
        // The item names its effects-table row, cast once with the row's own amount.
        std::string effect = found->value("effect", "");
        if (const nlohmann::json* row = Effect::findRecord(w, effect))
            Effect::castOnce(hero, effect, row->value("amount", 0.0));
        w.loot.useOneFromBag(found);
        potionCd = POTION_COOLDOWN;
        return true;
    }
    return false;
}

// Only the first entry of the item's effects is read. All checks and the cast come before
// useOneFromBag, so a failure at any step leaves the item in the bag.
bool HeroCombat::useResurrection() {
    WorldContext& w = hero.world();
    nlohmann::json* found = w.loot.findInBag("Resurrection");
    if (!found) return false;
    const nlohmann::json entries = found->value("effects", nlohmann::json::array());
    if (!entries.is_array() || entries.empty() || !entries[0].is_object()) return false;
    std::string type = entries[0].value("type", "");
    const nlohmann::json* record = Effect::findEntry(w, type);
    if (!record) return false;
    Effect effect(&hero, *record, type, entries[0].value("amount", 0.0), 0);
    // Nothing is used when the effect finds nobody to bring back.
    if (!effect.cast()) return false;
    w.loot.useOneFromBag(found);
    return true;
}

// useResurrection must stay last in this chain because it spends the item; the other tests only
// look.
bool HeroCombat::resurrects() {
    // A hero whose resurrection cannot be cast dies as any hero.
    return !hero.dead && hero.ai && hero.ai->targetType != AI::TARGET_HERO && hero.hasModule("resurrect") &&
           useResurrection();
}

// Expects hero.dead to be set already: checkPartyWiped would otherwise count an active fallen hero
// as still standing.
void HeroCombat::afterDeath() {
    WorldContext& w = hero.world();
    // A hero that falls while swallowed is let out, and lies (and later revives) in sight.
    leaveBelly();
    if (hero.portrait) hero.portrait->setHealth();
    LevelInfo& info = *w.level.levelInfo;
    info.lastDeadHero = std::static_pointer_cast<Hero>(hero.shared_from_this());
    std::string line = randomLine(w, "DieMsg");
    if (!line.empty()) hero.express(DisplayNames::upper(line), DIE_LINE_X, DIE_LINE_Y);
    checkPartyWiped(w);
    info.setLowestHealthHero();
    if (hero.onMonsterSide()) dropTrophy();
}

// One standing hero ends the search. With one hero dead and the other swallowed, nobody is left
// and the raid is told. The isHeroKind test must stay ahead of the static_cast, which checks
// nothing itself.
void HeroCombat::checkPartyWiped(WorldContext& w) {
    for (const auto& figure : w.figures.heroes) {
        if (!figure || !figure->isHeroKind() || figure->summoned() || figure->dead) continue;
        if (figure->buffs->isActive(ActorBuffs::EATEN)) continue;
        if (static_cast<const Hero&>(*figure).active) return;
    }
    w.raid.everybodyDead();
}

void HeroCombat::leaveBelly() {
    if (!hero.buffs->isActive(ActorBuffs::EATEN)) return;
    hero.buffs->remove(ActorBuffs::EATEN);
    hero.image->visible = true;
}

// The changes go into a copy, so the worn piece keeps its own fields. The counter rises even when
// the hero wore nothing to drop.
void HeroCombat::dropTrophy() {
    WorldContext& w = hero.world();
    if (hero.equipment) {
        std::string slot = hero.equipment->randomUsedSlot(w.random.random());
        if (const nlohmann::json* piece = slot.empty() ? nullptr : hero.equipment->piece(slot)) {
            nlohmann::json copy = Balance::itemSpectralize(*piece);
            copy["soulbound"] = w.level.levelInfo->currentDungeonId == "end";
            copy["spectral"] = true;
            copy["charges"] = 0;
            hero.manager->make<Item>(copy, hero.posX, hero.posY);
        }
    }
    w.raid.addCounter("heroesKilled");
}

// Skills and gear have different gates: an inactive temporary hero still passes the condition to
// its skills but stops before the gear.
void HeroCombat::conditionReached(const std::string& condition) {
    if (hero.dead) return;
    // The player's heroes act only from the party's front slots; temporary heroes always.
    if (hero.skills && (hero.active || !hero.isPartyHero())) hero.skills->conditionReached(condition);
    if (!hero.active) return;
    WorldContext& w = hero.world();
    if (condition == Hero::C_NEXT && hero.isWearing("ring_omen")) w.loot.useQuickSlot(0, 0, hero);
    if (condition == Hero::C_INVADED && hero.isWearing("ring_challenger")) w.loot.useQuickSlot(1, 0, hero);
    if (condition == Hero::C_CYCLE && hero.isWearing("head_cycle")) {
        static constexpr std::pair<int, int> cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        // The cell changes every 1200 timer steps and repeats after 4800: a timer of 3000 gives
        // 3000 / 1200 = 2, so cell {0, 1} is used.
        int turn = (w.raid.dungeonTimer() / 1200) % 4;
        w.loot.useQuickSlot(cells[turn].first, cells[turn].second, hero);
    }
}

void HeroCombat::showBuffs() {
    if (lastExpress < 121) ++lastExpress;
    // The buffs that show on the body: an orange glow, a bigger or smaller hero, a hero
    // swallowed out of sight; each ends on its last frame.
    const auto& left = hero.buffs->durations;
    auto framesOf = [&left](const char* name) {
        auto it = left.find(name);
        return it == left.end() ? 0 : it->second;
    };
    // The colour is put back only while the count is exactly 1. At 0 it is left alone, so a tint
    // set elsewhere is not overwritten every frame.
    if (hero.textureImage) {
        if (framesOf("attackDamage") > 1)
            hero.textureImage->color = 0xFF6600;
        else if (framesOf("attackDamage") == 1)
            hero.textureImage->color = 0xFFFFFF;
    }
    for (const char* name : {"protection", "moveSpeed"}) {
        int frames = framesOf(name);
        // An amount of 0.4 gives a scale of 1.2 for protection and 0.8 for moveSpeed. The two do
        // not add up: moveSpeed is handled last, so its scale stands while both run.
        double sign = std::string(name) == "protection" ? 0.5 : -0.5;
        if (frames > 1)
            hero.image->scaleX = hero.image->scaleY = 1 + hero.buffs->amount(name) * sign;
        else if (frames == 1)
            hero.image->scaleX = hero.image->scaleY = 1;
    }
    if (framesOf("eaten") > 1) hero.image->visible = false;
    // Only even counts fire: as the count falls from 6, shots come at 6, 4 and 2, with half an
    // attack added to the total each time.
    if (framesOf("fireNova") > 0 && framesOf("fireNova") % 2 == 0) {
        if (const nlohmann::json* pattern =
                hero.world().data.bulletPatterns.findFirst({"id"}, {"sprinklerFire"}))
            hero.shootBullet("fireball", pattern);
        hero.totalAttacks += 0.5;
    }
}

void HeroCombat::coolPotion() {
    if (potionCd > 0) --potionCd;
}

void HeroCombat::fullHeal() {
    hero.life = hero.lifeMax;
    if (hero.portrait) hero.portrait->setHealth();
    if (hero.lifeBar) hero.lifeBar->update();
}
