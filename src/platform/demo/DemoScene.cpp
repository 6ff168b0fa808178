#include "platform/demo/DemoScene.h"

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TouchEvent.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

DemoScene::DemoScene(Engine& engine) : engine(engine), rootNode(std::make_shared<Container>()) {
    loadAssets(engine);
    build(engine);
}

void DemoScene::loadAssets(Engine& engine) {
    std::string dir = QUILLMERE_ASSET_DIR;
    try {
        if (!std::filesystem::exists(dir + "/atlas.xml")) throw AssetError(dir + "/atlas.xml: not built yet");
        atlas = TextureAtlas::fromFile(dir + "/atlas.xml");
        engine.fonts().loadFolder(dir + "/fonts", *atlas);
        fontName = engine.fonts().has("04b03_8") ? "04b03_8" : "";
        if (fontName.empty() && !engine.fonts().names().empty()) fontName = engine.fonts().names().front();
        assetSource = "built";
    } catch (const AssetError& e) {
        std::fprintf(stderr, "quillmere: %s; showing the built-in demo pictures\n", e.what());
        atlas.reset();
    }
    if (!atlas || fontName.empty()) {
        atlas = DemoAtlas::atlas();
        engine.fonts().registerFont(DemoAtlas::font(*atlas));
        fontName = DemoAtlas::FONT_NAME;
        assetSource = "built-in";
    }
}

std::shared_ptr<Image> DemoScene::picture(const std::string& preferred) const {
    std::shared_ptr<Texture> tex = atlas->getTexture(preferred);
    if (!tex) {
        for (const std::string& name : atlas->getNames()) {
            if (!name.starts_with("fonts/")) {
                tex = atlas->getTexture(name);
                break;
            }
        }
    }
    return std::make_shared<Image>(tex);
}

namespace {

std::shared_ptr<TextField> label(const std::string& text, const std::string& font, double x, double y, double w,
                                 uint32_t color) {
    auto field = std::make_shared<TextField>(w, 14, text, font, 10, color);
    field->x = x;
    field->y = y;
    field->touchable = false;
    return field;
}

}  // namespace

void DemoScene::build(Engine& engine) {
    Stage& stage = engine.stage();
    double w = stage.stageWidth, h = stage.stageHeight;
    auto bg = std::make_shared<Quad>(w, h, 0x1C1830);
    rootNode->addChild(bg);
    for (int i = 0; i * 16 < w; ++i) {
        auto tile = picture("demo/tile");
        tile->x = i * 16;
        tile->y = h - 64;
        rootNode->addChild(tile);
    }
    rootNode->addChild(label("QUILLMERE 2 - ENGINE DEMO", fontName, 0, 20, w, 0xFFE080));

    auto hero = picture("demo/hero");
    hero->x = w * 0.2 - hero->width() * 1.5;
    hero->y = 110;
    hero->scaleX = hero->scaleY = 3;
    hero->name = "hero";
    rootNode->addChild(hero);
    rootNode->addChild(label("PICTURE", fontName, w * 0.2 - 50, 170, 100, 0xFFFFFF));

    spinner = picture("demo/gem");
    spinner->pivotX = spinner->texture() ? spinner->texture()->width() / 2 : 0;
    spinner->pivotY = spinner->texture() ? spinner->texture()->height() / 2 : 0;
    spinner->x = w * 0.5;
    spinner->y = 135;
    spinner->scaleX = spinner->scaleY = 3;
    spinner->color = 0xFFA040;
    spinner->smoothing = true;
    rootNode->addChild(spinner);
    rootNode->addChild(label("TINT + SPIN", fontName, w * 0.5 - 50, 170, 100, 0xFFFFFF));

    auto filtered = picture("demo/hero");
    filtered->x = w * 0.8 - filtered->width() * 1.5;
    filtered->y = 110;
    filtered->scaleX = filtered->scaleY = 3;
    hueFilter = std::make_shared<ColorMatrixFilter>();
    hueFilter->adjustHue(0.6).adjustSaturation(0.4);
    filtered->filter = hueFilter;
    rootNode->addChild(filtered);
    rootNode->addChild(label("FILTER", fontName, w * 0.8 - 50, 170, 100, 0xFFFFFF));

    auto glow = picture("demo/gem");
    glow->pivotX = spinner->pivotX;
    glow->pivotY = spinner->pivotY;
    glow->x = w * 0.5;
    glow->y = 260;
    glow->scaleX = glow->scaleY = 6;
    glow->alpha = 0.5;
    glow->blendMode = BlendMode::Add;
    glow->touchable = false;
    rootNode->addChild(glow);

    marker = picture("demo/gem");
    marker->pivotX = spinner->pivotX;
    marker->pivotY = spinner->pivotY;
    marker->x = w * 0.5;
    marker->y = h * 0.7;
    marker->scaleX = marker->scaleY = 2;
    marker->touchable = false;
    rootNode->addChild(marker);

    caption = label("TAP OR DRAG TO MOVE THE GEM", fontName, 0, h - 40, w, 0xC0C0FF);
    rootNode->addChild(caption);
    rootNode->addEventListener(EVENT_TOUCH, [this](Event& e) { onTouch(e); });
}

void DemoScene::onTouch(Event& event) {
    auto& touch = static_cast<TouchEvent&>(event);
    if (touch.phase != TOUCH_BEGAN && touch.phase != TOUCH_MOVED) return;
    Point p = touch.getLocation(rootNode.get());
    marker->x = p.x;
    marker->y = p.y;
    if (touch.phase == TOUCH_BEGAN) {
        ++taps;
        caption->text = "TAPS: " + std::to_string(taps);
        marker->scaleX = marker->scaleY = 3;
        engine.juggler().tween(marker, 0.3, {.scaleX = 2.0, .scaleY = 2.0}, Juggler::Transition::EaseOutBack);
    }
}

void DemoScene::frame(double seconds) {
    time += seconds;
    spinner->rotation = time * 2;
}
