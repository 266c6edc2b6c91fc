// The general sales document window's declaration: the header's own
// controls (the casual buyer, the claim, the locator, the product panel), the
// list's columns and the command tabs.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "sales/document/document.hpp"
#include "sales/document/document_window.hpp"
#include "sales/document/info_panel.hpp"
#include "sales/document/shared.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/keying/document_window.hpp"
#include "sales/keying/handover.hpp"
#include "sales/keying/shared.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales::document {

using namespace core;
using namespace keying;
using rt::Decimal;
using rt::clipped;
namespace key = ui::key;

namespace {

using C = CPDOCUML_Record::F;
using D = DETMOVML_Record::F;

}  // namespace

// --- declaration -----------------------------------------------------------

HeaderLook DocumentWindow::headerLook() const {
    // The values are matched to HeaderLook by position, so adding, removing or reordering one
    // shifts the meaning of those after it. The key lists name the keys each header control
    // handles itself.
    return {"Ventas",
            {0, 0, 760, 520},
            "@s10",
            "@s10",
            "&Cliente:",
            "Código del cliente.|[F2] Lista de clientes, [Insert] cliente nuevo",
            {key::INSERT, key::ctrl(key::INSERT)},
            "@s50",
            "Vendedor:",
            "[F2] Lista de vendedores",
            {key::F2, key::ESC, key::UP, key::DOWN},
            // The level as a drop list, as in the medical invoice: four radios took the header's height.
            // Up and Down leave it as they left the radios; the list opens to choose.
            true,
            {key::UP, key::DOWN},
            "Depósito:",
            "[F2] Lista de depósitos",
            {key::F2, key::UP, key::ESC, key::shift(key::TAB), key::DOWN, key::TAB, key::ENTER},
            false,
            {key::F11, key::F10}};
}

int DocumentWindow::headerParent(ui::Window& w) {
    // Bound to regime_, which takeCounterShown fills; that method also shows the text when a
    // regime was chosen and hides it otherwise.
    regimeText_ = w.string("?LOC:DESCRIPREGIMEN").picture("@s19").use(regime_).font({"", 0, true}).hidden().id();
    // The group's id is both kept and returned, as the parent for the header's controls.
    head_ = w.group("?GRUPOGRANDE", "").id();
    return head_;
}

void DocumentWindow::customerDeclared(ui::Window& w, int head) {
    // The id is kept because applyFixedValues shows or hides the button by the user's rights each
    // time a document starts.
    addCustomer_ = w.button("?BUTTON15", "Nuevo cliente", head).tip("Agregar un cliente [Insert]").id();
    // The entries are bound to the document's own header, so what is keyed for a casual buyer
    // lands where casualRefusal and casualDone check it.
    buyer_.declare(w, head, doc_.header);
}

void DocumentWindow::headerDeclared(ui::Window& w, int head) {
    const int claims = head;
    w.prompt("?CPD:NROSINIESTRO:PROMPT", "Siniestro:", claims);
    // Bound to the header's field, which lookUpClaim reads to check a typed claim and linesEntered
    // reads to decide whether to load the claim's lines.
    claim_ = w.entry("?CPD:NROSINIESTRO", "@s20", claims).use(ui::bindField(doc_.header, C::NROSINIESTRO)).id();
    claimList_ = w.button("?CALLLOOKUP:3", "...", claims).id();
    w.prompt("?Prompt:BUSCAR", "&Buscar:", head);
    // locator_ must have its id before declareList runs, since the browse's locator is attached to
    // this entry there.
    locator_ = w.entry("?DET:DESCRIP1", "@s30", head).use(locatorText_).tip("Buscar una línea por su código").id();
    automatic_ = w.button("?BUTTON29", "Servicio Aut.", head).tip("Agregar la línea del servicio automático").id();
    panel_.declare(w, head);
}

// Fields come straight from DET, and the computed columns read that same record, so it must hold
// the row being drawn. The order of the calls is the order of the columns.
void DocumentWindow::declareList() {
    brw_->AddField(DET, D::CODPRO, "Código", "@s15")
        .AddField(DET, D::DESCRIP1, "Descripción", "@s40")
        .AddField(DET, D::CANTIDAD, "Cantidad", "@n12.3")
        .AddField(DET, D::PRECOSUNI, "Precio", "@n12.2")
        .AddColumn("Desc./Recarg.", "@n(10.2)",
                   [] {
                       // The percentage decides and the amount is shown: a discount of 5 appears
                       // as -5, a surcharge of 3 as 3, and a line with neither as 0. If a line has
                       // both, the discount is the one shown.
                       if (!DET.PORDES.get().isZero()) return (zero() - DET.MONTODESCUENTO.get()).toString();
                       if (!DET.PORREC.get().isZero()) return DET.MONTORECARGA.get().toString();
                       return std::string("0");
                   })
        .AddField(DET, D::TOTAL, "Sub total", "@n12.2")
        .AddColumn("Base", "@n12.2", keying::lineTaxBase)
        .AddField(DET, D::IMPPOR, "% Impuesto", "@n6.2")
        .AddField(DET, D::MONTOIMP, "Monto Impuesto", "@n12.2")
        .AddColumn("Exento", "@s3", keying::lineExemptMark)
        .AddColumn("Total", "@n12.2", [] { return (DET.TOTAL.get() + DET.MONTOIMP.get()).toString(); })
        .AddField(DET, D::PORDES, "% Parc", "@n6.2")
        .AddField(DET, D::MONTODESCUENTO, "Descto. Parc.", "@n10.2")
        .AddField(DET, D::PORDESGLO, "% Glob.", "@n6.2")
        .AddField(DET, D::MONTODESCUENTOGLO, "Descto.Glob.", "@n12.2")
        .AddField(DET, D::PORREC, "% Recarga", "@n6.2")
        .AddField(DET, D::MONTORECARGA, "Racarga Parcial", "@n12.2")
        .AddField(DET, D::NROSNEDET, "Serial", "@s20");
    // Ties the search entry to the browse over the lines of this document's control number.
    brw_->AddLocator(listDocumentLines(*brw_, doc_.control), ui::LocatorKind::Entry, locator_);
}

