// The module's customer forms and its salesperson and collector picker.
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/customer_form.hpp"
#include "core/forms/parties/name_search.hpp"
#include "core/forms/parties/party_form.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/module.hpp"
#include "receivables/windows/bind.hpp"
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
        find_ = window.button("?BUTTON3", "Buscar").tip("Permite buscar por descripción.");
        search_.bind(
            Browse, [] { return VEN.NOMBRE.get(); }, Browse.AddSortOrder(VEN.KEYVEN02));
        window.ref(List).alert(ui::key::SHIFT_TAB);
        window.setTransparency(90);
        SortSettings = &recvmod().ownSettings();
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
        if (Field() != find_) return PickList::TakeAccepted();
        search_.open();
        return ui::level::Notify;
    }

    int TakeAlertKey() override {
        if (search_.alertKey(Field(), KeyCode())) return ui::level::Notify;
        // Back from the list leaves it, as Salir does.
        if (Field() == List && KeyCode() == ui::key::SHIFT_TAB) return PostClose(), ui::level::Notify;
        return PickList::TakeAlertKey();
    }

private:
    core::parties::NameSearch search_{*this, List, "Indique la descripción del vendedor a buscar."};
    int find_ = 0;
};

// While a customer form is open Down moves on, Esc and Up move back
// (detail::keyedAliases); the lists it opens work with their own keys.
template <class Pick>
auto withoutFormKeys(Pick pick) {
    ui::clearKeyAliases();
    auto picked = pick();
    detail::keyedAliases();
    return picked;
}

const core::parties::CustomerFormHooks& formHooks() {
    static const core::parties::CustomerFormHooks h{
        .pickSeller =
            [] {
                return withoutFormKeys([] {
                    return ui::Pick(SeleccVendedores) == ui::RequestCompleted ? VEN.CODVEN.get() : std::string();
                });
            },
        .pickZone = [] { return withoutFormKeys([] { return core::parties::pick(&Zonas_CxC_Brw); }); },
        .choosePhoto = &stock::choosePhoto,
        .takePhoto = &stock::takePhoto,
        .opened = &detail::keyedAliases,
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
