#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assettool {

// One RGBA colour, 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Rgba&) const = default;
};

// A plain RGBA picture that the asset tools draw into, pack and save as PNG.
// Owned by whoever made it; copied freely (pictures are small).
class Image {
public:
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    Image(int w, int h, Rgba fill = {});

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Writes a pixel when it lies inside; does nothing otherwise.
    void set(int x, int y, Rgba c);
    // Copies `src` with its top-left corner at (x, y), replacing the pixels (no blending).
    void copyFrom(const Image& src, int x, int y);
    // Draws `src` over this picture with alpha blending.
    void drawOver(const Image& src, int x, int y);
    void fillRect(int x, int y, int w, int h, Rgba c);
    Image mirrored() const;
    Image scaled(int factor) const;
    Image cropped(int x, int y, int w, int h) const;
    // Saves as PNG; returns false when the file cannot be written.
    bool savePng(const std::string& path) const;
};

// Colour helpers shared by the painters.
namespace colors {
Rgba mix(Rgba a, Rgba b, double t);
Rgba scale(Rgba c, double f);
// Parses "#rrggbb" or "#rrggbbaa"; returns false on anything else.
bool parseHex(const std::string& text, Rgba& out);
}  // namespace colors

}  // namespace assettool
