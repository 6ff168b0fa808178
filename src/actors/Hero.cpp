/*
 * Ties one hero figure to the parts that do its work: most overrides run the Actor step and then
 * pass to the gear, combat, skill or portrait part. Gear changes come back through updateStats,
 * which the constructor also uses to set the first life total. Parts may be missing while the hero
 * is being built or taken apart, so many calls test them first. The file also turns a hero into
 * its saved record and back, where load replays levels and gear through the same calls as play
 * does.
 */
#include "actors/Hero.h"

#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Equipment.h"
#include "actors/HeroBuffsUI.h"
#include "actors/HeroCombat.h"
#include "actors/HeroGear.h"
#include "actors/HeroRecord.h"
#include "actors/HeroSkillsUI.h"
#include "actors/LootPickUp.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

Hero::Hero(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, row.value("id", ""), column, rowIndex),
      id(row.value("id", "")),
      portrait(owner->world().hud.makePortrait(*this)),
      equipment(std::make_unique<Equipment>(this)),
      buffsUI(std::make_unique<HeroBuffsUI>(this)),
      combatPart(std::make_unique<HeroCombat>(*this)) {
    data = row;
    // The order below matters: updateStats uses gearPart without a test, and life can only be
    // filled once the stats have set lifeMax. The skills come last and are null until then.
    ai = std::make_unique<AI>(this, AI::TARGET_ENEMY);
    gearPart = std::make_unique<HeroGear>(*this);
    updateStats();
    life = lifeMax;
    skills = std::make_unique<HeroSkillsUI>(this);
}

void Hero::update() {
    // Visibility is read before the Actor step, so a hero hidden or shown during that step still
    // counts by how it began the frame.
    bool shown = image->visible;
    Actor::update();
    if (shown && skills) skills->update();
    if (buffsUI) buffsUI->update();
}

void Hero::resetCooldowns() {
    if (skills) skills->resetCooldowns();
}

void Hero::activateSkills() {
    if (skills) skills->activate();
}

// Defined here, where the part types the header only forward-declares are complete.
Hero::~Hero() = default;

void Hero::joinMap() {
    Actor::joinMap();
    // A hero is placed again on every floor, so the test keeps it from being listed twice.
    if (!manager->heroes.contains(this))
        manager->heroes.add(std::static_pointer_cast<Actor>(shared_from_this()));
}

bool Hero::underHand() {
    if (!ai || ai->targetType != AI::TARGET_ENEMY) return takeHandBlow(4);
    bool wounded = life > 0 && life < lifeMax;
    // Full life, death, an inactive hero or remaining invulnerability refuses the heal, and false
    // tells the caller that nothing was done.
    if (!wounded || dead || !active || invul > 0) return false;
    WorldContext& w = world();
    double level = w.hand.handLevel();
    // Healing grows with the square of the hand level and in proportion to the charge: with
    // clickHeal 10, level 2 and charge 50 it is 10 * 1.8 * 50 / 100 = 9.
    heal(w.settings.clickHeal * (1 + 0.2 * level * level) * w.hand.handCharge() / 100);
    return true;
}

void Hero::remove() {
    Actor::remove();
    if (buffsUI) buffsUI->remove();
}

void Hero::addTo(int column, int row) {
    Actor::addTo(column, row);
    // The sight is worked out after the Actor step, so that it starts from the new cell.
    if (liftsFog()) updateLOS();
}

bool Hero::liftsFog() const {
    return !onMonsterSide() && image && image->visible;
}

