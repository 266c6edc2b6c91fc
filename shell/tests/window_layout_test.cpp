// Every window the frame can open, on the Qt renderer offscreen at 1366x768,
// on a freshly seeded data folder: each must be laid out without faults a
// person would see (layout_check.hpp), and its picture is kept in
// build/tests/screenshots/layout/<window>.png for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include <set>

#include "care/history/history.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/startup/startup.hpp"
#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/report/preview.hpp"
#include "platform/ui/filter_builder.hpp"
#include "purchases/lookups/lookups.hpp"
#include "reports/books/day_closing.hpp"
#include "reports/books/sales_book.hpp"
#include "reports/books/tax_forms.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/script/pick_lists.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/src/login.hpp"
#include "shell/src/seed.hpp"
#include "shell/src/working_date.hpp"
#include "shell/tests/seed_station.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/products.hpp"
#include "stock/providers/vademecum.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::shell {
namespace {

using qtview::testing::Logic;
using qtview::testing::QtScreen;
using qtview::testing::settle;
using qtview::testing::waitFor;

struct Opened {
    std::string name;           // the test's and the picture's name
    std::function<void()> run;  // on the frame's thread, after its start
};

void addPatient() {
    auto& PRO = core::PRO;
    core::PROCLIML.access().PrimeRecord();
    PRO.TIPREG = 1;
    PRO.CODIGO = "000123";
    PRO.NOMBRE = "Luis Pérez";
    PRO.RIF = "V-12345678";
    core::PROCLIML.file().add();
}

const char* const queryWindows[] = {
    "ConsultaInventario",     "ConsultaServicios",       "ConsultaClientes",     "ConsultaClientesVentas",
    "ConsultaVendedores",     "ConsultaProveedores",     "EstadisticaProducto",  "ConsultaMovProHis",
    "ConsultaMovProHisTodos", "ConsultaMovProHisFechas", "EstadisticasCli",      "ConsultaMovimientoCli",
    "ConsultaMovimientoPro",  "Consulta_Factura",        "MovimientoDoc",        "EstadisticasResumen",
    "ConsultaSeriales",       "SelectInventMLSERIALES",  "ConsultaUnSerial",     "SelecCC",
    "ConsultaConsumosCC_Br",  "Inventario_Fac_BrwA",     "HistorialPorTextAdic", "ComisionCobranza",
};

// The frame's places that open a registered window, then the windows a user
// meets on the way: sign-in, working date, a patient's form and history.
std::vector<Opened> windows() {
    RegisterShellFrameProcedures();
    std::vector<Opened> out;
    std::set<std::string> seen;
    for (const FramePlace& p : framePlaces()) {
        if (p.run != PlaceRun::Procedure || !FindFrameProcedure(p.procedure)) continue;
        if (!seen.insert(p.procedure).second) continue;
        // The help items open the help viewer, a Qt window of its own with its own test.
        if (std::string_view(p.procedure).rfind("Ayuda", 0) == 0) continue;
        const std::string procedure = p.procedure;
        void (*prepare)() = p.prepare;
        out.push_back({procedure, [procedure, prepare] {
                           // As the seeded user signs in: free to choose customer, salesperson, warehouse and price.
                           core::DCT.ACTCLIENTE = core::DCT.ACTVENDEDOR = core::DCT.ACTDEPOSITO = core::DCT.ACTPRECIO =
                               1;
                           if (prepare) prepare();
                           (*FindFrameProcedure(procedure))();
                       }});
    }
    out.push_back({"Login", [] { Login(); }});
    out.push_back({"CambioFecha", [] { CambioFecha(); }});
    out.push_back({"Clientes_DEREZO_Frm", [] {
                       ui::GlobalRequest = ui::InsertRecord;
                       care::Clientes_DEREZO_Frm();
                   }});
    // The password change of the seeded user.
    out.push_back({"CambiaClave", [] {
                       core::SECUSUML.access().Open();
                       core::SEC.CODUSER = DemoCredential();
                       core::SECUSUML.access().TryFetch(core::SEC.KEYSEC01);
                       ui::GlobalRequest = ui::ChangeRecord;
                       CambiaClave();
                       core::SECUSUML.access().Close();
                   }});
    // The standard edition's product list and form, and a product's serial list.
    out.push_back({"Inventario_Brw", [] { stock::Inventario_Brw(); }});
    out.push_back({"Updateproductos", [] {
                       ui::GlobalRequest = ui::InsertRecord;
                       stock::Updateproductos();
                   }});
    out.push_back({"ProPro_Brw", [] { stock::ProPro_Brw(); }});
    out.push_back({"SeleccInventarioCARDESEstandar_RAPIDA", [] {
                       ui::GlobalRequest = ui::SelectRecord;
                       stock::SeleccInventarioCARDESEstandar_RAPIDA();
                   }});
    out.push_back({"SeleccInventarioAliasEstandarINV", [] {
                       ui::GlobalRequest = ui::SelectRecord;
                       stock::SeleccInventarioAliasEstandarINV();
                   }});
    out.push_back({"Precios_Brw", [] { stock::Precios_Brw(); }});
    out.push_back({"ReimprimeMovInv_Brw", [] { stock::ReimprimeMovInv_Brw(); }});
    // The gym edition's masters, as the frame opens them by name.
    for (const char* gym : {"Inventario_GYM_Brw", "Servicios_GYM_Brw", "Servidores_GYM_Brw"})
        out.push_back({gym, [gym] {
                           const FrameProcedure* open = FindFrameProcedure(gym);
                           ASSERT_NE(open, nullptr) << gym;
                           (*open)();
                       }});
    out.push_back({"Updateproductos_GYM", [] {
                       ui::GlobalRequest = ui::InsertRecord;
                       stock::Updateproductos_GYM();
                   }});
    out.push_back({"Vademecum_Medico_Brw", [] { stock::Vademecum_Medico_Brw(); }});
    out.push_back({"Seriales_Frm", [] {
                       core::DCT.CODIGO = "01";
                       core::DCT.CODPRO = "A1";
                       stock::Seriales_Frm();
                   }});
    out.push_back({"Historia_paciente_Brw", [] {
                       addPatient();
                       care::Historia_paciente_Brw();
                   }});
    // The fiscal books' windows, which report definitions open.
    out.push_back({"Libro_Ventas_Fechas_Des_Has_RES_FIS", [] { reports::Libro_Ventas_Fechas_Des_Has_RES_FIS(); }});
    out.push_back({"FechaForma30", [] { reports::FechaForma30(); }});
    out.push_back({"FechaForma13", [] { reports::FechaForma13(); }});
    out.push_back({"Fiscal_Parcial_Colombia", [] { reports::Fiscal_Parcial_Colombia(); }});
    out.push_back({"Fiscal_Definitivo_Colombia", [] { reports::Fiscal_Definitivo_Colombia(); }});
    out.push_back({"SFecHora", [] { reports::SFecHora(); }});
    out.push_back({"SelClasificador", [] { reports::SelClasificador(); }});
    // The query windows, registered under their own names; no menu item names them.
    for (const char* q : queryWindows)
        if (FindFrameProcedure(q) && seen.insert(q).second)
            out.push_back({q, [q] {
                               // The account windows show one party's account.
                               addPatient();
                               core::GLO.TIPREG = 1;
                               core::GLO.CODIGO = "000123";
                               (*FindFrameProcedure(q))();
                           }});
    // The range dialogs and pick lists that report definitions open.
    out.push_back({"SProCliFec", [] { reports::SProCliFec(); }});
    out.push_back({"SVendedoresFec", [] { reports::SVendedoresFec(); }});
    out.push_back({"SFecBanco", [] { reports::SFecBanco(); }});
    out.push_back({"SFecBancoMes", [] { reports::SFecBancoMes(); }});
    out.push_back({"SelecBAN", [] { reports::SelecBAN(); }});
    // The inventory reports' options windows and prompts.
    out.push_back({"Opciones_Transa_Inevntario", [] { reports::Opciones_Transa_Inevntario(); }});
    out.push_back({"Opciones_Transa_177", [] { reports::Opciones_Transa_177(); }});
    out.push_back({"SeleccionarOpciones", [] { reports::SeleccionarOpciones(); }});
    out.push_back({"SeleccionarOpcionesServicios", [] { reports::SeleccionarOpcionesServicios(); }});
    out.push_back({"GetCantidad", [] { reports::GetCantidad("P001"); }});
    out.push_back({"SelecInventarioconSeriales", [] { reports::SelecInventarioconSeriales(); }});
    out.push_back({"SServidoresFec", [] { reports::SServidoresFec(); }});
    out.push_back({"Parametros", [] { reports::Parametros(); }});
    out.push_back({"SelecSER", [] { reports::SelecSER(); }});
    out.push_back({"SelectBaremo_Brw", [] { reports::SelectBaremo_Brw(); }});
    out.push_back({"Seleccionar_Especialidad_Brw", [] { reports::Seleccionar_Especialidad_Brw(); }});
    // The saved queries' windows of the customers' query.
    out.push_back({"QueryList", [] {
                       ui::FilterBuilder f;
                       f.Ini = &core::librarySettings();
                       f.AppName = "Clinora";
                       f.ProcName = "ConsultaClientesSQL";
                       for (const char* name : {"Clientes de Caracas", "Crédito alto"}) {
                           if (f.NameRefusal(name) == "This Query name already exists!") continue;  // kept from before
                           f.Reset();
                           f.Rows = {{"Ciudad", "Equal", "Caracas", "DONE"}};
                           f.SaveAs(name);
                       }
                       f.ChooseQuery();
                   }});
    out.push_back({"QueryName", [] {
                       ui::FilterBuilder f;
                       ui::AskQueryNameWindow(f);
                   }});
    // The product browse the purchase window opens.
    out.push_back({"Inventario_Fac_Brw_Comp", [] { purchases::Inventario_Fac_Brw_Comp(); }});
    // The print preview every report opens, on two A4 pages.
    out.push_back({"VistaPrevia", [] {
                       report::Document doc;
                       for (int page = 1; page <= 2; ++page) {
                           report::PageContent c;
                           report::Item heading;
                           heading.x = 20, heading.y = 15, heading.width = 170, heading.height = 8;
                           heading.text = "Listado de pacientes", heading.fontSize = 14, heading.bold = true;
                           c.items.push_back(heading);
                           for (int row = 0; row < 40; ++row) {
                               report::Item line;
                               line.x = 20, line.y = 30 + row * 6, line.width = 170, line.height = 5;
                               line.text = std::to_string((page - 1) * 40 + row + 1) + "  Paciente de prueba";
                               c.items.push_back(line);
                           }
                           doc.pages.push_back(c);
                       }
                       report::showPreview(doc, {int(core::GLO.DEFAULTZOOM)});
                   }});
    return out;
}

class WindowLayout : public SeedStation, public ::testing::WithParamInterface<std::string> {};

// Answers the boxes a window raises on the way (the default button), and
// returns the windows of the view that are up.
QMessageBox* boxUp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
    return nullptr;
}

