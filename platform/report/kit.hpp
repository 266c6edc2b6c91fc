#pragma once
// The report kit's globals: which definition a report procedure runs and
// whether it runs or designs it, set by the caller just before it calls the
// procedure on its own thread, so each thread has its own (a report started
// on a thread of its own reads what its starter set, never what the frame
// sets next); and the designer slot and output switches, one for the process.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace clinora::report {

// A text that keeps at most N characters (the kit's fixed-width texts).
template <std::size_t N>
class FixedText {
public:
    FixedText() = default;
    FixedText(std::string_view v) { *this = v; }  // NOLINT: assigned like a text
    FixedText& operator=(std::string_view v) {
        s_.assign(v.substr(0, N));
        return *this;
    }
    FixedText& operator=(const std::string& v) { return *this = std::string_view(v); }
    FixedText& operator=(const char* v) { return *this = std::string_view(v); }
    const std::string& str() const { return s_; }
    bool empty() const { return s_.find_first_not_of(' ') == std::string::npos; }

private:
    std::string s_;
};

// The width of the kit's folder and file names: a whole Linux path (PATH_MAX),
// as a folder cut short names a definition that is not there.
inline constexpr std::size_t kKitPathWidth = 4096;

struct KitGlobals {
    FixedText<kKitPathWidth> ReportSearchPath;        // a folder put before the file name, or blank
    FixedText<kKitPathWidth> ReportFileName;          // the definition; blank asks for a new one
    int ReportEditAction = 0;                         // 0 run, anything else design
    static inline std::atomic<int> DesktopThread{0};  // the designer's thread while it is open
    static inline std::atomic<int> ReportManagerThread{0};
    static inline std::atomic<bool> SkipPreview{false};
    static inline std::atomic<bool> UseSavedDevMode{false};
};
extern thread_local KitGlobals FRB;

}  // namespace clinora::report
