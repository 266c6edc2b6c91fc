// Consumption of the documents a saved document's lines were copied from.
#include "sales/tests/posting_fixture.hpp"

namespace clinora::sales::posting::testing {
namespace {

class Consumption : public PostingStation {
protected:
    void SetUp() override {
        PostingStation::SetUp();
        product("P2", "Gasas", {{"EXISTENCIA", "50"}});
    }
    // A source document of `type` with one line per (stamp, product, quantity).
    static void source(const char* control, const char* type,
                       std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
        header(control, type);
        for (const auto& [stamp, code, quantity] : rows) {
            line(control, stamp, code, quantity, "10");
            DET.TIPTRAN = type;
            ASSERT_EQ(DETMOVML.file().put(), 0);
        }
    }
    // The quantity left on a source line; -1 when it is gone.
    static rt::Decimal left(const char* control, const char* stamp) {
        return readDet(control, stamp) ? DET.CANTIDAD.get() : rt::Decimal(-1);
    }
    static void serial(const char* control, const char* product, const char* serial) {
        add(DETSERIALES, {{"CONTROL", control}, {"CODPRO", product}, {"SERIAL", serial}});
    }
    static void extended(const char* control, const char* stamp) {
        add(AMPLIADA, {{"CONTROL", control}, {"FECHORA", stamp}, {"DESAPLIADA", "Texto"}});
    }
    static bool hasExtended(const char* control, const char* stamp) {
        AMPLIADA.buffer().clear();
        AMP.CONTROL = control;
        AMP.FECHORA = stamp;
        return AMPLIADA.file().get(AMP.KEYAMP01) == 0;
    }
    static int serialsOf(const char* control) {
        int n = 0;
        DETSERIALES.file().set();
        while (DETSERIALES.file().next() == 0) n += rt::clip(DES.CONTROL.get()) == control ? 1 : 0;
        return n;
    }
    // An invoice line copied from a source line.
    static void copied(const char* stamp, const char* code, const char* quantity, const char* from) {
        line(GLO.CONTROL.str(), stamp, code, quantity, "10", {{"FHIMPORTAR", from}});
    }
};

// Yes to the question: an order line is reduced, the last line of another
// order goes with its serials, its extended description and its header.
TEST_F(Consumption, OrdersAreConsumedOnceTheUserSaysYes) {
    source("PED1", "PEDxCLI", {{"O1", "P1", "10"}});
    source("PED2", "PEDxCLI", {{"O2", "P2", "3"}});
    serial("PED2", "P2", "X1");
    extended("PED2", "O2");
    document(1, "FAC");
    copied("N1", "P1", "4", "O1");
    copied("N2", "P2", "3", "O2");
    ASSERT_EQ(post(), 0);
    ASSERT_EQ(sink.asked.size(), 1u);  // asked once for the save
    EXPECT_EQ(sink.asked[0].title, "Mensaje de Confirmación");
    EXPECT_EQ(sink.asked[0].text.rfind("¿Desea Ud. eliminar (Consumir) el(los) pedidos(s) origen?|", 0), 0u);
    EXPECT_EQ(ConsumptionAnswer, 2);
    EXPECT_EQ(left("PED1", "O1"), d("6"));
    EXPECT_EQ(left("PED2", "O2"), d("-1"));
    EXPECT_EQ(serialsOf("PED2"), 0);
    EXPECT_FALSE(hasExtended("PED2", "O2"));
    EXPECT_FALSE(readHeader("PED2"));
    EXPECT_TRUE(readHeader("PED1"));
    ASSERT_TRUE(readDet("DOC1", "N1"));
    EXPECT_EQ(DET.FHIMPORTAR.get(), "");
}

// No for the orders holds for the quotes of the same save; delivery notes are
// consumed all the same, keeping what was invoiced of them.
TEST_F(Consumption, NoKeepsOrdersAndQuotesButNotDeliveryNotes) {
    Answers answers;
    answers.queue = {rt::BUTTON_NO};
    source("PED1", "PEDxCLI", {{"O1", "P1", "10"}});
    source("PRE1", "PRE", {{"Q1", "P2", "5"}});
    source("NE1", "N/E", {{"E1", "P1", "5"}, {"E2", "P2", "2"}});
    document(1, "FAC");
    copied("N1", "P1", "4", "O1");
    copied("N2", "P2", "1", "Q1");
    copied("N3", "P1", "2", "E1");
    copied("N4", "P2", "2", "E2");
    ASSERT_EQ(post(), 0);
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(left("PED1", "O1"), d("10"));
    EXPECT_EQ(left("PRE1", "Q1"), d("5"));
    EXPECT_EQ(left("NE1", "E1"), d("3"));
    EXPECT_EQ(DET.CANTIDADFAC.get(), d("2"));
    EXPECT_EQ(left("NE1", "E2"), d("-1"));
    EXPECT_TRUE(readHeader("NE1"));
}

// With the setting that deletes quotes, the first source quote goes whole;
// a second one is left as it was.
TEST_F(Consumption, SettingDeletesTheFirstQuoteWhole) {
    DCT.ACCIONPRESUPUESTO = 1;
    source("PRE1", "PRE", {{"Q1", "P1", "5"}, {"Q2", "P2", "5"}});
    serial("PRE1", "P2", "X2");
    source("PRE2", "PRE", {{"Q3", "P1", "5"}});
    document(1, "FAC");
    copied("N1", "P1", "1", "Q1");
    copied("N2", "P1", "1", "Q3");
    ASSERT_EQ(post(), 0);
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_EQ(ConsumptionAnswer, 6);
    EXPECT_EQ(left("PRE1", "Q1"), d("-1"));
    EXPECT_EQ(left("PRE1", "Q2"), d("-1"));
    EXPECT_EQ(serialsOf("PRE1"), 0);
    EXPECT_FALSE(readHeader("PRE1"));
    EXPECT_EQ(left("PRE2", "Q3"), d("5"));
}

// More than the source line had deletes it, and the serials of its product
// on the other lines of the source go with it.
TEST_F(Consumption, ExhaustedDeliveryNoteLineGoesWithItsProductsSerials) {
    source("NE1", "N/E", {{"E1", "P1", "2"}, {"E2", "P1", "1"}});
    serial("NE1", "P1", "X1");
    serial("NE1", "P1", "X2");
    document(1, "FAC");
    copied("N1", "P1", "3", "E1");
    ASSERT_EQ(post(), 0);
    EXPECT_EQ(left("NE1", "E1"), d("-1"));
    EXPECT_EQ(left("NE1", "E2"), d("1"));
    EXPECT_EQ(serialsOf("NE1"), 0);
    EXPECT_TRUE(readHeader("NE1"));
}

// The cash-only window never reduces a delivery note: it counts what was invoiced.
TEST_F(Consumption, CashOnlyWindowOnlyCountsWhatWasInvoiced) {
    source("NE1", "N/E", {{"E1", "P1", "5"}});
    document(1, "FAC");
    copied("N1", "P1", "2", "E1");
    ASSERT_EQ(save([&] { return postCashOnlyLines(handed(), values); }), 0);
    EXPECT_EQ(left("NE1", "E1"), d("5"));
    EXPECT_EQ(DET.CANTIDADFAC.get(), d("2"));
    EXPECT_EQ(stock("P1"), d("3"));
}

// The held invoice's variant: no question, no invoiced quantity, the extended
// description stays; the last line takes the header with it.
TEST_F(Consumption, HeldInvoiceVariant) {
    source("PED1", "PEDxCLI", {{"O1", "P1", "2"}});
    serial("PED1", "P1", "X1");
    extended("PED1", "O1");
    source("NE1", "N/E", {{"E1", "P2", "5"}});
    document(1, "FACxESP");
    for (const auto& [stamp, code, quantity, from] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{{"N1", "P1", "2", "O1"},
                                                                                     {"N2", "P2", "2", "E1"}}) {
        copied(stamp, code, quantity, from);
        ASSERT_EQ(save([] { return consumeHeldInvoiceSource(); }), 0);
    }
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_EQ(left("PED1", "O1"), d("-1"));
    EXPECT_EQ(serialsOf("PED1"), 0);
    EXPECT_TRUE(hasExtended("PED1", "O1"));
    EXPECT_FALSE(readHeader("PED1"));
    EXPECT_EQ(left("NE1", "E1"), d("3"));
    EXPECT_EQ(DET.CANTIDADFAC.get(), d("0"));
}

}  // namespace
}  // namespace clinora::sales::posting::testing
