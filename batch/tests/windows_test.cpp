// The module's entries, and the adjustment windows driven as a user would.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "batch/module.hpp"
#include "batch/tests/batch_fixture.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/tests/search_panel_walk.hpp"

namespace clinora::batch::testing {
namespace {

namespace key = ui::key;

class BatchWindows : public BatchStation {};

TEST_F(BatchWindows, InitWithoutErrorsKeepsTheModulesOwnAndASecondInitChangesNothing) {
    // The module holds on to the address of its settings, as the check on &a shows, so these
    // objects are static and outlive the test.
    static rt::Settings a(program + "/a.INI"), b(program + "/b.INI");
    static data::ErrorClass other;
    data::ErrorClass* own = &batchmod().ownErrors();
    batchmod_INIT(nullptr, &a);
    batchmod_INIT(&other, &b);
    // Passing null made the module use its own error class, and the second INIT, with other and b,
    // replaces neither that class nor the settings.
    EXPECT_EQ(&batchmod().errors(), own);
    EXPECT_EQ(&batchmod().settings(), &a);
    // One KILL for each INIT above.
    batchmod_KILL();
    batchmod_KILL();
}

TEST_F(BatchWindows, TheTaxWindowRefusesNoRateAndEmptiesTheCategories) {
    product("A1", "1", "1");
    // CodCat is shared by the windows, so this plays a code left by an earlier one. The window has
    // to empty it, and A1, stored without such a category, must still get the new rate.
    CodCat[5] = "X";
    ScriptDriver s;
    // The first Aceptar comes with no rate typed: a box refuses it and the focus goes to the rate.
    // Only the second one, with 12 typed, leads to the question that is answered Yes.
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:OLDIMPUESTO"), "0.00"); })
        .accept("?Aceptar")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:NEWIMP"); })
        .type("?GLO:NEWIMP", "12")
        .accept("?Aceptar")
        .answer(rt::BUTTON_YES);
    AjusteImpuesto();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(boxTexts(s),
              (std::vector<std::string>{"No se ha indicado el nuevo impuesto.", "Desea Ud. actualizar el Impuesto."}));
    EXPECT_EQ(CodCat[5], "");
    readProduct("A1");
    EXPECT_EQ(INV.IMPPOR.get(), d("12"));
    readParameters();
    EXPECT_EQ(PAR.IMPPOR.get(), d("12"));
}

TEST_F(BatchWindows, APriceWindowAnsweredNoChangesNothing) {
    product("A1", "50", "100");
    ScriptDriver s;
    s.type("?LOC:POR1", "10").accept("?Aceptar").answer(rt::BUTTON_NO);
    AjustePrecios();
    ASSERT_TRUE(s.ok()) << s.account();
    // Answering No ends the window and also reports RequestCompleted, so the response cannot tell
    // whether prices changed. The stored price below decides it.
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    readProduct("A1");
    EXPECT_EQ(INV.PRECIO1.get(), d("100"));
}

// The code change: both products' lines and import data follow the code, or
// nothing moves when the window refuses.
// The keys of the adjustment windows and the code change: backing out of
// the first field leaves the window, F2 in a code entry runs its pick list,
// Down and Enter go on and Up back, Esc in the code change steps back.
TEST_F(BatchWindows, EveryKeyOfTheAdjustmentWindowsGoesWhereItShould) {
    using P = void (*)();
    // One row is one key press: the loop below focuses field in window, presses key and checks
    // where that leads, in the form that to calls for.
    struct Row {
        P window;
        const char* name;
        const char* field;  // null: as the window opens
        int key;
        const char* to;  // a control, a pick list, or null: the window closed
    };
    // Radio buttons move as a group: forward from ?GLO:TIPOPRODUCTO:1 goes to the next field, not
    // to another button, and going Up into a group lands on its chosen button, which is :0 here
    // because SetUp sets GLO.TIPOPRODUCTO to 0. Esc in a later field still closes the price
    // window, while the code change goes back one field instead.
    std::vector<Row> rows = {
        {AjustePrecios, "AjustePrecios", "?LOC:PRODES", key::ENTER, "?LOC:PROHAS"},
        {AjustePrecios, "AjustePrecios", "?GLO:TIPOPRODUCTO:1", key::ENTER, "?LOC:ACT1"},
        {AjustePrecios, "AjustePrecios", "?LOC:ACT1", key::UP, "?GLO:TIPOPRODUCTO:0"},  // the chosen radio
        {AjustePrecios, "AjustePrecios", "?LOC:ACT3", key::DOWN, "?LOC:BASE:0"},
        {AjustePrecios, "AjustePrecios", "?LOC:BASE:0", key::UP, "?LOC:ACT3"},
        {AjustePrecios, "AjustePrecios", "?LOC:BASE:0", key::DOWN, "?LOC:POR1"},
        {AjustePrecios, "AjustePrecios", "?LOC:POR3", key::DOWN, "?Aceptar"},
        {AjustePrecios, "AjustePrecios", "?LOC:PROHAS", key::F2, "SeleccInventarioDep"},
        {AjustePrecios, "AjustePrecios", "?LOC:POR2", key::ESC, nullptr},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:BASE:0", key::UP, nullptr},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:BASE:0", key::ESC, nullptr},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:BASE:0", key::SHIFT_TAB, nullptr},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:BASE:1", key::UP, nullptr},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:BASE:0", key::DOWN, "?LOC:POR1"},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:BASE:1", key::ENTER, "?LOC:POR1"},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:POR1", key::DOWN, "?Aceptar"},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:POR1", key::ENTER, "?Aceptar"},
        {AjustePreciosServicios, "AjustePreciosServicios", "?LOC:POR1", key::UP, "?LOC:BASE:0"},
        {AjustePreciosServicios, "AjustePreciosServicios", "?Aceptar", key::UP, "?LOC:BASE:0"},
        {AjusteImpuesto, "AjusteImpuesto", "?LOC:NIV1", key::UP, nullptr},
        {AjusteImpuesto, "AjusteImpuesto", "?LOC:NIV1", key::ESC, nullptr},
        {AjusteImpuesto, "AjusteImpuesto", "?LOC:NIV1", key::SHIFT_TAB, nullptr},
        {AjusteImpuesto, "AjusteImpuesto", "?LOC:NIV1", key::DOWN, "?GLO:TIPOPRODUCTO:0"},
        {AjusteImpuesto, "AjusteImpuesto", "?GLO:TIPOPRODUCTO:1", key::DOWN, "?LOC:EXENTO"},
        {AjusteImpuesto, "AjusteImpuesto", "?GLO:TIPOPRODUCTO:0", key::ENTER, "?LOC:EXENTO"},
        {AjusteImpuesto, "AjusteImpuesto", "?LOC:EXENTO", key::DOWN, "?GLO:NEWIMP"},
        {AjusteImpuesto, "AjusteImpuesto", "?LOC:EXENTO", key::UP, "?GLO:TIPOPRODUCTO:0"},
        {AjusteImpuesto, "AjusteImpuesto", "?GLO:NEWIMP", key::DOWN, "?Aceptar"},
        {AjusteImpuesto, "AjusteImpuesto", "?GLO:NEWIMP", key::ENTER, "?Aceptar"},
        {AjusteImpuesto, "AjusteImpuesto", "?GLO:NEWIMP", key::UP, "?LOC:EXENTO"},
        {AjusteImpuestoServicios, "AjusteImpuestoServicios", "?LOC:EXENTO", key::SHIFT_TAB, nullptr},
        {AjusteImpuestoServicios, "AjusteImpuestoServicios", "?GLO:NEWIMP", key::DOWN, "?Aceptar"},
        {AjusteImpuestoServicios, "AjusteImpuestoServicios", "?GLO:NEWIMP", key::UP, "?LOC:EXENTO"},
        {AjusteImpuestoServicios, "AjusteImpuestoServicios", "?LOC:EXENTO", key::UP, nullptr},
        {AjusteImpuestoServicios, "AjusteImpuestoServicios", "?LOC:EXENTO", key::ESC, nullptr},
        {AjusteImpuestoServicios, "AjusteImpuestoServicios", "?LOC:EXENTO", key::DOWN, "?GLO:NEWIMP"},
        {Ajustecomisionespormonto, "Ajustecomisionespormonto", "?LOC:ACT3", key::DOWN, "?LOC:POR1"},
        {Ajustecomisionespormonto, "Ajustecomisionespormonto", "?LOC:POR1", key::UP, "?LOC:ACT3"},
        {Cambiarcodigoproducto, "Cambiarcodigoproducto", "?LOC:PROHAS", key::ESC, "?LOC:PRODES"},
        {Cambiarcodigoproducto, "Cambiarcodigoproducto", "?LOC:PROHAS", key::UP, "?LOC:PRODES"},
        {Cambiarcodigoproducto, "Cambiarcodigoproducto", "?LOC:PRODES", key::DOWN, "?LOC:PROHAS"},
        {Cambiarcodigoproducto, "Cambiarcodigoproducto", "?LOC:PRODES", key::ENTER, "?LOC:PROHAS"},
        {Cambiarcodigoproducto, "Cambiarcodigoproducto", "?LOC:PRODES", key::F2, "SeleccInventarioDep"},
        {Cambiarcodigoproducto, "Cambiarcodigoproducto", "?LOC:PRODES", key::ESC, "?Buscar"},  // back, not out
        {Limpiar, "Limpiar", nullptr, 0, "?GLO:FECHADESDE"},
        {Limpiar, "Limpiar", "?GLO:FECHADESDE", key::ENTER, "?LOC:PROCESO"},
        {Limpiar, "Limpiar", "?LOC:PROCESO", key::ENTER, "?GLO:FECHAHASTA"},
        {Limpiar, "Limpiar", "?GLO:FECHAHASTA", key::ENTER, "?Aceptar"},
        {Contar, "Contar", nullptr, 0, "?GLO:FECHADESDE"},
        {Contar, "Contar", "?GLO:FECHADESDE", key::ENTER, "?GLO:FECHAHASTA"},
        {Reparar, "Reparar", nullptr, 0, "?GLO:FECHADESDE"},
        {Reparar, "Reparar", "?GLO:FECHADESDE", key::ENTER, "?GLO:FECHAHASTA"},
    };
    // The commission adjustment keys its levels, codes and amounts as the
    // price adjustment does.
    for (auto [window, name] : {std::pair<P, const char*>{AjustePrecios, "AjustePrecios"},
                                {Ajustecomisionespormonto, "Ajustecomisionespormonto"}})
        for (const Row& r :
             std::initializer_list<Row>{{nullptr, nullptr, "?LOC:NIV1", key::UP, nullptr},
                                        {nullptr, nullptr, "?LOC:NIV1", key::SHIFT_TAB, nullptr},
                                        {nullptr, nullptr, "?LOC:NIV1", key::ESC, nullptr},
                                        {nullptr, nullptr, "?LOC:PRODES", key::F2, "SeleccInventarioDep"},
                                        {nullptr, nullptr, "?LOC:PRODES", key::DOWN, "?LOC:PROHAS"},
                                        {nullptr, nullptr, "?LOC:PROHAS", key::UP, "?LOC:PRODES"},
                                        {nullptr, nullptr, "?GLO:TIPOPRODUCTO:0", key::DOWN, "?LOC:ACT1"},
                                        {nullptr, nullptr, "?LOC:POR3", key::ENTER, "?Aceptar"}})
            rows.push_back({window, name, r.field, r.key, r.to});
    // The rows with key::ENTER expect a move to the next field, so the switch is set before the
    // loop.
    ui::setEnterAsTab(true);  // the station's Enter switch is always on
    for (const auto& r : rows) {
        // The rows share the same check lines, so the trace names the window, field and key of the
        // one that fails.
        SCOPED_TRACE(std::string(r.name) + " " + (r.field ? r.field : "opening") + " " + ui::keyName(r.key));
        const std::string to = r.to ? r.to : "";
        // Within this loop d is the driver and hides the decimal helper d() of the fixture.
        ScriptDriver d;
        // A row without a field presses nothing and only checks where the focus is when the window
        // opens.
        if (r.field) d.focus(r.field).press(r.key);
        // Control names begin with '?', so the prefix marks a window. The pick list is closed
        // without a choice, and the calling window has to come back after it.
        if (to.rfind("Selec", 0) == 0)
            d.expectWindow(to).accept("?Close").expectWindow(r.name);
        else if (r.to)
            d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
        // Where to is null, the key itself has to close the window, so no closing step is queued.
        if (r.to) d.accept("?Salir");
        r.window();
        EXPECT_TRUE(d.ok()) << d.account();
        // None of these moves may bring up a message box, not even those that leave the window.
        EXPECT_TRUE(d.messages().empty());
    }
}

