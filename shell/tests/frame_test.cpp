// The frame driven by the scripted driver over a station of its own: the
// menu and tiles each user sees, the change of user, the hot keys, the X and
// Z reports, the report menu and the close while the designer is open.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/pfmenrpt.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/tests/frame_launcher.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/data/read_query.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/frame_globals.hpp"
#include "shell/src/frame_rights.hpp"
#include "shell/src/station_settings.hpp"
#include "shell/tests/first_sign_in.hpp"
#include "shell/tests/frame_users.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using core::GLO;
using core::SEC;
using ui::testing::Screen;
using ui::testing::ScriptDriver;
namespace key = ui::key;

using testing::UserSetup;

class Frame : public core::testing::NamedStation {
protected:
    std::vector<std::string> signIns;  // users the sign-in gives, in turn ("" gives up)
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> fiscalRequests;
    int dateWindows = 0, currencyWindows = 0;

    void SetUp() override {
        NamedStation::SetUp();
        writeSuite("RutaDatos=" + datos + "\n");
        core::GLO.RUTAPROG = program;
        ASSERT_EQ(core::testing::seedParameters(), 0);
        FrameCalls& c = frameCalls();
        c.start = [] { return true; };
        c.login = [this]() -> std::uint8_t {
            if (signIns.empty() || signIns.front().empty()) return 0;
            GLO.CODUSER = signIns.front();
            signIns.erase(signIns.begin());
            return 1;
        };
        c.changeDate = [this] { ++dateWindows; };
        c.changeCurrency = [this] { ++currencyWindows; };
        c.launch = [this](const std::vector<std::string>& argv, const rt::LaunchOptions&) {
            launched.push_back(argv);
            rt::LaunchResult r;
            r.started = true;
            return r;
        };
        c.fiscalReports = [this](const std::string& request) {
            fiscalRequests.push_back(request);
            return std::string("1|0|0");
        };
        GLO.IMPFISCAL = 0;
        GLO.VISOR = 0;
        // The start is not run: no category names left by an earlier test's company.
        core::DCT.NOMCAT1 = "";
        core::DCT.NOMCAT2 = "";
        core::DCT.NOMCAT3 = "";
    }
    void TearDown() override {
        resetFrameCalls();
        FRB.DesktopThread = 0;
        SetReportDispatcher(nullptr);
        NamedStation::TearDown();
    }

    void addUser(const std::string& code, const testing::UserSetup& setup = {}) {
        testing::addUserWithEveryRight(code, setup);
    }
    static void store(data::RecordFile& f) { testing::storeRecord(f); }
    void writeReportCount(int n) { writeSuite("RutaDatos=" + datos + "\nCanTMenu=" + std::to_string(n) + "\n"); }
};

