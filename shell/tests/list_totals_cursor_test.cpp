// The lists whose totals or counts read their whole view on each refresh:
// the user waits for that read, so the wait cursor is on while it runs (seen
// from inside it, by the file it reads) and off once it ended, also when a
// read failed on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "banks/banks.hpp"
#include "cash/cash.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/dictionary/files/tempvencidos.hpp"
#include "core/dictionary/files/tiposmoneda.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/info.hpp"
#include "core/startup/startup.hpp"
#include "payables/payables.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/refusal.hpp"
#include "platform/ui/window_manager.hpp"
#include "sales/bills/bills.hpp"
#include "sales/document/document.hpp"
#include "shell/src/frame_procedures.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/src/working_date.hpp"
#include "shell/tests/seed_station.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::shell {
namespace {

using ui::testing::ScriptDriver;

class ListTotalsCursor : public StartedStation {};

TEST_F(ListTotalsCursor, TheWholeViewIsReadUnderTheWaitCursor) {
    // A customer, and a supplier with an invoice to pay: stored with the
    // files left as the frame keeps them (open or not).
    const auto store = [](const core::FileHandle& h, const std::function<void()>& fill) {
        data::RecordFile& f = h.file();
        const bool opened = !f.isOpen();
        if (opened) {
            ASSERT_EQ(f.openOrCreate(), 0) << h.decl().label;
        }
        h.buffer().clear();
        fill();
        ASSERT_EQ(f.add(), 0) << h.decl().label;
        if (opened) f.close();
    };
    for (const auto& [kind, code] : {std::pair{1, "C1"}, std::pair{0, "P1"}})
        store(core::PROCLIML, [kind, code] {
            core::PRO.TIPREG = std::uint8_t(kind);
            core::PRO.CODIGO = code;
            core::PRO.NOMBRE = "Uno";
        });
    store(core::CPDOCUML, [] {
        core::CPD.TIPREG = 0;
        core::CPD.CONTROL = "CFAC1";
        core::CPD.CODIGO = "P1";
        core::CPD.TIPTRAN = "FAC";
        for (auto* a : {&core::CPD.MONTOTOT, &core::CPD.MONTOSAL}) *a = rt::Value(rt::Decimal::parse("100"));
    });
    // And an invoice of the customer's, issued today with one line, to return.
    store(core::CPDOCUML, [] {
        core::CPD.TIPREG = 1;
        core::CPD.CONTROL = "CFAC2";
        core::CPD.CONTROLDOC = "CFAC2";
        core::CPD.CODIGO = "C1";
        core::CPD.TIPTRAN = "FAC";
        core::CPD.NUMREF = "000041";
        core::CPD.FECEMIS = rt::today();
        for (auto* a : {&core::CPD.MONTOTOT, &core::CPD.MONTOSAL}) *a = rt::Value(rt::Decimal::parse("100"));
    });
    store(core::DETMOVML, [] {
        core::DET.CONTROL = "CFAC2";
        core::DET.FECHORA = "CFAC20001";
        core::DET.CODPRO = "P1";
        core::DET.CANTIDAD = rt::Value(rt::Decimal(1));
        for (auto* a : {&core::DET.PRECOSUNI, &core::DET.TOTAL}) *a = rt::Value(rt::Decimal::parse("100"));
    });
    using Steps = std::function<void(ScriptDriver&)>;
    const auto party = [](const char* code) {
        return [code](ScriptDriver& d) { d.type("?GLO:CODIGO", code).press(ui::key::TAB); };
    };
    const struct {
        const char* procedure;
        const core::FileHandle& reads;         // the file of the totals' pass
        std::function<void()> open = nullptr;  // else the frame's procedure of that name
        Steps before = nullptr;                // the windows that come first
        Steps within = nullptr;                // what makes the window read its totals
    } rows[] = {
        {"CuentasPorCobrar", core::CPDALIAS, nullptr, nullptr, party("C1")},
        {"CuentasporPagar", core::CPDOCUML, nullptr, nullptr, party("P1")},
        {"VerdetalleFac", core::DETMOVML, core::VerdetalleFac},
        {"VerSerialesfac", core::DETSERIALES, core::VerSerialesfac},
        {"VerSeriales", core::TEMPDETSERIALES, core::VerSeriales},
        {"VerComponentes", core::DETMOVML, core::VerComponentes},
        {"ConsultaInfoProPro", core::PROPRO, core::ConsultaInfoProPro},
        {"InfoEstadisticaProducto", core::HISPRO, core::InfoEstadisticaProducto},
        {"InfoConsultaMovProHisFechas", core::DETMOVML, core::InfoConsultaMovProHisFechas},
        {"CambioMoneda", core::TIPOSMONEDA, CambioMoneda},
        {"FacturacionconINFO_Form", core::DETALIAS,
         [] {
             // The customer, salesperson and warehouse are keyed, not the user's own.
             for (auto* keyed : {&core::DCT.ACTCLIENTE, &core::DCT.ACTVENDEDOR, &core::DCT.ACTDEPOSITO}) *keyed = 1;
             sales::document::FacturacionconINFO_Form();
             for (auto* keyed : {&core::DCT.ACTCLIENTE, &core::DCT.ACTVENDEDOR, &core::DCT.ACTDEPOSITO}) *keyed = 0;
         }},
        {"Giros_Win", core::TEMPGIROS, sales::bills::Giros_Win},
        {"Cargos_Brw", core::DETMOVML},
        {"Traslados", core::DETMOVML},
        {"VendeSerialesTRAS", core::TEMPDETSERIALES, stock::VendeSerialesTRAS},
        {"Cargo_Seriales", core::TEMPDETSERIALES, stock::Cargo_Seriales},  // the purchases' serials too
        {"Descargo_Seriales", core::TEMPDETSERIALES, stock::Descargo_Seriales},
        {"SeleccionarSeriales", core::SERIALES, stock::SeleccionarSeriales},
        {"Compras_Frm", core::DETMOVML},
        {"CuentasporPagar", core::CPDOCUML,  // its payment tab's list, for a user who may pay
         [] {
             core::DCT.ACTPAGCXP = 1;
             payables::CuentasporPagar();
             core::DCT.ACTPAGCXP = 0;
         },
         nullptr, [](ScriptDriver& d) { d.type("?GLO:CODIGO", "P1").press(ui::key::TAB).chooseTab("?TabPago"); }},
        {"Programador_de_Pagos", core::TEMPVENCIDOS, nullptr,
         [](ScriptDriver& d) { d.expectWindow("Pedir_Datos").accept("?OKBUTTON"); }},
        {"MovimientoCaja_Brw", core::CAJAM},
        {"MovBancoDepositos", core::CONBANCO, asNew(cash::MovBancoDepositos)},
        {"Bancos_Brw", core::BANCOS},
        {"MovBancos_Brw", core::MOVBANCO},
        {"VerMovBanco_Frm", core::CONBANCO, [] { banks::VerMovBanco_Frm(); }},
        {"FacturacionconCONSULTORIOS_Form", core::DETALIAS},
        {"DevolucionCompraVENTAS_Form", core::DETALIAS, nullptr, nullptr,  // once the invoice is copied in
         [](ScriptDriver& d) {
             d.press(ui::key::F3)
                 .expectWindow("SeleccFacturaCompraVentas")
                 .accept("?Select")
                 .answer(rt::BUTTON_YES)  // "Desea Ud. devolver la factura Nro. 000041"
                 .expectWindow("DevolucionCompraVENTAS_Form");
         }},
        {"ConsultaInventario", core::SERIALES},
        {"EstadisticaProducto", core::HISPRO},
        {"ConsultaMovProHis", core::DETMOVML},
        {"ConsultaVendedores", core::CPDOCUML},
        {"EstadisticasResumen", core::HISRESUMEN},
        {"ResumenOperaciones", core::BANCOS, nullptr, [](ScriptDriver& d) { d.answer(rt::BUTTON_YES); }},
    };
    for (const auto& r : rows) {
        std::function<void()> open = r.open;
        if (!open) {
            const FrameProcedure* run = FindFrameProcedure(r.procedure);
            ASSERT_NE(run, nullptr) << r.procedure;
            open = *run;
        }
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(std::string(r.procedure) + (fails ? ", a read fails" : ""));
            core::GLO.TIPREG = 1;
            core::GLO.MOVIMIENTO = 3;
            ScriptDriver d;
            bool readUnderCursor = false;
            // Reads the pass makes (the page's are not under the cursor); failing, each of them fails.
            ui::test::Refusal watch(r.reads.file(),
                                    {data::fileop::Next, data::fileop::Previous, data::fileop::GetByPosition}, [&] {
                                        readUnderCursor = readUnderCursor || d.busy();
                                        return fails && d.busy();
                                    });
            if (r.before) r.before(d);
            d.expectWindow(r.procedure);
            if (r.within) r.within(d);
            d.inspect([&](const auto&) { EXPECT_FALSE(d.busy()); }).close();
            open();
            EXPECT_TRUE(d.ok()) << d.account();
            EXPECT_TRUE(readUnderCursor);
            EXPECT_FALSE(d.busy());
        }
    }
}

}  // namespace
}  // namespace clinora::shell
