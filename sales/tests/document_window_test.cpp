// The general sales document window driven through the scripted driver:
// a whole sale keyed, totalled, paid and stored; the totals by tax rate; the
// casual customer; what a window left unsaved or closed leaves behind.
#include "sales/tests/document_fixture.hpp"

#include <algorithm>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/shared/notify.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"

namespace clinora::sales::document::testing {
namespace {

class DocumentWindow : public DocumentStation {};

TEST_F(DocumentWindow, AWholeSaleIsKeyedTotalledPaidAndStoredWithItsStockAndReceivable) {
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "2");
    keyLine(s, "P2", "3");
    s.expectWindow("MovimientoINFO_Frm").press(key::ESC);  // on the code: to the totals
    s.expectWindow("TotalFac").inspect([](const Screen& sc) {
        EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "394.00");  // 200 + 32 at 16 %, 150 + 12 at 8 %
    });
    payAsProposed(s);
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(document("FAC"));
    const std::string control = clipped(CPD.CONTROL.get());
    EXPECT_EQ(clipped(CPD.NUMREF.get()), "000041");
    EXPECT_EQ(CPD.MONTOBRU.get(), d("350"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("394"));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("0"));
    EXPECT_EQ(clipped(CPD.CODVEN.get()), "V1");
    EXPECT_EQ(linesOf(control), 2);
    EXPECT_EQ(stock("P1"), d("3"));
    EXPECT_EQ(stock("P2"), d("7"));
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = "C1";
    ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    EXPECT_EQ(PRO.MONTODEB.get() - PRO.MONTOCRE.get(), d("0"));  // paid in cash: nothing owed
    EXPECT_EQ(counter("NROINIFAC"), 42);
    EXPECT_EQ(GLO.CONTROL.str(), "");
}

// Another window (or a report's thread) sets the shared globals to its own
// document, and reads another header into CPD: (as the product sheet's
// movements do), while a line is keyed, or while the window waits on its
// list: the invoice stored and its lines are still this window's customer,
// name, RIF, salesperson, warehouse and control, priced at its level, taxed
// as its customer, and their stock taken from its warehouse.
TEST_F(DocumentWindow, TheInvoiceStoredIsTheWindowsWhateverAnotherWindowLeavesInTheGlobals) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = "C1";
    ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    const std::string name = clipped(PRO.NOMBRE.get()), rif = clipped(PRO.RIF.get());
    ASSERT_FALSE(name.empty());
    const auto anotherWindow = [] {
        lines::testing::anotherWindowsGlobals();
        CPDOCUML.buffer().clear();
        CPD.CODIGO = "EV";
        CPD.NOMBRE = "Otro Cliente";
        CPD.RIF = "J-999";
        CPD.CODVEN = "V9";
    };
    struct Case {
        bool inLineForm;
        const char* number;     // each run stores the next invoice
        const char* stockLeft;  // of P1, 2 sold each run
        const char* p2Left;     // of P2, 3 sold each run
    };
    for (const Case c : {Case{true, "000041", "3", "7"}, Case{false, "000042", "1", "4"}}) {
        const bool inLineForm = c.inLineForm;
        SCOPED_TRACE(inLineForm ? "while a line is keyed" : "on the list");
        GLO.MOVIMIENTO = 1;  // the invoices' menu opens the window
        GLO.TIPSALIDA = 0;
        ScriptDriver s;
        header(s);
        keyLine(s, "P1", "2");
        if (inLineForm) {
            s.expectWindow("MovimientoINFO_Frm").inspect([&](const Screen&) { anotherWindow(); });
            keyLine(s, "P2", "3");
            s.expectWindow("MovimientoINFO_Frm").press(key::ESC);
        } else {
            keyLine(s, "P2", "3");
            s.expectWindow("MovimientoINFO_Frm").press(key::UP);
            s.expectWindow("FacturacionconINFO_Form").inspect([&](const Screen&) { anotherWindow(); }).press(key::ESC);
        }
        payAsProposed(s);
        leave(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        bool found = false;
        for (CPDOCUML.file().set(); !found && CPDOCUML.file().next() == 0;)
            found = clipped(CPD.TIPTRAN.get()) == "FAC" && clipped(CPD.NUMREF.get()) == c.number;
        ASSERT_TRUE(found);
        const std::string control = clipped(CPD.CONTROL.get());
        EXPECT_EQ(clipped(CPD.CODIGO.get()), "C1");
        EXPECT_EQ(clipped(CPD.NOMBRE.get()), name);
        EXPECT_EQ(clipped(CPD.RIF.get()), rif);
        EXPECT_EQ(clipped(CPD.CODVEN.get()), "V1");
        EXPECT_EQ(clipped(CPD.CODALENT.get()), "01");
        EXPECT_EQ(CPD.MONTOTOT.get(), d("394"));
        const auto stored = lines::testing::LineStation::lines(control);
        ASSERT_EQ(stored.size(), 2u);
        for (const auto& l : stored) {
            SCOPED_TRACE(l.code);
            EXPECT_EQ(l.customer, "C1");
            EXPECT_EQ(l.warehouse, "01");
            EXPECT_EQ(clipped(l.tiptran), "FAC");
            EXPECT_EQ(l.price, d(l.code == "P1" ? "100" : "50"));  // the first level's
            EXPECT_EQ(l.taxRate, d(l.code == "P1" ? "16" : "8"));  // a taxpayer's, not an exempt's
        }
        EXPECT_EQ(stock("P1"), d(c.stockLeft));
        EXPECT_EQ(stock("P2"), d(c.p2Left));
    }
}

