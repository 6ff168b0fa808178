/*
 * Runs a PostgreSQL cluster of its own inside one folder: finds the installed programs, creates
 * the data on first use, and starts and stops the server. start() goes through prepare() first,
 * which sets the program and socket folders that run(), the configuration and connection() rely
 * on. PostgreSQL refuses to run as root, so under root the programs run as an unprivileged user,
 * who is given the files they need to own.
 */
#include "PostgresCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* SERVER_USER = "nobody";

bool runsAsRoot() {
    return geteuid() == 0;
}

// The owner a file of the cluster must have: the unprivileged user when root, else ourselves.
bool handOver(const fs::path& path) {
    if (!runsAsRoot()) return true;
    passwd* user = getpwnam(SERVER_USER);
    return user && chown(path.c_str(), user->pw_uid, user->pw_gid) == 0;
}

}  // namespace

// Asks pg_config first, then takes the highest version under /usr/lib/postgresql; empty when
// neither leads to initdb. pg_config can be installed without the server programs, hence the test
// for initdb.
std::string PostgresCluster::binDir() {
    if (FILE* pipe = popen("pg_config --bindir 2>/dev/null", "r")) {
        char line[4096] = {0};
        bool read = fgets(line, sizeof line, pipe) != nullptr;
        pclose(pipe);
        std::string dir = read ? std::string(line) : std::string();
        while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
        if (!dir.empty() && fs::exists(fs::path(dir) / "initdb")) return dir;
    }
    std::vector<fs::path> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored))
        if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
    // Compares version folders as numbers, since as text "9" would sort after "16". The leading
    // "0" keeps stoi from throwing on a name that does not start with a digit.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi("0" + a.parent_path().filename().string()) <
               std::stoi("0" + b.parent_path().filename().string());
    });
    return found.empty() ? std::string() : found.back().string();
}

// Binds to port 0 so that the kernel picks a free port, then reads it back; 0 means failure.
int PostgresCluster::freePort() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (sock >= 0 && bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    if (sock >= 0) close(sock);
    return port;
}

// Made absolute because the programs are started from another working directory, where a relative
// path would lead elsewhere.
PostgresCluster::PostgresCluster(std::string folder)
    : folder(fs::absolute(folder).lexically_normal().string()) {
    while (this->folder.size() > 1 && this->folder.back() == '/') this->folder.pop_back();
}

// The server runs on its own once pg_ctl returns, so it would outlive this object without the
// stop.
PostgresCluster::~PostgresCluster() {
    stop();
}

