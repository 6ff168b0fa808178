/*
 * Checks the combinator by playing it as a user would: pieces are put in the bag, their views
 * dragged or tapped into the main and add cells, and the preview, price, gold and heroes' spoken
 * lines read back. The fixture keeps one running game per test, and its helpers share that game's
 * pointer position, so a drop is a matter of placing the pointer and then releasing the view.
 * Filling both cells produces the preview; combine() then trades gold and both parts for it.
 * Closing the panel hands the parts back, which is how the looping tests start each case with
 * empty cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/ActorBuffs.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/GameEventListener.h"
#include "base/NumberText.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Records.h"
#include "interface/UI.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

// The gold at the moment the "combine" event is heard.
class CombineRecorder : public GameEventListener {
public:
    // Holds a reference, so the amounts recorded are those the player has when the event arrives,
    // not a copy taken at construction.
    explicit CombineRecorder(Player& player) : player(player) {}
    void event(const std::string& type, const EventArgs* args) override {
        // Other events pass through the same listener, so the type and the two-argument shape are
        // checked before the arguments are indexed.
        if (type != Observer::EVENT_ITEM_COMBINE || !args || args->size() != 2) return;
        goldSeen.push_back(player.gold().amount);
        // any_cast needs the exact stored type: an id sent as a plain character pointer would
        // throw std::bad_any_cast here.
        ids = std::any_cast<std::string>((*args)[0]) + "+" + std::any_cast<std::string>((*args)[1]);
    }
    Player& player;
    std::vector<double> goldSeen;
    std::string ids;
};

// The hub at ascension level 2 with the combinator open over the bag, on the shipped data.
class CombinatorTest : public ::testing::Test {
protected:
    // The harness must stay the first member, because the references below are initialised from it
    // in declaration order.
    GameHarness harness{false, 22};
    Director& director = harness.director();
    Player& player = *director.player;
    Combinator& combinator = player.combinator();
    Inventory& bag = player.inventory();
    InputManager& input = *director.game->input;

    // The level is set before the panel opens, as 2 is below the 10 at which mixed types are
    // allowed. The 30 frames give the opening panel time to settle before a test aims at its
    // cells.
    CombinatorTest() {
        harness.enterHub();
        player.resetLevel = 2;
        combinator.show();
        combinator.open();
        harness.frames(30);
    }
    // The lookup result is dereferenced unchecked, so the id has to exist in the shipped items
    // table. The row is returned by value, and tests can edit its level freely.
    json row(const std::string& id) { return *director.game->embed->items.findFirst({"id"}, {id}); }
    // Builds an invented record, so tests that use it don't depend on the shipped prices. With no
    // charges or soulbound field, it stands for an ordinary uncharged piece.
    static ItemRecord piece(const std::string& id, const std::string& type, double price, double level = 3) {
        return ItemRecord(json{{"id", id},
                               {"name", id},
                               {"type", type},
                               {"rarity", "common"},
                               {"price", price},
                               {"level", level}});
    }
    // Returns the view made for the record. A null view is caught by the assertion in dropAt().
    std::shared_ptr<ItemUI> inBag(const ItemRecord& record) {
        bag.add(record, false);
        return bag.viewOf(record);
    }
    // Drags the view and lets go at the screen point.
    void dropAt(const std::shared_ptr<ItemUI>& view, double x, double y) {
        // ASSERT leaves just this helper when it fails; the calling test runs on with the part not
        // placed.
        ASSERT_TRUE(view);
        view->drag();
        // Set after drag() and before drop(), since drop() tells a drag from a tap by it: 20
        // counts as a drag, while the tap tests use 0.
        view->dragTime = 20;
        input.globalX = static_cast<int>(x);
        input.globalY = static_cast<int>(y);
        view->drop();
    }
    // The target is worked out from the panel's position at the time of the call: the main cell is
    // aimed at 40 across and the add cell at 120, both 40 down.
    double cellY() const { return combinator.y + 40; }
    void toMain(const std::shared_ptr<ItemUI>& view) { dropAt(view, combinator.x + 40, cellY()); }
    void toAdd(const std::shared_ptr<ItemUI>& view) { dropAt(view, combinator.x + 120, cellY()); }
    // The main part is placed before the add part is put in the bag, so the order is fixed: the
    // second drop is the one that completes the pair or draws the refusal.
    void both(const ItemRecord& main, const ItemRecord& add) {
        toMain(inBag(main));
        toAdd(inBag(add));
    }
    // An empty cell reads as empty text, so a comparison fails cleanly instead of dereferencing
    // null.
    std::string cellId(const char* cell) {
        auto part = combinator.part(cell);
        return part ? part->text("id") : "";
    }
    // Refusals of a part are spoken by the fastest hero, while a lack of gold is voiced by the
    // first hero in the party, hence two helpers.
    std::string fastestSaid() { return player.roster().fastestHero()->lastSaid; }
    std::string firstSaid() { return player.heroes.front()->lastSaid; }
    int bagCount(const std::string& id) {
        int count = 0;
        bag.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            // Empty bag cells come through as null views; the bool adds 0 or 1.
            count += view && view->data.text("id") == id;
        });
        return count;
    }
};

}  // namespace

// Follows one purchase from preview to bag. Parts at 1000 and 300 give a price of 1700, and the
// bought piece carries a price of 850, half of what was paid.
TEST_F(CombinatorTest, aBlendIsPricedFromBothPartsAndSellsForHalf) {
    both(piece("weapon_a", "weapon", 1000), piece("weapon_b", "weapon", 300));
    EXPECT_EQ(combinator.price->text, "1700");
    auto result = combinator.part(Combinator::RESULT);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text("rarity"), "combine");

    // Exactly the price is not enough; nothing changes.
    player.gold().amount = 1700;
    // The gold must exceed the price: 1700 against 1700 is refused, and the parts stay in their
    // cells for another try.
    combinator.combine();
    EXPECT_EQ(firstSaid(), Combinator::NOT_ENOUGH_GOLD);
    EXPECT_DOUBLE_EQ(player.gold().amount, 1700);
    EXPECT_EQ(cellId(Combinator::MAIN), "weapon_a");

    // Registered after the refused attempt. Comparing the whole goldSeen list to a single 2000
    // also proves that one purchase sends one event.
    CombineRecorder events(player);
    director.observer->addListener(&events);
    player.gold().amount = 2000;
    combinator.combine();
    // The event comes before the gold goes.
    EXPECT_EQ(events.goldSeen, std::vector<double>{2000});
    EXPECT_EQ(events.ids, "weapon_a+weapon_b");
    // 2000 less the price of 1700.
    EXPECT_DOUBLE_EQ(player.gold().amount, 300);
    EXPECT_FALSE(combinator.part(Combinator::MAIN));
    EXPECT_FALSE(combinator.part(Combinator::ADD));
    EXPECT_EQ(combinator.price->text, "-");
    EXPECT_EQ(player.stats().map[PlayerStats::COMBINATIONS_CRAFTED], 1);
    // A blend keeps the main part's id, so this one weapon_a is the result; the part itself was
    // consumed, as was weapon_b.
    EXPECT_EQ(bagCount("weapon_a"), 1);
    std::shared_ptr<ItemUI> bought;
    bag.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (view->data.text("id") == "weapon_a") bought = view;
    });
    ASSERT_TRUE(bought);
    EXPECT_DOUBLE_EQ(bought->data.numberOr("price", 0), 850);
    EXPECT_EQ(bagCount("weapon_b"), 0);

    // With nothing to buy the answer is the same.
    player.heroes.front()->lastSaid.clear();
    // The line was cleared first because the earlier refusal left the same text, which would let
    // this check pass without a new answer.
    combinator.combine();
    EXPECT_EQ(firstSaid(), Combinator::NOT_ENOUGH_GOLD);
}

// A mismatch doesn't eject the part: it stays in its cell, but no result is made and the price
// remains a dash. The spoken hint names the kind of the piece that was there first.
TEST_F(CombinatorTest, belowLevelTenThePartsMustShareATypeOutsideTheArena) {
    both(piece("head_a", "head", 10), piece("weapon_a", "weapon", 10));
    EXPECT_EQ(fastestSaid(), "I can't combine that, try a*head");
    EXPECT_EQ(combinator.price->text, "-");
    EXPECT_EQ(cellId(Combinator::ADD), "weapon_a");
    combinator.close();
    combinator.open();

    // Filled in reverse order, add cell first, so that the main part is the one that mismatches.
    // The hint is worded differently on this side, "helmet" instead of "head".
    toAdd(inBag(piece("head_b", "head", 10)));
    toMain(inBag(piece("weapon_b", "weapon", 10)));
    EXPECT_EQ(fastestSaid(), "I can't combine that, try a*helmet");
    EXPECT_EQ(combinator.price->text, "-");
    EXPECT_EQ(cellId(Combinator::MAIN), "weapon_b");
    EXPECT_FALSE(combinator.part(Combinator::RESULT));

    struct Case {
        const char* name;
        int level;
        bool arena;
    };
    // Each case lifts the rule by one condition alone: level 10 outside the arena, then level 2
    // inside it.
    const Case cases[] = {{"ascension 10", 10, false}, {"an arena run", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening empties the cells, so a result found below comes from this case's pair.
        combinator.close();
        combinator.open();
        player.resetLevel = c.level;
        director.isArena = c.arena;
        both(piece("head_c", "head", 10), piece("weapon_c", "weapon", 10));
        EXPECT_TRUE(combinator.part(Combinator::RESULT));
        EXPECT_NE(combinator.price->text, "-");
    }
    director.isArena = false;
}

// The same two weapons give weapon_sling in both orders, but the main part counts fully towards
// the level and the add part by a fifth, so the order still changes level and price.
TEST_F(CombinatorTest, uniquePairsGiveTheirOwnLevelledWeaponEitherWay) {
    json bow = row("weapon_bow");
    bow["level"] = 7;
    json staff = row("weapon_quarterstaff");
    staff["level"] = 6;
    // The blended level is 7 + 6 / 5 = 8.2 (bow main) or 6 + 7 / 5 = 7.4 (staff main).
    struct Case {
        json main, add;
        double level;
    };
    // The levels expected are the blended ones without their fraction: 8.2 gives 8 and 7.4 gives
    // 7.
    const Case cases[] = {{bow, staff, 8}, {staff, bow, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main.value("id", ""));
        combinator.close();
        combinator.open();
        both(ItemRecord(Records::clone(c.main)), ItemRecord(Records::clone(c.add)));
        auto result = combinator.part(Combinator::RESULT);
        ASSERT_TRUE(result);
        // The expectation is built from the shipped sling row through the same levelling function,
        // so it follows changes in the balance data.
        json expected = Balance::itemLevelUp(row("weapon_sling"), c.level, 2);
        EXPECT_EQ(result->text("id"), "weapon_sling");
        EXPECT_EQ(result->number("level"), expected.value("level", 0.0));
        EXPECT_EQ(result->text("rarity"), "legendary");
        EXPECT_FALSE(result->flag("reflected"));
        auto view = combinator.map.at(Combinator::RESULT);
        EXPECT_EQ(view->frameTexture(), "item");
        EXPECT_GT(view->image->scaleX, 0);
        double cost = expected.value("price", 0.0);
        EXPECT_EQ(combinator.price->text, NumberText::ezNum(cost));
        // One more than the cost, since an exact amount is refused; that one coin is what remains.
        player.gold().amount = cost + 1;
        combinator.combine();
        EXPECT_DOUBLE_EQ(player.gold().amount, 1);
        // The sling from the first pass, the one with level 8, stays in the bag, so the second
        // pass finds two.
        EXPECT_EQ(bagCount("weapon_sling"), c.level == 8 ? 1 : 2);
    }

    // A weapon paired with itself can be a unique pair too. The cells are already empty here
    // because the last purchase consumed both parts.
    both(ItemRecord(Records::clone(bow)), ItemRecord(Records::clone(bow)));
    EXPECT_EQ(cellId(Combinator::RESULT), "weapon_longbow");
}

TEST_F(CombinatorTest, aUniqueResultMissingFromTheItemsTableKeepsTheBlend) {
    // The key is the two ids joined by an asterisk. It points to an id with no row in the items
    // table, so the lookup of the result fails and the ordinary blend, with its 1700 price, is
    // kept.
    director.game->embed->json["UniqueCombo"]["weapon_a*weapon_b"] = "weapon_lost";
    both(piece("weapon_a", "weapon", 1000), piece("weapon_b", "weapon", 300));
    EXPECT_EQ(cellId(Combinator::RESULT), "weapon_a");
    EXPECT_EQ(combinator.price->text, "1700");
}

TEST_F(CombinatorTest, chargesAddUpAndCostOneUnlessUnique) {
    // Takes the json by value, so marking it soulbound does not alter the row that the case still
    // holds.
    auto soulbound = [](json record, int charges) {
        record["soulbound"] = true;
        record["charges"] = charges;
        return ItemRecord(record);
    };
    json blade = piece("weapon_a", "weapon", 10).fields();
    json bow = row("weapon_bow");
    bow["level"] = 3;
    struct Case {
        const char* name;
        json main, add;
        double charges;
    };
    // With 2 and 1 charges, a blend gives 2 + 1 - 1 = 2, while a unique pair keeps the full 3.
    const Case cases[] = {{"a blend", blade, blade, 2}, {"a unique pair", bow, bow, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combinator.close();
        combinator.open();
        both(soulbound(Records::clone(c.main), 2), soulbound(Records::clone(c.add), 1));
        auto result = combinator.part(Combinator::RESULT);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->flag("soulbound"));
        EXPECT_EQ(result->number("charges"), c.charges);
    }
}

TEST_F(CombinatorTest, thePreviewIsReflectedWhileAHeroHasTheMirrorBuff) {
    // The buff goes on before the parts are dropped, so it is active when the preview is built.
    player.heroes.front()->buffs->add("mirror", 1, 600);
    both(piece("weapon_a", "weapon", 10), piece("weapon_b", "weapon", 10));
    auto result = combinator.part(Combinator::RESULT);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->flag("reflected"));
}

TEST_F(CombinatorTest, partsMoveAndSwapBetweenTheCells) {
    both(piece("weapon_a", "weapon", 10), piece("weapon_b", "weapon", 10));
    // The main part dropped on the add cell swaps the two.
    toAdd(combinator.map.at(Combinator::MAIN));
    EXPECT_EQ(cellId(Combinator::MAIN), "weapon_b");
    EXPECT_EQ(cellId(Combinator::ADD), "weapon_a");
    EXPECT_TRUE(combinator.part(Combinator::RESULT));
    // Taken out by a tap, the add part goes to the bag; the main one then moves over.
    auto add = combinator.map.at(Combinator::ADD);
    add->drag();
    // The pointer still rests over the add cell from the previous drop; a dragTime of 0 makes this
    // a tap, so the part leaves for the bag instead of landing there again.
    add->dragTime = 0;
    add->drop();
    EXPECT_FALSE(combinator.part(Combinator::ADD));
    EXPECT_EQ(bagCount("weapon_a"), 1);
    // With the add cell empty this is a plain move, not a swap: the main cell empties, and a lone
    // part has no price.
    toAdd(combinator.map.at(Combinator::MAIN));
    EXPECT_FALSE(combinator.part(Combinator::MAIN));
    EXPECT_EQ(cellId(Combinator::ADD), "weapon_b");
    EXPECT_EQ(combinator.price->text, "-");
    // A bag record dropped on a full cell sends the occupant back to the bag.
    toAdd(inBag(piece("weapon_c", "weapon", 10)));
    EXPECT_EQ(cellId(Combinator::ADD), "weapon_c");
    EXPECT_EQ(bagCount("weapon_b"), 1);
}

TEST_F(CombinatorTest, closingOrPausingReturnsBothParts) {
    both(piece("weapon_a", "weapon", 10), piece("weapon_b", "weapon", 10));
    // Pausing has to close the panel by itself, or parts held in the cells would be out of the
    // player's bag.
    director.game->pause();
    EXPECT_FALSE(combinator.opened);
    // The preview shares the id weapon_a, so a count of 1 also shows that it was discarded and not
    // handed out as a free item.
    EXPECT_EQ(bagCount("weapon_a"), 1);
    EXPECT_EQ(bagCount("weapon_b"), 1);
    EXPECT_FALSE(combinator.part(Combinator::MAIN));
    EXPECT_FALSE(combinator.part(Combinator::RESULT));
    // Hiding is checked after two frames have run, whereas resuming shows the combinator at once
    // but leaves it closed.
    harness.frames(2);
    EXPECT_TRUE(combinator.hidden);
    director.game->resume();
    EXPECT_FALSE(combinator.hidden);
    EXPECT_FALSE(combinator.opened);
}

TEST_F(CombinatorTest, tapsFillTheMainThenTheAddCell) {
    auto tap = [&](const std::shared_ptr<ItemUI>& view) {
        // The pointer is put on the middle of the view itself, so a tap that the combinator
        // doesn't take ends over the piece's own place in the bag.
        Rect at = view->image->getBounds(nullptr);
        input.globalX = static_cast<int>(at.x + at.width / 2);
        input.globalY = static_cast<int>(at.y + at.height / 2);
        view->drag();
        view->dragTime = 0;
        view->drop();
    };
    ItemRecord potion(json{{"id", "usable_potion"},
                           {"name", "Healing Potion"},
                           {"type", "consumable"},
                           {"price", 40},
                           {"effect", "heal60self"}});
    // A consumable is not taken by a tap: the main cell stays empty for the weapon tapped next.
    tap(inBag(potion));
    EXPECT_FALSE(combinator.part(Combinator::MAIN));
    EXPECT_EQ(bagCount("usable_potion"), 1);
    tap(inBag(piece("weapon_a", "weapon", 10)));
    tap(inBag(piece("weapon_b", "weapon", 10)));
    EXPECT_EQ(cellId(Combinator::MAIN), "weapon_a");
    EXPECT_EQ(cellId(Combinator::ADD), "weapon_b");
    // A third is a drag onto the bag, where it stays.
    ItemRecord third = piece("weapon_c", "weapon", 10);
    tap(inBag(third));
    EXPECT_EQ(bagCount("weapon_c"), 1);
    EXPECT_EQ(cellId(Combinator::ADD), "weapon_b");
}

// Unlike a type mismatch, these refusals keep the part out of the cell altogether.
TEST_F(CombinatorTest, refusedPartsAreTurnedAwayWithTheirTexts) {
    json spectral = piece("weapon_s", "weapon", 10).fields();
    spectral["spectral"] = true;
    json spent = piece("weapon_c", "weapon", 10).fields();
    // "combine" is the rarity a blend receives, so this stands for an already blended piece with
    // no charges left to be combined again.
    spent["rarity"] = "combine";
    ItemRecord potion(json{{"id", "usable_potion"},
                           {"name", "Healing Potion"},
                           {"type", "consumable"},
                           {"price", 40},
                           {"effect", "heal60self"}});
    struct Case {
        ItemRecord record;
        const char* text;
    };
    // The three texts differ, so a line left over from the case before cannot satisfy the next
    // one.
    const Case cases[] = {{potion, "I can't combine*CONSUMABLES"},
                          {ItemRecord(spectral), "I can't combine*SPECTRAL ITEMS"},
                          {ItemRecord(spent), "It doesn't have combination*CHARGES"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        toMain(inBag(c.record));
        EXPECT_EQ(fastestSaid(), c.text);
        EXPECT_FALSE(combinator.part(Combinator::MAIN));
    }
}
