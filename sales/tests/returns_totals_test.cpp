// The invoice-return totals window: the global discount as an amount or a
// percentage, its refusals, and the split of a paid invoice's return.
#include <gtest/gtest.h>

#include <functional>

#include "sales/keying/pending.hpp"
#include "sales/tests/returns_fixture.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::returns::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class ReturnTotalsWindow : public ReturnStation {
protected:
    void SetUp() override {
        ReturnStation::SetUp();
        ASSERT_TRUE(party(1, "C1"));
        PRO.PORMAXDESGLO = rt::Value(d("20"));
        ASSERT_EQ(PROCLIML.file().put(), 0);
        DCT.ACTDESCTOGLOBAL = 1;
        DCT.USACAJA = 0;
        GLO.COPIAS = 0;
        GLO.FECPRODES = rt::today() - 30;
        GLO.FECPROHAS = rt::today() + 30;
    }
    void prepared(const char* paid = "0") {
        source("INV1", 1, "C1", "FAC", paid);
        pending("RET1", "INV1");
        const PendingTotals t = pendingTotals();
        prepareHeader(CPD, t, t.tax);
    }
};

// The copies' tip keeps its two lines, joined as every tip's are.
TEST_F(ReturnTotalsWindow, TheCopiesTipShowsItsTwoLines) {
    prepared();
    ScriptDriver s;
    s.expectWindow("TotalDev_ComprasVentas")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.control("?GLO:CANCOPIAS").tip, "Indique la cantidad de copias|ó 0 para no imprimir.");
        })
        .accept("?Cancel");
    TotalDev_ComprasVentas();
    ASSERT_TRUE(s.ok()) << s.account();
}

TEST_F(ReturnTotalsWindow, TheGlobalDiscountIsAnAmountOrAPercentageWithinTheCustomersLimit) {
    struct Case {
        const char* typed;
        const char* discount;
        const char* total;
        const char* refusal;
    };
    const Case cases[] = {
        {"10%", "45.00", "433.80", ""},
        {"%10", "45.00", "433.80", ""},
        {"10", "10.00", "471.29", ""},
        {"30%", "0.00", "482.00",
         "% Descuento no puede ser mayor al asignado al cliente.|El descuento máximo otorgado es de 20.00%"},
        {"500", "0.00", "482.00", "Descuento no puede ser mayor al monto de la transacción."},
    };
    for (const Case& c : cases) {
        prepared();
        ScriptDriver s;
        s.expectWindow("TotalDev_ComprasVentas").type("?LOC:MONTODES", c.typed).press(key::TAB);
        if (*c.refusal) s.answer(rt::BUTTON_OK);
        s.inspect([&](const Screen& sc) {
             EXPECT_EQ(sc.value("?LOC:MONTODES"), c.discount) << c.typed;
             EXPECT_EQ(sc.value("?CPD:MONTOTOT"), c.total) << c.typed;
             EXPECT_EQ(sc.value("?CPD:MONTOSAL"), c.total) << c.typed;  // unpaid: all of it is a note
         }).accept("?Cancel");
        TotalDev_ComprasVentas();
        ASSERT_TRUE(s.ok()) << c.typed << s.account();
        if (*c.refusal) {
            EXPECT_EQ(s.messages().at(0).text, c.refusal);
        }
        EXPECT_EQ(SGLO.GRABO, 0);
        dropPending();
        keying::dropLines("INV1");
        CPDALIAS.access().Open();
        CPDALIAS.buffer().clear();
        ACP.CONTROL = "INV1";
        ASSERT_EQ(CPDALIAS.file().get(ACP.KEYCPD01), 0);
        ASSERT_EQ(CPDALIAS.file().erase(), 0);
        CPDALIAS.access().Close();
    }
}

// What comes back at the reduced rate shows its own base and tax, counts in
// the total, and a global discount takes its share of it too.
TEST_F(ReturnTotalsWindow, TheReducedRateOfWhatComesBackCountsInTheTotalAndTheDiscount) {
    writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=25\n");
    GLO.RUTAPROG = program;
    GLO.IDIMPUESTO = "IVA";
    invoiceHeader("INV8", "000048", d("100"), d("108"));
    sourceLine("INV8", "0001", "P1", "1", "100", "8");
    pending("RET8", "INV8");
    const PendingTotals t = pendingTotals();
    prepareHeader(CPD, t, t.tax);
    ScriptDriver s;
    s.expectWindow("TotalDev_ComprasVentas")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:BASEIMPONIBLEIVA"), "0.00");
            EXPECT_EQ(sc.control("?Prompt:CPD:MONTOIMPR").text, "IVA 8.00 %:");
            EXPECT_EQ(sc.value("?CPD:BASEIMPONIBLER"), "100.00");
            EXPECT_EQ(sc.value("?CPD:MONTOIMPR"), "8.00");
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "108.00");
        })
        .type("?LOC:MONTODES", "10%")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:BASEIMPONIBLER"), "90.00");
            EXPECT_EQ(sc.value("?CPD:MONTOIMPR"), "7.20");
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "97.20");
        })
        .accept("?Cancel");
    TotalDev_ComprasVentas();
    ASSERT_TRUE(s.ok()) << s.account();
}

