// The report windows speak Spanish: their titles, captions and list headings
// as the user reads them, and none of the English or raw field names the
// window layer once showed.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

#include "core/dictionary/globals.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/books/sales_book.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/framework/manager.hpp"
#include "reports/framework/output_choice.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using ui::testing::Screen;
using ui::testing::ScriptDriver;

// Opens report windows one after another under a scripted driver and checks the text each one
// shows, both against the Spanish wording expected of it and against a list of refused words. Each
// row of the table pairs the call that opens a window with the script steps that close it. The
// steps are queued first, because the opening call returns after the window has ended. The checks
// run in between, in the inspect callback, while the controls still exist.
class WindowCaptions : public testing::SalesReportStation {};

// Every text the user reads on the window, with where it is.
void expectNoEnglish(const Screen& s) {
    // Whole texts are matched, with case and ampersand: "Print" is caught, "Printing" is not. That
    // is why "&Cancel" and "Cancel" both stand here.
    static const std::set<std::string> english = {"Select an Output",
                                                  "Print",
                                                  "&Preview",
                                                  "Open Output &File",
                                                  "&OK",
                                                  "&Cancel",
                                                  "Cancel",
                                                  "TXT",
                                                  "Report",
                                                  "File",
                                                  "Date",
                                                  "Time",
                                                  "Printer",
                                                  "Clinora"};
    // Matches four or more capitals, digits or underscores starting with a letter, with an
    // optional space and one digit: NUMDOC and "FECHA 2" match, "Fecha" and "PDF" do not.
    static const std::regex rawField("[A-Z][A-Z0-9_]{3,}( [0-9])?");
    const auto& p = s.state().props;
    // An empty title fails too, so a case that accepts any words still needs some.
    EXPECT_FALSE(p.title.empty() || english.count(p.title)) << "title \"" << p.title << "\"";
    for (const auto& c : s.state().controls) {
        // Captions are held to the word list alone; the raw-name pattern applies to headings, so a
        // caption in capitals passes.
        EXPECT_FALSE(english.count(c.text)) << c.name << " \"" << c.text << "\"";
        for (const std::string& h : c.columns)
            EXPECT_FALSE(english.count(h) || std::regex_match(h, rawField)) << c.name << " heading \"" << h << "\"";
    }
}

TEST_F(WindowCaptions, ReportWindowsShowSpanishTitlesCaptionsAndHeadings) {
    struct Case {
        const char* window;
        std::function<void(ScriptDriver&)> close;
        std::function<void()> open;
        const char* title;  // empty: any words
        std::vector<std::pair<const char*, const char*>> captions;
        std::vector<std::string> headings;  // of "?List"
    };
    // Declared ahead of the table because a lambda in it captures this by reference.
    OutputChoice choice;
    const Case cases[] = {
        {"PluginChoiceWindow",
         [](ScriptDriver& d) { d.accept("?Cancel"); },
         [&] { ChooseOutputTarget("Clientes", nullptr, true, choice); },
         "Seleccione la salida",
         {{"?Target1", "Imprimir"},
          {"?Target2", "PDF"},
          {"?Target3", "Texto"},
          {"?Preview", "&Vista previa"},
          {"?OpenFile", "Abrir el archivo de &salida"},
          {"?OK", "&Aceptar"},
          {"?Cancel", "&Cancelar"}},
         {}},
        {"Administrador_Formatos",
         [](ScriptDriver& d) { d.accept("?Close").answer(rt::BUTTON_OK); },
         [] { ADMINISTRADOR_FORMATOS(); },
         "Administrador de Reportes",
         {},
         {"Reporte", "Archivo", "Fecha", "Hora", "Impresora"}},
        {"SProCli",
         [](ScriptDriver& d) { d.close(); },
         [] {
             core::GLO.TIPREG = 2;  // no heading of its own
             SProCli();
         },
         "",
         {},
         {}},
        {"Libro_Ventas_Fechas_Des_Has_NO_FIS",
         [](ScriptDriver& d) { d.close(); },
         [] { Libro_Ventas_Fechas_Des_Has_NO_FIS(); },
         "Seleccionar Desde-Hasta para detalle No Fiscal",
         {{"?STRING1", "Detalle no fiscal"}},
         {}},
    };
    for (const Case& c : cases) {
        // expectNoEnglish doesn't name the window in its messages; this trace adds it to each
        // failure of the round.
        SCOPED_TRACE(c.window);
        ScriptDriver d;
        d.expectWindow(c.window).inspect([&](const Screen& s) {
            if (*c.title) {
                EXPECT_EQ(s.state().props.title, c.title);
            }
            for (const auto& [control, text] : c.captions) EXPECT_EQ(s.control(control).text, text) << control;
            if (!c.headings.empty()) {
                // Compares the whole vector, so a missing, extra or reordered column fails.
                EXPECT_EQ(s.control("?List").columns, c.headings);
            }
            expectNoEnglish(s);
        });
        // The closing steps must be queued before open(), which would otherwise wait on a window
        // with nothing to end it.
        c.close(d);
        c.open();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::reports
