/*
 * Compares the loaded tables and the main data with the rows, ids, names and lists that the game's
 * rules count on, and describes each mismatch in a line of text. `run` empties `problems` and
 * calls the checks in turn; they share nothing but that list and `embed`, so their order only sets
 * the order of the lines. Values are mostly read through `text` and `mainField`, which turn an
 * absent entry into an empty string or null, so that it fails the test that follows instead of
 * needing a test of its own.
 */
#include "base/ContentChecks.h"

#include <array>
#include <map>
#include <set>

#include "base/Embed.h"
#include "base/JsonHelper.h"

using nlohmann::json;

namespace {

const std::array<const char*, 4> RARITIES{"common", "uncommon", "epic", "legendary"};

// Rows that the code takes by id from the items table.
const std::array<const char*, 21> NAMED_ITEMS{
    "usable_card",      "usable_master",      "usable_box",        "usable_soul",        "usable_soulStone",
    "usable_rune",      "usable_powerChance", "usable_powerSteal", "usable_powerDamage", "usable_apple",
    "usable_meat",      "usable_mirror",      "weapon_thirst",     "shield_hunger",      "ring_omen",
    "ring_challenger",  "head_cycle",         "ring_black_onyx",   "ring_atom",          "ring_king",
    "ring_gold_magenta"};
// Rows that the code takes by id from the enemies table (bosses' helpers, skills' pets).
const std::array<const char*, 9> NAMED_MONSTERS{
    "rat", "skeleton", "fire", "fire2", "fiend", "imp", "mahaha", "spriggan_defender", "orb_guardian"};

// The consumables that wait for the player's pick, with the effect kind each must cast.
const std::array<std::pair<const char*, const char*>, 7> TARGETING_ITEMS{
    {{"usable_box", "monsterBox"},
     {"usable_master", "masterBox"},
     {"usable_powerChance", "powerChance"},
     {"usable_powerSteal", "powerSteal"},
     {"usable_powerDamage", "powerDamage"},
     {"usable_soul", "soulStone"},
     {"usable_soulStone", "soulBound"}}};

// Gives an empty string when the key is absent or holds something other than a string, so callers
// can compare or measure the result directly.
std::string text(const json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference, so the null for an absent key is a static that outlives the call. Looping
// over that null runs no rounds, and is_array() and is_object() are false for it.
const json& mainField(const json& main, const char* key) {
    static const json nothing;
    auto it = main.find(key);
    return it != main.end() ? *it : nothing;
}

}  // namespace

const std::vector<std::string> ContentChecks::GENERATED_DUNGEONS{
    "sandy", "goblin", "king", "underworld", "dead", "hell", "heaven", "jungle", "mech", "glacial"};
// These dungeons are in GENERATED_DUNGEONS too, so a rarity with no monsters in one of them is
// reported by both checkMonsterPools and checkArena.
const std::vector<std::string> ContentChecks::ARENA_DUNGEONS{"sandy",      "goblin", "king",
                                                             "underworld", "dead",   "hell"};
const std::vector<std::string> ContentChecks::POTION_NAMES{"Apple", "Meat", "Healing Potion", "Greater Heal",
                                                           "Resurrection"};

// Keeps a reference to the data, not a copy: the Embed must outlive this object.
ContentChecks::ContentChecks(const Embed& data) : embed(data) {}

std::vector<std::string> ContentChecks::run() {
    problems.clear();
    checkMonsterPools();
    checkGearPools();
    checkNamedRows();
    checkLookedUpNames();
    checkMainLists();
    checkCombinations();
    checkArena();
    return problems;
}

void ContentChecks::checkMonsterPools() {
    for (const std::string& dungeon : GENERATED_DUNGEONS)
        for (const char* rarity : RARITIES) {
            std::size_t found = embed.enemies.findAll({"dungeon", "rarity"}, {dungeon, rarity}).size();
            // Two kinds are wanted for "common" and one for the other rarities, so a dungeon with
            // a single common monster is reported as having 1 and needing 2.
            std::size_t wanted = std::string(rarity) == "common" ? 2 : 1;
            if (found < wanted)
                problems.push_back("enemies: " + dungeon + " has " + std::to_string(found) + " " + rarity +
                                   " monsters, needs " + std::to_string(wanted));
        }
    // This covers the whole enemies table, not just the generated dungeons. The size counts bytes,
    // so a letter outside ASCII takes more than one of the 13.
    for (const json& row : embed.enemies.data)
        if (text(row, "name").size() > MAX_MONSTER_NAME)
            problems.push_back("enemies " + text(row, "id") + ": the name \"" + text(row, "name") +
                               "\" is longer than " + std::to_string(MAX_MONSTER_NAME) + " characters");
}

void ContentChecks::checkGearPools() {
    const json& parts = mainField(embed.json, "Parts");
    // Without this early return an empty list would run the part loop zero times and the gear
    // would seem complete.
    if (!parts.is_array() || parts.empty())
        return problems.push_back("GameData: \"Parts\" lists no gear parts");
    for (const std::string& dungeon : GENERATED_DUNGEONS) {
        // Each combination is looked up by itself, so one absent part gives four lines per
        // dungeon, one for each rarity.
        for (const json& part : parts)
            for (const char* rarity : RARITIES)
                if (embed.items.findAll({"dungeon", "type", "rarity"}, {dungeon, part, rarity}).empty())
                    problems.push_back("items: " + dungeon + " has no " + rarity + " " +
                                       part.get<std::string>());
        // One consumable with a name within the limit is enough for a dungeon; longer names beside
        // it are allowed.
        bool consumable = false;
        for (const json* row : embed.items.findAll({"dungeon", "type"}, {dungeon, "consumable"}))
            consumable = consumable || text(*row, "name").size() <= MAX_MONSTER_NAME;
        if (!consumable) problems.push_back("items: " + dungeon + " has no consumable with a short name");
    }
}

void ContentChecks::checkNamedRows() {
    for (const char* id : NAMED_ITEMS)
        if (!embed.items.findFirst({"id"}, {id}))
            problems.push_back(std::string("items: no row \"") + id + "\"");
    for (const char* id : NAMED_MONSTERS)
        if (!embed.enemies.findFirst({"id"}, {id}))
            problems.push_back(std::string("enemies: no row \"") + id + "\"");
    // Any one row of the family will do here, whatever its id or rarity.
    if (embed.enemies.findAll({"dungeon"}, {"king"}).empty())
        problems.push_back("enemies: the king's guards need rows of the family \"king\"");
    if (!embed.bosses.findFirst({"id"}, {"eyeball"})) problems.push_back("bosses: no row \"eyeball\"");
    for (const auto& [id, kind] : TARGETING_ITEMS) {
        const json* row = embed.items.findFirst({"id"}, {id});
        // The ids in TARGETING_ITEMS are also in NAMED_ITEMS, so an absent row has already been
        // reported by the first loop.
        if (!row) continue;
        // Two steps lead to the kind: the item's "effect" is the id of an effects row, and that
        // row's own "effect" must be the kind. For "usable_box" the row it points to must say
        // "monsterBox".
        const json* effect = embed.effects.findFirst({"id"}, {text(*row, "effect")});
        if (!effect || text(*effect, "effect") != kind)
            problems.push_back(std::string("items ") + id + ": its effect is no \"" + kind +
                               "\" effects row");
    }
    // These are the "Enemies" of the main data, a keyed record apart from the enemies table tested
    // above.
    const json& templates = mainField(embed.json, "Enemies");
    for (const char* id : {"hellwing", "rat"})
        if (!templates.is_object() || !templates.contains(id))
            problems.push_back(std::string("GameData Enemies: no \"") + id + "\"");
}

void ContentChecks::checkLookedUpNames() {
    std::vector<const json*> consumables = embed.items.findAll({"type"}, {"consumable"});
    for (const std::string& wanted : POTION_NAMES) {
        bool found = false;
        for (const json* row : consumables) {
            const std::string name = text(*row, "name");
            // An exact name is what is wanted, while a name that merely contains it is a clash:
            // "Green Apple" is reported against "Apple". The match is case-sensitive, so
            // "Pineapple" is not.
            if (name == wanted)
                found = true;
            else if (name.find(wanted) != std::string::npos)
                problems.push_back("items " + text(*row, "id") + ": \"" + name + "\" would be taken for \"" +
                                   wanted + "\"");
        }
        if (!found) problems.push_back("items: no consumable named \"" + wanted + "\"");
    }
    // The bag stacks a consumable onto the first one whose name contains its name.
    std::map<std::string, std::string> names;  // name -> an id
    // The first id is kept for a repeated name; rows that share one exact name count as one entry
    // and do not clash with each other.
    for (const json* row : consumables) names.emplace(text(*row, "name"), text(*row, "id"));
    // Different names can contain one another in one direction only, so a clash is reported once.
    // A consumable without a name enters as an empty string, which any other name contains, so it
    // is reported against all of them.
    for (const auto& [longer, id] : names)
        for (const auto& [shorter, other] : names)
            if (longer != shorter && longer.find(shorter) != std::string::npos)
                problems.push_back("items " + id + ": \"" + longer + "\" contains the name of " + other +
                                   " and would take its stacks");
    // A resurrection is cast from the main data's effect of its first entry.
    const json& effects = mainField(embed.json, "Effects");
    // If no row has this name the loop does nothing; the absence is already reported above, as the
    // name is in POTION_NAMES.
    for (const json* row : embed.items.findAll({"name"}, {"Resurrection"})) {
        const json entries = row->value("effects", json());
        // Only the first entry counts. Its "type" is a key of the main data's "Effects", and the
        // record under that key must have the effect "resurrect".
        std::string type = entries.is_array() && !entries.empty() ? text(entries[0], "type") : "";
        if (!effects.is_object() || !effects.contains(type) || text(effects[type], "effect") != "resurrect")
            problems.push_back("items " + text(*row, "id") + ": its first effect does not resurrect");
    }
}

void ContentChecks::checkMainLists() {
    // The bag sorts by the rank of each item type.
    const json& order = mainField(embed.json, "ItemOrder");
    std::set<std::string> types;
    // The set makes each type get one line at most, however many items share it.
    for (const json& row : embed.items.data) types.insert(text(row, "type"));
    // `contains` must come before `order[type]`: indexing a const record by an absent key is
    // undefined in this JSON library. The same order is kept in the hero, tip and wave checks
    // below.
    for (const std::string& type : types)
        if (!order.is_object() || !order.contains(type) || !order[type].is_number())
            problems.push_back("GameData ItemOrder: no rank for the item type \"" + type + "\"");
    // A used consumable casts the effects row its "effect" names.
    for (const json* row : embed.items.findAll({"type"}, {"consumable"})) {
        const std::string effect = text(*row, "effect");
        if (effect.empty() || !embed.effects.findFirst({"id"}, {effect}))
            problems.push_back("items " + text(*row, "id") + ": the effect \"" + effect +
                               "\" is no effects row");
    }
    for (const char* key : {"HurtMsg", "DieMsg", "FleeMsg", "NextLevelMsg"}) {
        const json& lines = mainField(embed.json, key);
        bool sound = lines.is_array() && !lines.empty();
        // One entry that is empty or not a string condemns the whole list, which still gives a
        // single line.
        for (const json& line : lines) sound = sound && line.is_string() && !line.get<std::string>().empty();
        if (!sound) problems.push_back(std::string("GameData: \"") + key + "\" must be a list of lines");
    }
    const json& heroes = mainField(embed.json, "Heroes");
    for (const json& row : embed.heroes.data) {
        const std::string id = text(row, "id");
        // The texture must equal the hero's id, so a record copied from another hero with its
        // texture left as it was is reported.
        if (!heroes.is_object() || !heroes.contains(id) || text(heroes[id], "texture") != id ||
            text(heroes[id], "name").empty())
            problems.push_back("GameData Heroes: \"" + id + "\" needs a name and its own texture");
    }
    // Every hero gives hub tips of its own.
    const json& tips = mainField(embed.json, "Tips");
    for (const json& row : embed.heroes.data) {
        const std::string id = text(row, "id");
        bool sound = tips.is_object() && tips.contains(id) && tips[id].is_array() && !tips[id].empty();
        // Entered only when the list is known to exist, since `tips[id]` may not be read
        // otherwise.
        if (sound)
            for (const json& line : tips[id])
                sound = sound && line.is_string() && !line.get<std::string>().empty();
        if (!sound) problems.push_back("GameData Tips: \"" + id + "\" needs a list of lines");
    }
}

// Collects two things from the pairs: `ids`, a set of all parts and results for the weapon test,
// and `pairParts`, which keeps repeats and leaves the results out, for comparison with
// "ComboWeapons".
void ContentChecks::checkCombinations() {
    const json& combos = mainField(embed.json, "UniqueCombo");
    if (!combos.is_object()) return problems.push_back("GameData: \"UniqueCombo\" must map pairs to results");
    // Every id a pair names, and every result, is a weapon of the items table.
    std::set<std::string> ids;
    std::multiset<std::string> pairParts;
    for (const auto& [key, result] : combos.items()) {
        std::size_t star = key.find('*');
        // Exactly one star is allowed: "a*b" gives "a" and "b", while "ab" and "a*b*c" are
        // reported and add nothing to either collection.
        if (star == std::string::npos || key.find('*', star + 1) != std::string::npos) {
            problems.push_back("GameData UniqueCombo: \"" + key + "\" is no pair of two ids");
            continue;
        }
        for (const std::string& id : {key.substr(0, star), key.substr(star + 1)}) {
            ids.insert(id);
            pairParts.insert(id);
        }
        if (result.is_string()) ids.insert(result.get<std::string>());
    }
    for (const std::string& id : ids) {
        const json* row = embed.items.findFirst({"id"}, {id});
        // An id that exists but belongs to another item type fails just as an unknown one does.
        if (!row || text(*row, "type") != "weapon")
            problems.push_back("GameData UniqueCombo: \"" + id + "\" is no weapon of the items table");
    }
    // The missions' combination targets are the pairs' parts, each as often as the pairs name it.
    const json& weapons = mainField(embed.json, "ComboWeapons");
    std::multiset<std::string> listed;
    if (weapons.is_array())
        for (const json& id : weapons)
            if (id.is_string()) listed.insert(id.get<std::string>());
    // Multisets compare contents and counts but not the order of the list. The pairs "a*b" and
    // "a*c" call for "a" twice and "b" and "c" once each; listing "a" once is a mismatch.
    if (listed != pairParts)
        problems.push_back(
            "GameData ComboWeapons: must list the ids of the UniqueCombo pairs, each as often as "
            "the pairs name it");
    const json& colors = mainField(embed.json, "RarityColors");
    for (const json& rarity : mainField(embed.json, "Rarities")) {
        if (!rarity.is_string()) continue;
        if (!colors.is_object() || !colors.contains(rarity.get<std::string>()))
            problems.push_back("GameData RarityColors: no colour for \"" + rarity.get<std::string>() + "\"");
    }
}

// An arena wave needs one monster of each rarity, with no second common kind asked for as in
// checkMonsterPools.
void ContentChecks::checkArena() {
    for (const std::string& dungeon : ARENA_DUNGEONS)
        for (const char* rarity : RARITIES)
            if (embed.enemies.findAll({"dungeon", "rarity"}, {dungeon, rarity}).empty())
                problems.push_back("enemies: the arena's " + dungeon + " waves need a " + rarity +
                                   " monster");
    const json& lines = mainField(embed.json, "WaveClear");
    for (const json& row : embed.heroes.data) {
        const std::string id = text(row, "id");
        // The minimum applies to the length of the list, but the loop below tests all its entries:
        // five lines of which one is empty still fail.
        bool sound = lines.is_object() && lines.contains(id) && lines[id].is_array() &&
                     lines[id].size() >= MIN_WAVE_LINES;
        if (sound)
            for (const json& line : lines[id])
                sound = sound && line.is_string() && !line.get<std::string>().empty();
        if (!sound)
            problems.push_back("GameData WaveClear: \"" + id + "\" needs " + std::to_string(MIN_WAVE_LINES) +
                               " lines or more");
    }
}
