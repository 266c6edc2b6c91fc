#include "core/office/vcard.hpp"

#include <cctype>

#include "platform/rt/text.hpp"

namespace clinora::core::office::vcard {

namespace {

// Parameter values carry no quote or line break of their own (RFC 6868).
std::string caretEncode(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '^')
            out += "^^";
        else if (c == '\n')
            out += "^n";
        else if (c == '"')
            out += "^'";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string caretDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '^' && i + 1 < s.size()) {
            const char n = s[i + 1];
            if (n == '^' || n == 'n' || n == '\'') {
                out += n == '^' ? '^' : n == 'n' ? '\n' : '"';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Unfolded lines: a line break followed by a blank or a tab continues the line.
std::vector<std::string> unfold(std::string_view text) {
    std::vector<std::string> lines;
    std::string cur;
    bool have = false;
    std::size_t i = 0;
    while (i <= text.size()) {
        const std::size_t end = text.find('\n', i);
        std::string_view raw = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t') && have) {
            cur += raw.substr(1);
        } else {
            if (have) lines.push_back(cur);
            cur = std::string(raw);
            have = true;
        }
        if (end == std::string_view::npos) break;
        i = end + 1;
    }
    if (have && !cur.empty()) lines.push_back(cur);
    return lines;
}

bool parseLine(const std::string& s, Line& line) {
    line = Line{};
    // The name and parameters end at the first colon outside quotes.
    bool quoted = false;
    std::size_t colon = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"')
            quoted = !quoted;
        else if (s[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos) return false;
    line.value = s.substr(colon + 1);
    const std::string head = s.substr(0, colon);
    std::vector<std::string> chunks;
    std::string chunk;
    quoted = false;
    for (char c : head) {
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            chunks.push_back(chunk);
            chunk.clear();
        } else {
            chunk += c;
        }
    }
    chunks.push_back(chunk);
    std::string name = chunks.front();
    if (const auto dot = name.find('.'); dot != std::string::npos) {
        line.group = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    line.name = rt::upperAscii(name);
    if (line.name.empty()) return false;
    for (std::size_t p = 1; p < chunks.size(); ++p) {
        const auto eq = chunks[p].find('=');
        Param param;
        param.name = rt::upperAscii(chunks[p].substr(0, eq));
        if (eq != std::string::npos) {
            std::string v;
            bool q = false;
            auto flush = [&] {
                param.values.push_back(caretDecode(v));
                v.clear();
            };
            for (char c : chunks[p].substr(eq + 1)) {
                if (c == '"')
                    q = !q;
                else if (c == ',' && (!q || param.name == "TYPE"))
                    flush();
                else
                    v += c;
            }
            flush();
        }
        line.params.push_back(std::move(param));
    }
    return true;
}

bool safeParam(std::string_view v) {
    for (char c : v)
        if (c == '"' || c == ';' || c == ':' || c == ',' || c == '^' || c == '\n' || c == '\r') return false;
    return true;
}

// Folds at 75 octets without splitting a character.
void appendFolded(std::string& out, const std::string& line) {
    std::size_t start = 0, width = 75;
    while (line.size() - start > width) {
        std::size_t cut = start + width;
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        out += line.substr(start, cut - start) + "\r\n ";
        start = cut;
        width = 74;
    }
    out += line.substr(start) + "\r\n";
}

}  // namespace

std::vector<std::string> Line::param(std::string_view wanted) const {
    const std::string key = rt::upperAscii(wanted);
    std::vector<std::string> out;
    for (const Param& p : params)
        if (p.name == key)
            for (const std::string& v : p.values) out.push_back(key == "TYPE" ? rt::lower(v) : v);
    return out;
}

std::string Line::firstParam(std::string_view wanted) const {
    const auto v = param(wanted);
    return v.empty() ? std::string() : v.front();
}

std::vector<Card> parse(std::string_view text) {
    std::vector<Card> cards;
    Card* open = nullptr;
    for (const std::string& s : unfold(text)) {
        Line line;
        if (!parseLine(s, line)) continue;
        if (line.name == "BEGIN" && rt::upperAscii(line.value) == "VCARD") {
            cards.emplace_back();
            open = &cards.back();
        } else if (line.name == "END" && rt::upperAscii(line.value) == "VCARD") {
            open = nullptr;
        } else if (open && line.name != "VERSION") {
            open->push_back(std::move(line));
        }
    }
    return cards;
}

std::string text(const Line& line) {
    std::string s = line.group.empty() ? line.name : line.group + "." + line.name;
    for (const Param& p : line.params) {
        s += ";" + p.name;
        if (p.values.empty()) continue;
        s += "=";
        for (std::size_t i = 0; i < p.values.size(); ++i) {
            const std::string& v = p.values[i];
            s += i ? "," : "";
            s += safeParam(v) && !v.empty() ? v : "\"" + caretEncode(v) + "\"";
        }
    }
    return s + ":" + line.value;
}

bool lineOf(const std::string& s, Line& line) { return parseLine(s, line); }

std::string write(const Card& card) {
    std::string out = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    for (const Line& line : card) appendFolded(out, text(line));
    return out + "END:VCARD\r\n";
}

std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == ',')
            out += "\\,";
        else if (c == ';')
            out += "\\;";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += (n == 'n' || n == 'N') ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> components(std::string_view value) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == ';') {
            parts.push_back(unescape(value.substr(start, i - start)));
            start = i + 1;
        }
    }
    parts.push_back(unescape(value.substr(start)));
    return parts;
}

std::string structured(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ";" : "") + escape(parts[i]);
    return out;
}

}  // namespace clinora::core::office::vcard
