#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/CallbackQueue.h"
#include "services/CharacterEntry.h"

class Game;
struct BackendAnswer;
struct BackendError;

// The gateway to the game's back-end service: the device login and its silent renewal, the
// gem balance (changed only by the service's scripts), the cloud copy of the save, server
// time, the arena statistic and its boards, and the party exchange with other players.
// Every answer runs on the game thread between frames and is checked where it enters; a bad
// one is logged and changes nothing. A guest plays without the service: gems are granted
// and spent locally, every party fetch gives a generated party at once. Owned by Game.
class APIs {
public:
    static constexpr int PUBLISH_FRAMES = 54000;
    static constexpr int FETCH_TIMEOUT_FRAMES = 160;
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
    // A gem grant's answer forces the cloud write, and its panel hides this many frames later.
    static constexpr int GRANT_CLOUD_SAVE = 5940;
    static constexpr int GRANT_PANEL_FRAMES = 10;
    static constexpr std::size_t MAX_ACCOUNT_ID = 64;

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
    // Frames since the last throttled server-time request.
    int lastGetTime = FIRST_TIME_COUNT;
    // Frames since the party was last published (the timer of the party exchange).
    int publishTimer = 0;
    bool adsAvailable = false;
    // A gem spend waits for its answer; another is refused until it comes.
    bool spendPending = false;
    // This run's cloud read was answered; until then no cloud write goes out.
    bool cloudReadDone = false;
    // A login that answered after the game started found a newer cloud copy: this run
    // writes no cloud copy, so that the newer one is not lost.
    bool cloudWritesHeld = false;
    // A friendly hero is being fetched.
    bool isSummoning = false;
    // The groups the player left, in order.
    std::vector<std::string> groupsLeft;

    explicit APIs(Game* game);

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
    // Gems granted for one of the reasons the back end accepts ("gemPickup",
    // "firstAscension", "crossPromotion", "offerwall"); the answer's balance is shown, the
    // cloud copy written, and `done` hears whether it worked. A guest's grant is local.
    void backendGrantGems(double amount, const std::string& reason = "",
                          std::function<void(bool ok)> done = nullptr);
    // Gems spent: `done(ok)` on the answer, with the shown balance the answer's. One spend at
    // a time: another while one waits is refused (done(false) on the next frame). A guest
    // spends locally, refused when short.
    void backendSpendGems(double amount, std::function<void(bool ok)> done = nullptr);
    // Server time for the arena, at most once in TIME_FRAMES frames.
    void backendGetTime();
    // Server time without the throttle, then the arena's wave when no run closed.
    void backendGetTimeAndSubmit();
    void backendSubmitLeaderboard(int value);
    void backendLoadTopLeaderboard();
    void backendLoadAroundLeaderboard();
    // Writes the cloud copy when more than CLOUD_SAVE_FRAMES counted frames passed since the
    // last one; never before this run's cloud read was answered, nor while writes are held.
    void backendCloudSave();
    // Cloud writes sent this run.
    int cloudWrites = 0;
    // Reads the cloud copy and the gem balance; sent by each successful login.
    void backendCloudLoad();

    // The player leaves the back-end group of an ascension level (answered next frame).
    void backendLeaveGroup(const std::string& groupId);
    // The back end's name for the player: "ghost".
    std::string userName() const { return username; }
    void backendSubmitParty();
    void backendLoadEndHero();
    void backendLoadInvadedParty();
    void backendLoadInvadingParty();
    void backendLoadFriendlyHero() {}
    // Three to six ghost heroes of that ascension level.
    std::vector<CharacterEntry> backendGenerateFakeParty(int level);
    // Another player's party invades this floor: up to three of its heroes wait in a random
    // room other than the first (nobody without one), the party's "invaded" condition fires,
    // and 1.5 seconds later the first living hero calls it out.
    void invadingPartyLoaded(const std::vector<CharacterEntry>& entries);
    // Puts the party members of the entries on the cell with the invader tint.
    void placeDefenders(const std::vector<CharacterEntry>& entries, int column, int row);

    // The keys a cloud read asks for.
    static const std::vector<std::string>& cloudKeys();

private:
    // Answers worked out locally (a guest's gems), delivered at the next update.
    CallbackQueue answers;
    void loginSucceeded(const BackendAnswer& answer);
    void loginFailed(const BackendError& error);
    void askRetry(std::function<void()> no);
    void answerOwnQuestion();
    void loadCharacters();
    void cloudLoaded(const BackendAnswer& answer);
    void balanceLoaded(const BackendAnswer& answer);
    void grantAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done);
    void spendAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done);
    void timeAnswered(const BackendAnswer& answer, bool submit);
    void logError(const std::string& what, const BackendError& error);
    void log(const std::string& line);
};
