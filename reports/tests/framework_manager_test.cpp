// The report manager: the tree of types and definitions, running a report
// from it, removing one, and the report menu rebuilt on closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/files/pfmenrpt.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/manager.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports {
namespace {

using ui::testing::Screen;
using ui::testing::ScriptDriver;

struct MenuRecord {
    long group;
    std::string position, caption, shortName, fileName, type;
};

std::string trim(const std::string& s) { return std::string(rt::trim(s)); }

std::vector<MenuRecord> menuFile() {
    std::vector<MenuRecord> out;
    data::RecordFile& f = core::PFMENRPT.file();
    if (f.openOrCreate()) return out;
    auto& RPT = core::RPT;
    if (f.set() == 0)
        while (f.next() == 0)
            out.push_back({long(RPT.NIVELMENURPT), trim(RPT.NIVELPROCEDIMIENTORPT.get()), RPT.MENPROC.get(),
                           trim(RPT.NOMRPTCORTO.get()), trim(RPT.NOMRPTLARGO.get()), trim(RPT.TIPORPT.get())});
    f.close();
    return out;
}

class Manager : public testing::ReportStation {};

TEST_F(Manager, TreeHasEveryTypeAndItsDefinitions) {
    InstallDefaultDefinitions(reportsDir);
    std::ofstream(reportsDir + "/roto.rpt") << "no es un reporte";
    std::vector<std::string> unreadable;
    const auto tree = ReadReportTree(reportsDir, &unreadable);
    // Left out, and said so with the file and what is wrong with it.
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_NE(unreadable[0].find("roto.rpt no se puede leer"), std::string::npos) << unreadable[0];
    EXPECT_NE(unreadable[0].find("no es JSON válido"), std::string::npos) << unreadable[0];
    // The 42 type folders, the two listings, the twenty-four document formats and the
    // seventeen sales and bank reports and forms of the catalogue's types, the
    // four sales books, the cash closing, the five inventory reports of the
    // catalogue's types (three label sheets, two listings), the five
    // purchasing, payables and product reports and the five medical ones.
    ASSERT_EQ(tree.size(), 105u);
    EXPECT_EQ(tree[51].Description, "Archivo de Clientes");
    EXPECT_EQ(tree[51].Level, -1);
    EXPECT_EQ(tree[52].FileName, "Clientes.rpt");
    EXPECT_EQ(tree[52].ShortName, "CLIENTES.RPT");
    EXPECT_EQ(tree[52].Description, "Listado de Clientes");
    EXPECT_TRUE(tree[52].report());
    EXPECT_FALSE(tree[51].report());
    EXPECT_EQ(tree[54].ReportType, "Proveedores");

    EXPECT_EQ(WriteReportMenu(tree), 42);
    const auto menu = menuFile();
    ASSERT_EQ(menu.size(), 105u);
    EXPECT_EQ(menu[0].group, 1);
    EXPECT_EQ(menu[0].position, "0");
    EXPECT_EQ(menu[52].group, 15);
    EXPECT_EQ(menu[52].position, "1");
    EXPECT_EQ(menu[52].fileName, "Clientes.rpt");
    EXPECT_EQ(menu[52].type, "Clientes");
    EXPECT_EQ(menu[51].shortName, "");  // a heading
    EXPECT_EQ(rt::Settings(program + "/Suite.ini").fetchNumber("Sistemas", "CanTMenu"), 42);
}

TEST_F(Manager, RunsAndRemovesDefinitionsAndRebuildsTheMenuOnClosing) {
    addParty(1, "C001", "Ana");
    ScriptDriver d;
    d.choose("?List", 15)
        .inspect([](const Screen& s) { EXPECT_FALSE(s.control("?Change").enabled); })
        .accept("?Print")  // expands the folder
        .choose("?List", 16)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.control("?Change").enabled);
            EXPECT_EQ(s.control("?List").rows.at(15).at(1), "Clientes.rpt");
        })
        .accept("?Print")
        .expectWindow("PluginChoiceWindow")
        .accept("?Cancel")
        .choose("?List", 17)  // the suppliers' folder, then its listing
        .accept("?Print")
        .choose("?List", 18)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .accept("?Close")
        .answer(rt::BUTTON_OK);
    ADMINISTRADOR_FORMATOS();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_FALSE(std::filesystem::exists(reportsDir + "/Proveedores.rpt"));
    const auto msgs = d.messages();
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].text, "¿Desea borrar el reporte Listado de Proveedores (Proveedores.rpt)?");
    EXPECT_EQ(msgs[1].title, "Mensaje de Advertencia");
    EXPECT_EQ(msgs[1].text,
              "Proceso finalizado.|Se recomienda reinicar el sistema, para crear el menú de reportes. Gracias");
    EXPECT_EQ(menuFile().size(), 104u);
    EXPECT_EQ(settings().fetch("printmod", "Administrador_FormatosSelectedReport"), "55");  // its row in the whole tree
}

