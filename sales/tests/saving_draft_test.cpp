// What the saver is handed and what it hands back: the draft is what is
// stored, whatever the buffers hold by then, and the result tells the number
// or why nothing was stored.
#include <gtest/gtest.h>

#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

// Each TEST_F runs SetUp again, so it starts with DOC1's two lines stored and the counters at
// their known values. The header is not part of that: a test calls keyed() before it takes a
// draft.
class DraftSave : public SaleStation {
protected:
    // Finds the product by its key and leaves its record in INV:, over whatever was there. The
    // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    static rt::Decimal stockOf(const char* product) {
        INVENTML.buffer().clear();
        INV.CODPRO = product;
        EXPECT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        return INV.EXISTENCIA.get();
    }
};

TEST_F(DraftSave, TheDraftIsStoredWhateverTheBuffersHoldAfterIt) {
    // 482 in cash against a total of 482 leaves a balance of 482 - (482 - 0) = 0.
    keyed("482", "0");
    // The draft has to be taken before the lines below wipe its sources: the header buffer,
    // GLO:CONTROL, GLO:CODIGO and windowValues().
    const Draft draft = draftFromThread(DocumentKind::Invoice);
    CPDOCUML.buffer().clear();
    GLO.CONTROL = "OTHER";
    GLO.CODIGO = "";
    windowValues() = TotalsValues{};

    const core::SaveResult r = save(draft);
    // An ASSERT, since the checks below read the record this save stores. The boxes are printed
    // with it because they tell why a save was refused.
    ASSERT_TRUE(r.stored) << ::testing::PrintToString(boxes());
    // The fixture sets NROINIFAC to 41 and the regime to 0, so the invoice takes 41, padded to six
    // digits.
    EXPECT_EQ(r.number, "000041");
    EXPECT_EQ(r.failure, "");
    // document() scans the file and stops on the match, which leaves that record in CPD: for the
    // checks below. With no second argument it looks for an empty NUMDOC, as the invoice has.
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.CONTROL.get(), "DOC1");
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    EXPECT_EQ(CPD.NUMREF.get(), "000041");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
    EXPECT_EQ(CPD.CODVEN.get(), "V1");
    EXPECT_EQ(CPD.BASEPARARET_ISLR.get(), d("200"));
    // This has to come after the field checks, because documents() walks the whole file through
    // CPD:. Each entry is the type, a space and NUMDOC: the invoice's NUMDOC is empty, and its
    // payment's is the invoice number followed by R.
    EXPECT_EQ(documents(), (std::vector<std::string>{"FAC ", "PAGxFAC 000041R"}));
    // It held OTHER when the save began, so the save itself emptied it. A second save in the same
    // test needs a control set again, which keyed() does.
    EXPECT_TRUE(GLO.CONTROL.str().empty());
}

// The header stored is the draft's even when the thread's header buffer
// changes while the save runs (another window's header read into it), and a
// save that stored nothing gives the buffer back as the draft had it.
TEST_F(DraftSave, TheStoredHeaderIsTheDraftsWhateverTheBufferHoldsMeanwhile) {
    struct Case {
        DocumentKind kind;
        const char* tiptran;
    };
    const Case cases[] = {{DocumentKind::Quote, "PRE"},
                          {DocumentKind::DeliveryNote, "N/E"},
                          {DocumentKind::InvoiceReturn, "DEVxFAC"},
                          {DocumentKind::CustomerOrder, "PEDxCLI"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiptran);
        // A control for each case, DOCB1 to DOCB4. linesOf450() builds the line stamps from it,
        // and stamps must be unique over every document.
        const std::string control = "DOCB" + std::to_string(++n);
        linesOf450(control);
        keyed("100", "0");
        // Must follow keyed(), which sets the control to DOC1. The same holds for the name below,
        // since keyed() clears the header buffer.
        GLO.CONTROL = control;
        CPD.NOMBRE = "CLIENTE DEL MOSTRADOR";
        const Draft draft = draftFromThread(c.kind);
        // Taken once the number is: every kind but the invoice fills its header after it.
        setStepHook([](std::string_view step) {
            // The hook is called with the name of each step. It spoils the buffer at this one and
            // returns 0, which lets the save go on; an error code would make the step fail.
            if (step == "numero") {
                CPDOCUML.buffer().clear();
                CPD.MONTOTOT = rt::Value(d("999"));
                CPD.FECEMIS = 1;
                CPD.NOMBRE = "OTRO";
            }
            return 0;
        });
        ASSERT_TRUE(save(draft).stored) << ::testing::PrintToString(boxes());
        // If the ASSERT above fails, this line is not reached, and TearDown removes the hook
        // instead.
        setStepHook({});
        ASSERT_TRUE(document(c.tiptran));
        EXPECT_EQ(CPD.CONTROL.get(), control);
        // 450 + 32 of tax, not the 999 the hook wrote while the save ran.
        EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
        EXPECT_EQ(CPD.MONTOBRU.get(), d("450"));
        EXPECT_EQ(CPD.FECEMIS, issue);
        // The issue date is stored twice, as a number and as digits. Both must come from the
        // draft's date, not from the 1 the hook put in FECEMIS.
        EXPECT_EQ(CPD.FECEMISS.get(), dateDigits(issue));
        EXPECT_EQ(CPD.NOMBRE.get(), "CLIENTE DEL MOSTRADOR");
    }

    // 500 in cash with 18 of change: the balance is 482 - (500 - 18) = 0. Amount paid and change
    // differ from the total, so each can be checked by itself after the failure.
    keyed("500", "0", "18");
    const Draft draft = draftFromThread(DocumentKind::Invoice);
    // An error code from the hook fails that step and with it the save.
    setStepHook([](std::string_view step) { return step == "satelites" ? data::ERR_ACCESS : 0; });
    EXPECT_FALSE(save(draft).stored);
    setStepHook({});
    // No document() call comes first: these checks look at the buffer as the failed save left it,
    // not at a stored record.
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
    EXPECT_EQ(CPD.FECEMIS, issue);
    EXPECT_EQ(CPD.MONTOPAG.get(), d("500"));
    EXPECT_EQ(CPD.CAMBIO.get(), d("18"));
}

