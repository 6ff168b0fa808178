/*
 * Checks the hero portraits: where their rows stand, how bars and pictures follow the hero's
 * state, and how the gains and losses of an offered item are written beside the stats. The row
 * formula is tested by itself; the other tests share a fixture with three active heroes and call
 * update on the portraits to run their easing. A comparison starts from the player's shared
 * portraits object or from an item click on the info panel, and it ends with a reset or when that
 * panel hides.
 */
#include <gtest/gtest.h>

#include "actors/ActorStats.h"
#include "actors/Equipment.h"
#include "actors/HeroSummon.h"
#include "base/Embed.h"
#include "base/NumberText.h"
#include "interface/InfoBox.h"
#include "interface/Portrait.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/BagTestSupport.h"
#include "player/HeroPortraits.h"
#include "player/Party.h"
#include "player/QuickSlots.h"
#include "world/SpriteEntityManager.h"

using nlohmann::json;

// Closed rows stand 34 apart, from H - 10 upwards. An opened row lifts itself and those above it
// by 132, so row 1 goes from H - 44 to H - 176 while row 0 stays. Over the open bag the step is
// 74, and opening row 0 lifts all three by 92; H - 522 then lies above the top of the screen. An
// opened value of -1 means that no row is open.
TEST(PortraitRows, stackFromTheBottomAndRiseForAnOpenRowOrTheBag) {
    const double H = 480;
    struct Case {
        const char* what;
        bool bagOpen;
        int opened;
        double rows[3];
    } cases[] = {
        {"bag closed", false, -1, {H - 10, H - 44, H - 78}},
        {"row 1 open", false, 1, {H - 10, H - 176, H - 210}},
        {"row 0 open", false, 0, {H - 142, H - 176, H - 210}},
        {"bag open", true, -1, {H - 282, H - 356, H - 430}},
        {"bag open, row 0 open", true, 0, {H - 374, H - 448, H - 522}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int row = 0; row < 3; ++row)
            EXPECT_DOUBLE_EQ(Portrait::rowTarget(row, H, c.bagOpen, c.opened, c.opened == row), c.rows[row]);
    }
}

// The hub with three active heroes in the party's front slots.
class PortraitTest : public ::testing::Test, public BagFixture {
protected:
    // The party is loaded and the heroes made active before updatePortraits runs, so that it works
    // from both.
    PortraitTest() {
        player.party().load("warrior*healer*archer");
        for (int i = 0; i < 3; ++i) player.heroes[i]->active = true;
        player.portraits().updatePortraits();
    }
    // The hero holds its portrait under another type, and this cast is unchecked: it fits only
    // heroes whose portrait really is a Portrait.
    Portrait& portrait(int i) { return static_cast<Portrait&>(*player.heroes[i]->portrait); }
    Hero& hero(int i) { return *player.heroes[i]; }
    // Advances the three portraits and nothing else. The heroes are not updated here, so life or
    // death set by a test stays as it was set.
    void frames(int count) {
        for (int f = 0; f < count; ++f)
            for (int i = 0; i < 3; ++i) portrait(i).update();
    }
    // ASSERT_TRUE leaves only this helper when it fails, not the calling test. The slot has to be
    // a known name, because its index is dereferenced unchecked.
    void wear(Hero& who, const std::string& slot, const json& fields) {
        ASSERT_TRUE(who.equipment->equip(ItemRecord(fields), *Equipment::slotToIndex(slot))) << slot;
    }
    // The stat has to be one the portrait has a comparison field for, since the looked-up entry is
    // dereferenced at once.
    std::string delta(int i, const char* stat) { return portrait(i).statsCompareMap[stat]->text; }
    uint32_t deltaColor(int i, const char* stat) { return portrait(i).statsCompareMap[stat]->color; }
};

