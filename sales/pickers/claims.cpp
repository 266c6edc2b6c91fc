// The insurance-claim purchase orders an invoice is made from, with the parts
// of each order and their dispatched flag, and the regime of a new invoice.
#include <memory>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/medical/vehiculos.hpp"
#include "core/dictionary/medical/vehodcd.hpp"
#include "core/dictionary/medical/vehodch.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "sales/module.hpp"
#include "sales/pickers/pickers.hpp"
#include "sales/pickers/support.hpp"

namespace clinora::sales {

using core::DCT;
using core::INV;
using core::VEHD;
using core::VEHH;

namespace {

constexpr const char* kDispatchedIcon = "MarkYesSeguro.ico";
constexpr const char* kPendingIcon = "MarkNoSeguro.ico";

// Two linked lists: the orders above and the parts of the highlighted order below. The link is the
// order's CONTROL, read from the VEHH buffer, so that buffer must hold the highlighted order
// whenever the parts are loaded.
class ClaimPicker : public ui::BrowseWindow {
public:
    ClaimPicker() : BrowseWindow("Seleccionar_Siniestro_Brw") {
        using HF = core::VEHODCH_Record::F;
        using DF = core::VEHODCD_Record::F;
        ui::Window& w = window;
        w.props().title = "Mantenimiento ODC";
        orders_ = w.list("?Browse:1");
        const int sheet = w.sheet("?CurrentTab");
        struct TabDef {
            const char* caption;
            const char* prompt;
            int field;
            const char* picture;
            const char* tip;
            // The key each tab sorts by. It has to be one that begins with the tab's locator
            // field, or typing there would not find the order.
            int key;
        };
        const TabDef tabs[] = {
            {"&1) Por siniestro", "&Localizar siniestro:", HF::NROSINIESTRO, "@s20", "Numero Siniestro",
             VEHH.KEYVEHSH03},
            {"&2) Por ODC", "&Localizar ODC:", HF::NROODC, "@s60", "Numero Orden de compra", VEHH.KEYVEHSH04},
            {"&3) Por Placa", "&Localizar por placa:", HF::PLACA, "@s19", "Placa del vehiculo", VEHH.KEYVEHSH02},
        };
        upper_ = std::make_unique<ui::BrowseClass>(*this, orders_, core::VEHODCH.access());
        upper_->AddField(VEHH, HF::NROSINIESTRO, "Siniestro", "@s20")
            .AddField(VEHH, HF::NROODC, "ODC", "@s30")
            .AddField(VEHH, HF::PLACA, "Placa", "@s19")
            .AddField(VEHH, HF::FECHA_ODC, "Fecha", "@d06b");
        // Not shown, but the parts list needs it as its range value.
        upper_->AddHidden(VEHH, HF::CONTROL);
        upper_->ReadWholeRecord = true;
        // Each tab gets its own sort order and its own locator text. The texts are members because
        // the entries stay bound to them after the constructor ends.
        for (int i = 0; i < 3; ++i) {
            const TabDef& t = tabs[i];
            const std::string n = std::to_string(i + 1);
            const int tab = w.tab("?Tab:" + n, t.caption, sheet);
            w.prompt("?Prompt:Locator:" + n, t.prompt, tab);
            const int entry = w.entry("?Locator:" + n, t.picture, tab).use(locators_[i]).tip(t.tip);
            const int order = upper_->AddSortOrder(t.key, tab);
            upper_->AddLocator(order, ui::LocatorKind::Entry, entry);
        }
        upper_->SelectControl = w.button("?Select", "&Seleccionar");
        // Moving to another order reloads its parts from the first one. The function looks up
        // parts_ when it is called, so it can be set here although that browse is created a few
        // lines below.
        upper_->OnNewRow = [this] { parts_->ResetFromTop(); };

        w.prompt("?Prompt:Parts", "Detalle de piezas y partes");
        // Space has to be alerted on this list for the window to receive it as an AlertKey event,
        // which the handler below waits for.
        partsList_ = w.list("?Browse:2").alert(ui::key::SPACE);
        parts_ = std::make_unique<ui::BrowseClass>(*this, partsList_, core::VEHODCD.access(), &core::VEHODCD.relate());
        // The column's text is empty on purpose: the state is shown by the icon that StyleRow
        // picks for the row.
        parts_->AddColumn("Despachado?", "@s1", [] { return std::string(); })
            .AddField(VEHD, DF::CODPRO, "Código", "@s15")
            .AddColumn("Descripción", "@s40", [] { return INV.DESCRIP1.get(); })
            .AddField(VEHD, DF::CANTIDAD, "Cantidad", "@n-14.2")
            .AddField(VEHD, DF::COSTOUNI, "Costo Unt.", "@n-14.2");
        parts_->AddHidden(VEHD, DF::CONTROL);
        parts_->ReadWholeRecord = true;
        const int byPart = parts_->AddSortOrder(VEHD.KEYVEHSD01);
        // Limits the parts to those of the highlighted order; the value is read afresh at each
        // load, not fixed here.
        parts_->AddRange(byPart, [] { return VEHH.CONTROL.get(); });
        parts_->AddLocator(byPart, ui::LocatorKind::Step);
        // A double click here flips the flag, so the browse's own use of it, opening a change
        // form, is turned off.
        parts_->ChangeOnDoubleClick = false;
        // Looks up the product of each part for its description. When the product is not on file
        // the description is blanked, otherwise the row would show that of the product read before
        // it.
        parts_->FetchJoins = [] {
            INV.CODPRO = VEHD.CODPRO.get();
            if (core::INVENTML.file().get(INV.KEYINV01) != 0) INV.DESCRIP1 = "";
        };
        parts_->StyleRow = [] { return ui::RowStyle{VEHD.ENTREGADO == 1 ? kDispatchedIcon : kPendingIcon}; };

        CloseControl = w.button("?Close", "&Cerrar").tip("Close Window");
        SortSettings = &salesmod().ownSettings();

        // A double click or Space on a part flips its flag; the parts are no
        // choice of the window, so the event goes no further.
        AddHandler([this](int ev, int field, int keyCode) {
            // The double click arrives as a NewSelection with the mouse key code, the space bar as
            // an AlertKey. Anything else returns -1, which leaves the event to the normal
            // handling.
            const bool flip =
                field == partsList_ && ((ev == ui::event::NewSelection && keyCode == ui::key::MOUSE_LEFT2) ||
                                        (ev == ui::event::AlertKey && keyCode == ui::key::SPACE));
            if (!flip) return -1;
            FlipDispatched();
            return int(ui::level::Notify);
        });
    }

private:
    // Changes the flag in the file at once, with no form and no confirmation. An empty list does
    // nothing.
    void FlipDispatched() {
        if (parts_->Records() == 0) return;
        Update();
        // The browse is moved to the row selected on screen and its record is read into VEHD
        // before the flag is touched; if the record can't be read, nothing is written.
        parts_->SelectRow(window.control(partsList_).selected);
        if (!parts_->UpdateBuffer(true)) return;
        // Any value other than 1 counts as pending and becomes 1, the same test StyleRow uses for
        // the icon.
        VEHD.ENTREGADO = VEHD.ENTREGADO == 1 ? 0 : 1;
        (void)core::VEHODCD.relate().Update();  // a failure is the file manager's to report
        // Reloads the rows so the icon shows the stored flag, then a new selection is posted for
        // the list to settle on its row.
        parts_->Refresh();
        Post(ui::event::NewSelection, partsList_);
    }

