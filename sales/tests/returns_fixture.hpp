#pragma once
// A station with customer invoice INV1 of C1 (two units of P1 at 100 with
// 16 % tax and one consultation S1 at 250, 482.00) on file, salesperson V1,
// and helpers that load a pending return of it, change its quantities and
// save it as the totals window would.
#include <gtest/gtest.h>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "sales/returns/returns.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::returns::testing {

// The return the test keys: the document its last `pending` gave back, under
// the control, party, warehouse, side and copies the globals hold (the test
// moves them as a window would), with the header in CPD:.
inline ReturnDraft& keyedReturn() {
    static ReturnDraft d;
    return d;
}
inline ReturnDraft windowReturn() {
    ReturnDraft d = keyedReturn();
    d.document = {saving::DocumentKind::InvoiceReturn, core::GLO.CONTROL.str(), core::GLO.CODIGO.str(),
                  core::GLO.CODALMENT.str()};
    d.side = core::GLO.TIPREG;
    d.copies = core::GLO.CANCOPIAS;
    d.header.copyFrom(core::CPDOCUML.buffer());
    return d;
}
// The pending lines of GLO:CONTROL.
inline PendingTotals pendingTotals() { return returns::pendingTotals(core::GLO.CONTROL.str()); }
inline void dropPending() { returns::dropPending(core::GLO.CONTROL.str()); }

// The windows over the return the test keyed, as the entry window hands it.
inline void MovimientoDevCompraVentas_Frm() { returns::MovimientoDevCompraVentas_Frm(windowReturn()); }
inline void TotalDev_ComprasVentas() { returns::TotalDev_ComprasVentas(windowReturn()); }
inline void TotalDev_COMPRAS() { returns::TotalDev_COMPRAS(windowReturn()); }
inline void TotalDevNE() { returns::TotalDevNE(windowReturn()); }
inline void TotalDevNE_COMPRAS() { returns::TotalDevNE_COMPRAS(windowReturn()); }

using namespace core;
using lines::testing::d;
using saving::testing::printed;

class ReturnStation : public saving::testing::SaleStation {
protected:
    static constexpr const FileHandle* kMore[] = {&SERIALES, &HISPRO, &TIPOSDEVOLUCION, &MOVPROD, &TIPOSTAR};
    void SetUp() override {
        SaleStation::SetUp();
        for (const FileHandle* h : kMore) ASSERT_EQ(h->access().Open(), data::Level::Benign) << h->decl().label;
        add(VENDEDORES, {{"CODVEN", "V1"},
                         {"NOMBRE", "Vera"},
                         {"PORVENSER", "5"},
                         {"PORCOBSER", "2"},
                         {"PORVENP1", "10"},
                         {"PORCOBP1", "4"},
                         {"PORVENP2", "10"},
                         {"PORCOBP2", "4"},
                         {"PORVENP3", "10"},
                         {"PORCOBP3", "4"}});
        add(PROCLIML, {{"TIPREG", "0"}, {"CODIGO", "PR1"}, {"NOMBRE", "Droguería Sur"}, {"MONTOCRE", "900"}});
        add(ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Principal"}});
        add(TIPOSDEVOLUCION, {{"CODDEV", "MAL"}, {"NOMBRE", "Mal estado"}});
        parameters({{"NRO_NC_DEV_VENTAS", "0"},
                    {"NRO_ND_DEV_COMPRAS", "7"},
                    {"NROINIDEV", "0"},
                    {"NROININC", "30"},
                    {"NROININD", "60"}});
        DCT.COMPRAVENTA = 0;
        GLO.TIPREG = 1;
        GLO.MOVIMIENTO = 3;
        DCT.DEVOLUCIONCOMPRA = "DEVC.FRM";
        DCT.DEVOLUCIONNEVENTAS = "DEVNE.FRM";
        DCT.DEVOLUCIONNECOMPRAS = "DEVNEC.FRM";
        DCT.NC = "NC.FRM";
        DCT.NDCXP = "NDCXP.FRM";
        DCT.RECIBONC = "RECNC.FRM";
        RGLO = ReturnGlobals{};
        keyedReturn() = ReturnDraft{};
    }
    void TearDown() override {
        setStepHook({});
        for (const FileHandle* h : kMore) h->access().Close();
        SaleStation::TearDown();
    }

    // A stored document of `party` with its two lines; `paid` of its 482 paid.
    static void source(const char* control, std::uint8_t tipreg, const char* party, const char* kind = "FAC",
                       const char* paid = "0") {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.CONTROLDOC = control;
        CPD.TIPREG = tipreg;
        CPD.CODIGO = party;
        CPD.TIPTRAN = kind;
        CPD.NUMREF = "000041";
        CPD.FECEMIS = rt::today();
        CPD.CODVEN = tipreg == 1 ? "V1" : "";
        CPD.CODALENT = tipreg == 1 ? "01" : "";
        CPD.CODALREC = tipreg == 1 ? "" : "01";
        CPD.MONTOBRU = rt::Value(d("450"));
        CPD.MONTOSUB = rt::Value(d("450"));
        CPD.MONTOIMP = rt::Value(d("32"));
        CPD.PORIMP = rt::Value(d("16"));
        CPD.MONTOTOT = rt::Value(d("482"));
        CPD.MONTOSAL = rt::Value(d("482") - d(paid));
        ASSERT_EQ(CPDOCUML.file().add(), 0);
        sourceLine(control, "0001", "P1", "2", "100", "16");
        sourceLine(control, "0002", "S1", "1", "250", "0");
    }
    // A stored invoice of customer C1 of `gross` before its tax and `total`
    // with it, all unpaid, without lines.
    static void invoiceHeader(const std::string& control, const std::string& number, const rt::Decimal& gross,
                              const rt::Decimal& total) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        CPD.CONTROLDOC = control;
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.TIPTRAN = "FAC";
        CPD.NUMREF = number;
        CPD.FECEMIS = rt::today();
        CPD.CODVEN = "V1";
        CPD.CODALENT = "01";
        CPD.MONTOBRU = rt::Value(gross);
        CPD.MONTOSUB = rt::Value(gross);
        CPD.MONTOTOT = rt::Value(total);
        CPD.MONTOSAL = rt::Value(total);
        ASSERT_EQ(CPDOCUML.file().add(), 0);
    }
    static void sourceLine(const char* control, const char* stamp, const char* product, const char* quantity,
                           const char* price, const char* rate) {
        DETMOVML.buffer().clear();
        DET.CONTROL = control;
        DET.FECHORA = std::string(control) + stamp;
        DET.CODPRO = product;
        DET.CANTIDAD = rt::Value(d(quantity));
        DET.PRECOSUNI = rt::Value(d(price));
        DET.COSTOPRO = rt::Value(d("80"));
        DET.TOTAL = rt::Value(d(quantity) * d(price));
        DET.IMPPOR = rt::Value(d(rate));
        DET.MONTOIMP = rt::Value((d(quantity) * d(price) * d(rate) / rt::Decimal(100)).round(2));
        DET.TIPINV = std::string(product) == "S1" ? 1 : 0;
        DET.PRECIO = 1;
        ASSERT_EQ(DETMOVML.file().add(), 0);
    }

