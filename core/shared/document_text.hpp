#pragma once
// Numbers and dates as the stored documents write them in their text fields.
#include <cstdint>
#include <string>

namespace clinora::core {

// Six digits: "000042".
std::string sixDigits(std::int64_t n);
// Year, month and day run together: "20260315".
std::string dateDigits(std::int32_t date);

}  // namespace clinora::core