// Waits for the program and returns its exit code: 126 when the child could not change its user or
// folder, 127 when the program could not be started, -1 when there was no child or a signal ended
// it.
int PostgresCluster::run(const std::string& program, const std::vector<std::string>& args) const {
    std::vector<std::string> all = {bin + "/" + program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into `all`, which must not change until the program is started.
    for (auto& arg : all) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Everything the child needs is looked up before the fork: the child of a process with
    // threads only changes its user and starts the program.
    passwd* user = runsAsRoot() ? getpwnam(SERVER_USER) : nullptr;
    if (runsAsRoot() && !user) return -1;
    uid_t uid = user ? user->pw_uid : 0;
    gid_t gid = user ? user->pw_gid : 0;
    std::string lcAll = "LC_ALL=C";
    // The whole environment of the child: messages stay untranslated, and no PG variables of this
    // process, such as PGDATA, reach the programs.
    std::vector<char*> env = {lcAll.data(), nullptr};
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The user changes last, because dropping the groups and setting the group still need
        // root.
        if (user && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            // Only standard output is silenced; error messages still appear.
            dup2(quiet, STDOUT_FILENO);
            close(quiet);
        }
        if (chdir(folder.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), env.data());
        // Reached only when execve fails. _exit skips the exit handlers and the buffered output
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is taken up again until the child is reaped.
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PostgresCluster::prepare(std::string& error) {
    bin = binDir();
    if (bin.empty()) {
        error = "PostgreSQL is not installed (no initdb; apt-get install postgresql)";
        return false;
    }
    // The folder is written between single quotes, without escaping, in the configuration and in
    // the connection string.
    if (folder.find_first_of("'\\\n") != std::string::npos) {
        error = "the data folder's name may not hold a quote, a backslash or a line break: " + folder;
        return false;
    }
    std::error_code made;
    fs::create_directories(folder, made);
    // The unprivileged user may pass through the folder but not list it.
    if (made || chmod(folder.c_str(), 0711) != 0) {
        error = "cannot make the data folder " + folder;
        return false;
    }
    // A unix socket's path is short: a deep folder keeps its socket in /tmp instead.
    socketDir = folder + "/socket";
    // The system's limit is 108 bytes on Linux, and PostgreSQL adds a name such as
    // "/.s.PGSQL.54321": 80 + 16 still fits.
    if (socketDir.size() > 80) {
        char pattern[] = "/tmp/quillmere-pg-XXXXXX";
        if (!mkdtemp(pattern)) {
            error = "cannot make a socket folder in /tmp";
            return false;
        }
        socketDir = pattern;
    }
    fs::create_directories(socketDir, made);
    // The cluster trusts whoever connects, so the mode of this folder decides who can.
    if (made || chmod(socketDir.c_str(), 0700) != 0 || !handOver(socketDir)) {
        error = "cannot make the socket folder " + socketDir;
        return false;
    }
    return true;
}

bool PostgresCluster::start(std::string& error) {
    if (running) return true;
    if (!prepare(error)) return false;
    const fs::path data = fs::path(folder) / "cluster";
    // Without PG_VERSION there is no cluster here. Leftovers are cleared because initdb refuses a
    // folder that is not empty.
    if (!fs::exists(data / "PG_VERSION")) {
        std::error_code ignored;
        fs::remove_all(data, ignored);
        fs::create_directories(data, ignored);
        if (!handOver(data)) {
            error = std::string("cannot hand the cluster folder to the user ") + SERVER_USER;
            return false;
        }
        if (run("initdb",
                {"-D", data.string(), "-U", "quillmere", "--auth=trust", "-E", "UTF8", "--locale=C"}) != 0) {
            error =
                "initdb failed in " + data.string() +
                (runsAsRoot() ? std::string(" (the user ") + SERVER_USER + " must reach this folder)" : "");
            return false;
        }
        // Appended once, at creation; the included file is rewritten at each start, and its values
        // win because they come last.
        std::ofstream(data / "postgresql.conf", std::ios::app) << "\ninclude_if_exists 'quillmere.conf'\n";
    }
    // A restart keeps the port, so that connections made before find the cluster again.
    if (port == 0) port = freePort();
    {
        // Only the socket, in a folder of the cluster's user; commits are not waited for on
        // disk (a crash keeps every call whole, and may lose the last moment's).
        std::ofstream conf(data / "quillmere.conf", std::ios::trunc);
        // With no TCP address the port only names the socket's file, and connection() has to give
        // the same one.
        conf << "listen_addresses = ''\nunix_socket_directories = '" << socketDir << "'\nport = " << port
             << "\nmax_connections = 200\nsynchronous_commit = off\nshared_buffers = 128MB\n";
    }
    const std::string logFile = (fs::path(folder) / "postgres.log").string();
    // Created here and handed over, because the unprivileged user cannot create files in the data
    // folder itself.
    if (!fs::exists(logFile)) std::ofstream(logFile).flush();
    handOver(logFile);
    // Waits up to 60 seconds for the server to be ready, so connection() can be used as soon as
    // start() succeeds.
    if (run("pg_ctl", {"-D", data.string(), "-l", logFile, "-w", "-t", "60", "start"}) != 0) {
        error = "pg_ctl could not start the cluster; see " + logFile;
        return false;
    }
    running = true;
    return true;
}

void PostgresCluster::stop() {
    if (!running) return;
    // Fast mode breaks off open sessions instead of waiting for clients to leave.
    run("pg_ctl", {"-D", (fs::path(folder) / "cluster").string(), "-m", "fast", "-w", "stop"});
    running = false;
    // A socket folder inside the data folder normally stays for the next start; one made in /tmp
    // is removed, and prepare() makes another.
    if (socketDir.rfind("/tmp/quillmere-pg-", 0) == 0) {
        std::error_code ignored;
        fs::remove_all(socketDir, ignored);
    }
}

// Usable after start() has set the socket folder and the port. A host beginning with a slash is
// taken as a socket folder, and the quotes allow spaces in it.
std::string PostgresCluster::connection() const {
    return "host='" + socketDir + "' port=" + std::to_string(port) + " dbname=postgres user=quillmere";
}
