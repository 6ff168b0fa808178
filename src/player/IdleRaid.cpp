/*
 * Counts quiet hub frames and, at the threshold, runs a two-step countdown into a dungeon.
 * startIdle() and idleStarted() each schedule the next step on the director's delayClock, and each
 * callback rechecks its flag, so stopIdle() cancels by clearing startingIdle and isIdle, not the
 * timers. Apart from that, update() lets a hero speak a tip at intervals.
 */
#include "player/IdleRaid.h"

#include <nlohmann/json.hpp>
#include <string>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Random.h"
#include "interface/Battlelog.h"
#include "interface/DialogueManager.h"
#include "player/Beastmaster.h"
#include "player/HubWalk.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/Shop.h"

bool IdleRaid::panelHoldsHub() const {
    return player.shop().opened || player.beastmaster().opened;
}

bool IdleRaid::dialogueRuns() const {
    return player.director->dialogueManager->inProgress;
}

void IdleRaid::update() {
    Director& director = *player.director;
    bool inHub = director.state == Director::STATE_HUB;
    if (inHub && !panelHoldsHub()) player.idleTime += 1;
    // Equality lets the start fire on one frame of the count, which keeps climbing past the mark
    // afterwards.
    if (player.idleTime == Player::IDLE_START_FRAMES && inHub && !player.isIdle && !dialogueRuns() &&
        !panelHoldsHub()) {
        startIdle();
    }
    if (inHub && !dialogueRuns() && player.battlelog().hidden && director.tick % Player::TIP_TICKS == 0 &&
        !player.isIdle && player.idleTime < Player::TIP_IDLE_LIMIT && !player.hubWalk().targetPos) {
        sayRandomTip();
    }
}

void IdleRaid::startIdle() {
    if (Hero* hero = player.roster().firstLivingHero()) hero->say("Are you*there?");
    player.startingIdle = true;
    player.director->delayClock->delayedCall(STEP_SECONDS, [this] {
        if (player.startingIdle) idleStarted();
    });
}

void IdleRaid::idleStarted() {
    Director& director = *player.director;
    player.startingIdle = false;
    player.isIdle = true;
    // isIdle is set even when the party has left the hub by now; only the speech and the trip to a
    // dungeon are skipped.
    if (director.state != Director::STATE_HUB) return;
    if (Hero* hero = player.roster().firstLivingHero()) hero->say("No problem, time to raid*on our own");
    director.delayClock->delayedCall(STEP_SECONDS, [this] {
        if (!player.isIdle) return;
        player.director->enterDungeon(player.autoProgress ? player.getLastDungeonIndex()
                                                          : player.lastDungeonIndex);
    });
}

void IdleRaid::stopIdle() {
    player.idleTime = 0;
    player.startingIdle = false;
    // A return during the first four seconds ends here silently; the welcome is for a party that
    // had already gone idle.
    if (!player.isIdle) return;
    player.isIdle = false;
    if (Hero* hero = player.roster().fastestHero()) hero->say("Oh! You are back,*Welcome!");
}

void IdleRaid::sayRandomTip() {
    Hero* speaker = player.roster().randomLivingHero();
    if (!speaker) return;
    Director& director = *player.director;
    const nlohmann::json* data = director.game->json;
    if (!data || !data->contains("Tips")) return;
    const nlohmann::json& tips = (*data)["Tips"];
    if (!tips.is_object() || !tips.contains(speaker->id)) return;
    const nlohmann::json* line = director.game->random->rndArray(tips[speaker->id]);
    if (!line || !line->is_string()) return;
    // Id and text are copied and the hero is looked up again after 1.5 seconds, because the Hero
    // pointer may no longer be valid by then.
    std::string heroId = speaker->id;
    std::string text = line->get<std::string>();
    director.delayClock->delayedCall(TIP_DELAY, [this, heroId, text] {
        if (Hero* hero = player.roster().getHero(heroId)) hero->say(text);
    });
}
