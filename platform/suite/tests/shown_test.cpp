// Documents the user can see: on a station with a display (a virtual screen
// with a window manager, started by the test) the suite shows, arranges and
// brings its documents to the front; without one it says that they stay
// hidden; and a suite the user runs, accepting connections, is driven and
// left running.
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/suite/pipes.hpp"
#include "platform/suite/suite.hpp"
#include "platform/suite/tests/suite_support.hpp"

extern char** environ;

namespace clinora::suite {
namespace {

namespace fs = std::filesystem;
using testing::haveSuite;
using testing::privateSuite;

using testing::DisplayVariable;
using testing::output;
using testing::spawnProgram;
using testing::VirtualScreen;
using testing::waitFor;

void end(pid_t& pid) { testing::endProgram(pid); }

class ShownDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!haveSuite(why)) CLINORA_WITHOUT(why);
        if (!screen_.start(why)) CLINORA_WITHOUT(why);
        display_ = screen_.display();
    }
    void TearDown() override {
        if (server_) server_->quit();
        server_.reset();
    }
    void startSuite(Application app) {
        std::string error;
        server_ = start(app, privateSuite(), error);
        ASSERT_TRUE(server_) << error;
    }
    // The window state settles once the window manager has done it: the
    // suite's answer and the state the manager gives the suite's windows.
    bool windowStateBecomes(const std::string& state) {
        return waitFor([&] {
            if (server_->read("Application.WindowState") != state) return false;
            const std::string wm = managerState();
            const bool hidden = wm.find("_NET_WM_STATE_HIDDEN") != std::string::npos;
            const bool maximised = wm.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
            return state == "2" ? hidden : state == "1" ? maximised && !hidden : !hidden && !maximised;
        });
    }
    // _NET_WM_STATE of the suite's document windows.
    std::string managerState() const {
        const std::string xprop = "/usr/bin/xprop -display " + display_;
        return output("for w in $(" + xprop + " -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do " + xprop +
                      " -id $w WM_CLASS _NET_WM_STATE | tr '\\n' ' ' | grep -i 'libreoffice-' ; done");
    }

    VirtualScreen screen_;
    std::string display_;
    std::unique_ptr<Server> server_;
};