TEST_F(ReturnTotalsWindow, AFullyPaidInvoiceRefundsPartAndKeepsTheRestAsAnAdvance) {
    prepared("482");
    DCT.ACTDESCTOGLOBAL = 0;
    ScriptDriver s;
    s.expectWindow("TotalDev_ComprasVentas")
        .inspect([](const Screen& sc) { EXPECT_FALSE(sc.control("?CPD:MONTOSAL").visible); })
        .type("?CPD:MONTOPAG", "100")
        .press(key::TAB)
        .expectWindow("DetallePago")
        .close()
        .press(key::TAB)  // the refund stays as typed, in cash
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:TOTALMONTOPAGOANTICIPADO"), "382.00"); })
        .type("?CPD:CODDEV", "MAL")
        .press(key::TAB)
        .accept("?Accept");
    TotalDev_ComprasVentas();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(SGLO.GRABO, 1);
    ASSERT_TRUE(document("N/CxP/A", ""));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("382"));
    ASSERT_TRUE(party(1, "C1"));
    EXPECT_EQ(PRO.ANTICIPOS.get(), d("382"));
}

// The refund the window shows as "Monto a devolver por Caja" leaves the
// cash box as cash, whether the user detailed it or took it as proposed:
// the stored return, its cash and the box's entry all say the same amount.
TEST_F(ReturnTotalsWindow, TheRefundShownIsTheCashThatLeavesTheBox) {
    using Steps = std::function<void(ScriptDriver&)>;
    const struct {
        const char* how;
        Steps refund;
        const char* amount;
    } cases[] = {
        {"as proposed", [](ScriptDriver&) {}, "482"},
        {"typed and detailed",
         [](ScriptDriver& s) {
             s.type("?CPD:MONTOPAG", "100").press(key::TAB).expectWindow("DetallePago").accept("?ACEPTAR");
         },
         "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        prepared("482");
        DCT.ACTDESCTOGLOBAL = 0;
        DCT.USACAJA = 1;  // the station keeps a cash box
        ScriptDriver s;
        s.expectWindow("TotalDev_ComprasVentas").inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOPAG"), "482.00");
        });
        c.refund(s);
        s.expectWindow("TotalDev_ComprasVentas").type("?CPD:CODDEV", "MAL").press(key::TAB).accept("?Accept");
        TotalDev_ComprasVentas();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_TRUE(header("RET1"));
        EXPECT_EQ(CPD.MONTOPAGF.get(), d(c.amount));
        EXPECT_EQ(CPD.MONTOEFE.get(), d(c.amount));
        data::RecordFile& box = CAJAM.file();
        const bool opened = !box.isOpen();
        ASSERT_TRUE(!opened || box.openOrCreate() == 0);
        box.set();
        ASSERT_EQ(box.next(), 0);
        EXPECT_EQ(CAM.MONTOCOBRADO.get(), -d(c.amount));
        EXPECT_NE(box.next(), 0) << "one entry";
        if (opened) box.close();
        // The next case starts from the same invoice.
        dropPending();
        for (const FileHandle* h : {&CPDOCUML, &CAJAM, &CAJAH}) {
            data::RecordFile& f = h->file();
            const bool closed = !f.isOpen();
            if (closed && f.openOrCreate() != 0) continue;
            f.set();
            while (f.next() == 0) {
                EXPECT_EQ(f.erase(), 0);
            }
            if (closed) f.close();
        }
        keying::dropLines("INV1");
    }
}

