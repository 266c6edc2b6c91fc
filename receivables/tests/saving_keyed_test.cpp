// Invoices and debit notes keyed on the account, with their withholding notes.
#include <functional>
#include <string_view>

#include "receivables/tests/account_fixture.hpp"

namespace clinora::receivables::testing {
namespace {

// Checks invoices, debit notes and advance notes keyed straight onto a customer's account. The
// fixture gives one valid invoice, which the debit note tests reuse with its number cleared, and
// an advance paid in cash. A save writes the document, a withholding note against it if tax was
// withheld, the customer's balances and the month's statistics, all in one transaction. The tests
// then read those records through shared global buffers, so the key must be set again before each
// lookup.
class Keyed : public Account {
protected:
    KeyedDocument invoice() {
        KeyedDocument k;
        k.customer = "C1";
        k.number = "A-77";
        k.salesperson = "V1";
        k.description1 = "Servicios marzo";
        k.issue = today;
        k.days = 30;
        k.due = today + 30;
        // The amounts hang together: 750 of the 1000 is taxed at 16%, giving 120, and 75% of that,
        // 90, is withheld. The total is 1120 and the other 250 is exempt. A test that changes one
        // of them should keep the rest in mind.
        k.net = d("1000");
        k.base = d("750");
        k.rate = d("16");
        k.tax = d("120");
        k.withheld = d("90");
        k.withholdingRate = d("75");
        return k;
    }
    AdvanceNote advance(const char* amount) {
        AdvanceNote n;
        n.customer = "C1";
        n.amount = d(amount);
        // The cash follows the amount, so advance("0") is refused for having no amount and not for
        // a mismatch in the means.
        n.means.cash = d(amount);
        n.description = "Anticipo";
        n.date = today;
        return n;
    }
};

TEST_F(Keyed, AnInvoiceOwesItsTotalLessTheWithholding) {
    Posted posted;
    ASSERT_EQ(asTheWindow(saveInvoice(invoice()), &posted), 0);
    // The invoice keeps its full total of 1120 and owes 1120 - 90 = 1030; the 90 stands in the
    // customer's credits through the withholding note.
    EXPECT_EQ(documents("FAC"), (std::vector<std::string>{"A-77  1120.00 1030.00"}));
    EXPECT_EQ(documents("N/CxRET"), (std::vector<std::string>{"A-77 000001 90.00 0.00"}));
    EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 2);
    EXPECT_EQ(balances(), "1120.00 90.00 0.00");
    expectBalancesMatchDocuments();

    CPDOCUML.buffer().clear();
    // The controls come back in the order document, then withholding note; the second must name
    // the first as the document it applies to.
    CPD.CONTROL = posted.controls.at(0);
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(CPD.TOTALEXENTAS.get().toString(2), "250.00");
    EXPECT_EQ(rt::clip(CPD.CODVEN.get()), "V1");
    EXPECT_EQ(rt::clip(CPD.FECVENCS.get()), "20260409");
    CPD.CONTROL = posted.controls.at(1);
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(rt::clip(CPD.CONTROLDOC.get()), posted.controls.at(0));
    EXPECT_EQ(rt::clip(CPD.DESCRIP1.get()), "N/C Retención sobre IVA A-77");
    EXPECT_EQ(rt::clip(CPD.DESCRIP2.get()), "Por 90");

