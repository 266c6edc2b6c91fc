// The purchase windows driven as a user would: an invoice keyed from the
// supplier to the posting, with a product line, a line with serials, the
// income tax withheld and a cheque; the header's refusals; a document left
// without posting.
#include <gtest/gtest.h>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "platform/ui/notice.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"
#include "reports/framework/output_choice.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class PurchaseWindows : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        fetch(CONCEPTOSRET, RET.KEYRET01, [] { RET.CODRET = "H1"; });
        RET.PNR_PORRETENCION = rt::Value(d("2"));
        RET.PNR_APLICAR = 0;
        ASSERT_EQ(CONCEPTOSRET.file().put(), 0);
        GLO.FECPRODES = rt::date(3, 1, 2026);
        GLO.FECPROHAS = rt::date(3, 31, 2026);
        GLO.COPIAS = 1;
        DCT.CONESPECIAL = 0;
    }
    // After the header (keyed by `header`), one line of A1 at `cost` with its
    // price change accepted, then Esc on to "Totalizar compra".
    static ScriptDriver& lineToTotals(ScriptDriver& d, const char* quantity, const char* cost) {
        keyProduct(d, "A1", "Aspirina").type("?DET:CANTIDAD", quantity).press(key::TAB).type("?DET:PRECOSUNI", cost);
        return costToTotals(d);
    }
};

// One unit of `code` keyed in the line form, on to what follows the quantity.
ScriptDriver& keyUnit(ScriptDriver& d, const char* code) {
    return d.type("?DET:CODPRO", code).press(key::TAB).type("?DET:CANTIDAD", "1").press(key::TAB);
}

// The header of S1's invoice F-200 keyed up to the list, whose first line form opens by itself.
ScriptDriver& keyHeader(ScriptDriver& d) {
    return d.type("?GLO:CODIGO", "S1")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?CPD:NOMBRE"), "Droguería Alfa");
            EXPECT_EQ(s.focusName(), "?CPD:CODRESPCOMP");
        })
        .type("?CPD:CODRESPCOMP", "V1")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:NOMRESPCOMP"), "Luis Compras"); })
        .type("?GLO:NUMCOMPRA", "F-200")
        .press(key::TAB)
        .type("?GLO:CODALMREC", "1")
        .press(key::TAB)
        .expectWindow("MovimientoCompras_Frm");
}

// The maker code typed in a line goes to its product with the posting.
TEST_F(PurchaseWindows, AnInvoiceIsKeyedTotalledAndPosted) {
    ScriptDriver s;
    keyProduct(keyHeader(s), "A1", "Aspirina")
        .type("?DET:CODFABRICANTE", "BAY-500")
        .type("?DET:CANTIDAD", "10")
        .press(key::TAB)
        .type("?DET:PRECOSUNI", "7")
        .press(key::TAB)
        .expectWindow("CambioPrecio")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?LOC:PROMEDIO"), "6.00");  // (10 x 5 + 10 x 7) / 20
        })
        .type("?DET:UTILPRECIO1", "60")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:PRECIO1"), "15.00"); })
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:TOTAL"), "70.00"); })
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .type("?DET:CODPRO", "S1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .expectWindow("Cargo_Seriales")
        .accept("?Insert")
        .type("?TDE:SERIAL", "X-1")
        .press(key::TAB)
        .type("?TDE:SERIAL", "X-2")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // the line is complete
        .accept("?Close")
        .expectWindow("MovimientoCompras_Frm")
        .type("?DET:PRECOSUNI", "100")
        .press(key::TAB)
        .expectWindow("CambioPrecio")
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .press(key::ESC)  // Esc in the code goes on to the totals
        .expectWindow("TotalCompras")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOBRU"), "270.00");
            EXPECT_EQ(sc.value("?CPD:MONTOIMP"), "43.20");
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "313.20");
        })
        .type("?LOC:CODRET_ISLR", "H1")
        .press(key::TAB)
        .focus("?LOC:BASEPARARET_ISLR")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?LOC:TOTALMONTORET_ISLR"), "5.40");
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "307.80");
        })
        .focus("?CPD:MONTOPAG")
        .press(key::TAB)
        .expectWindow("DetallePagoCompras")
        .type("?CPD:MONTOEFE", "0")
        .type("?CPD:MONTOCHE", "307.80")
        .press(key::TAB)  // the cheque's details come with its amount
        .type("?CPD:NUMCHE", "555")
        .type("?CPD:CODBANCO", "B1")
        .accept("?OK")
        .expectWindow("TotalCompras")
        .accept("?OK")
        .answer(rt::BUTTON_NO)  // income-tax receipt
        .answer(rt::BUTTON_NO)  // "Desea crear movimiento en bancos."
        .expectWindow("Compras_Frm")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?GLO:CODIGO"), "");  // the next document starts
            EXPECT_EQ(sc.focusName(), "?GLO:CODIGO");
        })
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(s, Compras_Frm));

    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.NUMREF.get(), "F-200");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("313.20"));
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("307.80"));
    EXPECT_EQ(CPD.NOMRESPCOMP.get(), "Luis Compras");
    ASSERT_TRUE(document("PAGxFAC"));
    EXPECT_EQ(CPD.MONTOCHE.get(), d("307.80"));
    EXPECT_EQ(CPD.NUMCHE.get(), "555");
    EXPECT_EQ(CPD.ACTBANCO, 1);
    ASSERT_TRUE(document("N/DxIMP"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("5.40"));
    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), d("20"));
    EXPECT_EQ(INV.COSTOPRO.get(), d("6"));
    EXPECT_EQ(INV.PRECIO1.get(), d("15"));
    EXPECT_EQ(INV.UTILPRECIO1.get(), d("60"));
    EXPECT_EQ(INV.CODFABRICANTE.get(), "BAY-500");
    EXPECT_EQ(count(SERIALES, [] { return SER.CODPRO.get() == "S1"; }), 2);
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Especiales:COMPRA.RPT"}));
}

