// The customer's account window's screen: the header, the seven tabs with
// their controls, the lists of movements and of documents to mark.
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/support.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/station_rates.hpp"
#include "payables/payables.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/account/account.hpp"
#include "receivables/account/reprint.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/account_screen.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables::accounts {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::bindGlobal;
using detail::pickClassifier;
using detail::shown;

using rt::clipped;

namespace {

// Pictures shared across the tabs, so figures of one sort look alike wherever they appear: kTotals
// for the account's totals and advances, kMoney for document amounts, kRate for tax percentages.
constexpr const char* kTotals = "@n(15.2)";
constexpr const char* kMoney = "@n23.2";
constexpr const char* kRate = "@n7.2";

}  // namespace

// Builds the controls once and keeps their ids in members, which stay 0 until their builder has
// run. Nothing here may call chooseTab: tabChosen is pure virtual, and the derived part of the
// object does not exist yet while this constructor runs.
AccountScreen::AccountScreen() : BrowseWindow("CuentasPorCobrar") {
    SharedKeys = core::products::kCalculatorKeys;
    ui::Window& w = window;
    w.props().title = "Cuentas por cobrar";
    header();
    // The sheet must exist before the tab builders run, since each of them passes sheet_ as the
    // parent of its tab.
    sheet_ = w.sheet("?Sheet");
    movementTab();
    invoiceTab();
    debitNoteTab();
    // One builder makes both tabs: false gives Pago o Abono, true gives Nota de Crédito.
    markTab(false);
    markTab(true);
    billsTab();
    ageingTab();
    currency_ = w.button("?BUTTON39", "Otra moneda").hidden();
    close_ = w.button("?CERRAR", "&Salir");
    // The menu comes before its two items because its id is their parent.
    popup_ = w.menu("?Popup", "").hidden().popup().id();
    detailItem_ = w.menuItem("?Popup:1", "Ver Detalle Factura", popup_).id();
    markItem_ = w.menuItem("?Popup:2", "&Modificar", popup_).id();
}

// Adds a caption and an entry under the same parent. The caption's name is the entry's without its
// first character, so "?LOC:NUMREF" gets "?Prompt:LOC:NUMREF"; an empty name would make substr
// throw. The returned reference lets the caller chain the bound value, the limits and the alert
// keys.
ui::ControlRef AccountScreen::field(const char* prompt, const std::string& name, const char* picture, int parent) {
    window.prompt("?Prompt:" + name.substr(1), prompt, parent);
    return window.entry(name, picture, parent);
}

// The read-only counterpart of field. The value comes as a function, not as text, so it can follow
// members that change after the window is built. Whatever the function captures must therefore
// live as long as the window.
void AccountScreen::display(const char* prompt, const std::string& name, const char* picture, int parent,
                            std::function<std::string()> value) {
    window.prompt("?Prompt:" + name.substr(1), prompt, parent);
    window.string(name, parent).picture(picture).use(shown(std::move(value)));
}

void AccountScreen::header() {
    ui::Window& w = window;
    const int g = w.group("?Cabecera", "");
    w.prompt("?Prompt:CODIGO", "&Cliente:", g);
    // The code is bound to the global itself, which the movement list and both mark lists use as a
    // range limit: what is keyed here decides whose documents they show.
    code_ = w.entry("?GLO:CODIGO", "@s25", g)
                .use(bindGlobal(GLO.CODIGO))
                .tip("Indique el código del cliente.|[F2] para mostrar clientes disponibles.")
                .alert(key::F2)
                .alert(key::ESC)
                .alert(key::UP)
                .required();
    newCustomer_ = w.button("?BUTTON38", "Nuevo", g).tip("Permite incluir un cliente");
    search_ = w.button("?BUTTON6", "...", g).tip("Muestra ventana con los clientes diponibles.");
    display("Nombre:", "?LOC:NOMBRE", "@s40", g, [this] { return name_; });
    display("Representante:", "?PRO:REPRESEN", "@s40", g, [] { return clipped(PRO.REPRESEN.get()); });
    // The two address fields are trimmed and joined by one space: "Calle 1" and "Local 2" show as
    // "Calle 1 Local 2".
    display("Dirección:", "?PRO:DIRECC1", "@s60", g,
            [] { return clipped(PRO.DIRECC1.get()) + " " + clipped(PRO.DIRECC2.get()); });
    // The delivery date of a due-date change, shown while one is asked.
    newDuePrompt_ = w.prompt("?Prompt:NUEVAFECHA", "Fecha entrega:", g).hidden();
    newDue_ = w.entry("?LOC:NUEVAFECHA", "@d06b", g).use(newDueValue_).hidden();
}