    // The month's statistics: credit and tax of the invoice.
    HISPROCLI.buffer().clear();
    ASSERT_EQ(HISPROCLI.file().set(), 0);
    ASSERT_EQ(HISPROCLI.file().next(), 0);
    // The credit is the net without tax; the 120 is kept apart in its own field.
    EXPECT_EQ(HPC.CREDITO.get().toString(2), "1000.00");
    EXPECT_EQ(HPC.IMPUESTO.get().toString(2), "120.00");
}

// The statistics are the document's customer's, whatever party another
// window left in the shared globals (a purchase's supplier), and that
// window's party is left as it was: an invoice and an advance note.
TEST_F(Keyed, TheStatisticsAreTheCustomersWhateverAnotherWindowLeaves) {
    const std::function<int()> saves[] = {
        [this] { return asTheWindow(saveInvoice(invoice())); },
        [this] { return asTheWindow(saveAdvanceNote(advance("40"))); },
    };
    for (const auto& save : saves) {
        // The foreign party is set again before each save, so that neither save can pass thanks to
        // what the other left in the globals.
        GLO.TIPREG = 0;
        GLO.CODIGO = "S9";
        ASSERT_EQ(save(), 0);
        EXPECT_EQ(GLO.TIPREG, 0);
        EXPECT_EQ(GLO.CODIGO.str(), "S9");
    }
    HISPROCLI.buffer().clear();
    ASSERT_EQ(HISPROCLI.file().set(), 0);
    // Both saves fall in the same month and customer, so they share one record: 1000 of credit
    // from the invoice and 40 collected from the advance.
    ASSERT_EQ(HISPROCLI.file().next(), 0);
    EXPECT_EQ(HPC.TIPREG, 1);
    EXPECT_EQ(rt::clip(HPC.CODIGO.get()), "C1");
    EXPECT_EQ(HPC.CREDITO.get().toString(2), "1000.00");
    EXPECT_EQ(HPC.COBPAG.get().toString(2), "40.00");
    EXPECT_NE(HISPROCLI.file().next(), 0);  // no month of the other window's party
}

TEST_F(Keyed, TheBookCounterStartsAgainPastItsLastNumber) {
    // The last number is still given out, and the counter then goes back to 1. The save succeeds
    // and only tells the user, whereas a conversion into bills is refused when NROININC stands at
    // 999999.
    counters({{"NRO_NC_DEV_VENTAS", 999999}});
    ASSERT_EQ(asTheWindow(saveInvoice(invoice())), 0);
    EXPECT_EQ(documents("N/CxRET"), (std::vector<std::string>{"A-77 999999 90.00 0.00"}));
    EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 1);
    ASSERT_FALSE(boxes.asked.empty());
    EXPECT_EQ(boxes.asked.back().text, "Se ha excedido el contador unico de N/C devoluciones facturas");
}

TEST_F(Keyed, AFailedInvoiceWritesNothing) {
    for (const char* step : {"documentos", "cliente", "estadisticas"}) {
        // Each pass replaces the hook of the one before, and the failing step is captured by value
        // for the save that follows.
        setFailHook([step](std::string_view s) { return s == step ? 37 : 0; });
        EXPECT_NE(asTheWindow(saveInvoice(invoice())), 0) << step;
        EXPECT_TRUE(documents("FAC").empty()) << step;
        EXPECT_TRUE(documents("N/CxRET").empty()) << step;
        EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 0) << step;
        EXPECT_EQ(balances(), "0.00 0.00 0.00") << step;
    }
}

