// The supplier's account window's screen: the supplier's header, the tabs
// with their controls and the lists of movements and of documents to pay.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/forms/global_binding.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/station_rates.hpp"
#include "core/shared/transaction.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/module.hpp"
#include "payables/payables.hpp"
#include "payables/windows/account_screen.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables::accounts {

using namespace core;
using D = CPDOCUML_Record::F;
using P = PROCLIML_Record::F;

// NOLINTNEXTLINE(readability-function-size): the window's declaration
AccountScreen::AccountScreen() : CalculatorList("CuentasporPagar") {
    // Set before the controls are declared; the key set comes from the shared product code rather
    // than from this window.
    SharedKeys = core::products::kCalculatorKeys;
    ui::Window& w = window;
    w.props().title = "Cuentas por pagar";
    w.prompt("?Prompt:GLO:CODIGO", "Pro&veedor:");
    // The entry is bound to GLO.CODIGO itself, not to a member. The ranges of the three document
    // lists read the same global, so what is keyed here decides whose documents they hold.
    code = w.entry("?GLO:CODIGO", "@s25").use(bindGlobal(GLO.CODIGO)).tip("Indique el código del proveedor.");
    w.ref(code).alert(ui::key::F2).alert(ui::key::ESC).alert(ui::key::UP);
    lookup = w.button("?BuscarProveedor", "...").tip("[F2] Para buscar.");
    header = w.group("?Encabezado", "");
    w.prompt("?Prompt:LOC:NOMBRE", "Nombre:", header);
    // The name is shown from the member name_, which has to be filled separately. The
    // representative and the address lines below are bound to the PRO record, so they follow
    // whatever that buffer holds.
    w.string("?LOC:NOMBRE", header).picture("@s40").use(name_, 40);
    w.prompt("?Prompt:PRO:REPRESEN", "Representante:", header);
    w.string("?PRO:REPRESEN", header).picture("@s40").use(ui::bindField(PRO, P::REPRESEN));
    w.prompt("?Prompt:PRO:DIRECC1", "Dirección:", header);
    w.string("?PRO:DIRECC1", header).picture("@s60").use(ui::bindField(PRO, P::DIRECC1));
    w.string("?PRO:DIRECC2", header).picture("@s60").use(ui::bindField(PRO, P::DIRECC2));

    sheet = w.sheet("?CURRENTTAB");
    tabMoves = w.tab("?TAB5", "&Movimiento", sheet);
    moves = w.list("?Browse:1", tabMoves);
    w.ref(moves).alert(ui::key::ESC);
    // listMenu returns the menu's id and writes the item's id into its last argument, so
    // movesDetail is set by this call as well.
    movesMenu = listMenu(w, moves, "?PopupMovimiento", "Ver Detalle Factura", movesDetail);
    // The totals side by side, each caption over its amount.
    const int sums = w.group("?Totales", "", tabMoves);
    // The last argument is the column in the band, 1 to 5 from left to right. Debit, credit and
    // advances are fields of totals_, while the two balances are members of their own.
    total(sums, "?LOC:TOTDEB", "Débito:", totals_.debit, 1);
    total(sums, "?LOC:TOTRE", "Crédito:", totals_.credit, 2);
    total(sums, "?LOC:TOTANTI", "Anticipos:", totals_.advances, 3);
    total(sums, "?LOC:TOTSAL", "Saldo movimiento:", movement_, 4);
    total(sums, "?LOC:SALDOCLI", "Saldo proveedor:", balance_, 5);
    statement = w.button("?ImpEdoCta", "&Imp.Edo.Cta.", tabMoves).tip("Imprimir el Estado de Cuenta del Proveedor.");
    reprint = w.button("?Reimpresion", "&Reimpresión", tabMoves);
    dueButton = w.button("?Vencimiento", "Vencimiento", tabMoves);
    duePrompt = w.prompt("?Prompt:LOC:NUEVAFECHA", "Fecha entrega:", tabMoves);
    // The date is held as an integer and shown through a date picture, as are the dates of the
    // document and bills tabs.
    dueEntry = w.entry("?LOC:NUEVAFECHA", "@d06b", tabMoves).use(newDate_);
    w.ref(dueEntry).alert(ui::key::ENTER);
    modify = w.button("?Modificar", "&Modificar", tabMoves);

    tabInvoice = w.tab("?TabFactura", "&Factura ", sheet);
    // The tab's id has to be stored before this call: invoiceTab reads tabInvoice to know where
    // its controls go, and the member has no value until then. The same holds for creditTab and
    // billsTab.
    invoiceTab(w);
    tabCredit = w.tab("?TabNotaCredito", "Nota de &Crédito  ", sheet);
    creditTab(w);

    tabPay = w.tab("?TabPago", "&Pago o Abono  ", sheet);
    payList = w.list("?Browse:2", tabPay);
    w.ref(payList).alert(ui::key::ENTER).alert(ui::key::ESC);
    payMenu = listMenu(w, payList, "?PopupPago", "&Modificar", payModify);
    // The debit-note tab shows this same toPay_ under another control name. A change to it
    // therefore appears on both tabs.
    total(tabPay, "?LOC:MONTOAPAGAR", "Pago/abono:", toPay_);
    w.prompt("?Prompt:GLO:CONTARPAG", "Documentos:", tabPay);
    // Unlike the sum, the count is separate per tab: this one shows PGLO.CONTARPAG and the
    // debit-note tab shows PGLO.CONTARNC. Both are globals, not the marked_ total that the lists
    // add up.
    w.string("?GLO:CONTARPAG", tabPay).picture("@n3").use(ui::bindByte(PGLO.CONTARPAG));
    // The ":2" keeps the control's name, and the caption name that total() derives from it,
    // distinct from those on the movements tab. The amount is the same totals_.advances.
    total(tabPay, "?LOC:TOTANTI:2", "Anticipos:", totals_.advances);
    payChange = w.button("?CHANGE", "Pag./Abon.", tabPay);
    payTotal = w.button("?TOTALPAG", "&Totalizar", tabPay);
    payCancel = w.button("?CANCELARPAG", "&Cancelar", tabPay);

    tabDebit = w.tab("?TabNotaDebito", "Nota de &Débito", sheet);
    ndList = w.list("?Browse:3", tabDebit);
    w.ref(ndList).alert(ui::key::ENTER).alert(ui::key::ESC);
    ndMenu = listMenu(w, ndList, "?PopupNotaDebito", "&Modificar", ndModify);
    total(tabDebit, "?LOC:MONTOAPAGAR:2", "Monto N/D:", toPay_);
    w.prompt("?Prompt:GLO:CONTARNC", "Documentos:", tabDebit);
    w.string("?GLO:CONTARNC", tabDebit).picture("@n3").use(ui::bindByte(PGLO.CONTARNC));
    ndChange = w.button("?CHANGE:2", "N/D", tabDebit);
    ndAdvance = w.button("?BUTTON22", "N/D A&nticipos", tabDebit);
    ndTotal = w.button("?TOTALNC", "&Totalizar", tabDebit);
    ndCancel = w.button("?CANCELARNC", "&Cancelar", tabDebit);

    tabBills = w.tab("?TabGiros", "Emisión &Giros  o letras de cambio", sheet);
    billsTab(w);

    tabAgeing = w.tab("?TabSaldos", "Sa&ldos  ", sheet);
    w.prompt("?Prompt:Resumen", "-------------------- Resumen --------------------", tabAgeing);
    // The two ageing lists are plain lists with fixed column captions. No BrowseClass is attached
    // to them here, unlike the movements, payment and debit-note lists.
    agedSummary = w.list("?LIST4", tabAgeing).columns({"Saldo", "Monto"}).tip("Doble Click para mostrar documentos");
    w.prompt("?Prompt:Documentos", "-------------------- Documentos --------------------", tabAgeing);
    agedList = w.list("?LIST5", tabAgeing).columns({"Número", "Emisión", "Vencimiento", "Saldo"});
    leave = w.button("?Salir", "&Salir");
    // Declared hidden, so the button stays out of sight until something unhides it.
    currency = w.button("?BUTTON33", "Otra moneda").hidden().tip("Totales en la otra moneda");

    // The browses come last because each takes the id of a list control declared above. They are
    // also handed this window, and their functions capture it, so the object must stay at one
    // address while they live.
    movesBrowse_ = std::make_unique<ui::BrowseClass>(*this, moves, CPDOCUML.access());
    auto& m = *movesBrowse_;
    // The document, number, debit and credit columns read row_ rather than the record, because
    // movementRow() works them out. The AddField columns take their value straight from CPD.
    m.AddColumn("Documento", "@s12", [this] { return row_.kind; })
        .AddColumn("Número", "@s10", [this] { return row_.number; })
        .AddField(CPD, D::FECEMIS, "Registro", "@d05")
        .AddField(CPD, D::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, D::DESCRIP1, "Descripción", "@s40")
        .AddColumn("Débito", "@n13.2B", [this] { return row_.debit.toString(); })
        .AddColumn("Crédito", "@n(13.2)B", [this] { return row_.credit.toString(); })
        .AddHidden(CPD, D::CONTROL)
        .AddHidden(CPD, D::TIPTRAN);
    // The range has two parts in the order of the key: the fixed "0" first, then the supplier's
    // code. The code is given as a function, so it is read from GLO.CODIGO when the range is
    // needed and not frozen at construction.
    const int order = m.AddSortOrder(CPD.KEYCPD02);
    m.AddRange(order, "0");
    m.AddRange(order, [] { return GLO.CODIGO.str(); });
    // The condition is given twice, as a function on the current CPD record and as an expression
    // in text. A kind of document added or dropped has to be changed in both, or the two forms
    // disagree.
    m.SetFilter(
        "MOVIMIENTO", [] { return listedInMovements(CPD.TIPTRAN.get()); },
        "(CPD:TIPTRAN <> 'DEVxFAC' and CPD:TIPTRAN <> 'N/E' and CPD:TIPTRAN <> 'PED' and "
        "CPD:TIPTRAN <> 'DEVxN/E' and CPD:TIPTRAN <> 'SOL' )");
    // There is one row_ for the whole list, refilled for each record queued. The computed columns
    // and StyleRow depend on it, so row_ describes only the record handled last.
    m.OnQueueRecord = [this] { row_ = movementRow(); };
    // Icon 1 and icon 2 each pick a picture; with any other value the default style is returned.
    m.StyleRow = [this] {
        ui::RowStyle s;
        if (row_.icon == 1) s.icon = "~..\\imagenes\\DocCxP.ico";
        if (row_.icon == 2) s.icon = "~..\\imagenes\\DocCxP1.ico";
        return s;
    };
    // The two lists share their key, range, filter and totals. They differ only in the control,
    // the captions of the issue date and the amount, and the picture of the balance.
    payBrowse_ = documentList(payList, "Emis/Exp", "@n-13.2", "Monto pago");
    ndBrowse_ = documentList(ndList, "Emis", "@n13.2", "Monto N/D");
}

