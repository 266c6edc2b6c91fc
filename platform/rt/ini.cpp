/*
 * Reads and edits INI files while leaving the lines it does not change as they were. IniFile keeps
 * the text as a list of lines, with no separate table of keys: each lookup scans for the section
 * and then for the key, and an edit changes, inserts or erases lines. load fills the list through
 * parse, and save joins it again through text. The free functions at the end open a file for one
 * operation, and those that write go through editIni, which holds a process-wide mutex from load
 * to save.
 */
#include "platform/rt/ini.hpp"

#include "platform/rt/files.hpp"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace clinora::rt {
namespace {

// Without the blanks and tabs around it, nor the CR of a line ended CR LF.
std::string_view trimSpacing(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Folds only the ASCII letters; accented ones must match byte for byte.
bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// "[name]" (blanks around allowed, anything after "]" ignored).
bool sectionName(std::string_view line, std::string_view& name) {
    std::string_view t = trimSpacing(line);
    if (t.empty() || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    // The name is a view into the line, so it is valid only while that line is unchanged. "[ Main
    // ] x" gives "Main".
    name = trimSpacing(t.substr(1, close - 1));
    return true;
}

bool isComment(std::string_view t) { return !t.empty() && (t.front() == ';' || t.front() == '#'); }

// "key=value"; comments and lines without "=" are not keys.
bool keyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = trimSpacing(line);
    if (t.empty() || isComment(t) || t.front() == '[') return false;
    // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = trimSpacing(t.substr(0, eq));
    if (key.empty()) return false;
    value = trimSpacing(t.substr(eq + 1));
    return true;
}

// One pair of double quotes around a value is not part of it.
std::string unquote(std::string_view v) {
    // The length test keeps a lone quote from counting as both ends of a pair.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// One lock for every file this process writes: two windows saving their
// positions at once must not lose each other's line.
std::mutex& fileLock() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string nativePath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

void IniFile::parse(std::string_view text) {
    lines_.clear();
    // One CR LF anywhere sets the ending for the whole file, so mixed endings become uniform when
    // it is written.
    eol_ = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    // Remembers whether the last line was ended, so text() can reproduce it. An empty text counts
    // as ended, which gives a new file a final line break.
    finalEol_ = text.empty() || text.back() == '\n';
    // A byte-order mark would otherwise glue itself to the first section name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view l = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines_.push_back({std::string(l)});
        // The last line had no line break. After a final break the loop condition ends the scan
        // instead, so "a\n" is one line, not two.
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
}

std::string IniFile::text() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].text;
        if (i + 1 < lines_.size() || finalEol_) out += eol_;
    }
    return out;
}

bool IniFile::load(const std::string& path) {
    error_.clear();
    std::ifstream in(nativePath(path), std::ios::binary);
    if (!in) {
        lines_.clear();
        // A file that does not exist loads as an empty one, which lets the first putIni create it.
        if (errno == ENOENT || errno == ENOTDIR) return true;
        error_ = std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error_ = "no se pudo leer el archivo";
        return false;
    }
    parse(ss.str());
    return true;
}

bool IniFile::save(const std::string& path) const {
    error_.clear();
    return writeFileAtomically(nativePath(path), text(), error_);
}

// On success header is the section's own line and end is one past its last, either the next header
// or the end of the file. Only the first section of that name is found; later ones with the same
// name are not looked at.
bool IniFile::sectionRange(std::string_view section, size_t& header, size_t& end) const {
    std::string_view name;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (!sectionName(lines_[i].text, name) || !equalNoCase(name, trimSpacing(section))) continue;
        header = i;
        end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end].text, name)) ++end;
        return true;
    }
    return false;
}

