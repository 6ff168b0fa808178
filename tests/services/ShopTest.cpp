// The gem shop: its slots, their labels, prices and locks, the box draws, the questions a touch
// asks and the purchase that follows the back end's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/Observer.h"
#include "base/Random.h"
#include "interface/Confirm.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Gems.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "services/ShopItem.h"
#include "services/ShopStock.h"
#include "support/GameHarness.h"

namespace {

// Keeps the names of the game events it hears.
struct EventLog : GameEventListener {
    std::vector<std::string> names;
    void event(const std::string& type, const EventArgs*) override { names.push_back(type); }
    // Counts exact names. The cast brings the signed difference type of std::count down to the int
    // that the tests compare with.
    int count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

// Members are built in the order written: the references to the director, player and shop come
// from the harness, so it has to stand above them. They go in the reverse order, which keeps the
// listener alive until the game is gone.
class ShopTest : public ::testing::Test {
protected:
    EventLog events;  // outlives the game it listens to
    GameHarness harness{false, 25};
    Director& director = harness.director();
    Player& player = *director.player;
    Shop& shop = player.shop();

    // The cast is unchecked and holds only as long as the harness runs on the scripted back end.
    ScriptedBackend& backend() { return static_cast<ScriptedBackend&>(harness.platform->backend()); }

    // In the hub at the ascension level with that many gems (held by the back end and shown),
    // the stock drawn for it, the shop open.
    void openAt(int level, double gems) {
        // The level has to be set before createItems(), because labels, locks and box levels are
        // worked out from it when the slots are built. A later change of level needs another
        // createItems() to show.
        harness.enterHub();
        player.resetLevel = level;
        setGems(gems);
        shop.createItems();
        shop.show();
        shop.open();
        harness.frames(10);
    }

    // Sets both balances: the back end's decides whether a spend succeeds, the player's decides
    // whether a touch asks at all. The back end holds whole gems, so a fraction is cut off there.
    void setGems(double gems) {
        backend().setGems(harness.game().apis->backendId, static_cast<int64_t>(gems));
        player.gems().setAmount(gems);
    }

    // Looks the slot up at each call. A purchase builds its slot anew, so a reference kept from
    // before must not be used after it. The slot has to exist, as the pointer is not checked.
    ShopItem& slot(int index) { return *shop.slot(index); }

    // The extra frame lets the game act on the tap before a test looks at the question.
    void touchSlot(int index) {
        harness.tapOn(*slot(index).box);
        harness.frames(1);
    }

    // Adds up the amounts and not the cells, so one stack of three counts as 3.
    int bagCount(const std::string& id) {
        int count = 0;
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!view->isEmpty() && view->data.text("id") == id) count += view->data.amount();
        });
        return count;
    }

    // Tells whether a cloud save has been requested at any time since the back end began its list.
    bool cloudWritten() {
        auto& requests = backend().requests;
        return std::find(requests.begin(), requests.end(), "updatePlayerData") != requests.end();
    }
};

TEST_F(ShopTest, theEightSlotsShowTheirLabelsPricesAndLocksByAscensionLevel) {
    struct Case {
        int level;
        bool perk;
        const char* keepLabel;
        const char* ascendLabel;
    };
    // The levels sit on the locks' edges: the item keeper opens at level 1 and the ascension at
    // level 3. Owning the perk locks the keeper again, so slot 6 is closed both below level 1 and
    // once it is bought.
    const Case cases[] = {
        {0, false, "UNLOCK IN ASCENSION 1", "UNLOCK IN ASCENSION 3"},
        {1, false, "KEEP ALL ITEMS ON ASCENSION", "UNLOCK IN ASCENSION 3"},
        {3, true, "ALREADY OWNED", "ASCEND NOW"},
    };
    // Prices do not depend on the level. From the last entry, 15000 is shortened to 15K, while
    // 9000 is written out.
    const char* prices[] = {"9000 GEMS", "8500 GEMS", "7000 GEMS", "5000 GEMS",
                            "1200 GEMS", "4000 GEMS", "5000 GEMS", "15K GEMS"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        player.resetLevel = c.level;
        player.ascendSoul = c.perk;
        shop.createItems();
        ASSERT_EQ(shop.itemList.size(), 8u);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(slot(i).priceTxt->text, prices[i]);
        EXPECT_EQ(slot(0).label, "LEGENDARY TIER EQUIPMENT BOX");
        EXPECT_EQ(slot(3).label, "COMMON TIER EQUIPMENT BOX");
        EXPECT_EQ(slot(4).label, "CHARGE STONE");
        EXPECT_EQ(slot(5).label, "SOUL STONE");
        EXPECT_EQ(slot(6).label, c.keepLabel);
        EXPECT_EQ(slot(7).label, c.ascendLabel);
        // The last two slots have separate rules: at level 1 without the perk, slot 6 is open
        // while slot 7 is still locked.
        EXPECT_EQ(slot(6).locked(), c.level < 1 || c.perk);
        EXPECT_EQ(slot(7).locked(), c.level < 3);
        EXPECT_TRUE(slot(4).data.flag("soulbound") && slot(5).data.flag("soulbound"));
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(slot(i).data.flag("isItem"));
    }
}

