// The keys of the query windows walked row by row: where each key takes the
// focus from a control, which keys close a window and which open another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

// Seeds one record for each situation the rows need. SetUp runs once for the whole table, not once
// per row, so whatever a row stores is still there for the rows after it.
class QueryKeys : public QueryStation {
protected:
    void SetUp() override {
        QueryStation::SetUp();
        store(core::DEPARTML, {{"DEP:CODIGO", "01"}, {"DEP:NOMBRE", "Farmacia"}});
        store(core::INVENTML, {{"INV:CODPRO", "A1"}, {"INV:DESCRIP1", "Aspirina"}, {"INV:CODIGO", "01"}});
        // K1 differs from A1 by INV:PROCOMPUESTO, and F6 on the product sheet depends on it: for
        // K1 it opens ConsultaProPro, for A1 the focus stays on ?OK.
        store(core::INVENTML,
              {{"INV:CODPRO", "K1"}, {"INV:DESCRIP1", "Botiquín"}, {"INV:CODIGO", "01"}, {"INV:PROCOMPUESTO", "1"}});
        store(core::PROCLIML, {{"PRO:TIPREG", "1"}, {"PRO:CODIGO", "P1"}, {"PRO:NOMBRE", "Ana Pérez"}});
        // TIPREG tells the two sides apart in this file: 1 is a customer, 0 a supplier. The
        // supplier's account rows look this one up.
        store(core::PROCLIML, {{"PRO:TIPREG", "0"}, {"PRO:CODIGO", "S1"}, {"PRO:NOMBRE", "Droguería Sur"}});
        store(core::TIPTRAN, {{"TIP:TIPTRAN", "FAC"}, {"TIP:NOMBRE", "Facturas"}, {"TIP:TIPDOC", "1"}});
        // The number 100 takes the place of the default D1, since the document rows search by type
        // FAC and number 100. Code P1 puts the document in the customer's account, where the popup
        // rows need a line to open.
        document("D1", "FAC", 1, rt::date(3, 3, 2026), {{"CPD:NUMREF", "100"}, {"CPD:CODIGO", "P1"}});
    }
    // The product in INV: for the windows that show the one there.
    static void inBuffer(const char* code) {
        // The fetch fills the global INV buffer, which is how the product reaches a window that
        // takes no arguments. A failed assertion leaves this helper only; the row that called it
        // still goes on.
        ASSERT_TRUE(fetch(core::INVENTML, core::INV.KEYINV01, {{"INV:CODPRO", code}}));
    }
};

// From `field` (focused after `before`) the key takes the focus to `to`;
// "" closes the window, "=Procedure" opens that window. Without a field
// and a key the row is where `before` leaves the focus. With an `item`, the
// key shows the list's popup (with the captions of `menu`, when given) and
// the item is chosen from it.
struct Row {
    // Only a label for the failure trace. Several procedures can share one, as "statistics" and
    // "yearly summary" show for different windows of the same kind.
    const char* window;
    // The procedures take no parameters, so a row hands over its product or party through global
    // buffers, filled by `setUp`.
    void (*procedure)();
    // Must not be null: the loop reads its first character to learn whether there is a control to
    // focus, and adds the text to the trace.
    const char* field;
    // Zero means that no key is pressed; such rows check where the steps of `before` alone leave
    // the focus.
    int key;
    const char* to;
    // Receives the driver and only queues steps, which are played later, once the window is open.
    std::function<void(ScriptDriver&)> before = {};
    // Runs at once, before the window opens, so this is the place to store records and fill
    // buffers.
    std::function<void()> setUp = {};
    const char* item = nullptr;
    // Left empty, the captions are not compared. Otherwise they must match in number, order and
    // text.
    std::vector<std::string> menu = {};
};

