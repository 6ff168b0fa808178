/*
 * Gives the tests a real PostgreSQL and servers on top of it. The first get() makes a temporary
 * folder and starts one cluster there, which later calls share. A test empties the tables with
 * clear(), then starts a server inside its own process, on the test's clock, or as a child
 * process; both ways return a URL once /health answers and an empty string otherwise.
 * stopServers() ends both kinds and leaves the cluster running for the next test.
 */
#include "TestServers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "PostgresDatabase.h"
#include "platform/backend/StoreQuery.h"

namespace {

// Why get() gave null. It lives outside the class because no object exists to ask in that case.
std::string reason;

// Waits at least 30 s before giving up, 300 tries with 100 ms after each; a connection attempt may
// add up to 0.2 s.
bool healthy(const std::string& url) {
    httplib::Client client(url);
    client.set_connection_timeout(0, 200'000);
    // A busy machine (a sanitizer build beside other tests) may take a while to start it.
    for (int i = 0; i < 300; ++i) {
        if (auto answer = client.Get("/health"); answer && answer->status == 200) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

BackendAnswer TestServers::await(Backend& service, const std::function<void(Backend::Callback)>& send) {
    // Empty until the callback runs. The loop gives it 6,000 rounds of 2 ms, 12 s in all; after
    // that the check fails and the caller gets a default answer.
    std::optional<BackendAnswer> answer;
    send([&](const BackendAnswer& a) { answer = a; });
    // Past the client's own 10 s, so a call that gets no answer ends as the game sees it.
    for (int i = 0; i < 6000 && !answer; ++i) {
        service.poll();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(answer) << "no answer";
    return answer.value_or(BackendAnswer{});
}

// Held by pointer, so the server keeps its address while its thread runs. The thread must be
// joined before this is destroyed, or the program is terminated.
struct TestServers::Running {
    std::unique_ptr<BackendServer> server;
    std::thread thread;
};

TestServers* TestServers::get() {
    // Runs once in the program, and a failure is kept too: later calls return null without trying
    // again.
    static std::unique_ptr<TestServers> shared = [] {
        std::unique_ptr<TestServers> made(new TestServers());
        // An array and not a pointer to a literal, because mkdtemp() writes the folder's real name
        // over the X's.
        char pattern[] = "/tmp/quillmere-test-XXXXXX";
        if (!mkdtemp(pattern)) {
            reason = "cannot make a folder in /tmp";
            return std::unique_ptr<TestServers>();
        }
        made->folder = pattern;
        // The cluster's unprivileged user passes through it.
        chmod(pattern, 0711);
        made->postgres = std::make_unique<PostgresCluster>(made->folder + "/pg");
        if (!made->postgres->start(reason)) return std::unique_ptr<TestServers>();
        made->connection = made->postgres->connection();
        return made;
    }();
    return shared.get();
}

const std::string& TestServers::whyNot() {
    return reason;
}

TestServers::~TestServers() {
    // The order matters: servers use the cluster, and the cluster keeps its files in the folder
    // that is removed last.
    stopServers();
    postgres->stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void TestServers::clear() {
    PostgresDatabase db(connection);
    // Makes the tables on a fresh cluster. schema_version is spared below, so that the next
    // migrate() still finds its record.
    db.migrate(TestClock{0});
    db.transaction([&] {
        StoreQuery tables(db,
                          "SELECT tablename FROM pg_tables WHERE schemaname = 'public' AND tablename <> ?1");
        tables.bind(1, std::string("schema_version"));
        // One TRUNCATE names all the tables, because PostgreSQL refuses to empty a table by itself
        // while another refers to it by a foreign key.
        std::string names;
        while (tables.step()) names += (names.empty() ? "" : ", ") + tables.text(0);
        // The names are the schema's own, read from the database.
        if (!names.empty()) db.execute(("TRUNCATE " + names).c_str());
    });
}

std::string TestServers::startInProcess(TestClock& clock, const ServerSettings& tuned) {
    // The five settings below replace the caller's; the others, such as loginsPerMinute, are kept.
    ServerSettings settings = tuned;
    settings.host = "127.0.0.1";
    // Port 0 lets the system pick a free one, which server->port() tells after start().
    settings.port = 0;
    settings.database = connection;
    settings.connections = 4;
    settings.threads = 16;
    auto running = std::make_unique<Running>();
    running->server = std::make_unique<BackendServer>(settings, clock, log);
    if (!running->server->start()) return std::string();
    BackendServer* server = running->server.get();
    running->thread = std::thread([server] { server->serve(); });
    std::string url = "http://127.0.0.1:" + std::to_string(server->port());
    // Listed before the health check, so stopServers() also ends a server that never became
    // healthy.
    servers.push_back(std::move(running));
    return healthy(url) ? url : std::string();
}

std::string TestServers::startProcess() {
    int port = PostgresCluster::freePort();
    std::string listen = "127.0.0.1:" + std::to_string(port);
    // The server's line per call goes to a file of the test folder.
    std::string logFile = folder + "/server-" + std::to_string(port) + ".log";
    pid_t child = fork();
    if (child == 0) {
        int out = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execl(QUILLMERE_SERVER_EXECUTABLE, QUILLMERE_SERVER_EXECUTABLE, "--listen", listen.c_str(),
              "--database", connection.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl() fails. _exit() skips the destructors of static objects, which
        // in this copy of the process would stop the parent's cluster and remove its folder.
        _exit(127);
    }
    if (child < 0) return std::string();
    processes.push_back(child);
    std::string url = "http://" + listen;
    return healthy(url) ? url : std::string();
}

void TestServers::stopServers() {
    for (auto& running : servers) {
        // serve() has to be told to stop first, or join() would wait for it without end.
        running->server->stop();
        if (running->thread.joinable()) running->thread.join();
    }
    servers.clear();
    for (int pid : processes) {
        kill(pid, SIGTERM);
        int status = 0;
        // Waits until the child is gone, so its port is free and no zombie is left.
        waitpid(pid, &status, 0);
    }
    processes.clear();
}

std::string TestServers::processLog() const {
    std::string all;
    // Looks at the folder's own entries and not into subfolders, so the cluster's files under pg
    // are left out. The order of the logs is not fixed.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".log") {
            std::ifstream in(entry.path());
            all += entry.path().filename().string() + ":\n" +
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return all;
}
