// The pick lists of report formulas: what they offer, what a pick answers
// and leaves behind, and how leaving tells the formula.
#include <algorithm>

#include <gtest/gtest.h>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/rt/expr.hpp"
#include "platform/ui/logic_thread.hpp"
#include "reports/books/globals.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/script_functions.hpp"
#include "reports/tests/script_windows_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using core::ALM;
using core::PRO;
using core::TIP;
using core::VEN;
namespace key = ui::key;

// Opens the pick lists under a scripted user and checks the rows offered, the answer returned and
// the values left in shared variables. A test stores its records, sets the inputs a list reads
// from GLO or the report globals, queues the user's steps in a ScriptDriver and lets runScript
// call the procedure. Afterwards it reads the answer, the cancel flag and picked details in
// scriptVars(), and ranges or search text in GLO. Those variables outlive a call, so what one run
// leaves can reach the next run of the same test. SetUp provides the parties, warehouses and
// salespersons; other records are added where needed.
class ScriptPickLists : public ScriptStation {
protected:
    void SetUp() override {
        ScriptStation::SetUp();
        const std::string longName(50, 'n');
        // Customers and suppliers share one file and TIPREG tells them apart: 1 for customers, 0
        // for suppliers. The reserved code of dots is stored as a customer, so its absence from
        // the customers' list cannot come from the type. The first tuple is spelled out to give
        // the braces after it their type.
        for (auto [tipreg, code, name] : {std::tuple{1, "C1", "Zeta Ana"},
                                          {1, "C2", "alfa Bravo"},
                                          {1, "..........", "Reservado"},
                                          {0, "P1", "Alfa Proveedor"},
                                          {0, "PROVEEDOR-CODIGO-LARGO-25", "Otro"}})
            put(core::PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
                // Sixty characters, longer than the forty Direccion1 is expected to keep.
                PRO.DIRECC1 = std::string(60, 'd');
                PRO.RIF = "J-1";
            });
        // ZZ9 has three characters, so that an answer cut to two can be told from the whole code.
        for (auto code : {"01", "03", "ZZ9"})
            put(core::ALMACEN, [&] {
                ALM.CODIGO = code;
                ALM.NOMBRE = std::string("Depósito ") + code;
            });
        for (auto code : {"V1", "V2"})
            put(core::VENDEDORES, [&] {
                VEN.CODVEN = code;
                VEN.NOMBRE = std::string("Vendedor ") + code;
            });
    }
};

TEST_F(ScriptPickLists, SuppliersArePickedIntoTheSupplierVariables) {
    // Selects the suppliers: C1 and C2 must be missing from the rows although they are in the same
    // file.
    GLO.TIPREG = 0;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?List", 0), (Strings{"P1", "PROVEEDOR-CODIGO-LARGO-25"}));
         EXPECT_EQ(s.focusName(), "?List");
         EXPECT_FALSE(s.shown("?SelectMode"));
     })
        .choose("?List", 2)
        .accept("?Select");
    // The answer carries the whole 25-character code, while CodProveedor keeps its first 15,
    // PROVEEDOR-CODIG. A formula that needs a long code in full has to use the answer.
    EXPECT_EQ(runScript(d, SelecCli), "PROVEEDOR-CODIGO-LARGO-25");
    EXPECT_EQ(scriptVars().CodProveedor, "PROVEEDOR-CODIG");
    EXPECT_EQ(scriptVars().Direccion1, std::string(40, 'd'));
    EXPECT_EQ(scriptVars().RIF, "J-1");
    EXPECT_EQ(scriptVars().Cancelo, "No");
    EXPECT_EQ(GLO.SELINFO.str().substr(0, 1), "C");
}

TEST_F(ScriptPickLists, CustomersAreSearchedByNameAndTheReservedOneIsNeverListed) {
    GLO.TIPREG = 1;
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The reserved party has TIPREG 1 like these two and is still left out.
         EXPECT_EQ(column(s, "?List", 0), (Strings{"C1", "C2"}));
     })
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "ALF")
        .press(ui::key::ENTER)
        .inspect([](const Screen& s) {
            // ALF finds alfa Bravo, so case is ignored. Alfa Proveedor would match as well but is
            // a supplier, and Zeta Ana does not begin with the text.
            EXPECT_EQ(column(s, "?List", 1), (Strings{"alfa Bravo"}));
            EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
        })
        .accept("?Close");
    EXPECT_EQ(runScript(d, SelecCli), "");
    EXPECT_EQ(scriptVars().Cancelo, "Si");
    // The search adds a star to what was typed and leaves the result in GLO, where it stays after
    // the window has closed.
    EXPECT_EQ(GLO.CAMPOINFO.str(), "ALF*");
    // Leaving without a pick fills none of the supplier's details.
    EXPECT_EQ(scriptVars().CodProveedor, "");
}

