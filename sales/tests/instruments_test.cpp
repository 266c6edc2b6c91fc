// The payment instruments: the three default cards, the form's picture and
// what a change keeps, the search by name and its mode letter.
#include <gtest/gtest.h>

#include "core/dictionary/files/tipostar.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "sales/instruments/instruments.hpp"

namespace clinora::sales {
namespace {

using namespace core;
using namespace core::testing;

class Instruments : public WindowStation {
protected:
    static bool instrument(const char* code) {
        return fetch(TIPOSTAR, TAR.KEYTAR01, [&] { TAR.CODTAR = code; });
    }
};

TEST_F(Instruments, AnEmptyFileGetsTheThreeCardsAndTheNameTabSearchesByName) {
    GLO.CAMPOINFO = "viejo";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"01", "02", "03"}));
         EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"Visa", "Master Card", "American Express"}));
         EXPECT_TRUE(GLO.SELINFO == "C");
         EXPECT_EQ(GLO.CAMPOINFO.str(), "");
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"American Express", "Master Card", "Visa"}));
            EXPECT_TRUE(GLO.SELINFO == "N");
        })
        .type("?Locator", "Mas")
        .accept("?Locator")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 2); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Tarjetas_Brw));

    // Opening again adds nothing.
    ScriptDriver again;
    again.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 3u); }).accept("?Close");
    ASSERT_TRUE(run(again, Tarjetas_Brw));
}

TEST_F(Instruments, ANewInstrumentTakesFourCharactersAndAChangeKeepsWhatTheFormDoesNotShow) {
    put(TIPOSTAR, [] {
        TAR.CODTAR = "CH";
        TAR.NOMBRE = "Cheque";
        TAR.PORIMP = "1.50";
        TAR.DIASDIF = 30;
        TAR.CLASE = "Banco";
    });
    ScriptDriver d;
    d.accept("?Insert")
        .expectWindow("Tarjetas_Frm")
        .type("?TAR:CODTAR", "DEB12")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // more than the four characters: refused, never cut
        .type("?TAR:CODTAR", "DEB1")
        .type("?TAR:NOMBRE", "Débito")
        .accept("?TAR:FUNCION:4")
        .accept("?OK")
        .expectWindow("Tarjetas_Brw")
        .choose("?Browse:1", 1)
        .accept("?Change")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?TAR:CODTAR").enabled); })
        .type("?TAR:PORRET", "2.5")
        .accept("?OK")
        .accept("?Close");
    ASSERT_TRUE(run(d, Tarjetas_Brw));
    EXPECT_FALSE(instrument("DEB12"));
    ASSERT_TRUE(instrument("DEB1"));
    EXPECT_EQ(TAR.NOMBRE.get(), "Débito");
    EXPECT_EQ(TAR.FUNCION.get(), 3);
    ASSERT_TRUE(instrument("CH"));
    EXPECT_EQ(TAR.PORRET.text(), "2.5");
    EXPECT_EQ(TAR.PORIMP.text(), "1.5");
    EXPECT_EQ(TAR.DIASDIF.get(), 30);
    EXPECT_EQ(TAR.CLASE.get(), "Banco");
}

TEST_F(Instruments, LeavingANewInstrumentAddsNothing) {
    put(TIPOSTAR, [] { TAR.CODTAR = "01"; });
    ScriptDriver d;
    d.accept("?Insert")
        .type("?TAR:CODTAR", "09")
        .accept("?Cancel")
        .answer(rt::BUTTON_YES)  // "¿Seguro que desea cancelar?": the code typed goes
        .accept("?Close");
    ASSERT_TRUE(run(d, Tarjetas_Brw));
    EXPECT_FALSE(instrument("09"));
}

// The form's back keys: from the code they close it; from the name they go
// back to the code of a new instrument and close the form of a changed one.
TEST_F(Instruments, EachBackKeyOfTheFormGoesWhereItShould) {
    put(TIPOSTAR, [] {
        TAR.CODTAR = "01";
        TAR.NOMBRE = "Visa";
    });
    struct Row {
        const char* from;
        bool change;        // "&Modificar" on the instrument, else "&Agregar"
        const char* focus;  // null: the form closes
    };
    const Row kinds[] = {
        {"?TAR:CODTAR", false, nullptr}, {"?TAR:NOMBRE", false, "?TAR:CODTAR"}, {"?TAR:NOMBRE", true, nullptr}};
    for (const Row& r : kinds)
        for (int back : {key::UP, key::ESC, key::SHIFT_TAB}) {
            SCOPED_TRACE(std::string(r.from) + (r.change ? " change " : " insert ") + ui::keyName(back));
            ScriptDriver d;
            if (r.change)
                d.choose("?Browse:1", 1).accept("?Change");
            else
                d.accept("?Insert");
            d.expectWindow("Tarjetas_Frm").focus(r.from).press(back);
            if (r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).close();
            d.expectWindow("Tarjetas_Brw").accept("?Close");
            EXPECT_TRUE(run(d, Tarjetas_Brw));
            EXPECT_EQ(count(TIPOSTAR), 1);
        }
}

// Ctrl+H in a field of a new instrument brings back what it held in the one
// saved last through the form.
TEST_F(Instruments, CtrlHBringsBackTheFieldOfTheLastSavedInstrument) {
    const struct {
        const char* field;
        const char* pressedOn;
        const char* saved;
    } rows[] = {
        {"?TAR:CODTAR", "?TAR:CODTAR", "05"},
        {"?TAR:NOMBRE", "?TAR:NOMBRE", "Diners"},
        {"?TAR:PORRET", "?TAR:PORRET", "2.50"},
        {"?TAR:FUNCION", "?TAR:FUNCION:1", "1"},
    };
    ScriptDriver d;
    d.accept("?Insert")
        .type("?TAR:CODTAR", "05")
        .type("?TAR:NOMBRE", "Diners")
        .type("?TAR:PORRET", "2.50")
        .accept("?TAR:FUNCION:2")
        .accept("?OK");
    for (const auto& r : rows) {
        d.accept("?Insert")
            .expectWindow("Tarjetas_Frm")
            .focus(r.pressedOn)
            .press(key::ctrl('H'))
            .inspect([&r](const Screen& s) { EXPECT_EQ(rt::clip(s.value(r.field)), r.saved) << r.field; })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);
    }
    d.expectWindow("Tarjetas_Brw").accept("?Close");
    EXPECT_TRUE(run(d, Tarjetas_Brw));
    EXPECT_TRUE(instrument("05"));
    EXPECT_EQ(count(TIPOSTAR), 4);
}

}  // namespace
}  // namespace clinora::sales
