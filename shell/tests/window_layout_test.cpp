// Every window the frame can open, on the Qt renderer offscreen at 1280x768,
// on a freshly seeded data folder: each must be laid out without faults a
// person would see (layout_check.hpp), and its picture is kept in
// build/tests/screenshots/layout/<window>.png for review.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>

#include <optional>
#include <set>

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "care/history/history.hpp"
#include "care/patients/patients.hpp"
#include "cash/cash.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serbaremosb.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/products/product_lists.hpp"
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
#include "sales/reprint/reprint.hpp"
#include "scales/scales.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/src/login.hpp"
#include "shell/src/rights.hpp"
#include "shell/src/seed.hpp"
#include "shell/src/station_window.hpp"
#include "shell/src/user_form.hpp"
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
using qtview::testing::waitSettled;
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
    EXPECT_EQ(core::PROCLIML.file().add(), 0);
}

// A specialist with a speciality and the longest schedule it may have.
void addSpecialist() {
    auto& SVD = core::SVD;
    core::SERVIDORES.access().Open();
    core::SERVIDORES.access().PrimeRecord();
    SVD.CODSER = "V-10234567";
    SVD.NOMBRE = "Dra. María Fernanda Rojas Villalobos";
    SVD.ESPECIALIDAD_ME = "PEDIATRIA";
    std::string hours = "Lunes a viernes de 8:00 a 12:00 y de 14:00 a 18:00; sábados de 8:00 a 12:00. ";
    while (hours.size() < 254) hours += hours;
    SVD.HORARIO_ME = hours.substr(0, 254);
    EXPECT_EQ(core::SERVIDORES.file().add(), 0);
    core::SERVIDORES.access().Close();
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
    out.push_back({"Usuarios_Frm", [] {
                       ui::GlobalRequest = ui::InsertRecord;
                       Usuarios_Frm();
                   }});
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
    // With the medical edition's product form and the service form, which share its price table.
    const std::pair<const char*, void (*)()> productForms[] = {
        {"Updateproductos", stock::Updateproductos},
        {"Updateproductos_Medico", stock::Updateproductos_Medico},
        {"UpdateServicios", stock::UpdateServicios}};
    for (auto [name, form] : productForms)
        out.push_back({name, [form] {
                           ui::GlobalRequest = ui::InsertRecord;
                           form();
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
    out.push_back({"SeleccInventarioEstandar", [] {
                       ui::GlobalRequest = ui::SelectRecord;
                       core::SeleccInventarioEstandar();
                   }});
    out.push_back({"Seleccionar_Productos_Servicios", [] {
                       ui::GlobalRequest = ui::SelectRecord;
                       scales::Seleccionar_Productos_Servicios();
                   }});
    // The fee scales' forms and level lists, as the scale browse and the group form open them, over a
    // selected scale and group with names as long as their fields hold.
    const std::pair<const char*, void (*)()> scaleWindows[] = {{"Baremos_Frm", scales::Baremos_Frm},
                                                               {"UpdateSERBaremosB", scales::UpdateSERBaremosB},
                                                               {"UpdateSERBaremosC", scales::UpdateSERBaremosC},
                                                               {"Update_Bremo_Nivel1", scales::Update_Bremo_Nivel1},
                                                               {"Update_Baremo_Nivel2", scales::Update_Baremo_Nivel2},
                                                               {"Update_Baremo_Nivel3", scales::Update_Baremo_Nivel3},
                                                               {"Baremo_Nivel1_Brw", scales::Baremo_Nivel1_Brw},
                                                               {"Baremo_Nivel2_Brw", scales::Baremo_Nivel2_Brw},
                                                               {"Baremo_Nivel3_Brw", scales::Baremo_Nivel3_Brw}};
    for (auto [name, window] : scaleWindows)
        out.push_back({name, [name = std::string(name), window = window] {
                           core::BARA.NOMBREBAREMO = "SEGUROS HORIZONTE ASISTENCIA MEDICA INT.";
                           core::BARB.NOMBREBAREMO = core::BARA.NOMBREBAREMO.get();
                           core::BARB.CODIGO = "CONSULTAS-0001";
                           core::BARB.GRUPOINV = "MEDICINA GENERAL";
                           core::BARB.LINEAINV = "PRIMERA CONSULTA";
                           ui::GlobalRequest = name.ends_with("_Brw") ? ui::SelectRecord : ui::InsertRecord;
                           window();
                       }});
    out.push_back({"Precios_Brw", [] { stock::Precios_Brw(); }});
    out.push_back({"ReimprimeMovInv_Brw", [] { stock::ReimprimeMovInv_Brw(); }});
    out.push_back({"ReimprimeFactura_Brw", [] { sales::ReimprimeFactura_Brw(); }});
    // The gym edition's masters and movements, as the frame opens them by name.
    for (const char* gym :
         {"Inventario_GYM_Brw", "Servicios_GYM_Brw", "Servidores_GYM_Brw", "Cargos_GYM_Brw", "Descargos_GYM_Brw"})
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
    out.push_back({"Update_Citas", [] {
                       ui::GlobalRequest = ui::InsertRecord;
                       Update_Citas();
                   }});
    out.push_back({"SelectServidores", [] {
                       addSpecialist();
                       ui::GlobalRequest = ui::SelectRecord;
                       SelectServidores();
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
    out.push_back({"Contar", [] { batch::Contar(); }});  // the count per year, with its list
    // The batch windows' classification lists, as their lookup buttons open them.
    const std::pair<const char*, void (*)()> levels[] = {{"SelecProCat1", batch::SelecProCat1},
                                                         {"SelecProCat2", batch::SelecProCat2},
                                                         {"SelecProCat3", batch::SelecProCat3}};
    for (auto [name, picker] : levels)
        out.push_back({name, [picker = picker] {
                           ui::GlobalRequest = ui::SelectRecord;
                           picker();
                       }});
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
    out.push_back({"SelecCajero", [] { reports::SelecCajero(); }});
    out.push_back({"SelecUSUARIOS", [] { reports::SelecUSUARIOS(); }});
    out.push_back({"SelecCentroCosto", [] { reports::SelecCentroCosto(); }});
    out.push_back({"SelectRegion2REP_Brw", [] { reports::SelectRegion2REP_Brw(); }});
    out.push_back({"SelecInventarioDep", [] { reports::SelecInventarioDep(); }});
    out.push_back({"SelecServiciosDep", [] { reports::SelecServiciosDep(); }});
    out.push_back({"SVenFec", [] { reports::SVenFec(); }});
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
    // The accounting line of a point-of-sale deposit, with its card type; the cash boxes' picker.
    out.push_back({"Act_Cuentas", [] {
                       banks::state().esPuntoDeVenta = 1;
                       ui::GlobalRequest = ui::InsertRecord;
                       banks::Act_Cuentas();
                       banks::state().esPuntoDeVenta = 0;
                   }});
    out.push_back({"SelectCajaH", [] { cash::SelectCajaH(); }});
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

// Every case starts as a program that has not signed anybody in: no user's
// record in the users buffer and no user's rights in the globals. A case
// that read the users file or copied a user's rights left them to the next
// (the product browser then showed its costs and prices with tax, and needed
// scroll bars), so a case passed alone and failed after the others.
void forgetTheLastUser() {
    core::SEC.clear();
    CopyUserRights();
    CopyUserOptions();
}

class WindowLayout : public SeedStation, public ::testing::WithParamInterface<std::string> {};

// Answers the boxes a window raises on the way (the default button), and
// returns the windows of the view that are up.
QMessageBox* boxUp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
    return nullptr;
}

// A form's default button stands at its foot, under every field, and each
// look-up button at the end of its own field: two with no field between
// them crowd one row with what belongs to the rows above it.
std::vector<std::string> crowdedFaults(QWidget* top) {
    std::vector<std::string> faults;
    auto* view = dynamic_cast<qtview::WindowView*>(top);
    if (!view) return faults;
    const auto at = [&](const ui::ControlState& c) -> std::optional<QRect> {
        QWidget* w = view->controlWidget(c.id);
        if (!w || !w->isVisibleTo(top)) return std::nullopt;
        return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
    };
    for (const ui::ControlState& b : view->state().controls) {
        if (b.type != ui::ControlType::Button || !b.isDefault) continue;
        const std::optional<QRect> button = at(b);
        if (!button) continue;
        for (const ui::ControlState& e : view->state().controls)
            if (const std::optional<QRect> field = e.type == ui::ControlType::Entry ? at(e) : std::nullopt;
                field && field->top() < button->bottom() && button->top() < field->bottom())
                faults.push_back(view->state().props.procedure + ": " + b.name + " sits on the row of " + e.name +
                                 ", not at the form's foot");
    }
    const auto& controls = view->state().controls;
    // "..." (a button without caption shows it); the arrows of a month or a transfer are not.
    const auto dots = [](const ui::ControlState& c) {
        return ui::isLookupButton(c) && (c.text == "..." || (c.text.empty() && c.image.empty()));
    };
    const auto sameRow = [](const QRect& a, const QRect& b) { return a.top() < b.bottom() && b.top() < a.bottom(); };
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t k = i + 1; k < controls.size(); ++k) {
            const std::optional<QRect> a = dots(controls[i]) ? at(controls[i]) : std::nullopt;
            const std::optional<QRect> b = dots(controls[k]) ? at(controls[k]) : std::nullopt;
            if (!a || !b || !sameRow(*a, *b)) continue;
            const int from = std::min(a->right(), b->right()), to = std::max(a->left(), b->left());
            bool between = false;
            for (const ui::ControlState& f : controls)
                if (const std::optional<QRect> r =
                        ui::takesTyping(f.type) || f.type == ui::ControlType::DropList ? at(f) : std::nullopt;
                    r && sameRow(*r, *a) && r->left() > from && r->right() < to)
                    between = true;
            if (!between)
                faults.push_back(view->state().props.procedure + ": " + controls[i].name + " and " + controls[k].name +
                                 " crowd one row with no field between them");
        }
    return faults;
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
        forgetTheLastUser();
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
                    // Checked once its model waits for the user and its layout is done; a
                    // window whose model went on into a window over it is checked as it is.
                    QPointer<QWidget> guard(v);
                    const auto newer = [&] {
                        for (int other : screen.renderer.windows())
                            if (other > id && screen.renderer.view(other) && screen.renderer.view(other)->isVisible())
                                return true;
                        return false;
                    };
                    EXPECT_TRUE(waitSettled(v, [&] { return boxUp() || newer(); })) << name << " never settled";
                    if (!guard || !v->isVisible() || boxUp()) return false;  // the box is answered first
                    checked = true;
                    for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << f;
                    for (const std::string& f : qtview::testing::openingPlaceFaults(v)) ADD_FAILURE() << f;
                    for (const std::string& f : crowdedFaults(v)) ADD_FAILURE() << f;
                    QDir().mkpath("screenshots/layout");
                    v->grab().toImage().save(QString::fromStdString("screenshots/layout/" + picture + ".png"));
                    for (const std::string& f : qtview::testing::placeFaults(v)) ADD_FAILURE() << f;
                }
                ended.insert(id);
                ui::Input abort;
                abort.kind = ui::Input::Kind::Abort;
                ui::sendInput(id, abort);
            }
            return false;
        },
        90000);  // a limit for a loaded machine, not a wait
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

// What the user does that shows and hides controls moves none of those he
// clicks next. Pictures before and after are kept in screenshots/layout/.
class StillLayout : public SeedStation {
protected:
    // Runs `run` on the frame's thread and hands `procedure`'s window, settled, to `act`.
    void with(const std::string& procedure, const std::function<void()>& run,
              const std::function<void(qtview::WindowView*)>& act) {
        QtScreen screen;
        std::atomic<bool> started{false};
        Logic logic([&] {
            core::Dictionary_InitManagers();
            forgetTheLastUser();
            if (PrepareFrameStart().ok) {
                core::GLO.CODUSER = DemoCredential();
                started = true;
                run();
            }
            FinishFrame();
        });
        int id = 0;
        const bool up = waitFor(
            [&] {
                id = screen.renderer.windowOf(procedure);
                return logic.finished(0) || (id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible());
            },
            20000);
        auto* v = dynamic_cast<qtview::WindowView*>(id ? screen.renderer.view(id) : nullptr);
        EXPECT_TRUE(up && v) << procedure << " never appeared";
        if (v && waitSettled(v)) act(v);
        std::set<int> ended;
        EXPECT_TRUE(waitFor(
            [&] {
                if (logic.finished(0)) return true;
                if (QMessageBox* b = boxUp()) (b->defaultButton() ? b->defaultButton() : b->escapeButton())->click();
                for (int w : screen.renderer.windows())
                    if (ended.insert(w).second) {
                        ui::Input abort;
                        abort.kind = ui::Input::Kind::Abort;
                        ui::sendInput(w, abort);
                    }
                return false;
            },
            20000));
        EXPECT_TRUE(started);
    }

    static int control(qtview::WindowView* v, const std::string& name) {
        const ui::ControlState* c = v->state().control(name);
        EXPECT_NE(c, nullptr) << name;
        return c ? c->id : 0;
    }
    // Waits for the model to take what the user did, answering its boxes with their default.
    static void taken(qtview::WindowView* v, std::vector<std::string>* boxes = nullptr) {
        for (;;) {
            ASSERT_TRUE(waitSettled(v, [] { return boxUp() != nullptr; }));
            QMessageBox* b = boxUp();
            if (!b) return;
            if (boxes) boxes->push_back(b->text().toStdString());
            (b->defaultButton() ? b->defaultButton() : b->escapeButton())->click();
        }
    }
    static void click(qtview::WindowView* v, const std::string& name) {
        auto* b = qobject_cast<QAbstractButton*>(v->controlWidget(control(v, name)));
        ASSERT_NE(b, nullptr) << name;
        b->click();
        taken(v);
    }
    static void type(qtview::WindowView* v, const std::string& name, const std::string& keys) {
        QWidget* w = v->controlWidget(control(v, name));
        ASSERT_NE(w, nullptr) << name;
        for (char ch : keys) {
            const int key = ch == '\t' ? int(Qt::Key_Tab) : int(Qt::Key_A) + (ch - 'A');
            const QString text = ch == '\t' ? QString() : QString(QChar(ch));
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(w, &release);
        }
        taken(v);
    }
    static void picture(qtview::WindowView* v, const std::string& name) {
        QDir().mkpath("screenshots/layout");
        v->grab().toImage().save(QString::fromStdString("screenshots/layout/" + name + ".png"));
    }
};

TEST_F(StillLayout, TickingARightMovesNoOtherRightNorTab) {
    with(
        "Usuarios_Frm",
        [] {
            ui::GlobalRequest = ui::InsertRecord;
            Usuarios_Frm();
        },
        [&](qtview::WindowView* v) {
            QWidget* page = v->controlWidget(control(v, "?TabAccesos"));
            for (QTabWidget* tw : v->findChildren<QTabWidget*>())
                if (tw->indexOf(page) >= 0) tw->setCurrentIndex(tw->indexOf(page));
            taken(v);
            const auto before = qtview::testing::clickPlaces(v);
            picture(v, "usuarios_frm_before");
            QWidget* files = v->controlWidget(control(v, "?SEC:ACCECON"));
            EXPECT_FALSE(files->isVisible());
            click(v, "?SEC:ACCARC");  // the file rights show
            EXPECT_TRUE(files->isVisible());
            EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "");
            click(v, "?SEC:ACCAJU");  // the stock movements' tab shows
            EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "");
            picture(v, "usuarios_frm_after");
            click(v, "?SEC:ACCARC");
            click(v, "?SEC:ACCAJU");
            EXPECT_FALSE(files->isVisible());
            EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "");
        });
}

