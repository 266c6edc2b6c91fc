// The account window driven as a user would: a customer's movements and
// totals, the tabs by rights, and a collection marked, totalled and posted.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/shared/notify.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "receivables/tests/account_fixture.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/defaults.hpp"

namespace clinora::receivables::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;

class AccountWindow : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        owe("FAC1", "FAC", "457", "1000", today + 5);
        owe("FAC2", "FAC", "458", "500", today - 40);
        collectingStation();
    }
    // The station's last document of a kind (8 receipt, 9 credit note).
    void lastDocument(std::uint8_t code, const char* control, const char* kind, const char* number) {
        owe(control, kind, number, "0", today);
        store(TEMPULTDOCUMENTO, [&] {
            ULT.CODDOC = code;
            ULT.CONTROL = control;
        });
    }
    // One invoice of 1,000.00 at 12 % (1,120.00) marked for a credit note of
    // the given amount, the only document of the note.
    void creditingTaxedInvoice(const char* control, const char* number, const char* credited,
                               const char* balance = "1120") {
        owe(control, "FAC", number, "1120", today + 5);
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        CPD.PORIMP = d("12");
        CPD.BASEIMPONIBLEIVA = d("1000");
        CPD.MONTOSAL = d(balance);
        ASSERT_EQ(CPDOCUML.file().put(), 0);
        creditMarks().clear();
        creditMarks().set(control, Mark{d(credited), d("1000"), d("12"), {}});
        GLO.CODIGO = "C1";
        GLO.TIPREG = 1;
        GLO.TOTALPAGO = d(credited);
        GLO.COPIAS = 0;
    }
    // Both invoices marked (400 and 500) for a collection of 900 by totalpago.
    static void collectingBoth() {
        paymentMarks().set("FAC1", Mark{d("400"), d("0"), d("0"), {}});
        paymentMarks().set("FAC2", Mark{d("500"), d("0"), d("0"), {}});
        GLO.CODIGO = "C1";
        GLO.TIPREG = 1;
        GLO.TOTALPAGO = d("900");
        RGLO.NOTAESPECIAL = 0;
    }
    // C1's tab chosen, its reprint button pressed and Yes to its question:
    // the focus is back on the tab's list.
    static ScriptDriver& reprint(ScriptDriver& d, const char* tab, const char* button, const char* list) {
        return d.type("?GLO:CODIGO", "C1")
            .press(ui::key::TAB)
            .chooseTab(tab)
            .accept(button)
            .answer(rt::BUTTON_YES)
            .inspect([list = std::string(list)](const Screen& s) { EXPECT_EQ(s.focusName(), list); });
    }
    // 400.00 of C1's first invoice marked on the Pago tab and totalled: the
    // collection window is up.
    // C1's first document to collect, its amount form open.
    static ScriptDriver& markingFirst(ScriptDriver& d) {
        return d.type("?GLO:CODIGO", "C1")
            .press(ui::key::TAB)
            .chooseTab("?Tab:Pago")
            .choose("?LIST", 1)
            .accept("?MODIFFAC")
            .expectWindow("PagarDetalle_Frm");
    }
    static ScriptDriver& collectingFirst(ScriptDriver& d) {
        return markingFirst(d).type("?CPD:MONTOPAG", "400").accept("?OK").accept("?TOTALPAG").expectWindow("totalpago");
    }
    static std::vector<std::string> column(const Screen& s, const char* list, int col) {
        std::vector<std::string> v;
        for (const auto& r : s.control(list).rows) v.push_back(r.at(std::size_t(col)));
        return v;
    }
};

TEST_F(AccountWindow, ShowsTheCustomersMovementsTabsAndAgeing) {
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LOC:NOMBRE").value, "Farmacia Sol");
            EXPECT_EQ(column(s, "?LIST:2", 1), (std::vector<std::string>{"457", "458"}));
            EXPECT_EQ(s.control("?LOC:TOTDEB").value, "1,500.00");
            EXPECT_EQ(s.control("?LOC:SALDOCLI").value, "1,500.00");
            EXPECT_TRUE(s.control("?Tab:Pago").visible);
            EXPECT_FALSE(s.control("?Tab:Factura").visible);  // by the user's rights
            EXPECT_TRUE(s.control("?BUTTON21").visible);
        })
        .chooseTab("?Tab:Saldos")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LOC:SALDO1").text, "1,000.00");  // not yet due
            EXPECT_EQ(s.control("?LOC:SALDO2").text, "500.00");    // overdue
            EXPECT_EQ(s.control("?LOC:SALDO4").text, "500.00");    // 31-60 days
            EXPECT_FALSE(s.control("?LIST5").visible);
        })
        .accept("?LOC:SALDO2")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?LIST5", 0), (std::vector<std::string>{"458"})); })
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GLO.CODIGO.str(), "");
}

TEST_F(AccountWindow, ACollectionMarkedTotalledAndPosted) {
    ui::Notice("PDF guardado en factura.pdf");  // what an earlier invoice printed
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Pago")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?LOC:NUMPAGO").value, "000041"); })
        .choose("?LIST", 1)
        .accept("?MODIFFAC")
        .expectWindow("PagarDetalle_Frm")
        .type("?CPD:MONTOPAG", "2000")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // more than the balance: brought back to it
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?CPD:MONTOPAG").value, "1,000.00"); })
        .type("?CPD:MONTOPAG", "400")
        .accept("?OK")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?LOC:MONTOAPAGAR").value, "400.00"); })
        .accept("?TOTALPAG")
        .expectWindow("totalpago")
        .type("?LOC:MONTOEFE", "150")
        .type("?LOC:MONTOCHE", "250")
        .type("?LOC:NUMCHE", "000123")
        .type("?LOC:CODBANCO", "B01")
        .type("?LOC:CODVEN", "V1")
        .type("?LOC:DESCRIP", "Abono")
        .accept("?OK")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LOC:NUMPAGO").value, "000042");  // the tab is ready for the next receipt
            EXPECT_EQ(s.control("?LOC:MONTOAPAGAR").value, "0.00");
        })
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(balanceOf("FAC1"), "600.00");
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 000041 400.00 0.00"}));
    EXPECT_EQ(cashLines(), (std::vector<std::string>{"0 41 150.00 CxC|457", "1 41 250.00 CxC|457"}));
    EXPECT_EQ(ui::LastNotice(), "Recibo 000041 guardado");
    expectBalancesMatchDocuments();
}

