// Suppliers: the code checks of a new supplier, the checks and values of
// "&Aceptar", and the list's delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/products/support.hpp"
#include "core/tests/frame_launcher.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "purchases/suppliers/suppliers.hpp"

namespace clinora::purchases {
namespace {

using namespace core;
using namespace core::testing;

// Drives the supplier form and list with scripted keys and answers over a few records: suppliers
// S1 and S2, and a customer P1. Each test first writes its script on a ScriptDriver, which is
// played when the window opens, and then checks the messages and the stored records. stored()
// leaves the record it finds in the PRO buffer, so checks on PRO fields have to follow it.
class Suppliers : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        putPlaceholderRegions();
        // TIPODESCRIP 1 marks a commerce type whose name is asked in parts; choosing PERSONA
        // brings up fields such as ?PRO:APELLIDO1.
        put(TIPOSCOMERCIO, [] {
            TIPC.TIPOCOMERCIO = "PERSONA";
            TIPC.TIPODESCRIP = 1;
        });
        // P1 has TIPREG 1, so it is missing from the supplier list and its code is still free for
        // a supplier.
        for (auto [tipreg, code, name] : {std::tuple{0, "S1", "Alfa"}, {0, "S2", "Beta"}, {1, "P1", "Paciente"}})
            put(PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
            });
        // Emptied so that a code found here after the form comes from the form and not from an
        // earlier test.
        GLO.CODIGO = "";
        DCT.CONESPECIAL = 0;
    }
    // Looks under TIPREG 0, so a customer with the same code does not count: stored("P1") is false
    // after SetUp, although customer P1 exists, and turns true once the form saves a supplier P1.
    static bool stored(const std::string& code) {
        return fetch(PROCLIML, PRO.KEYPRO01, [&] {
            PRO.TIPREG = 0;
            PRO.CODIGO = code;
        });
    }
};

TEST_F(Suppliers, ANewCodeIsCheckedAmongSuppliersOnlyAndFillsTheFiscalId) {
    ScriptDriver d;
    d.type("?PRO:CODIGO", "S1")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            // A refused code is emptied and the cursor kept on it, so the script can type the next
            // one at once.
            EXPECT_EQ(s.value("?PRO:CODIGO"), "");
            EXPECT_EQ(s.focusName(), "?PRO:CODIGO");
        })
        .type("?PRO:CODIGO", "..........")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?PRO:CODIGO", "P1")  // a customer's code is free for a supplier
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?PRO:RIF"), "P1");
            // A click into the proposal selects it, so the tax id typed replaces it.
            EXPECT_TRUE(s.control("?PRO:RIF").selectWhole);
            EXPECT_EQ(s.value("?PRO:TIPOPRO"), "Nacional");
            EXPECT_EQ(s.value("?PRO:NOMBREEGEO1"), " SELECCIONE");
            EXPECT_FALSE(s.shown("?PRO:PORRETIMP"));
        })
        .type("?PRO:NOMBRE", "Gamma")
        .type("?PRO:DIRECC1", "Calle 1")
        .type("?PRO:NUMTEL", "555")
        .type("?PRO:RIF", "J-1")
        .accept("?OK");
    ASSERT_TRUE(run(d, Proveedores_Frm, ui::InsertRecord));
    // Three codes give two messages: S1 exists and the dots are malformed, but P1 raises none.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Este código ya existe");
    EXPECT_EQ(d.messages()[1].text, "Este código es erróneo");
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(GLO.CODIGO.str(), "P1");
    ASSERT_TRUE(stored("P1"));
    EXPECT_EQ(PRO.RIF.get(), "J-1");  // the final pass leaves the typed fiscal id
    // The field was not shown, so nothing was typed into it and zero is stored.
    EXPECT_EQ(PRO.PORRETIMP, rt::Decimal(0));
    // Saving a supplier also leaves a beneficiary, found by the supplier's name.
    EXPECT_TRUE(fetch(BENEFICIARIOS, BEN.KEYBEN01, [] { BEN.NOMBRE = "Gamma"; }));
}

