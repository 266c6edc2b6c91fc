// The payables window walked with its keys: the supplier code, the lists
// of its tabs and the first fields of the invoice and credit-note tabs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/secusuml.hpp"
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
        for (auto* right : rights()) *right = 1;
        storeDocument("FAC", "A1", "300", "300");
        storeDocument("FAC", "A2", "200", "200");
        data::RecordFile& f = CPDOCUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        CPD.CONTROL = "CFACA1";
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        CPD.DIASVEN = 30;  // so that its due date can follow the delivery
        ASSERT_EQ(f.put(), 0);
        f.close();
        data::RecordFile& users = SECUSUML.file();
        ASSERT_EQ(users.openOrCreate(), 0);
        SEC.CODUSER = "ANA";
        ASSERT_EQ(users.get(SEC.KEYSEC01), 0);
        SEC.MODIFICAVCTOCXP = 1;
        SEC.USAFINANCIAMCXP = 1;
        ASSERT_EQ(users.put(), 0);
        users.close();
    }
    void TearDown() override {
        for (auto* right : rights()) *right = 0;
        PayablesStation::TearDown();
    }
    static std::vector<Byte*> rights() {
        return {&DCT.ACTFACCXP, &DCT.ACTNDCXP, &DCT.ACTPAGCXP, &DCT.ACTNCCXP, &DCT.ACTGIRCXP};
    }
};

