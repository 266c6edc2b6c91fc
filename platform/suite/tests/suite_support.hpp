#pragma once
// What the suite tests share: whether this station can drive a suite, and
// the options of a private one.
#include <filesystem>
#include <string>

#include "platform/suite/suite.hpp"

namespace clinora::suite::testing {

// False with the reason when there is no suite to drive here.
inline bool haveSuite(std::string& why) {
    if (!built()) {
        why = "This build has no office SDK (libreoffice-dev).";
        return false;
    }
    if (!std::filesystem::exists(Options{}.program)) {
        why = "LibreOffice is not installed (" + Options{}.program + " is missing).";
        return false;
    }
    return true;
}

// A private suite, never the user's.
inline Options privateSuite() {
    Options o;
    o.startSeconds = 600;  // a limit for a loaded machine: used once it answers
    o.connection.clear();
    return o;
}

}  // namespace clinora::suite::testing
