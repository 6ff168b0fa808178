// What the world asks of the player's side, in a whole game on the shipped data: a boss
// clear, a gem and the omen ring each reach the player; experience levels the heroes and
// shows in the raid summary; the keep after a raid is framed so its door can be tapped.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/Item.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "base/NumberText.h"
#include "base/PlayerStats.h"
#include "interface/Battlelog.h"
#include "interface/DungeonSelect.h"
#include "interface/DungeonSelectItem.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/TextField.h"
#include "platform/storage/Storage.h"
#include "player/Gems.h"
#include "player/HubWalk.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/RaidFlow.h"
#include "player/Roster.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

using nlohmann::json;

namespace {

// The harness is declared first because the references below are initialised from it in
// declaration order, and they stay good just as long as it lives.
class WorldCalls : public ::testing::Test {
protected:
    GameHarness harness{false, 31};
    Director& director = harness.director();
    Player& player = *director.player;
    LevelInfo& level = *director.levelManager->levelInfo;

    // A failed ASSERT in a helper leaves only the helper, so the tests wrap this call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The dungeon state is waited for, up to 600 frames,
    // and ten more frames run before a test goes on.
    void intoDungeon(int index) {
        harness.enterHub();
        ASSERT_EQ(director.state, Director::STATE_HUB);
        director.enterDungeon(index);
        ASSERT_TRUE(harness.runUntil(600, [&] { return director.state == Director::STATE_DUNGEON; }));
        harness.frames(10);
    }
    // Returns a copy of the shipped row, so a test can change fields in it without touching the
    // table the game reads. The search result is dereferenced unchecked, so the id must name an
    // existing item.
    json row(const std::string& id) { return *harness.game().embed->items.findFirst({"id"}, {id}); }
    Hero& warrior() { return *player.heroes[0]; }
    // The record lies on the warrior's cell and he picks it up.
    void pickUp(const json& record) {
        // Making the item on the warrior's own cell and calling the pick-up directly leaves out
        // walking and waiting: no frame passes between the two steps.
        director.spriteManager->make<Item>(record, warrior().posX, warrior().posY);
        warrior().pickUpItemAt(warrior().posX, warrior().posY);
    }
    std::string panelText(int index) {
        // An index without a button falls through to "?", so a comparison fails with readable text
        // instead of reading a missing item.
        for (const auto& item : director.ui->dungeonSelect->list)
            if (item->index == index) return item->smallTxt->text;
        return "?";
    }
};

}  // namespace

TEST_F(WorldCalls, theBossesSoulboundDropClearsItsDungeonAndOpensTheNextOnThePanel) {
    ASSERT_NO_FATAL_FAILURE(intoDungeon(0));
    // The flag is set by hand, which spares the test from playing down to a boss floor.
    level.bossFloor = true;
    json drop = row("weapon_sandy_legendary");
    drop["soulbound"] = true;
    drop["charges"] = 1;
    pickUp(drop);
    EXPECT_TRUE(player.bossCleared(0));
    // A second soulbound pick-up keeps the clear.
    pickUp(drop);
    // Comparing the whole list, not just entry 0, shows that the second pick-up neither set
    // another flag nor lengthened the list.
    EXPECT_EQ(player.clearedBosses, (std::vector<bool>{true, false, false, false, false, false}));

    director.goBase();
    ASSERT_TRUE(harness.runUntil(600, [&] { return director.state == Director::STATE_HUB; }));
    // The save is read back from the platform's storage, so the check covers what was written and
    // not just what the player object holds in memory.
    director.savedata->save();
    json save = harness.platform->storage().read(SaveData::RECORD_NAME);
    EXPECT_EQ(save[SaveData::GAME_KEY]["bosses"], json({true, false, false, false, false, false}));
    director.ui->openDungeonPanel();
    harness.frames(5);
    EXPECT_EQ(panelText(0), "CLEARED!");
    // Dungeon 1 opens through the clear of dungeon 0; without it, at ascension level 0, its line
    // would ask for Sandy Caverns first.
    EXPECT_EQ(panelText(1), "UNLOCKED");
}