TEST(ShopStock, boxesAreDrawnAtOneLevelAndMergedWithoutPenalty) {
    GameHarness harness{false, 7};
    Game& game = harness.game();
    for (int level : {0, 1, 2}) {
        for (int slot = 0; slot < ShopStock::BOX_SLOTS; ++slot) {
            SCOPED_TRACE(std::to_string(level) + " / slot " + std::to_string(slot));
            // Levels are drawn at random, so each slot is drawn twenty times to test the range
            // more than once.
            for (int draw = 0; draw < 20; ++draw) {
                auto box =
                    ShopStock::drawBox(slot, level, 5 + level, game.embed->items, *game.json, *game.random);
                ASSERT_TRUE(box);
                EXPECT_EQ(box->price(), ShopStock::price(slot));
                EXPECT_TRUE(box->flag("soulbound") && box->flag("isItem"));
                EXPECT_EQ(box->numberOr("charges", 0), 1);
                // At ascension level 0 a box carries no level at all, and level() must not be
                // dereferenced.
                if (level == 0) {
                    EXPECT_FALSE(box->has("level"));
                    continue;
                }
                // Merging raises the level by a fifth for each step, more for the better boxes:
                // with four box slots the factor is 1.8 at slot 0 and 1.2 at slot 3. A drawn level
                // of 20 in slot 3 becomes 24, and 24 / 1.2 gives 20 back. A result that is not
                // whole would mean that a penalty or rounding was applied.
                double merged = 1 + 0.2 * (ShopStock::BOX_SLOTS - slot);
                double drawn = *box->level() / merged;
                EXPECT_NEAR(drawn, std::round(drawn), 1e-9);
                // The drawn level lies between 19 and 25 at ascension level 1, and between 27 and
                // 33 at level 2, both ends included.
                int low = level == 1 ? 19 : 27;
                EXPECT_GE(std::round(drawn), low);
                EXPECT_LE(std::round(drawn), low + 6);
            }
        }
    }
}

