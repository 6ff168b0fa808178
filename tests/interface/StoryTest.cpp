// The story: quests that wait for game events, the scripted lines they open, and the arrow
// that points at what a line asks for. The shipped script on the whole headless game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "interface/DialogueManager.h"
#include "interface/QuestManager.h"
#include "interface/Tutorial.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

namespace {

// Fixture for the story tests. The references below are bound from the harness in declaration
// order, so harness has to stay the first member. They point into the game that was running when
// the test began; after harness.relaunch() the last test fetches the director, quests and dialogue
// again instead of using them.
class StoryTest : public ::testing::Test {
protected:
    GameHarness harness{false, 21};
    Director& director = harness.director();
    Player& player = *director.player;
    QuestManager& quests = player.quests();
    DialogueManager& dialogue = *director.dialogueManager;

    // Goes through the observer and not the quest manager, so a test also covers the path by which
    // quests hear of game events.
    void send(const std::string& type) { director.observer->event(type); }
    // A tap that reaches the root, after the cooldown has run out.
    void tapOn() {
        dialogue.cooldown = 0;
        director.click();
    }
    // Gives the text of the current speech if this hero is the one speaking it, and an empty
    // string for no speech, a null hero, an expired target or another speaker. Comparing the
    // result with a text therefore checks the words and the speaker together.
    std::string bubbleOf(const Hero* hero) {
        auto speech = dialogue.currentSpeech.lock();
        if (!speech || !hero) return "";
        auto target = speech->actorTarget.lock();
        return target.get() == hero ? speech->text : "";
    }
};

}  // namespace

// Before the hub is entered the one waiting quest is "start". Entering completes it, which opens
// the intro, holds the game in STATE_WAIT, dims tile and sprite layers to 0.25 and leaves three
// new quests waiting.
TEST_F(StoryTest, aNewGameOpensOnTheIntroInTheDimmedKeep) {
    EXPECT_EQ(quests.save(), "start");
    harness.enterHubAsNewPlayer();
    EXPECT_EQ(dialogue.currentLabel(), "intro");
    EXPECT_TRUE(dialogue.inProgress);
    EXPECT_TRUE(dialogue.hasNext);
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    EXPECT_DOUBLE_EQ(harness.game().layer->tile->alpha, 0.25);
    EXPECT_DOUBLE_EQ(harness.game().layer->sprite->alpha, 0.25);
    // The saved form is the ids of the waiting quests joined by '*', in the order they wait.
    EXPECT_EQ(quests.save(), "enterDungeon*lootAd*release");
    EXPECT_NE(harness.logText().find("QUEST COMPLETED: start"), std::string::npos);
    // The line is the warrior's and stays.
    EXPECT_EQ(bubbleOf(player.roster().getHero("warrior")), "Wake up, friend!*THIS IS OUR KEEP");
}