// Each back key of a partly paid invoice's return, in the sales window and
// in the purchase one: out of the window unsaved from the discount and the
// refund, from the tax back to the discount (out when there is no global
// discount), from the note and the advance out with Esc and Shift+Tab but
// up a field with Up, from the date back to the return type; F2 in the type
// opens its list.
TEST_F(ReturnTotalsWindow, EveryBackKeyOfTheInvoiceReturnLeavesOrStepsBack) {
    const struct {
        const char* from;
        int key;
        const char* to;  // empty: the window left unsaved; "=Procedure": that list opens
        int globalDiscount = 1;
        bool purchase = false;  // the purchase invoice's return window
    } rows[] = {
        {"?LOC:MONTODES", key::UP, ""},
        {"?LOC:MONTODES", key::ESC, ""},
        {"?LOC:MONTODES", key::SHIFT_TAB, ""},
        {"?LOC:MONTOIMP", key::UP, "?LOC:MONTODES"},
        {"?LOC:MONTOIMP", key::ESC, "?LOC:MONTODES"},
        {"?LOC:MONTOIMP", key::SHIFT_TAB, "?LOC:MONTODES"},
        {"?LOC:MONTOIMP", key::UP, "", 0},
        {"?LOC:MONTOIMP", key::SHIFT_TAB, "", 0},
        {"?LOC:MONTOIMP", key::ESC, "", 0},
        {"?CPD:MONTOPAG", key::UP, ""},
        {"?CPD:MONTOPAG", key::ESC, ""},
        {"?CPD:MONTOPAG", key::SHIFT_TAB, ""},
        {"?CPD:MONTOSAL", key::ESC, ""},
        {"?CPD:MONTOSAL", key::SHIFT_TAB, ""},
        {"?CPD:MONTOSAL", key::UP, "?CPD:MONTOPAG"},
        {"?LOC:TOTALMONTOPAGOANTICIPADO", key::ESC, ""},
        {"?LOC:TOTALMONTOPAGOANTICIPADO", key::SHIFT_TAB, ""},
        {"?LOC:TOTALMONTOPAGOANTICIPADO", key::UP, "?CPD:MONTOSAL"},
        {"?CPD:CODDEV", key::F2, "=TiposDevolucion_Brw"},
        {"?CPD:FECEMIS", key::UP, "?CPD:CODDEV"},
        {"?CPD:FECEMIS", key::ESC, "?CPD:CODDEV"},
        {"?CPD:FECEMIS", key::SHIFT_TAB, "?CPD:CODDEV"},
        {"?CPD:FECEMIS", 0, "=TiposDevolucion_Brw"},  // reached with no type yet
        {"?CPD:MONTOPAG", key::SHIFT_TAB, "", 1, true},
        {"?CPD:MONTOPAG", key::UP, "", 1, true},
        {"?CPD:MONTOPAG", key::ESC, "", 1, true},
        {"?CPD:MONTOSAL", key::ESC, "", 1, true},
        {"?CPD:MONTOSAL", key::UP, "?CPD:MONTOPAG", 1, true},
        {"?LOC:TOTALMONTOPAGOANTICIPADO", key::SHIFT_TAB, "", 1, true},
        {"?LOC:TOTALMONTOPAGOANTICIPADO", key::UP, "?CPD:MONTOSAL", 1, true},
        {"?CPD:CODDEV", key::F2, "=TiposDevolucion_Brw", 1, true},
        {"?CPD:FECEMIS", key::UP, "?CPD:CODDEV", 1, true},
        {"?CPD:FECEMIS", 0, "=TiposDevolucion_Brw", 1, true},
    };
    prepared("100");
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key) + " discount " + std::to_string(r.globalDiscount) +
                     (r.purchase ? " purchase" : ""));
        DCT.ACTDESCTOGLOBAL = r.globalDiscount;
        GLO.CONTROL = "RET1";
        prepareHeader(CPD, pendingTotals(), d("32"));
        keyedReturn().source.payments = d("100");
        keyedReturn().source.balance = d("382");
        const char* window = r.purchase ? "TotalDev_COMPRAS" : "TotalDev_ComprasVentas";
        const std::string to = r.to;
        ScriptDriver s;
        s.expectWindow(window);
        if (std::string(r.from) == "?CPD:FECEMIS" && r.key) s.type("?CPD:CODDEV", "MAL").press(key::TAB);
        s.focus(r.from);
        if (r.key) s.press(r.key);
        if (!to.empty()) {
            if (to[0] == '=') s.expectWindow(to.substr(1)).close().expectWindow(window);
            s.inspect([&](const Screen& sc) {
                 EXPECT_EQ(sc.focusName(), to[0] == '=' ? r.from : to);
             }).accept("?Cancel");
        }
        r.purchase ? TotalDev_COMPRAS() : TotalDev_ComprasVentas();
        EXPECT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(SGLO.GRABO, 0);
        EXPECT_FALSE(header("RET1"));
    }
}