// Builds the list of the customer's documents with its buttons and totals. Some columns read the
// record's fields directly; the others read row_, which is worked out once per record.
void AccountScreen::movementTab() {
    ui::Window& w = window;
    tabMovements_ = w.tab("?Tab:Movimiento", "&Movimiento", sheet_);
    const int list = w.list("?LIST:2", tabMovements_).alert(key::ESC).alert(key::MOUSE_RIGHT);
    movements_ = std::make_unique<ui::BrowseClass>(*this, list, CPDOCUML.access());
    using F = CPDOCUML_Record::F;
    // Columns narrower than the fields so the list fits the window; a
    // cell shows its whole text all the same.
    movements_->AddColumn("Documento", "@s11", [this] { return row_.kind; })
        .AddColumn("Número", "@s14", [this] { return row_.number; })
        .AddField(CPD, F::COM_FISCAL, "Com.Fiscal", "@n08b")
        .AddField(CPD, F::FECEMIS, "Emis", "@d05")
        .AddField(CPD, F::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, F::DESCRIP1, "Descripción", "@s28")
        .AddField(CPD, F::ODC, "ODC", "@s10")
        .AddColumn("Débito", "@n13.2b", [this] { return row_.debit.toString(2); })
        .AddColumn("Crédito", "@n(15.2)b", [this] { return row_.credit.toString(2); });
    // The range fixes the first two parts of the key, a constant and the customer's code. The code
    // is given as a function because no customer has been keyed yet when the window is built.
    const int order = movements_->AddSortOrder(CPD.KEYCPD02);
    movements_->AddRange(order, "1");
    movements_->AddRange(order, [] { return GLO.CODIGO.str(); });
    movements_->SetFilter("CXC", [] { return isListedInMovements(clipped(CPD.TIPTRAN.get())); });
    // Turns the current CPD record into row_. The Documento, Número, Débito and Crédito columns
    // and StyleRow all read row_, so they depend on this having run for the same record.
    movements_->OnQueueRecord = [this] { row_ = movementRow(); };
    movements_->StyleRow = [this] {
        ui::RowStyle s;
        // Zero leaves the row without an icon, 1 gives DocCxC.ico and any other value DocCxC1.ico.
        if (row_.icon) s.icon = row_.icon == 1 ? "DocCxC.ico" : "DocCxC1.ico";
        return s;
    };
    movements_->ItemsPerPage = 10;
    const int buttons = tabMovements_;
    // This button and the next three start hidden; their ids are kept so that they can be shown
    // later.
    print_ = w.button("?BUTTON21", "&Imp.Edo.Cta.", buttons).tip("Imprimir el Estado de Cuenta del Cliente.").hidden();
    reprint_ = w.button("?BUTTON37", "&Reimpresión", buttons).tip("Reimpresión de Documentos").hidden();
    dueChange_ = w.button("?BUTTON33", "Cambiar Vcto.", buttons).hidden();
    change_ = w.button("?CHANGE", "&Modificar", buttons).hidden();
    // The totals side by side, each caption over its amount.
    const int totals = w.group("?Totales", "", tabMovements_);
    // Captions and functions here pair by position with the control names below. A new total needs
    // an entry in both arrays and a higher loop bound.
    const std::pair<const char*, std::function<std::string()>> sums[] = {
        {"Débitos:", [this] { return totals_.debits.toString(2); }},
        {"Créditos:", [this] { return totals_.credits.toString(2); }},
        {"Saldo movimiento:", [this] { return totals_.balance().toString(2); }},
        {"Anticipos:", [this] { return totals_.advances.toString(2); }},
        {"Saldo cliente:", [this] { return totals_.customerBalance().toString(2); }},
    };
    const char* names[] = {"?LOC:TOTDEB", "?LOC:TOTRE", "?LOC:TOTSAL", "?LOC:TOTANTI", "?LOC:SALDOCLI"};
    for (int i = 0; i < 5; ++i) {
        // Each total takes one column, caption in row 1 and amount in row 2; the fifth,
        // "?LOC:SALDOCLI", lands in column 5. Adding 1 to the name skips its question mark, giving
        // "?Prompt:LOC:SALDOCLI".
        w.prompt(std::string("?Prompt:") + (names[i] + 1), sums[i].first, totals).hint(i + 1, 1);
        w.string(names[i], totals).picture(kTotals).hint(i + 1, 2).use(shown(sums[i].second));
    }
}

