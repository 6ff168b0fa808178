#pragma once

#include <memory>
#include <string>

#include "platform/engine/BitmapFont.h"
#include "platform/engine/TextureAtlas.h"

// A tiny atlas drawn in code ("demo/hero", "demo/gem", "demo/tile",
// "demo/white" and the font page "fonts/demo") with a 3 x 5 pixel font
// "demo", described in the same XML forms as the built assets and read by
// the same parsers. Stands in for the built atlas in the demo and in tests.
class DemoAtlas {
public:
    static constexpr const char* FONT_NAME = "demo";

    static std::shared_ptr<const Bitmap> page();
    static std::string atlasXml();
    static std::string fontXml();
    // The parsed atlas and font.
    static std::shared_ptr<TextureAtlas> atlas();
    static std::shared_ptr<BitmapFont> font(const TextureAtlas& atlas);
};
