// quillmere_server: the back end for many players (see README, "A server for many players").
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "BackendServer.h"
#include "PostgresCluster.h"
#include "PostgresDatabase.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/BackendService.h"
#include "platform/clock/SystemClock.h"
#include "platform/runtime/Log.h"

namespace {

constexpr const char* USAGE =
    "usage: quillmere_server [--listen ADDR:PORT] [--data DIR] [--database URI] [--cert FILE --key FILE]\n"
    "                        [--reset-statistic NAME]\n"
    "  --listen ADDR:PORT      where to take calls (default 0.0.0.0:8420)\n"
    "  --data DIR              the private PostgreSQL cluster's folder, made on first start (default "
    "server-data)\n"
    "  --database URI          use this PostgreSQL database instead of a private cluster\n"
    "  --cert FILE, --key FILE serve HTTPS with this certificate and key\n"
    "  --reset-statistic NAME  clear a statistic of every player (e.g. \"Arena wave\") and raise its "
    "version\n";

// settings.database stays empty unless --database is given, and main() takes that as the sign to
// start a private cluster.
struct Flags {
    ServerSettings settings;
    std::string dataDir = "server-data";
    std::string resetStatistic;
};

// Checking for one to five digits first means std::stoi can neither throw nor overflow. "65536"
// gets that far and is refused by the range, though port has been written by then.
bool parsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(text);
    return port >= 1 && port <= 65535;
}

// Reads the flags; a message and nullopt when one cannot be used.
std::optional<Flags> parse(int argc, char** argv) {
    Flags flags;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Tested before the check for a value, since it is the one flag that stands alone.
        if (flag == "--help") {
            std::cout << USAGE;
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "quillmere_server: " << flag << " needs a value (or is unknown)\n" << USAGE;
            return std::nullopt;
        }
        std::string value = argv[++i];
        if (flag == "--listen") {
            auto colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0 ||
                !parsePort(value.substr(colon + 1), flags.settings.port)) {
                std::cerr << "quillmere_server: --listen wants ADDR:PORT with a port 1 to 65535, not "
                          << value << "\n";
                return std::nullopt;
            }
            flags.settings.host = value.substr(0, colon);
        } else if (flag == "--data") {
            flags.dataDir = value;
        } else if (flag == "--database") {
            flags.settings.database = value;
        } else if (flag == "--cert") {
            flags.settings.certFile = value;
        } else if (flag == "--key") {
            flags.settings.keyFile = value;
        } else if (flag == "--reset-statistic") {
            flags.resetStatistic = value;
        } else {
            std::cerr << "quillmere_server: unknown flag " << flag << "\n" << USAGE;
            return std::nullopt;
        }
    }
    // True when exactly one of the two is given.
    if (flags.settings.certFile.empty() != flags.settings.keyFile.empty()) {
        std::cerr << "quillmere_server: --cert and --key go together\n";
        return std::nullopt;
    }
    return flags;
}

// Uses a connection of its own, closed again before the server starts. It migrates first, so that
// the tables exist even in a new database.
bool resetStatistic(const std::string& database, const std::string& name, const Clock& clock, Log& log) {
    try {
        PostgresDatabase db(database);
        db.migrate(clock);
        BackendService(db, clock).resetStatistic(name);
        log.line("SERVER: the statistic " + name + " was reset");
        return true;
    } catch (const BackendException& e) {
        log.line(std::string("SERVER: cannot reset the statistic: ") + e.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto flags = parse(argc, argv);
    // Status 2 means a command line that cannot be used; failures after this point give 1.
    if (!flags) return 2;
    // SIGTERM and Ctrl-C reach one waiting thread only, which drains the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before any thread is started, because new threads inherit this mask. In a thread
    // without it, SIGTERM would take its default action and end the process with no draining.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then gives an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    Log log("", true);
    // Declared before the server, so it is destroyed after it and the database object outlives its
    // user. It stays empty when --database is given.
    std::optional<PostgresCluster> cluster;
    if (flags->settings.database.empty()) {
        cluster.emplace(flags->dataDir);
        std::string error;
        if (!cluster->start(error)) {
            log.line("SERVER: " + error);
            return 1;
        }
        // From here on a private cluster and a given database are treated alike.
        flags->settings.database = cluster->connection();
        log.line("SERVER: the database is the private cluster in " + flags->dataDir);
        // Other servers on this machine may share it (only its owner reaches the socket).
        log.line("SERVER: the private cluster is reached by " + flags->settings.database);
    }
    // Runs before the server takes calls; after a successful reset the program goes on to serve as
    // usual.
    if (!flags->resetStatistic.empty() &&
        !resetStatistic(flags->settings.database, flags->resetStatistic, clock, log))
        return 1;

    BackendServer server(flags->settings, clock, log);
    if (!server.start()) return 1;
    // Started only once the server is up, since returning from main() with a thread not yet joined
    // would end the program abnormally. sigwait() takes the blocked signal in ordinary thread
    // context, so logging and stopping the server are allowed here, as they would not be in a
    // signal handler.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        log.line(std::string("SERVER: ") + strsignal(signal) + "; finishing the calls under way");
        server.stop();
    });
    // Holds the main thread until the server ends, by a signal or by itself.
    bool served = server.serve();
    // The stopper waits for a signal; send it one when the server ended by itself.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The stopper uses the server and the log by reference, so it has to finish before they are
    // destroyed.
    stopper.join();
    log.line("SERVER: stopped");
    return served ? 0 : 1;
}