// The header is the window's own: another window that reads other documents
// into CPD: while the purchase is keyed (the product sheet's movements do)
// leaves nothing of theirs on the stored invoice.
TEST_F(PurchaseWindows, TheHeaderIsTheWindowsWhateverAnotherWindowReadsIntoCPD) {
    const auto anotherDocument = [](const Screen&) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = "OTRA";
        CPD.NOMBRE = "Otro proveedor";
        CPD.RIF = "J-9";
        CPD.CODRESPCOMP = "V9";
        CPD.NOMRESPCOMP = "Otro responsable";
        CPD.CENTROCOSTO = "C9";
        CPD.NROCONTROLCOMPRA = "00-99";
        CPD.MONTODES = rt::Value(d("9"));
        CPD.MONTOPAG = rt::Value(d("1"));
    };
    ScriptDriver s;
    lineToTotals(keyHeader(s).inspect(anotherDocument), "10", "5")
        .inspect(anotherDocument)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOPAG"), "58.00"); })
        .accept("?OK")
        .expectWindow("Compras_Frm")
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(s, Compras_Frm));
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.NOMBRE.get(), "Droguería Alfa");
    EXPECT_EQ(CPD.CODRESPCOMP.get(), "V1");
    EXPECT_EQ(CPD.NOMRESPCOMP.get(), "Luis Compras");
    EXPECT_TRUE(rt::blank(CPD.CENTROCOSTO.get()));
    EXPECT_TRUE(rt::blank(CPD.NROCONTROLCOMPRA.get()));
    EXPECT_TRUE(CPD.MONTODES.get().isZero());
    EXPECT_EQ(CPD.MONTOTOT.get(), d("58"));
    EXPECT_TRUE(CPD.MONTOSAL.get().isZero());
}

// The voucher's "Condición" is GLO:TIPO: the saved invoice prints its own
// condition, never the one another window's print left (a sales return's
// reprint had left "CREDITO" on a purchase paid in cash).
TEST_F(PurchaseWindows, AnInvoicePrintsNoConditionLeftByAnotherWindow) {
    GLO.TIPO = "CREDITO";
    std::vector<std::string> conditions;
    const reports::ReportProcedureStandIn voucher("Formatos_Especiales", [&] { conditions.push_back(GLO.TIPO.str()); });
    ScriptDriver s;
    lineToTotals(keyHeader(s), "10", "5")
        .accept("?OK")
        .expectWindow("Compras_Frm")
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(s, Compras_Frm));
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(conditions, std::vector<std::string>{"CONTADO"});
}

// The formats read the condition and the observations from the globals: a
// stored order and a reprinted one print their own (none; the reprint's of
// the paid order, "CREDITO"), not what another window left meanwhile (its
// condition and its observation were printed on the order).
TEST_F(PurchaseWindows, AnOrderPrintsNoConditionNorObservationLeftByAnotherWindow) {
    put(TEMPULTDOCUMENTO, [] { ULT.CODDOC = 5; });
    std::vector<std::string> seen;
    const reports::ReportProcedureStandIn voucher("Formatos_Especiales", [&] {
        seen.push_back(std::string(rt::clip(GLO.TIPO.str())) + "|" + std::string(rt::clip(GLO.OBS1.str())));
    });
    const auto leaveAnother = [](const Screen&) {
        GLO.TIPO = "OTRO";
        GLO.OBS1 = "Venta 7";
    };
    GLO.MOVIMIENTO = 2;
    ScriptDriver s;
    keyLineToList(openLines(s), "A1", "1", "5")
        .inspect(leaveAnother)
        .press(key::ESC)
        .expectWindow("TotalCompras")
        .accept("?OK")
        .expectWindow("Compras_Frm")
        .inspect(leaveAnother)
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES);
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
    GLO.MOVIMIENTO = 1;
    ASSERT_TRUE(document("PED"));
    EXPECT_EQ(seen, (std::vector<std::string>{"|", "CREDITO|"}));
}

