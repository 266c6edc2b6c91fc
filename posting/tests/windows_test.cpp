// The posting windows driven as a user would.
#include <utility>

#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/notice.hpp"
#include "posting/posting.hpp"
#include "posting/tests/posting_fixture.hpp"

namespace clinora::posting::testing {
namespace {

namespace key = ui::key;

// The windows take their folders from the parameters record and not from a RunInput, so this
// station stores them there, together with the regions and the chart of accounts the forms check
// against.
class PostingWindows : public PostingStation {
protected:
    // Must follow the base SetUp, which creates the accounting folder and the parameters record
    // changed here.
    void SetUp() override {
        PostingStation::SetUp();
        const std::string folder = accounting;
        editParameters([&] {
            PAR.RUTACONTAB = folder;
            PAR.RUTADATOSCONTAB = folder;
            PAR.MASKDECCANT = "@n-12.2";
            // A record the parameters' rules accept as a whole.
            data::Record& r = PARAMEML.buffer();
            for (int i = 1; i <= 10; ++i) {
                // The labels carry two digits, so 1 to 9 get a leading zero and 10 does not:
                // DESAMP01 up to DESAMP10.
                const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
                r.setText("PAR:DESAMP" + n, "40");
                r.setText("PAR:LNGOBS" + n, "60");
            }
            // The first pair is spelled out to give the list its element type; the others are
            // plain braces converted to it.
            for (auto [label, value] : {std::pair{"PAR:MULTIPLICA_DIVIDE", "*"},
                                        {"PAR:TIPOVENCMTO", "0"},
                                        {"PAR:INSCRIPCIONVENCETIPO", "0"},
                                        {"PAR:PVPMENOR", "1"},
                                        {"PAR:RECONVERSION", "0"}})
                r.setText(label, value);
        });
        // The regions a stored party must name.
        const char* none = " SELECCIONE";
        store(ENTIDADGEO1, [&] { ENG1.NOMBREEGEO1 = none; });
        store(ENTIDADGEO2, [&] { ENG2.NOMBREEGEO1 = none, ENG2.NOMBREEGEO2 = none; });
        store(ENTIDADGEO3, [&] { ENG3.NOMBREEGEO2 = none, ENG3.NOMBREEGEO3 = none; });
        // 1102001 is the account that makes a party's form ask for a counterparty. 1101 comes
        // before it in the chart although it is stored after it, so row 1 of the account list is
        // 1101.
        storeAccount("1102001", "Clientes", 0, 1);
        storeAccount("1101", "Caja");
    }
    // Customer "C1", the one the customers' list shows.
    static void customer() {
        store(PROCLIML, [] {
            PRO.TIPREG = 1;
            PRO.CODIGO = "C1";
            PRO.NOMBRE = "C1";
            PRO.NOMBREEGEO1 = PRO.NOMBREEGEO2 = PRO.NOMBREEGEO3 = " SELECCIONE";
        });
        // Selects customers for the party list; the supplier rows further down set it to 0.
        GLO.TIPREG = 1;
    }
    // A row in each list of accounts: the customer, service "S1", department "C1".
    static void oneOfEachParty() {
        // Each record is the first row of its own list, so the tests can open it with row 1.
        customer();
        store(INVENTML, [] {
            INV.CODPRO = "S1";
            INV.DESCRIP1 = "Consulta";
            INV.TIPINV = 1;
        });
        department("C1", "", "");
    }
};

// Steps are queued on the driver first and played when the window opens. The answers must stand in
// the order the boxes appear: the date error, the question to generate, the result, the question
// to update accounting and the final confirmation.
TEST_F(PostingWindows, TheOptionsWindowRunsTheChosenGroupAndHandsItOver) {
    document({"K1", "CAR", 1, "", rt::date(1, 3, 2024), "C-1", "Cargo"});
    // Start and end are the wrong way round on purpose, so the first OK must be refused and the
    // window must stay open for the dates to be typed.
    GLO.FECHADESDE = rt::date(1, 31, 2024);
    GLO.FECHAHASTA = rt::date(1, 1, 2024);
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
         EXPECT_TRUE(sc.shown("?GLO:CODBANCODESDE"));
         EXPECT_EQ(sc.state().props.title, "Genera txt y pasa a  contabilidad orvex ");
     })
        .accept("?GLO:TIPOCONSOLDAR:6")
        .inspect([](const Screen& sc) {
            // The bank entries belong to the banks group. Choosing group 6, inventory, has to hide
            // them.
            EXPECT_FALSE(sc.shown("?GLO:CODBANCODESDE"));
            EXPECT_FALSE(sc.shown("?GLO:TODOSBANCOS"));
        })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?GLO:FECHADESDE", "01/01/2024")
        .type("?GLO:FECHAHASTA", "31/01/2024")
        .accept("?OK")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK);
    OPCIONESCONSOLIDAR_NEW();
    ASSERT_TRUE(s.ok()) << s.account();
    // Comparing the complete list also shows that no other box came up and that the refused
    // attempt generated nothing.
    EXPECT_EQ(boxTexts(s),
              (std::vector<std::string>{
                  "La fecha desde no puede ser mayor a la fecha hasta.",
                  "Desea Ud Generar el Archivo temporal de Consolidación .",
                  "Se generó el archivo de consolidación con 1 comprobante(s):|" + accounting + "/Contab12024.Txt",
                  "Desea Ud. Actualizar en el sistema de Contabilidad.",
                  "El archivo de consolidación se entregó al sistema de contabilidad."}));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    // The file must hold the charge, not merely exist, as the boxes would say the same about a
    // file with wrong contents.
    EXPECT_NE(read(accounting + "/Contab12024.Txt").find("Cargos"), std::string::npos);
    EXPECT_EQ(ui::LastNotice(), "Consolidación guardada en " + accounting + "/Contab12024.Txt");
}