// The texts and dates are bound to separate members, while the amounts and rates are bound
// straight to inv_, so a keyed figure is in the document without any copying. The tax table uses
// row 1 for headings, 2 to 4 for the three rates, 5 and 6 for the other taxes, 7 for the
// withholding and 8 for the total.
void AccountScreen::invoiceTab() {
    ui::Window& w = window;
    tabInvoice_ = w.tab("?Tab:Factura", "&Factura", sheet_);
    const int g = w.group("?Factura", "", tabInvoice_);
    // As the first field of its tab, it alerts the keys that step back out of it: Shift+Tab, Esc
    // and Up. The first fields of the debit note and of the bills do the same.
    number_ = field("Nro. Factura:", "?LOC:NUMREF", "@s20", g)
                  .use(numberValue_, 20)
                  .alert(key::SHIFT_TAB)
                  .alert(key::ESC)
                  .alert(key::UP)
                  .required();
    salesperson_ = field("Vendedor:", "?LOC:VENDEDOR", "@s15", g).use(salespersonValue_, 15).alert(key::F2).required();
    field("Detalle:", "?LOC:DESCRIP1", "@s60", g).use(descriptionValue_, 60).required();
    issue_ = field("Fecha Emis/exped.:", "?LOC:FECEMIS", "@d06b", g).use(issueValue_).required();
    days_ = field("Días:", "?LOC:DIASVEN", "@n3", g).use(daysValue_);
    due_ = field("F.Vencimiento:", "?LOC:FECVENC", "@d06b", g).use(dueValue_);
    classifier_ =
        field("Clasificador documento:", "?LOC:OPERACIONES", "@s30", g).use(classifierValue_, 30).alert(key::F2);
    w.check("?LOC:AFECTALIBRO", "¿ Afecta libro de ventas?", g).use(bookValue_);
    net_ = field("Monto:", "?LOC:MONTOSUB", kMoney, g).use(inv_.net).required();
    // The taxes as a table: a line per tax, its base, rate and amount.
    const int taxes = w.group("?Impuestos", "Impuestos", tabInvoice_);
    heading(taxes);
    // A blank tax name falls back to "IVA", so the lines read "IVA A", "IVA B" and "IVA C". The
    // name is read while the window is being built; a later change to the global does not alter
    // these captions.
    const std::string tax = clipped(GLO.IDIMPUESTO.str()).empty() ? "IVA" : clipped(GLO.IDIMPUESTO.str());
    // Only the base's id is kept for these three lines. With no vector passed, the ids of the
    // name, rate and amount are dropped.
    base_[0] = taxLine(taxes, 2, tax + " A", "?GLO:BASEIMPONIBLE", &inv_.base, "?LOC:PORA", inv_.rate, "?LOC:MONTOIMP",
                       inv_.tax, nullptr);
    base_[1] = taxLine(taxes, 3, tax + " B", "?GLO:BASEIMPONIBLER", &inv_.baseReduced, "?LOC:PORB", inv_.rateReduced,
                       "?LOC:MONTOIMPR", inv_.taxReduced, nullptr);
    base_[2] = taxLine(taxes, 4, tax + " C", "?GLO:BASEIMPONIBLEL", &inv_.baseLuxury, "?LOC:PORC", inv_.rateLuxury,
                       "?LOC:MONTOIMPL", inv_.taxLuxury, nullptr);
    otherTaxLines(taxes, 5, "", inv_, withholdingControls_, "Total factura:");
    // The positions follow the order in which taxLine appends: 0 is the name, 1 the rate, 2 the
    // amount. The vector is empty until otherTaxLines has filled it, so these reads must come
    // after that call.
    withholdingRate_ = withholdingControls_[1];
    withheld_ = withholdingControls_[2];
    acceptInvoice_ = w.button("?ACEPTARFAC", "&Aceptar", tabInvoice_);
    cancelInvoice_ = w.button("?CANCELARFAC", "&Cancelar", tabInvoice_);
}

