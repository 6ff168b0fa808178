#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class CloudSync;
class Game;
class GemWallet;
class PartyExchange;
struct BackendAnswer;
struct BackendError;

// The gateway to the game's back-end service: the device login and its silent renewal,
// server time, and the arena statistic and its boards. Its parts make the other requests:
// the gem wallet, the cloud copy of the save and the party exchange with other players.
// Every answer runs on the game thread between frames and is checked where it enters; a bad
// one is logged and changes nothing. A guest plays without the service: gems are granted
// and spent locally, every party fetch gives a generated party at once. Owned by Game.
class APIs {
public:
    // Server time is asked at most once in this many frames; the counter starts past it.
    static constexpr int TIME_FRAMES = 54000;
    static constexpr int FIRST_TIME_COUNT = 72000;
    // The error of a lost login, which a silent relogin renews.
    static constexpr int LOST_LOGIN = 1074;
    static constexpr const char* LOGIN_QUESTION =
        "COULDN'T LOGIN TO YOUR ACCOUNT. SOME FEATURES DISABLED. TRY AGAIN?";
    static constexpr const char* LOGIN_EVENT = "player_login_custom_event";
    static constexpr const char* STATISTIC = "Arena wave";
    static constexpr const char* USERNAME = "ghost";
    static constexpr std::size_t MAX_ACCOUNT_ID = 64;
    // The last millisecond of the year 9999: a server time past it is no time of this world.
    static constexpr double MAX_SERVER_TIME_MS = 253402300799999.0;
    // A server time that may stand: finite, not before the epoch, not past the year 9999.
    static bool soundServerTime(double timeMs);
    // The time cooldowns count by: the last server time and the frames since it, or the
    // device clock while no server time has come (a guest, offline).
    double serverNow() const;

    Game* game;
    bool isGuest = false;
    // A login or a silent relogin is under way.
    bool isLogin = false;
    // The account id of the last successful login or relogin.
    std::string backendId;
    // Every player's id ("ghost"); Player copies it into its id.
    std::string username = USERNAME;
    // This installation's login id.
    std::string deviceId;
    // The player's own characters: hero display name to character id.
    std::map<std::string, std::string> characterIds;
    // The server's time (ms since the Unix epoch) of the last time answer; 0 before one.
    double serverTimeMs = 0;
    // Frames since that answer, each FRAME_MS long.
    std::int64_t framesSinceTime = 0;
    static constexpr double FRAME_MS = 1000.0 / 60;
    // Frames since the last throttled server-time request.
    int lastGetTime = FIRST_TIME_COUNT;
    bool adsAvailable = false;

    explicit APIs(Game* game);
    ~APIs();

    // The gem balance, the cloud copy and the party exchange.
    GemWallet& wallet() { return *gemWallet; }
    CloudSync& cloud() { return *cloudSync; }
    PartyExchange& exchange() { return *partyExchange; }
    const PartyExchange& exchange() const { return *partyExchange; }

    void init() {}
    // The first update of every normal frame: the back end's counters.
    void update();
    // The title's play button and a retry's yes: state "login", the "Loading..." box, and
    // the login with this installation's id.
    void backendDeviceLogin();
    // Renews a lost login without a word to the player; not while a login runs or for a guest.
    void backendReLogin();
    // Calls backendReLogin when the error is a lost login (the seven requests that renew it).
    void reloginOn(const BackendError& error);
    // Server time for the arena, at most once in TIME_FRAMES frames.
    void backendGetTime();
    // Server time without the throttle, then the arena's wave when no run closed.
    void backendGetTimeAndSubmit();
    void backendSubmitLeaderboard(int value);
    void backendLoadTopLeaderboard();
    void backendLoadAroundLeaderboard();
    // The back end's name for the player: "ghost".
    std::string userName() const { return username; }

    // The login's retry question; `no` runs when the player declines.
    void askRetry(std::function<void()> no, const std::string& notice = std::string());
    void log(const std::string& line);
    void logError(const std::string& what, const BackendError& error);
    // Logs a request's error and renews a lost login.
    void failed(const std::string& what, const BackendError& error);

private:
    std::unique_ptr<GemWallet> gemWallet;
    std::unique_ptr<CloudSync> cloudSync;
    std::unique_ptr<PartyExchange> partyExchange;

public:
    // A party fetch is pending (the item use refuses "summonHero" meanwhile): the exchange's
    // own flag, bound once the exchange is built.
    bool& isSummoning;

private:
    void loginSucceeded(const BackendAnswer& answer);
    void loginFailed(const BackendError& error);
    void answerOwnQuestion();
    void loadCharacters();
    void timeAnswered(const BackendAnswer& answer, bool submit);
};