// A return's serials are listed as a discharge's; F2 there opens the
// serials in stock with the purchase's own words on "&Salir".
TEST_F(PurchaseWindows, AReturnsSerialPickerIsThePurchasesOwn) {
    GLO.MOVIMIENTO = 3;
    ScriptDriver s;
    s.expectWindow("Compras_Frm")
        .type("?GLO:CODIGO", "S1")
        .press(key::TAB)
        .type("?GLO:NUMCOMPRA", "D-1")
        .press(key::TAB)
        .type("?GLO:CODALMREC", "01")
        .press(key::TAB)
        .expectWindow("MovimientoCompras_Frm");
    keyUnit(s, "S1")
        .expectWindow("Descargo_Seriales")
        .focus("?Browse:1")
        .press(key::F2)
        .expectWindow("SeleccionarSeriales")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?Close").tip, "Salir de la ventana."); })
        .close()
        .expectWindow("Descargo_Seriales")
        .close()
        .expectWindow("MensajeSeriales_CARDES")  // no serial listed for the unit
        .close()
        .expectWindow("MovimientoCompras_Frm")
        .close();
    leave(s);
    EXPECT_TRUE(run(s, Compras_Frm));
    GLO.MOVIMIENTO = 1;
}

// An invoice's serials are listed as a charge's; "&Generar" there opens the
// run in the purchase's own words.
TEST_F(PurchaseWindows, AnInvoicesSerialRunIsThePurchasesOwn) {
    ScriptDriver s;
    keyUnit(keyHeader(s), "S1")
        .expectWindow("Cargo_Seriales")
        .accept("?Generar")
        .expectWindow("DatosSeries_Frm")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.control("?LOC:SERIALINI").tip, "Indique el serial incial.");
            EXPECT_EQ(sc.control("?LOC:CANTIDAD").tip,
                      "Indique la cantidad de seriales a generar a |partir del numero del serial inicial.");
        })
        .close()
        .expectWindow("Cargo_Seriales")
        .close()
        .expectWindow("MensajeSeriales_CARDES")  // no serial listed for the unit
        .close()
        .expectWindow("MovimientoCompras_Frm")
        .close();
    leave(s);
    EXPECT_TRUE(run(s, Compras_Frm));
}

// A stored invoice, an invoice put on hold and a stored order replace on the
// frame's status line what an earlier window stored there.
struct StatusCase {
    const char* name;
    int movimiento;
    bool hold;
    const char* tiptran;
    const char* what;
};

class StatusLine : public PurchaseWindows, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLine, AStoredDocumentTellsIt) {
    const StatusCase& c = GetParam();
    GLO.MOVIMIENTO = c.movimiento;
    ui::Notice("Cargo 000041 guardado");
    ScriptDriver s;
    if (c.hold) {
        keyProduct(keyHeader(s), "A1", "Aspirina").type("?DET:CANTIDAD", "10").press(key::TAB);
        costToNextLine(s.type("?DET:PRECOSUNI", "5"))
            .press(key::UP)
            .expectWindow("Compras_Frm")
            .accept("?Guardar")
            .answer(rt::BUTTON_YES);  // "Desea guardar como factura en espera."
    } else {
        if (c.movimiento == 1)
            lineToTotals(keyHeader(s), "10", "5");
        else
            keyUnit(openLines(s), "A1")
                .type("?DET:PRECOSUNI", "5")
                .press(key::TAB)
                .accept("?OK")
                .expectWindow("MovimientoCompras_Frm")
                .press(key::ESC)
                .expectWindow("TotalCompras");
        s.accept("?OK");
    }
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
    GLO.MOVIMIENTO = 1;
    ASSERT_TRUE(document(c.tiptran));
    EXPECT_EQ(ui::LastNotice(), c.what + std::string(rt::trim(CPD.NUMREF.get())) + " guardada");
}

