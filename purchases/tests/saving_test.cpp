// The purchase posting: an invoice with product and serial lines, a
// withholding and a cheque payment stored with its stock, costs, payables and
// bank movement; the other kinds' numbers and stock; consumption of the
// documents loaded; and failures at any step that leave nothing behind.
#include <gtest/gtest.h>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "platform/ui/testing/refusal.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/loading.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

// The counterpart line of a bank movement typed through its line form.
ScriptDriver& balanceWith(ScriptDriver& d, const char* account) {
    return d.type("?CON:CUENTACON", account).press(key::TAB).accept("?OK").accept("?Cancel");
}

class Posting : public PurchaseStation {
protected:
    // Invoice P1: ten A1 at 7.00 and two monitors at 100.00 with their serials,
    // 16 % tax, 75 % of it withheld, 2 % income tax, all paid by cheque.
    PurchaseInput keyedInvoice() {
        line("P1", "L1", "A1", "10", "7");
        line("P1", "L2", "S1", "2", "100");
        pendingSerial("P1", "L2", "S1", "X-1");
        pendingSerial("P1", "L2", "S1", "X-2");
        header("270", "43.20", "32.40", "5.40", "275.40");
        CPD.MONTOCHE = rt::Value(d("275.40"));
        CPD.NUMCHE = "123456";
        CPD.CODBANCO = "B1";
        return input(Kind::Invoice, "P1", "5.40");
    }
    static bool read(const std::string& tiptran) { return document(tiptran); }
};

TEST_F(Posting, AnInvoiceStoresStockCostsPayablesAndWithholdings) {
    PurchaseInput in = keyedInvoice();
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;

    ASSERT_TRUE(read("FAC"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("313.20"));  // the total before the withholdings
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("275.40"));
    EXPECT_TRUE(CPD.MONTOPAG.get().isZero());
    EXPECT_EQ(CPD.TOTCONTADOR, 2);
    EXPECT_EQ(CPD.MONTOCOS.get(), d("270"));
    EXPECT_EQ(CPD.NUMREF.get(), "F-100");
    EXPECT_EQ(CPD.DESCRIP1.get(), "Factura Compra F-100");
    EXPECT_EQ(CPD.NOMBRE.get(), "Droguería Alfa");
    EXPECT_EQ(CPD.CONTROLCH.get(), r.chequeControl);

    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), d("20"));
    EXPECT_EQ(INV.COSTOPRO.get(), d("6"));  // (10 x 5 + 10 x 7) / 20
    EXPECT_EQ(INV.COSTOACT.get(), d("7"));
    EXPECT_EQ(INV.COSTOANT.get(), d("6"));
    EXPECT_EQ(INV.PRECIO1.get(), d("12"));
    EXPECT_EQ(INV.CODIGOPROV.get(), "S1");
    ASSERT_TRUE(stored("K1"));
    EXPECT_EQ(INV.COSTOPRO.get(), d("12"));  // the kit follows its component
    ASSERT_TRUE(stored("S1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), d("2"));
    EXPECT_EQ(INV.COSTOPRO.get(), d("100"));  // no stock before: the purchase cost
    EXPECT_EQ(count(SERIALES, [] { return SER.CODIGO.get() == "01" && SER.CODPRO.get() == "S1"; }), 2);
    EXPECT_EQ(count(DETSERIALES, [] { return DES.CONTROL.get() == "P1" && DES.NUMREF.get() == "F-100"; }), 2);
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
    ASSERT_TRUE(fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "P1";
        DET.FECHORA = "L1";
    }));
    EXPECT_EQ(DET.TIPTRAN.get(), "FAC");
    EXPECT_EQ(DET.COSTOPRO.get(), d("5"));  // the costs before this purchase
    EXPECT_EQ(DET.COSTOACT.get(), d("6"));
    EXPECT_EQ(DET.CODALREC.get(), "01");
    ASSERT_TRUE(fetch(MOVPROD, MPRD.KEY_MPRD01, [] {
        MPRD.CODPRO = "A1";
        MPRD.TIPINV = 0;
    }));
    EXPECT_EQ(MPRD.NUMULTCOMPRA.get(), "F-100");

    ASSERT_TRUE(read("PAGxFAC"));
    EXPECT_EQ(CPD.NUMDOC.get(), "000042");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("275.40"));
    EXPECT_EQ(CPD.MONTOCHE.get(), d("275.40"));
    EXPECT_EQ(CPD.NUMCHE.get(), "123456");
    EXPECT_EQ(CPD.ACTBANCO, 1);  // the bank movement is still to come
    EXPECT_EQ(CPD.CONTADOR, 2);
    EXPECT_EQ(CPD.CONTROLDOC.get(), "P1");
    EXPECT_EQ(CPD.CONTROL.get(), r.paymentControl);
    ASSERT_TRUE(read("N/DxIMP"));
    EXPECT_EQ(CPD.NUMDOC.get(), "000012");  // the concept's own counter
    EXPECT_EQ(CPD.MONTOTOT.get(), d("5.40"));
    EXPECT_EQ(CPD.MARCA, 1);
    ASSERT_TRUE(read("N/DxRET"));
    EXPECT_EQ(CPD.NUMDOC.get(), "000007");
    EXPECT_EQ(CPD.NROCOMRET.get(), "7");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("32.40"));
    EXPECT_EQ(CPD.CONTADOR, 5);
    EXPECT_EQ(parameter("NROPAGOCXP"), 43);
    EXPECT_EQ(parameter("NRORETIMP"), 8);
    EXPECT_EQ(parameter("NRORETIMPISLR"), 300);
    ASSERT_TRUE(fetch(CONCEPTOSRET, RET.KEYRET01, [] { RET.CODRET = "H1"; }));
    EXPECT_EQ(RET.PROXIMOCORRELATIVO, 13);

    ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "S1";
    }));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("1313.20"));
    EXPECT_EQ(PRO.MONTODEB.get(), d("707.80"));  // paid and the VAT withheld
}

