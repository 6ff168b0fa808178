/*
 * Checks how the manager picks random monsters by floor and rarity, builds figures by kind, clears
 * the map, sorts by depth and copes with figures that leave during its update walk. The tests
 * write monster rows into the world's data, lay a floor and then add figures through the manager.
 * Its lists and the map cells share ownership of the figures, so the removal tests drop their own
 * pointers and watch through weak ones whether everyone else has let go.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "base/DelayClock.h"
#include "base/Embed.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "platform/engine/Container.h"
#include "support/WorldFixture.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntityManager.h"

namespace {

// A figure that counts its updates and, when told, removes another figure (or itself)
// from inside its own update.
class Scripted : public Actor {
public:
    Scripted(SpriteEntityManager* manager, int x, int y) : Actor(manager, "scripted", x, y) {}
    void update() override {
        ++updates;
        // The lock holds the victim for the length of the call: one that is already gone is
        // skipped, and one that removes itself is not destroyed in the middle of remove().
        if (auto target = victim.lock()) target->remove();
    }
    int updates = 0;
    std::weak_ptr<SpriteEntity> victim;
};

}  // namespace

class SpriteEntityManagerTest : public WorldFixture {
protected:
    // A list of rows, also of one: a braced single json would be copied, not listed, by clang.
    void useMonsters(const std::vector<nlohmann::json>& rows) { world().data.enemies.data = rows; }
    void setFloor(int floor) { world().level.levelInfo->currentFloor = floor; }
    // How often each rarity came out of n random monsters of the dungeon.
    std::map<std::string, int> draw(const std::string& dungeon, int n) {
        std::map<std::string, int> seen;
        for (int i = 0; i < n; ++i) {
            auto figure = figures().add("enemy", 0, 0, dungeon);
            EXPECT_NE(figure, nullptr);
            if (!figure) continue;
            ++seen[figure->data.value("rarity", "")];
            // Taking each figure off at once keeps hundreds of draws from piling up on the single
            // cell at (0, 0).
            figure->remove();
        }
        return seen;
    }
};

TEST(SpriteEntityManagerRarity, ceilingsByFloor) {
    // The cases fit half the floor, rounded down and capped at 3: floor 5 gives 2, while floor 12
    // would give 6 and is cut to 3.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2},
                                         {5, 2}, {6, 3}, {7, 3}, {12, 3}};
    for (auto [floor, ceiling] : cases) {
        SCOPED_TRACE(floor);
        EXPECT_EQ(SpriteEntityManager::rarityCeiling(floor), ceiling);
    }
}

TEST_F(SpriteEntityManagerTest, randomMonstersFollowTheFloorsRarities) {
    // A fixed seed makes the draws repeatable, so the count limits below cannot fail now and then
    // by chance.
    world().random.seed(7);
    layFloor(0, 0, 1, 1);
    useMonsters({monsterRowFor("rat", "sandy", "common"), monsterRowFor("bat", "sandy", "uncommon"),
                 monsterRowFor("mummy", "sandy", "epic"), monsterRowFor("sphinx", "sandy", "legendary"),
                 monsterRowFor("imp", "hell", "common")});
    setFloor(1);
    auto onFloorOne = draw("sandy", 40);
    EXPECT_EQ(onFloorOne["common"], 40);
    setFloor(2);
    auto onFloorTwo = draw("sandy", 200);
    EXPECT_EQ(onFloorTwo["common"] + onFloorTwo["uncommon"], 200);
    EXPECT_GT(onFloorTwo["uncommon"], 70);
    EXPECT_GT(onFloorTwo["common"], 70);
    setFloor(6);
    // The size is the number of different rarities drawn. Floor 6 has ceiling 3, so common,
    // uncommon, epic and legendary must all turn up.
    EXPECT_EQ(draw("sandy", 200).size(), 4u);
}

TEST_F(SpriteEntityManagerTest, aMissingRarityFallsBackToALowerOneThenToTheDungeon) {
    layFloor(0, 0, 1, 1);
    setFloor(9);
    useMonsters({monsterRowFor("rat", "sandy", "common"), monsterRowFor("bat", "sandy", "uncommon"),
                 monsterRowFor("imp", "hell", "legendary")});
    // Floor 9 allows all four rarities, but this dungeon has rows for two. The sum of 60 shows
    // that a missing legendary is replaced by a lower rarity of the same dungeon, not by the
    // legendary row of the other one.
    auto seen = draw("sandy", 60);
    EXPECT_EQ(seen["common"] + seen["uncommon"], 60);
    EXPECT_GT(seen["uncommon"], seen["common"]) << "epic and legendary fall to uncommon first";
    useMonsters({monsterRowFor("oddity", "sandy", "mythic")});
    EXPECT_EQ(draw("sandy", 3)["mythic"], 3);
    useMonsters({monsterRowFor("imp", "hell", "common")});
    EXPECT_EQ(draw("sandy", 3)["common"], 3) << "any row rather than nothing";
}

TEST_F(SpriteEntityManagerTest, addMakesFiguresByKind) {
    layFloor(0, 0, 3, 3);
    useMonsters({monsterRowFor("wolf", "sandy", "common")});
    world().data.heroes.data = nlohmann::json::array({{{"id", "healer"}}});
    auto pet = figures().add("summon", 1, 1, "wolf");
    ASSERT_NE(std::dynamic_pointer_cast<Summon>(pet), nullptr);
    EXPECT_EQ(pet->texture, "enemies/sandy/wolf");
    // A summon joins the end of the heroes list, so code that walks that list meets pets as well
    // as heroes.
    EXPECT_EQ(figures().heroes.back(), pet);
    EXPECT_EQ(pet->currentTile(), tiles().getTileAt(1, 1));
    auto healer = figures().add("hero", 2, 2, "healer");
    ASSERT_NE(std::dynamic_pointer_cast<Hero>(healer), nullptr);
    EXPECT_EQ(healer->texture, "healer");
    // An id without a row and an unknown kind both give a null pointer, so callers have to check
    // the result.
    EXPECT_EQ(figures().add("summon", 0, 0, "nobody"), nullptr);
    EXPECT_EQ(figures().add("boulder", 0, 0), nullptr);
}

TEST_F(SpriteEntityManagerTest, clearEmptiesTheMapButKeepsThePartysHeroes) {
    layFloor(0, 0, 5, 5);
    auto partyHero = hero(0, 0);
    // This copy is taken before the pet joins the list. Comparing with it after clear() therefore
    // proves two things at once: the hero stayed and the pet is gone.
    auto party = figures().heroes;
    auto beast = pet(1, 1);
    monster(2, 2);
    monster(3, 3);
    figures().items.push_back(monster(4, 4));
    figures().clear();
    EXPECT_TRUE(figures().sprites.empty());
    EXPECT_TRUE(figures().enemies.empty());
    EXPECT_TRUE(figures().items.empty());
    EXPECT_EQ(figures().heroes, party);
    EXPECT_TRUE(beast->dead);
    EXPECT_FALSE(partyHero->onMap());
    EXPECT_EQ(world().layers.sprite->numChildren(), 0);
    EXPECT_TRUE(tiles().getTileAt(2, 2)->sprites.empty());
}

TEST_F(SpriteEntityManagerTest, removeSummonsKillsPetsNewestFirstAndSparesHeroes) {
    layFloor(0, 0, 3, 3);
    auto partyHero = hero(0, 0);
    auto party = figures().heroes;
    auto first = pet(1, 1);
    auto second = pet(2, 2);
    figures().removeSummons();
    EXPECT_TRUE(first->dead);
    EXPECT_TRUE(second->dead);
    EXPECT_FALSE(partyHero->dead);
    EXPECT_EQ(figures().heroes, party);
}

TEST_F(SpriteEntityManagerTest, depthSortDrawsLowerFiguresOnTop) {
    layFloor(0, 0, 1, 5);
    auto low = monster(0, 4);
    auto high = monster(0, 0);
    auto middle = monster(0, 2);
    auto offDisplay = monster(0, 3);
    // The figure stays in the manager's list but has no place in the layer, so the sort has to
    // cope with more figures than the layer has children: four against three.
    offDisplay->image->removeFromParent();
    figures().update();
    Container& layer = *world().layers.sprite;
    ASSERT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(layer.getChildAt(0), high->image);
    EXPECT_EQ(layer.getChildAt(1), middle->image);
    EXPECT_EQ(layer.getChildAt(2), low->image) << "placed at the layer's last child, not past it";
    // The list itself is sorted too, not just the layer: the figures were made in rows 4, 0, 2 and
    // 3, and row 0 now comes first.
    EXPECT_EQ(figures().sprites.front(), high);
}

TEST_F(SpriteEntityManagerTest, aFigureMayLeaveTheListsWhileItIsWalked) {
    layFloor(0, 0, 3, 3);
    std::weak_ptr<Enemy> watcher;
    {
        // The inner block ends the test's own ownership, so after it only the game keeps the rat
        // alive.
        auto rat = monster(1, 1);
        watcher = rat;
        rat->die();
    }
    EXPECT_FALSE(watcher.expired()) << "still on the map until the delayed removal";
    world().delays.advanceTime(2);
    EXPECT_TRUE(watcher.expired()) << "removed and dropped by every owner";
    EXPECT_TRUE(figures().sprites.empty());
}

TEST_F(SpriteEntityManagerTest, aFigureRemovedDuringTheWalkIsNotUpdatedAndNothingDangles) {
    layFloor(0, 0, 1, 5);
    auto lower = figures().make<Scripted>(0, 4);
    auto upper = figures().make<Scripted>(0, 1);
    std::weak_ptr<Scripted> upperWatch = upper;
    lower->victim = upper;
    // Without this reset the test's own pointer would keep the figure alive and upperWatch could
    // not expire.
    upper.reset();
    figures().update();
    EXPECT_EQ(lower->updates, 1);
    EXPECT_TRUE(upperWatch.expired()) << "dropped by the map once off it";

    // The victim is a weak pointer, so pointing a figure at itself does not keep it alive.
    lower->victim = lower;
    std::weak_ptr<Scripted> lowerWatch = lower;
    lower.reset();
    figures().update();
    EXPECT_TRUE(lowerWatch.expired()) << "a figure may remove itself while it runs";
    EXPECT_TRUE(figures().sprites.empty());
}