INSTANTIATE_TEST_SUITE_P(Kinds, StatusLine,
                         ::testing::Values(StatusCase{"Invoice", 1, false, "FAC", "Compra "},
                                           StatusCase{"HeldInvoice", 1, true, "FACxESP", "Factura en espera "},
                                           StatusCase{"Order", 2, false, "PED", "Orden de compra "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The document is the window's own: what another window leaves in the
// shared globals meanwhile (the kind a purchase return's menu sets, a
// sale's customer and warehouse, the copies its totals window proposes)
// changes neither the kind, the supplier and the warehouse stored nor the
// copies printed (it was stored as a return, and printed no copy).
TEST_F(PurchaseWindows, AnInvoiceIsStoredAndPrintedAsItsWindowKeyedIt) {
    ASSERT_TRUE(stored("A1"));
    const rt::Decimal in01 = stock::warehouseStock("01"), in02 = stock::warehouseStock("02");
    GLO.USAOBSERVACOMPRAS = 1;
    ScriptDriver s;
    keyProduct(keyHeader(s), "A1", "Aspirina").type("?DET:CANTIDAD", "10").press(key::TAB).type("?DET:PRECOSUNI", "5");
    costToNextLine(s)
        .inspect([](const Screen&) {
            GLO.MOVIMIENTO = 3;
            GLO.CODIGO = "C9";
            GLO.CODALMREC = "02";
            BGLO.NUMCOMPRA = "OTRO";
        })
        .press(key::ESC)
        .expectWindow("TotalCompras")
        .type("?GLO:CANCOPIAS", "2")
        .accept("?OK")
        .expectWindow("Observaciones")
        .inspect([](const Screen&) { GLO.CANCOPIAS = 0; })
        .close()
        .expectWindow("Compras_Frm")
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(s, Compras_Frm));
    GLO.USAOBSERVACOMPRAS = 0;
    GLO.MOVIMIENTO = 1;
    EXPECT_FALSE(document("DEVxFAC"));
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.CODIGO.get(), "S1");
    EXPECT_EQ(CPD.NUMREF.get(), "F-200");
    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(stock::warehouseStock("01"), in01 + d("10"));  // into 01, as keyed
    EXPECT_EQ(stock::warehouseStock("02"), in02);
    EXPECT_EQ(printed(), (std::vector<std::string>(2, "Formatos_Especiales:COMPRA.RPT")));
}

// The header stored is the one the totals window accepted: the observations'
// window opened after it, reading another document's header into the
// thread's buffer as any window may, stores nothing of that document.
TEST_F(PurchaseWindows, TheStoredHeaderIsTheTotalsWindowsWhateverTheObservationsLeave) {
    GLO.USAOBSERVACOMPRAS = 1;
    ScriptDriver s;
    lineToTotals(keyHeader(s), "10", "5")
        .accept("?OK")
        .expectWindow("Observaciones")
        .inspect([](const Screen&) {
            CPDOCUML.buffer().clear();
            CPD.CONTROL = "OTRA";
            CPD.MONTOTOT = rt::Value(d("999"));
            CPD.FECEMIS = 1;
        })
        .close();
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
    GLO.USAOBSERVACOMPRAS = 0;
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.MONTOTOT.get().toString(2), "58.00");
    EXPECT_EQ(CPD.FECEMIS, DCT.FECHAPROCESO);
    EXPECT_EQ(CPD.NUMREF.get(), "F-200");
}

// A discount scales the bases the window's own lines gave, at their rates,
// though another purchase window completed its header meanwhile (its bases
// of 1000 at 12 % in buymod's shared copies: 900 at 12 % were stored).
TEST_F(PurchaseWindows, ADiscountScalesTheWindowsOwnBasesWhateverAnotherWindowLeaves) {
    ScriptDriver s;
    lineToTotals(keyHeader(s), "10", "5")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:BASEIMPONIBLEIVA"), "50.00");
            BGLO.TOTALBASEIMPONIBEDET = d("1000");
            BGLO.PORIMP = d("12");
        })
        .type("?LOC:MONTODES", "10%")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:BASEIMPONIBLEIVA"), "45.00"); })
        .accept("?OK");
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.BASEIMPONIBLEIVA.get().toString(2), "45.00");
    EXPECT_EQ(CPD.PORIMP.get().toString(2), "16.00");
    EXPECT_EQ(CPD.MONTOIMP.get().toString(2), "7.20");
    EXPECT_EQ(CPD.MONTOTOT.get().toString(2), "52.20");
}