TEST_F(StillLayout, AWrongPasswordMovesNoButtonOfTheSignIn) {
    with(
        "Login", [] { Login(); },
        [&](qtview::WindowView* v) {
            const auto opened = qtview::testing::clickPlaces(v);
            type(v, "?GLO:CODUSER", DemoCredential() + "\t");  // the "forgotten" button shows
            QWidget* forgot = v->controlWidget(control(v, "?Olvido"));
            EXPECT_TRUE(forgot->isVisible());
            EXPECT_EQ(qtview::testing::movedBetween(v, opened, qtview::testing::clickPlaces(v)), "");
            picture(v, "login_before");
            const auto before = qtview::testing::clickPlaces(v);
            type(v, "?LOC:CLAVE", "ZZZZ");
            std::vector<std::string> boxes;
            auto* signIn = qobject_cast<QAbstractButton*>(v->controlWidget(control(v, "?Iniciar")));
            signIn->click();
            taken(v, &boxes);
            EXPECT_EQ(boxes, std::vector<std::string>{"Clave desconocida"});
            EXPECT_TRUE(forgot->isVisible());
            EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "");
            picture(v, "login_after");
            // The keyboard opens under the buttons.
            click(v, "?Teclado");
            EXPECT_TRUE(v->controlWidget(control(v, "?Tecla:Q"))->isVisible());
            EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "");
            click(v, "?Teclado");
            EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "");
        });
}

