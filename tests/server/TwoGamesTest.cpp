// Two games meet on one server: A publishes its party and its arena wave; B, at the same
// ascension level, is invaded by A's heroes, fetched from the server; both see the two of
// them on the arena's board. Once on one server, once on two server processes over one
// database.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestServers.h"
#include "actors/HeroSummon.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "interface/DungeonSelect.h"
#include "interface/DungeonSelectItem.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Stage.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/PartyExchange.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

class TwoGames : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        servers = TestServers::get();
        if (!servers) GTEST_SKIP() << "PostgreSQL cannot run here: " << TestServers::whyNot();
        servers->clear();
        first = servers->startProcess();
        second = GetParam() == 2 ? servers->startProcess() : first;
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
    }
    void TearDown() override {
        if (servers) servers->stopServers();
    }
    // Frames until the condition holds; the server's answers come in real time.
    static bool runUntil(GameHarness& game, int limit, const std::function<bool()>& condition) {
        return game.runUntil(limit, condition, std::chrono::milliseconds(1));
    }
    // A returning player at ascension level 1 on the server, logged in and in the hub.
    void enterHub(GameHarness& game, const std::string& url) {
        game.backendUrl = url;
        game.relaunch();
        game.director().player->resetLevel = 1;
        game.returningPlayer();
        game.frames(60);
        game.tapPlay();
        Director& director = game.director();
        ASSERT_TRUE(runUntil(game, 3000, [&] { return director.state == Director::STATE_HUB; }))
            << director.state << "\n"
            << game.logText() << servers->processLog();
        APIs& apis = *game.game().apis;
        ASSERT_FALSE(apis.isGuest);
        ASSERT_TRUE(runUntil(game, 3000, [&] { return apis.characterIds.size() == 6; }));
    }
    // The arena's top five as the game reads it, read again (for at most ~2 s) until it
    // holds `entries`: the other game's submission may still be on its way.
    static nlohmann::json topFive(GameHarness& game, size_t entries) {
        nlohmann::json board;
        for (int attempt = 0; attempt < 20 && board.size() != entries; ++attempt) {
            std::optional<BackendAnswer> answer;
            game.platform->backend().getLeaderboard("Arena wave", 0, 5,
                                                    [&](const BackendAnswer& a) { answer = a; });
            runUntil(game, 3000, [&] { return answer.has_value(); });
            board = answer ? answer->result["entries"] : nlohmann::json();
            if (board.size() != entries) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return board;
    }

    TestServers* servers = nullptr;
    std::string first;
    std::string second;
};

}  // namespace

TEST_P(TwoGames, meetOnTheServer) {
    GameHarness a{false, 20261229};
    enterHub(a, first);
    APIs& apisA = *a.game().apis;
    a.seasonParty(3, 20);
    apisA.exchange().backendSubmitParty();
    apisA.backendSubmitLeaderboard(5);
    a.frames(30);

    GameHarness b{false, 20261230};
    enterHub(b, second);
    Director& director = b.director();
    b.seasonParty(3, 20);
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(runUntil(b, 120, [&] { return door->hasLinkedSpeech(); }));
    b.frames(30);
    b.tapOn(*door->linkedSpeech.lock()->holder);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    ASSERT_TRUE(runUntil(b, 600, [&] { return panel.opened; }));
    b.tapOn(*panel.list.front()->holder);
    ASSERT_TRUE(runUntil(b, 300, [&] { return director.state == Director::STATE_DUNGEON; }));
    director.nextFloor();
    LevelInfo& info = *director.levelManager->levelInfo;
    ASSERT_TRUE(
        runUntil(b, 60, [&] { return info.currentFloor == 2 && director.state == Director::STATE_DUNGEON; }));
    b.frames(5);
    director.beInvaded();
    APIs& apisB = *b.game().apis;
    ASSERT_TRUE(runUntil(b, 150, [&] { return !apisB.exchange().isSummoning; }));
    ASSERT_EQ(apisB.exchange().waitingForSummon.size(), 6u) << "A's six heroes, not a generated party";
    for (const auto& entry : apisB.exchange().waitingForSummon)
        EXPECT_NE(entry.dump().find(R"(\"playerId\":\"ghost\")"), std::string::npos) << entry.dump();
    int invaders = 0;
    for (const auto& actor : director.spriteManager->enemies)
        if (dynamic_cast<HeroSummon*>(actor.get())) ++invaders;
    EXPECT_EQ(invaders, 3) << "the first three of A's active heroes invade";
    b.runner->screenshot().savePng(testing::TempDir() + "two-games-invaded.png");

    apisB.backendSubmitLeaderboard(3);
    b.frames(30);
    for (GameHarness* game : {&a, &b}) {
        nlohmann::json board = topFive(*game, 2);
        ASSERT_EQ(board.size(), 2u) << board.dump() << servers->processLog();
        EXPECT_EQ(board[0]["accountId"], apisA.backendId);
        EXPECT_EQ(board[1]["accountId"], apisB.backendId);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, TwoGames, testing::Values(1, 2), [](const auto& info) {
    return info.param == 1 ? "oneServer" : "twoServerProcesses";
});
