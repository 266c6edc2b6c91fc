// The components of a kit: the list with the kit's costs and prices summed
// from them, and the form of one component.
#include <array>
#include <functional>
#include <string>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/counting_browse.hpp"
#include "core/products/product_lists.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/pricing.hpp"
#include "stock/products/products.hpp"
#include "stock/products/shown_field.hpp"

namespace clinora::stock {

using core::AIN;
using core::DCT;
using core::GLO;
using core::RPP;
using rt::Decimal;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using rt::clipped;

Decimal cents(const Decimal& d) { return d.round(2); }

// The component's product in AIN:; false when there is none.
bool readComponent(const std::string& code) {
    AIN.clear();
    AIN.CODPRO = code;
    return !clipped(code).empty() && core::INVALIAS.file().get(AIN.KEYINV01) == 0;
}

class Components : public core::parties::CountingBrowse {
public:
    Components()
        : core::parties::CountingBrowse("ProPro_Brw"),
          list_(window.list("?Browse:1").tip("Lista de registros").alert(key::ESC).id()),
          brw_(*this, list_, core::PROPRO.access(), &core::PROPRO.relate()) {
        ui::Window& w = window;
        w.props().title = "Componentes";
        using F = core::PROPRO_Record::F;
        brw_.AddField(RPP, F::CODPROPRO, "Código", "@s15")
            .AddColumn("Descripción", "@s40", [this] { return description_; })
            .AddField(RPP, F::CANTIDAD, "Cantidad", core::products::quantityPicture());
        const char* headings[] = {"Precio 1",       "Precio 2",       "Precio 3",
                                  "Costo promedio", "Costo anterior", "Costo actual"};
        for (int i = 0; i < 6; ++i) brw_.AddColumn(headings[i], "@n-17.2", [this, i] { return row_[i].toString(); });
        brw_.FetchJoins = [this] { ReadRow(); };
        brw_.StyleRow = [] {
            return ui::RowStyle{RPP.TIPINV == 0 ? "producto.ico" : RPP.TIPINV == 1 ? "servicio.ico" : ""};
        };
        const int order = brw_.AddSortOrder(RPP.KEYRPP01);
        brw_.AddRange(order, [] { return clipped(MGLO.CODPROKIT.str()); });
        brw_.AddLocator(order, ui::LocatorKind::Step);
        brw_.InsertControl = w.button("?Insert", "&Agregar").id();
        brw_.ChangeControl = w.button("?Change", "&Modificar").id();
        brw_.DeleteControl = w.button("?Delete", "&Borrar").id();
        brw_.UpdateProcedure = [] {
            UpdateProPro();
            return int(ui::GlobalResponse);
        };
        CloseControl = w.button("?Close", "&Salir").id();
        SharedKeys = core::products::kCalculatorKeys;
        const int costs = w.group("?Costos", "Costos").id();
        const char* costCaptions[] = {"Anterior:", "Promedio:", "Actual:"};
        for (int i = 0; i < 3; ++i) {
            w.prompt(std::string("?Prompt:Costo") + std::to_string(i + 1), costCaptions[i], costs);
            w.string(std::string("?Costo") + std::to_string(i + 1), costs).picture("@n-17.2").use(totals_[i]);
        }
        const int prices = w.group("?Precios", "Precios").id();
        const std::string titles[] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
        for (int i = 0; i < 3; ++i) {
            w.prompt("?Prompt:P" + std::to_string(i + 1), titles[i], prices);
            w.string("?GLO:P" + std::to_string(i + 1), prices).picture("@n-17.2").use(totals_[3 + i]);
        }
    }

