// The gem balance, server time and the arena's boards of the back-end gateway.
#include <cmath>
#include <optional>

#include "app/Director.h"
#include "app/Game.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RandomId.h"
#include "platform/backend/Backend.h"
#include "platform/clock/Clock.h"
#include "player/Gems.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/AnswerFields.h"
#include "services/ArenaShowdown.h"
#include "services/SaveData.h"

using AnswerFields::field;
using AnswerFields::gemAmount;

// ---- gems ----

void APIs::backendGrantGems(double amount, const std::string& reason, std::function<void(bool ok)> done) {
    Director& director = *game->director;
    // Infinity equals its own floor, so only the isfinite test stops it; 2.5 fails because its
    // floor is 2.
    if (!std::isfinite(amount) || amount <= 0 || amount != std::floor(amount)) {
        log("GEM GRANT REFUSED: not a whole number of gems");
        // The refusal reaches done through answers.post, not by a call from here, and done may be
        // empty.
        answers.post([done] {
            if (done) done(false);
        });
        return;
    }
    if (isGuest) {
        director.ui->infoBox->stopLoading();
        director.player->gems->add(amount);
        answers.post([done] {
            if (done) done(true);
        });
        return;
    }
    // The balance is not touched here: it changes only when grantAnswered reads the new one, so a
    // failed request leaves the shown number as it was.
    game->platform.backend().runScript(
        "grantGems", {{"amount", amount}, {"reason", reason}},
        [this, done](const BackendAnswer& answer) { grantAnswered(answer, done); });
}

// An answer counts as a grant only when it is ok and gemAmount accepts its amount field. Either
// failure ends in done(false), with the balance, the save and the loading box left as they are.
void APIs::grantAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done) {
    Director& director = *game->director;
    std::optional<double> balance = answer.ok ? gemAmount(field(answer.result, "amount")) : std::nullopt;
    if (!balance) {
        if (answer.ok)
            log("GEM GRANT: the answer holds no sound balance; the balance shown stays");
        else
            logError("GEM GRANT", answer.error);
        if (done) done(false);
        return;
    }
    // The answer carries the whole balance, not the gems added, so it replaces the old number:
    // with 40 shown and 55 answered after a grant of 10, the player sees 55.
    director.player->gems->setAmount(*balance);
    // Set before save(), so that this save already runs with the new value.
    director.savedata->lastCloudSave = GRANT_CLOUD_SAVE;
    director.savedata->save();
    director.ui->infoBox->stopLoading(GRANT_PANEL_FRAMES);
    if (done) done(true);
}

// One spend may wait at a time. A guest is checked against the local balance, and 30 gems allow a
// spend of 30 because only a smaller balance is refused; for other players the answer decides.
void APIs::backendSpendGems(double amount, std::function<void(bool ok)> done) {
    Gems& gems = *game->director->player->gems;
    bool sound = std::isfinite(amount) && amount > 0 && amount == std::floor(amount);
    if (!sound || spendPending || (isGuest && gems.amount < amount)) {
        log(spendPending ? "GEM SPEND REFUSED: another spend waits for its answer" : "GEM SPEND REFUSED");
        answers.post([done] {
            if (done) done(false);
        });
        return;
    }
    if (isGuest) {
        gems.setAmount(gems.amount - amount);
        answers.post([done] {
            if (done) done(true);
        });
        return;
    }
    // Set before the request goes out, so a second call is refused until spendAnswered clears it.
    spendPending = true;
    // The key makes the spend one: sent twice (a repeated delivery), it is taken once.
    game->platform.backend().runScript(
        "spendGems", {{"amount", amount}, {"key", RandomId::hex(32)}},
        [this, done](const BackendAnswer& answer) { spendAnswered(answer, done); });
}

void APIs::spendAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done) {
    // Cleared before anything else, so a failed spend does not block the next one and done may
    // itself start another.
    spendPending = false;
    std::optional<double> balance = answer.ok ? gemAmount(field(answer.result, "amount")) : std::nullopt;
    if (!balance) {
        if (answer.ok)
            log("GEM SPEND: the answer holds no sound balance; the balance shown stays");
        else
            logError("GEM SPEND", answer.error);
        if (done) done(false);
        return;
    }
    game->director->player->gems->setAmount(*balance);
    if (done) done(true);
}