// Loading cleans the list: an empty string becomes "ended", a repeated id keeps its first place,
// and an unknown id is skipped while those around it stay. So "lootGem*noSuchQuest*shop" saves
// again as "lootGem*shop".
TEST_F(StoryTest, theSavedFormRoundTripsAndALoadPicksTheLoadedLine) {
    struct Case {
        const char* saved;
        const char* kept;
    };
    const Case cases[] = {{"lootGem*release", "lootGem*release"},
                          {"", "ended"},
                          {"lootGem*release*lootGem", "lootGem*release"},
                          {"lootGem*noSuchQuest*shop", "lootGem*shop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The case before left "loaded" selected. Moving to "intro" first makes the label check
        // below prove that this load picked the line.
        dialogue.select("intro");
        quests.load(c.saved);
        EXPECT_EQ(quests.save(), c.kept);
        EXPECT_EQ(dialogue.currentLabel(), "loaded");
        EXPECT_FALSE(dialogue.inProgress);
    }
}

// Both lootEquipment and godHand wait for the same loot event. The first event takes the older
// one, and its follow-up openInventory joins at the end, giving "godHand*next*openInventory"; the
// second event then takes godHand.
TEST_F(StoryTest, anEventCompletesTheOldestWaitingQuestOnlyAndNothingWhileIdle) {
    harness.enterHub();
    quests.load("lootEquipment*godHand*next");
    send(Observer::EVENT_LOOT_EQUIPMENT);
    EXPECT_EQ(quests.save(), "godHand*next*openInventory");
    EXPECT_EQ(dialogue.currentLabel(), "equipment1");
    send(Observer::EVENT_LOOT_EQUIPMENT);
    EXPECT_FALSE(quests.isActive("godHand"));
    EXPECT_EQ(dialogue.currentLabel(), "godHand1");

    // While the player is idle the event completes nothing, and "next" goes on waiting until the
    // event is sent again.
    player.isIdle = true;
    send(Observer::EVENT_NEXT_FLOOR);
    EXPECT_TRUE(quests.isActive("next"));
    player.isIdle = false;
    send(Observer::EVENT_NEXT_FLOOR);
    EXPECT_FALSE(quests.isActive("next"));
    EXPECT_EQ(dialogue.currentLabel(), "secondFloor1");
    EXPECT_TRUE(quests.isActive("sanctuary"));
}

// Follows the intro tap by tap. A line has to stand for 40 frames before a tap moves on, and an
// ignored tap leaves the label as it is.
TEST_F(StoryTest, tapsWithinTheCooldownAreIgnoredAndLinesCloseOnlyWhereTheyMay) {
    harness.enterHubAsNewPlayer();
    ASSERT_EQ(dialogue.currentLabel(), "intro");
    // The line showed during the last frame, which counted its first cooldown frame.
    director.click();
    EXPECT_EQ(dialogue.currentLabel(), "intro");
    // One frame already counted plus these 38 makes 39, one short of the cooldown, so the next tap
    // is still refused.
    harness.frames(38);
    director.click();
    EXPECT_EQ(dialogue.currentLabel(), "intro");
    // The 40th frame ends the cooldown, and the same tap now opens intro2.
    harness.frames(1);
    director.click();
    EXPECT_EQ(dialogue.currentLabel(), "intro2");
    // The tap that was taken restarts the cooldown.
    harness.frames(20);
    director.click();
    EXPECT_EQ(dialogue.currentLabel(), "intro2");
    // Here the line opens from a tap between frames, so none is counted yet; 41 frames are enough
    // to clear the cooldown of 40.
    for (const char* label : {"intro3", "intro4", "intro5"}) {
        harness.frames(41);
        director.click();
        EXPECT_EQ(dialogue.currentLabel(), label);
    }
    // The wait that began with the intro is over by intro5, although that line is still in
    // progress.
    EXPECT_EQ(director.state, Director::STATE_HUB);
    // Neither next nor canClose: taps change nothing.
    tapOn();
    EXPECT_EQ(dialogue.currentLabel(), "intro5");
    EXPECT_TRUE(dialogue.inProgress);
    // A closable line ends the dialogue and its bubble fades.
    dialogue.show("dungeon4");
    // currentSpeech is a weak pointer. Locking it here keeps the bubble alive, so its dueRemove
    // flag can be read after the dialogue has ended.
    auto bubble = dialogue.currentSpeech.lock();
    ASSERT_NE(bubble, nullptr);
    tapOn();
    EXPECT_FALSE(dialogue.inProgress);
    EXPECT_TRUE(bubble->dueRemove);
}

// A quiet line becomes the current label without setting inProgress or hasNext, and the quest
// "beast" is active after it. An unknown label is ignored and leaves the previous line current.
TEST_F(StoryTest, theQuietLinesAndAMissingLineLeaveTheFlagsAlone) {
    harness.enterHub();
    dialogue.show("shopOpened1");
    EXPECT_EQ(dialogue.currentLabel(), "shopOpened1");
    EXPECT_FALSE(dialogue.inProgress);
    EXPECT_FALSE(dialogue.hasNext);
    EXPECT_TRUE(quests.isActive("beast"));
    dialogue.show("noSuchLine");
    EXPECT_EQ(dialogue.currentLabel(), "shopOpened1");
    EXPECT_FALSE(dialogue.inProgress);
}

TEST_F(StoryTest, aDeadOrAbsentSpeakerIsReplacedByTheFastestLivingHero) {
    harness.enterHub();
    Hero& warrior = *player.roster().getHero("warrior");
    Hero& healer = *player.roster().getHero("healer");
    // Both heroes must be in the party, or the changes of speaker below would show nothing.
    ASSERT_TRUE(warrior.active && healer.active);
    dialogue.show("intro3");
    EXPECT_EQ(bubbleOf(&healer), "The dungeons below*ARE FULL OF LOOT");
    // intro3 belongs to the healer. With her dead the same words have to come from the warrior.
    healer.dead = true;
    dialogue.show("intro3");
    EXPECT_EQ(bubbleOf(&warrior), "The dungeons below*ARE FULL OF LOOT");
    // Out of the party during a raid, too; nobody alive: nothing is said, the rest still runs.
    healer.dead = false;
    // She is alive again, so it is her absence from the party that moves the line to the warrior
    // this time.
    healer.active = false;
    director.state = Director::STATE_DUNGEON;
    dialogue.show("intro3");
    EXPECT_EQ(bubbleOf(&warrior), "The dungeons below*ARE FULL OF LOOT");
    // The healer lives but is not active, and the warrior is dead, so no speaker qualifies. The
    // earlier bubble must not remain as currentSpeech, yet gem4 still activates its quest and
    // counts as in progress.
    warrior.dead = true;
    dialogue.show("gem4");
    EXPECT_EQ(dialogue.currentSpeech.lock(), nullptr);
    EXPECT_TRUE(quests.isActive("shop"));
    EXPECT_TRUE(dialogue.inProgress);
}

TEST_F(StoryTest, giveBoxesPutsSoulboundBoxesInTheBag) {
    harness.enterHub();
    // Adds up the amounts of all stacks with this id and turns the sum negative if one of them is
    // not soulbound. Four boxes with one unbound stack give -4 and fail the check for 4; no match
    // gives 0.
    auto count = [this](const std::string& id) {
        int amount = 0;
        bool soulbound = true;
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            // The empty test comes first, because an empty view has no item whose id could be
            // read.
            if (view->isEmpty() || view->data->value("id", "") != id) return;
            amount += view->data.amount();
            soulbound = soulbound && view->data.flag("soulbound");
        });
        return soulbound ? amount : -amount;
    };
    dialogue.action("giveBoxes");
    EXPECT_EQ(count("usable_master"), 1);
    EXPECT_EQ(count("usable_box"), 4);
    // Giving is not limited to once: a second call doubles both amounts, 1 to 2 and 4 to 8.
    dialogue.action("giveBoxes");
    EXPECT_EQ(count("usable_master"), 2);
    EXPECT_EQ(count("usable_box"), 8);
}