// The station's ticks show their settings below them: the checks after
// them stay put, and what they show fits the window.
TEST_F(StillLayout, TickingAStationDeviceMovesNoOtherCheck) {
    with(
        "UpdateParaEstacion", [] { UpdateParaEstacion(); },
        [&](qtview::WindowView* v) {
            const std::pair<const char*, std::vector<const char*>> ticks[] = {
                {"?TabGaveta", {"?GLO:GAVETA", "?GLO:VISOR"}},
                {"?TabFiscal", {"?GLO:IMPFISCAL"}},
                {"?TabVentas", {"?DCT:USANE"}}};
            for (const auto& [tab, checks] : ticks) {
                QWidget* page = v->controlWidget(control(v, tab));
                for (QTabWidget* tw : v->findChildren<QTabWidget*>())
                    if (tw->indexOf(page) >= 0) tw->setCurrentIndex(tw->indexOf(page));
                taken(v);
                const auto before = qtview::testing::clickPlaces(v);
                for (const char* check : checks) {
                    click(v, check);
                    EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "")
                        << tab << " " << check;
                }
                for (const std::string& f : qtview::testing::layoutFaults(v)) ADD_FAILURE() << tab << ": " << f;
                picture(v, std::string("updateparaestacion_") + (tab + 4));
                for (const char* check : checks) click(v, check);
                EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "") << tab;
            }
        });
}

