/*
 * Produces the wording of the info panel from the record it currently holds. Text building is kept
 * apart from layout: statPairs() returns titles with raw or preformatted values, and the panel's
 * rows pass them through valueText() for display. Only fillTitle() writes to the panel's fields
 * directly. The panel's kind changes some results, such as amounts for item views, DPS for figures
 * and cooldowns for skills.
 */
#include "interface/InfoBoxText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "actors/Actor.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Arithmetic.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/JsonHelper.h"
#include "base/NumberText.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"

namespace {

// Null, booleans, arrays and objects all become an empty text, so callers need no type check of
// their own.
std::string plainText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return NumberText::numberText(value.get<double>());
    return "";
}

// Present and not 0 (a text counts unless it is empty or "0").
bool nonZero(const nlohmann::json& record, const char* key) {
    // An entry that is neither a number nor a text counts as absent, including true.
    auto it = record.find(key);
    if (it == record.end()) return false;
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) return !it->get<std::string>().empty() && it->get<std::string>() != "0";
    return false;
}

double number(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    // A number stored as text also yields 0 here, although nonZero() accepts it as present.
    return it != record.end() && it->is_number() ? it->get<double>() : 0;
}

}  // namespace

InfoBoxText::InfoBoxText(InfoBox& owner) : box(owner) {}

std::string InfoBoxText::titleText(const std::string& name, int amount, bool itemView) {
    std::string title = DisplayNames::upper(name);
    // A count is shown only for an item view holding more than one: amount 3 of "Gem" becomes "3
    // GEMS".
    if (!itemView || amount <= 1) return title;
    title = std::to_string(amount) + " " + title;
    // Searched in the original name, because the upper-cased title would not contain this
    // spelling.
    if (name.find("Power Shard") == std::string::npos) title += "S";
    return title;
}

std::string InfoBoxText::descriptionText(const nlohmann::json& record) {
    auto flag = [&](const char* key) {
        // contains() comes first because indexing a const json object with a missing key is
        // undefined behaviour.
        return record.contains(key) && record[key].is_boolean() && record[key].get<bool>();
    };
    std::string own = record.contains("description") ? plainText(record["description"]) : "";
    std::string text = own;
    if (flag("soulbound")) {
        text = "[SOULBOUND] ";
        // Charges add a count, as in "[SOULBOUND] 3 COMBINATION CHARGES. ", unless the item is
        // also spectral, where the whole prefix is replaced. Without charges a soulbound item
        // shows no spectral mark.
        if (record.contains("charges") && !record["charges"].is_null()) {
            if (flag("spectral"))
                text = "[SPECTRAL] [TEMPORARY SOULBOUND] ";
            else
                text += plainText(record["charges"]) + " combination charges. ";
        }
        text += own;
    } else if (flag("spectral")) {
        text = "[SPECTRAL] " + own;
    }
    // Upper-casing precedes the search below, so "sorry" in any spelling already prevents the
    // addition.
    text = DisplayNames::upper(text);
    if (record.value("bullet", nlohmann::json()).is_string() && record["bullet"] == "disc" &&
        text.find("SORRY") == std::string::npos)
        text += ". SORRY!";
    return text;
}

std::string InfoBoxText::valueText(const nlohmann::json& value) {
    if (value.is_number()) return NumberText::ezNum(value.get<double>());
    std::string text = plainText(value);
    // strtod skips leading blanks, so such a text is returned early to keep it unchanged.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return text;
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    // The whole text has to be a finite number to be reformatted: "12.5" is, while "12%" and "40
    // x3" stop the parse early and pass through as written.
    bool whole = end == text.c_str() + text.size() && std::isfinite(parsed);
    return whole ? NumberText::ezNum(parsed) : text;
}