// The collection window is handed the customer and the amount the account
// marked: another window leaving a supplier of its own in GLO:TIPREG and
// GLO:CODIGO, and another amount, before "&Aceptar" does not move the
// collection to that account nor change what it collects.
TEST_F(AccountWindow, ACollectionGoesToTheKeyedCustomerWhateverAnotherWindowLeftInTheGlobals) {
    ScriptDriver d;
    collectingFirst(d)
        .type("?LOC:CODVEN", "V1")
        .type("?LOC:DESCRIP", "Abono")
        .inspect([](const Screen&) {
            GLO.TIPREG = 0;
            GLO.CODIGO = "P9";
            GLO.TOTALPAGO = rt::Decimal::parse("50");  // and another amount: the means no longer matched it
            RGLO.BASEIMPONIBLE = rt::Decimal::parse("50");
        })
        .accept("?OK")
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 000041 400.00 0.00"}));
    int receipts = 0;
    for (CPDOCUML.file().set(); CPDOCUML.file().next() == 0;) {
        if (rt::clip(CPD.TIPTRAN.get()) != "PAGxFAC") continue;
        ++receipts;
        EXPECT_EQ(rt::clip(CPD.NOMBRE.get()), "Farmacia Sol");  // the receipt's customer's name
    }
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(balanceOf("FAC1"), "600.00");
    expectBalancesMatchDocuments();
}

// The amount typed is the marked row's: another window leaving another
// document in the marked document's global while the amount form is open
// does not take the mark (it was set on that document).
TEST_F(AccountWindow, TheAmountMarksTheRowsDocumentWhateverAnotherWindowLeaves) {
    std::string first;
    ScriptDriver d;
    markingFirst(d)
        .inspect([&first](const Screen& s) {
            first = rt::clip(s.value("?CPD:NUMREF"));
            RGLO.CONTROLPAGAR = first == "457" ? "FAC2" : "FAC1";
        })
        .type("?CPD:MONTOPAG", "400")
        .accept("?OK")
        .expectWindow("CuentasPorCobrar")
        .inspect([&first](const Screen&) {
            const Mark* row = paymentMarks().find(first == "457" ? "FAC1" : "FAC2");
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->amount, rt::Decimal::parse("400"));
            EXPECT_EQ(paymentMarks().count(), 1);
        })
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
}

// The means of a collection of several documents: each capped at what the
// ones before it leave of the net amount, none negative.
TEST_F(AccountWindow, EachMeansOfACollectionIsCappedAndNoneIsNegative) {
    collectingBoth();
    struct Case {
        const char *field, *typed, *message, *kept;
    };
    const Case cases[] = {
        {"?LOC:MONTOEFE", "100", nullptr, "100.00"},
        {"?LOC:MONTOCHE", "900", "Monto en cheque no pede ser mayor que el monto neto.", "800.00"},
        {"?LOC:MONTOTAR", "50", "Monto en tarjeta no puede ser mayor que el monto neto.", "0.00"},
        {"?LOC:MONTOINSTRU1", "10", "Monto en instrumento no puede ser mayor que el saldo del pago.", "0.00"},
        {"?LOC:MONTOCHE", "-800", "El monto indicado no puede ser negativo.", "800.00"},  // proposed again
    };
    ScriptDriver s;
    s.expectWindow("totalpago");
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        s.focus(c.field).type(c.field, c.typed).press(ui::key::TAB);
        if (c.message) {
            s.answer(rt::BUTTON_OK);
            expected.push_back(c.message);
        }
        s.inspect([c](const Screen& sc) {
            SCOPED_TRACE(c.field);
            EXPECT_EQ(sc.value(c.field), c.kept);
            if (c.message) {
                EXPECT_EQ(sc.focusName(), c.field);
            }
        });
    }
    s.accept("?Cancel");
    totalpago();
    ASSERT_TRUE(s.ok()) << s.account();
    std::vector<std::string> shown;
    for (const auto& m : s.messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(RGLO.GRABO, 0);
    EXPECT_TRUE(documents("PAGxFAC").empty());
    paymentMarks().clear();
}

// A means of 0 left with Tab asks for no details: the focus skips its
// number to the next means, and from the instrument to the collector.
TEST_F(AccountWindow, AMeansOfZeroSkipsToTheNextMeans) {
    collectingBoth();
    const std::pair<const char*, const char*> steps[] = {
        {"?LOC:MONTOCHE", "?LOC:MONTOTAR"},
        {"?LOC:MONTOTAR", "?LOC:MONTOINSTRU1"},
        {"?LOC:MONTOINSTRU1", "?LOC:CODVEN"},
    };
    ScriptDriver s;
    s.expectWindow("totalpago");
    for (const auto& [field, next] : steps) {
        s.focus(field).type(field, "0").press(ui::key::TAB).inspect([field, next](const Screen& sc) {
            SCOPED_TRACE(field);
            EXPECT_EQ(sc.focusName(), next);
        });
    }
    s.accept("?Cancel");
    totalpago();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(s.messages().empty());
    paymentMarks().clear();
}

// Enter in the amount takes it as "Aceptar" does; its own keys, Esc and Up,
// leave without it.
TEST_F(AccountWindow, EnterInTheAmountTakesItAndItsOwnKeysLeave) {
    for (const auto& [k, total] :
         {std::pair{ui::key::ENTER, "400.00"}, std::pair{ui::key::ESC, "0.00"}, std::pair{ui::key::UP, "0.00"}}) {
        SCOPED_TRACE(ui::keyName(k));
        ScriptDriver d;
        markingFirst(d)
            .type("?CPD:MONTOPAG", "400")
            .press(k)
            .expectWindow("CuentasPorCobrar")
            .inspect([total = std::string(total)](const Screen& s) {
                EXPECT_EQ(s.control("?LOC:MONTOAPAGAR").value, total);
            })
            .accept("?CERRAR");
        CuentasPorCobrar();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// The receipt printed in the shipped format after a collection: its own
// number, not the collected invoice's.
TEST_F(AccountWindow, TheCollectionsReceiptPrintsItsOwnNumber) {
    shippedReceipt();
    const std::string pdf = root + "/recibo.pdf";
    ScriptDriver d;
    collectingFirst(d)
        .type("?LOC:MONTOEFE", "400")
        .type("?LOC:CODVEN", "V1")
        .type("?LOC:DESCRIP", "Abono")
        .accept("?OK")
        .accept("?Target2")
        .accept("?OK")
        .answer(rt::BUTTON_NO)  // not to the word processor
        .answerFile(pdf)
        .expectWindow("CuentasPorCobrar")
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("RECIBO DE CAJA"), std::string::npos) << text;
    const std::size_t at = text.find("Número:");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find("000041"), std::string::npos) << line;
    EXPECT_EQ(line.find("457"), std::string::npos) << line;
}

