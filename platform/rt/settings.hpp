#pragma once
// The settings object that windows, lists and reports keep their choices in:
// one settings file ("Clinora.INI", ".\coremod.INI", ...), one section per
// procedure or report type. Every call goes to the file, so what another
// window or station wrote is seen at once, and a failed write is reported.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::rt {

class IniFile;

struct WindowPlacement {
    long x = 0, y = 0, width = 0, height = 0;
    bool maximized = false;
};

class Settings {
public:
    Settings() = default;
    explicit Settings(std::string file) : file_(std::move(file)) {}

    void init(std::string file) { file_ = std::move(file); }
    const std::string& file() const { return file_; }

    // The stored text, or def when the file, section or key is missing.
    std::string fetch(std::string_view section, std::string_view key, std::string_view def = {}) const;
    std::optional<std::string> tryFetch(std::string_view section, std::string_view key) const;
    // The stored text as a whole number; missing or not a number gives def.
    long fetchNumber(std::string_view section, std::string_view key, long def = 0) const;

    bool update(std::string_view section, std::string_view key, std::string_view value);
    bool update(std::string_view section, std::string_view key, long value);
    bool remove(std::string_view section, std::string_view key);

    // A window's position and size under its procedure name; nullopt when
    // none was saved yet (the window keeps its own).
    std::optional<WindowPlacement> fetchWindow(std::string_view procedure) const;
    bool updateWindow(std::string_view procedure, const WindowPlacement& p);

    // A list's format string (columns, widths, pictures) under the
    // procedure's name and the key "ListFormat_" + the list's control number;
    // empty when none was saved.
    std::string fetchListFormat(std::string_view procedure, long control) const;
    bool updateListFormat(std::string_view procedure, long control, std::string_view format);

    // Rows of text fields kept as a count key "Entries" and one key
    // "ENTRY_" + n per row, the fields joined by commas and a field holding
    // a comma enclosed in square brackets. Blank rows are skipped on reading.
    using Row = std::vector<std::string>;
    std::vector<Row> fetchQueue(std::string_view section) const;
    bool updateQueue(std::string_view section, const std::vector<Row>& rows);

    // Why the last failed write failed (the system's text for the user).
    std::string lastError() const;

private:
    bool edit(const std::function<bool(IniFile&)>& change);
    std::string file_;
    mutable std::mutex m_;
    std::string lastError_;
};

// The field rule of the queue store, on its own for the callers that build
// the same texts by hand.
std::string joinQueueRow(const Settings::Row& fields);
Settings::Row splitQueueRow(std::string_view text);

// A settings text read into a number as the business code does: blanks
// around it do not count, anything that is not a number gives 0.
long settingNumber(std::string_view text);

}  // namespace clinora::rt
