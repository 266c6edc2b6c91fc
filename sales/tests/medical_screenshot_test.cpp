// The medical invoice window of an appointment shown by the Qt view on the
// offscreen platform: laid out without faults and saved as a picture.
#include "sales/tests/medical_fixture.hpp"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QWidget>

#include "platform/qtview/tests/window_shots.hpp"

namespace clinora::sales::medical::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::shownWindow;
using qtview::testing::waitFor;

class MedicalScreenshot : public MedicalStation {};

TEST_F(MedicalScreenshot, TheAppointmentsInvoiceShowsAndIsSaved) {
    DCT.ACTDEPOSITO = 0;
    qtview::testing::showChecked("FacturacionconCONSULTORIOS_Form",
                                 [] {
                                     core::DataThread data;
                                     invoiceAppointment(1);
                                 },
                                 {ui::Input::Kind::Abort});
}

// The right button on the appointment's line: the line menu over the list.
TEST_F(MedicalScreenshot, TheLineMenuShowsOverTheList) {
    DCT.ACTDEPOSITO = 0;
    QtScreen screen;
    Logic logic([] {
        core::DataThread data;
        invoiceAppointment(1);
    });
    int id = 0;
    id = shownWindow(screen.renderer, "FacturacionconCONSULTORIOS_Form");
    ASSERT_NE(id, 0) << "the invoice window never appeared";
    settle(400);
    ui::Input focus;
    focus.kind = ui::Input::Kind::Focus;
    focus.control = screen.renderer.controlId(id, "?BROWSE:2");
    ui::sendInput(id, focus);
    settle(200);
    ui::Input right;
    right.kind = ui::Input::Kind::Key;
    right.key = key::MOUSE_RIGHT;
    ui::sendInput(id, right);
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
        return menu != nullptr;
    })) << "the line menu never showed";
    settle(300);
    QWidget* v = screen.renderer.view(id);
    for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << f;
    EXPECT_EQ(menu->actions().size() >= 8, true);
    // The menu is a window of its own: drawn onto the window's picture where it stands.
    QImage img = v->grab().toImage();
    QPainter p(&img);
    QPoint at = menu->pos() - v->mapToGlobal(QPoint(0, 0));
    if (!QRect(QPoint(0, 0), img.size()).contains(QRect(at, menu->size())))
        at = QPoint(img.width() / 3, img.height() / 2);
    p.drawImage(at, menu->grab().toImage());
    p.end();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save("screenshots/facturacionconconsultorios_form_menu.png"));
    menu->hide();
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::sales::medical::testing
