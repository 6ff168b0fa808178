#include "services/APIs.h"

#include <algorithm>
#include <cmath>

#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/MyUtils.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/Backend.h"
#include "platform/device/DeviceInfo.h"
#include "platform/runtime/Log.h"
#include "player/Gems.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "world/LevelManager.h"

void APIs::update() {
    answers.deliver();
    if (++publishTimer >= PUBLISH_FRAMES) {
        publishTimer = 0;
        game->director->player->submitted = false;
    }
}

void APIs::backendDeviceLogin() {
    Director& director = *game->director;
    director.setState(Director::STATE_LOGIN);
    director.ui->infoBox->showLoading();
    game->platform.backend().loginWithDeviceId(
        TITLE_ID, game->platform.device().deviceId(), true, [this](const BackendAnswer& answer) {
            if (answer.ok && answer.result.contains("accountId")) {
                loginCompleted(answer.result["accountId"].get<std::string>());
            } else {
                loginFailed(answer.error.message);
            }
        });
}

void APIs::loginCompleted(const std::string& accountId) {
    Director& director = *game->director;
    // A login that ends after the player chose to play offline changes nothing.
    if (director.state != Director::STATE_LOGIN) return;
    director.ui->confirm->no();
    this->accountId = accountId;
    director.player->generateId();
    game->platform.log().line("LOGIN: ok");
    game->start();
    std::string notice = game->platform.backend().takeNotice();
    if (!notice.empty()) director.ui->confirm->show(notice, nullptr);
}

void APIs::loginFailed(const std::string& reason) {
    if (game->director->state != Director::STATE_LOGIN) return;
    game->platform.log().line("LOGIN FAILED: " + reason);
    game->director->ui->confirm->show(
        "Could not connect. Try again?", [this] { backendDeviceLogin(); },
        [this] {
            isGuest = true;
            game->start();
        });
}

void APIs::backendGrantGems(double amount, const std::string& reason, std::function<void(bool ok)> done) {
    answers.post([this, amount, reason, done] {
        Director& director = *game->director;
        bool ok = std::isfinite(amount) && amount > 0;
        if (ok) {
            director.player->gems->setAmount(director.player->gems->amount + amount);
            game->platform.log().line("GEMS GRANTED: " + std::to_string(static_cast<long long>(amount)) +
                                      (reason.empty() ? "" : " " + reason));
        } else {
            game->platform.log().line("GEM GRANT FAILED");
        }
        if (done) done(ok);
        if (!ok) return;
        // This save also writes the cloud copy.
        director.savedata->lastCloudSave = SaveData::CLOUD_AFTER_GRANT;
        director.savedata->save();
    });
}

void APIs::backendSpendGems(double amount, std::function<void(bool ok)> done) {
    answers.post([this, amount, done] {
        Director& director = *game->director;
        Gems& gems = *director.player->gems;
        bool ok = std::isfinite(amount) && amount > 0 && gems.amount >= amount;
        if (ok) {
            gems.setAmount(gems.amount - amount);
        } else {
            game->platform.log().line("GEM SPEND FAILED");
        }
        if (done) done(ok);
        if (!ok) return;
        director.savedata->lastCloudSave = SaveData::CLOUD_AFTER_SPEND;
        director.savedata->save();
    });
}

void APIs::backendLeaveGroup(const std::string& groupId) {
    answers.post([this, groupId] { groupsLeft.push_back(groupId); });
}

void APIs::backendCloudSave() {
    SaveData& save = *game->director->savedata;
    if (save.lastCloudSave <= SaveData::CLOUD_SAVE_FRAMES) return;
    save.lastCloudSave = 0;
    ++cloudWrites;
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
