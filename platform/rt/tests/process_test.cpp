/*
 * Starts real programs and checks what becomes of them: how a command line splits into arguments,
 * how a program name is resolved, what a launch reports and which helpers end with the program.
 * Tests that need files work in a temporary folder named by the process id and remove it at the
 * end. The last test nests two forked processes, so it passes its verdict back as an exit code
 * instead of using test macros in the children.
 */
#include "platform/rt/process.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace clinora::rt;
namespace fs = std::filesystem;

namespace {

TEST(SplitCommandLine, OurRule) {
    using V = std::vector<std::string>;
    // In the fourth case the doubled quote comes while a quote is open, so it yields one literal
    // quote; of the three quotes at the end, two make a literal one and the last closes the
    // argument.
    struct Case {
        const char* line;
        V want;
    } cases[] = {
        {"serialview 1 \"Total  12,50\"", {"serialview", "1", "Total  12,50"}},
        {"  C:\\Halvane\\drawerkick.exe   COM1  ", {"C:\\Halvane\\drawerkick.exe", "COM1"}},
        {"a\"b c\"d", {"ab cd"}},  // quotes join within a word
        {"say \"he said \"\"hi\"\"\"", {"say", "he said \"hi\""}},
        {"x \"\"", {"x", ""}},  // an empty quoted argument counts
        {"p a;b|c&d $(e) `f` >g", {"p", "a;b|c&d", "$(e)", "`f`", ">g"}},
        {"\t", {}},
        {"p \"open", {"p", "open"}},  // an unclosed quote runs to the end
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.want) << c.line;
}

TEST(Launch, MissingProgramIsAClearError) {
    // A bare name, an absolute path and a path with a drive letter must all end in the same
    // message.
    for (const char* name : {"clinora-no-such-program", "/nonexistent/dir/prog", "C:\\Halvane\\snapcam.exe"}) {
        LaunchResult r = launch({name, "x"});
        EXPECT_FALSE(r.started) << name;
        EXPECT_NE(r.error.find("No se encontró el programa"), std::string::npos) << r.error;
    }
    // An empty list and a blank line, which splits into no words, leave no program to start.
    EXPECT_FALSE(launch({}).started);
    EXPECT_FALSE(launchCommandLine("   ").started);
    // Here the program exists and the working folder does not; the launch must still count as not
    // started.
    EXPECT_FALSE(launch({"true"}, {true, "/nonexistent/dir"}).started);
}

TEST(Launch, ExitStatusAndWaiting) {
    LaunchResult ok = launch({"true"});
    ASSERT_TRUE(ok.started) << ok.error;
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(launch({"false"}).exitCode, 1);
    // With waiting turned off there is no exit status to give, so exitCode stays -1 while pid is
    // set.
    LaunchResult bg = launch({"sleep", "0"}, {false, ""});
    EXPECT_TRUE(bg.started);
    EXPECT_GT(bg.pid, 0);
    EXPECT_EQ(bg.exitCode, -1);
}

TEST(Launch, ShellCharactersInArgumentsStayData) {
    fs::path dir = fs::temp_directory_path() / ("clinora-proc-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Splits into touch and seven arguments, each of which becomes a file name. Had a shell read
    // the line, files named b, c or d would appear instead of names such as "$(touch" and "c)".
    LaunchResult r = launchCommandLine("touch \"a; touch b\" $(touch c) `touch d` e&&touch f", {true, dir.string()});
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> made;
    for (const auto& e : fs::directory_iterator(dir)) made.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"$(touch", "`touch", "a; touch b", "c)", "d`", "e&&touch", "f"}));
    fs::remove_all(dir);
}

}  // namespace

namespace clinora::rt {
namespace {

TEST(ResolveProgram, NamesOfTheOlderSystemFindOurPrograms) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("resolve_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path prog = dir / "serialvista";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before it is run. Status 7 stands apart from the usual 0 and 1.
    std::ofstream(prog) << "#!/bin/sh\nexit 7\n";
    fs::permissions(prog, fs::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    EXPECT_EQ(resolveProgram("serialvista"), prog.string());
    EXPECT_EQ(resolveProgram("serialvista.EXE"), prog.string());  // written for the older system
    // The extension is also dropped from a full path, where PATH plays no part.
    EXPECT_EQ(resolveProgram((dir / "serialvista.exe").string()), prog.string());
    EXPECT_EQ(resolveProgram("noexiste.exe"), "noexiste.exe");  // left for the launch to report
    // The launch resolves the name in the same way: 7 can come only from the script.
    EXPECT_EQ(launch({"serialvista.exe"}).exitCode, 7);
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace clinora::rt

namespace {

// A helper started in a group of its own (as the office suite is) and listed
// ends with the program however the program ends; one taken off the list is
// left alone. The program runs in a child whose parent takes the orphaned
// helper, so its end can be read.
TEST(ListedGroups, EndWithTheProgramHoweverItEnds) {
    // Exit and Unlisted both leave through std::exit and differ only in whether the helper is
    // still listed.
    enum class End { Exit, Abort, Terminated, Unlisted };
    for (End how : {End::Exit, End::Abort, End::Terminated, End::Unlisted}) {
        // Carries the helper's process id from the program up to the middle process, which did not
        // start it and could not know it otherwise.
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t middle = ::fork();
        ASSERT_GE(middle, 0);
        if (middle == 0) {
            ::prctl(PR_SET_CHILD_SUBREAPER, 1);
            const pid_t program = ::fork();
            if (program == 0) {
                // Set up before a helper is listed, as a program would do at its start.
                endListedGroupsWhenProgramEnds();
                posix_spawnattr_t attr;
                posix_spawnattr_init(&attr);
                // Group 0 gives the helper a new group whose id is its own pid, so the pid can be
                // passed on as the group to end. The attribute has no effect without the flag set
                // next.
                posix_spawnattr_setpgroup(&attr, 0);
                posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
                char sleep[] = "sleep", forever[] = "1000";
                char* argv[] = {sleep, forever, nullptr};
                pid_t helper = -1;
                if (posix_spawnp(&helper, "sleep", nullptr, &attr, argv, environ) != 0) ::_exit(3);
                listGroupToEnd(helper);
                if (how == End::Unlisted) unlistGroupToEnd(helper);
                // Sent before the program ends, since nothing can be reported after abort or a
                // signal.
                if (::write(report[1], &helper, sizeof helper) != sizeof helper) ::_exit(3);
                if (how == End::Abort) std::abort();
                if (how == End::Terminated) ::raise(SIGTERM);
                std::exit(1);
            }
            pid_t helper = -1;
            if (::read(report[0], &helper, sizeof helper) != sizeof helper) ::_exit(4);
            int status = 0;
            ::waitpid(program, &status, 0);
            // The program is gone: its helper is this process's child now. Ended
            // here too, it tells by its signal whether the program had ended it.
            ::kill(helper, SIGTERM);
            // Waiting for the helper works because the subreaper setting made it a child here once
            // the program died. A listed helper must show SIGKILL; an unlisted one must have lived
            // until the SIGTERM above. Exit codes 4, 5 and 6 tell a missing pid, a helper not
            // ended by a signal and the wrong signal apart.
            if (::waitpid(helper, &status, 0) != helper || !WIFSIGNALED(status)) ::_exit(5);
            ::_exit(WTERMSIG(status) == (how == End::Unlisted ? SIGTERM : SIGKILL) ? 0 : 6);
        }
        ::close(report[0]);
        ::close(report[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(middle, &status, 0), middle);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "case " << int(how);
    }
}

}  // namespace
