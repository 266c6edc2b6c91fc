/*
 * Turns message numbers into boxes and a Level the caller can test. Throw, ThrowMessage and
 * ThrowFile fill the calling thread's ErrorStatus and end in Raise, which looks the entry up,
 * takes in the runtime's error, substitutes the placeholders and shows the box. The message table
 * belongs to each ErrorClass and has its own lock, while the status is shared by every ErrorClass
 * used on a thread. The fatal hook and the clean-ups are process-wide, under a separate mutex.
 */
#include "platform/data/errorclass.hpp"

#include "platform/rt/runtime_error.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>

namespace clinora::data {
namespace {

std::mutex g_fatalMutex;
FatalHook g_fatalHook;
std::map<int, std::function<void()>> g_cleanups;
int g_nextCleanup = 1;

// Taking the whole map under the lock and running it after release lets a clean-up call
// removeFatalCleanup without deadlocking on the mutex. It also means each clean-up runs once, even
// if two threads fail together.
void defaultFatal(const FatalError& e) {
    std::map<int, std::function<void()>> cleanups;
    {
        std::lock_guard lock(g_fatalMutex);
        cleanups.swap(g_cleanups);
    }
    // Newest first: what was opened last is closed first.
    for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it) it->second();
    std::cerr << "Error fatal " << e.number << ": " << e.title << ": " << e.text << std::endl;
    // _Exit does not flush C streams, so this must come before it.
    std::fflush(nullptr);
    // Other threads may still run: leave without running static destructors
    // under their feet. Committed data is already on disk.
    std::_Exit(3);
}

// The search resumes after the inserted text, so a value that contains its own placeholder cannot
// loop forever. `from` must not be empty.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
}

// %ErrorText names the error given with SetError, or else the runtime's
// error of the last operation on this thread.
void captureRuntimeError(ErrorStatus& s) {
    // A code other than 0 came from SetError and wins. Reports set the code back to 0 afterwards,
    // so an old error is not named again.
    if (s.errorCode) return;
    s.errorCode = rt::errorCode();
    s.errorText = rt::errorText();
}

rt::Icon iconFor(Level l) {
    switch (l) {
    case Level::User: return rt::Icon::Question;
    case Level::Program:
    case Level::Fatal: return rt::Icon::Hand;
    default: return rt::Icon::Exclamation;
    }
}

}  // namespace

ErrorStatus& errorStatus() {
    thread_local ErrorStatus status;
    return status;
}

FatalHook setFatalHook(FatalHook hook) {
    std::lock_guard lock(g_fatalMutex);
    FatalHook old = std::move(g_fatalHook);
    g_fatalHook = std::move(hook);
    return old;
}

int addFatalCleanup(std::function<void()> fn) {
    std::lock_guard lock(g_fatalMutex);
    // Ids only grow, so the map's order is the order of registration, which defaultFatal walks
    // backwards.
    g_cleanups.emplace(g_nextCleanup, std::move(fn));
    return g_nextCleanup++;
}

void removeFatalCleanup(int id) {
    std::lock_guard lock(g_fatalMutex);
    g_cleanups.erase(id);
}

ErrorClass::ErrorClass() : table_(spanishMessages()) {}

void ErrorClass::AddMessage(MessageEntry entry) {
    std::unique_lock lock(mutex_);
    auto it =
        std::find_if(table_.begin(), table_.end(), [&](const MessageEntry& e) { return e.number == entry.number; });
    if (it != table_.end())
        *it = std::move(entry);
    else
        table_.push_back(std::move(entry));
}

void ErrorClass::SetFatality(int number, Level level) {
    // Writers of the table lock it exclusively; Lookup takes it shared.
    std::unique_lock lock(mutex_);
    for (auto& e : table_)
        if (e.number == number) e.level = level;
}

bool ErrorClass::Lookup(int number, MessageEntry& out) const {
    std::shared_lock lock(mutex_);
    for (const auto& e : table_)
        if (e.number == number) {
            // Copied out, because a later AddMessage may move or replace the entry while its box
            // is still open.
            out = e;
            return true;
        }
    return false;
}

void ErrorClass::SetField(std::string_view fieldText) { errorStatus().field = fieldText; }
void ErrorClass::SetFile(std::string_view fileName) { errorStatus().file = fileName; }

void ErrorClass::SetError(int code, std::string_view text) {
    auto& s = errorStatus();
    s.errorCode = code;
    s.errorText = text;
}

void ErrorClass::ClearError() { SetError(0, {}); }

std::string ErrorClass::Substitute(std::string_view text) const {
    const auto& s = errorStatus();
    std::string out(text);
    // %ErrorText before %ErrorCode is irrelevant (neither is a prefix of the other).
    replaceAll(out, "%Field", s.field);
    replaceAll(out, "%File", s.file);
    replaceAll(out, "%Message", s.message);
    replaceAll(out, "%ErrorText", s.errorText);
    replaceAll(out, "%ErrorCode", std::to_string(s.errorCode));
    replaceAll(out, "%Procedure", s.procedures.empty() ? std::string() : s.procedures.back());
    return out;
}

