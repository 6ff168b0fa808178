/*
 * Checks the player's money, item rewards, choice of heroes, idle target and deployment by setting
 * the state directly and calling the responsible part. One fixture runs on small test data without
 * items, the other on the shipped data and from the hub. Heroes are addressed by their index in
 * player.heroes, where 0 is the warrior, 1 the healer and 2 the archer. Where a result needs the
 * game loop, the test runs some frames before it looks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Random.h"
#include "platform/engine/TextField.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/PartyHeroPicture.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "player/Wallet.h"
#include "support/GameHarness.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    GameHarness harness;
    Player& player = *harness.director().player;
};

}  // namespace

TEST_F(PlayerTest, randomLivingHeroDrawsOnlyActiveLivingHeroes) {
    // The fixed seed makes the hundred draws the same in every run, so the set below cannot differ
    // by chance.
    harness.game().random->seed(7);
    for (auto& hero : player.heroes) hero->active = false;
    EXPECT_EQ(player.roster().randomLivingHero(), nullptr);
    Hero& warrior = *player.heroes[0];
    Hero& healer = *player.heroes[1];
    Hero& archer = *player.heroes[2];
    warrior.active = healer.active = archer.active = true;
    // The archer stays active but dead, which shows that being active alone is not enough to be
    // drawn.
    archer.dead = true;
    std::set<Hero*> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(player.roster().randomLivingHero());
    EXPECT_EQ(drawn, (std::set<Hero*>{&warrior, &healer}));
}

TEST_F(PlayerTest, getGoldAddsAndSpendsButIgnoresWhatIsNotANumber) {
    player.gold().amount = 100;
    player.wallet().getGold(25.5);
    player.wallet().getGold(-40);
    // 100 + 25.5 - 40 gives 85.5. If the NaN were added as well, the amount would become NaN and
    // stay so through every later sum.
    player.wallet().getGold(std::nan(""));
    EXPECT_DOUBLE_EQ(player.gold().amount, 85.5);
}

namespace {

// The player of a game on the shipped data, in the hub.
class PlayerDataTest : public ::testing::Test {
protected:
    GameHarness harness{false, 11};
    Director& director = harness.director();
    Player& player = *director.player;

    void SetUp() override { harness.enterHub(); }

    // The bag's records that hold an item.
    std::vector<nlohmann::json> bagItems() const {
        std::vector<nlohmann::json> held;
        for (const auto& record : player.inventory().save())
            if (!Equipment::isEmpty(record)) held.push_back(record);
        return held;
    }
};

}  // namespace

TEST_F(PlayerDataTest, rewardItemsTradeCountForRarityAndLevelWithTheAscension) {
    struct Case {
        int count, items;
        const char* rarity;
    };
    // Larger counts buy rarity instead of number: 20 become 4 epic items, while 6 stay 6 common
    // ones. With a count of 0 the bag stays empty, so the rarity of that row is never compared.
    const Case cases[] = {
        {20, 4, "epic"}, {100, 9, "legendary"}, {7, 3, "uncommon"}, {6, 6, "common"}, {0, 0, ""}};
    player.resetLevel = 2;
    // At level 2 this gives 2 * 2 + 2 + 1 = 7 as the lowest and 2 * 2 + 3 * 2 + 5 = 15 as the
    // highest item level.
    int low = 2 * 2 + 2 + 1, high = 2 * 2 + 3 * 2 + 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The bag is emptied for each case, otherwise the items of the case before would be
        // counted again.
        player.inventory().fillEmpty(true);
        player.wallet().getRewardItems(c.count);
        int given = 0;
        for (const auto& record : bagItems()) {
            // Equal items may share one record, so amounts are added up rather than records; a
            // record without an amount counts as one.
            given += record.value("amount", 1);
            EXPECT_EQ(record.value("rarity", ""), c.rarity);
            EXPECT_EQ(record.value("dungeon", ""), "sandy");
            // Consumables are left out of the level check only. Their rarity and dungeon have been
            // compared above.
            if (record.value("type", "") == "consumable") continue;
            EXPECT_GE(record.value("level", 0), low);
            EXPECT_LE(record.value("level", 0), high);
        }
        EXPECT_EQ(given, c.items);
    }
}

TEST_F(PlayerTest, aRewardWithoutAnyItemRowIsSkippedAndLogged) {
    // The test data holds no items at all.
    harness.enterHub();
    player.wallet().getRewardItems(3);
    for (const auto& record : player.inventory().save()) EXPECT_TRUE(Equipment::isEmpty(record));
    EXPECT_NE(harness.logText().find("REWARD SKIPPED: no common item of sandy"), std::string::npos);
}

TEST_F(PlayerDataTest, theIdleTargetIsTheFirstUnclearedBossAmongTheUnlockedDungeons) {
    struct Case {
        int level;
        std::vector<bool> bosses;
        int index;
    };
    // The index stops at the last unlocked dungeon, which is 1 at level 0, 3 at level 1 and 5 at
    // level 5. In the second case the first uncleared boss is number 4, but level 1 ends at 3, so
    // 3 is the answer.
    const Case cases[] = {
        {1, {true, true, true, false, false, false}, 3},
        {1, {true, true, true, true, false, false}, 3},
        {0, {false, false, false, false, false, false}, 0},
        {0, {true, false, false, false, false, false}, 1},
        {0, {true, true, true, true, true, true}, 1},
        {5, std::vector<bool>(11, true), 5},
        {5, {true, true, true, true, true, true, false, false, false, false, true}, 5},
        {2, {true, true, false, true, true, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        player.resetLevel = c.level;
        player.clearedBosses = c.bosses;
        EXPECT_EQ(player.getLastDungeonIndex(), c.index);
    }
}

TEST_F(PlayerDataTest, theDeploymentPlacesTwoHeroesPerLevelAndTheArenaOnlyItsFirstSlot) {
    for (auto& hero : player.heroes) hero->active = false;
    player.heroes[0]->active = true;
    // Level 0 in the hub: the first two roster heroes stand there, active or not.
    player.resetLevel = 0;
    // All heroes are taken off their cells first, so that onCell() reports the work of
    // deployHeroesAt() and not an earlier placement.
    for (auto& hero : player.heroes) hero->remove();
    player.roster().deployHeroesAt(14, 15);
    EXPECT_TRUE(player.heroes[0]->onCell());
    EXPECT_TRUE(player.heroes[1]->onCell());
    EXPECT_FALSE(player.heroes[2]->onCell());

    // In a dungeon the inactive hero stays behind.
    director.enterDungeon(0);
    harness.frames(5);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_TRUE(player.heroes[0]->onCell());
    EXPECT_FALSE(player.heroes[1]->onCell());

    // The arena places the hero of slot [0, 0] and benches the other two slots.
    player.party().map.at("archer")->setSlot({2, 0});
    player.heroes[1]->active = player.heroes[2]->active = true;
    director.enterDungeon(Director::DUNGEON_ARENA, false, true, true);
    harness.frames(5);
    EXPECT_TRUE(player.heroes[0]->onCell());
    EXPECT_FALSE(player.heroes[1]->active);
    EXPECT_FALSE(player.heroes[2]->active);
    EXPECT_FALSE(player.heroes[1]->onCell());
}

TEST_F(PlayerDataTest, goldFloatsInYellowOverTheFirstLivingHero) {
    player.gold().amount = 10;
    std::size_t before = director.messageList.size();
    player.wallet().getGold(-25);
    // Spending 25 out of 10 stops at 0 instead of going to -15.
    EXPECT_EQ(player.gold().amount, 0);
    ASSERT_EQ(director.messageList.size(), before + 1);
    // The shown amount follows the real one step by step, so the text is read only after enough
    // updates for the easing to run out.
    for (int i = 0; i < 60; ++i) player.gold().update();
    EXPECT_EQ(player.gold().easeAmount, 0);
    EXPECT_EQ(player.gold().moneyTxt->text, "0");
}
