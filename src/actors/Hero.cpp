#include "actors/Hero.h"

#include <algorithm>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Equipment.h"
#include "actors/HeroBuffsUI.h"
#include "actors/HeroSkillsUI.h"
#include "actors/LootPickUp.h"
#include "base/Embed.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHand.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"

Hero::Hero(SpriteEntityManager* owner, const nlohmann::json& row, int column, int rowIndex)
    : Actor(owner, row.value("id", ""), column, rowIndex),
      id(row.value("id", "")),
      portrait(owner->world().hud.makePortrait(*this)),
      equipment(std::make_unique<Equipment>(this)),
      buffsUI(std::make_unique<HeroBuffsUI>(this)) {
    data = row;
    ai = std::make_unique<AI>(this, AI::TARGET_ENEMY);
    underlay = std::make_shared<Container>();
    overlay = std::make_shared<Container>();
    underlay->touchable = overlay->touchable = false;
    // The body holds underlay, body picture, overlay: the picture stays the second child.
    bodyImage->addChildAt(underlay, 0);
    bodyImage->addChild(overlay);
    updateStats();
    life = lifeMax;
    skills = std::make_unique<HeroSkillsUI>(this);
}

void Hero::update() {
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

Hero::~Hero() = default;

void Hero::joinMap() {
    Actor::joinMap();
    if (!manager->heroes.contains(this))
        manager->heroes.add(std::static_pointer_cast<Actor>(shared_from_this()));
}

bool Hero::underHand() {
    if (!ai || ai->targetType != AI::TARGET_ENEMY) return takeHandBlow(4);
    bool wounded = life > 0 && life < lifeMax;
    if (!wounded || dead || !active || invul > 0) return false;
    WorldContext& w = world();
    double level = w.hand.handLevel();
    heal(w.settings.clickHeal * (1 + 0.2 * level * level) * w.hand.handCharge() / 100);
    return true;
}

void Hero::remove() {
    Actor::remove();
    if (buffsUI) buffsUI->remove();
}

void Hero::addTo(int column, int row) {
    Actor::addTo(column, row);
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
    return std::any_of(party.begin(), party.end(), [this](const auto& hero) { return hero.get() == this; });
}
