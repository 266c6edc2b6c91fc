// Price requests and customer orders loaded into a purchase: which lines
// come, at which cost, with which type and state; and the window's side of
// it (the supplier first, the question, a cancelled picker keeping the lines).
#include <gtest/gtest.h>

#include "core/dictionary/files/ampliada.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/entry/loading.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class Loading : public PurchaseStation {
protected:
    void SetUp() override {
        PurchaseStation::SetUp();
        put(AMPLIADA, [] {});  // the file exists
        product("SV", "Flete", "0", "3", "4");
        fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "SV"; });
        INV.TIPINV = 1;
        ASSERT_EQ(INVENTML.file().put(), 0);
        product("G1", "?Generico", "0", "0", "9");
        // A customer's order: A1 (current cost 6), the service SV (average 3), the generic G1,
        // the serial product S1 at no price, and a line of nothing.
        source("ORD", 1, "C9", "PEDxCLI", "000031");
        line("ORD", "ORD1", "A1", "2", "10");
        line("ORD", "ORD2", "SV", "1", "20");
        line("ORD", "ORD3", "G1", "1", "15");
        line("ORD", "ORD4", "S1", "1", "0");
        line("ORD", "ORD5", "A1", "0", "10");
        source("REQ", 0, "S1", "SOL", "000007", "25");
        line("REQ", "REQ1", "S1", "1", "80");
    }
    struct Loaded {
        std::string product, type;
        rt::Decimal cost, total;
        int state;
    };
    static std::vector<Loaded> linesOf(const std::string& control) {
        std::vector<Loaded> out;
        count(DETMOVML, [&] {
            if (DET.CONTROL.get() != control) return false;
            EXPECT_EQ(DET.TIPREG, 0);
            EXPECT_EQ(DET.CODIGO.get(), "S1");
            out.push_back({DET.CODPRO.get(), DET.TIPTRAN.get(), DET.PRECOSUNI.get(), DET.TOTAL.get(), DET.TIPODET});
            return true;
        });
        return out;
    }
};

TEST_F(Loading, ACustomerOrderComesAtTheProductsCostsOrItsOwn) {
    struct Case {
        const char* what;
        bool updateCosts;
        Kind purchase;
        std::vector<Loaded> lines;
        bool serials;
    };
    const Case cases[] = {
        {"costs updated into an invoice",
         true,
         Kind::Invoice,
         {{"A1", "FAC", d("6"), d("12"), 0},   // its current cost
          {"SV", "FAC", d("3"), d("3"), 0},    // a service: its average cost
          {"G1", "FAC", d("15"), d("15"), 0},  // a generic product keeps the order's
          {"S1", "FAC", d("0"), d("0"), 3}},   // no cost: to be priced
         true},
        {"the order's costs into a purchase order",
         false,
         Kind::Order,
         {{"A1", "PED", d("10"), d("20"), 0},
          {"SV", "PED", d("20"), d("20"), 0},
          {"G1", "PED", d("15"), d("15"), 0},
          {"S1", "PED", d("0"), d("0"), 3}},
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string control = "P" + std::to_string(++n);
        LoadOptions o;
        o.updateCosts = c.updateCosts;
        o.purchase = c.purchase;
        o.supplier = "S1";
        LoadResult r;
        ASSERT_EQ(loadDocument(Source::CustomerOrder, "ORD", control, "01", "", "PEDxCLI=000031", o, r), 0);
        EXPECT_EQ(r.lines, 4);  // not the line of nothing
        EXPECT_EQ(r.serials, c.serials);
        const auto got = linesOf(control);
        ASSERT_EQ(got.size(), c.lines.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].product, c.lines[i].product);
            EXPECT_EQ(got[i].type, c.lines[i].type) << got[i].product;
            EXPECT_EQ(got[i].cost, c.lines[i].cost) << got[i].product;
            EXPECT_EQ(got[i].total, c.lines[i].total) << got[i].product;
            EXPECT_EQ(got[i].state, c.lines[i].state) << got[i].product;
        }
    }
    EXPECT_EQ(count(DETMOVML, [] { return DET.CONTROL.get() == "ORD"; }), 5);  // the source is left as it was
}