// What the document window kept (its warehouse, classifier and source
// documents) is taken with the draft: the window's globals changing after
// the hand-over store nothing of theirs.
TEST_F(DraftSave, WhatTheWindowKeptIsStoredAsTheDraftHadIt) {
    // keyed() touches none of the three globals set below, so they can be set after it, but they
    // must be set before the draft is taken.
    keyed("482", "0");
    GLO.CODALMENT = "02";
    SGLO.OPERACIONES = "OP1";
    SGLO.NROSNE = "PRE=000007";
    const Draft draft = draftFromThread(DocumentKind::Invoice);
    GLO.CODALMENT = "03";
    SGLO.OPERACIONES = "OP9";
    SGLO.NROSNE = "";

    ASSERT_TRUE(save(draft).stored) << ::testing::PrintToString(boxes());
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.CODALENT.get(), "02");
    EXPECT_EQ(CPD.OPERACIONES.get(), "OP1");
    // Moves CPD: from the invoice to its payment record, found by the invoice number with R after
    // it. The warehouse check that follows is therefore about the payment.
    ASSERT_TRUE(document("PAGxFAC", "000041R"));
    EXPECT_EQ(CPD.CODALENT.get(), "02");
    // The source documents are kept in CPDOCUAUX, which is read by the invoice's control.
    CPDOCUAUX.buffer().clear();
    CPA.CONTROL = "DOC1";
    ASSERT_EQ(CPDOCUAUX.file().get(CPA.KEYCPA01), 0);
    EXPECT_EQ(CPA.NROSNE.get(), "PRE=000007");
}

// The regime the window started the invoice under goes with the draft:
// another window starting its own document meanwhile takes nothing of it.
TEST_F(DraftSave, TheInvoiceKeepsTheRegimeItsWindowStartedItUnder) {
    keyed("482", "0");
    // Regime 2 numbers from NROINIFAC2, set to 900, and prints with FACTURA2.FRM. Regime 0 would
    // give 000041 and FACTURA.FRM.
    DCT.TIPOREGIMEN = 2;
    const Draft draft = draftFromThread(DocumentKind::Invoice);
    DCT.TIPOREGIMEN = 0;
    // The list is a static shared by all the tests. It is emptied here so that the last check sees
    // what this save printed and nothing else.
    printed().clear();
    const core::SaveResult r = save(draft);
    ASSERT_TRUE(r.stored) << ::testing::PrintToString(boxes());
    EXPECT_EQ(r.number, "000900");
    // The other regime's counter must stay where it was: the number came from NROINIFAC2.
    EXPECT_EQ(counter("NROINIFAC"), 41);
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(int(CPD.TIPOREGIMEN), 2);
    EXPECT_EQ(printed(), std::vector<std::string>{"Formatos_Factura:FACTURA2.FRM"});
}

