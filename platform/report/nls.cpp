#include "platform/report/nls.hpp"

#include <mutex>
#include <optional>

#include "platform/rt/ini.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/text.hpp"

namespace clinora::report {

namespace {

std::mutex fileLock;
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
    rt::IniFile ini;
    if (!ini.load(rt::nativePath(file))) return std::string(english);
    const std::optional<std::string> text = ini.find(section, key);
    if (!text || rt::trim(*text).empty()) return std::string(english);
    return *text;
}

}  // namespace clinora::report
