// Serial movements: the kind and party of each, by product or by serial.
#include <gtest/gtest.h>

#include "core/dictionary/files/detseriales.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

// Sets up two products that use serials, one that does not, and serial movements under documents
// of different kinds. The tests count on these exact rows, so a movement added here changes their
// expected lists.
class SerialQuery : public QueryStation {
protected:
    void SetUp() override {
        QueryStation::SetUp();
        store(core::INVENTML, {{"INV:CODPRO", "TV"}, {"INV:DESCRIP1", "Televisor"}, {"INV:USASERIAL", "1"}});
        store(core::INVENTML, {{"INV:CODPRO", "RX"}, {"INV:DESCRIP1", "Radio"}, {"INV:USASERIAL", "1"}});
        store(core::INVENTML, {{"INV:CODPRO", "PA"}, {"INV:DESCRIP1", "Pan"}});
        const std::int32_t day = rt::date(3, 10, 2026);
        document("C1", "FAC", 0, day, {{"CPD:NOMBRE", "Proveedor Uno"}});
        document("V1", "FAC", 1, day, {{"CPD:NOMBRE", "Cliente Uno"}});
        document("D1", "DEVxN/E", 1, day, {{"CPD:NOMBRE", "Cliente Dos"}});
        // This kind has a header and a party, yet the row of its serial must show neither.
        document("Q1", "PRE", 1, day, {{"CPD:NOMBRE", "Cliente Tres"}});
        serial("C1", "TV", "S-1");
        serial("V1", "TV", "S-1");
        serial("D1", "TV", "S-2");
        serial("Q1", "TV", "S-3");
        serial("ZZ", "TV", "S-4");  // no header
        // The same serial under a second product: the product window must leave it out, the serial
        // window must find it.
        serial("V1", "RX", "S-1");
    }
    // The control number is stored as NUMREF too, so a row can be traced to its document in the
    // lists.
    static void serial(const char* control, const char* code, const char* serial) {
        store(core::DETSERIALES, {{"DES:CONTROL", control},
                                  {"DES:CODPRO", code},
                                  {"DES:SERIAL", serial},
                                  {"DES:NUMREF", control},
                                  {"DES:MESVENC", "90"}});
    }
};

TEST_F(SerialQuery, MovementsOfTheChosenProduct) {
    ScriptDriver d;
    // No product is chosen yet, so the list starts empty.
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
        .press(key::F2)
        .inspect([](const Screen& s) {  // goods with serials only
            EXPECT_EQ(column(s.control("?Browse:1")), (std::vector<std::string>{"RX", "TV"}));
        })
        .choose("?Browse:1", 2)
        .accept("?Select")
        .inspect([](const Screen& s) {
            const auto& l = s.control("?Browse:1");
            // S-1 appears twice because it was bought on C1 and sold on V1; the radio's S-1 is not
            // here.
            EXPECT_EQ(column(l), (std::vector<std::string>{"S-1", "S-1", "S-2", "S-3", "S-4"}));
            EXPECT_EQ(column(l, 1), (std::vector<std::string>{"Compra", "Venta", "DEV N/E Venta", "", ""}));
            EXPECT_EQ(column(l, 3), (std::vector<std::string>{"Proveedor Uno", "Cliente Uno", "Cliente Dos", "", ""}));
            EXPECT_EQ(s.value("?INV:DESCRIP1"), "Televisor");
        })
        .accept("?Close");
    ConsultaSeriales();
    ASSERT_TRUE(d.ok()) << d.account();
    // The choice outlives the window in the module's globals.
    EXPECT_EQ(LGLO().CODPROSERIAL, "TV");
}

TEST_F(SerialQuery, OneSerialAcrossProductsAndNoPatternInIt) {
    ScriptDriver d;
    // Without a serial all movements are listed: five of TV and one of RX.
    d.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 6u); })
        .type("?GLO:CAMPOINFO", "S-1")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            // Both S-1 rows of TV and the one of RX; V1 comes twice as it moved both products.
            EXPECT_EQ(column(s.control("?Browse:1"), 2), (std::vector<std::string>{"V1", "C1", "V1"}));
            EXPECT_EQ(s.focusName(), "?Browse:1");
        })
        .type("?GLO:CAMPOINFO", "S-*")  // an exact match: no wildcard
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
        .accept("?Close");
    ConsultaUnSerial();
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::queries::testing
