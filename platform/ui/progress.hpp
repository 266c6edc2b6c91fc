#pragma once
// The module's progress window: three lines of text shown while a long
// operation runs on the same thread. It takes no input and blocks nothing.
#include <string>

#include "platform/ui/window.hpp"

namespace clinora::ui {

class ProgressWindow {
public:
    explicit ProgressWindow(std::string procedure = "Progreso");
    ~ProgressWindow();  // closes when still open

    void open(const std::string& line1, const std::string& line2 = {}, const std::string& line3 = {});
    void setLines(const std::string& line1, const std::string& line2, const std::string& line3);
    // A position between 0 and 100 for the bar (hidden until first set).
    void setPosition(int percent);
    void close();
    bool isOpen() const { return window_.isOpen(); }

    // Control ids, for whoever checks the screen.
    int line1() const { return l1_; }
    int line2() const { return l2_; }
    int line3() const { return l3_; }
    int bar() const { return bar_; }

private:
    Window window_;
    int l1_, l2_, l3_, bar_;
};

}  // namespace clinora::ui
