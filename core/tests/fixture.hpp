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

class Station : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/clinora-core-XXXXXX";
        root = mkdtemp(tmpl);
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
        clinora::testmain::removeTestFolder(root);  // where the reports' PDF files are
    }
    void writeSuite(const std::string& body) { std::ofstream(program + "/Suite.ini") << "[Sistemas]\n" << body; }
    LoadResult load() { return coremod_Load({program}); }

    std::string root, program, datos;
    RecordingSink sink;

private:
    GlobalsKept globals_;  // put back after TearDown
};

}  // namespace clinora::core::testing
