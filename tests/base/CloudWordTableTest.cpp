/*
 * Checks the word table that shortens JSON text by swapping frequent words for short codes and
 * back. Replacement is plain text work that ignores word borders, so a code can also turn up by
 * accident in ordinary text. survives() tells whether a text comes back unchanged, and the tests
 * pin which texts do.
 */
#include <gtest/gtest.h>

#include "base/CloudWordTable.h"
#include "base/JsonWriter.h"

using nlohmann::json;

TEST(CloudWordTable, replacesInsideWordsLeftToRight) {
    EXPECT_EQ(CloudWordTable::compress("effects"), "e2s");
    EXPECT_EQ(CloudWordTable::compress("orange"), "or2");
    // The word here includes the space after the full stop, so the second phrase, at the end of
    // the text, stays as it is.
    EXPECT_EQ(CloudWordTable::compress("Two Handed. Two Handed."), "t2Two Handed.");
    EXPECT_EQ(CloudWordTable::compress("any equipment item"), "y2");
    EXPECT_EQ(CloudWordTable::replaceAll("aaaa", "aa", "b"), "bb");
    // Inserted text is not searched again: "aa" becomes "aab", and the search goes on at the last
    // "a". Rescanning would never end here.
    EXPECT_EQ(CloudWordTable::replaceAll("aaa", "aa", "aab"), "aaba");
}

TEST(CloudWordTable, everyWordComesBack) {
    for (const auto& pair : CloudWordTable::COMPRESS_ORDER) {
        SCOPED_TRACE(std::string(pair.word));
        // Each word must become exactly its own code, so no pair applied earlier may eat a part of
        // it.
        EXPECT_EQ(CloudWordTable::compress(std::string(pair.word)), pair.code);
        EXPECT_EQ(CloudWordTable::decompress(std::string(pair.code)), pair.word);
    }
}

TEST(CloudWordTable, repairedFormsSurviveAndOthersDoNot) {
    for (const char* text : {"skill1", "heal100self", "basic3", "basic5", "block10", "block15", "fast3"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(CloudWordTable::survives(text));
    }
    // The "l1" inside "heal10self" is read as the code for "lifeSteal". The same letters occur in
    // "skill1" and "heal100self", which come back intact.
    EXPECT_EQ(CloudWordTable::decompress(CloudWordTable::compress("heal10self")), "healifeSteal0self");
    EXPECT_FALSE(CloudWordTable::survives("stunNova2"));
}

TEST(CloudWordTable, heroAndBagTextsRoundTrip) {
    json hero = json::parse(R"({"id": "warrior", "name": "Warrior", "level": 12, "experience": 340.5,
        "skill1": 2, "skill2": 0, "ai": "melee*block10", "equipment": {"weapon": {"id": "axe",
        "name": "War Axe", "type": "weapon", "rarity": "legendary", "dungeon": "goblin",
        "description": "Two Handed. Hits hard.", "twoHanded": true, "attackDamage": 1e21,
        "attackSpeed": 0.9, "critChance": 5, "critDamage": 1.5, "knockback": 2, "price": 1.5e-7,
        "effects": [{"type": "heal100self", "amount": 1, "coolDown": 600}]}}})");
    std::string text = JsonWriter::write(hero);
    std::string packed = CloudWordTable::compress(text);
    EXPECT_LT(packed.size(), text.size());
    // The text must match character for character, including numbers in exponent form, and not
    // just parse to an equal value.
    EXPECT_EQ(CloudWordTable::decompress(packed), text);
    EXPECT_EQ(json::parse(CloudWordTable::decompress(packed)), hero);
}

TEST(CloudWordTable, recordKeysThatTravelSurvive) {
    for (const char* key :
         {"playerId",  "experience", "equipment", "weapon",    "shield",    "head",      "chest",
          "boots",     "cloak",      "ring1",     "ring2",     "ring3",     "ring4",     "skill0",
          "skill1",    "points",     "texture",   "emptyItem", "UID",       "soulbound", "charges",
          "reflected", "isItem",     "soulLink",  "family",    "modifiers", "duration",  "coolDown",
          "bullet",    "combine",    "spectral",  "effects"}) {
        // A key that does not survive would come back under another name, and its value would no
        // longer be found.
        SCOPED_TRACE(key);
        EXPECT_TRUE(CloudWordTable::survives(key));
    }
}
