#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/CharacterEntry.h"

class JsonHelper;

// The checks another player's published party passes where it enters the game: the group's
// member list, and each character's public data, which becomes a CharacterEntry holding a
// record rebuilt from our own tables (or nothing, with the reason). Entries that pass, like
// generated ones, can then be read without further checks. Pure functions, used by APIs.
class PeerRecord {
public:
    static constexpr int MEMBER_KEYS = 50;
    static constexpr std::size_t MAX_ACCOUNT_ID = 64;
    static constexpr std::size_t MAX_TEXT = std::size_t{64} << 10;
    static constexpr int MAX_DEPTH = 32;
    // The keys a character read asks for.
    static const std::vector<std::string>& characterKeys();

    // The account ids under "member0" to "member49" of a group's data, in that order; a
    // value that is no account id is skipped.
    static std::vector<std::string> members(const nlohmann::json& groupData);
    static bool isAccountId(const nlohmann::json& value);
    // The highest hero level a record of ascension group `ascension` keeps.
    static int levelCap(int ascension);
    // A character's public data ({key: text}) as a checked entry: the joined text at most
    // MAX_TEXT long, JSON within MAX_DEPTH, a hero of `heroes`, "active" exactly "true" or
    // "false", the record rebuilt by the hero record's checks with its level held to the
    // group's cap. Nothing, with `why` set, when the record cannot stand.
    static std::optional<CharacterEntry> entry(const nlohmann::json& data, const JsonHelper& heroes,
                                               const JsonHelper& items, int ascension, std::string& why);
    // Whether an entry stands in its owner's party.
    static bool isActive(const CharacterEntry& entry);
    // The hero record of a checked or generated entry (an empty object when it has none).
    static nlohmann::json record(const CharacterEntry& entry);

private:
    static bool withinDepth(const std::string& text);
    static std::optional<std::string> text(const nlohmann::json& data, const char* key);
};
