// The monthly close: the month it closes, its refusals and what it writes.
#include "batch/tests/batch_fixture.hpp"

namespace clinora::batch::testing {
namespace {

using rt::date;

// The date given may be any day of the closed month; the result is the first and last day of the
// month after. 15 December 2023 gives 1 to 31 January 2024.
TEST(MonthAfter, RollsIntoTheNextYearAndKnowsLeapYears) {
    struct Case {
        std::int32_t closed, from, to;
    } cases[] = {{date(12, 15, 2023), date(1, 1, 2024), date(1, 31, 2024)},
                 {date(1, 15, 2024), date(2, 1, 2024), date(2, 29, 2024)},
                 {date(1, 1, 2023), date(2, 1, 2023), date(2, 28, 2023)}};
    for (const Case& c : cases) {
        auto [from, to] = monthAfter(c.closed);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

class MonthlyClose : public BatchStation {
protected:
    void SetUp() override {
        BatchStation::SetUp();
        // The stored record and GLO start with the same closed month, January 2024, and the period
        // below is the month after it. A test that moves only the stored date creates the case of
        // a close made elsewhere.
        setParameters([] { PAR.FECCIERRE = date(1, 1, 2024); });
        GLO.FECCIERRE = date(1, 1, 2024);
        GLO.FECPRODES = date(2, 1, 2024);
        GLO.FECPROHAS = date(2, 29, 2024);
    }
    // Runs the window and answers Yes; `boxes` further boxes get OK.
    static std::vector<std::string> close(int boxes) {
        // The steps are queued here and run once Cierre_Inventario opens its window, so they have
        // to be complete before that call.
        ScriptDriver s;
        s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:DESMES"), "Febrero"); }).accept("?Aceptar");
        s.answer(rt::BUTTON_YES);
        for (int i = 0; i < boxes; ++i) s.answer(rt::BUTTON_OK);
        Cierre_Inventario();
        EXPECT_TRUE(s.ok()) << s.account();
        // The confirmation is the first text, so a caller expects one entry more than the boxes it
        // asked for.
        return boxTexts(s);
    }
};

TEST_F(MonthlyClose, PendingDeliveryNotesOnBothSidesRefuseIt) {
    header("NE1", "N/E", 1, "C1", date(2, 10, 2024));
    // Of 5 delivered, 3 are invoiced and 1 is returned, so 1 is still pending and the note blocks
    // the close.
    line("NE1", "A1", "N/E", date(2, 10, 2024), "5", 0, "3", "1");
    header("NE2", "N/E", 0, "P1", date(1, 10, 2024));  // an earlier month counts too
    header("NE3", "N/E", 0, "P1", date(3, 10, 2024));  // a later one does not
    // Two boxes, because the refusal for sales does not end the checks: purchases are examined too
    // and get their own message.
    auto texts = close(2);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0],
              "Desea Ud. ejecutar el cierre de mes hasta la fecha 29/02/2024|Importante : Este proceso debe ser "
              "ejecutado solamente en una estación.");
    EXPECT_EQ(texts[1],
              "Existen notas de entregas en ventas no facturadas o devueltas, no se procederá a ejecutar el "
              "cierre.");
    EXPECT_EQ(texts[2],
              "Existen notas de entregas en compras no facturadas o devueltas, no se procederá a ejecutar "
              "el cierre.");
    readParameters();
    // January is still the last closed month, so the refused close can be run again later.
    EXPECT_EQ(PAR.FECCIERRE, date(1, 1, 2024));
}

TEST_F(MonthlyClose, SettlesBalancesCarriesStockAndMovesTheDate) {
    header("NE1", "N/E", 1, "C1", date(2, 10, 2024));
    line("NE1", "A1", "N/E", date(2, 10, 2024), "5", 0, "3", "2");  // fully invoiced and returned
    header("NE4", "N/E", 1, "C1", date(3, 2, 2024), "0", "0", 1);   // after the period: stays
    header("DV1", "DEVxN/E", 1, "C1", date(2, 11, 2024));
    party(1, "C1");
    header("F1", "FAC", 1, "C1", date(1, 5, 2024), "100", "100");
    header("F2", "FAC", 1, "C1", date(2, 5, 2024), "50", "50");
    header("D1", "N/D", 1, "C1", date(2, 6, 2024), "25", "25");
    header("F3", "FAC", 1, "C1", date(2, 7, 2024), "10", "-10");
    header("N1", "N/C", 1, "C1", date(2, 8, 2024), "40", "40");
    line("GONE", "A1", "FAC", date(2, 9, 2024), "1");  // its header is missing
    line("GONE", "A1", "FAC", date(4, 9, 2024), "1");  // outside the period: stays
    store(INVENTML, [] {
        INV.CODPRO = "A1";
        INV.EXISTENCIA = rt::Value(d("10"));
        INV.EXISTENCIA2 = rt::Value(d("2"));
        INV.EXISTENCIA5 = rt::Value(d("1"));
        INV.COSTOPRO = rt::Value(d("7.5"));
        INV.MOVMES = 1;
    });
    auto texts = close(1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Proceso finalizado.....");
    readParty(1, "C1");
    // 100 + 50 + 25 = 175 from F1, F2 and D1, with F1 included although it is dated before the
    // period. The -10 of F3 is not subtracted, and the 40 of the credit note shows on neither
    // side.
    EXPECT_EQ(PRO.MONTODEB.get(), d("175"));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("0"));
    EXPECT_TRUE(headerExists("F3"));
    // headerExists left F3 in CPD; its balance of -10 has been stored as 0.
    EXPECT_EQ(CPD.MONTOSAL.get(), d("0"));
    EXPECT_FALSE(headerExists("NE1"));
    EXPECT_FALSE(headerExists("DV1"));
    EXPECT_TRUE(headerExists("NE4"));
    readProduct("A1");
    // The previous stock is the sum of the three quantities stored above: 10 + 2 + 1 = 13.
    EXPECT_EQ(INV.EXISTENCIAANT.get(), d("13"));
    EXPECT_EQ(INV.COSTOPROANT.get(), d("7.5"));
    EXPECT_EQ(INV.MOVMES, 0);
    // Of three lines, the one of NE1 goes with its note, the February one of GONE goes for lack of
    // a header, and the April one remains.
    EXPECT_EQ(storedRecords(DETMOVML), 1);
    readParameters();
    EXPECT_EQ(PAR.FECCIERRE, date(2, 1, 2024));
    // The close also moves the shared period on to March, the month after the one just closed.
    EXPECT_EQ(GLO.FECPRODES, date(3, 1, 2024));
    EXPECT_EQ(GLO.FECPROHAS, date(3, 31, 2024));
}

// Every party and product gets its own figures, and every line of a missing
// header goes while the lines of a present one stay, however the lines of
// the documents lie among each other.
TEST_F(MonthlyClose, EachPartyProductAndLineIsTakenOnce) {
    // Each party gets two invoices. Positive balances add up as debit for tipreg 1 and as credit
    // for 0: C1 has 10 + 5 = 15 and P1 has 20 + 1 = 21. C2 ends at 0, since its -3 is not
    // subtracted.
    struct Party {
        int tipreg;
        const char* code;
        const char *balance1, *balance2, *debit, *credit;
    } parties[] = {{1, "C1", "10", "5", "15", "0"},
                   {1, "C2", "0", "-3", "0", "0"},
                   {1, "C3", "7", "0", "7", "0"},
                   {0, "P1", "20", "1", "0", "21"},
                   {0, "P2", "4", "4", "0", "8"}};
    int n = 0;
    for (const Party& p : parties) {
        party(p.tipreg, p.code);
        for (const char* balance : {p.balance1, p.balance2}) {
            // Controls run from F1 to F10 over the five parties. F1 is the first invoice of C1,
            // and its header is what keeps the F1 lines below.
            const std::string control = "F" + std::to_string(++n);
            header(control.c_str(), "FAC", p.tipreg, p.code, date(2, 5, 2024), balance, balance);
        }
    }
    struct Product {
        const char *code, *stock, *cost;
    } products[] = {{"A1", "3", "2"}, {"A2", "0", "9.5"}, {"A3", "11", "1"}};
    for (const Product& p : products) {
        product(p.code, p.cost, "1");
        editProduct(p.code, [&] { INV.EXISTENCIA = rt::Value(d(p.stock)); });
    }
    // F1 is present, X1 and X2 are not; their lines interleave in date and product order.
    for (const char* code : {"A1", "A2", "A3"})
        for (const char* control : {"F1", "X1", "X2"}) line(control, code, "FAC", date(2, 9, 2024), "1");
    close(1);
    for (const Party& p : parties) {
        readParty(p.tipreg, p.code);
        EXPECT_EQ(PRO.MONTODEB.get(), d(p.debit)) << p.code;
        EXPECT_EQ(PRO.MONTOCRE.get(), d(p.credit)) << p.code;
    }
    for (const Product& p : products) {
        readProduct(p.code);
        EXPECT_EQ(INV.EXISTENCIAANT.get(), d(p.stock)) << p.code;
        EXPECT_EQ(INV.COSTOPROANT.get(), d(p.cost)) << p.code;
    }
    // Three products by three controls make nine lines; X1 and X2 lose six of them and the three
    // of F1 remain.
    EXPECT_EQ(storedRecords(DETMOVML), 3);
}

TEST_F(MonthlyClose, AMonthClosedElsewhereIsNotClosedAgain) {
    // Only the stored date moves to February. GLO still offers that month, so the window asks its
    // question and the close stops after the Yes.
    setParameters([] { PAR.FECCIERRE = date(2, 1, 2024); });
    auto texts = close(1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Fecha indicada es igual a la última fecha cerrada. El proceso se cancelará");
}

}  // namespace
}  // namespace clinora::batch::testing