// An invoice's payment detail offers the supplier's advances, though an
// order window (which takes none) opened meanwhile (none were offered).
TEST_F(PurchaseWindows, AnInvoicesPaymentOffersTheAdvancesWhateverAnotherWindowLeaves) {
    ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "S1";
    }));
    PRO.ANTICIPOS = rt::Value(d("30"));
    ASSERT_EQ(PROCLIML.file().put(), 0);
    ScriptDriver s;
    keyProduct(keyHeader(s), "A1", "Aspirina").type("?DET:CANTIDAD", "10").press(key::TAB).type("?DET:PRECOSUNI", "5");
    costToTotals(s)
        .inspect([](const Screen&) { GLO.MOVIMIENTO = 2; })
        .focus("?CPD:MONTOPAG")
        .press(key::TAB)
        .answer(rt::BUTTON_NO)  // the advances are not applied
        .expectWindow("DetallePagoCompras")
        .accept("?OK")
        .expectWindow("TotalCompras")
        .accept("?Cancel")
        .expectWindow("Compras_Frm");
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
    GLO.MOVIMIENTO = 1;
    ASSERT_FALSE(s.messages().empty());
    EXPECT_EQ(s.messages().front().text.rfind("El proveedor posee pagos anticipados", 0), 0u)
        << s.messages().front().text;
}

// The line form is handed the document's kind by its window, so an order's
// line asks no price change and is an order's though an invoice window
// opened meanwhile (it asked one).
TEST_F(PurchaseWindows, AnOrdersLineIsAnOrdersWhateverAnotherWindowLeaves) {
    GLO.MOVIMIENTO = 2;
    ScriptDriver s;
    s.expectWindow("Compras_Frm")
        .type("?GLO:CODIGO", "S1")
        .press(key::TAB)
        .type("?GLO:CODALMREC", "01")
        .inspect([](const Screen&) { GLO.MOVIMIENTO = 1; })
        .press(key::TAB)
        .expectWindow("MovimientoCompras_Frm");
    keyLineToList(s, "A1", "1", "5").inspect([](const Screen&) {
        EXPECT_EQ(count(DETMOVML, [] { return rt::clip(DET.TIPTRAN.get()) == "PED"; }), 1);
    });
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
    GLO.MOVIMIENTO = 1;
}

// A line is its window's document's: another window's document left in the
// globals as the line form opens, or while it is open (another kind,
// control, tax-exempt supplier, warehouse without stock, customers'
// register), moves neither its control nor its supplier, kind or warehouse
// (the line was stored as the exempt supplier's without its tax, or a
// return was checked against the other warehouse's stock).
TEST_F(PurchaseWindows, ALineIsWrittenUnderItsWindowsDocumentWhateverAnotherWindowLeaves) {
    put(PROCLIML, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "S2";
        PRO.NOMBRE = "Farmacia Exenta";
        PRO.TIPOCLI = "Exento";
    });
    const auto leaveAnother = [](const Screen&) {
        GLO.MOVIMIENTO = 2;
        GLO.TIPCOMPRA = 1;
        GLO.CONTROL = "OTRO";
        GLO.CODIGO = "S2";
        GLO.CODALMREC = "02";  // no Aspirinas there
        GLO.TIPREG = 1;
        BGLO.NUMCOMPRA = "X-9";
    };
    const struct {
        int movement;
        const char* type;
        bool priceChange;  // an invoice's line asks for its prices
    } cases[] = {{1, "FAC", true}, {3, "DEVxFAC", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        GLO.MOVIMIENTO = c.movement;
        ScriptDriver s;
        s.expectWindow("Compras_Frm").type("?GLO:CODIGO", "S1").press(key::TAB);
        if (c.movement == 1) s.type("?CPD:CODRESPCOMP", "V1").press(key::TAB);
        s.type("?GLO:NUMCOMPRA", "D-1")
            .press(key::TAB)
            .type("?GLO:CODALMREC", "01")
            .inspect(leaveAnother)
            .press(key::TAB)
            .expectWindow("MovimientoCompras_Frm")
            .inspect(leaveAnother);
        keyUnit(s, "A1").type("?DET:PRECOSUNI", "5").press(key::TAB);
        if (c.priceChange) s.expectWindow("CambioPrecio").accept("?OK");
        s.expectWindow("MovimientoCompras_Frm")
            .accept("?OK")
            .expectWindow("MovimientoCompras_Frm")
            .press(key::UP)
            .expectWindow("Compras_Frm")
            .inspect([&](const Screen& sc) {
                EXPECT_EQ(sc.control("?Browse:1").rows.size(), 1u);
                // The one pending line, left in DET: as it was read.
                ASSERT_EQ(count(DETMOVML), 1);
                EXPECT_NE(rt::clip(DET.CONTROL.get()), "OTRO");
                EXPECT_FALSE(rt::clip(DET.CONTROL.get()).empty());
                EXPECT_EQ(rt::clip(DET.CODIGO.get()), "S1");
                EXPECT_EQ(rt::clip(DET.CODALREC.get()), "01");
                EXPECT_EQ(rt::clip(DET.TIPTRAN.get()), c.type);
                EXPECT_EQ(DET.TIPREG, 0);
                EXPECT_EQ(DET.MONTOIMP.get(), d("0.80"));  // S1's 16 %, not the exempt supplier's none
            });
        leave(s);
        ASSERT_TRUE(run(s, Compras_Frm));
        EXPECT_EQ(s.messages().size(), 1u);  // only leaving's question
    }
    GLO.MOVIMIENTO = 1;
    GLO.TIPCOMPRA = 0;
    GLO.TIPREG = 0;
}

