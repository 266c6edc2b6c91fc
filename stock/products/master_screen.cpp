// The product master form's screen: the controls of each kind of product,
// declared in the order the form shows them.
#include <array>
#include <optional>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/inventmlin.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/prodequivalencias.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "core/products/categories.hpp"
#include "core/products/info/info.hpp"
#include "core/products/prices.hpp"
#include "core/products/support.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/form_keys.hpp"
#include "stock/products/master_screen.hpp"
#include "stock/products/photo.hpp"
#include "stock/products/pricing.hpp"
#include "stock/products/product_store.hpp"
#include "stock/products/products.hpp"
#include "stock/products/shown_field.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock::master {

using core::DCT;
using core::GLO;
using core::INV;
using rt::clipped;

namespace {

const char* procedureOf(Kind k) {
    switch (k) {
    case Kind::Product: return "Updateproductos_Medico";
    case Kind::Service: return "UpdateServicios";
    case Kind::Gym: return "Updateproductos_GYM";
    case Kind::GymService: return "UpdateServicios_GYM";
    case Kind::Purchase: return "UpdateInventarioCompra";
    case Kind::Standard: break;
    }
    return "Updateproductos";
}

}  // namespace

void warn(const std::string& text, const char* title) { rt::message(text, title, rt::Icon::Exclamation); }

