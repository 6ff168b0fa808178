/*
 * Reads and writes the account's cloud copy through the back end and guards the order of the two.
 * A load asks for the save and the gem balance, and cloudLoaded decides by the director's state
 * whether to merge the answer and start the game or only to note whether writes must be held.
 * backendCloudSave consults the flags set there before it sends anything.
 */
#include "services/CloudSync.h"

#include "app/Director.h"
#include "app/Game.h"
#include "base/PlayerStats.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/Backend.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/AnswerFields.h"
#include "services/CloudMerge.h"
#include "services/CloudRecord.h"
#include "services/GemWallet.h"
#include "services/SaveData.h"
#include "services/Shop.h"

using AnswerFields::field;

CloudSync::CloudSync(APIs& apis) : apis(apis), game(*apis.game) {}

// Names the keys of both layouts, because the read has to go out before it is known which one the
// account holds.
const std::vector<std::string>& CloudSync::cloudKeys() {
    static const std::vector<std::string> keys = {
        "Warrior",     "Healer",     "Archer",     "Paladin",   "Necro",      "Assassin", "global",
        "globalstats", "inventory1", "inventory2", "inventory", "quickSlots", "stats"};
    return keys;
}

void CloudSync::backendCloudLoad() {
    Backend& backend = game.platform.backend();
    backend.getPlayerData(cloudKeys(), [this](const BackendAnswer& answer) { cloudLoaded(answer); });
    backend.getInventory([this](const BackendAnswer& answer) { apis.wallet().balanceLoaded(answer); });
}

void CloudSync::cloudLoaded(const BackendAnswer& answer) {
    Director& director = *game.director;
    bool duringLogin = director.state == Director::STATE_LOGIN;
    if (!answer.ok) {
        apis.logError("CLOUD LOAD", answer.error);
        // A failed read during the login keeps the game from starting, and a retry is offered.
        // Later on the running game simply goes on; cloudReadDone is still false, so this answer
        // opens no writes.
        if (!duringLogin) return;
        director.ui->infoBox->stopLoading();
        apis.askRetry([this] { game.start(); });
        return;
    }
    const nlohmann::json& data = field(answer.result, "data");
    // An answer without a data object is taken as an empty copy, not as an error.
    nlohmann::json cloud = data.is_object() ? data : nlohmann::json::object();
    bool hasRecord = cloud.contains("Warrior");
    // Set even when the account has no record yet, otherwise a new player's first copy could not
    // be written.
    cloudReadDone = true;
    if (!duringLogin) {
        // The game started before this answer: it is not merged, and when the cloud copy
        // would have won, it is kept for the next run instead of being overwritten.
        cloudWritesHeld = hasRecord && director.savedata->merge().cloudWouldWin(cloud);
        if (cloudWritesHeld) apis.log("CLOUD SAVE HELD: the cloud copy is newer than this game");
        return;
    }
    if (hasRecord) director.savedata->merge().cloudLoadData(cloud);
    Player& player = *director.player;
    player.shop().createItems();
    // Comes after the merge, since resetLevel may have just been replaced by the cloud's value.
    player.stats().setValueMax(PlayerStats::ASCENSION_LEVEL, player.resetLevel);
    director.ui->infoBox->stopLoading();
    game.start();
}

void CloudSync::backendCloudSave() {
    SaveData& save = *game.director->savedata;
    if (save.lastCloudSave <= SaveData::CLOUD_SAVE_FRAMES) return;
    // These tests must stay ahead of cloudSaveData(), which restarts the frame count: a write
    // stopped here leaves the count alone, and the next call can try again.
    if (!cloudReadDone || cloudWritesHeld || apis.isGuest) return;
    nlohmann::json record = save.merge().cloudSaveData();
    ++cloudWrites;
    CloudRecord::shorten(record);
    game.platform.backend().updatePlayerData(record, [this](const BackendAnswer& answer) {
        if (answer.ok) return apis.log("CLOUD SAVED");
        apis.logError("CLOUD SAVE", answer.error);
        // The count is not put back on failure, so the next attempt waits for the usual interval.
        apis.reloginOn(answer.error);
    });
}
