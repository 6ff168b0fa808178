/*
 * Checks a figure's life on the map: its place within a cell, stepping, facing, dying, leaving and
 * coming back, and what the God Hand does to it. Tests on the plain world fixture call the figure
 * directly and set the hand's level and charge on the world's player. The hand and tap tests run
 * the whole game, where a touch on the body image passes the figure to the info panel and may then
 * let the hand act on figures nearby. Many expected positions build on the slot offsets checked
 * first, with cells 32 pixels wide.
 */
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/DelayClock.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/TouchEvent.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Player.h"
#include "support/GameWorldFixture.h"
#include "support/WorldFixture.h"
#include "world/SpriteEntity.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

using Offsets = std::vector<std::pair<int, int>>;

TEST(SpriteEntitySlots, offsetsForOneToSevenFigures) {
    // Row n - 1 lists the offsets for n figures in a cell, in order of place. Layouts for one to
    // three figures are their own; from four on the first places stay fixed, and places 5 and 6
    // fall back on the offset of place 1, (16, 17).
    const std::vector<Offsets> expected = {
        {{16, 22}},
        {{8, 19}, {19, 29}},
        {{8, 19}, {19, 24}, {16, 28}},
        {{8, 14}, {16, 17}, {11, 25}, {19, 31}},
        {{8, 14}, {16, 17}, {11, 25}, {19, 31}, {27, 37}},
        {{8, 14}, {16, 17}, {11, 25}, {19, 31}, {27, 37}, {16, 17}},
        {{8, 14}, {16, 17}, {11, 25}, {19, 31}, {27, 37}, {16, 17}, {16, 17}},
    };
    for (std::size_t n = 1; n <= expected.size(); ++n) {
        SCOPED_TRACE(n);
        for (std::size_t p = 0; p < n; ++p) {
            auto point = SpriteEntity::slotPoint(static_cast<int>(n), static_cast<int>(p), 0, 0, 32, 32);
            EXPECT_EQ(std::make_pair(point.x, point.y), expected[n - 1][p]) << "place " << p;
        }
    }
    // Places 7 to 10 share slot 2, 11 to 14 slot 3.
    EXPECT_EQ(SpriteEntity::slotPoint(12, 10, 0, 0, 32, 32).x, 11);
    EXPECT_EQ(SpriteEntity::slotPoint(12, 11, 0, 0, 32, 32).x, 19);
    // The fraction is dropped from the whole pixel value, not from the offset.
    EXPECT_EQ(SpriteEntity::slotPoint(2, -1, 32, 0, 32, 32).x, 28);
}

class SpriteEntityTest : public WorldFixture {};

TEST_F(SpriteEntityTest, eachKindDiesItsOwnWay) {
    struct Case {
        std::string kind;
        bool dieSound;
        bool staysOnMap;
        bool inMonsterList;
        bool inPartyList;
    };
    const std::vector<Case> cases{
        {"monster", true, false, false, false},
        {"pet", false, false, false, false},
        {"hero", true, true, false, true},
    };
    layFloor(0, 0, 3, 3);
    world().state = WorldContext::STATE_DUNGEON;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::shared_ptr<Actor> figure;
        if (c.kind == "monster") figure = monster(1, 1);
        if (c.kind == "pet") figure = pet(1, 1);
        if (c.kind == "hero") figure = hero(1, 1);
        // Cleared after the figure is made, so that only sounds asked for by die() are compared.
        builder.sound.asked.clear();
        figure->die();
        EXPECT_TRUE(figure->dead);
        EXPECT_EQ(builder.sound.asked == std::vector<std::string>{"sfx die"}, c.dieSound);
        // Death marks the figure at once, but leaving the map waits for the delay. The clock goes
        // just past it, so a hero still on the map is there for good and not merely waiting.
        world().delays.advanceTime(Actor::REMOVE_DELAY + 0.01);
        EXPECT_EQ(figure->onMap(), c.staysOnMap);
        EXPECT_EQ(figures().enemies.contains(figure.get()), c.inMonsterList);
        EXPECT_EQ(figures().heroes.contains(figure.get()), c.inPartyList);
    }
}

