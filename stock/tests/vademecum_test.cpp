// The practitioner's vademecum: medicines dragged in and out of the
// general one, the general list by laboratory, one medicine's form.
#include <gtest/gtest.h>

#include "core/dictionary/medical/serbfarmacologico.hpp"
#include "core/dictionary/medical/serblaboratorios.hpp"
#include "core/dictionary/medical/serbmedicamentos.hpp"
#include "core/dictionary/medical/serbprincipioact.hpp"
#include "core/dictionary/medical/sermmedicamentos.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "stock/providers/vademecum.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

class VademecumWindows : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        for (const char* lab : {"Bayer", "Pfizer"}) put(SERBLABORATORIOS, [&] { SERBL.NOM_LAB = lab; });
        put(SERBPRINCIPIOACT, [] { SERBP.PRINCIPIOACTIVO = "Paracetamol"; });
        put(SERBFARMACOLOGICO, [] { SERBF.FARMACOLOGICO = "Analgésico"; });
        for (auto [medicine, lab] : {std::pair{"Aspirina", "Bayer"}, {"Ibuprofeno", "Pfizer"}})
            put(SERBMEDICAMENTOS, [&] {
                SERBM.MEDICAMENTO = medicine;
                SERBM.NOM_LAB = lab;
                SERBM.DOSIFICACION = "Cada 8 horas";
            });
        put(SERVIDORES, [] {
            SVD.CODSER = "P1";
            SVD.NOMBRE = "Ana Ruiz";
        });
        SVD.CODSER = "P1";
        SVD.NOMBRE = "Ana Ruiz";
    }
    static int mine(const std::string& medicine) {
        return count(SERMMEDICAMENTOS,
                     [&] { return SERMM.CODSER.get() == "P1" && SERMM.MEDICAMENTO.get() == medicine; });
    }
};

TEST_F(VademecumWindows, MedicinesDraggedAcrossAreCopiedInAndTakenOut) {
    ScriptDriver d;
    d.drag("?Browse:2", 1, "?Browse:1")
        .drag("?Browse:2", 1, "?Browse:1")
        .drag("?Browse:2", 2, "?Browse:2")  // onto its own list: nothing
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Aspirina", "Aspirina"}));
        })
        .drag("?Browse:1", 1, "?Browse:2")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Aspirina"})); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Vademecum_Medico_Brw));
    EXPECT_EQ(mine("Aspirina"), 1);
    ASSERT_TRUE(fetch(SERMMEDICAMENTOS, SERMM.KEYSERMM00, [] {
        SERMM.CODSER = "P1";
        SERMM.MEDICAMENTO = "Aspirina";
    }));
    EXPECT_EQ(SERMM.NOM_LAB.get(), "Bayer");
    EXPECT_EQ(SERMM.DOSIFICACION.get(), "Cada 8 horas");
}

TEST_F(VademecumWindows, TheLaboratoryChosenNarrowsItsTab) {
    ScriptDriver d;
    d.chooseTab("?Tab:2")
        .accept("?SelLaboratorio")
        .choose("?Browse:1", 2)
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"Ibuprofeno"})); })
        .chooseTab("?Tab:1")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:2", 0), (Strings{"Aspirina", "Ibuprofeno"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Vademecum_Medico_Brw));
}