bool Hero::moveTo(int column, int row, bool force) {
    WorldContext& w = world();
    // Worn together, the two blood pieces spill blood at every step the hero tries.
    if (equipment && isWearing("weapon_thirst") && isWearing("shield_hunger")) {
        const nlohmann::json* pattern = w.data.bulletPatterns.findFirst({"id"}, {"circlePhase5"});
        if (pattern) shootBullet("blood", pattern);
    }
    // This test comes after the blood, so a step towards a cell without a tile still spills it but
    // picks up nothing.
    if (!w.tiles.getTileAt(column, row)) return false;
    // The loot on the cell is picked up before the step, also when the step is refused.
    if (stats) pickUpItemAt(column, row);
    bool moved = Actor::moveTo(column, row, force);
    if (moved && stats && liftsFog()) updateLOS();
    return moved;
}

void Hero::pickUpItemAt(int column, int row) {
    LootPickUp::heroPicksUp(*this, column, row);
}

std::shared_ptr<Speech> Hero::say(const std::string& text, bool autoRemove) {
    lastSaid = text;
    return Actor::say(text, autoRemove);
}

bool Hero::isPartyHero() const {
    const auto& party = world().party.partyHeroes();
    // Compares the objects and not their ids, so another player's hero with the same id does not
    // count.
    return std::any_of(party.begin(), party.end(), [this](const auto& hero) { return hero.get() == this; });
}

bool Hero::isWearing(const std::string& itemId) const {
    return gearPart && gearPart->isWearing(itemId);
}

int Hero::isWearingTotal(const std::string& itemId) const {
    // Without a gear part, as early in construction, the answer is zero.
    return gearPart ? gearPart->isWearingTotal(itemId) : 0;
}

void Hero::updateStats() {
    gearPart->updateStats();
}

void Hero::strip() {
    gearPart->strip();
}

void Hero::hurt(Actor& attacker) {
    // The blow may end with the hero being let go by its lists; this reference keeps it alive
    // until afterHurt has run. It needs a hero already held by a shared_ptr.
    auto keepAlive = shared_from_this();
    Actor::hurt(attacker);
    combatPart->afterHurt();
}

void Hero::heal(double amount, bool percent, bool sfx) {
    Actor::heal(amount, percent, sfx);
    combatPart->afterHeal();
}

void Hero::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    // A resurrection ends the call before any of the Actor's death steps or afterDeath run.
    if (combatPart->resurrects()) return;
    Actor::die(killer);
    combatPart->afterDeath();
}

void Hero::revive() {
    combatPart->leaveBelly();
    Actor::revive();
}

void Hero::executeAttack() {
    // Skills and gear that wait for a critical hit are told before the blow is carried out.
    if (critical) conditionReached(C_CRITICAL);
    Actor::executeAttack();
}

void Hero::conditionReached(const std::string& condition) {
    combatPart->conditionReached(condition);
}

void Hero::updateGraphics() {
    Actor::updateGraphics();
    gearPart->followTint();
    combatPart->showBuffs();
    if (portrait) portrait->update();
    if (equipment) equipment->update();
    combatPart->coolPotion();
}

void Hero::removeAndLock() {
    // Leaving the hero list and the party can drop the last owners, so the hero is held until the
    // end.
    auto keepAlive = shared_from_this();
    remove();
    strip();
    if (portrait) portrait->remove();
    if (skills) skills->remove();
    leaveList(manager->heroes);
    world().party.releaseHero(*this);
}

namespace {

constexpr int SKILL_UNLOCK_LEVEL = 10;

}  // namespace

void Hero::levelUp(int levels, bool showMessage) {
    Actor::levelUp(levels, showMessage);
    if (portrait) {
        portrait->setHealth();
        portrait->setExperience();
        portrait->setStats();
    }
    // Points are given only for levels announced with a message. Levels replayed by load pass
    // false and so earn none a second time.
    if (showMessage && levels > 0 && skills) {
        skills->points += levels;
        skills->setPoints();
    }
    // Tests the level reached, not the levels passed: going from 9 to 10 sends the event, a jump
    // from 9 to 11 does not.
    if (level == SKILL_UNLOCK_LEVEL) world().raid.gameEvent(Observer::EVENT_UNLOCK_SKILL);
    // The record's key is the id with "Level" added, so an id of "mage" gives "mageLevel".
    if (showMessage) world().raid.recordMax(id + "Level", level);
}