// With the whole game: the God Hand of the player's side and the info panel.
class SpriteEntityHandTest : public GameWorldFixture {
protected:
    GodHand& hand() { return director().player->godHand(); }
};

TEST_F(SpriteEntityTest, figuresShareACellByArrivalOrder) {
    layFloor(0, 0, 3, 3);
    auto first = monster(1, 1);
    EXPECT_EQ(std::make_pair(first->dx, first->dy), std::make_pair(32 + 16, 32 + 22));
    EXPECT_EQ(first->image->x, 48);
    auto second = monster(1, 1);
    // An arrival lays out the whole cell again: first moves from the lone offset (16, 22) to (8,
    // 19). A departure does not, so first keeps (8, 19) below even when it is alone again.
    EXPECT_EQ(std::make_pair(first->dx, first->dy), std::make_pair(32 + 8, 32 + 19));
    EXPECT_EQ(std::make_pair(second->dx, second->dy), std::make_pair(32 + 19, 32 + 29));
    ASSERT_TRUE(second->moveTo(2, 1));
    EXPECT_EQ(std::make_pair(first->dx, first->dy), std::make_pair(32 + 8, 32 + 19)) << "the others stay";
    EXPECT_EQ(tiles().getTileAt(1, 1)->sprites.size(), 1u);
}

