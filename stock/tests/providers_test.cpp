// The providers' window: providers typed in the window, and the delete that
// spares a provider with document lines.
#include <gtest/gtest.h>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/products/products.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

class Providers : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        for (const char* code : {"P1", "P2"})
            put(SERVIDORES, [&] {
                SVD.CODSER = code;
                SVD.NOMBRE = std::string("Servidor ") + code;
            });
        put(DETMOVML, [] {
            DET.CONTROL = "C1";
            DET.CODSER = "P1";
            DET.CODPRO = "S1";
        });
    }
};

TEST_F(Providers, AProviderWithDocumentLinesIsNotDeleted) {
    ScriptDriver d;
    d.choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_OK)
        .choose("?Browse:1", 2)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"P1"})); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Servidores_Brw));
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "El servidor seleccionado posee movimientos, no puede ser eliminado.");
    EXPECT_EQ(d.messages()[1].text, "Desea Ud. eliminar a :Servidor P2");
}

TEST_F(Providers, ProvidersAreTypedInTheWindowAndCheckedBeforeTheyAreStored) {
    ScriptDriver d;
    d.accept("?Insert")
        .type("?ASVD:CODSER", "P1")
        .accept("?ASVD:CODSER")
        .answer(rt::BUTTON_OK)  // the code is taken
        .type("?ASVD:CODSER", "P3")
        .type("?ASVD:NOMBRE", "Laboratorio")
        .type("?ASVD:DIRECC1", "Calle 1")
        .type("?ASVD:NUMTEL", "555")
        .type("?ASVD:PORCOMISION", "10")
        .type("?ASVD:MONTOCOMISION", "5")  // takes the place of the percentage
        .accept("?OK")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"P1", "P2", "P3"}));
        })
        .choose("?Browse:1", 1)
        .accept("?Close");
    ASSERT_TRUE(run(d, Servidores_Brw));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Este código ya existe");
    ASSERT_TRUE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "P3"; }));
    EXPECT_TRUE(SVD.PORCOMISION.get().isZero());
    EXPECT_EQ(SVD.MONTOCOMISION.get(), rt::Decimal(5));
}

// The keys of a provider typed in the window: Up and Esc go back a field and
// Down on; from the code (and the description of a change) Up, Esc and
// Shift+Tab drop the edit and give the list the focus.
TEST_F(Providers, EveryEditKeyIsWalked) {
    struct Row {
        const char* button;
        const char* field;
        int key;
        const char* to;
    };
    const Row rows[] = {
        {"?Insert", "?ASVD:CODSER", key::ESC, "?Browse:1"},
        {"?Insert", "?ASVD:CODSER", key::UP, "?Browse:1"},
        {"?Insert", "?ASVD:CODSER", key::SHIFT_TAB, "?Browse:1"},
        {"?Insert", "?ASVD:NOMBRE", key::ESC, "?ASVD:CODSER"},
        {"?Insert", "?ASVD:NOMBRE", key::UP, "?ASVD:CODSER"},
        {"?Insert", "?ASVD:NOMBRE", key::DOWN, "?ASVD:REPRESEN"},
        {"?Insert", "?ASVD:REPRESEN", key::UP, "?ASVD:NOMBRE"},
        {"?Change", "?ASVD:NOMBRE", key::ESC, "?Browse:1"},
        {"?Change", "?ASVD:NOMBRE", key::UP, "?Browse:1"},
        {"?Change", "?ASVD:NOMBRE", key::SHIFT_TAB, "?Browse:1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.button) + " " + r.field + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.accept(r.button);
        if (std::string(r.button) == "?Insert" && std::string(r.field) != "?ASVD:CODSER")
            d.type("?ASVD:CODSER", "P9").type("?ASVD:NOMBRE", "Nuevo");
        d.focus(r.field)
            .press(r.key)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), r.to);
                if (std::string(r.to) == "?Browse:1") {
                    EXPECT_TRUE(s.shown("?Insert"));
                }
            })
            .accept("?Close");
        ASSERT_TRUE(run(d, Servidores_Brw));
    }
    EXPECT_FALSE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "P9"; }));
}

// Enter on the list changes the highlighted provider as "&Modificar" does;
// the right button offers the three buttons and "&Notas", which does nothing.
TEST_F(Providers, EnterAndTheRightButtonsMenuActOnTheHighlightedRow) {
    const struct {
        int key;
        const char* item;  // the menu's item then chosen
        const char* focus;
        const char* code;  // the entries' code then (nullptr: no provider taken into them)
        const char* asks = nullptr;
    } rows[] = {
        {key::ENTER, nullptr, "?ASVD:NOMBRE", "P2"},
        {key::MOUSE_RIGHT, "?Popup:5", "?ASVD:CODSER", ""},
        {key::MOUSE_RIGHT, "?Popup:6", "?ASVD:NOMBRE", "P2"},
        {key::MOUSE_RIGHT, "?Popup:7", "?Browse:1", nullptr, "Desea Ud. eliminar a :Servidor P2"},
        {key::MOUSE_RIGHT, "?Popup:8", "?Browse:1", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(ui::keyName(r.key)) + " " + (r.item ? r.item : ""));
        ScriptDriver d;
        d.choose("?Browse:1", 2).focus("?Browse:1").press(r.key);
        if (r.item) {
            d.inspect([](const Screen& s) {
                 Strings items;
                 for (const auto& c : s.state().controls)
                     if (c.parent == s.control("?Popup").id && s.shown(c.name)) items.push_back(c.text);
                 EXPECT_EQ(items, (Strings{"&Agrerar", "&Modificar", "&Borrar", "&Notas"}));
             }).accept(r.item);
        }
        if (r.asks) d.answer(rt::BUTTON_NO);
        d.inspect([&r](const Screen& s) {
             EXPECT_EQ(s.focusName(), r.focus);
             if (r.code) {
                 EXPECT_EQ(s.value("?ASVD:CODSER"), r.code);
             }
             EXPECT_EQ(s.shown("?OK"), r.code != nullptr);  // "&Aceptar" while a provider is edited
             EXPECT_FALSE(s.shown("?Popup"));
         }).accept("?Close");
        ASSERT_TRUE(run(d, Servidores_Brw));
        const auto shown = d.messages();
        EXPECT_EQ(shown.empty() ? "" : shown.back().text, r.asks ? r.asks : "");
    }
    EXPECT_TRUE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "P2"; }));
}

}  // namespace
}  // namespace clinora::stock