// NOLINTNEXTLINE(readability-function-size): the form's declaration, its tabs and fields by kind
MasterScreen::MasterScreen(Kind k)
    : FormWindow(procedureOf(k), core::INVENTML.access(), &core::INVENTML.relate()), kind_(k) {
    using F = core::INVENTML_Record::F;
    ui::Window& w = window;
    const bool product = !isService(kind_);
    const bool standard = kind_ == Kind::Standard;
    const bool gym = isGym(kind_);
    const bool purchase = kind_ == Kind::Purchase;
    const bool stocked = Stocked();
    w.props().title = purchase ? "Agregando producto" : product ? "Productos" : "Servicios";
    DeleteAllowed = !product;
    const int sheet = w.sheet("?CurrentTab");
    const int general = w.tab("?Tab:1", purchase ? "Datos &Generales" : "&1) Datos Generales", sheet);
    const int taxes =
        gym || purchase ? general
        : product
            ? w.tab("?Tab:2", standard ? "&2) Existencias-Impuestos-Servidor" : "&2) Existencias-Impuestos", sheet).id()
            : general;

    const bool maintained = product && !purchase;  // the pickers that also add and change
    // A service's department may be added from its lookup as a product's is.
    const bool departmentAdded = maintained || kind_ == Kind::Service;
    levels_ = {Level{0, 0, "CODIGO", departmentAdded ? core::SelDepartUpd : core::SelecDepartamentos, &core::DEPARTML,
                     core::DEP.KEYDEP01, "DEP:CODIGO"},
               Level{0, 0, "GRUPOINV", maintained ? core::GruposUpd_Brw : core::SelecGrupos, &core::GRUPOS,
                     core::GRU.KEYGRU01, "GRU:GRUPOINV"},
               Level{0, 0, "LINEAINV", maintained ? core::LineasUpd_Brw : core::SelecLineas, &core::LINEAS,
                     core::LIN.KEYLIN01, "LIN:LINEAINV"}};
    const std::string captions[] = {DCT.NOMCAT1.str(), DCT.NOMCAT2.str(), DCT.NOMCAT3.str()};
    const char* pictures[] = {"@s6", "@s19", "@s19"};
    for (int i = 0; i < 3 && !gym; ++i) {
        Level& l = levels_[i];
        w.prompt(std::string("?Prompt:") + l.field, captions[i], general);
        l.control = Field(general, l.field, pictures[i]);
        l.button = w.button(std::string("?Lookup:") + l.field, "...", general).id();
        w.ref(l.control).alert(ui::key::F2);
        // The department's name beside its code.
        if (i == 0) w.string("?DEP:NOMBRE", general).use(departmentName_);
    }
    if (purchase) w.ref(levels_[0].control).alert(ui::key::SHIFT_TAB);
    w.prompt("?Prompt:CODPRO", "Código:", general);
    code_ = Field(general, "CODPRO", "@s15");
    if (kind_ == Kind::Product) {
        w.ref(levels_[0].control).tip("Indique el código del departamento.");
        w.ref(code_).tip("Indique el código del producto");
    }
    w.string("?LOC:NUMAUTO", general).use(numauto_);
    for (int i = 1; i <= 3; ++i) {
        w.prompt("?Prompt:DESCRIP" + std::to_string(i), "Descripción " + std::to_string(i) + ":", general);
        descrip_[i - 1] = Field(general, "DESCRIP" + std::to_string(i), "@s60");
    }
    w.prompt("?Prompt:CODREF", "Referencia:", general);
    reference_ = Field(general, "CODREF", "@s25");
    if (standard) AddStandardChecks(general);
    if (kind_ == Kind::Product) {
        w.prompt("?Prompt:Dosificacion", "Dosificación:", general);
        dosage_ = w.text("?LOC:INDICACIONES", general).use(extras_.dosage, 255).id();
    }
    if (kind_ == Kind::Gym) {
        w.prompt("?Prompt:EXISTENCIA", "Existencia:", general);
        stock_[0] = Field(general, "EXISTENCIA", core::products::quantityPicture());
        AddPhoto(general);
        w.alert(ui::key::F10);
    }
    if (purchase) AddPurchaseData(general);
    if (product && !gym && !purchase) {
        AddOrigin(general);
        foreign_ = w.group("?GrupoExt", "", general).id();
        exchange_ = Money(foreign_, "?INV:CAMBIOEXT", "Factor cambio:", prices_.exchange, "@n7.2");
        foreignCost_ = Money(foreign_, "?INV:COSTOEXT", "Último costo:", prices_.foreignCost, "@n16.2");
        for (int n = 0; n < 3; ++n)
            Money(foreign_, "?LOC:PRECIO" + std::to_string(n + 1), "Precio Referencial", extras_.reference[n],
                  "@n13.2");
        w.prompt("?Prompt:UNIDAD", "Unidad Empaque:", general);
        unit_ = Field(general, "UNIDAD", "@s3");
        w.prompt("?Prompt:CANTEMPAQUE", "Cantidad", general);
        pack_ = Field(general, "CANTEMPAQUE", "@n11.2");
        if (!standard) kitCheck_ = Check(general, "PROCOMPUESTO", "¿Kit o producto compuesto?:");
        current_ = Money(general, "?INV:COSTOACT", "Costo Actual:", prices_.current, "@n16.2");
        average_ = Money(general, "?INV:COSTOPRO", "Costo Promedio:", prices_.average, "@n16.2");
        previous_ = Money(general, "?INV:COSTOANT", "Costo Anterior:", prices_.previous, "@n16.2");
        if (stocked) components_ = w.button("?Componentes", "&Co&mponentes", general).hidden().id();
        AddPhoto(general);
        w.prompt("?Prompt:EXIMINIMA", "Existencia mínima del producto:", taxes);
        minimum_ = Field(taxes, "EXIMINIMA", "@n-16.2");
        w.prompt("?Prompt:EXIMAXIMA", "Existencia máxima del producto:", taxes);
        maximum_ = Field(taxes, "EXIMAXIMA", "@n-16.2");
        if (stocked) AddWarehouses(taxes);
        w.alert(ui::key::F10);
        if (stocked) w.alert(ui::key::F6);
    }
    if (!product || standard) {
        const int at = product ? taxes : general;
        if (!product && !gym) {
            average_ = Money(general, "?INV:COSTOPRO", "Costo en monto:", prices_.average, "@n16.2");
            w.prompt("?Prompt:COSTOPOR", "Costo en %:", general);
            costPercent_ = Field(general, "COSTOPOR", "@n5.2");
        }
        provider_ = w.check("?INV:USASERVIDOR", gym ? "¿Usa servidor / instructor?" : "¿Usa servidor?", at)
                        .use(ui::bindField(INV, F::USASERVIDOR))
                        .values("1", "0")
                        .id();
        commission_ = w.group("?GrupoComision", "", at).id();
        w.prompt("?Prompt:PORCOMISION", standard ? "% comisión:" : "% Comisión:", commission_);
        percent_ = Field(commission_, "PORCOMISION", "@n5.2");
        w.prompt("?Prompt:MONTOCOMISION", "Monto comisión:", commission_);
        amount_ = Field(commission_, "MONTOCOMISION", "@n16.2");
    }
    if (!purchase) {
        priceBlock_ = w.group("?Precios", "Precios", general).id();
        // Says why the prices are not there.
        noPrices_ = w.string("?LOC:SINPRECIOS", general)
                        .text(std::string(product ? "Los productos" : "Los servicios") + " del departamento " +
                              kSuppliesDepartment + " son insumos internos: no se venden y no llevan precios.")
                        .hidden()
                        .id();
    }
    const std::string titles[] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
    if (gym) {
        price_[0] = Money(priceBlock_, "?INV:PRECIO1", "Precio (1):", prices_.level[0].price, "@n16.2");
        withTax_[0] = Money(priceBlock_, "?LOC:PRECIOIVA1", "Precio con " + GLO.IDIMPUESTO.str(),
                            prices_.level[0].withTax, "@n16.2");
    } else if (!purchase) {
        // A table: each price on its row with its utility and its price with tax, under their captions.
        w.prompt("?Prompt:UTILIDAD", "Utilidad", priceBlock_).hint(3, 1);
        w.prompt("?Prompt:CONIMPUESTO", "Con " + GLO.IDIMPUESTO.str(), priceBlock_).hint(4, 1);
        for (int n = 0; n < 3; ++n) {
            const std::string s = std::to_string(n + 1);
            const int row = n + 2;
            auto cell = [&](const std::string& name, Decimal& value, const char* picture, int column) {
                return w.entry(name, picture, priceBlock_).use(value).hint(column, row).id();
            };
            w.prompt("?Prompt:INV:PRECIO" + s, titles[n], priceBlock_).hint(1, row);
            price_[n] = cell("?INV:PRECIO" + s, prices_.level[n].price, "@n16.2", 2);
            utility_[n] = cell("?INV:UTILPRECIO" + s, prices_.level[n].utility, "@n8.2", 3);
            withTax_[n] = cell("?LOC:PRECIOIVA" + s, prices_.level[n].withTax, "@n16.2", 4);
        }
        if (kind_ == Kind::Product) AddSaleTerms(general);
    }
    for (int n = 0; n < (gym ? 1 : purchase ? 0 : 3); ++n)
        for (int c : {price_[n], withTax_[n]}) w.setTouched(c);
    if (purchase)
        exempt_ = w.check("?INV:EXENTO", "Exento ?", taxes).use(ui::bindField(INV, F::EXENTO)).values("1", "0").id();
    const int taxBox = purchase ? w.group("?Impuestos", "Impuestos", general).id() : taxes;
    tax_ = Money(taxBox, "?INV:IMPPOR", gym ? "Impuesto: " + GLO.IDIMPUESTO.str() : GLO.IDIMPUESTO.str(), prices_.tax,
                 "@n6.2");
    if (!gym) {
        w.prompt("?Prompt:IMPPOR2", DCT.IDIMPUESTO2.str(), taxBox);
        tax2_ = Field(taxBox, "IMPPOR2", "@n6.2");
        w.prompt("?Prompt:IMPPOR3", DCT.IDIMPUESTO3.str(), taxBox);
        tax3_ = Field(taxBox, "IMPPOR3", "@n6.2");
    }
    if (purchase) AddPhoto(general, false);
    if (!purchase)
        exempt_ = w.check("?INV:EXENTO", "Exento ?", taxes).use(ui::bindField(INV, F::EXENTO)).values("1", "0").id();
    if (standard) AddSideLists(sheet);
    if (kind_ == Kind::Product || standard)
        currency_ = w.button("?Moneda", "").hidden().tip("Muestra los precios en la segunda moneda.").id();
    SharedKeys = purchase ? core::products::kSystemCalculatorKey : core::products::kCalculatorKeys;
    OkControl = w.button("?OK", "&Aceptar").isDefault().id();
    CancelControl = w.button("?Cancel", "&Cancelar").id();
    HistoryKey = 734;
    EscAsShiftTab = true;  // Esc walks back a field; the first fields say where it closes
    if (!purchase) alertWalkKeys(w, WalkFields());
    if (attributeList_) w.ref(attributeList_).alert(ui::key::SHIFT_TAB);
}