TEST(ShopStock, drawsKeepToTheirFiltersAndFallBackToTableOrder) {
    nlohmann::json rows = nlohmann::json::array({
        {{"id", "usable_potion"}, {"type", "consumable"}, {"dungeon", "sandy"}},
        {{"id", "weapon_staff_eye"}, {"type", "weapon"}, {"dungeon", "hell"}},
        {{"id", "ring_trash"}, {"type", "ring"}, {"dungeon", "TRASH"}},
        {{"id", "sword_sand"}, {"type", "weapon"}, {"dungeon", "sandy"}},
        {{"id", "sword_hell"}, {"type", "weapon"}, {"dungeon", "hell"}},
    });
    JsonHelper table(rows);
    Random utils(3);
    // drawRow() returns a null pointer when no row suits; the word "none" makes that readable in a
    // failed check.
    auto idOf = [](const nlohmann::json* row) { return row ? row->value("id", "") : std::string("none"); };
    // The slot decides which dungeon a base may come from: slot 0 yields the hell sword and slot 3
    // the sandy one. The potion, the eye staff and the trash ring are there to be refused.
    EXPECT_EQ(
        idOf(ShopStock::drawRow(table, utils, [](const auto& r) { return ShopStock::suitsBase(r, 0); })),
        "sword_hell");
    EXPECT_EQ(
        idOf(ShopStock::drawRow(table, utils, [](const auto& r) { return ShopStock::suitsBase(r, 3); })),
        "sword_sand");
    EXPECT_EQ(
        idOf(ShopStock::drawRow(table, utils, [](const auto& r) { return ShopStock::suitsMerge(r, 2); })),
        "sword_hell");
    // A row no random draw can reach is still found in table order.
    JsonHelper onlyTrash(
        nlohmann::json::array({rows[2], {{"id", "x"}, {"type", "head"}, {"dungeon", "dead"}}}));
    EXPECT_EQ(
        idOf(ShopStock::drawRow(onlyTrash, utils, [](const auto& r) { return ShopStock::suitsBase(r, 0); })),
        "x");
    // Nothing suitable: no box, and the slot is locked.
    JsonHelper none(nlohmann::json::array({rows[0], rows[1], rows[2]}));
    // The three rows left are the ones the filters refuse, so the result is empty and the caller
    // needs a locked record to fill the slot.
    EXPECT_FALSE(ShopStock::drawBox(3, 1, 6, none, nlohmann::json::object(), utils));
    EXPECT_EQ(ShopStock::lockedRecord(3).name(), ShopStock::LOCKED);
}

// With one prefix and one suffix in the lists, the chosen words are fixed. A name of two words
// gets both: "Iron" becomes "dison" and "Sword" becomes "Swordful". A single word gets one of the
// two at random, so "Blade" may turn into "disade" or "Blaful".
TEST(ShopStock, namesGetAPrefixAndASuffix) {
    nlohmann::json words = {{"Prefixes", {"dis"}}, {"Suffixes", {"ful"}}};
    Random utils(11);
    EXPECT_EQ(ShopStock::decorate("Iron Sword", words, utils), "dison Swordful");
    for (int i = 0; i < 10; ++i) {
        std::string one = ShopStock::decorate("Blade", words, utils);
        EXPECT_TRUE(one == "disade" || one == "Blaful") << one;
    }
}

TEST_F(ShopTest, aTouchAsksOnlyForAnOpenSlotThePlayerCanPay) {
    openAt(1, 4500);
    touchSlot(3);  // 5000 gems: too few
    EXPECT_TRUE(director.ui->confirm->hidden);
    touchSlot(4);
    EXPECT_EQ(director.ui->confirm->text, "BUY CHARGE STONE FOR 1200 GEMS?");
    // Closes the question, so that the hidden check after the next touch is not met by this one
    // still being open.
    director.ui->confirm->no();
    // Raising the player's own balance is enough here: the touch compares with that number, and no
    // purchase is sent.
    player.gems().setAmount(20000);
    player.resetLevel = 0;
    // Rebuilds the slots for level 0; without it slot 6 would still be open from level 1.
    shop.createItems();
    touchSlot(6);  // locked below ascension level 1
    EXPECT_TRUE(director.ui->confirm->hidden);
    touchSlot(3);
    EXPECT_EQ(director.ui->confirm->text, "BUY COMMON TIER EQUIPMENT BOX FOR 5000 GEMS?");
    EXPECT_TRUE(shop.opened);  // the slot's touch is stopped by the panel
}