// A save that fails after its lines' product statistics leaves the register
// type another window had, as it found it.
TEST_F(DraftSave, AFailedSaveLeavesAnotherWindowsRegisterType) {
    struct Case {
        DocumentKind kind;
        const char* failsAt;  // a step after the products' months
    };
    for (const Case& c : {Case{DocumentKind::Invoice, "numero"}, Case{DocumentKind::InvoiceReturn, "lineas"}}) {
        SCOPED_TRACE(c.failsAt);
        // The invoice is paid in full and leaves a balance of 0; the return has 100 paid and
        // leaves 382.
        keyed(c.kind == DocumentKind::Invoice ? "482" : "100", "0");
        const Draft draft = draftFromThread(c.kind);
        // Set after the draft is taken, so that 0 is the value the save finds and has to put back.
        GLO.TIPREG = 0;
        // The hook holds a reference to this case, so it must be removed before the loop moves on,
        // as is done right after the save.
        setStepHook([&c](std::string_view step) { return step == c.failsAt ? data::ERR_ACCESS : 0; });
        EXPECT_FALSE(save(draft).stored);
        setStepHook({});
        EXPECT_EQ(GLO.TIPREG, 0);
        // Neither case stores a document, so the second one starts from the same empty file as the
        // first.
        EXPECT_EQ(documents(), std::vector<std::string>{});
    }
}