TEST_F(Frame, UserWithEveryRightSeesEveryMenuAndTheMonthCalendar) {
    addUser("KQZV");
    signIns = {"KQZV"};
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         for (const char* n :
              {"?MenuDatosGenerales", "?MenuConfiguracion", "?Usuarios", "?MenuMovimientos", "?MenuVentas",
               "?MenuBancoCaja", "?MovimientoCaja", "?MenuEspeciales", "?MenuReportes", "?MenuAyuda", "?CLIENTES:2",
               "?BUTTON7", "?BUTTON11", "?FACT", "?CXC", "?CXP", "?BUTTON9"})
             EXPECT_TRUE(s.shown(n)) << n;
         EXPECT_FALSE(s.shown("?BUTTON6"));
         EXPECT_FALSE(s.shown("?ReporteX")) << "no fiscal printer on this station";
         EXPECT_EQ(s.value("?GLO:CODUSER"), "KQZV");
         // The seeded parameters name no categories: the items keep their captions.
         EXPECT_EQ(s.control("?Categoria1").text, "Categoria 1 (Servc-Invent)");
         // Windows of modules not in the program yet cannot be opened; the frame's own can.
         EXPECT_TRUE(s.control("?Usuarios").enabled);
         EXPECT_TRUE(s.control("?CXP").enabled);  // the payables window
         EXPECT_TRUE(s.control("?FACT").enabled);
         EXPECT_TRUE(s.control("?AcercaDe").enabled);
         EXPECT_TRUE(s.control("?ConfigurarImpresora").enabled);
         EXPECT_EQ(s.focusName(), "?CLIENTES:2") << "the first tile, not Salir";
     }).accept("?Salir");
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(Frame, RestrictedUsersLoseWhatTheirRightsForbid) {
    struct Case {
        const char* name;
        UserSetup setup;
        std::vector<std::string> shown, hidden;
    };
    const std::vector<Case> cases = {
        {"invoicing only",
         [](auto& u) { u.SOLOFAC = 1; },
         {"?MenuAyuda", "?FACT", "?SSALIR"},
         {"?MenuDatosGenerales", "?MenuMovimientos", "?MenuEspeciales", "?MenuReportes", "?CLIENTES:2", "?BUTTON7",
          "?BUTTON11", "?CXC", "?CXP", "?BUTTON6", "?BUTTON9"}},
        {"banks without cash box",
         [](auto& u) { u.ACCCAJA = 0; },
         {"?MenuBancoCaja", "?MovBancos", "?Conciliacion"},
         {"?MovimientoCaja", "?MantenimientoCaja"}},
        {"neither banks nor cash box",
         [](auto& u) {
             u.ACCCAJA = 0;
             u.ACCBAN = 0;
         },
         {},
         {"?MenuBancoCaja"}},
        {"no reports", [](auto& u) { u.ACCREPORTES = 0; }, {"?CXP"}, {"?MenuReportes", "?BUTTON11"}},
        {"no master files",
         [](auto& u) { u.ACCARC = 0; },
         {"?MenuMovimientos"},
         {"?MenuDatosGenerales", "?CLIENTES:2"}},
        {"no users maintenance", [](auto& u) { u.ACCEUSU = 0; }, {"?MenuConfiguracion"}, {"?Usuarios"}},
        {"no invoicing", [](auto& u) { u.ACCFAC = 0; }, {"?MenuMovimientos", "?CXC"}, {"?FACT", "?MenuVentas"}},
        {"invoicing without the invoice",
         [](auto& u) { u.FACFACTURACION = 0; },
         {"?Presupuesto"},
         {"?FACT", "?VentasFacturacion"}},
        {"day view of appointments", [](auto& u) { u.TIPODECITA = 1; }, {"?BUTTON6"}, {"?BUTTON9"}},
        {"no appointments", [](auto& u) { u.SERCITAS = 0; }, {}, {"?BUTTON6", "?BUTTON9"}},
        // What shows sales follows the sales right; the customers by filters,
        // which open the customer form, the customer list's right.
        {"no sales: nor the queries and exports of sales",
         [](auto& u) { u.ACCFAC = 0; },
         {"?MenuConsultas", "?ConsultaInventario", "?ConsultaClientesSQL", "?MenuEspeciales"},
         {"?ConsultaClientes", "?VentasExcel", "?LibroVentasExcel"}},
        {"no master files: nor the customers by filters",
         [](auto& u) { u.ACCARC = 0; },
         {"?ConsultaClientes"},
         {"?ConsultaClientesSQL"}},
        {"no queries", [](auto& u) { u.ACCCONSULTAS = 0; }, {"?MenuReportes"}, {"?MenuConsultas"}},
        {"no transfers", [](auto& u) { u.TRANINVTRASLADOS = 0; }, {"?Cargos", "?ConteoInventario"}, {"?Traslados"}},
        {"no inventory movements", [](auto& u) { u.ACCAJU = 0; }, {"?MenuMovimientos"}, {"?ConteoInventario"}},
        {"invoicing without the returns",
         [](auto& u) { u.ACTDEVVENTAS = 0; },
         {"?MenuVentas", "?VentasFacturacion", "?Presupuesto"},
         {"?DevolucionVentas"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string code = "U" + std::to_string(++n);
        addUser(code, c.setup);
        signIns = {code};
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             for (const auto& name : c.shown) EXPECT_TRUE(s.shown(name)) << c.name << ": " << name;
             for (const auto& name : c.hidden) EXPECT_FALSE(s.shown(name)) << c.name << ": " << name;
         }).close();
        Main_Consultorios();
        ASSERT_TRUE(d.ok()) << c.name << "\n" << d.account();
        // Windows ask the same table, and so do the query browse's statements
        // (through the check the frame installs, reading the user's record).
        for (const auto& name : c.hidden) EXPECT_FALSE(RightsShow(SEC, name)) << c.name << ": " << name;
        const data::QueryRights installed = data::setQueryRights({});
        ASSERT_TRUE(installed);
        for (const auto& name : c.hidden) EXPECT_FALSE(installed(name)) << c.name << ": " << name;
        for (const auto& name : c.shown) {
            if (framePlace(name)) {
                EXPECT_TRUE(installed(name)) << c.name << ": " << name;
            }
        }
        data::setQueryRights(installed);
    }
}

