#pragma once
// The report style object that the report library's designer uses: colours,
// background pictures and named icons.
#include <string>
#include <vector>

namespace clinora::core {

struct StyleIcon {
    std::string file;     // "~b_AlignBoth.ICO": a picture of the library's resources
    std::string name;     // "AlignBoth"
    std::string picture;  // our drawing of it: "core/resources/icons/b_AlignBoth.svg" (source tree)
};

class ReportStyle {
public:
    // Colours, backgrounds and the 37 icons; sets the initialised flag.
    void SetUp();
    // Sets up on first use; the dummy window of the original has no use here.
    void Prepare(const std::string& text, long number);
    bool Query(const std::string& text) const { return false; }

    long entryColor = 0;  // Windows colour values, blue in the high byte
    long listColor = 0;
    std::string frameBackground, windowBackground;
    std::vector<StyleIcon> icons;
    bool initialised = false;
};

ReportStyle& reportStyle();

}  // namespace clinora::core
