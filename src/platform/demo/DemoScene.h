#pragma once

#include <memory>
#include <string>

#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TextureAtlas.h"

class Engine;
class TouchEvent;

// The scene shown until the game's root exists: an atlas picture, bitmap
// text, a tinted spinning picture, a colour-filtered picture, an additive
// glow and a marker that follows the touch. Uses the built fonts when they
// load (else the built-in demo font, saying so once) and the built-in demo
// pictures unless the built atlas has its own. Shown by `quillmere --demo`.
class DemoScene {
public:
    explicit DemoScene(Engine& engine);

    std::shared_ptr<Container> root() const { return rootNode; }
    void frame(double seconds);

    // Where the pictures and fonts came from ("built", "built-in" or a mix).
    const std::string& source() const { return assetSource; }

private:
    void loadAssets(Engine& engine);
    void build(Engine& engine);
    void onTouch(TouchEvent& touch);
    // The named picture, or the first picture of the atlas.
    std::shared_ptr<Image> picture(const std::string& preferred) const;
    // A picture pivoted at its centre, placed and added to the root.
    std::shared_ptr<Image> centred(const std::string& preferred, double x, double y, double scale) const;

    Engine& engine;
    std::string assetSource;
    std::string fontName;
    std::shared_ptr<TextureAtlas> atlas;
    std::shared_ptr<Container> rootNode;
    std::shared_ptr<Image> spinner;
    std::shared_ptr<Image> marker;
    std::shared_ptr<TextField> caption;
    std::shared_ptr<ColorMatrixFilter> hueFilter;
    int taps = 0;
    double time = 0;
};