// The patients' search opens under the list's buttons: they stay put.
TEST_F(StillLayout, OpeningThePatientsSearchMovesNoButton) {
    with(
        "Clientes_DEREZO_Brw", [] { care::Clientes_DEREZO_Brw(); },
        [&](qtview::WindowView* v) {
            const auto before = qtview::testing::clickPlaces(v);
            QWidget* search = v->controlWidget(control(v, "?GLO:CAMPOINFO"));
            EXPECT_FALSE(search->isVisible());
            click(v, "?Buscar");
            EXPECT_TRUE(search->isVisible());
            EXPECT_TRUE(v->controlWidget(control(v, "?Prompt:Buscar"))->isVisible()) << "the search's caption with it";
            EXPECT_EQ(qtview::testing::movedBetween(v, before, qtview::testing::clickPlaces(v)), "");
            picture(v, "clientes_derezo_brw_buscar");
        });
}

// What a case before leaves of the signed-in user reaches no later case.
TEST_F(StillLayout, AWindowIsCheckedAsIfNoCaseHadRunBeforeIt) {
    // As a case that signed in a user with every right.
    data::Record& user = core::SECUSUML.buffer();
    for (int i = 1; i <= user.fieldCount(); ++i)
        if (user.def().fields[std::size_t(i - 1)].type == data::FieldType::Byte) user.setInteger(i, 1);
    CopyUserRights();
    CopyUserOptions();
    checkWindow("Inventario_Fac_BrwA", "Inventario_Fac_BrwA");
}

INSTANTIATE_TEST_SUITE_P(Frame, WindowLayout, ::testing::ValuesIn(windowNames()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Frame, WindowLayout2x,
                         ::testing::Values("Login", "CambioFecha", "UpdateParameML", "Clientes_DEREZO_Frm",
                                           "Historia_paciente_Brw", "Inventario_Medico_Brw", "ShowCalendar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace clinora::shell
