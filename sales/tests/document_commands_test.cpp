// The side commands of the general sales document window: the product
// information panel, the popup menu of the line list, the cash drawer and
// the calculator keys.
#include "sales/tests/document_fixture.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/products/support.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/frame_launcher.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::document::testing {
namespace {

class DocumentCommands : public DocumentStation {
protected:
    // One line of P1 keyed, the form left: the window on its list.
    static ScriptDriver& oneLine(ScriptDriver& s) {
        header(s);
        keyLine(s, "P1", "1");
        return s.expectWindow("MovimientoINFO_Frm")
            .press(key::UP)
            .expectWindow("FacturacionconINFO_Form")
            .focus("?BROWSE:2");
    }
    static void closeDocument(ScriptDriver& s) {
        s.expectWindow("FacturacionconINFO_Form").accept("?CANCELAR").answer(rt::BUTTON_YES);
    }
    // A program of the station's folder that writes its arguments to `out`,
    // whole: the file is moved into place, so it never appears empty.
    void fakeProgram(const std::string& folder, const char* name, const std::string& out) {
        const std::string path = folder + "/" + name;
        {
            std::ofstream script(path);
            script << "#!/bin/sh\necho \"$@\" > " << out << ".part && mv " << out << ".part " << out << "\n";
        }
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // The started program writes its file when the machine lets it; a file
    // that must not come is looked for a second.
    static bool appears(const std::string& path, int tries = 500) {
        for (int i = 0; i < tries && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::filesystem::exists(path);
    }
    static std::string firstLine(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        return line;
    }
};

TEST_F(DocumentCommands, F10ShowsTheHighlightedProductInPlaceOfTheHeaderAndTogglesBack) {
    DCT.VERPRECIOSCONIVA = 1;
    ScriptDriver s;
    s.expectWindow("FacturacionconINFO_Form").inspect([](const Screen& sc) {
        EXPECT_TRUE(sc.control("?VERINFO").visible);
        EXPECT_FALSE(sc.shown("?GRUPOINFO"));
    });
    oneLine(s)
        .press(key::F10)
        .inspect([](const Screen& sc) {
            EXPECT_TRUE(sc.shown("?GRUPOINFO"));
            EXPECT_FALSE(sc.shown("?GRUPOGRANDE"));
            EXPECT_EQ(sc.control("?VERINFO").text, "Quitar In&fo");
            EXPECT_EQ(sc.value("?INV:CODPRO"), "P1");
            EXPECT_EQ(sc.value("?INV:DESCRIP1"), "Jarabe tos");
            EXPECT_EQ(sc.value("?INV:PRECIO2"), "120.00");
            EXPECT_EQ(sc.value("?LOC:PRECIOIVA2"), "139.20");  // 120 + 16 %
            EXPECT_TRUE(sc.shown("?LOC:PRECIOIVA1"));
            EXPECT_EQ(rt::trim(sc.value("?INV:EXISTENCIA2")), "9.00");
            EXPECT_EQ(rt::trim(sc.value("?LOC:TOTALEXISTENCIAS")), "14.00");  // 5 + 9
            EXPECT_EQ(sc.focusName(), "?BROWSE:2");
        })
        .chooseTab("?TAB:VER")
        .accept("?VERINFO")
        .inspect([](const Screen& sc) {
            EXPECT_FALSE(sc.shown("?GRUPOINFO"));
            EXPECT_TRUE(sc.shown("?GRUPOGRANDE"));
            EXPECT_EQ(sc.control("?VERINFO").text, "Ver In&fo");
        });
    closeDocument(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

TEST_F(DocumentCommands, ThePanelNeedsALineAndTheUsersRight) {
    struct Case {
        const char* what;
        int facinfo;
        bool withLine;
    };
    for (const Case c : {Case{"an empty list", 0, false}, Case{"a user without the panel", 1, true}}) {
        SCOPED_TRACE(c.what);
        DCT.FACINFO = c.facinfo;
        ScriptDriver s;
        if (c.withLine) {
            oneLine(s);
        } else {
            header(s);
            s.expectWindow("MovimientoINFO_Frm").press(key::UP).expectWindow("FacturacionconINFO_Form");
        }
        s.focus("?BROWSE:2").press(key::F10).inspect([&](const Screen& sc) {
            EXPECT_FALSE(sc.shown("?GRUPOINFO"));
            EXPECT_TRUE(sc.shown("?GRUPOGRANDE"));
            EXPECT_EQ(sc.control("?VERINFO").visible, c.facinfo == 0);
        });
        closeDocument(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

TEST_F(DocumentCommands, ThePopupMenuOffersTheLinesViewersAndOpensTheProductInformation) {
    ScriptDriver s;
    oneLine(s)
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& sc) {
            ASSERT_TRUE(sc.shown("?Popup"));
            std::vector<std::string> shown;
            for (int i = 1; i <= 12; ++i) {
                const std::string item = "?Popup:" + std::to_string(i);
                if (sc.shown(item)) shown.push_back(sc.control(item).text);
            }
            EXPECT_EQ(shown,
                      (std::vector<std::string>{"&Agrerar", "&Modificar", "&Borrar", "Ver Seriales", "Ver Componentes",
                                                "Ver Ampliada", "Ver Foto", "Info Producto"}));
        })
        .accept("?Popup:12")
        .expectWindow("ConsultaProducto")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?INV:CODPRO"), "P1"); })
        .close()
        .expectWindow("FacturacionconINFO_Form")
        .inspect([](const Screen& sc) { EXPECT_FALSE(sc.shown("?Popup")); })
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:6")  // "&Modificar": the line form on the line
        .expectWindow("MovimientoINFO_Frm")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DET:CODPRO"), "P1"); })
        .press(key::ESC);
    closeDocument(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(DCT.CODPRO.str(), "P1");
}

// The list's viewers show the line of the window's own document: another
// window's control and kind left in the globals list neither that
// document's serials nor its components, nor let an invoice's component
// without its serials go unsaid.
TEST_F(DocumentCommands, TheLinesViewersShowTheWindowsDocumentWhateverAnotherWindowLeaves) {
    const auto cell = [](const Screen& sc, const char* list, const std::string& text) {
        int found = 0;
        for (const auto& row : sc.control(list).rows)
            found += std::any_of(row.begin(), row.end(), [&](const std::string& c) { return clipped(c) == text; });
        return found;
    };
    ScriptDriver s;
    oneLine(s)
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen&) {
            // The menu read the highlighted line: a serial keyed for it and a
            // component under it, each beside another document's.
            const std::string control = clipped(DET.CONTROL.get()), stamp = clipped(DET.FECHORA.get());
            for (const char* other : {"", "OTRO-DOCUMENTO"}) {
                const std::string owner = *other ? other : control;
                TEMPDETSERIALES.buffer().clear();
                TDE.CONTROL = owner;
                TDE.CODPRO = "P1";
                TDE.FECHORA = stamp;
                TDE.SERIAL = *other ? "S-AJENO" : "S-PROPIO";
                ASSERT_EQ(TEMPDETSERIALES.file().add(), 0);
                storedLine(owner, *other ? "K-AJENO" : "K-PROPIO", "P2", "1", "50", "8",
                           {{"DET:COMPONENTE", "1"}, {"DET:FHPRODBASE", stamp}, {"DET:TIPODET", "2"}});
            }
            lines::testing::anotherWindowsGlobals();
        })
        .accept("?Popup:8")  // "Ver Seriales"
        .expectWindow("VerSeriales")
        .inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.control("?Browse:1").rows.size(), 1u);
            EXPECT_EQ(cell(sc, "?Browse:1", "S-PROPIO"), 1);
        })
        .close()
        .expectWindow("FacturacionconINFO_Form")
        .press(key::MOUSE_RIGHT)
        .accept("?Popup:9")  // "Ver Componentes"
        .expectWindow("VerComponentes")
        .inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.control("?Browse:1").rows.size(), 1u);
            EXPECT_EQ(cell(sc, "?Browse:1", "K-PROPIO"), 1);
        })
        .close()
        .answer(rt::BUTTON_OK);  // the component lacks its serial
    closeDocument(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    bool warned = false;
    for (const auto& m : s.messages())
        warned = warned || m.text == "Existen productos a los cuales no se le han asignados los seriales.";
    EXPECT_TRUE(warned);
}

