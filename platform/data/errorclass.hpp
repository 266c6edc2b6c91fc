#pragma once
// The error object every module reports through. Operations never throw
// across procedures: they return a Level, and the error object shows the
// problem in a modal box (through rt::message's sink) from its Spanish
// message table. One object serves the process; what it fills in (field,
// file, message text, runtime error, procedure names) is kept per thread, so
// a report thread never mixes its texts with the window that started it.
#include <cstdint>
#include <functional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/message.hpp"

namespace clinora::data {

// What an operation reports back; 0 is success and every other value a
// failure of some kind, so callers may test `level != Level::Benign`.
enum class Level : std::uint8_t {
    Benign = 0,   // nothing wrong, or the user said yes
    User = 1,     // asks the user (yes/no); answered no -> Cancel
    Program = 2,  // a fault the program survives
    Fatal = 3,    // ends the program
    Cancel = 4,   // the user declined
    Notify = 5,   // told to the user, the operation did not happen
};

constexpr bool failed(Level l) { return l != Level::Benign; }

// Titles of the system's own boxes.
namespace Title {
inline constexpr const char* Error = "Mensaje de Error";
inline constexpr const char* Warning = "Mensaje de Advertencia";
inline constexpr const char* Confirm = "Mensaje de Confirmación";
inline constexpr const char* User = "Mensaje al usuario";
inline constexpr const char* Alert = "Mensaje de Alerta";
inline constexpr const char* Congratulations = "Felicitaciones";
}  // namespace Title

// Numbers of the message table.
namespace Msg {
// Standard file messages of the managers.
inline constexpr int OpenFailed = 1;
inline constexpr int AddFailed = 2;
inline constexpr int PutFailed = 3;
inline constexpr int DeleteFailed = 4;
inline constexpr int FetchFailed = 5;
inline constexpr int RecordChanged = 6;
inline constexpr int RecordVanished = 7;
inline constexpr int CloseFailed = 8;
// Numbered entries the modules rely on.
inline constexpr int ConfirmCancel = 10;
inline constexpr int ConfirmDelete = 11;
inline constexpr int CreateFailed = 12;
inline constexpr int DeleteIllegal = 14;
inline constexpr int DuplicateKey = 15;
inline constexpr int FieldNotInFile = 16;
inline constexpr int FieldNotInList = 17;
inline constexpr int FieldOutOfRange = 18;
inline constexpr int InsertIllegal = 23;
inline constexpr int LogoutFailed = 24;
inline constexpr int ProcedureNotDefined = 27;
inline constexpr int RestrictDelete = 33;
inline constexpr int RestrictUpdate = 34;
inline constexpr int AutoIncFailed = 35;
inline constexpr int RetryDelete = 36;
inline constexpr int UpdateIllegal = 41;
inline constexpr int AutoIncGaveUp = 42;
}  // namespace Msg

// One entry of the table. Title and text may hold %Field, %File, %Message,
// %ErrorText, %ErrorCode and %Procedure.
struct MessageEntry {
    int number = 0;
    Level level = Level::Notify;
    std::string title;
    std::string text;
};

// The Spanish table (messages.cpp).
const std::vector<MessageEntry>& spanishMessages();

// Per-thread state of the error object: made the first time a thread reports.
struct ErrorStatus {
    std::string field;    // %Field
    std::string file;     // %File
    std::string message;  // %Message of the last throw
    int errorCode = 0;    // the runtime error behind the last file failure
    std::string errorText;
    std::vector<std::string> procedures;  // innermost last
    // The last box: what was shown and what it returned.
    int lastNumber = 0;
    Level lastLevel = Level::Benign;
    std::string lastTitle;
    std::string lastText;
};

// The calling thread's error status.
ErrorStatus& errorStatus();

// What a fatal error does after its box was shown. The default closes the
// record files through the registered clean-ups and ends the process with
// exit code 3; tests put a hook that records and returns.
struct FatalError {
    int number;
    std::string title;
    std::string text;
};
using FatalHook = std::function<void(const FatalError&)>;
FatalHook setFatalHook(FatalHook hook);  // returns the previous one; empty restores the default
// Run before the program ends on a fatal error (for example: roll back and
// close open databases). Returns an id for removeFatalCleanup.
int addFatalCleanup(std::function<void()> fn);
void removeFatalCleanup(int id);

class ErrorClass {
public:
    ErrorClass();  // loaded with the Spanish table
    virtual ~ErrorClass() = default;
    ErrorClass(const ErrorClass&) = delete;
    ErrorClass& operator=(const ErrorClass&) = delete;

    // Table set-up (normally at load, before other threads exist).
    void AddMessage(MessageEntry entry);  // replaces an entry of the same number
    void SetFatality(int number, Level level);
    bool Lookup(int number, MessageEntry& out) const;  // false when unknown

    // Placeholders of the calling thread.
    void SetField(std::string_view fieldText);
    void SetFile(std::string_view fileName);
    // The error that the next report names in %ErrorText; without it the
    // report names the runtime's error of the thread's last operation.
    void SetError(int code, std::string_view text);
    void ClearError();

    // Show entry `number` and return its level (User entries: Benign on yes,
    // Cancel on no). An unknown number is reported as a program fault.
    Level Throw(int number);
    Level ThrowMessage(int number, std::string_view message);
    Level ThrowFile(int number, std::string_view fileName);
    // A file error the way the system words it: action + " Error : " + the
    // runtime's text, in an error box; returns Notify.
    Level FileError(std::string_view action);
    // Ask entry `number` with other buttons than its level gives; returns the
    // button pressed. The placeholders are filled as for ThrowMessage.
    unsigned Message(int number, std::string_view message, unsigned buttons, unsigned defaultButton = 0);

    // Procedure names: a window pushes its name while it runs.
    void SetProcedureName(std::string_view name);  // push
    void PopProcedureName();
    std::string GetProcedureName() const;  // innermost, empty when none

    // Texts of the calling thread, for callers that log.
    std::string Substitute(std::string_view text) const;
    const ErrorStatus& Status() const { return errorStatus(); }

protected:
    // Shows one box; a derived class may send it elsewhere.
    virtual unsigned Show(const rt::MessageRequest& request);

private:
    Level Raise(int number);
    mutable std::shared_mutex mutex_;
    std::vector<MessageEntry> table_;
};

// Keeps a procedure's name on the stack while it runs.
class ProcedureScope {
public:
    ProcedureScope(ErrorClass& errors, std::string_view name) : errors_(errors) { errors_.SetProcedureName(name); }
    ~ProcedureScope() { errors_.PopProcedureName(); }
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;

private:
    ErrorClass& errors_;
};

// The process's standard error object: used by managers that were given none.
ErrorClass& standardErrors();

}  // namespace clinora::data
