#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/MyUtils.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "support/GameHarness.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
    GameHarness harness;
    Player& player = *harness.director().player;
};

}  // namespace

TEST_F(PlayerTest, randomLivingHeroDrawsOnlyActiveLivingHeroes) {
    harness.game().utils->seed(7);
    for (auto& hero : player.heroes) hero->active = false;
    EXPECT_EQ(player.randomLivingHero(), nullptr);
    Hero& warrior = *player.heroes[0];
    Hero& healer = *player.heroes[1];
    Hero& archer = *player.heroes[2];
    warrior.active = healer.active = archer.active = true;
    archer.dead = true;
    std::set<Hero*> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(player.randomLivingHero());
    EXPECT_EQ(drawn, (std::set<Hero*>{&warrior, &healer}));
}

TEST_F(PlayerTest, getGoldAddsAndSpendsButIgnoresWhatIsNotANumber) {
    player.gold->amount = 100;
    player.getGold(25.5);
    player.getGold(-40);
    player.getGold(std::nan(""));
    EXPECT_DOUBLE_EQ(player.gold->amount, 85.5);
}