TEST_F(ScriptPickLists, WarehousesSetTheWarehouseChoice) {
    // Row 2 answers its code and sets choice 4, one warehouse. Row 3 is ZZ9: its answer is cut to
    // ZZ and the choice becomes 1, the same value Esc leaves for every warehouse.
    struct Case {
        int row;
        const char* result;
        int choice;
    } cases[] = {{2, "03", 4}, {3, "ZZ", 1}};
    for (const auto& c : cases) {
        ScriptDriver d;
        d.choose("?List", c.row).accept("?Select");
        EXPECT_EQ(runScript(d, SelDeposito), c.result);
        EXPECT_EQ(GLO.SELECCIONDEPOSITO, c.choice);
    }
    // Esc: every warehouse, nothing picked, not cancelled.
    ScriptDriver d;
    // The loop's last case also left the choice at 1, so this run shows that Esc keeps or sets
    // that value, not that it changes it.
    d.press(ui::key::ESC);
    EXPECT_EQ(runScript(d, SelDeposito), "");
    EXPECT_EQ(GLO.SELECCIONDEPOSITO, 1);
    EXPECT_EQ(scriptVars().Cancelo, "No");
}

// The keys every pick list of report formulas shares: the list has the
// focus at the opening; F2 on it opens the search, from which Enter, Esc, Up
// and Down all come back to the list; Esc on the list leaves it with nothing
// picked and the formula not told of a cancel.
TEST_F(ScriptPickLists, EveryPickListTakesTheSearchKeysAndEscLeavesIt) {
    // SelecCli reads this to decide between customers and suppliers, so it is set before the lists
    // are opened.
    GLO.TIPREG = 1;
    using P = std::string (*)();
    // A list marked false skips the F2 part and is tested with Esc alone. A new list of this kind
    // needs a row here to be covered.
    const struct {
        P procedure;
        const char* name;
        bool search;
    } lists[] = {
        {SelecCli, "SelecCli", true},
        {SelecDep, "SelecDep", true},
        {SelecVEN, "SelecVEN", true},
        {SelecVENDEDOR, "SelecVENDEDOR", true},
        {SelecZON, "SelecZON", true},
        {SelDeposito, "SelDeposito", false},
        {SeleCat1, "SeleCat1", true},
        {SelecDepa, "SelecDepa", true},
        {SelecTIPTRAN, "SelecTIPTRAN", false},
        {SelecTIPTAR, "SelecTIPTAR", true},
        {SelecionarBanco, "SelecionarBanco", true},
        {SelecBAN, "SelecBAN", true},
        {SelecBEN, "SelecBEN", true},
        {SeleccionarCLIENTES, "SeleccionarCLIENTES", true},
        {SeleccionarPROVEEDORES, "SeleccionarPROVEEDORES", true},
        {SeleccionarCLIPRO, "SeleccionarCLIPRO", true},
        {SelecCentroCosto, "SelecCentroCosto", true},
        {SelecPro, "SelecPro", true},
        {SelecSER, "SelecSER", true},
        {SelecServ, "SelecServ", true},
        {SeleccionarServidor, "SeleccionarServidor", true},
        {SelClasificador, "SelClasificador", false},
        {Selecc_Operacion, "Selecc_Operacion", false},
        {SelecCajero, "SelecCajero", false},
        {SelecUSUARIOS, "SelecUSUARIOS", false},
    };
    const char* const list = "?List";
    const char* const entry = "?GLO:CAMPOINFO";
    for (const auto& l : lists) {
        // An empty key list makes the inner loop run zero times. A list with a search is opened
        // five times in all: once for each of the four keys and once for Esc.
        const std::vector<int> searchKeys =
            l.search ? std::vector<int>{key::ENTER, key::ESC, key::UP, key::DOWN} : std::vector<int>{};
        for (const int k : searchKeys) {
            SCOPED_TRACE(std::string(l.name) + " search " + ui::keyName(k));
            ScriptDriver d;
            // The focus is checked before F2 and again after the key, so a search that closes but
            // leaves the focus elsewhere fails. Each key gets a driver of its own, because ?Close
            // ends the window and with it the script.
            d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), list); })
                .press(key::F2)
                .inspect([&](const Screen& s) {
                    EXPECT_TRUE(s.shown(entry));
                    EXPECT_EQ(s.focusName(), entry);
                })
                .press(k)
                .inspect([&](const Screen& s) {
                    EXPECT_FALSE(s.shown(entry));
                    EXPECT_EQ(s.focusName(), list);
                })
                .accept("?Close");
            EXPECT_EQ(runScript(d, l.procedure), "");
        }
        SCOPED_TRACE(std::string(l.name) + " Esc");
        ScriptDriver d;
        // Esc and the exit button are different ways out. Several lists set the cancel flag to Si
        // on ?Close, which the searches above have just used, so the flag must read No after this
        // run and not keep an older value.
        d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), list); }).press(key::ESC);
        EXPECT_EQ(runScript(d, l.procedure), "");
        EXPECT_EQ(scriptVars().Cancelo, "No");
    }
}

