#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/InputManager.h"
#include "frame/SoundManager.h"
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

    // Runs frames until the condition holds; false when the limit passed first.
    template <typename Condition>
    bool runUntil(int limit, Condition condition) {
        for (int frame = 0; frame < limit; ++frame) {
            if (condition()) return true;
            harness.frames(1);
        }
        return condition();
    }
    // The stage point at the centre of a picture.
    static std::pair<double, double> centreOf(const DisplayObject& picture, Stage& stage) {
        Rect bounds = picture.getBounds(&stage);
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    void tapPicture(const DisplayObject& picture) {
        auto [x, y] = centreOf(picture, harness.engine->stage());
        harness.tap(x, y);
    }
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
        Stage& stage = harness.engine->stage();
        for (const auto& monster : director.spriteManager->enemies) {
            if (!monster->image || !monster->image->visible || monster->dead) continue;
            auto [x, y] = centreOf(*monster->image, stage);
            if (x >= 0 && x < 320 && y >= 0 && y < 480) ++shown;
        }
        return shown;
    }
};

TEST_F(RaidEndToEnd, titleToHubToDoorToPanelToSandyCavernsToFloorTwo) {
    harness.frames(60);
    shot("1-title");
    harness.tap(160, 322);
    ASSERT_TRUE(runUntil(300, [&] { return director.state == Director::STATE_HUB; }));
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(runUntil(120, [&] { return door->hasLinkedSpeech(); }));
    harness.frames(30);
    shot("2-hub");

    // A tap on the door's bubble acts as a tap on the door: the party walks there.
    auto bubble = door->linkedSpeech.lock();
    ASSERT_TRUE(bubble);
    Player& player = *director.player;
    Hero& leader = *player.heroes.front();
    int startRow = leader.posY;
    tapPicture(*bubble->holder);
    ASSERT_TRUE(player.targetPos);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    EXPECT_FALSE(panel.opened);
    harness.frames(40);
    shot("3-walk");
    EXPECT_LT(leader.posY, startRow) << "the party does not walk to the door";
    ASSERT_TRUE(runUntil(600, [&] { return panel.opened; }));
    harness.frames(20);
    shot("4-panel");

    tapPicture(*panel.list.front()->holder);
    ASSERT_TRUE(runUntil(300, [&] { return director.state == Director::STATE_DUNGEON; }));
    LevelInfo& info = *director.levelManager->levelInfo;
    EXPECT_EQ(info.currentDungeonNumber, 0);
    EXPECT_EQ(info.currentFloor, 1);
    EXPECT_FALSE(panel.opened);

    // The party finds its first fight: monsters on screen and floating numbers over them.
    ASSERT_TRUE(runUntil(3600, [&] { return monstersInView() > 0 && !director.messageList.empty(); }))
        << "no fight came into view";
    shot("5-fight");

    // A tap on a monster hurts it.
    std::shared_ptr<Enemy> prey;
    for (const auto& monster : director.spriteManager->enemies)
        if (!monster->dead && monster->image && monster->image->visible)
            prey = std::static_pointer_cast<Enemy>(monster);
    if (prey) {
        double before = prey->life;
        player.godHand->currentCharge = 100;
        tapPicture(*prey->bodyImage);
        harness.frames(1);
        EXPECT_LT(prey->life, before) << "a tap on a monster left it unhurt";
    }

    // The back key pauses the raid and resumes it.
    harness.engine->sendKey(InputManager::BACK_KEY, true);
    harness.engine->sendKey(InputManager::BACK_KEY, false);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    harness.frames(10);
    harness.engine->sendKey(InputManager::BACK_KEY, true);
    harness.engine->sendKey(InputManager::BACK_KEY, false);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);

    int dbg = 0;
    ASSERT_TRUE(runUntil(36'000, [&] {
        if (++dbg % 200 == 0 && dbg < 3000) {
            if (dbg % 1000 == 0) shot("dbg" + std::to_string(dbg));
            for (auto& h : player.heroes)
                if (h->active)
                    fprintf(stderr, "hero %s at %d,%d life %.0f dead %d state %s\n", h->id.c_str(), h->posX,
                            h->posY, h->life, h->dead, h->ai ? h->ai->state.c_str() : "-");
            fprintf(stderr, "enemies %zu stairs %d\n", director.spriteManager->enemies.size(),
                    info.downStairs ? 1 : 0);
            for (auto& e : director.spriteManager->enemies)
                fprintf(stderr, "  enemy at %d,%d life %.0f vis %d state %s\n", e->posX, e->posY, e->life,
                        e->image->visible, e->ai ? e->ai->state.c_str() : "-");
        }
        return info.currentFloor == 2 && director.state == Director::STATE_DUNGEON;
    })) << "the party never left floor 1";
    harness.frames(120);
    shot("6-floor2");
    EXPECT_EQ(harness.game().soundManager->lastTrack, "game1_1");
}

}  // namespace
