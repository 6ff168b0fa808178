/*
 * Drives the headless engine from outside: frames, screen sizes, keys and wheel turns go in, and
 * stage fields, listener calls or captured pixels are checked. A test builds its own Engine and
 * hands it a root container before it draws or sends input, since the root is what the stage shows
 * and where input is heard. The drawing tests place small shapes at known spots and compare single
 * pixels of capture() through rgb and expectNear, which leave out alpha and allow for rounding.
 */
#include <gtest/gtest.h>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Quad.h"
#include "platform/engine/Texture.h"

namespace {

RunOptions headless(int w, int h) {
    RunOptions o;
    o.headless = true;
    o.windowWidth = w;
    o.windowHeight = h;
    return o;
}

// Red, green, blue of a 0xRRGGBBAA pixel as 0xRRGGBB.
uint32_t rgb(uint32_t rgba) {
    return rgba >> 8;
}

// Compares channel by channel, so a difference of one in red does not count as 0x10000. The top
// byte of either value is ignored, so pixels go through rgb first.
void expectNear(uint32_t got, uint32_t want, int tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
        EXPECT_NEAR(g, w, tolerance) << std::hex << "got " << got << " want " << want;
    }
}

}  // namespace

TEST(Engine, rootGetsFixedFrameStepsAndTheStageFollowsTheScreen) {
    Engine engine(headless(640, 960));
    EXPECT_EQ(engine.stage().stageWidth, 320);
    EXPECT_EQ(engine.stage().stageHeight, 480);
    auto root = std::make_shared<Container>();
    std::vector<double> steps;
    engine.setRoot(root, [&](double s) { steps.push_back(s); });
    EXPECT_EQ(engine.stage().getChildAt(0), root);
    engine.advanceFrame();
    engine.advanceFrame();
    EXPECT_EQ(steps, (std::vector<double>{1.0 / 60, 1.0 / 60}));
    EXPECT_EQ(engine.frameCount(), 2u);
    int resizes = 0;
    engine.stage().addEventListener(EVENT_RESIZE, [&](Event&) { ++resizes; });
    // 1440 / 480 gives three pixels to a point, and 1280 / 3 = 426.67 is cut to a stage 426 wide.
    // The capture keeps the full 1280 pixels.
    engine.resizeScreen(1280, 1440);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(engine.stage().stageWidth, 426);
    EXPECT_EQ(engine.capture().width(), 1280);
    engine.setDeviceModel("iPhone10,3");
    // The model is set before the resize. The stage comes out 454 high, below the 480 that 1440
    // pixels at three to a point would give, and its viewport starts 44 down.
    engine.resizeScreen(960, 1440);
    EXPECT_EQ(engine.stage().stageHeight, 454);
    EXPECT_EQ(engine.stage().viewport.y, 44);
}