TEST_F(AccountWindow, ADueDateChangeFollowsTheDeliveryAndIsNotified) {
    ASSERT_EQ(SECUSUML.file().openOrCreate(), 0);
    store(SECUSUML, [] {
        SEC.CODUSER = "ANA";
        SEC.MODIFICAVCTOCXC = 1;
    });
    CPDOCUML.buffer().clear();
    CPD.CONTROL = "FAC1";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    CPD.DIASVEN = 30;
    CPD.NUMREF = "457";
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    auto recorder = std::make_shared<RecordingNotificationClient>();
    auto previous = setNotificationClient(recorder);
    DCT.ACTIVARORVEXBEACON = 1;
    DCT.TOKENORVEXBEACON = "T";
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .choose("?LIST:2", 1)
        .accept("?BUTTON33")
        .type("?LOC:NUEVAFECHA", rt::formatDate(today, "@d06"))
        .press(ui::key::TAB)
        .answer(rt::BUTTON_YES)
        .accept("?CERRAR");
    CuentasPorCobrar();
    setNotificationClient(previous);
    DCT.ACTIVARORVEXBEACON = 0;
    ASSERT_TRUE(d.ok()) << d.account();
    CPDOCUML.buffer().clear();
    CPD.CONTROL = "FAC1";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(CPD.FECVENC.get(), today + 30);
    EXPECT_EQ(CPD.FECHAENTREGA.get(), today);
    ASSERT_EQ(recorder->calls().size(), 1u);
    const NotifyArgs a = recorder->calls()[0].args;
    EXPECT_EQ(a.number, 71);
    EXPECT_EQ(a.content.rfind("Se cambió la fecha de vencimiento de la factura 457, código cliente C1 nueva fecha de "
                              "vencimiento, " +
                                  rt::formatDate(today + 30, "@d06b") + ". Usuario: ANA Fecha: ",
                              0),
              0u)
        << a.content;
}

// The credit-note tab reprints the station's last credit note, and Esc in
// its list with nothing marked offers the special note for an advance: No
// goes back to the movements, Yes opens the collection window for it.
TEST_F(AccountWindow, TheCreditNoteTabReprintsAndOffersTheSpecialNoteOnEsc) {
    lastDocument(9, "NC7", "N/C", "7");
    ScriptDriver d;
    reprint(d, "?Tab:NotaCredito", "?REIMPRESIONN", "?LIST1")
        .focus("?LIST1")
        .press(ui::key::ESC)
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?LIST:2"));
            EXPECT_FALSE(s.shown("?LIST1"));
        })
        .chooseTab("?Tab:NotaCredito")
        .focus("?LIST1")
        .press(ui::key::ESC)
        .answer(rt::BUTTON_YES)
        .expectWindow("totalpago")
        .close()
        .expectWindow("CuentasPorCobrar")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LIST1"); })
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(printed(), (std::vector<std::string>{"RECIBONC.rpt:NC7"}));
    const auto shown = d.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "¿ Desea Ud. Imprimir la última Nota de Crédito emitida ?");
    EXPECT_EQ(shown[1].text, "Desea Ud. crear una Nota de Crédito especial (pago anticipado).");
    EXPECT_EQ(shown[1].defaultButton, rt::BUTTON_NO);
}

// The receipts tab reprints the station's last receipt and gives the focus
// back to its list, as the credit-note tab does.
TEST_F(AccountWindow, TheReceiptTabReprintsAndGoesBackToItsList) {
    lastDocument(8, "REC5", "PAGxFAC", "5");
    ScriptDriver d;
    reprint(d, "?Tab:Pago", "?REIMPRESIONP", "?LIST").accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(printed(), (std::vector<std::string>{"RECIBO.rpt:REC5"}));
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].text, "¿ Desea Ud. Imprimir el último Recibo de Caja emitido ?");
}