void DocumentWindow::declareCommands() {
    ui::Window& w = window;
    const int sheet = commandSheet_ = w.sheet("?SHEET1").id();
    const int options = w.tab("?TAB:OPCIONES", "Opciones", sheet).id();
    // Starts disabled so that no line can be added before the header is settled; afterSave enables
    // it when every header value is fixed.
    insert_ = w.button("?INSERT:3", "&Agregar", options).disabled().id();
    change_ = w.button("?CHANGE:3", "&Modificar", options).id();
    delete_ = w.button("?DELETE:3", "&Borrar", options).id();
    hold_ = w.button("?BUTTON16", "&Guardar", options).tip("Guardar como factura en espera").id();
    reprint_ = w.button("?REIMPRIMIR", "&Imprimir", options).tip("Imprimir el último documento").id();
    stock_ = w.button("?BUTTON23", "Inventario", options).id();
    // Declared hidden, and linesEntered hides it again, since it does not belong to the keying of
    // lines.
    receivables_ = w.button("?BUTTON24", "Abo.-Anticp.", options)
                       .tip("Permite realizar Anticipos y/o abonos de CxC")
                       .hidden()
                       .id();
    total_ = w.button("?TOTAL", "&Totalizar ", options).tip("Totalizar y guardar el documento [Esc]").id();
    prices_ = w.button("?BUTTON27", "Consulta PVP", options).tip("Consulta de precios [F12]").id();
    const int imports = w.tab("?TAB:IMPORTAR", "Importar", sheet).id();
    quotes_ = w.button("?BUTTON10", "&Cotización", imports).tip("Importar una cotización [F3]").id();
    orders_ = w.button("?BUTTON18", "Pe&didos", imports).tip("Importar un pedido").id();
    held_ = w.button("?BUTTON17", "Fac.&Espera", imports).tip("Importar una factura en espera [F5]").id();
    deliveryNotes_ = w.button("?BUTTON12", "&Nota Entrega", imports).tip("Importar una nota de entrega [F6]").id();
    // Its visibility is decided in linesEntered: it shows for an invoice unless FACFAC is 1.
    invoices_ = w.button("?FACTURAS", "&Facturas", imports).tip("Copiar una factura [F11]").id();
    const int view = w.tab("?TAB:VER", "Ver", sheet).id();
    daily_ = w.button("?RESUMENDIARIO", "Res.diario", view).id();
    monthly_ = w.button("?RESUMENMES", "Res.mensual", view).id();
    balances_ = w.button("?SALDOS", "Saldo cliente", view).tip("Saldos del cliente [F9]").id();
    cashBox_ = w.button("?BUTTON22", "Caja", view).hidden().id();
    customers_ = w.button("?BUTTON25", "Clientes", view).id();
    info_ = w.button("?VERINFO", "Ver In&fo", view).tip("Información del producto de la línea [F10]").id();
    currency_ = w.button("?BUTTON26", "Moneda", view).hidden().id();
    // Starts hidden; enteringLines and totalling hide it again, so the help does not stay on
    // screen outside the keying of a line.
    keyHelp_ = w.prompt("?PROMPT7",
                        "[Teclas del Cursor] para salir de incluir o modificar,[Esc] para Totalizar, "
                        "[Shift]+[Esc] Total reducido")
                   .hidden()
                   .id();
    // Exit and accept share this group so that one call shows or hides both: enteringLines reveals
    // it, and startNewDocument and customerCodeEntered hide it.
    buttons_ = w.group("?GROUP4", "").id();
    exit_ = w.button("?CANCELAR", "&Salir", buttons_).id();
    accept_ = w.button("?OK", "&1.- Aceptar", buttons_).id();
    // These keys reach the window whichever control has the focus. F10 and F11, named in the tips
    // above, are not in this list; they are given in the last key list of headerLook.
    for (int k : {key::F3, key::F5, key::F6, key::F7, key::F8, key::F9, key::F12, key::alt('G')}) w.alert(k);
}

}  // namespace clinora::sales::document
