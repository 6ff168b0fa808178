/*
 * Checks what an ascension does to items, gold, gems, bosses and the saved record. Ascending
 * builds a hub game with known gear, and held, bagRecord and saved read the outcome back. With few
 * gems, or a keep-all already bought, endCompleted sells or keeps and raises the level within the
 * call and returns false. With 6000 gems it returns true and leaves a question open, which a
 * button or the exit save settles. Back-end answers arrive as frames run, so checks stand on both
 * sides of harness.frames(1).
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/ItemRecord.h"
#include "base/PlayerStats.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/storage/Storage.h"
#include "player/Ascension.h"
#include "player/Gems.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/APIs.h"
#include "services/PartyExchange.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

using nlohmann::json;

namespace {

// An ascension from the hub with gear worn, in the bag and in the quick slots.
struct Ascending {
    // Declared first because the references below are bound from it in declaration order.
    GameHarness harness;
    Director& director = harness.director();
    Player& player = *director.player;
    Hero& warrior = *player.heroes[0];
    Confirm& confirm = *director.ui->confirm;

    // Keys in extra replace the defaults, so passing a type of "ring" turns the default weapon
    // into a ring.
    static json item(const char* id, double price, json extra = json::object()) {
        json record = {{"id", id}, {"name", id}, {"type", "weapon"}, {"price", price}};
        record.update(extra);
        return record;
    }
    // Gold starts at 0 so that the balance afterwards is exactly the proceeds of the sale. Eleven
    // cleared bosses make the later reset visible in both the length and the values of the list.
    Ascending() {
        harness.enterHub();
        player.gold().amount = 0;
        player.clearedBosses = std::vector<bool>(11, true);
        warrior.equipment->equip(ItemRecord(item("plainSword", 10)), *Equipment::slotToIndex("weapon"));
        warrior.equipment->equip(ItemRecord(item("boundRing", 7, {{"type", "ring"}, {"soulbound", true}})),
                                 *Equipment::slotToIndex("ring1"));
        // This piece already has charges while the ring has none, which separates the two charge
        // rules: 2 becomes 3, none becomes 1.
        warrior.equipment->equip(
            ItemRecord(item("boundHelm", 7, {{"type", "head"}, {"soulbound", true}, {"charges", 2}})),
            *Equipment::slotToIndex("head"));
        warrior.equipment->equip(
            ItemRecord(item("ghostMail", 7, {{"type", "chest"}, {"soulbound", true}, {"spectral", true}})),
            *Equipment::slotToIndex("chest"));
        player.inventory().add(ItemRecord(item("plainAxe", 5)));
        player.inventory().add(ItemRecord(item("potion", 2, {{"type", "consumable"}})), true, 3);
        player.inventory().add(ItemRecord(item("boundBow", 9, {{"soulbound", true}, {"charges", 1}})));
        player.inventory().add(ItemRecord(item("ghostBow", 9, {{"soulbound", true}, {"spectral", true}})));
        player.quickSlots().load(
            json::array({item("apple", 4, {{"type", "consumable"}, {"amount", 2}}),
                         item("boundApple", 4, {{"type", "consumable"}, {"soulbound", true}})}));
    }
    // The ids held in the bag, the quick slots and on the warrior.
    std::vector<std::string> held() const {
        // The order is part of the result: bag first, then quick slots, then worn pieces in the
        // order of Equipment::SLOTS. Comparisons with a literal list depend on it. Only ids are
        // gathered, so changed charges or bonds do not show here.
        std::vector<std::string> ids;
        for (const auto& record : player.inventory().save())
            if (!Equipment::isEmpty(record)) ids.push_back(record["id"]);
        for (const auto& record : player.quickSlots().save())
            if (!Equipment::isEmpty(record)) ids.push_back(record["id"]);
        for (const char* slot : Equipment::SLOTS)
            if (const json* record = warrior.equipment->piece(slot)) ids.push_back((*record)["id"]);
        return ids;
    }
    // Gives a null json when the bag has no such id, so comparing with json() checks that an item
    // is gone.
    json bagRecord(const std::string& id) const {
        for (const auto& record : player.inventory().save())
            if (record.value("id", "") == id) return record;
        return json();
    }
    json saved() { return harness.director().savedata->stored(); }
};

// The world is a separate base so that a plain TEST can also build a fresh Ascending for each of
// its cases.
class AscensionTest : public ::testing::Test, public Ascending {};

}  // namespace

TEST_F(AscensionTest, belowFiveThousandGemsEverythingButTheSoulboundIsSoldBeforeTheRise) {
    // False means that no question was opened and the ascension is already done when the call
    // returns.
    EXPECT_FALSE(player.ascension().endCompleted());
    EXPECT_NE(harness.logText().find("END COMPLETED"), std::string::npos);
    // Sword 10, axe 5, three potions 6, two apples 8: whole stacks.
    EXPECT_DOUBLE_EQ(player.gold().amount, 29);
    EXPECT_EQ(held(), (std::vector<std::string>{"boundBow", "ghostBow", "boundApple", "boundHelm",
                                                "ghostMail", "boundRing"}));
    EXPECT_EQ(player.resetLevel, 1);
    // The whole list is replaced: eleven true entries become six false ones.
    EXPECT_EQ(player.clearedBosses, std::vector<bool>(6, false));
    // Charges: +1 where there were some, 1 for a worn piece without; spectral pieces lose the bond.
    EXPECT_EQ(bagRecord("boundBow")["charges"], 2);
    EXPECT_EQ(bagRecord("ghostBow")["soulbound"], false);
    EXPECT_EQ((*warrior.equipment->piece("head"))["charges"], 3);
    EXPECT_EQ((*warrior.equipment->piece("ring1"))["charges"], 1);
    EXPECT_EQ((*warrior.equipment->piece("chest"))["soulbound"], false);
    // The spectral chest piece loses its bond and gains no charge, unlike the ring, which also had
    // none before.
    EXPECT_FALSE(warrior.equipment->piece("chest")->contains("charges"));
    EXPECT_EQ(player.stats().value(PlayerStats::ASCENSION_LEVEL), 1);
    EXPECT_EQ(saved()["reset"], 1);

    // The first level's gift and its notice come with the back end's answer.
    EXPECT_TRUE(confirm.hidden);
    // One frame delivers the answer to the gift request; until then the notice must stay hidden.
    harness.frames(1);
    EXPECT_EQ(player.gems().amount, Ascension::FIRST_GIFT);
    // The player left the back-end group of level 0.
    EXPECT_EQ(harness.game().apis->exchange().groupsLeft, std::vector<std::string>{"0"});
    EXPECT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "HOPE YOU ARE ENJOYING THE GAME! TAKE THIS 9K GEMS");

    // The next ascension sells what lost its bond; no second gift.
    confirm.no();
    // The gift would lift the balance past the 5000 of the keep-items question. Setting it to 0
    // keeps this second ascension on the path that sells at once.
    player.gems().setAmount(0);
    player.ascension().endCompleted();
    harness.frames(1);
    EXPECT_EQ(bagRecord("ghostBow"), json());
    EXPECT_EQ(warrior.equipment->piece("chest"), nullptr);
    EXPECT_EQ(player.gems().amount, 0);
    EXPECT_EQ(player.resetLevel, 2);
}

TEST_F(AscensionTest, aBoughtKeepAllKeepsEveryItemAndStillResetsTheBosses) {
    // The flag stands for a purchase already made, so no question is asked. It is used up by one
    // ascension and must read false afterwards.
    player.ascendSoul = true;
    std::vector<std::string> before = held();
    EXPECT_FALSE(player.ascension().endCompleted());
    EXPECT_EQ(held(), before);
    EXPECT_FALSE(player.ascendSoul);
    EXPECT_EQ(player.clearedBosses, std::vector<bool>(6, false));
    // Gold still at 0 confirms that nothing was sold, beside the unchanged list of ids.
    EXPECT_EQ(player.gold().amount, 0);
    EXPECT_EQ(player.resetLevel, 1);
}

TEST(Ascension, theKeepItemsQuestionHoldsTheRiseTheSaveAndTheFollowUps) {
    // The kept field is separate from yes because a refused spend ends like a no: the items are
    // sold and the rise goes ahead.
    struct Case {
        const char* name;
        bool yes;
        bool spendFails;
        bool kept;
    };
    const Case cases[] = {
        {"yes", true, false, true}, {"yes, the spend fails", true, true, false}, {"no", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no level, gold or gift from the previous one carries over.
        Ascending world;
        Player& player = world.player;
        Confirm& confirm = world.confirm;
        Director& director = world.director;
        auto held = [&] { return world.held(); };
        player.gems().setAmount(6000);
        auto& backend = static_cast<ScriptedBackend&>(world.harness.platform->backend());
        // The player's displayed amount and the back end's balance are separate values. Both are
        // set to 6000 so that the spend can succeed unless the case makes it fail.
        backend.setGems(world.harness.game().apis->backendId, 6000);
        std::vector<std::string> before = held();
        int followUps = 0;
        int saves = director.savedata->saves;
        // The callback must wait for the answer and then run exactly once, whichever way the
        // question ends.
        ASSERT_TRUE(player.ascension().endCompleted([&] { ++followUps; }));
        ASSERT_FALSE(confirm.hidden);
        EXPECT_EQ(confirm.text, "SPEND 5000 GEMS TO KEEP ALL THE ITEMS?");
        EXPECT_EQ(player.resetLevel, 0);
        // Even an explicit save is held back here, since the record would otherwise catch the game
        // between the question and its outcome.
        director.savedata->save();
        EXPECT_EQ(director.savedata->saves, saves) << "no save while the question pends";
        if (c.yes) {
            // The back end refuses the spend: the balance went down meanwhile.
            if (c.spendFails) backend.failNext("spendGems", Backend::ERROR_INSUFFICIENT_FUNDS);
            confirm.yes();
            EXPECT_EQ(player.resetLevel, 0) << "the spend is answered first";
            world.harness.frames(1);
        } else {
            // A no needs no back-end answer for the rise, so the checks below follow without a
            // frame in between.
            confirm.no();
        }
        EXPECT_FALSE(player.ascension().pending());
        EXPECT_EQ(player.resetLevel, 1);
        EXPECT_EQ(followUps, 1);
        EXPECT_EQ(player.clearedBosses, std::vector<bool>(6, false));
        // Kept cases must show the same ids and no gold; sold cases must show a different list and
        // some gold.
        EXPECT_EQ(held() == before, c.kept);
        EXPECT_EQ(player.gold().amount > 0, !c.kept);
        EXPECT_EQ(world.saved()["reset"], 1);
        // The gift's notice follows once its grant is answered.
        world.harness.frames(1);
        EXPECT_FALSE(confirm.hidden);
        EXPECT_EQ(confirm.text, "HOPE YOU ARE ENJOYING THE GAME! TAKE THIS 9K GEMS");
        confirm.no();
    }
}

TEST_F(AscensionTest, leavingTheGameWhileTheQuestionPendsSavesTheSaleAndTheRise) {
    player.gems().setAmount(6000);
    ASSERT_TRUE(player.ascension().endCompleted());
    // The exit save cannot wait for an answer, so it settles the question as a no: the unbound
    // items are sold, the level rises and the result is stored.
    director.savedata->saveOnExit();
    EXPECT_FALSE(player.ascension().pending());
    json record = saved();
    EXPECT_EQ(record["reset"], 1);
    for (const auto& cell : record["bag"]) EXPECT_NE(cell.value("id", ""), "plainAxe");
    // No gems may be taken, because the player never agreed to the spend.
    EXPECT_EQ(player.gems().amount, 6000);
}
