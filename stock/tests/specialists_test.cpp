// The specialists' form: the salesperson and supplier it makes, the
// speciality it insists on and the commission it refuses.
#include <gtest/gtest.h>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/products/products.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

// Each test queues steps on a ScriptDriver, and run then opens the procedure and plays them, so
// anything checked after run sees the finished result. SVD, VEN, PRO, DET and SESP are shared
// record buffers: a field read after a fetch belongs to the record that fetch found, so fetch
// again before checking another one.
class Specialists : public WindowStation {
protected:
    void SetUp() override {
        // The base comes first, so that the speciality is written into a station already set up.
        WindowStation::SetUp();
        // The one speciality on file. The tests rely on it twice: "NADA" counts as unknown, and
        // row 1 of the speciality lookup is PEDIATRIA.
        put(SERESPECIALIDAD, [] { SESP.ESPECIALIDAD_ME = "PEDIATRIA"; });
    }
    // Queues the steps and runs nothing. The script must stand on the list at this point; if the
    // save is refused the form stays open, and the caller has to queue the answer and the way out,
    // as the repeated "123" does.
    static void add(ScriptDriver& d, const std::string& code, const std::string& name) {
        d.accept("?Insert")
            .type("?SVD:CODSER", code)
            .type("?SVD:NOMBRE", name)
            .type("?SVD:ESPECIALIDAD_ME", "PEDIATRIA")
            .accept("?OK");
    }
};

TEST_F(Specialists, TheListAndTheInstructorsListHeadTheirColumnsInWords) {
    const std::vector<std::string> headings = {
        "Nombre", "Código/Doc.Fiscal", "Especialidad",   "Dirección 1", "Dirección 2",   "Teléfonos",       "Fax",
        "e-mail", "% Comisión",        "Monto comisión", "Clase",       "Representante", "Afecta retención"};
    for (void (*list)() : {Servidores_Medicos_Brw, Servidores_GYM_Brw}) {
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             auto shown = s.control("?Browse:1").columns;
             // Putting the missing heading in at index 2, after the name and the code, lets one
             // expected list serve both procedures.
             if (list == Servidores_GYM_Brw) shown.insert(shown.begin() + 2, "Especialidad");  // it has none
             EXPECT_EQ(shown, headings);
         }).accept("?Close");
        EXPECT_TRUE(run(d, list));
    }
}

TEST_F(Specialists, ANewSpecialistBringsItsSalespersonAndSupplierOnce) {
    // This supplier already holds the code "456" that Luis will be given, under another name, so
    // the test can tell a supplier that was kept from one that was overwritten.
    put(PROCLIML, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "456";
        PRO.NOMBRE = "Droguería";
    });
    ScriptDriver d;
    add(d, "123", "Ana");
    add(d, "456", "Luis");
    d.accept("?Close");
    ASSERT_TRUE(run(d, Servidores_Medicos_Brw));
    EXPECT_EQ(count(SERVIDORES), 2);
    ASSERT_TRUE(fetch(VENDEDORES, VEN.KEYVEN01, [] { VEN.CODVEN = "123"; }));
    EXPECT_EQ(VEN.NOMBRE.get(), "Ana");
    ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] { PRO.CODIGO = "123"; }));
    EXPECT_EQ(PRO.RIF.get(), "123");
    EXPECT_EQ(PRO.TIPOPRO.get(), "Nacional");
    ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] { PRO.CODIGO = "456"; }));
    EXPECT_EQ(PRO.NOMBRE.get(), "Droguería");  // the supplier that was there stays
    // One supplier seeded as "456" and one made for "123"; Luis adds none.
    EXPECT_EQ(count(PROCLIML), 2);

    // A code in use is refused, and brings no partners of its own.
    ScriptDriver again;
    add(again, "123", "Otra");
    // OK answers the refusal, the form is still open with typed data, so Cancel asks and needs the
    // Yes before the list can be closed.
    again.answer(rt::BUTTON_OK).accept("?Cancel").answer(rt::BUTTON_YES).accept("?Close");
    run(again, Servidores_Medicos_Brw);
    // Still "123" and "456" from the first run: the refused entry added neither a salesperson nor
    // a specialist.
    EXPECT_EQ(count(VENDEDORES), 2);
    EXPECT_EQ(count(SERVIDORES), 2);
}