// Binds the value by reference, so it must outlive the window's controls; the callers pass
// members. The caption's name is built by dropping the leading "?" from the name: "?LOC:TOTDEB"
// gives "?Prompt:LOC:TOTDEB". The name must therefore not be empty.
void AccountScreen::total(int tab, const std::string& name, const char* caption, Decimal& value, int column) {
    const int p = window.prompt("?Prompt:" + name.substr(1), caption, tab);
    const int v = window.string(name, tab).picture("@n(15.2)").use(value);
    // Column 0, the default, means no band and leaves both controls without a hint. Otherwise the
    // caption goes in row 1 and the amount in row 2 of the same column: the debit total gets (1,
    // 1) and (1, 2).
    if (column) {
        window.ref(p).hint(column, 1);
        window.ref(v).hint(column, 2);
    }
}

// Builds the list behind both the payment and the debit-note tab. The caller receives ownership
// and must keep the browse as long as the list is in use.
std::unique_ptr<ui::BrowseClass> AccountScreen::documentList(int list, const char* issued, const char* balance,
                                                             const char* amount) {
    auto b = std::make_unique<ui::BrowseClass>(*this, list, CPDOCUML.access());
    // The columns are fields of the record, so no row_ is needed here. CONTROL and MARCA are
    // carried hidden, out of the user's sight.
    b->AddField(CPD, D::TIPTRAN, "Dcmto.", "@s10")
        .AddField(CPD, D::NUMREF, "Número", "@s10")
        .AddField(CPD, D::FECEMIS, issued, "@d05")
        .AddField(CPD, D::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, D::DESCRIP1, "Descripción", "@s40")
        .AddField(CPD, D::MONTOSAL, "Saldo", balance)
        .AddField(CPD, D::MONTOPAG, amount, "@n13.2b")
        .AddHidden(CPD, D::CONTROL)
        .AddHidden(CPD, D::MARCA);
    // Uses another key than the movements list, but the range is built alike: "0", then the
    // supplier's code read afresh through the function.
    const int order = b->AddSortOrder(CPD.KEYCPD03);
    b->AddRange(order, "0");
    b->AddRange(order, [] { return GLO.CODIGO.str(); });
    // Keeps the three kinds that can be open, and only while a balance remains. The test is for
    // not zero rather than above zero: an invoice with 0.00 is left out, one with -5.00 stays in.
    // The text form below repeats the condition and has to change with it.
    b->SetFilter(
        "ABIERTOS",
        [] {
            const std::string& k = CPD.TIPTRAN.get();
            return (k == "FAC" || k == "N/C" || k == "GIRO") && !CPD.MONTOSAL.get().isZero();
        },
        "((CPD:TIPTRAN ='FAC' or CPD:TIPTRAN = 'N/C' or CPD:TIPTRAN = 'GIRO') and CPD:MONTOSAL <> 0.00)");
    // These totals go into members shared by both lists, not into one set per list. Whoever reads
    // toPay_, base_ or marked_ gets the figures of the list that was totalled last.
    b->AddTotal(ui::TotalKind::Sum, toPay_, [] { return CPD.MONTOPAG.get(); });
    b->AddTotal(ui::TotalKind::Sum, base_, [] { return CPD.TEMP_BASE_IMP.get(); });
    // Counts by summing: a record adds 1 when MARCA is exactly 1 and 0 otherwise. Rows with marks
    // 1, 0 and 1 give 2.
    b->AddTotal(ui::TotalKind::Sum, marked_, [] { return Decimal(CPD.MARCA.get() == 1 ? 1 : 0); });
    return b;
}

