/*
 * Takes pictures out of a pool and puts them back, over a lookup that answers any name but
 * "missing" with a 16 by 8 texture. The tests share a fixture whose pool asks for the zoom flag
 * through a callback, so a test can change the flag between two calls. They follow a picture
 * through getImage, add and often a second getImage under the same name, and check what is reset,
 * what survives and whether it leaves its parent.
 */
#include <gtest/gtest.h>

#include "base/ImagePool.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/Texture.h"

namespace {

// A pool over a fake atlas that knows every name, with a zoom switch.
struct PoolFixture : testing::Test {
    std::shared_ptr<const Bitmap> page = std::make_shared<Bitmap>(16, 8);
    bool zoom = false;
    // Both callbacks read the fixture through this, so they see its current values. page and zoom
    // are declared before pool, so they are built before it and destroyed after it.
    ImagePool pool{
        [this](const std::string& name) {
            return name == "missing" ? nullptr : std::make_shared<Texture>(page, Rect{0, 0, 16, 8}, name);
        },
        [this] { return zoom; }};
};

}  // namespace

TEST_F(PoolFixture, newPicturesAreDistinctAndSpareOnesComeBackOldestFirst) {
    auto a = pool.getImage("floor/grass0");
    auto b = pool.getImage("floor/grass0");
    ASSERT_NE(a, b);
    EXPECT_EQ(a->texture()->name, "floor/grass0");
    EXPECT_EQ(a->width(), 16);
    // a goes back first and so must come out first. The third request finds no spare left and has
    // to make a new picture.
    pool.add(a, "floor/grass0");
    pool.add(b, "floor/grass0");
    EXPECT_EQ(pool.getImage("floor/grass0"), a);
    EXPECT_EQ(pool.getImage("floor/grass0"), b);
    EXPECT_NE(pool.getImage("floor/grass0"), a);
    // The lookup gives null here, yet getImage must still return a picture, since the result is
    // used without a check.
    EXPECT_EQ(pool.getImage("missing")->width(), 0) << "an unknown name draws nothing";
}

TEST_F(PoolFixture, recycledPicturesComeOutPlainButKeepTheirPlace) {
    auto image = pool.getImage("bullet/arrow");
    image->x = 40;
    image->pivotX = 16;
    image->scaleX = image->scaleY = 3;
    image->rotation = 1.5;
    image->color = 0xFF0000;
    image->alpha = 0.2;
    image->touchable = false;
    image->name = "doorBigLeft";
    image->filter = std::make_shared<ColorMatrixFilter>();
    image->blendMode = BlendMode::Add;
    pool.add(image, "bullet/arrow");
    // add itself hides the picture and restores its alpha, before anyone asks for it again.
    EXPECT_FALSE(image->visible);
    EXPECT_FALSE(image->touchable);
    EXPECT_EQ(image->alpha, 1);

    auto again = pool.getImage("bullet/arrow");
    ASSERT_EQ(again, image);
    EXPECT_EQ(again->scaleX, 1);
    EXPECT_EQ(again->scaleY, 1);
    EXPECT_EQ(again->rotation, 0);
    EXPECT_EQ(again->color, 0xFFFFFFu);
    EXPECT_TRUE(again->visible);
    EXPECT_TRUE(again->touchable);
    EXPECT_EQ(again->filter, nullptr);
    EXPECT_EQ(again->name, "");
    // Position, pivot and blend mode survive the round trip, so whoever reuses a picture must set
    // them when it needs other values.
    EXPECT_EQ(again->x, 40);
    EXPECT_EQ(again->pivotX, 16);
    EXPECT_EQ(again->blendMode, BlendMode::Add);
}

TEST_F(PoolFixture, projectilePicturesStayInTheirContainer) {
    auto layer = std::make_shared<Container>();
    auto bullet = pool.getImage("bullet/fire");
    auto cell = pool.getImage("floor/grass0");
    layer->addChild(bullet);
    layer->addChild(cell);
    pool.add(bullet, "bullet/fire");
    pool.add(cell, "floor/grass0");
    EXPECT_EQ(bullet->parent, layer.get());
    EXPECT_EQ(cell->parent, nullptr);
    EXPECT_EQ(layer->numChildren(), 1);
}

TEST_F(PoolFixture, smoothingIsChosenOnceAtCreation) {
    struct Case {
        const char* name;
        bool zoomed;
        bool smoothed;
    };
    const std::vector<Case> cases{{"enemies/sandy/rat", true, true},       {"button/sellAll", true, false},
                                  {"items/weapon/weapon_bow", true, true}, {"warrior", true, true},
                                  {"wall/sand_wall0", true, true},         {"warriorPortrait", true, false},
                                  {"enemies/sandy/rat", false, false},     {"bullet/arrow", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.zoomed ? " zoomed" : ""));
        zoom = c.zoomed;
        auto image = pool.getImage(c.name);
        EXPECT_EQ(image->smoothing, c.smoothed);
        // The flag is flipped before the picture goes back, so a pool that chose smoothing again
        // on reuse would fail. The last getImage also takes the picture out for good, which is why
        // the second "enemies/sandy/rat" row gets a new one instead of the smoothed one.
        zoom = !c.zoomed;
        pool.add(image, c.name);
        EXPECT_EQ(pool.getImage(c.name)->smoothing, c.smoothed) << "kept for the picture's whole life";
    }
}
