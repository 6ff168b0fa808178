/*
 * Lends out a fixed number of database connections, one caller at a time each. acquire() takes one
 * from the idle list, or waits for one, and the lease's destructor puts it back and wakes a
 * waiter.
 */
#include "ConnectionPool.h"

#include "PostgresDatabase.h"
#include "ServerSessions.h"
#include "platform/backend/BackendService.h"

ConnectionPool::ConnectionPool(const std::string& uri, size_t size, const Clock& clock)
    : uri(uri), clock(clock) {
    for (size_t i = 0; i < size; ++i) idle.push_back(connect());
}

ConnectionPool::~ConnectionPool() = default;

std::unique_ptr<ConnectionPool::Connection> ConnectionPool::connect() {
    auto connection = std::make_unique<Connection>();
    // Made first, because the service and the sessions both refer to it.
    connection->db = std::make_unique<PostgresDatabase>(uri);
    connection->service = std::make_unique<BackendService>(*connection->db, clock);
    connection->sessions = std::make_unique<ServerSessions>(*connection->db, clock);
    return connection;
}

ConnectionPool::Lease ConnectionPool::acquire() {
    std::unique_ptr<Connection> connection;
    {
        std::unique_lock<std::mutex> hold(guard);
        freed.wait(hold, [this] { return !idle.empty(); });
        connection = std::move(idle.back());
        idle.pop_back();
    }
    // Done outside the lock, so a slow reconnect does not hold up other callers.
    if (!connection || connection->db->broken()) {
        connection.reset();
        try {
            connection = connect();
        } catch (...) {
            // The slot goes back empty; otherwise each failed reconnect would shrink the pool
            // until acquire() waited for ever.
            giveBack(nullptr);
            throw;
        }
    }
    return Lease(*this, std::move(connection));
}

void ConnectionPool::giveBack(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard<std::mutex> hold(guard);
        idle.push_back(std::move(connection));
    }
    freed.notify_one();
}

ConnectionPool::Lease::~Lease() {
    pool.giveBack(std::move(connection));
}
