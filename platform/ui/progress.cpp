/*
 * Shows three text lines and a bar in a modeless window while the caller works. Once it is open,
 * each change of lines or position ends with a flush of the window.
 */
#include "platform/ui/progress.hpp"

#include <algorithm>

namespace clinora::ui {

ProgressWindow::ProgressWindow(std::string procedure) {
    window_.modeless = true;
    window_.props().procedure = std::move(procedure);
    window_.props().kind = WindowKind::Progress;
    l1_ = window_.string("?Mensaje1");
    l2_ = window_.string("?Mensaje2");
    l3_ = window_.string("?Mensaje3");
    bar_ = window_.progress("?Progreso").hidden();
}

ProgressWindow::~ProgressWindow() { close(); }

void ProgressWindow::open(const std::string& a, const std::string& b, const std::string& c) {
    // The texts are set before the window opens, so it first appears with its lines filled in.
    window_.setValue(l1_, a);
    window_.setValue(l2_, b);
    window_.setValue(l3_, c);
    window_.open();
}

void ProgressWindow::setLines(const std::string& a, const std::string& b, const std::string& c) {
    window_.setValue(l1_, a);
    window_.setValue(l2_, b);
    window_.setValue(l3_, c);
    window_.flush();
}

void ProgressWindow::setPosition(int percent) {
    window_.unhide(bar_);
    // Percentages out of range go to the nearer end: 130 shows as 100, -5 as 0.
    window_.setValue(bar_, std::to_string(std::clamp(percent, 0, 100)));
    window_.flush();
}

void ProgressWindow::close() { window_.close(); }

}  // namespace clinora::ui
