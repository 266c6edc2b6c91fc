// The pickers of documents to load into a purchase driven as a user would:
// the lines of the highlighted document, the search by number, the delete of
// a document with its lines (and an order's quantities on order, a held
// invoice's serials), an order's line form and a request's print.
#include <gtest/gtest.h>

#include "core/dictionary/files/observaciones.hpp"
#include "purchases/entry/loading.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

// Seeds one small set of purchase documents for every picker test: two orders, PO1 and PO2, and a
// request, RQ1, all in the same header file and told apart by TIPTRAN. Each test queues a user
// script first and then calls the picker, which plays it; only after that are the messages, the
// globals and the stored records checked.
class Pickers : public PurchaseStation {
protected:
    void SetUp() override {
        PurchaseStation::SetUp();
        GLO.TIPREG = 0;
        // The tests rely on PO1 being the row highlighted when the orders' picker opens, so its
        // number, lines and observations are the ones seen without any search.
        header("PO1", "PED", "000050");
        // A1 is on two lines of the same order, 4 and 1, so a delete that took back just one line
        // per product would show in the stock figures.
        line("PO1", "L1", "A1", "4", "5");
        line("PO1", "L2", "K1", "2", "7");
        line("PO1", "L3", "A1", "1", "5");
        header("PO2", "PED", "000051");
        line("PO2", "L4", "S1", "3", "9");
        header("RQ1", "SOL", "000052");
        put(OBSERVACIONES, [] {
            OBS.CONTROL = "PO1";
            OBS.OBS1 = "Entregar en la mañana";
        });
        for (const char* code : {"A1", "K1"}) {
            fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
            // 10 is more than PO1 orders of either product, 5 of A1 and 2 of K1, so a correct
            // subtraction leaves a remainder that differs from a quantity simply reset to 0.
            INV.CANODC = rt::Value(d("10"));
            ASSERT_EQ(INVENTML.file().put(), 0);
        }
    }
    static void header(const char* control, const char* type, const char* number) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.TIPREG = 0;
            CPD.CODIGO = "S1";
            CPD.NOMBRE = "Droguería Alfa";
            CPD.TIPTRAN = type;
            CPD.NUMREF = number;
            // One fixed total for every document, not worked out from its lines.
            CPD.MONTOTOT = rt::Value(d("33"));
        });
    }
    // Reads the stock record again from the file, so it sees what the picker wrote and not an old
    // buffer. It leaves INV on that product, and the code must exist, since the result of the
    // fetch is not looked at.
    static std::string onOrder(const char* code) {
        fetch(INVENTML, INV.KEYINV01, [&] { INV.CODPRO = code; });
        return INV.CANODC.get().toString();
    }
    // Counts over the whole lines file by control, so lines left behind are found even when their
    // header is gone.
    static int linesOf(const char* control) {
        return count(DETMOVML, [&] { return DET.CONTROL.get() == control; });
    }
    static int headers(const char* control) {
        return count(CPDOCUML, [&] { return CPD.CONTROL.get() == control; });
    }
};

TEST_F(Pickers, AnOrderIsFoundByNumberWithItsLinesAndObservationsAndChosen) {
    ScriptDriver s;
    s.expectWindow("SeleccPedidos")
        .inspect([](const Screen& sc) {
            ASSERT_EQ(sc.control("?BROWSE:1").rows.size(), 2u);  // not the request
            EXPECT_EQ(sc.control("?LIST").rows.size(), 3u);
            EXPECT_EQ(sc.control("?LIST").columns.at(3), "Precio Unit.");
            EXPECT_EQ(sc.value("?OBS:OBS1"), "Entregar en la mañana");
            EXPECT_EQ(sc.control("?ACP:NUMREF:PROMPT").text, "&Buscar Número :");
        })
        .type("?ACP:NUMREF", "000052")  // a request's number
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?BROWSE:1"); })
        .type("?ACP:NUMREF", "000051")
        .press(ui::key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.control("?LIST").rows.size(), 1u);
            EXPECT_EQ(sc.control("?LIST").rows[0].at(0), "S1");
            // PO2 has no observations: the text shown for PO1 must be cleared when the highlight
            // moves, not carried over.
            EXPECT_EQ(sc.value("?OBS:OBS1"), "");
        })
        .focus("?LIST")
        .inspect([](const Screen& sc) { EXPECT_FALSE(sc.control("?SELECT:2").enabled); })
        .focus("?BROWSE:1")
        .accept("?SELECT:2");
    SeleccPedidos();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, "Número del documento no existe");
    EXPECT_EQ(s.messages()[0].title, "Mensaje de advertencia");
    // The choice is handed back as the document's control, PO2, not as the number 000051 that was
    // searched for.
    EXPECT_EQ(BGLO.NUMCON.str(), "PO2");
}

