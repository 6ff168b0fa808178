/*
 * Moves a raid from floor to floor and sends a wiped party home, both through delayed calls on the
 * director's clock. player.goingNext is the shared latch: nextFloor and everybodyDead raise it for
 * the length of their wait, so a second departure cannot start meanwhile. A wipe during a pending
 * floor change is just marked, and update takes it up once the latch is down. The ascension line
 * waits in a second mark until the hub is reached.
 */
#include "player/RaidFlow.h"

#include <nlohmann/json.hpp>

#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/Embed.h"
#include "base/NumberText.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "interface/DialogueManager.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "player/Ascension.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/SaveData.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

constexpr double LEAVE_DELAY = 3;
constexpr double LEAVE_LINE_SECONDS = 2.5;

}  // namespace

std::string RaidFlow::nextFloorTrack() const {
    // Odd floors start a track, except the boss floor and the one before it. The suffix
    // alternates: floor 1 gives 1 + 0 % 2 = 1, floor 3 gives 2, floor 5 gives 1 again.
    const LevelInfo& info = *player.director->levelManager->levelInfo;
    int floor = info.currentFloor;
    if (info.bossFloor || floor + 1 == info.getBossFloor() || floor % 2 == 0) return "";
    return "game" + std::to_string(info.currentDungeonNumber + 1) + "_" + std::to_string(1 + (floor / 2) % 2);
}

void RaidFlow::nextFloor() {
    if (player.goingNext) return;
    Director& director = *player.director;
    director.delayClock->delayedCall(LEAVE_DELAY, [&director] {
        // The latch is read again when the call fires, so clearing goingNext during the wait
        // cancels the departure.
        if (director.player->goingNext) director.nextFloor();
    });
    const nlohmann::json* data = director.game->json;
    if (Hero* hero = player.roster().fastestHero(); hero && data && data->contains("NextLevelMsg")) {
        const nlohmann::json& lines = (*data)["NextLevelMsg"];
        if (const nlohmann::json* line = director.game->random->rndArray(lines); line && line->is_string()) {
            // Held weakly: the bubble may be gone before its time is up, and then there is nothing
            // to remove.
            std::weak_ptr<Speech> bubble = hero->say(line->get<std::string>(), false);
            director.delayClock->delayedCall(LEAVE_LINE_SECONDS, [bubble] {
                if (auto held = bubble.lock()) held->remove();
            });
        }
    }
    director.tick = 0;
    std::string track = nextFloorTrack();
    if (!track.empty()) director.game->soundManager->play(track);
    player.goingNext = true;
}

std::string RaidFlow::raidOverAction() const {
    const Director& director = *player.director;
    const LevelInfo& info = *director.levelManager->levelInfo;
    // A wipe on the boss floor of "end" at level 2, not idle, reads "end true AL2 I:false".
    std::string floor = info.bossFloor ? "true" : NumberText::ordinal(player.stats().raidFloor);
    return info.dungeonId() + " " + floor + " AL" + std::to_string(player.resetLevel) +
           " I:" + (player.isIdle ? "true" : "false");
}

void RaidFlow::everybodyDead() {
    Director& director = *player.director;
    if (director.state == Director::STATE_MENU) return;
    // A repeated call during the wipe's own wait lands here too; update drops that mark unless a
    // dead party stands in a dungeon.
    if (player.goingNext) {
        // Died out on the way down: the new floor sends the party home.
        wipedWhileLeaving = true;
        return;
    }
    Game& game = *director.game;
    // Built now, while the stats still hold this raid; wipeReturn may reset them.
    if (!game.settings->optedOut) game.platform.analytics().event("RAID OVER", raidOverAction(), "");
    game.soundManager->stop(true);
    director.savedata->save();
    director.delayClock->delayedCall(LEAVE_DELAY, [this] { wipeReturn(); });
    director.tick = 0;
    player.goingNext = true;
}

void RaidFlow::wipeReturn() {
    Director& director = *player.director;
    bool ascends = director.levelManager->levelInfo->dungeonId() == "end" && !director.isInvading;
    if (ascends) {
        // The level is read when this runs, not when it is made. If endCompleted reports nothing
        // pending, it is called below, after the raid stats are reset.
        auto announce = [this] {
            EventArgs args{player.resetLevel};
            player.director->observer->event(Observer::EVENT_ASCEND, args);
            announceInHub = true;
        };
        bool pending = player.ascension().endCompleted(announce);
        player.stats().resetRaid();
        if (!pending) announce();
    }
    director.goBase();
}

bool RaidFlow::partyAlive() const {
    return player.roster().firstLivingHero() != nullptr;
}

void RaidFlow::update() {
    Director& director = *player.director;
    if (announceInHub && director.state == Director::STATE_HUB) {
        // The mark is spent even when a dialogue is open; the current label is shown again then
        // and no hero says the line.
        announceInHub = false;
        if (!director.dialogueManager->inProgress) {
            if (Hero* hero = player.roster().firstLivingHero())
                hero->say("We did it! We ascended to*LEVEL " + std::to_string(player.resetLevel));
        } else {
            director.dialogueManager->show(director.dialogueManager->currentLabel());
        }
    }
    // The floor change cleared goingNext and built the new floor: a party with nobody left
    // alive is sent home now instead of standing there.
    if (wipedWhileLeaving && !player.goingNext) {
        // Cleared first. With goingNext down, everybodyDead then runs its full course instead of
        // setting the mark again.
        wipedWhileLeaving = false;
        if (director.state == Director::STATE_DUNGEON && !partyAlive()) everybodyDead();
    }
}
