#pragma once
// The text without its trailing blanks, as a string of its own: what the
// windows and postings keep of a field once it has been read.
#include <string>
#include <string_view>

#include "platform/rt/text.hpp"

namespace clinora::rt {

inline std::string clipped(std::string_view s) { return std::string(clip(s)); }

}  // namespace clinora::rt