TEST_F(Pickers, DeletingAnOrderTakesItsLinesAndItsQuantitiesOnOrder) {
    ScriptDriver s;
    s.expectWindow("SeleccPedidos").accept("?BUTTON3").answer(rt::BUTTON_YES).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.control("?BROWSE:1").rows.size(), 1u);
    });
    s.accept("?CLOSE");
    SeleccPedidos();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Desea Ud. eliminar la orden de compra nro. 000050");
    // No is the default button, so Enter pressed by habit deletes nothing.
    EXPECT_EQ(s.messages().at(0).defaultButton, rt::BUTTON_NO);
    EXPECT_EQ(onOrder("A1"), "5");  // 10 - 4 - 1
    // K1 is on one line of 2: 10 - 2.
    EXPECT_EQ(onOrder("K1"), "8");
    EXPECT_EQ(linesOf("PO1"), 0);
    EXPECT_EQ(headers("PO1"), 0);
    EXPECT_EQ(count(OBSERVACIONES), 1);  // the observations stay
    // Deleting is not choosing: closing afterwards hands no document back.
    EXPECT_EQ(BGLO.NUMCON.str(), "");
    // The other order keeps its line, so the delete went by control and did not run on into the
    // next document.
    EXPECT_EQ(linesOf("PO2"), 1);
}

TEST_F(Pickers, DeletingAHeldInvoiceTakesItsLinesSerialsAndHeader) {
    header("HE1", "FACxESP", "000070");
    line("HE1", "L9", "S1", "1", "9");
    // The serial is tied to the invoice by its control, which is how the count after the delete
    // looks for it.
    put(DETSERIALES, [] {
        DES.CONTROL = "HE1";
        DES.CODPRO = "S1";
        DES.SERIAL = "X-1";
    });
    ScriptDriver s;
    s.expectWindow("SeleccFacturaEsperaCompras")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?BROWSE:1").rows.at(0).at(0), "Espera sin reserva"); })
        .accept("?BUTTON3")
        .answer(rt::BUTTON_YES)
        .accept("?CLOSE");
    // Closed without a choice, this picker returns an empty control.
    EXPECT_EQ(SeleccFacturaEsperaCompras(), "");
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Desea Ud. eliminar la factura en espera nro. 000070");
    EXPECT_EQ(linesOf("HE1"), 0);
    EXPECT_EQ(count(DETSERIALES, [] { return DES.CONTROL.get() == "HE1"; }), 0);
    EXPECT_EQ(headers("HE1"), 0);
    EXPECT_EQ(onOrder("A1"), "10");  // only an order's lines are on order
}

TEST_F(Pickers, AnOrdersLineIsChangedInItsFormAndNoneIsAdded) {
    ScriptDriver s;
    s.expectWindow("SeleccPedidos")
        .accept("?Insert")
        .answer(rt::BUTTON_OK)  // the form refuses to add
        .expectWindow("SeleccPedidos")
        .choose("?LIST", 2)
        .accept("?Change")
        .expectWindow("Actualiza_Detalle_ODC")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?DET:CODPRO"), "K1");
            EXPECT_EQ(sc.control("?Prompt:DET:CANTIDAD").text, "Cantidad en ODC:");
        })
        .type("?DET:CANTIDAD", "6")
        .accept("?OK")
        .expectWindow("SeleccPedidos")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.control("?LIST").rows.size(), 3u); })
        .accept("?CLOSE");
    SeleccPedidos();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Esta forma no puede ser usada para incluir registros");
    EXPECT_EQ(s.messages().at(0).title, "Solicitud inválida");
    // Neither the refused insert nor the change added a line.
    EXPECT_EQ(linesOf("PO1"), 3);
    // FECHORA carries the line's own key here, L2, clipped of its padding before comparing. Asking
    // for key and quantity together proves that the new 6 replaced the 2 on that very line.
    EXPECT_EQ(count(DETMOVML, [] { return rt::clip(DET.FECHORA.get()) == "L2" && DET.CANTIDAD.get() == d("6"); }), 1);
}

