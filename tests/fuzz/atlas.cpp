// Fuzzes the texture atlas descriptor (atlas.xml) over a small page in memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "FuzzInput.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto page = std::make_shared<const Bitmap>(64, 64, 0xff00ffffu);
    try {
        auto atlas = TextureAtlas::fromXml(page, fuzz::text(data, size), "atlas.xml");
        for (const auto& name : atlas->getNames()) atlas->getTexture(name);
    } catch (const std::exception&) {
        // A refused descriptor is the expected outcome of most inputs.
    }
    return 0;
}
