// Posting the lines of a saved sales document: stock per warehouse, costs,
// statistics, last sale, serials, the header's totals, and a failure that
// the saver's rollback undoes whole.
#include <filesystem>
#include <functional>

#include "platform/rt/runtime_error.hpp"
#include "sales/tests/posting_fixture.hpp"

namespace clinora::sales::posting::testing {
namespace {

// Adds to the station a product of each sort that posting treats differently: TV with serials, the
// kit K1, the plain product P2 that also serves as the kit's component, and G1, whose cost is a
// percentage. P1, S1 and the professional DR1 come from the base fixtures. The two readers return
// a stored row to check what a post wrote, or left unwritten.
class Posting : public PostingStation {
protected:
    // The base call must stay first: it opens SERIALES, which receives the three serials below.
    // TV's EXISTENCIA of 3 matches those serials, so a test that sells two expects 1 in stock and
    // one serial left.
    void SetUp() override {
        PostingStation::SetUp();
        product("TV", "Televisor",
                {{"USASERIAL", "1"}, {"GARANTIA", "1"}, {"COSTOPRO", "300"}, {"COSTOACT", "310"}, {"EXISTENCIA", "3"}});
        product("K1", "Botiquín", {{"PROCOMPUESTO", "1"}, {"COSTOPRO", "50"}});
        product("P2", "Gasas", {{"EXISTENCIA", "10"}, {"COSTOPRO", "2"}, {"COSTOACT", "2.5"}});
        product("G1", "?Genérico", {{"COSTOPOR", "50"}});
        for (const char* s : {"SN1", "SN2", "SN3"}) add(SERIALES, {{"CODIGO", "01"}, {"CODPRO", "TV"}, {"SERIAL", s}});
    }
    // Returns -1 when the product has no row for the month, which a test can tell apart from a row
    // holding 0. The year and month are written out and must agree with day(), 15 March 2026.
    static rt::Decimal month(const char* code, const char* field) {
        HISPRO.buffer().clear();
        HPR.ANIOH = 2026;
        HPR.MESH = 3;
        HPR.CODPRO = code;
        if (HISPRO.file().get(HPR.KEYHPR01) != 0) return rt::Decimal(-1);
        return HISPRO.buffer().value(std::string_view(field)).toDecimal();
    }
    // A hit leaves the row in MPRD:, so a test checks its fields right after this call and before
    // another read of MOVPROD.
    static bool lastSale(const char* code, int kind) {
        MOVPROD.buffer().clear();
        MPRD.CODPRO = code;
        MPRD.TIPINV = kind;
        return MOVPROD.file().get(MPRD.KEY_MPRD01) == 0;
    }
};

// An invoice of goods (in an unknown warehouse), a discounted service, a kit
// with a component and a serial product.
TEST_F(Posting, InvoiceMovesStockCostsStatisticsAndSerials) {
    // document() leaves the new header as the current record, so the fields set on CPD: next are
    // written to it by the put() that follows.
    document(1, "FAC");
    CPD.PORDES = rt::Value(d("5"));
    CPD.MONTOTAR = rt::Value(d("50"));
    CPD.CODTAR = "VISA";
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    add(TIPOSTAR, {{"CODTAR", "VISA"}, {"PORRET", "5"}});
    // The professional is read by key first so that put() rewrites the stored record with one
    // field changed. With LOAFECTARET at 1, the commission of 20 on line A2 bears the card's 5 %,
    // giving the 1 expected in MONTORETTAR.
    SERVIDORES.buffer().clear();
    SVD.CODSER = "DR1";
    ASSERT_EQ(SERVIDORES.file().get(SVD.KEYSVD01), 0);
    SVD.LOAFECTARET = 1;
    ASSERT_EQ(SERVIDORES.file().put(), 0);
    line("DOC1", "A1", "P1", "2", "100", {{"CODALENT", "07"}, {"CODALREC", "03"}});
    line("DOC1", "A2", "S1", "1", "100", {{"PORDES", "10"}, {"CODSER", "DR1"}, {"MONTOCOMISION", "20"}});
    line("DOC1", "A3", "K1", "1", "30", {{"TIPODET", "4"}});
    // The component points at its kit through FHPRODBASE, which holds the stamp of line A3.
    line("DOC1", "A4", "P2", "3", "10", {{"COMPONENTE", "1"}, {"FHPRODBASE", "A3"}});
    line("DOC1", "A5", "TV", "2", "500", {{"MESVENC", "30"}});
    // Two work rows match the quantity 2 of line A5, and they carry its stamp, which ties each
    // serial to the line. They are added in reverse order of serial.
    workRow("A5", "TV", "SN2");
    workRow("A5", "TV", "SN1");

    ASSERT_EQ(post(), 0);
    EXPECT_TRUE(sink.asked.empty());

    // 5 less the 2 sold is 3. The line named warehouse 07, yet the goods leave 01, and the 9 in
    // the second warehouse stay.
    EXPECT_EQ(stock("P1"), d("3"));
    EXPECT_EQ(stock("P1", "EXISTENCIA2"), d("9"));
    // stock() has just read P1 into INV:, so these three checks must come before the next stock()
    // call, which loads another product.
    EXPECT_EQ(INV.MOVMES, 1);
    EXPECT_EQ(INV.CANVEN.get(), d("2"));
    EXPECT_EQ(INV.FECVEN.get(), day());
    // The kit moves stock through its component: P2 goes from 10 to 7, while K1 itself stays at 0.
    EXPECT_EQ(stock("P2"), d("7"));
    EXPECT_EQ(stock("TV"), d("1"));
    EXPECT_EQ(stock("K1"), d("0"));

    ASSERT_TRUE(readDet("DOC1", "A1"));
    EXPECT_EQ(DET.CODALENT.get(), "01");
    EXPECT_EQ(DET.CODALREC.get(), "");
    EXPECT_EQ(DET.TIPTRAN.get(), "FAC");
    EXPECT_EQ(DET.FECEMISS.get(), "20260315");
    EXPECT_EQ(DET.CODIGO.get(), "C1");
    EXPECT_EQ(DET.CODIGODEP.get(), "D1");
    EXPECT_EQ(DET.CODVEN.get(), "V1");
    EXPECT_EQ(DET.NOMBRE.get(), "Luis Gómez");
    EXPECT_EQ(DET.COSTOPRO.get(), d("80"));
    EXPECT_EQ(DET.COSTOACT.get(), d("85"));

    // 100 less 10 % less 5 % is 85.50; 40 % of it is the average cost.
    ASSERT_TRUE(readDet("DOC1", "A2"));
    EXPECT_EQ(DET.COSTOPRO.get(), d("34.20"));
    EXPECT_EQ(DET.COSTOACT.get(), d("34.20"));
    EXPECT_EQ(DET.PORRETTAR.get(), d("5"));
    EXPECT_EQ(DET.MONTORETTAR.get(), d("1"));

    ASSERT_TRUE(readDet("DOC1", "A3"));
    EXPECT_EQ(DET.COSTOPRO.get(), d("50"));
    EXPECT_EQ(DET.NOMBRE.get(), "Luis Gómez");

    // Sold serials leave the stock and are recorded with their warranty.
    EXPECT_FALSE(inStock("01", "TV", "SN1"));
    EXPECT_FALSE(inStock("01", "TV", "SN2"));
    EXPECT_TRUE(inStock("01", "TV", "SN3"));
    DETSERIALES.buffer().clear();
    DES.CONTROL = "DOC1";
    DES.CODPRO = "TV";
    DES.SERIAL = "SN1";
    ASSERT_EQ(DETSERIALES.file().get(DES.KEYDES03), 0);
    EXPECT_EQ(rt::clip(DES.FECHORA.get()), "A5");
    // The line's MESVENC of 30 is added as days to the issue date.
    EXPECT_EQ(DES.FECHAVENCE.get(), day() + 30);
    EXPECT_EQ(DES.NUMREF.get(), "000123");
    EXPECT_EQ(DES.CODIGOPROVCLI.get(), "C1");
    EXPECT_EQ(count(DETSERIALES), 2);
    // Empty because post() drops the posted work rows once the transaction has succeeded.
    EXPECT_EQ(count(TEMPDETSERIALES), 0);

    // The month of each product, the last sale, the header's totals.
    EXPECT_EQ(month("P1", "CANVENTA"), d("2"));
    // Two at 100 is 200, less the header's 5 % is 190.
    EXPECT_EQ(month("P1", "MONTOVENTA"), d("190"));
    // -1 means no row at all: the kit line adds nothing to the month's statistics.
    EXPECT_EQ(month("K1", "CANVENTA"), d("-1"));
    ASSERT_TRUE(lastSale("P1", 0));
    EXPECT_EQ(MPRD.NUMULTVENT.get(), "000123");
    EXPECT_EQ(MPRD.NOMVENDEDOR.get(), "Luis Gómez");
    EXPECT_EQ(MPRD.CANTULTVENT.get(), d("2"));
    ASSERT_TRUE(readHeader("DOC1"));
    // 2 x 80 for P1, 34.20 for the service, 3 x 2 for the component and 2 x 300 for TV make
    // 800.20. The kit's own cost of 50 is left out, as its component is already counted.
    EXPECT_EQ(CPD.MONTOCOS.get(), d("160") + d("34.20") + d("6") + d("600"));
    // Equals the TOTAL of line A2, which line() sets to quantity by price, before the line's 10 %
    // discount.
    EXPECT_EQ(CPD.TOTALEXENTAS.get(), d("100"));
}

// A line copied from a delivery note, a generic product and a blank warehouse.
TEST_F(Posting, InvoiceFromDeliveryNoteAndGenericProductMoveNoStock) {
    document(1, "FAC");
    // ORIGEN 1 marks the line as copied from a delivery note. Stock stays at 5, yet the sale still
    // counts in CANVEN, the month and the last sale.
    line("DOC1", "B1", "P1", "2", "100", {{"ORIGEN", "1"}, {"CODALENT", ""}});
    line("DOC1", "B2", "G1", "1", "40");
    ASSERT_EQ(post(), 0);
    EXPECT_EQ(stock("P1"), d("5"));
    EXPECT_EQ(INV.CANVEN.get(), d("2"));
    EXPECT_EQ(month("P1", "CANVENTA"), d("2"));
    EXPECT_TRUE(lastSale("P1", 0));
    EXPECT_EQ(stock("G1"), d("0"));
    ASSERT_TRUE(readDet("DOC1", "B2"));
    // G1 has a COSTOPOR of 50, so its cost is half of the price: 50 % of 40 is 20.
    EXPECT_EQ(DET.COSTOPRO.get(), d("20"));
    ASSERT_TRUE(readDet("DOC1", "B1"));
    EXPECT_EQ(DET.CODALENT.get(), "01");
}

TEST_F(Posting, DeliveryNoteTakesStockOfItsWarehouseOnly) {
    document(1, "N/E", 1);
    line("DOC1", "C1", "P1", "4", "100", {{"CODALENT", "02"}});
    line("DOC1", "C2", "S1", "1", "250");
    line("DOC1", "C3", "TV", "1", "500");
    workRow("C3", "TV", "SN3");
    ASSERT_EQ(post(), 0);
    // 9 less 4 is 5 in warehouse 02. Warehouse 01 also reads 5, but that is its untouched starting
    // stock.
    EXPECT_EQ(stock("P1", "EXISTENCIA2"), d("5"));
    EXPECT_EQ(stock("P1"), d("5"));
    EXPECT_FALSE(inStock("01", "TV", "SN3"));
    // A delivery note takes goods and serials out of stock but is no sale yet: no month row, no
    // last sale and zero totals in the header.
    EXPECT_EQ(month("P1", "CANVENTA"), d("-1"));
    EXPECT_FALSE(lastSale("P1", 0));
    ASSERT_TRUE(readHeader("DOC1"));
    EXPECT_EQ(CPD.MONTOCOS.get(), d("0"));
    EXPECT_EQ(CPD.TOTALEXENTAS.get(), d("0"));
}

// After the commit only the work rows of the serials the document posted
// go: another document's row of the same serial, and a row of this one that
// no line posted, stay on the station's work list.
TEST_F(Posting, OnlyTheDocumentsPostedWorkRowsGo) {
    document(1, "FAC");
    line("DOC1", "E1", "TV", "1", "500");
    workRow("E1", "TV", "SN1");
    workRow("E9", "TV", "SN2");  // its line was dropped
    // workRow() files its row under GLO.CONTROL, so the control is switched for one row. It must
    // be back at DOC1 before post(), which posts and cleans up by that same field.
    GLO.CONTROL = "DOC2";
    workRow("F1", "TV", "SN1");
    GLO.CONTROL = "DOC1";
    ASSERT_EQ(post(), 0);
    EXPECT_FALSE(inStock("01", "TV", "SN1"));
    EXPECT_EQ(count(TEMPDETSERIALES), 2);
    const std::pair<const char*, const char*> left[] = {{"DOC1", "SN2"}, {"DOC2", "SN1"}};
    for (const auto& [control, serial] : left) {
        TEMPDETSERIALES.buffer().clear();
        TDE.CONTROL = control;
        TDE.CODPRO = "TV";
        TDE.SERIAL = serial;
        EXPECT_EQ(TEMPDETSERIALES.file().get(TDE.KEYTDE03), 0) << control << " " << serial;
    }
}

// A return gives the goods and the serials back to the receiving warehouse.
TEST_F(Posting, ReturnPutsStockAndSerialsBack) {
    document(3, "DEVxFAC");
    line("DOC1", "D1", "P1", "2", "100", {{"CODALREC", "02"}, {"FHIMPORTAR", "X1"}});
    line("DOC1", "D2", "TV", "1", "500", {{"CODALREC", "02"}});
    workRow("D2", "TV", "SN9");
    ASSERT_EQ(post(), 0);
    // 9 plus the 2 returned is 11.
    EXPECT_EQ(stock("P1", "EXISTENCIA2"), d("11"));
    EXPECT_TRUE(inStock("02", "TV", "SN9"));
    EXPECT_EQ(count(DETSERIALES), 1);
    EXPECT_EQ(month("P1", "CANDEVVENTA"), d("2"));
    ASSERT_TRUE(readDet("DOC1", "D1"));
    EXPECT_EQ(DET.CODALENT.get(), "");
    EXPECT_EQ(DET.FHIMPORTAR.get(), "");
    ASSERT_TRUE(readHeader("DOC1"));
    // Two of P1 at 80 and one TV at 300.
    EXPECT_EQ(CPD.MONTOCOS.get(), d("460"));
}

TEST_F(Posting, QuoteAndOrderLeaveStockAndTotalsAlone) {
    document(2, "PRE");
    product("Q1", "Crema", {{"COSTOPRO", "7"}, {"EXISTENCIA", "4"}});
    line("DOC1", "E1", "Q1", "2", "10");
    ASSERT_EQ(post(), 0);
    EXPECT_EQ(stock("Q1"), d("4"));
    ASSERT_TRUE(readDet("DOC1", "E1"));
    // Q1 was given an average cost and no current one, and the line still gets 7 as COSTOACT.
    EXPECT_EQ(DET.COSTOACT.get(), d("7"));
    EXPECT_EQ(DET.TIPTRAN.get(), "PRE");

    // The control changes before document() runs, because the header is stored under it.
    GLO.CONTROL = "DOC2";
    document(4, "PEDxCLI");
    line("DOC2", "F1", "S1", "3", "250");
    ASSERT_EQ(post(), 0);
    readProduct("S1");
    EXPECT_EQ(INV.CANRESERVADA.get(), d("3"));
    ASSERT_TRUE(readHeader("DOC2"));
    EXPECT_EQ(CPD.MONTOCOS.get(), d("0"));
}

TEST_F(Posting, DocumentWithoutLinesIsLogged) {
    document(1, "FAC");
    ASSERT_EQ(post(), 0);
    const auto log = logLines();
    ASSERT_EQ(log.size(), 1u);
    // An entry is its text padded to 100 columns with more after it. The log is read in binary and
    // split at the line feed, so each line keeps its carriage return.
    EXPECT_EQ(log[0].substr(0, 100), rt::padRight("No entro a procesar detalles control DOC1", 100));
    EXPECT_EQ(log[0].substr(100, 2), " X");
    EXPECT_EQ(log[0].back(), '\r');
}

// With a salesperson per line a line keeps its own; an unknown one is "***".
TEST_F(Posting, SalespersonOfTheLine) {
    document(1, "FAC");
    DCT.VENPORDET = 1;
    // V9 is not in VENDEDORES, so the code is kept and the name becomes "***". Line G2 names
    // nobody and falls back to V1.
    line("DOC1", "G1", "P1", "1", "100", {{"CODVEN", "V9"}});
    line("DOC1", "G2", "P1", "1", "100");
    ASSERT_EQ(post(), 0);
    ASSERT_TRUE(readDet("DOC1", "G1"));
    EXPECT_EQ(DET.CODVEN.get(), "V9");
    EXPECT_EQ(DET.NOMBRE.get(), "***");
    ASSERT_TRUE(readDet("DOC1", "G2"));
    EXPECT_EQ(DET.CODVEN.get(), "V1");
}

// A write refused in the middle: no box of its own inside the save, its
// words for the saver's box, its log line, the code, and with the saver's
// rollback nothing of the document moved.
TEST_F(Posting, RefusedWriteUndoesTheWholeDocument) {
    // arrange adds the line that will fail, with whatever makes it fail; code, message and entry
    // are what the save must return, tell and log for it.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> arrange;
        int code;
        std::string message, entry;
    };
    const std::vector<Case> cases{
        {"serial already recorded",
         [](const std::string& control) {
             line(control, "H2", "TV", "1", "500");
             workRow("H2", "TV", "SN1");
             add(DETSERIALES, {{"CONTROL", control}, {"CODPRO", "TV"}, {"SERIAL", "SN1"}});
         },
         data::ERR_DUPLICATE,
         "Error registrando el serial SN1 del producto TV. Error: ", "Actualizando DETSERIALES producto TV"},
        {"product deleted meanwhile", [](const std::string& control) { line(control, "H3", "NOPE", "1", "5"); },
         data::ERR_NOT_FOUND, "Error leyendo producto : NOPE error : ", "En get de inventml producto NOPE"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own control: header and lines are stored before the transaction
        // starts, so the rollback leaves them and a second use would collide.
        const std::string control = "DOC" + std::to_string(++n);
        GLO.CONTROL = control;
        std::filesystem::remove(program + "/EroresVentas.txt");
        sink.asked.clear();
        document(1, "FAC");
        // This stamp sorts ahead of H2 and H3. The good line is there so that the failing one
        // leaves something to undo.
        const std::string first = "H1-" + control;
        line(control, first, "P1", "2", "100");
        c.arrange(control);
        // Counted after arrange, so the rows it added belong to the state that must survive.
        const int rows = count(TEMPDETSERIALES), serials = count(DETSERIALES);

        std::string told;  // what the saver's box says after "Error: "
        // Calls the posting directly and not through post(), because the error text has to be
        // taken inside the transaction, before the rollback runs.
        EXPECT_EQ(save([&] {
                      const int rc = postDocumentLines(handed(), values);
                      told = rt::errorText();
                      return rc;
                  }),
                  c.code);
        EXPECT_TRUE(sink.asked.empty()) << sink.asked.size() << " boxes";
        // rfind from position 0 tests the beginning alone; the error's own wording follows and is
        // not fixed here.
        EXPECT_EQ(told.rfind(c.message, 0), 0u) << told;
        const auto log = logLines();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(rt::clip(log[0].substr(0, 100)), c.entry);

        EXPECT_EQ(stock("P1"), d("5"));
        EXPECT_EQ(month("P1", "CANVENTA"), d("-1"));
        EXPECT_FALSE(lastSale("P1", 0));
        ASSERT_TRUE(readDet(control, first));
        // line() never fills TIPTRAN and posting does, so a blank here shows that the write to the
        // good line was undone too.
        EXPECT_EQ(DET.TIPTRAN.get(), "");
        EXPECT_TRUE(inStock("01", "TV", "SN1"));
        EXPECT_EQ(count(DETSERIALES), serials);
        EXPECT_EQ(count(TEMPDETSERIALES), rows);
    }
}

}  // namespace
}  // namespace clinora::sales::posting::testing