// ---- server time and the arena's boards ----

void APIs::backendGetTime() {
    // The counter starts at 72000, so the first call passes the limit of 54000. Later a count of
    // 54000 is still dropped and 54001 goes out, about 15 minutes at 60 frames a second.
    if (lastGetTime <= TIME_FRAMES) return;
    // Reset when the request leaves, not when it is answered, so a failed request waits out the
    // full span too.
    lastGetTime = 0;
    game->platform.backend().getServerTime(
        [this](const BackendAnswer& answer) { timeAnswered(answer, false); });
}

// Leaves lastGetTime untouched, so this request does not restart the throttle.
void APIs::backendGetTimeAndSubmit() {
    game->platform.backend().getServerTime(
        [this](const BackendAnswer& answer) { timeAnswered(answer, true); });
}

void APIs::timeAnswered(const BackendAnswer& answer, bool submit) {
    if (!answer.ok) return logError("SERVER TIME", answer.error);
    const nlohmann::json& time = field(answer.result, "time");
    if (!time.is_number() || !soundServerTime(time.get<double>())) {
        log("SERVER TIME REFUSED: the answer holds no sound time (" +
            (time.is_number() ? nlohmann::json(time.get<double>()).dump() : std::string("no number")) + ")");
        return;
    }
    // The two values change together: serverNow adds the frames to this time, and an old count
    // would push it ahead.
    serverTimeMs = time.get<double>();
    framesSinceTime = 0;
    ArenaShowdown& arena = *game->director->player->arena;
    bool closed = arena.setTime(serverTimeMs);
    if (submit && !closed) backendSubmitLeaderboard(arena.currentWave);
}

// A stored time of 1000000 with 120 frames since gives 1002000, two seconds later. A stored 0
// counts as no server time.
double APIs::serverNow() const {
    if (serverTimeMs <= 0) return static_cast<double>(game->platform.clock().nowMs());
    return serverTimeMs + static_cast<double>(framesSinceTime) * FRAME_MS;
}

bool APIs::soundServerTime(double timeMs) {
    return std::isfinite(timeMs) && timeMs >= 0 && timeMs <= MAX_SERVER_TIME_MS;
}

void APIs::backendSubmitLeaderboard(int value) {
    // The top board is asked for only after the statistic was accepted, so a failed update loads
    // nothing.
    game->platform.backend().updateStatistic(STATISTIC, value, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("STATISTIC", answer.error);
        backendLoadTopLeaderboard();
    });
}

namespace {

// A board answer with only what the arena reads: entries that are records, and the version.
nlohmann::json soundBoard(const nlohmann::json& result) {
    // The entries key holds an array even when the answer has none, so callers can test it for
    // emptiness directly.
    nlohmann::json board = {{"entries", nlohmann::json::array()}};
    const nlohmann::json& entries = field(result, "entries");
    // Of two records with the values 12 and "x", only the first is kept. This lets the top board's
    // log line read the value of entry 0 without a check.
    if (entries.is_array())
        for (const auto& entry : entries)
            if (entry.is_object() && field(entry, "value").is_number()) board["entries"].push_back(entry);
    const nlohmann::json& version = field(result, "version");
    // A version that is no integer is left out, so the key may be missing from the board.
    if (version.is_number_integer()) board["version"] = version;
    return board;
}

}  // namespace

void APIs::backendLoadTopLeaderboard() {
    game->platform.backend().getLeaderboard(STATISTIC, 0, 5, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("TOP BOARD", answer.error);
        nlohmann::json board = soundBoard(answer.result);
        log(board["entries"].empty() ? "TOP BOARD: empty"
                                     : "TOP BOARD: " + board["entries"][0]["value"].dump());
        game->director->player->arena->setTopLeaderboard(board);
    });
}

void APIs::backendLoadAroundLeaderboard() {
    game->platform.backend().getLeaderboardAroundPlayer(STATISTIC, 3, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("AROUND BOARD", answer.error);
        game->director->player->arena->setAroundLeaderboard(soundBoard(answer.result));
    });
}
