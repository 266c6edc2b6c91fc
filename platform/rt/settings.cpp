/*
 * Reads and writes one settings file, file_, as single values, window placements, list formats and
 * queues of rows. Every write goes through edit(), which hands a change function to editIni() and
 * records the outcome in lastError_, the only member guarded by m_ here. Queues are stored as an
 * "Entries" count plus one "ENTRY_n" text per row, which joinQueueRow() builds and splitQueueRow()
 * takes apart, so those two must be changed together.
 */
#include "platform/rt/settings.hpp"

#include "platform/rt/ini.hpp"
#include "platform/rt/value.hpp"

namespace clinora::rt {

long settingNumber(std::string_view t) { return static_cast<long>(parseNumber(t).toLong()); }

std::string Settings::fetch(std::string_view section, std::string_view key, std::string_view def) const {
    return getIni(section, key, def, file_);
}

// Lets a caller tell a missing value from a stored one, which fetch() hides behind its default. A
// file that does not load counts as missing.
std::optional<std::string> Settings::tryFetch(std::string_view section, std::string_view key) const {
    IniFile f;
    if (!f.load(file_)) return std::nullopt;
    return f.find(section, key);
}

// The default stands in only for a missing value; text that is present goes through
// settingNumber() whatever it holds.
long Settings::fetchNumber(std::string_view section, std::string_view key, long def) const {
    auto v = tryFetch(section, key);
    if (!v) return def;
    return settingNumber(*v);
}

// The lock is taken after the file work and covers only the message. A success clears the message
// of an earlier failure.
bool Settings::edit(const std::function<bool(IniFile&)>& change) {
    std::string why;
    bool ok = editIni(file_, change, &why);
    std::lock_guard<std::mutex> l(m_);
    lastError_ = ok ? std::string() : "No se pudo grabar el archivo de configuración " + file_ + ": " + why;
    return ok;
}

bool Settings::update(std::string_view section, std::string_view key, std::string_view value) {
    return edit([&](IniFile& f) {
        f.set(section, key, value);
        return true;
    });
}

bool Settings::update(std::string_view section, std::string_view key, long value) {
    return update(section, key, std::to_string(value));
}

bool Settings::remove(std::string_view section, std::string_view key) {
    return edit([&](IniFile& f) { return f.remove(section, key); });
}

std::string Settings::lastError() const {
    std::lock_guard<std::mutex> l(m_);
    return lastError_;
}

std::optional<WindowPlacement> Settings::fetchWindow(std::string_view procedure) const {
    IniFile f;
    if (!f.load(file_)) return std::nullopt;
    auto x = f.find(procedure, "XPos"), y = f.find(procedure, "YPos");
    auto w = f.find(procedure, "Width"), h = f.find(procedure, "Height");
    // All four measures are needed, so a caller never gets half a placement; only "Maximize" may
    // be absent and then counts as 0.
    if (!x || !y || !w || !h) return std::nullopt;
    WindowPlacement p{settingNumber(*x), settingNumber(*y), settingNumber(*w), settingNumber(*h),
                      settingNumber(f.get(procedure, "Maximize", "0")) != 0};
    return p;
}

// All five keys are set within one edit, not in five separate ones.
bool Settings::updateWindow(std::string_view procedure, const WindowPlacement& p) {
    return edit([&](IniFile& f) {
        f.set(procedure, "XPos", std::to_string(p.x));
        f.set(procedure, "YPos", std::to_string(p.y));
        f.set(procedure, "Width", std::to_string(p.width));
        f.set(procedure, "Height", std::to_string(p.height));
        f.set(procedure, "Maximize", p.maximized ? "1" : "0");
        return true;
    });
}

std::string Settings::fetchListFormat(std::string_view procedure, long control) const {
    return fetch(procedure, "ListFormat_" + std::to_string(control));
}

bool Settings::updateListFormat(std::string_view procedure, long control, std::string_view format) {
    return update(procedure, "ListFormat_" + std::to_string(control), format);
}

// Trailing blanks are dropped, and a field is bracketed when it holds a comma or starts with "[",
// which would otherwise read as an opening bracket. The fields "a,b", "c  " and "[x" give
// [a,b],c,[[x].
std::string joinQueueRow(const Settings::Row& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        std::string_view f = fields[i];
        while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
        if (f.find(',') != std::string_view::npos || (!f.empty() && f.front() == '['))
            out += "[" + std::string(f) + "]";
        else
            out += f;
    }
    return out;
}

// Empty text gives one empty field, not none, and "a," gives "a" and an empty field.
Settings::Row splitQueueRow(std::string_view t) {
    Settings::Row out;
    size_t i = 0;
    while (true) {
        if (i < t.size() && t[i] == '[') {
            // The field ends at the "]" that stands before a comma or at the end.
            size_t j = i + 1;
            size_t close = std::string_view::npos;
            // A "]" followed by anything else belongs to the field: [a]b,c] is the single field
            // a]b,c.
            for (; j < t.size(); ++j)
                if (t[j] == ']' && (j + 1 == t.size() || t[j + 1] == ',')) {
                    close = j;
                    break;
                }
            // With no closing bracket the "[" is an ordinary character, and the field runs to the
            // next comma: [ab,c gives "[ab" and "c".
            if (close != std::string_view::npos) {
                out.emplace_back(t.substr(i + 1, close - i - 1));
                i = close + 1;
                // Stops here when the bracketed field was the last; another pass would add an
                // empty field.
                if (i >= t.size()) break;
                ++i;  // the comma
                continue;
            }
        }
        size_t comma = t.find(',', i);
        out.emplace_back(t.substr(i, comma == std::string_view::npos ? comma : comma - i));
        if (comma == std::string_view::npos) break;
        i = comma + 1;
    }
    return out;
}

// Blank or absent rows are left out, so the result can be shorter than "Entries": a count of 3
// with a blank ENTRY_2 gives two rows.
std::vector<Settings::Row> Settings::fetchQueue(std::string_view section) const {
    std::vector<Row> rows;
    IniFile f;
    if (!f.load(file_)) return rows;
    long n = settingNumber(f.get(section, "Entries", "0"));
    for (long i = 1; i <= n; ++i) {
        std::string v = f.get(section, "ENTRY_" + std::to_string(i), "");
        if (v.find_first_not_of(' ') == std::string::npos) continue;
        rows.push_back(splitQueueRow(v));
    }
    return rows;
}

bool Settings::updateQueue(std::string_view section, const std::vector<Row>& rows) {
    return edit([&](IniFile& f) {
        // Read before "Entries" is overwritten, as the clean-up below needs the old count: going
        // from 5 rows to 3 removes ENTRY_4 and ENTRY_5.
        long before = settingNumber(f.get(section, "Entries", "0"));
        f.set(section, "Entries", std::to_string(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            f.set(section, "ENTRY_" + std::to_string(i + 1), joinQueueRow(rows[i]));
        // Rows of a longer earlier list would come back if the count grew again.
        for (long i = static_cast<long>(rows.size()) + 1; i <= before; ++i)
            f.remove(section, "ENTRY_" + std::to_string(i));
        return true;
    });
}

}  // namespace clinora::rt
