// The medical invoice window of an appointment shown by the Qt view on the
// offscreen platform: laid out without faults and saved as a picture.
#include "sales/tests/medical_fixture.hpp"

#include <QDir>
#include <QImage>
#include <QWidget>

#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"

namespace clinora::sales::medical::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

class MedicalScreenshot : public MedicalStation {};

TEST_F(MedicalScreenshot, TheAppointmentsInvoiceShowsAndIsSaved) {
    DCT.ACTDEPOSITO = 0;
    QtScreen screen;
    Logic logic([] {
        core::DataThread data;
        invoiceAppointment(1);
    });
    int id = 0;
    ASSERT_TRUE(waitFor([&] {
        id = screen.renderer.windowOf("FacturacionconCONSULTORIOS_Form");
        return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
    })) << "the invoice window never appeared";
    settle(400);
    QWidget* v = screen.renderer.view(id);
    for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << f;
    const QImage img = v->grab().toImage();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save("screenshots/facturacionconconsultorios_form.png"));
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::sales::medical::testing
