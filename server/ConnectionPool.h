#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BackendService;
class Clock;
class PostgresDatabase;
class ServerSessions;

// The server's connections to the database, each with the rules and the sessions over
// it. A call leases one for its time; a connection found lost is made anew at its next
// lease, so a restarted database is reached again.
class ConnectionPool {
public:
    struct Connection {
        std::unique_ptr<PostgresDatabase> db;
        std::unique_ptr<BackendService> service;
        std::unique_ptr<ServerSessions> sessions;
    };
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool(pool), connection(std::move(connection)) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection* operator->() { return connection.get(); }

    private:
        ConnectionPool& pool;
        std::unique_ptr<Connection> connection;
    };

    // Connects `size` times; throws BackendException when the database cannot be reached.
    ConnectionPool(const std::string& uri, size_t size, const Clock& clock);
    ~ConnectionPool();
    // Waits for a free connection; throws BackendException when a lost one cannot be made anew.
    Lease acquire();

private:
    std::unique_ptr<Connection> connect();
    void giveBack(std::unique_ptr<Connection> connection);
    std::string uri;
    const Clock& clock;
    std::mutex guard;
    std::condition_variable freed;
    // Free connections; a null one is a slot whose connection was lost.
    std::vector<std::unique_ptr<Connection>> idle;
};
