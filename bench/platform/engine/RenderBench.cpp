/*
 * Measures the software renderer on a fixed scene that is built once and then drawn again in every
 * iteration. Pictures and texts hang from a single root container, and their places, angles and
 * tints come from the loop index, so each run draws the same scene.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"

// One frame of 1,000 tinted, rotated atlas pictures and 200 text fields,
// drawn by the software renderer at 640 x 960 (the headless path).
static void BM_SoftwareRenderBusyScene(benchmark::State& state) {
    RunOptions options;
    options.headless = true;
    Engine engine(options);
    auto atlas = DemoAtlas::atlas();
    engine.fonts().registerFont(DemoAtlas::font(*atlas));
    auto root = std::make_shared<Container>();
    const char* names[] = {"demo/hero", "demo/gem", "demo/tile"};
    for (int i = 0; i < 1000; ++i) {
        auto img = std::make_shared<Image>(atlas->getTexture(names[i % 3]));
        img->x = (i * 37) % 320;
        img->y = (i * 53) % 480;
        img->pivotX = img->pivotY = 8;
        img->rotation = i * 0.1;
        img->scaleX = img->scaleY = 1.5;
        // Seven tints, from 0xFF8040 to 0xFFE100 at i % 7 = 6; the sum never carries into the top
        // byte, which stays FF.
        img->color = 0xFF8040 + (i % 7) * 0x001020;
        root->addChild(img);
    }
    for (int i = 0; i < 200; ++i) {
        auto text = std::make_shared<TextField>(100, 14, "DAMAGE " + std::to_string(i * 17),
                                                DemoAtlas::FONT_NAME, 10, 0xFFFF00);
        // With x below 220 and y below 460, a field of 100 by 14 ends inside 320 by 480.
        text->x = (i * 29) % 220;
        text->y = (i * 41) % 460;
        root->addChild(text);
    }
    engine.setRoot(root, {});
    engine.render();  // uploads the page once
    for (auto _ : state) {
        engine.render();
    }
    state.SetLabel("ms per frame in the time column");
}
BENCHMARK(BM_SoftwareRenderBusyScene)->Unit(benchmark::kMillisecond);
