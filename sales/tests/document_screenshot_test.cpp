// The general sales document window shown by the Qt view on the offscreen
// platform with an invoice under way: laid out without faults and saved as
// a picture.
#include "sales/tests/document_fixture.hpp"

#include <QDir>
#include <QImage>
#include <QWidget>

#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"

namespace clinora::sales::document::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

class DocumentScreenshot : public DocumentStation {};

TEST_F(DocumentScreenshot, TheInvoiceWindowShowsAndIsSaved) {
    // The whole header fixed: the window opens on the list with the line form over it.
    DCT.ACTCLIENTE = 0;
    DCT.VALCLIENTE = "C1";
    DCT.ACTVENDEDOR = 0;
    DCT.VALVENDEDOR = "V1";
    DCT.ACTDEPOSITO = 0;
    DCT.VALDEPOSITO = "01";
    DCT.ACTPRECIO = 0;
    DCT.VALPRECIO = 1;
    QtScreen screen;
    Logic logic([] {
        core::DataThread data;
        FacturacionconINFO_Form();
    });
    int id = 0;
    ASSERT_TRUE(waitFor([&] {
        id = screen.renderer.windowOf("FacturacionconINFO_Form");
        return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
    })) << "the sales window never appeared";
    settle(600);
    QWidget* v = screen.renderer.view(id);
    for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << f;
    const QImage img = v->grab().toImage();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save("screenshots/facturacionconinfo_form.png"));
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    for (int w : {screen.renderer.windowOf("MovimientoINFO_Frm"), id})
        if (w) ui::sendInput(w, abort);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::sales::document::testing
