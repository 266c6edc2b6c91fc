/*
 * Numbers and date parts are zero-padded by snprintf to a minimum width, so sixDigits(1234567)
 * comes out whole, seven digits long.
 */
#include "core/shared/document_text.hpp"

#include <cstdio>

#include "platform/rt/date.hpp"

namespace clinora::core {

std::string sixDigits(std::int64_t n) {
    char text[24];
    std::snprintf(text, sizeof text, "%06lld", static_cast<long long>(n));
    return text;
}

std::string dateDigits(std::int32_t date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", rt::year(date), rt::month(date), rt::day(date));
    return text;
}

}  // namespace clinora::core
