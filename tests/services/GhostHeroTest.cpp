/*
 * Draws random heroes from Director::generateFakeHero again and again and checks the limits that
 * their levels, skills and equipment must keep. Each test first calls useItems, which swaps the
 * embedded item table for a small one whose weapon ids name their pool. ghost() then turns a
 * character entry back into the hero's JSON, and the last test asks the party exchange for whole
 * parties instead. Since the draws are random, the loops check every draw against a range, and one
 * test also demands that both ends of its range turn up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/JsonHelper.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/PartyExchange.h"
#include "support/GameHarness.h"

namespace {

// The twoHanded key is written only when true, so a one-handed row has no such key and a reader
// must bring its own default.
nlohmann::json itemRow(const std::string& id, const std::string& type, const std::string& dungeon,
                       bool twoHanded = false) {
    nlohmann::json row = {{"id", id}, {"type", type}, {"dungeon", dungeon}, {"attackDamage", 10}};
    if (twoHanded) row["twoHanded"] = true;
    return row;
}

class GhostHeroTest : public ::testing::Test {
protected:
    GameHarness harness{true};
    // Bound to the harness, so it has to be declared after it: members are initialised in order of
    // declaration.
    Director& director = harness.director();

    // Weapons of every pool the ghosts draw from (one-handed unless `twoHanded`), and one row
    // of each other part.
    void useItems(bool twoHanded) {
        nlohmann::json rows = nlohmann::json::array();
        for (const char* pool : {"underworld", "king", "dead", "hell", "all"}) {
            rows.push_back(itemRow(std::string("weapon_") + pool, "weapon", pool, twoHanded));
        }
        // Always one-handed and in no pool a test expects, so a draw that ignored the pools would
        // show up as a wrong id or as a weapon without the two-handed flag.
        rows.push_back(itemRow("weapon_trash", "weapon", "TRASH"));
        for (const char* part : {"shield", "chest", "boots", "head", "cloak", "ring"}) {
            rows.push_back(itemRow(std::string(part) + "_plain", part, "sandy"));
        }
        Embed& embed = *director.game->embed;
        embed.items = JsonHelper(rows);
        // A ring is listed once here, though a hero wears it in four slots, ring1 to ring4.
        embed.json["Parts"] = {"weapon", "shield", "chest", "boots", "head", "cloak", "ring"};
    }
    // The entry has the back end's shape, where each key holds an object with a text under Value.
    // The hero is itself JSON inside such a text, so it is parsed a second time. A data1 key would
    // mark a record split into parts, which a ghost must not be.
    nlohmann::json ghost(int ascension, const std::string& id) {
        CharacterEntry entry = director.generateFakeHero(ascension, id);
        EXPECT_EQ(entry["Data"]["active"]["Value"], "true");
        EXPECT_FALSE(entry["Data"].contains("data1"));
        return nlohmann::json::parse(entry["Data"]["data"]["Value"].get<std::string>());
    }
};

}  // namespace

TEST_F(GhostHeroTest, levelsAndSkillsFollowTheAscensionLevel) {
    useItems(false);
    struct Case {
        int ascension, levelLow, levelHigh, skillLow, skillHigh;
    };
    // Both ends are allowed values. The skill range grows by 2 and 5 for each ascension level at
    // first, so level 3 gives 6 to 15, but level 20 gives 40 to 75 and not 100.
    for (Case c : {Case{0, 1, 50, 0, 0}, Case{1, 101, 150, 2, 5}, Case{2, 250, 400, 4, 10},
                   Case{3, 350, 900, 6, 15}, Case{20, 2050, 40000, 40, 75}}) {
        SCOPED_TRACE(c.ascension);
        for (int i = 0; i < 40; ++i) {
            nlohmann::json hero = ghost(c.ascension, "healer");
            EXPECT_EQ(hero["id"], "healer");
            EXPECT_EQ(hero["name"], "Ghost");
            EXPECT_EQ(hero["playerId"], "Ghost");
            EXPECT_FALSE(hero.contains("experience") || hero.contains("points"));
            EXPECT_GE(hero["level"].get<int>(), c.levelLow);
            EXPECT_LE(hero["level"].get<int>(), c.levelHigh);
            for (const char* skill : {"skill0", "skill1"}) {
                EXPECT_GE(hero[skill].get<int>(), c.skillLow);
                EXPECT_LE(hero[skill].get<int>(), c.skillHigh);
            }
        }
    }
}

TEST_F(GhostHeroTest, weaponsComeFromTheLevelsPoolsAndEverySlotIsFilled) {
    useItems(false);
    struct Case {
        int ascension;
        std::set<std::string> pools;
    };
    // The pools of neighbouring cases may overlap: "hell" serves levels 2 and 4.
    for (const Case& c : {Case{0, {"weapon_underworld", "weapon_king"}},
                          Case{2, {"weapon_dead", "weapon_hell"}}, Case{4, {"weapon_hell", "weapon_all"}}}) {
        SCOPED_TRACE(c.ascension);
        for (int i = 0; i < 30; ++i) {
            nlohmann::json equipment = ghost(c.ascension, "warrior")["equipment"];
            EXPECT_TRUE(c.pools.count(equipment["weapon"]["id"].get<std::string>()));
            for (const char* slot :
                 {"shield", "chest", "boots", "head", "cloak", "ring1", "ring2", "ring3", "ring4"}) {
                EXPECT_TRUE(equipment.contains(slot)) << slot;
            }
        }
    }
}

TEST_F(GhostHeroTest, itemLevelsFollowThePlayersBossFloor) {
    useItems(false);
    director.player->resetLevel = 4;  // boss floor 9: bounds 32.75 and 47.75 for level 5
    std::set<double> seen;
    for (int i = 0; i < 200; ++i) {
        nlohmann::json equipment = ghost(5, "archer")["equipment"];
        double ring = equipment["ring1"]["level"].get<double>();
        for (const char* slot : {"ring2", "ring3", "ring4"}) EXPECT_EQ(equipment[slot]["level"], ring);
        for (auto& [slot, item] : equipment.items()) {
            double level = item["level"].get<double>();
            // The range is the two bounds rounded outwards: 32.75 down to 32 and 47.75 up to 48.
            EXPECT_GE(level, 32) << slot;
            EXPECT_LE(level, 48) << slot;
            seen.insert(level);
        }
    }
    // Rounding inwards would give 33 to 47 and still pass the range checks above, so both ends
    // must really be drawn.
    EXPECT_TRUE(seen.count(32) && seen.count(48));
}

TEST_F(GhostHeroTest, aTwoHandedWeaponLeavesNoShield) {
    useItems(true);
    for (int i = 0; i < 10; ++i) {
        nlohmann::json equipment = ghost(1, "paladin")["equipment"];
        EXPECT_TRUE(equipment["weapon"].value("twoHanded", false));
        // The table does hold a shield row, so the slot is empty because of the weapon and not for
        // want of an item.
        EXPECT_FALSE(equipment.contains("shield"));
    }
}

TEST_F(GhostHeroTest, aGeneratedPartyIsMadeOfGhosts) {
    useItems(false);
    for (int i = 0; i < 20; ++i) {
        std::vector<CharacterEntry> party = director.game->apis->exchange().backendGenerateFakeParty(2);
        EXPECT_GE(party.size(), 3u);
        EXPECT_LE(party.size(), 6u);
        for (const CharacterEntry& entry : party) {
            auto hero = nlohmann::json::parse(entry["Data"]["data"]["Value"].get<std::string>());
            EXPECT_EQ(hero["name"], "Ghost");
            // 250 is the lowest level of a ghost at ascension level 2, the level asked for above.
            EXPECT_GE(hero["level"].get<int>(), 250);
        }
    }
}
