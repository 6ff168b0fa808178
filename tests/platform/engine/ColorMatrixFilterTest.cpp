/*
 * Checks the colour filter on single pixels, first each adjustment alone and then two in a chain.
 * Pixels are 0xRRGGBBAA and are compared channel by channel. Adjustments add up inside one filter,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/ColorMatrixFilter.h"

namespace {

// Channels of 0xRRGGBBAA.
int channel(uint32_t rgba, int i) {
    // Index 0 is red, shifted down by 24 bits, and index 3 is alpha, not shifted.
    return int((rgba >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

TEST(ColorMatrixFilter, adjustmentsTable) {
    struct Case {
        const char* what;
        ColorMatrixFilter filter;
        uint32_t in, out;
    };
    ColorMatrixFilter grey, bright, contrast, tint, hue;
    grey.adjustSaturation(-1);
    bright.adjustBrightness(0.2);
    contrast.adjustContrast(1);
    tint.tint(0xFF0000, 1);
    hue.adjustHue(0);
    // Brightness 0.2 adds 0.2 x 255 = 51: 0x10 becomes 0x43, and 240 + 51 stops at 255. Contrast 1
    // gives 2v - 128: 0xA0 (160) becomes 192, or 0xC0. Alpha stays as it was in all rows.
    const Case cases[] = {
        {"identity keeps pixels", ColorMatrixFilter(), 0x12345678, 0x12345678},
        {"no saturation is luminance grey", grey, 0xFF000080, 0x4C4C4C80},
        {"brightness adds 51 and clamps", bright, 0x10F08040, 0x43FFB340},
        {"contrast 1 doubles around 128", contrast, 0x80A060FF, 0x80C040FF},
        {"full red tint keeps luminance in red", tint, 0xFFFFFFFF, 0xFF0000FF},
        {"hue 0 is identity", hue, 0x336699FF, 0x336699FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t got = c.filter.apply(c.in);
        // A difference of 1 allows for rounding.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(channel(got, i), channel(c.out, i), 1) << std::hex << got;
    }
}

TEST(ColorMatrixFilter, adjustmentsChainInCallOrder) {
    ColorMatrixFilter brightThenContrast, contrastThenBright;
    brightThenContrast.adjustBrightness(0.2).adjustContrast(1);
    contrastThenBright.adjustContrast(1).adjustBrightness(0.2);
    // 100 -> 151 -> 174 versus 100 -> 72 -> 123.
    EXPECT_EQ(channel(brightThenContrast.apply(0x646464FF), 0), 174);
    EXPECT_EQ(channel(contrastThenBright.apply(0x646464FF), 0), 123);
    // reset() brings back the identity but must still raise the version, since the filter's result
    // changes.
    uint64_t v = brightThenContrast.version();
    brightThenContrast.reset();
    EXPECT_GT(brightThenContrast.version(), v);
    EXPECT_EQ(brightThenContrast.apply(0x646464FF), 0x646464FFu);
}
