// The required-field mark: each window shows it beside the fields its user
// must (or is asked to) fill, on the field's own row, and beside no other.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "banks/banks.hpp"
#include "batch/batch.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/products/info/info.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/qtview/window_view.hpp"
#include "posting/posting.hpp"
#include "purchases/suppliers/suppliers.hpp"
#include "queries/queries.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "sales/bills/bills.hpp"
#include "sales/customers/customers.hpp"
#include "sales/people/people.hpp"
#include "sales/returns/returns.hpp"
#include "sales/totals/totals.hpp"
#include "scales/scales.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/clinic/masters.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/tests/frame_windows.hpp"
#include "shell/tests/seed_station.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/products.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::shell {
namespace {

using ui::testing::ScriptDriver;
using MarkedNames = std::set<std::string>;

// The controls the view draws a required mark beside: in the field's own
// row, after it, shown and hidden with it. A mark anywhere else counts as none.
MarkedNames markedBeside(const ui::WindowState& s) {
    // Qt needs its application object before the first widget is built.
    qtview::testing::application();
    // The view is built from the captured state alone, after the window itself has run. It is a
    // local without a parent, so its widgets go when the function returns, and the result holds
    // names instead of pointers.
    qtview::WindowView view(s, nullptr);
    const auto rows = view.findChildren<QBoxLayout*>();
    MarkedNames out;
    for (QLabel* mark : view.findChildren<QLabel*>("requiredMark")) {
        // Each mark carries the id of its control in the "markOf" property. An id that matches no
        // control, or a control without a widget, leaves field null and the mark is passed over
        // below.
        const ui::ControlState* c = s.control(mark->property("markOf").toInt());
        QWidget* field = c ? view.controlWidget(c->id) : nullptr;
        // The view is not shown here, so isVisible() would be false for every widget. isHidden()
        // still tells which ones were hidden on purpose, and a mark must agree with its field on
        // that.
        if (!field || mark->isHidden() != field->isHidden()) continue;
        // indexOf() gives -1 for a widget that is not in the layout, so the second comparison also
        // proves that the mark shares the field's row. With the field at 1, a mark at 2 counts;
        // one at 0, or in another row (-1), does not.
        for (QBoxLayout* row : rows)
            if (row->indexOf(field) >= 0 && row->indexOf(mark) > row->indexOf(field)) out.insert(c->name);
    }
    return out;
}

class RequiredMarks : public StartedStation {};

// Each row of the table opens one window by script, keeps a copy of its state and compares the
// marks drawn from it with the expected set. The sets must be equal, so an extra mark fails as
// surely as a missing one. Being sets, they let a row list its fields in any order.
TEST_F(RequiredMarks, EachWindowMarksTheFieldsItsUserMustFillAndNoOther) {
    // The sale, the bills and the draft are declared before the table because its lambdas capture
    // them by reference. They are used when a row's turn comes, not when the table is built.
    const sales::saving::Document sale{.control = "1", .customer = "00", .warehouse = "01"};
    std::vector<payables::Bill> bills(1);
    sales::returns::ReturnDraft draft;
    draft.document = sale;
    const MarkedNames movementHeader{"?CPD:NOMBRE"};
    // The defaults of the last two members let a row stop after its marks. A row without an opener
    // is opened by its procedure name, and an empty set states that the window shows no mark at
    // all.
    const struct {
        const char* procedure;
        MarkedNames marked;
        std::function<void()> open = nullptr;  // else the frame's procedure of that name
        bool toldFirst = false;                // a message, answered, before the window shows
    } rows[] = {
        {"Beneficiarios_Update", {"?BEN:NOMBRE"}, asNew(core::Beneficiarios_Update)},
        {"UpdateTabHeader", {"?HTA:CODORGH", "?HTA:DESCRIP"}, asNew(core::UpdateTabHeader)},
        {"UpdateTabDetalle", {"?DTA:CODORGD", "?DTA:DESCRIP"}, asNew(core::UpdateTabDetalle)},
        {"GruposUpd_FRM", {"?GRU:GRUPOINV"}, asNew(core::GruposUpd_FRM)},
        {"ArbolCategorias_FRM2",
         {"?DEP:CODIGO", "?DEP:NOMBRE"},
         [] {
             // This runs when the row is opened, not when the table is built, so the windows of
             // the rows above open before it is set.
             core::DCT.CAT1 = 1;  // the first level in use
             asNew(core::ArbolCategorias_FRM2)();
         }},
        {"Giros_Win",
         {"?GLO:NUMGIR", "?GLO:DESCRIPGIR", "?GLO:FECHA", "?GLO:DIASGIR", "?GLO:FECVEN", "?GLO:VENDEDOR",
          "?GLO:TOTALPAGO"},
         sales::bills::Giros_Win},
        {"UpdateGiros", {"?GIR:FECVENC", "?GIR:MONTOBRU"}, [&] { payables::UpdateGiros(bills, 0, 0); }},
        {"DetallePagoFAC",
         {"?CPD:NUMCHE", "?CPD:CODBANCO", "?CPD:NUMTAR", "?CPD:CODTAR"},
         [&] { sales::totals::DetallePagoFAC(sale); }},
        {"Updateproductos", {"?INV:CODPRO", "?INV:DESCRIP1"}, asNew(stock::Updateproductos)},
        {"Updateproductos_Medico", {"?INV:CODPRO", "?INV:DESCRIP1"}, asNew(stock::Updateproductos_Medico)},
        {"Servidores_Medicos_Frm",
         {"?SVD:CODSER", "?SVD:NOMBRE", "?SVD:ESPECIALIDAD_ME"},
         asNew(stock::Servidores_Medicos_Frm)},
        {"Servidores_Frm", {"?SVD:CODSER", "?SVD:NOMBRE", "?SVD:ESPECIALIDAD_ME"}, asNew(stock::Servidores_Frm)},
        {"Servidores_GYM_Frm", {"?SVD:CODSER", "?SVD:NOMBRE"}, asNew(stock::Servidores_GYM_Frm)},
        {"Servidores_Brw", {"?ASVD:CODSER", "?ASVD:NOMBRE", "?ASVD:DIRECC1", "?ASVD:NUMTEL"}, stock::Servidores_Brw},
        {"Traslados", {"?GLO:CODALMENT", "?GLO:CODALMREC", "?CPD:NOMBRE"}},
        {"Descargos_Brw", {"?GLO:DEPOSITO", "?CPD:NOMBRE"}},
        {"Cargos_Brw", {}},  // its person is asked for, not marked
        {"DatosSeriesCARDE_Frm", {"?LOC:SERIALINI", "?LOC:CANTIDAD"}, stock::DatosSeriesCARDE_Frm},
        {"totalfacCARDES_GYM", {"?CPD:FECEMIS"}, stock::totalfacCARDES_GYM},
        {"totalfacCARDES", {}, stock::totalfacCARDES, true},
        {"Compras_Frm", {"?GLO:CODIGO", "?CPD:CODRESPCOMP", "?GLO:CODALMREC"}},
        {"CuentasPorCobrar", {"?GLO:CODIGO"}},
        {"totalpagoCxPconNotaDebito",
         {"?LOC:FECHA", "?DCT:DES_OPERACIONES"},
         [] { openPayment(payables::totalpagoCxPconNotaDebito, "CND1"); }},
        {"X_totalpagoCxPconNotaDebitoANTERIOR", {"?DCT:DES_OPERACIONES", "?LOC:FECHA"}},
        {"UpdateBancos",
         {"?BAN:CODIGO", "?BAN:NOMBRE", "?BAN:CUENTA", "?BAN:CUENTACON", "?BAN:FECHACON", "?BAN:NOMBRECHE",
          "?BAN:NOMBRERPT", "?BAN:NOMBRERPTDEP", "?BAN:NOMBRERPTND", "?BAN:NOMBRERPTNC"},
         asNew(banks::UpdateBancos)},
        {"Conciliacion_Brw", {"?BAN:MESEDO", "?BAN:ANIOEDO", "?BAN:SALDOEDO"}},
        {"Vendedores_SER_Upd", {"?VEN:CODVEN", "?VEN:NOMBRE"}, asNew(care::Vendedores_SER_Upd)},
        {"Vendedores_New_Upd", {"?VEN:CODVEN", "?VEN:NOMBRE"}, asNew(sales::Vendedores_New_Upd)},
        {"Upd_CampoAdicional", {"?CAD:STRING01"}, asNew(sales::Upd_CampoAdicional)},
        {"Pidenuevocli", {"?GLO:NUEVOCODIGOCLI"}, sales::Pidenuevocli},
        {"Update_Citas", {"?CIT:FECHA", "?CIT:CODIGO", "?CIT:CODSER"}, asNew(Update_Citas)},
        {"Update_Anamnesis", {"?SERBA:DESCRIP1"}, asNew(Update_Anamnesis)},
        {"Terceros_referidores_Frm", {"?HDIR:RIFCLI", "?HDIR:DESCRIP"}, asNew(Terceros_referidores_Frm)},
        {"TotalDevNE", {"?CPD:CODDEV", "?CPD:FECEMIS"}, [&] { sales::returns::TotalDevNE(draft); }},
        {"TotalDev_ComprasVentas", {"?CPD:CODDEV"}, [&] { sales::returns::TotalDev_ComprasVentas(draft); }},
        {"TotalDev_COMPRAS", {"?CPD:CODDEV"}, [&] { sales::returns::TotalDev_COMPRAS(draft); }},
        {"Proveedores_Frm",
         {"?PRO:CODIGO", "?PRO:NOMBRE", "?PRO:DIRECC1", "?PRO:NUMTEL", "?PRO:RIF"},
         asNew(purchases::Proveedores_Frm)},
        {"Consulta_Factura", {"?GLO:TIPTRAN", "?GLO:NUMREF"}, queries::Consulta_Factura},
        {"Baremos_Frm", {}, asNew(scales::Baremos_Frm)},
        {"UpdateSERBaremosB", {"?BARB:CODIGO"}, asNew(scales::UpdateSERBaremosB)},
        {"UpdateSERBaremosC", {"?BARC:CODPRO"}, asNew(scales::UpdateSERBaremosC)},
        {"Update_Bremo_Nivel1", {"?SERBN1:CODIGO", "?SERBN1:NOMBRE"}, asNew(scales::Update_Bremo_Nivel1)},
        {"Update_Baremo_Nivel2", {"?SERBN2:GRUPOINV"}, asNew(scales::Update_Baremo_Nivel2)},
        {"AjusteImpuesto", {"?GLO:NEWIMP"}, batch::AjusteImpuesto},
        {"AjusteImpuestoServicios", {"?GLO:NEWIMP"}, batch::AjusteImpuestoServicios},
        {"SFecBanco",
         {"?GLO:FECHADESDE", "?GLO:FECHAHASTA", "?Desde", "?Hasta", "?GLO:TIPOS"},
         [] { reports::SFecBanco(); }},
        {"SFecBancoMes", {"?GLO:MES", "?AnioProceso", "?Desde", "?Hasta"}, [] { reports::SFecBancoMes(); }},
        {"SMesAnioBanco", {"?GLO:MES", "?AnioProceso", "?Desde", "?Hasta"}, [] { reports::SMesAnioBanco(); }},
        {"SProCli", {"?Desde", "?Hasta"}, [] { reports::SProCli(); }},
        {"SProCliFec", {}, [] { reports::SProCliFec(); }},
        {"SServidores", {"?Desde", "?Hasta"}, [] { reports::SServidores(); }},
        {"SServidoresFec", {}, [] { reports::SServidoresFec(); }},
        {"OpcionesConsolidar_New", {"?GLO:FECHADESDE", "?GLO:FECHAHASTA"}, posting::OPCIONESCONSOLIDAR_NEW},
        {"UpdateParaEstacion", {}},  // its formats are checked below
    };
    for (const auto& r : rows) {
        // The checks below are shared by every row; the trace puts the procedure's name into each
        // failure.
        SCOPED_TRACE(r.procedure);
        // Calling an empty std::function would throw, so a name that yields no opener stops the
        // test at the assertion that follows.
        const std::function<void()> open = openerOf(r.procedure, r.open);
        ASSERT_TRUE(open);
        // Set again for each row, so a window does not start from the value an earlier one left
        // there.
        core::GLO.TIPREG = 1;
        ui::WindowState shown;
        // The whole script must be laid down before open() is called, because the window is
        // answered while open() runs.
        ScriptDriver d;
        // Queued ahead of the window, since the message comes first. In this table the
        // totalfacCARDES row asks for it.
        if (r.toldFirst) d.answer(rt::BUTTON_OK);
        // The state is copied out because the marks are examined after the window has ended.
        d.expectWindow(r.procedure).inspect([&](const ui::testing::Screen& s) { shown = s.state(); });
        open();
        // If the expected window did not come up, shown still has its initial contents and the
        // names differ. This failure is not fatal: the driver's account is reported and the
        // remaining windows are still checked.
        if (shown.props.procedure != r.procedure) {
            ADD_FAILURE() << d.account();
            continue;
        }
        MarkedNames marked = markedBeside(shown);
        // The procedure is a plain C string, so it is wrapped in a string_view to compare the
        // characters and not the pointers.
        if (std::string_view(r.procedure) == "UpdateParaEstacion") {
            // Each format of a document kind (the entry before its "?Buscar:" button), nothing else.
            MarkedNames formats;
            // rfind with start 0 tests for a prefix. The prefix "?Buscar:" is 8 characters long,
            // so a button "?Buscar:X" stands for the entry "?DCT:X".
            for (const ui::ControlState& c : shown.controls)
                if (c.name.rfind("?Buscar:", 0) == 0) formats.insert("?DCT:" + c.name.substr(8));
            // Without this check a window with no such buttons and no marks would pass, as two
            // empty sets are equal.
            EXPECT_FALSE(formats.empty());
            EXPECT_EQ(marked, formats);
            continue;
        }
        EXPECT_EQ(marked, r.marked);
    }
}

}  // namespace
}  // namespace clinora::shell