    // The pending return `control` of the stored document `source`, its
    // globals set as the window sets them.
    static int pending(const char* control, const char* sourceControl, bool purchaseWindow = false) {
        CPDOCUML.buffer().clear();
        RGLO.NUMFACESP = sourceControl;
        EXPECT_EQ(readSource(sourceControl), 0);
        ReturnDraft& draft = keyedReturn();
        draft = ReturnDraft{};
        draft.side = GLO.TIPREG;
        draft.document.control = control;
        takeSource(draft, purchaseWindow);
        // CPD: stands for the window's header from here on.
        CPDOCUML.buffer().copyFrom(draft.header);
        GLO.CONTROL = control;
        GLO.CODIGO = draft.document.customer;
        GLO.CODALMENT = draft.document.warehouse;
        bool missing = false;
        return copySourceLines(draft, purchaseWindow, missing);
    }
    // The pending line of `product` set to `quantity`.
    static void returnOnly(const char* product, const char* quantity) {
        DETMOVML.buffer().clear();
        DET.CONTROL = GLO.CONTROL.str();
        ASSERT_EQ(DETMOVML.file().setKeyFrom(DET.KEYDET01), 0);
        while (DETMOVML.file().next() == 0 && DET.CONTROL.get() == GLO.CONTROL.str())
            if (DET.CODPRO.get() == product) {
                recomputeLine(d(quantity));
                ASSERT_EQ(DETMOVML.file().put(), 0);
                return;
            }
        ADD_FAILURE() << "no pending line of " << product;
    }
    // Saves the pending return as the totals window does: `refund` in cash,
    // the rest a note or (paid invoice) an advance.
    static int save(const char* refund = "0", bool advanceRest = false) {
        const PendingTotals t = pendingTotals();
        prepareHeader(CPD, t, t.tax);
        CPD.CODDEV = "MAL";
        DEV.CODDEV = "MAL";
        DEV.NOMBRE = "Mal estado";
        InvoiceReturn r;
        r.refund = d(refund);
        const rt::Decimal rest = CPD.MONTOTOT.get() - r.refund;
        (advanceRest ? r.advance : r.note) = rest;
        r.salesperson = "V1";
        CPD.MONTOPAG = rt::Value(r.refund);
        CPD.MONTOEFE = rt::Value(r.refund);
        CPD.MONTOSAL = rt::Value(r.note);
        r.draft = windowReturn();
        const core::SaveResult saved = saveInvoiceReturn(r);
        core::showFailure(saved);
        return saved.stored ? 0 : 1;
    }

    static rt::Decimal stockOf(const char* product) {
        INVENTML.access().Open();
        INVENTML.buffer().clear();
        INV.CODPRO = product;
        EXPECT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        const rt::Decimal stock = INV.EXISTENCIA.get();
        INVENTML.access().Close();
        return stock;
    }
    // The stored line `stamp` into ADE:.
    static void sourceLineRead(const std::string& stamp) {
        DETALIAS.buffer().clear();
        ADE.FECHORA = stamp;
        ADE.CODPRO = stamp.back() == '1' ? "P1" : "S1";
        DETALIAS.access().Open();
        EXPECT_EQ(DETALIAS.file().get(ADE.KEYDET05), 0);
        DETALIAS.access().Close();
    }
    static bool header(const char* control) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        GLO.CONTROL = control;
        return CPDOCUML.file().get(CPD.KEYCPD01) == 0;
    }
    static bool party(std::uint8_t tipreg, const char* code) {
        PROCLIML.buffer().clear();
        PRO.TIPREG = tipreg;
        PRO.CODIGO = code;
        return PROCLIML.file().get(PRO.KEYPRO01) == 0;
    }
};

}  // namespace clinora::sales::returns::testing
