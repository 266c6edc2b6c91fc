// The receivables windows shown by the Qt view on the offscreen 1366x768
// screen: each must pass the layout check; its picture is saved for review.

#include <functional>

#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "payables/payables.hpp"
#include "payables/schedule/schedule.hpp"
#include "platform/qtview/tests/window_shots.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/sms/sms.hpp"
#include "receivables/tests/account_fixture.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables::testing {
namespace {

// Each test puts the shared records, globals and marks into the state its window reads, then gives
// shows() the window's name, a callable that opens it and a list of picture names with acts. An
// act sends input as the user would before its picture is taken; an empty act shows the window as
// it opened. The globals and marks are not members of the fixture, so a test that sets marks
// clears them itself once its windows have been shown.
class Screenshot : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        owe("FAC1", "FAC", "457", "1000", today + 5);
        owe("FAC2", "FAC", "458", "500", today - 40);
        // The flags are bytes of the shared DCT record, reached through pointers so that one loop
        // can set all six to 1.
        for (Byte* right :
             {&DCT.ACTFACCXC, &DCT.ACTNDCXC, &DCT.ACTPAGCXC, &DCT.ACTNCCXC, &DCT.ACTGIRCXC, &DCT.ACTIMPCXC})
            *right = 1;
        customer([] {
            PRO.CONESPECIAL = 1;
            PRO.CALCIMPUESTO = 1;
            PRO.PORRET = d("3");
        });
    }

    // Shows the window of `procedure` that `run` opens, one picture per act.
    using Act = qtview::testing::ShotAct;
    void shows(const std::string& procedure, const std::function<void()>& run,
               const std::vector<std::pair<std::string, Act>>& pictures) {
        qtview::testing::showChecked(
            procedure,
            [&] {
                // Built inside the callable and not in shows(), so that it belongs to the thread
                // on which showChecked() runs the window and lives until run() returns.
                core::DataThread data;
                run();
            },
            pictures);
    }
    // The defaults suit the three uses: a click names just its control, typing adds the text, and
    // a key passes control 0, an empty text and the key code.
    static void send(int window, ui::Input::Kind kind, int control, std::string text = {}, int key = 0) {
        ui::Input in;
        in.kind = kind;
        in.control = control;
        in.text = std::move(text);
        in.key = key;
        qtview::testing::sendAsUser(window, in);
    }
};

TEST_F(Screenshot, TheAccountOnEachTab) {
    // Makes an act from a tab's name. The id is looked up when the act runs, through the function
    // the act is given, so the name alone is kept here.
    auto tab = [](const char* name) {
        return [name](int w, const std::function<int(const char*)>& id) { send(w, ui::Input::Kind::Click, id(name)); };
    };
    // Only the first act enters the customer, C1; the others just click a tab, so they have to
    // stay after it in the list.
    shows("CuentasPorCobrar", CuentasPorCobrar,
          {{"cuentasporcobrar",
            [](int w, const std::function<int(const char*)>& id) {
                send(w, ui::Input::Kind::Type, id("?GLO:CODIGO"), "C1");
                // The Tab key leaves the field, which completes the entry; typing alone would
                // leave the code pending.
                send(w, ui::Input::Kind::Key, 0, {}, ui::key::TAB);
            }},
           {"cuentasporcobrar_factura", tab("?Tab:Factura")},
           {"cuentasporcobrar_notadebito", tab("?Tab:NotaDebito")},
           {"cuentasporcobrar_pago", tab("?Tab:Pago")},
           {"cuentasporcobrar_notacredito", tab("?Tab:NotaCredito")},
           {"cuentasporcobrar_giros", tab("?Tab:Giros")},
           {"cuentasporcobrar_saldos", tab("?Tab:Saldos")},
           {"cuentasporcobrar_movimiento", tab("?Tab:Movimiento")}});
}

TEST_F(Screenshot, TheCollectionOfOneDocument) {
    // The figures agree with each other and with the invoice: 862.07 plus 16% of it, 137.93, makes
    // 1000.00, which is also what FAC1 owes.
    paymentMarks().set("FAC1", Mark{d("1000"), d("862.07"), d("16"), d("75")});
    GLO.CODIGO = "C1";
    // The totals are globals beside the marks and nothing here derives them: 1000 and 862.07
    // repeat the mark's figures, so change them together.
    GLO.TOTALPAGO = d("1000");
    RGLO.BASEIMPONIBLE = d("862.07");
    shows("totalpago", totalpago, {{"totalpago", {}}});
    // The marks would outlast this test, and a later one marks the same FAC1.
    paymentMarks().clear();
}

TEST_F(Screenshot, TheSmallWindows) {
    // shows() takes a callable without arguments, so the lambda supplies the document and the
    // flag.
    shows("PagarDetalle_Frm", [] { PagarDetalle_Frm("FAC1", false); }, {{"pagardetalle_frm", {}}});
    // Credit marks are a list apart from the payment marks. Here too the figures agree: 86.21 plus
    // 16% of it, 13.79, is 100.00, the total set below.
    creditMarks().set("FAC1", Mark{d("100"), d("86.21"), d("16"), d("75")});
    GLO.CODIGO = "C1";
    GLO.TOTALPAGO = d("100");
    shows("totalpagoconNotaCredito", totalpagoconNotaCredito, {{"totalpagoconnotacredito", {}}});
    creditMarks().clear();
    DCT.NOMBREMONEDA = "Dólares";
    shows("Saldos_CXC_BC", Saldos_CXC_BC, {{"saldos_cxc_bc", {}}});
    shows("Zonas_CxC_Brw", Zonas_CxC_Brw, {{"zonas_cxc_brw", {}}});
}

