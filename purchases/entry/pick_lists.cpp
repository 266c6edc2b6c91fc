// The purchase's own pick lists: "Selección almacen", the receiving
// warehouse, and "Responsables", the salespersons a purchase may be put down
// to, with the name search of the pickers.
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/name_search.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/module.hpp"

namespace clinora::purchases {

using core::ALM;
using core::GLO;
using core::VEN;

namespace {

class ResponsibleList : public ui::BrowseWindow {
public:
    // Wires the list, the search and the two sort orders together. The list control has to exist
    // before the search and the browse are made, because both are built on it. The browse then
    // gets the step locator on KEYVEN01, and the search gets KEYVEN02 for working by name.
    ResponsibleList() : BrowseWindow("SeleccResponsable") {
        ui::Window& w = window;
        w.props().title = "Responsables";
        list_ = w.list("?Browse:1").alert(ui::key::ESC).alert(ui::key::SHIFT_TAB);
        search_ = std::make_unique<core::parties::NameSearch>(*this, list_, "Indique la descripción a buscar.");
        search_->opensWith(w.button("?Buscar", "Buscar").tip("Permite buscar vendedores por descripción."));
        const int select = w.button("?Select", "&Seleccionar");
        CloseControl = w.button("?Close", "&Salir");

        brw_ = std::make_unique<ui::BrowseClass>(*this, list_, core::VENDEDORES.access());
        using V = core::VENDEDORES_Record::F;
        brw_->AddField(VEN, V::CODVEN, "Código", "@s15").AddField(VEN, V::NOMBRE, "Descripción", "@s40");
        brw_->SelectControl = select;
        brw_->ReadWholeRecord = true;  // the purchase takes the name from the buffer
        brw_->AddLocator(brw_->AddSortOrder(VEN.KEYVEN01), ui::LocatorKind::Step);
        // The search is handed the browse, a reader for the name in the VEN buffer and the sort
        // order on KEYVEN02 created in this same call. It runs beside the code order added just
        // above and does not replace it.
        search_->bind(
            *brw_, [] { return VEN.NOMBRE.get(); }, brw_->AddSortOrder(VEN.KEYVEN02));
        SortSettings = &buymod().ownSettings();
    }

    int Init() override {
        // Left without a choice: no first code and the whole range.
        GLO.SELINFO = "C";
        GLO.CODVENDES = "";
        GLO.CODVENHAS = "ZZZZZZZZZZZ";
        GLO.CAMPOINFO = "";
        ui::clearKeyAliases();
        return BrowseWindow::Init();
    }

    int Kill() override {
        // Only a completed selection overwrites the defaults set in Init, so leaving by "&Salir"
        // or Esc keeps the whole range. A choice closes the range on one code: picking V01 leaves
        // both CODVENDES and CODVENHAS at "V01".
        if (Response == ui::RequestCompleted && Selecting()) {
            GLO.CODVENDES = rt::clip(VEN.CODVEN.get());
            GLO.CODVENHAS = GLO.CODVENDES.str();
        }
        ui::clearKeyAliases();
        return BrowseWindow::Kill();
    }

    int TakeAccepted() override {
        // The search sees the event first. When it takes it, the base handler is skipped, so one
        // press is not handled twice.
        if (search_->accepted(Field())) return ui::level::Notify;
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (search_->alertKey(Field(), KeyCode())) return ui::level::Notify;
        // Esc and Shift+Tab count as leaving only on the list, where the constructor alerted them.
        // They press the close button, so the window ends by the same way as a click on it.
        if (Field() == list_ && (KeyCode() == ui::key::ESC || KeyCode() == ui::key::SHIFT_TAB)) {
            window.press(CloseControl);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    int list_ = 0;
    std::unique_ptr<core::parties::NameSearch> search_;
    std::unique_ptr<ui::BrowseClass> brw_;
};

}  // namespace

void SelectDepostioCompra() {
    buymod().ownWindow("SelectDepostioCompra");
    core::ALMACEN.access().Open();
    {
        // The inner scope destroys the pick list before the file is closed below. The window and
        // its columns work on ALMACEN, so the file has to stay open for as long as they exist.
        ui::PickList p("SelectDepostioCompra", "Selección almacen", core::ALMACEN.access(), ALM.KEYALM01,
                       ui::LocatorKind::Step);
        p.SortSettings = &buymod().ownSettings();
        using A = core::ALMACEN_Record::F;
        p.Column(ALM, A::CODIGO, "Código", "@s15").Column(ALM, A::NOMBRE, "Descripción", "@s40");
        // Left without a choice the purchase has no warehouse.
        GLO.SELINFO = "C";
        // Cleared before the list runs. A cancelled list therefore leaves the code empty, and not
        // the one from an earlier purchase.
        GLO.CODALMREC = "";
        if (p.Run() == ui::RequestCompleted) GLO.CODALMREC = ALM.CODIGO.get();  // cut to two characters
    }
    core::ALMACEN.access().Close();
}

void SeleccResponsable() {
    core::VENDEDORES.access().Open();
    {
        // As with the warehouses, the window lives in its own scope so that it is gone before
        // VENDEDORES is closed. The VEN buffer is not cleared here, and the purchase window copies
        // the chosen code and name from it after this returns.
        ResponsibleList w;
        w.Run();
    }
    core::VENDEDORES.access().Close();
}

}  // namespace clinora::purchases