// The month's statistics are the invoice's supplier's, whatever party
// another window left in the shared globals (a sale's customer), and the
// posting leaves that window's party as it was.
TEST_F(Posting, TheStatisticsAreTheSuppliersWhateverAnotherWindowLeaves) {
    GLO.TIPREG = 1;
    GLO.CODIGO = "C9";
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(keyedInvoice())).saved.code, 0) << r.saved.failure;
    EXPECT_EQ(GLO.TIPREG, 1);
    EXPECT_EQ(GLO.CODIGO.str(), "C9");
    EXPECT_EQ(count(HISPROCLI), 1);
    EXPECT_EQ(count(HISPROCLI,
                    [] { return HPC.TIPREG == 0 && HPC.CODIGO.get() == "S1" && HPC.IMPUESTO.get() == d("43.20"); }),
              1);
    EXPECT_EQ(count(HISRESUMEN, [] { return HRE.TIPREG == 0; }), 1);
    EXPECT_EQ(count(HISPRO, [] { return HPR.CODPRO.get() == "A1" && HPR.CANCOMPRA.get() == d("10"); }), 1);
}

// A global discount of 2 % on lines at 8 % and 16 %: the unit cost keeps
// the field's two decimals (100 x 0.93 becomes 0.91), but each line's total
// and tax are its share of the discounted base, so the lines add up to the
// header's bases and taxes and to the document's cost. The second invoice's
// two small lines each round up: the last of them gives the cent back, and
// so at the general rate on the fourth invoice. The
// kind of customer a sales window left (an exempt one) takes no tax off the
// lines: they were stored without their taxes.
TEST_F(Posting, AGlobalDiscountLeavesTheLinesAddingUpToTheHeader) {
    struct Line {
        const char *stamp, *quantity, *cost, *rate;
        const char *unit, *total, *tax;  // as stored
    };
    const struct {
        const char *control, *gross, *discount, *base8, *tax8, *base16, *tax16;
        std::vector<Line> lines;
        const char* customerKind = "";  // GLO:TIPOCLI as another window left it
    } cases[] = {
        {"F1001",
         "193",
         "3.86",
         "91.14",
         "7.29",
         "98",
         "15.68",
         {{"L1", "100", "0.93", "8", "0.91", "91.14", "7.29"}, {"L2", "10", "10", "16", "9.80", "98.00", "15.68"}}},
        {"F1002",
         "193.50",
         "3.87",
         "91.63",
         "7.33",
         "98",
         "15.68",
         {{"L1", "100", "0.93", "8", "0.91", "91.14", "7.29"},
          {"L2", "10", "10", "16", "9.80", "98.00", "15.68"},
          {"L3", "1", "0.25", "8", "0.25", "0.25", "0.02"},
          {"L4", "1", "0.25", "8", "0.25", "0.24", "0.02"}}},
        {"F1004",
         "100.50",
         "2.01",
         "0",
         "0",
         "98.49",
         "15.76",
         {{"L1", "10", "10", "16", "9.80", "98.00", "15.68"},
          {"L2", "1", "0.25", "16", "0.25", "0.25", "0.04"},
          {"L3", "1", "0.25", "16", "0.25", "0.24", "0.04"}}},
        {"F1003",
         "193",
         "3.86",
         "91.14",
         "7.29",
         "98",
         "15.68",
         {{"L1", "100", "0.93", "8", "0.91", "91.14", "7.29"}, {"L2", "10", "10", "16", "9.80", "98.00", "15.68"}},
         "Exento"},
    };
    product("G8", "Gasa", "0", "0", "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        for (const Line& l : c.lines)
            line(c.control, c.control + std::string(l.stamp), "G8", l.quantity, l.cost, l.rate);
        header(c.gross, "0", "0", "0", "0");
        const rt::Decimal net = d(c.base8) + d(c.base16), total = net + d(c.tax8) + d(c.tax16);
        CPD.MONTODES = rt::Value(d(c.discount));
        CPD.PORDES = rt::Value(d("2"));
        CPD.MONTOSUB = rt::Value(net);
        CPD.BASEIMPONIBLEIVA = rt::Value(d(c.base16));
        CPD.MONTOIMP = rt::Value(d(c.tax16));
        CPD.PORIMPR = rt::Value(d("8"));
        CPD.BASEIMPONIBLER = rt::Value(d(c.base8));
        CPD.MONTOIMPR = rt::Value(d(c.tax8));
        CPD.PORRETIMP = rt::Value(d("0"));
        CPD.MONTOTOT = rt::Value(total);
        CPD.MONTOSAL = rt::Value(total);
        PurchaseInput in = input(Kind::Invoice, c.control);
        in.number = c.control;
        in.discount = d(c.discount);
        GLO.TIPOCLI = c.customerKind;
        core::Saved<PurchaseWritten> r;
        ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
        GLO.TIPOCLI = "";
        rt::Decimal totals, taxes;
        for (const Line& l : c.lines) {
            ASSERT_TRUE(fetch(DETMOVML, DET.KEYDET01, [&] {
                DET.CONTROL = c.control;
                DET.FECHORA = c.control + std::string(l.stamp);
            }));
            EXPECT_EQ(DET.PRECOSUNI.get().toString(2), l.unit) << l.stamp;
            EXPECT_EQ(DET.TOTAL.get().toString(2), l.total) << l.stamp;
            EXPECT_EQ(DET.MONTOIMP.get().toString(2), l.tax) << l.stamp;
            totals += DET.TOTAL.get();
            taxes += DET.MONTOIMP.get();
        }
        EXPECT_EQ(totals.toString(2), net.toString(2));
        EXPECT_EQ(taxes.toString(2), (d(c.tax8) + d(c.tax16)).toString(2));
        ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [&] { CPD.CONTROL = c.control; }));
        EXPECT_EQ(CPD.MONTOCOS.get().toString(2), net.toString(2));
    }
}