TEST_F(Specialists, AnUnknownSpecialityMustBePickedAndBothCommissionsAreRefused) {
    ScriptDriver d;
    d.accept("?Insert")
        .type("?SVD:CODSER", "1")
        .type("?SVD:NOMBRE", "Ana")
        .type("?SVD:ESPECIALIDAD_ME", "NADA")
        .accept("?SVD:ESPECIALIDAD_ME")
        .expectWindow("Seleccionar_Espec_Brw")
        .inspect([](const Screen& s) {  // the stock's own words
            EXPECT_EQ(s.state().props.title, "Especialidades");
            EXPECT_EQ(s.control("?Browse:1").columns, std::vector<std::string>{"Especialidades"});
            EXPECT_EQ(s.control("?Close").text, "&Salir");
        })
        .accept("?Close")  // left without a choice
        .type("?SVD:PORCOMISION", "10")
        .type("?SVD:MONTOCOMISION", "5")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?SVD:PORCOMISION").value, "0.00"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES)  // "¿Seguro que desea cancelar?"
        .accept("?Close");
    ASSERT_TRUE(run(d, Servidores_Medicos_Brw));
    // Stops the test before the index below: with a single message, size() - 2 is unsigned and
    // would wrap round to a huge number.
    ASSERT_GE(d.messages().size(), 2u);
    // The last message is the question asked on cancelling, so the refusal is the one before it.
    EXPECT_EQ(d.messages()[d.messages().size() - 2].text, "Solo debe indicar la comisión en monto o porcentaje.");
    EXPECT_EQ(count(SERVIDORES), 0);
}

// The keys of the three forms: F2 in the speciality opens its list where the
// form looks it up (not in the gym's plain text); a change opens on "Nombre:".
TEST_F(Specialists, EveryFormKeyIsWalked) {
    put(SERVIDORES, [] {
        SVD.CODSER = "7";
        SVD.NOMBRE = "Luis";
        SVD.ESPECIALIDAD_ME = "PEDIATRIA";
    });
    using Procedure = void (*)();
    // The flag says whether F2 should open the speciality list in that form.
    for (const auto& [form, lookup] : {std::pair<Procedure, bool>{Servidores_Medicos_Frm, true},
                                       {Servidores_Frm, true},
                                       {Servidores_GYM_Frm, false}}) {
        ScriptDriver d;
        d.focus("?SVD:ESPECIALIDAD_ME").press(key::F2);
        // Closing the list without a choice must bring the focus back to the speciality, so the
        // same focus check serves the forms with and without a lookup.
        if (lookup) d.expectWindow("Seleccionar_Espec_Brw").accept("?Close");
        d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SVD:ESPECIALIDAD_ME"); }).accept("?Cancel");
        ASSERT_TRUE(run(d, form, ui::InsertRecord));

        // Fetched again in each round, because the insert just run works on the same SVD buffer
        // and the change form needs provider "7" in it.
        ASSERT_TRUE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "7"; }));
        ScriptDriver change;
        change.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SVD:NOMBRE"); }).accept("?Cancel");
        ASSERT_TRUE(run(change, form, ui::ChangeRecord));
    }
}

// The gym's list locates in the order of each tab; in each provider form
// Ctrl+H brings back the field of the provider last saved there.
TEST_F(Specialists, TheGymListLocatesOnEachTabAndEachFormRecallsTheLastSaved) {
    // By name the order is Luis, Zoe and by code it is 3, 7, so both searches below aim at the
    // second row of their tab and not at the one a list starts with.
    for (auto [code, name] : {std::pair{"7", "Luis"}, {"3", "Zoe"}})
        put(SERVIDORES, [&] {
            SVD.CODSER = code;
            SVD.NOMBRE = name;
        });
    const struct {
        const char* tab;
        const char* typed;
        std::size_t column;  // where the located row shows it
    } located[] = {{"?Tab:1", "Zo", 0}, {"?Tab:2", "7", 1}};
    for (const auto& r : located) {
        SCOPED_TRACE(r.tab);
        ScriptDriver d;
        d.chooseTab(r.tab)
            .type("?Locator", r.typed)
            .press(key::ENTER)
            .inspect([&r](const Screen& s) {
                const auto& l = s.control("?Browse:1");
                // The selection counts from 1, so zero would mean no row and the subtraction below
                // would give a bad index.
                ASSERT_GT(l.selected, 0);
                // rfind with position 0 matches at the start of the text alone, so this is a
                // "begins with" check: "Zoe" passes for "Zo".
                EXPECT_EQ(l.rows.at(std::size_t(l.selected - 1)).at(r.column).rfind(r.typed, 0), 0u);
            })
            .accept("?Close");
        ASSERT_TRUE(run(d, Servidores_GYM_Brw));
    }
    using Procedure = void (*)();
    for (Procedure form : {Servidores_Medicos_Frm, Servidores_Frm, Servidores_GYM_Frm}) {
        ScriptDriver saved;
        saved.type("?SVD:CODSER", "N1")
            .type("?SVD:NOMBRE", "Nora")
            .type("?SVD:NUMTEL", "555-1234")
            .type("?SVD:ESPECIALIDAD_ME", "PEDIATRIA")
            .accept("?OK");
        ASSERT_TRUE(run(saved, form, ui::InsertRecord));
        ScriptDriver recalled;
        for (auto [field, value] : {std::pair{"?SVD:NOMBRE", "Nora"}, {"?SVD:NUMTEL", "555-1234"}})
            recalled.focus(field).press(key::CTRL_H).inspect([field, value](const Screen& s) {
                EXPECT_EQ(s.value(field), value) << field;
            });
        // Recalled values count as typed data, so leaving asks first.
        recalled.accept("?Cancel").answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(recalled, form, ui::InsertRecord));
        ASSERT_TRUE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "N1"; }));
        // Removes the record just fetched, so that the next form can save the code "N1" again.
        ASSERT_EQ(SERVIDORES.file().erase(), 0);
    }
}

