#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/qtview/app.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::qtview {
namespace {

// A window that closes as soon as it is up, as a user would with its close box.
class ClosesAtOnce : public ui::WindowManager {
public:
    ClosesAtOnce() : WindowManager("Main_Consultorios") {
        window.props().kind = ui::WindowKind::Frame;
        window.button("?Salir", "&Salir").standardClose();
    }
    int Init() override {
        int rc = WindowManager::Init();
        PostClose();
        return rc;
    }
};

// The program started with a window that closes at once: 0 when the logic's
// result came back, it ran off the Qt thread and the renderer went down with
// the application.
int startAndClose() {
    if (QApplication::instance()) return 3;
    AppOptions options;
    options.settingsFile = (std::filesystem::current_path() / "clinora-app.ini").string();
    options.workInProgramFolder = false;
    static char name[] = "Clinora";
    char* argv[] = {name, nullptr};
    bool offGui = false;
    const int rc = runApplication(1, argv, options, [&] {
        offGui = QThread::currentThread() != QApplication::instance()->thread();
        ClosesAtOnce w;
        w.Run();
        return 7;
    });
    return rc != 7 ? 4 : !offGui ? 5 : ui::renderer() != nullptr ? 6 : 0;
}

// In a process of its own (the program started again for this test alone):
// the other tests of this program have their application already.
TEST(ProgramStart, LogicRunsOnItsThreadAndTheLastWindowClosingEndsTheProgram) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(startAndClose()), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace clinora::qtview
