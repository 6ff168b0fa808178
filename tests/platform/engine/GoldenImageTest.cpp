/*
 * Renders one fixed 64 x 96 scene and compares it pixel by pixel with a stored PNG. buildScene
 * layers fills, atlas pictures, a filter, blend modes and text, so one picture covers many drawing
 * paths, and HeadlessRunner runs two frames before the screenshot. With the environment variable
 * set, the stored picture is replaced first and then read back, so that run compares the renderer
 * with itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TextField.h"

namespace fs = std::filesystem;

namespace {

// The checked-in picture; QUILLMERE_UPDATE_GOLDEN=1 rewrites it from the current renderer.
const fs::path GOLDEN = fs::path(__FILE__).parent_path() / "../../support/golden/engine_scene.png";

std::shared_ptr<Container> buildScene(Engine& engine) {
    auto atlas = DemoAtlas::atlas();
    // The text field further down asks for this font by name, so it is registered first.
    engine.fonts().registerFont(DemoAtlas::font(*atlas));
    auto root = std::make_shared<Container>();
    root->addChild(std::make_shared<Quad>(64, 96, 0x203040));
    auto tile = std::make_shared<Image>(atlas->getTexture("demo/tile"));
    tile->y = 80;
    tile->scaleX = 4;
    root->addChild(tile);
    auto group = std::make_shared<Container>();
    group->x = 4;
    group->y = 4;
    group->scaleX = group->scaleY = 2;
    root->addChild(group);
    group->addChild(std::make_shared<Image>(atlas->getTexture("demo/hero")));
    auto mirrored = std::make_shared<Image>(atlas->getTexture("demo/hero"));
    mirrored->x = 30;
    // Mirrors around the picture's own x: that is 30 in the group and 4 + 30 * 2 = 64 on the
    // stage, the scene's right edge.
    mirrored->scaleX = -1;
    mirrored->filter = std::make_shared<ColorMatrixFilter>();
    mirrored->filter->adjustHue(0.5).adjustSaturation(0.5);
    group->addChild(mirrored);
    auto gem = std::make_shared<Image>(atlas->getTexture("demo/gem"));  // atlas pivot at its centre
    gem->x = 20;
    gem->y = 52;
    gem->scaleX = gem->scaleY = 2;
    gem->rotation = 0.6;
    gem->color = 0xFFA040;
    root->addChild(gem);
    auto glow = std::make_shared<Quad>(16, 16, 0x406080);
    glow->x = 40;
    glow->y = 44;
    glow->blendMode = BlendMode::Add;
    root->addChild(glow);
    auto shade = std::make_shared<Quad>(16, 8, 0x808080);
    shade->x = 40;
    shade->y = 56;
    // Rows 56 to 59 overlap the glow, so the multiply works on pixels already brightened; swapping
    // the two would change the picture.
    shade->blendMode = BlendMode::Multiply;
    root->addChild(shade);
    auto text = std::make_shared<TextField>(64, 12, "HI 42!", DemoAtlas::FONT_NAME, 10, 0xFFE080);
    text->y = 66;
    root->addChild(text);
    auto veil = std::make_shared<Quad>(8, 8, 0xFFFFFF);
    veil->x = 2;
    veil->y = 40;
    veil->alpha = 0.5;
    root->addChild(veil);
    return root;
}

// The largest gap in red, green or blue; alpha, the low byte, is left out. 0x102030FF against
// 0x142A30FF gives 10.
int channelDiff(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {24, 16, 8})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

}  // namespace

TEST(GoldenImage, smallSceneMatchesTheCheckedInPicture) {
    RunOptions o;
    o.headless = true;
    o.windowWidth = 64;
    o.windowHeight = 96;
    Engine engine(o);
    engine.setRoot(buildScene(engine), {});
    HeadlessRunner runner(engine);
    runner.runFrames(2);
    Bitmap shot = runner.screenshot();
    // Any value counts, even an empty one, since the test is for presence.
    if (std::getenv("QUILLMERE_UPDATE_GOLDEN")) {
        fs::create_directories(GOLDEN.parent_path());
        shot.savePng(GOLDEN.string());
    }
    Bitmap golden = Bitmap::loadPng(GOLDEN.string());
    // Ends the test on a size mismatch, before the loops read the stored picture by the
    // screenshot's bounds.
    ASSERT_EQ(golden.width(), shot.width());
    ASSERT_EQ(golden.height(), shot.height());
    int off = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (channelDiff(shot.pixel(x, y), golden.pixel(x, y)) > 24) ++off;
        }
    }
    // A few edge pixels of the rotated picture may round differently.
    EXPECT_LE(off, shot.width() * shot.height() / 100) << off << " pixels differ; see " << GOLDEN;
}
