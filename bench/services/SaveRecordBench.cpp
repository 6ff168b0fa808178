#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "platform/Platform.h"
#include "platform/storage/Storage.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

namespace {

using nlohmann::json;

// A piece of gear with a full set of stats and two effects.
json piece(const std::string& type, int n) {
    return json{{"id", type + std::to_string(n)},
                {"name", "Piece " + std::to_string(n)},
                {"type", type},
                {"rarity", "epic"},
                {"level", 40},
                {"price", 1200.5},
                {"health", 300},
                {"attackDamage", 45.5},
                {"attackSpeed", 0.05},
                {"critChance", 3},
                {"critDamage", 20},
                {"lifeSteal", 1},
                {"effects", json::array({{{"type", "heal"}, {"amount", 5}, {"coolDown", 90}},
                                         {{"type", "fire"}, {"amount", 12}, {"coolDown", 120}}})}};
}

// The game in the hub with a full bag and six heroes wearing all ten slots.
template <typename Fn>
void withFullGame(benchmark::State& state, Fn run) {
    GameHarness harness(false, 5);
    harness.enterHub();
    Director& director = harness.director();
    if (director.state != Director::STATE_HUB) return state.SkipWithError("never reached the hub");
    Player& player = *director.player;
    int n = 0;
    for (const auto& hero : player.heroes)
        for (const char* type :
             {"weapon", "shield", "head", "chest", "boots", "cloak", "ring", "ring", "ring", "ring"})
            hero->equipment->autoEquip(piece(type, n++));
    for (int cell = 0; cell < Inventory::COLUMNS * Inventory::ROWS; ++cell)
        player.inventory().add(ItemRecord(piece("chest", n++)), false);
    run(*director.savedata, *harness.platform);
}

// Builds the record from the live game and encodes it as stored (target: under 1 ms).
void buildAndEncodeFullRecord(benchmark::State& state) {
    withFullGame(state, [&](SaveData& save, Platform&) {
        std::size_t bytes = 0;
        for (auto _ : state) {
            json record = save.record();
            std::string text = record.dump();
            bytes = text.size();
            benchmark::DoNotOptimize(text.data());
        }
        state.counters["bytes"] = static_cast<double>(bytes);
        if (bytes == 0) state.SkipWithError("no record was built");
    });
}

// Writes and flushes that record alone: temporary file, sync, rename, folder sync.
void flushFullRecord(benchmark::State& state) {
    withFullGame(state, [&](SaveData& save, Platform& platform) {
        json whole{{SaveData::GAME_KEY, save.record()}};
        Storage& storage = platform.storage();
        for (auto _ : state) {
            storage.write(SaveData::RECORD_NAME, whole);
            if (!storage.flush()) state.SkipWithError("the flush failed");
        }
    });
}

}  // namespace

BENCHMARK(buildAndEncodeFullRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(flushFullRecord)->Unit(benchmark::kMillisecond);