// The stock window of a sale's line takes the line's quantity out of the
// total, whatever register type another window (a purchase's) left in
// GLO:TIPREG as the line was keyed.
TEST_F(DocumentCommands, TheStockWindowOfASalesLineTakesItsQuantityOutWhateverAnotherWindowLeaves) {
    DCT.ACTEXISTENCIAS = 1;
    DCT.ACTFACEXI = 1;
    DCT.CAMBIARDEPOSITO = 1;
    lines::LineWindows w;
    w.availability = moduleWindows().availability;
    lines::setLineWindows(w);
    ScriptDriver s;
    header(s);
    s.expectWindow("MovimientoINFO_Frm")
        .type("?DET:CODPRO", "P1")
        .press(key::TAB)
        .inspect([](const Screen&) { GLO.TIPREG = 0; })
        .type("?DET:CANTIDAD", "6")
        .press(key::F6)
        .expectWindow("Existencia")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(clipped(sc.value("?LOC:SALANT")), "14.00");
            EXPECT_EQ(clipped(sc.value("?LOC:TOTSALDO")), "8.00");
        })
        .accept("?OK")
        .expectWindow("MovimientoINFO_Frm")
        .press(key::ESC);
    closeDocument(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
}

// The sales window's summaries are of sales, whatever register type another
// window (a purchase's) left in GLO:TIPREG since the sales window opened.
TEST_F(DocumentCommands, TheSummariesAreOfSalesWhateverAnotherWindowLeaves) {
    DCT.VERESTA = 1;
    struct Case {
        int key;
        const char* window;
        const char* text;
    };
    for (const Case& c : {Case{key::F7, "ResumenDiario", "Resumen diario ventas"},
                          Case{key::F8, "ResumenMes", "Resumen mensual ventas"}}) {
        SCOPED_TRACE(c.window);
        ScriptDriver s;
        oneLine(s)
            .inspect([](const Screen&) { GLO.TIPREG = 0; })
            .press(c.key)
            .expectWindow(c.window)
            .inspect([&](const Screen& sc) { EXPECT_EQ(sc.control("?LOC:ACTIONMESSAJE").text, c.text); })
            .close();
        closeDocument(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

TEST_F(DocumentCommands, AltGOpensTheDrawerOnlyForAnAuthorisedUser) {
    const std::string out = root + "/drawer.txt";
    fakeProgram(GLO.RUTAPROG.str(), "drawerkick", out);
    GLO.PUERTOGAVETA = "COM2";
    DCT.STRINGAVETA = "27,112,0";
    add(SECUSUML, {{"CODUSER", "JEFE"}, {"CLAVE", security::hashPassword("TIGRE")}, {"ACCGAVETA", "1"}});
    struct Case {
        const char* what;
        int drawer;
        const char* password;  // nullptr: the prompt is closed
        bool opens;
    };
    for (const Case c : {Case{"authorised", 1, "tigre", true}, Case{"the prompt closed", 1, nullptr, false},
                         Case{"a station without a drawer", 0, nullptr, false}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(out);
        GLO.GAVETA = c.drawer;
        ScriptDriver s;
        s.expectWindow("FacturacionconINFO_Form").press(key::alt('G'));
        if (c.drawer == 1) {
            s.expectWindow("Clave");
            if (c.password)
                s.type("?LOC:CODUSER", "jefe").press(key::ENTER).type("?LOC:CLAVE", c.password).press(key::ENTER);
            else
                s.close();
        }
        leave(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(appears(out, c.opens ? 500 : 50), c.opens);
        if (c.opens) {
            EXPECT_EQ(firstLine(out), "COM2/27,112,0");
        }
    }
}

TEST_F(DocumentCommands, CtrlShiftCStartsTheStationsCalculator) {
    const core::testing::FrameLauncher launcher;
    const std::string folder = root + "/bin", out = root + "/calc.txt";
    std::filesystem::create_directories(folder);
    fakeProgram(folder, "xcalc", out);
    const char* was = std::getenv("PATH");
    const std::string path = was ? was : "";
    ::setenv("PATH", (folder + ":" + path).c_str(), 1);
    ScriptDriver s;
    s.expectWindow("FacturacionconINFO_Form").press(core::products::kCalculatorKey);
    leave(s);
    FacturacionconINFO_Form();
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(appears(out));
}

// "Abo.-Anticp." opens the receivables window for a user with that access
// and goes before the first line; "Clientes" opens the customer
// consultation for everyone.
TEST_F(DocumentCommands, TheReceivablesAndCustomersButtonsOpenTheirWindows) {
    for (const char* access : {"0", "1"}) {
        SCOPED_TRACE(access);
        userRight("ACCCXC", access);
        const bool allowed = std::string(access) == "1";
        ScriptDriver s;
        s.expectWindow("FacturacionconINFO_Form").inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.control("?BUTTON24").text, "Abo.-Anticp.");
            EXPECT_EQ(sc.control("?BUTTON24").visible, allowed);
            EXPECT_EQ(sc.control("?BUTTON25").text, "Clientes");
            EXPECT_TRUE(sc.control("?BUTTON25").visible);
        });
        if (allowed)
            s.accept("?BUTTON24")
                .expectWindow("CuentasPorCobrar")
                .close()
                .expectWindow("FacturacionconINFO_Form")
                .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:CODIGO"); });
        s.chooseTab("?TAB:VER")
            .accept("?BUTTON25")
            .expectWindow("ConsultaClientesVentas")
            .close()
            .expectWindow("FacturacionconINFO_Form")
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:CODIGO"); });
        // Once keying starts the receivables button goes.
        header(s);
        s.expectWindow("MovimientoINFO_Frm")
            .press(key::UP)
            .expectWindow("FacturacionconINFO_Form")
            .inspect([](const Screen& sc) {
                EXPECT_FALSE(sc.control("?BUTTON24").visible);
                EXPECT_TRUE(sc.control("?BUTTON25").visible);
            });
        closeDocument(s);
        FacturacionconINFO_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

// Each new document greets once on the pole display: two commands with
// the comma setting 0, one with 1, none otherwise (opening started two
// documents, each greeting).
TEST_F(DocumentCommands, EachNewDocumentGreetsOnceOnThePoleDisplay) {
    GLO.VISOR = 1;
    GLO.PUERTOVISOR = "COM3";
    struct Case {
        int comma;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {"Muestra/        0.00/COM3/", "Muestra/        0.00/COM3/ * BIENVENIDO * CAJA DISPONIBLE *"}},
        {1, {"Muestra/        0,00/COM3/ * BIENVENIDO * CAJA DISPONIBLE *"}},
        {2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comma);
        DCT.VISORCOMAPUNTO = std::uint8_t(c.comma);
        std::vector<std::string> sent;
        const lines::Launcher previous =
            lines::setLauncher([&](const std::vector<std::string>& argv) { sent.push_back(argv.at(1)); });
        ScriptDriver s;
        leave(s.expectWindow("FacturacionconINFO_Form"));
        FacturacionconINFO_Form();
        lines::setLauncher(previous);
        ASSERT_TRUE(s.ok()) << s.account();
        // Opening starts one document, and it greets once.
        EXPECT_EQ(sent, c.calls);
    }
    GLO.VISOR = 0;
}

}  // namespace
}  // namespace clinora::sales::document::testing