// Opening starts one document: one control number, one warning of an
// exhausted counter (it started two, each telling).
TEST_F(DocumentWindow, OpeningStartsOneDocument) {
    {
        const std::int64_t before = counter("CONTADORCONTROL");
        ScriptDriver s;
        leave(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(counter("CONTADORCONTROL"), before + 1);
    }
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
    PAR.NROINIFAC = 999999;
    ASSERT_EQ(PARAMEML.file().put(), 0);
    ScriptDriver s;
    s.answer(rt::BUTTON_OK);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, "Se ha excedido el contador de facturas");
}

// On a fiscal station a sale over a user's maximum is notified with the
// number the saver gave the invoice, and its own total and customer: the
// fiscal print before the notice leaves another sale's in SGLO.
TEST_F(DocumentWindow, TheNoticeOfASaleOverTheMaximumCarriesTheStoredNumber) {
    for (const FileHandle* h : {&SECUSUDNOTIFY, &SECUSUNOTIFY, &CONFIGFISCAL})
        ASSERT_EQ(h->access().Open(), data::Level::Benign);
    add(SECUSUNOTIFY, {{"CODUSER", "JEFE"}, {"NROREGISTRO", "77"}});
    add(SECUSUDNOTIFY, {{"CODUSER", "JEFE"},
                        {"TIPOMODULO", "VENTAS"},
                        {"NROSUSCRIPCION", "60"},
                        {"POR_MAS_MENOS", "1"},
                        {"MONTOAVALIDAR", "100"}});
    add(CONFIGFISCAL, {{"CODIGO", "1"}, {"MODELOIMPFISCAL", "2"}, {"SERIALIMP", "ZPA0012345"}});
    CONFIGFISCAL.access().Close();
    auto client = std::make_shared<RecordingNotificationClient>();
    const auto previousClient = setNotificationClient(client);
    DCT.ACTIVARORVEXBEACON = 1;
    DCT.TOKENORVEXBEACON = "tok";
    GLO.IMPFISCAL = 1;
    const fiscalprint::BridgeCallsStandIn bridge({[](std::string_view) {
                                                      SGLO.TOTALVENTA = d("1");
                                                      SGLO.CLIENTEVENTA = "OTRO";
                                                      return std::string("1|4712|ZPA0012345|");
                                                  },
                                                  [](std::string_view) { return std::string("1|4711|ZPA0012345|"); },
                                                  {}});
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "2");
    s.expectWindow("MovimientoINFO_Frm").press(key::ESC);
    payAsProposed(s);
    leave(s);
    FacturacionconINFO_Form();
    setNotificationClient(previousClient);
    GLO.IMPFISCAL = 0;
    for (const FileHandle* h : {&SECUSUDNOTIFY, &SECUSUNOTIFY}) h->access().Close();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(clipped(CPD.NUMREF.get()), "000041");
    const auto calls = client->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.content.rfind("Se procesó venta numero 000041, cliente código C1 por un monto", 0), 0u)
        << calls[0].args.content;
}

