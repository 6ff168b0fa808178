#include "services/ShopStock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "base/Balance.h"
#include "base/DisplayNames.h"
#include "base/JsonHelper.h"
#include "base/Random.h"
#include "base/Records.h"

namespace {

constexpr std::array<double, ShopStock::SLOTS> PRICES{9000, 8500, 7000, 5000, 1200, 4000, 5000, 15000};
constexpr std::array<const char*, ShopStock::BOX_SLOTS> BOX_LABELS{
    "LEGENDARY TIER EQUIPMENT BOX", "EPIC TIER EQUIPMENT BOX", "UNCOMMON TIER EQUIPMENT BOX",
    "COMMON TIER EQUIPMENT BOX"};
constexpr std::array<const char*, ShopStock::BOX_SLOTS> BOX_PICTURES{
    "items/consumable/usable_emeraldBox", "items/consumable/usable_master",
    "items/consumable/usable_silverBox", "items/consumable/usable_box"};
// The rows slots 4 to 7 copy.
constexpr std::array<const char*, 4> FIXED_ROWS{"usable_soul", "usable_soulStone", "usable_card",
                                                "usable_mirror"};

std::string field(const nlohmann::json& row, const char* key) {
    auto found = row.find(key);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool dungeonIn(const nlohmann::json& row, std::initializer_list<const char*> dungeons) {
    std::string dungeon = field(row, "dungeon");
    return std::any_of(dungeons.begin(), dungeons.end(), [&](const char* d) { return dungeon == d; });
}

bool suitsAll(const nlohmann::json& row) {
    if (!row.is_object()) return false;
    std::string type = field(row, "type");
    std::string id = field(row, "id");
    return type != "consumable" && type != "gold" && type != "gem" && id != "weapon_staff_eye" &&
           id != "shield_yellow" && field(row, "dungeon") != "TRASH";
}

std::string drawnWord(const nlohmann::json& gameData, const char* key, Random& utils) {
    auto list = gameData.find(key);
    if (list == gameData.end()) return "";
    const nlohmann::json* word = utils.rndArray(*list);
    return word && word->is_string() ? word->get<std::string>() : "";
}

}  // namespace

double ShopStock::price(int slot) {
    return slot >= 0 && slot < SLOTS ? PRICES[static_cast<std::size_t>(slot)] : 0;
}

std::string ShopStock::picture(int slot) {
    if (slot >= 0 && slot < BOX_SLOTS) return BOX_PICTURES[static_cast<std::size_t>(slot)];
    if (slot == KEEP_ITEMS_SLOT) return "items/consumable/usable_card";
    if (slot == ASCEND_SLOT) return "items/consumable/usable_mirror";
    return "";
}

std::string ShopStock::boxLabel(int slot) {
    return slot >= 0 && slot < BOX_SLOTS ? BOX_LABELS[static_cast<std::size_t>(slot)] : "";
}

int ShopStock::boxLevel(int bossFloor, int ascension, int roll) {
    double b = bossFloor, l = ascension;
    return static_cast<int>(std::floor(2.5 * b + l * l + 3 * l + roll));
}

bool ShopStock::suitsBase(const nlohmann::json& row, int slot) {
    if (!suitsAll(row)) return false;
    switch (slot) {
        case 0:
            return dungeonIn(row, {"hell", "dead"});
        case 1:
            return !dungeonIn(row, {"sandy", "goblin", "king"});
        case 2:
            return !dungeonIn(row, {"hell", "dead"});
        case 3:
            return !dungeonIn(row, {"hell", "dead", "underworld"});
        default:
            return false;
    }
}

bool ShopStock::suitsMerge(const nlohmann::json& row, int nth) {
    if (!suitsAll(row)) return false;
    switch (nth) {
        case 2:
            return !dungeonIn(row, {"sandy", "goblin", "king"});
        case 3:
            return !dungeonIn(row, {"underworld"});
        case 4:
            return !dungeonIn(row, {"dead"});
        default:
            return true;
    }
}

const nlohmann::json* ShopStock::drawRow(const JsonHelper& items, Random& utils,
                                         const std::function<bool(const nlohmann::json&)>& suits) {
    for (int i = 0; i < DRAW_TRIES; ++i) {
        const nlohmann::json* row = items.findRandom({}, {}, utils);
        if (!row) break;
        if (suits(*row)) return row;
    }
    for (const nlohmann::json& row : items.data)
        if (suits(row)) return &row;
    return nullptr;
}

std::optional<ItemRecord> ShopStock::drawBox(int slot, int ascension, int bossFloor, const JsonHelper& items,
                                             const nlohmann::json& gameData, Random& utils) {
    if (slot < 0 || slot >= BOX_SLOTS) return std::nullopt;
    const nlohmann::json* base =
        drawRow(items, utils, [slot](const nlohmann::json& row) { return suitsBase(row, slot); });
    if (!base) return std::nullopt;
    int level = boxLevel(bossFloor, ascension, static_cast<int>(utils.rndInt(0, 6)));
    nlohmann::json record = Balance::itemLevelUp(Records::clone(*base), level, ascension);
    int merges = BOX_SLOTS - slot;
    for (int nth = 1; nth <= merges; ++nth) {
        const nlohmann::json* added =
            drawRow(items, utils, [nth](const nlohmann::json& row) { return suitsMerge(row, nth); });
        if (!added) return std::nullopt;
        Balance::itemCombine(record, Balance::itemLevelUp(Records::clone(*added), level, ascension), false);
    }
    record["price"] = price(slot);
    record["name"] = decorate(field(record, "name"), gameData, utils);
    record["soulbound"] = true;
    record["charges"] = 1;
    record["isItem"] = true;
    return ItemRecord(std::move(record));
}

std::string ShopStock::decorate(const std::string& name, const nlohmann::json& gameData, Random& utils) {
    std::string prefix = drawnWord(gameData, "Prefixes", utils);
    std::string suffix = drawnWord(gameData, "Suffixes", utils);
    auto dropFirst = [&] { return name.size() > 2 ? name.substr(2) : std::string(); };
    if (name.find(' ') != std::string::npos) return prefix + dropFirst() + suffix;
    if (utils.random() > 0.5) return prefix + dropFirst();
    return (name.size() > 2 ? name.substr(0, name.size() - 2) : std::string()) + suffix;
}

std::optional<ItemRecord> ShopStock::fixedGoods(int slot, const JsonHelper& items) {
    if (slot < BOX_SLOTS || slot >= SLOTS) return std::nullopt;
    const nlohmann::json* row =
        items.findFirst({"id"}, {FIXED_ROWS[static_cast<std::size_t>(slot - BOX_SLOTS)]});
    if (!row) return std::nullopt;
    ItemRecord record(Records::clone(*row));
    record.fields()["price"] = price(slot);
    if (slot == 4 || slot == 5) record.fields()["soulbound"] = true;
    if (slot == KEEP_ITEMS_SLOT) record.fields()["name"] = KEEP_ITEMS_NAME;
    if (slot == ASCEND_SLOT) record.fields()["name"] = ASCEND_NAME;
    record.fields()["isItem"] = true;
    return record;
}

ItemRecord ShopStock::lockedRecord(int slot) {
    return ItemRecord({{"name", LOCKED}, {"price", price(slot)}, {"isItem", true}});
}

std::string ShopStock::label(int slot, ItemRecord& record, int ascension, bool keepsItems) {
    auto lock = [&](const char* text) {
        record.fields()["name"] = LOCKED;
        return std::string(text);
    };
    if (slot < BOX_SLOTS) return boxLabel(slot);
    if (slot == KEEP_ITEMS_SLOT) {
        if (ascension < 1) return lock("UNLOCK IN ASCENSION 1");
        if (keepsItems) return lock("ALREADY OWNED");
        return "KEEP ALL ITEMS ON ASCENSION";
    }
    if (slot == ASCEND_SLOT) return ascension < 3 ? lock("UNLOCK IN ASCENSION 3") : "ASCEND NOW";
    return DisplayNames::upper(record.name());
}
