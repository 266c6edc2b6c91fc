#pragma once
// Records written straight into their files for a test's data, each file
// opened for the write when it is closed and closed again after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Every record of `f` in stored order as one line of text, `label` and each
// field's text joined by "|": a picture of a file to compare before and after.
inline void appendRows(data::RecordFile& f, const std::string& label, std::vector<std::string>& rows) {
    withFile(f, [&] {
        f.set();
        while (f.next() == 0) {
            std::string row = label;
            for (int i = 1; i <= f.buffer().fieldCount(); ++i) row += "|" + f.buffer().text(i);
            rows.push_back(row);
        }
    });
}

}  // namespace clinora::ui::test
