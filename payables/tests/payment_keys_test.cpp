// The payment windows of a supplier's account walked with their keys: the
// field that has the focus when each opens, where the backward keys lead and
// what F2 opens.
#include <gtest/gtest.h>

#include <string>

#include "payables/payables.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::payables::testing {
namespace {

namespace key = ui::key;

// The window's procedure: the row's name up to a blank (what follows names its mode).
std::string procedureOf(const char* window) {
    const std::string w = window;
    return w.substr(0, w.find(' '));
}

// One invoice marked with its balance; the several-documents windows get a second one.
class PaymentKeys : public PayablesStation {
protected:
    void SetUp() override {
        PayablesStation::SetUp();
        invoice = storeDocument("FAC", "A1", "1160", "1160");
        ASSERT_EQ(markDocument(invoice, amount("1160")), 0);
        second = storeDocument("FAC", "A2", "140", "140");
        PGLO.GRABO = 0;
        PGLO.NOTAESPECIAL = 0;
        PGLO.DebitNoteMode = 0;
    }
    void TearDown() override {
        PGLO.SelectedDocumentControl = "";
        PGLO.DocumentToPayControl = "";
        PGLO.CONTARPAG = PGLO.CONTARNC = 0;
        GLO.MOVIMIENTO = 0;
        PayablesStation::TearDown();
    }
    // A row's window with "(IVA...)" pays an invoice whose tax proposes a VAT
    // withheld, "sin ISLR)" to a supplier without income tax; both are put
    // back after the window.
    int open(const std::string& window) {
        if (window.find(" (IVA") == std::string::npos) return openWindow(window);
        const bool islr = !window.ends_with("sin ISLR)");
        taxAndIslr("160", islr);
        const int rc = openWindow(procedureOf(window.c_str()));
        taxAndIslr("0", true);
        return rc;
    }
    void taxAndIslr(const char* tax, bool islr) {
        CPDOCUML.file().openOrCreate();
        CPD.CONTROL = invoice;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        CPD.MONTOIMP = rt::Value(amount(tax));
        ASSERT_EQ(CPDOCUML.file().put(), 0);
        CPDOCUML.file().close();
        PROCLIML.file().openOrCreate();
        PRO.TIPREG = 0;
        PRO.CODIGO = "P001";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.CALCIMPUESTO = islr ? 1 : 0;
        ASSERT_EQ(PROCLIML.file().put(), 0);
        PROCLIML.file().close();
    }
    // Readies the globals the window's caller sets, then opens it.
    int openWindow(const std::string& window) {
        GLO.TOTALPAGO = amount("1160");
        PGLO.DocumentToPayControl = invoice;
        PGLO.SelectedDocumentControl = invoice;
        PGLO.CONTARPAG = PGLO.CONTARNC = 1;
        GLO.MOVIMIENTO = 0;
        PGLO.DebitNoteMode = 0;
        DCT.CONESPECIAL = window == "totalpagoCxP_UNO (ISLR)" ? 0 : 1;  // no VAT withheld: the income tax first
        if (window == "totalpagoCxP_UNO (ISLR)") return totalpagoCxP_UNO();
        if (window == "PagarDetalleCxP_Frm") return PagarDetalleCxP_Frm();
        if (window == "totalpagoCxP_UNO") return totalpagoCxP_UNO();
        if (window == "totalpagoCxPconNotaDebito") return PGLO.DebitNoteMode = 1, totalpagoCxPconNotaDebito();
        if (window == "X_totalpagoCxPANTERIOR (retención)") PGLO.CONTARNC = 0;
        if (procedureOf(window.c_str()) == "X_totalpagoCxPconNotaDebitoANTERIOR") {
            if (window.ends_with("(varios)")) PGLO.CONTARNC = 2;  // no base or tax to key
            GLO.MOVIMIENTO = 1;
            PGLO.DocumentTaxBase = amount("1000");
            X_totalpagoCxPconNotaDebitoANTERIOR();
            return 0;
        }
        // The several-documents windows, today's and the older one: an advance note,
        // a supplier with advances (asked at opening), or a plain payment.
        const std::string mode = window.find(' ') == std::string::npos ? "" : window.substr(window.find(' ') + 1);
        PGLO.NOTAESPECIAL = mode == "(anticipo)" ? 1 : 0;
        setSupplier("0", "0", mode == "(anticipos)" ? "100" : "0");
        EXPECT_EQ(markDocument(second, amount("140")), 0);
        GLO.TOTALPAGO = amount(mode == "(anticipo)" ? "0" : "1300");
        PGLO.CONTARPAG = 2;
        if (window == "X_totalpagoCxPANTERIOR (retención)") return PGLO.CONTARPAG = 1, X_totalpagoCxPANTERIOR();
        PGLO.CONTARNC = 0;
        return procedureOf(window.c_str()) == "totalpagoCxP_VARIOS" ? totalpagoCxP_VARIOS() : X_totalpagoCxPANTERIOR();
    }
    std::string invoice, second;
};

// One key in one field of a window, and what follows: the field with the
// focus, a window that opens (closed again), or "" for the window closing.
struct PaymentKeyRow {
    const char* window;
    const char* at;  // nullptr: the field with the focus as the window opens
    int key;
    const char* focus = nullptr;
    const char* opens = nullptr;
    const char* typed = nullptr;  // "field=text;..." typed first, each left with Tab
    const char* warns = nullptr;  // the warning then shown
};

TEST_F(PaymentKeys, EveryKeyOfThePaymentWindowsGoesWhereItsRowSays) {
    const char* one = "totalpagoCxP_UNO";
    const char* note = "totalpagoCxPconNotaDebito";
    const char* several = "totalpagoCxP_VARIOS";
    const char* older = "X_totalpagoCxPANTERIOR";
    const char* withholding = "X_totalpagoCxPANTERIOR (retención)";
    const char* olderNote = "X_totalpagoCxPconNotaDebitoANTERIOR";
    const PaymentKeyRow rows[] = {
        {"PagarDetalleCxP_Frm", nullptr, 0, "?CPD:MONTOPAG"},
        {"PagarDetalleCxP_Frm", "?CPD:MONTOPAG", key::ESC, ""},
        {"PagarDetalleCxP_Frm", "?CPD:MONTOPAG", key::UP, ""},
        // An amount typed and left backwards marks nothing.
        {"PagarDetalleCxP_Frm", "?CPD:MONTOPAG", key::ESC, "", nullptr, "?CPD:MONTOPAG=500"},
        {"PagarDetalleCxP_Frm", "?CPD:MONTOPAG", key::UP, "", nullptr, "?CPD:MONTOPAG=500"},
        {one, nullptr, 0, "?LOC:MONTORETSOBREIMP"},
        {"totalpagoCxP_UNO (ISLR)", nullptr, 0, "?LOC:CODRET_ISLR"},
        // A VAT proposed goes by for the income tax still to make, else for the means.
        {"totalpagoCxP_UNO (IVA)", nullptr, 0, "?LOC:CODRET_ISLR"},
        {"totalpagoCxP_UNO (IVA sin ISLR)", nullptr, 0, "?LOC:MONTOEFE"},
        {"totalpagoCxPconNotaDebito (IVA)", nullptr, 0, "?LOC:CODRET_ISLR"},
        {one, "?LOC:MONTORETSOBREIMP", key::ESC, ""},
        {one, "?LOC:MONTORETSOBREIMP", key::UP, ""},
        {one, "?LOC:MONTORETSOBREIMP", key::SHIFT_TAB, ""},
        {one, "?CPD:MONTOPAG", key::ESC, ""},
        {one, "?CPD:MONTOPAG", key::UP, ""},
        {one, "?CPD:MONTOPAG", key::SHIFT_TAB, ""},
        {one, "?LOC:MONTORETSOBREIMP", key::DOWN, "?LOC:CODRET_ISLR"},
        {one, "?CPD:MONTOPAG", key::DOWN, "?LOC:MONTOEFE"},
        {one, "?LOC:FECHA", key::ESC, "?CPD:MONTOPAG"},
        {one, "?LOC:FECHA", key::UP, "?CPD:MONTOPAG"},
        {one, "?LOC:FECHA", key::SHIFT_TAB, "?CPD:MONTOPAG"},
        {one, "?LOC:CODRET_ISLR", key::F2, nullptr, "SeleccConceptosRet"},
        {one, "?DCT:DES_OPERACIONES", key::F2, nullptr, "Tipos_Operaciones"},
        {one, "?LOC:CODBANCO", key::F2, nullptr, "SeleccBancoInterno", "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        // Tab from a code goes on to its number, past the list's button (F2 opens it).
        {one, "?LOC:CODTAR", key::TAB, "?CPD:NUMTAR", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0;?LOC:MONTOTAR=1160"},
        {one, "?LOC:CODBANCO", key::TAB, "?LOC:NUMCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=1160"},
        {several, "?LOC:CODTAR", key::TAB, "?CPD:NUMTAR", nullptr,
         "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0;?LOC:MONTOTAR=1300"},
        {note, "?LOC:FECHA", key::ESC, "?CPD:MONTOPAG"},
        {note, "?CPD:MONTOPAG", key::UP, ""},
        {note, "?CPD:MONTOPAG", key::ESC, ""},
        {note, "?CPD:MONTOPAG", key::SHIFT_TAB, ""},
        {note, "?LOC:FECHA", key::UP, "?CPD:MONTOPAG"},
        {note, "?LOC:FECHA", key::SHIFT_TAB, "?CPD:MONTOPAG"},
        {note, "?LOC:MONTORETSOBREIMP", key::ESC, ""},
        {note, "?LOC:MONTORETSOBREIMP", key::SHIFT_TAB, ""},
        {note, "?LOC:CODRET_ISLR", key::F2, nullptr, "SeleccConceptosRet"},
        {note, "?DCT:DES_OPERACIONES", key::F2, nullptr, "Tipos_Operaciones"},
        {several, nullptr, 0, "?LOC:MONTOEFE"},
        {several, "?LOC:MONTOEFE", key::ESC, ""},
        {several, "?LOC:MONTOEFE", key::UP, ""},
        {several, "?LOC:MONTOEFE", key::SHIFT_TAB, ""},
        {several, "?LOC:MONTOCHE", key::ESC, "?LOC:MONTOEFE"},
        {several, "?LOC:MONTOCHE", key::UP, "?LOC:MONTOEFE"},
        {several, "?LOC:MONTOCHE", key::SHIFT_TAB, "?LOC:MONTOEFE"},
        {several, "?LOC:MONTOEFE", key::DOWN, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0"},
        {several, "?LOC:MONTOTAR", key::UP, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0"},
        {several, "?LOC:MONTOTAR", key::ESC, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0"},
        {several, "?LOC:MONTOTAR", key::SHIFT_TAB, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0"},
        {several, "?LOC:CODBANCO", key::SHIFT_TAB, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        {several, "?LOC:CODBANCO", key::ESC, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        {several, "?LOC:CODBANCO", key::UP, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        {several, "?LOC:CODBANCO", key::F2, nullptr, "SeleccBancoInterno", "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        {several, "?LOC:BENEFICIARIO", key::F2, nullptr, "SelecBeneficiario",
         "?LOC:MONTOEFE=0;?LOC:MONTOCHE=1300;?LOC:CODBANCO=B01;?LOC:NUMCHE=1"},
        {several, "?LOC:CODTAR", key::F2, nullptr, "SeleccTarjeta",
         "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0;?LOC:MONTOTAR=1300"},
        {several, "?DCT:DES_OPERACIONES", key::F2, nullptr, "Tipos_Operaciones", "?LOC:MONTOEFE=1300"},
        // Reached with what it needs missing: the warning, then that field.
        {several, "?LOC:FECHA", 0, "?LOC:DESCRIP", nullptr, "?LOC:MONTOEFE=1300", "No a indicado la descripción."},
        {several, "?LOC:MONTOTAR", 0, "?LOC:NUMCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100",
         "No ha indicado el número del cheque."},
        {several, "?LOC:BENEFICIARIO", 0, "?LOC:NUMCHE", nullptr,
         "?LOC:MONTOEFE=0;?LOC:MONTOCHE=1300;?LOC:CODBANCO=B01", "Debe indicar el número del cheque."},
        {several, "?LOC:DESCRIP", 0, "?CPD:NUMTAR", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0;?LOC:MONTOTAR=1300",
         "No ha indicado el número de la tarjeta."},
        {"totalpagoCxP_VARIOS (anticipo)", nullptr, 0, "?LOC:MONTOANTICIPO"},
        {"totalpagoCxP_VARIOS (anticipo)", "?LOC:MONTOANTICIPO", key::ESC, ""},
        {"totalpagoCxP_VARIOS (anticipo)", "?LOC:MONTOANTICIPO", key::SHIFT_TAB, ""},
        {"totalpagoCxP_VARIOS (anticipo)", "?LOC:MONTOANTICIPO", key::UP, ""},
        {"totalpagoCxP_VARIOS (anticipos)", nullptr, 0, "?LOC:MONTOPA"},
        {"totalpagoCxP_VARIOS (anticipos)", "?LOC:MONTOPA", key::UP, ""},
        {"totalpagoCxP_VARIOS (anticipos)", "?LOC:MONTOPA", key::ESC, ""},
        {"totalpagoCxP_VARIOS (anticipos)", "?LOC:MONTOPA", key::SHIFT_TAB, ""},
        {"X_totalpagoCxPANTERIOR (anticipo)", nullptr, 0, "?LOC:MONTOANTICIPO"},
        {"X_totalpagoCxPANTERIOR (anticipo)", "?LOC:MONTOANTICIPO", key::ESC, ""},
        {older, nullptr, 0, "?LOC:MONTOEFE"},
        {older, "?LOC:MONTOEFE", key::SHIFT_TAB, ""},
        {older, "?LOC:MONTOCHE", key::UP, "?LOC:MONTOEFE"},
        {older, "?LOC:MONTOTAR", key::ESC, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0"},
        {older, "?LOC:CODBANCO", key::ESC, "?LOC:MONTOCHE", nullptr, "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        {older, "?LOC:CODBANCO", key::F2, nullptr, "SeleccBancoInterno", "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        {older, "?LOC:BENEFICIARIO", key::F2, nullptr, "SelecBeneficiario", "?LOC:MONTOEFE=0;?LOC:MONTOCHE=100"},
        {older, "?LOC:CODTAR", key::F2, nullptr, "SeleccTarjeta", "?LOC:MONTOEFE=0;?LOC:MONTOCHE=0;?LOC:MONTOTAR=100"},
        {older, "?DCT:DES_OPERACIONES", key::F2, nullptr, "Tipos_Operaciones"},
        {withholding, nullptr, 0, "?GLO:BASEIMPONIBLE"},
        {withholding, "?GLO:BASEIMPONIBLE", key::ESC, ""},
        {withholding, "?GLO:BASEIMPONIBLE", key::SHIFT_TAB, ""},
        {withholding, "?CPD:CODRET", key::ESC, "?LOC:MONTODES"},
        {withholding, "?CPD:CODRET", key::UP, "?LOC:MONTODES"},
        {withholding, "?CPD:CODRET", key::F2, nullptr, "SeleccConceptosRet"},
        {withholding, "?LOC:MONTODES", key::ESC, ""},  // no advance to go back to
        {withholding, "?LOC:MONTODES", key::SHIFT_TAB, ""},
        {olderNote, nullptr, 0, "?LOC:BASEIVA"},
        {olderNote, "?LOC:BASEIVA", key::ESC, ""},
        {olderNote, "?LOC:BASEIVA", key::UP, ""},
        {olderNote, "?LOC:BASEIVA", key::SHIFT_TAB, ""},
        {olderNote, "?GLO:NUMRECIBO", key::ESC, ""},
        {olderNote, "?GLO:NUMRECIBO", key::UP, ""},
        {olderNote, "?LOC:IMPIVA", key::UP, "?LOC:BASEIVA"},
        {olderNote, "?LOC:IMPIVA", key::DOWN, "?GLO:NUMRECIBO"},
        {olderNote, "?LOC:DESCRIP", key::ESC, "?GLO:NUMRECIBO", nullptr, "?GLO:NUMRECIBO=N1"},
        {olderNote, "?GLO:NUMRECIBO", key::SHIFT_TAB, ""},
        {"X_totalpagoCxPconNotaDebitoANTERIOR (varios)", nullptr, 0, "?GLO:NUMRECIBO"},
        {"X_totalpagoCxPconNotaDebitoANTERIOR (varios)", "?GLO:NUMRECIBO", key::UP, ""},
        {olderNote, "?LOC:DESCRIP", 0, "?GLO:NUMRECIBO"},  // reached with no number
        {olderNote, "?DCT:DES_OPERACIONES", key::F2, nullptr, "Tipos_Operaciones"},
        {olderNote, "?LOC:FECHA", 0, "?LOC:DESCRIP", nullptr, "?GLO:NUMRECIBO=N1", "No a indicado la descripción."},
        {olderNote, "?ACEPTAR", key::UP, "?LOC:FECHA", nullptr, "?GLO:NUMRECIBO=N1"},  // back onto it: no warning
        {olderNote, "?LOC:DESCRIP", key::DOWN, "?LOC:FECHA", nullptr, "?GLO:NUMRECIBO=N1;?LOC:DESCRIP=Nota"},
        {olderNote, "?LOC:FECHA", key::ESC, "?LOC:DESCRIP", nullptr, "?GLO:NUMRECIBO=N1;?LOC:DESCRIP=Nota"},
    };
    for (const PaymentKeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.window) + " " + (r.at ? r.at : "(opening)") + " " + ui::keyName(r.key));
        ScriptDriver d;
        // Backing out says so to the caller, whatever it held.
        if (procedureOf(r.window) == olderNote && r.focus && !*r.focus) PGLO.GRABO = 1;
        if (std::string(r.window).ends_with("(anticipos)")) d.answer(rt::BUTTON_YES);  // apply the advances
        d.expectWindow(procedureOf(r.window));
        for (std::string t = r.typed ? r.typed : ""; !t.empty();) {
            const std::string step = t.substr(0, t.find(';'));
            t = t.find(';') == std::string::npos ? "" : t.substr(t.find(';') + 1);
            d.type(step.substr(0, step.find('=')), step.substr(step.find('=') + 1)).press(key::TAB);
        }
        if (r.at) d.focus(r.at);
        if (r.key) d.press(r.key);
        if (r.warns) d.answer(rt::BUTTON_OK);
        if (r.opens) d.expectWindow(r.opens).close().expectWindow(procedureOf(r.window));
        if (r.focus && *r.focus)
            d.inspect([want = std::string(r.focus)](const Screen& s) { EXPECT_EQ(s.focusName(), want); });
        if (!r.focus || *r.focus) d.close();
        open(r.window);
        EXPECT_TRUE(d.ok()) << d.account();
        if (r.warns) {
            EXPECT_EQ(d.messages().at(0).text, r.warns);
        }
        EXPECT_EQ(PGLO.GRABO, 0);
        EXPECT_TRUE(docsOf("PAGxFAC").empty());
        EXPECT_EQ(doc(invoice).montopag, amount("1160"));  // the mark as it was
    }
}

// The amount form leaves the mark's base for the payment windows opened by
// name only once the mark is stored: one the file refuses is said, keeps the
// form open with what was typed, and leaves the globals and the document as
// they were.
TEST_F(PaymentKeys, OnlyAStoredMarkLeavesItsBaseInTheGlobals) {
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "refused");
        PGLO.BASEIMPONIBLE = amount("7");
        PGLO.DocumentTaxBase = amount("7");
        if (!stored) refuse(CPDOCUML.file(), {data::fileop::Put});
        ScriptDriver d;
        d.expectWindow("PagarDetalleCxP_Frm").type("?CPD:MONTOPAG", "580").press(key::TAB).accept("?Aceptar");
        if (!stored)
            d.answer(rt::BUTTON_OK)
                .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "580.00"); })
                .accept("?Salir");
        const int response = PagarDetalleCxP_FrmFor(invoice);
        refusal.reset();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(response == ui::RequestCompleted, stored);
        if (!stored) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages().at(0).text.rfind("El monto del documento no se guardó.", 0), 0u)
                << d.messages().at(0).text;
        }
        EXPECT_EQ(doc(invoice).montopag, amount(stored ? "580" : "1160"));
        EXPECT_EQ(PGLO.BASEIMPONIBLE.get(), amount(stored ? "580" : "7"));
        EXPECT_EQ(PGLO.DocumentTaxBase.get(), amount(stored ? "580" : "7"));
    }
}

}  // namespace
}  // namespace clinora::payables::testing
