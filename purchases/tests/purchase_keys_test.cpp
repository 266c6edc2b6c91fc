// The purchase window walked with its keys: each key of the header from a
// document with one line keyed, where the focus goes, and what is left of
// the pending line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "platform/ui/picklist.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

// The document a row starts from: an invoice or an order with one line
// keyed and the focus back in the list, or an eventual supplier chosen.
enum class From { Invoice, Order, Eventual };

// From `field` the key takes the focus to `to` ("" closes the window),
// through the window `opens` (left with its close box) when one is named;
// `lines` of the document's pending line are left.
struct Row {
    From from;
    const char* field;
    int key;
    const char* to;
    int lines;
    const char* opens = nullptr;
};

class PurchaseKeys : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        put(PROCLIML, [] {
            PRO.TIPREG = 0;
            PRO.CODIGO = "EV";
            PRO.NOMBRE = "?Eventual";
        });
    }
    static ScriptDriver& start(ScriptDriver& d, From from) {
        if (from == From::Eventual) return d.type("?GLO:CODIGO", "EV").press(key::TAB);
        GLO.MOVIMIENTO = from == From::Order ? 2 : 1;
        d.type("?GLO:CODIGO", "S1").press(key::TAB);
        if (from == From::Invoice)
            d.type("?CPD:CODRESPCOMP", "V1").press(key::TAB).type("?GLO:NUMCOMPRA", "F-200").press(key::TAB);
        d.type("?GLO:CODALMREC", "01")
            .press(key::TAB)
            .expectWindow("MovimientoCompras_Frm")
            .type("?DET:CODPRO", "A1")
            .press(key::TAB)
            .type("?DET:CANTIDAD", "2")
            .press(key::TAB)
            .type("?DET:PRECOSUNI", "5")
            .press(key::TAB);
        if (from == From::Invoice) d.expectWindow("CambioPrecio").accept("?OK");
        return d.expectWindow("MovimientoCompras_Frm")
            .accept("?OK")
            .expectWindow("MovimientoCompras_Frm")
            .press(key::UP)
            .expectWindow("Compras_Frm");
    }
    static void walk(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key) + " from " + std::to_string(int(r.from)));
            ScriptDriver d;
            start(d, r.from).focus(r.field).press(r.key);
            if (r.opens) d.expectWindow(r.opens).close().expectWindow("Compras_Frm");
            if (*r.to) {
                d.inspect([&r](const Screen& s) {
                     EXPECT_EQ(s.focusName(), r.to);
                     EXPECT_EQ(count(DETMOVML), r.lines);
                 })
                    .accept("?Salir")
                    .answer(rt::BUTTON_YES);
            }
            EXPECT_TRUE(run(d, Compras_Frm));
            EXPECT_EQ(count(DETMOVML), 0);
            GLO.MOVIMIENTO = 1;
        }
    }
};

