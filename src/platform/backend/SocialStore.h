#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class Clock;
class BackendStore;

// The embedded service's characters (public key-value data per character, readable by
// every player, written only by the owner) and shared groups (members plus key-value data).
class SocialStore {
public:
    static constexpr int GROUP_MEMBER_KEYS = 50;

    SocialStore(BackendStore& db, const Clock& clock);

    // Gives the account one character per name unless it has characters already; returns
    // the account's characters as a record name to id.
    nlohmann::json grantCharacters(const std::string& account, const std::vector<std::string>& names);
    nlohmann::json listCharacters(const std::string& account);
    nlohmann::json characterData(const std::string& account, const std::string& characterId,
                                 const std::vector<std::string>& keys);
    // An "ascension" written with a character's data (a whole number in decimal) becomes
    // the level the owner last published.
    void updateCharacterData(const std::string& owner, const std::string& characterId,
                             const nlohmann::json& data);
    std::optional<int64_t> publishedLevel(const std::string& account);

    void createGroup(const std::string& owner, const std::string& groupId);
    // Both refuse (ERROR_INVALID_REQUEST naming the id) an id of no account, before any change.
    void addMembers(const std::string& caller, const std::string& groupId,
                    const std::vector<std::string>& ids);
    void removeMembers(const std::string& caller, const std::string& groupId,
                       const std::vector<std::string>& ids);
    nlohmann::json groupData(const std::string& groupId, const std::vector<std::string>& keys);
    // Puts the account under a free key "member0" to "member49" of the group (made when
    // missing); when all fifty are taken, the key written longest ago. A member stays put.
    void join(const std::string& groupId, const std::string& account);
    // Takes the account out of the group and its member keys.
    void leave(const std::string& groupId, const std::string& account);

private:
    void notePublished(const std::string& account, const std::string& ascension);
    bool groupExists(const std::string& groupId);
    bool isMember(const std::string& groupId, const std::string& account);
    void requireAccounts(const std::vector<std::string>& ids);
    void insertMember(const std::string& groupId, const std::string& account);
    std::string freeMemberKey(const std::string& groupId);
    BackendStore& db;
    const Clock& clock;
};
