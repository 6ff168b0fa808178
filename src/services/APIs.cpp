/*
 * Talks to the back end for the game: logs in by device id, then loads the characters, the cloud
 * save, the server time and the arena's top board. Requests are answered through callbacks that
 * hold this, so the object has to outlive them. isLogin marks a login under way and isGuest a
 * player who went on without one; both hold back a silent new login. Answers are checked field by
 * field before their values are kept, and a refused one leaves the earlier state. update must run
 * once a frame, since the server clock is carried on by counting frames.
 */
#include "services/APIs.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/SafeName.h"
#include "platform/backend/Backend.h"
#include "platform/clock/Clock.h"
#include "platform/device/DeviceInfo.h"
#include "platform/runtime/Log.h"
#include "player/Player.h"
#include "services/AnswerFields.h"
#include "services/ArenaShowdown.h"
#include "services/CloudSync.h"
#include "services/GemWallet.h"
#include "services/PartyExchange.h"

using AnswerFields::field;

// The helpers get a reference to an object still being built, so their constructors must not use
// members that come later. isSummoning is read from partyExchange and so has to be declared after
// it in the class.
APIs::APIs(Game* game)
    : game(game),
      deviceId(game->platform.device().deviceId()),
      gemWallet(std::make_unique<GemWallet>(*this)),
      cloudSync(std::make_unique<CloudSync>(*this)),
      partyExchange(std::make_unique<PartyExchange>(*this)),
      isSummoning(partyExchange->isSummoning) {}

// Defined here, where the helper types that the unique pointers delete are complete.
APIs::~APIs() = default;

void APIs::log(const std::string& line) {
    game->platform.log().line(line);
}

void APIs::logError(const std::string& what, const BackendError& error) {
    // The message comes from outside, so it is put through printable with a limit of 200 before it
    // enters the log.
    log(what + " FAILED: " + std::to_string(error.code) + " " + SafeName::printable(error.message, 200));
}

void APIs::update() {
    gemWallet->update();
    // Stops at the largest int: a signed overflow is undefined, and a negative count would keep
    // backendGetTime from asking again.
    if (lastGetTime < std::numeric_limits<int>::max()) ++lastGetTime;
    ++framesSinceTime;
    partyExchange->update();
}

void APIs::failed(const std::string& what, const BackendError& error) {
    // The common end of a failed request: the error is logged, and a lost login is renewed.
    logError(what, error);
    reloginOn(error);
}

// ---- login ----

void APIs::backendDeviceLogin() {
    Director& director = *game->director;
    // Raised before the request so that backendReLogin stays out of the way; loginSucceeded and
    // loginFailed lower it.
    isLogin = true;
    director.setState(Director::STATE_LOGIN);
    director.ui->infoBox->startLoading();
    game->platform.backend().loginWithDeviceId(Settings::BACKEND_TITLE_ID, deviceId, true,
                                               [this](const BackendAnswer& answer) {
                                                   if (answer.ok) {
                                                       loginSucceeded(answer);
                                                   } else {
                                                       loginFailed(answer.error);
                                                   }
                                               });
}

namespace {

// The account id of a login answer, when it is a sound one.
std::optional<std::string> accountOf(const BackendAnswer& answer) {
    const nlohmann::json& id = field(answer.result, "accountId");
    if (!id.is_string()) return std::nullopt;
    const std::string& text = id.get_ref<const std::string&>();
    // An id that printable would alter is refused rather than repaired, because a changed id would
    // name another account.
    if (text.empty() || text.size() > APIs::MAX_ACCOUNT_ID ||
        SafeName::printable(text, APIs::MAX_ACCOUNT_ID) != text)
        return std::nullopt;
    return text;
}

}  // namespace

void APIs::answerOwnQuestion() {
    Confirm& confirm = *game->director->ui->confirm;
    if (confirm.hidden) return;
    // The texts are compared so that a question from elsewhere in the game is left for the player
    // to answer.
    if (confirm.text == Director::OFFLINE_QUESTION || confirm.text == LOGIN_QUESTION) confirm.no();
}