// The standard and gym providers: the provider record alone; a provider
// that documents name stays; the gym keeps the speciality as typed.
TEST_F(Specialists, TheGymsInstructorsAreStoredAloneAndKeptWhileDocumentsNameThem) {
    // A document line naming I1, which is what blocks its deletion later in the script.
    put(DETMOVML, [] {
        DET.CONTROL = "1";
        DET.CODSER = "I1";
        DET.CODPRO = "S1";
    });
    ScriptDriver d;
    d.accept("?Insert")
        .type("?SVD:CODSER", "I1")
        .type("?SVD:NOMBRE", "Ana Instructora")
        .type("?SVD:PORCOMISION", "10")
        .type("?SVD:MONTOCOMISION", "50")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // a percentage or an amount, not both
        .type("?SVD:PORCOMISION", "10")
        .accept("?OK")
        .accept("?Insert")
        .type("?SVD:CODSER", "I2")
        .type("?SVD:NOMBRE", "Beto")
        .type("?SVD:ESPECIALIDAD_ME", "SPINNING")
        .accept("?OK")
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // named by a document
        .choose("?Browse:1", 2)
        .accept("?Delete")
        .accept("?OK")
        .answer(rt::BUTTON_YES)
        .accept("?Close");
    ASSERT_TRUE(run(d, Servidores_GYM_Brw));
    // The messages come in script order: the double commission, the refused deletion of I1, then
    // the question about I2. The second save of I1 adds none, which shows that the refusal had
    // cleared the amount as well.
    EXPECT_EQ(d.messages().at(0).text, "Solo debe indicar la comisión en monto o porcentaje.");
    EXPECT_EQ(d.messages().at(1).text, "El médico seleccionado posee movimientos, no puede ser eliminado.");
    EXPECT_EQ(d.messages().at(2).text, "Desea Ud. eliminar a :Beto");
    ASSERT_TRUE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "I1"; }));
    // No speciality was typed for I1, so this is the value the form itself supplies.
    EXPECT_EQ(SVD.ESPECIALIDAD_ME.get(), "SELECCIONE");
    EXPECT_EQ(SVD.PORCOMISION.get(), rt::Decimal(10));
    EXPECT_FALSE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "I2"; }));
    EXPECT_EQ(count(VENDEDORES), 0);
    EXPECT_EQ(count(PROCLIML), 0);
}

TEST_F(Specialists, TheStandardProviderFormChecksTheSpecialityAndMakesNoPartners) {
    ScriptDriver d;
    d.type("?SVD:CODSER", "P9")
        .type("?SVD:NOMBRE", "Dra. Díaz")
        .type("?SVD:ESPECIALIDAD_ME", "NADA")
        .accept("?SVD:ESPECIALIDAD_ME")
        .choose("?Browse:1", 1)
        .accept("?Select")
        .accept("?OK");
    ASSERT_TRUE(run(d, Servidores_Frm, ui::InsertRecord));
    ASSERT_TRUE(fetch(SERVIDORES, SVD.KEYSVD01, [] { SVD.CODSER = "P9"; }));
    // The row picked in the lookup replaces the unknown "NADA" that was typed.
    EXPECT_EQ(SVD.ESPECIALIDAD_ME.get(), "PEDIATRIA");
    EXPECT_EQ(count(VENDEDORES), 0);
}

// Both forms mark the speciality; the standard one takes it empty, the
// specialist's keeps its focus there and stores nothing.
TEST_F(Specialists, AnEmptySpecialityIsTakenByTheStandardFormOnly) {
    const struct {
        void (*form)();
        const char* code;
        bool stored;
    } cases[] = {{Servidores_Frm, "P7", true}, {Servidores_Medicos_Frm, "P8", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptDriver d;
        d.type("?SVD:CODSER", c.code).type("?SVD:NOMBRE", "Dr. Ruiz").type("?SVD:ESPECIALIDAD_ME", "").accept("?OK");
        // A form that stores the record ends at OK, while the refusing one stays open and must be
        // closed by the script, with a Yes to drop what was typed.
        if (!c.stored)
            d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SVD:ESPECIALIDAD_ME"); })
                .close()
                .answer(rt::BUTTON_YES);
        EXPECT_TRUE(run(d, c.form, ui::InsertRecord));
        EXPECT_EQ(fetch(SERVIDORES, SVD.KEYSVD01, [&] { SVD.CODSER = c.code; }), c.stored);
        // SVD holds the provider when the fetch found it, so its speciality is read in that case
        // alone.
        if (c.stored) {
            EXPECT_EQ(rt::clip(SVD.ESPECIALIDAD_ME.get()), "");
        }
    }
}

}  // namespace
}  // namespace clinora::stock