// The captions of the items the popup shows.
std::vector<std::string> shownItems(const Screen& s) {
    std::vector<std::string> out;
    // Popup items are found through their parent's id, and hidden ones are skipped, so the result
    // holds what a user would see, in the order of the controls.
    const int menu = s.control("?Popup").id;
    for (const auto& c : s.state().controls)
        if (c.parent == menu && s.shown(c.name)) out.push_back(c.text);
    return out;
}

// Runs the table in order, opening a new window with a new script for each row. Records, buffers
// and globals are not restored in between, so a row that depends on a certain product or party
// must name it in its own `setUp`.
TEST_F(QueryKeys, EveryWindowWalksItsKeyRows) {
    // These helpers return a closure that runs later, so the code is captured by value; a
    // reference to the parameter would dangle by then. The pointer itself stays valid because the
    // rows pass string literals.
    const auto product = [](const char* code) { return [code] { inBuffer(code); }; };
    // Opens the search panel with F2, picks the description mode and types without confirming, so
    // that the row's own key is the first to act on the typed text.
    const auto searching = [](ScriptDriver& d) {
        // No stored description begins with "zz", so the Enter rows also show that the focus
        // reaches the list when the search finds nothing.
        d.focus("?Browse:1").press(key::F2).accept("?GLO:SELINFO:Radio2").type("?GLO:CAMPOINFO", "zz");
    };
    const auto found = [](ScriptDriver& d) {
        // Loads document D1, which the rows for ?Browse:2 and ?Browse:3 start from when they step
        // back through the lists.
        d.type("?GLO:TIPTRAN", "FAC").type("?GLO:NUMREF", "100").press(key::ENTER);
    };
    const auto tab = [](const char* t) { return [t](ScriptDriver& d) { d.chooseTab(t); }; };
    const auto pressing = [](const char* b) { return [b](ScriptDriver& d) { d.accept(b); }; };
    // The salesperson picker opens its search box from a button, so it needs other steps than
    // `searching`, which goes through the radio buttons.
    const auto openSearch = [](ScriptDriver& d) { d.accept("?Buscar").type("?GLO:CAMPOINFO", "zz"); };
    const auto party = [](const char* tipreg, const char* code) {
        return [tipreg, code] {
            // The party is passed in two ways, as the record in the PRO buffer and as TIPREG and
            // CODIGO in the globals. Filling one without the other could leave a window with the
            // party of an earlier row.
            ASSERT_TRUE(fetch(core::PROCLIML, core::PRO.KEYPRO01, {{"PRO:TIPREG", tipreg}, {"PRO:CODIGO", code}}));
            core::GLO.TIPREG = std::atoi(tipreg);
            core::GLO.CODIGO = code;
        };
    };
    const auto account = party("1", "P1");
    const auto service = [] {  // once for the rows that want it
        // Two rows use this set-up. The first finds nothing and stores S1; the second finds it and
        // skips the store, which would otherwise add the same code twice. The service then remains
        // for the later rows.
        if (!fetch(core::INVENTML, core::INV.KEYINV01, {{"INV:CODPRO", "S1"}}))
            store(core::INVENTML, {{"INV:CODPRO", "S1"}, {"INV:DESCRIP1", "Consulta"}, {"INV:TIPINV", "1"}});
    };
    // The ampersands are part of the captions and are compared too. The order follows the item
    // names: ?Popup:5, 6 and 7 open ConsultaProducto, EstadisticaProducto and ConsultaMovProHis.
    // In the services window the numbers shift, and ?Popup:5 is already the statistics.
    const std::vector<std::string> items = {"&Consultar", "&Estadisticas", "&Movimiento"};  // the inventory's
    const auto supplierInvoice = [party] {
        // TIPREG 0 and code S1 make this a supplier's document, so the supplier's account has a
        // line for its popup to open. Just one row uses this set-up, so D2 is stored once.
        document("D2", "FAC", 0, rt::date(4, 3, 2026), {{"CPD:NUMREF", "200"}, {"CPD:CODIGO", "S1"}});
        // The first call only builds the closure; the second pair of brackets runs it. Without
        // them neither the buffer nor the globals would be set.
        party("0", "S1")();
    };
    // A row reads as a small script. The first one loads A1 into the buffer, opens
    // ConsultaProducto, focuses ?OK, presses Esc, expects the focus on ?Ampliar and then closes
    // the window. Rows with the same key but another `setUp` or `before` show that the result
    // depends on the state, as F6 does for A1 and K1.
    const Row rows[] = {
        // The product sheet: Esc walks back and never closes it.
        {"sheet", ConsultaProducto, "?OK", key::ESC, "?Ampliar", {}, product("A1")},
        {"sheet", ConsultaProducto, "?OK", key::UP, "?Ampliar", {}, product("A1")},
        {"sheet", ConsultaProducto, "?Ampliar", key::DOWN, "?OK", {}, product("A1")},
        {"sheet", ConsultaProducto, "?OK", key::F1, "?OK", {}, product("A1")},  // as F12, which does nothing
        {"sheet", ConsultaProducto, "?OK", key::F6, "?OK", {}, product("A1")},
        {"sheet", ConsultaProducto, "?OK", key::F6, "=ConsultaProPro", {}, product("K1")},
        {"sheet", ConsultaProducto, "?OK", key::F10, "=MuestraFoto", {}, product("A1")},
        {"sheet", ConsultaProducto, "?Ampliar", key::ENTER, "=MuestraFoto", {}, product("A1")},
        // The inventory and the product browser: their search panels.
        {"inventory", ConsultaInventario, "?Browse:1", key::F2, "?GLO:SELINFO:Radio1"},
        {"inventory", ConsultaInventario, "?GLO:SELINFO:Radio2", key::ENTER, "?GLO:CAMPOINFO", searching},
        {"inventory", ConsultaInventario, "?GLO:SELINFO:Radio2", key::ESC, "?Browse:1", searching},
        {"inventory", ConsultaInventario, "?GLO:CAMPOINFO", key::UP, "?GLO:SELINFO:Radio2", searching},
        {"inventory", ConsultaInventario, "?GLO:CAMPOINFO", key::ESC, "?Browse:1", searching},
        {"inventory", ConsultaInventario, "?GLO:CAMPOINFO", key::ENTER, "?Browse:1", searching},
        {"inventory", ConsultaInventario, "?GLO:CAMPOINFO", key::TAB, "?Browse:1", searching},
        {"browser", Inventario_Fac_BrwA, "?Browse:1", key::F2, "?GLO:SELINFO:Radio1"},
        {"browser", Inventario_Fac_BrwA, "?GLO:SELINFO:Radio2", key::ENTER, "?GLO:CAMPOINFO", searching},
        {"browser", Inventario_Fac_BrwA, "?GLO:SELINFO:Radio2", key::ESC, "?Browse:1", searching},
        {"browser", Inventario_Fac_BrwA, "?GLO:CAMPOINFO", key::UP, "?GLO:SELINFO:Radio2", searching},
        {"browser", Inventario_Fac_BrwA, "?GLO:CAMPOINFO", key::ESC, "?Browse:1", searching},
        {"browser", Inventario_Fac_BrwA, "?GLO:CAMPOINFO", key::TAB, "?Browse:1", searching},
        // The serials: F2 chooses the product; the serial's box gives way to the list.
        {"serials", ConsultaSeriales, "?Browse:1", key::F2, "=SelectInventMLSERIALES"},
        {"one serial", ConsultaUnSerial, "?GLO:CAMPOINFO", key::UP, "?Browse:1"},
        {"one serial", ConsultaUnSerial, "?GLO:CAMPOINFO", key::DOWN, "?Browse:1"},
        {"one serial", ConsultaUnSerial, "?GLO:CAMPOINFO", key::ESC, "?Browse:1"},
        // A party's account: Esc on the pending list goes back to the statement, there it closes.
        {"account", ConsultaMovimientoCli, "?Browse:2", key::ESC, "?Browse:1",
         [](ScriptDriver& d) { d.chooseTab("?Tab:2"); }, account},
        {"account", ConsultaMovimientoCli, "?Browse:1", key::ESC, "", {}, account},
        {"supplier's account", ConsultaMovimientoPro, "?Browse:2", key::ESC, "?Browse:1",
         [](ScriptDriver& d) { d.chooseTab("?Tab:2"); }, party("0", "S1")},
        {"supplier's account", ConsultaMovimientoPro, "?Browse:1", key::ESC, "", {}, party("0", "S1")},
        {"document's account", MovimientoDoc, "?Browse:1", key::ESC, "", {}, account},
        // The right button on a list: the popup's items act as their buttons.
        {"inventory",
         ConsultaInventario,
         "?Browse:1",
         key::MOUSE_RIGHT,
         "=ConsultaProducto",
         {},
         {},
         "?Popup:5",
         items},
        {"inventory",
         ConsultaInventario,
         "?Browse:1",
         key::MOUSE_RIGHT,
         "=EstadisticaProducto",
         {},
         {},
         "?Popup:6",
         items},
        {"inventory",
         ConsultaInventario,
         "?Browse:1",
         key::MOUSE_RIGHT,
         "=ConsultaMovProHis",
         {},
         {},
         "?Popup:7",
         items},
        {"customers", ConsultaClientes, "?Browse:1", key::MOUSE_RIGHT, "=EstadisticasCli", {}, {}, "?Popup:5"},
        {"customers", ConsultaClientes, "?Browse:1", key::MOUSE_RIGHT, "=ConsultaMovimientoCli", {}, {}, "?Popup:6"},
        {"suppliers", ConsultaProveedores, "?Browse:1", key::MOUSE_RIGHT, "=EstadisticasCli", {}, {}, "?Popup:5"},
        {"suppliers", ConsultaProveedores, "?Browse:1", key::MOUSE_RIGHT, "=ConsultaMovimientoPro", {}, {}, "?Popup:6"},
        {"services",
         ConsultaServicios,
         "?Browse:1",
         key::MOUSE_RIGHT,
         "=EstadisticaProducto",
         {},
         service,
         "?Popup:5",
         {"&Estadisticas", "&Movimiento"}},
        {"services", ConsultaServicios, "?Browse:1", key::MOUSE_RIGHT, "=ConsultaMovProHis", {}, service, "?Popup:6"},
        {"account", ConsultaMovimientoCli, "?Browse:1", key::MOUSE_RIGHT, "=VerdetalleFac", {}, account, "?Popup:5"},
        {"supplier's account",
         ConsultaMovimientoPro,
         "?Browse:1",
         key::MOUSE_RIGHT,
         "=VerdetalleFac",
         {},
         supplierInvoice,
         "?Popup:5"},
        {"document's account", MovimientoDoc, "?Browse:1", key::MOUSE_RIGHT, "=VerdetalleFac", {}, account, "?Popup:5"},
        // One document: the type, the number and the lists step back in turn.
        {"document", Consulta_Factura, "?GLO:TIPTRAN", key::F2, "=SelecTiposTransaccion"},
        {"document", Consulta_Factura, "?GLO:TIPTRAN", key::ESC, ""},
        {"document", Consulta_Factura, "?GLO:TIPTRAN", key::SHIFT_TAB, ""},
        {"document", Consulta_Factura, "?GLO:TIPTRAN", key::UP, ""},
        {"document", Consulta_Factura, "?GLO:NUMREF", key::ESC, "?GLO:TIPTRAN"},
        {"document", Consulta_Factura, "?GLO:NUMREF", key::SHIFT_TAB, "?GLO:TIPTRAN"},
        {"document", Consulta_Factura, "?GLO:NUMREF", key::UP, "?GLO:TIPTRAN"},
        {"document", Consulta_Factura, "?Browse:2", key::ESC, "?Browse:1", found},
        {"document", Consulta_Factura, "?Browse:3", key::ESC, "?Browse:2", found},
        // Commissions: F2 in the code picks the salesperson; the picker's own keys.
        {"commissions", ComisionCobranza, "?VEN:CODVEN", key::F2, "=SeleccVendedoresPro"},
        {"salespersons", SeleccVendedoresPro, "?Browse:1", key::F2, "?GLO:CAMPOINFO"},
        {"salespersons", SeleccVendedoresPro, "?Browse:1", key::ESC, ""},
        {"salespersons", SeleccVendedoresPro, "?Browse:1", key::SHIFT_TAB, ""},
        {"salespersons", SeleccVendedoresPro, "?GLO:CAMPOINFO", key::ESC, "?Browse:1", openSearch},
        {"salespersons", SeleccVendedoresPro, "?GLO:CAMPOINFO", key::UP, "?Browse:1", openSearch},
        {"salespersons", SeleccVendedoresPro, "?GLO:CAMPOINFO", key::DOWN, "?Browse:1", openSearch},
        {"salespersons", SeleccVendedoresPro, "?GLO:CAMPOINFO", key::ENTER, "?Browse:1", openSearch},
        // Consumption: F2 picks the cost centre.
        {"consumption", ConsultaConsumosCC_Br, "?Browse:1", key::F2, "=SelecCC"},
        // Where the tabs and the year steps put the focus.
        {"statistics", EstadisticaProducto, "", 0, "?LOC:ANIO1", tab("?Tab:3"), product("A1")},
        {"statistics", EstadisticaProducto, "", 0, "?Browse:2", tab("?Tab:2"), product("A1")},
        {"statistics", EstadisticaProducto, "", 0, "?Browse:1", pressing("?Anterior"), product("A1")},
        {"yearly summary", EstadisticasResumen, "", 0, "?LOC:ANIO1", tab("?Tab:2")},
        {"yearly summary", EstadisticasResumen, "", 0, "?Browse:1", pressing("?Proximo")},
        {"yearly summary", EstadisticasResumen, "", 0, "?Browse:1", pressing("?Anterior")},
        {"yearly summary", EstadisticasResumen, "", 0, "?LOC:ANIO1",
         [](ScriptDriver& d) {
             // After a range of years is processed the focus returns to the first year, ready for
             // another range, whereas the one-year steps ?Proximo and ?Anterior leave it on the
             // list.
             d.chooseTab("?Tab:2").type("?LOC:ANIO1", "2025").type("?LOC:ANIO2", "2026").accept("?Procesar");
         }},
        {"yearly summary", EstadisticasResumen, "?LOC:ANIO1", key::DOWN, "?LOC:TIPO2:Radio1", tab("?Tab:2")},
        {"yearly summary", EstadisticasResumen, "?LOC:ANIO1", key::ENTER, "?LOC:TIPO2:Radio1", tab("?Tab:2")},
        {"yearly summary", EstadisticasResumen, "?LOC:ANIO2", key::DOWN, "?Procesar", tab("?Tab:2")},
        {"yearly summary", EstadisticasResumen, "?Procesar", key::UP, "?LOC:ANIO2", tab("?Tab:2")},
        {"customer statistics", EstadisticasCli, "", 0, "?LOC:ANIO1", tab("?Tab:2"), account},
        {"customer statistics", EstadisticasCli, "", 0, "?Browse:1", pressing("?Anterior"), account},
        {"customer statistics", EstadisticasCli, "", 0, "?Browse:1", pressing("?Proximo"), account},
        {"customer statistics", EstadisticasCli, "", 0, "?LOC:ANIO1",
         [](ScriptDriver& d) {
             // Same range and same resulting focus as in the yearly summary, but this window shows
             // one party, so the row also needs `account`.
             d.chooseTab("?Tab:2").type("?LOC:ANIO1", "2025").type("?LOC:ANIO2", "2026").accept("?Procesar");
         },
         account},
        {"movements", ConsultaMovProHisTodos, "", 0, "?Browse:1", tab("?Tab:2"), product("A1")},
        {"movements", ConsultaMovProHisFechas, "", 0, "?Browse:1", pressing("?Procesar"), product("A1")},
        {"customers", ConsultaClientesVentas, "", 0, "?Browse:1", tab("?Tab:2")},
        {"account", ConsultaMovimientoCli, "", 0, "?Browse:1",
         [](ScriptDriver& d) { d.chooseTab("?Tab:2").chooseTab("?Tab:1"); }, account},
        {"services", ConsultaServicios, "?Browse:1", key::F1, "?Browse:1"},
        {"salesperson query", ConsultaVendedores, "", 0, "?Browse:1", tab("?Tab:2")},
        {"salesperson query", ConsultaVendedores, "", 0, "?Browse:1",
         [](ScriptDriver& d) { d.chooseTab("?Tab:2").chooseTab("?Tab:1"); }},
        // Enter in a locator moves on to the list; the window stays.
        {"inventory", ConsultaInventario, "?INV:CODPRO:Locator", key::ENTER, "?Browse:1"},
        {"customers", ConsultaClientes, "?PRO:CODIGO:Locator", key::ENTER, "?Browse:1"},
        {"suppliers", ConsultaProveedores, "?PRO:CODIGO:Locator", key::ENTER, "?Browse:1"},
        {"salesperson query", ConsultaVendedores, "?VEN:CODVEN:Locator", key::ENTER, "?Browse:1"},
        // The salesperson's detail only shows: the list's keys pass over it.
        {"salesperson query", ConsultaVendedores, "?Browse:1", key::ENTER, "?Close"},
        {"salesperson query", ConsultaVendedores, "?Browse:1", key::RIGHT, "?Close"},
        {"salesperson query", ConsultaVendedores, "?Close", key::UP, "?Browse:1"},
        {"customer statistics", EstadisticasCli, "?Browse:1", key::ENTER, "?Anterior", {}, account},
    };
    for (const Row& r : rows) {
        // All rows share the same assertions, so this text is what identifies a failing one, for
        // example "sheet: ?OK", the name of the key and "-> ?Ampliar".
        SCOPED_TRACE(std::string(r.window) + ": " + r.field + " " + ui::keyName(r.key) + " -> " + r.to);
        // Has to come before the procedure is called, because the window reads the buffers and
        // globals filled here.
        if (r.setUp) r.setUp();
        // The focus check captures this string by reference; it lives to the end of the iteration,
        // past the call that plays the script.
        const std::string to = r.to;
        ScriptDriver d;
        // Queued ahead of the focus and the key, since the control in `field` may be usable only
        // after these steps, as ?LOC:ANIO1 is after choosing ?Tab:2.
        if (r.before) r.before(d);
        if (*r.field) d.focus(r.field);
        if (r.key) d.press(r.key);
        // The popup must be showing before an item is taken from it, so the inspection is queued
        // between the key and the choice.
        if (r.item)
            d.inspect([&r](const Screen& s) {
                 EXPECT_TRUE(s.shown("?Popup"));
                 if (!r.menu.empty()) {
                     EXPECT_EQ(shownItems(s), r.menu);
                 }
             }).accept(r.item);
        // For "=MuestraFoto" the equals sign is cut off, the script waits for the window
        // MuestraFoto and closes it. The check for an empty string comes first because the first
        // character is read next.
        if (!to.empty() && to[0] == '=')
            d.expectWindow(to.substr(1)).close();
        else if (!to.empty())
            d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
        // Closes the window under test, after any inner one. With an empty `to` nothing is queued,
        // because the row's key itself must have closed the window.
        if (!to.empty()) d.close();
        // The request is a global shared by the windows; zeroing it keeps a value left by the
        // previous row from reaching this one.
        ui::GlobalRequest = 0;
        r.procedure();
        // An expectation and not an assertion, so that one failing row does not keep the remaining
        // rows from running.
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::queries::testing
