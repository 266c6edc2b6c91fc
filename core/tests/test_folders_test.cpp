// The station a test works on is removed with the test, unless the run asks
// to keep what the tests wrote: then the reports' PDF files stay to be seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/tests/fixture.hpp"

namespace clinora::core::testing {
namespace {

struct OneStation : Station {
    void TestBody() override {}
    using Station::program;
    using Station::root;
    using Station::SetUp;
    using Station::TearDown;
};

TEST(TestFolders, AStationIsRemovedUnlessTheRunKeepsItsFiles) {
    const char* before = std::getenv("CLINORA_KEEP_TEST_FOLDER");
    const std::string kept = before ? before : "";
    for (const char* keep : {"1", "0", ""}) {
        ::setenv("CLINORA_KEEP_TEST_FOLDER", keep, 1);
        OneStation s;
        s.SetUp();
        const std::filesystem::path pdf = std::filesystem::path(s.program) / "recibo.pdf";
        std::ofstream(pdf) << "%PDF-1.4\n";
        s.TearDown();
        EXPECT_EQ(std::filesystem::exists(pdf), std::string(keep) == "1") << "keep=" << keep;
        std::filesystem::remove_all(s.root);
    }
    if (before)
        ::setenv("CLINORA_KEEP_TEST_FOLDER", kept.c_str(), 1);
    else
        ::unsetenv("CLINORA_KEEP_TEST_FOLDER");
}

// The station is the test's own, in its temporary folder (TMPDIR), and goes
// with the fixture however the case ended: here its TearDown is never
// reached, as when a derived TearDown threw or returned before it.
TEST(TestFolders, AStationIsInTheTestsTemporaryFolderAndGoesWithTheFixture) {
    std::string made;
    {
        OneStation s;
        s.SetUp();
        made = s.root;
        ASSERT_TRUE(std::filesystem::is_directory(s.program));
        EXPECT_EQ(made.rfind(std::filesystem::temp_directory_path().string() + "/", 0), 0u) << made;
        std::ofstream(std::filesystem::path(s.program) / "recibo.pdf") << "%PDF-1.4\n";
    }
    EXPECT_FALSE(std::filesystem::exists(made)) << made;
}

}  // namespace
}  // namespace clinora::core::testing
