// The frame on the Qt renderer, offscreen, for a person to look at:
// build/tests/screenshots/main_consultorios_frame.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <functional>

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
using qtview::testing::shownWindow;

class FrameScreenshot : public core::testing::NamedStation {
protected:
    // The frame of `user` (every right, then `setup`), pictured as `picture`.
    void shows(const std::string& user, const testing::UserSetup& setup, const std::string& picture,
               const std::function<void(qtview::QtRenderer&, int)>& check = {});
};

TEST_F(FrameScreenshot, TheFrameShowsAndIsSaved) { shows("KQZV", {}, "main_consultorios_frame"); }

// A user without master files: the patients' tile stays on the panel with its
// caption, washed out, and takes no click; the appointments' two tiles still
// show one at a time.
TEST_F(FrameScreenshot, ARestrictedUsersTilesKeepTheirCaptions) {
    shows(
        "CAJA", [](auto& u) { u.ACCARC = 0; }, "main_consultorios_restricted",
        [](qtview::QtRenderer& r, int id) {
            auto* patients = qobject_cast<QPushButton*>(r.controlWidget(id, r.controlId(id, "?CLIENTES:2")));
            ASSERT_NE(patients, nullptr);
            EXPECT_TRUE(patients->isVisible());
            EXPECT_FALSE(patients->isEnabled());
            EXPECT_TRUE(patients->text().contains("pacientes"));
            int appointments = 0;
            for (const char* tile : {"?BUTTON6", "?BUTTON9"})
                if (r.controlWidget(id, r.controlId(id, tile))->isVisible()) ++appointments;
            EXPECT_EQ(appointments, 1);
        });
}

void FrameScreenshot::shows(const std::string& user, const testing::UserSetup& setup, const std::string& picture,
                            const std::function<void(qtview::QtRenderer&, int)>& check) {
    writeSuite("RutaDatos=" + datos + "\n");
    core::GLO.RUTAPROG = program;
    testing::addUserWithEveryRight(user, setup);
    core::DCT.VERSION = "1.0";
    RegisterFrameProcedure("Clientes_DEREZO_Brw", [] {});  // one window that exists, beside the rest
    frameCalls().start = [] { return true; };
    frameCalls().login = [user]() -> std::uint8_t {
        core::GLO.CODUSER = user;
        return 1;
    };

    QtScreen screen;
    Logic logic([] {
        core::Dictionary_InitManagers();
        Main_Consultorios();
    });
    int id = 0;
    id = shownWindow(screen.renderer, "Main_Consultorios");
    ASSERT_NE(id, 0) << "the frame never appeared";
    settle(300);
    const QImage img = screen.renderer.view(id)->grab().toImage();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save(QString::fromStdString("screenshots/" + picture + ".png")));
    EXPECT_GT(img.width(), 300);
    if (check) check(screen.renderer, id);

    ui::Input close;
    close.kind = ui::Input::Kind::Close;
    ui::sendInput(id, close);
    EXPECT_TRUE(logic.finished());
    resetFrameCalls();
    UnregisterFrameProcedure("Clientes_DEREZO_Brw");
}

}  // namespace
}  // namespace clinora::shell