    int orders_ = 0, partsList_ = 0;
    std::string locators_[3];
    std::unique_ptr<ui::BrowseClass> upper_, parts_;
};

// The option is bound straight to DCT.TIPOREGIMEN, so a choice is already in the global before OK
// is pressed. OK only marks the request completed and closes, and the caller tells the two endings
// apart by the response.
class RegimeWindow : public ui::WindowManager {
public:
    RegimeWindow() : WindowManager("Pide_Regimen_Win") {
        ui::Window& w = window;
        w.props().title = "Régimen";
        const int option = w.option("?DCT:TIPOREGIMEN", "")
                               .use(DCT.TIPOREGIMEN)
                               .tip("Tipo regimen Facura (0 normal,1 Regimen1, 2 regimen2");
        w.radio("?Regimen:0", "Normal", option).value("0");
        first_ = w.radio("?Regimen:1", "Regimen 1", option).value("1");
        second_ = w.radio("?Regimen:2", "Regimen 2", option).value("2");
        ok_ = w.button("?OK", "&Aceptar");
    }

    int Init() override {
        // A regime is chosen on purpose: the window starts on the normal one.
        DCT.TIPOREGIMEN = 0;
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // The radios were built with general captions; the configured regime names replace them
        // once the window has started. The stored values 1 and 2 do not depend on the names.
        window.setText(first_, DCT.NOMREGIMEN1.str());
        window.setText(second_, DCT.NOMREGIMEN2.str());
        window.display();
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == ok_) {
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    // Key aliases are global to the program, so they are cleared here rather than left active for
    // the next window.
    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

private:
    int first_ = 0, second_ = 0, ok_ = 0;
};

}  // namespace

// Opens the files before the window is built and closes them in reverse order. The parts go
// through their relation manager, as the flag is saved through it. The inner block destroys the
// window and its two browses while the files are still open.
void Seleccionar_Siniestro_Brw() {
    salesmod().ownWindow("Seleccionar_Siniestro_Brw");
    core::VEHODCH.access().Open();
    core::VEHODCD.relate().Open();
    core::INVENTML.access().Open();
    core::VEHICULOS.access().Open();
    {
        ClaimPicker w;
        w.Run();
    }
    core::VEHICULOS.access().Close();
    core::INVENTML.access().Close();
    core::VEHODCD.relate().Close();
    core::VEHODCH.access().Close();
}

void Pide_Regimen_Win() {
    RegimeWindow w;
    w.Run();
}

}  // namespace clinora::sales