// Column 1 stays without a heading because it holds the tax names. The parent's id is part of each
// control name, which keeps the headings of the invoice and of the debit note apart.
void AccountScreen::heading(int parent) {
    window.prompt("?Prompt:Base" + std::to_string(parent), "Base imponible", parent).hint(2, 1);
    window.prompt("?Prompt:Por" + std::to_string(parent), "%", parent).hint(3, 1);
    window.prompt("?Prompt:Monto" + std::to_string(parent), "Monto", parent).hint(4, 1);
}

// Lays the line out in four columns: name, base, rate, amount. The entries are bound to the
// caller's Decimals, so these must outlive the controls; here they are members of inv_ and debit_.
int AccountScreen::taxLine(int parent, int y, const std::string& name, const std::string& baseName, Decimal* base,
                           const std::string& rateName, Decimal& rate, const std::string& amountName, Decimal& amount,
                           std::vector<int>* ids) {
    // The caption is named after the rate, not the base, because a line may have no base and then
    // passes an empty base name. An empty tax name shows as "Impuesto".
    const int label =
        window.prompt("?Prompt:" + rateName.substr(1), name.empty() ? std::string("Impuesto") : name, parent)
            .hint(1, y);
    // Stays 0 when the line has no base of its own, which leaves column 2 empty and tells the
    // caller there is no such control.
    int baseId = 0;
    if (base) baseId = window.entry(baseName, "@n-18.2", parent).use(*base).hint(2, y);
    const int r = window.entry(rateName, kRate, parent).use(rate).hint(3, y);
    const int a = window.entry(amountName, "@n18.2", parent).use(amount).hint(4, y);
    // The ids are added to what the vector already holds. A vector passed for several lines
    // collects them all, three ids per line.
    if (ids) ids->insert(ids->end(), {label, r, a});
    return baseId;
}

// Uses four rows from y on: the invoice passes 5 and fills 5 to 8, the debit note passes 3 and
// fills 3 to 6. The suffix goes before the tax's digit, so the second tax's rate is "?LOC:PORIMP2"
// on the invoice and "?LOC:PORIMP12" on the debit note.
void AccountScreen::otherTaxLines(int taxes, int y, const std::string& suffix, KeyedDocument& d,
                                  std::vector<int>& withholding, const char* totalCaption) {
    // tax2Controls_ and tax3Controls_ are not cleared here, as this runs once for each document.
    // Each ends up with six ids, three from the invoice and three from the debit note, so a tax
    // can be shown or hidden on both tabs together.
    taxLine(taxes, y, clipped(DCT.IDIMPUESTO2.str()), "", nullptr, "?LOC:PORIMP" + suffix + "2", d.rate2,
            "?LOC:MONTOIMP" + suffix + "2", d.tax2, &tax2Controls_);
    taxLine(taxes, y + 1, clipped(DCT.IDIMPUESTO3.str()), "", nullptr, "?LOC:PORIMP" + suffix + "3", d.rate3,
            "?LOC:MONTOIMP" + suffix + "3", d.tax3, &tax3Controls_);
    // Unlike the other two taxes, the withholding has a vector per document. Clearing it first
    // guarantees that positions 1 and 2 are this line's rate and amount.
    withholding.clear();
    taxLine(taxes, y + 2, "Retenido sobre", "", nullptr, "?LOC:PORIMPRET" + suffix, d.withholdingRate,
            "?LOC:MONTOIMPRET" + suffix, d.withheld, &withholding);
    window.prompt("?Prompt:MONTOTOT" + suffix, totalCaption, taxes).hint(1, y + 3);
    // The total is asked of the document, not stored, so it cannot drift from the amounts. The
    // function outlives this call, which is sound because d refers to a member of the window and
    // not to a local.
    window.string("?LOC:MONTOTOT" + suffix, taxes).picture(kMoney).hint(4, y + 3).use(shown([&d] {
        return d.total().toString(2);
    }));
}

