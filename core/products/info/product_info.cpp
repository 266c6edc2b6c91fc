// The product information window: everything kept about one product, shown
// read-only, with the kit, photo and movements windows a button away.
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/atributos.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/movprod.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/hooks.hpp"
#include "core/products/info/common.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/key_navigation.hpp"

#include <tuple>

namespace clinora::core {

namespace {

using F = INVENTML_Record::F;
namespace key = ui::key;

// A lookup through the thread's buffer; a missing record leaves it empty.
void lookUp(const FileHandle& h, int key, const std::function<void()>& setKey) {
    // Starting from an empty buffer keeps values of an earlier record out of the key fields that
    // setKey does not fill.
    h.buffer().clear();
    setKey();
    if (h.file().get(key) != 0) h.buffer().clear();
    // After a miss the clear has wiped the key too, so it is put back: the buffer ends up empty
    // except for the code looked for. After a hit this just repeats the key used for the read.
    setKey();
}

// Init() reads the product into INV and prepare() adjusts that buffer and the controls to it. Most
// controls read INV and the other record buffers directly, so a change to a buffer is a change to
// what is shown. Later events refresh the total stock, and run() wraps the windows opened from
// here.
class ProductInfo : public ui::FormWindow {
public:
    const InfoVariant& v;
    ui::KeyNavigation nav{window};
    struct Store {
        std::string code, name;
    };
    // Filled by prepare(), one for each of the five stock fields. The strings on the second tab
    // are bound to these members, so they must live as long as the window.
    Store stores[5];
    // Values that are worked out or come from another file. The controls made by local() hold
    // references to them, so assigning a member is enough to change its control.
    rt::Decimal refPrice[3], priceTax[3], totalStock;

    int sheet, tab1, tab2, tab3, tab4;
    // The groups are kept because prepare() shows or hides them according to the product. The
    // initial 0 of taxOfPrices does not undo what declare() stores, since attributeList, whose
    // initialiser calls declare(), comes later.
    int importGroup, costGroup, scaleGroup, commissionGroup, locationsGroup, priceBlock, taxOfPrices = 0;
    int serialCheck, warrantyCheck, commissionCheck, taxName, taxPercent, taxName2, taxPercent2, taxName3, taxPercent3,
        photo, photoButton, components, statistics, movements, attributes;
    // Controls that show quantities: five stocks, their total, the minimum and the maximum. They
    // are collected while being declared, and prepare() gives them the common quantity picture.
    std::vector<int> quantities;
    // Has to stay the last member: its initialiser runs declare(), which fills quantities and
    // binds controls to the members above. Declared earlier, it would work on members not yet
    // constructed.
    ui::BrowseClass attributeList;

    explicit ProductInfo(const InfoVariant& variant)
        : FormWindow(variant.procedure, INVENTML.access(), &INVENTML.relate()),
          v(variant),
          attributeList(*this, declare(), ATRIBUTOSXPRODUCTO.access()) {
        // The query module's sheet offers both calculators and waits, as its other windows do.
        SharedKeys = v.queries ? products::kCalculatorKeys : products::kSystemCalculatorKey;
        SharedKeysManner.wait = v.queries;
        using P = ATRIBUTOSXPRODUCTO_Record::F;
        attributeList.AddField(PCA, P::ID, "Código", "@n06b");
        attributeList.AddField(ATR, ATRIBUTOS_Record::F::ETIQUETA, "Etiqueta", "@s40");
        attributeList.AddField(PCA, P::VALOR, "Valor", "@s80");
        const int order = attributeList.AddSortOrder(PCA.KEYPCA01);
        // The product is read from INV when the function is called, so the list follows the record
        // in the buffer rather than the one present at construction.
        attributeList.AddRange(order, [] { return INV.CODPRO.get(); });
        attributeList.AddLocator(order, ui::LocatorKind::Step);
        // The label is not in the product's attribute record but in ATRIBUTOS, found by the
        // attribute's ID. An attribute whose definition is missing shows an empty label instead of
        // the previous row's.
        attributeList.FetchJoins = [] { lookUp(ATRIBUTOS, ATR.KEYCAM01, [] { ATR.ID = PCA.ID.get(); }); };
        window.ref(attributeList.ListControl())
            .picture("43C|_*~Código~@n06b@165L(2)|_*~Etiqueta~@s40@320L(2)|_~Valor~@s80@");
    }