// Every row of the trimming, walked from the table itself: a user lacking
// the row's right loses each place it hides (and sees those it shows); given
// that right back, the user sees again each of them that a user with every
// right sees.
TEST_F(Frame, EachRightsRowGatesItsPlacesForAHolderAndANonHolder) {
    using F = core::SECUSUML_Record::F;
    data::Record& r = core::SECUSUML.buffer();
    const auto everyRight = [&r] {
        r.clear();
        for (int i = 1; i <= r.fieldCount(); ++i)
            if (r.def().fields[std::size_t(i - 1)].type == data::FieldType::Byte) r.setInteger(i, 1);
        SEC.SOLOFAC = 0;
        SEC.TIPODECITA = 2;
    };
    everyRight();
    std::set<std::string> seenByAll;
    for (const FramePlace& p : framePlaces())
        if (RightsShow(SEC, p.control)) seenByAll.insert(p.control);
    int n = 0;
    for (const TrimRow& row : trimRows()) {
        const std::string name = "row " + std::to_string(++n);
        ASSERT_FALSE(row.when.empty()) << name;
        for (const auto& places : {row.hide, row.show})
            for (const char* c : places) ASSERT_TRUE(framePlace(c)) << name << ": " << c;
        // The appointments' view is 1 (day) or 2 (month); every right 0 or 1.
        const auto isView = [](const TrimRow::Need& n) { return n.field == F::TIPODECITA; };
        for (const TrimRow::Need& need : row.when)
            ASSERT_TRUE(isView(need) ? need.value == 1 || need.value == 2 : need.value == 0 || need.value == 1) << name;
        const TrimRow::Need& right = row.when.back();
        const bool view = isView(right);
        everyRight();
        for (const TrimRow::Need& need : row.when) r.setInteger(need.field, need.value);
        ASSERT_TRUE(row.applies(SEC)) << name;
        for (const char* c : row.hide) EXPECT_FALSE(RightsShow(SEC, c)) << name << ", lacking its right: " << c;
        for (const char* c : row.show) EXPECT_TRUE(RightsShow(SEC, c)) << name << ": " << c;
        r.setInteger(right.field, view ? 3 - right.value : 1 - right.value);
        for (const char* c : row.hide) {
            if (seenByAll.count(c)) {
                EXPECT_TRUE(RightsShow(SEC, c)) << name << ", holding its right: " << c;
            }
        }
    }
}

// Every place of the frame but the help changes data, so a user with no
// right at all reaches none of them: not on the screen, not through the
// table the windows ask, not through the query browse's check.
TEST_F(Frame, AUserWithNoRightReachesNoPlaceThatChangesData) {
    const std::set<std::string> changeNothing = {"?AyudaContenido", "?AyudaBuscar", "?AyudaComoUsar", "?AcercaDe"};
    addUser("NADA", [](auto&) {
        data::Record& r = core::SECUSUML.buffer();
        for (int i = 1; i <= r.fieldCount(); ++i)
            if (r.def().fields[std::size_t(i - 1)].type == data::FieldType::Byte) r.setInteger(i, 0);
    });
    signIns = {"NADA"};
    std::vector<std::string> onScreen;
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         for (const FramePlace& p : framePlaces()) {
             if (p.kind != PlaceKind::Item && p.kind != PlaceKind::Tile) continue;
             bool reached = s.shown(p.control);
             for (int up = p.parent; reached && up != 0;) {
                 const FramePlace* menu = nullptr;
                 for (const FramePlace& q : framePlaces())
                     if (q.kind == PlaceKind::Menu && q.number == up) menu = &q;
                 reached = menu && s.shown(menu->control);
                 up = menu ? menu->parent : 0;
             }
             if (reached) onScreen.push_back(p.control);
         }
     }).close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    for (const std::string& name : onScreen) EXPECT_TRUE(changeNothing.count(name)) << "shown: " << name;
    const data::QueryRights installed = data::setQueryRights({});
    ASSERT_TRUE(installed);
    for (const FramePlace& p : framePlaces()) {
        if (p.kind != PlaceKind::Item && p.kind != PlaceKind::Tile) continue;
        const bool expected = changeNothing.count(p.control) > 0;
        EXPECT_EQ(RightsShow(SEC, p.control), expected) << p.control;
        EXPECT_EQ(installed(p.control), expected) << p.control;
    }
    data::setQueryRights(installed);
}

