#include "services/APIs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/MyUtils.h"
#include "frame/Settings.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/SafeName.h"
#include "platform/backend/Backend.h"
#include "platform/device/DeviceInfo.h"
#include "platform/runtime/Log.h"
#include "player/Gems.h"
#include "player/Player.h"
#include "player/PlayerStats.h"
#include "services/ArenaShowdown.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "world/LevelManager.h"

namespace {

// A whole number of an answer that stands for gems: finite, 0 or more, and whole.
std::optional<double> gemAmount(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double amount = value.get<double>();
    if (!std::isfinite(amount) || amount < 0 || amount != std::floor(amount) || amount > 1e12)
        return std::nullopt;
    return amount;
}

const nlohmann::json& field(const nlohmann::json& record, const char* key) {
    static const nlohmann::json none;
    return record.is_object() && record.contains(key) ? record[key] : none;
}

}  // namespace

APIs::APIs(Game* game) : game(game), deviceId(game->platform.device().deviceId()) {}

const std::vector<std::string>& APIs::cloudKeys() {
    static const std::vector<std::string> keys = {
        "Warrior",     "Healer",     "Archer",     "Paladin",   "Necro",      "Assassin", "global",
        "globalstats", "inventory1", "inventory2", "inventory", "quickSlots", "stats"};
    return keys;
}

void APIs::log(const std::string& line) {
    game->platform.log().line(line);
}

void APIs::logError(const std::string& what, const BackendError& error) {
    log(what + " FAILED: " + std::to_string(error.code) + " " + SafeName::printable(error.message, 200));
}

void APIs::update() {
    answers.deliver();
    if (lastGetTime < std::numeric_limits<int>::max()) ++lastGetTime;
    if (++publishTimer >= PUBLISH_FRAMES) {
        publishTimer = 0;
        game->director->player->submitted = false;
    }
}

// ---- login ----

void APIs::backendDeviceLogin() {
    Director& director = *game->director;
    isLogin = true;
    director.setState(Director::STATE_LOGIN);
    director.ui->infoBox->showLoading();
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
    if (text.empty() || text.size() > APIs::MAX_ACCOUNT_ID ||
        SafeName::printable(text, APIs::MAX_ACCOUNT_ID) != text)
        return std::nullopt;
    return text;
}

}  // namespace

void APIs::answerOwnQuestion() {
    Confirm& confirm = *game->director->ui->confirm;
    if (confirm.hidden) return;
    if (confirm.text == Director::OFFLINE_QUESTION || confirm.text == LOGIN_QUESTION) confirm.no();
}

void APIs::loginSucceeded(const BackendAnswer& answer) {
    std::optional<std::string> account = accountOf(answer);
    if (!account) {
        loginFailed({Backend::ERROR_INVALID_REQUEST, "the login answer holds no sound account id"});
        return;
    }
    Director& director = *game->director;
    answerOwnQuestion();
    Backend& backend = game->platform.backend();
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
    backendId = *account;
    log("LOGIN: ok");
    loadCharacters();
    backendCloudLoad();
    backendGetTime();
    backendLoadTopLeaderboard();
    std::string notice = backend.takeNotice();
    if (!notice.empty()) director.ui->confirm->show(notice, nullptr);
}

void APIs::loginFailed(const BackendError& error) {
    isLogin = false;
    logError("LOGIN", error);
    askRetry([this] {
        isGuest = true;
        game->start();
    });
}

void APIs::askRetry(std::function<void()> no) {
    game->director->ui->confirm->show(
        LOGIN_QUESTION, [this] { backendDeviceLogin(); }, std::move(no));
}

void APIs::backendReLogin() {
    if (isLogin || isGuest) return;
    isLogin = true;
    game->platform.backend().loginWithDeviceId(Settings::BACKEND_TITLE_ID, deviceId, true,
                                               [this](const BackendAnswer& answer) {
                                                   isLogin = false;
                                                   std::optional<std::string> account;
                                                   if (answer.ok) account = accountOf(answer);
                                                   if (!account) {
                                                       logError("RELOGIN", answer.error);
                                                       return;
                                                   }
                                                   backendId = *account;
                                                   log("RELOGGED");
                                               });
}

void APIs::reloginOn(const BackendError& error) {
    if (error.code == LOST_LOGIN) backendReLogin();
}