// Each hand-over opens its window in its own mode, whatever another window
// left in the mode's globals: a collection with its means of payment, a
// credit note, and the special note of an advance (by its button or by Esc)
// asking for the advance's amount.
TEST_F(AccountWindow, EachHandOverOpensItsWindowInItsOwnMode) {
    struct Case {
        const char* name;
        const char* tab;
        const char* list;
        const char* markButton;  // a document marked first, or none
        const char* start;       // button pressed, or none for Esc in the list
        const char* window;
        bool advanceNote;
    };
    const Case cases[] = {
        {"collection", "?Tab:Pago", "?LIST", "?MODIFFAC", "?TOTALPAG", "totalpago", false},
        {"credit note", "?Tab:NotaCredito", "?LIST1", "?MODIFNC", "?TOTALNC", "totalpagoconNotaCredito", false},
        {"special note", "?Tab:NotaCredito", "?LIST1", nullptr, "?BUTTON22", "totalpago", true},
        {"special note on Esc", "?Tab:NotaCredito", "?LIST1", nullptr, nullptr, "totalpago", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptDriver d;
        d.type("?GLO:CODIGO", "C1").press(ui::key::TAB).chooseTab(c.tab);
        if (c.markButton) {
            d.choose(c.list, 1)
                .accept(c.markButton)
                .expectWindow("PagarDetalle_Frm")
                .type("?CPD:MONTOPAG", "100")
                .accept("?OK")
                .expectWindow("CuentasPorCobrar");
        }
        // The other mode, as another window left it.
        d.inspect([&c](const Screen&) {
            RGLO.NOTAESPECIAL = c.advanceNote ? 0 : 1;
            RGLO.CREDITNOTEMODE = 1;
            GLO.MOVIMIENTO = c.advanceNote ? 0 : 1;
        });
        if (c.start) {
            d.accept(c.start);
        } else {
            d.focus(c.list).press(ui::key::ESC).answer(rt::BUTTON_YES);
        }
        d.expectWindow(c.window)
            .inspect([&c](const Screen& s) {
                if (std::string(c.window) != "totalpago") return;
                EXPECT_EQ(s.shown("?LOC:MONTOANTICIPO"), c.advanceNote);
                EXPECT_TRUE(s.shown("?LOC:MONTOEFE"));
                EXPECT_EQ(s.focusName(), c.advanceNote ? "?LOC:MONTOANTICIPO" : "?GLO:BASEIMPONIBLE");
            })
            .close()
            .expectWindow("CuentasPorCobrar")
            .accept("?CERRAR");
        CuentasPorCobrar();
        ASSERT_TRUE(d.ok()) << d.account();
        paymentMarks().clear();
        creditMarks().clear();
    }
    RGLO = ReceivablesGlobals{};
}

// The stored note on invoice number into the alias buffer.
// The marks totalled into a credit note by salesperson V1, and the account left.
void noteTotalled(ScriptDriver& s) {
    s.expectWindow("CuentasPorCobrar")
        .accept("?TOTALNC")
        .expectWindow("totalpagoconNotaCredito")
        .type("?LOC:CODVEN", "V1")
        .type("?LOC:DESCRIP", "Descuento")
        .accept("?ACEPTAR")
        .expectWindow("CuentasPorCobrar")
        .accept("?CERRAR");
}

bool storedNote(const char* number) {
    CPDALIAS.buffer().clear();
    if (CPDALIAS.file().set() != 0) return false;
    while (CPDALIAS.file().next() == 0)
        if (rt::clip(ACP.TIPTRAN.get()) == "N/CxFAC" && rt::clip(ACP.NUMREF.get()) == number) return true;
    return false;
}

// The credit-note tab's reprint after a restart: with no note issued at the
// station it says so; a note the tab issued is the one printed again, in
// the notes' format (it printed nothing and said nothing: no saver noted it).
TEST_F(AccountWindow, TheCreditNoteTabReprintsTheStationsLastNoteOrSaysThereIsNone) {
    printed().clear();
    ScriptDriver none;
    none.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:NotaCredito")
        .accept("?REIMPRESIONN")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(none.ok()) << none.account();
    EXPECT_TRUE(printed().empty());
    ASSERT_EQ(none.messages().size(), 2u);
    EXPECT_EQ(none.messages()[1].text, "No hay una nota de crédito emitida en esta estación para reimprimir.");

    creditingTaxedInvoice("FAC3", "459", "5");
    ScriptDriver note;
    note.expectWindow("totalpagoconNotaCredito")
        .type("?LOC:CODVEN", "V1")
        .type("?LOC:DESCRIP", "Descuento")
        .accept("?ACEPTAR");
    totalpagoconNotaCredito();
    ASSERT_TRUE(note.ok()) << note.account();
    ASSERT_TRUE(storedNote("459"));
    const std::string control(rt::clip(ACP.CONTROL.get()));
    printed().clear();
    ScriptDriver again;
    reprint(again, "?Tab:NotaCredito", "?REIMPRESIONN", "?LIST1").accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(again.ok()) << again.account();
    EXPECT_EQ(printed(), (std::vector<std::string>{"NC.rpt:" + control}));
    creditMarks().clear();
}

// A note for part of a taxed invoice proposes its own share of the base and
// the tax, and stores them: never the whole invoice's under a smaller total.
// The share is of the invoice's total, whatever of it is paid.
TEST_F(AccountWindow, ACreditNoteTakesItsShareOfTheInvoicesTax) {
    struct Case {
        const char* control;
        const char* number;
        const char* credited;
        const char* balance;  // of the invoice's 1120
        const char* base;     // as shown
        const char* tax;
        const char* storedBase;
        const char* storedTax;
    };
    const Case cases[] = {
        {"FAC3", "459", "5", "1120", "4.46", "0.54", "4.46", "0.54"},
        {"FAC4", "460", "1120", "1120", "1,000.00", "120.00", "1000.00", "120.00"},  // the whole invoice
        {"FAC5", "464", "5", "560", "4.46", "0.54", "4.46", "0.54"},                 // half of it paid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.credited) + " of a balance of " + c.balance);
        creditingTaxedInvoice(c.control, c.number, c.credited, c.balance);
        ScriptDriver s;
        s.expectWindow("totalpagoconNotaCredito")
            .inspect([&c](const Screen& w) {
                EXPECT_EQ(rt::clip(w.value("?LOC:BASEIVA")), c.base);
                EXPECT_EQ(rt::clip(w.value("?LOC:IMPIVA")), c.tax);
            })
            .type("?LOC:CODVEN", "V1")
            .type("?LOC:DESCRIP", "Descuento")
            .accept("?ACEPTAR");
        totalpagoconNotaCredito();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_TRUE(storedNote(c.number));
        EXPECT_EQ(ACP.MONTOTOT.get(), d(c.credited));
        EXPECT_EQ(ACP.BASEIMPONIBLEIVA.get().toString(2), c.storedBase);
        EXPECT_EQ(ACP.MONTOIMP.get().toString(2), c.storedTax);
        EXPECT_EQ(ACP.TOTALEXENTAS.get().toString(2), "0.00");
    }
    creditMarks().clear();
}

// A note that behaves as a withholding carries no tax of its own: the tax
// is not shown while it is ticked, and comes back when it is unticked, by
// itself or with the sales book.
TEST_F(AccountWindow, AWithholdingNoteShowsNoTaxOfItsOwn) {
    struct Case {
        const char* name;
        const char* number;
        std::vector<const char*> ticks;  // checks accepted in turn
        bool taxShown;
        const char* storedTax;
        const char* storedWithheld;
    };
    const Case cases[] = {
        {"withholding", "461", {"?LOC:AFECTALIBRO", "?LOC:COMORETIVA"}, false, "0.00", "5.00"},
        {"withholding unticked",
         "462",
         {"?LOC:AFECTALIBRO", "?LOC:COMORETIVA", "?LOC:COMORETIVA"},
         true,
         "0.54",
         "0.00"},
        {"sales book unticked",
         "463",
         {"?LOC:AFECTALIBRO", "?LOC:COMORETIVA", "?LOC:AFECTALIBRO"},
         true,
         "0.54",
         "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        creditingTaxedInvoice((std::string("F") + c.number).c_str(), c.number, "5");
        ScriptDriver s;
        s.expectWindow("totalpagoconNotaCredito");
        for (const char* check : c.ticks) s.accept(check);
        s.inspect([&c](const Screen& w) {
             EXPECT_EQ(w.shown("?LOC:BASEIVA"), c.taxShown);
             EXPECT_EQ(w.shown("?LOC:IMPIVA"), c.taxShown);
             EXPECT_EQ(w.shown("?LOC:PORIVA"), c.taxShown);
         })
            .type("?LOC:CODVEN", "V1")
            .type("?LOC:DESCRIP", "Retención")
            .accept("?ACEPTAR");
        totalpagoconNotaCredito();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_TRUE(storedNote(c.number));
        EXPECT_EQ(ACP.MONTOIMP.get().toString(2), c.storedTax);
        EXPECT_EQ(ACP.MONTORETIMP.get().toString(2), c.storedWithheld);
        EXPECT_EQ(ACP.BASEIMPONIBLEIVA.get().toString(2), c.taxShown ? "4.46" : "0.00");
    }
    creditMarks().clear();
}

// Invoice 000002 of 20.00 at 16 % and 30.00 at 8 % (55.60) credited 1.60:
// each rate takes its share (0.58 + 0.09 and 0.86 + 0.07, shown as base 1.44
// and tax 0.16) into its own fields, so base and tax add up to the total.
// Ticked for the sales book it is stored as the book reads it (0) under the
// book's counter, and the number shown follows: 000001 while unticked,
// 000002 ticked and stored; unticked, it stays out of the book (1). The
// note shows its own total whatever amount another window leaves, the
// invoice's general rate as the rate it stores (no blend of the two), and
// the status line tells the note stored, not an earlier invoice's PDF.
TEST_F(AccountWindow, ACreditNoteOnTwoRatesTakesEachRatesShareAndShowsItsNumber) {
    struct Case {
        bool book;
        const char *number, *affects;
        int row;  // the invoice's in the list: the first stays open after its note
    };
    for (const Case c : {Case{true, "000002", "0", 1}, Case{false, "000001", "1", 2}}) {
        SCOPED_TRACE(c.book ? "in the book" : "outside it");
        counters({{"NROININC", 1}, {"NRO_NC_DEV_VENTAS", 2}});
        ui::Notice("PDF guardado en factura.pdf");
        const std::string control = c.book ? "F2" : "F3";
        owe(control.c_str(), "FAC", c.book ? "000002" : "000003", "55.60", today + 5);
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        CPD.BASEIMPONIBLEIVA = d("20"), CPD.MONTOIMP = d("3.20");
        CPD.PORIMPR = d("8"), CPD.BASEIMPONIBLER = d("30"), CPD.MONTOIMPR = d("2.40");
        ASSERT_EQ(CPDOCUML.file().put(), 0);
        ScriptDriver s;
        s.type("?GLO:CODIGO", "C1")
            .press(ui::key::TAB)
            .chooseTab("?Tab:NotaCredito")
            .choose("?LIST1", c.row)
            .accept("?MODIFNC")
            .expectWindow("PagarDetalle_Frm")
            .type("?CPD:MONTOPAG", "1.60")
            .accept("?OK")
            .expectWindow("CuentasPorCobrar")
            .inspect([](const Screen& w) { EXPECT_EQ(rt::clip(w.value("?LOC:NUMPAGO:2")), "000001"); })
            .accept("?TOTALNC")
            .expectWindow("totalpagoconNotaCredito")
            .inspect([](const Screen& w) {
                EXPECT_EQ(rt::clip(w.value("?LOC:BASEIVA")), "1.44");
                EXPECT_EQ(rt::clip(w.value("?LOC:IMPIVA")), "0.16");
                EXPECT_EQ(rt::clip(w.value("?LOC:PORIVA")), "16.00");
                EXPECT_EQ(rt::clip(w.value("?LOC:NUMNC")), "000001");
                GLO.TOTALPAGO = d("99");  // another window's amount: the note shows its own
            });
        if (c.book) s.accept("?LOC:AFECTALIBRO");
        s.inspect([&c](const Screen& w) { EXPECT_EQ(rt::clip(w.value("?LOC:NUMNC")), c.number); })
            .type("?LOC:CODVEN", "V1")
            .type("?LOC:DESCRIP", "Descuento")
            .inspect([](const Screen& w) { EXPECT_EQ(rt::clip(w.value("?GLO:TOTALPAGO")), "1.60"); })
            .accept("?ACEPTAR")
            .expectWindow("CuentasPorCobrar")
            .inspect([&c](const Screen& w) { EXPECT_EQ(rt::clip(w.value("?LOC:NUMPAGO:2")), c.number); })
            .accept("?CERRAR");
        CuentasPorCobrar();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_TRUE(storedNote(c.book ? "000002" : "000003"));
        EXPECT_EQ(rt::clip(ACP.NUMDOC.get()), c.number);
        EXPECT_EQ(ui::LastNotice(), std::string("Nota de crédito ") + c.number + " guardada");
        EXPECT_EQ(std::to_string(ACP.AFECTALIBRO), c.affects);
        const std::vector<std::string> stored = {
            ACP.PORIMP.get().toString(2),   ACP.BASEIMPONIBLEIVA.get().toString(2), ACP.MONTOIMP.get().toString(2),
            ACP.PORIMPR.get().toString(2),  ACP.BASEIMPONIBLER.get().toString(2),   ACP.MONTOIMPR.get().toString(2),
            ACP.MONTOTOT.get().toString(2), ACP.TOTALEXENTAS.get().toString(2)};
        EXPECT_EQ(stored, (std::vector<std::string>{"16.00", "0.58", "0.09", "8.00", "0.86", "0.07", "1.60", "0.00"}));
    }
    creditMarks().clear();
}

// A special taxpayer's credit note (75 %) on an invoice of 100.00 at 16 %
// (116.00), or of 20.00 at 16 % and 30.00 at 8 % (55.60), walked from the
// tab. An invoice that carried its withholding owes its balance net of it,
// and so is the note's amount; one that carried none owes its whole taxes
// (a note of 116.00 stored a base of 111.54, a tax of 17.85 and 13.39
// withheld). Either way the note keeps each rate's share, never a base above
// the invoice's, withholds of its own tax and leaves nothing exempt.
TEST_F(AccountWindow, ASpecialTaxpayersCreditNoteNeverCreditsMoreTaxThanTheInvoiceHad) {
    struct Case {
        const char* name;
        bool twoRates, withheld;
        const char* credited;
        // PORIMP BASEIMPONIBLEIVA MONTOIMP PORIMPR BASEIMPONIBLER MONTOIMPR MONTORETIMP TOTALEXENTAS
        const char* stored;
    };
    const Case cases[] = {
        {"none withheld, whole", false, false, "116", "16.00 100.00 16.00 0.00 0.00 0.00 12.00 0.00"},
        {"none withheld, partial", false, false, "58", "16.00 50.00 8.00 0.00 0.00 0.00 6.00 0.00"},
        {"withheld, whole", false, true, "104", "16.00 100.00 16.00 0.00 0.00 0.00 12.00 0.00"},
        {"withheld, partial", false, true, "52", "16.00 50.00 8.00 0.00 0.00 0.00 6.00 0.00"},
        {"two rates none withheld, whole", true, false, "55.60", "16.00 20.00 3.20 8.00 30.00 2.40 4.20 0.00"},
        {"two rates none withheld, partial", true, false, "1.60", "16.00 0.58 0.09 8.00 0.86 0.07 0.12 0.00"},
        {"two rates withheld, whole", true, true, "51.40", "16.00 20.00 3.20 8.00 30.00 2.40 4.20 0.00"},
    };
    customer([] {
        PRO.CONESPECIAL = 1;
        PRO.PORRETIMP = d("75");
    });
    int next = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number = "0000" + std::to_string(next--);  // each sorts first in the list
        const std::string control = "S" + number;
        const Decimal tax = c.twoRates ? d("5.60") : d("16");
        const Decimal total = c.twoRates ? d("55.60") : d("116");
        owe(control.c_str(), "FAC", number.c_str(), total.toString(2).c_str(), today + 5);
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        CPD.BASEIMPONIBLEIVA = c.twoRates ? d("20") : d("100");
        CPD.MONTOIMP = c.twoRates ? d("3.20") : d("16");
        if (c.twoRates) CPD.PORIMPR = d("8"), CPD.BASEIMPONIBLER = d("30"), CPD.MONTOIMPR = d("2.40");
        CPD.PORRETIMP = d("75");
        const Decimal withheld = c.withheld ? (tax * d("0.75")).round(2) : Decimal(0);
        CPD.MONTORETIMP = withheld;
        CPD.MONTOSAL = total - withheld;
        ASSERT_EQ(CPDOCUML.file().put(), 0);
        ScriptDriver s;
        s.type("?GLO:CODIGO", "C1")
            .press(ui::key::TAB)
            .chooseTab("?Tab:NotaCredito")
            .choose("?LIST1", 1)
            .accept("?MODIFNC")
            .expectWindow("PagarDetalle_Frm")
            .type("?CPD:MONTOPAG", c.credited)
            .accept("?OK");
        noteTotalled(s);
        CuentasPorCobrar();
        ASSERT_TRUE(s.ok()) << s.account();
        ASSERT_TRUE(storedNote(number.c_str()));
        EXPECT_EQ(ACP.MONTOTOT.get(), d(c.credited));
        std::string stored;
        for (auto* f : {&ACP.PORIMP, &ACP.BASEIMPONIBLEIVA, &ACP.MONTOIMP, &ACP.PORIMPR, &ACP.BASEIMPONIBLER,
                        &ACP.MONTOIMPR, &ACP.MONTORETIMP, &ACP.TOTALEXENTAS})
            stored += (stored.empty() ? "" : " ") + f->get().toString(2);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(ACP.PORRETIMP.get().toString(2), "75.00");
    }
    creditMarks().clear();
}

// A counter at its last number warns in its tab's words when the tab is
// chosen, and the window closes with the counter as it was.
TEST_F(AccountWindow, ATabWhoseCounterIsSpentWarnsAndTheWindowCloses) {
    DCT.ACTNDCXC = 1;
    const struct {
        const char *tab, *counter, *warning;
    } cases[] = {
        {"?Tab:NotaDebito", "NROININD", "Se ha excedido el contador de notas de débito"},
        {"?Tab:Pago", "NROINIREC", "Se ha excedido el contador de recibos"},
        {"?Tab:NotaCredito", "NROININC", "Se ha excedido el contador de notas de crédito"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        counters({{c.counter, 999999}});
        ScriptDriver d;
        d.type("?GLO:CODIGO", "C1").press(ui::key::TAB).chooseTab(c.tab).answer(rt::BUTTON_OK);
        CuentasPorCobrar();
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, c.warning);
        EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
        EXPECT_EQ(counter(c.counter), 999999);
        counters({{c.counter, 1}});
    }
}

// The window's cashier is the user who works it when the station keeps a
// cash box, and nobody otherwise, whatever cashier the station held; the
// collection it posts carries it.
TEST_F(AccountWindow, TheCashierIsTheUserWhenTheStationKeepsACashBox) {
    for (const std::uint8_t box : {1, 0}) {
        SCOPED_TRACE(int(box));
        DCT.USACAJA = box;
        DCT.IDCAJERO = "CAJA1";
        const char* cashier = box ? "ANA" : "";
        ScriptDriver d;
        d.inspect([cashier](const Screen&) { EXPECT_EQ(DCT.IDCAJERO.str(), cashier); })
            .type("?GLO:CODIGO", "C1")
            .press(ui::key::TAB)
            .chooseTab("?Tab:Pago")
            .choose("?LIST", 1)
            .accept("?MODIFFAC")
            .expectWindow("PagarDetalle_Frm")
            .type("?CPD:MONTOPAG", "10")
            .accept("?OK")
            .accept("?TOTALPAG")
            .expectWindow("totalpago")
            .type("?LOC:CODVEN", "V1")
            .type("?LOC:DESCRIP", "Abono")
            .accept("?OK")
            .expectWindow("CuentasPorCobrar")
            .accept("?CERRAR");
        CuentasPorCobrar();
        ASSERT_TRUE(d.ok()) << d.account();
    }
    std::vector<std::string> cashiers;
    CPDOCUML.buffer().clear();
    ASSERT_EQ(CPDOCUML.file().set(), 0);
    while (CPDOCUML.file().next() == 0)
        if (rt::clip(CPD.TIPTRAN.get()) == "PAGxFAC") cashiers.emplace_back(rt::clip(CPD.IDCAJERO.get()));
    EXPECT_EQ(cashiers, (std::vector<std::string>{"ANA", ""}));
}

// 400.00 of C1's invoice 457 (issued 30 days before it falls due) collected
// from a customer withholding 2 % of income tax. A rate over 100 % is refused
// in the system's words and the customer's own rate comes back in its place
// (the rate typed before stayed). A date before the invoice's issue is
// refused as soon as the copies are reached, and again by "&Aceptar"; the
// collection is posted once the date is right.
TEST_F(AccountWindow, TheCollectionRefusesARateOver100AndADateBeforeTheInvoice) {
    customer([] {
        PRO.CALCIMPUESTO = 1;
        PRO.PORRET = d("2");
    });
    const std::int32_t issued = today + 5 - 30;
    DCT.FECHAPROCESO = issued - 1;
    const std::string before =
        "La fecha de pago o abono no puede ser menor a la fecha de emisión o expedición del "
        "documento.";
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Pago")
        .choose("?LIST", 1)
        .accept("?MODIFFAC")
        .expectWindow("PagarDetalle_Frm")
        .type("?CPD:MONTOPAG", "400")
        .accept("?OK")
        .accept("?TOTALPAG")
        .expectWindow("totalpago")
        .type("?GLO:BASEIMPONIBLE", "400")
        .type("?LOC:MONTODES", "%12")
        .press(ui::key::TAB)
        .inspect([](const Screen& w) { EXPECT_EQ(rt::clip(w.value("?LOC:PORRET")), "12.00"); })
        .type("?LOC:MONTODES", "150%")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& w) {
            EXPECT_EQ(w.focusName(), "?LOC:MONTODES");
            EXPECT_EQ(rt::clip(w.value("?LOC:PORRET")), "2.00");
            EXPECT_EQ(rt::clip(w.value("?LOC:MONTODES")), "8.00");
        })
        .type("?LOC:MONTODES", "0")
        .press(ui::key::TAB)
        .type("?LOC:CODVEN", "V1")
        .type("?LOC:DESCRIP", "Abono")
        .focus("?LOC:FECHA")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& w) { EXPECT_EQ(w.focusName(), "?LOC:FECHA"); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?LOC:FECHA", rt::formatDate(issued, "@d06b"))
        .accept("?OK")
        .expectWindow("CuentasPorCobrar")
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(s.ok()) << s.account();
    std::vector<std::string> texts;
    for (const auto& m : s.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"% Retención no puede ser mayor al 100 %.", before, before}));
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 000041 400.00 0.00"}));
    EXPECT_EQ(balanceOf("FAC1"), "600.00");
    paymentMarks().clear();
}

