// The story as a new player meets it, from the title screen: the opening lines in the dimmed
// keep, the arrow on the stairs, the banner of Sandy Caverns, the first floor's lines, the
// first loot with the arrow on the bag, the drag onto a hero, and the raid summary after the
// pause screen's exit. Pictures of each step under QUILLMERE_KEEP_SHOTS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
#include "interface/DialogueManager.h"
#include "interface/DungeonSelect.h"
#include "interface/LevelUI.h"
#include "interface/MissionInfo.h"
#include "interface/MissionManager.h"
#include "interface/Portrait.h"
#include "interface/QuestManager.h"
#include "interface/TitleAndPause.h"
#include "interface/Tutorial.h"
#include "interface/UI.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchProcessor.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "player/WalletDrawer.h"
#include "services/APIs.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

class StoryEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 2112};
    Director& director = harness.director();
    Player& player = *director.player;
    DialogueManager& dialogue = *director.dialogueManager;
    Image& arrow = *director.ui->tutorial->arrow;

    std::string label() const { return dialogue.currentLabel(); }
    void shot(const std::string& name) {
        Bitmap picture = harness.runner->screenshot();
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            picture.savePng((std::filesystem::path(keep) / ("story-" + name + ".png")).string());
    }
    // A finger on an empty spot of the world, after the line's cooldown; while the bag is
    // open, its panel and the rows raised over it cover the lower screen, so the spot lies
    // above them.
    void tapScreen() {
        harness.frames(41);
        harness.tap(160, player.inventory().opened ? 80 : 250);
        harness.frames(1);
    }
    void dragTo(const std::shared_ptr<ItemUI>& view, double x, double y) {
        harness.dragFrom(*view->image, x, y);
    }
    std::shared_ptr<ItemUI> firstConsumable() {
        std::shared_ptr<ItemUI> found;
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!found && !view->isEmpty() && view->data.isConsumable()) found = view;
        });
        return found;
    }
    // The floor the line on the next floor came on (see playOnToTheSecondFloor).
    int nextFloor = 0;
    static std::string floorName(int floor) {
        static const char* const names[] = {"", "1ST", "2ND", "3RD", "4TH", "5TH"};
        return floor >= 1 && floor <= 5 ? names[floor] : "?";
    }
    // The raid goes on: each line is read with a tap and each ask is done as the arrow shows,
    // until the God Hand is upgraded and the next floor is reached. That is the second floor
    // when the first potion drops on the first; the party, helped by the hand's own taps, may
    // be on the second already, and then the line waits for the third.
    void playOnToTheSecondFloor() {
        LevelInfo& level = *director.levelManager->levelInfo;
        int upgradeFloor = 0;
        std::vector<std::string> seen;
        Tutorial& tutorial = *director.ui->tutorial;
        int tapsOnTheLine = 0;
        for (int frame = 0; frame < 30000; ++frame) {
            std::string now = label();
            if (seen.empty() || seen.back() != now) {
                seen.push_back(now);
                tapsOnTheLine = 0;
            }
            bool done = std::find(seen.begin(), seen.end(), "godHand3") != seen.end() &&
                        std::find(seen.begin(), seen.end(), "secondFloor1") != seen.end();
            if (done && !dialogue.inProgress) break;
            if (!dialogue.inProgress) {
                harness.frames(1);
                continue;
            }
            if (now == "quickSlot2") {
                harness.frames(41);
                // The bag is closed: the arrow shows the bag; opened, it climbs to the slots.
                EXPECT_DOUBLE_EQ(arrow.x, 166);
                shot("9-quick-slot-arrow");
                harness.tapOn(*player.inventory().icon);
                harness.frames(20);
                EXPECT_DOUBLE_EQ(arrow.x, 25);
                std::shared_ptr<ItemUI> potion = firstConsumable();
                ASSERT_NE(potion, nullptr);
                QuickSlots& slots = player.quickSlots();
                dragTo(potion, slots.x + 20, slots.y + 20);
                ASSERT_EQ(label(), "quickSlotAdded1");
            } else if (now == "godHand2") {
                harness.frames(41);
                EXPECT_DOUBLE_EQ(arrow.x, 136 + tutorial.bob());
                EXPECT_DOUBLE_EQ(arrow.y, 51);
                EXPECT_DOUBLE_EQ(arrow.rotation, Tutorial::LEFT);
                shot("10-god-hand-arrow");
                ASSERT_GE(player.gold().amount, player.godHandUI().cost);
                harness.tapOn(*player.godHandUI().bg);
                harness.frames(1);
                ASSERT_EQ(label(), "godHand3");
                upgradeFloor = level.currentFloor;
            } else if (now == "secondFloor1") {
                harness.frames(30);
                nextFloor = level.currentFloor;
                EXPECT_EQ(nextFloor, upgradeFloor + 1);
                EXPECT_EQ(director.ui->levelUI->subtitle, floorName(nextFloor) + " FLOOR");
                shot("11-second-floor");
                tapScreen();
            } else if (dialogue.hasNext || dialogue.currentData->value("canClose", false)) {
                // A line that a few taps leave open would keep the walk tapping to its end.
                ASSERT_LT(++tapsOnTheLine, 10) << "the taps do not move on from " << now;
                tapScreen();
            } else {
                harness.frames(1);
            }
        }
        std::string walk;
        for (const std::string& line : seen) walk += line + " ";
        for (const char* line : {"quickSlot1", "quickSlot2", "quickSlotAdded1", "godHand1", "godHand2",
                                 "godHand3", "secondFloor1", "secondFloor2"})
            EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << line << " in " << walk;
        EXPECT_TRUE(player.quests().isActive("sanctuary")) << walk;
        EXPECT_EQ(player.godHandUI().level, 2);
        EXPECT_EQ(player.quickSlots().array.at(0, 0)->data.isConsumable(), true);
    }
    std::shared_ptr<ItemUI> firstGear() {
        std::shared_ptr<ItemUI> found;
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!found && !view->isEmpty() && !view->data.isConsumable()) found = view;
        });
        return found;
    }
};

}  // namespace

