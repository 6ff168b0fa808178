/*
 * Gives out a random token at login and finds the account again by hashing the token a later call
 * brings and looking for that digest among the unexpired rows.
 */
#include "ServerSessions.h"

#include "platform/RandomId.h"
#include "platform/Sha256.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/StoreQuery.h"
#include "platform/clock/Clock.h"

ServerSessions::ServerSessions(BackendStore& store, const Clock& clock) : store(store), clock(clock) {}

std::string ServerSessions::open(const std::string& account) {
    // Made outside the transaction, so work that is run again stores the same token that is
    // returned.
    std::string token = RandomId::hex(64);
    int64_t now = clock.nowMs();
    store.transaction([&] {
        // Each login clears out ended sessions. A session whose expiry equals the present moment
        // counts as ended, here and in account().
        StoreQuery(store, "DELETE FROM sessions WHERE expires <= ?1").bind(1, now).run();
        StoreQuery(store, "INSERT INTO sessions (digest, account, expires) VALUES (?1, ?2, ?3)")
            .bind(1, Sha256::hex(token))
            .bind(2, account)
            .bind(3, now + LIFETIME_MS)
            .run();
    });
    return token;
}

std::string ServerSessions::account(const std::string& token) {
    if (token.empty()) throw BackendException(Backend::ERROR_SESSION_EXPIRED, "not logged in");
    StoreQuery find(store, "SELECT account FROM sessions WHERE digest = ?1 AND expires > ?2");
    if (!find.bind(1, Sha256::hex(token)).bind(2, clock.nowMs()).step())
        throw BackendException(Backend::ERROR_SESSION_EXPIRED, "the session has ended; log in again");
    return find.text(0);
}
