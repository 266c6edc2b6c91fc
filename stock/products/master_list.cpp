// The product master list and the services list: one list of INVENTML with
// the search panel, and, for products, the copy, delete and code change.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/enter_moves_on.hpp"
#include "core/module/message_window.hpp"
#include "core/products/hooks.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/keys.hpp"
#include "stock/module.hpp"
#include "stock/products/product_store.hpp"
#include "stock/products/products.hpp"
#include "stock/products/search_panel.hpp"

namespace clinora::stock {

using core::GLO;
using core::INV;

namespace {

// A tab's "&Buscar:" entry.
struct Locator {
    const char* name;
    const char* picture;
    const char* tip;
};

struct ListSetup {
    const char* procedure;
    bool services;          // only services, through their own form
    bool standard = false;  // the standard edition: products and services, its own form
    bool gym = false;       // the gym edition: products only, no copy, code change or information
};

void listWarn(const std::string& text) { rt::message(text, "Mensaje de Advertencia", rt::Icon::Exclamation); }

bool listAsk(const std::string& text, const std::string& title, unsigned preset) {
    return rt::message(text, title, rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, preset) == rt::BUTTON_YES;
}

// A tab of the list: its caption, its order and its "&Buscar:" entry.
struct ListTab {
    const char* caption;
    int key;
    Locator locator;
};

std::vector<ListTab> listTabs(const ListSetup& s) {
    const Locator code{"?INV:CODPRO", "@s15", "Indique el código del producto"};
    const Locator name{"?INV:DESCRIP1", "@s40", "Ingrese la descripción 1 del producto"};
    const Locator reference{"?INV:CODREF", "@s25", ""};
    if (s.services || s.gym)
        return {{"&1) Por descripción", INV.KEYINV02, name}, {"&2) Por código", INV.KEYINV01, code}};
    return {{"&1) Por código", INV.KEYINV01, code},
            {"&2) Por descripcion", INV.KEYINV02, name},
            {"&3) Por referencia", INV.KEYINV05, reference}};
}

class MasterList : public ui::BrowseWindow {
public:
    explicit MasterList(const ListSetup& s) : BrowseWindow(s.procedure), setup_(s) {
        using F = core::INVENTML_Record::F;
        ui::Window& w = window;
        w.props().title = s.services ? "Servicios" : s.gym ? "Productos y servicios" : "Productos";
        const int sheet = w.sheet("?CurrentTab");
        list_ = w.list("?Browse:1").id();
        brw_.emplace(*this, list_, core::INVENTML.access(), &core::INVENTML.relate());
        if (s.standard) {
            brw_->AddField(INV, F::CODPRO, "Código", "@s15")
                .AddField(INV, F::DESCRIP1, "Descripcion", "@s60")
                .AddField(INV, F::CODREF, "Referencia", "@s25")
                .AddField(INV, F::CODIGO, "Nivel 1", "@s15")
                .AddField(INV, F::GRUPOINV, "Nivel 2", "@s19")
                .AddField(INV, F::LINEAINV, "Nivel 3", "@s19")
                .AddField(INV, F::CODIGOPROV, "Proveedor", "@s15");
            brw_->StyleRow = [] {
                return ui::RowStyle{INV.PROCOMPUESTO == 1 ? "Producto.ico" : INV.TIPINV == 1 ? "Servicio.ico" : ""};
            };
        } else if (s.gym && !s.services) {
            brw_->AddField(INV, F::DESCRIP1, "Descripcion", "@s60").AddField(INV, F::CODPRO, "Código", "@s15");
            brw_->StyleRow = [] { return ui::RowStyle{INV.PROCOMPUESTO == 1 ? "Producto.ico" : ""}; };
        } else {
            brw_->AddField(INV, F::DESCRIP1, "Descripcion", "@s60")
                .AddField(INV, F::CODPRO, "Código", "@s15")
                .AddField(INV, F::CODIGO, "Departamento", "@s15")
                .AddField(INV, F::GRUPOINV, "Grupo", "@s19")
                .AddField(INV, F::LINEAINV, "Linea", "@s19");
            if (!s.services) brw_->AddField(INV, F::CODREF, "Referencia", "@s25");
            if (!s.services) brw_->StyleRow = [] { return ui::RowStyle{INV.PROCOMPUESTO == 1 ? "Producto.ico" : ""}; };
        }
        // The first column's cells carry the kit's icon, and say what it marks.
        if (!s.services) brw_->SetColumnTip(1, "Producto Compuesto");
        AddTabs(sheet);
        AddSearchPanel();
        if (!s.services && !s.gym) {
            purchases_ = w.button("?Compras", "Compras").id();
            copy_ = w.button("?Copiar", "&Copiar")
                        .tip(
                            "Permite copiar el producto seleccionado, en otro,|con las caracteristicas generales del "
                            "original")
                        .id();
            w.alert(ui::key::ctrl('C'));
            info_ = w.button("?Informacion", "&Información").id();
            recode_ = w.button("?CambiarCodigo", "Cambiar código")
                          .tip("Permite cambiar el código del producto|seleccionado")
                          .id();
        }
        brw_->InsertControl = w.button("?Insert", "&Agregar").id();
        brw_->ChangeControl = w.button("?Change", "&Modificar").id();
        // A double click presses "&Modificar", so it refuses what the button refuses.
        brw_->ChangeOnDoubleClick = false;
        delete_ = w.button("?Delete", "&Borrar").id();
        if (s.services) brw_->DeleteControl = delete_;
        CloseControl = w.button("?Close", "&Salir").id();
        SharedKeys = core::products::kCalculatorKeys;
        brw_->ReadWholeRecord = true;
        brw_->UpdateProcedure = [this] {
            if (setup_.services && setup_.gym)
                UpdateServicios_GYM();
            else if (setup_.services)
                UpdateServicios();
            else if (setup_.standard)
                Updateproductos();
            else if (setup_.gym)
                Updateproductos_GYM();
            else
                Updateproductos_Medico();
            return int(ui::GlobalResponse);
        };
        SortSettings = &stockmod().ownSettings();
    }