bool AccountScreen::loaded() const { return loaded_; }

void AccountScreen::billsTab(ui::Window& w) {
    const int t = tabBills;
    // The last argument is the length of a text and is used only when the variable is a
    // std::string. For numbers and dates promptedEntry ignores it, hence the 0; the description
    // passes 40.
    billCount = promptedEntry(w, t, "?GLO:NUMGIR", "Nro. Ltras de cambio:", "@n4", bills_.count, 0);
    w.ref(billCount).tip("Cantidad total de giros o letras de cambio.");
    billDescription = promptedEntry(w, t, "?GLO:DESCRIPGIR", "Descripción:", "@s40", bills_.description, 40);
    w.ref(billDescription).tip("Descripción de los giros o letras de cambio.");
    billIssued = promptedEntry(w, t, "?GLO:FECHA", "F.Emisión o expedición:", "@d06b", bills_.issued, 0);
    w.ref(billIssued).tip("Fecha de emisión o expedición de los giros o letras de cambio.");
    billDays = promptedEntry(w, t, "?GLO:DIASGIR", "Días de Vencimiento:", "@n4", bills_.days, 0);
    w.ref(billDays).tip("Cantidad de días de vencimiento entre los giros o letras de cambio.");
    billFirst = promptedEntry(w, t, "?GLO:FECVEN", "1 er Vencimiento:", "@d06b", bills_.first, 0);
    w.ref(billFirst).tip("Fecha del primer vencimiento.");
    billTotal = promptedEntry(w, t, "?GLO:TOTALPAGO", "Monto Global:", "@n18.2", bills_.total, 0);
    w.ref(billTotal).tip("Monto total a distribuir entre la cantidad de giros o letras de cambio.");
    // The number of bills is the first entry of the tab. Its keys for leaving backwards are
    // alerted, as on the document numbers of the invoice and credit-note tabs.
    w.ref(billCount).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    billList = w.list("?LIST:3", t).columns({"Giro/LC", "Vencimiento", "Monto"});
    w.ref(billList).alert(ui::key::ENTER).alert(ui::key::ESC).tip("[Esc] para salir de modificar.");
    w.prompt("?Prompt:LOC:TOTG", "Total:", t);
    // The number of bills and their sum are display strings bound to members of their own, apart
    // from bills_.count and bills_.total, which hold what the user typed.
    w.string("?LOC:TOTG", t).picture("@n6b").use(billsShown_);
    w.string("?LOC:TOTM", t).picture("@n18.2b").use(billsSum_);
    // Starts hidden; its text explains the keys for editing in the list, two of which, Enter and
    // Esc, are alerted on billList above.
    billHelp = w.prompt("?Prompt:AyudaGiros",
                        "Use teclas del cursos para desplazarse . [Enter] para modificar  valor. [Esc] para "
                        "continuar la carga.",
                        t)
                   .hidden();
    billAccept = w.button("?ACTUALIZARGIROS", "&Aceptar", t);
    billCancel = w.button("?CANCELARGIROS", "Cancelar", t);
    billChange = w.button("?CHANGE:3", "&Modificar", t).tip("Modificar el vencimiento o el monto del giro");
}

