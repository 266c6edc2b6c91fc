/*
 * Puts the three lines of a running batch pass into shared message fields and into the window that
 * displays them. open starts the window, show and line2 refresh it while it is open, and close
 * blanks the fields and shuts it. The fields are set even when no window is open.
 */
#include "batch/passes.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"

namespace clinora::batch {

void Progress::open(const std::string& l1, const std::string& l2, const std::string& l3) {
    core::GLO.MENSAJE = l1;
    core::MSG.MENSAJE2 = l2;
    core::MSG.MENSAJE3 = l3;
    window_.open(l1, l2, l3);
}

void Progress::show(const std::string& l1, const std::string& l2, const std::string& l3) {
    core::GLO.MENSAJE = l1;
    core::MSG.MENSAJE2 = l2;
    core::MSG.MENSAJE3 = l3;
    if (!window_.isOpen()) return;
    window_.setLines(l1, l2, l3);
    drawn_ = std::chrono::steady_clock::now();
}

void Progress::line2(const std::string& l2) {
    core::MSG.MENSAJE2 = l2;
    // The field above takes the new text at each call, but the window is redrawn only once
    // kLineEvery has passed since the last show, which stamps drawn_.
    if (!window_.isOpen() || std::chrono::steady_clock::now() - drawn_ < kLineEvery) return;
    show(static_cast<const std::string&>(core::GLO.MENSAJE), l2, static_cast<const std::string&>(core::MSG.MENSAJE3));
}

void Progress::close() {
    core::GLO.MENSAJE = "";
    core::MSG.MENSAJE2 = "";
    core::MSG.MENSAJE3 = "";
    window_.close();
}

}  // namespace clinora::batch
