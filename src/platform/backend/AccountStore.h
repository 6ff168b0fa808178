#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Clock;
class BackendStore;

// The embedded service's accounts: logins, display names, per-player data, player events
// and virtual-currency balances, kept in the back end's SQLite file.
class AccountStore {
public:
    static constexpr int64_t MAX_BALANCE = 1'000'000'000;

    AccountStore(BackendStore& db, const Clock& clock);
    bool exists(const std::string& account);

    // The account of a login id (kind "device" or "custom") under a title, made when
    // missing and `create` is set; the store keeps only the id's digest. Returns the account
    // id and whether it was just made.
    // With a secret (the server's logins), the first login claims the id for it and every
    // later one must bring the same (else ERROR_NOT_ALLOWED); an id claimed so refuses a
    // login without one.
    std::pair<std::string, bool> login(const std::string& titleId, const std::string& kind,
                                       const std::string& clearId, bool create,
                                       const std::string* secret = nullptr);
    void setDisplayName(const std::string& account, const std::string& name);
    std::string displayName(const std::string& account);
    nlohmann::json playerData(const std::string& account, const std::vector<std::string>& keys);
    // Every write raises the data's version (0 before the first); a write that names the
    // version it read is refused (ERROR_NOT_ALLOWED naming "version") when another came
    // between. Returns the new version.
    int64_t updatePlayerData(const std::string& account, const nlohmann::json& data,
                             std::optional<int64_t> expectedVersion = std::nullopt);
    int64_t dataVersion(const std::string& account);
    // The body as checked JSON text.
    void writeEvent(const std::string& account, const std::string& name, const std::string& body);
    int64_t balance(const std::string& account, const std::string& currency);
    // Both give the new balance, which stays within 0 to MAX_BALANCE: add refuses to pass it
    // (ERROR_INVALID_REQUEST naming "amount"), subtract to go below zero
    // (ERROR_INSUFFICIENT_FUNDS).
    int64_t add(const std::string& account, const std::string& currency, int64_t amount);
    int64_t subtract(const std::string& account, const std::string& currency, int64_t amount);

private:
    std::string createAccount(const std::string& titleId);
    void checkSecret(const std::string& titleId, const std::string& kind, const std::string& loginId,
                     const std::string* secret);
    BackendStore& db;
    const Clock& clock;
};