FormKeyFields MasterScreen::WalkFields() const {
    return {levels_[0].control,
            code_,
            descrip_[0],
            unit_,
            serialCheck_,
            warranty_,
            kitCheck_,
            {originRadios_[0], originRadios_[1]},
            pack_};
}

int MasterScreen::Check(int parent, const char* name, const std::string& caption) {
    const int no = INV.requireField(name);
    const int c =
        window.check(std::string("?INV:") + name, caption, parent).use(ui::bindField(INV, no)).values("1", "0").id();
    BindField(c, no);
    return c;
}

int MasterScreen::Choice(int parent, const char* name, const std::string& caption,
                         std::initializer_list<std::pair<const char*, const char*>> radios) {
    const int no = INV.requireField(name);
    const int o = window.option(std::string("?INV:") + name, caption, parent).use(ui::bindField(INV, no)).id();
    int n = 0;
    for (const auto& [text, value] : radios)
        window.radio(std::string("?INV:") + name + ":Radio" + std::to_string(++n), text, o).value(value);
    return o;
}

void MasterScreen::AddStandardChecks(int general) {
    ui::Window& w = window;
    w.prompt("?Prompt:CODFABRICANTE", "Código fabricante:", general);
    Field(general, "CODFABRICANTE", "@s19");
    // The record keeps the opposite flag: 1 is an inactive product.
    const int active = INV.requireField("ACTIVO");
    BindField(w.check("?INV:ACTIVO", "¿Activo?", general).use(ui::bindField(INV, active)).values("0", "1").id(),
              active);
    serialCheck_ = Check(general, "USASERIAL", "¿Producto con seriales?:");
    warranty_ = Check(general, "GARANTIA", "¿Seriales con garantia?");
    kitCheck_ = Check(general, "PROCOMPUESTO", "¿Kit o producto compuesto?:");
    AddSaleTerms(general);
    barcodeCheck_ = Check(general, "LEER_CAN_PRE", "¿Leer cantidad o precio en codigo de barras?");
    decimals_ = w.group("?GROUP8", "", general).id();
    Choice(decimals_, "CAN_DECIMALES_MEDIDA", "Cantidad decimales de la medida",
           {{"0", "0"}, {"2", "2"}, {"3", "3"}, {"4", "4"}});
}