// The voucher of an invoice prints its condition: on credit when nothing or
// part of it was paid, cash when all was; the invoice keeps it.
// The average cost weighs the stock by its own quantity and the line by
// its own: 30 at 5 with 10 bought at 7 is 5.50, and 10 at 5 with 30 bought
// at 7 is 6.50; the line form proposes the same figure before the posting.
TEST_F(Posting, TheAverageCostWeighsStockAndPurchaseByTheirQuantities) {
    const struct {
        const char *code, *stock, *quantity, *average;
    } cases[] = {{"W1", "30", "10", "5.50"}, {"W2", "10", "30", "6.50"}};
    for (const auto& c : cases) {
        product(c.code, c.code, c.stock, "5", "5");
        line("W", c.code, c.code, c.quantity, "7");
        ASSERT_TRUE(stored(c.code));
        ASSERT_TRUE(fetch(DETMOVML, DET.KEYDET01, [&] {
            DET.CONTROL = "W";
            DET.FECHORA = c.code;
        }));
        EXPECT_EQ(averageCostAfterLine().toString(2), c.average) << c.code;
    }
    header("280", "44.80", "0", "0", "0");
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(input(Kind::Invoice, "W"))).saved.code, 0) << r.saved.failure;
    for (const auto& c : cases) {
        ASSERT_TRUE(stored(c.code));
        EXPECT_EQ(INV.COSTOPRO.get().toString(2), c.average) << c.code;
        EXPECT_EQ(INV.EXISTENCIA.get(), d("40")) << c.code;
    }
}