    int Init() override {
        GLO.SELINFO = "C";
        GLO.TIPREG = setup_.services ? 1 : 0;
        GLO.CAMPOINFO = "";
        if (core::DEPARTML.access().Open() != data::Level::Benign || core::DEPARTML.file().records() == 0) {
            listWarn(setup_.services ? "No posee departamentos definidos, No se pueden crear el servicio."
                                     : "No posee departamentos definidos, No se pueden crear productos.");
            return ui::level::Fatal;
        }
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (!setup_.services) {
            if (recode_ && rt::clip(GLO.CODUSER.str()) != productCodeChangeUser(setup_.standard ? "ZYGX" : "QOLT"))
                window.hide(recode_);
            if (core::DCT.PRODEL == 0) window.hide(delete_);
        }
        if (Request == ui::ViewRecord)
            for (int b : {brw_->InsertControl, brw_->ChangeControl, delete_}) window.hide(b);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (const int rc = panel_->Accepted(f); rc >= 0) return rc;
        if (f == brw_->ChangeControl || (f == delete_ && !setup_.services)) {
            if (!brw_->UpdateBuffer(true)) return Back();
            const bool service = INV.TIPINV == 1;
            if (setup_.services && !service) {
                listWarn("El registro seleccionado es un producto. No puede ser modificado a través de este proceso");
                return Back();
            }
            if (!setup_.services && service) {
                listWarn(
                    f == delete_
                        ? "El registro seleccionado es un servicio. No puede ser eliminado a través de este proceso"
                        : "El registro seleccionado es un servicio. No puede ser modificado a través de este proceso");
                return Back();
            }
            if (f == delete_) return Delete();
        }
        if (f == copy_) return Copy();
        if (f == recode_) return Recode();
        if (f == assisted_ || f == advanced_)
            return FindAndPosition(f == assisted_ ? core::AsiSearch_inv : core::AdvSearch_inv);
        if (f == purchases_) {
            if (brw_->UpdateBuffer(true)) Ver_compras();
            brw_->Refresh();
            return Back();
        }
        if (f == info_) {
            if (brw_->UpdateBuffer(true)) core::ConsultaInfoProducto();
            brw_->Refresh();
            return Back();
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (const int rc = panel_->AlertKey(Field(), k); rc >= 0) return rc;
        // Enter in a tab's entry accepts it (the list moves to the row) and
        // moves on; the rule of a one-value window would press a button.
        if (std::find(locators_.begin(), locators_.end(), Field()) != locators_.end() && core::enterMovesOn(*this, k))
            return ui::level::Notify;
        if (k == ui::key::ctrl('C') && copy_) return Copy();
        return BrowseWindow::TakeAlertKey();
    }

    int TakeSelected() override {
        if (Field() == list_) panel_->ListSelected();
        return BrowseWindow::TakeSelected();
    }

    int TakeNewSelection() override {
        const int rc = BrowseWindow::TakeNewSelection();
        const int change = brw_->ChangeControl;
        if (Field() == list_ && KeyCode() == ui::key::MOUSE_LEFT2 && !Selecting() && window.shown(change) &&
            window.control(change).enabled)
            window.post(ui::event::Accepted, change);
        return rc;
    }

private:
    // The tabs, each with its order and its "&Buscar:" entry locating in it.
    void AddTabs(int sheet) {
        const ListSetup& s = setup_;
        ui::Window& w = window;
        const std::vector<ListTab> tabs = listTabs(s);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const int tab = w.tab("?Tab:" + std::to_string(i + 1), tabs[i].caption, sheet).id();
            const int o = brw_->AddSortOrder(tabs[i].key, tab);
            w.prompt("?Prompt:" + std::string(tabs[i].locator.name + 1), "&Buscar:", tab);
            ui::ControlRef entry = w.entry(tabs[i].locator.name, tabs[i].locator.picture, tab).use(located_[i]);
            if (*tabs[i].locator.tip) entry.tip(tabs[i].locator.tip);
            locators_.push_back(entry.id());
            brw_->AddLocator(o, ui::LocatorKind::Entry, entry.id());
            if (s.services)
                brw_->AddOrderFilter(
                    o, [] { return INV.TIPINV == 1; }, "(INV:TIPINV = LOC:TIPINV)");
            if (s.gym && !s.services)
                brw_->AddOrderFilter(
                    o, [] { return INV.TIPINV == 0; }, "(INV:TIPINV = 0)");
        }
    }

