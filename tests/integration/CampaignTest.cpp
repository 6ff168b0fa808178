// The whole game as a new player plays it, by taps, drags and key presses only: the consent
// panel, the story's opening, Sandy Caverns with the God Hand, its upgrade, the first gear
// and potions, the Goblin's Hideout once the Kraken falls, the Sanctuary and the first
// ascension with what it opens (the party editor, a third hero, dungeons 3 and 4); then,
// saved on the pause screen and relaunched, the returning player's keep. Pictures of each
// gate under
// QUILLMERE_KEEP_SHOTS (or the temporary folder's quillmere-campaign).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
#include "interface/DialogueManager.h"
#include "interface/DungeonSelect.h"
#include "interface/DungeonSelectItem.h"
#include "interface/Portrait.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextField.h"
#include "platform/storage/Storage.h"
#include "player/Combinator.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/PartyHeroPicture.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/WalletDrawer.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

constexpr int DUNGEON_DOOR_COLUMN = 14, DUNGEON_DOOR_ROW = 11;
constexpr int SANCTUARY_COLUMN = 14, SANCTUARY_ROW = 20;
// Raids a dungeon may take before the test gives up on it (a wipe sends the party home).
constexpr int RAIDS_A_DUNGEON = 6;
constexpr int FRAMES_A_RAID = 40000;

class Campaign : public ::testing::Test {
protected:
    GameHarness harness{false, 20261229, false};
    int framesPlayed = 0;
    std::string shots;

    void SetUp() override {
        const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS");
        shots = keep ? keep : (std::filesystem::temp_directory_path() / "quillmere-campaign").string();
        std::filesystem::create_directories(shots);
    }
    Director& director() { return harness.director(); }
    Player& player() { return *director().player; }
    LevelInfo& level() { return *director().levelManager->levelInfo; }
    DialogueManager& dialogue() { return *director().dialogueManager; }
    Confirm& confirm() { return *director().ui->confirm; }

    void frames(int count) {
        harness.frames(count);
        framesPlayed += count;
    }
    // The frames it ran count as played.
    bool runUntil(int limit, const std::function<bool()>& done) {
        int before = harness.framesRun;
        bool held = harness.runUntil(limit, done);
        framesPlayed += harness.framesRun - before;
        return held;
    }
    void shot(const std::string& name) {
        harness.runner->saveScreenshot(shots + "/campaign-" + name + ".png");
    }
    // The stage point at the middle of a picture, and whether it lies on the stage.
    static bool onStage(double x, double y) { return x >= 0 && x < 320 && y >= 0 && y < 480; }
    static bool centreOf(const DisplayObject& picture, double& x, double& y) {
        Point centre = GameHarness::centreOf(picture);
        x = centre.x;
        y = centre.y;
        return onStage(x, y);
    }
    void tapPicture(const DisplayObject& picture) {
        double x = 0, y = 0;
        ASSERT_TRUE(centreOf(picture, x, y)) << picture.name << " lies off the stage at " << x << ", " << y;
        harness.tap(x, y);
        frames(1);
    }
    std::vector<bool> savedBosses() {
        nlohmann::json save = harness.platform->storage().read(SaveData::RECORD_NAME);
        std::vector<bool> bosses;
        for (const auto& flag : save[SaveData::GAME_KEY]["bosses"]) bosses.push_back(flag.get<bool>());
        return bosses;
    }
    std::string panelText(int index) {
        for (const auto& item : director().ui->dungeonSelect->list)
            if (item->index == index) return item->smallTxt->text;
        return "?";
    }

    // ---- what a person does ----

