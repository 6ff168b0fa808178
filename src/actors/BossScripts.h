#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

class Actor;
class Boss;

// A boss's script, chosen by its row "id" and run every frame it is shown and alive: timed
// calls for more monsters, novas from its own place, phases (the boss's `pattern`), food
// drops and a swallowed hero. Owned by its Boss and reached through its frame, its guards,
// its rage and its death.
class BossScripts {
public:
    explicit BossScripts(Boss& owner);

    // One frame of the script named `id`; an id without a script does nothing.
    void run(const std::string& id);
    const nlohmann::json* bossRow(const std::string& id) const;
    // Makes a monster of `row` standing on the cell (it dies at once on a missing cell).
    std::shared_ptr<Actor> callUp(const nlohmann::json* row, int x, int y);
    // A volley of the BulletPattern row `pattern` in `texture` from the boss.
    void shoot(const char* pattern, const char* texture);

private:
    Boss& boss;

    bool every(int frames, int offset = 0) const;
    // A uniformly drawn walkable cell of the floor, if the floor has any.
    std::optional<std::pair<int, int>> randomWalkableCell();
    std::shared_ptr<Actor> callUpAnywhere(const nlohmann::json* row);
    void shoot(Actor& shooter, const char* pattern, const char* texture);
    const nlohmann::json* enemyRow(const std::string& id) const;
    void dropFood(const char* itemId);
    void retexture(const std::string& name);

    void kraken();
    void hobgoblin();
    void king();
    void noOne();
    void noOnePurge();
    void chtulu();
    void wyvern();
    void kasha();
    void kashaStone();
    void mechagod();
    void wendigo();
    void wendigoSwallow();
    void wendigoRelease();
};