TEST_F(StoryTest, theActionsReachTheirPanels) {
    harness.enterHub();
    dialogue.action("hideParty");
    EXPECT_TRUE(player.party().hidden);
    dialogue.action("showParty");
    EXPECT_FALSE(player.party().hidden);
    dialogue.action("showGodHand");
    EXPECT_FALSE(player.gold().folded);
    // An unknown action has no expectation of its own; it has to pass without throwing and leave
    // the checks after it unaffected.
    dialogue.action("noSuchAction");
    dialogue.action("hideAll");
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    dialogue.action("showArea");
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

// The expected positions are absolute pixels for a 320 by 480 stage, hence the two assertions on
// the screen size before anything is compared.
TEST_F(StoryTest, theArrowFollowsTheLineOnThePortraitStage) {
    harness.enterHub();
    ASSERT_EQ(harness.game().screen->width, 320);
    ASSERT_EQ(harness.game().screen->height, 480);
    Tutorial& tutorial = *director.ui->tutorial;
    Image& arrow = *tutorial.arrow;
    struct Case {
        const char* label;
        bool folded;
        // bobX and bobY choose the axis of the swing: arrows pointing left or right swing along x,
        // those pointing down along y. The gold plate matters too: godHand2 points at 70, 32 when
        // folded and at 136, 51 when open.
        double x, y, bobX, bobY, rotation;
    };
    const Case cases[] = {
        {"equipment2", true, 166, 420, 0, 1, Tutorial::DOWN},  // over the bag icon
        {"party8", true, 285, 360, 0, 1, Tutorial::DOWN},
        {"combinator6", true, 285, 390, 0, 1, Tutorial::DOWN},
        {"combinator7", true, 285, 390, 0, 1, Tutorial::DOWN},
        {"rewardAd2", true, 235, 100, 1, 0, Tutorial::RIGHT},
        {"godHand2", true, 70, 32, 1, 0, Tutorial::LEFT},
        {"godHand2", false, 136, 51, 1, 0, Tutorial::LEFT},  // just right of the plate
        {"heaven2", true, 70, 30, 1, 0, Tutorial::LEFT},
        {"heaven3", false, 100, 60, 1, 0, Tutorial::LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.folded ? " folded" : " open"));
        player.gold().folded = c.folded;
        ASSERT_TRUE(director.dialogueManager->select(c.label));
        tutorial.update();
        // Read after update(), which moves the tick on, so this is the offset the arrow was just
        // placed with.
        double bob = tutorial.bob();
        EXPECT_TRUE(arrow.visible);
        EXPECT_DOUBLE_EQ(arrow.x, c.x + c.bobX * bob);
        EXPECT_DOUBLE_EQ(arrow.y, c.y + c.bobY * bob);
        EXPECT_DOUBLE_EQ(arrow.rotation, c.rotation);
    }
    // The cases above left the arrow visible, so these lines must actively hide it.
    for (const char* hidden : {"quickSlotAdded1", "intro", "dungeon4"}) {
        SCOPED_TRACE(hidden);
        director.dialogueManager->select(hidden);
        tutorial.update();
        EXPECT_FALSE(arrow.visible);
    }
    // "shop2" keeps the frame before.
    director.dialogueManager->select("party8");
    tutorial.update();
    // party8 swings along y, so its x stays at 285 and can be compared exactly after the switch to
    // shop2.
    double x = arrow.x;
    director.dialogueManager->select("shop2");
    tutorial.update();
    EXPECT_TRUE(arrow.visible);
    EXPECT_DOUBLE_EQ(arrow.x, x);
}

