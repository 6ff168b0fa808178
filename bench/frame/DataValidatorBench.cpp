#include <benchmark/benchmark.h>

#include <string>

#include "base/DataValidator.h"
#include "base/Embed.h"

using nlohmann::json;

namespace {

// A row number spelt in letters, so that the cloud word table keeps the id as it is.
std::string letters(std::size_t n) {
    std::string text;
    do {
        text += static_cast<char>('k' + n % 10);
        n /= 10;
    } while (n > 0);
    return text;
}

// The shipped data with the monster, item and dialogue tables grown to `rows` rows each,
// every row naming others by id (dungeons, patterns, effects, the next line, the quest),
// as a large content drop would hold them.
Embed grownData(std::size_t rows) {
    Embed embed;
    json enemies = json::array();
    json items = json::array();
    json messages = json::array();
    const json& rat = embed.enemies.data[0];
    const json& weapon = *embed.items.findFirst({"id"}, {"weapon_bow"});
    for (std::size_t i = 0; i < rows; ++i) {
        std::string n = std::to_string(i);
        json monster = rat;
        monster["id"] = "monster" + n;
        monster["uid"] = i + 1;
        enemies.push_back(monster);
        json item = weapon;
        item["id"] = "weapon_bow_" + letters(i);
        items.push_back(item);
        messages.push_back({{"label", "line" + n},
                            {"actor", "warrior"},
                            {"text", "Hello*THERE"},
                            {"next", "line" + std::to_string((i + 1) % rows)}});
    }
    for (const json& row : embed.enemies.data) enemies.push_back(row);
    for (const json& row : embed.items.data) items.push_back(row);
    for (const json& row : embed.messages.data) messages.push_back(row);
    embed.enemies = JsonHelper(enemies);
    embed.items = JsonHelper(items);
    embed.messages = JsonHelper(messages);
    return embed;
}

// One whole check of the data with three tables of `range(0)` rows each; the time grows in
// step with the rows (it was quadratic while rows were found by scanning).
void validateGrownData(benchmark::State& state) {
    Embed embed = grownData(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> problems = validateData(embed);
        if (!problems.empty()) state.SkipWithError(problems.front().c_str());
        benchmark::DoNotOptimize(problems);
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(validateGrownData)->Arg(105)->Arg(1055)->Arg(3165)->Unit(benchmark::kMillisecond)->Complexity();