// Back a field with Esc or Up (the warehouse with Shift+Tab too), on from
// the warehouse with Down as with Enter and Tab; back at the supplier code
// the document starts again, and there Esc or Up closes the window.
TEST_F(PurchaseKeys, TheHeaderWalksBackAndForth) {
    walk({
        {From::Invoice, "?GLO:CODIGO", key::ESC, "", 0},
        {From::Invoice, "?GLO:CODIGO", key::UP, "", 0},
        {From::Invoice, "?CPD:CODRESPCOMP", key::ESC, "?GLO:CODIGO", 0},
        {From::Invoice, "?CPD:CODRESPCOMP", key::UP, "?GLO:CODIGO", 0},
        {From::Invoice, "?CPD:CODRESPCOMP", key::ENTER, "?CPD:CENTROCOSTO", 1},
        {From::Invoice, "?CPD:CENTROCOSTO", key::ESC, "?GLO:CODIGO", 0},
        {From::Invoice, "?CPD:CENTROCOSTO", key::UP, "?GLO:CODIGO", 0},
        {From::Invoice, "?CPD:CENTROCOSTO", key::F2, "?GLO:NUMCOMPRA", 1, "CentrosCosto_Brw"},
        {From::Invoice, "?GLO:NUMCOMPRA", key::ESC, "?CPD:CENTROCOSTO", 1},
        {From::Invoice, "?GLO:NUMCOMPRA", key::UP, "?CPD:CENTROCOSTO", 1},
        {From::Invoice, "?CPD:NROCONTROLCOMPRA", key::ESC, "?GLO:NUMCOMPRA", 1},
        {From::Invoice, "?CPD:NROCONTROLCOMPRA", key::UP, "?GLO:NUMCOMPRA", 1},
        {From::Invoice, "?GLO:CODALMREC", key::ESC, "?GLO:NUMCOMPRA", 1},
        {From::Invoice, "?GLO:CODALMREC", key::UP, "?GLO:NUMCOMPRA", 1},
        {From::Invoice, "?GLO:CODALMREC", key::SHIFT_TAB, "?GLO:NUMCOMPRA", 1},
        {From::Invoice, "?GLO:CODALMREC", key::DOWN, "?Browse:1", 1},
        {From::Invoice, "?GLO:CODALMREC", key::ENTER, "?Browse:1", 1},
        {From::Invoice, "?GLO:CODALMREC", key::TAB, "?Browse:1", 1},
        {From::Invoice, "?GLO:CODALMREC", key::F2, "?GLO:CODALMREC", 1, "SelectDepostioCompra"},
        // An order's number is its counter: back from the warehouse is the
        // supplier code, and from the fiscal number the cost centre.
        {From::Order, "?GLO:CODALMREC", key::ESC, "?GLO:CODIGO", 0},
        {From::Order, "?GLO:CODALMREC", key::UP, "?GLO:CODIGO", 0},
        {From::Order, "?GLO:CODALMREC", key::SHIFT_TAB, "?GLO:CODIGO", 0},
        {From::Order, "?GLO:CODALMREC", key::DOWN, "?Browse:1", 1},
        {From::Order, "?CPD:NROCONTROLCOMPRA", key::ESC, "?CPD:CENTROCOSTO", 1},
        {From::Order, "?CPD:NROCONTROLCOMPRA", key::UP, "?CPD:CENTROCOSTO", 1},
        {From::Eventual, "?CPD:NOMBRE:Entry", key::UP, "?GLO:CODIGO", 0},
        {From::Eventual, "?CPD:NOMBRE:Entry", key::ESC, "?GLO:CODIGO", 0},
        {From::Eventual, "?CPD:RIF", key::UP, "?CPD:NOMBRE:Entry", 0},
        {From::Eventual, "?CPD:DIRECCION", key::ESC, "?CPD:RIF", 0},
    });
}