TEST_F(AccountWindow, AnInvoiceKeyedOnTheAccount) {
    DCT.ACTFACCXC = 1;
    customer([] { PRO.CODVEN = "V1"; });
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Factura")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?LOC:VENDEDOR").value, "V1"); })
        .type("?LOC:NUMREF", "457")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)  // the customer's invoice 457 exists
        .type("?LOC:NUMREF", "459")
        .type("?LOC:DESCRIP1", "Servicios")
        .type("?LOC:MONTOSUB", "100")
        .press(ui::key::TAB)
        .accept("?ACEPTARFAC")
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().at(0).text, "Nro. de documento ya existe para este cliente.");
    EXPECT_EQ(documents("FAC").back(), "459  100.00 100.00");
    expectBalancesMatchDocuments();
}

// An invoice of 100.00 on a base of 100.00 at 16 % keyed for a customer
// who withholds: reaching the amount proposes the company's rate for
// customers, reaching the base the customer's own, which the invoice is
// stored with; a credit note of its whole balance withholds at that rate.
// A customer who does not withhold withholds nothing, whatever the company's.
TEST_F(AccountWindow, AnInvoiceWithholdsAtTheCustomersOwnRate) {
    struct Case {
        const char* name;
        const char *company, *customer;
        int special;
        const char *shownRate, *withheld, *credited, *noteWithheld;
    };
    const Case cases[] = {
        {"the customer's only", "0", "75", 1, "75.00", "12.00", "104", "12.00"},
        {"the company's only", "75", "0", 1, "0.00", "0.00", "116", "0.00"},
        {"both, the customer's first", "50", "75", 1, "75.00", "12.00", "104", "12.00"},
        {"no special taxpayer", "75", "0", 0, nullptr, "0.00", "116", "0.00"},
    };
    DCT.ACTFACCXC = 1;
    GLO.IMPPOR = d("16");
    int number = 460;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DCT.PORRETIMPCLI = d(c.company);
        customer([&c] {
            PRO.CODVEN = "V1";
            PRO.CONESPECIAL = std::uint8_t(c.special);
            PRO.PORRETIMP = d(c.customer);
        });
        const std::string invoice = std::to_string(number++);
        ScriptDriver s;
        s.type("?GLO:CODIGO", "C1")
            .press(ui::key::TAB)
            .chooseTab("?Tab:Factura")
            .type("?LOC:NUMREF", invoice)
            .press(ui::key::TAB)
            .type("?LOC:DESCRIP1", "Servicios")
            .type("?LOC:MONTOSUB", "100")
            .press(ui::key::TAB)
            .inspect([](const Screen& w) { EXPECT_EQ(w.focusName(), "?GLO:BASEIMPONIBLE"); })
            .type("?GLO:BASEIMPONIBLE", "100")
            .press(ui::key::TAB)
            .inspect([&c](const Screen& w) {
                EXPECT_EQ(w.control("?LOC:PORIMPRET").visible, c.shownRate != nullptr);
                if (c.shownRate) {
                    EXPECT_EQ(rt::clip(w.value("?LOC:PORIMPRET")), c.shownRate);
                }
                EXPECT_EQ(rt::clip(w.value("?LOC:MONTOIMPRET")), c.withheld);
                EXPECT_EQ(rt::clip(w.value("?LOC:MONTOIMP")), "16.00");
            })
            .accept("?ACEPTARFAC")
            .chooseTab("?Tab:NotaCredito")
            // After the open 457 and 458; the earlier cases' invoices were credited whole.
            .inspect(
                [&invoice](const Screen& w) { EXPECT_EQ(rt::clip(w.control("?LIST1").rows.at(2).at(1)), invoice); })
            .choose("?LIST1", 3)
            .accept("?MODIFNC")
            .expectWindow("PagarDetalle_Frm")
            .type("?CPD:MONTOPAG", "116")
            .accept("?OK");
        // Above a balance net of the withholding: brought back to it.
        if (std::string(c.credited) != "116") s.answer(rt::BUTTON_OK).accept("?OK");
        noteTotalled(s);
        CuentasPorCobrar();
        ASSERT_TRUE(s.ok()) << s.account();
        CPDOCUML.buffer().clear();
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.TIPTRAN = "FAC";
        CPD.NUMREF = invoice;
        ASSERT_EQ(CPDOCUML.file().setKeyFrom(CPD.KEYCPD03), 0);
        ASSERT_EQ(CPDOCUML.file().next(), 0);
        ASSERT_EQ(rt::clip(CPD.NUMREF.get()), invoice);
        EXPECT_EQ(CPD.PORRETIMP.get().toString(2), c.shownRate ? c.shownRate : "0.00");
        EXPECT_EQ(CPD.MONTORETIMP.get().toString(2), c.withheld);
        ASSERT_TRUE(storedNote(invoice.c_str()));
        EXPECT_EQ(ACP.MONTOTOT.get(), d(c.credited));
        EXPECT_EQ(ACP.MONTORETIMP.get().toString(2), c.noteWithheld);
    }
    DCT.PORRETIMPCLI = Decimal(0);
    creditMarks().clear();
}