// The monthly close asks for a careful reading above its dates; the count's
// year list has its two headings.
TEST_F(BatchWindows, TheCloseAndCountWindowsShowTheirTextAndHeadings) {
    ScriptDriver close;
    close
        .inspect([](const Screen& s) {
            // Counting the matches makes a second copy of the text fail just as a missing one
            // does.
            int shown = 0;
            for (const ui::ControlState& c : s.state().controls)
                shown += c.text == "Lea detenidamente al información que se presenta a continuación:";
            EXPECT_EQ(shown, 1);
        })
        .accept("?Salir");
    Cierre_Inventario();
    EXPECT_TRUE(close.ok()) << close.account();
    ScriptDriver count;
    count
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?List").columns, (std::vector<std::string>{"Año", "Cuenta"}));
        })
        .accept("?Salir");
    Contar();
    EXPECT_TRUE(count.ok()) << count.account();
}

// The batch windows' lookups walk their search keys: the product list's
// panel, and the name search of each classification level.
TEST_F(BatchWindows, TheLookupsWalkTheirSearchKeys) {
    product("A1", "10", "20");
    product("S9", "10", "20", 1);  // a service: not offered
    {
        ScriptDriver d;
        d.inspect([](const Screen& s) {
             EXPECT_EQ(s.state().props.title, "Inventario");
             const auto& rows = s.control("?List").rows;
             // An ASSERT, because the next check reads rows[0], which does not exist in an empty
             // list. The one row also shows that the service S9 is left out.
             ASSERT_EQ(rows.size(), 1u);
             // The code is looked for in any cell, so the check does not depend on the order of
             // the columns.
             EXPECT_NE(std::find(rows[0].begin(), rows[0].end(), "A1"), rows[0].end());
         }).accept("?Close");
        // Set right before the call, because the window takes its mode from this global.
        ui::GlobalRequest = ui::SelectRecord;
        SeleccInventarioDep();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    // The shared walk supplies the driver with its steps, and the callback has only to open the
    // window in pick mode and report on the script.
    core::testing::walkSearchPanel("?List", "?Modo:", [](ScriptDriver& d) {
        ui::GlobalRequest = ui::SelectRecord;
        SeleccInventarioDep();
        EXPECT_TRUE(d.ok()) << d.account();
    });
}

class LevelLists : public BatchWindows {
protected:
    void SetUp() override {
        BatchWindows::SetUp();
        // The name of D1 begins the name of D2, which tells a whole-name match from a prefix
        // match. A3 is first by code and last by name, which tells the two orders apart: A3, D1,
        // D2 by code and D1, D2, A3 by name. The captures in the lambda are written with an
        // initializer because before C++20 a structured binding cannot be captured directly.
        for (auto [code, name] : {std::pair{"D1", "Farmacia"}, {"D2", "Farmacia veterinaria"}, {"A3", "Zapatos"}})
            store(DEPARTML, [code = code, name = name] {
                DEP.CODIGO = code;
                DEP.NOMBRE = name;
            });
        // G1 with G1X, and L1 with L1X, again make a prefix pair, so an exact search and a prefix
        // search give different lists.
        for (const char* g : {"G1", "G1X", "Otros"}) store(GRUPOS, [g] { GRU.GRUPOINV = g; });
        for (const char* l : {"L1", "L1X"}) store(LINEAS, [l] { LIN.LINEAINV = l; });
        // The windows show these names as their level, and a test below compares ?Nivel with them.
        DCT.NOMCAT1 = "Departamento";
        DCT.NOMCAT2 = "Grupo";
        DCT.NOMCAT3 = "Linea";
    }
    static std::vector<std::string> firstColumn(const Screen& s) {
        std::vector<std::string> cells;
        // at() throws for a row without cells, where an index would read past its end.
        for (const auto& row : s.control("?List").rows) cells.push_back(row.at(0));
        return cells;
    }
};

// The name search of levels 1 and 2 matches the whole name in any case
// (level 1 then lists by name); level 3 extends a text without "*" as a
// prefix; Enter on the list hands the row back.
TEST_F(LevelLists, TheNameSearchMatchesTheWholeNameInAnyCase) {
    using Strings = std::vector<std::string>;
    // "farmacia" finds D1 alone, and only the star in "FARMACIA*" brings in D2. An empty text
    // lists everything, at level 1 by name. At level 3 a plain "l1" works like "l1*" and so finds
    // L1X too, the blanks around "l1x" are ignored, and "*x" is used as typed, which leaves only
    // L1X.
    const struct {
        void (*picker)();
        const char* typed;
        Strings rows;
    } cases[] = {
        {SelecProCat1, "farmacia", {"D1"}},     {SelecProCat1, "FARMACIA*", {"D1", "D2"}},
        {SelecProCat1, "", {"D1", "D2", "A3"}}, {SelecProCat2, "g1", {"G1"}},
        {SelecProCat2, "g1*", {"G1", "G1X"}},   {SelecProCat3, "l1", {"L1", "L1X"}},
        {SelecProCat3, "  l1x ", {"L1X"}},      {SelecProCat3, "*x", {"L1X"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        ScriptDriver d;
        // F2 opens the search box. The first Enter runs the search, hides the box and gives the
        // focus back to the list; the second Enter, now on the list, picks the row.
        d.focus("?List")
            .press(key::F2)
            .type("?GLO:CAMPOINFO", c.typed)
            .press(key::ENTER)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(firstColumn(s), c.rows);
                EXPECT_FALSE(s.shown("?GLO:CAMPOINFO"));
                EXPECT_EQ(s.focusName(), "?List");
            })
            .press(key::ENTER);
        // The second Enter hands a row back only in pick mode, so the request is set again before
        // each picker runs.
        ui::GlobalRequest = ui::SelectRecord;
        c.picker();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        // Each picker leaves its choice in the buffer of its own file, so the field to read
        // depends on the picker.
        const std::string chosen = c.picker == SelecProCat1   ? DEP.CODIGO.get()
                                   : c.picker == SelecProCat2 ? GRU.GRUPOINV.get()
                                                              : LIN.LINEAINV.get();
        // The script does not move within the list, so Enter takes the first row found.
        EXPECT_EQ(chosen, c.rows.front());
    }
}

// Each level's window: its title and the company's name of the level,
// "&Buscar:" locating the key in any case, "Buscar" showing the box with the
// last search's text; Up and Esc there take the text and leave the list as
// it was; "&Seleccionar" only when picking.
TEST_F(LevelLists, EachLevelLocatesItsKeyAndKeepsTheLastSearch) {
    // row counts from 1 in key order: the codes of level 1 run A3, D1, D2, so "d2" is row 3,
    // although a name search would list it second. rows is the size of the full list, used later
    // to show that nothing was filtered.
    const struct {
        void (*picker)();
        const char* title;
        const char* level;
        const char* located;
        int row;
        std::size_t rows;
    } levels[] = {
        {SelecProCat1, "Nivel 1", "Departamento", "d2", 3, 3},
        {SelecProCat2, "Nivel 2", "Grupo", "g1x", 2, 3},
        {SelecProCat3, "Nivel 3", "Linea", "l1x", 2, 2},
    };
    for (const auto& l : levels) {
        SCOPED_TRACE(l.title);
        // This field is shared by the three levels and holds the text of the last search. It is
        // set again for each level because the previous round leaves "zzz" in it.
        GLO.CAMPOINFO = "antes";
        ScriptDriver d;
        // Both the place found by the locator and the text offered by the search box are checked
        // before anything is typed into that box.
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.state().props.title, l.title);
             EXPECT_EQ(s.value("?Nivel"), l.level);
             EXPECT_EQ(s.control("?Prompt:Locator").text, "&Buscar:");
             EXPECT_FALSE(s.shown("?Select"));
         })
            .type("?Locator", l.located)
            .accept("?Locator")
            .inspect([&](const Screen& s) { EXPECT_EQ(s.control("?List").selected, l.row); })
            .accept("?Buscar")
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?GLO:CAMPOINFO");
                EXPECT_EQ(s.value("?GLO:CAMPOINFO"), "antes");
            })
            .type("?GLO:CAMPOINFO", "zzz")
            .press(key::UP)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?List");
                // "zzz" matches no record, so a full list shows that Up left the box without
                // running the search.
                EXPECT_EQ(s.control("?List").rows.size(), l.rows);
            })
            .accept("?Close");
        // Opened without a request to pick, the list does not show ?Select, as checked above.
        ui::GlobalRequest = 0;
        l.picker();
        ASSERT_TRUE(d.ok()) << d.account();
        // Closing the list without picking anything reports RequestCompleted too, the same
        // response as a pick gives.
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
        // Although no search was run, the typed text is kept and would be offered the next time
        // the box opens.
        EXPECT_EQ(GLO.CAMPOINFO.str(), "zzz");
    }
}