// The invoice stored with the electronic-payment reduction reaches the
// fiscal printer with the reduction's two legal lines in the station field
// of its head; one without it carries the cashier alone.
TEST_F(DocumentWindow, TheFiscalInvoiceNamesTheVatReductionItWasStoredWith) {
    struct Case {
        const char* what;
        const char* band1;    // DCT:BASEREDUCEIVA; band 2 reaches 5000
        unsigned answer;      // to "Paga factura con medios electrónicos ?"
        std::string legends;  // after the cashier
    };
    const std::string stx(1, '\x02');
    const Case cases[] = {
        {"band 1, rate B", "1000", rt::BUTTON_YES,
         stx + "*SE APLICO REBAJA DE 3% AL IVA*" + stx + "*SEGUN DECRETO 3.085/G.O.41.239*"},
        {"band 2, rate C", "50", rt::BUTTON_YES,
         stx + "*SE APLICO REBAJA DE 5% AL IVA*" + stx + "*SEGUN DECRETO 3.085/G.O.41.239*"},
        {"declined", "1000", rt::BUTTON_NO, stx + stx},
    };
    ASSERT_EQ(CONFIGFISCAL.access().Open(), data::Level::Benign);
    add(CONFIGFISCAL, {{"CODIGO", "1"}, {"MODELOIMPFISCAL", "2"}, {"SERIALIMP", "ZPA0012345"}});
    CONFIGFISCAL.access().Close();
    userRight("SEC:DSCTOIVA", "1");
    DCT.ACTIVARIVAREDUCIDO = 1;
    DCT.BASEREDUCEIVA2 = d("5000");
    GLO.IMPFISCAL = 1;
    std::vector<std::string> sent;
    long number = 4711;
    // Its calls answer from this frame: put back however the test leaves.
    const fiscalprint::BridgeCallsStandIn bridge(
        {[&](std::string_view request) {
             sent.emplace_back(request);
             return "1|" + std::to_string(++number) + "|ZPA0012345|";
         },
         [&](std::string_view) { return "1|" + std::to_string(number) + "|ZPA0012345|"; },
         {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        DCT.BASEREDUCEIVA = d(c.band1);
        ScriptDriver s;
        header(s);
        keyLine(s, "P1", "1");  // 100 at rate A
        s.expectWindow("MovimientoINFO_Frm").press(key::ESC).answer(c.answer);
        payAsProposed(s);
        leave(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_EQ(sent.size(), 1u);
        // The head is the third line of the request; the station field is its 24th.
        std::vector<std::string> lines;
        for (std::size_t at = 0, cr; (cr = sent[0].find('\r', at)) != std::string::npos; at = cr + 1)
            lines.push_back(sent[0].substr(at, cr - at));
        ASSERT_GE(lines.size(), 3u) << sent[0];
        std::vector<std::string> fields;
        for (std::size_t at = 0, bar; (bar = lines[2].find('|', at)) != std::string::npos; at = bar + 1)
            fields.push_back(lines[2].substr(at, bar - at));
        ASSERT_GE(fields.size(), 24u) << lines[2];
        const std::string& station = fields[23];
        EXPECT_EQ(station.rfind("CAJ: ", 0), 0u) << station;
        EXPECT_EQ(station.substr(std::min(station.find(stx), station.size())), c.legends);
        EXPECT_EQ(SGLO.VatReduction, 0);  // the next document starts without it
        EXPECT_EQ(SGLO.VatReductionPercent, 0);
    }
    GLO.IMPFISCAL = 0;
}

}  // namespace
}  // namespace clinora::sales::document::testing

namespace clinora::sales::document::testing {
namespace {

class DocumentTotals : public DocumentStation {
protected:
    void SetUp() override {
        DocumentStation::SetUp();
        product("P3", "Licor", {{"PRECIO1", "100"}, {"IMPPOR", "12"}, {"EXISTENCIA", "10"}});
    }
    // The lines left in the data folder outside the saving tests' own DOC1.
    static int strayLines() {
        int n = 0;
        DETALIAS.file().set();
        while (DETALIAS.file().next() == 0) n += clipped(ADE.CONTROL.get()) != "DOC1";
        return n;
    }
};

TEST_F(DocumentTotals, EachRateHasItsTaxAndALineAtNoneOfTheStationsRatesIsRefusedNotLost) {
    recordTotals(false);
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "1");
    keyLine(s, "P2", "2");
    keyLine(s, "P3", "1");
    s.expectWindow("MovimientoINFO_Frm")
        .press(key::ESC)  // to the totals: refused
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOIMP"), "16.00");
            EXPECT_EQ(sc.value("?CPD:MONTOIMPR"), "8.00");
            EXPECT_EQ(sc.value("?CPD:MONTOIMPL"), "0.00");
            EXPECT_EQ(sc.control("?LOC:NOMBREIMPUESTOB").text, "IVA(8.00%):");
            EXPECT_TRUE(sc.shown("?LOC:ERRORTASA"));
            EXPECT_EQ(sc.value("?LOC:ERRORTASA"),
                      "El producto P3 lleva el impuesto al 12.00 %, que no es una tasa de "
                      "la estación.");
            EXPECT_EQ(sc.focusName(), "?BROWSE:2");
        })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(s.messages().at(0).title, "Mensaje de Error");
    EXPECT_EQ(strayLines(), 0);  // closing drops the open document
}

TEST_F(DocumentTotals, TheVatReductionRecomputesTheHeaderAndACancelRestoresOnlyTheReducedLines) {
    userRight("SEC:DSCTOIVA", "1");
    DCT.ACTIVARIVAREDUCIDO = 1;
    DCT.BASEREDUCEIVA = d("1000");
    DCT.BASEREDUCEIVA2 = d("5000");
    recordTotals(false);
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "2");  // 200 at 16 %
    keyLine(s, "P2", "1");  // 50 at 8 %, the reduced rate itself
    s.expectWindow("MovimientoINFO_Frm")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)  // "Paga factura con medios electrónicos ?"
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOIMP"), "32.00");
            EXPECT_EQ(sc.value("?CPD:MONTOIMPR"), "4.00");
        })
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Paga factura con medios electrónicos ?");
    EXPECT_EQ(s.messages().at(0).defaultButton, rt::BUTTON_NO);
    ASSERT_EQ(calls.size(), 1u);
    // The totals window got the document at the reduced rate, every amount recomputed.
    EXPECT_EQ(calls[0].gross, d("250"));
    EXPECT_EQ(calls[0].tax, d("20"));
    EXPECT_EQ(calls[0].total, d("270"));
    EXPECT_EQ(calls[0].baseA, d("0"));
    EXPECT_EQ(calls[0].baseB, d("250"));
}