TEST_F(Frame, ChangeOfUserShowsAgainWhatTheNewUserMayUse) {
    addUser("CAJA", [](auto& u) {
        u.ACCCXC = 0;
        u.ACCCXP = 0;
        u.ACCREPORTES = 0;
        u.MODIFFEC = 0;
    });
    addUser("JEFE");
    signIns = {"CAJA", "JEFE"};
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.shown("?CXC"));
         EXPECT_FALSE(s.shown("?MenuReportes"));
         ui::Notice("PDF guardado en /tmp/caja.pdf");  // what this user's last print did
     })
        .press(key::alt('F'))  // this user may not change the working date
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:AVISO"), "PDF guardado en /tmp/caja.pdf"); })
        .press(key::alt('U'))
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:AVISO"), "") << "the status line of the user before";
            EXPECT_EQ(s.value("?GLO:CODUSER"), "JEFE");
            for (const char* n : {"?CXC", "?CXP", "?CuentasPorCobrar", "?MenuReportes", "?BUTTON11"}) {
                EXPECT_TRUE(s.shown(n)) << n;
            }
        })
        .press(key::alt('F'))
        .press(key::alt('M'))
        .press(key::alt('U'))  // the sign-in is given up: the program ends
        .answer(rt::BUTTON_OK);
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(dateWindows, 1);
    EXPECT_EQ(currencyWindows, 1);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(d.messages()[0].text, "No seleccionó un nuevo usuario, el programa finalizará.");
    EXPECT_EQ(ui::GlobalResponse, 3);
}

// Each key of the frame: the window it runs, or nothing (the frame waits
// on), or F10 closing it as "&Salir" does.
TEST_F(Frame, EveryKeyOfTheFrameDoesWhatItShould) {
    addUser("FECHA");
    addUser("SINFECHA", [](auto& u) { u.MODIFFEC = 0; });
    addUser("OTRO");
    const struct {
        const char* user;
        int key;
        int dates, currencies;
        const char* userAfter;  // null: the frame closed
    } rows[] = {
        {"FECHA", key::alt('F'), 1, 0, "FECHA"},
        {"SINFECHA", key::alt('F'), 0, 0, "SINFECHA"},
        {"FECHA", key::alt('M'), 0, 1, "FECHA"},
        {"FECHA", key::alt('U'), 0, 0, "OTRO"},
        {"FECHA", key::ESC, 0, 0, "FECHA"},
        {"FECHA", key::ctrl('F'), 0, 0, "FECHA"},
        {"FECHA", key::ctrl(key::shift('F')), 0, 0, "FECHA"},
        {"FECHA", key::F10, 0, 0, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.user) + " " + ui::keyName(r.key));
        signIns = {r.user, "OTRO"};
        dateWindows = currencyWindows = 0;
        launched.clear();
        ScriptDriver d;
        d.press(r.key);
        if (r.userAfter) d.inspect([&](const Screen& s) { EXPECT_EQ(s.value("?GLO:CODUSER"), r.userAfter); }).close();
        Main_Consultorios();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(dateWindows, r.dates);
        EXPECT_EQ(currencyWindows, r.currencies);
        EXPECT_TRUE(launched.empty());
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(d.windowsOpened(), (std::vector<std::string>{"Main_Consultorios"}));
        EXPECT_NE(ui::GlobalResponse, 3) << "the frame closed as asked, not as a failed change of user";
    }
}

TEST_F(Frame, NoSignInNoFrame) {
    ScriptDriver d;
    Main_Consultorios();
    EXPECT_TRUE(d.windowsOpened().empty());
    EXPECT_EQ(ui::GlobalResponse, 3);
}