// The same document is run twice, first refusing and then accepting the file with incomplete
// lines.
TEST_F(PostingWindows, LinesWithoutAccountAreShownAndWrittenOnlyWhenTheUserSaysSo) {
    // An inventory charge posts one line to each of these two accounts, so emptying both leaves
    // both lines without one.
    editParameters([] {
        PAR.CTAINVREAL = "";
        PAR.CTAINVCOM = "";
    });
    document({"K1", "CAR", 1, "", rt::date(1, 3, 2024), "C-1", "Cargo"});
    GLO.FECHADESDE = rt::date(1, 1, 2024);
    GLO.FECHAHASTA = rt::date(1, 31, 2024);
    // Each line without an account is named by its voucher, document number and text, separated by
    // a bar.
    const std::string question =
        "Hay líneas sin cuenta contable, que el sistema de contabilidad rechazará:|Cargos C-1: Inventario|Cargos C-1: "
        "Costos Inventario|Indíquelas en los parámetros de consolidación o en las cuentas contables de clientes, "
        "proveedores, productos y servicios.|¿Desea generar el archivo de todas formas?";
    // No has to come first: its checks expect no file and the counter still at 41, which would not
    // hold after a Yes.
    for (const unsigned answer : {rt::BUTTON_NO, rt::BUTTON_YES}) {
        SCOPED_TRACE(answer);
        ScriptDriver s;
        s.accept("?GLO:TIPOCONSOLDAR:6").accept("?OK").answer(rt::BUTTON_YES).answer(answer);
        // After No the script ends, so a further box would find no answer. After Yes come the
        // result box and the offer to hand the file over, which is declined.
        if (answer == rt::BUTTON_YES) s.answer(rt::BUTTON_OK).answer(rt::BUTTON_NO);
        OPCIONESCONSOLIDAR_NEW();
        ASSERT_TRUE(s.ok()) << s.account();
        const std::vector<std::string> boxes = boxTexts(s);
        // Asserted before the second box is read by index.
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[1], question);
        const std::string file = read(accounting + "/Contab12024.Txt");
        if (answer == rt::BUTTON_NO) {
            EXPECT_EQ(boxes.size(), 2u);  // nor the hand-over
            EXPECT_EQ(file, "");
            EXPECT_EQ(voucherCounter(), 41);
        } else {
            EXPECT_NE(file.find("Cargos"), std::string::npos);
            // Only the accepted run takes a number: 41 becomes 42.
            EXPECT_EQ(voucherCounter(), 42);
        }
    }
}

