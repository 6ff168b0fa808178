#include <benchmark/benchmark.h>

#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Embed.h"
#include "frame/Game.h"
#include "frame/Main.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "player/Equipment.h"
#include "player/Inventory.h"
#include "player/ItemRecord.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/SaveData.h"
#include "support/BenchGameSetup.h"

namespace {

// A logged-in game whose bag is full and whose six heroes wear a piece in every slot that
// the items table has one for. Times one cloud write on the game thread: the record built
// from the live game, its texts shortened and the request stored by the embedded back end
// (the target is under 3 ms).
void cloudWriteOfAFullGame(benchmark::State& state) {
    BenchGameSetup setup("cloudsave");
    {
        Platform platform(setup.platformOptions);
        Engine engine(setup.runOptions);
        Main app(platform, engine);
        HeadlessRunner runner(engine);
        Director& director = *app.game->director;
        director.ui->titleAndPause->play();
        runner.runFrames(20);
        Player& player = *director.player;
        const JsonHelper& items = app.game->embed->items;
        std::vector<const nlohmann::json*> gear = items.findAll({}, {});
        for (const auto& hero : player.heroes)
            for (const nlohmann::json* row : gear)
                if (row->value("type", "") != "usable") hero->equipment->autoEquip(*row);
        std::size_t cells = player.inventory->save().size();
        for (std::size_t i = 0; i < cells; ++i)
            player.inventory->add(ItemRecord(*gear[i % gear.size()]), false);
        APIs& apis = *app.game->apis;
        SaveData& save = *director.savedata;
        for (auto _ : state) {
            save.lastCloudSave = SaveData::CLOUD_SAVE_FRAMES + 1;
            apis.backendCloudSave();
            platform.backend().poll();
        }
        state.counters["bagBytes"] = static_cast<double>(player.inventory->save().dump().size());
    }
}

}  // namespace

BENCHMARK(cloudWriteOfAFullGame)->Unit(benchmark::kMillisecond);
