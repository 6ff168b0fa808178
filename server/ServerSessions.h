#pragma once

#include <cstdint>
#include <string>

class BackendStore;
class Clock;

// The server's login sessions, kept in the database so that every server process knows
// them: a login opens one and answers its random token; the store keeps only the token's
// digest. A token is good for LIFETIME_MS.
class ServerSessions {
public:
    static constexpr int64_t LIFETIME_MS = 24LL * 3600 * 1000;

    ServerSessions(BackendStore& store, const Clock& clock);
    std::string open(const std::string& account);
    // The account of a token; throws BackendException ERROR_SESSION_EXPIRED for an unknown
    // or expired one.
    std::string account(const std::string& token);

private:
    BackendStore& store;
    const Clock& clock;
};