    // A line that a tap moves on or closes gets its tap, after the line's cooldown, on an
    // empty spot of the world, clear of the open bag or party editor.
    bool readLine() {
        DialogueManager& lines = dialogue();
        if (!lines.inProgress || lines.cooldown > 0) return false;
        if (!lines.hasNext && !(lines.currentData && lines.currentData->value("canClose", false)))
            return false;
        harness.tap(160, player().inventory().opened ? 80 : player().party().opened ? 300 : 200);
        frames(1);
        return true;
    }
    // The yes/no questions: yes to the Sanctuary, no to buying the items kept, and the gift
    // notice closed.
    bool answerQuestion() {
        Confirm& question = confirm();
        if (question.hidden || question.holder->alpha < 0.9) return false;
        bool yes = question.text.find("SPEND") == std::string::npos;
        double x = 0, y = 0;
        centreOf(*question.bg, x, y);
        harness.tap(yes ? x - 60 : x + 60, y);
        frames(1);
        return true;
    }
    // A tap with the God Hand on the nearest monster in sight.
    bool strike() {
        for (const auto& monster : director().spriteManager->enemies) {
            if (!monster || monster->dead || !monster->image || !monster->image->visible) continue;
            double x = 0, y = 0;
            if (!centreOf(*monster->image, x, y) || y > 380 || y < 40) continue;
            harness.tap(x, y);
            frames(1);
            return true;
        }
        return false;
    }
    // The tap-power level, bought whenever the gold allows.
    bool upgradeHand() {
        GodHandUI& hand = player().godHandUI();
        if (player().gold().amount < hand.cost || !hand.holder->visible) return false;
        if (player().gold().folded) {
            tapPicture(*player().gold().drawer->foldBtn);
            frames(20);
        }
        int before = hand.level;
        tapPicture(*hand.bg);
        frames(2);
        return hand.level > before;
    }
    double priceOf(const ItemRecord& record) { return record.isEmpty() ? -1 : record.numberOr("price", 0); }
    // Gear worth more than what a hero wears in its slot goes onto that hero; potions go into
    // the empty quick slots. The bag opens for it and closes again.
    void sortTheBag() {
        Inventory& bag = player().inventory();
        if (!bag.icon->visible) return;
        std::vector<std::shared_ptr<ItemUI>> gear, potions;
        bag.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!view || view->isEmpty()) return;
            (view->data.isConsumable() ? potions : gear).push_back(view);
        });
        std::vector<Hero*> party;
        for (const auto& hero : player().heroes)
            if (hero->active && hero->portrait) party.push_back(hero.get());
        std::vector<std::pair<std::shared_ptr<ItemUI>, Hero*>> moves;
        for (const auto& view : gear)
            for (Hero* hero : party) {
                bool better = false;
                for (const char* slot : Equipment::SLOTS) {
                    if (!Equipment::accepts(view->data, slot)) continue;
                    auto worn = hero->equipment->worn(slot);
                    if (!worn || priceOf(*worn) < priceOf(view->data)) better = true;
                }
                if (better) {
                    moves.emplace_back(view, hero);
                    break;
                }
            }
        QuickSlots& slots = player().quickSlots();
        bool slotFree = false;
        slots.array.forEach(
            [&](int, int, const std::shared_ptr<ItemUI>& view) { slotFree |= !view || view->isEmpty(); });
        if (moves.empty() && (potions.empty() || !slots.holder->visible || !slotFree)) return;
        if (!bag.opened) {
            tapPicture(*bag.icon);
            frames(20);
        }
        for (auto& [view, hero] : moves) {
            if (!view->image) continue;
            harness.dragFrom(*view->image, 100, dynamic_cast<Portrait&>(*hero->portrait).y);
            frames(5);
        }
        if (slots.holder->visible) {
            for (const auto& potion : potions) {
                std::shared_ptr<ItemUI> free;
                slots.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
                    if (!free && view && view->isEmpty()) free = view;
                });
                if (!free || !potion->image) break;
                double x = 0, y = 0;
                centreOf(*free->image, x, y);
                harness.dragFrom(*potion->image, x, y);
                frames(5);
            }
        }
        if (bag.opened) {
            tapPicture(*bag.icon);
            frames(20);
        }
    }
    // One step of a person watching the raid: read, answer, upgrade, sort, strike.
    // A line that waits for something done (the bag opened, gear worn, a potion slotted, the
    // hand upgraded) is followed as the arrow shows.
    void watch() {
        if (readLine() || answerQuestion()) return;
        if (director().state == Director::STATE_DUNGEON) {
            if (upgradeHand()) return;
            if (dialogue().inProgress || framesPlayed % 200 == 0) sortTheBag();
            if (!dialogue().inProgress) strike();
        }
        frames(5);
    }

    // A picture shows when it and its parents are visible and not faded out.
    static bool shown(const DisplayObject& picture) {
        for (const DisplayObject* at = &picture; at; at = at->parent)
            if (!at->visible || at->alpha < 0.5) return false;
        return true;
    }
    // The party editor as its lines ask: opened from its icon, a hero of the reached levels
    // dragged from the bottom row into the top row's slot of a hero still locked, closed.
    bool editParty() {
        Party& party = player().party();
        std::string line = dialogue().currentLabel();
        if (line == "party8" && !party.opened) {
            tapPicture(*party.icon);
            frames(30);
            return true;
        }
        if (line != "partyOpened1" || !party.opened) return false;
        PartyHeroPicture* locked = nullptr;
        PartyHeroPicture* waiting = nullptr;
        for (auto& [id, picture] : party.map) {
            if (picture->slot.second == 0 && !picture->unlocked()) locked = picture.get();
            if (picture->slot.second == 1 && picture->unlocked() && !waiting) waiting = picture.get();
        }
        if (!locked || !waiting) return false;
        double x = 0, y = 0;
        centreOf(*locked->holder, x, y);
        harness.dragFrom(*waiting->holder, x, y);
        frames(20);
        return true;
    }

    // The pause button, SAVE, and a quit: the game starts again on its save folder and the
    // title's PLAY brings the player back into the keep.
    void savePauseAndRelaunch() {
        harness.tap(300, 15);
        ASSERT_TRUE(runUntil(60, [&] { return director().state == Director::STATE_PAUSE; }));
        frames(20);
        tapPicture(*director().ui->titleAndPause->saveBtn);
        frames(10);
        harness.relaunch();
        frames(60);
        harness.tapPlay();
        ASSERT_TRUE(runUntil(600, [&] { return director().state == Director::STATE_HUB; }));
        settleInTheKeep();
    }

    // ---- the keep ----

    // Back in the keep: the raid summary closed by a tap, the lines read, the bag sorted.
    void settleInTheKeep() {
        ASSERT_TRUE(runUntil(600, [&] { return director().state == Director::STATE_HUB; }));
        frames(60);
        for (int i = 0; i < 2000 && (dialogue().inProgress || !confirm().hidden); ++i) {
            if (!readLine() && !answerQuestion() && !editParty()) frames(5);
        }
        if (player().party().opened) {
            tapPicture(*player().party().icon);
            frames(30);
        }
        if (!player().battlelog().hidden) {
            tapPicture(*player().battlelog().bg);
            frames(20);
        }
        sortTheBag();
        upgradeHand();
    }
    TileEntity& door(int column, int row) {
        TileEntity* cell = director().tileManager->getTileAt(column, row);
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    // The dungeon door's bubble, the walk, the panel.
    void openThePanel() {
        TileEntity& cell = door(DUNGEON_DOOR_COLUMN, DUNGEON_DOOR_ROW);
        ASSERT_TRUE(runUntil(300, [&] { return cell.hasLinkedSpeech(); }))
            << "no bubble on the door; line " << dialogue().currentLabel()
            << (dialogue().inProgress ? " running" : "") << (dialogue().hasNext ? " with a next" : "")
            << ", cooldown " << dialogue().cooldown;
        ASSERT_NO_FATAL_FAILURE(tapPicture(*cell.image));
        DungeonSelect& panel = *director().ui->dungeonSelect;
        ASSERT_TRUE(runUntil(900, [&] { return panel.opened && panel.holder->alpha > 0.9; }))
            << "the panel never opened";
    }
    // Raids the dungeon from the keep until its boss is cleared; false when it was not.
    bool clearDungeon(int index) {
        for (int raid = 0; raid < RAIDS_A_DUNGEON; ++raid) {
            if (!director().ui->dungeonSelect->opened) openThePanel();
            if (testing::Test::HasFatalFailure()) return false;
            for (const auto& item : director().ui->dungeonSelect->list)
                if (item->index == index) tapPicture(*item->holder);
            if (!runUntil(300, [&] { return director().state == Director::STATE_DUNGEON; })) return false;
            int start = framesPlayed;
            while (director().state != Director::STATE_HUB && framesPlayed - start < FRAMES_A_RAID) watch();
            std::cout << "[campaign] dungeon " << index << " raid " << raid + 1 << ": "
                      << (player().bossCleared(index) ? "cleared" : "lost") << " on floor "
                      << level().currentFloor << " after " << framesPlayed - start
                      << " frames, warrior level " << player().heroes[0]->level << ", hand level "
                      << player().godHandUI().level << ", line " << dialogue().currentLabel() << "\n";
            if (!player().bossCleared(index))
                shot("lost-" + std::to_string(index) + "-" + std::to_string(raid));
            settleInTheKeep();
            if (player().bossCleared(index)) return true;
        }
        return false;
    }
    // The Sanctuary door, its two questions, the fight, and the keep at the new level.
    void ascend(int toLevel) {
        TileEntity& cell = door(SANCTUARY_COLUMN, SANCTUARY_ROW);
        ASSERT_TRUE(runUntil(300, [&] { return cell.hasLinkedSpeech(); }));
        ASSERT_FALSE(cell.locked) << "the Sanctuary is still locked";
        ASSERT_NO_FATAL_FAILURE(tapPicture(*cell.image));
        ASSERT_TRUE(runUntil(30, [&] { return !confirm().hidden; }));
        EXPECT_EQ(confirm().text, "ARE YOU SURE? ENTERING SANCTUARY WILL MAKE YOU ASCEND");
        frames(10);
        answerQuestion();
        ASSERT_TRUE(runUntil(30, [&] { return !confirm().hidden && confirm().holder->alpha > 0.9; }));
        frames(10);
        answerQuestion();
        ASSERT_TRUE(runUntil(300, [&] { return level().dungeonId() == "end"; }));
        frames(60);
        shot(std::to_string(toLevel) + "-sanctuary");
        for (int i = 0; i < FRAMES_A_RAID && player().resetLevel < toLevel; i += 5) watch();
        ASSERT_EQ(player().resetLevel, toLevel) << "the Sanctuary was not won";
        settleInTheKeep();
    }
};

}  // namespace