// The lists' own heading, tab and buttons, and whether leaving by the exit
// button tells the formula of a cancel.
TEST_F(ScriptPickLists, EachListHasItsHeadingTabAndButtons) {
    // SeleCat1 takes its heading from this dictionary text, so it has to be set before the list
    // opens.
    core::DCT.NOMCAT1 = "Departamento";
    using P = std::string (*)();
    // The exit button does not mean the same everywhere: SelecDepa leaves the flag at No, the
    // other two at Si. A formula that tests Cancelo sees a difference between lists that otherwise
    // look alike.
    const struct {
        P procedure;
        const char* heading;
        const char* tab;  // none: no tabs
        const char* select;
        const char* exit;
        const char* cancelled;  // the cancel flag once left by the exit button
    } lists[] = {
        {SelectBaremo_Brw, "Baremos disponibles", "Por baremo", "&Seleccionar", "&Cerrar", "Si"},
        {SeleCat1, "Departamento", nullptr, "S&eleccionar", "&Salir", "Si"},
        {SelecDepa, "Registros Disponibles...", nullptr, "S&eleccionar", "&Salir", "No"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.heading);
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.control("?Title").text, l.heading);
             const auto& cs = s.state().controls;
             // Searched in the raw list of controls because a missing tab is a valid result here:
             // for a row without a tab name, find_if has to reach the end.
             const auto tab = std::find_if(cs.begin(), cs.end(), [](const auto& c) { return c.name == "?Tab:1"; });
             // This must be an ASSERT: if a tab is expected and missing, going on would read
             // through the end iterator.
             ASSERT_EQ(tab != cs.end(), l.tab != nullptr);
             if (l.tab) {
                 EXPECT_EQ(tab->text, l.tab);
             }
             EXPECT_EQ(s.control("?Select").text, l.select);
             EXPECT_EQ(s.control("?Close").text, l.exit);
         }).accept("?Close");
        EXPECT_EQ(runScript(d, l.procedure), "");
        EXPECT_EQ(scriptVars().Cancelo, l.cancelled);
    }
}

// The classifier pickers: the short one answers two characters and keeps the
// whole name for the reports, the other answers the whole name; leaving by
// the exit button answers nothing and keeps the name chosen before.
TEST_F(ScriptPickLists, TheClassifierPickersAnswerTheChoiceOrNothing) {
    const std::string longest(30, 'A');  // first by name and as stored
    for (const std::string& name : {longest, std::string("Contado")})
        put(core::OPERACIONES, [&] { core::OPE.OPERACIONES = name; });
    using P = std::string (*)();
    // The kept column is the Clasificador after the run. SelClasificador stores the whole name
    // there and answers only AA, its first two characters. Selecc_Operacion answers the whole name
    // and leaves Clasificador at Previo even when a row is accepted.
    const struct {
        P procedure;
        const char* button;
        const char* caption;
        std::string answer, kept, cancelled;
    } rows[] = {
        {SelClasificador, "?Select", "S&eleccionar", "AA", longest, "No"},
        {SelClasificador, "?Close", "&Salir", "", "Previo", "Si"},
        {Selecc_Operacion, "?Select", "&Aceptar", longest, "Previo", "No"},
        {Selecc_Operacion, "?Close", "&Cancelar", "", "Previo", "Si"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.caption));
        // Set again for each row, because the first one leaves the thirty-letter name behind and
        // the second expects Previo.
        bookVars().Clasificador = "Previo";
        ScriptDriver d;
        // The row is highlighted in the exit cases too, which shows that a highlighted row is not
        // answered unless the accepting button is used.
        d.choose("?List", 1)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.control(r.button).text, r.caption); })
            .accept(r.button);
        EXPECT_EQ(runScript(d, r.procedure), r.answer);
        EXPECT_EQ(bookVars().Clasificador, r.kept);
        EXPECT_EQ(scriptVars().Cancelo, r.cancelled);
    }
}

TEST_F(ScriptPickLists, SalespersonRangeCoversEveryoneUntilOneIsPicked) {
    ScriptDriver d;
    // With nothing picked the range runs from blank to a run of Zs, so codes such as V1 and V2
    // both fall inside it.
    d.press(ui::key::ESC);
    EXPECT_EQ(runScript(d, SelecVEN), "");
    EXPECT_EQ(GLO.CODVENDES.str(), "");
    EXPECT_EQ(GLO.CODVENHAS.str(), "ZZZZZZZZZZZ");
    ScriptDriver d2;
    // A pick narrows both ends of the range to the one code, V2 to V2. A report that filters by
    // these two variables needs no separate case for a single salesperson.
    d2.choose("?List", 2).accept("?Select");
    EXPECT_EQ(runScript(d2, SelecVEN), "V2");
    EXPECT_EQ(GLO.CODVENDES.str(), "V2");
    EXPECT_EQ(GLO.CODVENHAS.str(), "V2");
}