void checkWindow(const std::string& name, const std::string& picture) {
    Opened opened;
    for (auto& o : windows())
        if (o.name == name) opened = o;
    ASSERT_TRUE(opened.run) << name;

    QtScreen screen;
    std::atomic<bool> started{false};
    Logic logic([&] {
        core::Dictionary_InitManagers();
        if (PrepareFrameStart().ok) {
            core::GLO.CODUSER = DemoCredential();
            started = true;
            opened.run();
        }
        FinishFrame();
    });
    // The first window of the procedure, checked and pictured; it and any
    // that follow are then ended.
    bool checked = false;
    std::set<int> ended;
    const bool done = waitFor(
        [&] {
            if (logic.finished(0)) return true;
            if (QMessageBox* b = boxUp()) {
                if (!checked) {
                    ADD_FAILURE() << name << " raised \"" << b->text().toStdString() << "\"";
                }
                if (b->defaultButton())
                    b->defaultButton()->click();
                else if (b->escapeButton())
                    b->escapeButton()->click();
                return false;
            }
            for (int id : screen.renderer.windows()) {
                QWidget* v = screen.renderer.view(id);
                if (!v || !v->isVisible() || ended.count(id)) continue;
                if (!checked) {
                    checked = true;
                    settle(300);
                    if (!v->isVisible()) return false;
                    for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << f;
                    QDir().mkpath("screenshots/layout");
                    v->grab().toImage().save(QString::fromStdString("screenshots/layout/" + picture + ".png"));
                }
                ended.insert(id);
                ui::Input abort;
                abort.kind = ui::Input::Kind::Abort;
                ui::sendInput(id, abort);
            }
            return false;
        },
        20000);
    EXPECT_TRUE(started) << "the frame's start failed";
    EXPECT_TRUE(done) << name << " did not end";
    EXPECT_TRUE(checked) << name << " showed no window";
}

TEST_P(WindowLayout, ShowsWithoutFaults) { checkWindow(GetParam(), GetParam()); }

// The same at twice the pixels (a HiDPI screen). Each test runs in its own
// process under ctest; run alone, the program keeps the screen it started with.
class WindowLayout2x : public WindowLayout {
protected:
    void SetUp() override {
        qtview::testing::useCheckScreen(2);
        WindowLayout::SetUp();
    }
};

TEST_P(WindowLayout2x, ShowsWithoutFaults) { checkWindow(GetParam(), GetParam() + "@2x"); }

std::vector<std::string> windowNames() {
    std::vector<std::string> n;
    for (const auto& o : windows()) n.push_back(o.name);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Frame, WindowLayout, ::testing::ValuesIn(windowNames()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Frame, WindowLayout2x,
                         ::testing::Values("Login", "CambioFecha", "UpdateParameML", "Clientes_DEREZO_Frm",
                                           "Historia_paciente_Brw", "Inventario_Medico_Brw", "ShowCalendar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace clinora::shell