TEST(Engine, backKeyGoesToTheInterceptorFirstAndQuitsUnlessPrevented) {
    Engine engine(headless(64, 64));
    auto root = std::make_shared<Container>();
    engine.setRoot(root, {});
    std::vector<std::string> seen;
    root->addEventListener(EVENT_KEY_DOWN, [&](Event& e) {
        seen.push_back("root " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
    });
    bool prevent = true;
    engine.setKeyInterceptor([&](KeyboardEvent& e) {
        seen.push_back("app " + std::to_string(e.keyCode));
        if (e.keyCode == KEY_BACK && prevent) {
            // Two separate effects: preventDefault keeps the back key from quitting, and
            // stopPropagation keeps it from the root, so the log has no "root" entry for it.
            e.preventDefault();
            e.stopPropagation();
        }
    });
    engine.sendKey(KEY_BACK, true);
    engine.sendKey('1', true);
    EXPECT_EQ(seen, (std::vector<std::string>{"app 16777238", "app 49", "root 49"}));
    EXPECT_FALSE(engine.quitRequested());
    prevent = false;
    engine.sendKey(KEY_BACK, true);
    EXPECT_TRUE(engine.quitRequested());
    double wheel = 0;
    // any_cast needs the exact stored type: a payload that was not a double would throw here.
    root->addEventListener(EVENT_MOUSE_WHEEL, [&](Event& e) { wheel = std::any_cast<double>(e.data); });
    engine.sendWheel(-3);
    EXPECT_EQ(wheel, -3);
}

TEST(Engine, drawsTintAlphaBlendModesAndFilters) {
    Engine engine(headless(8, 8));
    auto root = std::make_shared<Container>();
    engine.setRoot(root, {});
    auto atlas = DemoAtlas::atlas();
    auto white = atlas->getTexture("demo/white");
    // Children draw in the order they are added, so a blended quad must come after the one it
    // blends with. Returning the object lets a caller set its properties in the same statement.
    auto add = [&](std::shared_ptr<DisplayObject> o, double x, double y) {
        o->x = x;
        o->y = y;
        root->addChild(o);
        return o;
    };
    add(std::make_shared<Quad>(2, 2, 0xFF0000), 0, 0)->alpha = 0.5;  // (0,0) half red
    add(std::make_shared<Quad>(2, 2, 0x800000), 2, 0);               // (2,0) add below
    add(std::make_shared<Quad>(2, 2, 0x008000), 2, 0)->blendMode = BlendMode::Add;
    add(std::make_shared<Quad>(2, 2, 0xFFFFFF), 4, 0);  // (4,0) multiply
    add(std::make_shared<Quad>(2, 2, 0x808080), 4, 0)->blendMode = BlendMode::Multiply;
    auto none = add(std::make_shared<Quad>(2, 2, 0x0000FF), 6, 0);  // (6,0) opaque copy
    none->alpha = 0.5;
    none->blendMode = BlendMode::None;
    auto tinted = add(std::make_shared<Image>(white), 0, 4);  // (0,4) tinted picture
    tinted->color = 0x00FF00;
    auto filtered = add(std::make_shared<Image>(white), 4, 4);  // (4,4) filtered picture
    filtered->filter = std::make_shared<ColorMatrixFilter>();
    filtered->filter->tint(0x0000FF);
    auto hidden = add(std::make_shared<Quad>(2, 2, 0xFFFFFF), 0, 2);
    hidden->visible = false;

    Bitmap shot = engine.capture();
    // Half of 0xFF over black is 127.5, so 0x7F and 0x80 both pass.
    expectNear(rgb(shot.pixel(0, 0)), 0x800000);
    expectNear(rgb(shot.pixel(2, 0)), 0x808000);
    expectNear(rgb(shot.pixel(4, 0)), 0x808080);
    expectNear(rgb(shot.pixel(6, 0)), 0x0000FF);
    expectNear(rgb(shot.pixel(1, 5)), 0x00FF00);
    expectNear(rgb(shot.pixel(5, 5)), 0x0000FF, 40);  // luminance kept in blue: about 0x1D1DFF
    expectNear(rgb(shot.pixel(0, 2)), 0x000000);
    // A filter change is baked again.
    filtered->filter->reset();
    expectNear(rgb(engine.capture().pixel(5, 5)), 0xFFFFFF);
}

// Two images of one texture in one frame, one sampled nearest and one smoothed: each keeps
// its own sampling, whichever is drawn last.
TEST(Engine, nearestAndSmoothedImagesOfOneTextureKeepTheirOwnSampling) {
    Engine engine(headless(64, 16));
    auto root = std::make_shared<Container>();
    engine.setRoot(root, {});
    // A black texel beside a white one: at scale 8 the edge falls at x = 8, between the sampled
    // pixels 6 and 9.
    Bitmap page(2, 1, 0x000000FF);
    page.setPixel(1, 0, 0xFFFFFFFF);
    auto texture = Texture::fromBitmap(page, "ramp");
    for (bool smoothFirst : {false, true}) {
        SCOPED_TRACE(smoothFirst ? "smoothed drawn first" : "nearest drawn first");
        root->removeChildren();
        auto crisp = std::make_shared<Image>(texture);
        auto soft = std::make_shared<Image>(texture);
        soft->smoothing = true;
        soft->x = 32;
        for (auto& img : {crisp, soft}) img->scaleX = img->scaleY = 8;
        root->addChild(smoothFirst ? soft : crisp);
        root->addChild(smoothFirst ? crisp : soft);
        Bitmap shot = engine.capture();
        expectNear(rgb(shot.pixel(6, 4)), 0x000000);
        expectNear(rgb(shot.pixel(9, 4)), 0xFFFFFF);
        int softLeft = int(rgb(shot.pixel(32 + 6, 4)) & 0xFF),
            softRight = int(rgb(shot.pixel(32 + 9, 4)) & 0xFF);
        // A linear filter reads pixel 6 at 6.5 / 8 = 0.81 texels, 0.31 of the way from black to
        // white, or about 80; pixel 9 gives about 175. Nearest sampling would give 0 and 255 and
        // fail both limits.
        EXPECT_GT(softLeft, 8);
        EXPECT_LT(softRight, 247);
    }
}