    int Init() override {
        // Always a change of the record in the buffer, whatever the caller asked.
        GlobalRequest = ChangeRecord;
        // prepare() fills these just for products with a TIPPRO other than 0, so they start at
        // zero for the rest.
        for (auto& p : refPrice) p = rt::Decimal();
        // The stored record, which "&Aceptar" compares with; one not stored is shown as it is.
        static_cast<void>(INVENTML.file().get(INV.KEYINV01));
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Cleared once the base class has taken the request, so ChangeRecord is not left in the
        // global for a window opened from here.
        GlobalRequest = 0;
        GlobalResponse = 0;
        const ui::Rect r = window.props().rect;
        GRUPOPOS.X = r.x;
        GRUPOPOS.Y = r.y;
        GRUPOPOS.W = r.w;
        GRUPOPOS.H = r.h;
        setAliases();
        // The keys must be alerted to reach TakeAlertKey(). F1 arrives there as well, because
        // setAliases() turns it into F12.
        window.alert(key::F12);
        window.alert(key::F10);
        window.alert(key::F6);
        // The order matters: prepare() settles the buffers and which controls are visible, then
        // the attribute list is read for INV.CODPRO, and Reset(true) redraws with both in place.
        prepare();
        attributeList.ResetFromTop();
        Reset(true);
        if (v.queries) nav.Init();
        return rc;
    }

    // The query module's sheet only looks: closing stores nothing.
    int TakeCompleted() override {
        // prepare() may have changed tax and serial fields in INV. By not calling the base class,
        // a query closes as completed without handing those changes on to be stored; the other
        // variant goes through the normal form.
        if (!v.queries) return FormWindow::TakeCompleted();
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

    int Kill() override {
        // The aliases are not tied to this window, so they are removed here; otherwise Esc and the
        // arrows would go on acting as Tab keys after it closes.
        ui::clearKeyAliases();
        return FormWindow::Kill();
    }

    int TakeEvent() override {
        // Set again at every event because another window may have removed them: a second product
        // window opened from here clears the aliases in its own Kill().
        setAliases();
        totalStock = products::stockTotal(INV, 5, 2);
        // In the queries the key navigation looks at the event first, and what it takes does not
        // reach the form.
        if (v.queries && nav.TakeEvent(Event(), Field(), KeyCode())) return ui::level::Notify;
        return FormWindow::TakeEvent();
    }

    void Reset(bool force) override {
        // The related records are read before the base class redraws, so the department name and
        // the import data belong to the current product. While the form is accepting all its
        // fields these reads are skipped.
        if (!AcceptingAll()) {
            lookUp(LINEAS, LIN.KEYLIN01, [] { LIN.LINEAINV = INV.LINEAINV.get(); });
            lookUp(GRUPOS, GRU.KEYGRU01, [] { GRU.GRUPOINV = INV.GRUPOINV.get(); });
            lookUp(INVENTIM, IMP.KEYIMP01, [] { IMP.CODPRO = INV.CODPRO.get(); });
            lookUp(DEPARTML, DEP.KEYDEP01, [] { DEP.CODIGO = INV.CODIGO.get(); });
        }
        FormWindow::Reset(force);
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == photoButton) return run([] { runProductWindow(ProductWindow::Photo); });
        if (f == components) return kit();
        // The movements window reads its product from GLO.CODPROE, set in prepare().
        if (f == movements) return run(InfoConsultaMovProHisFechas);
        if (f == statistics) return run(InfoEstadisticaProducto);
        return FormWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        switch (KeyCode()) {
        case key::F10: return run([] { runProductWindow(ProductWindow::Photo); });
        // F6 is alerted for any product, while the components button is visible just for kits, so
        // the key needs its own test. For other products it is taken and does nothing.
        case key::F6: return INV.PROCOMPUESTO == 1 ? kit() : ui::level::Notify;
        // F12, and F1 through its alias, is used up here, so the base class does not act on it.
        case key::F12: return ui::level::Notify;
        default: return FormWindow::TakeAlertKey();
        }
    }

private:
    static void setAliases() {
        // The first key acts as the second: Esc and Up go back one field and Down goes forward.
        // Esc therefore does not close this window.
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::TAB);
        ui::setKeyAlias(key::F1, key::F12);
    }