// Nothing stored: the header's rates and taxes go back as the window set
// them, whatever the totals window gave back and another window left in SGLO
// and CPD: meanwhile; the next hand-over gets them so.
TEST_F(DocumentTotals, NothingStoredGivesTheHeaderBackAsTheWindowSetIt) {
    int handed = 0;
    rt::Decimal rate, rate2, rate3, gross;
    const TotalsWindows previous = setTotalsWindows({[&](const saving::Document&, core::CPDOCUML_Record& h) {
                                                         if (handed++ > 0) {
                                                             rate = h.PORIMP.get(), rate2 = h.PORIMP2.get();
                                                             rate3 = h.PORIMP3.get(), gross = h.MONTOBRU.get();
                                                             return false;
                                                         }
                                                         for (auto* g : {&SGLO.PORIMP, &SGLO.PORIMP2, &SGLO.PORIMP3})
                                                             *g = d("99");
                                                         SGLO.MONTOIMP2 = d("7");
                                                         SGLO.MONTOBRUTO = d("1");
                                                         CPD.PORIMP = rt::Value(d("99"));
                                                         CPD.PORIMP2 = rt::Value(d("99"));
                                                         h.PORIMP = rt::Value(d("99"));
                                                         h.PORIMP2 = rt::Value(d("99"));
                                                         h.MONTOBRU = rt::Value(d("1"));
                                                         return false;
                                                     },
                                                     {},
                                                     {}});
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm").press(key::ESC);
    s.expectWindow("FacturacionconINFO_Form").focus("?BROWSE:2").press(key::ESC);
    s.expectWindow("FacturacionconINFO_Form").accept("?CANCELAR").answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    setTotalsWindows(previous);
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(handed, 2);
    EXPECT_EQ(rate, d("16"));
    EXPECT_TRUE(rate2.isZero());
    EXPECT_TRUE(rate3.isZero());
    EXPECT_EQ(gross, d("100"));
}

// The window hands over the kind it opened for: the menu's globals changed
// meanwhile name another.
TEST_F(DocumentTotals, TheTotalsWindowGetsTheKindTheWindowOpenedFor) {
    recordTotals(false);
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm")
        .inspect([](const Screen&) { GLO.TIPSALIDA = 1; })  // a delivery note's, left over
        .press(key::ESC)
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].window, "TotalFac");
    EXPECT_EQ(calls[0].document.kind, saving::DocumentKind::Invoice);
    EXPECT_FALSE(calls[0].document.medical);
}

// The window hands the totals its own line sums and its customer's credit,
// read as the customer was chosen: another window's left in SGLO meanwhile
// are not this sale's.
TEST_F(DocumentTotals, TheTotalsWindowGetsTheDocumentsSumsAndItsCustomersCredit) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = "C1";
    ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    PRO.PERCREDITO = 1;
    PRO.LIMITECRE = rt::Value(d("3000"));
    PRO.MONTODEB = rt::Value(d("900"));
    PRO.MONTOCRE = rt::Value(d("400"));
    ASSERT_EQ(PROCLIML.file().put(), 0);
    recordTotals(false);
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm")
        .inspect([](const Screen&) {
            SGLO.MONTOBRUTO = d("999");
            SGLO.TOTALBASEIMPONIBEDET = d("999");
            SGLO.PERCREDITO = 0;
            SGLO.LIMITECRE = d("1");
            SGLO.SALDOCLI = d("7");
        })
        .press(key::ESC)
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(calls.size(), 1u);
    const saving::Document& handed = calls[0].document;
    EXPECT_EQ(handed.sums.gross.get(), calls[0].gross);
    EXPECT_EQ(handed.sums.baseGeneral.get(), calls[0].gross);  // all at the general rate
    EXPECT_TRUE(handed.credit.allowed);
    EXPECT_EQ(handed.credit.limit.get(), d("3000"));
    EXPECT_EQ(handed.credit.balance.get(), d("500"));
}

// "&Imprimir" asks for and reprints the last document of the window's own
// kind: the menu's globals changed meanwhile name another.
TEST_F(DocumentTotals, ImprimirReprintsTheLastDocumentOfTheWindowsKind) {
    ScriptDriver s;
    header(s);
    s.expectWindow("MovimientoINFO_Frm")
        .press(key::UP)
        .expectWindow("FacturacionconINFO_Form")
        .inspect([](const Screen&) { GLO.MOVIMIENTO = 2; })  // the quotes' menu, left over
        .accept("?REIMPRIMIR")
        .answer(rt::BUTTON_NO);
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "¿ Desea Ud. Imprimir la última factura emitida ?");
}