// A sales window open beside keeps its price level in GLO:PRECIO and its
// document in GLO:CONTROL: starting a purchase and choosing its supplier (of
// another level) leave the level, the serials viewer leaves the control (the
// sales lines were priced at the supplier's level, or at none once a new
// purchase started).
TEST_F(PurchaseWindows, AnotherWindowsPriceLevelAndControlAreLeftAsTheyWere) {
    fetch(PROCLIML, PRO.KEYPRO01, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "S1";
    });
    PRO.PRECIO = 3;
    ASSERT_EQ(PROCLIML.file().put(), 0);
    GLO.PRECIO = 2;
    GLO.MOVIMIENTO = 2;
    const auto level = [](const Screen&) { EXPECT_EQ(GLO.PRECIO, 2); };
    ScriptDriver s;
    s.expectWindow("Compras_Frm").inspect(level);
    keyLineToList(openLines(s), "A1", "1", "5")
        .inspect(level)
        .inspect([](const Screen&) { GLO.CONTROL = "VENTA"; })
        .focus("?Browse:1")
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:8")
        .expectWindow("VerSeriales")
        .close()
        .expectWindow("Compras_Frm")
        .inspect([](const Screen&) { EXPECT_EQ(rt::clip(GLO.CONTROL.str()), "VENTA"); });
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
    EXPECT_EQ(GLO.PRECIO, 2);
    GLO.MOVIMIENTO = 1;
    GLO.PRECIO = 0;
    GLO.CONTROL = "";
}

// A supplier added from the code ("[Insertar] para agregar uno nuevo") is
// the document's: the form answers its code, which the window takes (it
// kept the code typed before, empty here, and went back to the code).
TEST_F(PurchaseWindows, ASupplierAddedFromTheCodeIsTheDocuments) {
    putPlaceholderRegions();
    ScriptDriver s;
    s.expectWindow("Compras_Frm")
        .focus("?GLO:CODIGO")
        .press(key::INSERT)
        .expectWindow("Proveedores_Frm")
        .type("?PRO:CODIGO", "S7")
        .press(key::TAB)
        .type("?PRO:NOMBRE", "Gamma")
        .type("?PRO:DIRECC1", "Calle 1")
        .type("?PRO:NUMTEL", "555")
        .type("?PRO:RIF", "J-7")
        .accept("?OK")
        .expectWindow("Compras_Frm")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?GLO:CODIGO"), "S7");
            EXPECT_EQ(sc.value("?CPD:NOMBRE"), "Gamma");
            EXPECT_EQ(sc.focusName(), "?GLO:NUMCOMPRA");
        });
    leave(s);
    ASSERT_TRUE(run(s, Compras_Frm));
}

// Behind the output choice of the voucher the totals window still shows what
// was totalled and paid: the posting reuses the header's buffer, and the
// stored invoice keeps its payment in another field (it showed "Pago" 0.00)
// and its total before the withholdings.
struct ShownCase {
    const char* quantity;
    const char* withholding;  // income-tax concept, "" for none
    const char* total;        // "Total a pagar" and "Pago"
    const char* stored;       // the invoice's total
};

class TotalsBehindTheChoice : public PurchaseWindows, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(TotalsBehindTheChoice, ShowTheDocumentAsAccepted) {
    const ShownCase& c = GetParam();
    ScriptDriver s;
    ui::WindowState behind;
    const reports::ReportProcedureStandIn voucher("Formatos_Especiales", [&] {
        reports::OutputChoice choice;
        reports::ChooseOutputTarget("Formatos_Especiales", nullptr, true, choice);
        behind = s.lastState("TotalCompras");
    });
    lineToTotals(keyHeader(s), c.quantity, "5");
    if (*c.withholding) s.type("?LOC:CODRET_ISLR", c.withholding).press(key::TAB).focus("?LOC:BASEPARARET_ISLR");
    s.inspect([&](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOPAG"), c.total); })
        .accept("?OK")
        .expectWindow("PluginChoiceWindow")
        .accept("?Cancel");
    if (*c.withholding) s.answer(rt::BUTTON_NO);  // income-tax receipt
    s.expectWindow("Compras_Frm").accept("?Salir").answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(s, Compras_Frm));
    const Screen shown(behind);
    EXPECT_EQ(shown.value("?CPD:MONTOTOT"), c.total);
    EXPECT_EQ(shown.value("?CPD:MONTOPAG"), c.total);
    EXPECT_EQ(shown.value("?CPD:MONTOSAL"), "0.00");
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d(c.stored));
    EXPECT_EQ(CPD.MONTOPAGF.get(), d(c.total));
}