    // Screen to buffers, the window on this thread, then the window again.
    // The kit's components: the variant's own window, or the information window's.
    int kit() { return run(v.components ? v.components : &ConsultaInfoProPro); }
    // The window called shares this thread's record buffers and may leave them on other records.
    // Reset() then reads the related records again from INV. Returning Notify ends the handling of
    // the event here.
    int run(const std::function<void()>& proc) {
        Update();
        proc();
        Reset(false);
        return ui::level::Notify;
    }

    int shown(const char* name, const char* prompt, const char* picture, data::Record& rec, int field, int parent) {
        // name + 5 skips a prefix such as "?INV:", so "?INV:CODREF" gets the prompt
        // "?Prompt:CODREF". The name must have at least five characters. A null prompt adds none,
        // for fields captioned by another control.
        if (prompt) window.prompt(std::string("?Prompt:") + (name + 5), prompt, parent);
        return window.entry(name, picture, parent).use(info::showField(rec, field)).disabled();
    }
    int check(const char* name, const char* caption, int field, int parent) {
        // The field holds 1 for checked and 0 for not, the same values prepare() tests.
        return window.check(name, caption, parent).use(info::showField(INV, field)).values("1", "0").disabled();
    }
    // The control keeps a reference to value, so pass a member of the window and not a local
    // variable. The text is made anew from it whenever the control asks.
    int local(const char* name, const char* picture, rt::Decimal& value, int parent) {
        return window.entry(name, picture, parent)
            .use(info::showText([&value] { return value.toString(); }))
            .disabled();
    }