// Like the invoice's tab but with a single base and rate, so the other taxes start at row 3. The
// number is only displayed here, which makes the description the first field that takes the focus.
void AccountScreen::debitNoteTab() {
    ui::Window& w = window;
    tabDebit_ = w.tab("?Tab:NotaDebito", "Nota de &Débito", sheet_);
    const int g = w.group("?NotaDebito", "", tabDebit_);
    display("Número N/D:", "?LOC:NUMREF1", "@s20", g, [this] { return debitNumber_; });
    debitFirst_ = field("Detalle:", "?LOC:DESCRIP11", "@s60", g)
                      .use(debit_.description1, 60)
                      .alert(key::SHIFT_TAB)
                      .alert(key::ESC)
                      .alert(key::UP)
                      .required();
    // Second line of the description; it continues the field above and so has no caption of its
    // own.
    w.entry("?LOC:DESCRIP21", "@s60", g).use(debit_.description2, 60);
    debitIssue_ = field("Fecha Emis/exped.:", "?LOC:FECEMIS1", "@d06b", g).use(debitIssueValue_).required();
    debitDays_ = field("Días:", "?LOC:DIASVEN1", "@n3", g).use(debitDaysValue_);
    debitDue_ = field("F.Vencimiento:", "?LOC:FECVENC1", "@d06b", g).use(debitDueValue_);
    classifier1_ =
        field("Clasificador documento:", "?LOC:OPERACIONES1", "@s30", g).use(classifier1Value_, 30).alert(key::F2);
    w.check("?LOC:AFECTALIBROND", "¿Afecta libro de ventas?", g).use(debitBook_);
    field("Monto:", "?LOC:MONTOSUB1", kMoney, g).use(debit_.net).required();
    const int taxes = w.group("?ImpuestosND", "Impuestos", tabDebit_);
    heading(taxes);
    const std::string tax = clipped(GLO.IDIMPUESTO.str()).empty() ? "IVA" : clipped(GLO.IDIMPUESTO.str());
    debitBase_ = taxLine(taxes, 2, tax, "?GLO:BASEIMPONIBLE1", &debit_.base, "?LOC:PORIMP1", debit_.rate,
                         "?LOC:MONTOIMP1", debit_.tax, nullptr);
    otherTaxLines(taxes, 3, "1", debit_, debitWithholdingControls_, "Total:");
    // Same positions as on the invoice: 1 is the rate, 2 the amount.
    debitWithholdingRate_ = debitWithholdingControls_[1];
    debitWithheld_ = debitWithholdingControls_[2];
    field("Copias:", "?GLO:CANCOPIAS", "@n02", g).use(debitCopies_);
    reprintDebit_ = w.button("?REINPRIMIR", "&Reimprimir", tabDebit_).tip("Reimprimir última nota de débito emitida.");
    acceptDebit_ = w.button("?ACEPTARND", "&Aceptar", tabDebit_);
    cancelDebit_ = w.button("?CANCELARND", "&Cancelar", tabDebit_);
}