TEST_F(StoryEndToEnd, theOpeningTeachesTheWayToTheFirstLootAndTheRaidSummary) {
    harness.frames(60);
    shot("1-title");
    harness.tapPlay();
    ASSERT_TRUE(harness.runUntil(600, [&] { return director.state == Director::STATE_WAIT; }));
    // The keep opens dimmed on the warrior's first line.
    EXPECT_EQ(label(), "intro");
    EXPECT_FALSE(arrow.visible);
    harness.frames(30);
    shot("2-intro");
    for (const char* next : {"intro2", "intro3", "intro4", "intro5"}) {
        tapScreen();
        ASSERT_EQ(label(), next);
    }
    EXPECT_EQ(director.state, Director::STATE_HUB);
    harness.frames(40);
    // The arrow points up at the stairs, under their bubble.
    EXPECT_TRUE(arrow.visible);
    EXPECT_DOUBLE_EQ(arrow.rotation, Tutorial::UP);
    TileEntity* stairs = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(stairs, nullptr);
    Rect door = stairs->image->getBounds(nullptr);
    EXPECT_NEAR(arrow.x, door.x, 1);
    EXPECT_NEAR(arrow.y, door.y + 20, 5);
    EXPECT_TRUE(stairs->hasLinkedSpeech());
    shot("3-arrow-on-the-stairs");

    // The stairs end the line; the panel's first button leads to Sandy Caverns.
    harness.tapOn(*stairs->image);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    ASSERT_TRUE(harness.runUntil(600, [&] { return panel.opened; }));
    EXPECT_FALSE(dialogue.inProgress);
    harness.frames(20);
    harness.tap(panel.holder->x + 50, panel.holder->y + 35);
    ASSERT_TRUE(harness.runUntil(300, [&] { return director.state == Director::STATE_DUNGEON; }));
    harness.frames(30);
    LevelUI& banner = *director.ui->levelUI;
    EXPECT_EQ(banner.title, "SANDY CAVERNS");
    EXPECT_EQ(banner.subtitle, "1ST FLOOR");
    EXPECT_TRUE(banner.holder->visible);
    EXPECT_EQ(label(), "dungeon1");
    EXPECT_TRUE(player.quests().isActive("lootEquipment"));
    shot("4-banner-and-first-floor");
    for (const char* next : {"dungeon2", "dungeon3", "dungeon4"}) {
        tapScreen();
        ASSERT_EQ(label(), next);
    }
    shot("5-dungeon4");
    tapScreen();
    EXPECT_FALSE(dialogue.inProgress);

    // The party fights on its own until it picks up its first gear.
    harness.seasonParty(2, 8);
    ASSERT_TRUE(harness.runUntil(9000, [&] { return label() == "equipment1"; })) << label();
    EXPECT_TRUE(dialogue.inProgress);
    tapScreen();
    ASSERT_EQ(label(), "equipment2");
    harness.frames(5);
    Tutorial& tutorial = *director.ui->tutorial;
    EXPECT_DOUBLE_EQ(arrow.x, 166);
    EXPECT_DOUBLE_EQ(arrow.y, 420 + tutorial.bob());
    shot("6-arrow-on-the-bag");

    // Opening the bag asks for the drag; the arrow climbs from the bag's left edge.
    harness.tapOn(*player.inventory().icon);
    harness.frames(30);
    ASSERT_TRUE(player.inventory().opened);
    EXPECT_EQ(label(), "opened1");
    EXPECT_DOUBLE_EQ(arrow.x, 25);
    EXPECT_LT(arrow.y, 330);
    shot("7-drag-arrow");
    std::shared_ptr<ItemUI> gear = firstGear();
    ASSERT_NE(gear, nullptr);
    dynamic_cast<Portrait&>(*player.roster().getHero("warrior")->portrait).y = 0;
    dragTo(gear, 100, 10);
    EXPECT_EQ(label(), "equipped1");
    EXPECT_FALSE(player.quests().isActive("equip"));
    EXPECT_TRUE(player.quests().isActive("lootConsumable"));
    harness.frames(20);
    shot("8-equipped");
    // The empty taps go on with the lines and close the bag.
    tapScreen();
    tapScreen();
    EXPECT_FALSE(dialogue.inProgress);
    EXPECT_FALSE(player.inventory().opened);

    playOnToTheSecondFloor();
    if (HasFatalFailure()) return;

    // The pause screen's exit leads home, where the raid is summed up.
    harness.tap(director.ui->pauseBtn->x + 8, director.ui->pauseBtn->y + 8);
    harness.frames(30);
    ASSERT_EQ(director.state, Director::STATE_PAUSE);
    shot("12-pause");
    harness.tapOn(*director.ui->titleAndPause->exitBtn);
    ASSERT_TRUE(harness.runUntil(120, [&] { return director.state == Director::STATE_HUB; }));
    harness.frames(40);
    Battlelog& summary = player.battlelog();
    EXPECT_FALSE(summary.hidden);
    EXPECT_EQ(summary.floorTxt->text, floorName(nextFloor));
    EXPECT_EQ(summary.bossTxt->text, "KRAKEN");
    EXPECT_EQ(summary.statusTxt->text, "AWAITS IN THE 5TH FLOOR...");
    EXPECT_NE(summary.enemiesTxt->text, "0");
    EXPECT_EQ(director.ui->levelUI->title, "HERO'S KEEP");
    shot("13-raid-summary");
    harness.tapOn(*summary.bg);
    harness.frames(20);
    EXPECT_TRUE(summary.hidden);
    shot("14-keep");

    // The missions, from the wallet's drawer: the story's goals, the gear one done.
    harness.tapOn(*player.gold().drawer->foldBtn);
    harness.frames(20);
    MissionManager& missions = *director.missionManager;
    harness.tapOn(*missions.icon);
    harness.frames(30);
    ASSERT_TRUE(missions.opened);
    ASSERT_GE(missions.list.size(), 6u);
    EXPECT_EQ(missions.list.back()->data.title, "REACH ASCENSION LVL 10");
    EXPECT_GT(missions.list.front()->row->alpha, 0.9);
    harness.tapOn(*missions.list.front()->bg);
    harness.frames(20);
    EXPECT_FALSE(missions.info->hidden);
    shot("15-missions");
    // A random mission is declined from its reward bar.
    std::shared_ptr<Mission> shown = missions.list.front();
    ASSERT_TRUE(shown->data.reward.has_value()) << shown->data.title;
    std::size_t count = missions.list.size();
    harness.tapOn(*missions.info->rewardBg);
    harness.frames(15);
    Confirm& confirm = *director.ui->confirm;
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "DECLINE MISSION?");
    shot("16-decline");
    harness.answer(true);
    harness.frames(10);
    EXPECT_EQ(missions.list.size(), count - 1);
    EXPECT_EQ(std::find(missions.list.begin(), missions.list.end(), shown), missions.list.end());
}
