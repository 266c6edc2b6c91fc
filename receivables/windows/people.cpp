// The module's customer forms and its salesperson and collector picker.
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/customer_form.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/search_entry.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/windows/windows.hpp"
#include "stock/products/photo.hpp"

namespace clinora::receivables {

using core::GLO;
using core::VEN;

namespace {

// "Vendedores y cobradores": by code with a step locator; "Buscar" or F2 on
// the list shows the name search, whose Enter lists the names matching the
// text (a wildcard pattern, case ignored) by name. The filter is the list's
// own test on each row, never text put into a query.
class SellerPicker : public ui::PickList {
public:
    SellerPicker()
        : PickList("SeleccVendedores", "Vendedores y cobradores", core::VENDEDORES.access(), VEN.KEYVEN01,
                   ui::LocatorKind::Step) {
        using F = core::VENDEDORES_Record::F;
        Column(VEN, F::CODVEN, "Código", "@s15").Column(VEN, F::NOMBRE, "Descripción", "@s40");
        ui::Window& w = window;
        w.ref(List).alert(ui::key::F2);
        search_ = core::searchInfoEntry(w)
                      .tip("Indique la descripción del vendedor a buscar.")
                      .hidden()
                      .alert(ui::key::ENTER)
                      .alert(ui::key::ESC)
                      .alert(ui::key::UP)
                      .alert(ui::key::DOWN);
        find_ = w.button("?BUTTON3", "Buscar").tip("Permite buscar por descripción.");
        byName_ = Browse.AddSortOrder(VEN.KEYVEN02);
        w.setTransparency(90);
    }

    int Init() override {
        GLO.SELINFO = "C";
        GLO.CODVENDES = "";
        GLO.CODVENHAS = "ZZZZZZZZZZZ";
        const int rc = PickList::Init();
        window.setVisible(SelectButton, Selecting());  // only a choice has something to choose
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == find_) return openSearch();
        return PickList::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == List && KeyCode() == ui::key::F2) return openSearch();
        if (Field() == search_) {
            if (KeyCode() == ui::key::ENTER) {
                window.update(search_);
                GLO.CAMPOINFO = rt::searchPattern(GLO.CAMPOINFO.str());
                Browse.SetSearch([] { return VEN.NOMBRE.get(); }, GLO.CAMPOINFO.str());
                Browse.SetOrder(byName_);
            }
            window.hide(search_);
            Select(List);
            return ui::level::Notify;
        }
        return PickList::TakeAlertKey();
    }

private:
    int openSearch() {
        window.unhide(search_);
        Select(search_);
        return ui::level::Notify;
    }

    int search_ = 0, find_ = 0, byName_ = 0;
};

const core::parties::CustomerFormHooks& formHooks() {
    static const core::parties::CustomerFormHooks h{
        .pickSeller = [] {
            return ui::Pick(SeleccVendedores) == ui::RequestCompleted ? VEN.CODVEN.get() : std::string();
        },
        .pickZone = [] { return core::parties::pick(&Zonas_CxC_Brw); },
        .choosePhoto = &stock::choosePhoto,
        .takePhoto = &stock::takePhoto,
    };
    return h;
}

}  // namespace

int SeleccVendedores() {
    SellerPicker p;
    const int response = p.Run();
    if (response == ui::RequestCompleted) {
        GLO.CODVENDES = VEN.CODVEN.get();
        GLO.CODVENHAS = VEN.CODVEN.get();
    }
    return response;
}

void Clientes_CxC_Frm() { core::parties::runCustomerForm(core::parties::CustomerShape::Account, formHooks()); }
void Clientes_CxC_EXPRESS_Frm() {
    core::parties::runCustomerForm(core::parties::CustomerShape::AccountQuick, formHooks());
}

}  // namespace clinora::receivables
