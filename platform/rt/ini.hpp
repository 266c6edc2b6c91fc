#pragma once
// Windows-style initialisation files ("[Section]" lines and key=value lines),
// read and written one key at a time the way the platform's GETINI and PUTINI
// do: a missing file, section or key gives the caller's default; a write
// creates what is missing and replaces what is there; everything else in the
// file (comments, blank lines, lines we do not understand) is kept as it was.
//
// Section and key names compare without regard to case and without the
// blanks around them. Values are taken literally: a backslash is an ordinary
// character, so "C:\Halvane\Datos" reads back as written.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::rt {

// A whole file held in memory, line by line, so that a rewrite changes only
// the line of the key written.
class IniFile {
public:
    IniFile() = default;

    // Reads the file; a missing file gives an empty document and returns true.
    // false (with error() set) when the file exists but cannot be read.
    bool load(const std::string& path);
    // Writes the document to the file through a temporary file in the same
    // folder, so a failed write leaves the old file whole. false on failure.
    bool save(const std::string& path) const;

    void parse(std::string_view text);
    std::string text() const;

    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    std::string get(std::string_view section, std::string_view key, std::string_view def) const;
    // Replaces the first key of that name in the first section of that name,
    // or appends the key after the section's last key, or appends the section
    // at the end of the file.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key; true when it was there.
    bool remove(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    const std::string& error() const { return error_; }

private:
    struct Line {
        std::string text;  // as read, without the line end
    };
    std::vector<Line> lines_;
    std::string eol_ = "\n";  // the file's own line end is kept on rewrite
    bool finalEol_ = true;
    mutable std::string error_;

    // [first, last) line range of a section's body; npos-like when absent.
    bool sectionRange(std::string_view section, size_t& header, size_t& end) const;
    size_t findKey(size_t from, size_t to, std::string_view key) const;
};

// The platform operations on a file by name. The name may use "\" as the
// separator, as the business code builds it ("." + "\" + "coremod.INI").
std::string getIni(std::string_view section, std::string_view key, std::string_view def, const std::string& file);
// Returns false when the file could not be written; the reason is in *why.
bool putIni(std::string_view section, std::string_view key, std::string_view value, const std::string& file,
            std::string* why = nullptr);
// Several changes to one file in one read and one write, under the lock
// that every writer of this process takes. change returns false when it
// changed nothing (then nothing is written).
bool editIni(const std::string& file, const std::function<bool(IniFile&)>& change, std::string* why = nullptr);
bool removeIni(std::string_view section, std::string_view key, const std::string& file, std::string* why = nullptr);

// A file name as the business code writes it ("\" separators) turned into
// one this system can open: every "\" becomes "/".
std::string nativePath(std::string_view path);

}  // namespace clinora::rt