TEST_F(Posting, TheInvoicesVoucherPrintsItsCondition) {
    std::vector<std::string> conditions;
    reports::ReportProcedureStandIn voucher("Formatos_Especiales", [&] { conditions.push_back(GLO.TIPO.str()); });
    const struct Case {
        const char* control;
        const char* paid;
        const char* condition;
    } cases[] = {{"P1", "0", "CREDITO"}, {"P2", "40", "CREDITO"}, {"P3", "116", "CONTADO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        conditions.clear();
        GLO.TIPO = "";  // as a new document leaves it
        line(c.control, std::string(c.control) + "-1", "A1", "10", "10");
        header("100", "16", "0", "0", c.paid);
        PurchaseInput in = input(Kind::Invoice, c.control);
        in.number = std::string("F-") + c.control;
        core::Saved<PurchaseWritten> r;
        ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
        finishPurchase(in, r);
        EXPECT_EQ(conditions, std::vector<std::string>{c.condition});
        ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [&] { CPD.CONTROL = c.control; }));
        EXPECT_EQ(CPD.TIPOFACTURA.get(), c.condition);
    }
}

TEST_F(Posting, TheChequeOfTheInvoiceIsRecordedInTheBankAndPrinted) {
    storeAccount("1.1.01", "Banco Uno");
    storeAccount("2.1.01", "Proveedores");
    data::RecordFile& b = BANCOS.file();
    BANCOS.buffer().clear();
    BAN.CODIGO = "B1";
    ASSERT_EQ(b.get(BAN.KEYBAN01), 0);
    BAN.CUENTACON = "1.1.01";
    BAN.SALACTLIB = rt::Value(d("5000"));
    BAN.SALDISPO = rt::Value(d("5000"));
    ASSERT_EQ(b.put(), 0);
    PurchaseInput in = keyedInvoice();
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;

    ScriptDriver s;
    s.answer(rt::BUTTON_NO)      // income-tax receipt
        .answer(rt::BUTTON_YES)  // VAT receipt, once
        .answer(rt::BUTTON_NO)
        .answer(rt::BUTTON_YES)  // "Desea crear movimiento en bancos."
        .expectWindow("MovBancoPagos")
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .accept("?Insert")
        .expectWindow("Act_Cuentas1");
    balanceWith(s, "2.1.01").expectWindow("MovBancoPagos").focus("?List").press(key::ESC).accept("?OK");
    s.answer(rt::BUTTON_YES)     // print the cheque
        .answer(rt::BUTTON_NO);  // no reprint
    finishPurchase(in, r);
    ASSERT_TRUE(s.ok()) << s.account();

    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Especiales:COMPRA.RPT", "Formatos_Documentos:RETIVA.RPT",
                                                   "Formatos_ChequePago:CHEQUE.RPT"}));
    data::RecordFile& mov = MOVBANCO.file();
    ASSERT_EQ(mov.openOrCreate(), 0);
    MOVBANCO.buffer().clear();
    MOV.CONTROL = r.chequeControl;
    ASSERT_EQ(mov.get(MOV.KEYMOV01), 0);
    EXPECT_EQ(MOV.CREDITOS.get(), d("275.40"));
    EXPECT_EQ(MOV.REFEREN.get(), "123456");
    EXPECT_EQ(MOV.BENEFICIARIO.get(), "Droguería Alfa");
    mov.close();
    ASSERT_TRUE(fetch(BANCOS, BAN.KEYBAN01, [] { BAN.CODIGO = "B1"; }));
    EXPECT_EQ(BAN.SALACTLIB.get(), d("4724.60"));
    ASSERT_TRUE(read("PAGxFAC"));
    EXPECT_EQ(CPD.ACTBANCO, 0);
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.MARCA == 1; }), 0);  // every receipt printed
}

