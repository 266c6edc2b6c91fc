// The payment and debit-note tabs of the supplier's account window.
#include "payables/windows/account_payments.hpp"

#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables::accounts {

using namespace core;
using D = CPDOCUML_Record::F;

// Lets the user mark a supplier's open documents with amounts, then hands them to the payment or
// debit-note forms. Both tabs work through a DocumentsToPay, whose refresh gathers the amount, the
// base and the number of marked documents. The tabs choose their form from these totals and from
// the count held in PGLO. Before opening a posting form they set PGLO.GRABO to 0, and afterPosting
// reads it when the form returns. Leaving through the cancel button takes the marks off the
// supplier's documents.
void DocumentsToPay::declare(int tab, const Names& names) {
    ui::Window& w = w_;
    // Above the list, so that Tab from it goes on into the list.
    w.prompt(std::string("?Prompt:") + (names.locator + 1), "&Buscar:", tab);
    const int locator = w.entry(names.locator, "@s39", tab).use(locator_, 39);
    list_ = w.list(names.list, tab);
    w.ref(list_).alert(ui::key::ENTER).alert(ui::key::ESC);
    menu_.declare(w, list_, names.menu, "&Modificar");
    total(w, tab, names.sum, names.sumCaption, toPay_);
    w.prompt(std::string("?Prompt:") + (names.count + 1), "Documentos:", tab);
    w.string(names.count, tab).picture("@n3").use(ui::bindByte(count_));

    browse_ = std::make_unique<ui::BrowseClass>(host_, list_, CPDOCUML.access());
    auto& b = *browse_;
    b.AddField(CPD, D::TIPTRAN, "Dcmto.", "@s10")
        .AddField(CPD, D::NUMREF, "Número", "@s10")
        .AddField(CPD, D::FECEMIS, names.issued, "@d05")
        .AddField(CPD, D::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, D::DESCRIP1, "Descripción", "@s40")
        .AddField(CPD, D::MONTOSAL, "Saldo", names.balance)
        .AddField(CPD, D::MONTOPAG, names.amount, "@n13.2b")
        .AddHidden(CPD, D::CONTROL)
        .AddHidden(CPD, D::MARCA);
    const int order = b.AddSortOrder(CPD.KEYCPD03);
    b.AddRange(order, "0");
    b.AddRange(order, [this] { return account_.supplier().code; });
    b.AddLocator(order, ui::LocatorKind::Entry, locator);  // on the document's kind, the key's next part
    // Only invoices, credit notes and GIRO documents with a balance are listed. The rule is
    // written as a function and as an expression, and the two must stay equal.
    b.SetFilter(
        "ABIERTOS",
        [] {
            const std::string& k = CPD.TIPTRAN.get();
            return (k == "FAC" || k == "N/C" || k == "GIRO") && !CPD.MONTOSAL.get().isZero();
        },
        "((CPD:TIPTRAN ='FAC' or CPD:TIPTRAN = 'N/C' or CPD:TIPTRAN = 'GIRO') and CPD:MONTOSAL <> 0.00)");
    b.AddTotal(ui::TotalKind::Sum, toPay_, [] { return CPD.MONTOPAG.get(); });
    b.AddTotal(ui::TotalKind::Sum, base_, [] { return CPD.TEMP_BASE_IMP.get(); });
    // Summing 1 for a marked row and 0 for any other gives a count: three marked rows out of ten
    // add up to 3.
    b.AddTotal(ui::TotalKind::Sum, marked_, [] { return Decimal(CPD.MARCA.get() == 1 ? 1 : 0); });
}

void DocumentsToPay::chosen() {
    // The marks come off before the list is read again, so that the new totals do not include
    // amounts left from earlier marking.
    unmarkSupplier(account_.supplier());
    prepare();
    w_.select(list_);
}

void DocumentsToPay::prepare() {
    PGLO.NUMRECIBO = "";
    refresh();
}

