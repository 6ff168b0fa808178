/*
 * Sends touches and keys through the engine and checks what the input manager makes of them:
 * panels closed, dragged items dropped, the pause entered or left, and the question before leaving
 * the app. Taps are aimed at a probe picture laid over everything, whose name decides whether a
 * tap counts as one on empty ground. The back key is tested as a press and a release, because what
 * the press did decides what the release may ask. Many tests set panel flags directly, so that
 * only the input path is under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/LayerManager.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
#include "interface/DungeonSelect.h"
#include "interface/InfoBox.h"
#include "interface/MissionManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/RunOptions.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TouchProcessor.h"
#include "platform/storage/Storage.h"
#include "player/AscendedWisdom.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/Party.h"
#include "player/Player.h"
#include "services/AdOffer.h"
#include "services/GodPowers.h"
#include "services/OfflineEarn.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"
#include "support/GameHarness.h"

namespace {

// An item view that only counts its drops.
struct CountingItem : ItemUI {
    using ItemUI::ItemUI;
    int drops = 0;
    // Passes the drop on to the real item, so that its effects, such as the UI letting go of the
    // dragged item, still take place.
    void drop() override {
        ++drops;
        ItemUI::drop();
    }
};

// A view of a piece of gear that stands in no container.
std::shared_ptr<CountingItem> looseItem(Director& director) {
    // The least an item record is given here: an id, a name and a type. The null argument stands
    // for the missing container.
    ItemRecord record(nlohmann::json{{"id", "sword"}, {"name", "Sword"}, {"type", "weapon"}});
    return std::make_shared<CountingItem>(&director, nullptr, record, 0, 0, std::make_pair(0, 0));
}

// Into the hub, and on until the login's "Loading..." box has faded out: while it still shows,
// the back key closes it instead of asking anything.
void enterSettledHub(GameHarness& harness) {
    harness.enterHub();
    InfoBox& loading = *harness.director().ui->infoBox;
    // Bounded, so a box that never closes makes the test fail later instead of hanging it.
    for (int i = 0; i < 30 && loading.visible; ++i) harness.frames(1);
}

class InputManagerTest : public ::testing::Test {
protected:
    // Declared first because the references below are bound from it, and members are initialised
    // in order of declaration.
    GameHarness harness;
    Game& game = harness.game();
    Director& director = harness.director();
    Player& player = *director.player;
    UI& ui = *director.ui;
    InputManager& input = *game.input;
    std::shared_ptr<Quad> probe = std::make_shared<Quad>(40, 40);
    Point probeCentre;

    // A picture on top of everything, so taps on it reach the root from it.
    void SetUp() override {
        game.root->addChild(probe);
        // The middle of the 40 by 40 picture in stage coordinates, taken after it has been added
        // to the root so that its place there counts.
        probeCentre = probe->localToGlobal(20, 20);
    }
    void tapProbe(const std::string& name) {
        // An empty name makes the tap one on an unnamed picture; any other name stands for a thing
        // that was hit.
        probe->name = name;
        harness.tap(probeCentre.x, probeCentre.y);
    }
    void key(std::uint32_t code, bool down) { harness.engine->sendKey(code, down); }
    void back(bool down) { key(InputManager::BACK_KEY, down); }
    bool asksToExit() const {
        return !ui.confirm->hidden && ui.confirm->text == "DO YOU WANT TO EXIT THE APP?";
    }
};

TEST_F(InputManagerTest, aTapOnAnUnnamedPictureClosesThePanelsOutsideTheTitleOnly) {
    struct Case {
        bool inHub;
        const char* name;
        bool closes;
    };
    for (Case c : {Case{false, "", false}, Case{true, "", true}, Case{true, "door", false}}) {
        SCOPED_TRACE(std::string(c.inHub ? "hub " : "title ") + c.name);
        // The title case must stay first in the list, since the harness goes into the hub once and
        // does not return.
        if (c.inHub && director.state == Director::STATE_MENU) harness.enterHub();
        player.inventory().opened = true;
        player.ascendedWisdom().opened = true;
        tapProbe(c.name);
        // Set to true just before the tap, so the flag is false afterwards only if the tap closed
        // the panel: for an unnamed picture in the hub, but not on the title or for "door".
        EXPECT_EQ(player.inventory().opened, !c.closes);
        EXPECT_EQ(player.ascendedWisdom().opened, !c.closes);
        EXPECT_FALSE(input.mouseDown);
    }
}

TEST_F(InputManagerTest, aTouchKeepsItsPositionHoldsTheMouseAndDropsTheDraggedItemOnRelease) {
    harness.enterHub();
    auto item = looseItem(director);
    // The drag is started on the item itself, not by a touch. The touch below only has to end it,
    // and the press alone must leave the drop count at 0.
    item->drag();
    probe->name = "button";
    harness.engine->touches().down(probeCentre.x, probeCentre.y);
    EXPECT_TRUE(input.mouseDown);
    // The manager keeps whole pixels, so the fraction is cut off before comparing.
    EXPECT_EQ(input.globalX, static_cast<int>(probeCentre.x));
    EXPECT_EQ(input.globalY, static_cast<int>(probeCentre.y));
    EXPECT_EQ(item->drops, 0);
    harness.engine->touches().up(probeCentre.x, probeCentre.y);
    EXPECT_FALSE(input.mouseDown);
    EXPECT_EQ(item->drops, 1);
    EXPECT_EQ(ui.draggedItem, nullptr);
}

TEST_F(InputManagerTest, aTouchDownLeavesThePauseOnlyOnceThePauseScreenHasFadedIn) {
    harness.enterHub();
    game.pause();
    // The limit itself does not count as faded in: at 0.3 the tap is ignored, at 0.31 it resumes
    // the hub. The alpha is set by hand to stand on either side of it.
    game.layer->pause->alpha = 0.3;
    tapProbe("");
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    game.layer->pause->alpha = 0.31;
    tapProbe("");
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

// Every panel the back key or the empty tap may close, opened alone in the hub, then met by a
// press and release of back or by a tap on an unnamed picture. Back closes only while one of
// the panels it counts as open is; a press that closed something asks nothing on release.
TEST(InputManagerPanels, backKeyAndEmptyTapCloseTheirPanelsInTheHub) {
    // One row for each panel: how to open it, how to tell that it is open, and which of the two
    // gestures should close it. A new panel needs a row here with both answers.
    struct Panel {
        const char* name;
        std::function<void(Director&)> open;
        std::function<bool(Director&)> isOpen;
        bool back, tap;  // closed by the back key, by the empty tap
    };
    // The rows are called later than they are built. Those that use this helper hold it by
    // reference, so it must live as long as the table.
    auto player = [](Director& d) -> Player& { return *d.player; };
    const Panel panels[] = {
        {"info panel", [](Director& d) { d.ui->infoBox->visible = true; },
         [](Director& d) { return d.ui->infoBox->visible; }, true, true},
        {"ad offer", [](Director& d) { d.ui->adOffer->opened = true; },
         [](Director& d) { return d.ui->adOffer->opened; }, true, true},
        {"bag", [&](Director& d) { player(d).inventory().opened = true; },
         [&](Director& d) { return player(d).inventory().opened; }, true, true},
        // Opened long enough ago that its hold is over.
        {"gold drawer",
         [&](Director& d) {
             player(d).gold().unfold();
             player(d).gold().cantFold = 0;
         },
         [&](Director& d) { return !player(d).gold().folded; }, true, true},
        {"combinator", [&](Director& d) { player(d).combinator().open(); },
         [&](Director& d) { return player(d).combinator().opened; }, true, true},
        {"party editor", [&](Director& d) { player(d).party().opened = true; },
         [&](Director& d) { return player(d).party().opened; }, true, true},
        {"loot filter", [&](Director& d) { player(d).lootFilter().opened = true; },
         [&](Director& d) { return player(d).lootFilter().opened; }, true, true},
        {"shop", [&](Director& d) { player(d).shop().open(); },
         [&](Director& d) { return player(d).shop().opened; }, true, true},
        {"beast keeper", [&](Director& d) { player(d).beastmaster().open(); },
         [&](Director& d) { return player(d).beastmaster().opened; }, true, true},
        {"wisdom", [&](Director& d) { player(d).ascendedWisdom().opened = true; },
         [&](Director& d) { return player(d).ascendedWisdom().opened; }, false, true},
        {"missions", [](Director& d) { d.missionManager->opened = true; },
         [](Director& d) { return d.missionManager->opened; }, true, true},
        {"offline earnings", [&](Director& d) { player(d).offlineEarn().hidden = false; },
         [&](Director& d) { return !player(d).offlineEarn().hidden; }, true, false},
        {"raid summary", [&](Director& d) { player(d).battlelog().show(); },
         [&](Director& d) { return !player(d).battlelog().hidden; }, true, false},
        {"weekly event", [&](Director& d) { player(d).weeklyEvent().open(); },
         [&](Director& d) { return player(d).weeklyEvent().opened; }, true, false},
        {"dungeon selection", [](Director& d) { d.ui->dungeonSelect->open(); },
         [](Director& d) { return d.ui->dungeonSelect->opened; }, true, false},
    };
    for (const Panel& panel : panels) {
        // A fresh game for each panel, so that none left open by an earlier row can take the key
        // or the tap.
        GameHarness harness;
        enterSettledHub(harness);
        Director& director = harness.director();
        auto probe = std::make_shared<Quad>(40, 40);
        harness.game().root->addChild(probe);
        for (bool byBack : {true, false}) {
            SCOPED_TRACE(std::string(panel.name) + (byBack ? " / back key" : " / empty tap"));
            // The back key's turn may have left the exit question standing, as it does for the
            // wisdom panel. It is answered with no, so that it cannot get in the way of the tap.
            if (!director.ui->confirm->hidden) director.ui->confirm->no();
            panel.open(director);
            ASSERT_TRUE(panel.isOpen(director));
            if (byBack) {
                harness.engine->sendKey(InputManager::BACK_KEY, true);
                harness.engine->sendKey(InputManager::BACK_KEY, false);
            } else {
                harness.tapOn(*probe);
            }
            harness.frames(6);  // the info panel closes a few frames after it is told to
            bool closes = byBack ? panel.back : panel.tap;
            // Wisdom, for example, has back false and tap true: the back key leaves it open and
            // asks to exit, and the tap then closes it.
            EXPECT_EQ(panel.isOpen(director), !closes);
            // Back asks to leave the app on release unless its press closed a panel.
            bool asks = byBack && !closes;
            Confirm& confirm = *director.ui->confirm;
            EXPECT_EQ(!confirm.hidden && confirm.text == "DO YOU WANT TO EXIT THE APP?", asks);
            // Asking is not leaving: the app may quit only after a yes.
            EXPECT_FALSE(harness.engine->quitRequested());
        }
    }
}

TEST_F(InputManagerTest, yesToTheExitQuestionSavesBeforeTheProgramEnds) {
    enterSettledHub(harness);
    // An amount set only in memory, so finding it in the store shows that a save took place on the
    // way out.
    player.gold().amount = 4321;
    back(true);
    back(false);
    ASSERT_TRUE(asksToExit());
    ui.confirm->yes();
    ASSERT_TRUE(harness.engine->quitRequested());
    // The run ends as the program's own loop ends it, with the app's exit event.
    RunOptions options;
    // An upper limit only; quitting has already been asked for when the run begins.
    options.frames = 10;
    harness.runner->runWithOptions(options);
    nlohmann::json saved = harness.director().savedata->stored();
    ASSERT_TRUE(saved.contains("gold"));
    EXPECT_EQ(saved["gold"], 4321);
}

TEST_F(InputManagerTest, aTouchEndsIdleRaidingAndAHeroGreetsThePlayerOnce) {
    harness.enterHub();
    player.isIdle = true;
    // Counts the bubbles with the exact greeting, so other speech in the list does not disturb the
    // result.
    auto greetings = [&] {
        int count = 0;
        for (const auto& bubble : director.tooltipList)
            if (bubble->text == "Oh! You are back,*Welcome!") ++count;
        return count;
    };
    tapProbe("named");
    EXPECT_FALSE(player.isIdle);
    EXPECT_EQ(greetings(), 1);
    // The first tap ended the idle time, so this one finds nothing to greet for and the count
    // stays at 1.
    tapProbe("named");
    EXPECT_EQ(greetings(), 1);
}

TEST_F(InputManagerTest, backInTheHubWithNothingOpenAsksToExitOnReleaseOnly) {
    enterSettledHub(harness);
    back(true);
    // The press only looks for something to close. The question waits for the release, which asks
    // because the press found nothing.
    EXPECT_TRUE(ui.confirm->hidden);
    back(false);
    EXPECT_TRUE(asksToExit());
}

TEST_F(InputManagerTest, backOnTheTitleAsksOnPressAndYesClosesTheApp) {
    back(true);
    EXPECT_TRUE(asksToExit());
    // On the title the question already stands when the key comes up, and the release must leave
    // it there.
    back(false);
    EXPECT_TRUE(asksToExit());
    ui.confirm->yes();
    EXPECT_TRUE(harness.engine->quitRequested());
}

TEST_F(InputManagerTest, backPausesADungeonAndResumesTheHubPauseWithTheExitQuestion) {
    enterSettledHub(harness);
    game.pause();
    // The press ends the pause but closes no panel, so the release that follows still asks to
    // exit.
    back(true);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    back(false);
    EXPECT_TRUE(asksToExit());
    ui.confirm->no();

    // No frame runs between this call and the key, so the test relies on the dungeon state being
    // set within the call.
    director.enterDungeon(0, false, false);
    back(true);
    back(false);
    // In a dungeon the press pauses, and the release must neither undo that nor add the exit
    // question.
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    EXPECT_TRUE(ui.confirm->hidden);
}

TEST_F(InputManagerTest, shiftShowsTheQuickSellButtonWhileHeld) {
    harness.enterHub();
    Inventory& bag = player.inventory();
    key(InputManager::KEY_QUICK_SELL, true);
    EXPECT_TRUE(input.pressed["a"]);
    EXPECT_DOUBLE_EQ(bag.quickSellAlpha, 1);
    key(InputManager::KEY_QUICK_SELL, false);
    EXPECT_FALSE(input.pressed["a"]);
    // On release the button falls back to a faint 0.3 instead of vanishing.
    EXPECT_DOUBLE_EQ(bag.quickSellAlpha, 0.3);

    key(InputManager::KEY_QUICK_SELL, true);
    // With quick sell switched on, the release must not dim the button, so it stays at 1.
    bag.isQuickSell = true;
    key(InputManager::KEY_QUICK_SELL, false);
    EXPECT_DOUBLE_EQ(bag.quickSellAlpha, 1);
}

TEST_F(InputManagerTest, theCKeyTogglesTheCombinatorOnlyWhileItsIconIsShown) {
    harness.enterHub();
    Combinator& combinator = player.combinator();
    // Hidden first, to show that the key is ignored without the icon. Once shown, each press flips
    // the panel: open, then closed.
    combinator.hide();
    key(InputManager::KEY_COMBINATOR, true);
    EXPECT_FALSE(combinator.opened);
    combinator.show();
    key(InputManager::KEY_COMBINATOR, true);
    EXPECT_TRUE(combinator.opened);
    key(InputManager::KEY_COMBINATOR, true);
    EXPECT_FALSE(combinator.opened);
}

TEST_F(InputManagerTest, releasingAHeldQuickSlotKeyDropsTheDraggedItem) {
    harness.enterHub();
    auto item = looseItem(director);
    item->drag();
    // A release without a press before it, as when the key went down elsewhere. It must not drop
    // the item.
    key(InputManager::KEY_SLOT_FIRST + 1, false);
    EXPECT_EQ(item->drops, 0);
    key(InputManager::KEY_SLOT_FIRST + 1, true);
    // Slot keys are stored under their digit counted from one, so the first code plus 1 is "2".
    EXPECT_TRUE(input.pressed["2"]);
    key(InputManager::KEY_SLOT_FIRST + 1, false);
    EXPECT_EQ(item->drops, 1);
    EXPECT_FALSE(input.pressed["2"]);
}

}  // namespace
