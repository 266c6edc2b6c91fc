/*
 * Lays out the header shared by the sales document windows and ties its controls to the caller's
 * data. Declaration goes top to bottom, with the window's two callbacks run at fixed places, and
 * the control ids are kept in members for the window's later use. Customer, price level and
 * warehouse read and write the document, while the customer's name and the salesperson's code go
 * to the header record. The salesperson's and warehouse's names are texts of this class, filled
 * only when the matching read method is called.
 */
#include "sales/keying/sales_header.hpp"

#include <cstdlib>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "sales/keying/shared.hpp"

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

// A price level's caption, `otherwise` when the station names none.
std::string title(const std::string& t, const char* otherwise) {
    // Text made only of blanks counts as no name, so a title of three spaces still shows as
    // "Precio 1".
    const std::string c = clipped(t);
    return c.empty() ? otherwise : c;
}

}  // namespace

void SalesHeader::declare(ui::Window& w, int head, const HeaderLook& look, saving::Document& document,
                          data::Record& header, const std::function<void()>& afterCustomer,
                          const std::function<void()>& afterWarehouse) {
    // The number, date and customer entry come from the shared start. Its ids are copied into the
    // members, which hold 0 until then.
    const HeaderControls start = declareHeaderStart(w, head, look.numberPicture, look.datePicture, look.codePrompt,
                                                    look.codeTip, document.customer);
    numberPrompt = start.numberPrompt;
    number = start.number;
    fiscalPrompt = start.fiscalPrompt;
    fiscalNumber = start.fiscalNumber;
    code = start.code;
    finish(w.ref(code), nullptr, look.codeAlerts);
    customerList = w.button("?BUTTON9", "...", head).tip("Clientes disponibles").id();
    // Bound straight to the header field, so a name put there by customerIntoHeader needs no
    // separate copy to this control.
    w.string("?CPD:NOMBRE:2", head).picture(look.namePicture).use(ui::bindField(header, C::NOMBRE));
    afterCustomer();
    w.prompt("?Prompt:CODVEN", look.salespersonCaption, head);
    salesperson = w.entry("?CPD:CODVEN", "@s15", head).use(ui::bindField(header, C::CODVEN)).id();
    finish(w.ref(salesperson), look.salespersonTip, look.salespersonAlerts);
    salespersonList = w.button("?CALLLOOKUP", "...", head).id();
    salespersonName = w.string("?VEN:NOMBRE", head).picture("@s40").use(salespersonText).id();
    w.prompt("?Prompt:PRECIO", "Precio:", head);
    std::vector<std::string> levels = {title(GLO.TITPRECIO1.str(), "Precio 1"), title(GLO.TITPRECIO2.str(), "Precio 2"),
                                       title(GLO.TITPRECIO3.str(), "Precio 3")};
    std::vector<std::string> stored = {"1", "2", "3"};
    // Captions and stored values are matched by position, so both lists must take the free level
    // at the same end. With freeLevelFirst the values run 0, 1, 2, 3; without it 1, 2, 3, 0.
    levels.insert(look.freeLevelFirst ? levels.begin() : levels.end(), "Libre");
    stored.insert(look.freeLevelFirst ? stored.begin() : stored.end(), "0");
    priceGroup = w.dropList("?GLO:PRECIO", head)
                     .items(std::move(levels), std::move(stored))
                     .use(ui::bindWith([&document] { return std::to_string(document.priceLevel); },
                                       [&document](const std::string& v) {
                                           // The text is stripped of blanks before the conversion:
                                           // "2 " stores 2, and an empty value stores 0, the same
                                           // as "Libre".
                                           const std::string level(rt::clip(rt::trim(v)));
                                           document.priceLevel = std::uint8_t(std::atoi(level.c_str()));
                                           return true;
                                       }))
                     .id();
    finish(w.ref(priceGroup), nullptr, look.priceAlerts);
    w.prompt("?Prompt:CODALMENT", look.warehouseCaption, head);
    warehouse = w.entry("?GLO:CODALMENT", "@s3", head)
                    .use(ui::bindWith([&document] { return document.warehouse; },
                                      [&document](const std::string& v) {
                                          document.warehouse = std::string(rt::clip(rt::trim(v)));
                                          return true;
                                      }))
                    .id();
    finish(w.ref(warehouse), look.warehouseTip, look.warehouseAlerts);
    warehouseList = w.button("?CALLLOOKUP:2", "...", head).skip(look.warehouseListSkipped).id();
    w.string("?ALM:NOMBRE", head).picture("@s30").use(warehouseText);
    // Runs before the list is declared, so the window's own controls come ahead of the lines.
    afterWarehouse();
    // Unlike the controls above, the list is not given `head` as its parent.
    list =
        w.list("?BROWSE:2").tip("Líneas del documento").alert(key::ESC).alert(key::shift(key::ESC)).alert(key::ENTER);
    finish(w.ref(list), nullptr, look.listAlerts);
}

// The member hides the free function of the same name, so the namespace must be spelled out. A
// blank or unknown code empties the text, and the previous name does not linger beside it.
bool SalesHeader::readSalesperson(const std::string& c) { return keying::readSalesperson(c, salespersonText); }

bool SalesHeader::readWarehouse(const std::string& c) { return keying::readWarehouse(c, warehouseText); }

}  // namespace clinora::sales::keying