    void AddSearchPanel() {
        panel_.emplace(*this, *brw_, !setup_.services);
        if (setup_.standard) {
            assisted_ = window.button("?Asistida", "&Asistida", panel_->group()).id();
            advanced_ = window.button("?Avanzada", "A&vanzada", panel_->group()).id();
        }
    }

    // A product chosen by one of the searches becomes the highlighted row.
    int FindAndPosition(std::string (*search)()) {
        const std::string code = search();
        if (!rt::clip(code).empty()) {
            INV.clear();
            INV.CODPRO = code;
            if (core::INVENTML.file().get(INV.KEYINV01) == 0) brw_->ResetFromBuffer();
        }
        return Back();
    }

    int Back() { return panel_->Back(); }

    int Copy() {
        if (!brw_->UpdateBuffer(true)) return Back();
        const std::string code = INV.CODPRO.get();
        if (!listAsk("Esta Ud. Seguro de copiar el producto " + INV.DESCRIP1.get(), "Mensaje de Confirmación",
                     rt::BUTTON_YES))
            return Back();
        std::string target;
        if (GLO.CODPROAU != 1) {
            Pideproducto();
            target = std::string(rt::clip(GLO.CODPROCOPIA.str()));
            if (target.empty()) {
                listWarn("No se indicó el código del nuevo producto.");
                return Back();
            }
        }
        const int rc = copyProduct(code, target);
        if (rc != 0 && rc != 35)
            rt::message("Agregando producto Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
        brw_->ResetFromBuffer();
        return Back();
    }

    int Delete() {
        if (core::DCT.PRODEL == 0) return Back();
        if (!listAsk(
                "Este proceso elimina el producto y todos sus relacionados.|Como facturas estadisticas...etc.|¿Esta "
                "seguro de ejecutarlo?",
                "Mensaje de confirmación", rt::BUTTON_NO))
            return Back();
        const int rc = Cascade("Un momento por favor ....", [code = INV.CODPRO.get()](const ProgressShown& shown) {
            return deleteProduct(code, shown);
        });
        if (rc != 0) rt::message("Eliminando producto Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
        brw_->Refresh();
        return Back();
    }

    int Recode() {
        if (!brw_->UpdateBuffer(true)) return Back();
        const std::string code = INV.CODPRO.get();
        PidenuevoPro();
        const std::string target(rt::clip(GLO.NUEVOCODIGOPRO.str()));
        if (target.empty()) {
            listWarn("No se indicó el nuevo código de producto.");
            return Back();
        }
        if (!listAsk("Esta seguro de cambiar el código de producto " + code + " por " + target,
                     "Mensaje de confirmación", rt::BUTTON_NO))
            return Back();
        const int rc = Cascade("Um momento por favor, este proceso puede demorar...",
                               [&](const ProgressShown& shown) { return changeProductCode(code, target, shown); });
        if (rc != 0)
            rt::message("Cambiando código de producto Error: " + rt::errorText(), "Mensaje de Error", rt::Icon::Hand);
        brw_->ResetFromTop();
        return Back();
    }

    template <class Work>
    int Cascade(const char* title, Work work) {
        core::MessageWindow& progress = stockmod().messageWindow();
        GLO.MENSAJE = title;
        core::MSG.MENSAJE2 = "";
        core::MSG.MENSAJE3 = "";
        progress.show();
        const int rc = work([&progress] { progress.refresh(); });
        progress.close();
        return rc;
    }

    ListSetup setup_;
    std::optional<ui::BrowseClass> brw_;
    std::optional<SearchPanel> panel_;
    std::array<std::string, 3> located_;  // the tabs' locator texts
    std::vector<int> locators_;
    int list_ = 0, copy_ = 0, purchases_ = 0, info_ = 0, recode_ = 0, delete_ = 0, assisted_ = 0, advanced_ = 0;
};

}  // namespace

void Inventario_Medico_Brw() { MasterList({"Inventario_Medico_Brw", false}).Run(); }
void Servicios_Brw() { MasterList({"Servicios_Brw", true}).Run(); }
void Inventario_Brw() { MasterList({"Inventario_Brw", false, true}).Run(); }
void Inventario_GYM_Brw() { MasterList({"Inventario_GYM_Brw", false, false, true}).Run(); }
void Servicios_GYM_Brw() { MasterList({"Servicios_GYM_Brw", true, false, true}).Run(); }

std::string productCodeChangeUser(const std::string& unset) {
    return stockmod().ownSettings().fetch("Productos", "UsuarioCambioCodigo", unset);
}

}  // namespace clinora::stock
