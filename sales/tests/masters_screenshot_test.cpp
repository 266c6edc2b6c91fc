// The customer, salesperson and zone windows shown by the Qt view on the
// offscreen platform: each laid out without faults and saved as a picture
// (screenshots/<window>.png).
#include "platform/qtview/tests/window_shots.hpp"
#include "sales/people/people.hpp"
#include "sales/tests/masters_fixture.hpp"

namespace clinora::sales::testing {
namespace {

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
    qtview::testing::showChecked(w.window,
                                 [&w] {
                                     core::DataThread data;
                                     // A form opened alone finds its files open, as its list leaves them.
                                     for (const FileHandle* h : {&PROCLIML, &VENDEDORES, &ZONAS}) h->access().Open();
                                     ui::GlobalRequest = w.form ? ui::InsertRecord : 0;
                                     w.open();
                                     for (const FileHandle* h : {&ZONAS, &VENDEDORES, &PROCLIML}) h->access().Close();
                                 },
                                 {ui::Input::Kind::Abort});
}

INSTANTIATE_TEST_SUITE_P(Masters, MastersScreenshot, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace clinora::sales::testing