TEST_F(DocumentTotals, ImprimirAndACrashLeaveNoOrphanLines) {
    // A document a crash left on this station, and a stored one it noted before.
    storedLine("LEFT1", "A1", "P1", "1", "100", "16");
    AMPLIADA.buffer().clear();
    AMP.CONTROL = "LEFT1";
    AMP.FECHORA = "A1";
    ASSERT_EQ(AMPLIADA.file().add(), 0);
    noteOpenDocument("LEFT1");
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm")
        .press(key::UP)  // out of the form, the line kept
        .expectWindow("FacturacionconINFO_Form")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?BROWSE:2").rows.size(), 1u); })
        .accept("?REIMPRIMIR")
        .answer(rt::BUTTON_NO);
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "¿ Desea Ud. Imprimir la última factura emitida ?");
    EXPECT_EQ(strayLines(), 0);
    EXPECT_EQ(linesOf("DOC1"), 2);  // another document's lines are not touched
    AMPLIADA.buffer().clear();
    AMP.CONTROL = "LEFT1";
    AMP.FECHORA = "A1";
    EXPECT_NE(AMPLIADA.file().get(AMP.KEYAMP01), 0);
}

// Another window left its own document's control while this one keyed: the
// document this window discards for its next one is its own.
TEST_F(DocumentTotals, TheNextDocumentDiscardsTheWindowsOwnLinesNotAnotherWindows) {
    storedLine("P7", "X1", "P1", "1", "100", "16");
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm")
        .press(key::UP)
        .expectWindow("FacturacionconINFO_Form")
        .inspect([](const Screen&) { GLO.CONTROL = "P7"; })
        .focus("?GLO:CODIGO");
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(linesOf("P7"), 1);
    EXPECT_EQ(strayLines(), 1);  // the other window's line alone
}

TEST_F(DocumentTotals, AStoredDocumentNotedByTheStationIsKept) {
    storedHeader("HELD1", "FACxESP", "000003");
    storedLine("HELD1", "H1", "P1", "1", "100", "16");
    noteOpenDocument("HELD1");
    EXPECT_EQ(dropLeftDocument(), 0);
    EXPECT_EQ(linesOf("HELD1"), 1);
    noteOpenDocument("GONE1");
    storedLine("GONE1", "G1", "P1", "1", "100", "16");
    EXPECT_EQ(dropLeftDocument(), 1);
    EXPECT_EQ(dropLeftDocument(), 0);  // the note went with it
}

TEST_F(DocumentTotals, TheRestrictionsHoldForEveryNewDocument) {
    DCT.FACNE = 0;   // no delivery-note import
    DCT.FACPRE = 1;  // no quotes
    recordTotals(true);
    auto restricted = [](const Screen& sc) {
        EXPECT_FALSE(sc.shown("?BUTTON12"));
        EXPECT_FALSE(sc.shown("?BUTTON10"));
    };
    ScriptDriver s;
    s.expectWindow("FacturacionconINFO_Form").inspect(restricted);
    header(s);
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm").press(key::ESC);  // stored: the next document
    s.expectWindow("FacturacionconINFO_Form").inspect(restricted).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.focusName(), "?GLO:CODIGO");
        EXPECT_EQ(sc.value("?GLO:CODIGO"), "");
    });
    s.press(key::F3);  // the key is refused as the button is
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(calls.size(), 1u);
    const auto opened = s.windowsOpened();
    EXPECT_TRUE(std::find(opened.begin(), opened.end(), "SeleccPresupuesto") == opened.end());
}

TEST_F(DocumentTotals, ACasualCustomerTypesItsDataOnTheDocument) {
    recordTotals(true);
    ScriptDriver s;
    s.expectWindow("FacturacionconINFO_Form")
        .type("?GLO:CODIGO", "EV")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:NOMBRE");
            EXPECT_TRUE(sc.shown("?CPD:RIF"));
        })
        .type("?CPD:NOMBRE", "Luis Mora")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:RIF"); })
        .focus("?CPD:DIRECCION")  // without the fiscal id
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:RIF"); })
        .type("?CPD:RIF", "V-123")
        .press(key::TAB)
        .type("?CPD:DIRECCION", "Calle 5")
        .press(key::TAB)
        .type("?CPD:DIRECCION2", "")
        .press(key::TAB)
        .type("?CPD:TELEFCLIEV", "555")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:CODVEN");
            EXPECT_FALSE(sc.shown("?CPD:RIF"));
        })
        .type("?CPD:CODVEN", "V1")
        .press(key::TAB)
        .type("?GLO:CODALMENT", "01")
        .press(key::TAB)
        .focus("?BROWSE:2");
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm").press(key::ESC);
    leave(s);
    std::string name, rif, address;
    calls.clear();
    setTotalsWindows({[&](const saving::Document&, core::CPDOCUML_Record& header) {
                          name = header.NOMBRE.get();
                          rif = header.RIF.get();
                          address = header.DIRECCION.get();
                          GLO.CONTROL = "";
                          return true;  // stored
                      },
                      {},
                      {}});
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "No se ha indicado el indentificador fiscal.");
    EXPECT_EQ(name, "Luis Mora");
    EXPECT_EQ(rif, "V-123");
    EXPECT_EQ(address, "Calle 5");
}

