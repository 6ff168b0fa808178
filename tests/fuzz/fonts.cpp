// Fuzzes the bitmap font descriptor (BMFont XML) whose page is a region of an atlas, and
// lays a text out with the font it gives.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "FuzzInput.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/TextureAtlas.h"

namespace {

std::shared_ptr<TextureAtlas> makeAtlas() {
    auto atlas = std::make_shared<TextureAtlas>(std::make_shared<const Bitmap>(128, 128, 0xffffffffu));
    atlas->addRegion("fonts/04b03_8", Rect{0, 0, 128, 20});
    atlas->addRegion("fonts/fuzz", Rect{0, 0, 64, 64});
    return atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto atlas = makeAtlas();
    try {
        auto font = BitmapFont::fromXml(fuzz::text(data, size), *atlas, "fuzz", "fuzz.fnt");
        font->arrange("Hello, dungeon! 1234", 100, 40, 0, HAlign::Center, VAlign::Center);
        font->arrange("AV Wa To", 0, 0, 16, HAlign::Left, VAlign::Top);
    } catch (const std::exception&) {
        // A refused descriptor is the expected outcome of most inputs.
    }
    return 0;
}
