/*
 * Carries out an ascension as a small state machine, because the gem question and the gem spend
 * are answered later through callbacks. endCompleted either settles the items at once or parks the
 * follow-ups in waiting; keepAnswered, spendAnswered or settleNow then bring step back to None.
 * Each of these paths ends in finish, which raises the level before it saves. A sale comes before
 * that raise, so worn charges go to the pieces that survived it.
 */
#include "player/Ascension.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "platform/runtime/Log.h"
#include "player/AscendedWisdom.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Gems.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Wallet.h"
#include "services/APIs.h"
#include "services/GemWallet.h"
#include "services/PartyExchange.h"
#include "services/SaveData.h"

namespace {

// The type check comes first because value() throws on anything but an object; a missing key means
// not soulbound.
bool isSoulbound(const nlohmann::json& record) {
    return record.is_object() && record.value("soulbound", false) == true;
}

// A "spectral" entry that is not a boolean counts as false, where get<bool> would throw.
bool isSpectral(const nlohmann::json& record) {
    return record.is_object() && record.contains("spectral") && record["spectral"].is_boolean() &&
           record["spectral"].get<bool>();
}

}  // namespace

bool Ascension::endCompleted(std::function<void()> followUps) {
    Director& director = *player.director;
    director.game->platform.log().line("END COMPLETED");
    player.combinator().close();
    UI& ui = *director.ui;
    if (std::shared_ptr<ItemUI> dragged = ui.draggedItem) dragged->cancelDrag();
    ++serial;
    if (player.ascendSoul) {
        // The flag pays for a single ascension: it is cleared here and the items stay, with no
        // question and no gems spent.
        player.ascendSoul = false;
        player.resetBosses();
    } else if (player.gems().amount >= KEEP_ITEMS_PRICE) {
        // Step and follow-ups are stored before the dialog opens, because keepAnswered drops an
        // answer unless step is Asking.
        step = Step::Asking;
        waiting = std::move(followUps);
        ui.confirm->show(
            KEEP_ITEMS_QUESTION, [this] { keepAnswered(true); }, [this] { keepAnswered(false); });
        return true;
    } else {
        sell();
    }
    finish(nullptr);
    return false;
}

void Ascension::keepAnswered(bool keep) {
    if (step != Step::Asking) return;
    if (!keep) {
        // With step cleared and waiting emptied before finish runs them, the follow-ups find no
        // pending ascension and run once.
        step = Step::None;
        sell();
        finish(std::exchange(waiting, nullptr));
        return;
    }
    step = Step::Spending;
    // Step alone cannot tell two spends apart. If ascension 1 is settled while spending and
    // ascension 2 is spending too, a late answer to 1 carries serial 1 against 2 and is dropped.
    int forSerial = serial;
    player.director->game->apis->wallet().backendSpendGems(
        KEEP_ITEMS_PRICE, [this, forSerial](bool ok) { spendAnswered(forSerial, ok); });
}

void Ascension::spendAnswered(int forSerial, bool ok) {
    if (forSerial != serial || step != Step::Spending) return;
    step = Step::None;
    if (ok) {
        player.resetBosses();
    } else {
        player.director->game->platform.log().line("KEEP ITEMS FAILED: the items are sold");
        sell();
    }
    finish(std::exchange(waiting, nullptr));
}

void Ascension::settleNow() {
    if (step == Step::Asking) {
        // Answering the dialog runs the "no" above.
        player.director->ui->confirm->no();
        // Sells here if the dialog's "no" did not reach keepAnswered, so the ascension does not
        // stay pending.
        if (step == Step::Asking) keepAnswered(false);
    } else if (step == Step::Spending) {
        step = Step::None;
        sell();
        finish(std::exchange(waiting, nullptr));
    }
}

void Ascension::sell() {
    sellAllEquipment();
    player.inventory().sellAll(0, true);
    justAscended();
}

void Ascension::finish(std::function<void()> followUps) {
    raiseResetLevel();
    player.director->savedata->save();
    if (followUps) followUps();
}

void Ascension::sellAllEquipment() {
    for (auto& hero : player.heroes) {
        if (!hero->equipment) continue;
        for (const char* slot : Equipment::SLOTS) {
            const nlohmann::json* record = hero->equipment->piece(slot);
            if (!record || isSoulbound(*record)) continue;
            // A missing or non-numeric price counts as 0 and a missing amount as 1: price 250 with
            // amount 3 pays 750 gold.
            double price = record->contains("price") && (*record)["price"].is_number()
                               ? (*record)["price"].get<double>()
                               : 0;
            double amount = record->contains("amount") && (*record)["amount"].is_number()
                                ? (*record)["amount"].get<double>()
                                : 1;
            // Price and amount are read before this call, since record points into the equipment
            // being emptied.
            hero->equipment->unequip(*Equipment::slotToIndex(slot));
            player.wallet().getGold(price * amount);
        }
    }
}

void Ascension::justAscended() {
    player.inventory().fillEmpty();
    player.quickSlots().fillEmpty();
    player.resetBosses();
}

void Ascension::raiseWornCharges() {
    for (auto& hero : player.heroes) {
        if (!hero->equipment) continue;
        for (ItemRecord& worn : hero->equipment->slots) {
            if (worn.isEmpty()) continue;
            nlohmann::json& record = worn.fields();
            // Spectral is tested first, so a piece that is both spectral and soulbound loses its
            // soulbound mark and gains no charge.
            if (isSpectral(record)) {
                if (record.contains("soulbound")) record["soulbound"] = false;
            } else if (isSoulbound(record)) {
                // Charges of 2 become 3; a missing or non-numeric count starts at 1.
                record["charges"] = record.contains("charges") && record["charges"].is_number()
                                        ? record["charges"].get<double>() + 1
                                        : 1.0;
            }
        }
    }
}

void Ascension::raiseResetLevel() {
    Director& director = *player.director;
    Game& game = *director.game;
    int previous = player.resetLevel;
    player.resetLevel += 1;
    if (player.resetLevel == 1) {
        game.apis->wallet().backendGrantGems(FIRST_GIFT, "firstAscension", [&director](bool ok) {
            if (ok) director.ui->confirm->show(GIFT_NOTICE, nullptr);
        });
    }
    player.inventory().raiseCharges();
    raiseWornCharges();
    // The cap is computed from resetLevel, so the labels are rewritten after the raise: going from
    // 1 to 2 moves the cap from 5 to 20.
    player.beastmaster().resetLevelCap();
    player.ascendedWisdom().resetRecord();
    player.stats().setValueMax(PlayerStats::ASCENSION_LEVEL, player.resetLevel);
    if (!game.settings->optedOut)
        game.platform.analytics().pageView("/Ascended! LEVEL " + std::to_string(player.resetLevel));
    if (!game.apis->isGuest) game.apis->exchange().backendRemoveFromSharedGroup(std::to_string(previous));
}