INSTANTIATE_TEST_SUITE_P(Invoices, TotalsBehindTheChoice,
                         ::testing::Values(ShownCase{"4", "", "23.20", "23.20"},
                                           ShownCase{"10", "H1", "57.00", "58.00"}));

// A negative part of the payment would let the cheque exceed the debt (cash
// -100 and a cheque of 1,260 for 1,160): it is refused where it is typed.
TEST_F(PurchaseWindows, ANegativePaymentPartIsRefused) {
    GLO.TIPREG = 0;
    GLO.CODIGO = "S1";
    CPDOCUML.buffer().clear();
    CPD.MONTOPAG = rt::Value(d("1160"));
    CPD.MONTOEFE = rt::Value(d("1160"));
    BGLO.GRABO1 = 0;
    ScriptDriver s;
    s.expectWindow("DetallePagoCompras")
        .type("?CPD:MONTOEFE", "-100")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
            EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "0.00");
        })
        .type("?CPD:MONTOCHE", "1260")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .press(key::ESC)  // back to the cash, and out of the window
        .press(key::ESC);
    ASSERT_TRUE(run(s, DetallePagoCompras));
    ASSERT_EQ(s.messages().size(), 2u);
    EXPECT_EQ(s.messages()[0].text, "El monto indicado no puede ser negativo.");
    EXPECT_EQ(s.messages()[1].text, "Monto en cheque no pede ser mayor que el saldo del pago.");
    EXPECT_EQ(BGLO.GRABO1, 0);
}

TEST_F(PurchaseWindows, ADuplicateNumberOfTheSupplierIsRefusedAndALeftDocumentLeavesNothing) {
    put(CPDOCUML, [] {
        CPD.CONTROL = "OLD";
        CPD.TIPREG = 0;
        CPD.CODIGO = "S1";
        CPD.TIPTRAN = "FAC";
        CPD.NUMREF = "F-1";
    });
    ScriptDriver d;
    d.type("?GLO:CODIGO", "S1")
        .press(key::TAB)
        .type("?CPD:CODRESPCOMP", "V1")
        .press(key::TAB)
        .type("?GLO:NUMCOMPRA", "F-1")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:NUMCOMPRA"), "");
            EXPECT_EQ(s.focusName(), "?GLO:NUMCOMPRA");
        })
        .type("?GLO:NUMCOMPRA", "F-2")
        .press(key::TAB)
        .type("?GLO:CODALMREC", "01")
        .press(key::TAB)
        .expectWindow("MovimientoCompras_Frm")
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .press(key::TAB)
        .expectWindow("CambioPrecio")
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .press(key::UP)  // out of the line form, back in the list
        .expectWindow("Compras_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:CONTADOR"), "1"); })
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(d, Compras_Frm));
    EXPECT_EQ(d.messages().at(0).text, "Nro. de documento ya existe.");
    EXPECT_EQ(count(DETMOVML), 0);  // the pending line went with the document
    EXPECT_EQ(count(CPDOCUML), 1);
}

TEST_F(PurchaseWindows, AnOrderShowsItsCounterAndTheLastOrderIsReprinted) {
    put(TEMPULTDOCUMENTO, [] { ULT.CODDOC = 5; });
    line("O1", "O1L1", "A1", "2", "7");
    header("14", "2.24", "0", "0", "0");
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(input(Kind::Order, "O1"))).saved.code, 0) << r.saved.failure;
    GLO.MOVIMIENTO = 2;
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
         EXPECT_EQ(sc.value("?GLO:NUMCOMPRA"), "000043");
         EXPECT_FALSE(sc.control("?GLO:NUMCOMPRA").enabled);
         EXPECT_FALSE(sc.shown("?CPD:CODRESPCOMP"));
     })
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES)
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(s, Compras_Frm));
    EXPECT_EQ(s.messages().at(0).text, "¿ Desea Ud. Imprimir la última orden de compra emitida ?");
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Especiales:ODC.RPT"}));
}

}  // namespace
}  // namespace clinora::purchases

namespace clinora::purchases {
namespace {

// The window's other buttons: the product browse, and the day's purchases
// from the supplier code.
TEST_F(PurchaseWindows, TheOtherButtonsOpenTheirWindowsAndComeBack) {
    put(core::DEPARTML, [] {
        core::DEP.CODIGO = "D1";
        core::DEP.NOMBRE = "Medicinas";
    });
    ScriptDriver d;
    d.accept("?Inventario")
        .expectWindow("Inventario_Fac_Brw_Comp")
        .inspect([](const Screen& s) { EXPECT_EQ(s.state().props.title, "Productos"); })
        .close()
        .expectWindow("Compras_Frm")
        .focus("?GLO:CODIGO")
        .press(key::F7)
        .expectWindow("ResumenDiario")
        .close()
        .expectWindow("Compras_Frm")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:CODIGO");  // no supplier yet
            EXPECT_TRUE(s.control("?ResumenMes").visible);
        })
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(d, Compras_Frm));
}

