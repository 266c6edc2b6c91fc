// The salesperson's commissions of a saved invoice or return.
#include "sales/tests/posting_fixture.hpp"

namespace clinora::sales::posting::testing {
namespace {

class Commissions : public PostingStation {
protected:
    void SetUp() override {
        PostingStation::SetUp();
        VENDEDORES.buffer().clear();
        VEN.CODVEN = "V1";
        ASSERT_EQ(VENDEDORES.file().get(VEN.KEYVEN01), 0);
        for (const auto& [field, value] : Values{{"PORVENP1", "6"},
                                                 {"PORVENP2", "4"},
                                                 {"PORVENP3", "2"},
                                                 {"PORCOBP1", "2"},
                                                 {"PORCOBP2", "1.5"},
                                                 {"PORCOBP3", "1"},
                                                 {"PORVENBAJO", "1"},
                                                 {"PORCOBBAJO", "0.5"},
                                                 {"PORVENSER", "10"},
                                                 {"PORCOBSER", "3"}})
            VENDEDORES.buffer().setText(field, value);
        ASSERT_EQ(VENDEDORES.file().put(), 0);
        product("B1", "Tensiómetro", {{"PRECIO1", "100"}, {"PRECIO2", "90"}, {"PRECIO3", "80"}});
        product("F1", "Vendas", {{"ACTIVARCOMXMONTO", "1"}, {"MONTOCOM2", "1.5"}});
        product("F2", "Termómetro", {{"ACTIVARCOMXMONTO", "1"}, {"ESCOMISPORCENT", "1"}, {"MONTOCOM1", "10"}});
    }
    struct Commission {
        rt::Decimal sales, collection;
        int kind;
    };
    static Commission of(const char* stamp) {
        EXPECT_TRUE(readDet(GLO.CONTROL.str(), stamp)) << stamp;
        return {DET.COMISVEN.get(), DET.COMISCOB.get(), DET.COMISTIP};
    }
    int compute(const CollectionDocument& collector = {}) {
        return save([&] { return computeCommissions(values, collector); });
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
    const Case cases[] = {
        {"L1", "B1", "4", "85", 1, {d("10.20"), d("4.25"), 4}},  // between 80 and 90: rates 3.00 and 1.25
        {"L2", "B1", "1", "90", 1, {d("3.60"), d("1.35"), 4}},   // the middle price: its level's rates
        {"L3", "B1", "1", "75", 1, {d("0.75"), d("0.38"), 2}},   // below the lowest
        {"L4", "B1", "1", "110", 1, {d("6.60"), d("2.20"), 3}},  // above the highest: level 1
        {"L5", "S1", "2", "50", 1, {d("10"), d("3"), 1}},        // a service
        {"L6", "F1", "3", "20", 2, {d("4.50"), d("0"), 7}},      // 1.50 a unit at level 2
        {"L7", "F2", "2", "40", 1, {d("8"), d("0"), 8}},         // 10 % of every unit
    };
    for (const Case& c : cases)
        line("DOC1", c.stamp, c.code, c.quantity, c.price, {{"PRECIO", std::to_string(c.level)}});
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
    EXPECT_EQ(DET.MONTOCOMISION.get(), d("8"));
    EXPECT_EQ(DET.PORCOMISDETAIL.get(), d("10"));
    ASSERT_TRUE(readHeader("DOC1"));
    EXPECT_EQ(CPD.COMISVEN.get(), sales);
    EXPECT_EQ(CPD.COMISCOB.get(), collection);
}

// The global discount lowers the net price the band is chosen by.
TEST_F(Commissions, GlobalDiscountCountsInTheNetPrice) {
    document(1, "FAC");
    CPD.PORDES = rt::Value(d("10"));
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    line("DOC1", "L1", "B1", "1", "100", {{"PRECIO", "1"}});  // net 90: the middle price
    ASSERT_EQ(compute(), 0);
    EXPECT_EQ(of("L1").sales, d("3.60"));
}

TEST_F(Commissions, ReturnTurnsTheSign) {
    document(3, "DEVxFAC");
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
    header("PAG1", "PAGxFAC", {{"COMISVEN", "7"}});
    line("DOC1", "L1", "S1", "1", "1000", {{"PRECIO", "1"}});
    VENDEDORES.buffer().clear();
    VEN.CODVEN = "V1";
    ASSERT_EQ(VENDEDORES.file().get(VEN.KEYVEN01), 0);
    VEN.PORCOBSER = rt::Value(d("5"));
    ASSERT_EQ(VENDEDORES.file().put(), 0);
    CollectionDocument payment;
    payment.control = "PAG1";
    payment.total = d("1000");
    payment.paid = d("400");
    ASSERT_EQ(compute(payment), 0);
    ASSERT_TRUE(readHeader("PAG1"));
    EXPECT_EQ(CPD.COMISCOB.get(), d("20"));
    EXPECT_EQ(CPD.COMISVEN.get(), d("0"));
    ASSERT_TRUE(readHeader("DOC1"));
    EXPECT_EQ(CPD.COMISCOB.get(), d("50"));
    EXPECT_EQ(CPD.COMISVEN.get(), d("100"));
}

TEST_F(Commissions, SalespersonPerLineComputesNothing) {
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
