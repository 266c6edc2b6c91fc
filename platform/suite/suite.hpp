#pragma once
// An office suite (LibreOffice) driven by automation paths: the member paths
// of the spreadsheet and word-processor object models ("Range(\"B2\").Select",
// "Selection.Font.Bold"), evaluated against the user's own running suite or
// a private one started for the purpose, with a profile and a pipe of its
// own, that shows its documents where there is a display. Plain C++: the UNO
// side stays inside the library, so a build without the office SDK keeps the
// same interface and answers that there is no suite.
#include <sys/types.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::suite {

enum class Application { Spreadsheet, WordProcessor };

struct Options {
    // The suite's program; station setting "Oficina" / "Programa".
    std::string program = "/usr/bin/soffice";
    // How long the suite may take to answer after it was started.
    int startSeconds = 90;
    // Where the user's own running suite accepts connections (started with
    // soffice --accept="pipe,name=clinora;urp;"): it is driven, and its
    // documents shown, instead of starting a private one. Empty: never.
    std::string connection = "pipe,name=clinora";
    // How long one call may keep the suite busy (a mail merge over a large
    // data file can run for many minutes): past it a private suite is ended
    // and the call answers so. 0: no bound. The user's own suite is never
    // ended; its calls have no bound.
    int callSeconds = 300;
};

class Server {
public:
    virtual ~Server() = default;
    // A property read; empty when the path names nothing this suite has.
    // Booleans answer "-1" and "0", numbers their plain decimal text, and an
    // object a short handle ("#3") that a later path may begin with.
    virtual std::string read(std::string_view path) = 0;
    virtual bool write(std::string_view path, std::string_view value) = 0;
    virtual bool perform(std::string_view path) = 0;
    // Whether the suite still answers (its process lives and the bridge holds).
    virtual bool running() = 0;
    // Closes the documents without saving and ends the suite, waiting for
    // its process; idempotent.
    virtual void quit() = 0;
    // Lets go of the suite and leaves its documents open to the user: a
    // private suite goes on after this object and after the program, and
    // its profile is removed once it ends. Nothing more can be asked of it.
    virtual void leave() = 0;
    // The bound of one call from now on (Options::callSeconds).
    virtual void setCallSeconds(int seconds) = 0;
    virtual pid_t pid() const = 0;
    // Why the last call did nothing, in the user's words; empty after one that worked.
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

// Whether this build can drive a suite at all.
bool built();

// The user's own suite when one accepts options.connection, else a private
// suite started for the application: headless without a display, able to
// show its documents with one. nullptr with the reason in `error` when there
// is no suite at options.program or it does not answer.
std::unique_ptr<Server> start(Application app, const Options& options, std::string& error);

// The object models' dispatch tables, for the tests that walk them: each
// table's paths in the order they are tried (routeMatches). "common" holds
// what both applications answer; empty without the office SDK.
struct RouteTable {
    std::string name;
    std::vector<std::string> paths;
};
std::vector<RouteTable> routeTables(Application app);
// The path of the row of `table` that an automation path goes to; empty
// when it goes to none.
std::string routeOf(Application app, const std::string& table, std::string_view path);

// The user's words for a missing suite.
std::string noSuiteMessage(const std::string& program);

}  // namespace clinora::suite
