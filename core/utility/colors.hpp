#pragma once
// Colour values (red in the low byte, then green, then blue) split into their
// bytes and converted to and from hue, saturation and lightness, each 0..1.
// Lists paint every second row in a pale tint of their selection colour.
#include <cstdint>

namespace clinora::core {

void SplitRgbColor(std::int32_t color, int& red, int& green, int& blue);
// The fourth byte comes from `high` (the runtime keeps a flag there).
std::int32_t MakeRgbColor(int red, int green, int blue, int high = 0);
int LowestOfThree(int a, int b, int c);
int HighestOfThree(int a, int b, int c);
void HslFromRgbColor(std::int32_t color, double& hue, double& saturation, double& lightness);
std::int32_t HslToRgbColor(double lightness, double saturation, double hue);
// The stripe of a list: the selection colour with its lightness L taken to
// (L + 5) / 6.
std::int32_t StripeColor(std::int32_t selectionColor);

}  // namespace clinora::core
