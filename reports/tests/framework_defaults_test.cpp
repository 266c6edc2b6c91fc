// The shipped definitions in a station's reports folder: written when
// missing, brought up to date while still as written, kept once changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/report/definition.hpp"
#include "platform/rt/ini.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports {
namespace {

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void putText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ShippedDefinitions : public testing::ReportStation {};

TEST_F(ShippedDefinitions, AFileStillAsWrittenIsUpdatedAndOneChangedSinceIsKept) {
    const std::string record = reportsDir + "/formatos_de_fabrica.ini";
    const std::string file = reportsDir + "/Clientes.rpt";
    ASSERT_EQ(InstallDefaultDefinitions(reportsDir), int(defaultDefinitions().size()));
    const std::string shipped = textOf(file);
    EXPECT_EQ(rt::getIni("Instalados", "Clientes.rpt", "", record), installedHash(shipped));
    EXPECT_EQ(InstallDefaultDefinitions(reportsDir), 0);  // everything current

    // What an older program shipped under that name, and a clinic's change of it.
    report::Definition d;
    std::string error;
    ASSERT_TRUE(report::parseDefinition(shipped, d, error)) << error;
    d.name = "Listado de Clientes (anterior)";
    const std::string older = report::definitionJson(d);
    d.name = "Nuestros clientes";
    const std::string edited = report::definitionJson(d);

    struct Case {
        const char* what;
        std::string text;      // in the folder
        std::string recorded;  // the record's hash for it; empty: no record
        std::string after;     // the file's text afterwards
        std::string recordAfter;
    };
    const Case cases[] = {
        {"as an older program wrote it", older, installedHash(older), shipped, installedHash(shipped)},
        {"changed by the clinic since", edited, installedHash(older), edited, installedHash(older)},
        {"written before the record was kept", older, "", older, ""},
        {"the shipped text, not recorded yet", shipped, "", shipped, installedHash(shipped)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putText(file, c.text);
        rt::IniFile r;
        ASSERT_TRUE(r.load(record));
        if (c.recorded.empty())
            r.remove("Instalados", "Clientes.rpt");
        else
            r.set("Instalados", "Clientes.rpt", c.recorded);
        ASSERT_TRUE(r.save(record));
        InstallDefaultDefinitions(reportsDir);
        EXPECT_EQ(textOf(file), c.after);
        EXPECT_EQ(rt::getIni("Instalados", "Clientes.rpt", "", record), c.recordAfter);
    }
    // A file the clinic removed comes back.
    std::filesystem::remove(file);
    EXPECT_EQ(InstallDefaultDefinitions(reportsDir), 1);
    EXPECT_EQ(textOf(file), shipped);
}

}  // namespace
}  // namespace clinora::reports