// "Ajuste precios" with level 2 unticked: its lookup button opens the
// level's own list, whose choice goes into the code.
TEST_F(LevelLists, ThePriceAdjustmentsLevelButtonTakesTheChosenGroup) {
    ScriptDriver d;
    // The script crosses two windows: the list of the level opens over the price adjustment, and
    // expectWindow marks the change on the way in and on the way back. Searching "g1" leaves G1
    // alone in the list, so the last Enter can only hand back that group.
    d.accept("?LOC:NIV2")
        .accept("?BuscarCat2")
        .expectWindow("SelecProCat2")
        .focus("?List")
        .press(key::F2)
        .type("?GLO:CAMPOINFO", "g1")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(firstColumn(s), std::vector<std::string>{"G1"}); })
        .press(key::ENTER)
        .expectWindow("AjustePrecios")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:CODCAT2D"), "G1"); })
        .accept("?Salir");
    AjustePrecios();
    ASSERT_TRUE(d.ok()) << d.account();
    // Index 1 is level 2, since the array counts from 0. The code is still there after the window
    // is left through ?Salir.
    EXPECT_EQ(CodCat[1], "G1");
}

class CodeChange : public BatchWindows {
protected:
    // Stores A1 once as a product, on two lines and in one import record, and Z9 as a product with
    // one line and no import record. naming() therefore starts at {1, 2, 1} for A1 and {1, 1, 0}
    // for Z9.
    void SetUp() override {
        BatchWindows::SetUp();
        product("A1", "10", "20");
        product("Z9", "10", "20");
        line("C1", "A1", "FAC", 20260301, "2");
        line("C2", "A1", "COM", 20260302, "5");
        line("C3", "Z9", "COM", 20260302, "1");
        store(INVENTIM, [] { IMP.CODPRO = "A1"; });
    }
    // Counts the records that carry a code, in the order products, lines, import data. It reads
    // each file from front to end, so an old code left on any record shows up. CODPRO is clipped
    // before the comparison because the code asked for has no trailing blanks.
    static std::vector<int> naming(const std::string& code) {
        std::vector<int> n;
        for (const FileHandle* f : {&INVENTML, &DETMOVML, &INVENTIM}) {
            EXPECT_EQ(f->file().openOrCreate(), 0);
            int c = 0;
            // Starts the walk at the beginning of the file; the loop then goes on until next()
            // returns something other than 0.
            f->file().set();
            while (f->file().next() == 0) c += rt::clip(f->buffer().text("CODPRO")) == code;
            f->file().close();
            n.push_back(c);
        }
        return n;
    }
};

