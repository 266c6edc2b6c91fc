// The sales shapes of the customer form, with sales' own pickers, and the
// look-up of a customer code typed in a sales document window.
#include "core/forms/parties/customer_form.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/party_form.hpp"
#include "platform/rt/text.hpp"
#include "sales/customers/customers.hpp"
#include "sales/people/people.hpp"
#include "sales/pickers/pickers.hpp"
#include "stock/products/photo.hpp"

namespace clinora::sales {

using core::DCT;
using core::GLO;
using core::PRO;
using core::parties::CustomerShape;
using core::parties::pick;

namespace {

using rt::blank;

const core::parties::CustomerFormHooks& hooks() {
    // Built on the first call and shared by all the customer shapes afterwards. pickSeller gives
    // an empty string unless a seller was really chosen. codeShown stores the code of the customer
    // on the form in CGLO.CODCLIEADIC, which is where Brw_SelecCampoAdd, the additional hook,
    // finds whose rows to list.
    static const core::parties::CustomerFormHooks h{
        .pickSeller =
            [] { return pick(&SeleccVendedores) == ui::RequestCompleted ? GLO.CODVENDES.str() : std::string(); },
        .pickZone = [] { return pick(&Zonas_Brw); },
        .pickScale = [] { return pick(&Seleccionar_Baremos_EX); },
        .additional = &Brw_SelecCampoAdd,
        .codeShown = [](const std::string& code) { CGLO.CODCLIEADIC = code; },
        .choosePhoto = &stock::choosePhoto,
        .takePhoto = &stock::takePhoto,
    };
    return h;
}

}  // namespace

void Clientes_Frm() { core::parties::runCustomerForm(CustomerShape::Full, hooks()); }
void ClientesEXPRESS_Frm() { core::parties::runCustomerForm(CustomerShape::Quick, hooks()); }
void ClientesEXPRESS_Frm_SER() { core::parties::runCustomerForm(CustomerShape::Patient, hooks()); }

bool LoadCustomer(const std::string& code) {
    // Opens and closes PROCLIML around the read, so the caller need not have it open. PRO is
    // emptied before the code is judged, so even a refused code loses the record that was there.
    core::PROCLIML.access().Open();
    PRO.clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = code;
    // The reserved and blank tests come first and spare the file read for a code that can never be
    // accepted.
    const bool found =
        code != core::parties::kReservedCode && !blank(code) && core::PROCLIML.file().get(PRO.KEYPRO01) == 0;
    if (!found) PRO.clear();
    core::PROCLIML.access().Close();
    return found;
}

bool LookupCustomer(const std::string& typed, bool medical) {
    const std::string code(rt::clip(typed));
    // A "*" skips the read altogether, so PRO still has its earlier record when the picker starts.
    if (code != "*" && LoadCustomer(code)) {
        GLO.CODIGO = PRO.CODIGO.get();
        return true;
    }
    if (code != "*" && !code.empty() && DCT.CREACLIENTE == 1) {
        // The quick form takes its proposed code from GLO.CODIGO and its mode from GlobalRequest,
        // so both must be set before the call.
        GLO.CODIGO = code;
        ui::GlobalRequest = ui::InsertRecord;
        core::parties::runCustomerForm(medical ? CustomerShape::Patient : CustomerShape::Quick, hooks(), true);
        return ui::GlobalResponse == ui::RequestCompleted;
    }
    // Reached for "*", for an empty code, and for an unknown code when DCT.CREACLIENTE is not 1.
    ui::GlobalRequest = ui::SelectRecord;
    core::SelecClientes();
    if (ui::GlobalResponse != ui::RequestCompleted) return false;
    GLO.CODIGO = PRO.CODIGO.get();
    return true;
}

}  // namespace clinora::sales
