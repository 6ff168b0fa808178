#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/Director.h"
#include "platform/Platform.h"
#include "platform/storage/Storage.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

TEST(SaveDataLoad, levelsAndGoldOutOfRangeAreHeldWhereTheyEnter) {
    struct Case {
        const char* name;
        nlohmann::json saved;
        int resetLevel, clickPower;
        double gold;
    };
    const Case cases[] = {
        {"sound values", {{"reset", 3}, {"clickPower", 2}, {"gold", 1500.5}}, 3, 2, 1500.5},
        {"the int limit",
         {{"reset", 2147483647}, {"clickPower", 2147483647}, {"gold", "none"}},
         1'000'000,
         1'000'000,
         Gold::START_AMOUNT},
        {"below zero", {{"reset", -3}, {"clickPower", -1}, {"gold", -1e308}}, 0, 1, 0},
        {"past 32 bits", {{"reset", 1LL << 40}, {"gold", 1e308}}, 1'000'000, 1, 1e308},
        {"the 64-bit limit",
         {{"reset", UINT64_MAX}, {"clickPower", INT64_MIN}, {"gold", "none"}},
         1'000'000,
         1,
         Gold::START_AMOUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness harness;
        Director& director = harness.director();
        harness.platform->storage().write(SaveData::RECORD_NAME, {{SaveData::GAME_KEY, c.saved}});
        director.savedata->load();
        Player& player = *director.player;
        EXPECT_EQ(player.resetLevel, c.resetLevel);
        EXPECT_EQ(player.godHandUI->level, c.clickPower);  // the tap-power level is at least 1
        EXPECT_EQ(player.gold->amount, c.gold);
        // The boss floor follows the level without overflowing.
        EXPECT_EQ(director.levelManager->levelInfo->getBossFloor(),
                  LevelInfo::BOSS_FLOOR_BASE + c.resetLevel);
    }
}