// The receipts lose their print marks all together or not at all: a refused
// write is told and every receipt keeps its mark.
TEST_F(Posting, PrintMarksThatCannotAllBeClearedStayAndAreTold) {
    PurchaseInput in = keyedInvoice();
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
    const int marked = count(CPDOCUML, [] { return CPD.MARCA == 1; });
    ASSERT_GE(marked, 2);
    int puts = 0;
    ui::test::Refusal refusal(CPDOCUML.file(), {data::fileop::Put, data::fileop::Update},
                              [&] { return CPD.MARCA == 0 && ++puts == marked; });
    ScriptDriver s;
    s.answer(rt::BUTTON_NO)      // income-tax receipt
        .answer(rt::BUTTON_NO)   // VAT receipt
        .answer(rt::BUTTON_NO)   // "Desea crear movimiento en bancos."
        .answer(rt::BUTTON_OK);  // the failure
    finishPurchase(in, r);
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_FALSE(s.messages().empty());
    EXPECT_EQ(
        s.messages().back().text.rfind("La marca de impresión de los recibos de la compra no se quitó. Error: ", 0), 0u)
        << s.messages().back().text;
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.MARCA == 1; }), marked);
}

TEST_F(Posting, AFailureAtAnyStepLeavesTheFolderAsItWas) {
    for (const char* at : {"numero", "cabecera", "pagos", "lineas", "saldos", "consumo"}) {
        SCOPED_TRACE(at);
        PurchaseInput in = keyedInvoice();
        const auto before = folder();
        setPurchaseStepHook([at](std::string_view s) { return s == at ? data::ERR_TRANSACTION : 0; });
        core::Saved<PurchaseWritten> r;
        EXPECT_NE((r = savePurchase(in)).saved.code, 0);
        EXPECT_FALSE(r.saved.failure.empty());
        EXPECT_EQ(folder(), before);
        EXPECT_EQ(count(TEMPDETSERIALES), 2);        // the serials wait for the next attempt
        EXPECT_EQ(CPD.MONTOTOT.get(), d("275.40"));  // the keyed header is back
        setPurchaseStepHook({});
        // Clean up for the next step's lines.
        for (const char* stamp : {"L1", "L2"}) {
            fetch(DETMOVML, DET.KEYDET01, [&] {
                DET.CONTROL = "P1";
                DET.FECHORA = stamp;
            });
            EXPECT_EQ(DETMOVML.file().erase(), 0);
        }
        data::RecordFile& t = TEMPDETSERIALES.file();
        while (t.set() == 0 && t.next() == 0) ASSERT_EQ(t.erase(), 0);
    }
}

// The header stored is the one the totals window handed over, whatever the
// thread's header buffer holds by the time the save runs (another window's
// header read into it after the hand-over, and again once the number is
// taken). After the commit the buffer holds the stored header for the
// formats; a save that stored nothing gives it back as handed.
TEST_F(Posting, TheStoredHeaderIsTheHandedOneWhateverTheBufferHoldsMeanwhile) {
    static const auto otherWindow = [] {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = "OTRA";
        CPD.MONTOTOT = rt::Value(d("999"));
        CPD.FECEMIS = 1;
        CPD.NOMRESPCOMP = "Otro";
        CPD.NROCONTROLCOMPRA = "00-000";
    };
    const auto keyed = [this](Kind kind, const std::string& control) {
        line(control, control + "L1", "A1", "1", "7");
        header("7", "1.12", "0", "0", "0");
        PurchaseInput in = input(kind, control);
        otherWindow();
        return in;
    };
    const auto expectHanded = [this] {
        EXPECT_EQ(CPD.MONTOTOT.get().toString(2), "8.12");
        EXPECT_EQ(CPD.FECEMIS, today_);
        EXPECT_EQ(CPD.NOMRESPCOMP.get(), "Luis");
        EXPECT_EQ(CPD.NROCONTROLCOMPRA.get(), "00-991");
    };
    const struct {
        Kind kind;
        const char *control, *tiptran;
        bool held = false;
    } cases[] = {{Kind::Invoice, "M1", "FAC"},      {Kind::DeliveryNote, "M2", "N/E"},
                 {Kind::Order, "M3", "PED"},        {Kind::Return, "M4", "DEVxFAC"},
                 {Kind::PriceRequest, "M5", "SOL"}, {Kind::Invoice, "M6", "FACxESP", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiptran);
        const PurchaseInput in = keyed(c.kind, c.control);
        setPurchaseStepHook([](std::string_view at) {
            if (at == "numero") otherWindow();
            return 0;
        });
        core::Saved<PurchaseWritten> r;
        ASSERT_EQ((r = c.held ? holdInvoice(in) : savePurchase(in)).saved.code, 0) << r.saved.failure;
        setPurchaseStepHook({});
        EXPECT_EQ(CPD.CONTROL.get(), c.control);
        EXPECT_EQ(CPD.TIPTRAN.get(), c.tiptran);
        ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [&] { CPD.CONTROL = c.control; }));
        EXPECT_EQ(CPD.TIPTRAN.get(), c.tiptran);
        EXPECT_EQ(CPD.CODIGO.get(), "S1");
        expectHanded();
    }

    const PurchaseInput in = keyed(Kind::Invoice, "M7");
    setPurchaseStepHook([](std::string_view at) { return at == "lineas" ? data::ERR_TRANSACTION : 0; });
    EXPECT_NE(savePurchase(in).saved.code, 0);
    setPurchaseStepHook({});
    EXPECT_EQ(CPD.CONTROL.get(), "");
    expectHanded();
}

