/*
 * Checks that the pool hands back returned projectiles, newest first, and constructs a new one
 * only when it is empty. A fake bullet and a fake director stand in for the real types and count
 * constructions and restarts. Bullets move out of the pool as owning pointers and must be moved
 * back in with add() to be reused.
 */
#include <gtest/gtest.h>

#include "base/BulletPool.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"

namespace {

struct FakeDirector {
    int made = 0;
};

// Stands in for the projectile: counts its constructions and restarts.
struct FakeBullet {
    // Construction goes through init() as well, so a new bullet has one start and a once reused
    // bullet has two.
    FakeBullet(FakeDirector& director, std::string texture, int index) {
        ++director.made, init(texture, index);
    }
    void init(std::string newTexture, int newIndex) {
        texture = std::move(newTexture);
        index = newIndex;
        ++starts;
    }
    std::string texture;
    int index = 0;
    int starts = 0;
    std::shared_ptr<Image> image = std::make_shared<Image>(nullptr);
};

}  // namespace

TEST(BulletPool, reusesTheNewestReturnedFirst) {
    FakeDirector director;
    BulletPool<FakeBullet> pool;
    auto first = pool.getBullet(director, "arrow", 0);
    auto second = pool.getBullet(director, "arrow", 1);
    auto third = pool.getBullet(director, "arrow", 2);
    EXPECT_EQ(director.made, 3);
    // The raw addresses are taken before the moves, which leave the owning pointers empty.
    FakeBullet* expected[] = {third.get(), second.get(), first.get()};
    pool.add(std::move(first));
    pool.add(std::move(second));
    pool.add(std::move(third));
    for (FakeBullet* want : expected) {
        auto bullet = pool.getBullet(director, "fire", 7);
        EXPECT_EQ(bullet.get(), want);
        // A reused bullet must carry the new texture and index, not those of its earlier flight.
        EXPECT_EQ(bullet->texture, "fire");
        EXPECT_EQ(bullet->index, 7);
        EXPECT_EQ(bullet->starts, 2);
    }
    EXPECT_EQ(director.made, 3);
}

TEST(BulletPool, disposeDetachesPicturesAndEmpties) {
    FakeDirector director;
    BulletPool<FakeBullet> pool;
    auto layer = std::make_shared<Container>();
    auto bullet = pool.getBullet(director, "arrow", 0);
    // This second owner keeps the picture alive after dispose() has let go of the bullet, so its
    // parent can still be checked.
    std::shared_ptr<Image> picture = bullet->image;
    layer->addChild(picture);
    pool.add(std::move(bullet));
    pool.dispose();
    EXPECT_TRUE(pool.array.empty());
    EXPECT_EQ(picture->parent, nullptr);
    EXPECT_EQ(layer->numChildren(), 0);
    pool.getBullet(director, "arrow", 0);
    EXPECT_EQ(director.made, 2) << "an empty pool constructs a new projectile";
}