// A save that fails or is refused shows no box while it runs: it hands its
// box back, and the window shows it once everything went back.
TEST_F(Keyed, AFailedOrRefusedSaveHandsItsBoxBackToTheWindow) {
    KeyedDocument unnamed = invoice();
    unnamed.number.clear();
    // A debit note needs no number typed in, since the counter supplies it: this one gets past the
    // checks and fails only on reaching "numero".
    KeyedDocument note = invoice();
    note.number.clear();
    struct Case {
        const char* what;
        std::function<core::Saved<Posted>()> save;
        int code;
        const char* text;
        const char* title;
    } cases[] = {
        {"invoice", [&] { return saveInvoice(invoice()); }, 37, "Grabando (documentos). Error: ", "Mensaje de Error"},
        {"debit note", [&] { return saveDebitNote(note); }, 37, "Grabando (numero). Error: ", "Mensaje de Error"},
        {"invoice without its number", [&] { return saveInvoice(unnamed); }, kRefused,
         "No ha indicado el Número del documento.", "Mensaje de Advertencia"},
        {"advance note", [&] { return saveAdvanceNote(advance("100")); }, 37,
         "Grabando (numero). Error: ", "Mensaje de Error"},
        {"advance note without its amount", [&] { return saveAdvanceNote(advance("0")); }, kRefused,
         "No ha indicado el monto de la nota de crédito por pago anticipado.", "Mensaje de Advertencia"},
    };
    // Both steps fail, so the message shows which one a save reaches first: the invoice gets to
    // "documentos", while the debit note and the advance note take their number before writing a
    // document.
    setFailHook([](std::string_view s) { return s == "documentos" || s == "numero" ? 37 : 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.asked.clear();
        // The save is called without asTheWindow, so its box is still in the result. The code is
        // the hook's own 37 for a failure and kRefused for a refusal, and in both cases no control
        // is returned.
        const core::Saved<Posted> result = c.save();
        EXPECT_EQ(result.saved.code, c.code);
        EXPECT_TRUE(result.controls.empty());
        expectBoxHandedBack(result.saved, c.text, c.title);
    }
    EXPECT_TRUE(documents("FAC").empty());
    EXPECT_TRUE(documents("N/D").empty());
    EXPECT_TRUE(documents("N/CxP/A").empty());
}

TEST_F(Keyed, DebitNotesTakeTheCounterOfTheirBook) {
    KeyedDocument n = invoice();
    n.number.clear();
    // The number shown on the window does not decide the one stored: outside the sales book this
    // note becomes 000001.
    n.shownNumber = "000012";
    n.withheld = d("0");
    n.copies = 1;
    Posted outside;
    ASSERT_EQ(asTheWindow(saveDebitNote(n), &outside), 0);
    // Outside the sales book: 0 counts as 1, the book's counter is left alone.
    EXPECT_EQ(outside.number, 1);
    EXPECT_EQ(counter("NRO_ND_LIBRO_CXC"), 2);
    EXPECT_EQ(counter("NROININD"), 12);
    // In the sales book the number comes from NROININD, 12, which moves to 13. With 18 withheld
    // the note owes 1120 - 18 = 1102.
    n.salesBook = true;
    n.withheld = d("18");
    Posted inside;
    ASSERT_EQ(asTheWindow(saveDebitNote(n), &inside), 0);
    EXPECT_EQ(inside.number, 12);
    EXPECT_EQ(counter("NROININD"), 13);
    EXPECT_EQ(documents("N/D"), (std::vector<std::string>{"000001  1120.00 1120.00", "000012  1120.00 1102.00"}));
    // This withholding note is numbered after its debit note, 000012 followed by R.IMP.
    EXPECT_EQ(documents("N/CxRETIMP"), (std::vector<std::string>{"000012 000012R.IMP 18.00 0.00"}));
    EXPECT_EQ(printed(), (std::vector<std::string>{"ND.rpt:" + outside.controls[0], "ND.rpt:" + inside.controls[0]}));
    // Stored as the sales book reads the field: 0 in the book, 1 outside it.
    for (const auto& [posted, affects] : {std::pair{&outside, 1}, std::pair{&inside, 0}}) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = posted->controls[0];
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        EXPECT_EQ(int(CPD.AFECTALIBRO), affects);
    }
    expectBalancesMatchDocuments();
}

TEST_F(Keyed, RefusesAnIncompleteDocument) {
    struct Case {
        std::function<void(KeyedDocument&)> change;
        const char* message;
    };
    // Each change breaks a single field of the valid invoice; the due date case, for instance,
    // sets it one day before the issue date.
    const Case cases[] = {
        {[](KeyedDocument& k) { k.number.clear(); }, "No ha indicado el Número del documento."},
        {[](KeyedDocument& k) { k.description1.clear(); }, "No ha indicado la descripción del documento."},
        {[](KeyedDocument& k) { k.issue = 0; }, "No ha indicado la fecha del documento."},
        {[this](KeyedDocument& k) { k.due = today - 1; },
         "La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición."},
        {[](KeyedDocument& k) { k.net = d("0"); }, "No se aceptan montos en cero."},
    };
    for (const Case& c : cases) {
        KeyedDocument k = invoice();
        c.change(k);
        boxes.asked.clear();
        EXPECT_NE(asTheWindow(saveInvoice(k)), 0);
        // Exactly one box is expected: the save stops at the first fault and does not go on to
        // list others.
        ASSERT_EQ(boxes.asked.size(), 1u);
        EXPECT_EQ(boxes.asked[0].text, c.message);
    }
    EXPECT_TRUE(documents("FAC").empty());
}

}  // namespace
}  // namespace clinora::receivables::testing
