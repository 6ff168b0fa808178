#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Director.h"
#include "interface/DungeonSelect.h"
#include "interface/UI.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// Pixels that differ between two shots inside a stage rectangle (shots may be drawn larger).
int changedPixels(const Bitmap& before, const Bitmap& after, int x, int y, int width, int height) {
    double k = after.width() / 320.0;
    int changed = 0;
    for (int py = static_cast<int>(y * k); py < static_cast<int>((y + height) * k); ++py)
        for (int px = static_cast<int>(x * k); px < static_cast<int>((x + width) * k); ++px)
            if (before.pixel(px, py) != after.pixel(px, py)) ++changed;
    return changed;
}

// Title, hub, the dungeon door, the panel and its first button: a raid on a generated floor.
TEST(HubDungeonDoor, titleToHubDoorToPanelToFirstFloor) {
    GameHarness harness(false);
    Director& director = harness.director();
    harness.returningPlayer();
    harness.frames(60);
    harness.tapPlay();
    harness.frames(140);
    ASSERT_EQ(director.state, Director::STATE_HUB);
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->hasLinkedSpeech());
    Bitmap hub = harness.runner->screenshot();

    // A finger on the door's picture, where the camera shows it; the party walks there and
    // the panel opens on arrival.
    ASSERT_NE(door->image, nullptr);
    harness.tapOn(*door->image);
    harness.frames(20);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    for (int frame = 0; frame < 600 && !panel.opened; ++frame) harness.frames(1);
    ASSERT_TRUE(panel.opened);
    harness.frames(20);
    Bitmap open = harness.runner->screenshot();
    EXPECT_GT(changedPixels(hub, open, 30, 160, 260, 220), 20000);
    if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS")) {
        hub.savePng(std::string(keep) + "/hub.png");
        open.savePng(std::string(keep) + "/panel.png");
    }

    harness.tap(panel.holder->x + 50, panel.holder->y + 35);
    harness.frames(200);
    EXPECT_FALSE(panel.opened);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_EQ(director.levelManager->levelInfo->currentDungeonNumber, 0);
    EXPECT_EQ(director.levelManager->levelInfo->currentFloor, 1);
    int column = -1, row = -1;
    ASSERT_TRUE(director.levelManager->firstRoomCentre(column, row));
    EXPECT_NE(director.tileManager->getTileAt(column, row), nullptr);
    EXPECT_NE(harness.logText().find("SET STATE: dungeon"), std::string::npos);
    // The panel has faded out of the picture and takes no more touches.
    EXPECT_LT(panel.holder->alpha, 0.01);
    EXPECT_FALSE(panel.holder->touchable);
    Bitmap floor = harness.runner->screenshot();
    if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
        floor.savePng(std::string(keep) + "/floor.png");
}

}  // namespace