// F2 in the cost centre opens the shared list of centres, with its
// maintenance, as the stock movements and the bank lines do.
TEST_F(PurchaseKeys, TheCostCentreIsLookedUpInTheSharedListWithItsButtons) {
    ScriptDriver d;
    start(d, From::Invoice)
        .focus("?CPD:CENTROCOSTO")
        .press(key::F2)
        .expectWindow("CentrosCosto_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.state().props.title, "Centros de costo para consumos internos");
            for (const char* button : {"?Select", "?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(s.shown(button)) << button;
        })
        .close()
        .expectWindow("Compras_Frm")
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    EXPECT_TRUE(run(d, Compras_Frm));
}

// The keys that open another window: where the focus is when it is left
// with its close box, and what is left of the line.
TEST_F(PurchaseKeys, TheKeysOpenTheirWindowsAndComeBack) {
    walk({
        {From::Invoice, "?GLO:CODIGO", key::F2, "?GLO:CODIGO", 0, "SelecProveedores"},
        {From::Invoice, "?GLO:CODIGO", key::INSERT, "?GLO:CODIGO", 0, "Proveedores_Frm"},
        {From::Invoice, "?GLO:CODIGO", key::F7, "?GLO:CODIGO", 0, "ResumenDiario"},
        {From::Invoice, "?GLO:CODIGO", key::F8, "?GLO:CODIGO", 0, "ResumenMes"},
        {From::Invoice, "?CPD:CODRESPCOMP", key::F2, "?CPD:CODRESPCOMP", 1, "SeleccResponsable"},
        {From::Invoice, "?Browse:1", key::ESC, "?Browse:1", 1, "TotalCompras"},
        {From::Invoice, "?Browse:1", key::SHIFT_TAB, "?Browse:1", 1, "TotalCompras"},
        {From::Invoice, "?Browse:1", key::ENTER, "?Browse:1", 1, "MovimientoCompras_Frm"},
    });
}

// The loads and the balance answer from every field of the header as from
// the list; left without a choice, the focus is on the lines.
TEST_F(PurchaseKeys, TheLoadsAndTheBalanceAnswerFromEveryField) {
    const std::pair<int, const char*> keys[] = {
        {key::F3, "SeleccSolicitudes"},     {key::F4, "SeleccPedidos"}, {key::F5, "SeleccNotaEntrega"},
        {key::F6, "SeleccPedidosClientes"}, {key::F9, "Saldos"},        {key::F10, "SeleccFacturaEsperaCompras"}};
    std::vector<Row> rows;
    for (const char* field : {"?CPD:CODRESPCOMP", "?CPD:CENTROCOSTO", "?GLO:NUMCOMPRA", "?CPD:NROCONTROLCOMPRA",
                              "?GLO:CODALMREC", "?Browse:1"})
        for (const auto& [k, opens] : keys) rows.push_back({From::Invoice, field, k, "?Browse:1", 1, opens});
    walk(rows);
}

// Ctrl+' in the next document: each field the purchase windows keep a
// history of takes back what it held in the document stored last; any other
// field keeps what it shows.
// "&Buscar:" locates the lines on their stamp: a text past every stamp
// goes to the last line; a character typed on the list goes into the entry
// and, taken, to the first line at or after it.
TEST_F(PurchaseKeys, TheSearchEntryLocatesTheLines) {
    ScriptDriver d;
    start(d, From::Order)
        .accept("?Insert")
        .expectWindow("MovimientoCompras_Frm")
        .type("?DET:CODPRO", "A1")
        .press(key::TAB)
        .type("?DET:CANTIDAD", "3")
        .press(key::TAB)
        .type("?DET:PRECOSUNI", "5")
        .press(key::TAB)
        .accept("?OK")
        .expectWindow("MovimientoCompras_Frm")
        .press(key::UP)
        .expectWindow("Compras_Frm")
        .choose("?Browse:1", 1)
        .type("?Locator", "9")
        .accept("?Locator")
        .inspect([](const Screen& s) {
            ASSERT_EQ(s.control("?Browse:1").rows.size(), 2u);
            EXPECT_EQ(s.control("?Browse:1").selected, 2);
        })
        .focus("?Browse:1")
        .press('0')
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?Locator");
            EXPECT_EQ(s.value("?Locator"), "0");
        })
        .accept("?Locator")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 1); })
        .accept("?Salir")
        .answer(rt::BUTTON_YES);
    EXPECT_TRUE(run(d, Compras_Frm));
    GLO.MOVIMIENTO = 1;
}

