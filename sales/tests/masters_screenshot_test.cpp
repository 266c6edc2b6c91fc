// The customer, salesperson and zone windows shown by the Qt view on the
// offscreen platform: each laid out without faults and saved as a picture
// (screenshots/<window>.png).
#include <QDir>
#include <QImage>
#include <QWidget>

#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "sales/people/people.hpp"
#include "sales/tests/masters_fixture.hpp"

namespace clinora::sales::testing {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

struct Shown {
    const char* window;
    void (*open)();
    bool form;  // opened for an insert
};
const Shown kWindows[] = {
    {"Clientes_Brw", &Clientes_Brw, false},
    {"Clientes_Frm", &Clientes_Frm, true},
    {"Vendedores_New_Brw", &Vendedores_New_Brw, false},
    {"Vendedores_New_Upd", &Vendedores_New_Upd, true},
    {"Zonas_Brw", &Zonas_Brw, false},
    {"Update_Zonas", &Update_Zonas, true},
};

void PrintTo(const Shown& s, std::ostream* os) { *os << s.window; }

class MastersScreenshot : public MastersStation, public ::testing::WithParamInterface<Shown> {};

TEST_P(MastersScreenshot, ShowsWithoutFaults) {
    const Shown& w = GetParam();
    customer("000123", "Luis Pérez");
    QtScreen screen;
    Logic logic([&w] {
        core::DataThread data;
        // A form opened alone finds its files open, as its list leaves them.
        for (const FileHandle* h : {&PROCLIML, &VENDEDORES, &ZONAS}) h->access().Open();
        ui::GlobalRequest = w.form ? ui::InsertRecord : 0;
        w.open();
        for (const FileHandle* h : {&ZONAS, &VENDEDORES, &PROCLIML}) h->access().Close();
    });
    int id = 0;
    ASSERT_TRUE(waitFor([&] {
        id = screen.renderer.windowOf(w.window);
        return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
    })) << w.window
        << " never appeared";
    settle(400);
    QWidget* v = screen.renderer.view(id);
    for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << f;
    QDir().mkpath("screenshots");
    const std::string file = "screenshots/" + QString(w.window).toLower().toStdString() + ".png";
    EXPECT_TRUE(v->grab().toImage().save(QString::fromStdString(file)));
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
}

INSTANTIATE_TEST_SUITE_P(Masters, MastersScreenshot, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace clinora::sales::testing