void MasterScreen::AddSaleTerms(int general) {
    ui::Window& w = window;
    scalesCheck_ = Check(general, "PVPPORESCALA", "¿Precios por escala?");
    scales_ = w.group("?GROUP7", "Escala desde - hasta", general).id();
    for (int n = 1; n <= 3; ++n) {
        scaleFrom_[n - 1] = Field(scales_, "DESCALA" + std::to_string(n), "@n7");
        Field(scales_, "HESCALA" + std::to_string(n), "@n7");
    }
    commissionCheck_ = Check(general, "ACTIVARCOMXMONTO", "¿Activar comisiones de venta por producto?");
    commissions_ = w.group("?GROUP6", "", general).id();
    Choice(commissions_, "ESCOMISPORCENT", "Tipo de Comisión por producto", {{"Monto", "0"}, {"Porcentaje", "1"}});
    for (int n = 1; n <= 3; ++n) {
        w.prompt("?Prompt:MONTOCOM" + std::to_string(n), "Comisión", commissions_);
        Field(commissions_, "MONTOCOM" + std::to_string(n), "@n14.2");
    }
}

void MasterScreen::AddWarehouses(int tab) {
    ui::Window& w = window;
    const std::string picture = core::products::quantityPicture();
    w.prompt("?Prompt:TOTALEXISTENCIAS", "Total Existencias:", tab);
    total_ = w.string("?LOC:TOTALEXISTENCIAS", tab).picture(picture).use(totalStock_).id();
    warehouses_ = w.group("?GRUPO2", "Existencias por almacen", tab).id();
    // One row per warehouse, whichever of its parts are shown.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        const int row = i + 1;
        w.string("?LOC:CODALM" + n, warehouses_).use(warehouseCode_[i]).hint(1, row);
        w.string("?LOC:DESALM" + n, warehouses_).use(warehouseName_[i]).hint(2, row);
        stock_[i] = Field(warehouses_, i == 0 ? "EXISTENCIA" : "EXISTENCIA" + n, picture);
        w.ref(stock_[i]).hint(3, row);
        w.string("?LOC:UNIDAD" + n, warehouses_).use(shownField(INV, "UNIDAD")).hint(4, row);
        w.prompt("?Prompt:UBICACION" + n, "Ubicación", warehouses_).hint(5, row);
        w.ref(Field(warehouses_, "UBICACION" + n, "@s15")).hint(6, row);
        serialButton_[i] = w.button("?Seriales" + n, "Seriales", warehouses_)
                               .tip("Mantenimiento de Seriales en Almacen " + n)
                               .hint(7, row)
                               .id();
    }
}