size_t IniFile::findKey(size_t from, size_t to, std::string_view key) const {
    std::string_view k, v;
    for (size_t i = from; i < to; ++i)
        if (keyValue(lines_[i].text, k, v) && equalNoCase(k, trimSpacing(key))) return i;
    // Returning the end of the range means "not found"; callers compare the result with the end
    // they passed.
    return to;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
    size_t h, e;
    if (!sectionRange(section, h, e)) return std::nullopt;
    size_t i = findKey(h + 1, e, key);
    if (i == e) return std::nullopt;
    std::string_view k, v;
    keyValue(lines_[i].text, k, v);
    return unquote(v);
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view def) const {
    auto v = find(section, key);
    return v ? *v : std::string(def);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(trimSpacing(key)) + "=" + std::string(value);
    // A line break in a value would start a line of its own (a new key or
    // section written by whoever typed the value): it becomes a blank.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    size_t h, e;
    // A section that is missing is added at the end of the file, together with its key.
    if (!sectionRange(section, h, e)) {
        lines_.push_back({"[" + std::string(trimSpacing(section)) + "]"});
        lines_.push_back({line});
        return;
    }
    size_t i = findKey(h + 1, e, key);
    if (i != e) {
        // The key keeps the spelling it has in the file.
        std::string_view k, v;
        keyValue(lines_[i].text, k, v);
        // The tail of line begins at "=": with "Color = red" in the file, setting COLOR to blue
        // takes "=blue" and writes "Color=blue". The offset holds because line breaks were
        // replaced one for one. k points into the text being replaced, so it is copied before the
        // assignment.
        lines_[i].text = std::string(k) + line.substr(trimSpacing(key).size());
        return;
    }
    // After the last non-blank line of the section, so a blank line that
    // separates it from the next section stays where it is.
    size_t at = e;
    while (at > h + 1 && trimSpacing(lines_[at - 1].text).empty()) --at;
    // With the header at 0, keys at 1 and 2, a blank at 3 and the next section at 4, at goes from
    // 4 to 3 and the key lands before the blank. It never goes above the line after the header.
    lines_.insert(lines_.begin() + static_cast<long>(at), {line});
}

bool IniFile::remove(std::string_view section, std::string_view key) {
    size_t h, e;
    if (!sectionRange(section, h, e)) return false;
    size_t i = findKey(h + 1, e, key);
    if (i == e) return false;
    lines_.erase(lines_.begin() + static_cast<long>(i));
    return true;
}

bool IniFile::removeSection(std::string_view section) {
    size_t h, e;
    if (!sectionRange(section, h, e)) return false;
    // Everything up to the next header goes, comments and blank lines included.
    lines_.erase(lines_.begin() + static_cast<long>(h), lines_.begin() + static_cast<long>(e));
    return true;
}

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> out;
    std::string_view name;
    // Names come in file order, and a section that appears twice is listed twice.
    for (const Line& l : lines_)
        if (sectionName(l.text, name)) out.emplace_back(name);
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    size_t h, e;
    if (!sectionRange(section, h, e)) return out;
    std::string_view k, v;
    for (size_t i = h + 1; i < e; ++i)
        if (keyValue(lines_[i].text, k, v)) out.emplace_back(k);
    return out;
}

std::string getIni(std::string_view section, std::string_view key, std::string_view def, const std::string& file) {
    IniFile f;
    // An unreadable file gives the default, the same answer as a missing file, section or key.
    if (!f.load(file)) return std::string(def);
    return f.get(section, key, def);
}

bool editIni(const std::string& file, const std::function<bool(IniFile&)>& change, std::string* why) {
    // Taken before the load: two threads that both loaded first would each save without the
    // other's change.
    std::lock_guard<std::mutex> lock(fileLock());
    IniFile f;
    bool ok = f.load(file);
    if (ok) {
        // False from change means there is nothing to write, which is a success: the file is left
        // untouched.
        if (!change(f)) return true;
        ok = f.save(file);
    }
    // why is filled only on failure, with the reason load or save left in the object.
    if (!ok && why) *why = f.error();
    return ok;
}

bool putIni(std::string_view section, std::string_view key, std::string_view value, const std::string& file,
            std::string* why) {
    return editIni(
        file,
        [&](IniFile& f) {
            f.set(section, key, value);
            return true;
        },
        why);
}

bool removeIni(std::string_view section, std::string_view key, const std::string& file, std::string* why) {
    return editIni(
        file, [&](IniFile& f) { return f.remove(section, key); }, why);
}

}  // namespace clinora::rt