// A date typed outside the open period is refused where it is typed: the
// working date again, the focus kept on it, nothing saved.
TEST_F(ReturnTotalsWindow, AnIssueDateOutsideThePeriodIsRefusedInItsField) {
    const struct {
        const char* window;
        void (*run)();
    } windows[] = {{"TotalDev_ComprasVentas", TotalDev_ComprasVentas},
                   {"TotalDev_COMPRAS", TotalDev_COMPRAS},
                   {"TotalDevNE", TotalDevNE}};
    DCT.FECHAPROCESO = rt::today();
    const std::string late = rt::formatDate(GLO.FECPROHAS + 5, "@d06b");
    prepared("100");
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        if (w.run == TotalDevNE) {  // the delivery note's return, from here on
            dropPending();
            source("NE1", 1, "C1", "N/E");
            DCT.COMPRAVENTA = 1;
            pending("RET1", "NE1");
        }
        GLO.CONTROL = "RET1";
        prepareHeader(CPD, pendingTotals(), d("32"));
        keyedReturn().source.payments = d("100");
        keyedReturn().source.balance = d("382");
        ScriptDriver s;
        s.expectWindow(w.window)
            .type("?CPD:CODDEV", "MAL")
            .press(key::TAB)
            .type("?CPD:FECEMIS", late)
            .press(key::TAB)
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?CPD:FECEMIS");
                EXPECT_EQ(sc.value("?CPD:FECEMIS"), rt::formatDate(rt::today(), "@d06b"));
            })
            .accept("?Cancel");
        w.run();
        EXPECT_TRUE(s.ok()) << s.account();
        ASSERT_FALSE(s.messages().empty());
        EXPECT_EQ(s.messages().at(0).text, sales::totals::periodMessage());
        EXPECT_FALSE(header("RET1"));
    }
}

TEST_F(ReturnTotalsWindow, TheDeliveryNoteFormsEntriesCarryTheirStatusTexts) {
    const struct {
        const char* control;
        const char* text;
    } rows[] = {
        {"?CPD:CODDEV", "Código"},
        {"?CPD:FECEMIS", "Fecha de Emisión o expedición del Documento"},
    };
    source("NE1", 1, "C1", "N/E");
    DCT.COMPRAVENTA = 1;
    pending("RET1", "NE1");
    prepareHeader(CPD, pendingTotals(), d("32"));
    ScriptDriver s;
    s.expectWindow("TotalDevNE")
        .inspect([&](const Screen& sc) {
            for (const auto& r : rows) EXPECT_EQ(sc.control(r.control).statusText, r.text) << r.control;
        })
        .press(key::ESC);
    TotalDevNE();
    ASSERT_TRUE(s.ok()) << s.account();
}

TEST_F(ReturnTotalsWindow, TheDeliveryNoteFormLeavesBackwardsOrSavesWithAType) {
    source("NE1", 1, "C1", "N/E");
    DCT.COMPRAVENTA = 1;
    pending("RET1", "NE1");
    prepareHeader(CPD, pendingTotals(), d("32"));
    {
        ScriptDriver s;
        s.expectWindow("TotalDevNE").press(key::ESC);  // Esc is Shift+Tab there: out, unsaved
        TotalDevNE();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(SGLO.GRABO, 0);
        EXPECT_FALSE(header("RET1"));
    }
    GLO.CONTROL = "RET1";
    prepareHeader(CPD, pendingTotals(), d("32"));
    {
        ScriptDriver s;
        s.expectWindow("TotalDevNE").accept("?Accept").answer(rt::BUTTON_OK);  // "No ha indicado el tipo de devolución"
        s.type("?CPD:CODDEV", "MAL").press(key::TAB).accept("?Accept");
        TotalDevNE();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(s.messages().at(0).text, "No ha indicado el tipo de devolución");
        EXPECT_EQ(SGLO.GRABO, 1);
        ASSERT_TRUE(header("RET1"));
        EXPECT_EQ(rt::clip(CPD.TIPTRAN.get()), "DEVxN/E");
        EXPECT_EQ(CPD.DESCRIP2.get(), "Mal estado");
    }
    // Without a warehouse the form never opens.
    GLO.CODALMENT = "";
    ScriptDriver s;
    s.answer(rt::BUTTON_OK);
    TotalDevNE();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "El código del almacen o deposito no puede ser espacios.");
}