// Calls the hand-over directly, without a run before it, so the file it looks for was never
// written.
TEST_F(PostingWindows, AHandOverOfAMissingFileSaysSo) {
    // The file name comes from this date: May 2024 gives Contab52024.Txt.
    GLO.FECHADESDE = rt::date(5, 1, 2024);
    GLO.RUTADATOSCONTAB = accounting;
    ScriptDriver s;
    s.answer(rt::BUTTON_OK);
    PASARCONSOLIDAR_SRC();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(boxTexts(s), std::vector<std::string>{"Archivo no Existe. El proceso se cancelará."});
    // The text starts with character 19, then the folder without its trailing blank, a bar and the
    // file name.
    EXPECT_EQ(handOverText("/c/ ", "Contab52024.Txt"), std::string(1, char(19)) + "/c/|Contab52024.Txt");
}

// Goes through the form's checks in the order a user meets them, and then reads the stored
// customer back.
TEST_F(PostingWindows, APartyAccountIsCheckedOnTheChartAndAsksForItsCounterparty) {
    customer();
    // 9999 is not on the chart and brings the first box. 1102001 is, and opens the counterparty
    // entry and moves the focus there. Leaving that entry empty for the OK button brings the
    // second box, which only warns: the OK after it still saves the customer.
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
         // The company's own party, added as the list opened, is never listed.
         EXPECT_EQ(column(sc), std::vector<std::string>{"C1"});
     })
        .choose("?Browse:1", 1)
        .accept("?Change")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.state().props.title, "Asignación contable cliente");
            EXPECT_EQ(sc.value("?Codigo"), "C1");
        })
        .type("?CUENTACON", "9999")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?CUENTACON", "1102001")
        .press(ui::key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_TRUE(sc.control("?CUENTATER").enabled);
            EXPECT_EQ(sc.focusName(), "?CUENTATER");
        })
        .focus("?OK")
        .answer(rt::BUTTON_OK)
        .accept("?OK")
        .accept("?Close");
    CLIENTES_CONSOLIDA();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(boxTexts(s), (std::vector<std::string>{"La cuenta contable indicada no existe en el plan de cuentas.",
                                                     "No se ha indicado el tercero, a la cuenta especificada."}));
    // Reads the customer back from the file. The buffer is cleared and only the key set first, so
    // the account found can only come from what the form saved.
    ASSERT_EQ(PROCLIML.file().openOrCreate(), 0);
    PRO.clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = "C1";
    ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    EXPECT_EQ(PRO.CUENTACON.get(), "1102001");
    PROCLIML.file().close();
}

