#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>

#include <unistd.h>

#include <filesystem>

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

TEST(ProgramStart, LogicRunsOnItsThreadAndTheLastWindowClosingEndsTheProgram) {
    if (QApplication::instance()) {
        GTEST_SKIP() << "needs a process of its own";
    }
    const auto file = std::filesystem::temp_directory_path() / ("clinora-app-" + std::to_string(getpid()) + ".ini");
    AppOptions options;
    options.settingsFile = file.string();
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
    EXPECT_EQ(rc, 7);
    EXPECT_TRUE(offGui);
    EXPECT_EQ(ui::renderer(), nullptr) << "the renderer is taken down with the application";
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace clinora::qtview