// After an invoice, which prints nothing, and a debit note, whose print goes
// to no file here, the status line tells the document stored, not the PDF
// an earlier document printed.
TEST_F(AccountWindow, TheStatusLineTellsTheKeyedDocumentStoredNotAnEarlierPdf) {
    DCT.ACTFACCXC = 1;
    DCT.ACTNDCXC = 1;
    customer([] { PRO.CODVEN = "V1"; });
    std::vector<std::string> told;
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Factura")
        .inspect([](const Screen&) { ui::Notice("PDF guardado en recibo.pdf"); })
        .type("?LOC:NUMREF", "459")
        .type("?LOC:DESCRIP1", "Servicios")
        .type("?LOC:MONTOSUB", "100")
        .press(ui::key::TAB)
        .accept("?ACEPTARFAC")
        .inspect([&told](const Screen&) {
            told.push_back(ui::LastNotice());
            ui::Notice("PDF guardado en recibo.pdf");
        })
        .chooseTab("?Tab:NotaDebito")
        .type("?LOC:DESCRIP11", "Intereses")
        .type("?LOC:MONTOSUB1", "10")
        .press(ui::key::TAB)
        .accept("?ACEPTARND")
        .inspect([&told](const Screen&) { told.push_back(ui::LastNotice()); })
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(told, (std::vector<std::string>{"Factura 459 guardada", "Nota de débito 000001 guardada"}));
}

