// The general sales document window shown by the Qt view on the offscreen
// platform with an invoice under way: laid out without faults and saved as
// a picture.
#include "sales/tests/document_fixture.hpp"

#include "platform/qtview/tests/window_shots.hpp"

#include <QKeyEvent>

namespace clinora::sales::document::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

class DocumentScreenshot : public DocumentStation {};

TEST_F(DocumentScreenshot, TheInvoiceWindowShowsAndIsSaved) {
    fixWholeHeader();  // the window opens on the list with the line form over it
    qtview::testing::showChecked("FacturacionconINFO_Form",
                                 [] {
                                     core::DataThread data;
                                     FacturacionconINFO_Form();
                                 },
                                 {ui::Input::Kind::Abort, {"MovimientoINFO_Frm"}});
}

TEST_F(DocumentScreenshot, TheProductPanelTakesTheHeadersPlace) {
    fixWholeHeader();
    DCT.VERPRECIOSCONIVA = 1;
    QtScreen screen;
    Logic logic([] {
        core::DataThread data;
        FacturacionconINFO_Form();
    });
    auto send = [](int window, ui::Input::Kind kind, int control, std::string text = {}, int k = 0) {
        ui::Input in;
        in.kind = kind;
        in.control = control;
        in.text = std::move(text);
        in.key = k;
        ui::sendInput(window, in);
        settle(200);
    };
    int form = 0;
    ASSERT_TRUE(waitFor([&] { return (form = screen.renderer.windowOf("MovimientoINFO_Frm")) != 0; }));
    settle(300);
    send(form, ui::Input::Kind::Type, screen.renderer.controlId(form, "?DET:CODPRO"), "P1");
    send(form, ui::Input::Kind::Key, 0, {}, key::TAB);
    send(form, ui::Input::Kind::Type, screen.renderer.controlId(form, "?DET:CANTIDAD"), "1");
    send(form, ui::Input::Kind::Key, 0, {}, key::TAB);
    int next = 0;
    ASSERT_TRUE(waitFor([&] {
        next = screen.renderer.windowOf("MovimientoINFO_Frm");
        return next != 0 && next != form;
    }));
    settle(300);
    send(next, ui::Input::Kind::Key, 0, {}, key::UP);
    const int id = screen.renderer.windowOf("FacturacionconINFO_Form");
    ASSERT_NE(id, 0);
    // F10 as the user presses it, so that the view waits for what it does.
    QWidget* v = screen.renderer.view(id);
    ASSERT_NE(v, nullptr);
    QWidget* target = v->focusWidget() ? v->focusWidget() : v;
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &f10);
    EXPECT_TRUE(qtview::testing::waitSettled(v)) << "the invoice never settled";
    for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << f;
    QDir().mkpath("screenshots");
    EXPECT_TRUE(v->grab().toImage().save("screenshots/facturacionconinfo_form_info.png"));
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::sales::document::testing
