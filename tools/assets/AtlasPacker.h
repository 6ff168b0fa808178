#pragma once

#include <string>
#include <vector>

#include "ArtLibrary.h"

namespace assettool {

// Packs the library's atlas pictures into one sheet (shelves, tallest first, with padding) and
// writes the sheet and its TextureAtlas XML descriptor. Stateless apart from the last result.
class AtlasPacker {
public:
    struct Placed {
        std::string name;
        int x, y, width, height;
    };

    static constexpr int PAD = 2;

    // Places every picture that is not `separate`; the sheet is as narrow as fits.
    void pack(const ArtLibrary& library);
    const Image& sheet() const { return image; }
    const std::vector<Placed>& placed() const { return rects; }
    // Writes atlas.png and atlas.xml into `dir`; false when a file cannot be written.
    bool write(const std::string& dir) const;

private:
    Image image;
    std::vector<Placed> rects;

    bool tryPack(const std::vector<const Picture*>& order, int width, int maxHeight);
};

}  // namespace assettool