// The focus entering a header field with a casual buyer's address left
// empty sends it back to the address, in that field's own words.
TEST_F(DocumentTotals, AnEmptyCasualAddressIsRefusedInTheWordsOfTheFieldEntered) {
    struct Row {
        const char* field;
        const char* message;
    };
    const Row rows[] = {
        {"?GLO:CODALMENT", "No se ha indicado dirección fiscal."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        ScriptDriver s;
        s.expectWindow("FacturacionconINFO_Form")
            .type("?GLO:CODIGO", "EV")
            .press(key::TAB)
            .type("?CPD:NOMBRE", "Luis Mora")
            .press(key::TAB)
            .type("?CPD:RIF", "V-123")
            .press(key::TAB)
            .focus(r.field)
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:DIRECCION"); });
        leave(s.focus("?GLO:CODIGO"));
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_FALSE(s.messages().empty());
        EXPECT_EQ(s.messages().at(0).text, r.message);
    }
}

// A line keyed for wholesale customer W1 (P1 at its second price, 120),
// then another customer: by the code (the document starts again without the
// line), or by "Nuevo cliente" or the customer list, which ask first: No
// keeps W1 and its line, Yes drops it for N1 made in the quick form or C1
// picked from the list, both at the first level (100). A stored document
// never carries two customers' prices.
TEST_F(DocumentTotals, AnotherCustomerOverKeyedLinesNeverMixesTwoCustomersPrices) {
    const char* none = " SELECCIONE";  // the regions a new customer starts with
    const FileHandle* regions[] = {&ENTIDADGEO1, &ENTIDADGEO2, &ENTIDADGEO3};
    for (const FileHandle* f : regions) ASSERT_EQ(f->access().Open(), data::Level::Benign);
    add(ENTIDADGEO1, {{"NOMBREEGEO1", none}});
    add(ENTIDADGEO2, {{"NOMBREEGEO1", none}, {"NOMBREEGEO2", none}});
    add(ENTIDADGEO3, {{"NOMBREEGEO2", none}, {"NOMBREEGEO3", none}});
    for (const FileHandle* f : regions) f->access().Close();
    add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "W1"}, {"NOMBRE", "Farmacia Sur"}, {"PRECIO", "2"}, {"CODVEN", "V1"}});
    DCT.CREACLIENTE = 1;
    DCT.CARGACLIRAP = 1;
    DCT.PVPCARGACLIRAP = 1;
    recordTotals(true);
    enum Road { Code, AddedYes, AddedNo, ListedYes, ListedNo };
    const struct {
        Road road;
        const char *customer, *price;
    } cases[] = {{Code, "C1", "100.00"},
                 {AddedYes, "N1", "100.00"},
                 {AddedNo, "W1", "120.00"},
                 {ListedYes, "C1", "100.00"},
                 {ListedNo, "W1", "120.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customer);
        calls.clear();
        ScriptDriver s;
        header(s, "W1");
        keyLine(s, "P1", "1").expectWindow("MovimientoINFO_Frm").press(key::UP).expectWindow("FacturacionconINFO_Form");
        if (c.road == Code) s.type("?GLO:CODIGO", "C1").press(key::TAB);
        const bool yes = c.road == AddedYes || c.road == ListedYes, no = c.road == AddedNo || c.road == ListedNo;
        if (c.road == AddedYes || c.road == AddedNo) s.accept("?BUTTON15");
        if (c.road == ListedYes || c.road == ListedNo) s.accept("?BUTTON9");
        if (c.road != Code) s.answer(yes ? rt::BUTTON_YES : rt::BUTTON_NO);
        if (c.road == ListedYes)
            s.expectWindow("SelecClientes").choose("?Browse:1", 1, true).expectWindow("FacturacionconINFO_Form");
        if (c.road == AddedYes)
            s.expectWindow("ClientesEXPRESS_Frm")
                .type("?PRO:CODIGO", "N1")
                .press(key::TAB)
                .type("?PRO:NOMBRE", "Luis Mora")
                .type("?PRO:DIRECC1", "Calle 5")
                .type("?PRO:NUMTEL", "555")
                .type("?PRO:CODVEN", "V1")
                .accept("?OK")
                .expectWindow("FacturacionconINFO_Form");
        if (no)
            s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?BROWSE:2"); })
                .focus("?BROWSE:2")
                .accept("?INSERT:3");
        else
            s.type("?GLO:CODALMENT", "01").press(key::TAB).focus("?BROWSE:2");
        keyLine(s, "P1", "1").expectWindow("MovimientoINFO_Frm").press(key::ESC);  // totalled and stored
        leave(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        if (c.road != Code) {
            EXPECT_EQ(s.messages().at(0).text, "Desea Ud. anular la carga de esta transacción ?");
        }
        ASSERT_EQ(calls.size(), 1u);
        const std::string control = clipped(calls[0].document.control);
        EXPECT_EQ(clipped(calls[0].document.customer), c.customer);
        std::vector<std::string> prices;
        DETALIAS.buffer().clear();
        ADE.CONTROL = control;
        DETALIAS.file().setKeyFrom(ADE.KEYDET01);
        while (DETALIAS.file().next() == 0 && clipped(ADE.CONTROL.get()) == control)
            prices.push_back(ADE.PRECOSUNI.get().toString(2));
        const std::vector<std::string> expected(no ? 2 : 1, c.price);
        EXPECT_EQ(prices, expected);
        EXPECT_EQ(strayLines(), int(prices.size()));  // nothing of the dropped line left
        DETALIAS.file().set();
        while (DETALIAS.file().next() == 0)
            if (clipped(ADE.CONTROL.get()) != "DOC1") {
                ASSERT_EQ(DETALIAS.file().erase(), 0);
            }
    }
}

// Up, Down, Esc and Enter move between a casual buyer's entries in the
// header's order; Esc or Up from the name goes back to the customer code.
TEST_F(DocumentTotals, TheKeysMoveBetweenACasualBuyersEntries) {
    struct Move {
        int key;
        const char* to;
    };
    const Move moves[] = {
        {key::UP, "?CPD:DIRECCION"},  {key::UP, "?CPD:NOMBRE"},       {key::DOWN, "?CPD:RIF"},
        {key::UP, "?CPD:NOMBRE"},     {key::DOWN, "?CPD:RIF"},        {key::ESC, "?CPD:NOMBRE"},
        {key::DOWN, "?CPD:RIF"},      {key::DOWN, "?CPD:DIRECCION"},  {key::ESC, "?CPD:NOMBRE"},
        {key::DOWN, "?CPD:RIF"},      {key::DOWN, "?CPD:DIRECCION"},  {key::DOWN, "?CPD:DIRECCION2"},
        {key::ESC, "?CPD:DIRECCION"}, {key::DOWN, "?CPD:DIRECCION2"}, {key::ENTER, "?CPD:TELEFCLIEV"},
    };
    // The casual customer at the free level, so the price level takes the focus.
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = "EV";
    ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    PRO.PRECIO = 0;
    ASSERT_EQ(PROCLIML.file().put(), 0);
    ScriptDriver s;
    s.expectWindow("FacturacionconINFO_Form")
        .type("?GLO:CODIGO", "EV")
        .press(key::TAB)
        .type("?CPD:NOMBRE", "Luis Mora")
        .press(key::TAB)
        .type("?CPD:RIF", "V-123")
        .press(key::TAB)
        .type("?CPD:DIRECCION", "Calle 5")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:DIRECCION2"); });
    for (const Move& m : moves)
        s.press(m.key).inspect([m](const Screen& sc) { EXPECT_EQ(sc.focusName(), m.to) << "key " << m.key; });
    // Up from the price level comes back to the casual buyer's fiscal id.
    s.focus("?GLO:PRECIO").press(key::UP).inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:RIF"); });
    s.focus("?CPD:NOMBRE").press(key::ESC).inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:CODIGO"); });
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    // No refusal on the way: the only box is the leave question.
    ASSERT_EQ(s.messages().size(), 1u) << s.messages().at(0).text;
    EXPECT_EQ(s.messages()[0].text, "¿Desea salir totalmente del módulo de facturación?");

    // The keys the walk above cannot reach and come back from: Up from the
    // name, Down into the phones, and the name's Down without a fiscal id.
    struct Step {
        const char* idFiscal;
        int typed;  // entries filled before the key: name, fiscal id, address
        int key;
        const char* to;
    };
    const Step steps[] = {
        {"RIF", 1, key::UP, "?GLO:CODIGO"},
        {"RIF", 3, key::DOWN, "?CPD:TELEFCLIEV"},
        {"", 1, key::DOWN, "?CPD:DIRECCION"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(ui::keyName(st.key)) + " to " + st.to);
        GLO.IDFISCAL = st.idFiscal;
        const char* const entries[] = {"?CPD:NOMBRE", "?CPD:RIF", "?CPD:DIRECCION"};
        const char* const texts[] = {"Luis Mora", "V-123", "Calle 5"};
        ScriptDriver t;
        t.expectWindow("FacturacionconINFO_Form").type("?GLO:CODIGO", "EV").press(key::TAB);
        for (int i = 0; i < st.typed; ++i) {
            t.type(entries[i], texts[i]);
            if (i + 1 < st.typed) t.press(key::TAB);
        }
        if (st.typed == 3) t.press(key::TAB);
        t.press(st.key).inspect([&st](const Screen& sc) { EXPECT_EQ(sc.focusName(), st.to); });
        leave(t.focus("?GLO:CODIGO"));
        FacturacionconINFO_Form();
        ASSERT_TRUE(t.ok()) << t.account();
    }
}

// A casual buyer's name longer than the entry is refused where it is typed,
// with the reason, and stays for correction: nothing reaches the document cut.
TEST_F(DocumentTotals, ACasualNameLongerThanItsEntryIsRefusedWhereItIsTyped) {
    const std::string pasted(5000, 'A');
    ScriptDriver s;
    s.expectWindow("FacturacionconINFO_Form")
        .type("?GLO:CODIGO", "EV")
        .press(key::TAB)
        .type("?CPD:NOMBRE", pasted)
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:NOMBRE");
            EXPECT_EQ(sc.value("?CPD:NOMBRE"), pasted);
            EXPECT_EQ(clipped(sc.value("?CPD:NOMBRE:2")), "");
        })
        .type("?CPD:NOMBRE", "Luis Mora")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:RIF"); })
        .press(key::ESC)
        .press(key::ESC);
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_FALSE(s.messages().empty());
    EXPECT_NE(s.messages()[0].text.find("tiene más de 50 caracteres"), std::string::npos) << s.messages()[0].text;
}

}  // namespace
}  // namespace clinora::sales::document::testing