TEST_F(SpriteEntityTest, steppingRules) {
    layFloor(0, 0, 40, 40);
    // Three kinds of blocked cell lie side by side in row 5: a hole at column 5, a wall at column
    // 6 and a fogged floor cell at column 7.
    tiles().removeTileAt(5, 5);
    tiles().removeTileAt(6, 5);
    tiles().addTile("wall", 6, 5);
    tiles().getTileAt(7, 5)->hidden = true;
    struct Case {
        const char* name;
        int fromX, fromY, toX, toY;
        bool moved;
        int endX, endY;
    };
    // The target is clamped to 0..39 before the step. From (39, 10), column 40 becomes 39, which
    // is the figure's own cell, and that still counts as a move. A refused step leaves the
    // position as it was.
    const Case cases[] = {
        {"toward column 40 ends on 39", 39, 10, 40, 10, true, 39, 10},
        {"toward row -1 ends on 0", 10, 0, 10, -1, true, 10, 0},
        {"missing cell", 4, 5, 5, 5, false, 4, 5},
        {"unwalkable cell", 6, 4, 6, 5, false, 6, 4},
        {"fogged cell", 7, 4, 7, 5, false, 7, 4},
        {"open cell", 8, 4, 8, 5, true, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto figure = monster(c.fromX, c.fromY);
        EXPECT_EQ(figure->moveTo(c.toX, c.toY), c.moved);
        EXPECT_EQ(std::make_pair(figure->posX, figure->posY), std::make_pair(c.endX, c.endY));
        EXPECT_NE(figure->currentTile(), nullptr);
        figure->remove();
    }
}

TEST_F(SpriteEntityTest, aCrowdOfSixRefusesMonstersAndPetsButNotHeroes) {
    layFloor(0, 0, 2, 1);
    // Six occupants are enough to refuse a monster or a pet. The hero still enters as the seventh,
    // and the count of 7 at the end shows that the refused figures left no entry behind.
    for (int i = 0; i < 6; ++i) monster(1, 0);
    auto walker = monster(0, 0);
    auto beast = pet(0, 0);
    auto fighter = hero(0, 0);
    EXPECT_FALSE(walker->moveTo(1, 0));
    EXPECT_FALSE(beast->moveTo(1, 0));
    EXPECT_TRUE(fighter->moveTo(1, 0));
    EXPECT_EQ(tiles().getTileAt(1, 0)->sprites.size(), 7u);
}

TEST_F(SpriteEntityTest, facingFollowsHorizontalSteps) {
    layFloor(0, 0, 3, 3);
    auto figure = monster(0, 0);
    ASSERT_TRUE(figure->moveTo(1, 0));
    // Figures look left at scaleX 1 and right at -1. Only a change of column sets the sign.
    EXPECT_EQ(figure->bodyImage->scaleX, -1) << "moving right is mirrored";
    ASSERT_TRUE(figure->moveTo(1, 1));
    EXPECT_EQ(figure->bodyImage->scaleX, -1) << "a row change keeps the mirroring";
    ASSERT_TRUE(figure->moveTo(0, 1));
    EXPECT_EQ(figure->bodyImage->scaleX, 1);
}

TEST_F(SpriteEntityTest, godHandNumbersAtLevelOneAndFullCharge) {
    layFloor(0, 0, 4, 1);
    player().godHandLevel = 1;
    player().charge = 100;

    auto wounded = hero(0, 0);
    wounded->lifeMax = 500;
    wounded->life = 100;
    EXPECT_TRUE(wounded->touched());
    EXPECT_DOUBLE_EQ(wounded->life, 202);
    ASSERT_TRUE(player().lastClickedTile.has_value());
    EXPECT_EQ(*player().lastClickedTile, std::make_pair(0, 0));

    auto healthy = hero(1, 0);
    healthy->lifeMax = healthy->life = 500;
    // A hero at full life has nothing to heal, so the touch reports false and callers can tell
    // that it did nothing.
    EXPECT_FALSE(healthy->touched());
    EXPECT_DOUBLE_EQ(healthy->life, 500);

    auto rat = monster(2, 0, 1000);
    EXPECT_TRUE(rat->touched());
    // The rat takes the full 43.7 although a hero was healed before it, so the amounts here do not
    // depend on the order of the touches, unlike the taps below, where each hit costs charge.
    EXPECT_DOUBLE_EQ(rat->life, 1000 - 43.7);

    auto invader = hero(3, 0, true);
    invader->lifeMax = invader->life = 1000;
    EXPECT_TRUE(invader->touched());
    // A hero made with the third argument true is hit instead of healed, at a quarter of the
    // monster's damage: 43.7 / 4 = 10.925.
    EXPECT_DOUBLE_EQ(invader->life, 1000 - 10.925);
}

TEST_F(SpriteEntityTest, godHandSparesWhatItCannotHelp) {
    layFloor(0, 0, 4, 1);
    auto hidden = monster(0, 0);
    hidden->image->visible = false;
    EXPECT_FALSE(hidden->touched());
    auto beast = pet(1, 0);
    // With life at 1 there is something to heal. At full life a touch returns false anyway, and
    // the pet, the benched hero and the shielded hero would then pass for the wrong reason.
    beast->life = 1;
    EXPECT_FALSE(beast->touched());
    auto benched = hero(2, 0);
    benched->active = false;
    benched->life = 1;
    EXPECT_FALSE(benched->touched());
    auto shielded = hero(3, 0);
    shielded->life = 1;
    shielded->invul = 5;
    EXPECT_FALSE(shielded->touched());
}

TEST_F(SpriteEntityHandTest, godHandKillsWhatItsHitReaches) {
    layFloor(0, 0, 3, 1);
    hand().currentCharge = 100;
    // A full charge hits for 43.7, enough for 40 life. This monster dies from full life, while the
    // next has 40 of 100 left and its death adds 50, which may lift the charge above 100.
    auto fresh = monster(0, 0, 40);
    EXPECT_TRUE(fresh->touched());
    EXPECT_TRUE(fresh->dead);
    EXPECT_DOUBLE_EQ(hand().currentCharge, 100) << "a kill at full life gives no bonus";
    auto hurt = monster(1, 0, 100);
    hurt->life = 40;
    hurt->invul = 10;
    EXPECT_TRUE(hurt->touched());
    EXPECT_TRUE(hurt->dead) << "the kill check ignores immunity";
    EXPECT_DOUBLE_EQ(hand().currentCharge, 150);
    // The clock is not advanced in this test, so the list is emptied by the kill itself and not by
    // the delayed removal.
    EXPECT_TRUE(figures().enemies.empty());
}

TEST_F(SpriteEntityTest, removedFigureComesBackWithAddTo) {
    layFloor(0, 0, 3, 3);
    auto figure = hero(1, 1);
    figure->remove();
    EXPECT_FALSE(figure->onMap());
    EXPECT_EQ(figure->currentTile(), nullptr);
    EXPECT_EQ(figure->image->parent, nullptr);
    EXPECT_TRUE(tiles().getTileAt(1, 1)->sprites.empty());
    figure->addTo(2, 2);
    EXPECT_TRUE(figure->onMap());
    EXPECT_EQ(figure->currentTile(), tiles().getTileAt(2, 2));
    EXPECT_NE(figure->image->parent, nullptr);
    // Touches arrive on the body image, so it has to hang under the figure's image again for a
    // returned figure to answer taps.
    EXPECT_EQ(figure->bodyImage->parent, figure->image.get());
    // The figure stands at its lone slot at once, 2 * 32 + 16 = 80, without any update in between.
    EXPECT_EQ(figure->x, 2 * 32 + 16);
    figure->addTo(30, 30);
    EXPECT_EQ(figure->currentTile(), tiles().getTileAt(2, 2)) << "no cell there: nothing happens";
}

// A position written straight into the fields (a hero placed where no cell is laid yet) must
// not strand the figure in the list of the cell it stood on.
TEST_F(SpriteEntityTest, aFigureLeavesTheCellItStoodOnWhateverItsFieldsSay) {
    layFloor(0, 0, 5, 5);
    auto rat = monster(1, 1);
    rat->posX = 4;
    rat->posY = 4;
    // The figure's cell is not worked out from posX and posY: they say (4, 4), yet it still stands
    // on (1, 1). Going by the fields, moveTo would look in the wrong cell and leave an entry
    // behind in the old one.
    EXPECT_EQ(rat->currentTile(), tiles().getTileAt(1, 1));
    ASSERT_TRUE(rat->moveTo(2, 2));
    EXPECT_TRUE(tiles().getTileAt(1, 1)->sprites.empty());
    rat->posX = 0;
    rat->remove();
    EXPECT_TRUE(tiles().getTileAt(2, 2)->sprites.empty());
    // The one count left is the test's own pointer; an entry forgotten in a cell or a manager list
    // would raise it.
    EXPECT_EQ(rat.use_count(), 1) << "no list keeps the removed figure";
}

TEST_F(SpriteEntityTest, containsCountsOtherLivingFighters) {
    layFloor(0, 0, 1, 1);
    TileEntity& cell = *tiles().getTileAt(0, 0);
    auto rat = monster(0, 0);
    EXPECT_TRUE(cell.contains("enemy"));
    EXPECT_FALSE(cell.contains("hero"));
    // The second argument is left out of the search, so a monster asking about its own cell does
    // not find itself.
    EXPECT_FALSE(cell.contains("enemy", rat.get()));
    rat->dead = true;
    EXPECT_FALSE(cell.contains("anything"));
}

TEST_F(SpriteEntityTest, distanceIsChebyshev) {
    layFloor(0, 0, 10, 10);
    auto a = monster(1, 1);
    auto b = monster(4, 3);
    // The larger of the two differences counts: 3 columns and 2 rows give 3, where adding them
    // would give 5.
    EXPECT_EQ(a->getDistTo(*b), 3);
    a->faceTarget(*b);
    EXPECT_EQ(a->bodyImage->scaleX, -1);
}

class SpriteEntityTapTest : public SpriteEntityHandTest {
protected:
    void SetUp() override {
        layFloor(0, 0, 12, 12);
        director().state = Director::STATE_DUNGEON;
        director().ui->infoBox->holder->addEventListener("spriteClick", [this](Event& event) {
            // The cast needs exactly this pointer type; an event carrying a pointer to a derived
            // class would make any_cast throw.
            clicked.push_back(std::any_cast<std::shared_ptr<SpriteEntity>>(event.data));
        });
    }
    void tap(SpriteEntity& figure) {
        TouchEvent began(TOUCH_BEGAN, 0, 0);
        figure.bodyImage->dispatchEvent(began);
    }
    std::vector<std::shared_ptr<SpriteEntity>> clicked;
};

TEST_F(SpriteEntityTapTest, aTapTellsTheInfoPanelAndTheHandReachesFiveCellsAround) {
    hand().currentCharge = 100;
    auto tapped = monster(5, 5, 1000);
    auto near = monster(10, 5, 1000);
    auto far = monster(11, 5, 1000);
    tap(*tapped);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], tapped);
    EXPECT_DOUBLE_EQ(tapped->life, 1000 - 43.7);
    // The tapped figure is hit first at charge 100, which leaves 65 for near, at distance 5, and
    // 42.25 afterwards; far is at distance 6. A charge of 65 still hits here although a tap at 79
    // does not, so the strength is checked once for the tap and not again for each figure.
    EXPECT_DOUBLE_EQ(near->life, 1000 - 43.7 * 0.65) << "each hit costs 35% of the charge";
    EXPECT_DOUBLE_EQ(far->life, 1000);
    EXPECT_DOUBLE_EQ(hand().currentCharge, 100 * 0.65 * 0.65);
    EXPECT_EQ(*hand().lastClickedTile, std::make_pair(10, 5));
}