TEST_F(ScriptPickLists, AnEmptyTypeTableGetsTheStandardTypes) {
    // The type table has no records at this point, and opening the list is what fills it. The
    // counts after the run depend on that.
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The first tab sorts by code, which puts AJU in front. The second tab, inspected next,
         // keeps the order of writing instead.
         auto codes = column(s, "?List", 0);
         ASSERT_FALSE(codes.empty());
         EXPECT_EQ(codes.front(), "AJU");  // originating types by code
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            // The applied types as they were written, not by code.
            const std::vector<std::string> written = {
                "DEVxFAC", "DEVxN/E",  "P/AxFAC", "PAGxFAC", "N/CxGIRO", "PAGxGIRO", "N/CxFAC", "PAGxN/D", "N/CxN/D",
                "P/AxN/D", "P/AxGIRO", "N/DxFAC", "PAGxN/C", "N/DxN/C",  "N/DxGIRO", "N/CxIMP", "N/DxIMP"};
            // The screen holds as many rows as fit, not the whole table, so the rows seen are
            // compared with a beginning of the same length. The minimum of five keeps an almost
            // empty list from passing.
            const auto codes = column(s, "?List", 0);
            ASSERT_GE(codes.size(), 5u);
            EXPECT_EQ(codes, std::vector<std::string>(written.begin(), written.begin() + long(codes.size())));
        })
        .scroll("?List", 1)  // row by row to the last applied types, not round to the first
        .scroll("?List", 1)
        .inspect([](const Screen& s) {
            // Scrolling at the end must stop there. If it wrapped to the top, the last two rows
            // would no longer be N/CxIMP and N/DxIMP.
            const auto codes = column(s, "?List", 0);
            ASSERT_GE(codes.size(), 2u);
            EXPECT_EQ(std::vector<std::string>(codes.end() - 2, codes.end()),
                      (std::vector<std::string>{"N/CxIMP", "N/DxIMP"}));
        })
        .scroll("?List", -20)
        .choose("?List", 3)
        .accept("?Select");
    std::string picked = runScript(d, SelecTIPTRAN);
    // Half of the 34 types carry TIPDOC 1, the originating ones. The other 17 are the applied
    // types named in the expected order above.
    EXPECT_EQ(count(core::TIPTRAN), 34);
    EXPECT_EQ(count(core::TIPTRAN, [] { return TIP.TIPDOC == 1; }), 17);
    // The picker's own names for three types.
    EXPECT_EQ(count(core::TIPTRAN,
                    [] {
                        const std::string name(rt::clip(TIP.NOMBRE.get()));
                        return name == "Traslados del Inventario" || name == "Nota de Crédito a Giro" ||
                               name == "Devolución Notas de Entrega Compra - Venta";
                    }),
              3);
    // Scrolling back by twenty rows reaches the top again, so row 3 is the third type written:
    // DEVxFAC, DEVxN/E, P/AxFAC.
    EXPECT_EQ(picked, "P/AxFAC");
}

TEST_F(ScriptPickLists, ATypeTableWithRecordsIsLeftAlone) {
    // One record is enough to stop the filling. FAC is an originating type, so the second tab has
    // to be empty.
    put(core::TIPTRAN, [] {
        TIP.TIPTRAN = "FAC";
        TIP.NOMBRE = "Facturas";
        TIP.TIPDOC = 1;
    });
    ScriptDriver d;
    d.chooseTab("?Tab:2")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?List").rows.empty()); })
        .accept("?Select");
    // Selecting on an empty list answers an empty string.
    EXPECT_EQ(runScript(d, SelecTIPTRAN), "");
    // Still the single record stored above: the standard types are added to an empty table, not
    // merged into one in use.
    EXPECT_EQ(count(core::TIPTRAN), 1);
}

TEST_F(ScriptPickLists, FormulasCallThemByName) {
    GLO.TIPREG = 0;
    // Functions and variables are bound separately, and the formula needs both: it calls the list
    // and then reads Cancelo and CodProveedor.
    rt::Bindings b;
    bindReportScriptFunctions(b);
    bindReportScriptVariables(b);
    ScriptDriver d;
    d.choose("?List", 1).accept("?Select");
    // The variables stand after the call and must show what the pick has just set. Row 1 of the
    // suppliers is P1, which gives P1 as the answer, No as the flag and P1 again from the
    // variable.
    EXPECT_EQ(rt::evaluate("SeleccProveedore() & '/' & Cancelo & '/' & CodProveedor", b).value.toString(), "P1/No/P1");
    // The formula is evaluated here without runScript, so the driver's state has to be checked by
    // hand.
    if (!d.ok()) {
        ADD_FAILURE() << d.account();
    }
}

TEST_F(ScriptPickLists, TheServicesListOffersServicesOnly) {
    // TIPINV 1 marks the services. P01 has 0 and is stored between the two, so it would appear in
    // the list if the filter were lost.
    for (auto [code, kind] : {std::pair{"S01", 1}, std::pair{"P01", 0}, std::pair{"S02", 1}})
        put(core::INVENTML, [&] {
            core::INV.CODPRO = code;
            core::INV.DESCRIP1 = std::string("Artículo ") + code;
            core::INV.TIPINV = kind;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?List", 0), (Strings{"S01", "S02"}));
     })
        .choose("?List", 2)
        .accept("?Select");
    EXPECT_EQ(runScript(d, SelecServ), "S02");
}