TEST_F(DraftSave, ANotStoredDocumentSaysWhatTheBoxSaid) {
    struct Case {
        const char* what;
        DocumentKind kind;
        // A plain function pointer, so the lambdas in the table cannot capture anything: each
        // works on the draft it is given.
        void (*spoil)(Draft&);
        const char* failure;  // "" the user declined
    };
    const Case cases[] = {
        {"no control", DocumentKind::Invoice, [](Draft& draft) { draft.document.control = ""; },
         "El documento no tiene número de control. No se guardó."},
        {"a negative part", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOEFE", rt::Value(d("-1"))); },
         "Los montos del pago no pueden ser negativos. La factura no se guardó."},
        {"a customer gone", DocumentKind::Quote, [](Draft& draft) { draft.document.customer = "C9"; },
         "El cliente C9 ya no existe: fue eliminado desde otra estación. El documento no se guardó."},
        {"a held invoice declined", DocumentKind::HeldInvoice, [](Draft&) {}, ""},
        {"a negative total", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOTOT", rt::Value(d("-482"))); },
         "El total del documento no puede ser negativo. El documento no se guardó."},
        {"a return's negative total", DocumentKind::InvoiceReturn,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOTOT", rt::Value(d("-482"))); },
         "El total del documento no puede ser negativo. El documento no se guardó."},
        {"a negative gross", DocumentKind::Quote,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOBRU", rt::Value(d("-450"))); },
         "El total del documento no puede ser negativo. El documento no se guardó."},
        {"no issue date", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:FECEMIS", rt::Value(0)); },
         "La fecha de emisión del documento no es una fecha válida. El documento no se guardó."},
        {"issue date -1", DocumentKind::DeliveryNote,
         [](Draft& draft) { draft.header.setValue("CPD:FECEMIS", rt::Value(-1)); },
         "La fecha de emisión del documento no es una fecha válida. El documento no se guardó."},
        {"issue date 99999999", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:FECEMIS", rt::Value(99999999)); },
         "La fecha de emisión del documento no es una fecha válida. El documento no se guardó."},
        {"issue date 2147483647", DocumentKind::Quote,
         [](Draft& draft) { draft.header.setValue("CPD:FECEMIS", rt::Value(2147483647)); },
         "La fecha de emisión del documento no es una fecha válida. El documento no se guardó."},
        {"a due date past the calendar", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:FECVENC", rt::Value(99999999)); },
         "La fecha de vencimiento del documento no es una fecha válida. El documento no se guardó."},
        {"a header without its lines", DocumentKind::Invoice, [](Draft& draft) { draft.document.control = "DOC9"; },
         "El documento no tiene líneas guardadas. El documento no se guardó."},
        {"a header over other lines", DocumentKind::CustomerOrder,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOBRU", rt::Value(d("400"))); },
         "El monto bruto del documento (400.00) no corresponde a sus líneas guardadas (450.00). El documento no "
         "se guardó."},
        // The header's other amounts are its lines' too.
        {"a total of 1,000,000 over lines of 450", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOTOT", rt::Value(d("1000000"))); },
         "El total del documento (1000000.00) no corresponde a sus líneas y sus impuestos (482.00). El documento "
         "no se guardó."},
        {"a total short of its tax", DocumentKind::Quote,
         [](Draft& draft) {
             // The lines give 450 + 32 = 482, so a total of 450 leaves the tax out. The balance of
             // 0 lies within the new total, which keeps the balance rule out of this case.
             draft.header.setValue("CPD:MONTOTOT", rt::Value(d("450")));
             draft.header.setValue("CPD:MONTOSAL", rt::Value(d("0")));
         },
         "El total del documento (450.00) no corresponde a sus líneas y sus impuestos (482.00). El documento no se "
         "guardó."},
        {"a sub-total that is not the gross less the discount", DocumentKind::DeliveryNote,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOSUB", rt::Value(d("400"))); },
         "El subtotal del documento (400.00) no es su monto bruto menos el descuento (450.00). El documento no se "
         "guardó."},
        {"a tax its lines do not carry, in a total that adds up", DocumentKind::Invoice,
         [](Draft& draft) {
             // 450 + 132 = 582, so the header agrees with itself. The mismatch shows only against
             // the lines, whose tax is 2 x 100 x 16% = 32.
             draft.header.setValue("CPD:MONTOIMP", rt::Value(d("132")));
             draft.header.setValue("CPD:MONTOTOT", rt::Value(d("582")));
         },
         "El impuesto del documento (132.00) no corresponde al de sus líneas guardadas (32.00). El documento no se "
         "guardó."},
        {"an invoice whose rates' taxes are not its header's", DocumentKind::Invoice,
         [](Draft& draft) { draft.values.vatGeneral = d("20"); },
         "El impuesto del documento (32.00) no es el de sus tasas (20.00). El documento no se guardó."},
        {"a negative tax", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOIMP", rt::Value(d("-32"))); },
         "Los montos del documento (impuestos, descuento, saldo) no pueden ser negativos. El documento no se "
         "guardó."},
        {"a negative reduced-rate tax", DocumentKind::InvoiceReturn,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOIMPR", rt::Value(d("-8"))); },
         "Los montos del documento (impuestos, descuento, saldo) no pueden ser negativos. El documento no se "
         "guardó."},
        {"a negative withholding", DocumentKind::Invoice, [](Draft& draft) { draft.values.vatWithholding = d("-10"); },
         "Los montos del documento (impuestos, descuento, saldo) no pueden ser negativos. El documento no se "
         "guardó."},
        {"a negative balance", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOSAL", rt::Value(d("-1"))); },
         "Los montos del documento (impuestos, descuento, saldo) no pueden ser negativos. El documento no se "
         "guardó."},
        {"a balance above the total", DocumentKind::CustomerOrder,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOSAL", rt::Value(d("483"))); },
         "El saldo del documento no puede ser mayor que su total. El documento no se guardó."},
    };
    // Matched against the start of the question's text. Questions with no reply listed get their
    // first button, or the reprint rule if they begin with Finalizada.
    answers.replies = {{"Desea guardar como factura en espera.", rt::BUTTON_NO}};
    // One snapshot serves all the cases because none may store anything. A case that did would
    // also make the folder check fail in the cases after it.
    const auto before = folder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the last box examined below belongs to this one.
        answers.asked.clear();
        keyed("100", "0");
        Draft draft = draftFromThread(c.kind);
        // Spoils the draft after it is built and leaves the buffers sound, so a refusal can only
        // come from what the draft holds.
        c.spoil(draft);
        const core::SaveResult r = save(draft);
        core::showFailure(r);  // as the totals window does
        EXPECT_FALSE(r.stored);
        EXPECT_EQ(r.number, "");
        EXPECT_EQ(r.failure, c.failure);
        // An empty failure is the user's own No, which needs no message. Any other must also be
        // the last box shown.
        if (*c.failure) {
            ASSERT_FALSE(boxes().empty()) << c.what;
            EXPECT_EQ(boxes().back(), c.failure);
        }
        // The folder includes the parameters, the stock and the customers, so a counter advanced
        // by a refused save would show here as well as a stray record.
        EXPECT_EQ(folder(), before);
    }
}

