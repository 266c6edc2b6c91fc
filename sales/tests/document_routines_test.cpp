// The data side of the sales document window: the pickers' deletes, the
// electronic-payment reduction bands, the stock check, the overdue-invoice
// check and the notice of a sale over the maximum.
#include "sales/tests/document_fixture.hpp"

#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/shared/notify.hpp"

namespace clinora::sales::document::testing {
namespace {

// The helpers work through the shared record buffers INV and DES, so each call replaces whatever a
// test had left in that buffer. Fill a buffer again after calling one of them.
class DocumentRoutines : public DocumentStation {
protected:
    // Reads CANRESERVADA back from the file by key. The lookup is checked with EXPECT because
    // ASSERT needs a function returning void; after a failed lookup the test is marked failed, yet
    // a value is still returned.
    static rt::Decimal committed(const char* product) {
        INVENTML.buffer().clear();
        INV.CODPRO = product;
        EXPECT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        return INV.CANRESERVADA.get();
    }
    // Sets the committed quantity outright rather than adding to it. The record is fetched by key
    // first so that the put changes CANRESERVADA and keeps the other fields as stored. A failing
    // ASSERT ends this helper, not the test that called it.
    static void commit(const char* product, const char* quantity) {
        INVENTML.buffer().clear();
        INV.CODPRO = product;
        ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        INV.CANRESERVADA = rt::Value(d(quantity));
        ASSERT_EQ(INVENTML.file().put(), 0);
    }
    // Counts a document's serials whatever their product, by reading the file from its start to
    // its end and comparing the control of each record.
    static int serialsOf(const std::string& control) {
        int n = 0;
        // Starts the reading from the first record; without it next() would go on from wherever
        // earlier work left the file.
        DETSERIALES.file().set();
        while (DETSERIALES.file().next() == 0) n += clipped(DES.CONTROL.get()) == control;
        return n;
    }
};

TEST_F(DocumentRoutines, AHeldInvoiceIsDeletedFromItsPickerWithItsTextsAndSerials) {
    storedHeader("H1", "FACxESP", "000003");
    storedLine("H1", "H1A", "P1", "1", "100", "16");
    storedLine("H1", "H1B", "P2", "1", "50", "8");
    // The long text belongs to one line: its key is the document's control and the same stamp,
    // H1A, that the first line was stored with.
    AMPLIADA.buffer().clear();
    AMP.CONTROL = "H1";
    AMP.FECHORA = "H1A";
    ASSERT_EQ(AMPLIADA.file().add(), 0);
    DETSERIALES.buffer().clear();
    DES.CONTROL = "H1";
    DES.CODPRO = "P1";
    DES.SERIAL = "S-1";
    ASSERT_EQ(DETSERIALES.file().add(), 0);
    // A result left from an earlier choice, so that finding it empty afterwards proves the picker
    // cleared it.
    SGLO.NUMFACESP = "OLD";
    // The steps are queued here and played once the picker runs, so the whole script has to stand
    // before the call. ok() afterwards tells whether the run followed it, and account() explains a
    // failure.
    ScriptDriver s;
    s.expectWindow("SeleccFacturaEspera")
        .inspect([](const Screen& sc) {
            ASSERT_EQ(sc.control("?BROWSE:1").rows.size(), 1u);
            EXPECT_EQ(sc.control("?LIST").rows.size(), 2u);
        })
        .choose("?BROWSE:1", 1)
        .accept("?BUTTON3")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& sc) { EXPECT_TRUE(sc.control("?BROWSE:1").rows.empty()); })
        .accept("?CLOSE");
    ui::GlobalRequest = ui::SelectRecord;
    SeleccFacturaEspera();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Desea Ud. eliminar la factura en espera nro. 000003");
    EXPECT_EQ(SGLO.NUMFACESP.str(), "");  // cleared on opening
    EXPECT_FALSE(headerExists("H1"));
    EXPECT_EQ(linesOf("H1"), 0);
    EXPECT_EQ(serialsOf("H1"), 0);
    // The lookup overwrote nothing that can be relied on, so the key is built again from a cleared
    // buffer. A result other than 0 means the text is gone with its line.
    AMPLIADA.buffer().clear();
    AMP.CONTROL = "H1";
    AMP.FECHORA = "H1A";
    EXPECT_NE(AMPLIADA.file().get(AMP.KEYAMP01), 0);
}

