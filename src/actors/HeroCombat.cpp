// What a hero adds to being hit, healed and killed: the hurt lines and the conditions for
// itself and its friends, the automatic potion, the resurrection instead of death, the death
// line, the party-wiped test and the trophy of a defeated enemy hero; and the conditions
// that make its gear use the quick slots.
#include <algorithm>
#include <cctype>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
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

const std::vector<std::string> Hero::POTIONS{"Apple", "Meat", "Healing Potion", "Greater Heal"};

namespace {

std::string randomLine(WorldContext& w, const char* key) {
    const nlohmann::json& lines = w.data.json.contains(key) ? w.data.json[key] : nlohmann::json();
    if (!lines.is_array() || lines.empty()) return "";
    const nlohmann::json& line = lines[w.random.rndIndex(lines.size())];
    return line.is_string() ? line.get<std::string>() : "";
}

}  // namespace

void Hero::hurt(Actor& attacker) {
    auto keepAlive = shared_from_this();
    Actor::hurt(attacker);
    WorldContext& w = world();
    LevelInfo& info = *w.level.levelInfo;
    if (onMonsterSide())
        info.setLowestHealthEnemy();
    else
        info.setLowestHealthHero();
    if (lifeMax <= 0 || life / lifeMax >= HURT_SHARE) {
        if (!dead && portrait) portrait->setHealth();
        return;
    }
    if (lastExpress > EXPRESS_GAP) {
        std::string line = randomLine(w, "HurtMsg");
        if (!line.empty()) express(line);
        lastExpress = 0;
    }
    if (onMonsterSide()) {
        for (const auto& other : manager->enemies)
            if (other && other.get() != this && other->isHeroKind())
                other->conditionReached(C_INJURED_FRIEND);
    } else {
        for (const auto& other : w.party.partyHeroes())
            if (other && other.get() != this && other->active) other->conditionReached(C_INJURED_FRIEND);
    }
    conditionReached(C_INJURED);
    // Hero summons never drink the player's potions.
    if (!dead && !summoned() && life / lifeMax < POTION_SHARE && hasModule("potion") && potionCd <= 0 &&
        info.currentDungeonId != "end")
        drinkPotion();
    if (!dead && portrait) portrait->setHealth();
}

void Hero::heal(double amount, bool percent, bool sfx) {
    Actor::heal(amount, percent, sfx);
    LevelInfo& info = *world().level.levelInfo;
    if (info.lowestHealthHero().get() == this) info.setLowestHealthHero();
}

bool Hero::drinkPotion() {
    WorldContext& w = world();
    for (const std::string& name : POTIONS) {
        nlohmann::json* found = w.loot.findInBag(name);
        if (!found) continue;
        // The item names its effects-table row, cast once with the row's own amount.
        std::string effect = found->value("effect", "");
        if (const nlohmann::json* row = Effect::findRecord(w, effect))
            Effect::castOnce(*this, effect, row->value("amount", 0.0));
        w.loot.useOneFromBag(found);
        potionCd = POTION_COOLDOWN;
        return true;
    }
    return false;
}

bool Hero::useResurrection() {
    WorldContext& w = world();
    nlohmann::json* found = w.loot.findInBag("Resurrection");
    if (!found) return false;
    const nlohmann::json entries = found->value("effects", nlohmann::json::array());
    if (!entries.is_array() || entries.empty() || !entries[0].is_object()) return false;
    std::string type = entries[0].value("type", "");
    const nlohmann::json* record = Effect::findEntry(w, type);
    if (!record) return false;
    Effect effect(this, *record, type, entries[0].value("amount", 0.0), 0);
    // Nothing is used when the effect finds nobody to bring back.
    if (!effect.cast()) return false;
    w.loot.useOneFromBag(found);
    return true;
}

void Hero::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    WorldContext& w = world();
    // A hero whose resurrection cannot be cast dies as any hero.
    if (!dead && ai && ai->targetType != AI::TARGET_HERO && hasModule("resurrect") && useResurrection())
        return;
    Actor::die(killer);
    // A hero that falls while swallowed is let out, and lies (and later revives) in sight.
    leaveBelly();
    if (portrait) portrait->setHealth();
    LevelInfo& info = *w.level.levelInfo;
    info.lastDeadHero = std::static_pointer_cast<Hero>(shared_from_this());
    std::string line = randomLine(w, "DieMsg");
    if (!line.empty()) express(DisplayNames::upper(line), DIE_LINE_X, DIE_LINE_Y);
    checkPartyWiped(w);
    info.setLowestHealthHero();
    if (onMonsterSide()) dropTrophy();
}

