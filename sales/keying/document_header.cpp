// The header of the two sales document windows: its declaration in the
// order both show it, the customer loaded into it, and the list of lines.
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/keying/document_window.hpp"

namespace clinora::sales::keying {

using namespace core;
using rt::clipped;
namespace key = ui::key;

namespace {

using C = CPDOCUML_Record::F;

// The tip when there is one, then the keys the control alerts.
void finish(ui::ControlRef c, const char* tip, const std::vector<int>& alerts) {
    if (tip) c.tip(tip);
    for (int k : alerts) c.alert(k);
}

}  // namespace

void SalesDocumentWindow::declareHeader() {
    const HeaderLook look = headerLook();
    ui::Window& w = window;
    w.props().title = look.title;
    w.props().rect = look.rect;
    const int head = headerParent(w);
    const HeaderControls start =
        declareHeaderStart(w, head, look.numberPicture, look.datePicture, look.codePrompt, look.codeTip);
    numberPrompt_ = start.numberPrompt;
    number_ = start.number;
    fiscalPrompt_ = start.fiscalPrompt;
    fiscalNumber_ = start.fiscalNumber;
    code_ = start.code;
    finish(w.ref(code_), nullptr, look.codeAlerts);
    customerList_ = w.button("?BUTTON9", "...", head).tip("Clientes disponibles").id();
    w.string("?CPD:NOMBRE:2", head).picture(look.namePicture).use(ui::bindField(CPD, C::NOMBRE));
    customerDeclared(w, head);
    w.prompt("?Prompt:CODVEN", look.salespersonCaption, head);
    salesperson_ = w.entry("?CPD:CODVEN", "@s15", head).use(ui::bindField(CPD, C::CODVEN)).id();
    finish(w.ref(salesperson_), look.salespersonTip, look.salespersonAlerts);
    salespersonList_ = w.button("?CALLLOOKUP", "...", head).id();
    salespersonName_ = w.string("?VEN:NOMBRE", head).picture("@s40").use(salespersonText_).id();
    w.prompt("?Prompt:PRECIO", "Precio:", head);
    std::vector<std::string> levels = {title(GLO.TITPRECIO1.str(), "Precio 1"), title(GLO.TITPRECIO2.str(), "Precio 2"),
                                       title(GLO.TITPRECIO3.str(), "Precio 3")};
    std::vector<std::string> stored = {"1", "2", "3"};
    levels.insert(look.freeLevelFirst ? levels.begin() : levels.end(), "Libre");
    stored.insert(look.freeLevelFirst ? stored.begin() : stored.end(), "0");
    priceGroup_ = w.dropList("?GLO:PRECIO", head).items(std::move(levels), std::move(stored)).use(GLO.PRECIO).id();
    w.prompt("?Prompt:CODALMENT", look.warehouseCaption, head);
    warehouse_ = w.entry("?GLO:CODALMENT", "@s3", head)
                     .use(ui::bindWith([] { return clipped(GLO.CODALMENT.str()); },
                                       [](const std::string& v) {
                                           GLO.CODALMENT = std::string(rt::clip(rt::trim(v)));
                                           return true;
                                       }))
                     .id();
    finish(w.ref(warehouse_), look.warehouseTip, look.warehouseAlerts);
    warehouseList_ = w.button("?CALLLOOKUP:2", "...", head).skip(look.warehouseListSkipped).id();
    w.string("?ALM:NOMBRE", head).picture("@s30").use(warehouseText_);
    headerDeclared(w, head);
    list_ =
        w.list("?BROWSE:2").tip("Líneas del documento").alert(key::ESC).alert(key::shift(key::ESC)).alert(key::ENTER);
    finish(w.ref(list_), nullptr, look.listAlerts);
    brw_.emplace(*this, list_, DETMOVML.access(), &DETMOVML.relate());
}

void SalesDocumentWindow::attachLines() {
    commands_ = std::make_unique<LineCommands>(*this, *brw_, keyHelp_);
    menu_ = salesLineMenu(*brw_, insert_, change_, delete_);
}

void SalesDocumentWindow::loadCustomer(Origin from) {
    customerIntoHeader();
    GLO.PRECIO = customerPriceLevel(from);
    window.setEnabled(priceGroup_, priceLevelFree() && GLO.PRECIO == 0);
    const bool chosen = from == Origin::Code || from == Origin::List;
    if (chosen) birthdayGreetings();
    if (salespersonFree()) {
        if (clipped(PRO.CODVEN.get()).empty()) {
            CPD.CODVEN = "";
            salespersonText_.clear();
        } else if (readSalesperson(PRO.CODVEN.get())) {
            CPD.CODVEN = VEN.CODVEN.get();
        }
        // The user names the salesperson of each document.
        if (DCT.INDICARVENDEDOR == 1) {
            CPD.CODVEN = "";
            salespersonText_.clear();
        }
    }
    const bool casual = customerTaken();
    if (chosen && !casual && !clipped(PRO.MENSAFACTURAR.get()).empty())
        ui::Message("Alerta: " + clipped(PRO.MENSAFACTURAR.get()), "Mensaje de Alerta", customerAlertIcon());
    Reset(true);
}

}  // namespace clinora::sales::keying
