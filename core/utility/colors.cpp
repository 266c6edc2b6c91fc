/*
 * Unpacks packed colours into bytes, turns them into hue, saturation and lightness and back, and
 * derives a pale row tint. StripeColor runs the whole path: HslFromRgbColor splits the value and
 * scales it to fractions, the lightness alone is raised, and HslToRgbColor packs the result. No
 * state is shared between calls. Hue comes first in the one conversion's parameters and last in
 * the other's.
 */
#include "core/utility/colors.hpp"

#include <algorithm>

namespace clinora::core {

void SplitRgbColor(std::int32_t color, int& red, int& green, int& blue) {
    // Unsigned, so a colour with its top bit set is not shifted as a negative number.
    const auto c = std::uint32_t(color);
    red = int(c & 0xFF);
    green = int((c >> 8) & 0xFF);
    blue = int((c >> 16) & 0xFF);
}

std::int32_t MakeRgbColor(int red, int green, int blue, int high) {
    const std::uint32_t c = std::uint32_t(red & 0xFF) | std::uint32_t(green & 0xFF) << 8 |
                            std::uint32_t(blue & 0xFF) << 16 | std::uint32_t(high & 0xFF) << 24;
    return std::int32_t(c);
}

int LowestOfThree(int a, int b, int c) { return std::min({a, b, c}); }
int HighestOfThree(int a, int b, int c) { return std::max({a, b, c}); }

void HslFromRgbColor(std::int32_t color, double& hue, double& saturation, double& lightness) {
    int r8, g8, b8;
    SplitRgbColor(color, r8, g8, b8);
    const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
    const int hi = HighestOfThree(r8, g8, b8), lo = LowestOfThree(r8, g8, b8);
    const double max = hi / 255.0, min = lo / 255.0;
    lightness = (max + min) / 2;
    // Compared as integers, so a grey is recognised exactly and the divisions by d below cannot
    // meet a zero.
    if (hi == lo) {
        hue = saturation = 0;
        return;
    }
    const double d = max - min;
    saturation = lightness < 0.5 ? d / (max + min) : d / (2 - max - min);
    const double dR = ((max - r) / 6 + d / 2) / d;
    const double dG = ((max - g) / 6 + d / 2) / d;
    const double dB = ((max - b) / 6 + d / 2) / d;
    if (hi == r8)
        hue = dB - dG;
    else if (hi == g8)
        hue = 1.0 / 3 + dR - dB;
    else
        hue = 2.0 / 3 + dG - dR;
    // Hue is a circle. Magenta (255, 0, 255) gives dB 0.5 and dG 0.667, so -0.167, which wraps to
    // 0.833.
    if (hue < 0) hue += 1;
    if (hue > 1) hue -= 1;
}

namespace {

double channel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (6 * t < 1) return p + (q - p) * 6 * t;
    if (2 * t < 1) return q;
    if (3 * t < 2) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

}  // namespace

std::int32_t HslToRgbColor(double lightness, double saturation, double hue) {
    if (saturation == 0) {
        // The cast cuts the fraction off: lightness 0.5 gives 127.5 and so 127.
        const int v = int(lightness * 255);
        return MakeRgbColor(v, v, v);
    }
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    return MakeRgbColor(int(channel(p, q, hue + 1.0 / 3) * 255), int(channel(p, q, hue) * 255),
                        int(channel(p, q, hue - 1.0 / 3) * 255));
}

std::int32_t StripeColor(std::int32_t selectionColor) {
    double h, s, l;
    HslFromRgbColor(selectionColor, h, s, l);
    // Lightness 0.5 becomes 0.917 and black becomes 0.833, while white stays at 1. Hue and
    // saturation are kept.
    return HslToRgbColor((l + 5) / 6, s, h);
}

}  // namespace clinora::core