// Binds the entry to the field's text, not its number, because a tax may be typed as an amount or
// as a percentage. Typing leaves value and rate as they were until the text is interpreted. The id
// is stored in t.control, so the callers here ignore the returned one.
int AccountScreen::taxEntry(ui::Window& w, int tab, const char* name, const char* caption, TaxField& t) {
    w.prompt(std::string("?Prompt:") + (name + 1), caption, tab);
    t.control = w.entry(name, "@s20", tab).use(t.text, 50);
    return t.control;
}

void AccountScreen::invoiceTab(ui::Window& w) {
    const int t = tabInvoice;
    // The length defaults to 0, which suits numbers and dates. A std::string variable needs it
    // passed explicitly, as the number does with 30 and the description with 60, or its entry is
    // bound with length 0.
    auto entry = [&](const char* name, const char* caption, const char* picture, auto& var, int chars = 0) {
        return promptedEntry(w, t, name, caption, picture, var, chars);
    };
    invNumber = entry("?LOC:NUMREF", "Número:", "@s30", invoice_.number, 30);
    w.ref(invNumber).alert(ui::key::SHIFT_TAB).alert(ui::key::ESC).alert(ui::key::UP);
    invDescription = entry("?LOC:DESCRIP1", "Descripción:", "@s60", invoice_.description1, 60);
    invRegistered = entry("?LOC:FECEMIS", "Fecha registro:", "@d06b", invoice_.registered);
    invIssued = entry("?LOC:FECHAEMISIONCOMPRA", "Fecha emisión:", "@d06b", invoice_.issued);
    invDays = entry("?LOC:DIASVEN", "Días:", "@n4", invoice_.days);
    invDue = entry("?LOC:FECVENC", "Vencimiento:", "@d06b", invoice_.due);
    invNet = entry("?LOC:MONTOSUB", "Monto neto:", "@n-23.2", invoice_.net);
    // The three bases are members of the screen, not fields of invoice_. The credit note has a
    // single base and keeps it in credit_.base.
    invBaseA = entry("?GLO:BASEIMPONIBLE", "Base imponible A:", "@n-23.2", baseA_);
    taxEntry(w, t, "?LOC:MONTOIMP", "Impuesto A:", taxA);
    invBaseB = entry("?GLO:BASEIMPONIBLER", "Base imponible B:", "@n-23.2", baseB_);
    taxEntry(w, t, "?LOC:MONTOIMPR", "Impuesto B:", taxB);
    invBaseC = entry("?GLO:BASEIMPONIBLEL", "Base imponible C:", "@n-23.2", baseC_);
    taxEntry(w, t, "?LOC:MONTOIMPL", "Impuesto C:", taxC);
    taxEntry(w, t, "?LOC:MONTOIMP2", "Impuesto 2:", tax2);
    taxEntry(w, t, "?LOC:MONTOIMP3", "Impuesto 3:", tax3);
    taxEntry(w, t, "?LOC:MONTOIMPRET", "Retenido:", withheld);
    w.prompt("?Prompt:LOC:MONTOTOT", "Total:", t);
    // A display string, not an entry: the user cannot key the total, so invoiceTotal_ has to be
    // recomputed whenever an amount or a tax changes.
    w.string("?LOC:MONTOTOT", t).picture("@n-23.2").use(invoiceTotal_);
    // The empty suffix gives the group's controls their plain names. The last four arguments are
    // filled in by the call.
    invFinance = financeGroup(w, t, "", invoice_.classifier, invoice_.fiscalControl, affectsBook_, invClassifier,
                              invLookup, invControl, invBook);
    invAccept = w.button("?ACEPTARFAC", "&Aceptar", t);
    invCancel = w.button("?CANCELARFAC", "Cancelar", t);
}

