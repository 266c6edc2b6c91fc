#pragma once
// The suite keeps its pipes in /tmp whatever TMPDIR says, and removes them
// only when it ends by itself: one ended by a signal (stuck, past a call's
// bound, left to the user and closed) leaves its pipe files behind, one for
// the connection it accepted and one it keeps to find itself again.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace clinora::suite {

inline constexpr const char* kPipeFolder = "/tmp";
// The file in a private profile that names the suite's process: written at
// the suite's start, so its time dates the pipes that suite made.
inline constexpr const char* kProfileOwner = "proceso-oficina";

inline std::string pipePrefix() { return "OSL_PIPE_" + std::to_string(::getuid()) + "_"; }
// Where the suite's pipe of that name lies.
inline std::filesystem::path pipePath(const std::string& name) {
    return std::filesystem::path(kPipeFolder) / (pipePrefix() + name);
}

// The paths some process listens on, from the kernel's table of local
// sockets; false when the table cannot be read.
inline bool listeningSockets(std::set<std::string>& paths) {
    std::ifstream table("/proc/net/unix");
    if (!table) return false;
    std::string line;
    std::getline(table, line);                     // the heading
    constexpr unsigned long kAccepting = 0x10000;  // __SO_ACCEPTCON
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, refs, protocol, flags, type, state, inode, path;
        if (!(fields >> slot >> refs >> protocol >> flags >> type >> state >> inode >> path)) continue;
        if (std::strtoul(flags.c_str(), nullptr, 16) & kAccepting) paths.insert(path);
    }
    return true;
}

// Removes, from `folder`, the pipe named `name` and the suites' own pipes
// made since `since`, of this user, once nothing listens on them. A pipe
// something listens on is never touched, nor one older than `since`.
inline void removeDeadPipes(const std::filesystem::path& folder, const std::string& name,
                            std::filesystem::file_time_type since) {
    std::set<std::string> listening;
    if (!listeningSockets(listening)) return;
    const std::string prefix = pipePrefix();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = e.path().filename().string();
        if (file.rfind(prefix, 0) != 0 || !e.is_socket(ec)) continue;
        const std::string rest = file.substr(prefix.size());
        const bool own = !name.empty() && rest == name;
        if (!own && (rest.rfind("SingleOfficeIPC_", 0) != 0 || e.last_write_time(ec) < since)) continue;
        if (!listening.contains(e.path().string())) std::filesystem::remove(e.path(), ec);
    }
}

}  // namespace clinora::suite
