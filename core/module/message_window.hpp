#pragma once
// A module's message window: a modeless three-line window bound to three
// message globals, shown while a long pass runs. The procedure sets the
// globals and calls show(); refresh() after changing them.
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/ui/window.hpp"

namespace clinora::core {

// The message globals beside GLO:MENSAJE, 80 characters each.
struct MessageGlobals {
    Str<80> MENSAJE2, MENSAJE3, MENSAJEPRO, MENSAJE2PRO, MENSAJE3PRO;
};
extern MessageGlobals MSG;

class MessageWindow {
public:
    // procedure: "$WINDOW_MEN"; the three globals the lines show.
    MessageWindow(std::string procedure, Str<80>& line1, Str<80>& line2, Str<80>& line3);
    ~MessageWindow();

    void show();
    void refresh();
    void close();
    bool isOpen() const { return window_.isOpen(); }
    ui::Window& window() { return window_; }
    int line(int n) const { return lines_[n - 1]; }

    static constexpr const char* picture = "C:\\Halvane\\Imagenes\\Procesos.JPG";

private:
    ui::Window window_;
    int lines_[3];
};

}  // namespace clinora::core