// What a row needs before its key: the invoice marked with its whole
// balance, the due-date entry opened on it, the fields of a bill series.
void markFirst(ScriptDriver& d) { d.choose("?Browse:2", 1).accept("?CHANGE").accept("?Aceptar"); }
void markBoth(ScriptDriver& d) {
    markFirst(d);
    d.choose("?Browse:2", 2).accept("?CHANGE").accept("?Aceptar");
}
void markFirstNote(ScriptDriver& d) { d.choose("?Browse:3", 1).accept("?CHANGE:2").accept("?Aceptar"); }
void markBothNotes(ScriptDriver& d) {
    for (int row : {1, 2}) d.choose("?Browse:3", row).accept("?CHANGE:2").accept("?Aceptar");
}
void dueEntryOpen(ScriptDriver& d) { d.choose("?Browse:1", 1).accept("?Vencimiento"); }
void invoiceTyped(ScriptDriver& d) {
    d.type("?LOC:NUMREF", "F-9").press(key::TAB).type("?LOC:DESCRIP1", "Insumos").press(key::TAB);
    d.type("?LOC:MONTOSUB", "100").press(key::TAB);
}
void seriesCount(ScriptDriver& d) { d.type("?GLO:NUMGIR", "2").press(key::TAB); }
void seriesNamed(ScriptDriver& d) { seriesCount(d), d.type("?GLO:DESCRIPGIR", "Giros").press(key::TAB); }
void seriesSplit(ScriptDriver& d) {
    seriesNamed(d);
    d.press(key::TAB).type("?GLO:DIASGIR", "30").press(key::TAB).press(key::TAB);
    d.type("?GLO:TOTALPAGO", "200").press(key::TAB);
}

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
    void (*before)(ScriptDriver&) = nullptr;
    const char* item = nullptr;  // the popup menu's item then chosen
    const char* asks = nullptr;  // the question or warning then shown, answered No (or OK)
    unsigned button = 0;         // the answer when not No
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
        {nullptr, "?GLO:CODIGO", key::F2, "?GLO:CODIGO", "SelecProveedores", false},
        {nullptr, "?Browse:1", key::MOUSE_RIGHT, nullptr, "VerdetalleFac", true, nullptr, nullptr,
         "?PopupMovimiento:1"},
        {nullptr, "?LOC:NUEVAFECHA", key::ENTER, "?Browse:1", nullptr, true, nullptr, dueEntryOpen, nullptr,
         "Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?"},
        {nullptr, "?LOC:NUEVAFECHA", key::ENTER, "?Browse:1", nullptr, true, nullptr, dueEntryOpen, nullptr,
         "Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?", rt::BUTTON_YES},
        {"?TabFactura", "?LOC:OPERACIONES", key::F2, nullptr, "Tipos_Operaciones", true, "F-1"},
        {"?TabNotaCredito", "?LOC:OPERACIONES1", key::F2, nullptr, "Tipos_Operaciones", true, "C-1"},
        {"?TabPago", "?Browse:2", key::ESC, nullptr, "totalpagoCxP_UNO", true, nullptr, markFirst},
        {"?TabPago", "?Browse:2", key::MOUSE_RIGHT, nullptr, "PagarDetalleCxP_Frm", true, nullptr, nullptr,
         "?PopupPago:1"},
        {"?TabNotaDebito", "?Browse:3", key::ESC, "?GLO:CODIGO", nullptr, true, nullptr, nullptr, nullptr,
         "Desea Ud. crear una Nota de Débito especial (pago anticipado)."},
        {"?TabNotaDebito", "?Browse:3", key::MOUSE_RIGHT, nullptr, "PagarDetalleCxP_Frm", true, nullptr, nullptr,
         "?PopupNotaDebito:1"},
        {"?TabPago", "?Browse:2", key::ESC, nullptr, "totalpagoCxP_VARIOS", true, nullptr, markBoth},
        {"?TabNotaDebito", "?Browse:3", key::ESC, nullptr, "totalpagoCxP_VARIOS", true, nullptr, nullptr, nullptr,
         "Desea Ud. crear una Nota de Débito especial (pago anticipado).", rt::BUTTON_YES},
        {"?TabNotaDebito", "?Browse:3", key::ESC, nullptr, "totalpagoCxPconNotaDebito", true, nullptr, markFirstNote},
        {"?TabNotaDebito", "?Browse:3", key::ESC, "?Browse:3", nullptr, true, nullptr, markBothNotes, nullptr,
         "Para aplicar ND se debe seleccionar un solo documento.", rt::BUTTON_OK},
        {"?TabGiros", "?GLO:NUMGIR", key::ESC, "?GLO:CODIGO"},
        {"?TabGiros", "?GLO:NUMGIR", key::UP, "?GLO:CODIGO"},
        {"?TabGiros", "?GLO:NUMGIR", key::SHIFT_TAB, "?GLO:CODIGO"},
        {"?TabGiros", "?GLO:DESCRIPGIR", key::ESC, "?GLO:NUMGIR", nullptr, true, nullptr, seriesCount},
        {"?TabGiros", "?GLO:FECHA", key::UP, "?GLO:DESCRIPGIR", nullptr, true, nullptr, seriesNamed},
        {"?TabGiros", "?GLO:DESCRIPGIR", key::DOWN, "?GLO:FECHA", nullptr, true, nullptr, seriesNamed},
        {"?TabGiros", "?LIST:3", key::ENTER, nullptr, "UpdateGiros", true, nullptr, seriesSplit},
        {"?TabGiros", "?LIST:3", key::ESC, "?GLO:TOTALPAGO", nullptr, true, nullptr, seriesSplit},
        // Down as Enter: on "&Aceptar" it saves and the next invoice starts
        // (last, as the invoice stays on the account).
        {"?TabFactura", "?ACEPTARFAC", key::DOWN, "?LOC:NUMREF", nullptr, true, nullptr, invoiceTyped},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.tab ? r.tab : "?TAB5") + " " + r.at + " " + ui::keyName(r.key));
        ScriptDriver d;
        if (r.loaded) d.type("?GLO:CODIGO", "P001").press(key::TAB);
        if (r.tab) d.chooseTab(r.tab);
        if (r.number) d.type(r.tab == std::string("?TabFactura") ? "?LOC:NUMREF" : "?LOC:NUMREF1", r.number);
        if (r.before) r.before(d);
        if (r.item || r.asks) {
            d.focus(r.at).press(r.key);
            if (r.item) d.accept(r.item);
            if (r.asks) d.answer(r.button ? r.button : rt::BUTTON_NO);
            if (r.opens) d.expectWindow(r.opens).close().expectWindow("CuentasporPagar");
            if (r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); });
            d.accept("?Salir");
        } else {
            ui::testing::pressLeadingTo(d, "CuentasporPagar", r.at, r.key, {r.focus, r.opens}, "?Salir");
        }
        CuentasporPagar();
        EXPECT_TRUE(d.ok()) << d.account();
        if (r.asks) {
            const auto shown = d.messages();
            EXPECT_TRUE(!shown.empty() && shown.back().text == r.asks) << d.account();
        }
    }
}

// A tab that starts a document puts the focus on its first field.
TEST_F(AccountKeys, AChosenDocumentTabStartsAtItsFirstField) {
    for (auto [tab, first] :
         {std::pair{"?TabFactura", "?LOC:NUMREF"}, {"?TabNotaCredito", "?LOC:NUMREF1"}, {"?TabGiros", "?GLO:NUMGIR"}}) {
        SCOPED_TRACE(tab);
        ScriptDriver d;
        d.type("?GLO:CODIGO", "P001")
            .press(key::TAB)
            .chooseTab(tab)
            .inspect([first = first](const Screen& s) { EXPECT_EQ(s.focusName(), first); })
            .accept("?Salir");
        CuentasporPagar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// Esc on the bills after one was changed: the global amount becomes their
// sum, said once; after the amount is split again, Esc says nothing.
TEST_F(AccountKeys, EscOnTheBillsTakesTheirSumAsTheGlobalAmount) {
    ScriptDriver d;
    d.type("?GLO:CODIGO", "P001").press(key::TAB).chooseTab("?TabGiros");
    seriesSplit(d);  // two bills of 100.00
    d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LIST:3"); })
        .choose("?LIST:3", 1)
        .press(key::ENTER)
        .expectWindow("UpdateGiros")
        .type("?GIR:MONTOBRU", "150")
        .press(key::TAB)  // the amount taken closes the form
        .expectWindow("CuentasporPagar")
        .press(key::ESC)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:TOTALPAGO");
            EXPECT_EQ(s.value("?GLO:TOTALPAGO"), "250.00");
            EXPECT_EQ(s.value("?LOC:TOTM"), "250.00");
        })
        .type("?GLO:TOTALPAGO", "250")
        .press(key::TAB)  // the global amount split again, the bills' list back
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LIST:3"); })
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:TOTALPAGO"); })
        .accept("?Salir");
    CuentasporPagar();
    ASSERT_TRUE(d.ok()) << d.account();
    const auto shown = d.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "El monto total de los giros o letras de cambio, es diferente al monto inicial. El mismo será ajustado");
}

