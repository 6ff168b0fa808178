#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorStats.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/SoundManager.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
#include "interface/DungeonSelect.h"
#include "interface/DungeonSelectItem.h"
#include "interface/UI.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Stage.h"
#include "player/GodHand.h"
#include "player/HubWalk.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// The game as a person plays it, with real taps on the stage only: the title's PLAY, the
// dungeon door, the first dungeon button, a monster, the back key; then the party clears
// floor 1 by itself. A fixed seed keeps the run the same every time.
class RaidEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 20261229};
    Director& director = harness.director();

    // Saves the picture under QUILLMERE_KEEP_SHOTS, when set, and returns it.
    Bitmap shot(const std::string& name) {
        Bitmap picture = harness.runner->screenshot();
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            picture.savePng((std::filesystem::path(keep) / (name + ".png")).string());
        return picture;
    }
    // Monsters whose picture shows inside the stage.
    int monstersInView() {
        int shown = 0;
        for (const auto& monster : director.spriteManager->enemies) {
            if (!monster->image || !monster->image->visible || monster->dead) continue;
            auto [x, y] = GameHarness::centreOf(*monster->image);
            if (x >= 0 && x < 320 && y >= 0 && y < 480) ++shown;
        }
        return shown;
    }
};

TEST_F(RaidEndToEnd, titleToHubToDoorToPanelToSandyCavernsToFloorTwo) {
    harness.returningPlayer();
    harness.frames(60);
    shot("1-title");
    ASSERT_TRUE(harness.playFromTitle(0, 300)) << director.state;
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(harness.runUntil(120, [&] { return door->hasLinkedSpeech(); }));
    // A returning player's party: two heroes at level 10 (a new game's pair is the next test).
    for (int i = 0; i < 2; ++i) {
        Hero& hero = *director.player->heroes[static_cast<std::size_t>(i)];
        ASSERT_TRUE(hero.active);
        hero.levelUp(9, false);
        hero.lifeMax = hero.life = hero.stats->health;
    }
    harness.frames(30);
    shot("2-hub");

    // A tap on the door's bubble acts as a tap on the door: the party walks there.
    auto bubble = door->linkedSpeech.lock();
    ASSERT_TRUE(bubble);
    Player& player = *director.player;
    Hero& leader = *player.heroes.front();
    int startRow = leader.posY;
    harness.tapOn(*bubble->holder);
    ASSERT_TRUE(player.hubWalk().targetPos);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    EXPECT_FALSE(panel.opened);
    harness.frames(40);
    shot("3-walk");
    EXPECT_LT(leader.posY, startRow) << "the party does not walk to the door";
    ASSERT_TRUE(harness.runUntil(600, [&] { return panel.opened; }));
    harness.frames(20);
    shot("4-panel");

    harness.tapOn(*panel.list.front()->holder);
    ASSERT_TRUE(harness.runUntil(300, [&] { return director.state == Director::STATE_DUNGEON; }));
    LevelInfo& info = *director.levelManager->levelInfo;
    EXPECT_EQ(info.currentDungeonNumber, 0);
    EXPECT_EQ(info.currentFloor, 1);
    EXPECT_FALSE(panel.opened);

    // The party finds its first fight: monsters on screen and floating numbers over them.
    ASSERT_TRUE(harness.runUntil(3600, [&] { return monstersInView() > 0 && !director.messageList.empty(); }))
        << "no fight came into view";
    shot("5-fight");

    // A tap on a monster in view hurts it (one standing apart: a hero on its cell takes the tap).
    std::shared_ptr<Actor> prey;
    auto heroOn = [&](const Actor& monster) {
        for (const auto& hero : director.player->heroes)
            if (hero->active && hero->posX == monster.posX && hero->posY == monster.posY) return true;
        return false;
    };
    auto onScreen = [&](const Actor& monster) {
        auto [x, y] = GameHarness::centreOf(*monster.bodyImage);
        return x >= 0 && x < 320 && y >= 0 && y < 480;
    };
    auto findPrey = [&] {
        for (const auto& monster : director.spriteManager->enemies)
            if (!monster->dead && monster->image && monster->image->visible && !heroOn(*monster) &&
                onScreen(*monster))
                prey = monster;
        return prey != nullptr;
    };
    harness.runUntil(3600, findPrey);  // the first fight may be over; the next room has more
    ASSERT_TRUE(prey);
    double before = prey->life;
    // The hand's own taps beside the fastest hero would spend the charge first.
    director.game->settings->tapUpgrades = false;
    director.player->godHand().currentCharge = 100;
    harness.tapOn(*prey->bodyImage);
    director.game->settings->tapUpgrades = true;
    EXPECT_LT(prey->life, before) << "a tap on a monster left it unhurt";

    // The back key pauses the raid and resumes it.
    harness.engine->sendKey(InputManager::BACK_KEY, true);
    harness.engine->sendKey(InputManager::BACK_KEY, false);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    harness.frames(10);
    harness.engine->sendKey(InputManager::BACK_KEY, true);
    harness.engine->sendKey(InputManager::BACK_KEY, false);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);

    // The party clears the floor by itself and takes the stairs.
    ASSERT_TRUE(harness.runUntil(36'000, [&] {
        return info.currentFloor == 2 && director.state == Director::STATE_DUNGEON;
    })) << "the party never left floor 1";
    EXPECT_EQ(harness.game().soundManager->lastTrack, "game1_1");
    harness.frames(120);
    EXPECT_GT(monstersInView() + static_cast<int>(director.spriteManager->enemies.size()), 0);
    shot("6-floor2");
}