// A cheque on a bank that is not there, or on one the company keeps for
// outside use only, is refused with the bank code emptied and nothing accepted.
TEST_F(PurchaseWindows, AChequeOnlyGoesOnTheCompanysOwnBanks) {
    put(BANCOS, [] {
        BAN.CODIGO = "B2";
        BAN.NOMBRE = "Banco Ajeno";
        BAN.BANCOINTERNO = 1;
    });
    const struct {
        const char* bank;
        bool lookup;  // a code not on file opens the list of the company's banks first
        const char* message;
    } cases[] = {
        {"B9", true, "El banco indicado no existe."},
        {"B2", false, "Ud. no posee cuentas en el banco indicado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        CPDOCUML.buffer().clear();
        CPD.TIPREG = 0;
        CPD.CODIGO = "S1";
        CPD.MONTOPAG = rt::Value(d("50"));
        BGLO.GRABO1 = 0;
        ScriptDriver s;
        s.type("?CPD:MONTOEFE", "0")
            .type("?CPD:MONTOCHE", "50")
            .press(key::TAB)
            .type("?CPD:NUMCHE", "77")
            .type("?CPD:CODBANCO", c.bank)
            .accept("?OK");
        if (c.lookup) s.expectWindow("SeleccBancoInterno").close().accept("?OK");
        s.answer(rt::BUTTON_OK)
            .inspect([](const Screen& sc) {
                EXPECT_EQ(sc.value("?CPD:CODBANCO"), "");
                EXPECT_EQ(sc.focusName(), "?CPD:CODBANCO");
            })
            .accept("?Cancel");
        ASSERT_TRUE(run(s, DetallePagoCompras));
        ASSERT_FALSE(s.messages().empty());
        EXPECT_EQ(s.messages().back().text, c.message);
        EXPECT_EQ(s.messages().back().title, "Mensaje de Advertencia");
        EXPECT_EQ(BGLO.GRABO1, 0);
        EXPECT_EQ(CPD.CODBANCO.get(), "");
    }
}

}  // namespace
}  // namespace clinora::purchases

namespace clinora::purchases {
namespace {

// A global discount lowers the amount paid the totals window proposes; the
// means stored with the invoice and its payment add up to that amount
// however "&Aceptar" is reached: clicked at once, with the focus still in
// "Pago", through "Detalle pago", or after stepping back from "Pago".
enum class Way { Click, FromPago, Detail, BackFromPago };
class PaymentAfterDiscount : public PurchaseWindows, public ::testing::WithParamInterface<Way> {};

TEST_P(PaymentAfterDiscount, TheMeansStoredAddUpToTheAmountPaid) {
    ScriptDriver s;
    lineToTotals(keyHeader(s), "1", "100.44")
        .type("?LOC:MONTODES", "0.41")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOPAG"), "116.03"); });
    switch (GetParam()) {
    case Way::Click: break;
    case Way::FromPago:  // "&Aceptar" leaves "Pago" forwards: its detail first
        s.focus("?CPD:MONTOPAG").accept("?OK").expectWindow("DetallePagoCompras").accept("?OK");
        break;
    case Way::Detail: s.focus("?CPD:MONTOPAG").press(key::TAB).expectWindow("DetallePagoCompras").accept("?OK"); break;
    case Way::BackFromPago: s.focus("?CPD:MONTOPAG").press(key::UP); break;
    }
    s.expectWindow("TotalCompras").accept("?OK").expectWindow("Compras_Frm").accept("?Salir").answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(s, Compras_Frm));
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.MONTOTOT.get().toString(2), "116.03");
    EXPECT_EQ(CPD.MONTOPAGF.get().toString(2), "116.03");
    EXPECT_EQ(CPD.MONTOEFE.get().toString(2), "116.03");
    ASSERT_TRUE(document("PAGxFAC"));
    EXPECT_EQ(CPD.MONTOTOT.get().toString(2), "116.03");
    EXPECT_EQ(CPD.MONTOEFE.get().toString(2), "116.03");
}

INSTANTIATE_TEST_SUITE_P(Ways, PaymentAfterDiscount,
                         ::testing::Values(Way::Click, Way::FromPago, Way::Detail, Way::BackFromPago));

}  // namespace
}  // namespace clinora::purchases
