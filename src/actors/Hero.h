#pragma once

#include <memory>
#include <string>

class Player;
class Portrait;
class Equipment;

// One of the player's six heroes, in the party or not. Owned by Player; owns its portrait
// and its equipment.
class Hero {
public:
    static constexpr const char* C_CYCLE = "cycle";
    static constexpr const char* C_NEXT = "next";
    static constexpr const char* C_INVADED = "invaded";

    Player* player;
    std::string id;
    bool active = false;
    bool dead = false;
    double life = 100;
    double lifeMax = 100;
    double moveSpeed = 1;
    int posX = 0;
    int posY = 0;
    std::unique_ptr<Portrait> portrait;
    std::unique_ptr<Equipment> equipment;
    // The text of the last speech bubble this hero showed.
    std::string lastSaid;

    Hero(Player* player, std::string id);
    ~Hero();

    void say(const std::string& text);
    void revive();
    void updateBuffs() {}
    void resetCooldowns() {}
    void conditionReached(const std::string& condition) { (void)condition; }
};
