/*
 * Builds one 4x5 colour matrix out of successive adjustments and runs pixels through it. Each
 * adjustment makes a small matrix of its own and passes it to concat, which folds it in after the
 * existing ones and raises the change counter. The calls return the filter itself so they can be
 * chained, and their order affects the result.
 */
#include "platform/engine/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The three weights sum to 1, so grey pixels pass unchanged through the hue and saturation
// matrices.
constexpr double LUMA_R = 0.299;
constexpr double LUMA_G = 0.587;
constexpr double LUMA_B = 0.114;

constexpr ColorMatrixFilter::Values IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

}  // namespace

ColorMatrixFilter::ColorMatrixFilter() : values(IDENTITY) {}

ColorMatrixFilter& ColorMatrixFilter::concat(const Values& m) {
    // Built apart from `values`, because later cells still need the old entries.
    Values result{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // The matrices act as if they had a fifth row 0 0 0 0 1, so the old offsets are scaled
            // by `m` and its own are added. Brightness 0.1 followed by contrast 1 gives 2 * 25.5 -
            // 128 = -77.
            double sum = col == 4 ? m[row * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k) sum += m[row * 5 + k] * values[k * 5 + col];
            result[row * 5 + col] = sum;
        }
    }
    values = result;
    ++changes;
    return *this;
}

ColorMatrixFilter& ColorMatrixFilter::adjustHue(double value) {
    double angle = value * std::numbers::pi;
    double cs = std::cos(angle), sn = std::sin(angle);
    return concat({LUMA_R + cs * (1 - LUMA_R) + sn * -LUMA_R,
                   LUMA_G + cs * -LUMA_G + sn * -LUMA_G,
                   LUMA_B + cs * -LUMA_B + sn * (1 - LUMA_B),
                   0,
                   0,
                   LUMA_R + cs * -LUMA_R + sn * 0.143,
                   LUMA_G + cs * (1 - LUMA_G) + sn * 0.14,
                   LUMA_B + cs * -LUMA_B + sn * -0.283,
                   0,
                   0,
                   LUMA_R + cs * -LUMA_R + sn * -(1 - LUMA_R),
                   LUMA_G + cs * -LUMA_G + sn * LUMA_G,
                   LUMA_B + cs * (1 - LUMA_B) + sn * LUMA_B,
                   0,
                   0,
                   0,
                   0,
                   0,
                   1,
                   0});
}

// At -1, sat is 0 and the colour rows become the bare luminance weights, which gives grey; at 0
// the matrix is the identity.
ColorMatrixFilter& ColorMatrixFilter::adjustSaturation(double value) {
    double sat = value + 1, inv = 1 - sat;
    double r = inv * LUMA_R, g = inv * LUMA_G, b = inv * LUMA_B;
    return concat({r + sat, g, b, 0, 0, r, g + sat, b, 0, 0, r, g, b + sat, 0, 0, 0, 0, 0, 1, 0});
}

ColorMatrixFilter& ColorMatrixFilter::adjustBrightness(double value) {
    double v = value * 255;
    return concat({1, 0, 0, 0, v, 0, 1, 0, 0, v, 0, 0, 1, 0, v, 0, 0, 0, 1, 0});
}

ColorMatrixFilter& ColorMatrixFilter::adjustContrast(double value) {
    // The offset keeps mid-grey 128 fixed: for 0.5, s is 1.5 and o is -64, and 128 * 1.5 - 64 =
    // 128.
    double s = value + 1, o = 128 * (1 - s);
    return concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

// Blends the original, weighted 1 - amount, with `rgb` scaled by the pixel's luminance. Alpha is
// left alone.
ColorMatrixFilter& ColorMatrixFilter::tint(uint32_t rgb, double amount) {
    double r = ((rgb >> 16) & 0xFF) / 255.0 * amount;
    double g = ((rgb >> 8) & 0xFF) / 255.0 * amount;
    double b = (rgb & 0xFF) / 255.0 * amount;
    double q = 1 - amount;
    return concat({q + r * LUMA_R,
                   r * LUMA_G,
                   r * LUMA_B,
                   0,
                   0,
                   g * LUMA_R,
                   q + g * LUMA_G,
                   g * LUMA_B,
                   0,
                   0,
                   b * LUMA_R,
                   b * LUMA_G,
                   q + b * LUMA_B,
                   0,
                   0,
                   0,
                   0,
                   0,
                   1,
                   0});
}

ColorMatrixFilter& ColorMatrixFilter::invert() {
    return concat({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
}

ColorMatrixFilter& ColorMatrixFilter::reset() {
    values = IDENTITY;
    // The counter goes on rising rather than returning to 0, so a cache comparing versions notices
    // the reset.
    ++changes;
    return *this;
}

uint32_t ColorMatrixFilter::apply(uint32_t rgba) const {
    double in[4] = {double(rgba >> 24), double((rgba >> 16) & 0xFF), double((rgba >> 8) & 0xFF),
                    double(rgba & 0xFF)};
    uint32_t out = 0;
    for (int row = 0; row < 4; ++row) {
        const double* m = &values[row * 5];
        double v = m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4];
        // Rounding and clamping happen here, after the combined matrix, so an overshoot between
        // two adjustments is not cut off. Red is shifted in first and ends up in the top byte.
        out = (out << 8) | uint32_t(std::clamp(std::lround(v), 0L, 255L));
    }
    return out;
}