namespace clinora::sales::document::testing {
namespace {

class DocumentFixedHeader : public DocumentStation {
protected:
    void SetUp() override {
        DocumentStation::SetUp();
        fixWholeHeader();
    }
};

TEST_F(DocumentFixedHeader, WithTheWholeHeaderFixedTheLineFormOpensByItselfAfterEachSave) {
    recordTotals(true);
    ScriptDriver s;
    s.expectWindow("MovimientoINFO_Frm");
    keyLine(s, "P1", "1");
    s.expectWindow("MovimientoINFO_Frm").press(key::ESC);  // stored
    s.expectWindow("MovimientoINFO_Frm")                   // the next document's first line
        .press(key::UP)
        .expectWindow("FacturacionconINFO_Form")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?GLO:CODIGO"), "C1");
            EXPECT_FALSE(sc.control("?GLO:CODIGO").enabled);
            EXPECT_EQ(sc.value("?CPD:NOMBRE:2"), "Ana Pérez");
            EXPECT_EQ(sc.value("?VEN:NOMBRE"), "Caja Uno");
        })
        .press(key::ESC);  // an empty list with a fixed customer closes the window
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DocumentFixedHeader, AFixedCustomerThatNoLongerExistsClosesTheWindow) {
    DCT.VALCLIENTE = "GONE";
    ScriptDriver s;
    s.answer(rt::BUTTON_OK);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "El cliente asignado por el módulo de configuración del usuario.|No existe.");
}

}  // namespace
}  // namespace clinora::sales::document::testing