TEST_F(Suppliers, RequiredDataIsAskedInOrderAndATypeWithPartsBuildsTheName) {
    ScriptDriver d;
    d.type("?PRO:CODIGO", "N1")
        .press(key::TAB)
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?PRO:TIPOCOMERCIO", "persona")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            // Typed as "persona", the type comes back in the form stored by SetUp.
            EXPECT_EQ(s.value("?PRO:TIPOCOMERCIO"), "PERSONA");
            EXPECT_TRUE(s.shown("?PRO:APELLIDO1"));
        })
        .type("?PRO:NOMBRE1", "Ana")
        .type("?PRO:APELLIDO1", "Rey")
        .type("?PRO:DIRECC1", "Calle 1")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?PRO:NUMTEL", "555")
        .accept("?OK");
    ASSERT_TRUE(run(d, Proveedores_Frm, ui::InsertRecord));
    Strings texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    // The order counts: the first ?OK stops at the missing name and says nothing of the missing
    // phone. That is asked at the second ?OK, when the parts of the name and the address are
    // filled in.
    EXPECT_EQ(texts,
              (Strings{"No se permite nombre del proveedor en blanco.", "No ha indicado el número de teléfono."}));
    ASSERT_TRUE(stored("N1"));
    EXPECT_EQ(PRO.NOMBRE.get(), "Ana ,Rey");  // empty parts keep their separators
}

TEST_F(Suppliers, ASupplierWithDocumentsIsNotDeletedAndOneWithoutIsAskedFirst) {
    // TIPREG and CODIGO tie the document to supplier S1; this one document is enough to block its
    // deletion.
    put(CPDOCUML, [] {
        CPD.CONTROL = "D1";
        CPD.TIPREG = 0;
        CPD.CODIGO = "S1";
    });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S1", "S2"}));
     })
        .choose("?Browse:1", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_OK)
        .choose("?Browse:1", 2)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S1"})); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Proveedores_Brw));
    // S1 is refused without being asked about, and Beta is asked about once, hence two messages in
    // all.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "El proveedor seleccionado posee movimientos, no puede ser eliminado.");
    EXPECT_EQ(d.messages()[1].text, "Desea Ud. eliminar a :Beta");
    // No is the default, so a hasty Enter keeps the supplier.
    EXPECT_EQ(d.messages()[1].defaultButton, rt::BUTTON_NO);
    EXPECT_TRUE(stored("S1"));
    EXPECT_FALSE(stored("S2"));
    EXPECT_EQ(GLO.TIPREG, 0);
}

// Each tab is an order of the one list: the second shows it too, by name.
TEST_F(Suppliers, TheListStaysInViewOnTheTabByName) {
    // Code and name sort to opposite ends, so the two orders cannot be confused: by code A9 comes
    // first, by name Zeta comes after Alfa and Beta.
    put(PROCLIML, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "A9";
        PRO.NOMBRE = "Zeta";
    });
    ScriptDriver d;
    d.chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?Browse:1"));
            EXPECT_TRUE(s.shown("?Locator"));
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"S1", "S2", "A9"}));
        })
        .chooseTab("?Tab:1")
        .inspect([](const Screen& s) {
            // Going back to the first tab must restore both the list and its order by code.
            EXPECT_TRUE(s.shown("?Browse:1"));
            EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"A9", "S1", "S2"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Proveedores_Brw));
}

// Esc moves back a field while the form is open, and Ctrl+Shift+C starts the
// station's calculator from the form and from the list.
TEST_F(Suppliers, EscStepsBackAndCtrlShiftCStartsTheCalculatorInBothWindows) {
    const std::string folder = root + "/bin", out = root + "/calc.txt";
    const core::testing::FrameLauncher launcher;
    std::filesystem::create_directories(folder);
    {
        std::ofstream script(folder + "/xcalc");
        script << "#!/bin/sh\necho \"$@\" >> " << out << "\n";
    }
    std::filesystem::permissions(folder + "/xcalc", std::filesystem::perms::owner_all);
    const char* was = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer from getenv; an unset PATH
    // gives null and is kept as empty.
    const std::string path = was ? was : "";
    ::setenv("PATH", (folder + ":" + path).c_str(), 1);
    // Both windows wait for the calculator, so its line is written when the key returns.
    auto started = [&](int times) {
        // Before the first start the file does not exist and the count is 0. The script appends,
        // so the count runs on through the test: 1 after the form, 2 after the list.
        std::ifstream in(out);
        int lines = 0;
        for (std::string l; std::getline(in, l);) ++lines;
        return lines == times;
    };
    ScriptDriver d;
    d.type("?PRO:CODIGO", "N2")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?PRO:TIPOCOMERCIO"); })
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?PRO:CODIGO"); })
        .press(core::products::kCalculatorKey)
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // the code typed goes only after asking
    // The form is cancelled, so its result is not tested; d.ok() tells whether the script was
    // followed.
    run(d, Proveedores_Frm, ui::InsertRecord);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_FALSE(stored("N2"));
    EXPECT_TRUE(started(1));
    ScriptDriver b;
    b.expectWindow("Proveedores_Brw").press(core::products::kCalculatorKey).accept("?Close");
    Proveedores_Brw();
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(b.ok()) << b.account();
    EXPECT_TRUE(started(2));
}

