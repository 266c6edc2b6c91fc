#pragma once
// What a test needs of the machine, and whether its absence fails the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace clinora::testmain {

// Whether this is a run that must test everything: CI's, or the test
// command's (CLINORA_TEST_STRICT, which scripts/test.sh sets), where the
// install script has installed all that the tests need.
inline bool strictRun() {
    for (const char* name : {"CI", "CLINORA_TEST_STRICT"}) {
        const char* v = std::getenv(name);
        if (v && *v && std::string(v) != "false" && std::string(v) != "0") return true;
    }
    return false;
}

}  // namespace clinora::testmain

// In a test: what it needs of the machine (an office suite, a sound server, a
// virtual screen, an outside address, a tool) is missing. A strict run fails,
// since the install script installs all of them; elsewhere the case is skipped.
#define CLINORA_WITHOUT(why)                    \
    do {                                        \
        if (::clinora::testmain::strictRun()) { \
            GTEST_FAIL() << (why);              \
        } else {                                \
            GTEST_SKIP() << (why);              \
        }                                       \
    } while (0)