// A double click on a document, or Enter on the list, chooses it as
// "S&eleccionar" does, in each picker of earlier documents.
TEST_F(DocumentRoutines, EachGestureOfThePickersChoosesTheDocument) {
    // Each row pairs a picker with the kind of document it lists and the global it answers in. The
    // result is a function, so the global is read after the picker has closed and not when the
    // table is built.
    const struct {
        const char* window;
        void (*picker)();
        const char* kind;
        const std::string& (*result)();
    } pickers[] = {
        {"SeleccPresupuesto", SeleccPresupuesto, "PRE", []() -> const std::string& { return SGLO.NUMCON.str(); }},
        {"SeleccFacturaEspera", SeleccFacturaEspera, "FACxESP",
         []() -> const std::string& { return SGLO.NUMFACESP.str(); }},
        {"SeleccPedidosCli", SeleccPedidosCli, "PEDxCLI", []() -> const std::string& { return SGLO.PEDIDOSCLI.str(); }},
    };
    const struct {
        const char* gesture;
        void (*act)(ScriptDriver&);
    } gestures[] = {
        {"a double click", [](ScriptDriver& s) { s.choose("?BROWSE:1", 1, true); }},
        {"Enter", [](ScriptDriver& s) { s.choose("?BROWSE:1", 1).focus("?BROWSE:1").press(key::ENTER); }},
        {"S&eleccionar", [](ScriptDriver& s) { s.choose("?BROWSE:1", 1).accept("?SELECT:2"); }},
    };
    for (const auto& p : pickers) {
        // Stored once for the three gestures, since choosing a document must leave it in place.
        // Headers of the kinds already walked stay too, all numbered 000007, so row 1 is right
        // only if the picker lists its own kind: the second picker must give K-FACxESP although
        // K-PRE is there.
        storedHeader(std::string("K-") + p.kind, p.kind, "000007");
        for (const auto& g : gestures) {
            SCOPED_TRACE(std::string(p.window) + " " + g.gesture);
            ScriptDriver s;
            s.expectWindow(p.window);
            g.act(s);
            ui::GlobalRequest = ui::SelectRecord;
            p.picker();
            ASSERT_TRUE(s.ok()) << s.account();
            EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
            EXPECT_EQ(clipped(p.result()), std::string("K-") + p.kind);
        }
    }
}

TEST_F(DocumentRoutines, AnOrderGivesItsCommittedQuantityBackEvenWithALineWhoseProductIsGone) {
    storedHeader("O1", "PEDxCLI", "000005");
    storedLine("O1", "O1A", "P1", "2", "100", "16");
    storedLine("O1", "O1B", "P1", "3", "100", "16");
    storedLine("O1", "O1C", "P2", "1", "50", "8");
    commit("P1", "7");
    commit("P2", "1");
    // The picker keeps the order chosen before when closed without a choice.
    SGLO.PEDIDOSCLI = "KEPT";
    ScriptDriver s;
    s.expectWindow("SeleccPedidosCli")
        .choose("?BROWSE:1", 1)
        .accept("?BUTTON3")
        .answer(rt::BUTTON_YES)
        .accept("?CLOSE");
    ui::GlobalRequest = ui::SelectRecord;
    SeleccPedidosCli();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "¿Desea Ud. eliminar el pedido nro. 000005?");
    EXPECT_EQ(SGLO.PEDIDOSCLI.str(), "KEPT");
    EXPECT_FALSE(headerExists("O1"));
    // The order held P1 on two lines, 2 and 3, so 7 - 5 leaves 2. Giving back one line alone would
    // leave 5 or 4.
    EXPECT_EQ(committed("P1"), d("2"));
    EXPECT_EQ(committed("P2"), d("0"));

    // A line whose product another station deleted goes without a stock step.
    storedHeader("O2", "PEDxCLI", "000006");
    storedLine("O2", "O2A", "P1", "2", "100", "16");
    storedLine("O2", "O2B", "P9", "1", "10", "16");  // a product deleted meanwhile: no stock step
    // Puts P1 at a known 2, exactly what line O2A holds, so the deletion must bring it to 0 even
    // with P9 in the same order.
    commit("P1", "2");
    EXPECT_EQ(deleteDocument("O2", true), 0);
    EXPECT_EQ(committed("P1"), d("0"));
    EXPECT_EQ(linesOf("O2"), 0);
}

