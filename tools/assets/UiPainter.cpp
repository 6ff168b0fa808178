/*
 * Computes each picture pixel by pixel from a few measures, with no state kept between calls. The
 * shadows turn the distance from an edge into a darkness through fall, and grey dithers that into
 * an opaque grey level. The other painters take their colours from arguments or fixed formulas.
 * Unknown kinds, styles or tails and too small bubbles throw std::invalid_argument.
 */
#include "UiPainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "PaintKit.h"

namespace assettool {

namespace {

constexpr int N = 32;
constexpr double SHADOW_REACH = 14.0;
constexpr double SHADOW_DEPTH = 0.6;

// Squaring makes the shadow fade quickly at first and then softly: distance 0 gives 1, 7 gives
// 0.25, and 14 or more gives 0.
double fall(double distance) {
    const double f = std::max(0.0, 1.0 - distance / SHADOW_REACH);
    return f * f;
}

Rgba grey(double darkness, int x, int y) {
    // Dither the level to whole steps of 1/24 so the gradient has a pixel texture.
    const double level = 1.0 - SHADOW_DEPTH * darkness;
    // Full darkness gives level 0.4 and q 9.6, so a pixel becomes 9/24 (grey 95) or 10/24 (grey
    // 106), depending on its place in the repeating 4 x 4 threshold pattern. No darkness gives
    // exactly 24, which stays pure white.
    const double q = level * 24;
    const double threshold = (paint::BAYER[y & 3][x & 3] + 0.5) / 16.0;
    const double v = (std::floor(q) + ((q - std::floor(q)) > threshold ? 1 : 0)) / 24;
    const auto g = static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255);
    return {g, g, g, 255};
}

}  // namespace

Image UiPainter::shadow(const std::string& kind) {
    Image img(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            double d = 0;
            if (kind == "bot")
                d = fall(y);
            else if (kind == "side")
                d = fall(x);
            else if (kind == "cornerIn")
                d = std::max(fall(y), fall(x));
            else if (kind == "corner")
                d = fall(x) * fall(y) > 0 ? std::min(fall(x), fall(y)) : 0;
            else
                throw std::invalid_argument("unknown shadow kind '" + kind + "'");
            img.at(x, y) = grey(d, x, y);
        }
    }
    return img;
}

Image UiPainter::bubble(int width, int height, const std::string& tail, Rgba fill, Rgba ink) {
    if (width < 24 || height < 16) throw std::invalid_argument("bubble is too small");
    if (tail != "left" && tail != "center") throw std::invalid_argument("bubble tail must be left or center");
    Image img(width, height);
    const int body = height - 8;
    const Rgba shade = colors::mix(fill, ink, 0.18);
    for (int y = 0; y < body; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distances to the nearest side, so one test serves all four corners: sums below 2 are
            // left unpainted, and the sum 2 carries the ink diagonally across the cut.
            const int cx = std::min(x, width - 1 - x), cy = std::min(y, body - 1 - y);
            if (cx + cy < 2) continue;  // cut corners
            const bool border = cx == 0 || cy == 0 || cx + cy == 2;
            img.at(x, y) = border ? ink : (y >= body - 3 ? shade : fill);
        }
    }
    // The body leaves 8 rows for the tail. Its first row overwrites the body's bottom border,
    // which opens the outline, and its ninth lands on the last image row.
    const int tx = tail == "left" ? 10 : width / 2 - 4;
    for (int k = 0; k < 9; ++k) {  // the tail, pointing down at the speaker
        const int y = body - 1 + k;
        const int w = std::max(0, 8 - k);
        for (int x = tx; x <= tx + w; ++x) img.set(x, y, (x == tx || x == tx + w || k == 8) ? ink : shade);
    }
    return img;
}

Image UiPainter::bar(int width, int height, const std::vector<Rgba>& ramp, bool frame) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (frame) {
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                img.at(x, y) = edge ? Rgba{20, 12, 16, 230} : Rgba{40, 30, 36, 200};
            } else {
                // Only this branch reads the ramp, which needs three entries. Row 0 is tested
                // first, so a bar one pixel high is all light.
                img.at(x, y) = y == 0 ? ramp[2] : (y == height - 1 ? ramp[0] : ramp[1]);
            }
        }
    }
    return img;
}

Image UiPainter::screen(const std::string& style, int width, int height) {
    Image img(width, height);
    const bool red = style == "red";
    if (!red && style != "dark") throw std::invalid_argument("unknown screen style '" + style + "'");
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Offsets are relative to each dimension, so the glow stretches with the picture; r is
            // 0 in the middle and about 0.99 in the corners.
            const double dx = (x - width / 2.0) / width, dy = (y - height / 2.0) / height;
            const double r = std::sqrt(dx * dx + dy * dy) * 1.4;
            const double n = noise::unit(7, x, y) * 0.04;
            if (red) {
                const double v = std::clamp(1.0 - r * 0.7 + n, 0.0, 1.0);
                img.at(x, y) = {static_cast<uint8_t>(90 + 140 * v), static_cast<uint8_t>(8 + 20 * v),
                                static_cast<uint8_t>(12 + 18 * v), 255};
            } else {
                const double v = std::clamp(1.0 - r + n, 0.0, 1.0);
                img.at(x, y) = {static_cast<uint8_t>(10 + 16 * v), static_cast<uint8_t>(9 + 12 * v),
                                static_cast<uint8_t>(18 + 24 * v), 255};
            }
        }
    }
    return img;
}

}  // namespace assettool