TEST_F(Frame, CalculatorStartsTheDesktopsOneOrSaysThereIsNone) {
    // Two folders of a PATH: one with nothing, one with a calculator.
    const std::string empty = root + "/vacio", tools = root + "/herramientas";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(tools);
    for (const char* name : {"galculator", "xcalc"}) {
        const std::string file = tools + "/" + name;
        std::ofstream(file) << "#!/bin/sh\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    using Argv = std::vector<std::string>;
    struct Case {
        std::string setting, path;
        Argv expected;
    };
    const Case cases[] = {
        {"", empty + ":" + tools, {"galculator"}},  // the first of the known ones on the PATH
        {"Calc.exe", tools, {"galculator"}},        // an older install's setting
        {"", empty, {}},
        {"", "", {}},
        {"qalc \"1 + 1\"", empty, {"qalc", "1 + 1"}},  // named: taken as it is, split by our rule
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calculatorCommand(c.setting, c.path), c.expected) << c.setting << " " << c.path;
    }

    addUser("KQZV");
    signIns = {"KQZV"};
    const char* oldPath = std::getenv("PATH");
    const std::string keptPath = oldPath ? oldPath : "";
    setenv("PATH", empty.c_str(), 1);
    const core::testing::FrameLauncher launcher;  // what the frame's start installs, not run here
    ScriptDriver d;
    d.press(key::ctrl(key::shift('C'))).answer(rt::BUTTON_OK).close();
    Main_Consultorios();
    setenv("PATH", keptPath.c_str(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(launched.empty());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, kNoCalculator);
    EXPECT_NE(ui::GlobalResponse, 3) << "the frame closed as asked, not as a failed change of user";
}

TEST(FrameKeys, AMenuLetterTakenByTheFrameMovesToAFreeOne) {
    struct Case {
        const char* caption;
        const char* taken;
        const char* expected;
    };
    const Case cases[] = {
        {"&Movimientos", "UFM", "M&ovimientos"},
        {"&Datos generales", "UFM", "&Datos generales"},
        {"A&yuda", "Y", "&Ayuda"},
        {"&Fax && Modem", "FAX", "Fax && &Modem"},  // "&&" is a plain "&", never a letter
        {"&Uf", "UF", "Uf"},                        // no free letter: no mark
        {"Sin marca", "", "Sin marca"},
    };
    for (const Case& c : cases) {
        std::set<char> taken(c.taken, c.taken + std::strlen(c.taken));
        EXPECT_EQ(FreeMenuLetter(c.caption, taken), c.expected) << c.caption;
    }
}

TEST_F(Frame, TheFramesKeysWinOverTheLettersOfTheMenuBar) {
    addUser("KQZV");
    signIns = {"KQZV"};
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         std::set<char> seen;
         for (const FramePlace& p : framePlaces()) {
             if (p.kind != PlaceKind::Menu || p.parent != 0) continue;
             const std::string text = s.control(p.control).text;
             const std::size_t mark = text.find('&');
             ASSERT_NE(mark, std::string::npos) << text;
             const char letter = char(std::toupper(static_cast<unsigned char>(text[mark + 1])));
             for (int k : frameKeys()) {
                 if (k & key::ALT) {
                     EXPECT_NE(letter, char(key::base(k))) << text;
                 }
             }
             EXPECT_TRUE(seen.insert(letter).second) << text;
         }
         EXPECT_EQ(s.control("?MenuMovimientos").text, "M&ovimientos");
     })
        .press(key::alt('M'))
        .close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(currencyWindows, 1);
}

TEST_F(Frame, ThePoleDisplayGetsTheClosedTextAsOneArgument) {
    addUser("KQZV");
    signIns = {"KQZV"};
    GLO.VISOR = 1;
    GLO.PUERTOVISOR = "3";
    ScriptDriver d;
    d.close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    using Argv = std::vector<std::string>;
    EXPECT_EQ(launched, (std::vector<Argv>{{"serialview.exe", "Muestra//0/3/"},
                                           {"serialview.exe", "Muestra//0/3/*  DISCULPE * CAJA CERRADA *"}}));
}

TEST_F(Frame, CloseIsRefusedWhileTheReportDesignerIsOpen) {
    addUser("KQZV");
    signIns = {"KQZV"};
    FRB.DesktopThread = 99;
    ScriptDriver d;
    d.close()
        .expectWindow("Main_Consultorios")
        .inspect([](const Screen&) { FRB.DesktopThread = 0; })  // the designer has closed
        .close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
}

class FrameFiscal : public Frame {
protected:
    void SetUp() override {
        Frame::SetUp();
        GLO.IMPFISCAL = 1;
        core::DCT.PAISLICENCIA = "58";
        addUser("KQZV");
        signIns = {"KQZV"};
    }
    void addPrinter() {
        auto& CFI = core::CFI;
        core::CONFIGFISCAL.access().PrimeRecord();
        CFI.CODIGO = "1";
        CFI.NROCOLUMNAS = 40;
        CFI.PUERTOSERIAL = 0;
        CFI.BAUDIOS = 3;
        CFI.PARIDAD = 0;
        CFI.BITSPARADA = 1;
        CFI.BITSDATOS = 8;
        CFI.SERIALIMP = "ABC123";
        CFI.MODELOIMPFISCAL = 2;
        store(core::CONFIGFISCAL.file());
    }
};

TEST_F(FrameFiscal, XAndZReportsSendThePrinterLineToTheBridge) {
    addPrinter();
    ScriptDriver d;
    d.accept("?ReporteX").accept("?ReporteZ").close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(fiscalRequests,
              (std::vector<std::string>{"40|0|3|0|1|8|ABC123|X|2|58\r", "40|0|3|0|1|8|ABC123|Z|2|58\r"}));
    const auto lines = d.progressTexts();
    EXPECT_NE(
        std::find(
            lines.begin(), lines.end(),
            "Un momento por favor procesando reporte Z|Este proceso puede demorar, aun despues de imprimir.....|"),
        lines.end());
}