TEST_F(Posting, ASerialTheWarehouseHoldsRefusesTheWholeInvoice) {
    put(SERIALES, [] {
        SER.CODIGO = "01";
        SER.CODPRO = "S1";
        SER.SERIAL = "X-2";
    });
    PurchaseInput in = keyedInvoice();
    const auto before = folder();
    core::Saved<PurchaseWritten> r;
    EXPECT_NE((r = savePurchase(in)).saved.code, 0);
    EXPECT_NE(r.saved.failure.find("Agregando serial al producto S1"), std::string::npos) << r.saved.failure;
    EXPECT_EQ(folder(), before);
}

TEST_F(Posting, OrdersAndRequestsAreNumberedAndOrdersCountAsOnOrder) {
    struct Case {
        Kind kind;
        const char* number;
        const char* counter;
    };
    for (const Case& c : {Case{Kind::Order, "000042", "NROINIODC"}, Case{Kind::PriceRequest, "42", "NROINISOL"}}) {
        SCOPED_TRACE(c.counter);
        const std::string control = std::string("O") + c.counter;
        line(control, control + "L1", "A1", "3", "7");
        header("21", "3.36", "0", "0", "0");
        core::Saved<PurchaseWritten> r;
        ASSERT_EQ((r = savePurchase(input(c.kind, control))).saved.code, 0) << r.saved.failure;
        EXPECT_EQ(r.saved.number, c.number);
        EXPECT_EQ(parameter(c.counter), 43);
        ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [&] { CPD.CONTROL = control; }));
        EXPECT_EQ(CPD.NUMREF.get(), c.number);
        ASSERT_TRUE(stored("A1"));
        EXPECT_EQ(INV.EXISTENCIA.get(), d("10"));  // no stock moves
    }
    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(INV.CANODC.get(), d("3"));  // only the order is on order
}

TEST_F(Posting, AReturnTakesStockOutAndADeliveryNoteBringsItInWithoutCosts) {
    line("R1", "L1", "A1", "4", "5");
    header("20", "3.20", "0", "0", "0");
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(input(Kind::Return, "R1"))).saved.code, 0) << r.saved.failure;
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "R1"; }));
    EXPECT_EQ(CPD.CODALENT.get(), "01");
    EXPECT_EQ(CPD.CODDEV.get(), "SINFACTURA");
    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), d("6"));

    line("N1", "N1L1", "A1", "5", "9");
    header("45", "7.20", "0", "0", "0");
    PurchaseInput in = input(Kind::DeliveryNote, "N1");
    in.warehouse = "03";
    ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(INV.EXISTENCIA3.get(), d("5"));
    EXPECT_EQ(INV.COSTOACT.get(), d("6"));  // the invoice of the note sets the costs
}

