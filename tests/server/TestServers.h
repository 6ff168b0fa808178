#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BackendServer.h"
#include "PostgresCluster.h"
#include "platform/backend/Backend.h"
#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"

// The server tests' private PostgreSQL cluster, made in a folder of /tmp on first use and
// removed when the test program ends, and servers over it: in this process (on a test
// clock) or as quillmere_server processes. Every test starts on empty tables.
class TestServers {
public:
    // The shared cluster; null when PostgreSQL cannot run here (the reason in whyNot()).
    static TestServers* get();
    static const std::string& whyNot();
    // Sends one call and polls until it is answered (at most 4 s).
    static BackendAnswer await(Backend& service, const std::function<void(Backend::Callback)>& send);

    ~TestServers();
    const std::string& database() const { return connection; }
    PostgresCluster& cluster() { return *postgres; }
    // Empties every table of the rules and the sessions.
    void clear();
    // A server in this process on a free port, on `clock`; its URL.
    std::string startInProcess(TestClock& clock, const ServerSettings& tuned = ServerSettings());
    // A quillmere_server process over the cluster; its URL.
    std::string startProcess();
    // What the server processes logged so far.
    std::string processLog() const;
    // Ends the servers (processes by SIGTERM, waiting for them to drain).
    void stopServers();

private:
    TestServers() = default;
    struct Running;
    std::string folder;
    std::string connection;
    std::unique_ptr<PostgresCluster> postgres;
    std::vector<std::unique_ptr<Running>> servers;
    std::vector<int> processes;
    Log log{"", false};
};