// The keys of the account forms, opened from their lists: back from the
// first account leaves the form, the party's accounts walk to each other and
// on to "&Aceptar", the buttons of a service's form go back to its last
// account.
TEST_F(PostingWindows, EveryKeyOfTheAccountFormsGoesWhereItShould) {
    // Each row opens the first record of a list, puts the focus on a field, presses one key and
    // checks where the focus went or that the form closed.
    oneOfEachParty();
    // A supplier, a salesperson and a provider for the other three lists.
    store(PROCLIML, [] {
        // Stored beside the customer in the same file; only the 0 makes it show among the
        // suppliers.
        PRO.TIPREG = 0;
        PRO.CODIGO = "P1";
        PRO.NOMBRE = "P1";
        PRO.NOMBREEGEO1 = PRO.NOMBREEGEO2 = PRO.NOMBREEGEO3 = " SELECCIONE";
    });
    store(core::VENDEDORES, [] {
        core::VEN.CODVEN = "V1";
        core::VEN.NOMBRE = "V1";
    });
    store(core::SERVIDORES, [] {
        core::SVD.CODSER = "M1";
        core::SVD.NOMBRE = "M1";
    });
    // Captures nothing, so it converts to the plain function pointer the rows hold.
    const auto suppliers = [] { GLO.TIPREG = 0; };
    using P = void (*)();
    const struct {
        P list;
        const char* name;
        const char* field;
        int key;
        const char* to;  // null: the form closed
        // Run just before the list opens, for lists that need a setting other than the one used
        // for all rows.
        void (*before)() = nullptr;
    } rows[] = {
        {PROVEEDORES_CONSOLIDA, "Proveedores_Consolida", "?CUENTACON", key::ESC, nullptr, suppliers},
        {PROVEEDORES_CONSOLIDA, "Proveedores_Consolida", "?CUENTACON", key::DOWN, "?CUENTATER", suppliers},
        {PROVEEDORES_CONSOLIDA, "Proveedores_Consolida", "?CUENTATER", key::UP, "?CUENTACON", suppliers},
        {VENDEDORES_CONSOLIDA, "Vendedores_Consolida", "?CUENTACON", key::ESC, nullptr},
        {VENDEDORES_CONSOLIDA, "Vendedores_Consolida", "?CUENTACON", key::DOWN, "?CUENTATER"},
        {VENDEDORES_CONSOLIDA, "Vendedores_Consolida", "?CUENTATER", key::ESC, "?CUENTACON"},
        {SERVIDORES_CONSOLIDA, "Servidores_Consolida", "?CUENTACON", key::UP, nullptr},
        {SERVIDORES_CONSOLIDA, "Servidores_Consolida", "?CUENTACON", key::DOWN, "?CUENTATER"},
        {SERVIDORES_CONSOLIDA, "Servidores_Consolida", "?CUENTATER", key::UP, "?CUENTACON"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTACON", key::ESC, nullptr},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTACON", key::UP, nullptr},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTACON", key::DOWN, "?CUENTATER"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTATER", key::ESC, "?CUENTACON"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTATER", key::UP, "?CUENTACON"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTATER", key::DOWN, "?OK"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTACON", key::SHIFT_TAB,
         "?Cancel"},  // wraps, as Shift+Tab does
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?OK", key::ESC, "?CUENTATER"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?Cancel", key::UP, "?CUENTATER"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?OK", key::DOWN, "?Cancel"},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?CUENTAVENTACON", key::ESC, nullptr},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?CUENTAVENTACON", key::UP, nullptr},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?CUENTAVENTACON", key::SHIFT_TAB, nullptr},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?OK", key::ESC, "?CUENTACOMPRACON"},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?Cancel", key::UP, "?CUENTACOMPRACON"},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?CUENTACOMPRACON", key::DOWN, "?OK"},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?OK", key::DOWN, "?Cancel"},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?Cancel", key::DOWN, "?OK"},
        {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw", "?CUENTAVENTACON", key::ESC, nullptr},
        {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw", "?CUENTAVENTACON", key::UP, nullptr},
        {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw", "?CUENTAVENTACRE", key::UP, "?CUENTAVENTACON"},
        {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw", "?CUENTACOMPRACON", key::DOWN, "?CTAINVREAL"},
        {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw", "?OK", key::UP, "?CTAINVREAL"},
        {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw", "?OK", key::DOWN, "?Cancel"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + r.field + " " + ui::keyName(r.key));
        // Set again for each row, because a supplier row leaves it at 0 for the next. It must come
        // before the row's own step, which may change it.
        GLO.TIPREG = 1;
        if (r.before) r.before();
        ScriptDriver s;
        s.choose("?Browse:1", 1).accept("?Change").focus(r.field).press(r.key);
        // With a target, the form must still be open, so the focus is checked and the form
        // cancelled. Without one, the key itself has to close it.
        if (r.to) s.inspect([&](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.to); }).accept("?Cancel");
        // Expecting the list here is what proves that the form closed, by the key or by Cancel.
        s.expectWindow(r.name).accept("?Close");
        r.list();
        // An EXPECT, so one failing key does not keep the remaining rows from running.
        EXPECT_TRUE(s.ok()) << s.account();
    }
}

// The sales and purchases accounts share one tip and one status-line message.
TEST_F(PostingWindows, TheSalesAndPurchasesAccountsCarryTheirTipAndMessage) {
    oneOfEachParty();
    using P = void (*)();
    // The first pair names the types, so that the procedures are held as function pointers.
    for (const auto& [list, name] : {std::pair<P, const char*>{SERVICIOS_CONSOLIDA, "Servicios_Consolida"},
                                     {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw"}}) {
        SCOPED_TRACE(name);
        GLO.TIPREG = 1;
        ScriptDriver s;
        s.choose("?Browse:1", 1)
            .accept("?Change")
            .inspect([](const Screen& sc) {
                // The purchases account is in the list on purpose: it shows the same sales message
                // as the other two.
                for (const char* field : {"?CUENTAVENTACON", "?CUENTAVENTACRE", "?CUENTACOMPRACON"}) {
                    EXPECT_EQ(sc.control(field).tip, "Numero Cuenta Contable") << field;
                    EXPECT_EQ(sc.control(field).statusText, "Cuenta ventas Contado") << field;
                }
            })
            .accept("?Cancel")
            .expectWindow(name)
            .accept("?Close");
        list();
        EXPECT_TRUE(s.ok()) << s.account();
    }
}

// F2 in an account presses its look-up: the chart the accounting link offers,
// whose account chosen goes into the field.
TEST_F(PostingWindows, F2InAnAccountPicksItFromTheChart) {
    oneOfEachParty();
    using P = void (*)();
    // Covers a party's two accounts, one of a service and one of a department, as each form has
    // its own entries.
    const struct {
        P list;
        const char* name;
        const char* field;
    } rows[] = {
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTACON"},
        {CLIENTES_CONSOLIDA, "Clientes_Consolida", "?CUENTATER"},
        {SERVICIOS_CONSOLIDA, "Servicios_Consolida", "?CUENTAVENTACON"},
        {CATEGORIA1CONSOLIDAR_BRW, "Categoria1consolidar_Brw", "?CTAINVREAL"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + r.field);
        // After the choice the script is back in the form, where the value is checked. Cancel then
        // leaves it without saving, so the next row opens the same record unchanged.
        ScriptDriver s;
        s.choose("?Browse:1", 1)
            .accept("?Change")
            .focus(r.field)
            .press(key::F2)
            .expectWindow("SelectCuentas")
            .choose("?Browse:1", 1)
            .accept("?Select")
            .inspect([&](const Screen& sc) { EXPECT_EQ(sc.value(r.field), "1101"); })
            .accept("?Cancel")
            .expectWindow(r.name)
            .accept("?Close");
        r.list();
        EXPECT_TRUE(s.ok()) << s.account();
    }
}

// Ctrl+' in a party's account brings back what that account held in the
// party saved last through the form.
TEST_F(PostingWindows, CtrlQuoteBringsBackTheAccountsOfTheLastPartySaved) {
    customer();
    // A second customer with empty accounts, shown as row 2 below C1.
    store(PROCLIML, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "C2";
        PRO.NOMBRE = "C2";
        PRO.NOMBREEGEO1 = PRO.NOMBREEGEO2 = PRO.NOMBREEGEO3 = " SELECCIONE";
    });
    const struct {
        const char* field;
        const char* saved;
    } rows[] = {{"?CUENTACON", "1102001"}, {"?CUENTATER", "1101"}};
    // Each pass saves C1 anew, so what is recalled was saved by the same list session that asks
    // for it.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        // The field is checked to be empty before the key, so the value seen afterwards must come
        // from the recall. C2 is then closed without saving; otherwise the second pass would find
        // it filled.
        ScriptDriver s;
        s.choose("?Browse:1", 1)
            .accept("?Change")
            .type("?CUENTACON", "1102001")
            .press(key::TAB)
            .type("?CUENTATER", "1101")
            .press(key::TAB)
            .accept("?OK")
            .expectWindow("Clientes_Consolida")
            .choose("?Browse:1", 2)
            .accept("?Change")
            .focus(r.field)
            .inspect([&](const Screen& sc) { EXPECT_EQ(sc.value(r.field), ""); })
            .press(key::CTRL_QUOTE)
            .inspect([&](const Screen& sc) { EXPECT_EQ(sc.value(r.field), r.saved); })
            .close()
            .answer(rt::BUTTON_YES)  // what came back goes
            .expectWindow("Clientes_Consolida")
            .accept("?Close");
        CLIENTES_CONSOLIDA();
        EXPECT_TRUE(s.ok()) << s.account();
    }
}

// The parameters' keys: Esc and Up in the programs' folder leave the form,
// F2 in a folder entry asks for its folder, F2 in an account runs its
// look-up, the focus arriving past an empty folder is sent back to it; the
// options window's bank entry opens the bank list on F2.
TEST_F(PostingWindows, TheParametersAndOptionsKeysDoWhatTheyShould) {
    // Filled by position, with nullptr for a step a row does not use. The optional fields are
    // declared in the order of how often rows need them, not in the order the steps are played.
    const struct {
        const char* field;
        int key;
        // True when the key must leave the form. It does so only from the first folder: Up in the
        // data folder stays inside.
        bool closes;
        bool asksFolder;
        const char* tab = nullptr;      // the tab the field stands on, when not the first
        const char* opens = nullptr;    // the window the key opens
        const char* focus = nullptr;    // where the focus goes
        const char* ticked = nullptr;   // a check box ticked first
        // The folder emptied need not be the field the key is pressed in: the warning comes as the
        // focus moves past the empty one.
        const char* emptied = nullptr;  // a folder emptied first
        const char* warning = nullptr;  // told as the focus arrives
    } rows[] = {
        {"?PAR:RUTACONTAB", key::ESC, true, false},
        {"?PAR:RUTACONTAB", key::UP, true, false},
        {"?PAR:RUTACONTAB", key::SHIFT_TAB, false, false, nullptr, nullptr, "?PAR:NOMBRE"},
        {"?PAR:RUTACONTAB", key::F2, false, true},
        {"?PAR:RUTADATOSCONTAB", key::F2, false, true},
        {"?PAR:RUTADATOSCONTAB", key::UP, false, false},
        {"?PAR:CTAVENCAJA", key::F2, false, false, "?Tab:2", "SelectCuentas"},
        {"?PAR:CTACOMDES", key::F2, false, false, "?Tab:3", "SelectCuentas"},
        {"?PAR:CTASERCOM", key::F2, false, false, "?Tab:4", "SelectCuentas"},
        {"?PAR:CTACXCGEN", key::F2, false, false, nullptr, "SelectCuentas", nullptr, "?PAR:USACXCGEN"},
        {"?PAR:RUTADATOSCONTAB", key::TAB, false, false, nullptr, nullptr, "?BuscarRutaProgramas", nullptr,
         "?PAR:RUTACONTAB", "No ha indicado la ruta de los programas de contabilidad Orvex"},
        {"?BuscarRutaDatos", key::TAB, false, false, nullptr, nullptr, "?BuscarRutaDatos", nullptr,
         "?PAR:RUTADATOSCONTAB", "No ha indicado la ruta de los datos de contabilidad Orvex"},
    };
    // The steps are queued in the order they must happen: the tab first, then the tick, then the
    // emptied folder, and only then the focus and the key.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        ScriptDriver s;
        if (r.tab) s.chooseTab(r.tab);
        // The general account is hidden until its box is ticked, so the tick has to come before
        // the focus.
        if (r.ticked) s.accept(r.ticked);
        if (r.emptied) s.type(r.emptied, "");
        s.focus(r.field).press(r.key);
        if (r.warning) s.answer(rt::BUTTON_OK);
        // Answers the folder request with nothing chosen; the count of requests below shows that
        // it was made.
        if (r.asksFolder) s.answerFile("");
        if (r.opens) s.expectWindow(r.opens).accept("?Close");
        if (r.focus) s.inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.focus); });
        // Expecting the form here proves that the key did not close it. When the key should close
        // it, the script must already be at its end.
        if (!r.closes) s.expectWindow("ParametrosConsolidar").accept("?Cancel");
        // Cancelling after a change asks first. Rows that touched nothing get no question, so no
        // answer may be queued for them.
        if (r.ticked || r.emptied) s.answer(rt::BUTTON_YES);  // what was changed goes
        PARAMETROSCONSOLIDAR();
        EXPECT_TRUE(s.ok()) << s.account();
        // Zero is checked as well, so a key that wrongly asks for a folder fails its row.
        EXPECT_EQ(s.fileRequests().size(), r.asksFolder ? 1u : 0u);
        // Gathers only the folder warnings, as the question about unsaved changes is also among
        // the messages. The texts are joined, so a warning given twice does not match either.
        std::string told;
        for (const auto& m : s.messages())
            if (m.text.rfind("No ha indicado", 0) == 0) told += m.text;
        EXPECT_EQ(told, r.warning ? r.warning : "");
    }
    // The options window is driven apart from the table, since its bank entry is in another
    // window. Closing the bank list must lead back to the options.
    ScriptDriver s;
    s.focus("?GLO:CODBANCODESDE")
        .press(key::F2)
        .expectWindow("SeleccBancoInterno")
        .accept("?Close")
        .expectWindow("OpcionesConsolidar_New")
        .accept("?Cancel");
    OPCIONESCONSOLIDAR_NEW();
    EXPECT_TRUE(s.ok()) << s.account();
}