TEST_F(DocumentRoutines, TheReductionBandsGiveTheStationsReducedRates) {
    userRight("SEC:DSCTOIVA", "1");
    SEC.DSCTOIVA = 1;
    DCT.ACTIVARIVAREDUCIDO = 1;
    struct Case {
        const char *band1, *band2, *base, *rate;
    };
    // The first band runs from 1 to band1 inclusive and gives the first rate, 8; the second runs
    // from band1 + 1 to band2 and gives 25; any other base gives 0. With 1000 and 5000, 1000 gives
    // 8, 1000.50 falls in the gap and 1001 gives 25. A band1 of 0 leaves the second band alone,
    // now starting at 1, so 300 gives 25.
    for (const Case& c : std::vector<Case>{{"1000", "5000", "1", "8"},
                                           {"1000", "5000", "1000", "8"},
                                           {"1000", "5000", "1000.50", "0"},  // between the bands
                                           {"1000", "5000", "1001", "25"},
                                           {"1000", "5000", "5000.01", "0"},
                                           {"0", "5000", "300", "25"},
                                           {"0", "0", "300", "0"},
                                           {"1000", "5000", "0.50", "0"}}) {
        SCOPED_TRACE(c.base);
        DCT.BASEREDUCEIVA = d(c.band1);
        DCT.BASEREDUCEIVA2 = d(c.band2);
        EXPECT_EQ(reducedRate(d(c.base), d("8"), d("25")), d(c.rate));
    }
    // The bands of the last row, 1000 and 5000, still stand, so a base of 300 would give 8 with
    // the right. The 0 below comes from the missing right alone.
    SEC.DSCTOIVA = 0;
    EXPECT_EQ(reducedRate(d("300"), d("8"), d("25")), d("0"));
}

TEST_F(DocumentRoutines, TheStockCheckAddsEachProductsLinesAndLeavesServicesAndDeliveryNotesOut) {
    storedLine("S1", "A", "P1", "8", "100", "16");  // P1 has 14 in stock
    storedLine("S1", "B", "S1", "99", "10", "0", {{"DET:TIPINV", "1"}});
    storedLine("S1", "C", "P2", "20", "50", "8", {{"DET:ORIGEN", "1"}});  // from a delivery note
    EXPECT_EQ(productShortOfStock("S1"), "");
    // Neither line of P1 exceeds the stock by itself, 8 and 7 against 14; the shortage shows only
    // when they are added.
    storedLine("S1", "D", "P1", "7", "100", "16");  // 15 of 14
    EXPECT_EQ(productShortOfStock("S1"), "P1");
}

TEST_F(DocumentRoutines, AnOverdueInvoiceIsOneNotReturnedWithABalancePastItsGraceDays) {
    // Dates are day numbers. Today is read once and handed to the check, so the due dates and the
    // check agree even if midnight passes during the test.
    const std::int32_t today = rt::today();
    // F1 is returned but has a balance, F2 is not returned but has none. Both are ten days late,
    // so each lacks just one condition.
    storedHeader("F1", "FAC", "000001",
                 {{"CPD:FECVENC", std::to_string(today - 10)}, {"CPD:MONTOSAL", "50"}, {"CPD:DEVUELTA", "1"}});
    storedHeader("F2", "FAC", "000002", {{"CPD:FECVENC", std::to_string(today - 10)}, {"CPD:MONTOSAL", "0"}});
    EXPECT_FALSE(hasOverdueInvoice("C1", 0, today));
    storedHeader("F3", "FAC", "000003", {{"CPD:FECVENC", std::to_string(today - 10)}, {"CPD:MONTOSAL", "20"}});
    EXPECT_TRUE(hasOverdueInvoice("C1", 0, today));
    // F3 fell due ten days ago and ten days of grace end today, so it is not overdue yet: the last
    // grace day still counts as within.
    EXPECT_FALSE(hasOverdueInvoice("C1", 10, today));  // within the grace days
}