TEST_F(ShopTest, aBoxGoesToTheBagOnlyOnTheSpendAnswerAndTheSlotIsDrawnAgain) {
    openAt(1, 20000);
    // Keeps the record of the box on offer, because slot 3 holds another one by the time the bag
    // is searched.
    ItemRecord box = slot(3).data;
    int saves = director.savedata->saves;
    // Calls buy() directly, past the question that a touch would ask. The item must not reach the
    // bag yet, since the back end has not answered.
    slot(3).buy();
    slot(3).buy();  // a second purchase while the first is pending is refused
    EXPECT_TRUE(shop.spendPending);
    EXPECT_FALSE(player.inventory().viewOf(box));
    // The answer arrives while frames run. The balance then shows a single price taken, 20000 -
    // 5000 = 15000; two purchases would leave 10000.
    harness.frames(2);
    EXPECT_FALSE(shop.spendPending);
    EXPECT_EQ(player.gems().amount, 15000);
    ASSERT_TRUE(player.inventory().viewOf(box));
    EXPECT_EQ(box.price(), 5000);
    EXPECT_GT(director.savedata->saves, saves);
    // Either state is right: the cloud write may still be waiting for its count or may already
    // have been sent.
    EXPECT_TRUE(director.savedata->lastCloudSave == SaveData::CLOUD_WRITE_AFTER_SPEND || cloudWritten());
    ASSERT_NE(shop.slot(3), nullptr);
    // The new box takes the place of the old one: the list keeps its eight entries and the slot
    // its index, so touches still reach the right slot.
    EXPECT_NE(shop.slot(3)->data, box);
    EXPECT_EQ(shop.itemList.size(), 8u);
    EXPECT_EQ(shop.itemList[3]->index, 3);
    EXPECT_TRUE(harness.analyticsHas("event", "SHOP", "5000 " + box.name() + " " + box.text("id"), ""));
}

TEST_F(ShopTest, aFailedSpendChangesNothing) {
    openAt(1, 20000);
    ItemRecord stone = slot(4).data;
    static_cast<ScriptedBackend&>(harness.platform->backend()).failNext("runScript", 1002);
    setGems(1000);  // the back end refuses: the balance is too low
    slot(4).buy();
    harness.frames(2);
    // A failed answer has to clear the flag too, otherwise every later purchase would be refused
    // as a second one.
    EXPECT_FALSE(shop.spendPending);
    EXPECT_EQ(bagCount("usable_soul"), 0);
    // The slot is not drawn again on a failure, so the player can try once more for the same item.
    EXPECT_EQ(shop.slot(4)->data, stone);
    EXPECT_FALSE(harness.analyticsHas("event", "SHOP", "1200 Charge Stone usable_soul", ""));
}

TEST_F(ShopTest, thePerkAndTheAscensionAreBoughtAndTheirSlotsRebuilt) {
    // The gems cover both purchases, 5000 and 15000, with 10000 left over.
    openAt(3, 30000);
    // The perk has to come first: without it the ascension would stop at a question about the
    // items.
    slot(6).buy();
    harness.frames(2);
    EXPECT_TRUE(player.ascendSoul);
    EXPECT_EQ(slot(6).label, "ALREADY OWNED");
    EXPECT_TRUE(slot(6).locked());
    EXPECT_TRUE(harness.analyticsHas("event", "SHOP", "5000 ascendSoul usable_card", ""));

    slot(7).buy();
    harness.frames(2);
    // The perk keeps the items, so no question holds the ascension.
    EXPECT_EQ(player.resetLevel, 4);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_EQ(slot(7).label, "ASCEND NOW");
    EXPECT_TRUE(harness.analyticsHas("event", "SHOP", "15000 ascend usable_mirror", ""));
}

TEST_F(ShopTest, openingSavesAndTellsTheStoryAndTheTopStripCloses) {
    openAt(1, 0);
    // Added after openAt() has already opened the shop once, so the log starts at zero and matches
    // the loop's count.
    director.observer->addListener(&events);
    int saves = director.savedata->saves;
    for (int i = 1; i <= 2; ++i) {
        // The shop is still open from before, so each round closes it first; only a real opening
        // saves and sends the event.
        shop.close();
        shop.open();
        EXPECT_EQ(director.savedata->saves, saves + i);
        EXPECT_EQ(events.count(Observer::EVENT_OPEN_SHOP), i);
    }
    harness.frames(10);
    Rect panel = shop.bg->getBounds(nullptr);
    // Four units above the bottom edge is still inside the panel and must not close it; twenty
    // below the top edge lies in the strip that does.
    harness.tap(panel.x + panel.width / 2, panel.y + panel.height - 4);  // below the slots
    EXPECT_TRUE(shop.opened);
    harness.tap(panel.x + panel.width / 2, panel.y + 20);
    EXPECT_FALSE(shop.opened);
}

}  // namespace