// Ticking the box has to show the account entry at once, in the same window session, and OK has to
// save both the tick and the account.
TEST_F(PostingWindows, TheParametersShowTheGeneralAccountOnlyWhileItIsUsed) {
    ScriptDriver s;
    // SetUp leaves the general account switched off, so the entry must start hidden.
    s.inspect([](const Screen& sc) {
         EXPECT_EQ(sc.state().props.title, "Parámetros Generales");
         EXPECT_FALSE(sc.shown("?PAR:CTACXCGEN"));
         EXPECT_EQ(sc.control("?Prompt:PAR:CTARETIMPVEN").text, "Cuenta de retención IVA");
     })
        .accept("?PAR:USACXCGEN")
        .inspect([](const Screen& sc) { EXPECT_TRUE(sc.shown("?PAR:CTACXCGEN")); })
        .type("?PAR:CTACXCGEN", "1101")
        .chooseTab("?Tab:2")
        .type("?PAR:CTAVENCAJA", "1101")
        .accept("?OK");
    PARAMETROSCONSOLIDAR();
    ASSERT_TRUE(s.ok()) << s.account();
    // Used here only to read: the record is loaded, checked and written back as it was.
    editParameters([] {
        EXPECT_EQ(PAR.USACXCGEN, 1);
        EXPECT_EQ(PAR.CTACXCGEN.get(), "1101");
    });
}

