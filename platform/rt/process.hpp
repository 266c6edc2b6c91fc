#pragma once
// Starting outside programs (calculator, photo capture, pole display, cash
// drawer, paint program, media player) with an argument list. No shell is
// ever involved: what the arguments hold reaches the program as data and can
// never start another command.
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::rt {

struct LaunchOptions {
    bool wait = true;        // false: return once the program has started
    std::string workingDir;  // empty: the current folder
};

struct LaunchResult {
    bool started = false;  // false: the program could not be started (see error)
    int exitCode = -1;     // with wait: the program's exit status; -1 when not waited
    int signal = 0;        // with wait: the signal that ended it, 0 when it exited
    pid_t pid = 0;
    std::string error;  // the system's own text for the user
};

// argv[0] is the program: a path, or a bare name looked up on PATH.
// A name in the Windows form ("C:\Halvane\snapcam.exe") is taken as written
// except that "\" becomes "/".
LaunchResult launch(const std::vector<std::string>& argv, const LaunchOptions& options = {});

// Splits a command line that the business code builds as one text into the
// program and its arguments, by our own rule (see docs/rt-services.md):
// blanks and tabs separate words; a double quote starts or ends a quoted run
// in which blanks are ordinary characters; two double quotes inside a quoted
// run stand for one double quote; every other character, backslash included,
// is an ordinary character. No character has any other meaning.
std::vector<std::string> splitCommandLine(std::string_view line);

// launch(splitCommandLine(line), options); an empty line is an error.
LaunchResult launchCommandLine(std::string_view line, const LaunchOptions& options = {});

// The program file a name stands for: a bare name on PATH, then beside the
// running program; a name written with ".exe" (command lines of the older
// system) is also tried without it. Unchanged when nothing is found.
std::string resolveProgram(const std::string& program);

// Process groups this process started that must not outlive it (a private
// headless office suite): listed while they run. endListedGroups() kills
// them, and is safe in a signal handler; endListedGroupsWhenProgramEnds()
// has it run at exit() and at a fatal signal (the test programs use it, so
// a failed or aborted test leaves no suite behind). A forked child ends
// none of its parent's.
void listGroupToEnd(pid_t group);
void unlistGroupToEnd(pid_t group);
void endListedGroups();
void endListedGroupsWhenProgramEnds();

// The folder of the running program's own file (links followed): where an
// installed program finds the programs installed beside it.
std::string executableFolder();

}  // namespace clinora::rt