TEST_F(ScriptPickLists, CashiersAndUsersAreEveryUserByCodeOrName) {
    // Code order and name order are opposite on purpose of the check: ADMIN comes first by code,
    // Ana Zoe first by name. A tab that failed to change the order would show.
    for (auto [code, name] : {std::pair{"ZOE", "Ana Zoe"}, std::pair{"ADMIN", "Zacarías Admin"}})
        put(core::SECUSUML, [&] {
            core::SEC.CODUSER = code;
            core::SEC.DESCRIP = name;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Title").text, "Ususarios Disponibles");
         EXPECT_EQ(s.control("?Tab:1").text, "&1) Por Código");
         EXPECT_EQ(s.control("?Tab:2").text, "&2) Por Nombre");
         EXPECT_EQ(column(s, "?List", 0), (Strings{"ADMIN", "ZOE"}));
         EXPECT_EQ(s.focusName(), "?List");
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?List", 1), (Strings{"Ana Zoe", "Zacarías Admin"}));
        })
        .choose("?List", 1)
        .accept("?Select");
    // Row 1 of the name tab is Ana Zoe, and the answer is her code, not the name shown in the
    // sorted column.
    EXPECT_EQ(runScript(d, SelecCajero), "ZOE");
    EXPECT_EQ(scriptVars().Cancelo, "No");

    // The users' list: the whole range until one is picked.
    ScriptDriver out;
    out.inspect([](const Screen& s) {
           EXPECT_EQ(s.control("?Title").text, "Registros Disponibles...");
           EXPECT_EQ(s.control("?Close").image, "C:\\Halvane\\Imagenes\\cancel.ico");
       })
        .accept("?Close");
    // Leaving by the button sets the cancel flag and still opens the range, from blank to the run
    // of Zs, so a formula that ignores the flag covers every user.
    EXPECT_EQ(runScript(out, SelecUSUARIOS), "");
    EXPECT_EQ(scriptVars().Cancelo, "Si");
    EXPECT_EQ(GLO.CODVENDES.str() + "-" + GLO.CODVENHAS.str(), "-ZZZZZZZZZZZ");
    ScriptDriver in;
    // This list is in code order, so row 2 is ZOE, and the pick closes the range to that single
    // code.
    in.choose("?List", 2).accept("?Select");
    EXPECT_EQ(runScript(in, SelecUSUARIOS), "ZOE");
    EXPECT_EQ(GLO.CODVENDES.str() + "-" + GLO.CODVENHAS.str(), "ZOE-ZOE");
}

TEST_F(ScriptPickLists, CostCentresAreSearchedByName) {
    for (auto name : {"Administración", "Laboratorio clínico", "Radiología"})
        put(core::CENTROSCOSTOS, [&] { core::CEN.CENTROCOSTO = name; });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Buscar").tip, "Permite buscar por descripción. ");
         EXPECT_EQ(column(s, "?List", 0), (Strings{"Administración", "Laboratorio clínico", "Radiología"}));
     })
        .press(ui::key::F2)
        .type("?GLO:CAMPOINFO", "*CL")
        .press(ui::key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?List", 0), (Strings{"Laboratorio clínico"})); })
        .accept("?Select");
    // No row was chosen in the script: the one row left by the search is current and ?Select takes
    // it.
    EXPECT_EQ(runScript(d, SelecCentroCosto), "Laboratorio clínico");
    EXPECT_EQ(GLO.CAMPOINFO.str(), "*CL*");
    EXPECT_EQ(scriptVars().Cancelo, "No");
    ScriptDriver out;
    out.accept("?Close");
    EXPECT_EQ(runScript(out, SelecCentroCosto), "");
    EXPECT_EQ(scriptVars().Cancelo, "Si");
}

// The card types: listed by type; Enter in the search lists the names that
// match by name, Esc there keeps the list as it was.
TEST_F(ScriptPickLists, CardTypesAreSearchedInNameOrder) {
    // The codes are stored so that their order differs from that of the names. American Express is
    // 04 and Amex is 02, which makes the change of order after a search visible.
    for (auto [code, name] : {std::pair{"01", "Visa"}, {"02", "Amex"}, {"03", "Maestro"}, {"04", "American Express"}})
        put(core::TIPOSTAR, [&] {
            core::TAR.CODTAR = code;
            core::TAR.NOMBRE = name;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?List").columns, (Strings{"Tipo", "Descripción"}));
         EXPECT_EQ(column(s, "?List", 0), (Strings{"01", "02", "03", "04"}));
     })
        .press(ui::key::F2)
        .type("?GLO:CAMPOINFO", "am")
        .press(ui::key::ENTER)
        .inspect([](const Screen& s) {
            // Both names begin with am, whatever the case, and American Express sorts before Amex,
            // so 04 precedes 02.
            EXPECT_EQ(column(s, "?List", 0), (Strings{"04", "02"}));
        })
        .press(ui::key::F2)
        .type("?GLO:CAMPOINFO", "v")
        .press(ui::key::ESC)
        .inspect([](const Screen& s) {
            // Esc drops the search for v: Visa would be 01, but the two rows of the earlier search
            // remain.
            EXPECT_EQ(column(s, "?List", 0), (Strings{"04", "02"}));
        })
        .accept("?Select");
    EXPECT_EQ(runScript(d, SelecTIPTAR), "04");
    // No star is added, because that is done when the search runs and Esc does not run it.
    EXPECT_EQ(GLO.CAMPOINFO.str(), "v");  // taken, not searched
    EXPECT_EQ(scriptVars().Cancelo, "No");
}

