/*
 * Reads a list's format string into columns and lays a row's fields out by them. parseListFormat
 * walks the text with one index that parseColumn and closeGroup advance; when either refuses, the
 * whole result is empty, not partial. rowCells has to consume fields in the order the column flags
 * imply, because a row is a flat run of strings with no marks between columns.
 */
#include "platform/ui/list_format.hpp"

#include <cctype>
#include <cstdlib>

#include "platform/ui/window.hpp"

namespace clinora::ui {
namespace {

bool isAlign(char c) {
    c = char(std::toupper(static_cast<unsigned char>(c)));
    return c == 'L' || c == 'R' || c == 'C' || c == 'D';
}

// Takes decimal text only; an empty field, or one with anything left after the number, gives -1,
// the value a cell's colours start with.
std::int32_t colour(const std::string& s) {
    if (s.empty()) return -1;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return -1;
    return std::int32_t(v);
}

// The whole text has to be used up: "12.50" passes, "12 A" does not and is later shown without the
// picture.
bool plainNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return *end == '\0';
}

// After a group's "]": its heading, given to the columns since its "["; false on a heading left open.
bool closeGroup(std::string_view f, std::size_t& i, std::vector<ListColumn>& cols, std::size_t groupFrom, int& groups) {
    const std::size_t n = f.size();
    std::string heading;
    // Skips the group's modifiers. A digit starts the next column, so a parenthesised number has
    // to be jumped over whole.
    while (i < n && f[i] != '~' && f[i] != '[' && !std::isdigit(static_cast<unsigned char>(f[i]))) {
        if (f[i] == '(')
            while (i < n && f[i] != ')') ++i;
        ++i;
    }
    if (i < n && f[i] == '~') {
        std::size_t e = f.find('~', i + 1);
        if (e == std::string_view::npos) return false;
        heading = std::string(f.substr(i + 1, e - i - 1));
        i = e + 1;
        if (i < n && isAlign(f[i])) ++i;
    }
    ++groups;
    // The columns from groupFrom on belong to the group. The first group is number 1, and one
    // without a heading still gets a number.
    for (std::size_t k = groupFrom; k < cols.size(); ++k) {
        cols[k].group = groups;
        cols[k].groupHeading = heading;
    }
    while (i < n && (f[i] == '|' || f[i] == ' ')) ++i;
    return true;
}

// One column from its width on; false on a column the format does not allow.
bool parseColumn(std::string_view f, std::size_t& i, ListColumn& c) {
    const std::size_t n = f.size();
    // A width must come first, which is how a plain picture such as "@s10" ends up as no columns.
    if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
    while (i < n && std::isdigit(static_cast<unsigned char>(f[i]))) c.width = c.width * 10 + (f[i++] - '0');
    if (i < n && isAlign(f[i])) c.align = char(std::toupper(static_cast<unsigned char>(f[i++])));
    if (i < n && f[i] == '(') {
        while (i < n && f[i] != ')') ++i;
        ++i;
    }
    // Modifiers up to the heading or the picture.
    while (i < n && f[i] != '~' && f[i] != '@' && f[i] != '[' && f[i] != ']' &&
           !std::isdigit(static_cast<unsigned char>(f[i]))) {
        // Letters not listed are passed over. In "56R(2)*~Saldo~@n12.2@" the "(2)" is already
        // behind, "*" sets colors and "~" ends the loop.
        switch (std::toupper(static_cast<unsigned char>(f[i]))) {
        case '*': c.colors = true; break;
        case 'I':
        case 'J': c.icon = true; break;
        case 'T': c.tree = true; break;
        case 'Y': c.style = true; break;
        case 'P': c.tip = true; break;
        case 'F': c.fixed = true; break;
        // Stops on the ")", which the increment after the switch steps over.
        case '(':
            while (i < n && f[i] != ')') ++i;
            break;
        default: break;
        }
        ++i;
    }
    if (i < n && f[i] == '~') {
        std::size_t e = f.find('~', i + 1);
        if (e == std::string_view::npos) return false;
        c.heading = std::string(f.substr(i + 1, e - i - 1));
        i = e + 1;
        if (i < n && isAlign(f[i])) ++i;
        if (i < n && f[i] == '(') {
            while (i < n && f[i] != ')') ++i;
            ++i;
        }
    }
    if (i < n && f[i] == '@') {
        std::size_t e = f.find('@', i + 1);
        if (e == std::string_view::npos) return false;
        // Kept with both signs, as in "@s10@"; rowCells drops the last one.
        c.picture = std::string(f.substr(i, e - i + 1));
        i = e + 1;
    }
    // A part between "#" signs is skipped; left open, it takes the rest of the text instead of
    // refusing the column.
    if (i < n && f[i] == '#') {
        std::size_t e = f.find('#', i + 1);
        i = e == std::string_view::npos ? n : e + 1;
    }
    while (i < n && (f[i] == '|' || f[i] == ' ')) ++i;
    return true;
}

}  // namespace

std::vector<ListColumn> parseListFormat(std::string_view f) {
    std::vector<ListColumn> cols;
    std::size_t i = 0;
    const std::size_t n = f.size();
    std::size_t groupFrom = 0;
    int groups = 0;
    bool inGroup = false;
    while (i < n) {
        // A column group: "[" columns "]", then the group's own heading.
        if (f[i] == '[') {
            if (inGroup) return {};
            inGroup = true;
            groupFrom = cols.size();
            ++i;
            continue;
        }
        if (f[i] == ']') {
            if (!inGroup) return {};
            inGroup = false;
            ++i;
            if (!closeGroup(f, i, cols, groupFrom, groups)) return {};
            continue;
        }
        ListColumn c;
        if (!parseColumn(f, i, c)) return {};
        cols.push_back(std::move(c));
    }
    if (inGroup) return {};
    return cols;
}

std::vector<ListCell> rowCells(const std::vector<ListColumn>& columns, const std::vector<std::string>& fields) {
    std::vector<ListCell> cells;
    std::size_t k = 0;
    auto next = [&]() -> std::string { return k < fields.size() ? fields[k++] : (++k, std::string()); };
    // A column with "*" and "I" takes six fields: value, four colours, icon. If it comes first,
    // the next column's value is fields[6].
    for (const auto& c : columns) {
        ListCell cell;
        cell.text = next();
        if (!c.picture.empty() && plainNumber(cell.text)) {
            std::string pic = c.picture.substr(0, c.picture.size() - 1);  // without the closing "@"
            cell.text = pictureCodec().format(cell.text, pic);
        }
        if (c.colors) {
            cell.fg = colour(next());
            cell.bg = colour(next());
            cell.selFg = colour(next());
            cell.selBg = colour(next());
        }
        if (c.icon) cell.icon = next();
        // Read and dropped, so that the tip and the next column don't take the tree or style field
        // as theirs.
        if (c.tree) next();
        if (c.style) next();
        if (c.tip) cell.tip = next();
        cells.push_back(std::move(cell));
    }
    return cells;
}

}  // namespace clinora::ui
