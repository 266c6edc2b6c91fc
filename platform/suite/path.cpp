/*
 * Turns automation text such as Range("A1").Font.Bold into a list of members with typed arguments,
 * and compares such lists with the patterns of a dispatch table. parsePath drives a recursive
 * descent parser: path reads members, args reads a list, and arg calls path again for an argument
 * that is itself a path. The parser's shared state is its position in the text, which a step that
 * gives up must put back before another reading is tried. routeMatches and shapeOf look at the
 * lower-case names alone, so arguments play no part in choosing a route.
 */
#include "platform/suite/path.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace clinora::suite {

namespace {

// Reads s from left to right; at is the next unread character, and nullopt means that the text
// cannot be read. s is only a view, so the text must outlive the parser.
struct Parser {
    std::string_view s;
    std::size_t at = 0;

    void spaces() {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    }
    bool nameChar(char c) const { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#'; }

    std::optional<Arg> arg() {
        spaces();
        Arg a;
        if (at >= s.size() || s[at] == ',' || s[at] == ')') return a;
        const char c = s[at];
        if (c == '"') {
            ++at;
            std::string text;
            for (;;) {
                if (at >= s.size()) return std::nullopt;
                if (s[at] == '"') {
                    if (at + 1 < s.size() && s[at + 1] == '"') {
                        text += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                text += s[at++];
            }
            a.kind = Arg::Kind::Text;
            a.text = std::move(text);
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            const std::size_t from = at;
            ++at;
            while (at < s.size() && (std::isdigit(static_cast<unsigned char>(s[at])) || s[at] == '.')) ++at;
            const std::string n(s.substr(from, at - from));
            char* end = nullptr;
            a.number = std::strtod(n.c_str(), &end);
            if (end == n.c_str()) return std::nullopt;
            a.kind = Arg::Kind::Number;
        } else {
            // The word is tried as a path first and kept only if a comma, a closing parenthesis or
            // the end follows. For Informe 2.xls path stops after Informe, so reading restarts at
            // from and takes the whole text.
            const std::size_t from = at;
            auto members = path();
            spaces();
            if (!members || (at < s.size() && s[at] != ',' && s[at] != ')')) {
                // A bare word that is no path, such as a file name written without quotes.
                at = from;
                while (at < s.size() && s[at] != ',' && s[at] != ')') ++at;
                a.kind = Arg::Kind::Text;
                a.text = std::string(s.substr(from, at - from));
                while (!a.text.empty() && a.text.back() == ' ') a.text.pop_back();
                return a;
            }
            // True and False come out of path as a single member without arguments; True(1) stays
            // a path.
            if (members->size() == 1 && (*members)[0].args.empty() &&
                ((*members)[0].lower == "true" || (*members)[0].lower == "false")) {
                a.kind = Arg::Kind::Bool;
                a.flag = (*members)[0].lower == "true";
            } else {
                a.kind = Arg::Kind::Path;
                a.text = (*members)[0].name;
                a.members = std::move(*members);
            }
        }
        spaces();
        return a;
    }

    // Reads arguments up to close; with close 0 it stops where the list cannot go on and leaves
    // the caller to check for leftovers. (,,,"fecha") gives four arguments, the first three empty.
    std::optional<std::vector<Arg>> args(char close) {
        std::vector<Arg> out;
        for (;;) {
            auto a = arg();
            if (!a) return std::nullopt;
            out.push_back(std::move(*a));
            if (at < s.size() && s[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        if (close) {
            if (at >= s.size() || s[at] != close) return std::nullopt;
            ++at;
        }
        // "()" is no argument at all.
        if (out.size() == 1 && out[0].empty()) out.clear();
        return out;
    }

    std::optional<std::vector<Member>> path() {
        std::vector<Member> out;
        for (;;) {
            spaces();
            const std::size_t from = at;
            while (at < s.size() && nameChar(s[at])) ++at;
            if (at == from) return std::nullopt;
            Member m;
            m.name = std::string(s.substr(from, at - from));
            for (char c : m.name) m.lower += char(std::tolower(static_cast<unsigned char>(c)));
            if (at < s.size() && s[at] == '(') {
                ++at;
                auto a = args(')');
                if (!a) return std::nullopt;
                m.args = std::move(*a);
            }
            out.push_back(std::move(m));
            if (at < s.size() && s[at] == '.') {
                ++at;
                continue;
            }
            return out;
        }
    }
};

}  // namespace

double Arg::asNumber(double def) const {
    switch (kind) {
    case Kind::Number: return number;
    // Automation's True is -1, not 1.
    case Kind::Bool: return flag ? -1 : 0;
    case Kind::Text: {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        return end != text.c_str() ? v : def;
    }
    default: return def;
    }
}

std::string Arg::asText() const {
    switch (kind) {
    case Kind::Number: return numberText(number);
    case Kind::Bool: return flag ? "-1" : "0";
    default: return text;
    }
}

std::optional<std::vector<Member>> parsePath(std::string_view text) {
    Parser p{text};
    auto members = p.path();
    if (!members) return std::nullopt;
    p.spaces();
    // A call written without parentheses: "SetSourceData Sheets(1).Range(...), 2".
    if (p.at < text.size()) {
        // args starts right after the last member here, so GoTo 1, 2 gives GoTo the arguments 1
        // and 2. Anything left over makes the whole text unreadable.
        auto a = p.args(0);
        if (!a || p.at < text.size()) return std::nullopt;
        members->back().args = std::move(*a);
    }
    return members;
}

std::string shapeOf(const std::vector<Member>& members, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < members.size(); ++i) {
        if (!out.empty()) out += '.';
        out += members[i].lower;
    }
    return out;
}

bool routeMatches(std::string_view path, const std::vector<Member>& members, std::size_t from) {
    std::size_t i = from;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string_view seg = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        // Needs at least one member left: range.** fits Range("A1").Font but not Range alone.
        if (seg == "**") return i < members.size();
        if (i >= members.size()) return false;
        const std::string& name = members[i].lower;
        if (seg == "#" ? name.empty() || name[0] != '#' : seg != "*" && seg != name) return false;
        ++i;
    }
    return i == members.size();
}

std::string numberText(double v) {
    // The bound keeps the cast within long long, and isfinite keeps infinity and NaN away from it:
    // 3.0 gives 3, while 2.5 goes on to %.15g.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace clinora::suite
