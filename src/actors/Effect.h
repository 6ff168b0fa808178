#pragma once

#include <nlohmann/json.hpp>
#include <string>

class Actor;

// One periodic effect of an actor (from its row's "effects" list): its kind, strength and
// cool-down. Owned by the actor's effectList; the interpreter of effect records acts on it.
class Effect {
public:
    Actor* actor;
    nlohmann::json record;
    std::string type;
    double amount = 0;
    int coolDown = 0;
    int timer = 0;

    Effect(Actor* actor, nlohmann::json record, std::string type, double amount, int coolDown)
        : actor(actor),
          record(std::move(record)),
          type(std::move(type)),
          amount(amount),
          coolDown(coolDown) {}
    virtual ~Effect() = default;
    // Counts toward the next use.
    virtual void update() {
        if (++timer >= coolDown) timer = 0;
    }
};