    int TakeAlertKey() override {
        if (Field() == list_ && KeyCode() == key::ESC) {
            PostClose();
            return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // The component's amounts: its product's values times the quantity.
    void ReadRow() {
        row_ = {};
        const std::string kept = RPP.CODPROPRO.get();
        if (!readComponent(kept)) {
            description_ = "Producto Desconocido";
            return;
        }
        description_ = AIN.DESCRIP1.get().substr(0, 40);
        const Decimal q = RPP.CANTIDAD.get();
        row_ = {cents(AIN.PRECIO1.get() * q),  cents(AIN.PRECIO2.get() * q),  cents(AIN.PRECIO3.get() * q),
                cents(AIN.COSTOPRO.get() * q), cents(AIN.COSTOANT.get() * q), cents(AIN.COSTOACT.get() * q)};
    }

    // The whole kit, not only the rows shown, into the totals the product form takes.
    void publish() override {
        const KitTotals t = kitTotals(clipped(MGLO.CODPROKIT.str()));
        totals_ = {cents(t.previous), cents(t.average),  cents(t.current),
                   cents(t.price[0]), cents(t.price[1]), cents(t.price[2])};
        GLO.COSTOANT = totals_[0];
        GLO.COSTOPRO = totals_[1];
        GLO.COSTOACT = totals_[2];
        GLO.P1 = totals_[3];
        GLO.P2 = totals_[4];
        GLO.P3 = totals_[5];
    }

    int list_;
    ui::BrowseClass brw_;
    std::string description_;
    std::array<Decimal, 6> row_{}, totals_{};
};

int pickComponent() {
    return ui::Pick([] {
        if (DCT.RAP_COMPRAS == 1 || DCT.RAP_VENTAS == 1)
            SeleccInventarioAliasEstandarINV_RAPIDA();
        else
            SeleccInventarioAliasEstandarINV();
        return int(ui::GlobalResponse);
    });
}

class ComponentForm : public ui::FormWindow {
public:
    ComponentForm() : FormWindow("UpdateProPro", core::PROPRO.access(), &core::PROPRO.relate()) {
        ui::Window& w = window;
        using F = core::PROPRO_Record::F;
        w.props().title = "Componente";
        w.prompt("?Prompt:CODPROPRO", "Código Componente:");
        code_ =
            w.entry("?RPP:CODPROPRO", "@s15").use(ui::bindField(RPP, F::CODPROPRO)).alert(key::F2).alert(key::ESC).id();
        BindField(code_, F::CODPROPRO);
        lookup_ = w.button("?CallLookup", "...").id();
        w.string("?AIN:DESCRIP1").use(shownField(AIN, "DESCRIP1"));
        w.prompt("?Prompt:CANTIDAD", "Cantidad:");
        quantity_ = w.entry("?RPP:CANTIDAD", core::products::quantityPicture())
                        .use(ui::bindField(RPP, F::CANTIDAD))
                        .alert(key::ESC)
                        .alert(key::UP)
                        .id();
        BindField(quantity_, F::CANTIDAD);
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Salir").id();
        HistoryKey = 734;
        // Up in the quantity is its own key (a way out or back to the code).
        ArrowsAsTab = false;
    }

    void PrimeRecord() override {
        FormWindow::PrimeRecord();
        RPP.CODPRO = MGLO.CODPROKIT.str();
        RPP.TIPINV = AIN.TIPINV.get();
    }

    int Init() override {
        const int rc = FormWindow::Init();
        if (rc != level::Benign) return rc;
        readComponent(RPP.CODPROPRO.get());
        if (Request == ui::ChangeRecord) {
            window.disable(code_);
            window.disable(lookup_);
            Select(quantity_);
        }
        window.display();
        return rc;
    }

    int TakeSelected() override {
        if (Field() == quantity_ && Request != ui::ViewRecord) {
            Update();
            if (!Check()) return level::Notify;
        }
        return FormWindow::TakeSelected();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == code_ && k == key::F2) return LookUp();
        if (Field() == code_ && k == key::ESC) {
            PostClose();
            return level::Notify;
        }
        if (Field() == quantity_ && (k == key::ESC || k == key::UP)) {
            if (Request == ui::ChangeRecord)
                PostClose();
            else
                Select(code_);
            return level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

    int TakeAccepted() override {
        if (Field() == lookup_) return LookUp();
        if (Field() == code_ && !AcceptingAll()) {
            Update();
            if (!clipped(RPP.CODPROPRO.get()).empty() && !readComponent(RPP.CODPROPRO.get())) return LookUp();
            window.display();
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request != ui::InsertRecord && Request != ui::ChangeRecord) return FormWindow::TakeCompleted();
        Update();
        if (clipped(RPP.CODPROPRO.get()).empty()) return Refuse("No ha indicado el código del complemento.", false);
        // The same checks as on reaching the quantity: a click on Aceptar
        // must not store a component the quantity would have refused.
        if (!Check()) return level::Notify;
        RPP.TIPINV = AIN.TIPINV.get();
        RPP.MARCA = 0;
        return FormWindow::TakeCompleted();
    }

private:
    int Refuse(const std::string& text, bool clear) {
        rt::message(text, "Mensaje de Advertencia", rt::Icon::Exclamation);
        if (clear) RPP.CODPROPRO = "";
        window.display();
        Select(code_);
        return level::Notify;
    }

    bool Check() {
        const std::string code = RPP.CODPROPRO.get();
        if (clipped(code).empty()) return Refuse("No ha indicado el codigo del producto.", false), false;
        if (!readComponent(code)) return Refuse("El producto seleccionado no existe.", true), false;
        if (const char* why = Unfit()) return Refuse(why, true), false;
        if (Request == ui::InsertRecord) {
            core::RPPALIAS.access().Open();
            core::ARP.clear();
            core::ARP.CODPRO = RPP.CODPRO.get();
            core::ARP.CODPROPRO = code;
            const bool taken = core::RPPALIAS.file().get(core::ARP.KEYRPP01) == 0;
            core::RPPALIAS.access().Close();
            if (taken) return Refuse("El producto seleccionado ya es componente.", true), false;
        }
        return true;
    }

    // A kit or a generic product cannot be a component (AIN: holds it).
    static const char* Unfit() {
        if (AIN.PROCOMPUESTO == 1) return "El producto seleccionado es compuesto.";
        if (clipped(AIN.DESCRIP1.get()).substr(0, 1) == "?") return "El producto seleccionado es generico.";
        return nullptr;
    }

    int LookUp() {
        Update();
        const std::string code = clipped(RPP.CODPROPRO.get());
        GLO.SELINFO = "C";
        GLO.CAMPOINFO = code;
        GLO.CODPRO = code;
        if (Lookup(pickComponent) != ui::RequestCompleted) {
            Select(code_);
            return level::Notify;
        }
        RPP.CODPROPRO = AIN.CODPRO.get();
        if (const char* why = readComponent(RPP.CODPROPRO.get()) ? Unfit() : nullptr) return Refuse(why, true);
        window.display();
        Select(quantity_);
        return level::Notify;
    }

    int code_ = 0, lookup_ = 0, quantity_ = 0;
};

void withKitFiles(const std::function<void()>& body) {
    for (const core::FileHandle* f : {&core::INVALIAS, &core::PARAMEML, &core::PROPRO}) f->access().Open();
    body();
    for (const core::FileHandle* f : {&core::PROPRO, &core::PARAMEML, &core::INVALIAS}) f->access().Close();
}

}  // namespace

void SeleccInventarioAliasEstandarINV() {
    stockmod().ownWindow("SeleccInventarioAliasEstandarINV");
    core::products::runAliasLookup("SeleccInventarioAliasEstandarINV", false, &stockmod().ownSettings());
}

void SeleccInventarioAliasEstandarINV_RAPIDA() {
    stockmod().ownWindow("SeleccInventarioAliasEstandarINV_RAPIDA");
    core::products::runAliasLookup("SeleccInventarioAliasEstandarINV_RAPIDA", true, &stockmod().ownSettings());
}

void ProPro_Brw() {
    for (auto* total : {&GLO.COSTOPRO, &GLO.COSTOANT, &GLO.COSTOACT, &GLO.P1, &GLO.P2, &GLO.P3}) *total = Decimal();
    withKitFiles([] { Components().Run(); });
}

void UpdateProPro() {
    withKitFiles([] { ComponentForm().Run(); });
}

}  // namespace clinora::stock
