#pragma once
// A station whose data folder is named, for the tests of the users, product
// and security files; and a table of field-rule cases checked through a
// file manager.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/tests/fixture.hpp"

namespace clinora::core::testing {

class DataStation : public Station {
protected:
    void SetUp() override {
        Station::SetUp();
        writeSuite("RutaDatos=" + datos + "\n");
        ASSERT_EQ(load(), LoadResult::Ready);
    }
};

struct RuleCase {
    const char* field;
    const char* value;
    int message;  // 0: accepted
};

// Each value in the buffer, validated: accepted, or refused with its message shown once.
inline void checkRules(const FileHandle& h, RecordingSink& sink, std::initializer_list<RuleCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        sink.asked.clear();
        int no = h.def().fieldNumber(c.field);
        h.buffer().setText(no, c.value);
        EXPECT_EQ(h.access().ValidateField(no) == data::Level::Benign, c.message == 0);
        if (c.message) {
            ASSERT_EQ(sink.asked.size(), 1u);
            EXPECT_EQ(data::errorStatus().lastNumber, c.message);
        }
    }
}

}  // namespace clinora::core::testing
