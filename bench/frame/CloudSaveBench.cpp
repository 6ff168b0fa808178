#include <benchmark/benchmark.h>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "platform/Platform.h"
#include "platform/backend/Backend.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/CloudSync.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "support/LogTally.h"

namespace {

// A returning player logged in, whose bag is full and whose six heroes wear a piece in every
// slot that the items table has one for. Times one cloud write on the game thread: the
// record built from the live game, its texts shortened and the request stored by the
// embedded back end. Reports the records the back end answered as saved; fails unless every
// write was saved.
void cloudWriteOfAFullGame(benchmark::State& state) {
    GameHarness harness(false, 5);
    LogTally tally(harness);
    harness.enterHub();
    if (harness.director().state != Director::STATE_HUB) return state.SkipWithError("never reached the hub");
    Director& director = harness.director();
    Player& player = *director.player;
    const JsonHelper& items = harness.game().embed->items;
    std::vector<const nlohmann::json*> gear = items.findAll({}, {});
    for (const auto& hero : player.heroes)
        for (const nlohmann::json* row : gear)
            if (row->value("type", "") != "usable") hero->equipment->autoEquip(*row);
    std::size_t cells = player.inventory().save().size();
    for (std::size_t i = 0; i < cells; ++i) player.inventory().add(ItemRecord(*gear[i % gear.size()]), false);
    APIs& apis = *harness.game().apis;
    SaveData& save = *director.savedata;
    int savedBefore = tally.cloudSaves;
    int64_t writes = 0;
    for (auto _ : state) {
        save.lastCloudSave = SaveData::CLOUD_SAVE_FRAMES + 1;
        apis.cloud().backendCloudSave();
        harness.platform->backend().poll();
        ++writes;
    }
    int saved = tally.cloudSaves - savedBefore;
    state.counters["records_saved"] = saved;
    state.counters["bagBytes"] = static_cast<double>(player.inventory().save().dump().size());
    if (saved != writes) state.SkipWithError("not every cloud write was saved");
}

}  // namespace

BENCHMARK(cloudWriteOfAFullGame)->Unit(benchmark::kMillisecond);
