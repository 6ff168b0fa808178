#pragma once

#include <cmath>
#include <cstdint>

namespace assettool {

// Seeded hash noise for the painters: the same seed always gives the same picture, and the
// wrapped variants tile seamlessly on a period (the 32-pixel cell).
namespace noise {

inline uint32_t hash(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Uniform in [0, 1).
inline double unit(uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    return (hash(a, b, c) >> 8) / 16777216.0;
}

inline int wrap(int v, int period) {
    return ((v % period) + period) % period;
}

// Smooth value noise in [0, 1) with lattice spacing `cell`, wrapping on `period` pixels.
inline double value(double x, double y, int cell, int period, uint32_t seed) {
    const int cells = period / cell;
    const double gx = x / cell;
    const double gy = y / cell;
    const int x0 = static_cast<int>(std::floor(gx));
    const int y0 = static_cast<int>(std::floor(gy));
    const double fx = gx - x0;
    const double fy = gy - y0;
    auto at = [&](int ix, int iy) { return unit(seed, wrap(ix, cells), wrap(iy, cells)); };
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Two octaves of value noise.
inline double fractal(double x, double y, int period, uint32_t seed) {
    return value(x, y, 8, period, seed) * 0.65 + value(x, y, 4, period, seed + 17) * 0.35;
}

}  // namespace noise

}  // namespace assettool
