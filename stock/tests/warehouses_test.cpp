// The warehouses' window: the default five, the row edited in place, no
// insert or delete.
#include <gtest/gtest.h>

#include "core/dictionary/files/almacen.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/warehouses/warehouses.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

class Warehouses : public WindowStation {
protected:
    static std::string name(const char* code) {
        fetch(ALMACEN, ALM.KEYALM01, [&] { ALM.CODIGO = code; });
        return ALM.NOMBRE.get();
    }
};

TEST_F(Warehouses, AnEmptyFileGetsTheFiveDefaultsOnceAndNothingCanBeAddedOrDeleted) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"01", "02", "03", "04", "05"}));
         EXPECT_EQ(column(s, "?Browse:1", 1),
                   (Strings{"Mostrador", "Almacen 1", "Almacen 2", "Almacen 3", "Almacen 4"}));
         EXPECT_FALSE(has(s, "?Insert"));
         EXPECT_FALSE(has(s, "?Delete"));
         EXPECT_FALSE(has(s, "?EIP:ALM:CODIGO"));
     }).press(key::ESC);
    ASSERT_TRUE(run(d, Almacen_Brw));
    EXPECT_EQ(name("05"), "Almacen 4");
}

TEST_F(Warehouses, AFileWithAnyRecordGetsNoDefaults) {
    put(ALMACEN, [] {
        ALM.CODIGO = "03";
        ALM.NOMBRE = "Farmacia";
    });
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"03"})); }).accept("?Close");
    ASSERT_TRUE(run(d, Almacen_Brw));
}

TEST_F(Warehouses, TabPastTheLastColumnStoresTheRowAndAnArrowDiscardsIt) {
    ScriptDriver d;
    d.choose("?Browse:1", 2)
        .accept("?Change")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?EIP:ALM:NOMBRE"); })
        .type("?EIP:ALM:NOMBRE", "Depósito central")
        .press(key::TAB)
        .type("?EIP:ALM:CLASE", "Central")
        .press(key::ESC)  // back a column, nothing cancelled
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?EIP:ALM:NOMBRE"); })
        .press(key::TAB)
        .press(key::TAB)
        .type("?EIP:ALM:RESPONSABLE", "Ana Pérez")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?EIP:ALM:NOMBRE"));  // the edit ended on the row
            EXPECT_EQ(s.control("?Browse:1").rows.at(1).at(1), "Depósito central");
        })
        .choose("?Browse:1", 3)
        .accept("?Change")
        .type("?EIP:ALM:NOMBRE", "descartado")
        .press(key::DOWN)
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?EIP:ALM:NOMBRE")); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Almacen_Brw));
    fetch(ALMACEN, ALM.KEYALM01, [] { ALM.CODIGO = "02"; });
    EXPECT_EQ(ALM.NOMBRE.get(), "Depósito central");
    EXPECT_EQ(ALM.CLASE.get(), "Central");
    EXPECT_EQ(ALM.RESPONSABLE.get(), "Ana Pérez");
    EXPECT_EQ(name("03"), "Almacen 2");
}

TEST_F(Warehouses, LeavingASelectionAnswersCancelled) {
    ScriptDriver d;
    d.accept("?Close");
    EXPECT_EQ(pick(d, Almacen_Brw), ui::RequestCancelled);
}

}  // namespace
}  // namespace clinora::stock
