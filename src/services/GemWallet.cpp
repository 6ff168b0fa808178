#include "services/GemWallet.h"

#include <cmath>
#include <optional>

#include "app/Director.h"
#include "app/Game.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RandomId.h"
#include "platform/backend/Backend.h"
#include "player/Gems.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/AnswerFields.h"
#include "services/SaveData.h"

using AnswerFields::field;
using AnswerFields::gemAmount;

GemWallet::GemWallet(APIs& apis) : apis(apis), game(*apis.game) {}

void GemWallet::update() {
    answers.deliver();
}

void GemWallet::backendGrantGems(double amount, const std::string& reason,
                                 std::function<void(bool ok)> done) {
    Director& director = *game.director;
    if (!std::isfinite(amount) || amount <= 0 || amount != std::floor(amount)) {
        apis.log("GEM GRANT REFUSED: not a whole number of gems");
        answers.post([done] {
            if (done) done(false);
        });
        return;
    }
    if (apis.isGuest) {
        director.ui->infoBox->stopLoading();
        director.player->gems().add(amount);
        answers.post([done] {
            if (done) done(true);
        });
        return;
    }
    game.platform.backend().runScript(
        "grantGems", {{"amount", amount}, {"reason", reason}},
        [this, done](const BackendAnswer& answer) { grantAnswered(answer, done); });
}

std::optional<double> GemWallet::answeredBalance(const BackendAnswer& answer, const std::string& what) {
    std::optional<double> balance = answer.ok ? gemAmount(field(answer.result, "amount")) : std::nullopt;
    if (balance) return balance;
    if (answer.ok)
        apis.log(what + ": the answer holds no sound balance; the balance shown stays");
    else
        apis.logError(what, answer.error);
    return std::nullopt;
}

void GemWallet::grantAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done) {
    Director& director = *game.director;
    std::optional<double> balance = answeredBalance(answer, "GEM GRANT");
    if (!balance) {
        if (done) done(false);
        return;
    }
    director.player->gems().setAmount(*balance);
    director.savedata->lastCloudSave = GRANT_CLOUD_SAVE;
    director.savedata->save();
    director.ui->infoBox->stopLoading(GRANT_PANEL_FRAMES);
    if (done) done(true);
}

void GemWallet::backendSpendGems(double amount, std::function<void(bool ok)> done) {
    Gems& gems = game.director->player->gems();
    bool sound = std::isfinite(amount) && amount > 0 && amount == std::floor(amount);
    if (!sound || spendPending || (apis.isGuest && gems.amount < amount)) {
        apis.log(spendPending ? "GEM SPEND REFUSED: another spend waits for its answer"
                              : "GEM SPEND REFUSED");
        answers.post([done] {
            if (done) done(false);
        });
        return;
    }
    if (apis.isGuest) {
        gems.setAmount(gems.amount - amount);
        answers.post([done] {
            if (done) done(true);
        });
        return;
    }
    spendPending = true;
    // The key makes the spend one: sent twice (a repeated delivery), it is taken once.
    game.platform.backend().runScript(
        "spendGems", {{"amount", amount}, {"key", RandomId::hex(32)}},
        [this, done](const BackendAnswer& answer) { spendAnswered(answer, done); });
}

void GemWallet::spendAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done) {
    spendPending = false;
    std::optional<double> balance = answeredBalance(answer, "GEM SPEND");
    if (!balance) {
        if (done) done(false);
        return;
    }
    game.director->player->gems().setAmount(*balance);
    if (done) done(true);
}

void GemWallet::balanceLoaded(const BackendAnswer& answer) {
    if (!answer.ok) return apis.logError("INVENTORY", answer.error);
    std::optional<double> balance =
        gemAmount(field(field(answer.result, "currencies"), Backend::CURRENCY_GEMS));
    if (!balance) {
        apis.log("INVENTORY: the answer holds no sound gem balance; the balance shown stays");
        return;
    }
    game.director->player->gems().setAmount(*balance);
}
