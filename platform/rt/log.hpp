#pragma once
// The program's log. Modules write lines by category ("ventas", "fiscal");
// the program installs a sink (the Qt logging categories, a rotating file).
// Without a sink the lines are dropped, so tests and tools stay quiet.
#include <cstddef>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace clinora::rt {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// "debug", "info", "warning"/"aviso", "error" (any case); anything else is `fallback`.
LogLevel parseLogLevel(std::string_view text, LogLevel fallback = LogLevel::Info);
const char* logLevelName(LogLevel level);

using LogSink = std::function<void(std::string_view category, LogLevel level, std::string_view text)>;
// Returns the sink it replaces.
LogSink setLogSink(LogSink sink);
// Lines below the level are dropped before they reach the sink.
void setLogLevel(LogLevel level);
LogLevel logLevel();

void log(std::string_view category, LogLevel level, std::string_view text);
inline void logInfo(std::string_view category, std::string_view text) { log(category, LogLevel::Info, text); }
inline void logWarning(std::string_view category, std::string_view text) { log(category, LogLevel::Warning, text); }
inline void logError(std::string_view category, std::string_view text) { log(category, LogLevel::Error, text); }

// A log file that starts over when it grows past `maxBytes`: "x.log" becomes
// "x.log.1", the older ones move up, and the one past `keep` is removed.
class RotatingLogFile {
public:
    explicit RotatingLogFile(std::string path, std::size_t maxBytes = 1024 * 1024, int keep = 4);
    // Appends one line (a newline is added) and flushes it, so a crash keeps it.
    // False when the file cannot be written.
    bool write(std::string_view line);
    const std::string& path() const { return path_; }

private:
    void rotate();
    std::string path_;
    std::size_t maxBytes_;
    int keep_;
    std::ofstream out_;
    std::size_t size_ = 0;
    std::mutex mutex_;
};

}  // namespace clinora::rt
