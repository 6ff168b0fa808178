// The missions: the story missions a load lists, the generator and its countdown, counting
// events, rewards, the pages of the panel and the detail box.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "interface/Confirm.h"
#include "interface/DialogueManager.h"
#include "interface/MissionInfo.h"
#include "interface/MissionManager.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "support/GameHarness.h"

namespace {

// GoogleTest builds a new fixture for each test, and the references below point into its harness.
// The harness has to stay the first member, because members are initialised in the order of their
// declaration and the others read from it.
class MissionManagerTest : public ::testing::Test {
protected:
    GameHarness harness{false, 7};
    Director& director = harness.director();
    Player& player = *director.player;
    MissionManager& missions = *director.missionManager;

    std::vector<std::string> titles() const {
        std::vector<std::string> list;
        for (const auto& mission : missions.list) list.push_back(mission->data.title);
        return list;
    }
    // Builds a mission that waits for the event with this argument until the steps are done. The
    // title keeps the event's name, which the log check searches for, and equal rewards make the
    // payments easy to add up.
    MissionRecord counted(const std::string& event, nlohmann::json arg, int steps, double reward = 100) {
        return MissionRecord{"T " + event, "D", event, arg, steps, reward};
    }
    // Looks for the exact text among all tooltips, whoever speaks them; without tooltips the
    // answer is false.
    bool spoke(const std::string& text) const {
        for (const auto& bubble : director.tooltipList)
            if (bubble->text == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(MissionManagerTest, aNewGameListsTheSevenStoryMissionsOnThreePages) {
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"EQUIP GEAR", "DEFEAT HOBGOBLIN LORD", "ASCEND", "DEFEAT BEHOLDER",
                                        "REACH ASCENSION LVL 2", "DEFEAT CHTULU", "REACH ASCENSION LVL 10"}));
    // Three missions fill a page, so seven need three pages, and the two left further down need
    // one.
    EXPECT_EQ(missions.pageTxt->text, "1/3");
    EXPECT_EQ(missions.counterTxt->text, "(7)");
    // Progress shortens the list: level 2 with the Beholder down.
    player.resetLevel = 2;
    player.clearedBosses[3] = true;
    player.quests().load("ended");
    // load rebuilds the list from the player's state and replaces the old one, so two titles
    // remain rather than nine.
    missions.load();
    EXPECT_EQ(titles(), (std::vector<std::string>{"DEFEAT CHTULU", "REACH ASCENSION LVL 10"}));
    EXPECT_EQ(missions.pageTxt->text, "1/1");
}

TEST_F(MissionManagerTest, theGeneratorWaitsAMinuteThenTwoAndStopsAtNine) {
    harness.enterHub();
    // A returning player at level 0: six story missions.
    missions.load();
    ASSERT_EQ(missions.list.size(), 6u);
    missions.cooldown = MissionManager::FIRST_COOLDOWN;
    // Counting from 1 runs 3599 updates, one short of the first minute at 60 a second. The single
    // update after the check has to be the one that adds a mission.
    for (int i = 1; i < 3600; ++i) missions.update();
    EXPECT_EQ(missions.list.size(), 6u);
    missions.update();
    EXPECT_EQ(missions.list.size(), 7u);
    // Adding a mission starts the longer wait of two minutes: 7199 further updates add nothing,
    // and the next one does.
    EXPECT_EQ(missions.cooldown, 7200);
    for (int i = 1; i < 7200; ++i) missions.update();
    EXPECT_EQ(missions.list.size(), 7u);
    missions.update();
    EXPECT_EQ(missions.list.size(), 8u);
    // Six story missions and three generated ones reach the limit, which counts both kinds
    // together.
    for (int i = 0; i < 7200; ++i) missions.update();
    ASSERT_EQ(missions.list.size(), 9u);
    for (int i = 0; i < 8000; ++i) missions.update();
    EXPECT_EQ(missions.list.size(), 9u);
    // The countdown has already run out while the list was full, so the freed place is filled by
    // the very next update, without another wait.
    missions.list.back()->remove();
    missions.update();
    EXPECT_EQ(missions.list.size(), 9u);
    // The title screen stops the countdown.
    director.state = Director::STATE_MENU;
    int before = missions.cooldown;
    missions.update();
    EXPECT_EQ(missions.cooldown, before);
}

TEST_F(MissionManagerTest, rewardsFollowTheAscensionLevelAndTheBoxShowsThem) {
    harness.enterHub();
    nlohmann::json rat{{"id", "rat"}, {"name", "Rat"}, {"dungeon", "sandy"}, {"health", 45}};
    // makeMission only builds the record from a table row, and add lists it later. The dungeon's
    // id becomes its display name and the target's name a plural.
    MissionRecord hunt = missions.makeMission("hunt", rat);
    EXPECT_EQ(hunt.title, "HUNT RATS");
    EXPECT_EQ(hunt.description, "THEY HIDE ON SANDY CAVERNS, GO GET'EM!");
    EXPECT_DOUBLE_EQ(*hunt.reward, 5000);
    EXPECT_EQ(*hunt.progression, 5);
    missions.add(hunt);
    // add puts the new mission ahead of the story missions, so front is the hunt here and back is
    // still a story mission at the end.
    missions.info->show(missions.list.front());
    EXPECT_EQ(missions.info->rewardTxt->text, "5000 GOLD");
    EXPECT_EQ(missions.info->progressionTxt->text, "0/5");
    player.resetLevel = 1;
    // The reward is worked out from the level at the time of the call. Level 0 gave 5000 above;
    // level 1 makes the target's health count: 3000 + 144 * 45 = 9480.
    EXPECT_DOUBLE_EQ(*missions.makeMission("hunt", rat).reward, 3000 + 144 * 45.0);
    nlohmann::json potion{{"id", "usable_potion"},
                          {"name", "Potion"},
                          {"dungeon", "goblin"},
                          {"price", 40},
                          {"type", "consumable"}};
    MissionRecord use = missions.makeMission("use", potion);
    EXPECT_EQ(use.description, "FIND 3 POTIONS ON GOBLIN'S HIDEOUT AND USE THEM!");
    // For a use mission the item's price takes the place of the health: 3000 + 36 * 40 = 4440.
    EXPECT_DOUBLE_EQ(*use.reward, 3000 + 36 * 40.0);
    // A story mission has no reward bar and no badge.
    missions.info->show(missions.list.back());
    EXPECT_FALSE(missions.info->rewardBg->visible);
    EXPECT_FALSE(missions.info->progressionBg->visible);
}

TEST_F(MissionManagerTest, missionsCountTheirEventsStrictlyAndPayOnce) {
    harness.enterHub();
    // Without the story missions, the size of the list tells how many of the four missions below
    // are still open.
    missions.removeAll();
    missions.add(counted("defeatEnemy", "rat", 5));
    missions.add(counted("use", "usable_potion", 3));
    missions.add(counted("combine", "weapon_bow", 2));
    missions.add(counted("ascend", 2, 1));
    // Read before the first event. Four missions at 100 each must add exactly 400, so a second
    // payment for one of them would show.
    double gold = player.gold().amount;
    auto send = [this](const std::string& type, EventArgs args) { director.observer->event(type, args); };
    // Four of the five rats, then a bat that must not count. The mission stays open until the next
    // rat, and a finished mission leaves the list at once.
    for (int i = 0; i < 4; ++i) send("defeatEnemy", {std::string("rat")});
    send("defeatEnemy", {std::string("bat")});
    EXPECT_EQ(missions.list.size(), 4u);
    send("defeatEnemy", {std::string("rat")});
    EXPECT_EQ(missions.list.size(), 3u);
    for (int i = 0; i < 3; ++i) send("use", {std::string("usable_potion")});
    EXPECT_EQ(missions.list.size(), 2u);
    // Both items the asked weapon: one combination counts once.
    send("combine", {std::string("weapon_bow"), std::string("weapon_bow")});
    // One of two steps is done. The next combination has the bow in one place only, and that is
    // enough to count.
    EXPECT_EQ(missions.list.size(), 2u);
    send("combine", {std::string("weapon_bow"), std::string("ring_x")});
    EXPECT_EQ(missions.list.size(), 1u);
    // A text never equals a number.
    send("ascend", {std::string("2")});
    EXPECT_EQ(missions.list.size(), 1u);
    send("ascend", {2});
    EXPECT_TRUE(missions.list.empty());
    EXPECT_DOUBLE_EQ(player.gold().amount, gold + 400);
    EXPECT_NE(harness.logText().find("MISSION COMPLETED: T defeatEnemy"), std::string::npos);
    EXPECT_TRUE(spoke("MISSION*COMPLETED!"));
}

TEST_F(MissionManagerTest, equipGearCompletesSilentlyWhileTheEquipLineRuns) {
    harness.enterHub();
    // Puts the quest on the equip line before load, which then lists EQUIP GEAR first.
    player.quests().load("start*equip");
    missions.load();
    ASSERT_EQ(titles().front(), "EQUIP GEAR");
    // This one event moves the dialogue on and also completes the mission, which leaves the list
    // without its usual bubble.
    director.observer->event(Observer::EVENT_EQUIP_ITEM);
    EXPECT_EQ(director.dialogueManager->currentLabel(), "equipped1");
    EXPECT_NE(titles().front(), "EQUIP GEAR");
    EXPECT_FALSE(spoke("MISSION*COMPLETED!"));
}

TEST_F(MissionManagerTest, pagesOfThreeWrapAndTheDetailBoxDeclines) {
    harness.enterHub();
    missions.removeAll();
    for (int i = 0; i < 4; ++i) missions.add(counted("defeatEnemy", "m" + std::to_string(i), 5));
    EXPECT_EQ(missions.pageTxt->text, "1/2");
    // Pages count from 1. Going forward from the last returns to the first, and going back from
    // the first leads to the last, so page ends at 2.
    missions.turnPage(1);
    EXPECT_EQ(missions.pageTxt->text, "2/2");
    missions.turnPage(1);
    EXPECT_EQ(missions.pageTxt->text, "1/2");
    missions.turnPage(-1);
    EXPECT_EQ(missions.page, 2);
    // Page 2 is on show when the fourth mission goes and the page with it, so the panel has to
    // fall back to page 1.
    missions.list.front()->remove();
    EXPECT_EQ(missions.pageTxt->text, "1/1");
    // Rows of the page appear after 4, 8 and 12 frames.
    missions.open();
    std::vector<double> shown;
    for (int frame = 1; frame <= 14; ++frame) {
        missions.update();
        // shown.size() is the index of the first row not seen yet, so each row is noted once, with
        // the frame in which its alpha first rises above 0. Four updates of waiting put the first
        // row in frame 5, and the others follow four frames apart.
        for (std::size_t i = shown.size(); i < missions.list.size(); ++i)
            if (missions.list[i]->row->alpha > 0) shown.push_back(frame);
    }
    EXPECT_EQ(shown, (std::vector<double>{5, 9, 13}));
    // Declining from the box removes the mission once.
    std::shared_ptr<Mission> first = missions.list.front();
    missions.info->show(first);
    // The callback keeps its own shared pointer to the mission, as does the test. The second
    // remove further down thus acts on a live object and must not take another mission out.
    director.ui->confirm->show("Decline mission?", [first] { first->remove(); });
    director.ui->confirm->yes();
    EXPECT_EQ(missions.list.size(), 2u);
    first->remove();
    EXPECT_EQ(missions.list.size(), 2u);
}

TEST_F(MissionManagerTest, everyLevelOffersNineTargetsOfEachKindAndThinTablesNeverHang) {
    harness.enterHub();
    Embed& embed = *harness.game().embed;
    for (int level = 0; level <= 10; ++level) {
        player.resetLevel = level;
        std::vector<std::string> places = MissionManager::placesAt(level);
        for (const std::string& kind : MissionManager::kindsAt(level)) {
            SCOPED_TRACE(std::to_string(level) + " " + kind);
            // Only hunt picks from the enemies; every other kind picks from the items.
            const JsonHelper& table = kind == "hunt" ? embed.enemies : embed.items;
            // A set of ids, so a target that appears in two rows counts once. The floor of nine
            // equals the longest list the generator builds.
            std::set<std::string> targets;
            for (const auto& row : table.data)
                if (!JsonHelper::isTrash(row) && missions.fits(kind, row, places))
                    targets.insert(row.value("id", ""));
            EXPECT_GE(targets.size(), 9u);
        }
    }
    player.resetLevel = 0;
    // embed refers to the game's own tables, so from here on the generator finds no target at all.
    embed.enemies.data = nlohmann::json::array();
    embed.items.data = nlohmann::json::array();
    missions.removeAll();
    missions.cooldown = 0;
    // With the cooldown at 0 the generator is due. A try without a target has to return with
    // nothing added, and the countdown stays at or under 0, so a failed try does not start a new
    // two-minute wait.
    for (int i = 0; i < 5; ++i) missions.update();
    EXPECT_TRUE(missions.list.empty());
    EXPECT_LE(missions.cooldown, 0);
}

TEST_F(MissionManagerTest, aMouseRestingOnTheIconLightsItUntilItLeaves) {
    harness.enterHub();
    player.gold().unfold();
    harness.frames(30);
    TouchEvent hover(TOUCH_HOVER, 0, 0);
    missions.icon->dispatchEvent(hover);
    EXPECT_TRUE(missions.hovered);
    // One frame runs before the colour is read; the hovered flag is already set by the event
    // itself.
    harness.frames(1);
    EXPECT_EQ(missions.icon->color, 0xFFFFFFu);
    TouchEvent out(TOUCH_OUT, 0, 0);
    missions.icon->dispatchEvent(out);
    EXPECT_FALSE(missions.hovered);
}
