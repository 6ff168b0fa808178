// The portrait's comparison deltas and its per-frame life bar, placement and fades.
#include <algorithm>
#include <cmath>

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
#include "player/Equipment.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

namespace {

// With rates between 0 and 1 the value never passes its target. From 111 to 0 at rate 0.5 and snap
// 0.05 it takes 12 calls.
double approach(double value, double target, double rate, double snap) {
    value += (target - value) * rate;
    return std::abs(target - value) < snap ? target : value;
}

// Keeps an absent number apart from a zero, because compare() first asks whether each side has the
// stat at all.
std::optional<double> numberIn(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Only a real boolean true counts; a missing flag or a number reads as false.
bool flagIn(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

void Portrait::compareItem(const ItemUI& item) {
    compare(item.data.fields());
}

void Portrait::compareObject(const nlohmann::json& record) {
    compare(record);
}

// Expects a JSON object, since value() throws on anything else. Without equipment, or with an
// empty slot, the result is an empty object, so every number of the item counts as a gain.
nlohmann::json Portrait::baseFor(const nlohmann::json& item) const {
    std::string type =
        item.value("type", nlohmann::json()).is_string() ? item["type"].get<std::string>() : "";
    Equipment* gear = actor->equipment.get();
    if (!gear) return nlohmann::json::object();
    auto fieldsOf = [gear](const std::string& slot) {
        std::optional<ItemRecord> worn = gear->worn(slot);
        // A clone, because the partner's stats are added into it below and must not end up in the
        // worn record.
        return worn ? Records::clone(worn->fields()) : nlohmann::json::object();
    };
    // Rings have no slot of their own name, so the equipment's ring index picks the one to compare
    // with.
    std::string slot = type == "ring" ? Equipment::indexToSlot(gear->getRingIndex()) : type;
    nlohmann::json base = fieldsOf(slot);
    // A two-handed item costs the shield as well, and a shield costs a worn two-handed weapon. If
    // the worn shield has 20 health and neither weapon has any, a two-handed weapon shows -20.
    if (flagIn(item, "twoHanded")) {
        Records::addStats(base, fieldsOf("shield"));
    } else if (type == "shield") {
        nlohmann::json weapon = fieldsOf("weapon");
        if (flagIn(weapon, "twoHanded")) Records::addStats(base, weapon);
    }
    return base;
}

void Portrait::compare(const nlohmann::json& item) {
    std::string type =
        item.value("type", nlohmann::json()).is_string() ? item["type"].get<std::string>() : "";
    // Consumables and types outside the gear slots return before any text is touched, so whatever
    // is displayed stays.
    if (type == "consumable") return;
    bool gearSlot = type == "ring" || std::any_of(std::begin(Equipment::SLOTS), std::end(Equipment::SLOTS),
                                                  [&type](const char* slot) { return type == slot; });
    if (!gearSlot) return;
    nlohmann::json base = baseFor(item);

    // Takes away the previous health delta first, as the new one is appended to the text. Passing
    // false matters: true would ask for the comparison again from inside it.
    setHealth(false);
    std::optional<double> n = numberIn(item, "health"), b = numberIn(base, "health");
    std::string delta;
    bool better = false;
    // A stat that only one side has counts in full. Item 30 against worn 50 gives "-20" in the
    // worse colour; equal values leave the text empty and the colour neutral.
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
        healthTxt->text += delta;
        healthTxt->color = better ? HEALTH_BETTER : HEALTH_WORSE;
    }

    for (const char* key : STATS) {
        TextField& stat = *statsMap[key];
        TextField& change = *statsCompareMap[key];
        std::optional<double> nv = numberIn(item, key), bv = numberIn(base, key);
        // Colours the stat's value together with its delta, so both read as better or worse.
        auto paint = [&](const std::string& text, uint32_t color) {
            change.text = text;
            change.color = stat.color = color;
        };
        if (nv && !bv) {
            paint("+" + NumberText::ezNum(*nv), STAT_BETTER);
        } else if (nv && bv && *nv > *bv) {
            paint("+" + NumberText::ezNum(*nv - *bv), STAT_BETTER);
        } else if (nv && bv && *nv < *bv) {
            // No sign is added here because the difference brings its own: 5 against 8 gives -3.
            // The branch for a missing stat prints a positive number and has to add the minus.
            paint(NumberText::ezNum(*nv - *bv), STAT_WORSE);
        } else if (!nv) {
            paint("", STAT_NEUTRAL);
            if (bv) paint("-" + NumberText::ezNum(*bv), STAT_WORSE);
        }
        // The item's spread goes behind the damage delta: 12 with spread 3 against 10 reads
        // "+2x3". With equal damage the delta is emptied first, so the suffix stands alone.
        if (std::string(key) == "attackDamage" && nv && item.contains("bulletPattern")) {
            if (bv && *nv == *bv) {
                change.text.clear();
                change.color = STAT_NEUTRAL;
            }
            double spread = spreadOf(item);
            if (spread > 1) change.text += "x" + NumberText::numberText(spread);
        }
    }
}

void Portrait::resetCompare() {
    // Rewrites the health text from the hero's life, which removes the delta joined to it. The
    // stats keep their deltas in separate fields, so there only the colours and those fields are
    // reset.
    setHealth(true);
    for (const char* key : STATS) {
        statsMap[key]->color = statsCompareMap[key]->color = STAT_NEUTRAL;
        statsCompareMap[key]->text.clear();
    }
}

// ---- every frame ----

void Portrait::update() {
    ++updates;
    updateBars();
    updatePlace();
    updateLook();
}

void Portrait::updateBars() {
    double r = actor->lifeMax > 0 ? std::clamp(actor->life / actor->lifeMax, 0.0, 1.0) : 0;
    double target = BAR_WIDTH * r;
    // The life bar halves its distance each frame, while the red trail closes just 8% of its own
    // once the hold is over, which leaves the lost part visible.
    if (lifeWidth != target) {
        lifeWidth = approach(lifeWidth, target, 0.5, SNAP);
        if (stabilized > CALM) stabilized = 0;
    }
    ++stabilized;
    if (redWidth != lifeWidth && stabilized > RED_HOLD) redWidth = approach(redWidth, lifeWidth, 0.08, SNAP);
    lifeBar->setWidth(lifeWidth);
    lifeBarRed->setWidth(redWidth);
}

double Portrait::rowTarget(int index, double screenHeight, bool bagOpen, int openedIndex, bool thisOpen) {
    double target = screenHeight - 10 - ROW_GAP * index;
    bool lowerOpen = openedIndex >= 0 && openedIndex < index;
    // With the bag open every row gets 40 more room, so an opened row needs only 92 instead of
    // 132. Row 0 on a 600 high screen rests at 590 - 232 - 40 = 318.
    if (bagOpen) {
        target -= 232;
        if (lowerOpen) target -= 92;
        if (thisOpen) target -= 92;
        target -= 40 * (index + 1);
    } else {
        if (lowerOpen) target -= 132;
        if (thisOpen) target -= 132;
    }
    return target;
}

void Portrait::updatePlace() {
    Player& p = player();
    // -1 stands for no opened portrait, and rowTarget() then shifts nothing for a lower row.
    int openedIndex = -1;
    if (auto* other = dynamic_cast<Portrait*>(p.portraits().openedPortrait)) openedIndex = other->index;
    double height = director->game->screen->height;
    double target = rowTarget(index, height, p.inventory->opened, openedIndex, opened);
    if (holder->y == target) return;
    holder->y = y = approach(holder->y, target, 0.3, SNAP);
    extendedHolder->y = y + STATS_BELOW;
    equipmentHolder->y = y + EQUIPMENT_BELOW;
}

void Portrait::updateLook() {
    const std::string& state = director->state;
    if (state == Director::STATE_MENU) {
        holder->alpha = 0;
    } else if (holder->alpha != 1) {
        holder->alpha = approach(holder->alpha, 1, 0.25, FADE_SNAP);
    }
    // The panels copy the holder's opacity, so the three parts fade as one.
    extendedHolder->alpha = equipmentHolder->alpha = holder->alpha;
    heroPicture->alpha = approach(heroPicture->alpha, actor->dead ? 0.6 : 1, 0.25, FADE_SNAP);
    // Pausing hides the row without changing its opacity, so it returns without a new fade.
    bool shown = actor->active && state != Director::STATE_MENU && state != Director::STATE_PAUSE;
    holder->visible = shown;
    extendedHolder->visible = equipmentHolder->visible = shown && y <= director->game->screen->height - 25;
}