// Ctrl+H in each field of the order's line form brings back what the last
// line saved with it held there.
TEST_F(Pickers, CtrlHInTheOrdersLineFormRecallsTheLastLineSaved) {
    // The values of L2 as saved: K1 was never typed, so the recall covers the whole saved line and
    // not just the keyed fields, and the quantity typed as 6 comes back in its display format.
    const struct {
        const char* field;
        const char* recalled;
    } rows[] = {
        {"?DET:CODPRO", "K1"},
        {"?DET:CANTIDAD", "6.00"},
        {"?DET:DESCRIP1", "Caja grande"},
    };
    // The order of the steps matters: L2 has to be saved first, and then another line opened, for
    // there to be something to recall that differs from what the form shows.
    ScriptDriver s;
    s.expectWindow("SeleccPedidos")
        .choose("?LIST", 2)
        .accept("?Change")
        .type("?DET:CANTIDAD", "6")
        .type("?DET:DESCRIP1", "Caja grande")
        .accept("?OK")
        .expectWindow("SeleccPedidos")
        .choose("?LIST", 1)
        .accept("?Change")
        .expectWindow("Actualiza_Detalle_ODC")
        .inspect([](const Screen& sc) { EXPECT_NE(sc.value("?DET:CODPRO"), "K1"); });
    // The steps run only when the picker is called below, after this loop has ended. Capturing r
    // by reference still holds because it refers to an element of rows, which outlives that call.
    for (const auto& r : rows)
        s.focus(r.field).press(key::ctrl('H')).inspect([&r](const Screen& sc) {
            EXPECT_EQ(sc.value(r.field), r.recalled) << r.field;
        });
    // The recalled values changed the form, so cancelling asks for confirmation; Yes drops them.
    s.accept("?Cancel").answer(rt::BUTTON_YES).expectWindow("SeleccPedidos").accept("?CLOSE");
    SeleccPedidos();
    ASSERT_TRUE(s.ok()) << s.account();
    // Just L2 has the text: recalling it into the first line and cancelling stored nothing there.
    EXPECT_EQ(count(DETMOVML, [] { return rt::clip(DET.DESCRIP1.get()) == "Caja grande"; }), 1);
}

TEST_F(Pickers, ARequestPrintsWithItsSupplierAndControlAndTheCallersComeBack) {
    DCT.SOLICITUD = "SOL.RPT ";
    // Supplier and control are set to values that differ from the request's own, S1 and RQ1, so a
    // print that left its own values behind would be caught below.
    GLO.CODIGO = "S9";
    GLO.CONTROL = "PENDIENTE";
    BGLO.PEDIDOSCLI = "antes";
    ScriptDriver s;
    s.expectWindow("SeleccSolicitudes").accept("?BUTTON4").accept("?CLOSE");
    // False means that no request was chosen; printing one does not count as choosing it.
    EXPECT_FALSE(SeleccSolicitudes());
    ASSERT_TRUE(s.ok()) << s.account();
    // The report name comes from DCT.SOLICITUD without its trailing blank.
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Especiales:SOL.RPT"}));
    EXPECT_EQ(GLO.CODIGO.str(), "S9");
    EXPECT_EQ(GLO.CONTROL.str(), "PENDIENTE");
    EXPECT_EQ(BGLO.PEDIDOSCLI.str(), "antes");  // left by "&Salir": as the caller left it
}

}  // namespace
}  // namespace clinora::purchases
