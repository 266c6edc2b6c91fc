#pragma once
// Whole files written so that a reader never meets half of one.
#include <string>
#include <string_view>

namespace clinora::rt {

// Writes `text` to `path` through a temporary file beside it, flushed to the
// disk, and a rename over the old file. False with `error` (the system's
// reason) when it could not; the old file is then as it was.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace clinora::rt
