// The account window's lists of marks: the collection and the credit note
// over the customer's open documents, their buttons and postings.
#include <cstdint>
#include <memory>
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/windows/account_marks.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables::accounts {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using rt::clipped;

namespace {

// Designated initialisers have to follow the order in which MarkKind declares its fields. A
// MarkList keeps only a reference to this table, so it has to be a lasting object and not a
// temporary. `marks` is a function called at each use.
const MarkKind kPaymentMarks = {
    .tab = "?Tab:Pago",
    .tabCaption = "&Pago o Abono",
    .list = "?LIST",
    .locator = "?LOC:BUSCARENPAGOS",
    .amountColumn = "Monto Pago",
    .group = "?DatosPago",
    .number = "?LOC:NUMPAGO",
    .totalCaption = "Total pago/abono:",
    .total = "?LOC:MONTOAPAGAR",
    .count = "?GLO:CONTARPAG",
    .counter = "NROINIREC",
    .counterFull = "Se ha excedido el contador de recibos",
    .reprint = "?REIMPRESIONP",
    .reprintQuestion = "¿ Desea Ud. Imprimir el último Recibo de Caja emitido ?",
    .lastDocument = 8,
    .format = "recibodecaja",
    .cancel = "?CANCELARPAG",
    .creditNote = false,
    .marks = paymentMarks,
};

// Both tabs sit on one window, so the names shared with the payment list take a ":2" here, as in
// "?LOC:NUMPAGO:2". `creditNote` goes to the marking form, while `lastDocument` and `format` go to
// the reprint.
const MarkKind kCreditMarks = {
    .tab = "?Tab:NotaCredito",
    .tabCaption = "&Nota de Crédito",
    .list = "?LIST1",
    .locator = "?LOC:BUSCARENNC",
    .amountColumn = "Monto N/C",
    .group = "?DatosNC",
    .number = "?LOC:NUMPAGO:2",
    .totalCaption = "Monto N/C:",
    .total = "?LOC:MONTOAPAGAR:2",
    .count = "?GLO:CONTARNC",
    .counter = "NROININC",
    .counterFull = "Se ha excedido el contador de notas de crédito",
    .reprint = "?REIMPRESIONN",
    .reprintQuestion = "¿ Desea Ud. Imprimir la última Nota de Crédito emitida ?",
    .lastDocument = 9,
    .format = "recibonc",
    .cancel = "?CANCELARNC",
    .creditNote = true,
    .marks = creditMarks,
};

}  // namespace

// --- the list of marks ---

MarkList::MarkList(ui::BrowseWindow& host, int sheet, AccountTabs& tabs, const MarkKind& kind)
    : host_(host), tabs_(tabs), kind_(kind) {
    ui::Window& w = host.window;
    tab_ = w.tab(kind.tab, kind.tabCaption, sheet);
    // Above the list, so that Tab from it goes on into the list.
    w.prompt(std::string("?Prompt:") + (kind.locator + 1), "&Buscar:", tab_);
    const int locator = w.entry(kind.locator, "@s20", tab_).use(located_, 20);
    const int list = w.list(kind.list, tab_).alert(key::ESC).alert(key::ENTER).alert(key::MOUSE_RIGHT);
    brw_ = std::make_unique<ui::BrowseClass>(host, list, CPDOCUML.access());
    using F = CPDOCUML_Record::F;
    // The lambdas below keep this reference after the constructor ends, so the Marks that
    // `kind.marks()` returns must outlive the window's controls.
    Marks& marks = kind.marks();
    brw_->AddField(CPD, F::TIPTRAN, "Dcmto.", "@s10")
        .AddField(CPD, F::NUMREF, "Número", "@s20")
        .AddField(CPD, F::COM_FISCAL, "Com. Fiscal", "@n08b")
        .AddField(CPD, F::FECEMIS, "Emis", "@d05")
        .AddField(CPD, F::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, F::DESCRIP1, "Descripción", "@s40")
        .AddField(CPD, F::MONTOSAL, "Saldo", "@n12.2")
        .AddColumn(kind.amountColumn, "@n12.2b", [&marks] {
            // The row being drawn is in CPD, and its CONTROL finds the mark. A document without a
            // mark shows "0", since the mark is held apart from the record.
            const Mark* m = marks.find(CPD.CONTROL.get());
            return m ? m->amount.toString(2) : std::string("0");
        });
    const int order = brw_->AddSortOrder(CPD.KEYCPD03);
    brw_->AddRange(order, "1");
    // Asked again through the lambda rather than fixed here, because the customer can change while
    // the window stays open. It captures `this`, so a MarkList must not be moved once built.
    brw_->AddRange(order, [this] { return tabs_.customer(); });
    brw_->AddLocator(order, ui::LocatorKind::Entry, locator);  // on the document's kind, the key's next part
    // The condition is given twice, as a function and as text, so a change to the kinds or to the
    // balance test belongs in both. Only a balance of exactly zero drops a document.
    brw_->SetFilter(
        "ABIERTOS", [] { return isDebitKind(clipped(CPD.TIPTRAN.get())) && !CPD.MONTOSAL.get().isZero(); },
        "((CPD:TIPTRAN ='FAC' or CPD:TIPTRAN = 'N/D' or CPD:TIPTRAN = 'GIRO') and CPD:MONTOSAL <> 0.00)");
    group_ = w.group(kind.group, "", tab_);
    display(w, "Numero documento:", kind.number, "@n06", group_, [this] { return std::to_string(number_); });
    display(w, kind.totalCaption, kind.total, kMoney, group_, [&marks] { return marks.total().toString(2); });
    display(w, "Documentos:", kind.count, "@n4", group_, [&marks] { return std::to_string(marks.count()); });
}

// Apart from the constructor because MarkList is built in the tabs' initialiser lists, before
// their own buttons exist. Each tab calls it last, and until then `reprint_` and `cancel_` are 0.
void MarkList::closingButtons() {
    reprint_ = host_.window.button(kind_.reprint, "Reim&primir", tab_);
    cancel_ = host_.window.button(kind_.cancel, "&Cancelar", tab_);
}

// Run on entering the tab and again after a posting, so no mark survives into the next document.
void MarkList::prepare() {
    marks().clear();
    located_.clear();
    const std::int64_t next = nextNumber(kind_.counter);
    // 999999 itself already counts as full. PostClose only asks for the close, and the rest of
    // this method still runs.
    if (next >= 999999) {
        ui::Warn(kind_.counterFull);
        host_.PostClose();
    }
    number_ = next;
    // PRO holds the customer's record only after a successful read, so the advances are taken from
    // it under that condition.
    if (readCustomer(tabs_.customer())) RGLO.TOTALANTICIPO = PRO.ANTICIPOS.get();
    RGLO.CONTROLCOBRO = "";
    // Comes after the marks are emptied, so that the amount column is drawn again without the old
    // amounts.
    brw_->ResetFromTop();
}

void MarkList::focus() { host_.Select(list()); }

bool MarkList::mark() {
    // Selected() is tested first so that an empty list never reaches UpdateBuffer, which brings
    // the highlighted record into CPD for the form below.
    if (brw_->Selected() == 0 || !brw_->UpdateBuffer(true)) return false;
    PagarDetalle_Frm(CPD.CONTROL.get(), kind_.creditNote);
    number_ = nextNumber(kind_.counter);  // the next document's again, after one stored
    brw_->Refresh();
    // True means that the form was shown, not that an amount was entered; callers look at the
    // marks themselves to learn what is marked.
    return true;
}

int MarkList::accepted(int f) {
    if (f == reprint_) {
        if (ui::Confirm(kind_.reprintQuestion)) reprintLast(tabs_.customer(), kind_.lastDocument, kind_.format);
        GLO.CONTROL = "";
        return focus(), level::Notify;
    }
    // Cancelling empties both lists, not just this tab's, before going back to the customer's
    // code.
    if (f == cancel_) {
        paymentMarks().clear();
        creditMarks().clear();
        tabs_.toCustomer();
        return level::Notify;
    }
    return -1;
}

// --- Pago o Abono ---

PaymentTab::PaymentTab(ui::BrowseWindow& host, int sheet, AccountTabs& tabs, const MovementTotals& totals)
    : w_(host.window), tabs_(tabs), marks_(host, sheet, tabs, kPaymentMarks) {
    display(w_, "Anticipos:", "?LOC:TOTANTI:2", kTotals, marks_.group(),
            [&totals] { return totals.advances.toString(2); });
    const int tab = marks_.tab();
    mark_ = w_.button("?MODIFFAC", "&Pag-Abon", tab)
                .tip("Presione para indicar el monto a pagar|ó utilice la tecla [Enter]");
    total_ = w_.button("?TOTALPAG", "&Totalizar", tab).tip("Presione para Totalizar|ó Presione tecla [Esc]");
    marks_.closingButtons();
}

void PaymentTab::prepare() {
    marks_.prepare();
    marks_.focus();
}

void PaymentTab::mark() {
    if (marks_.mark()) marks_.focus();
}

int PaymentTab::accepted(int f) {
    if (f == mark_) return mark(), level::Notify;
    if (f == total_) return total();
    return marks_.accepted(f);
}

int PaymentTab::total() {
    Marks& marks = marks_.marks();
    if (marks.empty()) return marks_.focus(), level::Notify;
    RGLO.NUMEROPAGO = std::int32_t(marks_.number());
    // Cleared before the form opens, so a 1 left by an earlier save cannot pass for this one. The
    // form reports a save through it.
    RGLO.GRABO = 0;
    RGLO.CONTARPAG = marks.count();
    totalpagoFor(tabs_.customer(), {.total = marks.total(), .base = marks.bases()});
    ui::clearKeyAliases();
    // Only a save reads the totals again and empties the marks. After a cancelled form the marks
    // stay and can be totalled again.
    if (RGLO.GRABO == 1) {
        tabs_.recount();
        prepare();
    }
    return level::Notify;
}

int PaymentTab::listKey(int k) {
    if (k == key::ENTER) return mark(), level::Notify;
    if (k != key::ESC) return -1;
    // Esc has two meanings: with marks it goes on to the posting, without them it leaves for the
    // movements.
    if (!marks_.marks().empty()) return total();
    ui::clearKeyAliases();
    tabs_.toMovements();
    return level::Notify;
}

// --- Nota de Crédito ---

CreditTab::CreditTab(ui::BrowseWindow& host, int sheet, AccountTabs& tabs)
    : w_(host.window), tabs_(tabs), marks_(host, sheet, tabs, kCreditMarks) {
    const int tab = marks_.tab();
    advanceNote_ = w_.button("?BUTTON22", "N/C A&nticipos", tab)
                       .tip(
                           "Presione para crear una nota de crédito|especial,por un pago anticipado.|Estas "
                           "notas de crédito afectarán el saldo de cliente.");
    mark_ = w_.button("?MODIFNC", "&N/C", tab);
    bills_ = w_.button("?NCGIROS", "N/C G&iros", tab).tip("Convertir facturas a giros o letras de cambio");
    // Starts hidden because nothing is marked yet; swapButtons() shows it later.
    total_ = w_.button("?TOTALNC", "&Totalizar", tab).tip("Permite totalizar las N/C normales").hidden();
    marks_.closingButtons();
}

void CreditTab::prepare() {
    marks_.prepare();
    // Has to follow marks_.prepare(), which empties the marks this choice of buttons depends on.
    swapButtons();
    marks_.focus();
}

void CreditTab::mark() {
    if (!marks_.mark()) return;
    swapButtons();
    marks_.focus();
}

void CreditTab::swapButtons() {
    const bool marked = !marks_.marks().empty();
    w_.setVisible(total_, marked);
    w_.setVisible(advanceNote_, !marked);
}

int CreditTab::accepted(int f) {
    if (f == mark_) return mark(), level::Notify;
    if (f == total_) return total();
    if (f == advanceNote_) return advanceNote();
    if (f == bills_) return billsFromCredit();
    // The -1 that comes back from here tells the caller that the control belongs to neither this
    // tab nor its list.
    return marks_.accepted(f);
}

// Shared by the three postings: normal note, advance note and bills.
void CreditTab::posted() {
    tabs_.recount();
    prepare();
}

int CreditTab::total() {
    Marks& marks = marks_.marks();
    if (marks.empty()) return marks_.focus(), level::Notify;
    RGLO.GRABO = 0;
    RGLO.CONTARNC = marks.count();
    totalpagoconNotaCreditoFor(tabs_.customer());
    ui::clearKeyAliases();
    if (RGLO.GRABO == 1) {
        posted();
        // Its counter was the box's choice, not necessarily the one shown before.
        marks_.showStored(GLO.NUMFAC);
    } else {
        marks_.focus();
    }
    return level::Notify;
}

// "N/C A&nticipos": a special credit note for an advance, only while nothing is marked.
int CreditTab::advanceNote() {
    // Tested here as well as by hiding the button; with marks present it only returns the focus to
    // the list.
    if (marks_.marks().empty()) {
        RGLO.GRABO = 0;
        totalpagoFor(tabs_.customer(), {.advanceNote = true});
        ui::clearKeyAliases();
        if (RGLO.GRABO == 1) posted();
    }
    return marks_.focus(), level::Notify;
}

int CreditTab::listKey(int k) {
    if (k == key::ENTER) return mark(), level::Notify;
    if (k != key::ESC) return -1;
    return listEsc();
}

// Esc in the list totals what is marked; with nothing marked it offers the
// special note, and leaves for the movements otherwise.
int CreditTab::listEsc() {
    if (!marks_.marks().empty()) return total();
    if (ui::Confirm("Desea Ud. crear una Nota de Crédito especial (pago anticipado).")) return advanceNote();
    ui::clearKeyAliases();
    // The payment tab's marks are dropped too when leaving this way.
    paymentMarks().clear();
    creditMarks().clear();
    tabs_.toMovements();
    return level::Notify;
}

// "N/C G&iros": the marked invoices and debit notes financed in bills.
int CreditTab::billsFromCredit() {
    // One bill among the marks refuses the whole request, and the marks are left as they were. The
    // search by key also replaces what CPD held.
    for (const auto& [control, mark] : marks_.marks().all()) {
        CPD.CONTROL = control;
        if (detail::found(CPDOCUML, CPD.KEYCPD01) && rt::clip(CPD.TIPTRAN.get()) == "GIRO") {
            ui::Warn(
                "Se seleccionaron giros o letras de cambio. El sistema no permite financiar giros o letras de "
                "cambio.");
            return marks_.focus(), level::Notify;
        }
    }
    const Decimal marked = marks_.marks().total();
    // Covers both no marks at all and marks adding up to zero, before the form is opened.
    if (marked.isZero()) return marks_.focus(), level::Notify;
    RGLO.GRABO = 0;
    RGLO.GIROSCREADOS = 0;
    RGLO.GIROSRECHAZO = 0;
    Pagocongiros_WinFor(tabs_.customer(), tabs_.copies(), marked);
    ui::clearKeyAliases();
    // A rejection returns to the list without a message. With none, zero bills created gives the
    // warning, and bills created with GRABO at 1 count as posted. Except when posted, the marks
    // are kept.
    if (RGLO.GIROSRECHAZO == 0) {
        if (RGLO.GIROSCREADOS == 0)
            ui::Warn("No se crearon los giros o letras de cambio.");
        else if (RGLO.GRABO == 1)
            return posted(), level::Notify;
    }
    return marks_.focus(), level::Notify;
}

}  // namespace clinora::receivables::accounts
