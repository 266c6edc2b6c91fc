#pragma once
// A small reader and writer of vCard 4.0 text: content lines with their
// parameters, folded at 75 octets, values escaped. Structured values (N,
// ORG, ADR) are split into their components by the caller.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clinora::core::office::vcard {

struct Param {
    std::string name;  // upper case
    std::vector<std::string> values;
};

struct Line {
    std::string group;  // "item1" of "item1.TEL", kept as read
    std::string name;   // upper case
    std::vector<Param> params;
    std::string value;  // as it stands in the file, still escaped

    // The values of a parameter, each in lower case for TYPE; empty when absent.
    std::vector<std::string> param(std::string_view name) const;
    std::string firstParam(std::string_view name) const;
};

using Card = std::vector<Line>;  // BEGIN, VERSION and END left out

// The cards of a file; lines outside BEGIN:VCARD..END:VCARD are skipped.
std::vector<Card> parse(std::string_view text);
// One card's text, BEGIN to END, with VERSION:4.0 first.
std::string write(const Card& card);
// One content line, unfolded, and back.
std::string text(const Line& line);
bool lineOf(const std::string& text, Line& line);

// Text values: "\\", "\,", "\;" and "\n".
std::string escape(std::string_view s);
std::string unescape(std::string_view s);
// The components of a structured value, each unescaped.
std::vector<std::string> components(std::string_view value);
std::string structured(const std::vector<std::string>& parts);

}  // namespace clinora::core::office::vcard