TEST_F(WorldCalls, bossFlagsGrowForTheLaterDungeonsAndALoadedListIsReadForWhatItCanUse) {
    harness.enterHub();
    // Flag 10 needs eleven entries, so the list has to grow. The entries filled in on the way must
    // be false, which the check of index 6 covers.
    player.clearBoss(10);
    EXPECT_EQ(player.clearedBosses.size(), 11u);
    EXPECT_TRUE(player.bossCleared(10));
    EXPECT_FALSE(player.bossCleared(6));
    player.clearBoss(99);  // no dungeon has that number
    EXPECT_EQ(player.clearedBosses.size(), 11u);

    struct Case {
        json list;
        std::vector<bool> read;
    };
    // A short list is padded with false to six entries. An entry that is not a boolean, such as
    // "yes", counts as false while its neighbours are still read. A list of forty is cut to
    // BOSS_FLAGS.
    const Case cases[] = {
        {json::array({true}), {true, false, false, false, false, false}},
        {json::array({true, "yes", false, true, false, false}), {true, false, false, true, false, false}},
        {json(std::vector<bool>(40, true)), std::vector<bool>(Player::BOSS_FLAGS, true)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.list.dump());
        player.loadBosses(each.list);
        EXPECT_EQ(player.clearedBosses, each.read);
    }
}

TEST_F(WorldCalls, aGemPickedUpOnAFloorRaisesTheBalanceByTheGrant) {
    ASSERT_NO_FATAL_FAILURE(intoDungeon(0));
    // A value that differs from itself is NaN, so this waits until the balance is a real number.
    // Without the wait, the later comparison with the old amount would be true at once, and the
    // sum would mean nothing.
    ASSERT_TRUE(harness.runUntil(120, [&] { return player.gems().amount == player.gems().amount; }));
    double before = player.gems().amount;
    pickUp(row("gem"));
    // The grant may take some frames to reach the balance, so a change is awaited first and its
    // exact size is checked afterwards.
    ASSERT_TRUE(harness.runUntil(30, [&] { return player.gems().amount != before; }));
    EXPECT_DOUBLE_EQ(player.gems().amount, before + Hero::GEM_GRANT);
}

TEST_F(WorldCalls, theOmenRingDrinksTheTopLeftQuickSlotOnTheNextFloor) {
    ASSERT_NO_FATAL_FAILURE(intoDungeon(0));
    ASSERT_TRUE(warrior().equipment->autoEquip(row("ring_omen")));
    QuickSlots& slots = player.quickSlots();
    slots.addData(ItemRecord(row("usable_potion")));
    ASSERT_EQ(slots.array.at(0, 0)->data.text("id"), "usable_potion");
    // From a quarter of full life, ending above a half shows that the potion took effect; an
    // emptied slot alone would not prove that.
    warrior().life = warrior().lifeMax / 4;
    director.nextFloor();
    ASSERT_TRUE(harness.runUntil(300, [&] { return level.currentFloor == 2; }));
    EXPECT_TRUE(slots.array.at(0, 0)->isEmpty());
    EXPECT_GT(warrior().life, warrior().lifeMax / 2);
}