// An invoice that cannot be stored goes back to its number with what was
// typed still there.
TEST_F(AccountWindow, AnInvoiceThatIsNotStoredGoesBackToItsNumber) {
    DCT.ACTFACCXC = 1;
    customer([] { PRO.CODVEN = "V1"; });
    setFailHook([](std::string_view s) { return s == "documentos" ? 37 : 0; });
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Factura")
        .type("?LOC:NUMREF", "459")
        .type("?LOC:DESCRIP1", "Servicios")
        .type("?LOC:MONTOSUB", "100")
        .press(ui::key::TAB)
        .accept("?ACEPTARFAC")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:NUMREF");
            EXPECT_EQ(s.value("?LOC:NUMREF"), "459");
            EXPECT_EQ(s.value("?LOC:DESCRIP1"), "Servicios");
        })
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    for (const std::string& doc : documents("FAC")) EXPECT_NE(doc.rfind("459 ", 0), 0u) << doc;
}

TEST_F(AccountWindow, TheDescriptionChangesOnlyWithTheRight) {
    CPDOCUML.buffer().clear();
    CPD.CONTROL = "FAC1";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    {
        DCT.MODIFDESCXC = 0;
        ScriptDriver d;
        d.answer(rt::BUTTON_OK);
        CambiaDescripcionCxC_FRM();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(d.messages().at(0).text, "Ud. no tiene autorización para modificar descripciones de documentos.");
    }
    DCT.MODIFDESCXC = 1;
    ScriptDriver d;
    d.type("?CPD:DESCRIP2", "Entregada en tienda").accept("?OK");
    ui::GlobalRequest = ui::ChangeRecord;
    CambiaDescripcionCxC_FRM();
    ASSERT_TRUE(d.ok()) << d.account();
    CPDOCUML.buffer().clear();
    CPD.CONTROL = "FAC1";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(rt::clip(CPD.DESCRIP2.get()), "Entregada en tienda");
    EXPECT_EQ(CPD.MONTOSAL.get().toString(2), "1000.00");  // the amounts stay
}