void AccountScreen::creditTab(ui::Window& w) {
    const int t = tabCredit;
    auto entry = [&](const char* name, const char* caption, const char* picture, auto& var, int chars = 0) {
        return promptedEntry(w, t, name, caption, picture, var, chars);
    };
    // Control names on this tab carry a trailing 1 to stay distinct from the invoice tab's:
    // "?LOC:NUMREF" there, "?LOC:NUMREF1" here.
    ncNumber = entry("?LOC:NUMREF1", "Número:", "@s30", credit_.number, 30);
    w.ref(ncNumber).alert(ui::key::SHIFT_TAB).alert(ui::key::ESC).alert(ui::key::UP);
    ncDescription = entry("?LOC:DESCRIP11", "Descripción:", "@s60", credit_.description1, 60);
    // Declared directly rather than through the helper because this second line of the description
    // has no caption of its own.
    ncDescription2 = w.entry("?LOC:DESCRIP21", "@s60", t).use(credit_.description2, 60);
    ncRegistered = entry("?LOC:FECEMIS1", "Fecha registro:", "@d06b", credit_.registered);
    ncDays = entry("?LOC:DIASVEN1", "Días:", "@n4", credit_.days);
    ncDue = entry("?LOC:FECVENC1", "Vencimiento:", "@d06b", credit_.due);
    ncNet = entry("?LOC:MONTOSUB1", "Monto neto:", "@n-23.2", credit_.net);
    ncBase = entry("?GLO:BASEIMPONIBLE1", "Base imponible:", "@n-23.2", credit_.base);
    taxEntry(w, t, "?LOC:MONTOIMP1", "Impuesto:", ncVat);
    taxEntry(w, t, "?LOC:MONTOIMP12", "Impuesto 2:", ncTax2);
    taxEntry(w, t, "?LOC:MONTOIMP13", "Impuesto 3:", ncTax3);
    taxEntry(w, t, "?LOC:MONTOIMPRET1", "Retenido:", ncWithheld);
    ncFinance = financeGroup(w, t, "1", credit_.classifier, credit_.fiscalControl, creditAffectsBook_, ncClassifier,
                             ncLookup, ncControl, ncBook);
    w.prompt("?Prompt:LOC:MONTOTOT1", "Total N/D:", t);
    w.string("?LOC:MONTOTOT1", t).picture("@n-23.2").use(creditTotal_);
    // The names ending in ND belong to this credit-note tab, while the debit-note tab's buttons
    // are "?TOTALNC" and "?CANCELARNC". Go by the members ncAccept and ncCancel when looking for
    // the handler.
    ncAccept = w.button("?ACEPTARND", "&Aceptar", t);
    ncCancel = w.button("?CANCELARND", "Cancelar", t);
}