// A double click on a document to pay or to cover with a debit note opens
// its amount as Enter does, on the row clicked.
TEST_F(AccountKeys, ADoubleClickOnADocumentOpensItAsEnterDoes) {
    for (auto [tab, list] : {std::pair{"?TabPago", "?Browse:2"}, {"?TabNotaDebito", "?Browse:3"}}) {
        SCOPED_TRACE(tab);
        ScriptDriver d;
        d.type("?GLO:CODIGO", "P001")
            .press(key::TAB)
            .chooseTab(tab)
            .choose(list, 2, true)
            .expectWindow("PagarDetalleCxP_Frm")
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "200.00"); })
            .close()
            .expectWindow("CuentasporPagar")
            .accept("?Salir");
        CuentasporPagar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// "&Buscar:" on either list of documents to pay goes to the first document
// of the kind typed, or of the kind after it (letter case aside).
TEST_F(AccountKeys, TheSearchEntryOfEachListGoesToTheKindTyped) {
    storeDocument("GIRO", "G1", "100", "100");
    storeDocument("N/C", "C1", "50", "50");
    const struct {
        const char *tab, *entry, *list, *typed, *kind;
    } rows[] = {
        {"?TabPago", "?LOC:LOCALIZARENPAGOS", "?Browse:2", "GIRO", "GIRO"},
        {"?TabPago", "?LOC:LOCALIZARENPAGOS", "?Browse:2", "h", "N/C"},
        {"?TabNotaDebito", "?LOC:LOCALIZARENNC", "?Browse:3", "n/c", "N/C"},
        {"?TabNotaDebito", "?LOC:LOCALIZARENNC", "?Browse:3", "G", "GIRO"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.entry) + " " + r.typed);
        ScriptDriver d;
        d.type("?GLO:CODIGO", "P001")
            .press(key::TAB)
            .chooseTab(r.tab)
            .type(r.entry, r.typed)
            .press(key::TAB)
            .inspect([&r](const Screen& s) {
                const auto& list = s.control(r.list);
                ASSERT_GE(list.selected, 1);
                EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0), r.kind);
            })
            .accept("?Salir");
        CuentasporPagar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// Ctrl+H in a field of the description form takes back what the form last
// saved there, on another document.
TEST_F(AccountKeys, CtrlHInTheDescriptionFormTakesBackTheLastSavedText) {
    const std::string other = storeDocument("FAC", "A3", "100", "100");
    auto load = [](const std::string& control) {
        CPDOCUML.file().openOrCreate();
        CPD.CONTROL = control;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        CPDOCUML.file().close();
    };
    DCT.MODIFDESCXP = 1;
    const std::pair<const char*, const char*> fields[] = {
        {"?CPD:DESCRIP1", "Insumos de marzo"}, {"?CPD:DESCRIP2", "Segunda entrega"}, {"?CPD:NROCONTROLCOMPRA", "00-9"}};
    {
        ScriptDriver d;
        for (const auto& [field, text] : fields) d.type(field, text);
        d.accept("?OK");
        load("CFACA1");
        ui::GlobalRequest = ui::ChangeRecord;
        CambiaDescripcionCxP_FRM();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    for (const auto& [field, text] : fields) {
        SCOPED_TRACE(field);
        ScriptDriver d;
        d.focus(field).press(key::CTRL_H).inspect([f = std::string(field), t = std::string(text)](const Screen& s) {
            EXPECT_EQ(s.value(f), t);
        });
        d.accept("?Cancel").answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?": the taken text is not kept
        load(other);
        ui::GlobalRequest = ui::ChangeRecord;
        CambiaDescripcionCxP_FRM();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    load(other);
    EXPECT_EQ(CPD.DESCRIP1.get(), "");  // cancelled: nothing taken back was stored
    DCT.MODIFDESCXP = 0;
}

}  // namespace
}  // namespace clinora::payables::testing
