// The payables window walked with its keys: the supplier code, the lists
// of its tabs and the first fields of the invoice and credit-note tabs.
#include <gtest/gtest.h>

#include <string>

#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/key_rows.hpp"

namespace clinora::payables::testing {
namespace {

namespace key = ui::key;

class AccountKeys : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        for (auto* right : {&DCT.ACTFACCXP, &DCT.ACTNDCXP, &DCT.ACTPAGCXP, &DCT.ACTNCCXP}) *right = 1;
        storeDocument("FAC", "A1", "300", "300");
    }
    void TearDown() override {
        for (auto* right : {&DCT.ACTFACCXP, &DCT.ACTNDCXP, &DCT.ACTPAGCXP, &DCT.ACTNCCXP}) *right = 0;
        PayablesStation::TearDown();
    }
};

// One key in one control of a tab (P001 loaded unless the row says not),
// and what follows: the control with the focus, a window that opens
// (closed again), or "" for the window closing.
struct KeyRow {
    const char* tab;  // nullptr: Movimiento
    const char* at;
    int key;
    const char* focus = nullptr;
    const char* opens = nullptr;
    bool loaded = true;
    const char* number = nullptr;  // the document's number typed first
};

TEST_F(AccountKeys, EveryKeyOfTheWindowGoesWhereItsRowSays) {
    const KeyRow rows[] = {
        {nullptr, "?GLO:CODIGO", key::ESC, "", nullptr, false},
        {nullptr, "?GLO:CODIGO", key::UP, "", nullptr, false},
        {nullptr, "?GLO:CODIGO", key::ESC, ""},  // also with a supplier loaded
        {nullptr, "?Browse:1", key::ESC, "?GLO:CODIGO"},
        {"?TabPago", "?Browse:2", key::ENTER, nullptr, "PagarDetalleCxP_Frm"},
        {"?TabPago", "?Browse:2", key::ESC, "?GLO:CODIGO"},
        {"?TabNotaDebito", "?Browse:3", key::ENTER, nullptr, "PagarDetalleCxP_Frm"},
        {"?TabFactura", "?LOC:NUMREF", key::ESC, "?GLO:CODIGO"},
        {"?TabFactura", "?LOC:NUMREF", key::UP, "?GLO:CODIGO"},
        {"?TabFactura", "?LOC:NUMREF", key::SHIFT_TAB, "?GLO:CODIGO"},
        {"?TabFactura", "?LOC:DESCRIP1", key::ESC, "?LOC:NUMREF", nullptr, true, "F-1"},
        {"?TabFactura", "?LOC:DESCRIP1", key::UP, "?LOC:NUMREF", nullptr, true, "F-1"},
        {"?TabFactura", "?LOC:NUMREF", key::DOWN, "?LOC:DESCRIP1", nullptr, true, "F-1"},
        {"?TabNotaCredito", "?LOC:NUMREF1", key::ESC, "?GLO:CODIGO"},
        {"?TabNotaCredito", "?LOC:NUMREF1", key::UP, "?GLO:CODIGO"},
        {"?TabNotaCredito", "?LOC:NUMREF1", key::SHIFT_TAB, "?GLO:CODIGO"},
        {"?TabNotaCredito", "?LOC:DESCRIP11", key::UP, "?LOC:NUMREF1", nullptr, true, "C-1"},
        {"?TabNotaCredito", "?LOC:DESCRIP11", key::ESC, "?LOC:NUMREF1", nullptr, true, "C-1"},
        {"?TabNotaCredito", "?LOC:NUMREF1", key::DOWN, "?LOC:DESCRIP11", nullptr, true, "C-1"},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.tab ? r.tab : "?TAB5") + " " + r.at + " " + ui::keyName(r.key));
        ScriptDriver d;
        if (r.loaded) d.type("?GLO:CODIGO", "P001").press(key::TAB);
        if (r.tab) d.chooseTab(r.tab);
        if (r.number) d.type(r.tab == std::string("?TabFactura") ? "?LOC:NUMREF" : "?LOC:NUMREF1", r.number);
        ui::testing::pressLeadingTo(d, "CuentasporPagar", r.at, r.key, {r.focus, r.opens}, "?Salir");
        CuentasporPagar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::payables::testing
