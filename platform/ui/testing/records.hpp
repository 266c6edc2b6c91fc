#pragma once
// Records written straight into their files for a test's data, each file
// opened for the write when it is closed and closed again after.
#include <gtest/gtest.h>

#include "platform/data/record_file.hpp"

namespace clinora::ui::test {

// Runs `work` with `f` open; a file that was closed is closed again after.
template <class Work>
void withFile(data::RecordFile& f, Work work) {
    const bool opened = !f.isOpen();
    if (opened) {
        ASSERT_EQ(f.openOrCreate(), 0) << f.name();
    }
    work();
    if (opened) f.close();
}

// Adds the record the buffer holds.
inline void addRecord(data::RecordFile& f) {
    withFile(f, [&] { ASSERT_EQ(f.add(), 0) << f.name(); });
}

// Adds one record: `fill` sets the buffer after it was cleared.
template <class Fill>
void addRecord(data::RecordFile& f, Fill fill) {
    withFile(f, [&] {
        f.buffer().clear();
        fill();
        ASSERT_EQ(f.add(), 0) << f.name();
    });
}

}  // namespace clinora::ui::test
