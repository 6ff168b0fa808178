/*
 * Stores strength and time separately by name, so a buff ends by its frames alone and its amount
 * can still be read. Other classes ask for most effects; `update` counts down and lets `act` carry
 * out the life aura and the regeneration.
 */
#include "actors/ActorBuffs.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "world/WorldContext.h"
#include "world/WorldParty.h"

void ActorBuffs::add(const std::string& name, double amount, int frames) {
    if (name == STONE && actor) actor->express("PETRIFIED!");
    amounts[name] = amount;
    std::int64_t left = durations.count(name) ? durations[name] : 0;
    // Summed in 64 bits, as two large int counts could overflow. Negative frames shorten a buff.
    left = std::clamp<std::int64_t>(left + frames, 0, INT_MAX);
    durations[name] = static_cast<int>(left);
}

void ActorBuffs::remove(const std::string& name) {
    durations[name] = 0;
}

bool ActorBuffs::isActive(const std::string& name) const {
    return framesLeft(name) > 0;
}

double ActorBuffs::amount(const std::string& name) const {
    auto it = amounts.find(name);
    return it == amounts.end() ? 0 : it->second;
}

double ActorBuffs::activeAmount(const std::string& name) const {
    return isActive(name) ? amount(name) : 0;
}

int ActorBuffs::framesLeft(const std::string& name) const {
    auto it = durations.find(name);
    return it == durations.end() ? 0 : it->second;
}

void ActorBuffs::update() {
    if (actor && actor->world().state == WorldContext::STATE_HUB) return;
    // A heal may give buffs to this very actor; walk a copy of the names first.
    std::vector<std::string> running;
    for (const auto& [name, left] : durations)
        if (left > 0) running.push_back(name);
    for (const std::string& name : running) {
        int& left = durations[name];
        // An earlier buff's action may have ended this one since the names were copied.
        if (left <= 0) continue;
        act(name, left);
        --durations[name];
    }
}

void ActorBuffs::act(const std::string& name, int left) {
    if (!actor) return;
    // Heroes still regenerating are skipped. Adding 60 frames on each pass would keep the count
    // from falling to 59, the one frame that heals.
    if (name == AURA_LIFE) {
        for (const auto& hero : actor->world().party.partyHeroes())
            if (hero && hero->active && !hero->buffs->isActive(REGEN_LIFE))
                hero->buffs->add(REGEN_LIFE, 1, REGEN_FRAMES);
    } else if (name == REGEN_LIFE && left == REGEN_HEAL_FRAME) {
        actor->heal(REGEN_HEAL_PERCENT, true);
    }
}
