#pragma once
// A per-process station: a program folder with its Suite.ini and a data
// folder, removed at the end; a message sink that records every box.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/security/attempts.hpp"
#include "core/startup/startup.hpp"
#include "platform/rt/message.hpp"
#include "platform/testmain/test_folders.hpp"

namespace clinora::core::testing {

class RecordingSink final : public rt::MessageSink {
public:
    RecordingSink() { previous_ = rt::setMessageSink(this); }
    ~RecordingSink() override { rt::setMessageSink(previous_); }
    unsigned ask(const rt::MessageRequest& r) override {
        asked.push_back(r);
        return rt::firstButton(r.buttons);
    }
    std::vector<rt::MessageRequest> asked;

private:
    rt::MessageSink* previous_;
};

// The process's globals as a test found them, put back when it ends: what a
// window or a fixture set (a tax in use, a processing period) never reaches
// the next test.
class GlobalsKept {
public:
    GlobalsKept() : glo_(GLO), dct_(DCT), pos_(GRUPOPOS), pos1_(GRUPOPOS1) {}
    ~GlobalsKept() {
        GLO = glo_;
        DCT = dct_;
        GRUPOPOS = pos_;
        GRUPOPOS1 = pos1_;
    }
    GlobalsKept(const GlobalsKept&) = delete;
    GlobalsKept& operator=(const GlobalsKept&) = delete;

private:
    GloGlobals glo_;
    DctGlobals dct_;
    GroupPos pos_, pos1_;
};

// A folder of the test's own in its temporary folder (TMPDIR, the test
// program's work folder), removed when it goes: a case that failed or threw
// before its TearDown leaves nothing behind either.
class TestFolder {
public:
    TestFolder() = default;
    ~TestFolder() { remove(); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    // A new folder, the one before removed; empty when none could be made.
    const std::string& make() {
        remove();
        // A short name: the paths the tests build under it stay within the
        // width a fiscal printer's port keeps (60).
        std::string pattern = (std::filesystem::temp_directory_path() / "XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        return path_;
    }
    // Removed now (or kept and named, see removeTestFolder); once.
    void remove() {
        clinora::testmain::removeTestFolder(path_);
        path_.clear();
    }

private:
    std::string path_;
};

class Station : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder_.make();
        ASSERT_FALSE(root.empty()) << "no folder in " << std::filesystem::temp_directory_path();
        program = root + "/programa";
        datos = root + "/datos";
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(datos);
        resetLoadForTests();
    }
    void TearDown() override {
        Dictionary_KillManagers();
        resetLoadForTests();
        security::forgetPasswordAttempts();  // the program's count of wrong passwords: none reaches the next test
        folder_.remove();                    // where the reports' PDF files are
    }
    void writeSuite(const std::string& body) { std::ofstream(program + "/Suite.ini") << "[Sistemas]\n" << body; }
    LoadResult load() { return coremod_Load({program}); }

    std::string root, program, datos;
    RecordingSink sink;

private:
    TestFolder folder_;    // removed by TearDown, else when the fixture goes
    GlobalsKept globals_;  // put back after TearDown
};

}  // namespace clinora::core::testing
