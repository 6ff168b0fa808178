#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture in memory: 8-bit RGBA pixels, row by row from the top left.
// Atlas pages, full-screen pictures and screenshots are bitmaps.
class Bitmap {
public:
    // The longest side a picture file may have.
    static constexpr unsigned MAX_SIDE = 16384;

    Bitmap() = default;
    Bitmap(int width, int height, uint32_t fillRgba = 0);

    // Throws AssetError when the file is missing or not a readable picture.
    static Bitmap loadPng(const std::string& path);
    static Bitmap decodePng(const std::vector<uint8_t>& bytes, const std::string& what);
    // Throws AssetError when the file cannot be written.
    void savePng(const std::string& path) const;

    int width() const { return w; }
    int height() const { return h; }
    bool isEmpty() const { return w == 0 || h == 0; }
    // Pixel as 0xRRGGBBAA; out-of-range reads give 0.
    uint32_t pixel(int px, int py) const;
    void setPixel(int px, int py, uint32_t rgba);
    void fillRect(int px, int py, int rw, int rh, uint32_t rgba);
    // Copies `src` with its top left at (px, py), clipped.
    void blit(const Bitmap& src, int px, int py);
    uint8_t* data() { return pixels.data(); }
    const uint8_t* data() const { return pixels.data(); }

private:
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;
};
