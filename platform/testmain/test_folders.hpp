#pragma once
// The folders tests write in: removed when a test is done with them, unless
// CLINORA_KEEP_TEST_FOLDER=1 asks to keep what the tests wrote (screenshots,
// PDF files, data), and then named on the error output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace clinora::testmain {

inline bool keepTestFolders() {
    const char* keep = std::getenv("CLINORA_KEEP_TEST_FOLDER");
    return keep && *keep == '1';
}

inline void removeTestFolder(const std::filesystem::path& dir) {
    if (dir.empty()) return;
    if (keepTestFolders()) {
        std::fprintf(stderr, "test folder kept: %s\n", dir.c_str());
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace clinora::testmain
