#pragma once
// The Qt renderer of the window model. Construct it on the GUI thread after
// the QApplication; the models call it from their logic threads and it draws
// on the GUI thread, sending what the user does back through ui::sendInput.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/render.hpp"

class QAction;
class QWidget;

namespace clinora::qtview {

class QtRenderer final : public ui::Renderer {
public:
    QtRenderer();
    ~QtRenderer() override;
    QtRenderer(const QtRenderer&) = delete;
    QtRenderer& operator=(const QtRenderer&) = delete;

    // ui::Renderer, called on logic threads.
    void windowOpened(const ui::WindowState& state) override;
    void windowChanged(const ui::WindowChange& change) override;
    void windowClosed(int window) override;
    void windowWaiting(int window, std::uint64_t serial) override;
    unsigned askMessage(const rt::MessageRequest& request) override;
    void beep(ui::BeepKind kind) override;
    void busyCursor(bool on) override;

    // GUI thread only: the views on screen, for tests and screenshots.
    QWidget* view(int window) const;
    QWidget* controlWidget(int window, int control) const;
    QAction* controlAction(int window, int control) const;     // menu and tool items
    int controlId(int window, const std::string& name) const;  // 0 when missing
    int windowOf(const std::string& procedure) const;          // latest open one, 0 none
    std::vector<int> windows() const;
    // The window shows all its model published and waits for the user.
    bool settled(int window) const;
    // Called on the GUI thread each time a window has been shown.
    void setViewListener(std::function<void(int window, QWidget* view)> listener);

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace clinora::qtview
