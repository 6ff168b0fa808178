// The bag played as a player would, from the title screen: selling by dragging onto the sell
// band, the soulbound question, lock mode, the sell-all question, closing and reopening, and
// the bag's records across a relaunch.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "interface/Confirm.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchProcessor.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

namespace {

class BagEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 16};
    std::string shots = std::filesystem::temp_directory_path() / "quillmere-bag";

    Player& player() { return *harness.director().player; }
    Inventory& bag() { return player().inventory(); }

    ItemRecord row(const std::string& id) {
        return ItemRecord(*harness.game().embed->items.findFirst({"id"}, {id}));
    }

    // A save with two pieces of gear, five potions and a soulbound ring.
    void writeSave() {
        harness.enterHub();
        ItemRecord ring = row("ring_sandy_common");
        ring->update({{"soulbound", true}, {"charges", 1}, {"level", 4}});
        ItemRecord bow = row("weapon_bow");
        bow.fields()["level"] = 3;
        bag().add(bow, false);
        bag().add(row("boots_sandy_common"), false);
        bag().add(row("usable_potion"), false, 5);
        bag().add(ring, false);
        harness.director().savedata->save();
        harness.relaunch();
    }

    std::shared_ptr<ItemUI> named(const std::string& name) {
        std::shared_ptr<ItemUI> found;
        bag().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!found && !view->isEmpty() && view->data.name() == name) found = view;
        });
        return found;
    }

    // Presses on the view's picture, drags it to (x, y) and lets go there.
    void dragTo(const std::shared_ptr<ItemUI>& view, double x, double y) {
        harness.dragFrom(*view->image, x, y);
    }

    // Answers the showing question by a tap on its left (yes) or right (no) half.
    void answer(bool yes) {
        harness.frames(15);
        Confirm& confirm = *harness.director().ui->confirm;
        ASSERT_FALSE(confirm.hidden);
        harness.answer(yes);
        harness.frames(10);
    }

    void shot(const std::string& name) {
        std::filesystem::create_directories(shots);
        harness.runner->saveScreenshot(shots + "/" + name + ".png");
    }

    std::vector<std::string> names() {
        std::vector<std::string> list;
        bag().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!view->isEmpty()) list.push_back(view->data.name());
        });
        return list;
    }
};

TEST_F(BagEndToEnd, sellLockAndKeepItemsFromTheTitleScreenOn) {
    writeSave();
    ASSERT_TRUE(harness.playFromTitle()) << harness.director().state;
    harness.frames(60);
    ASSERT_EQ(names(), (std::vector<std::string>{"Bow", "Dusty Sandals", "Dusty Band", "Healing Potion"}));
    harness.tapOn(*bag().icon);
    harness.frames(30);
    ASSERT_TRUE(bag().opened);
    shot("1-open");

    double gold = player().gold().amount;
    double top = bag().panel->y;
    // High in the sell band: the quick slots dock over its lower part on a short screen.
    dragTo(named("Healing Potion"), 290, top - 100);
    EXPECT_DOUBLE_EQ(player().gold().amount, gold + 5 * 40);
    EXPECT_EQ(named("Healing Potion"), nullptr);

    dragTo(named("Dusty Band"), 290, top - 100);
    shot("2-soulbound-question");
    EXPECT_EQ(harness.director().ui->confirm->text, "DO YOU WANT TO SELL THE [SOULBOUND] DUSTY BAND?");
    answer(false);
    EXPECT_NE(named("Dusty Band"), nullptr);

    harness.tapOn(*bag().bagPanel().lockButton);
    harness.tapOn(*named("Dusty Sandals")->image);
    EXPECT_TRUE(named("Dusty Sandals")->locked);
    harness.frames(10);
    shot("3-locked");
    gold = player().gold().amount;
    harness.tapOn(*bag().bagPanel().sellAllButton);
    EXPECT_EQ(harness.director().ui->confirm->text, "SELL ALL NON-SOULBOUND EQUIPMENT?");
    answer(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Dusty Sandals", "Dusty Band"}));
    EXPECT_GT(player().gold().amount, gold);

    harness.tapOn(*bag().icon);
    harness.frames(20);
    EXPECT_FALSE(bag().opened);
    harness.tapOn(*bag().icon);
    harness.frames(30);
    EXPECT_TRUE(bag().opened);
    EXPECT_TRUE(named("Dusty Sandals")->locked);
    shot("4-reopened");
    // Empty space above the portrait rows, which rise over the open bag.
    harness.tap(60, 70);
    harness.frames(30);
    EXPECT_FALSE(bag().opened);
    EXPECT_FALSE(bag().isLockEquip);
    shot("5-closed");

    // The pause screen's save button, then a new start of the game.
    harness.tapOn(*harness.director().ui->pauseBtn);
    harness.frames(20);
    EXPECT_EQ(harness.director().state, Director::STATE_PAUSE);
    int saves = harness.director().savedata->saves;
    harness.tapOn(*harness.director().ui->titleAndPause->saveBtn);
    EXPECT_EQ(harness.director().savedata->saves, saves + 1);
    harness.relaunch();
    ASSERT_TRUE(harness.playFromTitle()) << harness.director().state;
    harness.frames(60);
    EXPECT_EQ(names(), (std::vector<std::string>{"Dusty Sandals", "Dusty Band"}));
    EXPECT_FALSE(named("Dusty Sandals")->locked);
}

}  // namespace
