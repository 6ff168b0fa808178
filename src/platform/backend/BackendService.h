#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class AccountStore;
class BackendArgs;
class BackendStore;
class Clock;
class LeaderboardStore;
class ServerScripts;
class SocialStore;

// The back end's rules, the same in the game's embedded service and on the server: every
// call of Backend by its name, with its arguments as a record (the names of Backend's
// parameters), served over one store. Each call is one transaction, wholly applied or not
// at all. The results are those listed in Backend; getPlayerData's also holds the data's
// "version", which updatePlayerData answers too and takes as an optional "version" that
// refuses the write when another came between.
class BackendService {
public:
    static constexpr int MAX_LEADERBOARD_ENTRIES = 100;
    static constexpr size_t MAX_DISPLAY_NAME_CHARACTERS = 100;

    // Makes the tables that are missing.
    BackendService(BackendStore& store, const Clock& clock);
    ~BackendService();

    static bool isLogin(const std::string& call);
    // Whether a call of this name exists.
    static bool knows(const std::string& call);
    // Serves one call for the session's account (empty when there is none; every call but
    // the logins then answers ERROR_SESSION_EXPIRED). A login's "secret" (optional) is
    // checked as AccountStore::login says. Throws BackendException; ERROR_NOT_FOUND for an
    // unknown call.
    nlohmann::json serve(const std::string& call, const nlohmann::json& args, const std::string& account);
    // Maintenance: clears a statistic of every player and raises its version.
    void resetStatistic(const std::string& name);

    AccountStore& accounts() { return *accountStore; }
    SocialStore& social() { return *socialStore; }

private:
    using Handler = std::function<nlohmann::json(const BackendArgs& args, const std::string& account)>;
    void addAccountCalls();
    void addSocialCalls();
    void addBoardCalls();
    nlohmann::json login(const BackendArgs& args, const char* kind, const char* idField);

    BackendStore& store;
    const Clock& clock;
    std::unique_ptr<AccountStore> accountStore;
    std::unique_ptr<LeaderboardStore> leaderboards;
    std::unique_ptr<SocialStore> socialStore;
    std::unique_ptr<ServerScripts> scripts;
    std::map<std::string, Handler> handlers;
};
