#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "services/CharacterEntry.h"

class Director;
class Random;

// Builds the ghost heroes: random other-player heroes of an ascension level that stand in
// wherever no real player's hero can be fetched. Reached through Director::generateFakeHero;
// holds nothing between calls.
class GhostHero {
public:
    static constexpr const char* GHOST_NAME = "Ghost";
    static constexpr int SKILL_CAP = 75;

    // A ghost hero record of class `heroId` at ascension level `ascension`; item levels
    // follow `bossFloor`, the boss floor of the player's own level.
    static nlohmann::json record(const Director& director, int ascension, const std::string& heroId,
                                 int bossFloor);
    // The ghost form of a character entry around the record.
    static CharacterEntry entry(const nlohmann::json& record);

private:
    static nlohmann::json equipment(const Director& director, int ascension, int bossFloor);
    static const nlohmann::json* drawRow(const Director& director, const std::string& part, int ascension);
};