// Both tabs list the same thing, the customer's open debit documents, and differ in the set of
// marks they show and in their buttons. Where the two need a control of the same kind, it gets a
// different name on each, such as "?LOC:NUMPAGO" and "?LOC:NUMPAGO:2".
void AccountScreen::markTab(bool credit) {
    ui::Window& w = window;
    const int tab =
        credit ? w.tab("?Tab:NotaCredito", "&Nota de Crédito", sheet_) : w.tab("?Tab:Pago", "&Pago o Abono", sheet_);
    (credit ? tabCredit_ : tabPayment_) = tab;
    const int list = w.list(credit ? "?LIST1" : "?LIST", tab).alert(key::ESC).alert(key::ENTER).alert(key::MOUSE_RIGHT);
    // A reference to the member's pointer, so the assignment below stores the browse in credits_
    // or payments_ and the window owns it.
    auto& brw = credit ? credits_ : payments_;
    brw = std::make_unique<ui::BrowseClass>(*this, list, CPDOCUML.access());
    using F = CPDOCUML_Record::F;
    // The functions below keep this reference after the builder returns, so paymentMarks and
    // creditMarks must hand back lasting objects, and the same one on each call.
    Marks& marks = credit ? creditMarks() : paymentMarks();
    brw->AddField(CPD, F::TIPTRAN, "Dcmto.", "@s10")
        .AddField(CPD, F::NUMREF, "Número", "@s20")
        .AddField(CPD, F::COM_FISCAL, "Com. Fiscal", "@n08b")
        .AddField(CPD, F::FECEMIS, "Emis", "@d05")
        .AddField(CPD, F::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, F::DESCRIP1, "Descripción", "@s40")
        .AddField(CPD, F::MONTOSAL, "Saldo", "@n12.2")
        .AddColumn(credit ? "Monto N/C" : "Monto Pago", "@n12.2b", [&marks] {
            // Marks are found by the document's CONTROL value and not by its row, so they hold
            // when the list scrolls or is read again. A document without a mark gives a null
            // pointer, shown as "0".
            const Mark* m = marks.find(CPD.CONTROL.get());
            return m ? m->amount.toString(2) : std::string("0");
        });
    // The same two limits as the movements, on a different key.
    const int order = brw->AddSortOrder(CPD.KEYCPD03);
    brw->AddRange(order, "1");
    brw->AddRange(order, [] { return GLO.CODIGO.str(); });
    // The condition is given twice, as a function and as filter text, and the two must agree: a
    // change in the accepted kinds belongs in both. The balance test is for non-zero, not
    // positive, so an invoice at 0.00 drops out while one at -5.00 passes it.
    brw->SetFilter(
        "ABIERTOS", [] { return isDebitKind(clipped(CPD.TIPTRAN.get())) && !CPD.MONTOSAL.get().isZero(); },
        "((CPD:TIPTRAN ='FAC' or CPD:TIPTRAN = 'N/D' or CPD:TIPTRAN = 'GIRO') and CPD:MONTOSAL <> 0.00)");
    const int g = w.group(credit ? "?DatosNC" : "?DatosPago", "", tab);
    // Both tabs show the same member, so it has to be set again for whichever of them comes
    // forward.
    display("Numero documento:", credit ? "?LOC:NUMPAGO:2" : "?LOC:NUMPAGO", "@n06", g,
            [this] { return std::to_string(number_shown_); });
    // Total and count are asked of the same marks that fill the list's last column, so the three
    // always agree.
    display(credit ? "Monto N/C:" : "Total pago/abono:", credit ? "?LOC:MONTOAPAGAR:2" : "?LOC:MONTOAPAGAR", kMoney, g,
            [&marks] { return marks.total().toString(2); });
    display("Documentos:", credit ? "?GLO:CONTARNC" : "?GLO:CONTARPAG", "@n4", g,
            [&marks] { return std::to_string(marks.count()); });
    // Reads the same totals_ as the movements tab, so this figure is only as recent as their last
    // calculation.
    if (!credit) display("Anticipos:", "?LOC:TOTANTI:2", kTotals, g, [this] { return totals_.advances.toString(2); });
    if (credit) {
        advanceNote_ = w.button("?BUTTON22", "N/C A&nticipos", tab)
                           .tip(
                               "Presione para crear una nota de crédito|especial,por un pago anticipado.|Estas "
                               "notas de crédito afectarán el saldo de cliente.");
        markCredit_ = w.button("?MODIFNC", "&N/C", tab);
        billsFromCredit_ = w.button("?NCGIROS", "N/C G&iros", tab).tip("Convertir facturas a giros o letras de cambio");
        totalCredit_ = w.button("?TOTALNC", "&Totalizar", tab).tip("Permite totalizar las N/C normales").hidden();
        reprintCredit_ = w.button("?REIMPRESIONN", "Reim&primir", tab);
        cancelCredit_ = w.button("?CANCELARNC", "&Cancelar", tab);
    } else {
        markPayment_ = w.button("?MODIFFAC", "&Pag-Abon", tab)
                           .tip("Presione para indicar el monto a pagar|ó utilice la tecla [Enter]");
        totalPayment_ = w.button("?TOTALPAG", "&Totalizar", tab).tip("Presione para Totalizar|ó Presione tecla [Esc]");
        reprintReceipt_ = w.button("?REIMPRESIONP", "Reim&primir", tab);
        cancelPayment_ = w.button("?CANCELARPAG", "&Cancelar", tab);
    }
}