TEST_F(FrameFiscal, MissingPrinterRecordStopsBeforeTheBridge) {
    ScriptDriver d;
    d.accept("?ReporteX").answer(rt::BUTTON_OK).close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(fiscalRequests.empty());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Error");
    EXPECT_EQ(d.messages()[0].text.rfind("Error: leyendo archivo de configuracion fiscal para reporte X. Error: ", 0),
              0u);
}

class FrameReportMenu : public Frame {
protected:
    void addRecord(long group, const std::string& position, const std::string& caption, const std::string& shortName,
                   const std::string& file = "", const std::string& type = "") {
        auto& RPT = core::RPT;
        core::PFMENRPT.access().PrimeRecord();
        RPT.NIVELMENURPT = group;
        RPT.NIVELPROCEDIMIENTORPT = position;
        RPT.MENPROC = caption;
        RPT.NOMRPTCORTO = shortName;
        RPT.NOMRPTLARGO = file;
        RPT.TIPORPT = type;
        store(core::PFMENRPT.file());
    }
    void SetUp() override {
        Frame::SetUp();
        addUser("KQZV");
        signIns = {"KQZV"};
        addRecord(12, "0", "Ventas", "");
        addRecord(12, "1", "Ventas del día", "VDIA", "ventas_dia.json");
        addRecord(30, "0", "Formatos de facturas", "");
        addRecord(30, "1", "Factura carta", "FCARTA", "factura.json");
        addRecord(14, "0", "Inventario", "");
        addRecord(14, "1", "Existencias", "EXIS", "existencias.json");
        addRecord(14, "2", "Costos", "COST", "costos.json");
    }
};

TEST_F(FrameReportMenu, GroupsBecomeSubmenusAndAnItemRunsItsReport) {
    writeReportCount(3);
    std::vector<std::string> codes;
    SetReportDispatcher([&](const std::string& code) { codes.push_back(code + " " + FRB.ReportFileName.str()); });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?MenuReporte1001").text, "Ventas");
         EXPECT_EQ(s.control("?MenuReporte1002").text, "Inventario");
         EXPECT_EQ(s.control("?Reporte2002").text, "Costos");
         EXPECT_EQ(s.control("?Reporte2002").parent, s.control("?MenuReporte1002").id);
         EXPECT_THROW(s.control("?MenuReporte1003"), std::exception) << "the formats group is left out";
     })
        .accept("?Reporte2002")
        .close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(codes, std::vector<std::string>{"14 costos.json"});
}

TEST_F(FrameReportMenu, SalesReportsNeedTheSalesRight) {
    addRecord(12, "2", "Libro de ventas", "LIBV", "libro.json", "Libros_Ventas");
    addRecord(12, "3", "Movimientos", "MOVV", "movimientos.json", "Ventas");
    addRecord(14, "3", "Rotación", "ROTA", "rotacion.json", "Inventario");
    addUser("SINVENTAS", [](auto& u) { u.ACCFAC = 0; });
    writeReportCount(3);
    std::vector<std::string> codes;
    SetReportDispatcher([&](const std::string&) { codes.push_back(FRB.ReportFileName.str()); });
    for (const char* user : {"KQZV", "SINVENTAS"}) {
        const bool sales = std::string(user) == "KQZV";
        signIns = {user};
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
            EXPECT_EQ(s.shown("?Reporte2003"), sales) << user;
            EXPECT_EQ(s.shown("?Reporte2004"), sales) << user;
            EXPECT_TRUE(s.shown("?Reporte2005")) << user;  // stock reports are not sales
        });
        if (sales) d.accept("?Reporte2004");
        d.close();
        Main_Consultorios();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    EXPECT_EQ(codes, std::vector<std::string>{"movimientos.json"});
}

// A heading whose every report the user may not open is not shown: it
// would open on nothing.
TEST_F(FrameReportMenu, AHeadingWithNothingTheUserMayOpenIsNotShown) {
    addRecord(40, "0", "Ventas - CxC - Libros", "");
    addRecord(40, "1", "Libro de ventas", "LIBV", "libro.json", "Libros_Ventas");
    addRecord(40, "2", "Comisiones", "COMV", "comisiones.json", "ComisionesVentas");
    addUser("SINVENTAS", [](auto& u) { u.ACCFAC = 0; });
    writeReportCount(4);
    for (const char* user : {"KQZV", "SINVENTAS"}) {
        const bool sales = std::string(user) == "KQZV";
        signIns = {user};
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.control("?MenuReporte1003").text, "Ventas - CxC - Libros");
             EXPECT_EQ(s.shown("?MenuReporte1003"), sales) << user;
             EXPECT_TRUE(s.shown("?MenuReporte1002")) << user;  // stock reports are not sales
         }).close();
        Main_Consultorios();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(FrameReportMenu, NoGroupCountNoMenuAndNoDispatcherNoRun) {
    SetReportDispatcher(nullptr);  // printmod's is plugged by default
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_THROW(s.control("?MenuReporte1001"), std::exception); }).close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();

    writeReportCount(3);
    signIns = {"KQZV"};
    ScriptDriver d2;
    d2.inspect([](const Screen& s) { EXPECT_FALSE(s.control("?Reporte2000").enabled); }).close();
    Main_Consultorios();
    ASSERT_TRUE(d2.ok()) << d2.account();
}

