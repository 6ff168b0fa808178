/*
 * Builds a small tree of pictures and labels under one root from whichever atlas and font could be
 * loaded, then changes it by touch and by frame. The constructor loads first and builds second,
 * because picture() reads the atlas and the labels use the font name that loading chose.
 * Afterwards onTouch moves the marker and frame turns the spinner, without rebuilding the tree.
 */
#include "platform/demo/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quad.h"
#include "platform/engine/TouchEvent.h"

DemoScene::DemoScene(Engine& engine) : engine(engine), rootNode(std::make_shared<Container>()) {
    loadAssets(engine);
    build(engine);
}

void DemoScene::loadAssets(Engine& engine) {
    std::string dir = QUILLMERE_ASSET_DIR;
    try {
        // Thrown here so that a missing atlas takes the same path as a malformed one: a message,
        // then the built-in set.
        if (!std::filesystem::exists(dir + "/atlas.xml")) throw AssetError(dir + "/atlas.xml: not built yet");
        atlas = TextureAtlas::fromFile(dir + "/atlas.xml");
        engine.fonts().loadFolder(dir + "/fonts", *atlas);
        fontName = engine.fonts().has("04b03_8") ? "04b03_8" : "";
        // With no font loaded the name stays empty, which leads to the built-in set below even
        // though the atlas was read.
        if (fontName.empty() && !engine.fonts().names().empty()) fontName = engine.fonts().names().front();
        assetSource = "built";
    } catch (const AssetError& e) {
        std::fprintf(stderr, "quillmere: %s; showing the built-in demo pictures\n", e.what());
        // The atlas may have loaded before a font failed; dropping it makes the test below replace
        // pictures and font together.
        atlas.reset();
    }
    if (!atlas || fontName.empty()) {
        atlas = DemoAtlas::atlas();
        engine.fonts().registerFont(DemoAtlas::font(*atlas));
        fontName = DemoAtlas::FONT_NAME;
        assetSource = "built-in";
    } else if (!atlas->getTexture("demo/hero")) {
        // The game's atlas has no demo pictures: the built fonts with the built-in pictures.
        atlas = DemoAtlas::atlas();
        assetSource = "built fonts, built-in pictures";
    }
}

std::shared_ptr<Image> DemoScene::picture(const std::string& preferred) const {
    std::shared_ptr<Texture> tex = atlas->getTexture(preferred);
    if (!tex) {
        // Passes over font pages, which would show a sheet of letters. If no other name exists tex
        // stays null, which centred() allows for.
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

std::shared_ptr<TextField> label(const std::string& text, const std::string& font, double x, double y,
                                 double w, uint32_t color) {
    auto field = std::make_shared<TextField>(w, 14, text, font, 10, color);
    field->x = x;
    field->y = y;
    field->touchable = false;
    return field;
}

}  // namespace

std::shared_ptr<Image> DemoScene::centred(const std::string& preferred, double x, double y,
                                          double scale) const {
    auto img = picture(preferred);
    if (img->texture()) {
        // A 16 x 16 picture gets the pivot (8, 8); at scale 3 and y = 135 it covers 111 to 159,
        // clear of the label at 170.
        img->pivotX = img->texture()->width() / 2;
        img->pivotY = img->texture()->height() / 2;
    }
    img->x = x;
    img->y = y;
    img->scaleX = img->scaleY = scale;
    rootNode->addChild(img);
    return img;
}

void DemoScene::build(Engine& engine) {
    Stage& stage = engine.stage();
    double w = stage.stageWidth, h = stage.stageHeight;
    rootNode->addChild(std::make_shared<Quad>(w, h, 0x1C1830));
    // Runs past the right edge rather than leaving a gap: a width of 330 takes 21 tiles of 16
    // pixels, ending at 336.
    for (int i = 0; i * 16 < w; ++i) {
        auto tile = picture("demo/tile");
        tile->x = i * 16;
        tile->y = h - 64;
        rootNode->addChild(tile);
    }
    rootNode->addChild(label("QUILLMERE 2 - ENGINE DEMO", fontName, 0, 20, w, 0xFFE080));
    centred("demo/hero", w * 0.2, 135, 3)->name = "hero";
    // The box is 100 wide, so starting 50 to the left centres it on the picture's x.
    rootNode->addChild(label("PICTURE", fontName, w * 0.2 - 50, 170, 100, 0xFFFFFF));

    spinner = centred("demo/gem", w * 0.5, 135, 3);
    spinner->color = 0xFFA040;
    spinner->smoothing = true;
    rootNode->addChild(label("TINT + SPIN", fontName, w * 0.5 - 50, 170, 100, 0xFFFFFF));

    hueFilter = std::make_shared<ColorMatrixFilter>();
    hueFilter->adjustHue(0.6).adjustSaturation(0.4);
    centred("demo/hero", w * 0.8, 135, 3)->filter = hueFilter;
    rootNode->addChild(label("FILTER", fontName, w * 0.8 - 50, 170, 100, 0xFFFFFF));

    auto glow = centred("demo/gem", w * 0.5, 260, 6);
    glow->alpha = 0.5;
    glow->blendMode = BlendMode::Add;
    glow->touchable = false;
    marker = centred("demo/gem", w * 0.5, h * 0.7, 2);
    // The marker is moved to the touch point, so it must not become the touch target itself.
    marker->touchable = false;
    caption = label("TAP OR DRAG TO MOVE THE GEM", fontName, 0, h - 40, w, 0xC0C0FF);
    rootNode->addChild(caption);
    // The handler holds a plain pointer to this scene, while root() shares the node with others,
    // so the scene must outlive any touch delivered to the root.
    rootNode->onTouch([this](TouchEvent& touch) { onTouch(touch); });
}

void DemoScene::onTouch(TouchEvent& touch) {
    if (touch.phase != TOUCH_BEGAN && touch.phase != TOUCH_MOVED) return;
    // The marker is a child of the root, so its position is needed in the root's coordinates.
    Point p = touch.getLocation(rootNode.get());
    marker->x = p.x;
    marker->y = p.y;
    if (touch.phase == TOUCH_BEGAN) {
        ++taps;
        caption->text = "TAPS: " + std::to_string(taps);
        // Set before the tween, which brings the marker from 3 back to 2, the scale build() gave
        // it. A drag moves the marker without this.
        marker->scaleX = marker->scaleY = 3;
        engine.juggler().tween(marker, 0.3, {.scaleX = 2.0, .scaleY = 2.0}, Juggler::Transition::EaseOutBack);
    }
}

void DemoScene::frame(double seconds) {
    time += seconds;
    // Computed from the total time, so after 1.5 seconds it is 3 however the frames were split.
    spinner->rotation = time * 2;
}
