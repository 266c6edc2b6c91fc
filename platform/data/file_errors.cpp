#include "platform/data/file_errors.hpp"

#include "platform/rt/locale.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::data {

namespace {
// The runtime keeps the driver's text for code 90 only; the engine also keeps
// it for the codes a driver explains (36 damaged file, 5 access refused).
thread_local std::string t_driverText;
thread_local std::string t_file;
}  // namespace

bool heldElsewhere(std::string_view driverText) { return driverText.starts_with(kHeldElsewhere); }

int fileErrorCode() { return rt::errorCode(); }
const std::string& fileErrorFile() { return t_file = rt::errorFile(); }
const std::string& fileErrorDriverText() { return t_driverText; }
std::string fileErrorText(int code) { return rt::errorTextFor(code); }

int setFileError(int code, const std::string& file, const std::string& driverText) {
    if (!code) {
        if (rt::errorCode()) rt::clearError();
        t_driverText.clear();
        return 0;
    }
    // A driver failure passed on without words (a caller reporting the code
    // it got) keeps the driver's own.
    const std::string text =
        driverText.empty() && code == ERR_DRIVER && rt::errorCode() == ERR_DRIVER ? t_driverText : driverText;
    if (code == ERR_DRIVER)
        rt::setDriverError(text, file);
    else if (heldElsewhere(text))
        rt::setError(code, file, kHeldElsewhere);
    else
        rt::setError(code, file);
    t_driverText = text;
    return code;
}

}  // namespace clinora::data