void DocumentsToPay::refresh() {
    // The totals start from zero before the list is read, because the sums registered in declare
    // are collected into these same variables.
    toPay_ = base_ = marked_ = Decimal(0);
    browse_->ResetFromTop();
    count_ = Byte(marked_.round(0).toString() == "0" ? 0 : std::stoi(marked_.round(0).toString()));
    // The hook is optional and runs after the totals are known. The debit-note tab uses it to
    // choose its buttons from the amount to pay.
    if (refreshed) refreshed();
    w_.display();
}

void DocumentsToPay::amountOfRow() {
    if (browse_->Records() == 0 || !browse_->UpdateBuffer()) return void(w_.select(list_));
    // The advances are put in the global before the form opens, and the refresh after it picks up
    // the amount and the mark stored for the row.
    PGLO.MTOANTICIPOMSG = totals_.advances;
    PagarDetalleCxP_FrmFor(CPD.CONTROL.get());
    refresh();
    w_.select(list_);
}

void DocumentsToPay::afterPosting() {
    ui::clearKeyAliases();
    account_.accountChanged();
    // The paying methods set GRABO to 0 before opening their form, so a 1 here was set while it
    // ran. With any other value the list and its totals are left as they were, and the user can go
    // on from the same marks.
    if (PGLO.GRABO == 1) prepare();
    w_.select(list_);
}

void DocumentsToPay::showMenu(int list) {
    if (list == list_) w_.unhide(menu_.menu);
}

bool DocumentsToPay::menuChosen(int f) {
    if (f != menu_.item) return false;
    // The menu is hidden before the form opens, so it does not stay on screen behind it.
    w_.hide(menu_.menu);
    amountOfRow();
    return true;
}

bool PayingTab::changeOrCancel(int f) {
    if (f == change_)
        documents_.amountOfRow();
    else if (f == cancel_)
        unmarkSupplier(account_.supplier()), account_.backToMovements();
    else
        return documents_.menuChosen(f);
    return true;
}

// --- the payment tab ----------------------------------------------------------

PaymentTab::PaymentTab(ui::BrowseWindow& host, AccountHost& account, const AccountTotals& totals)
    : PayingTab(host, account, totals, PGLO.CONTARPAG) {}

void PaymentTab::declare(int sheet, Decimal& advances) {
    ui::Window& w = w_;
    tab_ = w.tab("?TabPago", "&Pago o Abono  ", sheet);
    // These strings fill Names by position, so their order must follow its fields. The debit-note
    // tab passes its own set in the same order.
    documents_.declare(tab_, {"?Browse:2", "?PopupPago", "Emis/Exp", "@n-13.2", "Monto pago", "?LOC:MONTOAPAGAR",
                              "Pago/abono:", "?GLO:CONTARPAG", "?LOC:LOCALIZARENPAGOS"});
    total(w, tab_, "?LOC:TOTANTI:2", "Anticipos:", advances);
    change_ = w.button("?CHANGE", "Pag./Abon.", tab_);
    total_ = w.button("?TOTALPAG", "&Totalizar", tab_);
    cancel_ = w.button("?CANCELARPAG", "&Cancelar", tab_);
}

bool PaymentTab::accepted(int f) {
    if (f == total_) return payMarked(), true;
    return changeOrCancel(f);
}

bool PaymentTab::alertKey(int f, int k) {
    if (f != documents_.list()) return false;
    // The list alerts ENTER and ESC, so the branches after this one serve ESC: it leaves when
    // nothing is to be paid and otherwise goes on to the payment.
    if (k == ui::key::ENTER)
        documents_.amountOfRow();
    else if (documents_.toPay().isZero())
        account_.backToMovements();
    else
        payMarked();
    return true;
}

void PaymentTab::payMarked() {
    if (documents_.toPay().isZero()) return void(w_.select(documents_.list()));
    PGLO.NUMRECIBO = "";
    PGLO.GRABO = 0;
    const Party supplier = account_.supplier();
    // One marked document goes to the single-document form with its control number, while three go
    // to the form for several with their totals. If no marked document is found, the single form
    // receives an empty number.
    if (PGLO.CONTARPAG < 2) {
        const auto marked = markedDocuments(supplier.code);
        totalpagoCxP_UNOFor(supplier, marked.empty() ? std::string() : marked.front());
    } else {
        totalpagoCxP_VARIOSFor(supplier, false, documents_.marked());
    }
    documents_.afterPosting();
}

