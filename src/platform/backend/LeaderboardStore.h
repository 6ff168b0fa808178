#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

class AccountStore;
class Clock;
class BackendStore;

// The embedded service's player statistics and their leaderboards. A statistic keeps the
// last value sent; the board orders by value, highest first, then by who reached it first.
// A reset clears a statistic of every player and raises its version (0 before any reset),
// which every board of it names.
class LeaderboardStore {
public:
    // The arena's statistic rises by at most 1 per ARENA_WAVE_RISE_MS of server time since
    // its last change; a lower value, or the first of a new day, is taken as it comes.
    static constexpr const char* ARENA_WAVE = "Arena wave";
    static constexpr int64_t ARENA_WAVE_RISE_MS = 10'000;
    static constexpr int64_t DAY_MS = 86'400'000;

    LeaderboardStore(BackendStore& db, AccountStore& accounts, const Clock& clock);

    // Refuses (ERROR_NOT_ALLOWED naming "value") an arena wave that rose too fast.
    void update(const std::string& account, const std::string& name, int64_t value);
    nlohmann::json top(const std::string& name, int startPosition, int maxCount);
    // At most maxCount entries from (maxCount - 1) / 2 places above the player (fewer when
    // the player is near the top); a player without a value stands last with value 0.
    nlohmann::json around(const std::string& account, const std::string& name, int maxCount);
    void reset(const std::string& name);
    int64_t version(const std::string& name);

private:
    void checkRise(const std::string& account, const std::string& name, int64_t value);
    nlohmann::json entries(const std::string& name, int64_t start, int64_t count);
    nlohmann::json board(const std::string& name, nlohmann::json entries);
    BackendStore& db;
    AccountStore& accounts;
    const Clock& clock;
};