TEST_F(PurchaseKeys, TheHistoryKeyBringsBackTheLastStoredDocumentsFields) {
    DCT.CONESPECIAL = 0;
    GLO.FECPRODES = rt::date(3, 1, 2026);
    GLO.FECPROHAS = rt::date(3, 31, 2026);
    const struct {
        const char* window;
        const char* field;
        const char* stored;           // null: the field keeps no history
        const char* typed = nullptr;  // then typed, as the document goes on
    } rows[] = {
        {"Compras_Frm", "?CPD:NOMBRE:Entry", "Juan Pérez"},
        {"Compras_Frm", "?CPD:RIF", "V-9"},
        {"Compras_Frm", "?CPD:DIRECCION", "Calle 9"},
        {"Compras_Frm", "?CPD:CODRESPCOMP", "V1"},
        {"Compras_Frm", "?CPD:CENTROCOSTO", "Sede"},
        {"Compras_Frm", "?CPD:NROCONTROLCOMPRA", "00-77"},
        {"Compras_Frm", "?GLO:NUMCOMPRA", nullptr},
        {"MovimientoCompras_Frm", "?DET:CODPRO", "A1"},
        {"MovimientoCompras_Frm", "?DET:CODFABRICANTE", "MK-1"},  // the line's, not the product's
        {"MovimientoCompras_Frm", "?DET:CANTIDAD", "2.000", "3"},
        {"MovimientoCompras_Frm", "?DET:PRECOSUNI", "5.00"},
        {"TotalCompras", "?GLO:CANCOPIAS", nullptr},
        {"TotalCompras", "?CPD:BASEIMPONIBLEIVA", "10.00"},
        {"TotalCompras", "?CPD:MONTOPAG", "11.60"},
    };
    ScriptDriver d;
    // The eventual supplier's invoice F-200 of two units at 5, three copies.
    const std::pair<const char*, const char*> header[] = {
        {"?GLO:CODIGO", "EV"},         {"?CPD:NOMBRE:Entry", "Juan Pérez"}, {"?CPD:RIF", "V-9"},
        {"?CPD:DIRECCION", "Calle 9"}, {"?CPD:CODRESPCOMP", "V1"},          {"?CPD:CENTROCOSTO", "Sede"},
        {"?GLO:NUMCOMPRA", "F-200"},   {"?CPD:NROCONTROLCOMPRA", "00-77"},  {"?GLO:CODALMREC", "01"}};
    for (const auto& [field, text] : header) d.type(field, text).press(key::TAB);
    // The cost left, its price change and the line accepted, then on to the totals.
    const auto storeLine = [&d] { costToTotals(d); };
    keyProduct(d.expectWindow("MovimientoCompras_Frm"), "A1", "Aspirina")
        .type("?DET:CODFABRICANTE", "MK-1")
        .type("?DET:CANTIDAD", "2")
        .press(key::TAB)
        .type("?DET:PRECOSUNI", "5");
    storeLine();
    // The product's maker code changed meanwhile: the line taken next brings this one.
    d.type("?GLO:CANCOPIAS", "3").accept("?OK").expectWindow("Compras_Frm").inspect([](const Screen&) {
        fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
        INV.CODFABRICANTE = "MK-2";
        EXPECT_EQ(INVENTML.file().put(), 0);
    });
    // The next one: each field, the key, what it holds then.
    const auto recall = [&](const char* window) {
        for (const auto& r : rows) {
            if (std::string(r.window) != window) continue;
            auto shown = std::make_shared<std::string>();
            d.focus(r.field)
                .inspect([&r, shown](const Screen& s) { *shown = s.value(r.field); })
                .press(key::CTRL_QUOTE)
                .inspect([&r, shown](const Screen& s) {
                    EXPECT_EQ(s.value(r.field), r.stored ? r.stored : *shown) << r.window << " " << r.field;
                });
            if (r.typed) d.type(r.field, r.typed);
        }
    };
    d.type("?GLO:CODIGO", "EV").press(key::TAB);
    recall("Compras_Frm");
    d.type("?GLO:NUMCOMPRA", "F-201").press(key::TAB).type("?GLO:CODALMREC", "01").press(key::TAB);
    d.expectWindow("MovimientoCompras_Frm");
    recall("MovimientoCompras_Frm");  // the code taken back, then three units at the cost taken back
    storeLine();
    recall("TotalCompras");
    // Back from the amount paid (forwards it offers its detail), and out unstored.
    d.press(key::UP).accept("?Cancel").expectWindow("Compras_Frm").accept("?Salir").answer(rt::BUTTON_YES);
    EXPECT_TRUE(run(d, Compras_Frm));
    EXPECT_EQ(count(CPDOCUML, [] { return CPD.TIPTRAN.get() == "FAC"; }), 1);
}