TEST_F(ScriptPickLists, RegionsChainLevelByLevelAndLeaveTheCancelFlag) {
    // The lists take their tab texts from these three labels. The second level joins its own with
    // its parent's, giving 'Estado: de País:'.
    core::DCT.NOMDETDIR1 = "País:";
    core::DCT.NOMDETDIR2 = "Estado:";
    core::DCT.NOMDETDIR3 = "Ciudad:";
    for (auto c : {"Venezuela", "Colombia"}) put(core::ENTIDADGEO1, [&] { core::ENG1.NOMBREEGEO1 = c; });
    for (auto [c, st] : {std::pair{"Venezuela", "Carabobo"}, {"Venezuela", "Zulia"}, {"Colombia", "Antioquia"}})
        put(core::ENTIDADGEO2, [&] {
            core::ENG2.NOMBREEGEO1 = c;
            core::ENG2.NOMBREEGEO2 = st;
        });
    for (auto [st, city] : {std::pair{"Carabobo", "Valencia"}, {"Zulia", "Maracaibo"}})
        put(core::ENTIDADGEO3, [&] {
            core::ENG3.NOMBREEGEO2 = st;
            core::ENG3.NOMBREEGEO3 = city;
        });
    // Set beforehand so that a region list that cleared the flag on a pick would be noticed at the
    // end of the chain.
    scriptVars().Cancelo = "Si";
    ScriptDriver one;
    one.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Tab:1").text, "País:"); })
        .choose("?Browse:1", 2)
        .accept("?Select");
    EXPECT_EQ(runScript(one, SelectRegion1REP_Brw), "Venezuela");
    ScriptDriver two;
    two.inspect([](const Screen& s) {
           EXPECT_EQ(s.control("?Tab:1").text, "Estado: de País:");
           // Antioquia is missing because it belongs to Colombia: the country picked in the run
           // before limits this list. The three runs therefore have to stay in this order.
           EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Carabobo", "Zulia"}));
       })
        .choose("?Browse:1", 2)
        .accept("?Select");
    EXPECT_EQ(runScript(two, SelectRegion2REP_Brw), "Zulia");
    ScriptDriver three;
    // Zulia was picked at the second level, so Maracaibo is offered and Valencia, a city of
    // Carabobo, is not.
    three.inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Maracaibo"})); })
        .accept("?Close");
    EXPECT_EQ(runScript(three, SelectRegion3REP_Brw), "");
    EXPECT_EQ(scriptVars().Cancelo, "Si");
}

TEST_F(ScriptPickLists, ProductsOfTheChosenDepartmentsByTab) {
    // The dep member goes to INV.CODIGO, the department, and code to INV.CODPRO. One product has a
    // reference and one is a service, which gives the second and third tabs a single row each.
    struct P {
        const char *code, *dep, *ref;
        int kind;
    } products[] = {{"120", "MED", "R-9", 0}, {"121", "LAB", "", 0}, {"300", "MED", "", 0}, {"S1", "MED", "", 1}};
    for (const P& p : products)
        put(core::INVENTML, [&] {
            core::INV.CODPRO = p.code;
            core::INV.CODIGO = p.dep;
            core::INV.CODREF = p.ref;
            core::INV.DESCRIP1 = std::string("Artículo ") + p.code;
            core::INV.TIPINV = p.kind;
        });
    ReportGlobals& g = reportGlobals();
    // The first tab goes by department and then by code: 121 is in LAB, so it comes before 120 and
    // 300 of MED. With MED typed alone 121 drops out. A search for 12 keeps 121 and 120 and drops
    // 300. S1 is a service and is not in this tab in any of the cases.
    struct Case {
        std::string from, to, search, mode;
        Strings firstTab;
        bool byEnter = false;  // Enter on the list chooses, as "S&eleccionar" does
    } cases[] = {
        {"", std::string(15, 'Z'), "", "C", {"121", "120", "300"}},  // every department
        {"MED", "", "", "C", {"120", "300"}, true},  // the window still open: the code typed stands alone
        {"", "", "12", "C", {"121", "120"}},         // the last search, by code
    };
    for (const Case& c : cases) {
        // The range and the search are inputs the list reads when it opens, so they are set afresh
        // before each run.
        g.CODCATD[0] = c.from, g.CODCATH[0] = c.to;
        GLO.CAMPOINFO = c.search;
        GLO.SELINFO = c.mode;
        ScriptDriver d;
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.control("?Title").text, "Selección de Productos o Servicios Disponibles...");
             EXPECT_EQ(column(s, "?List", 0), c.firstTab) << c.from << "-" << c.to << "-" << c.search;
         })
            .chooseTab("?Tab:2")
            .inspect([&](const Screen& s) { EXPECT_EQ(column(s, "?List", 1), (Strings{"R-9"})); })
            .chooseTab("?Tab:3")
            .inspect([&](const Screen& s) {
                // The search left in CAMPOINFO applies to this tab as well: S1 does not match 12,
                // so the third case finds no service.
                EXPECT_EQ(column(s, "?List", 0), c.search.empty() ? Strings{"S1"} : Strings{});
            })
            .chooseTab("?Tab:1")
            .choose("?List", 1);
        if (c.byEnter)
            d.press(key::ENTER);
        else
            d.accept("?Select");
        // A pick is reported in three places: the answer, the completed response and GLO.CODIGO,
        // which here receives the product's code and not its department.
        EXPECT_EQ(runScript(d, SelecInventarioDep), c.firstTab[0]);
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        EXPECT_EQ(GLO.CODIGO.str(), c.firstTab[0]);
    }
    // The services' list: one tab, services of the range; Salir cancels.
    g.CODCATD[0] = "", g.CODCATH[0] = "";
    // The last case left a search for 12 in this variable. Kept, it would hide S1 from the
    // services' list.
    GLO.CAMPOINFO = "";
    ScriptDriver d;
    // Both ends of the range are blank, yet S1 of department MED is listed: a blank range does not
    // restrict the departments.
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Title").text, "Selección de Servicios Disponibles...");
         EXPECT_EQ(s.control("?Tab:1").text, "&1) Su Selección");
         EXPECT_EQ(column(s, "?List", 0), (Strings{"S1"}));
     }).accept("?Close");
    EXPECT_EQ(runScript(d, SelecServiciosDep), "");
    EXPECT_EQ(scriptVars().Cancelo, "Si");
    // Enter on the list selects here too, just as in the products' list.
    ScriptDriver enter;
    enter.choose("?List", 1).press(key::ENTER);
    EXPECT_EQ(runScript(enter, SelecServiciosDep), "S1");
}

