#include "core/module/message_window.hpp"

#include "platform/rt/text.hpp"

namespace clinora::core {

MessageGlobals MSG;

namespace {

std::unique_ptr<ui::Binding> bindGlobal(Str<80>& g) {
    return ui::bindWith([&g] { return std::string(rt::clip(g.str())); },
                        [&g](const std::string& v) {
                            g = v;
                            return true;
                        });
}

}  // namespace

MessageWindow::MessageWindow(std::string procedure, Str<80>& a, Str<80>& b, Str<80>& c) {
    window_.modeless = true;
    window_.props().procedure = std::move(procedure);
    window_.props().kind = ui::WindowKind::Progress;
    window_.image("?Imagen", picture);
    Str<80>* globals[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i)
        lines_[i] = window_.string("?GLO:MENSAJE" + std::to_string(i + 1)).use(bindGlobal(*globals[i]));
}

MessageWindow::~MessageWindow() { close(); }

void MessageWindow::show() {
    if (window_.isOpen()) return refresh();
    window_.open();
}

void MessageWindow::refresh() {
    window_.display();
    window_.flush();
}

void MessageWindow::close() {
    if (window_.isOpen()) window_.close();
}

}  // namespace clinora::core
