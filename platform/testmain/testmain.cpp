#include "platform/data/embedded_flush.hpp"
#include "platform/rt/password_cost.hpp"
#include "platform/rt/process.hpp"
#include "platform/testmain/test_folders.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kSkippedExit = 77;

// The program's own current folder, removed when it ends: what the code under
// test writes beside itself (data files, module settings) never lands in the
// folder the tests were started from. It is the temporary folder too, so what
// a test puts there goes with it, and a later run that gets the same process
// number never finds it.
std::string g_workFolder;
pid_t g_owner = 0;

void enterWorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "clinora-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) return;
    g_workFolder = pattern;
    g_owner = getpid();
    setenv("TMPDIR", pattern.c_str(), 1);
    // To look at what a test wrote (screenshots, PDF files): kept and named.
    if (clinora::testmain::keepTestFolders()) {
        std::fprintf(stderr, "test folder: %s\n", g_workFolder.c_str());
        return;
    }
    std::atexit([] {
        if (getpid() != g_owner) return;  // a forked child that called exit()
        clinora::testmain::removeTestFolder(g_workFolder);
    });
}

// The brief output leaves out the shuffled order's seed, which reruns it.
class ShuffleSeed : public ::testing::EmptyTestEventListener {
    void OnTestIterationStart(const ::testing::UnitTest& unit, int) override {
        if (GTEST_FLAG_GET(shuffle))
            std::fprintf(stderr, "cases shuffled, --gtest_random_seed=%d\n", unit.random_seed());
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Tests never need a display; Qt also wants a private runtime folder.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        auto dir = std::filesystem::temp_directory_path() / ("clinora-xdg-" + std::to_string(getuid()));
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    // The tests' databases live for one process and no test survives a power
    // cut: flushing each one to the disk was a fifth of a test's time.
    clinora::data::setEmbeddedFlush(false);
    // Their passwords protect nothing; a station's hashes keep the full cost.
    clinora::rt::setPasswordCost(clinora::rt::PasswordCost::Least);
    // A helper a test started (an office suite) ends with the program, even
    // when a test failed before ending it or the program was stopped.
    clinora::rt::endListedGroupsWhenProgramEnds();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeed);
    enterWorkFolder();
    const int failed = RUN_ALL_TESTS();
    // A run whose cases were all skipped reports so to CTest (its
    // SKIP_RETURN_CODE): a series that did not run never reads as passed.
    const auto* unit = ::testing::UnitTest::GetInstance();
    if (failed == 0 && unit->skipped_test_count() > 0 && unit->successful_test_count() == 0) return kSkippedExit;
    return failed;
}