TEST_F(Screenshot, TheCollectionOfOneInvoiceAndItsBills) {
    paymentMarks().set("FAC1", Mark{d("1000"), d("862.07"), d("16"), d("75")});
    GLO.TIPREG = 1;
    GLO.CODIGO = "C1";
    // The one invoice is named by its control, which must be the key under which the mark was set
    // above.
    RGLO.CONTROLCOBRO = "FAC1";
    shows("totalpagoCXC_UNO", totalpagoCXC_UNO, {{"totalpagocxc_uno", {}}});
    paymentMarks().clear();
    // Only the amount is given; the other three values of the mark stay at their defaults. The 600
    // is repeated in TOTALPAGO1 below.
    creditMarks().set("FAC1", Mark{d("600"), {}, {}, {}});
    RGLO.TOTALPAGO1 = d("600");
    shows("Pagocongiros_Win", Pagocongiros_Win,
          {{"pagocongiros_win", [](int w, const std::function<int(const char*)>& id) {
                send(w, ui::Input::Kind::Type, id("?GLO:NUMGIR"), "3");
                send(w, ui::Input::Kind::Key, 0, {}, ui::key::TAB);
            }}});
    creditMarks().clear();
    // These bills are made here, not taken from the window just shown; 600 in 3 repeats what was
    // entered there. They are held in the test so that they outlive the window that edits them.
    std::vector<payables::Bill> bills = payables::splitBills(d("600"), 3, today + 30, 30);
    shows("UpdateGirosNC",
          [&] {
              payables::UpdateGiros(bills, 0, today, {"UpdateGirosNC", "Giros"});
          },
          {{"updategirosnc", {}}});
}

TEST_F(Screenshot, TheSchedulerAndTheTextMessages) {
    shows("Pedir_DatosA", [] { Pedir_DatosA(); },
          {{"pedir_datosa",
            [](int w, const std::function<int(const char*)>& id) {
                send(w, ui::Input::Kind::Click, id("?LOC:REINICIAR"));
            }},
           {"pedir_datosa_documentos", [](int w, const std::function<int(const char*)>& id) {
                send(w, ui::Input::Kind::Click, id("?Tab:Documentos"));
            }}});
    // runSchedule() is called directly below, without the options window, so the rows it lists are
    // rebuilt here first: FAC1, due in 5 days, and FAC2, 40 days overdue.
    payables::ScheduleChoice c;
    c.tipreg = 1;
    ASSERT_EQ(payables::rebuildSchedule(c), 0);
    shows("Programador_de_Cobros",
          [] {
              payables::runSchedule({"Programador_de_Cobros", "Programador de cobros",
                                     "Total a Cobrar:", "ProgramadorCxc_Frm", "Monto a cobrar:", ""},
                                    1);
          },
          {{"programador_de_cobros", {}}});
    shows("SMS_Clientes_Libre", SMS_Clientes_Libre, {{"sms_clientes_libre", {}}});
    shows("SMS_Ventas_Dia", SMS_Ventas_Dia, {{"sms_ventas_dia", {}}});
}

TEST_F(Screenshot, TheCustomerFormsAndTheSalespersonPicker) {
    const FileHandle* files[] = {&VENDEDORES,  &ZONAS,         &ENTIDADGEO1, &ENTIDADGEO2,
                                 &ENTIDADGEO3, &TIPOSCOMERCIO, &SERBAREMOSA, &PROALIAS};
    // A file that does not open ends the test here, naming its label, before a window tries to
    // read it.
    for (const FileHandle* h : files) ASSERT_EQ(h->file().openOrCreate(), 0) << h->decl().label;
    // Only the first element spells out std::pair; the list's type is deduced from it and the
    // second element follows.
    for (auto [code, name] : {std::pair{"01", "Ana Torres"}, {"02", "Mariana Ruiz"}})
        store(VENDEDORES, [&] {
            VEN.CODVEN = code;
            VEN.NOMBRE = name;
        });
    DCT.ACTCREDITO = 1;
    GLO.IDFISCAL = "RIF";
    GLO.IDFISCAL2 = "NIT";
    shows("Clientes_CxC_Frm",
          [] {
              // The request is a global the form reads on opening, so it is set in the callable,
              // directly before the call, to open the form for a new record.
              ui::GlobalRequest = ui::InsertRecord;
              Clientes_CxC_Frm();
          },
          {{"clientes_cxc_frm", {}}, {"clientes_cxc_frm_credito", [](int w, const std::function<int(const char*)>& id) {
                                          send(w, ui::Input::Kind::Click, id("?Tab:2"));
                                      }}});
    shows("Clientes_CxC_EXPRESS_Frm",
          [] {
              ui::GlobalRequest = ui::InsertRecord;
              Clientes_CxC_EXPRESS_Frm();
          },
          {{"clientes_cxc_express_frm", {}}});
    shows("SeleccVendedores", [] { ui::Pick(SeleccVendedores); },
          {{"seleccvendedores", {}}, {"seleccvendedores_buscar", [](int w, const std::function<int(const char*)>& id) {
                                          send(w, ui::Input::Kind::Click, id("?BUTTON3"));
                                      }}});
    // Closed after the last window has returned, since the forms and the picker read these files
    // while open.
    for (const FileHandle* h : files) h->file().close();
}

}  // namespace
}  // namespace clinora::receivables::testing