// With the bag closed, opened1 points at the bag icon (x 166). Once the bag is open the arrow
// moves to x 25 and climbs from y 320; y grows downwards, so climbing means a smaller y.
TEST_F(StoryTest, theDragArrowRisesFromTheBagsLeftEdgeWhileTheBagIsOpen) {
    harness.enterHub();
    Tutorial& tutorial = *director.ui->tutorial;
    Image& arrow = *tutorial.arrow;
    dialogue.select("opened1");
    tutorial.update();
    EXPECT_DOUBLE_EQ(arrow.x, 166);
    player.inventory().opened = true;
    // One update from tick 59 puts the arrow at the foot of its climb, which gives both lines the
    // same starting point. The 30 updates after it stay within one climb.
    tutorial.tick = 59;
    tutorial.update();
    EXPECT_DOUBLE_EQ(arrow.x, 25);
    EXPECT_DOUBLE_EQ(arrow.y, 320);
    EXPECT_DOUBLE_EQ(arrow.rotation, Tutorial::UP);
    double last = arrow.y;
    for (int i = 0; i < 30; ++i) {
        tutorial.update();
        EXPECT_LT(arrow.y, last);
        last = arrow.y;
    }
    // quickSlot2 climbs faster.
    dialogue.select("quickSlot2");
    tutorial.tick = 59;
    tutorial.update();
    for (int i = 0; i < 30; ++i) tutorial.update();
    // last still holds the height opened1 reached after 30 updates. quickSlot2 has to end more
    // than 60 pixels above it after as many.
    EXPECT_LT(arrow.y, last - 60);
}

// goEnd() has to lead to the dungeon in two situations: when the sanctuary quest opens its own
// lines, and when some other line is already open and stays open.
TEST_F(StoryTest, theSanctuaryGetsItsOpponentWhateverLineIsOpen) {
    harness.enterHub();
    // Its own chain fetches the opponent a few taps in.
    quests.add("sanctuary");
    director.goEnd();
    EXPECT_EQ(dialogue.currentLabel(), "sanctuary1");
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    tapOn();
    tapOn();
    EXPECT_EQ(dialogue.currentLabel(), "sanctuary3");
    harness.frames(3);  // the opponent's fetch answers
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);

    // A line of another chain left open does not strand the party.
    director.state = Director::STATE_HUB;
    dialogue.show("opened1");
    // Without a line in progress the second half would not test the blocked case.
    ASSERT_TRUE(dialogue.inProgress);
    director.goEnd();
    EXPECT_EQ(dialogue.currentLabel(), "opened1");
    harness.frames(3);
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
}

// The quest "equip" is in the list because gear is put on again during loading. If that counted as
// an event, the quest would be gone after the relaunch.
TEST_F(StoryTest, aLoadedSaveKeepsItsQuestsAndHearsNothingWhileLoading) {
    harness.enterHub();
    // Worn gear puts itself on again while the save loads.
    Equipment& gear = *player.roster().getHero("warrior")->equipment;
    ItemRecord sword(*harness.game().embed->items.findFirst({"id"}, {"weapon_sandy_common"}));
    ASSERT_TRUE(gear.equip(sword, *Equipment::slotToIndex("weapon")));
    // Loaded after the sword is equipped, so that equipping it here cannot change the list to be
    // saved.
    quests.load("equip*quickSlot*editParty");
    director.savedata->save();
    harness.relaunch();
    QuestManager& loaded = harness.director().player->quests();
    EXPECT_EQ(loaded.save(), "equip*quickSlot*editParty");
    EXPECT_EQ(harness.director().dialogueManager->currentLabel(), "loaded");
}
