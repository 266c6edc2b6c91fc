#pragma once
// The runtime's list format strings, as a list control carries them in its
// picture: "40L(2)|M~Código~@s10@56R(2)*~Saldo~@n12.2@". Each column gives
// its width in dialog units, its alignment, heading and picture; "*" adds
// four colour fields behind the value in each row (text, background, selected
// text, selected background), "I" an icon field, "T" a tree level field, "Y" a
// style field and "P" a tip field, in that order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::qtview {

struct ListColumn {
    int width = 0;     // dialog units; 0: as wide as it needs
    char align = 'L';  // L, R, C or D (decimal: right)
    std::string heading;
    std::string picture;
    bool colors = false, icon = false, tree = false, style = false, tip = false;
    int fields() const { return 1 + (colors ? 4 : 0) + (icon ? 1 : 0) + (tree ? 1 : 0) +
                                (style ? 1 : 0) + (tip ? 1 : 0); }
};

struct ListCell {
    std::string text;
    std::int32_t fg = -1, bg = -1, selFg = -1, selBg = -1;
    std::string icon;
    std::string tip;
};

// Empty when the text is not a format string (a plain picture, nothing).
std::vector<ListColumn> parseListFormat(std::string_view format);

// One row's fields laid out by the columns; missing fields are empty. Cells
// are shown through the column picture when they hold a plain number.
std::vector<ListCell> rowCells(const std::vector<ListColumn>& columns,
                               const std::vector<std::string>& fields);

}  // namespace clinora::qtview
