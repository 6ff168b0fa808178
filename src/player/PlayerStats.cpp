/*
 * Keeps running maxima, clears the raid's counters and counts the raid's duration in update()
 * calls spent in the dungeon state.
 */
#include "player/PlayerStats.h"

#include <algorithm>

#include "frame/Director.h"
#include "player/Player.h"

void PlayerStats::setValueMax(const std::string& label, double value) {
    // A new label starts at 0, so a negative first value leaves 0.
    values[label] = std::max(values[label], value);
}

void PlayerStats::resetRaid() {
    raidFloor = 0;
    raidDuration = 0;
    raidBossKilled = false;
    raidGold = 0;
    raidItems = 0;
    raidEnemies = 0;
    raidExperience = 0;
}

void PlayerStats::update() {
    if (player->director->state == Director::STATE_DUNGEON) ++raidDuration;
}