void APIs::loginSucceeded(const BackendAnswer& answer) {
    std::optional<std::string> account = accountOf(answer);
    if (!account) {
        // An answer without a usable id takes the path of a failed login, so the player gets the
        // retry question.
        loginFailed({Backend::ERROR_INVALID_REQUEST, "the login answer holds no sound account id"});
        return;
    }
    Director& director = *game->director;
    // Must come before isGuest is cleared: the refusal handed to askRetry sets isGuest to true.
    answerOwnQuestion();
    Backend& backend = game->platform.backend();
    // For requests whose failure changes nothing else. The name is kept as a bare pointer, so it
    // must be a literal or otherwise outlive the answer.
    auto onlyLogged = [this](const char* what) {
        return [this, what](const BackendAnswer& a) {
            if (!a.ok) logError(what, a.error);
        };
    };
    backend.writePlayerEvent(
        LOGIN_EVENT, {{"Version", game->settings->version}, {"Ascension", director.player->resetLevel}},
        onlyLogged("LOGIN EVENT"));
    backend.setDisplayName(*account, onlyLogged("DISPLAY NAME"));
    isGuest = false;
    isLogin = false;
    director.player->generateId();
    // Set before loadCharacters, which sends it along.
    backendId = *account;
    log("LOGIN: ok");
    loadCharacters();
    cloudSync->backendCloudLoad();
    backendGetTime();
    backendLoadTopLeaderboard();
    std::string notice = backend.takeNotice();
    if (!notice.empty()) director.ui->confirm->show(notice, nullptr);
}

void APIs::loginFailed(const BackendError& error) {
    isLogin = false;
    logError("LOGIN", error);
    // What the back end has to tell (an account file it cannot open) comes with the question.
    askRetry(
        [this] {
            isGuest = true;
            game->start();
        },
        game->platform.backend().takeNotice());
}

void APIs::askRetry(std::function<void()> no, const std::string& notice) {
    std::string question = notice.empty() ? std::string(LOGIN_QUESTION) : notice + " " + LOGIN_QUESTION;
    // Agreeing logs in again, and a new failure asks again, so the question returns until a login
    // succeeds or the player declines.
    game->director->ui->confirm->show(
        question, [this] { backendDeviceLogin(); }, std::move(no));
}

void APIs::backendReLogin() {
    // Several requests may fail on the same lost login; the flag lets just the first of them start
    // a new one.
    if (isLogin || isGuest) return;
    isLogin = true;
    game->platform.backend().loginWithDeviceId(Settings::BACKEND_TITLE_ID, deviceId, true,
                                               [this](const BackendAnswer& answer) {
                                                   // Lowered before the answer is judged, so that a
                                                   // failed attempt does not block the next one.
                                                   isLogin = false;
                                                   std::optional<std::string> account;
                                                   if (answer.ok) account = accountOf(answer);
                                                   if (!account) {
                                                       logError("RELOGIN", answer.error);
                                                       return;
                                                   }
                                                   // The id alone is renewed; characters, cloud save
                                                   // and boards are not loaded again.
                                                   backendId = *account;
                                                   log("RELOGGED");
                                               });
}

void APIs::reloginOn(const BackendError& error) {
    // Other error codes do not speak of the login and need no new one.
    if (error.code == LOST_LOGIN) backendReLogin();
}

void APIs::loadCharacters() {
    Backend& backend = game->platform.backend();
    backend.listCharacters(backendId, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("CHARACTERS", answer.error);
        const nlohmann::json& list = field(answer.result, "characters");
        // Collected apart, so characterIds is replaced only by a list with at least one usable
        // entry. Entries lacking a text name or id are skipped, and of two with the same name the
        // later wins.
        std::map<std::string, std::string> found;
        if (list.is_array()) {
            for (const auto& entry : list) {
                const nlohmann::json& name = field(entry, "name");
                const nlohmann::json& id = field(entry, "id");
                if (name.is_string() && id.is_string())
                    found[name.get<std::string>()] = id.get<std::string>();
            }
        }
        if (!found.empty()) {
            characterIds = found;
            return;
        }
        // An account with no characters has them granted by a script, which answers with an object
        // of names and ids.
        game->platform.backend().runScript("grantCharacters", nlohmann::json::object(),
                                           [this](const BackendAnswer& granted) {
                                               if (!granted.ok)
                                                   return logError("GRANT CHARACTERS", granted.error);
                                               if (!granted.result.is_object()) return;
                                               // Cleared only once the result is known to be an
                                               // object. {"a": "7", "b": 3} leaves just a with id
                                               // 7, as b is not text.
                                               characterIds.clear();
                                               for (const auto& [name, id] : granted.result.items())
                                                   if (id.is_string())
                                                       characterIds[name] = id.get<std::string>();
                                           });
    });
}