    // The whole window; returns the attribute list.
    // NOLINTNEXTLINE(readability-function-size): the window's declaration, its four tabs
    int declare() {
        ui::Window& w = window;
        w.props().title = "Producto";
        w.props().rect = {0, 0, 560, 400};
        sheet = w.sheet("?CurrentTab");
        tab1 = w.tab("?Tab:1", "&1) Datos Generales", sheet);
        tab2 = w.tab("?Tab:2", "&2) Existencias-Impuestos", sheet);
        tab3 = w.tab("?Tab:3", "&3) Atributos del producto", sheet);
        tab4 = w.tab("?Tab:4", v.queries ? "&4) Información de movimientos" : "&4) Movimientos", sheet);

        // The company's names of its three levels caption their values.
        w.prompt("?DCT:NOMCAT1", DCT.NOMCAT1.str(), tab1);
        // No prompt of its own: the company's name for this level, just above, is its caption. The
        // same goes for the group and line below.
        shown("?INV:CODIGO", nullptr, "@s15", INV, F::CODIGO, tab1);
        w.string("?DEP:NOMBRE", tab1).picture("@s40").use(info::showField(DEP, DEPARTML_Record::F::NOMBRE));
        w.prompt("?DCT:NOMCAT2", DCT.NOMCAT2.str(), tab1);
        shown("?INV:GRUPOINV", nullptr, "@s19", INV, F::GRUPOINV, tab1);
        w.prompt("?DCT:NOMCAT3", DCT.NOMCAT3.str(), tab1);
        shown("?INV:LINEAINV", nullptr, "@s19", INV, F::LINEAINV, tab1);
        shown("?INV:CODPRO", "Código:", "@s15", INV, F::CODPRO, tab1);
        shown("?INV:DESCRIP1", "Descripción 1:", "@s60", INV, F::DESCRIP1, tab1);
        shown("?INV:DESCRIP2", "Descripción 2:", "@s60", INV, F::DESCRIP2, tab1);
        shown("?INV:DESCRIP3", "Descripción 3:", "@s60", INV, F::DESCRIP3, tab1);
        shown("?INV:CODREF", "Referencia:", "@s25", INV, F::CODREF, tab1);
        shown("?INV:CODFABRICANTE", "Código fabricante:", "@s19", INV, F::CODFABRICANTE, tab1);
        shown("?INV:UNIDAD", "Unidad Empaque:", "@s3", INV, F::UNIDAD, tab1);
        shown("?INV:CANTEMPAQUE", "Cantidad", "@n11.2", INV, F::CANTEMPAQUE, tab1);
        // The two buttons stand for 0 and 1. prepare() does not test for 1 but for anything other
        // than 0 when it shows the import group.
        int kind = w.option("?INV:TIPPRO", "Tipo Producto:", tab1).use(info::showField(INV, F::TIPPRO)).disabled();
        w.radio("?INV:TIPPRO:Radio1", "Nacional", kind).value("0").disabled();
        w.radio("?INV:TIPPRO:Radio2", "Importado", kind).value("1").disabled();
        serialCheck = check("?INV:USASERIAL", "¿Producto con seriales?:", F::USASERIAL, tab1);
        warrantyCheck = check("?INV:GARANTIA", "¿Seriales con garantia?", F::GARANTIA, tab1);
        check("?INV:PROCOMPUESTO", "¿Kit o producto compuesto?:", F::PROCOMPUESTO, tab1);
        check("?INV:PVPPORESCALA", "¿Precios por escala?", F::PVPPORESCALA, tab1);
        commissionCheck =
            check("?INV:ACTIVARCOMXMONTO", "¿Activar comisiones de venta por monto?", F::ACTIVARCOMXMONTO, tab1);

        // Declared hidden; prepare() shows it once it has tried to read the product's import
        // record.
        importGroup = w.group("?ImportGroup", "", tab1).hidden();
        shown("?INV:CAMBIOEXT", "Factor cambio:", "@n7.2", INV, F::CAMBIOEXT, importGroup);
        shown("?INV:COSTOEXT", "Último costo:", "@n16.2", INV, F::COSTOEXT, importGroup);
        w.string("?ImportHeading", importGroup).text("Precio Referencial");
        // Costs are never shown to anybody.
        costGroup = w.group("?CostGroup", "", tab1).hidden();
        shown("?INV:COSTOACT", "Costo Actual:", "@n16.2", INV, F::COSTOACT, costGroup);
        shown("?INV:COSTOPRO", "Costo Promedio:", "@n16.2", INV, F::COSTOPRO, costGroup);
        shown("?INV:COSTOANT", "Costo Anterior:", "@n16.2", INV, F::COSTOANT, costGroup);

        scaleGroup = w.group("?ScaleGroup", "Escala desde - hasta", tab1).hidden();
        priceBlock = w.group("?PriceBlock", "", tab1);
        commissionGroup = w.group("?CommissionGroup", "Comisión", tab1).hidden();
        // A table: each price on its row with its margin and its price with
        // tax, under their headings.
        w.string("?PricesHeading", priceBlock).text("Precios").hint(1, 1);
        w.string("?MarginHeading", priceBlock).text("Utilidad").hint(3, 1);
        w.string("?TaxHeading", priceBlock)
            .use(info::showText([] { return "Con " + GLO.IDIMPUESTO.str(); }))
            .hint(4, 1);
        // The tax name on its own, where the block with its heading is hidden.
        taxOfPrices =
            w.string("?GLO:IDIMPUESTO:Prices", tab1).use(info::showText([] { return GLO.IDIMPUESTO.str(); })).hidden();
        // These arrays run in parallel: index n picks the scale, price, margin and commission of
        // the same price level, so their order must agree.
        const int scaleFrom[] = {F::DESCALA1, F::DESCALA2, F::DESCALA3};
        const int scaleTo[] = {F::HESCALA1, F::HESCALA2, F::HESCALA3};
        const int price[] = {F::PRECIO1, F::PRECIO2, F::PRECIO3};
        const int margin[] = {F::UTILPRECIO1, F::UTILPRECIO2, F::UTILPRECIO3};
        const int commission[] = {F::MONTOCOM1, F::MONTOCOM2, F::MONTOCOM3};
        for (int n = 0; n < 3; ++n) {
            const std::string i = std::to_string(n + 1);
            w.entry("?INV:DESCALA" + i, "@n5", scaleGroup).use(info::showField(INV, scaleFrom[n])).disabled();
            w.entry("?INV:HESCALA" + i, "@n5", scaleGroup).use(info::showField(INV, scaleTo[n])).disabled();
            // Row 1 holds the headings, so the first price, n = 0, goes on row 2 and the third on
            // row 4. Columns 1 to 4 are the price's name, the price, the margin and the price with
            // tax.
            const int row = n + 2;
            w.string("?GLO:TITPRECIO" + i, priceBlock)
                .use(info::showText([n] {
                    return (n == 0 ? GLO.TITPRECIO1 : n == 1 ? GLO.TITPRECIO2 : GLO.TITPRECIO3).str();
                }))
                .hint(1, row);
            w.entry("?INV:PRECIO" + i, "@n16.2", priceBlock)
                .use(info::showField(INV, price[n]))
                .disabled()
                .hint(2, row);
            w.entry("?INV:UTILPRECIO" + i, "@n8.2", priceBlock)
                .use(info::showField(INV, margin[n]))
                .disabled()
                .hint(3, row);
            // Bound to priceTax[n], which prepare() works out; the next line binds the referential
            // price and puts it in the import group, outside this table.
            w.ref(local(("?LOC:PRECIOIVA" + i).c_str(), "@n16.2", priceTax[n], priceBlock)).hint(4, row);
            local(("?LOC:PRECIO" + i).c_str(), "@n13.2", refPrice[n], importGroup);
            w.entry("?INV:MONTOCOM" + i, "@n14.2", commissionGroup).use(info::showField(INV, commission[n])).disabled();
        }
        // Declared without a picture; prepare() sets it from INV.FOTO once the product is known.
        photo = w.image("?Imagen", "", tab1).id();
        photoButton = w.button("?Ampliar", "Ampliar imagen", tab1).tip("Expandir Imagen del Producto,");
        components = w.button("?Componentes", "&Co&mponentes", tab1)
                         .tip("Ver los componentes de un Kit o producto compuesto.")
                         .hidden();

        // Stock per warehouse.
        w.string("?StockHeading", tab2).text("Existencias por almacen");
        // The first stock field has no number in its name, which is why its control is named apart
        // below. Stock, location and stores[n] with the same index belong to one warehouse.
        const int stock[] = {F::EXISTENCIA, F::EXISTENCIA2, F::EXISTENCIA3, F::EXISTENCIA4, F::EXISTENCIA5};
        const int place[] = {F::UBICACION1, F::UBICACION2, F::UBICACION3, F::UBICACION4, F::UBICACION5};
        locationsGroup = w.group("?LocationsGroup", "Ubicación", tab2).hidden();
        for (int n = 0; n < 5; ++n) {
            const std::string i = std::to_string(n + 1);
            w.string("?LOC:CODALM" + i, tab2).use(stores[n].code, 2);
            w.string("?LOC:DESALM" + i, tab2).use(stores[n].name, 40);
            quantities.push_back(
                w.entry(n == 0 ? std::string("?INV:EXISTENCIA") : "?INV:EXISTENCIA" + i, "@n-16.2", tab2)
                    .use(info::showField(INV, stock[n]))
                    .disabled());
            w.entry("?INV:UBICACION" + i, "@s15", locationsGroup).use(info::showField(INV, place[n])).disabled();
        }
        w.prompt("?Prompt:TOTALEXISTENCIAS", "Total Existencias:", tab2);
        // Not a stored field: TakeEvent() works the total out again from INV at each event.
        quantities.push_back(local("?LOC:TOTALEXISTENCIAS", "@n-16.2", totalStock, tab2));
        quantities.push_back(
            shown("?INV:EXIMINIMA", "Existencia mínima del producto:", "@n-16.2", INV, F::EXIMINIMA, tab2));
        quantities.push_back(
            shown("?INV:EXIMAXIMA", "Existencia máxima del producto:", "@n-16.2", INV, F::EXIMAXIMA, tab2));
        int taxes = w.group("?TaxBox", "Impuestos", tab2);
        // The numbers of the tax controls are kept so that prepare() can hide a name together with
        // its percentage.
        taxName = w.string("?GLO:IDIMPUESTO", taxes).use(info::showText([] { return GLO.IDIMPUESTO.str(); }));
        taxPercent = shown("?INV:IMPPOR", nullptr, "@n6.2", INV, F::IMPPOR, taxes);
        taxName2 = w.string("?DCT:IDIMPUESTO2", taxes).use(info::showText([] { return DCT.IDIMPUESTO2.str(); }));
        taxPercent2 = shown("?INV:IMPPOR2", nullptr, "@n6.2", INV, F::IMPPOR2, taxes);
        taxName3 = w.string("?DCT:IDIMPUESTO3", taxes).use(info::showText([] { return DCT.IDIMPUESTO3.str(); }));
        taxPercent3 = shown("?INV:IMPPOR3", nullptr, "@n6.2", INV, F::IMPPOR3, taxes);
        check("?INV:EXENTO", "Exento ?", F::EXENTO, taxes);

        // Attributes.
        shown("?INV:CODPRO:3", nullptr, "@s15", INV, F::CODPRO, tab3);
        shown("?INV:UNIDAD:3", nullptr, "@s3", INV, F::UNIDAD, tab3);
        shown("?INV:DESCRIP1:3", nullptr, "@s60", INV, F::DESCRIP1, tab3);
        shown("?INV:DESCRIP2:3", nullptr, "@s60", INV, F::DESCRIP2, tab3);
        shown("?INV:DESCRIP3:3", nullptr, "@s60", INV, F::DESCRIP3, tab3);
        attributes = w.list("?Atributos", tab3);

        // Last purchase and last sale.
        using M = MOVPROD_Record::F;
        const char* qty = "@n-16`3";  // point groups thousands, comma marks decimals
        struct Shown {
            const char *name, *prompt, *picture;
            int field;
        };
        // The name of the supplier and that of the customer have a null prompt because each
        // follows its code, which carries the caption.
        const Shown last[] = {
            {"?MPRD:FECULTCOMP", "Fecha de la última compra:", "@d06", M::FECULTCOMP},
            {"?MPRD:NUMULTCOMPRA", "Número de la última compra:", "@s15", M::NUMULTCOMPRA},
            {"?MPRD:CANTULTCOMP", "Cantidad última Compra:", qty, M::CANTULTCOMP},
            {"?MPRD:IDPROVEE", "Proveedor última compra:", "@s15", M::IDPROVEE},
            {"?MPRD:NOMPROVEE", nullptr, "@s60", M::NOMPROVEE},
            {"?MPRD:NOMRESPONS", "Nombre del responsable:", "@s40", M::NOMRESPONS},
            {"?MPRD:FECULTVENT", "Fecha de la última Venta:", "@d06", M::FECULTVENT},
            {"?MPRD:NUMULTVENT", "Número de la última venta:", "@s15", M::NUMULTVENT},
            {"?MPRD:CANTULTVENT", "Cantidad última venta:", qty, M::CANTULTVENT},
            {"?MPRD:IDCLIEN", "Código del cliente última venta:", "@s15", M::IDCLIEN},
            {"?MPRD:NOMCLIENTE", nullptr, "@s60", M::NOMCLIENTE},
            {"?MPRD:NOMVENDEDOR", "Nombre del Vendedor:", "@s40", M::NOMVENDEDOR},
        };
        for (const Shown& f : last) shown(f.name, f.prompt, f.picture, MPRD, f.field, tab4);
        statistics = w.button("?Estadisticas", "Estadísticas", tab4).tip("Ver estadísticas del producto").hidden();
        movements =
            w.button("?Movimientos", "&Movimientos", tab4).tip("Ver movimientos del producto").hidden(v.queries);

        OkControl = w.button("?OK", v.queries ? "&Cerrar" : "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").hidden();
        // The constructor builds attributeList on this control.
        return attributes;
    }

