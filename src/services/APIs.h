#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/CallbackQueue.h"
#include "services/CharacterEntry.h"

class Game;
class HeroSummon;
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
    // Frames since the party was last published; past PUBLISH_FRAMES every frame clears
    // the party's `submitted`, so the next cleared boss floor publishes again.
    int lastSubmit = 0;
    bool adsAvailable = false;
    // A gem spend waits for its answer; another is refused until it comes.
    bool spendPending = false;
    // This run's cloud read was answered; until then no cloud write goes out.
    bool cloudReadDone = false;
    // A login that answered after the game started found a newer cloud copy: this run
    // writes no cloud copy, so that the newer one is not lost.
    bool cloudWritesHeld = false;
    // A party fetch is pending (the item use refuses "summonHero" meanwhile).
    bool isSummoning = false;
    // Counted frames since the pending fetch started, and its ascension level.
    int summonTime = 0;
    int summonLevel = 0;
    // The number of the latest fetch; answers of an older one are dropped.
    int fetchGeneration = 0;
    // The checked entries collected for the pending fetch.
    std::vector<CharacterEntry> waitingForSummon;
    // What the pending use does with the collected entries, and when the group is empty.
    std::function<void(const std::vector<CharacterEntry>&)> completeFunction;
    std::function<void()> errorFunction;
    // The groups the player asked to leave, in order.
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

    // The player leaves the group of an ascension level given as decimal text; a success
    // clears `submitted`, so the next cleared boss floor publishes into the new group.
    void backendRemoveFromSharedGroup(const std::string& level);
    void backendLeaveGroup(const std::string& level) { backendRemoveFromSharedGroup(level); }
    // The back end's name for the player: "ghost".
    std::string userName() const { return username; }
    // The group id of an ascension level: the level, or "r" and the level while the quest
    // "release" is active.
    std::string groupId(const std::string& level) const;
    // Publishes the six heroes (each record in three parts, the ascension level and whether
    // it stands in the party) and joins the group of the current level. Not for a guest, nor
    // before the six character ids are known (`submitted` then stays false).
    void backendSubmitParty();
    // The four uses of the party exchange, each with its own complete and error operations.
    void backendLoadInvadingParty();
    void backendLoadInvadedParty();
    void backendLoadFriendlyHero();
    void backendLoadEndHero();
    // The shared fetch: a guest gets a generated party at once; otherwise the group's members,
    // one other member's characters, and the complete operation once six checked entries came.
    void backendLoadParty(int level);
    // Three to six ghost heroes of that ascension level.
    std::vector<CharacterEntry> backendGenerateFakeParty(int level);
    // A still pending fetch ends with a generated party of `summonLevel`.
    void backendTimeoutLoadParty();
    // Another player's party invades this floor: up to three of its heroes wait in a random
    // room other than the first (nobody without one), the party's "invaded" condition fires,
    // and 1.5 seconds later the first living hero calls it out.
    void invadingPartyLoaded(const std::vector<CharacterEntry>& entries);
    // Puts the first three party members of the entries on the cell with the invader tint.
    void placeDefenders(const std::vector<CharacterEntry>& entries, int column, int row);

    // The keys a cloud read asks for.
    static const std::vector<std::string>& cloudKeys();

private:
    // Answers worked out locally (a guest's gems), delivered at the next update.
    CallbackQueue answers;
    void loginSucceeded(const BackendAnswer& answer);
    void loginFailed(const BackendError& error);
    void askRetry(std::function<void()> no, const std::string& notice = std::string());
    void answerOwnQuestion();
    void loadCharacters();
    void cloudLoaded(const BackendAnswer& answer);
    void balanceLoaded(const BackendAnswer& answer);
    void grantAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done);
    void spendAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done);
    void timeAnswered(const BackendAnswer& answer, bool submit);
    void logError(const std::string& what, const BackendError& error);
    // Logs a request's error and renews a lost login.
    void failed(const std::string& what, const BackendError& error);
    void backendAddToSharedGroup(int level);
    // Runs the pending use's complete operation with a generated party of the level.
    void completeWithFakeParty(int level);
    void groupAnswered(const BackendAnswer& answer, int level, int generation);
    void charactersAnswered(const BackendAnswer& answer, const std::string& account, int level,
                            int generation);
    void characterAnswered(const BackendAnswer& answer, int level, int generation);
    // A monster-side or party-side hero of another player made from an entry.
    std::shared_ptr<HeroSummon> summonFrom(const CharacterEntry& entry, int column, int row, bool isEnemy);
    // The first three party members of the entries, in order.
    static std::vector<CharacterEntry> firstActive(const std::vector<CharacterEntry>& entries);
    // One party member of the entries at random; a generated party's when none stands.
    CharacterEntry pickActive(const std::vector<CharacterEntry>& entries, int level);
    void friendlyHeroLoaded(const std::vector<CharacterEntry>& entries);
    void endHeroLoaded(const std::vector<CharacterEntry>& entries);
    void log(const std::string& line);
};
