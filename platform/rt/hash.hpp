#pragma once
// FNV-1a, 64 bits: a quick, stable hash of a text (the same value in every
// build and on every station), for names and records of what was written,
// never for secrets.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace clinora::rt {

inline std::uint64_t fnv1a64(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The hash as 16 lower-case hexadecimal digits.
inline std::string fnv1a64Hex(std::string_view s) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(fnv1a64(s)));
    return out;
}

}  // namespace clinora::rt
