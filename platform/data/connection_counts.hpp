#pragma once
// Connections the process made so far to embedded databases (SQLite) and to
// a data server, for diagnostics: which side a station's files really reach.
#include <cstdint>

namespace clinora::data {

std::uint64_t embeddedConnectionsMade();
std::uint64_t serverConnectionsMade();

}  // namespace clinora::data
