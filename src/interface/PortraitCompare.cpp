#include "interface/PortraitCompare.h"

#include <algorithm>
#include <cmath>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/NumberText.h"
#include "base/Records.h"
#include "interface/Portrait.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

namespace {

std::optional<double> numberIn(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

bool flagIn(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

PortraitCompare::PortraitCompare(Portrait& owner) : portrait(owner) {}

void PortraitCompare::compareItem(const ItemUI& item) {
    compare(item.data.fields());
}

void PortraitCompare::compareObject(const nlohmann::json& record) {
    compare(record);
}

nlohmann::json PortraitCompare::baseFor(const nlohmann::json& item) const {
    std::string type =
        item.value("type", nlohmann::json()).is_string() ? item["type"].get<std::string>() : "";
    Equipment* gear = portrait.actor->equipment.get();
    if (!gear) return nlohmann::json::object();
    auto fieldsOf = [gear](const std::string& slot) {
        std::optional<ItemRecord> worn = gear->worn(slot);
        return worn ? Records::clone(worn->fields()) : nlohmann::json::object();
    };
    std::string slot = type == "ring" ? Equipment::indexToSlot(gear->getRingIndex()) : type;
    nlohmann::json base = fieldsOf(slot);
    if (flagIn(item, "twoHanded")) {
        Records::addStats(base, fieldsOf("shield"));
    } else if (type == "shield") {
        nlohmann::json weapon = fieldsOf("weapon");
        if (flagIn(weapon, "twoHanded")) Records::addStats(base, weapon);
    }
    return base;
}

void PortraitCompare::compare(const nlohmann::json& item) {
    std::string type =
        item.value("type", nlohmann::json()).is_string() ? item["type"].get<std::string>() : "";
    if (type == "consumable") return;
    bool gearSlot = type == "ring" || std::any_of(std::begin(Equipment::SLOTS), std::end(Equipment::SLOTS),
                                                  [&type](const char* slot) { return type == slot; });
    if (!gearSlot) return;
    nlohmann::json base = baseFor(item);

    portrait.setHealth(false);
    std::optional<double> n = numberIn(item, "health"), b = numberIn(base, "health");
    std::string delta;
    bool better = false;
    if (n && !b) {
        delta = "+" + NumberText::ezNum(*n);
        better = true;
    } else if (n && b && *n > *b) {
        delta = "+" + NumberText::ezNum(*n - *b);
        better = true;
    } else if (n && b && *n < *b) {
        delta = "-" + NumberText::ezNum(std::abs(*n - *b));
    } else if (!n && b) {
        delta = "-" + NumberText::ezNum(*b);
    }
    if (!delta.empty()) {
        portrait.healthTxt->text += delta;
        portrait.healthTxt->color = better ? Portrait::HEALTH_BETTER : Portrait::HEALTH_WORSE;
    }

    for (const char* key : Portrait::STATS) {
        TextField& stat = *portrait.statsMap[key];
        TextField& change = *portrait.statsCompareMap[key];
        std::optional<double> nv = numberIn(item, key), bv = numberIn(base, key);
        auto paint = [&](const std::string& text, uint32_t color) {
            change.text = text;
            change.color = stat.color = color;
        };
        if (nv && !bv) {
            paint("+" + NumberText::ezNum(*nv), Portrait::STAT_BETTER);
        } else if (nv && bv && *nv > *bv) {
            paint("+" + NumberText::ezNum(*nv - *bv), Portrait::STAT_BETTER);
        } else if (nv && bv && *nv < *bv) {
            paint(NumberText::ezNum(*nv - *bv), Portrait::STAT_WORSE);
        } else if (!nv) {
            paint("", Portrait::STAT_NEUTRAL);
            if (bv) paint("-" + NumberText::ezNum(*bv), Portrait::STAT_WORSE);
        }
        if (std::string(key) == "attackDamage" && nv && item.contains("bulletPattern")) {
            if (bv && *nv == *bv) {
                change.text.clear();
                change.color = Portrait::STAT_NEUTRAL;
            }
            double spread = portrait.spreadOf(item);
            if (spread > 1) change.text += "x" + NumberText::numberText(spread);
        }
    }
}

void PortraitCompare::resetCompare() {
    portrait.setHealth(true);
    for (const char* key : Portrait::STATS) {
        portrait.statsMap[key]->color = portrait.statsCompareMap[key]->color = Portrait::STAT_NEUTRAL;
        portrait.statsCompareMap[key]->text.clear();
    }
}