// The order of the add() calls is the order on screen, two per row. Health has to stay first
// because the panel refreshes the first cell of a figure with its current life.
std::vector<std::pair<std::string, nlohmann::json>> InfoBoxText::statPairs() const {
    const nlohmann::json& r = box.data.fields();
    std::vector<std::pair<std::string, nlohmann::json>> pairs;
    auto add = [&](const std::string& title, nlohmann::json value) {
        pairs.emplace_back(DisplayNames::upper(title), std::move(value));
    };
    if (nonZero(r, "health")) add("health", r["health"]);
    bool actorPayload = box.kind == InfoBox::Kind::Actor;
    if (nonZero(r, "attackDamage")) {
        if (actorPayload) {
            auto actor = box.targetActor.lock();
            // The handle may have expired since the panel was filled; the figure then shows 0.
            add("estimated DPS", NumberText::ezNum(actor ? actor->getDPS() : 0));
        }
        std::string damage = NumberText::ezNum(number(r, "attackDamage"));
        std::string pattern = r.value("bulletPattern", nlohmann::json()).is_string()
                                  ? r["bulletPattern"].get<std::string>()
                                  : "";
        if (!pattern.empty()) {
            const auto* row = box.ui->director->game->embed->bulletPatterns.findFirst({"id"}, {pattern});
            // Only a spread above 1 is mentioned, so a pattern with spread 3 appends " x3". An
            // unknown pattern leaves the damage as it is.
            if (row && number(*row, "spread") > 1) damage += " x" + plainText((*row)["spread"]);
        }
        add("ATTACK DAMAGE", damage);
    }
    if (nonZero(r, "moveSpeed")) add("MOVE SPEED", r["moveSpeed"]);
    if (nonZero(r, "attackSpeed")) add("ATTACK SPEED", r["attackSpeed"]);
    if (nonZero(r, "critChance")) add("CRIT. CHANCE", NumberText::ezNum(number(r, "critChance")) + "%");
    if (nonZero(r, "critDamage")) add("CRIT. DAMAGE", NumberText::ezNum(number(r, "critDamage")) + "%");
    if (nonZero(r, "lifeSteal")) add("LIFE STEAL", NumberText::ezNum(number(r, "lifeSteal")) + "%");
    double knockback = number(r, "knockback");
    if (knockback > 0) add("knockback", Arithmetic::roundHalfUp(knockback));
    // The sign selects the title and the value is shown positive: -2 appears as PULL 2.
    if (knockback < 0) add("PULL", Arithmetic::roundHalfUp(-knockback));
    if (nonZero(r, "range")) add("range", "+" + plainText(r["range"]));
    std::string ai = r.value("ai", nlohmann::json()).is_string() ? r["ai"].get<std::string>() : "";
    // The text after "block" is the percentage, so "block25" gives "25%"; 5 is the length of that
    // word.
    if (auto at = ai.find("block"); at != std::string::npos) add("BLOCK", ai.substr(at + 5) + "%");
    if (r.contains("condition") && !r["condition"].is_null())
        add("ACTIVATION", DisplayNames::upper(plainText(r["condition"])));
    if (r.contains("cooldown") && !r["cooldown"].is_null()) {
        // A skill uses the cooldown sent for its level and not the one in its row. Frames become
        // seconds at 60 per second, so 180 gives 3.
        double frames =
            box.kind == InfoBox::Kind::Skill ? box.targetSkill.cooldownFrames : number(r, "cooldown");
        add("COOLDOWN (sec)", frames / 60);
    }
    return pairs;
}

void InfoBoxText::fillTitle() {
    std::string name = box.data.name();
    box.titleTxt->text = name.empty()
                             ? ""
                             : titleText(name, box.kind == InfoBox::Kind::ItemView ? box.data.amount() : 1,
                                         box.kind == InfoBox::Kind::ItemView);
    // A nameless record, such as the loading text, shows no top background.
    box.bgTop->visible = !name.empty();
    box.levelTxt->text = box.data.has("level") && box.data->at("level").is_number()
                             ? "LEVEL " + NumberText::ezNum(box.data->at("level").get<double>())
                             : "";
    std::string rarity = box.data.text("rarity");
    auto actor = box.targetActor.lock();
    // Changes only the wording: the colour below still comes from the record's own rarity.
    if (actor && actor->isChampion()) rarity = "champion";
    std::string shown = rarity == "combine" ? "COMBINED" : rarity;
    std::transform(shown.begin(), shown.end(), shown.begin(), ::toupper);
    box.rarityTxt->text = shown;
    box.rarityTxt->color = rarityColor(box.data.text("rarity"));
}

uint32_t InfoBoxText::rarityColor(const std::string& rarity) const {
    // value() returns a copy, and binding it to a const reference keeps it alive until the
    // function ends, so the iterator stays valid.
    const nlohmann::json& colors =
        box.ui->director->game->embed->json.value("RarityColors", nlohmann::json::object());
    auto it = colors.find(rarity);
    if (it == colors.end()) return 0xFFFFFF;
    // Colours may be integers up to 0xFFFFFF or hex texts; whatever fits neither form falls back
    // to white.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 0xFFFFFF)
        return static_cast<uint32_t>(it->get<int64_t>());
    if (!it->is_string()) return 0xFFFFFF;
    std::string hex = it->get<std::string>();
    if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
    char* end = nullptr;
    unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    // Exactly six digits, all consumed, are required: "#FF8800" gives 0xFF8800, while "F80" gives
    // white.
    return hex.size() == 6 && end == hex.c_str() + 6 ? static_cast<uint32_t>(value) : 0xFFFFFF;
}