TEST_F(DocumentRoutines, ASaleOverAUsersMaximumIsNotifiedToHimOnly) {
    for (const FileHandle* h : {&SECUSUDNOTIFY, &SECUSUNOTIFY}) ASSERT_EQ(h->access().Open(), data::Level::Benign);
    // The two files are joined by CODUSER: this one gives the number the notice is sent to,
    // SECUSUDNOTIFY the rule with its amount.
    add(SECUSUNOTIFY, {{"CODUSER", "JEFE"}, {"NROREGISTRO", "77"}});
    add(SECUSUNOTIFY, {{"CODUSER", "SUB"}, {"NROREGISTRO", "78"}});
    add(SECUSUDNOTIFY, {{"CODUSER", "JEFE"},
                        {"TIPOMODULO", "VENTAS"},
                        {"NROSUSCRIPCION", "60"},
                        {"POR_MAS_MENOS", "1"},
                        {"MONTOAVALIDAR", "1000"}});
    // SUB's maximum equals the sale, to show that the limit must be exceeded and not just reached.
    add(SECUSUDNOTIFY, {{"CODUSER", "SUB"},
                        {"TIPOMODULO", "VENTAS"},
                        {"NROSUSCRIPCION", "60"},
                        {"POR_MAS_MENOS", "1"},
                        {"MONTOAVALIDAR", "1500"}});
    add(SECUSUNOTIFY, {{"CODUSER", "OTRO"}, {"NROREGISTRO", "79"}});
    add(SECUSUDNOTIFY, {{"CODUSER", "OTRO"},
                        {"TIPOMODULO", "VENTAS"},
                        {"NROSUSCRIPCION", "60"},
                        {"POR_MAS_MENOS", "0"},
                        {"MONTOAVALIDAR", "1"}});  // "less than": not this notice
    auto client = std::make_shared<RecordingNotificationClient>();
    // The recording client takes the place of the current one, which is kept to be put back.
    const auto previous = setNotificationClient(client);
    DCT.ACTIVARORVEXBEACON = 1;
    DCT.TOKENORVEXBEACON = "";
    notifySaleOverMaximum(d("1500"), "000041", "C1");
    EXPECT_TRUE(client->calls().empty());  // no token, nothing goes
    DCT.TOKENORVEXBEACON = "tok";
    notifySaleOverMaximum(d("1500"), "000041", "C1");  // over JEFE's 1000, equal to SUB's 1500
    // The client is restored and the files closed before the ASSERT below, which would leave the
    // test at once and skip them.
    setNotificationClient(previous);
    for (const FileHandle* h : {&SECUSUDNOTIFY, &SECUSUNOTIFY}) h->access().Close();
    const auto calls = client->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "sendNotifyToUser");
    EXPECT_EQ(calls[0].args.number, 77);
    EXPECT_EQ(calls[0].args.channels, "1|2|3");
    // rfind with position 0 can match only at the start, so this is a prefix test: whatever
    // follows the user's name in the notice is left open.
    EXPECT_EQ(calls[0].args.title, "Notificación de monto sobre el máximo en venta");
    EXPECT_EQ(calls[0].args.content.rfind("Se procesó venta numero 000041, cliente código C1 por un monto que supera "
                                          "lo permitido, monto de la venta 1500, monto máximo 1000. Usuario: ANA",
                                          0),
              0u)
        << calls[0].args.content;
}

}  // namespace
}  // namespace clinora::sales::document::testing
