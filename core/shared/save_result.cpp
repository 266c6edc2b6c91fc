/*
 * Makes the answer of a failed save and shows its box, but shows none for a stored save or an
 * empty text.
 */
#include "core/shared/save_result.hpp"

#include <utility>

#include "platform/rt/runtime_error.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

SaveResult failedSave(int code, std::string failure, std::string title) {
    SaveResult r;
    r.code = code;
    r.failure = std::move(failure);
    r.title = std::move(title);
    return r;
}

void showFailure(const SaveResult& result) {
    if (result.stored || result.failure.empty()) return;
    ui::Message(result.failure, result.title.empty() ? std::string(ui::TITLE_ERROR) : result.title);
}

bool storedElseShown(const SaveResult& result) {
    showFailure(result);
    return result.stored;
}

// Reads the thread's error at the time of the call, so call it before other work replaces that
// error.
std::string failedWriteText(const std::string& what) { return what + " Error: " + rt::errorText(); }

}  // namespace clinora::core
