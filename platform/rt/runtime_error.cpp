#include "platform/rt/runtime_error.hpp"

#include "platform/rt/locale.hpp"

namespace clinora::rt {
namespace {

struct ErrorState {
    int code = 0;
    std::string file;
    std::string driverMessage;
    std::string words;  // what the user is told in place of the code's text
};

thread_local ErrorState t_error;

}  // namespace

void setError(int code, std::string_view fileName) {
    t_error.code = code;
    t_error.file.assign(fileName);
    t_error.driverMessage.clear();
    t_error.words.clear();
}

void setError(int code, std::string_view fileName, std::string_view words) {
    setError(code, fileName);
    if (code != NO_ERROR) t_error.words.assign(words);
}

void setDriverError(std::string_view driverMessage, std::string_view fileName) {
    setError(ERR_DRIVER, fileName);
    t_error.driverMessage.assign(driverMessage);
}

void clearError() { setError(NO_ERROR); }

int errorCode() { return t_error.code; }
std::string errorFile() { return t_error.file; }
// A driver's failure is shown in its own words: "FileDriver: Error" alone
// tells the user nothing (a lost server connection, a full disk).
std::string errorText() {
    if (t_error.code == ERR_DRIVER && !t_error.driverMessage.empty()) return t_error.driverMessage;
    if (!t_error.words.empty()) return t_error.words;
    return errorTextFor(t_error.code);
}
std::string driverErrorText() { return t_error.code == ERR_DRIVER ? t_error.driverMessage : std::string(); }

}  // namespace clinora::rt
