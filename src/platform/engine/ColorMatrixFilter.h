#pragma once

#include <array>
#include <cstdint>

// A 4x5 colour matrix applied to the pixels of whatever it is set on.
// Each adjustment is applied after the ones before it. The renderer bakes
// the filtered pixels once per filter change and caches them.
class ColorMatrixFilter {
public:
    using Values = std::array<double, 20>;  // row-major, offsets in 0..255

    ColorMatrixFilter();

    // All amounts are -1..1 (0 = unchanged); hue -1..1 spans -pi..pi.
    ColorMatrixFilter& adjustHue(double value);
    ColorMatrixFilter& adjustSaturation(double value);
    ColorMatrixFilter& adjustBrightness(double value);
    ColorMatrixFilter& adjustContrast(double value);
    // Moves colours toward `rgb` by `amount` (0..1), keeping luminance.
    ColorMatrixFilter& tint(uint32_t rgb, double amount = 1.0);
    ColorMatrixFilter& invert();
    ColorMatrixFilter& reset();
    // Applies `values` after the current matrix.
    ColorMatrixFilter& concat(const Values& values);

    const Values& matrix() const { return values; }
    // Grows on every change; caches compare it.
    uint64_t version() const { return changes; }
    // Filters one straight-alpha RGBA pixel (0xRRGGBBAA).
    uint32_t apply(uint32_t rgba) const;

private:
    Values values;
    uint64_t changes = 0;
};