TEST_F(FrameReportMenu, RebuildEventMakesTheItemsAgain) {
    writeReportCount(3);
    SetReportDispatcher([](const std::string&) {});
    ScriptDriver d;
    d.inspect([&](const Screen&) {
         addRecord(14, "3", "Rotación", "ROTA", "rotacion.json");
         ui::postEvent(ui::threadNumber(), kReportMenuRebuild);
     })
        .waitPosted()
        .inspect([](const Screen& s) {
            int items = 0;
            for (const auto& c : s.state().controls)
                if (c.type == ui::ControlType::MenuItem && s.state().shown(c.id) && c.name.rfind("?Reporte", 0) == 0)
                    ++items;
            EXPECT_EQ(items, 4) << "the old items are gone";
            EXPECT_EQ(s.control("?Reporte2003").text, "Rotación");
            EXPECT_EQ(s.control("?Reporte2003").parent, s.control("?MenuReporte1002").id);
        })
        .close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::shell

namespace clinora::shell {
namespace {

// The way a person takes on a new station: the default data, the sign-in
// with the demonstration user, the frame for that user's rights, the
// working date, and a change of user given up.
class FrameOnNewStation : public SeedStation {};

TEST_F(FrameOnNewStation, DemonstrationUserSignsInAndWorks) {
    writeSuite("RutaDatos=" + datos + "\n");
    resetFrameCalls();
    ScriptDriver d;
    testing::firstSignIn(d)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?GLO:CODUSER"), "KQZV");
            EXPECT_EQ(s.value("?LOC:EMP"), "Empresa para Demostración");
            EXPECT_EQ(s.value("?LOC:FECHA"), "15 Mar 2027");
            // The view keeps it running while a window opened from the frame holds the frame.
            EXPECT_EQ(s.control("?LOC:HORA").clock, "@t3");
            EXPECT_EQ(s.control("?Categoria2").text, "Grupo");
            EXPECT_TRUE(s.shown("?BUTTON9"));
            EXPECT_FALSE(s.shown("?BUTTON6"));
            EXPECT_TRUE(s.shown("?MenuReportes"));
        })
        .press(key::alt('F'))
        .expectWindow("CambioFecha")
        .close()
        .press(key::alt('U'))
        .expectWindow("Login")
        .close()
        .answer(rt::BUTTON_OK);
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().back().text, "No seleccionó un nuevo usuario, el programa finalizará.");
}

// The company's tax id saved in the parameters shows beside "Doc.Fiscal:"
// at once, not at the next start.
TEST_F(FrameOnNewStation, TheSavedTaxIdShowsInTheFrameAtOnce) {
    writeSuite("RutaDatos=" + datos + "\n");
    resetFrameCalls();
    ScriptDriver d;
    testing::firstSignIn(d)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:RIF"), ""); })
        .accept("?ParametrosGenerales")
        .expectWindow("UpdateParameML")
        .chooseTab("?TabCorrelativos")
        .type("?PAR:NUMFISCAL", "J-30123456-7")
        .accept("?OK")
        .expectWindow("Main_Consultorios")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:RIF"), "J-30123456-7"); })
        .close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
}

// "Notas de entrega" from the frame: the window opens on one document (one
// control number spent), and its "Abo.-Anticp." and "Clientes" open the
// receivables window and the customer consultation.
TEST_F(FrameOnNewStation, TheDeliveryNotesWindowStartsOneDocumentAndOpensTheAccountAndTheCustomers) {
    writeSuite("RutaDatos=" + datos + "\n");
    resetFrameCalls();
    auto spent = [] {
        data::RecordFile& f = core::PARAMEML.file();
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        core::PARAMEML.buffer().clear();
        core::PAR.CONTROL = 1;
        EXPECT_EQ(f.get(core::PAR.KEYPAR01), 0);
        const std::int64_t n = std::stoll(core::PARAMEML.buffer().text("CONTADORCONTROL"));
        if (opened) f.close();
        return n;
    };
    std::int64_t before = 0, after = 0;
    ScriptDriver d;
    testing::firstSignIn(d)
        .inspect([&](const Screen&) { before = spent(); })
        .accept("?NotasEntrega")
        .expectWindow("FacturacionconINFO_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("Main_Consultorios")
        .inspect([&](const Screen&) { after = spent(); })
        .accept("?NotasEntrega")
        .expectWindow("FacturacionconINFO_Form")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.control("?BUTTON24").visible);
            EXPECT_TRUE(s.control("?BUTTON25").visible);
        })
        .accept("?BUTTON24")
        .expectWindow("CuentasPorCobrar")
        .close()
        .expectWindow("FacturacionconINFO_Form")
        .chooseTab("?TAB:VER")
        .accept("?BUTTON25")
        .expectWindow("ConsultaClientesVentas")
        .close()
        .expectWindow("FacturacionconINFO_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("Main_Consultorios")
        .close();
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(after, before + 1);
}

