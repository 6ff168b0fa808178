#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/ActorTestSupport.h"
#include "actors/Effect.h"
#include "actors/HeroSummon.h"
#include "actors/Summon.h"
#include "base/Embed.h"
#include "platform/engine/Container.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"

namespace {

using nlohmann::json;

// The four figures that are called up to fight: a pet, another player's hero summoned as a
// friend, a mirror copy of a party hero and an invader. Only the pet is a pet.
class SummonKindsTest : public ActorFixture {
protected:
    SummonKindsTest() {
        world().data.heroes.data = shipped.heroes.data;
        world().data.effects.data = shipped.effects.data;
        builder.state = WorldContext::STATE_DUNGEON;
        booster = partyHero(9, 9);
        player().heroes.push_back(booster);
    }

    std::shared_ptr<Actor> make(const std::string& kind, int x, int y) {
        const json& warrior = *shipped.heroes.findFirst({"id"}, {"warrior"});
        std::shared_ptr<Actor> made;
        if (kind == "pet") {
            made = pet(x, y);
        } else if (kind == "summoned friend") {
            made = figures().make<HeroSummon>(warrior, x, y);
        } else if (kind == "invader") {
            made = figures().make<HeroSummon>(warrior, x, y, true);
            made->image->visible = true;
        } else {
            auto original = partyHero(x, y);
            EXPECT_FALSE(Effect::castOnce(*original, "mirror", 0));
            made = figures().heroes.snapshot().back();
            EXPECT_NE(made, original);
            original->remove();
        }
        made->stats->attackDamage = 100;
        made->stats->critChance = 0;
        made->stats->attackSpeed = 1;
        made->stats->moveSpeed = 1;
        return made;
    }

    // The life one hit of the attacker takes, the target healed again afterwards.
    static double hit(Actor& attacker, Actor& target) {
        double before = target.life;
        target.hurt(attacker);
        double lost = before - target.life;
        target.life = target.lifeMax;
        return lost;
    }

    // The party's hero holds the buff while `measure` runs a second time.
    template <typename Measure>
    std::pair<double, double> withoutAndWith(const char* buff, Measure measure) {
        double without = measure();
        booster->buffs->add(buff, 0.5, 1000);
        double with = measure();
        booster->buffs->remove(buff);
        return {without, with};
    }

    Embed shipped;
    std::shared_ptr<Hero> booster;
};

}  // namespace

TEST_F(SummonKindsTest, onlyAPetKeepsOffDoorsSharesThePartysBoostsAndWanders) {
    struct Case {
        const char* kind;
        bool opensDoor, furyCut, damageOffer, petSpeed, idleStep;
    };
    const Case cases[] = {
        {"pet", false, true, true, true, true},
        {"summoned friend", true, false, false, false, false},
        {"mirror copy", true, false, false, false, false},
        {"invader", true, false, false, false, true},
    };
    auto monsterTarget = fighter(8, 1, 10, 1e6);
    auto heroTarget = partyHero(8, 2, 10, 1e6);
    int column = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto figure = make(c.kind, column, 6);
        ASSERT_EQ(figure->isPet(), std::string(c.kind) == "pet");

        auto [plainPause, furyPause] =
            withoutAndWith(ActorBuffs::FURY, [&] { return figure->windUpPause(); });
        EXPECT_EQ(furyPause < plainPause, c.furyCut);

        Actor& target = figure->onMonsterSide() ? static_cast<Actor&>(*heroTarget) : *monsterTarget;
        auto [plainHit, offeredHit] =
            withoutAndWith(ActorBuffs::DAMAGE, [&] { return hit(*figure, target); });
        ASSERT_GT(plainHit, 0);
        EXPECT_DOUBLE_EQ(offeredHit / plainHit, c.damageOffer ? 1.6 : 1.0);

        // A speed boost of its own that has run out: only a pet steps with it again while a
        // party hero's boost runs.
        figure->buffs->add(ActorBuffs::SPEED, 8, 1);
        figure->buffs->durations[ActorBuffs::SPEED] = 0;
        auto [plainStep, boostedStep] =
            withoutAndWith(ActorBuffs::SPEED, [&] { return figure->ai->stepPause(); });
        EXPECT_EQ(boostedStep < plainStep, c.petSpeed);

        figure->ai->setState(AI::STATE_IDLE);
        figure->lastMoveRandom = Actor::RANDOM_STEP_GAP + 1;
        figure->sleep = 0;
        figure->ai->wakeUp();
        EXPECT_EQ(figure->lastMoveRandom == 0, c.idleStep);

        // A closed room's door just above the figure, wherever it wandered.
        LevelManager& floor = level();
        int doorX = figure->posX, doorY = figure->posY - 1;
        tiles().removeTileAt(doorX, doorY);
        tiles().addTile(TileEntityManager::TILE_DOOR, doorX, doorY);
        floor.roomList.push_back(std::make_unique<Room>(*floor.plan, doorX, doorY - 2, 2, 2));
        Room& room = *floor.roomList.back();
        room.manager = &floor;
        room.doors = {{doorX, doorY}};
        tiles().getTileAt(doorX, doorY)->room = &room;
        bool stepped = figure->moveTo(doorX, doorY);
        EXPECT_EQ(room.opened, c.opensDoor);
        if (!c.opensDoor) {
            EXPECT_FALSE(stepped);
        }
        column += 2;
    }
}

TEST_F(SummonKindsTest, anInvaderPlacedInAFoggedRoomRevealsNoCell) {
    auto hiddenCells = [&] {
        int hidden = 0;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) hidden += tiles().getTileAt(x, y)->hidden ? 1 : 0;
        return hidden;
    };
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) tiles().getTileAt(x, y)->hidden = true;
    auto invader = make("invader", 5, 5);
    invader->addTo(5, 5);
    invader->moveTo(5, 6);
    EXPECT_EQ(hiddenCells(), 100);
    // Shown once its room opened, it still keeps the fog for the monster side.
    invader->image->visible = true;
    invader->addTo(5, 5);
    EXPECT_EQ(hiddenCells(), 100);
    // A summoned friend is of the party and lifts it.
    make("summoned friend", 2, 2)->addTo(2, 2);
    EXPECT_LT(hiddenCells(), 100);
}
