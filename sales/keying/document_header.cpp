// The header of the two sales document windows: its declaration in the
// order both show it, the customer loaded into it, and the list of lines.
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/keying/document_window.hpp"

namespace clinora::sales::keying {

using namespace core;
using rt::clipped;

// The look is read first, and headerParent must give the parent before header_.declare puts the
// controls under it. Both lambdas hold the locals w and head by reference, so they have to run
// inside that call and must not be kept after it.
void SalesDocumentWindow::declareHeader() {
    const HeaderLook look = headerLook();
    ui::Window& w = window;
    w.props().title = look.title;
    w.props().rect = look.rect;
    const int head = headerParent(w);
    header_.declare(
        w, head, look, doc_, doc_.header, [&] { customerDeclared(w, head); }, [&] { headerDeclared(w, head); });
    // brw_ is empty up to here. It needs header_.list, so it follows the declaration, and
    // attachLines dereferences it.
    brw_.emplace(*this, header_.list, DETMOVML.access(), &DETMOVML.relate());
}

void SalesDocumentWindow::attachLines() {
    commands_ = std::make_unique<LineCommands>(*this, *brw_, keyHelp_, doc_);
    menu_ = salesLineMenu(*brw_, insert_, change_, delete_, doc_);
}

void SalesDocumentWindow::prepareNewCustomer() {
    Update();
    // A copy, because clearCustomer may empty doc_.customer before the code reaches PRO.CODIGO.
    const std::string typed = doc_.customer;
    if (typed.empty() || window.focus() == header_.code) {
        doc_.clearCustomer();
    }
    // Cleared before the two assignments below, which it would otherwise wipe; no field of the
    // customer read earlier stays in the new record.
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = typed;
    doc_.offerCustomer();
    ui::GlobalRequest = ui::InsertRecord;
}

void SalesDocumentWindow::loadCustomer(Origin from) {
    doc_.credit = customerIntoHeader(doc_.header);
    doc_.kept.customerKind = PRO.TIPOCLI.get();
    doc_.setCustomer(PRO.CODIGO.get());
    doc_.priceLevel = std::uint8_t(customerPriceLevel(from));
    window.setEnabled(header_.priceGroup, priceLevelFree() && doc_.priceLevel == 0);
    const bool chosen = from == Origin::Code || from == Origin::List;
    if (chosen) birthdayGreetings();
    // A blank code on the customer empties the header's salesperson, while a code that
    // readSalesperson does not find leaves it as it was.
    if (salespersonFree()) {
        if (clipped(PRO.CODVEN.get()).empty()) {
            doc_.header.CODVEN = "";
            header_.salespersonText.clear();
        } else if (header_.readSalesperson(PRO.CODVEN.get())) {
            doc_.header.CODVEN = VEN.CODVEN.get();
        }
        // The user names the salesperson of each document.
        if (DCT.INDICARVENDEDOR == 1) {
            doc_.header.CODVEN = "";
            header_.salespersonText.clear();
        }
    }
    // Called for each origin, outside the condition below, because it also loads the window's own
    // fields; here its answer only decides the alert.
    const bool casual = customerTaken();
    if (chosen && !casual && !clipped(PRO.MENSAFACTURAR.get()).empty())
        ui::Message("Alerta: " + clipped(PRO.MENSAFACTURAR.get()), "Mensaje de Alerta", customerAlertIcon());
    Reset(true);
}

}  // namespace clinora::sales::keying