unsigned ErrorClass::Show(const rt::MessageRequest& request) {
    return rt::message(request.text, request.title, request.icon, request.buttons, request.defaultButton);
}

Level ErrorClass::Raise(int number) {
    auto& s = errorStatus();
    MessageEntry entry;
    // An unknown number still gets a box, at Program level, carrying the caller's message.
    if (!Lookup(number, entry))
        entry = {number, Level::Program, Title::Error, "Mensaje " + std::to_string(number) + " no definido. %Message"};
    // Must run before Substitute, which reads errorText and errorCode from the status.
    captureRuntimeError(s);
    s.lastNumber = number;
    s.lastTitle = Substitute(entry.title);
    s.lastText = Substitute(entry.text);
    s.errorCode = 0;  // the next report names its own error
    Level result = entry.level;
    switch (entry.level) {
    case Level::Benign:
    case Level::Cancel: break;
    case Level::User: {
        unsigned b =
            Show({s.lastText, s.lastTitle, iconFor(entry.level), rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES});
        // The User level itself is never returned: yes gives Benign, so failed() is false, and no
        // gives Cancel.
        result = b == rt::BUTTON_YES ? Level::Benign : Level::Cancel;
        break;
    }
    case Level::Fatal: {
        Show({s.lastText, s.lastTitle, iconFor(entry.level), rt::BUTTON_OK, 0});
        FatalHook hook;
        {
            // The hook is copied and called outside the lock, so it may itself call setFatalHook.
            // If it returns, Raise goes on and returns Fatal.
            std::lock_guard lock(g_fatalMutex);
            hook = g_fatalHook;
        }
        FatalError fe{number, s.lastTitle, s.lastText};
        if (hook)
            hook(fe);
        else
            defaultFatal(fe);
        break;
    }
    default: Show({s.lastText, s.lastTitle, iconFor(entry.level), rt::BUTTON_OK, 0}); break;
    }
    s.lastLevel = result;
    return result;
}

// Empties the message, so %Message cannot repeat the text of an earlier throw.
Level ErrorClass::Throw(int number) { return ThrowMessage(number, {}); }

Level ErrorClass::ThrowMessage(int number, std::string_view message) {
    errorStatus().message = message;
    return Raise(number);
}

Level ErrorClass::ThrowFile(int number, std::string_view fileName) {
    SetFile(fileName);
    return Throw(number);
}

// Uses neither the table nor the placeholders: the action "Abrir" gives "Abrir Error : " and the
// error text. lastNumber becomes 0, as no entry was used.
Level ErrorClass::FileError(std::string_view action) {
    auto& s = errorStatus();
    captureRuntimeError(s);
    std::string text = std::string(action) + " Error : " + s.errorText;
    s.errorCode = 0;
    s.lastNumber = 0;
    s.lastTitle = Title::Error;
    s.lastText = text;
    s.lastLevel = Level::Notify;
    Show({text, Title::Error, rt::Icon::Hand, rt::BUTTON_OK, 0});
    return Level::Notify;
}

// The entry's level only picks the icon here: a Fatal entry asked this way does not end the
// program. An unknown number shows just the caller's message.
unsigned ErrorClass::Message(int number, std::string_view message, unsigned buttons, unsigned defaultButton) {
    auto& s = errorStatus();
    s.message = message;
    MessageEntry entry;
    if (!Lookup(number, entry)) entry = {number, Level::Notify, Title::Error, "%Message"};
    captureRuntimeError(s);
    s.lastNumber = number;
    s.lastTitle = Substitute(entry.title);
    s.lastText = Substitute(entry.text);
    s.errorCode = 0;
    unsigned b = Show({s.lastText, s.lastTitle, iconFor(entry.level), buttons, defaultButton});
    // Yes, OK and Retry count as going ahead; any other button is recorded as Cancel.
    s.lastLevel = b == rt::BUTTON_YES || b == rt::BUTTON_OK || b == rt::BUTTON_RETRY ? Level::Benign : Level::Cancel;
    return b;
}

void ErrorClass::SetProcedureName(std::string_view name) { errorStatus().procedures.emplace_back(name); }

void ErrorClass::PopProcedureName() {
    auto& p = errorStatus().procedures;
    // An extra pop on an empty stack does nothing.
    if (!p.empty()) p.pop_back();
}

std::string ErrorClass::GetProcedureName() const {
    const auto& p = errorStatus().procedures;
    return p.empty() ? std::string() : p.back();
}

ErrorClass& standardErrors() {
    // Built on the first call, which the language makes safe when threads race to it.
    static ErrorClass errors;
    return errors;
}

}  // namespace clinora::data
