// The salesperson's commissions of a saved invoice or return.
#include "sales/tests/posting_fixture.hpp"

namespace clinora::sales::posting::testing {
namespace {

class Commissions : public PostingStation {
protected:
    void SetUp() override {
        PostingStation::SetUp();
        // V1 is read by its key before the rates are set, so put rewrites that stored record and
        // keeps its other fields.
        VENDEDORES.buffer().clear();
        VEN.CODVEN = "V1";
        ASSERT_EQ(VENDEDORES.file().get(VEN.KEYVEN01), 0);
        // The PORVEN fields are percentages for the sale and the PORCOB fields for the collection.
        // P1 to P3 go with the product's three prices, BAJO with a price below the lowest of them,
        // and SER with services.
        for (const auto& [field, value] : Values{{"PORVENP1", "6"},
                                                 {"PORVENP2", "4"},
                                                 {"PORVENP3", "2"},
                                                 {"PORCOBP1", "2"},
                                                 {"PORCOBP2", "1.5"},
                                                 {"PORCOBP3", "1"},
                                                 {"PORVENBAJO", "1"},
                                                 {"PORCOBBAJO", "0.5"},
                                                 {"PORVENSER", "10"},
                                                 {"PORCOBSER", "3"},
                                                 {"PORVENGEN", "5"},
                                                 {"PORCOBGEN", "2.5"}})
            VENDEDORES.buffer().setText(field, value);
        ASSERT_EQ(VENDEDORES.file().put(), 0);
        product("B1", "Tensiómetro", {{"PRECIO1", "100"}, {"PRECIO2", "90"}, {"PRECIO3", "80"}});
        // F1 pays a fixed amount per unit, taken from the line's price level. F2 has
        // ESCOMISPORCENT set, so its 10 is a percentage and not an amount.
        product("F1", "Vendas", {{"ACTIVARCOMXMONTO", "1"}, {"MONTOCOM2", "1.5"}});
        product("F2", "Termómetro", {{"ACTIVARCOMXMONTO", "1"}, {"ESCOMISPORCENT", "1"}, {"MONTOCOM1", "10"}});
    }
    struct Commission {
        rt::Decimal sales, collection;
        int kind;
    };
    // Reads the line of the document in GLO.CONTROL and leaves it in the DET buffer, so a test
    // that has changed that global must put it back before asking.
    static Commission of(const char* stamp) {
        EXPECT_TRUE(readDet(GLO.CONTROL.str(), stamp)) << stamp;
        return {DET.COMISVEN.get(), DET.COMISCOB.get(), DET.COMISTIP};
    }
    // Every field of a document's header and lines but its control and the lines' stamps, in key order.
    static std::vector<std::string> storedDocument(const std::string& control) {
        std::vector<std::string> out;
        auto fields = [&](const data::Record& r) {
            for (int no = 1; no <= r.fieldCount(); ++no)
                if (no != r.def().fieldNumber("CONTROL") && no != r.def().fieldNumber("FECHORA"))
                    out.push_back(r.def().fieldLabel(no) + "=" + r.text(no));
        };
        EXPECT_TRUE(readHeader(control));
        fields(CPDOCUML.buffer());
        data::RecordFile& f = DETMOVML.file();
        f.buffer().clear();
        DET.CONTROL = control;
        // The range starts from the control just set; the loop also compares the control itself,
        // so it ends at the first line of another document.
        EXPECT_EQ(f.setKeyRange(DET.KEYDET01, 1), 0);
        while (f.next() == 0 && rt::clip(DET.CONTROL.get()) == control) fields(f.buffer());
        return out;
    }
    // Without a collector the commissions go to the document and its lines alone; with one, the
    // payment document it names is updated too. A result of 0 means success.
    int compute(const CollectionDocument& collector = {}) {
        return save([&] { return computeCommissions(handed(), collector); });
    }
};

// The price bands of the salesperson's rates, a service, and the product's own commission.
TEST_F(Commissions, MethodsByLine) {
    document(1, "FAC");
    struct Case {
        const char* stamp;
        const char* code;
        const char* quantity;
        const char* price;
        int level;
        Commission expected;
    };
    // L1 sells 4 × 85 = 340. As 85 is midway between the prices 80 and 90, the sales rate is
    // midway between 2 and 4, and 340 × 3 % = 10.20; the collection gives 340 × 1.25 % = 4.25. L3
    // collects 75 × 0.5 % = 0.375, rounded to 0.38. L7 pays 10 % of 40 and ignores its quantity of
    // 2. The last number is the method stored in COMISTIP.
    const Case cases[] = {
        {"L1", "B1", "4", "85", 1, {d("10.20"), d("4.25"), 4}},  // between 80 and 90: rates 3.00 and 1.25
        {"L2", "B1", "1", "90", 1, {d("3.60"), d("1.35"), 4}},   // the middle price: its level's rates
        {"L3", "B1", "1", "75", 1, {d("0.75"), d("0.38"), 2}},   // below the lowest
        {"L4", "B1", "1", "110", 1, {d("6.60"), d("2.20"), 3}},  // above the highest: level 1
        {"L5", "S1", "2", "50", 1, {d("10"), d("3"), 1}},        // a service
        {"L6", "F1", "3", "20", 2, {d("4.50"), d("0"), 7}},      // 1.50 a unit at level 2
        {"L7", "F2", "2", "40", 1, {d("4"), d("0"), 8}},         // 10 % of one unit
    };
    for (const Case& c : cases)
        line("DOC1", c.stamp, c.code, c.quantity, c.price, {{"PRECIO", std::to_string(c.level)}});
    // The 9 is put there beforehand, so that a computation touching this line would show.
    line("DOC1", "L8", "K1", "1", "10", {{"TIPODET", "4"}, {"COMISVEN", "9"}});
    ASSERT_EQ(compute(), 0);
    rt::Decimal sales, collection;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        const Commission got = of(c.stamp);
        EXPECT_EQ(got.sales, c.expected.sales);
        EXPECT_EQ(got.collection, c.expected.collection);
        EXPECT_EQ(got.kind, c.expected.kind);
        sales += c.expected.sales;
        collection += c.expected.collection;
    }
    EXPECT_EQ(of("L8").sales, d("9"));  // a kit line is left alone
    ASSERT_TRUE(readDet("DOC1", "L7"));
    EXPECT_EQ(DET.MONTOCOMISION.get(), d("4"));
    EXPECT_EQ(DET.PORCOMISDETAIL.get(), d("10"));
    ASSERT_TRUE(readHeader("DOC1"));
    // The header holds the sum of the rounded line amounts, 39.65 for sales and 11.18 for
    // collection. The 9 kept on L8 isn't part of it.
    EXPECT_EQ(CPD.COMISVEN.get(), sales);
    EXPECT_EQ(CPD.COMISCOB.get(), collection);
}

// Written with the lines by their posting, the commissions store what a pass
// of their own after the posting stores, to the last field.
TEST_F(Commissions, WrittenWithTheLinesTheyStoreWhatTheirOwnPassStores) {
    product("G1", "?Genérico", {{"PRECIO1", "30"}});
    product("K2", "Estuche", {{"PROCOMPUESTO", "1"}, {"PRECIO1", "40"}});
    struct Case {
        int movement;
        const char* type;
        const char* paid;
    };
    // An invoice paid in full, one paid in part (400 of 1000) and a return with nothing paid.
    for (const Case& c : {Case{1, "FAC", "1000"}, Case{1, "FAC", "400"}, Case{3, "DEVxFAC", "0"}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.paid);
        std::vector<std::string> stored[2];
        for (int pass = 0; pass < 2; ++pass) {
            // The pass number ends the control, as in "FAC4000" and "FAC4001", so both documents
            // stay on file side by side. The comparison leaves the control out for that reason.
            GLO.CONTROL = std::string(c.type) + c.paid + std::to_string(pass);
            document(c.movement, c.type);
            for (const auto& [field, value] : Values{{"MONTOTOT", "1000"}, {"MONTOPAG", c.paid}, {"PORDES", "5"}})
                CPDOCUML.buffer().setText(field, value);
            // The totals and the discount must be in the stored header before the lines are posted
            // and the commissions computed.
            ASSERT_EQ(CPDOCUML.file().put(), 0);
            const std::string control = GLO.CONTROL.str();
            // The lines' stamps are unique across documents: each pass its own.
            auto line = [&](const char* stamp, const char* code, const char* quantity, const char* price, Values more) {
                // The class is named because this lambda has the name of the station's own
                // function and hides it.
                PostingStation::line(control, stamp + control, code, quantity, price, more);
            };
            line("L1", "B1", "4", "85", {{"PRECIO", "1"}, {"PORDES", "2"}});
            line("L2", "S1", "2", "50", {{"PRECIO", "1"}});
            line("L3", "F1", "3", "20", {{"PRECIO", "2"}});
            line("L4", "F2", "2", "40", {{"PRECIO", "1"}});
            line("L5", "G1", "1", "30", {{"PRECIO", "1"}});
            // This line and the next carry a commission from the start, so the comparison also
            // covers what becomes of an amount already there.
            line("L6", "K2", "1", "40", {{"PRECIO", "1"}, {"COMISVEN", "9"}});
            line("L7", "P1", "1", "10", {{"TIPODET", "4"}, {"COMISVEN", "7"}});
            const int rc = save([&] {
                // Pass 0 posts lines and commissions together; pass 1 posts the lines and then
                // computes, within the same save. A failed posting returns its code before the
                // commissions are tried.
                if (pass == 0) return postSoldLines(handed(), values, nullptr);
                if (int rc = postDocumentLines(handed(), values)) return rc;
                return computeCommissions(handed());
            });
            // Done before the result is checked, because a failed ASSERT leaves the test and the
            // rows would stay for the next one.
            dropPostedSerialRows(GLO.CONTROL.str());
            ASSERT_EQ(rc, 0);
            stored[pass] = storedDocument(control);
        }
        EXPECT_EQ(stored[0], stored[1]);
    }
}

// The commissions are those of the document handed over, not of the one the
// window holds by then.
TEST_F(Commissions, TheDocumentHandedOverNotTheWindows) {
    document(1, "FAC");
    line("DOC1", "L1", "B1", "1", "90", {{"PRECIO", "1"}});
    header("OTRO", "FAC");
    line("OTRO", "M1", "B1", "1", "90", {{"PRECIO", "1"}});
    // The document is taken while DOC1 is current; the global is changed after that and before the
    // computation.
    const saving::Document doc = handed();
    GLO.CONTROL = "OTRO";
    ASSERT_EQ(save([&] { return computeCommissions(doc); }), 0);
    // Put back because of() finds its line through this global.
    GLO.CONTROL = "DOC1";
    EXPECT_EQ(of("L1").sales, d("3.60"));
    ASSERT_TRUE(readHeader("DOC1"));
    EXPECT_EQ(CPD.COMISVEN.get(), d("3.60"));
    ASSERT_TRUE(readDet("OTRO", "M1"));
    // The other document has the same product, price and level, so a computation on the wrong one
    // would give it 3.60 here.
    EXPECT_EQ(DET.COMISVEN.get(), d("0"));
}

// The global discount lowers the net price the band is chosen by.
TEST_F(Commissions, GlobalDiscountCountsInTheNetPrice) {
    document(1, "FAC");
    // 100 less 10 % is 90, the level 2 price, and 90 × 4 % = 3.60. The discount lowers the base as
    // well as the band: on the full 100 the same rate would give 4.
    CPD.PORDES = rt::Value(d("10"));
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    line("DOC1", "L1", "B1", "1", "100", {{"PRECIO", "1"}});  // net 90: the middle price
    ASSERT_EQ(compute(), 0);
    EXPECT_EQ(of("L1").sales, d("3.60"));
}

TEST_F(Commissions, ReturnTurnsTheSign) {
    document(3, "DEVxFAC");
    // The same line as an invoice earns 10.20 and 4.25; in a return both amounts are negative, on
    // the line and in the header.
    line("DOC1", "L1", "B1", "4", "85", {{"PRECIO", "1"}});
    ASSERT_EQ(compute(), 0);
    const Commission got = of("L1");
    EXPECT_EQ(got.sales, d("-10.20"));
    EXPECT_EQ(got.collection, d("-4.25"));
    ASSERT_TRUE(readHeader("DOC1"));
    EXPECT_EQ(CPD.COMISVEN.get(), d("-10.20"));
    EXPECT_EQ(CPD.COMISCOB.get(), d("-4.25"));
}

// The payment document takes the share of the collection commission that was paid.
TEST_F(Commissions, PaymentDocumentTakesThePaidShare) {
    document(1, "FAC");
    // The 7 set here must be gone at the end: a payment document carries collection commission and
    // its sales commission becomes 0.
    header("PAG1", "PAGxFAC", {{"COMISVEN", "7"}});
    line("DOC1", "L1", "S1", "1", "1000", {{"PRECIO", "1"}});
    VENDEDORES.buffer().clear();
    VEN.CODVEN = "V1";
    ASSERT_EQ(VENDEDORES.file().get(VEN.KEYVEN01), 0);
    // Raises the collection rate for services from 3 to 5, so the line of 1000 earns 50 for
    // collection.
    VEN.PORCOBSER = rt::Value(d("5"));
    ASSERT_EQ(VENDEDORES.file().put(), 0);
    CollectionDocument payment;
    payment.control = "PAG1";
    payment.total = d("1000");
    payment.paid = d("400");
    ASSERT_EQ(compute(payment), 0);
    ASSERT_TRUE(readHeader("PAG1"));
    // 400 of 1000 was paid, so the payment takes 50 × 400 / 1000 = 20. The invoice below still
    // shows the full 50, with 1000 × 10 % = 100 for the sale.
    EXPECT_EQ(CPD.COMISCOB.get(), d("20"));
    EXPECT_EQ(CPD.COMISVEN.get(), d("0"));
    ASSERT_TRUE(readHeader("DOC1"));
    EXPECT_EQ(CPD.COMISCOB.get(), d("50"));
    EXPECT_EQ(CPD.COMISVEN.get(), d("100"));
}

TEST_F(Commissions, SalespersonPerLineComputesNothing) {
    // With VENPORDET set the computation returns 0 and writes nothing: the line keeps the 1 it
    // came with, its method stays 0 and the header gets no total.
    DCT.VENPORDET = 1;
    document(1, "FAC");
    line("DOC1", "L1", "B1", "4", "85", {{"PRECIO", "1"}, {"COMISVEN", "1"}});
    ASSERT_EQ(compute(), 0);
    EXPECT_EQ(of("L1").sales, d("1"));
    EXPECT_EQ(of("L1").kind, 0);
    ASSERT_TRUE(readHeader("DOC1"));
    EXPECT_EQ(CPD.COMISVEN.get(), d("0"));
}

}  // namespace
}  // namespace clinora::sales::posting::testing