// The totals window stores the return the entry window handed it, whatever
// the hand-over globals say afterwards, with the copies asked in the window:
// GLO:CANCOPIAS is the stored return's only.
TEST_F(ReturnTotalsWindow, TheReturnHandedOverIsStoredWithTheCopiesAskedInTheWindow) {
    source("NE1", 1, "C1", "N/E");
    DCT.COMPRAVENTA = 1;
    pending("RET1", "NE1");
    prepareHeader(CPD, pendingTotals(), d("32"));
    const ReturnDraft draft = windowReturn();
    core::GLO.CANCOPIAS = 7;
    {
        ScriptDriver s;
        s.expectWindow("TotalDevNE").press(key::ESC);
        returns::TotalDevNE(draft);
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(core::GLO.CANCOPIAS, 7);
    }
    GLO.CODIGO = "ZZ";  // another window's, left over
    GLO.CODALMENT = "";
    ScriptDriver s;
    s.expectWindow("TotalDevNE").type("?CPD:CODDEV", "MAL").press(key::TAB);
    s.type("?GLO:CANCOPIAS", "0").accept("?Accept");
    returns::TotalDevNE(draft);
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(SGLO.GRABO, 1);
    EXPECT_EQ(core::GLO.CANCOPIAS, 0);
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
}

// The window keys its own copy of the header handed over: another header
// read into the thread's buffer meanwhile (another window's) is neither
// shown nor stored.
TEST_F(ReturnTotalsWindow, TheHeaderKeyedIsTheWindowsWhateverTheBufferHoldsMeanwhile) {
    prepared();
    DCT.ACTDESCTOGLOBAL = 0;
    const auto anotherHeader = [](const Screen&) {
        CPDOCUML.buffer().clear();
        CPD.MONTOBRU = rt::Value(d("900"));
        CPD.MONTOTOT = rt::Value(d("999"));
        CPD.FECEMIS = 1;
        CPD.CODDEV = "OTRO";
    };
    ScriptDriver s;
    s.expectWindow("TotalDev_ComprasVentas")
        .inspect(anotherHeader)
        .type("?CPD:CODDEV", "MAL")
        .press(key::TAB)
        .inspect(anotherHeader)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "482.00");
            EXPECT_EQ(sc.value("?CPD:CODDEV"), "MAL");
        })
        .accept("?Accept");
    TotalDev_ComprasVentas();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(SGLO.GRABO, 1);
    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(CPD.MONTOBRU.get(), d("450"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
    EXPECT_EQ(CPD.FECEMIS, DCT.FECHAPROCESO);
    EXPECT_EQ(CPD.CODDEV.get(), "MAL");
    ASSERT_TRUE(document("N/CxFAC", "000001"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
}

// The delivery-note return's keys: back from the return type out of the
// form unsaved, F2 there its list, back from the date to the type.
TEST_F(ReturnTotalsWindow, TheDeliveryNoteFormsKeysLeaveFromTheTypeAndStepBackFromTheDate) {
    source("NE1", 1, "C1", "N/E");
    DCT.COMPRAVENTA = 1;
    pending("RET1", "NE1");
    const struct {
        const char* from;
        int key;
        const char* to;  // empty: the form left unsaved; "=Procedure": that list opens
    } rows[] = {
        {"?CPD:CODDEV", key::UP, ""},
        {"?CPD:CODDEV", key::ESC, ""},
        {"?CPD:CODDEV", key::SHIFT_TAB, ""},
        {"?CPD:CODDEV", key::F2, "=TiposDevolucion_Brw"},
        {"?CPD:FECEMIS", key::UP, "?CPD:CODDEV"},
        {"?CPD:FECEMIS", key::ESC, "?CPD:CODDEV"},
        {"?CPD:FECEMIS", key::SHIFT_TAB, "?CPD:CODDEV"},
        {"?CPD:FECEMIS", 0, "=TiposDevolucion_Brw"},  // reached with no type yet
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        GLO.CONTROL = "RET1";
        prepareHeader(CPD, pendingTotals(), d("32"));
        const std::string to = r.to;
        ScriptDriver s;
        s.expectWindow("TotalDevNE");
        if (std::string(r.from) == "?CPD:FECEMIS" && r.key) s.type("?CPD:CODDEV", "MAL").press(key::TAB);
        s.focus(r.from);
        if (r.key) s.press(r.key);
        if (!to.empty()) {
            if (to[0] == '=') s.expectWindow(to.substr(1)).close().expectWindow("TotalDevNE");
            s.inspect([&](const Screen& sc) {
                 EXPECT_EQ(sc.focusName(), to[0] == '=' ? r.from : to);
             }).accept("?Cancel");
        }
        TotalDevNE();
        EXPECT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(SGLO.GRABO, 0);
        EXPECT_FALSE(header("RET1"));
    }
}

}  // namespace
}  // namespace clinora::sales::returns::testing
