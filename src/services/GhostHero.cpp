#include "services/GhostHero.h"

#include <algorithm>
#include <vector>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/Random.h"

nlohmann::json GhostHero::record(const Director& director, int ascension, const std::string& heroId,
                                 int bossFloor) {
    Random& utils = *director.game->random;
    double r = ascension;
    auto skill = [&] { return std::min<double>(SKILL_CAP, utils.rndInt(2 * r, 5 * r)); };
    nlohmann::json hero = {{"id", heroId}, {"name", GHOST_NAME}, {"playerId", GHOST_NAME}};
    hero["level"] = static_cast<int>(utils.rndInt(100 * (r + 0.5), 100 * r * r));
    hero["skill0"] = static_cast<int>(skill());
    hero["skill1"] = static_cast<int>(skill());
    hero["equipment"] = equipment(director, ascension, bossFloor);
    return hero;
}

CharacterEntry GhostHero::entry(const nlohmann::json& record) {
    return {{"Data", {{"active", {{"Value", "true"}}}, {"data", {{"Value", record.dump()}}}}}};
}

nlohmann::json GhostHero::equipment(const Director& director, int ascension, int bossFloor) {
    Random& utils = *director.game->random;
    const nlohmann::json& data = director.game->embed->json;
    double r = ascension;
    double low = bossFloor + 0.15 * r * r * r + 5;
    nlohmann::json slots = nlohmann::json::object();
    auto parts = data.find("Parts");
    if (parts == data.end() || !parts->is_array()) return slots;
    for (const auto& partValue : *parts) {
        std::string part = partValue.get<std::string>();
        double level = utils.rndInt(low, low + 3 * r);
        if (part == "shield" && slots.contains("weapon") && slots["weapon"].value("twoHanded", false))
            continue;
        int copies = part == "ring" ? 4 : 1;
        for (int i = 1; i <= copies; ++i) {
            const nlohmann::json* row = drawRow(director, part, ascension);
            if (!row) continue;
            std::string slot = part == "ring" ? "ring" + std::to_string(i) : part;
            slots[slot] = Balance::itemLevelUp(*row, level, r, true);
        }
    }
    return slots;
}

const nlohmann::json* GhostHero::drawRow(const Director& director, const std::string& part, int ascension) {
    Random& utils = *director.game->random;
    const JsonHelper& items = director.game->embed->items;
    if (part != "weapon") return items.findRandom({"type"}, {part}, utils);
    static const std::vector<std::string> LOW = {"underworld", "king"};
    static const std::vector<std::string> MIDDLE = {"dead", "hell"};
    static const std::vector<std::string> HIGH = {"hell", "all"};
    const auto& pair = ascension < 2 ? LOW : (ascension == 2 ? MIDDLE : HIGH);
    const std::string& pool = *utils.rndArray(pair);
    const nlohmann::json* row = items.findRandom({"type", "dungeon"}, {"weapon", pool}, utils);
    // A pool the items table holds no weapon of still arms the ghost.
    return row ? row : items.findRandom({"type"}, {"weapon"}, utils);
}