TEST_F(PortraitTest, rowsSettleOnTheirPlacesAndTheLowestHidesItsPanels) {
    frames(120);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(portrait(i).holder->y, 480 - 10 - 34 * i) << "snaps onto the place";
        EXPECT_DOUBLE_EQ(portrait(i).extendedHolder->y, portrait(i).holder->y + 10);
        EXPECT_DOUBLE_EQ(portrait(i).equipmentHolder->y, portrait(i).holder->y + 46);
        EXPECT_TRUE(portrait(i).holder->visible);
        EXPECT_DOUBLE_EQ(portrait(i).holder->alpha, 1);
    }
    EXPECT_FALSE(portrait(0).extendedHolder->visible);
    EXPECT_TRUE(portrait(1).extendedHolder->visible);
    // player.heroes also holds heroes outside the party; they have a portrait too, but it stays
    // hidden.
    EXPECT_FALSE(static_cast<Portrait&>(*player.heroes[4]->portrait).holder->visible) << "not in the party";
    // The lowest row lies on top of the portraits, the bag panel above them, the quick slots
    // over the panel and the five hub icons, the bag's first, over both.
    Container& layer = *portrait(0).holder->parent;
    EXPECT_GT(layer.getChildIndex(portrait(0).holder.get()), layer.getChildIndex(portrait(1).holder.get()));
    EXPECT_GT(layer.getChildIndex(portrait(1).holder.get()),
              layer.getChildIndex(portrait(1).equipmentHolder.get()));
    EXPECT_GT(layer.getChildIndex(bag.panel.get()), layer.getChildIndex(portrait(0).holder.get()));
    // Counted from the top of the layer: the five icons take the last five places, the quick slots
    // the sixth from the end and the panel the seventh. Anything new laid above the panel shifts
    // these numbers.
    EXPECT_EQ(layer.getChildIndex(bag.panel.get()), layer.numChildren() - 7);
    EXPECT_EQ(layer.getChildIndex(player.quickSlots().holder.get()), layer.numChildren() - 6);
    EXPECT_EQ(layer.getChildIndex(bag.icon.get()), layer.numChildren() - 5);
}

TEST_F(PortraitTest, openingARowClosesTheOtherAndAnEmptySlotTouchClosesIt) {
    portrait(1).toggle();
    EXPECT_EQ(player.portraits().openedPortrait, &portrait(1));
    // Opening a row closes the one that was open before, so openedPortrait can name the single
    // open row.
    portrait(0).toggle();
    EXPECT_FALSE(portrait(1).opened);
    EXPECT_EQ(player.portraits().openedPortrait, &portrait(0));
    // An empty gear slot steps back, then the touch reaches the portrait.
    portrait(0).back();
    // After back the row is still open, only without its extension. toggle closes it from that
    // state as well and clears openedPortrait.
    portrait(0).toggle();
    EXPECT_FALSE(portrait(0).opened);
    EXPECT_EQ(player.portraits().openedPortrait, nullptr);
    // back alone: closed -> open -> open without the extension -> closed.
    portrait(2).back();
    EXPECT_TRUE(portrait(2).opened && portrait(2).extendedOpen);
    portrait(2).back();
    EXPECT_TRUE(portrait(2).opened && !portrait(2).extendedOpen);
    portrait(2).back();
    EXPECT_FALSE(portrait(2).opened);
}

TEST_F(PortraitTest, theRedTrailWaitsFifteenFramesThenGlidesEightPercent) {
    // Lets the bars settle at their full width of 111 first, so that the drop below starts from
    // rest.
    frames(60);
    hero(0).life = hero(0).lifeMax / 2;
    Portrait& p = portrait(0);
    for (int f = 1; f <= 15; ++f) {
        p.update();
        EXPECT_DOUBLE_EQ(p.redWidth, 111) << "frame " << f;
    }
    EXPECT_DOUBLE_EQ(p.lifeWidth, 55.5) << "the life bar has arrived";
    p.update();
    // The sixteenth update takes the first step, 8% of the gap: 111 - 55.5 * 0.08 = 106.56.
    EXPECT_DOUBLE_EQ(p.redWidth, 111 + (55.5 - 111) * 0.08);
    // A glide of 8% a step would still be about 0.000003 away after 200 steps, more than
    // EXPECT_DOUBLE_EQ accepts, so equality needs the final snap.
    for (int f = 0; f < 200; ++f) p.update();
    EXPECT_DOUBLE_EQ(p.redWidth, 55.5) << "snaps onto the life bar";
}

TEST_F(PortraitTest, aDeadHerosPictureDimsAndItsRowStays) {
    frames(120);
    // Taken once the row has settled, so a later difference would come from the hero's death and
    // not from easing.
    double row = portrait(0).holder->y;
    hero(0).dead = true;
    frames(60);
    EXPECT_DOUBLE_EQ(portrait(0).heroPicture->alpha, 0.6);
    EXPECT_DOUBLE_EQ(portrait(0).holder->y, row);
}

