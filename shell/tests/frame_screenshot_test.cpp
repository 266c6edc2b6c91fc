// The frame on the Qt renderer, offscreen, for a person to look at:
// build/tests/screenshots/main_consultorios_frame.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "core/dictionary/files/secusuml.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/tests/frame_users.hpp"

namespace clinora::shell {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

class FrameScreenshot : public core::testing::NamedStation {};

TEST_F(FrameScreenshot, TheFrameShowsAndIsSaved) {
    writeSuite("RutaDatos=" + datos + "\n");
    core::GLO.RUTAPROG = program;
    testing::addUserWithEveryRight("KQZV");
    core::DCT.VERSION = "1.0";
    RegisterFrameProcedure("Clientes_DEREZO_Brw", [] {});  // one window that exists, beside the rest
    frameCalls().start = [] { return true; };
    frameCalls().login = []() -> std::uint8_t {
        core::GLO.CODUSER = "KQZV";
        return 1;
    };

    QtScreen screen;
    Logic logic([] {
        core::Dictionary_InitManagers();
        Main_Consultorios();
    });
    int id = 0;
    ASSERT_TRUE(waitFor([&] {
        id = screen.renderer.windowOf("Main_Consultorios");
        return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
    })) << "the frame never appeared";
    settle(300);
    const QImage img = screen.renderer.view(id)->grab().toImage();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save("screenshots/main_consultorios_frame.png"));
    EXPECT_GT(img.width(), 300);

    ui::Input close;
    close.kind = ui::Input::Kind::Close;
    ui::sendInput(id, close);
    EXPECT_TRUE(logic.finished());
    resetFrameCalls();
    UnregisterFrameProcedure("Clientes_DEREZO_Brw");
}

}  // namespace
}  // namespace clinora::shell