// Serves both document tabs. The texts and the box are bound to the caller's variables, which must
// outlive the window; the ids of the four controls come back through the reference parameters, and
// the group's own id is returned.
int AccountScreen::financeGroup(ui::Window& w, int tab, const char* suffix, std::string& classifier,
                                std::string& control, std::uint8_t& book, int& classifierId, int& lookupId,
                                int& controlId, int& bookId) {
    const std::string s = suffix;
    // Two naming schemes are at work. The suffix is appended to the LOC names, while the group and
    // the lookup button take ":2" for any suffix that is not empty. With "1" the names are
    // "?LOC:OPERACIONES1" and "?CALLLOOKUP:2"; a third tab with another suffix would repeat the
    // ":2" names.
    const int g = w.group("?GrupoFinanciamiento" + std::string(s.empty() ? "" : ":2"), "", tab);
    w.prompt("?Prompt:LOC:OPERACIONES" + s, "Clasificador documento:", g);
    classifierId = w.entry("?LOC:OPERACIONES" + s, "@s30", g).use(classifier, 30);
    // The same key that the supplier's code uses for its search.
    w.ref(classifierId).alert(ui::key::F2);
    lookupId = w.button(s.empty() ? "?CALLLOOKUP" : "?CALLLOOKUP:2", "...", g);
    w.prompt("?Prompt:LOC:NROCONTROLCOMPRA" + s, "Control fiscal:", g);
    controlId = w.entry("?LOC:NROCONTROLCOMPRA" + s, "@s30", g).use(control, 30);
    bookId = w.check("?LOC:AFECTALIBRO" + s, "¿ Afecta libro de compras ?", g).use(book);
    return g;
}

int AccountScreen::listMenu(ui::Window& w, int list, const char* name, const char* item, int& itemId) {
    // The right click has to be alerted on the list itself, since the menu is created hidden and
    // does not belong to the list.
    w.ref(list).alert(ui::key::MOUSE_RIGHT);
    const int menu = w.menu(name, "").hidden().popup().id();
    // The item's name is the menu's with ":1" added, such as "?PopupPago:1". Its id goes out
    // through itemId so that the window can recognise the choice, while the returned id is for
    // showing the menu.
    itemId = w.menuItem(std::string(name) + ":1", item, menu).id();
    return menu;
}

}  // namespace clinora::payables::accounts
