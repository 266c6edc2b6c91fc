// The calculator keys the windows share: each window the frame opens takes
// the ones it offers, from the shared keys of the window base, and the
// windows that start no calculator let them pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "core/products/product_lists.hpp"
#include "core/products/support.hpp"
#include "core/shared/programs.hpp"
#include "core/startup/startup.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/entry/loading.hpp"
#include "purchases/lookups/lookups.hpp"
#include "purchases/suppliers/suppliers.hpp"
#include "receivables/windows/windows.hpp"
#include "sales/document/document.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/totals/totals.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/frame_windows.hpp"
#include "shell/tests/seed_station.hpp"
#include "stock/products/products.hpp"

namespace clinora::shell {
namespace {

namespace key = ui::key;
using ui::testing::ScriptDriver;

// A start the shared keys asked for: the key and the window's manner.
struct Start {
    // The key as the starter receives it, one of the three calculator keys in these tests.
    int key;
    // The two parts of the manner: whether the window waits for the program, and whether the user
    // is told when the station has no calculator.
    bool wait, tell;
    // Compares all three members, so a key started in the wrong manner fails as surely as a wrong
    // key.
    bool operator==(const Start&) const = default;
};
// Kept outside the fixture because the recording lambda captures nothing and cannot reach a
// member. It is not emptied by SetUp, so a test clears it before each window.
std::vector<Start> g_started;

// Brings a station up to the point where the frame could open, then swaps the program starter for
// a recorder, so that pressing a key leaves an entry in g_started and runs no program.
class SharedKeys : public SeedStation {
protected:
    void SetUp() override {
        SeedStation::SetUp();
        // Cleared first, so that what is found installed after the start was put there by this
        // start and not left by an earlier test.
        ui::setSharedKeyStart(nullptr);
        // The order is fixed: the settings name the data folder, load reads them, the frame's
        // start is prepared on the loaded station, and its procedures are registered last.
        writeSuite("RutaDatos=" + datos + "\n");
        ASSERT_EQ(load(), core::LoadResult::Ready);
        ASSERT_TRUE(PrepareFrameStart().ok);
        RegisterShellFrameProcedures();
        // What the frame's start installed, replaced by a record of the keys.
        installed_ = ui::setSharedKeyStart([](int k, ui::SharedKeyManner m) {
            // Entries are added in the order of the key presses, and the expected lists rely on
            // that order.
            g_started.push_back({k, m.wait, m.tell});
        });
        // These two settings are raised for the whole test and put back to 0 in TearDown, since
        // DCT is shared by all the tests of the program.
        core::DCT.TRANINVCAR = 1;
        core::DCT.TRANINVDES = 1;
    }
    // Undoes SetUp from the last step backwards: the real starter returns first, then the frame is
    // finished, and the station goes last.
    void TearDown() override {
        ui::setSharedKeyStart(installed_);
        FinishFrame();
        core::DCT.TRANINVCAR = 0;
        core::DCT.TRANINVDES = 0;
        SeedStation::TearDown();
    }
    // A form opened for a new record.
    template <class Form>
    static void asNew(Form form, int request = ui::InsertRecord) {
        // The request is a global that has to be set just before the call, because the form takes
        // no argument. Forms that work on an existing record pass ChangeRecord, as the row of
        // Cambiaprecio_Frm does.
        ui::GlobalRequest = request;
        form();
    }
    // A new line of a document whose party is keyed.
    template <class Form>
    static void asLine(Form form) {
        // The line forms are opened here without their document, so the party's code is put where
        // the document would have left it, and is cleared afterwards so that the next row does not
        // start with it.
        core::GLO.CODIGO = "00";
        asNew(form);
        core::GLO.CODIGO = "";
    }
    // The starter found in place when the recorder went in; it is both the value the first test
    // checks and the one TearDown puts back.
    ui::SharedKeyStart installed_ = nullptr;
};

// Opens the windows of the table one by one, presses the same three keys in each and compares what
// was started with the window's row.
TEST_F(SharedKeys, EachWindowStartsTheCalculatorsItsUsersAreOffered) {
    // SetUp cleared the starter beforehand, so this shows that the frame's start itself installs
    // the real one.
    EXPECT_EQ(installed_, &core::products::startSharedKey);
    const int calc = core::products::kCalculatorKey, pad = core::products::kPadKey;
    const int second = core::products::kSecondPadKey;
    // The sets of keys that a window may offer. Each lists its keys in the order in which the
    // script presses them, since the comparison below is by position.
    const std::vector<int> both{calc, pad}, system{calc}, none{}, three{calc, pad, second};
    // A minimal sale for the totals windows, which take their document as an argument. The lambdas
    // of the table refer to it, so it has to outlive the loop.
    const sales::saving::Document sale{.control = "1", .customer = "00", .warehouse = "01"};
    // How each window starts them: waited for and silent unless its row says.
    enum Manner { Waited, NotWaited, NotWaitedTold, WaitedTold };
    // One row for each window. To add one, give its procedure and its keys; the rest is needed
    // only where the window does not wait, tells the user, needs its own way of opening or asks a
    // question first.
    const struct {
        // Serves twice: as the name looked up among the frame's procedures and as the name of the
        // window that the script expects.
        const char* procedure;
        // An empty list is a check too: the keys are pressed all the same, and nothing may be
        // started.
        std::vector<int> started;
        Manner manner = Waited;
        std::function<void()> open = nullptr;  // else the frame's procedure of that name
        bool asksFirst = false;                // a question, answered yes, before the window shows
    } rows[] = {
        {"DevolucionCompraVENTAS_Form", both},
        {"DevolucionCOMPRAS_Form", none},
        {"Cargos_Brw", both},
        {"Descargos_Brw", both},
        {"Traslados", both},
        {"Cargos_GYM_Brw", system},
        {"Descargos_GYM_Brw", both},
        {"ReimprimeMovInv_Brw", both},
        {"Precios_Brw", both},
        {"CuentasporPagar", both},
        {"MovBancos_Brw", system},
        {"Bancos_Brw", system},
        {"MovimientoCaja_Brw", system},
        {"X_totalpagoCxPANTERIOR", both},
        {"Compras_Frm", system},
        {"FacturacionconINFO_Form", system, Waited,
         [] {
             // The customer, salesperson and warehouse are keyed, not the user's own.
             for (auto* keyed : {&core::DCT.ACTCLIENTE, &core::DCT.ACTVENDEDOR, &core::DCT.ACTDEPOSITO}) *keyed = 1;
             // Returns only when the window is closed, so the three settings hold for as long as
             // it is open and go back to 0 right after.
             sales::document::FacturacionconINFO_Form();
             for (auto* keyed : {&core::DCT.ACTCLIENTE, &core::DCT.ACTVENDEDOR, &core::DCT.ACTDEPOSITO}) *keyed = 0;
         }},
        {"FacturacionconCONSULTORIOS_Form", system},
        {"TotalFac", system, NotWaited, [&] { sales::totals::TotalFacFor(sale); }},
        {"Totalfaccorto", three, Waited, [&] { sales::totals::TotalfaccortoFor(sale); }},
        {"DetallePagoFAC", system, NotWaited, [&] { sales::totals::DetallePagoFAC(sale); }},
        {"Inventario_Fac_Brw", both, Waited, sales::Inventario_Fac_Brw},
        {"Inventario_Fac_Brw_Comp", system, Waited, purchases::Inventario_Fac_Brw_Comp},
        {"SeleccSolicitudes", system, Waited, [] { purchases::SeleccSolicitudes(); }},
        {"SeleccPedidosClientes", system, Waited, [] { purchases::SeleccPedidosClientes(); }},
        {"SeleccPedidos", none, Waited, [] { purchases::SeleccPedidos(); }},
        {"ConsultaInfoProducto", system, NotWaited, core::ConsultaInfoProducto},
        {"UpdateParameML", system, NotWaitedTold},
        {"UpdateParaEstacion", system, NotWaitedTold},
        // Products, services and their providers.
        {"Inventario_Brw", both},
        {"Inventario_Medico_Brw", both},
        {"Inventario_GYM_Brw", both},
        {"Updateproductos", both, Waited, [] { asNew(stock::Updateproductos); }},
        {"Updateproductos_Medico", both, Waited, [] { asNew(stock::Updateproductos_Medico); }},
        {"Updateproductos_GYM", both, Waited, [] { asNew(stock::Updateproductos_GYM); }},
        {"UpdateInventarioCompra", system, Waited, [] { asNew(stock::UpdateInventarioCompra); }},
        {"Servicios_Brw", both},
        {"Servicios_GYM_Brw", both},
        {"UpdateServicios", both, Waited, [] { asNew(stock::UpdateServicios); }},
        {"UpdateServicios_GYM", both, Waited, [] { asNew(stock::UpdateServicios_GYM); }},
        {"Servidores_Brw", both, Waited, stock::Servidores_Brw},
        {"Servidores_Medicos_Brw", both},
        {"Servidores_GYM_Brw", both},
        {"Almacen_Brw", both},
        {"ProPro_Brw", both, Waited, stock::ProPro_Brw},
        {"Cambiaprecio_Frm", both, Waited, [] { asNew(stock::Cambiaprecio_Frm, ui::ChangeRecord); }},
        {"InventarioEtiquetas_Brw", both},
        {"InventarioConteo1_Brw", both},
        // The product pickers and information windows.
        {"SeleccInventario_REM_EQU", system, Waited, core::SeleccInventario_REM_EQU},
        {"SeleccInventario_REM_EQU_RAPIDA", system, Waited, core::SeleccInventario_REM_EQU_RAPIDA},
        {"ConsultaInfoProPro", none, Waited, core::ConsultaInfoProPro},
        {"InfoEstadisticaProducto", system, Waited, core::InfoEstadisticaProducto},
        {"InfoConsultaMovProHisFechas", system, Waited, core::InfoConsultaMovProHisFechas},
        // Sales and purchase lines, suppliers, reprints.
        {"MovimientoINFO_Frm", both, Waited, [] { asLine(sales::lines::MovimientoINFO_Frm); }},
        {"MovimientoINFO_TELEFONO_Frm", system, Waited, [] { asLine(sales::lines::MovimientoINFO_TELEFONO_Frm); }},
        {"Proveedores_Brw", system},
        {"Proveedores_Frm", system, Waited, [] { asNew(purchases::Proveedores_Frm); }},
        {"MovimientoCompras_Frm", system, Waited, [] { asLine(purchases::MovimientoCompras_Frm); }},
        {"TotalCompras", system, Waited, purchases::TotalCompras},
        {"ReimprimeCompras_Brw", system},
        {"ReimpresionNEPED", system},
        {"ReimprimeEtiquetasCompras_Brw", system},
        // Accounts, payments and banks.
        {"CuentasPorCobrar", both},
        {"totalpago", both, Waited, receivables::totalpago},
        {"totalpagoconNotaCredito", both, Waited, receivables::totalpagoconNotaCredito},
        {"totalpagoCxP_UNO", none, Waited, [] { openPayment(payables::totalpagoCxP_UNO, "CFAC1"); }},
        {"totalpagoCxPconNotaDebito", system, Waited, [] { openPayment(payables::totalpagoCxPconNotaDebito, "CND1"); }},
        {"totalpagoCxP_VARIOS", both, Waited, [] { openPayment(payables::totalpagoCxP_VARIOS, "CFAC2"); }},
        {"X_totalpagoCxPconNotaDebitoANTERIOR", both},
        {"UpdateBancos", system, Waited, [] { asNew(banks::UpdateBancos); }},
        {"UpdateMovbanco", system, Waited,
         [] {
             core::DCT.AGREGARBAN = 1;  // the user may add bank movements
             asNew(banks::UpdateMovbanco);
             // Put back at once, so that the rows after this one run without the right.
             core::DCT.AGREGARBAN = 0;
         }},
        {"Conciliacion_Brw", system},
        // The queries.
        {"ConsultaProducto", both},
        {"ConsultaInventario", both},
        {"ConsultaServicios", both},
        {"EstadisticaProducto", both},
        {"ConsultaMovProHis", both},
        {"ConsultaMovProHisTodos", both},
        {"ConsultaMovProHisFechas", both},
        {"ConsultaSeriales", none},
        {"ConsultaUnSerial", none},
        {"SelectInventMLSERIALES", none},
        {"ConsultaClientesVentas", both},
        {"ConsultaClientes", both},
        {"ConsultaVendedores", both},
        {"ConsultaMovimientoCli", both},
        {"ConsultaMovimientoPro", both},
        {"Consulta_Factura", both},
        {"EstadisticasCli", both},
        {"EstadisticasResumen", both},
        {"ResumenOperaciones", both, Waited, nullptr, true},
        {"Inventario_Fac_BrwA", both},
        // The batch adjustments and the accounting lists.
        {"AjustePrecios", both, Waited, batch::AjustePrecios},
        {"AjustePreciosServicios", both, Waited, batch::AjustePreciosServicios},
        {"AjusteImpuesto", both, Waited, batch::AjusteImpuesto},
        {"AjusteImpuestoServicios", both, Waited, batch::AjusteImpuestoServicios},
        {"Ajustecomisionespormonto", both, Waited, batch::Ajustecomisionespormonto},
        {"SeleccInventarioDep", both, Waited, batch::SeleccInventarioDep},
        {"Clientes_Consolida", both},
        {"Proveedores_Consolida", none},
        {"Vendedores_Consolida", none},
        {"Servidores_Consolida", none},
        {"Servicios_Consolida", both},
        {"Categoria1consolidar_Brw", none},
        // The frame.
        {"Main_Consultorios", system, WaitedTold,
         [] {
             // Started and signed in already: the keys stay this test's.
             frameCalls().start = [] { return true; };
             // Answers the sign-in without showing its window, so the first window the script
             // meets is the frame.
             frameCalls().login = [] { return std::uint8_t(1); };
             MainFrame frame;
             frame.Run();
             // Start and login are shared hooks; left replaced, they would also serve any frame
             // opened later in this program.
             resetFrameCalls();
         }},
    };
    for (const auto& r : rows) {
        // Names the window in each failure, as all the rows share the same checks.
        SCOPED_TRACE(r.procedure);
        // Takes the row's own opener when it has one, and otherwise the frame's procedure of that
        // name.
        const std::function<void()> open = openerOf(r.procedure, r.open);
        // Calling an empty function would throw, so a name that leads to no opener ends the test
        // here, with the name in the trace.
        ASSERT_TRUE(open);
        // Drops the previous window's keys, so that the comparison covers this window alone.
        g_started.clear();
        // Both globals are set again for each row, so a value changed by one window does not reach
        // the next.
        core::GLO.TIPREG = 1;
        core::GLO.MOVIMIENTO = 3;
        ScriptDriver d;
        // The question comes before the window shows, so its answer has to stand first in the
        // script.
        if (r.asksFirst) d.answer(rt::BUTTON_YES);
        // The whole script is laid down before the window opens, because open returns only once
        // the window is closed. All three keys are pressed whatever the row says, which also tests
        // the keys that must pass without effect. Expecting the window again after them shows that
        // none of the keys closed it or left another in front.
        d.expectWindow(r.procedure).press(calc).press(pad).press(second).expectWindow(r.procedure).close();
        open();
        // Reports a script that did not run as written, such as a window that did not appear,
        // together with the driver's account of it.
        EXPECT_TRUE(d.ok()) << d.account();
        // The manner is split into the two flags of a Start: Waited is wait without tell,
        // NotWaited neither, NotWaitedTold tell without wait, and WaitedTold both.
        const bool wait = r.manner == Waited || r.manner == WaitedTold;
        const bool tell = r.manner == NotWaitedTold || r.manner == WaitedTold;
        std::vector<Start> expected;
        // For TotalFac this gives a single entry, the calculator's key with wait and tell both
        // false; for Totalfaccorto it gives three entries, each with wait true and tell false.
        for (int k : r.started) expected.push_back({k, wait, tell});
        EXPECT_EQ(g_started, expected);
    }
}

// What the frame's starter runs for each key, in the manner the window asks:
// the station's calculator, the pad with one or the other fixed argument,
// nothing for any other key; a station without a calculator is told only
// where the window tells it.
TEST_F(SharedKeys, TheStarterRunsEachKeysProgramInTheWindowsManner) {
    const std::string tools = root + "/herramientas", none = root + "/vacio", out = root + "/started.txt";
    std::filesystem::create_directories(tools);
    std::filesystem::create_directories(none);
    // Writes a small shell script that appends its own name, without the folder, and its arguments
    // as one line. A program started twice would therefore leave two lines.
    const auto fake = [&](const std::string& file) {
        std::ofstream(file) << "#!/bin/sh\necho \"${0##*/}\" \"$@\" >> " << out << "\n";
        // Without the right to execute, the script could not be started as a program.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    };
    // Found only through PATH, unlike bcpad, which lies in the program folder.
    fake(tools + "/xcalc");
    fake(program + "/bcpad");  // the station's program folder comes first
    const int calc = core::products::kCalculatorKey, pad = core::products::kPadKey;
    // Each row gives a key, a manner, the PATH to run under, the lines expected in the file and
    // whether a message must appear. The two rows with the empty folder differ only in tell: both
    // start nothing, and only the second shows the message.
    const struct {
        int key;
        ui::SharedKeyManner manner;
        // A reference to one of the two folder strings above, which outlive the table.
        const std::string& path;
        std::vector<std::string> started;
        bool told;
    } rows[] = {
        {calc, {}, tools, {"xcalc"}, false},
        {pad, {}, tools, {"bcpad /47&205QT"}, false},
        {core::products::kSecondPadKey, {}, tools, {"bcpad /60597015"}, false},
        {key::ctrl('C'), {.tell = true}, tools, {}, false},
        {calc, {.wait = false}, none, {}, false},
        {calc, {.wait = false, .tell = true}, none, {}, true},
    };
    const char* was = std::getenv("PATH");
    // Copied before PATH is changed, because setenv may invalidate the pointer that getenv
    // returned. The test for null is needed, as a string cannot be built from a null pointer.
    const std::string kept = was ? was : "";
    for (const auto& r : rows) {
        SCOPED_TRACE(ui::keyName(r.key) + " on " + r.path);
        // The scripts append, so the previous row's lines have to go first. A file that is not
        // there is no error for remove.
        std::filesystem::remove(out);
        ::setenv("PATH", r.path.c_str(), 1);
        ScriptDriver d;
        // The answer is queued only where a message is due.
        if (r.told) d.answer(rt::BUTTON_OK);
        // Called directly, with no window open, so the manner comes from the row. PATH is put back
        // straight after it, before the checks.
        core::products::startSharedKey(r.key, r.manner);
        ::setenv("PATH", kept.c_str(), 1);
        EXPECT_TRUE(d.ok()) << d.account();
        std::vector<std::string> lines;
        // Where nothing was started the file does not exist; the stream then yields no line, and
        // the empty list equals the row's. The file is read as soon as the starter returns, so a
        // started program must have finished by then.
        std::ifstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        EXPECT_EQ(lines, r.started);
        // An assertion and not an expectation, because the next check reads the first message and
        // needs it to be there.
        ASSERT_EQ(d.messages().size(), r.told ? 1u : 0u);
        if (r.told) {
            EXPECT_EQ(d.messages()[0].text, core::kNoCalculator);
        }
    }
}

}  // namespace
}  // namespace clinora::shell