TEST_F(ShownDocuments, AWorkbookIsShownArrangedAndHidden) {
    startSuite(Application::Spreadsheet);
    // As the sales exports start: activate, visible, then a new workbook.
    ASSERT_TRUE(server_->perform("Application.Activate")) << server_->error();
    ASSERT_TRUE(server_->write("Visible", "1")) << server_->error();
    EXPECT_EQ(server_->read("Visible"), "-1");
    ASSERT_TRUE(server_->perform("Workbooks.Add")) << server_->error();
    EXPECT_EQ(server_->read("Visible"), "-1") << "the new workbook is shown";
    ASSERT_TRUE(server_->write("Range(\"A1\").Value", "Ventas del día"));

    struct Case {
        const char* written;
        const char* read;
    } cases[] = {{"1", "1"}, {"2", "2"}, {"-4143", "-4143"}, {"-4137", "1"}, {"-4140", "2"}, {"1", "1"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(server_->write("Application.WindowState", c.written)) << server_->error();
        EXPECT_TRUE(windowStateBecomes(c.read)) << c.written << " reads " << server_->read("Application.WindowState");
    }
    EXPECT_TRUE(server_->perform("Application.Activate")) << server_->error();
    ASSERT_TRUE(server_->write("Visible", "0"));
    EXPECT_EQ(server_->read("Visible"), "0");
}

TEST_F(ShownDocuments, ALetterMadeHiddenIsShownWhenAsked) {
    startSuite(Application::WordProcessor);
    ASSERT_TRUE(server_->perform("Documents.Add")) << server_->error();
    ASSERT_TRUE(server_->perform("Selection.TypeText(\"Estimado paciente:\")"));
    EXPECT_EQ(server_->read("Visible"), "0");
    ASSERT_TRUE(server_->write("Visible", "1")) << server_->error();
    EXPECT_EQ(server_->read("Visible"), "-1");
    ASSERT_TRUE(server_->perform("Documents.Add"));
    EXPECT_EQ(server_->read("Visible"), "-1") << "a document made while visible is shown";
    ASSERT_TRUE(server_->perform("Documents(1).Activate")) << server_->error();
    ASSERT_TRUE(server_->write("Application.WindowState", "1"));
    EXPECT_TRUE(windowStateBecomes("1"));
    EXPECT_EQ(server_->read("ActiveDocument.Content.Text"), "Estimado paciente:");
}

// A workbook left to the user stays open in its suite after the program
// lets go of it; once the user ends the suite, its profile goes.
TEST_F(ShownDocuments, AWorkbookLeftToTheUserStaysOpenUntilTheUserEndsTheSuite) {
    startSuite(Application::Spreadsheet);
    const fs::path saved = fs::temp_directory_path() / ("clinora-dejado-" + std::to_string(::getpid()) + ".xlsx");
    ASSERT_TRUE(server_->perform("Workbooks.Add")) << server_->error();
    ASSERT_TRUE(server_->write("Range(\"A1\").Value", "Ventas del día"));
    ASSERT_TRUE(server_->perform("ActiveWorkbook.SaveAs(\"" + saved.string() + "\")")) << server_->error();
    ASSERT_TRUE(server_->write("Visible", "1")) << server_->error();
    const pid_t suite = server_->pid();
    ASSERT_GT(suite, 0);
    const fs::path profile = testing::profileOf(suite);
    ASSERT_FALSE(profile.empty());
    server_->leave();
    server_.reset();
    EXPECT_EQ(::kill(suite, 0), 0) << "the suite goes on";
    EXPECT_TRUE(waitFor([&] { return screen_.suiteWindows().find(saved.filename().string()) != std::string::npos; }))
        << screen_.suiteWindows();
    // The user closes it.
    ::kill(suite, SIGTERM);
    EXPECT_TRUE(waitFor([&] { return !fs::exists(profile); })) << profile;
    std::error_code ec;
    fs::remove(saved, ec);
}

TEST(HeadlessSuite, SaysItsDocumentsStayHidden) {
    std::string why;
    if (!haveSuite(why)) CLINORA_WITHOUT(why);
    DisplayVariable restore;
    ::unsetenv("DISPLAY");
    std::string error;
    auto server = start(Application::Spreadsheet, privateSuite(), error);
    ASSERT_TRUE(server) << error;
    ASSERT_TRUE(server->perform("Workbooks.Add")) << server->error();
    EXPECT_FALSE(server->write("Visible", "1"));
    EXPECT_NE(server->error().find("no tiene pantalla"), std::string::npos) << server->error();
    EXPECT_EQ(server->read("Visible"), "0");
    EXPECT_FALSE(server->write("Application.WindowState", "1"));
    EXPECT_NE(server->error().find("no tiene pantalla"), std::string::npos) << server->error();
    // What needs no screen still works.
    EXPECT_TRUE(server->write("Application.WindowState", "-4143")) << server->error();
    EXPECT_TRUE(server->write("Visible", "0")) << server->error();
    EXPECT_TRUE(server->write("Range(\"A1\").Value", "12.5"));
    EXPECT_EQ(server->read("Range(\"A1\").Value"), "12.5");
    server->quit();
}

TEST(UserSuite, IsDrivenWhereItAcceptsAndLeftRunning) {
    std::string why;
    if (!haveSuite(why)) CLINORA_WITHOUT(why);
    const std::string name = "clinora-usuario-" + std::to_string(::getpid());
    const fs::path profile = fs::temp_directory_path() / name;
    fs::create_directories(profile);
    const fs::path bin = fs::canonical(Options{}.program).parent_path() / "soffice.bin";
    const auto started = fs::file_time_type::clock::now();
    pid_t user =
        spawnProgram({bin.string(), "--headless", "--invisible", "--norestore", "--nologo",
                      "-env:UserInstallation=file://" + profile.string(), "--accept=pipe,name=" + name + ";urp;"});
    ASSERT_GT(user, 0);
    Options o = privateSuite();
    o.connection = "pipe,name=" + name;
    // The user's suite accepts once its pipe is there; the first start of a
    // new profile ends and is started again by the user here.
    // The suite's pipes live in /tmp whatever TMPDIR says.
    const fs::path pipe = pipePath(name);
    ASSERT_TRUE(waitFor([&] {
        int status = 0;
        if (::waitpid(user, &status, WNOHANG) == user)
            user = spawnProgram({bin.string(), "--headless", "--invisible", "--norestore", "--nologo",
                                 "-env:UserInstallation=file://" + profile.string(),
                                 "--accept=pipe,name=" + name + ";urp;"});
        return fs::exists(pipe);
    }));
    std::string error;
    auto server = start(Application::WordProcessor, o, error);
    ASSERT_TRUE(server) << error;
    EXPECT_EQ(server->pid(), -1) << "the user's suite is not ours";
    ASSERT_TRUE(server->perform("Documents.Add")) << server->error();
    ASSERT_TRUE(server->perform("Selection.TypeText(\"Hola\")"));
    EXPECT_EQ(server->read("ActiveDocument.Content.Text"), "Hola");
    server->quit();
    EXPECT_EQ(::kill(user, 0), 0) << "the user's suite goes on";
    EXPECT_FALSE(server->running());
    // And answers the next one.
    auto again = start(Application::Spreadsheet, o, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->pid(), -1);
    EXPECT_NE(again->read("Application.Version"), "");
    again->quit();
    end(user);
    // What the user's suite, ended here by a signal, leaves.
    removeDeadPipes(kPipeFolder, name, started);
    EXPECT_FALSE(fs::exists(pipe));
    std::error_code ec;
    fs::remove_all(profile, ec);
}

}  // namespace
}  // namespace clinora::suite
