#pragma once
// Laid-out pages: what each page draws, in millimetres from the page's top
// left corner. Made by the engine, drawn by the outputs and the preview.
#include <string>
#include <vector>

#include "platform/report/definition.hpp"

namespace clinora::report {

struct Item {
    enum class Kind { Text, Line, Box, Image, Barcode } kind = Kind::Text;
    double x = 0, y = 0, width = 0, height = 0;
    std::string text{};  // text; image file; bar code data
    std::string symbology{};
    std::string font{};
    double fontSize = 9;
    bool bold = false, italic = false;
    int color = 0, background = -1;  // as the object's
    Align align = Align::Left;
    double lineWidth = 0.2;
    bool barcodeText = true;                                           // bar codes: the text under the bars
    int quietLeft = 0, quietRight = 0, quietTop = 0, quietBottom = 0;  // bar codes, in modules
};

struct PageContent {
    std::vector<Item> items;
};

struct Document {
    std::string title;    // the report's name
    std::string subject;  // its type
    double width = 210, height = 297;
    std::vector<PageContent> pages;
    bool empty() const { return pages.empty(); }
};

}  // namespace clinora::report
