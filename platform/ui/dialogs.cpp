/*
 * Forwards each dialog request to the installed implementation and answers as cancelled when there
 * is none.
 */
#include "platform/ui/dialogs.hpp"

#include <atomic>

#include "platform/ui/detail.hpp"

namespace clinora::ui {
namespace {
std::atomic<Dialogs*> g_dialogs{nullptr};
}

Dialogs* setDialogs(Dialogs* d) { return g_dialogs.exchange(d); }
Dialogs* dialogs() { return g_dialogs.load(); }

// The windows show what they hold before a dialog covers them.
std::string chooseFile(const FileRequest& request) {
    // Read once into a local, so a concurrent replacement cannot turn the tested pointer null
    // before the call.
    Dialogs* d = dialogs();
    if (!d) return {};
    detail::flushThreadWindows();
    return d->chooseFile(request);
}

bool printerSetup() {
    Dialogs* d = dialogs();
    if (!d) return false;
    detail::flushThreadWindows();
    return d->printerSetup();
}

std::int32_t pickDate(std::int32_t start, const std::string& title) {
    Dialogs* d = dialogs();
    if (!d) return 0;
    detail::flushThreadWindows();
    return d->pickDate(start, title);
}

// No flush here, unlike the waiting dialogs, because help returns at once.
bool showHelp(const std::string& page) {
    Dialogs* d = dialogs();
    return d && d->showHelp(page);
}

}  // namespace clinora::ui
