#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class JsonHelper;

// The saved form of one hero ("id", "playerId", "name", "level", "experience", "equipment"
// with the ten slots, "skill0", "skill1", "points") and the checks a record from outside
// the game (another player's published party, a cloud record) passes where it enters: the
// numbers are whole and bounded, every worn piece is rebuilt from our own items table by
// its id, and anything else is dropped. Pure functions; Hero writes and applies records.
class HeroRecord {
public:
    static constexpr int MAX_LEVEL = 999;
    static constexpr int MAX_SKILL_LEVEL = 100;
    static constexpr int MAX_ITEM_LEVEL = 999;
    static constexpr std::size_t MAX_NAME = 24;
    // Items of a stack, at most.
    static constexpr double MAX_ITEM_AMOUNT = 1e9;

    // The equipment slots in the order a record is applied.
    static const std::array<const char*, 10>& slots();

    // An old module name made of "blocknockback" and digits becomes "block1" and the digits
    // (the word table of the cloud record once turned "block1" into "blocknockback").
    static void repairModules(nlohmann::json& itemRecord);
    // A saved item record's numbers held where they enter: no number beyond what the game
    // computes with, its "level" within 0..ItemFieldCheck::MAX_LEVEL (its fraction kept) and its "amount"
    // within 1..MAX_ITEM_AMOUNT; a number that is not finite is dropped.
    static void holdNumbers(nlohmann::json& itemRecord);

    // The record checked and rebuilt for a hero of `heroId`, or nothing when it cannot
    // stand for that hero (not a keyed record, another hero's id, a level that is no number).
    // Worn pieces are rebuilt from `items` at the record's item level (bounded) and the
    // ascension level `ascension`; unknown pieces are dropped.
    static std::optional<nlohmann::json> fromOutside(const nlohmann::json& record, const std::string& heroId,
                                                     const JsonHelper& items, int ascension);
    // The player's own hero read back (the cloud copy): every field the save writes is kept
    // as it stands, each checked for type and range, the worn pieces with ItemFieldCheck;
    // nothing (and the reason in `why`) when any of it cannot stand. Nothing is rebuilt.
    static std::optional<nlohmann::json> fromOwn(const nlohmann::json& record, const std::string& heroId,
                                                 std::string& why);
    // The checked record of a character entry of a party fetch (its JSON text under "Value"
    // of "data1" to "data3", or of "data"), for a hero id of `heroes`; nothing when the text
    // does not parse or the record cannot stand (the caller then puts a generated hero).
    static std::optional<nlohmann::json> fromEntry(const nlohmann::json& entry, const JsonHelper& heroes,
                                                   const JsonHelper& items, int ascension);
};