void Hero::checkPartyWiped(WorldContext& w) {
    for (const auto& figure : w.figures.heroes) {
        if (!figure || !figure->isHeroKind() || figure->summoned() || figure->dead) continue;
        if (figure->buffs->isActive(ActorBuffs::EATEN)) continue;
        if (static_cast<const Hero&>(*figure).active) return;
    }
    w.raid.everybodyDead();
}

void Hero::leaveBelly() {
    if (!buffs->isActive(ActorBuffs::EATEN)) return;
    buffs->remove(ActorBuffs::EATEN);
    image->visible = true;
}

void Hero::revive() {
    leaveBelly();
    Actor::revive();
}

void Hero::dropTrophy() {
    WorldContext& w = world();
    if (equipment) {
        std::string slot = equipment->randomUsedSlot(w.random.random());
        if (const nlohmann::json* piece = slot.empty() ? nullptr : equipment->piece(slot)) {
            nlohmann::json copy = Balance::itemSpectralize(*piece);
            copy["soulbound"] = w.level.levelInfo->currentDungeonId == "end";
            copy["spectral"] = true;
            copy["charges"] = 0;
            manager->make<Item>(copy, posX, posY);
        }
    }
    w.raid.addCounter("heroesKilled");
}

void Hero::executeAttack() {
    if (critical) conditionReached(C_CRITICAL);
    Actor::executeAttack();
}

void Hero::conditionReached(const std::string& condition) {
    if (dead) return;
    // The player's heroes act only from the party's front slots; temporary heroes always.
    if (skills && (active || !isPartyHero())) skills->conditionReached(condition);
    if (!active) return;
    if (condition == C_NEXT && isWearing("ring_omen")) world().loot.useQuickSlot(0, 0, *this);
    if (condition == C_INVADED && isWearing("ring_challenger")) world().loot.useQuickSlot(1, 0, *this);
    if (condition == C_CYCLE && isWearing("head_cycle")) {
        static constexpr std::pair<int, int> cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        int turn = (world().raid.dungeonTimer() / 1200) % 4;
        world().loot.useQuickSlot(cells[turn].first, cells[turn].second, *this);
    }
}

void Hero::updateGraphics() {
    Actor::updateGraphics();
    if (lastExpress < 121) ++lastExpress;
    if (overlay && textureImage)
        for (int i = 0; i < overlay->numChildren(); ++i) overlay->getChildAt(i)->color = textureImage->color;
    // The buffs that show on the body: an orange glow, a bigger or smaller hero, a hero
    // swallowed out of sight; each ends on its last frame.
    const auto& left = buffs->durations;
    auto framesOf = [&left](const char* name) {
        auto it = left.find(name);
        return it == left.end() ? 0 : it->second;
    };
    if (textureImage) {
        if (framesOf("attackDamage") > 1)
            textureImage->color = 0xFF6600;
        else if (framesOf("attackDamage") == 1)
            textureImage->color = 0xFFFFFF;
    }
    for (const char* name : {"protection", "moveSpeed"}) {
        int frames = framesOf(name);
        double sign = std::string(name) == "protection" ? 0.5 : -0.5;
        if (frames > 1)
            image->scaleX = image->scaleY = 1 + buffs->amount(name) * sign;
        else if (frames == 1)
            image->scaleX = image->scaleY = 1;
    }
    if (framesOf("eaten") > 1) image->visible = false;
    if (framesOf("fireNova") > 0 && framesOf("fireNova") % 2 == 0) {
        if (const nlohmann::json* pattern = world().data.bulletPatterns.findFirst({"id"}, {"sprinklerFire"}))
            shootBullet("fireball", pattern);
        totalAttacks += 0.5;
    }
    if (portrait) portrait->update();
    if (equipment) equipment->update();
    if (potionCd > 0) --potionCd;
}

void Hero::fullHeal() {
    life = lifeMax;
    if (portrait) portrait->setHealth();
    if (lifeBar) lifeBar->update();
}