// The maker code typed on a line is the product's from then on, on an
// invoice as on a received delivery note; a line without one leaves the
// product's own.
TEST_F(Posting, TheLinesMakerCodeReachesTheProductAndAnEmptyOneLeavesItsOwn) {
    const struct {
        Kind kind;
        const char* control;
        const char* maker;
        const char* kept;
    } cases[] = {
        {Kind::Invoice, "M1", "", "FAB-0"},
        {Kind::Invoice, "M2", "FAB-2", "FAB-2"},
        {Kind::DeliveryNote, "M3", "", "FAB-0"},
        {Kind::DeliveryNote, "M4", "FAB-4", "FAB-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const std::string code = std::string("P-") + c.control;
        put(INVENTML, [&] {
            INV.CODPRO = code;
            INV.DESCRIP1 = "Gasas";
            INV.CODFABRICANTE = "FAB-0";
            INV.IMPPOR = rt::Value(d("16"));
        });
        line(c.control, std::string(c.control) + "L1", code, "2", "5", "16", c.maker);
        header("10", "1.60", "0", "0", "0");
        PurchaseInput in = input(c.kind, c.control);
        in.number = std::string("F-") + c.control;
        core::Saved<PurchaseWritten> r;
        ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
        ASSERT_TRUE(stored(code.c_str()));
        EXPECT_EQ(INV.CODFABRICANTE.get(), c.kept);
        EXPECT_EQ(INV.EXISTENCIA.get(), d("2"));
    }
}

TEST_F(Posting, AnInvoiceConsumesTheOrderItWasLoadedFromOnce) {
    // Order O1 of 10 A1, received in part through a line linked to it.
    line("O1", "OL1", "A1", "10", "7");
    header("70", "11.20", "0", "0", "0");
    put(CPDOCUML, [] {
        CPD.CONTROL = "O1";
        CPD.TIPREG = 0;
        CPD.CODIGO = "S1";
        CPD.TIPTRAN = "PED";
    });
    line("P2", "P2L1", "A1", "4", "7");
    fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "P2";
        DET.FECHORA = "P2L1";
    });
    DET.FHIMPORTAR = "OL1";
    ASSERT_EQ(DETMOVML.file().put(), 0);
    header("28", "4.48", "0", "0", "0");
    PurchaseInput in = input(Kind::Invoice, "P2");
    in.order = "O1";
    in.loaded = "PED=000042";
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
    ASSERT_TRUE(fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "O1";
        DET.FECHORA = "OL1";
    }));
    EXPECT_EQ(DET.CANTIDAD.get(), d("6"));  // not 2: the linked line counts once
    EXPECT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "O1"; }));
    EXPECT_TRUE(fetch(CPDOCUAUX, CPA.KEYCPA01, [] { CPA.CONTROL = "P2"; }));

    // The rest of the order received: its line and header go.
    line("P3", "P3L1", "A1", "6", "7");
    fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "P3";
        DET.FECHORA = "P3L1";
    });
    DET.FHIMPORTAR = "OL1";
    ASSERT_EQ(DETMOVML.file().put(), 0);
    header("42", "6.72", "0", "0", "0");
    in = input(Kind::Invoice, "P3");
    in.number = "F-101";
    in.order = "O1";
    ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
    EXPECT_FALSE(fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "O1";
        DET.FECHORA = "OL1";
    }));
    EXPECT_FALSE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "O1"; }));
}

TEST_F(Posting, AdvancesAreUsedInKeyOrderAndPaymentsSplit) {
    for (auto [control, number, balance] : {std::tuple{"A1", "001", "150"}, {"A2", "002", "100"}})
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = 0;
            CPD.CODIGO = "S1";
            CPD.TIPTRAN = "N/DxP/A";
            CPD.NUMREF = number;
            CPD.MONTOSAL = rt::Value(d(balance));
            CPD.MONTOTOT = rt::Value(d(balance));
        });
    line("P4", "L1", "A1", "1", "1000", "0");
    header("1000", "0", "0", "0", "600");
    CPD.MONTOPA = rt::Value(d("200"));
    CPD.MONTOEFE = rt::Value(d("400"));
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(input(Kind::Invoice, "P4"))).saved.code, 0) << r.saved.failure;
    ASSERT_TRUE(read("PAGxFAC"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("400"));
    ASSERT_TRUE(read("P/AxFAC"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("200"));
    EXPECT_EQ(CPD.NUMDOC.get(), "F-100 P/A");
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "A1"; }));
    EXPECT_TRUE(CPD.MONTOSAL.get().isZero());
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "A2"; }));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("50"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("50"));
    ASSERT_TRUE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "P4"; }));
    EXPECT_EQ(CPD.TOTCONTADOR, 3);
}