// A line's quantity is one a line form stores: above 0, or 0 with no amount
// (a kit's component, a copied line whose quantity was all returned).
TEST_F(DraftSave, ALineQuantityNoLineFormStoresIsRefused) {
    struct Case {
        const char* what;
        const char* quantity;
        const char* total;  // the line's, over a 200.00 + 32.00 header; the first line of two when `component`
        bool component;
        bool stored;
    };
    const Case cases[] = {
        {"a negative quantity", "-2", "200", false, false},
        {"a zero quantity with an amount", "0", "200", false, false},
        {"a negative component", "-1", "200", true, false},
        {"a sound line", "2", "200", false, true},
        {"a component of 0 under its kit", "0", "200", true, true},
        {"a copied line all returned, beside a sound one", "0", "0", false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string control = "DOCQ" + std::to_string(++n);
        // Used in place of the fixture's line(), which works out the total as quantity x price and
        // so could not store a quantity of 0 with an amount of 200, nor mark a component.
        auto add = [&](const char* stamp, const char* quantity, const char* total, std::uint8_t component) {
            DETMOVML.buffer().clear();
            DET.CONTROL = control;
            DET.FECHORA = control + stamp;
            DET.CODPRO = "P1";
            DET.CANTIDAD = rt::Value(d(quantity));
            DET.PRECOSUNI = rt::Value(d("100"));
            DET.TOTAL = rt::Value(d(total));
            DET.IMPPOR = rt::Value(d("16"));
            // 16% of the line's total: 200 gives 32, the tax keyed() leaves in the header, and 0
            // gives 0.
            DET.MONTOIMP = rt::Value(d(total) * d("16") / rt::Decimal(100));
            DET.COMPONENTE = component;
            ASSERT_EQ(DETMOVML.file().add(), 0);
        };
        // A component carries 200 and so does the kit added beside it, yet the header's gross
        // below is 200: the component's amount is not counted in the document's gross.
        add("-1", c.quantity, c.total, c.component ? 1 : 0);
        // Beside a component its kit, and beside an amountless line a sound one.
        if (c.component || rt::Decimal::parse(c.total).isZero()) add("-2", "2", "200", 0);
        // Nothing is paid, so the balance set below equals the total. The tax of 32 from keyed()
        // is kept, and the amounts for 450 of lines are replaced.
        keyed("0", "0");
        GLO.CONTROL = control;
        CPD.MONTOBRU = rt::Value(d("200"));
        CPD.MONTOSUB = rt::Value(d("200"));
        CPD.MONTOTOT = rt::Value(d("232"));
        CPD.MONTOSAL = rt::Value(d("232"));
        answers.asked.clear();
        // Taken after the lines are added, since their file is part of the folder, and again for
        // each case, since the sound ones do store a document.
        const auto before = folder();
        const core::SaveResult r = save(draftFromThread(DocumentKind::Quote));
        EXPECT_EQ(r.stored, c.stored) << ::testing::PrintToString(boxes());
        if (!c.stored) {
            EXPECT_EQ(r.failure, "La cantidad de la línea de P1 (" + d(c.quantity).toString() +
                                     ") no es válida: debe ser mayor que cero. El documento no se guardó.");
            EXPECT_EQ(folder(), before);
        }
    }
}

TEST_F(DraftSave, TheLinesArePostedAsTheDraftsKindWhateverTheWindowsMode) {
    struct Case {
        DocumentKind kind;
        const char* stockChange;  // of P1, two units on the document
    };
    const Case cases[] = {
        {DocumentKind::Invoice, "-2"},      {DocumentKind::DeliveryNote, "-2"}, {DocumentKind::Quote, "0"},
        {DocumentKind::CustomerOrder, "0"}, {DocumentKind::InvoiceReturn, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Read again for each case because the saves before it may have moved the stock.
        const rt::Decimal before = stockOf("P1");
        // The lines of a new document each time.
        const std::string control = "DOC" + std::to_string(10 + int(c.kind));
        // One line of 2 x 100 at 16%, with a stamp made from the control so that it differs from
        // every other line's.
        line(("S" + control).c_str(), "P1", "2", "100", "16", control.c_str());
        keyed("100", "0");
        // The header over this document's own line: 200.00 + 32.00 tax, 100.00 paid.
        CPD.MONTOBRU = rt::Value(d("200"));
        CPD.MONTOSUB = rt::Value(d("200"));
        CPD.MONTOTOT = rt::Value(d("232"));
        // 232 - 100 paid. The 382 that keyed() leaves would be above this smaller total, and a
        // balance above the total is refused.
        CPD.MONTOSAL = rt::Value(d("132"));
        GLO.CONTROL = control;
        GLO.MOVIMIENTO = 2;  // the window's mode says quote
        GLO.TIPSALIDA = 0;
        ASSERT_TRUE(save(draftFromThread(c.kind)).stored) << ::testing::PrintToString(boxes());
        // Both sides are written with two decimals and compared as text: an invoice gives -2.00, a
        // return 2.00, and a quote or an order 0.00.
        EXPECT_EQ((stockOf("P1") - before).toString(2), d(c.stockChange).toString(2));
        // The save posts by the draft's kind and must still leave the window's own mode and exit
        // type as it found them.
        EXPECT_EQ(GLO.MOVIMIENTO, 2);
        EXPECT_EQ(GLO.TIPSALIDA, 0);
    }
}

}  // namespace
}  // namespace clinora::sales::saving::testing