// The first morning of a new desk: the demonstration user chooses a password
// as long as the sign-in takes (one longer is refused where it is typed),
// signs in again with it, and saves the first patient with a country of the
// shipped list, whose state is the placeholder every country ships with.
TEST_F(FrameOnNewStation, ATenCharacterPasswordSignsInAgainAndAPatientOfAShippedCountryIsSaved) {
    writeSuite("RutaDatos=" + datos + "\n");
    resetFrameCalls();
    ScriptDriver d;
    d.expectWindow("Login")
        .type("?GLO:CODUSER", "KQZV")
        .press(key::ENTER)
        .type("?LOC:CLAVE", "KQZV")
        .press(key::ENTER)  // Enter after the password signs in
        .answer(rt::BUTTON_OK)
        .expectWindow("CambiaClave")
        .type("?LOC:CLAVE1", "Clinica1234")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE1"); })
        .type("?LOC:CLAVE1", "Clinica123")
        .type("?LOC:CLAVE2", "Clinica123")
        .type("?SEC:ACCPRE", "¿Ciudad?")
        .type("?LOC:RESPUESTA", "Mérida")
        .accept("?OK")
        .expectWindow("Main_Consultorios")
        .press(key::alt('U'))
        .expectWindow("Login")
        .type("?GLO:CODUSER", "KQZV")
        .press(key::ENTER)
        .type("?LOC:CLAVE", "Clinica123")
        .press(key::ENTER)  // Enter after the password signs in
        .expectWindow("Main_Consultorios")
        .accept("?CLIENTES:2")
        .expectWindow("Clientes_DEREZO_Brw")
        .accept("?Insert")
        .expectWindow("Clientes_DEREZO_Frm")
        .type("?PRO:CODIGO", "V-10")
        .press(key::TAB)
        .type("?PRO:NOMBRE", "Luisa Mora")
        .type("?PRO:DIRECC1", "Calle 3")
        .type("?PRO:RIF", "V-10")
        .type("?PRO:NUMTEL", "555-10")
        .type("?PRO:NOMBREEGEO1", "Venezuela")
        .press(key::TAB)
        .accept("?OK")
        .expectWindow("Clientes_DEREZO_Brw")
        .accept("?Close")
        .expectWindow("Main_Consultorios")
        .accept("?Salir");
    Main_Consultorios();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[1].text, "Nueva Clave: el valor indicado tiene más de 10 caracteres.");
    ASSERT_EQ(core::PROCLIML.access().Open(), data::Level::Benign);
    core::PRO.clear();
    core::PRO.TIPREG = 1;
    core::PRO.CODIGO = "V-10";
    ASSERT_EQ(core::PROCLIML.file().get(core::PRO.KEYPRO01), 0);
    EXPECT_EQ(core::PRO.NOMBREEGEO1.get(), "Venezuela");
    EXPECT_EQ(core::PRO.NOMBREEGEO2.get(), " SELECCIONE");
    core::PROCLIML.access().Close();
}

// The about window closes on a click anywhere on it, with either button, on
// a click on another window, or on its timer; a click it does not alert
// leaves it open.
TEST(AboutWindow, ClosesOnAClickOnItsSurface) {
    for (int k : {ui::key::MOUSE_LEFT, ui::key::MOUSE_LEFT2, ui::key::MOUSE_RIGHT}) {
        SCOPED_TRACE(ui::keyName(k));
        ui::testing::ScriptDriver d;
        d.clickWindow(k);
        Splashit();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    {
        ui::testing::ScriptDriver d;
        d.clickElsewhere();
        Splashit();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    ui::testing::ScriptDriver d;
    d.clickWindow(ui::key::CTRL | ui::key::MOUSE_LEFT).tick();
    Splashit();
    EXPECT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::shell