// ---- server time and the arena's boards ----

void APIs::backendGetTime() {
    // Counts frames since the last request. The counter restarts before the answer comes, so a
    // failed request has to wait its turn as well.
    if (lastGetTime <= TIME_FRAMES) return;
    lastGetTime = 0;
    game->platform.backend().getServerTime(
        [this](const BackendAnswer& answer) { timeAnswered(answer, false); });
}

void APIs::backendGetTimeAndSubmit() {
    // Not held back by the frame counter, because a submit depends on this answer.
    game->platform.backend().getServerTime(
        [this](const BackendAnswer& answer) { timeAnswered(answer, true); });
}

void APIs::timeAnswered(const BackendAnswer& answer, bool submit) {
    if (!answer.ok) return logError("SERVER TIME", answer.error);
    const nlohmann::json& time = field(answer.result, "time");
    // The type is tested first: get<double> would throw on a value that is not a number.
    if (!time.is_number() || !soundServerTime(time.get<double>())) {
        log("SERVER TIME REFUSED: the answer holds no sound time (" +
            (time.is_number() ? nlohmann::json(time.get<double>()).dump() : std::string("no number")) + ")");
        return;
    }
    // The time and the frame count belong together, as serverNow adds them up; a refused answer
    // leaves both as they were.
    serverTimeMs = time.get<double>();
    framesSinceTime = 0;
    ArenaShowdown& arena = game->director->player->arena();
    // The arena gets the new time before the submit is decided. When setTime returns true, the
    // wave is not sent.
    bool closed = arena.setTime(serverTimeMs);
    if (submit && !closed) backendSubmitLeaderboard(arena.currentWave);
}

double APIs::serverNow() const {
    // Until a server time above 0 has arrived, the device's clock serves. After that, 60 updates
    // since the answer add 60 * FRAME_MS, whatever the device's clock says.
    if (serverTimeMs <= 0) return static_cast<double>(game->platform.clock().nowMs());
    return serverTimeMs + static_cast<double>(framesSinceTime) * FRAME_MS;
}

bool APIs::soundServerTime(double timeMs) {
    // NaN and infinity are refused along with negative and too large values; 0 passes.
    return std::isfinite(timeMs) && timeMs >= 0 && timeMs <= MAX_SERVER_TIME_MS;
}

void APIs::backendSubmitLeaderboard(int value) {
    game->platform.backend().updateStatistic(STATISTIC, value, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("STATISTIC", answer.error);
        // Loaded again after success only, so the board can show the value just sent.
        backendLoadTopLeaderboard();
    });
}

namespace {

// A board answer with only what the arena reads: entries that are records, and the version.
nlohmann::json soundBoard(const nlohmann::json& result) {
    // The list is there even when the answer has none, so callers can read it without a test.
    nlohmann::json board = {{"entries", nlohmann::json::array()}};
    const nlohmann::json& entries = field(result, "entries");
    if (entries.is_array())
        for (const auto& entry : entries)
            if (entry.is_object() && field(entry, "value").is_number()) board["entries"].push_back(entry);
    const nlohmann::json& version = field(result, "version");
    // A version that is not an integer is left out, so a reader must expect the key to be absent.
    if (version.is_number_integer()) board["version"] = version;
    return board;
}

}  // namespace

void APIs::backendLoadTopLeaderboard() {
    game->platform.backend().getLeaderboard(STATISTIC, 0, 5, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("TOP BOARD", answer.error);
        nlohmann::json board = soundBoard(answer.result);
        // The first entry is read only when there is one; soundBoard has made sure that its value
        // is a number.
        log(board["entries"].empty() ? "TOP BOARD: empty"
                                     : "TOP BOARD: " + board["entries"][0]["value"].dump());
        game->director->player->arena().setTopLeaderboard(board);
    });
}

void APIs::backendLoadAroundLeaderboard() {
    game->platform.backend().getLeaderboardAroundPlayer(STATISTIC, 3, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("AROUND BOARD", answer.error);
        // Filtered like the top board, so both reach the arena in the same form.
        game->director->player->arena().setAroundLeaderboard(soundBoard(answer.result));
    });
}

// ---- the player's side's requests ----