TEST_F(Loading, APriceRequestWaitsForSerialsOnlyInAReceivingDocument) {
    struct Case {
        Kind purchase;
        const char* type;
        int state;
    };
    int n = 0;
    for (const Case& c :
         {Case{Kind::Invoice, "FAC", 2}, Case{Kind::Order, "PED", 0}, Case{Kind::PriceRequest, "SOL", 0}}) {
        const std::string control = "R" + std::to_string(++n);
        LoadOptions o;
        o.purchase = c.purchase;
        o.supplier = "S1";
        LoadResult r;
        ASSERT_EQ(loadDocument(Source::PriceRequest, "REQ", control, "01", "", "SOL=000007", o, r), 0);
        const auto got = linesOf(control);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].type, c.type);
        EXPECT_EQ(got[0].state, c.state) << c.type;
        EXPECT_EQ(r.serials, c.state == 2);
    }
}

TEST_F(Loading, OrdersAndDeliveryNotesComeWithPricesFromTheNewAverageCost) {
    // A1: 10 in stock at an average of 5; 10 more at 7 make it 6.
    fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
    INV.UTILPRECIO1 = rt::Value(d("25"));
    INV.PRECIO1 = rt::Value(d("99"));
    ASSERT_EQ(INVENTML.file().put(), 0);
    source("PO", 0, "S1", "PED", "000050");
    line("PO", "PO1", "A1", "10", "7");
    source("NE", 0, "S1", "NE", "000060");
    line("NE", "NE1", "A1", "10", "7");
    int n = 0;
    for (Source kind : {Source::Order, Source::DeliveryNote}) {
        const std::string control = "Q" + std::to_string(++n);
        LoadOptions o;
        o.supplier = "S1";
        LoadResult r;
        ASSERT_EQ(loadDocument(kind, kind == Source::Order ? "PO" : "NE", control, "01", "", "PED=000050", o, r), 0);
        std::vector<rt::Decimal> got;
        ASSERT_EQ(count(DETMOVML,
                        [&] {
                            if (DET.CONTROL.get() != control) return false;
                            got = {DET.PRECIO1.get(), DET.UTILPRECIO1.get(), DET.PRECIO2.get(), DET.UTILPRECIO2.get()};
                            return true;
                        }),
                  1);
        // 6 at a margin of 25, not the product's 99; without a margin, the unit cost.
        EXPECT_EQ(got, (std::vector<rt::Decimal>{d("8"), d("25"), d("7"), d("14.29")})) << n;
    }
}

TEST_F(Loading, TheOrderPickerHandsBackTheChosenOrder) {
    source("PO1", 0, "S1", "PED", "000050");
    source("PO2", 0, "S1", "PED", "000051");
    GLO.TIPREG = 0;
    ScriptDriver s;
    s.expectWindow("SeleccPedidos").choose("?BROWSE:1", 2).accept("?SELECT:2");
    SeleccPedidos();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(BGLO.NUMCON.str(), "PO2");  // not the last record the list read
}

// Requests and orders loaded through the purchase order window.
class LoadingWindow : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        GLO.MOVIMIENTO = 2;  // a purchase order: no responsible person, its own counter
        source("REQ", 0, "S1", "SOL", "000007");
        line("REQ", "REQ1", "S1", "1", "80");
        source("ORD", 1, "C9", "PEDxCLI", "000031");
        line("ORD", "ORD1", "A1", "2", "10");
    }
    // S1's header and one line of A1, back in the list.
    static ScriptDriver& header(ScriptDriver& s) { return keyLineToList(openLines(s), "A1", "1", "5"); }
};

