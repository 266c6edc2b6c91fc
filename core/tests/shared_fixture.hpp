#pragma once
// Helpers of the shared functions' tests: what a file holds, and a
// parameters file without its record.
#include <gtest/gtest.h>

#include "core/dictionary/files/parameml.hpp"

namespace clinora::core::testing {

inline std::int64_t storedRecords(const FileHandle& file) {
    data::RecordFile& f = file.file();
    EXPECT_EQ(f.openOrCreate(), 0);
    std::int64_t n = f.records();
    f.close();
    return n;
}

// Removes the parameters record, so that every take of a counter fails.
inline void dropParameters() {
    data::RecordFile& f = PARAMEML.file();
    ASSERT_EQ(f.open(data::ACCESS_READ_WRITE | data::SHARE_DENY_WRITE), 0);
    ASSERT_EQ(f.empty(), 0);
    f.close();
}

}  // namespace clinora::core::testing
