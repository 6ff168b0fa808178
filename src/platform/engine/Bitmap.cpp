/*
 * Holds an RGBA picture in one tightly packed byte vector and moves it between PNG files and
 * memory. Loading reads the whole file and hands its bytes to the decoder, which sizes a new
 * bitmap from the PNG header and lets libpng fill it. Pixel access, filling and copying share one
 * offset rule, (y * w + x) * 4, and clip to the picture instead of failing.
 */
#include "platform/engine/Bitmap.h"

#include <png.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/AssetError.h"

// Negative sides become 0, which gives an empty bitmap. The resize must come before the fill,
// because setPixel writes into storage that already exists.
Bitmap::Bitmap(int width, int height, uint32_t fillRgba) : w(std::max(0, width)), h(std::max(0, height)) {
    pixels.resize(size_t(w) * size_t(h) * 4);
    fillRect(0, 0, w, h, fillRgba);
}

Bitmap Bitmap::loadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path + ": cannot open picture file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes, path);
}

// Decoded straight into the bitmap's own pixels: the picture sheet is held once, never as a
// decoder's buffer and a copy of it side by side.
Bitmap Bitmap::decodePng(const std::vector<uint8_t>& bytes, const std::string& what) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Releases libpng's state and returns the error for the caller to throw. The reason arrives as
    // a std::string, so image.message is copied before the state is freed.
    auto fail = [&](const std::string& why) {
        png_image_free(&image);
        return AssetError(what + ": not a readable picture (" + why + ")");
    };
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) throw fail(image.message);
    // Checked on the header's sizes before pixel memory is taken. At the limit, 16384 x 16384 x 4
    // bytes comes to 1 GiB.
    if (image.width > MAX_SIDE || image.height > MAX_SIDE) throw fail("larger than the largest picture");
    // Makes libpng convert palette, grey or 16-bit files to four 8-bit channels. It must be set
    // before PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap;
    bitmap.w = int(image.width);
    bitmap.h = int(image.height);
    bitmap.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) throw fail(image.message);
    return bitmap;
}

void Bitmap::savePng(const std::string& path) const {
    if (isEmpty()) throw AssetError(path + ": cannot save an empty picture");
    // Unfiltered rows and the encoder's quickest search: a screen shot's flat colours pack as
    // small as with the per-row filter choice, at a third of the time.
    stbi_write_force_png_filter = 0;
    stbi_write_png_compression_level = 5;
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        throw AssetError(path + ": cannot write picture file");
    }
}

uint32_t Bitmap::pixel(int px, int py) const {
    if (px < 0 || py < 0 || px >= w || py >= h) return 0;
    const uint8_t* p = &pixels[(size_t(py) * w + px) * 4];
    // Red lands in the top byte whatever the machine's byte order: bytes 12 34 56 78 (hex) give
    // 0x12345678.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Bitmap::setPixel(int px, int py, uint32_t rgba) {
    if (px < 0 || py < 0 || px >= w || py >= h) return;
    uint8_t* p = &pixels[(size_t(py) * w + px) * 4];
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

void Bitmap::fillRect(int px, int py, int rw, int rh, uint32_t rgba) {
    int x0 = std::max(0, px), y0 = std::max(0, py);
    int x1 = std::min(w, px + rw), y1 = std::min(h, py + rh);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) setPixel(xx, yy, rgba);
    }
}

void Bitmap::blit(const Bitmap& src, int px, int py) {
    int x0 = std::max(0, px), y0 = std::max(0, py);
    int x1 = std::min(w, px + src.w), y1 = std::min(h, py + src.h);
    // A negative width would turn into a huge size_t in memcpy; an empty row range needs no such
    // check, as the loop simply does not run.
    if (x0 >= x1) return;
    for (int yy = y0; yy < y1; ++yy) {
        // Rows replace the target's, alpha included, without blending. With px = -3 the copy
        // starts at target column 0 and source column 3.
        std::memcpy(&pixels[(size_t(yy) * w + x0) * 4],
                    &src.pixels[(size_t(yy - py) * src.w + (x0 - px)) * 4], size_t(x1 - x0) * 4);
    }
}
