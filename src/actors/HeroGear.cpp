// The hero's stats rebuilt from its row, its level and its gear, the worn pictures over its
// body, what it wears, its level-ups, and its saved record (save and load).
#include <algorithm>
#include <cmath>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Effect.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/HeroRecord.h"
#include "actors/HeroSkillsUI.h"
#include "actors/LifeBar.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/SpriteEntityManager.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

namespace {

constexpr int SKILL_UNLOCK_LEVEL = 10;

}  // namespace

bool Hero::isWearing(const std::string& itemId) const {
    if (!equipment) return false;
    const auto& worn = equipment->wornIds;
    return std::find(worn.begin(), worn.end(), itemId) != worn.end();
}

int Hero::isWearingTotal(const std::string& itemId) const {
    if (!equipment) return 0;
    const auto& worn = equipment->wornIds;
    return static_cast<int>(std::count(worn.begin(), worn.end(), itemId));
}

void Hero::resetStats() {
    stats->loadData(data);
    if (ai) ai->modules.clear();
    int levels = level;
    level = 0;
    levelUp(levels, false);
    effectList.clear();
}

void Hero::updateStats() {
    // A hero without a maximum yet (being built) takes full life, never a share of zero.
    double ratio = lifeMax > 0 ? life / lifeMax : 1;
    resetStats();
    if (equipment) {
        for (const ItemRecord& worn : equipment->slots) {
            const nlohmann::json* piece = worn.isEmpty() ? nullptr : &worn.fields();
            if (!piece) continue;
            stats->addData(*piece);
            if (piece->contains("effects")) addEffects((*piece)["effects"]);
            if (ai && piece->value("ai", nlohmann::json()).is_string() &&
                !(*piece)["ai"].get<std::string>().empty())
                ai->addModule((*piece)["ai"]);
        }
    }
    stats->cap();
    // A row without health (a bare stand-in row) keeps the maximum the hero has.
    if (stats->health > 0) lifeMax = stats->health;
    life = std::min(lifeMax, lifeMax * ratio + 0.5);
    if (lifeBar) lifeBar->update();
    if (portrait) portrait->setStats();
}

void Hero::updateOverlay() {
    if (!overlay || !underlay || !equipment) return;
    overlay->removeChildren();
    underlay->removeChildren();
    WorldContext& w = world();
    const nlohmann::json& depths =
        w.data.json.contains("EquipZ") ? w.data.json["EquipZ"] : nlohmann::json::object();
    for (Equipment::Slot slot : Equipment::OVERLAY_SLOTS) {
        const nlohmann::json* piece = equipment->piece(slot);
        if (!piece || !piece->contains("id")) continue;
        std::string type = piece->value("type", std::string(Equipment::SLOTS[slot]));
        auto picture = w.pictures.getImage("items/" + type + "/" + piece->value("id", "") + " (2)");
        picture->touchable = false;
        if (type == "cloak") {
            underlay->addChild(picture);
            continue;
        }
        overlay->addChild(picture);
        int depth = depths.value(type, overlay->numChildren());
        overlay->setChildIndex(picture.get(), depth);
    }
}

void Hero::strip() {
    if (equipment) equipment->remove(true);
}

void Hero::removeAndLock() {
    auto keepAlive = shared_from_this();
    remove();
    strip();
    if (portrait) portrait->remove();
    if (skills) skills->remove();
    leaveList(manager->heroes);
    world().party.releaseHero(*this);
}

void Hero::levelUp(int levels, bool showMessage) {
    Actor::levelUp(levels, showMessage);
    if (portrait) {
        portrait->setHealth();
        portrait->setExperience();
        portrait->setStats();
    }
    if (showMessage && levels > 0 && skills) {
        skills->points += levels;
        skills->setPoints();
    }
    if (level == SKILL_UNLOCK_LEVEL) world().raid.gameEvent(Observer::EVENT_UNLOCK_SKILL);
    if (showMessage) world().raid.recordMax(id + "Level", level);
}

void Hero::lifeBarChanged() {
    if (portrait) portrait->setHealth();
}

nlohmann::json Hero::save() const {
    nlohmann::json slots = nlohmann::json::object();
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
            nlohmann::json piece = worn[slot];
            HeroRecord::repairModules(piece);
            HeroRecord::holdNumbers(piece);
            equipment->autoEquip(piece);
        }
        // Pieces saved under other keys than the ten slot names are put on as well.
        for (auto& [key, value] : worn.items()) {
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
        if (skill.is_number())
            skillLevels[i] =
                std::clamp(static_cast<int>(std::trunc(skill.get<double>())), 0, HeroRecord::MAX_SKILL_LEVEL);
        if (skills && static_cast<std::size_t>(i) < skills->list.size())
            skills->list[static_cast<std::size_t>(i)]->level = skillLevels[i];
    }
    if (record.value("playerId", nlohmann::json()).is_string()) {
        std::string shown = record["playerId"];
        bool number = !shown.empty() && std::all_of(shown.begin(), shown.end(), ::isdigit);
        if (!number && !shown.empty()) displayName = shown;
    }
}