void MasterScreen::AddSideLists(int sheet) {
    ui::Window& w = window;
    const int attributes = w.tab("?Tab:3", "&3) Atributos del producto", sheet).id();
    for (const char* f : {"CODPRO", "UNIDAD", "DESCRIP1", "DESCRIP2", "DESCRIP3"})
        w.string(std::string("?Tab3:INV:") + f, attributes).use(shownField(INV, f));
    attributeList_ = w.list("?Browse:3", attributes).alert(ui::key::ESC).id();
    attributes_.emplace(*this, attributeList_, core::ATRIBUTOSXPRODUCTO.access(), &core::ATRIBUTOSXPRODUCTO.relate());
    using P = core::ATRIBUTOSXPRODUCTO_Record::F;
    attributes_->AddField(core::PCA, P::ID, "Código", "@n06b")
        .AddColumn("Etiqueta", "@s40", [] { return attributeLabel(); })
        .AddField(core::PCA, P::VALOR, "Valor", "@s80");
    const int byId = attributes_->AddSortOrder(core::PCA.KEYPCA01);
    attributes_->AddRange(byId, [] { return INV.CODPRO.get(); });
    // Values come with the department ("A&plicar"): the value form only changes them.
    attributes_->InsertControl = w.button("?Insert:3", "&Agregar", attributes).id();
    attributes_->ChangeControl = w.button("?Change:3", "&Modificar", attributes).id();
    attributes_->DeleteControl = w.button("?Delete:3", "&Borrar", attributes).id();
    attributes_->DeleteThroughForm = true;
    attributes_->UpdateProcedure = [] {
        UpdateAtributosxProducto();
        return int(ui::GlobalResponse);
    };
    apply_ = w.button("?Aplicar", "A&plicar", attributes).id();
    AddPairList(sheet, 4, "&4) Reemplazos", "Reemplazo", core::PRODREEMPLAZOS, "CODREEMPLAZO", replacements_,
                Update_Reemplazo_INV);
    AddPairList(sheet, 5, "&5) Equivalencias", "Equivalencia", core::PRODEQUIVALENCIAS, "CODEQUIVALENCIA",
                equivalences_, Update_Equivalencias_INV);
}

std::string MasterScreen::attributeLabel() {
    core::ATR.clear();
    core::ATR.CODIGO = INV.CODIGO.get();
    core::ATR.ID = core::PCA.ID.get();
    return core::ATRIBUTOS.file().get(core::ATR.KEYCAM02) == 0 ? core::ATR.ETIQUETA.get() : std::string();
}

