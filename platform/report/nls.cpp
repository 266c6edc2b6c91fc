/*
 * Looks up a text in a language file and falls back to the English one whenever the file, the key
 * or a usable value is not there. The parsed file is kept in statics shared by the threads and is
 * replaced when its path, time or size differs. The file's name has a lock of its own, released
 * before the cache's lock is taken.
 */
#include "platform/report/nls.hpp"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/rt/ini.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/text.hpp"

namespace clinora::report {

namespace {

std::mutex fileLock;
// Empty optional: no file was named, so the program's own applies. An empty string is a name too,
// and turns the lookup off.
std::optional<std::string>& named() {
    static std::optional<std::string> f;
    return f;
}

// An installed program works in its station's folder; the file ships
// beside the program itself.
std::string programFile() {
    const std::string folder = rt::executableFolder();
    return folder.empty() ? std::string() : folder + "/" + kLanguageFileName;
}

}  // namespace

std::string setLanguageFile(std::string path) {
    std::lock_guard lock(fileLock);
    std::string old = named() ? *named() : programFile();
    named() = std::move(path);
    return old;
}

std::string languageFile() {
    std::lock_guard lock(fileLock);
    return named() ? *named() : programFile();
}

std::string NLS(std::string_view section, std::string_view key, std::string_view english) {
    const std::string file = languageFile();
    if (file.empty()) return std::string(english);
    // Read again only when the file changed, so an edited file counts from the next box.
    static std::mutex readLock;
    static std::string readPath;
    static std::filesystem::file_time_type readTime;
    static std::uintmax_t readSize = 0;
    static std::optional<rt::IniFile> read;
    std::lock_guard lock(readLock);
    const std::string path = rt::nativePath(file);
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
    if (ec) return std::string(english);
    // Comparing the size as well catches an edit that leaves the time unchanged.
    if (!read || path != readPath || time != readTime || size != readSize) {
        read.emplace();
        if (!read->load(path)) {
            // Dropping the cache makes the next call try the load again.
            read.reset();
            return std::string(english);
        }
        readPath = path;
        readTime = time;
        readSize = size;
    }
    const std::optional<std::string> text = read->find(section, key);
    // Only the test is trimmed: a text keeps its outer spaces.
    if (!text || rt::trim(*text).empty()) return std::string(english);
    return *text;
}

}  // namespace clinora::report