void Hero::lifeBarChanged() {
    if (portrait) portrait->setHealth();
}

nlohmann::json Hero::save() const {
    nlohmann::json slots = nlohmann::json::object();
    // Empty slots are written too, as the empty record, which autoEquip ignores on loading.
    for (std::size_t slot = 0; slot < Equipment::COUNT; ++slot)
        slots[Equipment::SLOTS[slot]] =
            equipment ? equipment->slots[slot].fields() : Equipment::emptyRecord();
    return nlohmann::json{{"id", id},
                          {"playerId", world().party.playerId()},
                          {"name", data.value("name", id)},
                          {"level", level},
                          {"experience", experience},
                          {"equipment", slots},
                          {"skill0", skillLevels[0]},
                          {"skill1", skillLevels[1]},
                          {"points", skillPoints}};
}

void Hero::load(const nlohmann::json& record) {
    if (!record.is_object()) return;
    nlohmann::json saved = record.value("level", nlohmann::json(1));
    double level = saved.is_number() ? saved.get<double>() : 1;
    // The fraction is cut and the level held to its range, then one is taken off because the hero
    // starts at level 1: a saved 7.9 makes 6 level-ups. Infinity and NaN make none.
    int levels = std::isfinite(level)
                     ? static_cast<int>(
                           std::clamp(std::trunc(level), 1.0, static_cast<double>(HeroRecord::MAX_LEVEL))) -
                           1
                     : 0;
    if (levels > 0) levelUp(std::min(levels, HeroRecord::MAX_LEVEL - 1), false);
    nlohmann::json worn = record.value("equipment", nlohmann::json::object());
    if (worn.is_object() && equipment) {
        for (const char* slot : Equipment::SLOTS) {
            if (!worn.contains(slot)) continue;
            // The repairs work on a copy and come before autoEquip, since putting a piece on
            // already rebuilds the stats from it.
            nlohmann::json piece = worn[slot];
            HeroRecord::repairModules(piece);
            HeroRecord::holdNumbers(piece);
            // The piece's type picks the slot, not the key it was saved under, so a lone ring
            // saved as ring3 comes back in ring1.
            equipment->autoEquip(piece);
        }
        // Pieces saved under other keys than the ten slot names are put on as well.
        for (auto& [key, value] : worn.items()) {
            // These come second, so pieces under proper slot names have first claim. A later
            // weapon whose slot is taken goes to the bag if an owner is attached.
            if (std::find(Equipment::SLOTS.begin(), Equipment::SLOTS.end(), key) != Equipment::SLOTS.end())
                continue;
            nlohmann::json piece = value;
            HeroRecord::repairModules(piece);
            HeroRecord::holdNumbers(piece);
            equipment->autoEquip(piece);
        }
    }
    for (int i = 0; i < 2; ++i) {
        nlohmann::json skill = record.value("skill" + std::to_string(i), nlohmann::json());
        // A missing or non-numeric level leaves the present one; 2.8 becomes 2 and -1 becomes 0.
        if (skill.is_number())
            skillLevels[i] =
                std::clamp(static_cast<int>(std::trunc(skill.get<double>())), 0, HeroRecord::MAX_SKILL_LEVEL);
        // The skill bar holds its own level, so it is set along with the saved one.
        if (skills && static_cast<std::size_t>(i) < skills->list.size())
            skills->list[static_cast<std::size_t>(i)]->level = skillLevels[i];
    }
    if (record.value("playerId", nlohmann::json()).is_string()) {
        std::string shown = record["playerId"];
        bool number = !shown.empty() && std::all_of(shown.begin(), shown.end(), ::isdigit);
        // A playerId of digits only, such as "1234", leaves displayName alone, while "Wolf7" is
        // taken as the name to show.
        if (!number && !shown.empty()) displayName = shown;
    }
}