// Enter on the products by tab: a button with the focus is pressed, the
// list presses "S&eleccionar"; Tab goes from the list to the buttons.
TEST_F(ScriptPickLists, EnterOnTheProductsByTabPressesWhatHasTheFocus) {
    put(core::INVENTML, [] {
        core::INV.CODPRO = "120";
        core::INV.CODIGO = "MED";
        core::INV.TIPINV = 0;
    });
    ReportGlobals& g = reportGlobals();
    // From blank to Zs covers any department, so the product of MED is listed.
    g.CODCATD[0] = "", g.CODCATH[0] = std::string(15, 'Z');
    GLO.CAMPOINFO = "";
    // In the Enter rows the key itself closes the window, and two of them rely on the defaults No
    // and null. The Tab rows have a null result and name the control that must receive the focus
    // next.
    const struct {
        const char* at;
        int key;
        const char* result;  // the code chosen; null: the key only moved the focus
        const char* cancelled = "No";
        const char* focus = nullptr;
    } rows[] = {
        {"?List", key::ENTER, "120"},
        {"?Select", key::ENTER, "120"},
        {"?Close", key::ENTER, "", "Si"},
        {"?List", key::TAB, nullptr, "Si", "?Select"},
        {"?Select", key::TAB, nullptr, "Si", "?Close"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.at) + " " + ui::keyName(r.key));
        ScriptDriver d;
        // The row is chosen before the focus moves, so that ?Select has a row to take when Enter
        // presses it.
        d.choose("?List", 1).focus(r.at).press(r.key);
        // After Tab the window is still open and the script has to close it with ?Close. That is
        // why the Tab rows expect the flag at Si and an empty answer.
        if (r.focus) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Close");
        EXPECT_EQ(runScript(d, SelecInventarioDep), r.result ? r.result : "");
        EXPECT_EQ(scriptVars().Cancelo, r.cancelled);
    }
}