TEST_F(AccountWindow, ZonesAreAddedOnTheirRowsAndPicked) {
    ASSERT_EQ(ZONAS.file().openOrCreate(), 0);
    ScriptDriver d;
    d.accept("?Insert")
        .type("?EIP:ZON:CODZON", "02")
        .press(ui::key::TAB)
        .type("?EIP:ZON:NOMBRE", "Oriente")
        .press(ui::key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 1), (std::vector<std::string>{"Oriente"})); })
        .accept("?Select");
    ui::GlobalRequest = ui::SelectRecord;
    Zonas_CxC_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(rt::clip(ZON.CODZON.get()), "02");
    ZONAS.file().close();
}

TEST_F(AccountWindow, ABillChangedInTheFormIsIssuedAsChanged) {
    DCT.ACTGIRCXC = 1;
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::TAB)
        .chooseTab("?Tab:Giros")
        .type("?GLO:NUMGIR", "2")
        .press(ui::key::TAB)
        .type("?GLO:DESCRIPGIR", "Financiamiento")
        .press(ui::key::TAB)
        .press(ui::key::TAB)
        .type("?GLO:DIASGIR", "30")
        .press(ui::key::TAB)
        .press(ui::key::TAB)
        .type("?GLO:TOTALPAGO", "100")
        .press(ui::key::TAB)
        .choose("?LIST:3", 2)
        .accept("?CHANGE:5")
        .expectWindow("UpdateGiros")
        .type("?GIR:MONTOBRU", "70")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)  // the total follows the bills
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LIST:3").rows.at(1).at(2), "70.00");
            EXPECT_EQ(s.value("?GLO:TOTALPAGO"), "120.00");
        })
        // The entries are shut while the drawn bills have the focus: the
        // collector is keyed once Esc has left the list.
        .press(ui::key::ESC)
        .type("?GLO:VENDEDOR", "V1")
        .press(ui::key::TAB)
        .accept("?ACTUALIZARGIROS")
        .answer(rt::BUTTON_YES)
        .accept("?CERRAR");
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(documents("GIRO"), (std::vector<std::string>{"1/2  50.00 50.00", "2/2  70.00 70.00"}));
    expectBalancesMatchDocuments();
}

// Enter in the customer's code takes the code as Tab does, not as a way out.
TEST_F(AccountWindow, EnterInTheCodeTakesTheCustomer) {
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1")
        .press(ui::key::ENTER)
        .expectWindow("CuentasPorCobrar")
        .inspect([](const Screen& s) { EXPECT_NE(s.control("?LOC:NOMBRE").value, ""); })
        .press(ui::key::ESC)  // from the movements back to the code, then out
        .press(ui::key::ESC);
    CuentasPorCobrar();
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::receivables::testing
