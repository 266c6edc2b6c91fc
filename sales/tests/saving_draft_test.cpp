// What the saver is handed and what it hands back: the draft is what is
// stored, whatever the buffers hold by then, and the result tells the number
// or why nothing was stored.
#include <gtest/gtest.h>

#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

class DraftSave : public SaleStation {
protected:
    static rt::Decimal stockOf(const char* product) {
        INVENTML.buffer().clear();
        INV.CODPRO = product;
        EXPECT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
        return INV.EXISTENCIA.get();
    }
};

TEST_F(DraftSave, TheDraftIsStoredWhateverTheBuffersHoldAfterIt) {
    keyed("482", "0");
    const Draft draft = draftFromThread(DocumentKind::Invoice);
    CPDOCUML.buffer().clear();
    GLO.CONTROL = "OTHER";
    GLO.CODIGO = "";
    windowValues() = TotalsValues{};

    const Result r = save(draft);
    ASSERT_TRUE(r.stored) << ::testing::PrintToString(boxes());
    EXPECT_EQ(r.number, "000041");
    EXPECT_EQ(r.failure, "");
    ASSERT_TRUE(document("FAC"));
    EXPECT_EQ(CPD.CONTROL.get(), "DOC1");
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    EXPECT_EQ(CPD.NUMREF.get(), "000041");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
    EXPECT_EQ(CPD.CODVEN.get(), "V1");
    EXPECT_EQ(CPD.BASEPARARET_ISLR.get(), d("200"));
    EXPECT_EQ(documents(), (std::vector<std::string>{"FAC ", "PAGxFAC 000041R"}));
    EXPECT_TRUE(GLO.CONTROL.str().empty());
}

// What the document window kept (its warehouse, classifier and source
// documents) is taken with the draft: the window's globals changing after
// the hand-over store nothing of theirs.
TEST_F(DraftSave, WhatTheWindowKeptIsStoredAsTheDraftHadIt) {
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
    ASSERT_TRUE(document("PAGxFAC", "000041R"));
    EXPECT_EQ(CPD.CODALENT.get(), "02");
    CPDOCUAUX.buffer().clear();
    CPA.CONTROL = "DOC1";
    ASSERT_EQ(CPDOCUAUX.file().get(CPA.KEYCPA01), 0);
    EXPECT_EQ(CPA.NROSNE.get(), "PRE=000007");
}

TEST_F(DraftSave, ANotStoredDocumentSaysWhatTheBoxSaid) {
    struct Case {
        const char* what;
        DocumentKind kind;
        void (*spoil)(Draft&);
        const char* failure;  // "" the user declined
    };
    const Case cases[] = {
        {"no control", DocumentKind::Invoice, [](Draft& draft) { draft.control = ""; },
         "El documento no tiene número de control. No se guardó."},
        {"a negative part", DocumentKind::Invoice,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOEFE", rt::Value(d("-1"))); },
         "Los montos del pago no pueden ser negativos. La factura no se guardó."},
        {"a customer gone", DocumentKind::Quote, [](Draft& draft) { draft.customer = "C9"; },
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
        {"a header without its lines", DocumentKind::Invoice, [](Draft& draft) { draft.control = "DOC9"; },
         "El documento no tiene líneas guardadas. El documento no se guardó."},
        {"a header over other lines", DocumentKind::CustomerOrder,
         [](Draft& draft) { draft.header.setValue("CPD:MONTOBRU", rt::Value(d("400"))); },
         "El monto bruto del documento (400.00) no corresponde a sus líneas guardadas (450.00). El documento no "
         "se guardó."},
    };
    answers.replies = {{"Desea guardar como factura en espera.", rt::BUTTON_NO}};
    const auto before = folder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.asked.clear();
        keyed("100", "0");
        Draft draft = draftFromThread(c.kind);
        c.spoil(draft);
        const Result r = save(draft);
        EXPECT_FALSE(r.stored);
        EXPECT_EQ(r.number, "");
        EXPECT_EQ(r.failure, c.failure);
        if (*c.failure) {
            EXPECT_EQ(boxes().back(), c.failure);
        }
        EXPECT_EQ(folder(), before);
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
        const rt::Decimal before = stockOf("P1");
        // The lines of a new document each time.
        const std::string control = "DOC" + std::to_string(10 + int(c.kind));
        line(("S" + control).c_str(), "P1", "2", "100", "16", control.c_str());
        keyed("100", "0");
        CPD.MONTOBRU = rt::Value(d("200"));  // the header over this document's own line
        GLO.CONTROL = control;
        GLO.MOVIMIENTO = 2;  // the window's mode says quote
        GLO.TIPSALIDA = 0;
        ASSERT_TRUE(save(draftFromThread(c.kind)).stored) << ::testing::PrintToString(boxes());
        EXPECT_EQ((stockOf("P1") - before).toString(2), d(c.stockChange).toString(2));
        EXPECT_EQ(GLO.MOVIMIENTO, 2);
        EXPECT_EQ(GLO.TIPSALIDA, 0);
    }
}

}  // namespace
}  // namespace clinora::sales::saving::testing
