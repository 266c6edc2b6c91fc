/*
 * Filters log lines by level and hands the rest to one installed sink, and separately offers a
 * size-limited file writer with its own lock. The level is atomic, so dropping a line takes no
 * lock.
 */
#include "platform/rt/log.hpp"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/rt/text.hpp"

namespace clinora::rt {

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Info)};

}  // namespace

LogLevel parseLogLevel(std::string_view text, LogLevel fallback) {
    const std::string t = lower(std::string(trim(text)));
    if (t == "debug" || t == "depuracion" || t == "depuración") return LogLevel::Debug;
    if (t == "info" || t == "informacion" || t == "información") return LogLevel::Info;
    if (t == "warning" || t == "aviso") return LogLevel::Warning;
    if (t == "error") return LogLevel::Error;
    return fallback;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "AVISO";
    case LogLevel::Error: return "ERROR";
    }
    // Reached only by a value outside the enumerators.
    return "INFO";
}

// An empty sink turns logging off. Another thread may already have copied the old sink and call it
// after this returns, so whatever it captures must outlive that call.
LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    std::swap(currentSink(), sink);
    return sink;
}

void setLogLevel(LogLevel level) { minimumLevel = static_cast<int>(level); }
LogLevel logLevel() { return static_cast<LogLevel>(minimumLevel.load()); }

void log(std::string_view category, LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < minimumLevel) return;
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        // Copied so the call runs unlocked: a sink may itself log without deadlocking, but must
        // cope with concurrent calls.
        sink = currentSink();
    }
    if (sink) sink(category, level, text);
}

RotatingLogFile::RotatingLogFile(std::string path, std::size_t maxBytes, int keep)
    : path_(std::move(path)), maxBytes_(maxBytes), keep_(keep < 1 ? 1 : keep) {}

// Called with mutex_ held. Works from the oldest down so no file is overwritten early: with keep
// 4, ".4" goes, ".3" becomes ".4", and so on.
void RotatingLogFile::rotate() {
    namespace fs = std::filesystem;
    out_.close();
    std::error_code ec;
    fs::remove(path_ + "." + std::to_string(keep_), ec);
    for (int i = keep_ - 1; i >= 1; --i) {
        const std::string from = path_ + "." + std::to_string(i);
        if (fs::exists(from, ec)) fs::rename(from, path_ + "." + std::to_string(i + 1), ec);
    }
    fs::rename(path_, path_ + ".1", ec);
    size_ = 0;
}

bool RotatingLogFile::write(std::string_view line) {
    namespace fs = std::filesystem;
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) {
        std::error_code ec;
        const fs::path p(path_);
        if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
        size_ = fs::exists(p, ec) ? static_cast<std::size_t>(fs::file_size(p, ec)) : 0;
    }
    // The limit is checked before writing, counting the newline. An empty file never rotates, so
    // an oversized line is still written whole.
    if (size_ > 0 && size_ + line.size() + 1 > maxBytes_) rotate();
    if (!out_.is_open()) {
        // Binary keeps the newline at one byte, matching size_.
        out_.open(path_, std::ios::app | std::ios::binary);
        if (!out_) return false;
    }
    out_ << line << '\n';
    out_.flush();
    size_ += line.size() + 1;
    return static_cast<bool>(out_);
}

}  // namespace clinora::rt