TEST_F(CodeChange, AcceptedEveryRecordTakesTheNewCode) {
    ScriptDriver s;
    s.type("?LOC:PRODES", "A1")
        .type("?LOC:PROHAS", "B1")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:DES1"), "Producto A1"); })
        .accept("?Aceptar")
        .answer(rt::BUTTON_YES);
    Cambiarcodigoproducto();
    ASSERT_TRUE(s.ok()) << s.account();
    // The accepted change shows a single box, the question itself, with no closing message after
    // it.
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, "Esta seguro de cambiar el código de producto A1 por B1");
    EXPECT_EQ(s.messages()[0].title, "Mensaje de Confirmación");
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    // The counts move over whole: {1, 2, 1} leaves A1 and appears under B1, so no file is left
    // behind.
    EXPECT_EQ(naming("A1"), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(naming("B1"), (std::vector<int>{1, 2, 1}));
    readProduct("B1");
    // The description of A1 comes along, so the product record is the old one under a new code and
    // not a blank one.
    EXPECT_EQ(INV.DESCRIP1.get(), "Producto A1");
    // Z9 shares the files, and even the date of a line, with A1, but its records must keep their
    // code.
    EXPECT_EQ(naming("Z9"), (std::vector<int>{1, 1, 0}));
}

TEST_F(CodeChange, RefusedOrDeclinedNothingChanges) {
    // An empty code, the code of another product and the product's own code are each refused with
    // a box. B1 is free, so it gets as far as the question and is then declined.
    struct Case {
        const char* target;
        std::vector<std::string> texts;
    } cases[] = {
        {"", {"No se indicó el nuevo código de producto."}},
        {"Z9", {"El código indicado, ya existe, intentelo con otro."}},
        {"A1", {"El código indicado, ya existe, intentelo con otro."}},
        {"B1", {"Esta seguro de cambiar el código de producto A1 por B1"}},
    };
    for (const Case& c : cases) {
        ScriptDriver s;
        s.type("?LOC:PRODES", "A1").type("?LOC:PROHAS", c.target).accept("?Aceptar");
        // B1 is the only target that begins with B. It is answered No, while each refusal is
        // answered OK and sends the focus back to the new code.
        if (*c.target == 'B')
            s.answer(rt::BUTTON_NO);
        else
            s.answer(rt::BUTTON_OK).inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?LOC:PROHAS"); });
        // Neither a refusal nor a No closes this window, so the script has to leave it through
        // ?Salir.
        s.accept("?Salir");
        Cambiarcodigoproducto();
        ASSERT_TRUE(s.ok()) << c.target << s.account();
        EXPECT_EQ(boxTexts(s), c.texts) << c.target;
        // Leaving this way does not report RequestCompleted, so here, unlike in the price window,
        // the response tells a change from none.
        EXPECT_NE(ui::GlobalResponse, ui::RequestCompleted) << c.target;
        // Checked after each case, so a partial change in any of the three files would show at
        // once.
        EXPECT_EQ(naming("A1"), (std::vector<int>{1, 2, 1})) << c.target;
    }
}

TEST_F(CodeChange, AProductNotInTheFileIsNotChanged) {
    ScriptDriver s;
    // No text goes into ?LOC:PRODES, so there is no product to change. The window answers by
    // moving the focus there and shows no box.
    s.type("?LOC:PROHAS", "B1").accept("?Aceptar").inspect([](const Screen& sc) {
        EXPECT_EQ(sc.focusName(), "?LOC:PRODES");
    });
    s.accept("?Salir");
    Cambiarcodigoproducto();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(s.messages().empty());
    // The new code must not turn up in any of the three files.
    EXPECT_EQ(naming("B1"), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace clinora::batch::testing
