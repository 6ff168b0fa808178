#include "services/APIs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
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
#include "services/AnswerFields.h"
#include "services/ArenaShowdown.h"
#include "services/CloudRecord.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "world/LevelManager.h"

using AnswerFields::field;
using AnswerFields::gemAmount;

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
    ++framesSinceTime;
    if (lastSubmit < std::numeric_limits<int>::max()) ++lastSubmit;
    if (lastSubmit > PUBLISH_FRAMES) game->director->player->submitted = false;
    if (isSummoning && ++summonTime > FETCH_TIMEOUT_FRAMES) backendTimeoutLoadParty();
}

void APIs::failed(const std::string& what, const BackendError& error) {
    logError(what, error);
    reloginOn(error);
}

// ---- login ----

void APIs::backendDeviceLogin() {
    Director& director = *game->director;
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
    game->director->ui->confirm->show(
        question, [this] { backendDeviceLogin(); }, std::move(no));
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
    ++cloudWrites;
    CloudRecord::shorten(record);
    game->platform.backend().updatePlayerData(record, [this](const BackendAnswer& answer) {
        if (answer.ok) return log("CLOUD SAVED");
        logError("CLOUD SAVE", answer.error);
        reloginOn(answer.error);
    });
}