// The form's keys: Up and Esc step back as Shift+Tab and Down goes on as
// Tab; back from the code closes, and from the name too when changing (a
// new supplier's name steps back to the code); F2 in the commerce type
// opens its list.
TEST_F(Suppliers, TheFormsKeysStepBackAndOn) {
    const struct {
        int request;
        const char* field;
        int key;
        const char* to;  // empty: the form closed; "=Procedure": that window opens
    } rows[] = {
        {ui::InsertRecord, "?PRO:CODIGO", key::ESC, ""},
        {ui::InsertRecord, "?PRO:CODIGO", key::UP, ""},
        {ui::InsertRecord, "?PRO:CODIGO", key::SHIFT_TAB, ""},
        {ui::InsertRecord, "?PRO:NOMBRE", key::ESC, "?PRO:CODIGO"},
        {ui::InsertRecord, "?PRO:NOMBRE", key::UP, "?PRO:CODIGO"},
        {ui::InsertRecord, "?PRO:NOMBRE", key::SHIFT_TAB, "?PRO:CODIGO"},
        {ui::InsertRecord, "?PRO:TIPOCOMERCIO", key::UP, "?PRO:CODIGO"},
        {ui::InsertRecord, "?PRO:TIPOCOMERCIO", key::F2, "=TiposComercio_Brw"},
        {ui::ChangeRecord, "?PRO:NOMBRE", key::ESC, ""},
        {ui::ChangeRecord, "?PRO:NOMBRE", key::UP, ""},
        {ui::ChangeRecord, "?PRO:NOMBRE", key::SHIFT_TAB, ""},
        {ui::ChangeRecord, "?PRO:NIT", key::UP, "?PRO:RIF"},
        {ui::ChangeRecord, "?PRO:NIT", key::ESC, "?PRO:RIF"},
        {ui::ChangeRecord, "?PRO:RIF", key::DOWN, "?PRO:NIT"},
        {ui::ChangeRecord, "?PRO:TIPOCOMERCIO", key::F2, "=TiposComercio_Brw"},
    };
    for (const auto& r : rows) {
        // Names the failing row, since all rows share the same assertions.
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key) + (r.request == ui::InsertRecord ? " new" : ""));
        const bool insert = r.request == ui::InsertRecord;
        if (!insert) {
            // A change starts from the record in the PRO buffer, so S1 is read afresh for each
            // such row.
            ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] {
                PRO.TIPREG = 0;
                PRO.CODIGO = "S1";
            }));
            // S1 was stored without a fiscal id. This fills it in the buffer alone, and after the
            // fetch, which would overwrite it.
            PRO.RIF = "J-1";
        }
        // The script's lambdas hold references to this string and to the row; both must live until
        // run() has played the script.
        const std::string to = r.to;
        // A new supplier's later fields want its code first.
        const bool typed = insert && std::string(r.field) != "?PRO:CODIGO";
        ScriptDriver d;
        if (typed) d.type("?PRO:CODIGO", "N2").press(key::TAB);
        d.focus(r.field).press(r.key);
        // With an empty target the key itself closes the form and nothing more is scripted.
        // Otherwise the form is still open and must be cancelled: for a new supplier's name with
        // Esc, the script types N2, goes to the name, presses Esc, expects the code field, then
        // cancels and answers Yes.
        if (!to.empty()) {
            if (to[0] == '=')
                d.expectWindow(to.substr(1)).close().expectWindow("Proveedores_Frm").inspect([&r](const Screen& s) {
                    // Closing the list must bring the cursor back to the field where F2 was
                    // pressed.
                    EXPECT_EQ(s.focusName(), r.field);
                });
            else
                d.inspect([&to](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
            d.accept("?Cancel");
            if (typed) d.answer(rt::BUTTON_YES);  // the code typed goes only after asking
        }
        run(d, Proveedores_Frm, r.request);
        ASSERT_TRUE(d.ok()) << d.account();
        // Besides checking the cancel, this keeps N2 free for the next row to type as a new code.
        EXPECT_FALSE(stored("N2"));
    }
}

}  // namespace
}  // namespace clinora::purchases