// An unknown laboratory sends the user to the list; the medicine belongs
// to the practitioner.
// An unknown laboratory opens the list and takes the one chosen; a name that
// differs from a known one only in letter case is that one: no list opens,
// and the laboratory's key finds the medicine under it.
TEST_F(VademecumWindows, AMedicineKeyedInTheFormTakesAKnownLaboratory) {
    const struct {
        const char* typed;
        const char* medicine;
        bool picks;
    } rows[] = {{"Roche", "Paracetamol", true}, {"bayer", "Aspirina", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        ScriptDriver d;
        d.type("?SERMM:NOM_LAB", r.typed).accept("?SERMM:NOM_LAB");
        if (r.picks)
            d.choose("?Browse:1", 1).accept("?Select").inspect([](const Screen& s) {
                EXPECT_EQ(s.value("?SERMM:NOM_LAB"), "Bayer");
            });
        d.expectWindow("Vademecum_M_Form")
            .type("?SERMM:PRINCIPIOACTIVO", "Paracetamol")
            .type("?SERMM:FARMACOLOGICO", "Analgésico")
            .type("?SERMM:MEDICAMENTO", r.medicine)
            .accept("?OK");
        ASSERT_TRUE(run(d, Vademecum_M_Form, ui::InsertRecord));
        EXPECT_EQ(mine(r.medicine), 1);
        ASSERT_EQ(SERMMEDICAMENTOS.access().Open(), data::Level::Benign);
        SERMM.clear();
        SERMM.NOM_LAB = "BAYER";
        SERMM.MEDICAMENTO = r.medicine;
        EXPECT_EQ(SERMMEDICAMENTOS.file().get(SERMM.KEYSERMM02), 0);
        SERMMEDICAMENTOS.access().Close();
    }
}

// The vademecum form's keys: Enter moves from field to field (a new
// line in the two texts), and Ctrl+H in each of the six data fields recalls
// the same field of the record last saved.
TEST_F(VademecumWindows, EveryFormKeyIsWalked) {
    struct Row {
        const char* field;
        const char* value;
        const char* next;  // where Enter goes (the next control); empty: a new line
    };
    const std::vector<Row> rows = {
        {"?SERMM:NOM_LAB", "Bayer", "?CallLookup:NOM_LAB"},
        {"?SERMM:PRINCIPIOACTIVO", "Paracetamol", "?CallLookup:PRINCIPIOACTIVO"},
        {"?SERMM:FARMACOLOGICO", "Analgésico", "?CallLookup:FARMACOLOGICO"},
        {"?SERMM:MEDICAMENTO", "Aspirina", "?SERMM:INDICACIONES"},
        {"?SERMM:INDICACIONES", "Dolor", ""},
        {"?SERMM:DOSIFICACION", "Cada 8 horas", ""},
    };
    ScriptDriver first;
    for (const Row& r : rows) {
        first.type(r.field, r.value);
        if (*r.next)
            first.press(ui::key::ENTER).inspect([r](const Screen& s) { EXPECT_EQ(s.focusName(), r.next) << r.field; });
    }
    first.focus("?SERMM:INDICACIONES").press(ui::key::ENTER).inspect([](const Screen& s) {
        EXPECT_EQ(s.focusName(), "?SERMM:INDICACIONES");
        EXPECT_EQ(s.value("?SERMM:INDICACIONES"), "Dolor\n");
    });
    first.type("?SERMM:INDICACIONES", "Dolor").accept("?OK");
    ASSERT_TRUE(run(first, Vademecum_M_Form, ui::InsertRecord));

    ScriptDriver second;
    for (const Row& r : rows)
        second.focus(r.field).press(ui::key::CTRL_H).inspect([r](const Screen& s) {
            EXPECT_EQ(s.value(r.field), r.value) << r.field;
        });
    second.accept("?OK");
    ASSERT_TRUE(run(second, Vademecum_M_Form, ui::InsertRecord));
    EXPECT_EQ(mine("Aspirina"), 2);

    // Each pick list's "&Localizar:": Enter locates and moves on, the list stays.
    // In small letters, with a name in capitals that a search in capitals
    // on letters as stored would take ("PF" < "PHARMA" < "Pfizer").
    put(SERBLABORATORIOS, [] { SERBL.NOM_LAB = "PHARMA NOVA"; });
    put(SERBPRINCIPIOACT, [] { SERBP.PRINCIPIOACTIVO = "Quinina"; });
    put(SERBFARMACOLOGICO, [] { SERBF.FARMACOLOGICO = "Betabloqueante"; });
    const struct {
        void (*list)();
        const char* typed;
        const char* expected;
    } picks[] = {{SelectSERBLaboratorios_M, "pf", "Pfizer"},
                 {SelectSERBPrincipioAct_M, "qu", "Quinina"},
                 {SelectSERBFarmacologico_M, "be", "Betabloqueante"}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.typed);
        ScriptDriver located;
        located.type("?Locator", p.typed)
            .press(ui::key::ENTER)
            .inspect([&p](const Screen& s) {
                EXPECT_NE(s.focusName(), "?Locator");
                EXPECT_EQ(highlighted(s, "?Browse:1"), p.expected);
            })
            .accept("?Close");
        ASSERT_TRUE(run(located, p.list, ui::SelectRecord));
    }

    // On the practitioner's list a letter goes to the first medicine it begins.
    put(SERMMEDICAMENTOS, [] {
        SERMM.CODSER = "P1";
        SERMM.MEDICAMENTO = "Ibuprofeno";
    });
    ScriptDriver typed;
    typed.focus("?Browse:1")
        .press('I')
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 3); })
        .accept("?Close");
    ASSERT_TRUE(run(typed, Vademecum_Medico_Brw));
}

}  // namespace
}  // namespace clinora::stock
