#pragma once

#include <string>
#include <vector>

// A private PostgreSQL cluster in a folder of its own: made there on first use (initdb),
// started by pg_ctl with only a unix socket in a folder that only its owner reaches, and
// stopped again. A process running as root runs PostgreSQL as the unprivileged user
// `nobody`, which then owns the cluster's files.
class PostgresCluster {
public:
    // The folder where PostgreSQL's programs are: `pg_config --bindir`, else the newest
    // /usr/lib/postgresql/*/bin; empty when PostgreSQL is not installed.
    static std::string binDir();
    // A TCP port of the loopback address nobody uses now (bound once and let go, never
    // listened on); 0 when there is none.
    static int freePort();

    explicit PostgresCluster(std::string folder);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Makes the cluster when missing and starts it; false with the reason in `error`.
    bool start(std::string& error);
    // Stops a cluster this object started (fast: open connections are ended).
    void stop();
    // The libpq connection text of the running cluster.
    std::string connection() const;

private:
    bool prepare(std::string& error);
    // Runs a program of binDir() (as the unprivileged user when root) and gives its exit status.
    int run(const std::string& program, const std::vector<std::string>& args) const;
    std::string folder;
    std::string socketDir;
    std::string bin;
    int port = 0;
    bool running = false;
};
