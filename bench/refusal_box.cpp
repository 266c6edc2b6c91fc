// A refused save says why in a message box; an accepted save closes its form.
// On a display whose window manager answers late (the stand-in here maps each
// window it is asked to 300 ms later, as a window manager under load does) the
// box must still show at once, as the accepted save's close does (a close asks
// nothing of the window manager). Target: the box shown on the display under
// 100 ms. Runs on a private Xvfb display of its own.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "bench/figures.hpp"
#include "platform/qtview/dialogs.hpp"
#include "platform/rt/message.hpp"

// Last: its macros (Bool, Status, None) would rename what the headers above declare.
#include <X11/Xlib.h>

using namespace clinora;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kLate = std::chrono::milliseconds(300);

// A window manager that maps what it is asked to map only `kLate` later and
// lets every move and resize through at once.
class LateWindowManager {
public:
    bool start() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) return false;
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(display_, False);
        thread_ = std::thread([this] { run(); });
        return true;
    }
    ~LateWindowManager() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (display_) XCloseDisplay(display_);
    }

private:
    void run() {
        struct Due {
            Window w;
            Clock::time_point at;
        };
        std::deque<Due> due;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        while (!stop_) {
            while (!due.empty() && due.front().at <= Clock::now()) {
                XMapWindow(display_, due.front().w);
                due.pop_front();
            }
            XFlush(display_);
            if (!XPending(display_)) {
                poll(&fd, 1, 5);
                continue;
            }
            XEvent e;
            XNextEvent(display_, &e);
            if (e.type == MapRequest) {
                due.push_back({e.xmaprequest.window, Clock::now() + kLate});
            } else if (e.type == ConfigureRequest) {
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
                XConfigureWindow(display_, r.window, r.value_mask, &c);
            }
        }
    }
    Display* display_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

// A private display: Xvfb takes a free number and writes it once it is ready.
class PrivateDisplay {
public:
    bool start() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char ch;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(fds[0]);
        if (pid_ < 0 || number.empty()) return false;
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
        return true;
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    std::string name_;
    pid_t pid_ = -1;
};

bool exposed(QWidget* w) { return w && w->windowHandle() && w->windowHandle()->isExposed(); }

template <class F>
void runUntil(F done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The form the box is over, shown once (the window manager's delay is paid here).
QWidget& form() {
    static QWidget* f = [] {
        auto* w = new QWidget;
        w->setWindowTitle("Cliente - Paciente");
        w->resize(800, 500);
        w->show();
        runUntil([w] { return exposed(w); });
        return w;
    }();
    return *f;
}

void BM_RefusalBoxShown(benchmark::State& state) {
    form();
    for (auto _ : state) {
        std::atomic<bool> answered{false};
        std::thread logic([&] {
            qtview::showMessageBox(
                rt::MessageRequest{"Indique el numero telefonico", "Mensaje de Advertencia", rt::Icon::Exclamation});
            answered = true;
        });
        QMessageBox* box = nullptr;
        runUntil([&] { return exposed(box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); });
        state.PauseTiming();
        box->defaultButton()->click();
        runUntil([&] { return answered.load(); });
        logic.join();
        runUntil([] { return QApplication::activeModalWidget() == nullptr; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefusalBoxShown)->Unit(benchmark::kMillisecond)->Repetitions(clinora::bench::repeats());

}  // namespace

int main(int argc, char** argv) {
    PrivateDisplay display;
    if (!display.start()) {
        std::printf("BENCH SKIPPED: no Xvfb display for the benchmark\n");
        return 0;
    }
    LateWindowManager wm;
    if (!wm.start()) {
        std::printf("BENCH SKIPPED: the private display did not open\n");
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int qargc = 1;
    char* qargv[] = {argv[0], nullptr};
    QApplication app(qargc, qargv);
    return clinora::bench::runAndReport(argc, argv, "refusal_box", [](const clinora::bench::Figures& figures) {
        figures.under("BM_RefusalBoxShown", 100);
    });
}