TEST_F(LoadingWindow, APriceRequestIsPickedConfirmedAndListedWithItsSource) {
    ScriptDriver s;
    s.expectWindow("Compras_Frm").press(key::F3).answer(rt::BUTTON_OK);  // no supplier yet
    header(s)
        .press(key::F3)
        .expectWindow("SeleccSolicitudes")
        .accept("?SELECT:2")
        .answer(rt::BUTTON_YES)  // "Desea Ud. copiar la solicitud nro. 000007"
        .expectWindow("Compras_Frm")
        .inspect([](const Screen& sc) {
            const auto& list = sc.control("?Browse:1");
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.rows[1].at(0), "S1");
            EXPECT_EQ(list.rows[1].at(8), "SOL=000007");
            EXPECT_EQ(list.columns.at(8), "Documento origen");
        });
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_GE(s.messages().size(), 2u);
    EXPECT_EQ(s.messages()[0].text, "Indique el proveedor, para poder asignar la solicitud de precios.");
    EXPECT_EQ(s.messages()[1].text, "Desea Ud. copiar la solicitud nro. 000007");
    EXPECT_EQ(s.messages()[1].defaultButton, rt::BUTTON_NO);
    EXPECT_EQ(BGLO.NROSNE.str(), "SOL=000007");
}

TEST_F(LoadingWindow, ACancelledPickerOrAnswerKeepsTheKeyedLines) {
    ScriptDriver s;
    header(s)
        .press(key::F6)
        .expectWindow("SeleccPedidosClientes")
        .accept("?CLOSE")
        .expectWindow("Compras_Frm")
        .press(key::F6)
        .expectWindow("SeleccPedidosClientes")
        .accept("?SELECT:2")
        .answer(rt::BUTTON_NO)  // not this order
        .expectWindow("Compras_Frm")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.control("?Browse:1").rows.size(), 1u);
            EXPECT_EQ(sc.focusName(), "?Browse:1");
        });
    leave(s);
    Compras_Frm();
    ASSERT_TRUE(s.ok()) << s.account();
}

// Where the focus goes when nothing is loaded: to the supplier code (a new
// document) after a request whose header is gone, or an order declined
// before the supplier; to the lines after an order declined with the header
// keyed.
TEST_F(LoadingWindow, ALoadThatComesToNothingSendsTheFocusWhereItsSourceSays) {
    source("PO1", 0, "S1", "PED", "000050");
    line("PO1", "PO1-1", "A1", "4", "5");
    // Another station deletes the request while it is on the list.
    const auto gone = [](const Screen&) {
        data::RecordFile& h = CPDOCUML.file();
        data::Record keep(h.buffer().def());
        keep.copyFrom(h.buffer());
        h.buffer().clear();
        CPD.CONTROL = "REQ";
        ASSERT_EQ(h.get(CPD.KEYCPD01), 0);
        ASSERT_EQ(h.erase(), 0);
        h.buffer().copyFrom(keep);
    };
    const struct {
        const char* what;
        bool keyed;  // S1 and a line keyed first
        int key;
        const char* picker;
        std::vector<unsigned> answers;
        const char* focus;
        int lines;
    } rows[] = {
        {"request gone", true, key::F3, "SeleccSolicitudes", {rt::BUTTON_OK}, "?GLO:CODIGO", 0},
        {"order declined, no supplier",
         false,
         key::F4,
         "SeleccPedidos",
         {rt::BUTTON_NO, rt::BUTTON_NO},
         "?GLO:CODIGO",
         0},
        {"order declined, header keyed",
         true,
         key::F4,
         "SeleccPedidos",
         {rt::BUTTON_NO, rt::BUTTON_NO},
         "?Browse:1",
         1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ScriptDriver s;
        if (r.keyed)
            header(s);
        else
            s.expectWindow("Compras_Frm");
        s.press(r.key).expectWindow(r.picker);
        if (r.key == key::F3) s.inspect(gone);
        s.accept("?SELECT:2");
        for (unsigned a : r.answers) s.answer(a);
        s.expectWindow("Compras_Frm").inspect([&r](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), r.focus);
            EXPECT_EQ(count(DETMOVML, [] { return DET.CODPRO.get() == "A1" && DET.CANTIDAD.get() == d("1"); }),
                      r.lines);  // the line keyed
        });
        leave(s);
        Compras_Frm();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(s.messages().size(), r.answers.size() + 1);  // and leaving's question
    }
}

}  // namespace
}  // namespace clinora::purchases