TEST_F(Campaign, aNewPlayerClearsBothFirstDungeonsAscendsAndReturns) {
    auto started = std::chrono::steady_clock::now();
    // The title: consent, then PLAY.
    frames(60);
    shot("0-title");
    harness.tap(60, 345);
    frames(5);
    harness.tap(200, 335);
    frames(15);
    harness.tapPlay();
    ASSERT_TRUE(runUntil(600, [&] { return director().state == Director::STATE_WAIT; }));
    // The story's opening in the dimmed keep.
    for (int i = 0; i < 200 && director().state != Director::STATE_HUB; ++i)
        if (!readLine()) frames(5);
    ASSERT_EQ(director().state, Director::STATE_HUB);
    frames(60);
    shot("0-keep");

    // Ascension level 0: Sandy Caverns, then the Goblin's Hideout opens.
    openThePanel();
    EXPECT_EQ(panelText(0), "UNLOCKED");
    EXPECT_EQ(panelText(1), "CLEAR SANDY CAVERNS FIRST");
    ASSERT_TRUE(clearDungeon(0)) << "Sandy Caverns was not cleared";
    EXPECT_EQ(savedBosses(), (std::vector<bool>{true, false, false, false, false, false}));
    openThePanel();
    EXPECT_EQ(panelText(0), "CLEARED!");
    EXPECT_EQ(panelText(1), "UNLOCKED");
    shot("1-hideout-open");
    ASSERT_TRUE(clearDungeon(1)) << "the Goblin's Hideout was not cleared";
    EXPECT_EQ(savedBosses(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_FALSE(shown(*player().party().icon)) << "no party editor before the first ascension";
    shot("2-level0-cleared");

    // The Sanctuary: ascension level 1 opens the party editor and dungeons 3 and 4.
    ASSERT_NO_FATAL_FAILURE(ascend(1));
    EXPECT_EQ(savedBosses(), std::vector<bool>(6, false));
    EXPECT_TRUE(shown(*player().party().icon));
    EXPECT_FALSE(shown(*player().combinator().icon));
    EXPECT_EQ(player().party().save().substr(0, 22), "warrior*healer*archer*")
        << "the archer joins the fight";
    openThePanel();
    EXPECT_EQ(panelText(2), "UNLOCKED");
    EXPECT_EQ(panelText(3), "UNLOCKED");
    EXPECT_EQ(panelText(4), "REQUIRES ASCENSION LEVEL 2");
    shot("3-level1-panel");

    // Saved from the pause screen, quit, and relaunched as a returning player: the keep of
    // level 1 with the archer in the party. The bosses of level 1 outlast a party of this
    // strength by far (the Kraken of level 1 has some 2.7M life), so the raids stop here.
    ASSERT_NO_FATAL_FAILURE(savePauseAndRelaunch());
    EXPECT_EQ(player().resetLevel, 1);
    EXPECT_EQ(savedBosses(), std::vector<bool>(6, false));
    EXPECT_TRUE(player().heroes[2]->active) << "the archer still fights";
    EXPECT_TRUE(shown(*player().party().icon));
    EXPECT_FALSE(shown(*player().combinator().icon)) << "the combinator waits for level 2";
    openThePanel();
    EXPECT_EQ(panelText(0), "UNLOCKED");
    EXPECT_EQ(panelText(3), "UNLOCKED");
    EXPECT_EQ(panelText(5), "REQUIRES ASCENSION LEVEL 2");
    shot("4-returning");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[campaign] " << framesPlayed << " frames in " << seconds << " s\n";
}
