/*
 * Replaces the running game by a cloud read when that read wins, and supplies the record for a
 * cloud write. Both directions go through CloudRecord, which does the checking, and both compare
 * with or build on save.stored(). A read that is refused or loses returns before anything is
 * touched; loadJSON is the step that changes the game.
 */
#include "services/CloudMerge.h"

#include "app/Director.h"
#include "app/Game.h"
#include "base/Records.h"
#include "interface/DialogueManager.h"
#include "platform/Platform.h"
#include "platform/runtime/Log.h"
#include "player/Combinator.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/CloudRecord.h"
#include "services/SaveData.h"

const std::vector<std::string>& CloudMerge::shortenedCloudKeys() {
    return CloudRecord::shortenedKeys();
}

nlohmann::json CloudMerge::cloudSaveData() {
    // Restarting the count here makes the next cloud write wait a whole interval, whatever becomes
    // of this one.
    save.lastCloudSave = 0;
    return CloudRecord::build(director, save.stored());
}

bool CloudMerge::cloudWouldWin(const nlohmann::json& cloudData) {
    std::string error;
    auto built = CloudRecord::toSaveRecord(cloudData, error);
    return built && CloudRecord::wins(save.stored(), *built);
}

bool CloudMerge::cloudLoadData(const nlohmann::json& cloudData) {
    Log& log = save.platform().log();
    std::string error;
    auto built = CloudRecord::toSaveRecord(cloudData, error);
    if (!built) {
        log.line("CLOUD RECORD REFUSED: " + error + "; the local game stays");
        return false;
    }
    // Winning is tested before loadJSON because that call clears the local game.
    if (!CloudRecord::wins(save.stored(), *built)) {
        log.line("OLD SAVE");
        return false;
    }
    loadJSON(*built);
    return true;
}

namespace {

// The keys of the local game that a cloud record does not carry and that a winning one keeps.
constexpr const char* ARENA_KEYS[] = {"arena", "heroArena", "inventoryArena", "quickSlotsArena"};

}  // namespace

void CloudMerge::loadJSON(const nlohmann::json& record) {
    Player& player = *director.player;
    // A copy, taken before save.clear() so that the arena keys are still there to carry over.
    nlohmann::json local = save.stored();
    nlohmann::json next = Records::clone(record);
    if (local.is_object() && local.contains("arena")) {
        for (const char* key : ARENA_KEYS)
            next[key] = local.contains(key) ? Records::clone(local[key]) : nlohmann::json();
        if (local.contains("rewardEarned") && local["rewardEarned"].is_number())
            next["rewardEarned"] = local["rewardEarned"];
    }
    // A key the local game lacked was set to null above, so a value from the record cannot
    // survive; here the null is dropped.
    for (const char* key : ARENA_KEYS)
        if (next.contains(key) && next[key].is_null()) next.erase(key);
    // The local game is deleted first, whole, as the pause screen's delete does.
    save.clear();
    save.data = next;
    save.load();
    // Outside the menu the panels are already on screen and have to be drawn again from the loaded
    // values.
    if (director.state != Director::STATE_MENU) {
        if (player.resetLevel > 1) player.combinator().show();
        if (player.resetLevel > 0) player.party().show();
    }
    director.showHeroes();
    director.showWorld();
    director.showInventory();
    director.showQuickSlot();
    director.showGodHand();
    save.save();
    director.dialogueManager->inProgress = false;
    save.platform().log().line("CLOUD RECORD LOADED");
}
