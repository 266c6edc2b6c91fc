#pragma once
// The runtime's list format strings, as a list control carries them in its
// picture: "40L(2)|M~Código~@s10@56R(2)*~Saldo~@n12.2@". Each column gives
// its width in dialog units, its alignment, heading and picture; "*" adds
// four colour fields behind the value in each row (text, background, selected
// text, selected background), "I" an icon field, "T" a tree level field, "Y" a
// style field and "P" a tip field, in that order; "F" keeps a first column
// in place while the list scrolls sideways. Columns between "[" and
// "]" form a group; the heading after "]" is the group's:
// "[40L~Base~@n12.2@40L~IVA~@n12.2@]~Alícuota A~".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/model.hpp"

namespace clinora::ui {

struct ListCell {
    std::string text;
    std::int32_t fg = -1, bg = -1, selFg = -1, selBg = -1;
    std::string icon;
    std::string tip;
};

// Empty when the text is not a format string (a plain picture, nothing).
// Windows parse a list's picture into ControlState::format themselves.
std::vector<ListColumn> parseListFormat(std::string_view format);

// One row's fields laid out by the columns; missing fields are empty. Cells
// are shown through the column picture when they hold a plain number.
std::vector<ListCell> rowCells(const std::vector<ListColumn>& columns, const std::vector<std::string>& fields);

}  // namespace clinora::ui