    // What the window shows and normalises once it is open.
    void prepare() {
        ui::Window& w = window;
        w.setVisible(commissionGroup, INV.ACTIVARCOMXMONTO == 1);
        // A tax not in use is neither shown nor kept.
        for (auto [inUse, name, percent, rate] : {std::tuple{DCT.ACTIMP2, taxName2, taxPercent2, &INV.IMPPOR2},
                                                  std::tuple{DCT.ACTIMP3, taxName3, taxPercent3, &INV.IMPPOR3}})
            if (inUse == 0) {
                // rate points at the field in INV, so the zero goes into the record buffer and not
                // into a copy. With ACTIMP2 at 0 and IMPPOR2 at 8, both controls disappear and
                // IMPPOR2 becomes 0.
                w.hide(name);
                w.hide(percent);
                *rate = rt::Value(0);
            }
        w.ref(photo).image(INV.FOTO.get());
        for (int n = 0; n < 5; ++n) {
            // The codes run from "01" to "05", and the name is looked up by that code.
            stores[n].code = "0" + std::to_string(n + 1);
            stores[n].name = products::warehouseName(ALMACEN, stores[n].code);
        }
        lookUp(DEPARTML, DEP.KEYDEP01, [] { DEP.CODIGO = INV.CODIGO.get(); });
        if (INV.TIPPRO != 0) {
            IMP.clear();
            IMP.CODPRO = INV.CODPRO.get();
            // The result of the read is kept, so a product without an import record shows the
            // group with its prices at zero.
            const bool found = INVENTIM.file().get(IMP.KEYIMP01) == 0;
            refPrice[0] = found ? IMP.PRECIO1.get() : rt::Decimal();
            refPrice[1] = found ? IMP.PRECIO2.get() : rt::Decimal();
            refPrice[2] = found ? IMP.PRECIO3.get() : rt::Decimal();
            w.unhide(importGroup);
        }
        // This has to come before the step for kits. With USASERIAL and PROCOMPUESTO both 1, the
        // warranty box is made visible here and hidden there; in the other order it would come
        // back.
        const bool serials = INV.USASERIAL == 1;
        w.setVisible(locationsGroup, serials);
        w.setVisible(warrantyCheck, serials);
        if (INV.PROCOMPUESTO == 1) {
            // A kit carries no serials of its own in this window: both marks are cleared in the
            // buffer, their boxes are hidden and the components button takes their place.
            INV.USASERIAL = 0;
            INV.GARANTIA = 0;
            w.hide(serialCheck);
            w.hide(warrantyCheck);
            w.unhide(components);
        }
        w.setVisible(scaleGroup, INV.PVPPORESCALA == 1);
        // Must run before the rate is read below. With EXENTO 1 and IMPPOR 16, the field becomes 0
        // here, so the prices with tax are worked out with no rate.
        if (INV.EXENTO == 1) {
            INV.IMPPOR = rt::Value(0);
            w.hide(taxName);
            w.hide(taxPercent);
        }
        // A zero rate gives a price with tax of zero and not the plain price: at rate 0 a price of
        // 100.00 shows 0.00 in that column.
        const rt::Decimal rate = INV.IMPPOR.get();
        const rt::Decimal prices[] = {INV.PRECIO1.get(), INV.PRECIO2.get(), INV.PRECIO3.get()};
        for (int n = 0; n < 3; ++n)
            priceTax[n] = rate.isZero() ? rt::Decimal() : products::priceWithTax(prices[n], rate);
        // The code is clipped first because the field may be padded with blanks. For this
        // department the price table goes, and the tax name outside it is shown instead, as the
        // table's heading is hidden with it.
        if (std::string(rt::clip(INV.CODIGO.get())) == "9999") {
            w.hide(priceBlock);
            w.unhide(taxOfPrices);
            w.hide(commissionCheck);
        }
        const std::string qty = info::quantityPicture();
        // Replaces the "@n-16.2" given in declare(), so that quantities follow the picture in
        // force when the window opens.
        for (int c : quantities) w.ref(c).picture(qty);
        // Prepares the globals for the movements window. Both pairs of dates get the same span, so
        // a variant with a period and one with typed dates start alike: if today is day 80000,
        // they run from 79970 to 80000. A query leaves these globals as its caller set them.
        if (!v.queries) {
            const std::int32_t today = rt::today();
            GLO.FECHA1CONSULTA = today - 30;
            GLO.FECPRODES = today - 30;
            GLO.FECHA2CONSULTA = today;
            GLO.FECPROHAS = today;
            GLO.CODPROE = INV.CODPRO.get();
        }
        // The record is found by product and TIPINV together. If there is none the buffer is
        // cleared, key included, so the fourth tab shows no purchase or sale of a product seen
        // earlier.
        MPRD.clear();
        MPRD.CODPRO = INV.CODPRO.get();
        MPRD.TIPINV = INV.TIPINV.get();
        if (MOVPROD.file().get(MPRD.KEY_MPRD01) != 0) MPRD.clear();
    }
};

const ProductWindowRegistration registration{ProductWindow::Info, ConsultaInfoProducto};

}  // namespace

void ProductSheet(const InfoVariant& v) {
    // Opened before the window is built and released after it is destroyed, because its
    // constructor, Init() and each Reset() use these files.
    info::FilesOpen files{{&ALMACEN, &ATRIBUTOS, &INVENTML, &MOVPROD, &PARAMEML},
                          {&INVENTIM, &DEPARTML, &GRUPOS, &LINEAS, &ATRIBUTOSXPRODUCTO}};
    ProductInfo w(v);
    w.Run();
}

// The temporary variant lasts until ProductSheet() returns, so the reference kept by the window
// stays valid while it runs.
void ConsultaInfoProducto() { ProductSheet({"ConsultaInfoProducto"}); }

}  // namespace clinora::core
