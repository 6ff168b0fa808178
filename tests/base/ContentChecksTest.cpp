/*
 * Checks that the shipped game tables pass all content checks, and that the checks notice damage.
 * An Embed holds the tables, and ContentChecks reads one and returns a line of text for each
 * problem, so an empty result means success. The helpers below find or remove rows, which lets
 * each case break one promise in a fresh Embed and look for the line that names it. The pool test
 * asks the tables directly, without going through ContentChecks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/ContentChecks.h"
#include "base/Embed.h"

using nlohmann::json;

namespace {

// No lines give an empty string, which the shipped content test compares with; otherwise the
// failure message shows each problem on its own line.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The pointer leads into the table, so writing through it changes the content under test. It is
// null for an unknown id, and the cases use it unchecked, so the ids they name must exist in the
// shipped tables. Replacing the rows, as eraseRows() does, makes it stale.
json* rowOf(JsonHelper& table, const char* id) {
    for (json& row : table.data)
        if (row.value("id", "") == id) return &row;
    return nullptr;
}

// Keeps the rows for which drop is false, in their old order, and swaps in the new list. Building
// a second array avoids removing rows while walking over them.
void eraseRows(JsonHelper& table, const std::function<bool(const json&)>& drop) {
    json kept = json::array();
    for (const json& row : table.data)
        if (!drop(row)) kept.push_back(row);
    table.data = kept;
}

}  // namespace

TEST(ContentChecks, shippedContentKeepsItsPromises) {
    Embed embed;
    EXPECT_EQ(joined(ContentChecks(embed).run()), "");
}

TEST(ContentChecks, shippedPoolsHoldEveryRarityAndPart) {
    Embed embed;
    for (const std::string& dungeon : ContentChecks::GENERATED_DUNGEONS) {
        SCOPED_TRACE(dungeon);
        EXPECT_GE(embed.enemies.findAll({"dungeon", "rarity"}, {dungeon, "common"}).size(), 2u);
        // Seven parts in four rarities make 28 combinations for each dungeon, and none of them may
        // be empty.
        for (const char* part : {"weapon", "shield", "chest", "boots", "head", "cloak", "ring"})
            for (const char* rarity : {"common", "uncommon", "epic", "legendary"})
                EXPECT_FALSE(
                    embed.items.findAll({"dungeon", "type", "rarity"}, {dungeon, part, rarity}).empty())
                    << part << " " << rarity;
    }
    // The weapons of the pools shoot what they carry.
    for (const json* row : embed.items.findAll({"type"}, {"weapon"}))
        if (row->value("range", 1) > 1) {
            // A row without a range counts as range 1 and needs no bullet.
            EXPECT_TRUE(row->contains("bullet")) << row->value("id", "");
        }
}

TEST(ContentChecks, eachBrokenPromiseIsNamed) {
    struct Case {
        const char* name;
        std::function<void(Embed&)> damage;
        const char* expected;
    };
    // Each case gives a name, the damage and a part of the expected report. Some depend on one
    // text lying inside another: "Golden Apple" contains "Apple", and "Iron Draught Plus" contains
    // the name of usable_iron.
    const std::vector<Case> cases{
        {"a dungeon without epic monsters",
         [](Embed& e) {
             // On a const record [] needs the key to be there, so the fields a predicate reads
             // must be present in the rows that reach them.
             eraseRows(e.enemies,
                       [](const json& r) { return r["dungeon"] == "mech" && r["rarity"] == "epic"; });
         },
         "enemies: mech has 0 epic monsters, needs 1"},
        {"a dungeon with one common monster",
         [](Embed& e) { eraseRows(e.enemies, [](const json& r) { return r["id"] == "wisp"; }); },
         "enemies: heaven has 1 common monsters, needs 2"},
        {"a long monster name",
         [](Embed& e) { (*rowOf(e.enemies, "rat"))["name"] = "Rat of the Old Sewers"; },
         "enemies rat: the name \"Rat of the Old Sewers\" is longer than 13 characters"},
        {"a pool without legendary boots",
         [](Embed& e) {
             // The tests joined by && stop early, so rarity is read only from glacial boots.
             eraseRows(e.items, [](const json& r) {
                 return r["dungeon"] == "glacial" && r["type"] == "boots" && r["rarity"] == "legendary";
             });
         },
         "items: glacial has no legendary boots"},
        {"a named ring missing",
         [](Embed& e) { eraseRows(e.items, [](const json& r) { return r["id"] == "ring_atom"; }); },
         "items: no row \"ring_atom\""},
        {"a pet row missing",
         [](Embed& e) { eraseRows(e.enemies, [](const json& r) { return r["id"] == "fire2"; }); },
         "enemies: no row \"fire2\""},
        {"the beholder's eyes missing",
         [](Embed& e) { eraseRows(e.bosses, [](const json& r) { return r["id"] == "eyeball"; }); },
         "bosses: no row \"eyeball\""},
        {"a potion name inside another name",
         [](Embed& e) { (*rowOf(e.items, "usable_scroll"))["name"] = "Golden Apple"; },
         "items usable_scroll: \"Golden Apple\" would be taken for \"Apple\""},
        {"a consumable name inside another",
         [](Embed& e) { (*rowOf(e.items, "usable_rage"))["name"] = "Iron Draught Plus"; },
         "items usable_rage: \"Iron Draught Plus\" contains the name of usable_iron and would take its "
         "stacks"},
        {"no potion of a looked-up name",
         [](Embed& e) {
             // Goes through all rows, so that no second row of the same name can still satisfy the
             // lookup.
             for (json& r : e.items.data)
                 if (r.value("name", "") == "Greater Heal") r["name"] = "Grand Heal";
         },
         "items: no consumable named \"Greater Heal\""},
        {"a resurrection that cannot be cast",
         [](Embed& e) { (*rowOf(e.items, "usable_ankh"))["effects"] = json::array(); },
         "items usable_ankh: its first effect does not resurrect"},
        {"an empty line list", [](Embed& e) { e.json["DieMsg"] = json::array(); },
         "GameData: \"DieMsg\" must be a list of lines"},
        {"a party picture naming another hero",
         [](Embed& e) { e.json["Heroes"]["archer"]["texture"] = "warrior"; },
         "GameData Heroes: \"archer\" needs a name and its own texture"},
        {"a unique result the items table lacks",
         [](Embed& e) { e.json["UniqueCombo"]["weapon_bow*weapon_bow"] = "weapon_lost"; },
         "GameData UniqueCombo: \"weapon_lost\" is no weapon of the items table"},
        {"a pair of a helmet",
         [](Embed& e) { e.json["UniqueCombo"]["head_sandy_common*weapon_bow"] = "weapon_sling"; },
         "GameData UniqueCombo: \"head_sandy_common\" is no weapon of the items table"},
        {"a key that is no pair", [](Embed& e) { e.json["UniqueCombo"]["weapon_bow"] = "weapon_sling"; },
         "GameData UniqueCombo: \"weapon_bow\" is no pair of two ids"},
        {"a missions list missing a repeat",
         [](Embed& e) { e.json["ComboWeapons"].erase(e.json["ComboWeapons"].size() - 1); },
         "GameData ComboWeapons: must list the ids of the UniqueCombo pairs"},
        {"a rarity without its colour", [](Embed& e) { e.json["RarityColors"].erase("epic"); },
         "GameData RarityColors: no colour for \"epic\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Embed for each case keeps the damage of one from showing up in the next.
        Embed embed;
        c.damage(embed);
        std::string found = joined(ContentChecks(embed).run());
        // Searches for the line instead of comparing the whole report, because one damage may
        // break further promises too.
        EXPECT_NE(found.find(c.expected), std::string::npos) << "found:\n" << found;
    }
}
