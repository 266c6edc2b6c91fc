// The purchase line form, totals window and payment detail shown by the Qt
// view on the offscreen 1366x768 screen: each must pass the layout check, and
// its picture is saved for review.
#include <functional>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "platform/qtview/tests/window_shots.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/balance.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/entry/loading.hpp"
#include "purchases/lookups/lookups.hpp"
#include "purchases/reprint/reprint.hpp"
#include "purchases/tests/purchase_fixture.hpp"
#include "stock/products/products.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

// Opens each purchase window on the offscreen view with just enough globals and records to draw
// it, and has showChecked test and picture it under its procedure name. A test passes shows() a
// callback; shows() sets the same supplier, movement and header totals for every window, then runs
// the callback, which adds what its own window reads and opens it. Records and settings that must
// be on disk are written before shows(), because shows() clears the CPDOCUML buffer and the
// callback runs after that.
class PurchaseScreenshot : public PurchaseStation {
protected:
    void shows(const std::string& procedure, const std::function<void()>& run) {
        qtview::testing::showChecked(procedure, [&] {
            core::DataThread data;
            GLO.CODIGO = "S1";
            GLO.MOVIMIENTO = 1;
            GLO.TIPCOMPRA = 0;
            DCT.CONESPECIAL = 1;
            CPDOCUML.buffer().clear();
            LineTotals t;
            // The figures agree with each other: 160 is 16 percent of the base of 1000, and the
            // base is the whole gross, so no part of the purchase is untaxed.
            t.gross = d("1000");
            t.taxGeneral = d("160");
            t.baseGeneral = d("1000");
            completeHeader(CPD, t);
            run();
        });
        // Set to 1 for the window alone; tests that do not go through shows() must not inherit it.
        DCT.CONESPECIAL = 0;
    }
};

TEST_F(PurchaseScreenshot, TheTotalsWindow) {
    shows("TotalCompras", [] { TotalCompras(); });
}

TEST_F(PurchaseScreenshot, ThePaymentDetail) {
    shows("DetallePagoCompras", [] { DetallePagoCompras(); });
}

TEST_F(PurchaseScreenshot, TheSupplierBalance) {
    shows("Saldos", [] {
        const std::vector<OpenDocument> docs = {{"F-100", 100, 130, d("250"), '0'}, {"F-90", 50, 80, d("75.50"), '2'}};
        // The totals are set by hand to agree with the two rows: 250 goes to SALDOPORVENCER, while
        // 75.50 counts both in SALDOVENCIDO and in SALDOA60. A change to a row needs the same
        // change here.
        BGLO.SALDOPORVENCER = d("250");
        BGLO.SALDOVENCIDO = d("75.50");
        BGLO.SALDOA60 = d("75.50");
        Saldos(docs);
    });
}

TEST_F(PurchaseScreenshot, ThePriceChange) {
    shows("CambioPrecio", [] {
        DET.PRECOSUNI = rt::Value(d("7"));
        DET.CANTIDAD = rt::Value(d("10"));
        DET.PRECIO1 = rt::Value(d("12"));
        CambioPrecio();
    });
}

TEST_F(PurchaseScreenshot, TheLineForm) {
    shows("MovimientoCompras_Frm", [] {
        // Set just before the call, since the procedure takes no argument that says whether it
        // inserts, changes or selects.
        ui::GlobalRequest = ui::InsertRecord;
        MovimientoCompras_Frm();
    });
}

TEST_F(PurchaseScreenshot, TheImportData) {
    // With ASSERT a failed open ends the test here, so neither the window nor the Close at the end
    // runs on an unopened file.
    ASSERT_EQ(INVENTIM.access().Open(), data::Level::Benign);
    shows("DatosImportacion", [] {
        GLO.MONEDA = "Bs.";
        INVENTML.buffer().clear();
        INV.CODPRO = "A1";
        // The key is taken from the buffer, so CODPRO has to be set after the clear and before
        // this read.
        INVENTML.file().get(INV.KEYINV01);
        DETMOVML.buffer().clear();
        DET.CODPRO = "A1";
        DatosImportacion();
    });
    INVENTIM.access().Close();
}

TEST_F(PurchaseScreenshot, TheExtendedDescriptions) {
    ASSERT_EQ(AMPLIADA.access().Open(), data::Level::Benign);
    // Both windows start from the same line. It is rebuilt for each, so nothing the first leaves
    // in the two buffers reaches the second.
    auto line = [] {
        DETMOVML.buffer().clear();
        DET.CONTROL = "P1";
        DET.FECHORA = "P1L1";
        DET.DESCRIP1 = "Aspirina";
        AMPLIADA.buffer().clear();
    };
    shows("DescripcionAmpliadaCompras", [&] {
        line();
        DescripcionAmpliadaCompras();
    });
    shows("VerAmpliadaCompras", [&] {
        line();
        VerAmpliadaCompras();
    });
    AMPLIADA.access().Close();
}

TEST_F(PurchaseScreenshot, TheDocumentWindow) {
    // Written before the window opens, with the data path pointing to the fixture's own folder and
    // tax rates of 16, 8 and 0.
    writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=0\n");
    shows("Compras_Frm", [] { Compras_Frm(); });
}

TEST_F(PurchaseScreenshot, ThePriceRequestPicker) {
    put(CPDOCUML, [] {
        CPD.CONTROL = "REQ";
        CPD.TIPREG = 0;
        CPD.TIPTRAN = "SOL";
        CPD.NUMREF = "000007";
        CPD.NOMBRE = "Droguería Alfa";
        CPD.MONTOTOT = rt::Value(d("92.80"));
    });
    shows("SeleccSolicitudes", [] {
        GLO.TIPREG = 0;
        SeleccSolicitudes();
    });
}

TEST_F(PurchaseScreenshot, TheEarlierPurchases) {
    line("DOC", "L1", "A1", "2", "5");
    // line() is given no type, supplier or date, so the line is read back by its key and rewritten
    // with them.
    fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "DOC";
        DET.FECHORA = "L1";
    });
    DET.TIPTRAN = "FAC";
    DET.CODIGO = "S1";
    DET.FECEMIS = today_;
    ASSERT_EQ(DETMOVML.file().put(), 0);
    shows("Ver_ComprasAnteriores", [] {
        INVENTML.buffer().clear();
        INV.CODPRO = "A1";
        INV.DESCRIP1 = "Aspirina";
        Ver_ComprasAnteriores();
    });
}

TEST_F(PurchaseScreenshot, TheNewProductForm) {
    shows("UpdateInventarioCompra", [] {
        ui::GlobalRequest = ui::InsertRecord;
        stock::UpdateInventarioCompra();
    });
}

TEST_F(PurchaseScreenshot, TheReprintOfPurchases) {
    shows("ReimprimeCompras_Brw", [] { ReimprimeCompras_Brw(); });
}

TEST_F(PurchaseScreenshot, TheQuickProductLookup) {
    shows("SeleccInventarioComprasEstandar_RAPIDA", [] {
        ui::GlobalRequest = ui::SelectRecord;
        SeleccInventarioComprasEstandar_RAPIDA();
    });
}

TEST_F(PurchaseScreenshot, TheProductLookup) {
    shows("SeleccInventarioComprasEstandar", [] {
        ui::GlobalRequest = ui::SelectRecord;
        SeleccInventarioComprasEstandar();
    });
}

}  // namespace
}  // namespace clinora::purchases