// The look-up opens another window over the form. What was typed on the first tab and not yet
// saved must still be there when it returns with the account.
TEST_F(PostingWindows, AnAccountLookupKeepsWhatIsTypedOnTheOtherTabs) {
    // Differs from the folder SetUp stored, so finding it afterwards shows that the typed text
    // survived and that the stored value was not loaded over it.
    const std::string other = root + "/contabilidad2";
    std::filesystem::create_directories(other);
    ScriptDriver s;
    s.type("?PAR:RUTADATOSCONTAB", other)
        .chooseTab("?Tab:2")
        .accept("?Buscar:CTAVENCAJA")
        .expectWindow("SelectCuentas")
        .choose("?Browse:1", 1)
        .accept("?Select")
        .expectWindow("ParametrosConsolidar")
        .inspect([&](const Screen& sc) {
            // Checked while the form is still open, so a loss caused by the look-up is told apart
            // from one caused by saving.
            EXPECT_EQ(sc.value("?PAR:RUTADATOSCONTAB"), other);
            EXPECT_EQ(sc.value("?PAR:CTAVENCAJA"), "1101");
        })
        .accept("?OK");
    PARAMETROSCONSOLIDAR();
    ASSERT_TRUE(s.ok()) << s.account();
    editParameters([&] {
        // Trailing blanks are clipped before the comparison with the path.
        EXPECT_EQ(std::string(rt::clip(PAR.RUTADATOSCONTAB.get())), other);
        EXPECT_EQ(PAR.CTAVENCAJA.get(), "1101");
    });
}

}  // namespace
}  // namespace clinora::posting::testing
