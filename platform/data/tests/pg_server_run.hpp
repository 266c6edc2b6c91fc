#pragma once
// Included by one file of a test program: with CLINORA_TEST_PG_DIR set the
// program's keyed files are kept on the tests' PostgreSQL server.
#include "platform/data/tests/pg_server.hpp"

#include <gtest/gtest.h>

namespace clinora::data::testing {

class OnServer : public ::testing::Environment {
public:
    void SetUp() override {
        if (!onServer()) return;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);  // ctest passes one variable to this series
        const TestServer& s = testServer();
        if (!s.error.empty()) {
            GTEST_SKIP() << "no PostgreSQL server for the tests: " << s.error;
        }
        setServerSettings(settingsFor(s.dir));
        setKeyedDriver(&postgresDriver());
    }
};
inline const auto* const g_onServer = ::testing::AddGlobalTestEnvironment(new OnServer);

}  // namespace clinora::data::testing