TEST_F(PortraitTest, anOfferedItemShowsItsGainsAndLossesAgainstWhatItWouldReplace) {
    wear(hero(0), "chest", json{{"id", "a"}, {"type", "chest"}, {"health", 30}, {"critChance", 4}});
    // Life and its maximum are set by hand after the chest is on, which gives the health text
    // known numbers.
    hero(0).life = 480;
    hero(0).lifeMax = 600;
    ItemRecord offer(
        json{{"id", "b"}, {"type", "chest"}, {"health", 150}, {"critChance", 1}, {"lifeSteal", 2}});
    // The offer is measured against the worn chest: health 150 - 30 = +120, critChance 1 - 4 = -3,
    // and lifeSteal 2 - 0 = +2, because a stat the worn piece lacks counts as 0.
    player.portraits().compareObject(offer.fields());
    Portrait& p = portrait(0);
    EXPECT_EQ(p.healthTxt->text, "480|600+120");
    EXPECT_EQ(p.healthTxt->color, Portrait::HEALTH_BETTER);
    EXPECT_EQ(delta(0, "critChance"), "-3");
    EXPECT_EQ(deltaColor(0, "critChance"), Portrait::STAT_WORSE);
    EXPECT_EQ(delta(0, "lifeSteal"), "+2");
    EXPECT_EQ(deltaColor(0, "lifeSteal"), Portrait::STAT_BETTER);
    EXPECT_EQ(delta(1, "lifeSteal"), "+2") << "every active hero compares";
    // The reset has to empty every stat of all three heroes and restore the neutral health colour,
    // or the marks of one offer would stay on after it is gone.
    player.portraits().resetCompare();
    for (int i = 0; i < 3; ++i)
        for (const char* stat : Portrait::STATS) EXPECT_EQ(delta(i, stat), "") << i << " " << stat;
    EXPECT_EQ(p.healthTxt->text, "480|600");
    EXPECT_EQ(p.healthTxt->color, Portrait::HEALTH_NEUTRAL);
}

// An offer is measured against everything it would push out. Two-handed 20 against weapon 10 plus
// shield 5 gives +5; shield 5 in place of a two-handed 20 gives -15. A ring goes to a free slot if
// there is one, so its 3 is not set against the worn 9.
TEST_F(PortraitTest, pairedPiecesRingsAndConsumablesCompareByTheirRules) {
    Equipment& gear = *hero(0).equipment;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, json>> worn;
        json offer;
        std::string damage, crit;
    } cases[] = {
        {"two-handed against weapon + shield",
         {{"weapon", {{"id", "w"}, {"type", "weapon"}, {"attackDamage", 10}}},
          {"shield", {{"id", "s"}, {"type", "shield"}, {"attackDamage", 5}}}},
         {{"id", "t"}, {"type", "weapon"}, {"twoHanded", true}, {"attackDamage", 20}},
         "+5",
         ""},
        {"shield against the empty slot + two-handed weapon",
         {{"weapon", {{"id", "t"}, {"type", "weapon"}, {"twoHanded", true}, {"attackDamage", 20}}}},
         {{"id", "s"}, {"type", "shield"}, {"attackDamage", 5}},
         "-15",
         ""},
        {"ring against the free ring slot",
         {{"ring4", {{"id", "r"}, {"type", "ring"}, {"critChance", 9}}}},
         {{"id", "r2"}, {"type", "ring"}, {"critChance", 3}},
         "",
         "+3"},
        {"equal stat leaves the texts",
         {{"weapon", {{"id", "w"}, {"type", "weapon"}, {"attackDamage", 10}}}},
         {{"id", "w2"}, {"type", "weapon"}, {"attackDamage", 10}},
         "",
         ""},
        {"consumable changes nothing",
         {},
         {{"id", "p"}, {"type", "consumable"}, {"attackDamage", 99}},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Worn gear carries over from case to case, so each one starts from bare slots. The texts
        // are reset for the same reason: an equal stat leaves them alone, and the ring's "+3"
        // could still be standing there.
        for (const char* slot : Equipment::SLOTS) gear.unequip(*Equipment::slotToIndex(slot));
        for (const auto& [slot, fields] : c.worn) wear(hero(0), slot, fields);
        player.portraits().resetCompare();
        player.portraits().compareObject(c.offer);
        EXPECT_EQ(delta(0, "attackDamage"), c.damage);
        EXPECT_EQ(delta(0, "critChance"), c.crit);
    }
}