void APIs::loadCharacters() {
    Backend& backend = game->platform.backend();
    backend.listCharacters(backendId, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("CHARACTERS", answer.error);
        const nlohmann::json& list = field(answer.result, "characters");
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
        game->platform.backend().runScript("grantCharacters", nlohmann::json::object(),
                                           [this](const BackendAnswer& granted) {
                                               if (!granted.ok)
                                                   return logError("GRANT CHARACTERS", granted.error);
                                               if (!granted.result.is_object()) return;
                                               characterIds.clear();
                                               for (const auto& [name, id] : granted.result.items())
                                                   if (id.is_string())
                                                       characterIds[name] = id.get<std::string>();
                                           });
    });
}

// ---- the cloud copy ----

void APIs::backendCloudLoad() {
    Backend& backend = game->platform.backend();
    backend.getPlayerData(cloudKeys(), [this](const BackendAnswer& answer) { cloudLoaded(answer); });
    backend.getInventory([this](const BackendAnswer& answer) { balanceLoaded(answer); });
}

void APIs::balanceLoaded(const BackendAnswer& answer) {
    if (!answer.ok) return logError("INVENTORY", answer.error);
    std::optional<double> balance =
        gemAmount(field(field(answer.result, "currencies"), Backend::CURRENCY_GEMS));
    if (!balance) {
        log("INVENTORY: the answer holds no sound gem balance; the balance shown stays");
        return;
    }
    game->director->player->gems->setAmount(*balance);
}

void APIs::cloudLoaded(const BackendAnswer& answer) {
    Director& director = *game->director;
    bool duringLogin = director.state == Director::STATE_LOGIN;
    if (!answer.ok) {
        logError("CLOUD LOAD", answer.error);
        if (!duringLogin) return;
        director.ui->infoBox->stopLoading();
        askRetry([this] { game->start(); });
        return;
    }
    const nlohmann::json& data = field(answer.result, "data");
    nlohmann::json cloud = data.is_object() ? data : nlohmann::json::object();
    bool hasRecord = cloud.contains("Warrior");
    cloudReadDone = true;
    if (!duringLogin) {
        // The game started before this answer: it is not merged, and when the cloud copy
        // would have won, it is kept for the next run instead of being overwritten.
        cloudWritesHeld = hasRecord && director.savedata->cloudWouldWin(cloud);
        if (cloudWritesHeld) log("CLOUD SAVE HELD: the cloud copy is newer than this game");
        return;
    }
    if (hasRecord) director.savedata->cloudLoadData(cloud);
    Player& player = *director.player;
    player.shop->createItems();
    player.stats->setValueMax(PlayerStats::ASCENSION_LEVEL, player.resetLevel);
    director.ui->infoBox->stopLoading();
    game->start();
}

void APIs::backendCloudSave() {
    SaveData& save = *game->director->savedata;
    if (save.lastCloudSave <= SaveData::CLOUD_SAVE_FRAMES) return;
    if (!cloudReadDone || cloudWritesHeld || isGuest) return;
    nlohmann::json record = save.cloudSaveData();
    for (const std::string& key : SaveData::shortenedCloudKeys())
        if (record.contains(key)) record[key] = MyUtils::compress(record[key].get<std::string>());
    game->platform.backend().updatePlayerData(record, [this](const BackendAnswer& answer) {
        if (answer.ok) return log("CLOUD SAVED");
        logError("CLOUD SAVE", answer.error);
        reloginOn(answer.error);
    });
}

// ---- gems ----

void APIs::backendGrantGems(double amount, const std::string& reason, std::function<void(bool ok)> done) {
    Director& director = *game->director;
    if (!std::isfinite(amount) || amount <= 0 || amount != std::floor(amount)) {
        log("GEM GRANT REFUSED: not a whole number of gems");
        answers.post([done] {
            if (done) done(false);
        });
        return;
    }
    if (isGuest) {
        director.ui->infoBox->loading = false;
        director.player->gems->add(amount);
        answers.post([done] {
            if (done) done(true);
        });
        return;
    }
    game->platform.backend().runScript(
        "grantGems", {{"amount", amount}, {"reason", reason}},
        [this, done](const BackendAnswer& answer) { grantAnswered(answer, done); });
}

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
    director.player->gems->setAmount(*balance);
    director.savedata->lastCloudSave = GRANT_CLOUD_SAVE;
    director.savedata->save();
    director.ui->infoBox->loading = false;
    director.ui->infoBox->hide(GRANT_PANEL_FRAMES);
    if (done) done(true);
}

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
    spendPending = true;
    game->platform.backend().runScript(
        "spendGems", {{"amount", amount}},
        [this, done](const BackendAnswer& answer) { spendAnswered(answer, done); });
}

