/*
 * Keeps RGBA pictures as one row-by-row pixel array and gives the painters their copying,
 * blending, cropping and scaling. Writes that may fall outside are clipped through set() or
 * contains(), while at() checks nothing and is used where loop bounds already keep it inside.
 * Mirroring, scaling and cropping return a new picture and leave the source as it was.
 */
#include "Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace assettool {

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

void Image::set(int x, int y, Rgba c) {
    if (contains(x, y)) at(x, y) = c;
}

void Image::copyFrom(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) set(x + sx, y + sy, src.at(sx, sy));
}

void Image::drawOver(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            if (!contains(x + sx, y + sy)) continue;
            const Rgba s = src.at(sx, sy);
            if (s.a == 0) continue;
            Rgba& d = at(x + sx, y + sy);
            // Both shortcuts give what the formula below would give. With zero source alpha
            // skipped above, oa stays over 0 and the division in ch is defined.
            if (s.a == 255 || d.a == 0) {
                d = s;
                continue;
            }
            const double sa = s.a / 255.0;
            const double da = d.a / 255.0;
            const double oa = sa + da * (1 - sa);
            // Example: 200 at alpha 51 over an opaque 100 gives (200 * 0.2 + 100 * 0.8) / 1 = 120.
            auto ch = [&](uint8_t sc, uint8_t dc) {
                return static_cast<uint8_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
            };
            d = {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
        }
    }
}

void Image::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, c);
}

Image Image::mirrored() const {
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.at(width - 1 - x, y) = at(x, y);
    return out;
}

// Nearest neighbour through integer division: with factor 3, output columns 0 to 2 all read source
// column 0.
Image Image::scaled(int factor) const {
    Image out(width * factor, height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = at(x / factor, y / factor);
    return out;
}

// The rectangle may reach outside the picture; that part stays transparent.
Image Image::cropped(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (contains(x + xx, y + yy)) out.at(xx, yy) = at(x + xx, y + yy);
    return out;
}

bool Image::savePng(const std::string& path) const {
    // The pixels are passed as raw bytes, so Rgba must stay exactly four bytes in r, g, b, a
    // order.
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

namespace colors {

Rgba mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

Rgba scale(Rgba c, double f) {
    // Clamped before narrowing: 200 * 1.5 = 300 becomes 255, where a bare cast would wrap to 44.
    auto ch = [f](uint8_t x) { return static_cast<uint8_t>(std::clamp(std::lround(x * f), 0L, 255L)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

bool parseHex(const std::string& text, Rgba& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 255, so the short form without alpha digits is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // The '#' shifts the digits by one: i = 0 reads characters 1 and 2, so "1a" gives 1 * 16 + 10
    // = 26.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char c = text[i + k];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= c - '0';
            else if (c >= 'a' && c <= 'f')
                byte |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                byte |= c - 'A' + 10;
            else
                return false;
        }
        v[i / 2] = byte;
    }
    out = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
           static_cast<uint8_t>(v[3])};
    return true;
}

}  // namespace colors

}  // namespace assettool