TEST_F(WorldCalls, experienceLevelsTheHeroesAndTheKillsOfARaidShowInItsSummary) {
    ASSERT_NO_FATAL_FAILURE(intoDungeon(1));
    ASSERT_EQ(warrior().level, 1);
    player.roster().getExperience(1000);
    EXPECT_GT(warrior().level, 1) << "1000 passes the first threshold of 20.5";
    EXPECT_GT(player.heroes[1]->level, 1);
    // What is left over may not exceed the threshold of the level reached, level * level * 0.5 +
    // 20: that is 20.5 at level 1, 22 at level 2 and 70 at level 10. A large grant must therefore
    // not stay piled up above it.
    EXPECT_LE(warrior().experience, warrior().level * warrior().level * 0.5 + 20);

    // Whatever was counted before this point is dropped, so the total holds just the three kills
    // below.
    player.stats().raidExperience = 0;
    double expected = 0;
    int kills = 0;
    // The loop walks a snapshot, so a death that changes the live list cannot disturb the
    // iteration.
    for (const auto& actor : director.spriteManager->enemies.snapshot()) {
        auto monster = std::dynamic_pointer_cast<Enemy>(actor);
        // Actors that are not enemies, those already dead and those after the third kill are
        // passed over. The ASSERT below fails if the floor held fewer than three.
        if (!monster || monster->dead || kills == 3) continue;
        // Each kill is truncated before it is added. For a whole level the formula comes to level
        // + 3: level 1 gives (0.5 + 1.5) * 2 = 4 and level 4 gives 7. It is worked out before die,
        // while the monster is untouched.
        expected += std::trunc((monster->level * 0.5 + 1.5) * 2);
        monster->die(nullptr);
        ++kills;
    }
    ASSERT_EQ(kills, 3);
    EXPECT_DOUBLE_EQ(player.stats().raidExperience, expected);
    director.goBase();
    ASSERT_TRUE(harness.runUntil(600, [&] { return director.state == Director::STATE_HUB; }));
    harness.frames(5);
    ASSERT_FALSE(player.battlelog().hidden);
    // The expected text goes through the same number formatter, so this checks which number is
    // shown and not how it is shortened.
    EXPECT_EQ(player.battlelog().experienceTxt->text, NumberText::ezNum(expected));
}

namespace {

// The keep after a raid that ended either way: the dungeon door on the stage, and a tap on
// its bubble starts the walk to it.
class KeepAfterARaid : public WorldCalls, public ::testing::WithParamInterface<bool> {};

}  // namespace

// With true the party goes home through goBase; with false all heroes are struck down and the raid
// flow is told. From there on both runs must meet the same checks.
TEST_P(KeepAfterARaid, framesTheDoorSoItsBubbleCanBeTapped) {
    bool cleared = GetParam();
    ASSERT_NO_FATAL_FAILURE(intoDungeon(0));
    harness.frames(120);
    if (cleared) {
        director.goBase();
    } else {
        // Every hero loses his life, but dead is copied from active, so a hero who is not in the
        // party is not marked as dead.
        for (const auto& hero : player.heroes) hero->life = 0, hero->dead = hero->active;
        player.raidFlow().everybodyDead();
    }
    ASSERT_TRUE(harness.runUntil(900, [&] { return director.state == Director::STATE_HUB; }));
    harness.frames(5);
    // The summary is closed first if it came up, because the keep's bubbles return when it goes.
    // The wait for the door's speech below relies on that.
    if (!player.battlelog().hidden) harness.tapOn(*player.battlelog().bg);
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(harness.runUntil(300, [&] { return door->hasLinkedSpeech(); }));
    Rect cell = door->image->getBounds(nullptr);
    // The whole cell has to lie between 0 and 480, top and bottom edge alike, or a player could
    // not reach the door.
    EXPECT_GE(cell.y, 0) << "the door lies off the top of the stage";
    EXPECT_LE(cell.y + cell.height, 480);
    // The door holds its speech weakly; the locked pointer keeps the bubble alive through the
    // thirty frames until it is tapped.
    auto bubble = door->linkedSpeech.lock();
    ASSERT_TRUE(bubble);
    harness.frames(30);
    harness.tapOn(*bubble->holder);
    EXPECT_TRUE(player.hubWalk().targetPos.has_value()) << "the tap on the bubble did not start the walk";
}

// Bool() yields false and true, and the lambda turns them into the test name endings "wiped" and
// "cleared".
INSTANTIATE_TEST_SUITE_P(ClearedOrWiped, KeepAfterARaid, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "cleared" : "wiped"; });