// The list alerts Enter and the double click but acts on neither: the
// folder stays closed and no report runs. Esc leaves through "&Salir".
TEST_F(Manager, EnterAndTheDoubleClickOnTheListDoNothingAndEscLeaves) {
    const auto stays = [](const Screen& s) {
        EXPECT_EQ(s.focusName(), "?List");
        EXPECT_EQ(s.control("?List").rows.at(14).at(0), "+ Archivo de Clientes");
        EXPECT_EQ(s.control("?List").rows.size(), 42u);
    };
    const struct {
        const char* name;
        std::function<void(ScriptDriver&)> gesture;
    } rows[] = {
        {"Enter", [](ScriptDriver& d) { d.focus("?List").press(ui::key::ENTER); }},
        {"double click", [](ScriptDriver& d) { d.choose("?List", 15, true); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptDriver d;
        d.choose("?List", 15);
        r.gesture(d);
        d.inspect(stays).focus("?List").press(ui::key::ESC).answer(rt::BUTTON_OK);
        ADMINISTRADOR_FORMATOS();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(d.windowsOpened(),
                  (std::vector<std::string>{"$WINDOW_MEN", "Administrador_Formatos", "$WINDOW_MEN"}));
    }
}

// The right button on the list offers the buttons' actions, greyed as the
// row allows (a folder has no file to print, change or remove; no printer
// is kept for any report), and a chosen item acts as its button does.
TEST_F(Manager, TheRightButtonsMenuGreysWhatTheRowLacksAndActsAsTheButtons) {
    const auto greyed = [](std::vector<bool> on) {
        return [on](const Screen& s) {
            for (std::size_t i = 0; i < on.size(); ++i)
                EXPECT_EQ(s.control("?Popup:" + std::to_string(i + 1)).enabled, on[i]) << "item " << i + 1;
        };
    };
    ScriptDriver d;
    d.choose("?List", 15)
        .focus("?List")
        .press(ui::key::MOUSE_RIGHT)
        .inspect(greyed({false, true, false, false, true, true, false, false}))
        .accept("?Popup:5")  // "&Expand all"
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?Popup"));
            EXPECT_EQ(s.control("?List").rows.size(), 105u);
        })
        .choose("?List", 53)  // the customers' listing
        .focus("?List")
        .press(ui::key::MOUSE_RIGHT)
        .inspect(greyed({true, true, true, true, true, true, false, false}))
        .accept("?Popup:4")  // "&Delete", not confirmed
        .answer(rt::BUTTON_NO)
        .accept("?Close")
        .answer(rt::BUTTON_OK);
    ADMINISTRADOR_FORMATOS();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(std::filesystem::exists(reportsDir + "/Clientes.rpt"));
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].text, "¿Desea borrar el reporte Listado de Clientes (Clientes.rpt)?");
}

}  // namespace
}  // namespace clinora::reports