void MasterScreen::AddPairList(int sheet, int n, const char* caption, const char* heading, const core::FileHandle& file,
                               const char* other, std::optional<ui::BrowseClass>& list, void (*form)()) {
    ui::Window& w = window;
    const std::string s = std::to_string(n);
    const int tab = w.tab("?Tab:" + s, caption, sheet).id();
    list.emplace(*this, w.list("?Browse:" + s, tab).id(), file.access(), &file.relate());
    data::Record& r = file.buffer();
    const int otherField = r.requireField(other);
    list->AddField(r, otherField, heading, "@s15").AddColumn("Descripción", "@s60", [&r, otherField] {
        return productDescription(r.text(otherField));
    });
    const int order = list->AddSortOrder(KeyOfProduct(file));
    list->AddRange(order, [] { return clipped(DCT.CODORG.str()); });
    list->InsertControl = w.button("?Insert:" + s, "&Agregar", tab).id();
    list->ChangeControl = w.button("?Change:" + s, "&Modificar", tab).id();
    list->DeleteControl = w.button("?Delete:" + s, "&Borrar", tab).id();
    list->UpdateProcedure = [form] {
        form();
        return int(ui::GlobalResponse);
    };
}

int MasterScreen::KeyOfProduct(const core::FileHandle& file) {
    return &file == &core::PRODREEMPLAZOS ? int(core::PRR.KEYPRR01) : int(core::PRE.KEYPRE01);
}

std::string MasterScreen::productDescription(const std::string& code) {
    core::INV2ALIAS.access().Open();
    core::AIN2.clear();
    core::AIN2.CODPRO = code;
    const std::string d =
        core::INV2ALIAS.file().get(core::AIN2.KEYINV01) == 0 ? core::AIN2.DESCRIP1.get() : std::string();
    core::INV2ALIAS.access().Close();
    return d;
}

void MasterScreen::AddPurchaseData(int general) {
    ui::Window& w = window;
    w.prompt("?Prompt:UNIDAD", "Unidad Empaque:", general);
    unit_ = Field(general, "UNIDAD", "@s3");
    w.prompt("?Prompt:CANTEMPAQUE", "Cantidad", general);
    Field(general, "CANTEMPAQUE", "@n11.2");
    serialCheck_ = Check(general, "USASERIAL", "¿Producto con seriales?:");
    warranty_ = Check(general, "GARANTIA", "¿Seriales con garantia?");
    commissionCheck_ = Check(general, "ACTIVARCOMXMONTO", "¿Activar comisiones de venta por monto?");
    AddOrigin(general);
}

void MasterScreen::AddOrigin(int parent) {
    using F = core::INVENTML_Record::F;
    origin_ = window.option("?INV:TIPPRO", "Tipo Producto:", parent).use(ui::bindField(INV, F::TIPPRO)).id();
    originRadios_[0] = window.radio("?INV:TIPPRO:Radio1", "Nacional", origin_).value("0").id();
    originRadios_[1] = window.radio("?INV:TIPPRO:Radio2", "Importado", origin_).value("1").id();
}

void MasterScreen::AddPhoto(int parent, bool enlarge) {
    photo_ = window.image("?Imagen", "", parent).id();
    if (enlarge) enlarge_ = window.button("?Ampliar", "Ampliar imagen", parent).id();
    find_ = window.button("?BuscarImagen", "Buscar imagen", parent).id();
    shoot_ = window.button("?TomarFoto", "Tomar foto", parent).id();
}

int MasterScreen::Field(int parent, const std::string& name, const std::string& picture) {
    const int no = INV.requireField(name);
    const int c = window.entry("?INV:" + name, picture, parent).use(ui::bindField(INV, no)).id();
    BindField(c, no);
    return c;
}

int MasterScreen::Money(int parent, const std::string& name, const std::string& prompt, Decimal& value,
                        const char* picture) {
    window.prompt("?Prompt:" + name.substr(1), prompt, parent);
    return window.entry(name, picture, parent).use(value).id();
}

bool MasterScreen::Automatic() const { return !isService(kind_) ? GLO.CODPROAU == 1 : DCT.NROAUTOSER == 1; }

int MasterScreen::Refuse(const std::string& text, int control, const char* title) {
    warn(text, title);
    Select(control);
    return ui::level::Notify;
}

void MasterScreen::Drop(int control, const char* field) {
    if (control) window.hide(control);
    INV.setValue(field, rt::Value(Decimal()));
}

}  // namespace clinora::stock::master
