// Colour values to and from hue, saturation and lightness, and the stripe
// colour of lists (the figures worked out by hand from the formulas).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/utility/colors.hpp"

namespace clinora::core {
namespace {

TEST(Colors, BytesSplitAndJoinRedFirst) {
    int r, g, b;
    SplitRgbColor(0x00D77800, r, g, b);
    EXPECT_EQ(r, 0x00);
    EXPECT_EQ(g, 0x78);
    EXPECT_EQ(b, 0xD7);
    EXPECT_EQ(MakeRgbColor(0, 0x78, 0xD7), 0x00D77800);
    EXPECT_EQ(MakeRgbColor(0x1FF, 0, 0), 0xFF);  // one byte each
    EXPECT_EQ(LowestOfThree(9, 3, 7), 3);
    EXPECT_EQ(HighestOfThree(9, 3, 7), 9);
}

TEST(Colors, HueSaturationAndLightness) {
    struct Case {
        std::int32_t color;
        double h, s, l;
    };
    for (const Case& c : {Case{0x0000FF, 0, 1, 0.5}, Case{0x00FF00, 1.0 / 3, 1, 0.5}, Case{0xFF0000, 2.0 / 3, 1, 0.5},
                          Case{0x808080, 0, 0, 128.0 / 255}, Case{0xFFFFFF, 0, 0, 1},
                          Case{0xD77800, 0.5736434108527132, 1, 0.4215686274509804}}) {
        double h, s, l;
        HslFromRgbColor(c.color, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-9) << std::hex << c.color;
        EXPECT_NEAR(s, c.s, 1e-9) << std::hex << c.color;
        EXPECT_NEAR(l, c.l, 1e-9) << std::hex << c.color;
    }
}

TEST(Colors, BackToRgbTruncatesEachChannel) {
    for (std::int32_t c : {0x0000FF, 0x808080, 0xD77800, 0x6A240A, 0x123456}) {
        double h, s, l;
        HslFromRgbColor(c, h, s, l);
        int r0, g0, b0, r1, g1, b1;
        SplitRgbColor(c, r0, g0, b0);
        SplitRgbColor(HslToRgbColor(l, s, h), r1, g1, b1);
        EXPECT_LE(std::abs(r0 - r1) + std::abs(g0 - g1) + std::abs(b0 - b1), 2) << std::hex << c;
    }
}

TEST(Colors, StripeIsAPaleTintOfTheSelection) {
    struct Case {
        std::int32_t selection, stripe;
    };
    for (const Case& c :
         {Case{0xD77800, 0xFEE9CD}, Case{0x0000FF, 0xD4D4FE}, Case{0x808080, 0xE9E9E9}, Case{0x6A240A, 0xF9D1C2}})
        EXPECT_EQ(StripeColor(c.selection), c.stripe) << std::hex << c.selection;
}

}  // namespace
}  // namespace clinora::core