// "Responsables": Esc and Shift+Tab on the list leave it as "&Salir" does;
// F2 or "Buscar" open the name search, whose Enter narrows the list to the
// names matching the text and orders it by name, and whose Esc, Up and Down
// keep the list as it was. The choice is the code and the whole range; the
// list opens with no search text, whatever an earlier search left.
TEST_F(PurchaseKeys, TheResponsibleListSearchesByNameAndLeavesWithItsKeys) {
    put(VENDEDORES, [] {
        VEN.CODVEN = "V2";
        VEN.NOMBRE = "Mariana Ruiz";
    });
    put(VENDEDORES, [] {
        VEN.CODVEN = "V3";
        VEN.NOMBRE = "Ana Pérez";
    });
    using Codes = std::vector<std::string>;
    auto codes = [](const Codes& expected) {
        return [expected](const Screen& sc) {
            Codes got;
            for (const auto& row : sc.control("?Browse:1").rows) got.push_back(row.at(0));
            EXPECT_EQ(got, expected);
            EXPECT_EQ(sc.focusName(), "?Browse:1");
            EXPECT_FALSE(sc.control("?GLO:CAMPOINFO").visible);
        };
    };
    auto pick = [] {
        return ui::Pick([] {
            SeleccResponsable();
            return ui::GlobalResponse;
        });
    };
    for (const int k : {key::ESC, key::SHIFT_TAB}) {
        SCOPED_TRACE(ui::keyName(k));
        GLO.CODVENDES = "V9";
        GLO.CAMPOINFO = "Mar";  // an earlier search's
        ScriptDriver s;
        s.inspect([](const Screen& sc) {
             EXPECT_EQ(sc.state().props.title, "Responsables");
             EXPECT_EQ(sc.control("?Browse:1").columns, (Codes{"Código", "Descripción"}));
         })
            .focus("?Browse:1")
            .press(k);
        EXPECT_EQ(pick(), int(ui::RequestCancelled));
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(GLO.CODVENDES.str(), "");
        EXPECT_EQ(GLO.CODVENHAS.str(), "ZZZZZZZZZZZ");
        EXPECT_EQ(GLO.CAMPOINFO.str(), "");
    }
    for (const int k : {key::ESC, key::UP, key::DOWN}) {
        SCOPED_TRACE(ui::keyName(k));
        ScriptDriver s;
        s.focus("?Browse:1")
            .press(key::F2)
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:CAMPOINFO"); })
            .type("?GLO:CAMPOINFO", "ana")
            .press(k)
            .inspect(codes({"V1", "V2", "V3"}))
            .accept("?Close");
        pick();
        ASSERT_TRUE(s.ok()) << s.account();
    }
    ScriptDriver s;
    s.accept("?Buscar")
        .type("?GLO:CAMPOINFO", "")
        .press(key::ENTER)
        .inspect(codes({"V3", "V1", "V2"}))  // Ana, Luis, Mariana
        .accept("?Buscar")
        .type("?GLO:CAMPOINFO", "ANA")
        .press(key::ENTER)
        .inspect(codes({"V3"}))
        .focus("?Browse:1")
        .press(key::F2)
        .type("?GLO:CAMPOINFO", "*ana")
        .press(key::ENTER)
        .inspect(codes({"V3", "V2"}))
        .choose("?Browse:1", 2)
        .accept("?Select");
    EXPECT_EQ(pick(), int(ui::RequestCompleted));
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(GLO.CODVENDES.str(), "V2");
    EXPECT_EQ(GLO.CODVENHAS.str(), "V2");
    EXPECT_EQ(VEN.NOMBRE.get(), "Mariana Ruiz");
}

// A character typed in either pick list moves it to the first code that
// begins with it.
TEST_F(PurchaseKeys, ACharacterTypedInAPickListFindsTheFirstCodeItBegins) {
    for (auto [code, name] : {std::pair{"15", "Quince"}, {"20", "Veinte"}, {"22", "Veintidós"}})
        put(ALMACEN, [code = code, name = name] {
            ALM.CODIGO = code;
            ALM.NOMBRE = name;
        });
    for (auto [code, name] : {std::pair{"A1", "Ana"}, {"M1", "Mario"}, {"M2", "Marta"}})
        put(VENDEDORES, [code = code, name = name] {
            VEN.CODVEN = code;
            VEN.NOMBRE = name;
        });
    const struct {
        void (*list)();
        const char* control;
        int key;
        const char* code;
    } rows[] = {
        {SelectDepostioCompra, "?List", '2', "20"},
        {SelectDepostioCompra, "?List", '1', "15"},
        {SeleccResponsable, "?Browse:1", 'M' | key::SHIFT, "M1"},
        {SeleccResponsable, "?Browse:1", 'V' | key::SHIFT, "V1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.control) + " " + ui::keyName(r.key));
        ScriptDriver s;
        s.focus(r.control)
            .press(r.key)
            .inspect([&r](const Screen& sc) {
                const auto& list = sc.control(r.control);
                ASSERT_GE(list.selected, 1);
                EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0), r.code);
            })
            .accept("?Close");
        ui::Pick([&r] {
            r.list();
            return ui::GlobalResponse;
        });
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

// "Selección almacen": the chosen warehouse's code cut to the two
// characters of the field; left without a choice, none.
TEST_F(PurchaseKeys, TheWarehouseListLeavesItsCodeCutToTwoOrNone) {
    put(ALMACEN, [] {
        ALM.CODIGO = "015";
        ALM.NOMBRE = "Depósito largo";
    });
    auto pick = [] {
        return ui::Pick([] {
            SelectDepostioCompra();
            return ui::GlobalResponse;
        });
    };
    {
        GLO.CODALMREC = "02";
        ScriptDriver s;
        s.inspect([](const Screen& sc) {
             EXPECT_EQ(sc.state().props.title, "Selección almacen");
             EXPECT_EQ(sc.control("?List").columns, (std::vector<std::string>{"Código", "Descripción"}));
         }).accept("?Close");
        EXPECT_EQ(pick(), int(ui::RequestCancelled));
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(GLO.CODALMREC.str(), "");
    }
    ScriptDriver s;
    s.choose("?List", 2).accept("?Select");  // after 01
    EXPECT_EQ(pick(), int(ui::RequestCompleted));
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(GLO.CODALMREC.str(), "01");
    EXPECT_EQ(ALM.NOMBRE.get(), "Depósito largo");
}

// "Totalizar compra" on an invoice of 100 at 16 % of a special taxpayer's
// supplier: Up and Esc step back as Shift+Tab; Down goes on as Tab from the
// discount and the surcharge, as Enter from the amounts and dates; back
// from the discount the window closes without storing, from the VAT
// withheld to the discount, from the registration date to "Pago".
class TotalsKeys : public PurchaseWindowStation {
protected:
    static void walk(const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
            GLO.CODIGO = "S1";
            DCT.CONESPECIAL = 1;
            CPDOCUML.buffer().clear();
            LineTotals t;
            t.gross = d("100");
            t.taxGeneral = d("16");
            t.baseGeneral = d("100");
            completeHeader(CPD, t);
            BGLO.TOTALBASEIMPONIBEDET = d("100");
            BGLO.GRABO = 7;
            ScriptDriver s;
            s.expectWindow("TotalCompras").focus(r.field).press(r.key);
            if (r.opens) s.expectWindow(r.opens).close().expectWindow("TotalCompras");
            if (*r.to) s.inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.to); }).close();
            EXPECT_TRUE(run(s, TotalCompras));
            EXPECT_EQ(BGLO.GRABO, *r.to ? 7 : 0);  // backing out says nothing was stored
            EXPECT_EQ(count(CPDOCUML), 0);
            DCT.CONESPECIAL = 0;
        }
    }
};