void APIs::spendAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done) {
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
    if (lastGetTime <= TIME_FRAMES) return;
    lastGetTime = 0;
    game->platform.backend().getServerTime(
        [this](const BackendAnswer& answer) { timeAnswered(answer, false); });
}

void APIs::backendGetTimeAndSubmit() {
    game->platform.backend().getServerTime(
        [this](const BackendAnswer& answer) { timeAnswered(answer, true); });
}

void APIs::timeAnswered(const BackendAnswer& answer, bool submit) {
    if (!answer.ok) return logError("SERVER TIME", answer.error);
    const nlohmann::json& time = field(answer.result, "time");
    if (!time.is_number() || !std::isfinite(time.get<double>()) || time.get<double>() < 0) {
        log("SERVER TIME: the answer holds no sound time");
        return;
    }
    serverTimeMs = time.get<double>();
    ArenaShowdown& arena = *game->director->player->arena;
    bool closed = arena.setTime(serverTimeMs);
    if (submit && !closed) backendSubmitLeaderboard(arena.currentWave);
}

void APIs::backendSubmitLeaderboard(int value) {
    game->platform.backend().updateStatistic(STATISTIC, value, [this](const BackendAnswer& answer) {
        if (!answer.ok) return logError("STATISTIC", answer.error);
        backendLoadTopLeaderboard();
    });
}

namespace {

// A board answer with only what the arena reads: entries that are records, and the version.
nlohmann::json soundBoard(const nlohmann::json& result) {
    nlohmann::json board = {{"entries", nlohmann::json::array()}};
    const nlohmann::json& entries = field(result, "entries");
    if (entries.is_array())
        for (const auto& entry : entries)
            if (entry.is_object() && field(entry, "value").is_number()) board["entries"].push_back(entry);
    const nlohmann::json& version = field(result, "version");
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

void APIs::backendLeaveGroup(const std::string& groupId) {
    answers.post([this, groupId] { groupsLeft.push_back(groupId); });
}

void APIs::backendSubmitParty() {
    if (isGuest) return;
    game->director->player->submitted = true;
}

void APIs::backendLoadEndHero() {
    Director& director = *game->director;
    director.state = Director::STATE_DUNGEON;
    director.player->deployHeroesAt(12, 7, true);
}

void APIs::backendLoadInvadedParty() {
    game->director->invadedPartyLoaded(backendGenerateFakeParty(game->director->player->resetLevel));
}

void APIs::backendLoadInvadingParty() {
    // The embedded service holds no other players' parties, so only a guest, who meets a
    // generated party at once, is invaded; for everyone else the fetch finds nobody.
    if (!isGuest) return;
    invadingPartyLoaded(backendGenerateFakeParty(game->director->player->resetLevel));
}

void APIs::invadingPartyLoaded(const std::vector<CharacterEntry>& entries) {
    Director& director = *game->director;
    if (director.levelManager->getRandomRoom()) {
        std::size_t placed = std::min<std::size_t>(entries.size(), 3);
        game->platform.log().line("INVADERS: " + std::to_string(placed));
    }
    Player& player = *director.player;
    player.conditionReached(Hero::C_INVADED);
    director.delayClock->delayedCall(1.5, [&player] {
        if (Hero* hero = player.firstLivingHero()) hero->say("We are being*Invaded!");
    });
}

std::vector<CharacterEntry> APIs::backendGenerateFakeParty(int level) {
    MyUtils& utils = *game->utils;
    std::vector<CharacterEntry> party;
    for (const char* id : {"warrior", "archer", "assassin"}) {
        if (utils.rnd(0, 1) < 0.5) party.push_back(game->director->generateFakeHero(level, id));
    }
    // Each of the last three also joins when exactly 0, 1 or 2 heroes came before it.
    const char* lastThree[] = {"necromancer", "healer", "paladin"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (utils.rnd(0, 1) < 0.5 || party.size() == i)
            party.push_back(game->director->generateFakeHero(level, lastThree[i]));
    }
    return party;
}

void APIs::placeDefenders(const std::vector<CharacterEntry>& entries, int column, int row) {
    (void)column, (void)row;
    game->platform.log().line("DEFENDERS: " + std::to_string(entries.size()));
}