// A new game's party, as the first run leaves it: the warrior and the healer at level 1, with
// nothing worn. From the title through the door and the panel into Sandy Caverns, where the
// pair (with the God Hand's own taps) kills every monster of floor 1 and takes the stairs.
TEST_F(RaidEndToEnd, aNewLevelOnePartyClearsTheFirstFloorOfSandyCavernsUnaided) {
    // Past the story's opening, so PLAY opens the keep at once; the party is a new game's.
    harness.returningPlayer();
    ASSERT_TRUE(harness.playFromTitle(60, 300)) << director.state;
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(harness.runUntil(120, [&] { return door->hasLinkedSpeech(); }));
    Player& player = *director.player;
    std::vector<Hero*> party;
    for (const auto& hero : player.heroes)
        if (hero->active) party.push_back(hero.get());
    ASSERT_EQ(party.size(), 2u);
    EXPECT_EQ(party[0]->id, "warrior");
    EXPECT_EQ(party[1]->id, "healer");
    for (Hero* hero : party) {
        EXPECT_EQ(hero->level, 1) << hero->id;
        EXPECT_DOUBLE_EQ(hero->life, hero->lifeMax) << hero->id;
    }
    harness.frames(30);
    shot("new-1-hub");

    harness.tapOn(*door->linkedSpeech.lock()->holder);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    ASSERT_TRUE(harness.runUntil(600, [&] { return panel.opened; }));
    harness.frames(20);
    harness.tapOn(*panel.list.front()->holder);
    ASSERT_TRUE(harness.runUntil(300, [&] { return director.state == Director::STATE_DUNGEON; }));
    LevelInfo& info = *director.levelManager->levelInfo;
    ASSERT_EQ(info.currentDungeonNumber, 0);
    ASSERT_EQ(info.currentFloor, 1);
    ASSERT_TRUE(harness.runUntil(60, [&] { return !director.spriteManager->enemies.empty(); }));
    std::size_t floorOne = director.spriteManager->enemies.size();

    // The first fight in view: the heroes at their monsters, numbers floating.
    ASSERT_TRUE(harness.runUntil(3600, [&] {
        bool heroFights = party[0]->attacking || party[1]->attacking;
        return heroFights && monstersInView() > 0 && !director.messageList.empty();
    })) << "no fight came into view";
    shot("new-2-fight");

    // Every monster of the floor falls before the party goes down; nobody of the two dies.
    std::size_t standing = floorOne;
    bool shotCleared = false;
    ASSERT_TRUE(harness.runUntil(20'000, [&] {
        if (info.currentFloor == 1) standing = director.spriteManager->enemies.size();
        if (info.currentFloor == 1 && standing == 0 && !shotCleared) {
            shotCleared = true;
            shot("new-3-cleared");
        }
        for (Hero* hero : party)
            if (hero->dead) return true;
        return info.currentFloor == 2 && director.state == Director::STATE_DUNGEON;
    }));
    for (Hero* hero : party) EXPECT_FALSE(hero->dead) << hero->id << " fell on floor 1";
    EXPECT_EQ(standing, 0u) << "the party left floor 1 with monsters standing";
    EXPECT_EQ(info.currentFloor, 2);
    EXPECT_GE(player.stats().raidEnemies, static_cast<double>(floorOne));
    harness.frames(90);
    shot("new-4-floor2");
}

}  // namespace