TEST_F(Posting, AHeldInvoiceKeepsItsLinesAtTheProductsRatesAndItsSerials) {
    line("H1", "H1L1", "A1", "2", "10", "8");  // keyed at 8 %, the product is at 16 %
    line("H1", "H1L2", "S1", "1", "100");
    pendingSerial("H1", "H1L2", "S1", "X-9");
    header("120", "17.60", "0", "0", "0");
    CPD.NUMREF = "";
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = holdInvoice(input(Kind::Invoice, "H1"))).saved.code, 0) << r.saved.failure;
    EXPECT_EQ(r.saved.number, "000041");
    EXPECT_EQ(parameter("NROFACESP"), 42);
    ASSERT_TRUE(read("FACxESP"));
    EXPECT_EQ(CPD.NUMREF.get(), "000041");
    EXPECT_EQ(CPD.DESCRIP1.get(), "Factura sin Reserva");
    ASSERT_TRUE(fetch(DETMOVML, DET.KEYDET01, [] {
        DET.CONTROL = "H1";
        DET.FECHORA = "H1L1";
    }));
    EXPECT_EQ(DET.TIPTRAN.get(), "FACxESP");
    EXPECT_EQ(DET.IMPPOR.get(), d("16"));
    EXPECT_EQ(DET.MONTOIMP.get(), d("3.20"));
    EXPECT_EQ(count(DETSERIALES, [] { return DES.CONTROL.get() == "H1" && DES.SERIAL.get() == "X-9"; }), 1);
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), d("10"));  // nothing moves until it is invoiced
}

TEST_F(Posting, ALoadedOrderIsCopiedWithItsDescriptionAndUsedUpByTheInvoice) {
    put(CPDOCUML, [] {
        CPD.CONTROL = "O9";
        CPD.TIPREG = 0;
        CPD.CODIGO = "S1";
        CPD.TIPTRAN = "PED";
        CPD.NUMREF = "000050";
    });
    line("O9", "O9L1", "A1", "5", "7");
    put(AMPLIADA, [] {
        AMP.CONTROL = "O9";
        AMP.FECHORA = "O9L1";
        AMP.DESAPLIADA = "Caja de 20";
    });
    LoadResult loaded;
    ASSERT_EQ(loadDocument(Source::Order, "O9", "P9", "01", "Farmacia", "PED=000050", {}, loaded), 0);
    EXPECT_EQ(loaded.lines, 1);
    std::string stamp;
    ASSERT_EQ(count(DETMOVML,
                    [&] {
                        if (DET.CONTROL.get() != "P9") return false;
                        stamp = DET.FECHORA.get();
                        return DET.FHIMPORTAR.get() == "O9L1" && DET.NROSNEDET.get() == "PED=000050" &&
                               DET.CENTROCOSTO.get() == "Farmacia" && DET.CANTIDAD.get() == d("5");
                    }),
              1);
    EXPECT_TRUE(fetch(AMPLIADA, AMP.KEYAMP01, [&] {
        AMP.CONTROL = "P9";
        AMP.FECHORA = stamp;
    }));
    EXPECT_EQ(AMP.DESAPLIADA.get(), "Caja de 20");

    header("35", "5.60", "0", "0", "0");
    PurchaseInput in = input(Kind::Invoice, "P9");
    in.order = "O9";
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(in)).saved.code, 0) << r.saved.failure;
    EXPECT_EQ(count(DETMOVML, [] { return DET.CONTROL.get() == "O9"; }), 0);
    EXPECT_FALSE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "O9"; }));
    ASSERT_TRUE(stored("A1"));
    EXPECT_EQ(INV.EXISTENCIA.get(), d("15"));
}

TEST_F(Posting, AHeldInvoiceLoadedBackBringsItsSerialsToTheWorkList) {
    line("H2", "H2L1", "S1", "1", "100");
    pendingSerial("H2", "H2L1", "S1", "X-7");
    header("100", "16", "0", "0", "0");
    core::Saved<PurchaseWritten> held;
    ASSERT_EQ((held = holdInvoice(input(Kind::Invoice, "H2"))).saved.code, 0) << held.saved.failure;
    EXPECT_EQ(count(TEMPDETSERIALES), 0);
    LoadResult loaded;
    ASSERT_EQ(loadDocument(Source::HeldInvoice, "H2", "P10", "01", "", "FACxESP=" + held.saved.number, {}, loaded), 0);
    EXPECT_EQ(count(TEMPDETSERIALES, [] { return TDE.CONTROL.get() == "P10" && TDE.SERIAL.get() == "X-7"; }), 1);
    header("100", "16", "0", "0", "0");
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(input(Kind::Invoice, "P10"))).saved.code, 0) << r.saved.failure;
    EXPECT_TRUE(fetch(SERIALES, SER.KEYSER02, [] {
        SER.CODIGO = "01";
        SER.CODPRO = "S1";
        SER.SERIAL = "X-7";
    }));
    EXPECT_FALSE(fetch(CPDOCUML, CPD.KEYCPD01, [] { CPD.CONTROL = "H2"; }));  // the held invoice is used up
}

}  // namespace
}  // namespace clinora::purchases
