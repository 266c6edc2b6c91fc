// The clinic's keys compare text without letter case and accents: the house
// list finds a name however it is typed, a step reaches names that start
// with a small letter, and a unique key takes no second spelling of a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/serbdtabla.hpp"
#include "core/dictionary/medical/serbfarmacologico.hpp"
#include "core/dictionary/medical/serbhtabla.hpp"
#include "core/dictionary/medical/serblaboratorios.hpp"
#include "core/dictionary/medical/serbprincipioact.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/tests/party_forms_fixture.hpp"

namespace clinora::core {
namespace {

using namespace core::testing;
using ui::testing::Screen;
using ui::testing::ScriptDriver;
using Strings = std::vector<std::string>;

parties::TableListDef g_list;
void openList() { parties::runTableList(g_list); }

class FoldedKeys : public WindowStation {
protected:
    // The file holding these names in `field`, in the order given, and nothing else.
    static void holding(const FileHandle& f, int field, const Strings& names) {
        ASSERT_EQ(f.access().Open(), data::Level::Benign);
        data::RecordFile& file = f.file();
        file.set();
        while (file.next() == 0) ASSERT_EQ(file.erase(), 0);
        int n = 0;
        for (const std::string& name : names)
            put(f, [&] {
                f.buffer().setText(field, name);
                if (&f == &SERVIDORES) SVD.CODSER = "M" + std::to_string(++n);
            });
        f.access().Close();
    }
};

// A list of one file on one key, the name shown; a text typed in the
// locator entry or a letter pressed on the list, and the row then highlighted.
TEST_F(FoldedKeys, TheHouseListFindsANameTypedInAnyCase) {
    using L = ui::LocatorKind;
    const Strings labs = {"Pfizer", "Bayer", "Ávila", "Ñandú", "Nexus", "Oropeza"};
    const struct {
        const FileHandle* file;
        int key, field;
        Strings rows;
        L locator;
        std::string typed;  // an entry's text, or the letter pressed on the list
        std::string expected;
        Strings order = {};  // the list's rows, when told
    } cases[] = {
        {&HCMDIAGNOSTICOS,
         DIAG.KEYDIAG01,
         1,
         {"Asma", "Dengue", "Diabetes mellitus"},
         L::Entry,
         "diab",
         "Diabetes mellitus"},
        {&HCMDIAGNOSTICOS, DIAG.KEYDIAG01, 1, {"asma", "Dengue", "Diabetes mellitus"}, L::Entry, "ASM", "asma"},
        {&SERBLABORATORIOS,
         SERBL.KEYSERBL01,
         1,
         labs,
         L::Entry,
         "avi",
         "Ávila",
         {"Ávila", "Bayer", "Nexus", "Ñandú", "Oropeza", "Pfizer"}},
        {&SERBLABORATORIOS, SERBL.KEYSERBL01, 1, labs, L::Entry, "ñan", "Ñandú"},
        {&SERBLABORATORIOS, SERBL.KEYSERBL01, 1, labs, L::Entry, "nu", "Ñandú"},  // past every N, before O
        {&SERBLABORATORIOS, SERBL.KEYSERBL01, 1, labs, L::Entry, "pf", "Pfizer"},
        {&SERBPRINCIPIOACT, SERBP.KEYSERBP01, 1, {"Quinina", "paracetamol"}, L::Entry, "par", "paracetamol"},
        {&SERBFARMACOLOGICO, SERBF.KEYSERBF01, 1, {"betabloqueante", "Analgésico"}, L::Entry, "ANALGE", "Analgésico"},
        {&SERBHTABLA, SERBH.KEYSERBH01, 1, {"Alergias", "colores", "Dolor"}, L::Step, "C", "colores"},
        {&SERESPECIALIDAD, SESP.KEYSESP01, 1, {"Cardiología", "pediatría", "Ácaros"}, L::Step, "P", "pediatría"},
        {&SERESPECIALIDAD, SESP.KEYSESP01, 1, {"Cardiología", "pediatría", "Ácaros"}, L::Step, "A", "Ácaros"},
        {&SERVIDORES,
         SVD.KEYSVD02,
         SERVIDORES_Record::F::NOMBRE,
         {"Dra. Rojas", "de la Rosa"},
         L::Entry,
         "dr",
         "Dra. Rojas",
         {"de la Rosa", "Dra. Rojas"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file->decl().label + " " + c.typed);
        holding(*c.file, c.field, c.rows);
        g_list = {.procedure = "Lista",
                  .title = "Lista",
                  .tabCaption = "&1) Por Nombre",
                  .file = c.file,
                  .key = c.key,
                  .columns = {{"Nombre", "@s40", c.field}},
                  .locator = c.locator,
                  .locatorPrompt = "&Localizar:",
                  .locatorPicture = "@s40",
                  .close = {"&Cerrar"}};
        ScriptDriver d;
        if (c.locator == L::Entry)
            d.type("?Locator", c.typed).accept("?Locator");
        else
            d.focus("?Browse:1").press(c.typed.at(0));
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(highlighted(s, "?Browse:1"), c.expected);
             if (!c.order.empty()) {
                 EXPECT_EQ(column(s, "?Browse:1", 0), c.order);
             }
         }).accept("?Close");
        ASSERT_TRUE(run(d, openList));
    }
}

// A name stored, and another spelling of it added through the file manager:
// refused as a duplicate when it differs only in letter case or accents.
TEST_F(FoldedKeys, AUniqueKeyTakesNoSecondSpellingOfAName) {
    const struct {
        const FileHandle* file;
        Strings stored, added;  // the first fields
        bool refused;
    } cases[] = {
        {&SERBLABORATORIOS, {"Pfizer"}, {"PFIZER"}, true},
        {&SERBLABORATORIOS, {"Pfizer"}, {"pfizer"}, true},
        {&SERBLABORATORIOS, {"Pfizer"}, {"Pfízer"}, true},
        {&SERBLABORATORIOS, {"Pfizer"}, {"Pfizer Lab"}, false},
        {&SERBPRINCIPIOACT, {"Paracetamol"}, {"PARACETAMOL"}, true},
        {&SERBFARMACOLOGICO, {"Analgésico"}, {"ANALGESICO"}, true},
        {&SERBHTABLA, {"Colores"}, {"COLORES"}, true},
        {&SERBDTABLA, {"Colores", "Azul"}, {"Colores", "AZUL"}, true},
        {&SERBDTABLA, {"Colores", "Azul"}, {"colores", "azul"}, true},
        {&SERBDTABLA, {"Colores", "Azul"}, {"Otros", "AZUL"}, false},
        {&SERESPECIALIDAD, {"Pediatria"}, {"PEDIATRIA"}, true},
        {&SERESPECIALIDAD, {"Pediatria"}, {"Pediatría"}, true},
        {&SERESPECIALIDAD, {"Niños"}, {"Ninos"}, false},  // Ñ is a letter of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file->decl().label + " " + c.added.at(0) + " " + c.added.back());
        holding(*c.file, 1, {});
        auto fill = [&](const Strings& values) {
            c.file->buffer().clear();
            for (std::size_t i = 0; i < values.size(); ++i) c.file->buffer().setText(int(i) + 1, values[i]);
        };
        ASSERT_EQ(c.file->access().Open(), data::Level::Benign);
        fill(c.stored);
        ASSERT_EQ(c.file->access().Insert(), data::Level::Benign);
        sink.asked.clear();
        fill(c.added);
        EXPECT_EQ(c.file->access().Insert(), c.refused ? data::Level::Notify : data::Level::Benign);
        EXPECT_EQ(c.file->file().records(), c.refused ? 1 : 2);
        if (c.refused) {
            ASSERT_EQ(sink.asked.size(), 1u);
            EXPECT_NE(sink.asked[0].text.find("Este registro ya existe"), std::string::npos) << sink.asked[0].text;
        }
        c.file->access().Close();
    }
}

}  // namespace
}  // namespace clinora::core