TEST_F(PortraitTest, aComparisonNeverChangesAWornRecord) {
    Equipment& gear = *hero(0).equipment;
    ItemRecord weapon(json{{"id", "t"}, {"type", "weapon"}, {"twoHanded", true}, {"attackDamage", 20}});
    ItemRecord shield(json{{"id", "s"}, {"type", "shield"}, {"attackDamage", 5}, {"health", 3}});
    ASSERT_TRUE(gear.equip(weapon, *Equipment::slotToIndex("weapon")));
    // Copies of the fields and of the hero's save, taken before the click, so that a change made
    // inside the shared record would show up against them.
    json before = weapon.fields();
    json savedBefore = hero(0).save();
    auto view = [&] {
        bag.add(shield, false);
        return bag.viewOf(shield);
    }();
    ASSERT_TRUE(view);
    Event click(InfoBox::ITEM_CLICK, false, std::any(view));
    // The click enters through the info panel and not through compareObject, which covers the
    // whole way from a bag view to the portraits.
    director.ui->infoBox->holder->dispatchEvent(click);
    EXPECT_EQ(weapon.fields(), before) << "the shield's stats were added into a copy";
    EXPECT_EQ(gear.worn("weapon")->fields(), before);
    EXPECT_EQ(hero(0).save(), savedBefore) << "the next save holds the worn gear unchanged";
    EXPECT_EQ(player.portraits().comparingItem.lock(), view);
    // A change of health re-applies the held item's deltas.
    hero(0).life = 1;
    portrait(0).setHealth();
    // The 3 is the shield's health; the two-handed weapon it would replace has none. setHealth
    // writes the line anew from the hero's life and has to append the gain again.
    EXPECT_NE(portrait(0).healthTxt->text.find("+3"), std::string::npos);
    director.ui->infoBox->hide();
    // The test still holds the view, so the weak pointer cannot expire by the view's end. It is
    // empty because hiding the panel clears it.
    EXPECT_TRUE(player.portraits().comparingItem.expired());
}

TEST_F(PortraitTest, theWornGearLiesInItsPlacesOverAndUnderTheBody) {
    // A negative place puts a piece under the body and a positive one over it, with higher numbers
    // further up. The table has to be in place before setHeroPicture builds the picture.
    director.game->embed->json["EquipZ"] = {{"cloak", -1}, {"boots", 2},  {"chest", 3},
                                            {"head", 4},   {"weapon", 5}, {"shield", 6}};
    // Worn in an order that differs from the expected layers, so the result has to come from the
    // places and not from the order of equipping.
    for (const char* type : {"weapon", "cloak", "head"})
        wear(hero(0), type, json{{"id", std::string("x") + type}, {"type", type}});
    portrait(0).setHeroPicture();
    Container& picture = *portrait(0).heroPicture;
    std::vector<std::string> order;
    for (int i = 0; i < picture.numChildren(); ++i) order.push_back(picture.getChildAt(i)->name);
    EXPECT_EQ(order, (std::vector<std::string>{"items/cloak/xcloak (2)", hero(0).id, "items/head/xhead (2)",
                                               "items/weapon/xweapon (2)"}));
}

TEST_F(PortraitTest, hoveredTextsDescribeThemselvesOnThePanelAndLeavingHidesIt) {
    InfoBox& info = *director.ui->infoBox;
    hero(0).experience = 30;
    // The experience needed for the next level grows with the square of the level: level * level *
    // 0.5 + 20, for example 22 at level 2.
    double level = hero(0).level;
    struct Case {
        std::shared_ptr<TextField> field;
        std::string text;
    } cases[] = {
        {portrait(0).levelTxt,
         "NEXT LEVEL: " + NumberText::ezNum(30) + "/" + NumberText::ezNum(level * level * 0.5 + 20)},
        {portrait(0).statsMap["attackSpeed"], "ATTACKS PER SECOND"},
        {portrait(0).statsMap["moveSpeed"], "STEPS PER SECOND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TouchEvent hover(TOUCH_HOVER, 0, 0);
        c.field->dispatchEvent(hover);
        EXPECT_TRUE(info.visible);
        EXPECT_EQ(info.descriptionTxt->text, c.text);
        TouchEvent out(TOUCH_OUT, 0, 0);
        c.field->dispatchEvent(out);
        EXPECT_EQ(info.visibleTimer, 5);
        // The five-frame hide runs out before the next case, so each hover has to bring up a
        // hidden panel by itself.
        for (int f = 0; f < 5; ++f) info.update();
        EXPECT_FALSE(info.visible);
    }
}

TEST_F(PortraitTest, aSummonedHerosPortraitLiesOnNoLayer) {
    auto summon = director.spriteManager->make<HeroSummon>(json{{"id", "healer"}}, 2, 2);
    // As a cast to a reference, dynamic_cast throws if the summon carries another kind of
    // portrait, so the checks below cannot run on a wrong type.
    auto& shown = dynamic_cast<Portrait&>(*summon->portrait);
    EXPECT_FALSE(shown.placed);
    // An update must not hang the holders of an unplaced portrait on a layer, and the later remove
    // has to cope with holders that have no parent.
    shown.update();
    EXPECT_EQ(shown.holder->parent, nullptr);
    EXPECT_EQ(shown.extendedHolder->parent, nullptr);
    EXPECT_EQ(shown.equipmentHolder->parent, nullptr);
    summon->remove();
    EXPECT_EQ(shown.holder->parent, nullptr);
}
