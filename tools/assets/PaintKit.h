#pragma once

#include <cmath>
#include <vector>

#include "Image.h"
#include "Noise.h"

namespace assettool {

// Small drawing helpers shared by the tile and interface painters.
namespace paint {

constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A tone on a three-colour ramp: 0 shadow, 1 base, 2 light; below 0 darkens, above 2 brightens.
inline Rgba tone(const std::vector<Rgba>& ramp, double t) {
    if (t <= 0) return colors::scale(ramp[0], std::max(0.35, 1 + t * 0.45));
    if (t <= 1) return colors::mix(ramp[0], ramp[1], t);
    if (t <= 2) return colors::mix(ramp[1], ramp[2], t - 1);
    return colors::mix(ramp[2], Rgba{255, 255, 255, 255}, std::min(1.0, (t - 2) * 0.6));
}

// The tone quantised to half steps with ordered dithering, for a hand-made pixel look.
inline Rgba dithered(const std::vector<Rgba>& ramp, double t, int x, int y) {
    const double step = 0.5;
    const double q = t / step;
    const double base = std::floor(q);
    const double frac = q - base;
    const double threshold = (BAYER[y & 3][x & 3] + 0.5) / 16.0;
    return tone(ramp, (base + (frac > threshold ? 1 : 0)) * step);
}

// Nearest and second-nearest wrapped seed points (a Voronoi diagram that tiles on `period`).
struct Cells {
    double d1 = 1e9, d2 = 1e9;
    int id = -1;
    double cx = 0, cy = 0;
};

inline Cells cells(double x, double y, int count, int period, uint32_t seed) {
    Cells out;
    for (int i = 0; i < count; ++i) {
        const double px = noise::unit(seed, i, 1) * period;
        const double py = noise::unit(seed, i, 2) * period;
        for (int ox = -1; ox <= 1; ++ox) {
            for (int oy = -1; oy <= 1; ++oy) {
                const double dx = x - (px + ox * period);
                const double dy = y - (py + oy * period);
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < out.d1) {
                    out.d2 = out.d1;
                    out.d1 = d;
                    out.id = i;
                    out.cx = px + ox * period;
                    out.cy = py + oy * period;
                } else if (d < out.d2) {
                    out.d2 = d;
                }
            }
        }
    }
    return out;
}

// +1 on the side facing the top-left light, -1 on the far side, for a point offset (dx, dy).
inline double facing(double dx, double dy) {
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-6) return 0;
    return -(dx + dy) / (len * std::sqrt(2.0));
}

inline void rect(Image& img, int x, int y, int w, int h, Rgba c) {
    img.fillRect(x, y, w, h, c);
}

// Sets a pixel with wrap-around inside a cell-sized picture.
inline void setWrapped(Image& img, int x, int y, Rgba c) {
    img.at(noise::wrap(x, img.width), noise::wrap(y, img.height)) = c;
}

}  // namespace paint

}  // namespace assettool