void AccountScreen::billsTab() {
    ui::Window& w = window;
    tabBills_ = w.tab("?Tab:Giros", "Emisión &Giros o letras de cambio", sheet_);
    // The group's id is kept so that the entries can be handled as one. The list and the buttons
    // hang from the tab itself and are not affected with it.
    const int g = billEntries_ = w.group("?DatosGiros", "", tabBills_);
    billCount_ = field("Nro. Ltras de cambio:", "?GLO:NUMGIR", "@n2", g)
                     .use(billCountValue_)
                     .alert(key::SHIFT_TAB)
                     .alert(key::ESC)
                     .alert(key::UP)
                     .tip("Cantidad de giros o letras de cambio.");
    billDescriptionField_ = field("Descripción:", "?GLO:DESCRIPGIR", "@s40", g)
                                .use(billDescription_, 40)
                                .tip("Descripción de los giros o letras de cambio.");
    billIssue_ = field("Fec. Emis/exped:", "?GLO:FECHA", "@d06b", g).use(billIssueValue_);
    billDays_ = field("Días de Vencimiento:", "?GLO:DIASGIR", "@n3", g).use(billDaysValue_);
    billFirst_ =
        field("1 er Vencimiento:", "?GLO:FECVEN", "@d06b", g).use(billFirstValue_).tip("Fecha del primer vencimiento.");
    billTotal_ = field("Monto Global:", "?GLO:TOTALPAGO", "@n18.2", g)
                     .use(billTotalValue_)
                     .tip("Monto total a distribuir entre la cantidad|de giros o letras de cambio.");
    collector_ = field("Cobrador:", "?GLO:VENDEDOR", "@s15", g)
                     .use(billCollector_, 15)
                     .alert(key::F2)
                     .tip("Código del vendedor - cobrador.");
    printBills_ = w.check("?GLO:IMPGIR", "¿ Imprimir Giros o letras de cambio?", g).use(printBillsValue_);
    // Unlike the other tabs' document lists, this one has no browse over a file: the bills are
    // held in bills_ until they are accepted.
    billList_ = w.list("?LIST:3", tabBills_)
                    .columns({"Giro/LC", "Vencimiento", "Monto"})
                    .alert(key::ENTER)
                    .alert(key::ESC)
                    .tip("[Esc] para salir de modificar.|Regresa a monto global.");
    // Adds up the bills themselves and not the amount keyed in Monto Global, so changing one
    // bill's amount shows here at once as a difference between the two.
    display("Total:", "?LOC:TOTM", "@n18.2b", tabBills_, [this] { return sumOf(bills_).toString(2); });
    changeBill_ = w.button("?CHANGE:5", "&Modificar", tabBills_).tip("Modificar el vencimiento o el monto del giro");
    acceptBills_ = w.button("?ACTUALIZARGIROS", "&Aceptar", tabBills_).alert(key::RIGHT);
    cancelBills_ = w.button("?CANCELARGIROS", "&Cancelar", tabBills_).alert(key::LEFT);
}

// Makes one flat button per entry of kAges, with the amount as its text. The control names count
// from 1, so the entry at index 0, "Por Vencer :", is "?LOC:SALDO1".
void AccountScreen::ageingTab() {
    ui::Window& w = window;
    tabAgeing_ = w.tab("?Tab:Saldos", "Sa&ldos", sheet_);
    w.prompt("?Prompt:Resumen", "-------------------- Resumen --------------------", tabAgeing_);
    const int g = w.group("?Montos", "", tabAgeing_);
    // ageButtons_ has room for exactly the seven entries of kAges; a longer table needs a longer
    // array, or this loop writes past its end.
    for (std::size_t i = 0; i < std::size(kAges); ++i) {
        const AgeAmount& a = kAges[i];
        w.prompt("?Prompt:Saldo" + std::to_string(i + 1), a.caption, g);
        // "0.00" is only a starting text, to be replaced once a customer's amounts are known.
        ageButtons_[i] = w.button("?LOC:SALDO" + std::to_string(i + 1), "0.00", g).flat().tip(a.tip);
    }
    ageList_ = w.list("?LIST5", tabAgeing_).columns({"Número", "Emisión", "Vencimiento", "Saldo"}).hidden();
}

// The name doubles as the sign that a customer is loaded, so it must be emptied whenever the
// customer is dropped.
bool AccountScreen::loaded() const { return !name_.empty(); }

// The totals are worked out from the customer's code, not by adding up the listed rows. Call this
// after anything that changes the customer or the documents, so that list and totals keep step.
void AccountScreen::refreshMovements() {
    totals_ = movementTotals(GLO.CODIGO.str());
    movements_->ResetFromTop();
}

// The sheet is switched first, so code in tabChosen that asks which tab is shown gets the new one.
// The direct call means the tab's preparation is done by the time this returns.
void AccountScreen::chooseTab(int tab) {
    window.control(sheet_).selected = tab;
    tabChosen(tab);
}

}  // namespace clinora::receivables::accounts
