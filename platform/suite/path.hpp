#pragma once
// Automation paths as members and their arguments:
//   Range("A1:B2").Font.Bold
//   ActiveChart.SetSourceData Sheets(1).Range("A1:B3"), 2
//   Selection.GoTo(,,,"fecha")
// An argument is empty, a number, a quoted text ("" inside stands for one
// quote), True/False, or a path of its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::suite {

struct Member;

struct Arg {
    enum class Kind { Empty, Number, Text, Bool, Path } kind = Kind::Empty;
    double number = 0;
    bool flag = false;
    std::string text;             // a Text's value, or the word of a Path
    std::vector<Member> members;  // a Path's

    bool empty() const { return kind == Kind::Empty; }
    // The number of a Number, Bool (-1/0) or numeric Text; def otherwise.
    double asNumber(double def = 0) const;
    std::string asText() const;
};

struct Member {
    std::string name;   // as written
    std::string lower;  // lower case, for matching
    std::vector<Arg> args;
};

// nullopt when the text is no path (unbalanced quotes or parentheses).
std::optional<std::vector<Member>> parsePath(std::string_view text);

// "range.font.bold" for Range("A1").Font.Bold.
std::string shapeOf(const std::vector<Member>& members, std::size_t from = 0);

// Whether members[from..] have the shape of a dispatch table's path: member
// names in lower case, where "*" stands for one member of any name, "**" (last
// only) for one or more, and "#" for an object handle ("#3").
bool routeMatches(std::string_view path, const std::vector<Member>& members, std::size_t from = 0);

// Numbers as the automation answers them: whole numbers without decimals.
std::string numberText(double v);

}  // namespace clinora::suite