// A report runs on a thread of its own. Each list opened first on this
// thread and then on another one, while this one lives on with its own
// buffers, shows the second thread's rows and answers its pick.
TEST_F(ScriptPickLists, ALaterThreadListsAndPicksItsOwnRows) {
    // The files used here need at least two records, because the check picks the second row.
    // Warehouses and salespersons already come from SetUp.
    for (auto name : {"Administración", "Laboratorio clínico", "Radiología"})
        put(core::CENTROSCOSTOS, [&] { core::CEN.CENTROCOSTO = name; });
    for (auto [code, name] : {std::pair{"D1", "Farmacia"}, {"D2", "Laboratorio"}})
        put(core::DEPARTML, [&] { core::DEP.CODIGO = code, core::DEP.NOMBRE = name; });
    for (auto [code, name] : {std::pair{"Z1", "Norte"}, {"Z2", "Sur"}})
        put(core::ZONAS, [&] { core::ZON.CODZON = code, core::ZON.NOMBRE = name; });
    for (auto [code, name] : {std::pair{"01", "Visa"}, {"02", "Amex"}})
        put(core::TIPOSTAR, [&] { core::TAR.CODTAR = code, core::TAR.NOMBRE = name; });
    for (auto name : {"Contado", "Crédito"}) put(core::OPERACIONES, [&] { core::OPE.OPERACIONES = name; });
    for (auto [code, name] : {std::pair{"B1", "Banco Uno"}, {"B2", "Banco Dos"}})
        put(core::BANCOS, [&] { core::BAN.CODIGO = code, core::BAN.NOMBRE = name; });
    for (auto name : {"Ana Pérez", "Luis Rojas"}) put(core::BENEFICIARIOS, [&] { core::BEN.NOMBRE = name; });
    for (auto [code, name] : {std::pair{"S1", "Dra. Ana"}, {"S2", "Dr. Luis"}})
        put(core::SERVIDORES, [&] { core::SVD.CODSER = code, core::SVD.NOMBRE = name; });
    for (auto name : {"PARTICULAR", "SEGURO"}) put(core::SERBAREMOSA, [&] { core::BARA.NOMBREBAREMO = name; });
    for (auto name : {"Cardiología", "Pediatría"})
        put(core::SERESPECIALIDAD, [&] { core::SESP.ESPECIALIDAD_ME = name; });
    for (auto code : {"ADMIN", "ZOE"}) put(core::SECUSUML, [&] { core::SEC.CODUSER = code; });
    using P = std::string (*)();
    // The column member tells which column holds the expected texts: 1 where a code stands before
    // the name, 0 where the name or user code comes first. The second member is the answer, which
    // may be cut, as Cr is for Crédito.
    const struct {
        P procedure;
        const char* name;
        std::size_t column;
        Strings rows;
        const char* second;  // the pick of the second row
    } lists[] = {
        {SelecCentroCosto,
         "SelecCentroCosto",
         0,
         {"Administración", "Laboratorio clínico", "Radiología"},
         "Laboratorio clínico"},
        {SelDeposito, "SelDeposito", 1, {"Depósito 01", "Depósito 03", "Depósito ZZ9"}, "03"},
        {SelecDep, "SelecDep", 1, {"Farmacia", "Laboratorio"}, "D2"},
        {SeleCat1, "SeleCat1", 1, {"Farmacia", "Laboratorio"}, "D2"},
        {SelecDepa, "SelecDepa", 1, {"Depósito 01", "Depósito 03", "Depósito ZZ9"}, "03"},
        {SelecVEN, "SelecVEN", 1, {"Vendedor V1", "Vendedor V2"}, "V2"},
        {SelecVENDEDOR, "SelecVENDEDOR", 1, {"Vendedor V1", "Vendedor V2"}, "V2"},
        {SelecZON, "SelecZON", 1, {"Norte", "Sur"}, "Z2"},
        {SelecTIPTAR, "SelecTIPTAR", 1, {"Visa", "Amex"}, "02"},
        {SelClasificador, "SelClasificador", 0, {"Contado", "Crédito"}, "Cr"},
        {SelecBAN, "SelecBAN", 1, {"Banco Uno", "Banco Dos"}, "B2"},
        {SelecionarBanco, "SelecionarBanco", 1, {"Banco Uno", "Banco Dos"}, "B2"},
        {SelecBEN, "SelecBEN", 0, {"Ana Pérez", "Luis Rojas"}, "Luis Rojas"},
        {SelecSER, "SelecSER", 1, {"Dra. Ana", "Dr. Luis"}, "S2"},
        {SeleccionarServidor, "SeleccionarServidor", 1, {"Dra. Ana", "Dr. Luis"}, "S2"},
        {SelectBaremo_Brw, "SelectBaremo_Brw", 0, {"PARTICULAR", "SEGURO"}, "SEGURO"},
        {Seleccionar_Especialidad_Brw, "Seleccionar_Especialidad_Brw", 0, {"Cardiología", "Pediatría"}, "Pediatría"},
        {SelecUSUARIOS, "SelecUSUARIOS", 0, {"ADMIN", "ZOE"}, "ZOE"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        // This driver is used up by a full run before the next one is created, so the two scripts
        // do not mix.
        ScriptDriver here;
        here.press(key::ESC);
        EXPECT_EQ(runScript(here, l.procedure), "");
        ScriptDriver there;
        // The rows are compared before the pick, so a list that came up empty on the second thread
        // is told apart from a wrong answer.
        there.inspect([&](const Screen& s) { EXPECT_EQ(column(s, "?List", l.column), l.rows); })
            .choose("?List", 2)
            .accept("?Select");
        std::string picked;
        ui::LogicThread report;
        // The lambda holds picked and l by reference. Both outlive the thread because join() is
        // called inside the same pass of the loop.
        report.start([&] { picked = l.procedure(); });
        // Has to come before the checks: until the thread has ended, picked may still be written
        // and the script may still be running.
        report.join();
        // The procedure is called directly on the other thread and not through runScript, so the
        // script's outcome is checked here.
        EXPECT_TRUE(there.ok()) << there.account();
        EXPECT_EQ(picked, l.second);
    }
}

}  // namespace
}  // namespace clinora::reports
