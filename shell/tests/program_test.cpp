#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/security/passwords.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/message.hpp"
#include "shell/src/program.hpp"
#include "shell/tests/boxes.hpp"

namespace clinora::shell {
namespace {

namespace fs = std::filesystem;

// Each test runs in its own process, so it may make its own program folder current.
class Program : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("clinora_program_" + std::to_string(getpid()));
    fs::path before = fs::current_path();
    Boxes boxes;
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
        rt::setMessageSink(&boxes);
        core::resetLoadForTests();
    }
    void TearDown() override {
        rt::setMessageSink(nullptr);
        fs::current_path(before);
        fs::remove_all(dir);
    }
};

TEST_F(Program, ModulesInTheirFixedOrder) {
    std::vector<std::string> names;
    for (const auto& m : programModules()) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"coremod", "recvmod", "stockmod", "salesmod", "batchmod", "caremod",
                                               "paymod", "buymod", "bankmod", "tillmod", "printmod"}));
}

TEST_F(Program, NoStationFileEndsBeforeTheFrame) {
    bool ran = false;
    EXPECT_EQ(RunProgram([&] { ran = true; }), ProgramEnd::NoDataFolder);
    EXPECT_FALSE(ran);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "Clinora.INI"));
}

TEST_F(Program, RunsTheFrameAndLeavesItsSettingsFile) {
    fs::create_directories(dir / "datos");
    std::ofstream(dir / "Suite.ini") << "[Sistemas]\nRutaDatos=" << (dir / "datos").string() << "\n";
    bool ran = false;
    EXPECT_EQ(RunProgram([&] { ran = true; }), ProgramEnd::Closed);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(fs::exists(dir / "Clinora.INI"));
    EXPECT_TRUE(boxes.seen.empty());
}

// An emptied key file was a key: the station is told how to put it back,
// and the file is left for that, never given a new key.
TEST_F(Program, AnEmptiedKeyFileIsToldAndKept) {
    fs::create_directories(dir / "datos");
    std::ofstream(dir / "Suite.ini") << "[Sistemas]\nRutaDatos=" << (dir / "datos").string() << "\n";
    std::ofstream(dir / "datos" / "clinora.key").close();
    core::security::setSecretKeyFile({});  // the key an earlier test read here is forgotten
    bool ran = false;
    EXPECT_EQ(RunProgram([&] { ran = true; }), ProgramEnd::Closed);
    EXPECT_TRUE(ran);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].text.find("está vacío"), std::string::npos) << boxes.seen[0].text;
    EXPECT_NE(boxes.seen[0].text.find("otra estación"), std::string::npos) << boxes.seen[0].text;
    EXPECT_EQ(fs::file_size(dir / "datos" / "clinora.key"), 0u);
}

}  // namespace
}  // namespace clinora::shell
