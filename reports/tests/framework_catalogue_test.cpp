// The field catalogue a report procedure hands its designer, and the names
// bound for its definitions: the same names, one to one.
#include <gtest/gtest.h>

#include <set>

#include "core/dictionary/dictionary.hpp"
#include "platform/rt/text.hpp"
#include "reports/framework/catalogue.hpp"
#include "reports/framework/frame.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports {
namespace {

std::vector<std::vector<std::string>> records(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('|', from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "the text ends with the last record's bar";
    EXPECT_EQ(fields.size() % 5, 0u);
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = 0; i + 5 <= fields.size(); i += 5) out.push_back({fields.begin() + i, fields.begin() + i + 5});
    return out;
}

class Catalogue : public testing::ReportStation {};

TEST_F(Catalogue, ListsEveryBoundNameOnce) {
    // A type without a catalogue of its own: the list is built from the setup.
    ReportSetup s;
    s.type = "Listado_Clientes";
    s.primary = "PROCLIML";
    s.others = {"PARAMEML"};
    s.variables = {{"", "GLO:NOMSER", "@s60"}};
    s.functions = {{"Usuario actual", "Usuario()", "@s20"}};
    const auto recs = records(catalogueText(s));
    ASSERT_GE(recs.size(), 6u);
    EXPECT_EQ(recs[0], (std::vector<std::string>{"@ProcessedFiles", "1", "0", "Listado_Clientes", ""}));
    EXPECT_EQ(recs[1][1], "2");
    EXPECT_EQ(recs[1][2], "-1");
    EXPECT_EQ(recs[1][3], core::findFile("PROCLIML")->def.labelText);
    EXPECT_EQ(recs[2],
              (std::vector<std::string>{"Tipo de Registro 0 Proveedores 1 Clientes", "5", "2", "PRO:TIPREG", "@n3"}));

    rt::Bindings b;
    for (const char* f : {"PROCLIML", "PARAMEML"}) bindRecordFields(b, *core::threadBuffer(f));
    std::set<std::string> names;
    bool others = false, data = false, functions = false;
    for (const auto& r : recs) {
        others |= r[0] == "@Others" && r[3] == " ";
        data |= r[0] == "@Data" && r[1] == "2" && r[2] == "-1";
        functions |= r[0] == "@Functions";
        if (r[1] != "5") continue;
        EXPECT_TRUE(names.insert(r[3]).second) << r[3] << " twice";
        if (r[3].find(':') != std::string::npos && r[3] != "GLO:NOMSER") {
            EXPECT_NE(b.find(rt::upperAscii(r[3])), nullptr) << r[3];
        }
    }
    EXPECT_TRUE(others && data && functions);
    EXPECT_TRUE(names.count("PAR:NOMBRE"));
    EXPECT_TRUE(names.count("Usuario()"));
}

TEST_F(Catalogue, JoinsNestByDepth) {
    const data::FileDef& def = core::findFile("ZONAS")->def;
    FieldCatalogue c("X");
    c.file(def, FieldCatalogue::Join::Detail, 2).file(def, FieldCatalogue::Join::Lookup, 3);
    const auto recs = records(c.text());
    ASSERT_EQ(recs.size(), 3 + 2 * def.fields.size());
    EXPECT_EQ(recs[1][1] + recs[1][2], "4-3");
    EXPECT_EQ(recs[2][2], "4");
    EXPECT_EQ(recs[2 + def.fields.size()][1] + recs[2 + def.fields.size()][2], "3-4");
    EXPECT_EQ(recs.back()[2], "5");
}

}  // namespace
}  // namespace clinora::reports
