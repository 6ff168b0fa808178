#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/Enemy.h"

class BossScripts;

// The scripted monster that guards a dungeon's boss floor and the dragon keep: a monster of
// a bosses row raised to level 99 + 2 x floor, with a script chosen by the row's "id" that
// runs every frame it is shown and alive (timed calls for more monsters, novas, phases, a
// swallowed hero), a rage when its food is taken, its own loot and a death that takes every
// other monster with it. Lives in the monster list like any monster (see Enemy). Its script
// is its BossScripts'.
class Boss : public Enemy {
public:
    static constexpr int CROWD_LIMIT = 50;
    static constexpr double RELEASE_SHARE = 0.2;
    static constexpr double CHTULU_RAGE = 0.3;
    static constexpr int EATEN_FRAMES = 2147483647;
    // The view's answer to a boss's rage and to its fall.
    static constexpr int RAGE_SHAKE_FRAMES = 12;
    static constexpr double RAGE_SHAKE_STRENGTH = 10;
    static constexpr int RAGE_FLASH_FRAMES = 14;
    static constexpr int DEATH_SHAKE_FRAMES = 24;
    static constexpr double DEATH_SHAKE_STRENGTH = 12;

    // The phase counter of the scripts with phases.
    int pattern = 0;
    // Damage taken from hits since the wendigo's last swallow.
    double totalDamage = 0;

    Boss(SpriteEntityManager* manager, const nlohmann::json& row, int posX, int posY);
    ~Boss() override;

    // Joins the map, then is raised to its level, calls up its guards and is shown.
    void joinMap() override;
    // The monster's frame, then the script of the row "id".
    void update() override;
    void hurt(Actor& attacker) override;
    // The monster's death (with the loot roll), the event, every other monster's death and
    // the counters.
    void die(Actor* killer = nullptr) override;
    // A legendary item of the dungeon (soulbound before the first clear) and the gold circle.
    void dropLoot() override;
    void updateGraphics() override;
    // A hero took the food the boss dropped.
    void enrage() override;

    std::string scriptId() const;
    // The last swallowed living hero of the party comes out, onto the boss's cell while the
    // boss lives.
    void releaseSwallowed();

private:
    std::unique_ptr<BossScripts> scripts;
};