// --- the debit-note tab -------------------------------------------------------

DebitNoteTab::DebitNoteTab(ui::BrowseWindow& host, AccountHost& account, const AccountTotals& totals)
    : PayingTab(host, account, totals, PGLO.CONTARNC) {
    // "&Totalizar" with an amount marked, the advance note without.
    documents_.refreshed = [this] {
        // The two buttons exclude each other: with 0 to pay the advance note shows, with 150 the
        // total button does. The ids are read when the hook runs, so declare has to come before
        // the first refresh. The hook also keeps this tab's address, so the tab must not be moved.
        w_.setVisible(advance_, documents_.toPay().isZero());
        w_.setVisible(total_, !documents_.toPay().isZero());
    };
}

void DebitNoteTab::declare(int sheet) {
    ui::Window& w = w_;
    tab_ = w.tab("?TabNotaDebito", "Nota de &Débito", sheet);
    documents_.declare(tab_, {"?Browse:3", "?PopupNotaDebito", "Emis", "@n13.2", "Monto N/D", "?LOC:MONTOAPAGAR:2",
                              "Monto N/D:", "?GLO:CONTARNC", "?LOC:LOCALIZARENNC"});
    change_ = w.button("?CHANGE:2", "N/D", tab_);
    advance_ = w.button("?BUTTON22", "N/D A&nticipos", tab_);
    total_ = w.button("?TOTALNC", "&Totalizar", tab_);
    cancel_ = w.button("?CANCELARNC", "&Cancelar", tab_);
}

bool DebitNoteTab::accepted(int f) {
    if (f == total_) return debitNoteOfMarked(), true;
    if (f == advance_) return advanceNote(), true;
    return changeOrCancel(f);
}

bool DebitNoteTab::alertKey(int f, int k) {
    if (f != documents_.list()) return false;
    if (k == ui::key::ENTER) {
        documents_.amountOfRow();
    } else if (!documents_.toPay().isZero()) {
        debitNoteOfMarked();
    } else if (ui::Confirm("Desea Ud. crear una Nota de Débito especial (pago anticipado).")) {
        advanceNote();
    } else {
        unmarkSupplier(account_.supplier());
        account_.backToMovements();
    }
    return true;
}

void DebitNoteTab::debitNoteOfMarked() {
    if (documents_.toPay().isZero()) return void(w_.select(documents_.list()));
    PGLO.NUMRECIBO = "";
    PGLO.NUMEROPAGO = 0;
    PGLO.GRABO = 0;
    // A debit note applies to exactly one document. With two marked the user is warned and
    // returned to the list, and no form opens.
    if (PGLO.CONTARNC != 1) {
        ui::Warn("Para aplicar ND se debe seleccionar un solo documento.");
        return void(w_.select(documents_.list()));
    }
    const Party supplier = account_.supplier();
    const auto marked = markedDocuments(supplier.code);
    totalpagoCxPconNotaDebitoFor(supplier, marked.empty() ? std::string() : marked.front(), documents_.toPay());
    documents_.afterPosting();
}

void DebitNoteTab::advanceNote() {
    // The advance note is the opposite case to debitNoteOfMarked: any amount marked sends the
    // focus back to the list.
    if (!documents_.toPay().isZero()) return void(w_.select(documents_.list()));
    PGLO.NUMEROPAGO = 0;
    PGLO.GRABO = 0;
    // This is the form payMarked uses for several documents, here with true for its flag and an
    // amount of 0. Only the base is taken from the marked totals.
    totalpagoCxP_VARIOSFor(account_.supplier(), true, {Decimal(0), documents_.marked().base});
    documents_.afterPosting();
}

}  // namespace clinora::payables::accounts