namespace clinora::sales::document::testing {
namespace {

class DocumentAutomaticService : public DocumentStation {
protected:
    void SetUp() override {
        DocumentStation::SetUp();
        product("SA", "Servicio de entrega", {{"TIPINV", "1"}, {"IMPPOR", "16"}, {"PRECIO1", "1"}});
        parameters({{"PAR:CODPRO", "SA"}, {"PAR:CODPROFOR", "MONTOPRODUCTOS * 0.1"}, {"PAR:CODPROALE", "1"}});
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.TIPOCLI = "Exento";
        ASSERT_EQ(PROCLIML.file().put(), 0);
    }
};

TEST_F(DocumentAutomaticService, TheServiceIsPricedByItsFormulaUntaxedForAnExemptCustomerAndWarnedTwice) {
    recordTotals(false);
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "2");  // 200 of products
    s.expectWindow("MovimientoINFO_Frm").press(key::UP);
    s.expectWindow("FacturacionconINFO_Form")
        .accept("?BUTTON29")
        .accept("?BUTTON29")
        .inspect([](const Screen& sc) {
            const auto& rows = sc.control("?BROWSE:2").rows;
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(rows[1].at(0), "SA");
            EXPECT_EQ(rows[1].at(3), "20.00");
            EXPECT_EQ(rows[2].at(3), "20.00");  // services do not count in MONTOPRODUCTOS
            EXPECT_EQ(sc.value("?CPD:MONTOIMP"), "0.00");
        })
        .focus("?BROWSE:2")
        .press(key::ESC)
        .answer(rt::BUTTON_OK)  // more than once
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Advertencia: se agrago el servicio automático mas de una vez.");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].gross, d("240"));
}

}  // namespace
}  // namespace clinora::sales::document::testing