TEST_F(SpriteEntityTapTest, aWeakHandOnlyShowsTheFigure) {
    hand().currentCharge = 79;
    auto rat = monster(5, 5, 1000);
    tap(*rat);
    // The click is reported even when the hand is too weak to hit, so the panel does not depend on
    // the charge.
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_DOUBLE_EQ(rat->life, 1000);
}

TEST_F(SpriteEntityTapTest, waitingStopsTapsUnlessACaptureBoxIsArmed) {
    auto rat = monster(5, 5, 1000);
    director().state = Director::STATE_WAIT;
    tap(*rat);
    EXPECT_TRUE(clicked.empty());
    // An armed box lets the tap through in the waiting state, but the unchanged life shows that no
    // hit comes with it.
    hand().isMonsterBox = true;
    tap(*rat);
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_DOUBLE_EQ(rat->life, 1000);
}

TEST_F(SpriteEntityTapTest, anArmedBoxCapturesInsteadOfHittingExceptTheWyvern) {
    hand().isMasterBox = true;
    auto rat = monster(5, 5, 1000);
    tap(*rat);
    EXPECT_DOUBLE_EQ(rat->life, 1000);
    auto wyvern = figures().make<Enemy>(monsterRowFor("wyvern", "draco", "legendary", 1000), 8, 8);
    wyvern->lifeMax = wyvern->life = 1000;  // rows are scaled by the ascension level
    tap(*wyvern);
    // The full 43.7 also shows that the tap on the rat cost no charge, since a hit before this one
    // would have left 65% of it.
    EXPECT_DOUBLE_EQ(wyvern->life, 1000 - 43.7);
}

TEST_F(SpriteEntityTapTest, aHeroTakenOffAndPlacedAgainAnswersTaps) {
    auto partyHero = hero(2, 2);
    partyHero->remove();
    partyHero->addTo(3, 3);
    tap(*partyHero);
    // Exactly one click means that the figure still listens after remove() and that addTo() has
    // not made it report the same tap twice.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], partyHero);
    EXPECT_EQ(*hand().lastClickedTile, std::make_pair(3, 3));
}