TEST_F(TotalsKeys, TheFieldsStepBackAndOn) {
    const From x = From::Invoice;  // unused by this window
    walk({
        {x, "?LOC:MONTODES", key::ESC, "", 0},
        {x, "?LOC:MONTODES", key::UP, "", 0},
        {x, "?LOC:MONTODES", key::SHIFT_TAB, "", 0},
        {x, "?LOC:MONTODES", key::DOWN, "?LOC:MONTOFLETE", 0},
        {x, "?LOC:MONTOFLETE", key::UP, "?LOC:MONTODES", 0},
        {x, "?LOC:MONTOFLETE", key::DOWN, "?CPD:BASEIMPONIBLEIVA", 0},
        {x, "?CPD:BASEIMPONIBLEIVA", key::ESC, "?LOC:MONTOFLETE", 0},
        {x, "?CPD:BASEIMPONIBLEIVA", key::DOWN, "?CPD:BASEIMPONIBLER", 0},
        {x, "?LOC:MONTORETSOBREIMP", key::UP, "?LOC:MONTODES", 0},
        {x, "?LOC:MONTORETSOBREIMP", key::ESC, "?LOC:MONTODES", 0},
        {x, "?CPD:MONTOPAG", key::UP, "?LOC:TOTALMONTORET_ISLR", 0},
        {x, "?CPD:MONTOPAG", key::ESC, "?LOC:TOTALMONTORET_ISLR", 0},
        {x, "?CPD:MONTOPAG", key::SHIFT_TAB, "?LOC:TOTALMONTORET_ISLR", 0},
        {x, "?CPD:MONTOPAG", key::DOWN, "?CPD:MONTOPAG", 0, "DetallePagoCompras"},
        {x, "?CPD:FECEMIS", key::UP, "?CPD:MONTOPAG", 0},
        {x, "?CPD:FECEMIS", key::ESC, "?CPD:MONTOPAG", 0},
        {x, "?CPD:OPERACIONES", key::F2, "?CPD:OPERACIONES", 0, "Tipos_Operaciones"},
        {x, "?LOC:CODRET_ISLR", key::F2, "?LOC:CODRET_ISLR", 0, "SeleccConceptosRet"},
    });
}

// On a receipt of delivery notes, backing out of the registration date
// closes the window without storing, as backing out of the discount does.
TEST_F(TotalsKeys, BackFromTheDateOfAReceiptCloses) {
    GLO.TIPCOMPRA = 1;
    const From x = From::Invoice;  // unused by this window
    walk({
        {x, "?CPD:FECEMIS", key::UP, "", 0},
        {x, "?CPD:FECEMIS", key::ESC, "", 0},
        {x, "?CPD:FECEMIS", key::SHIFT_TAB, "", 0},
    });
    GLO.TIPCOMPRA = 0;
}

}  // namespace
}  // namespace clinora::purchases
