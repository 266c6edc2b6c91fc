// Products and services by code, description or reference, with the
// highlighted one's classification, prices, stock per warehouse, dates,
// cost (for who may see it) and photo; a wildcard search on five fields.
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/products/support.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

#include <array>

namespace clinora::queries {

namespace {

using core::GLO;
using core::INV;
using F = core::INVENTML_Record::F;
using core::info::showField;
using core::info::showText;

// One search mode: letter is the value of its radio button, which applySearch compares with
// GLO.SELINFO, caption is the button's text, and field is the INVENTML field the pattern is
// matched on.
struct Mode {
    const char* letter;
    const char* caption;
    int field;
};
// Feeds both the radio buttons in declare and the lookup in applySearch, so a mode added here
// reaches both.
constexpr Mode BrowseModes[] = {{"C", "Có&digo", F::CODPRO},
                                {"N", "Descri&pción", F::DESCRIP1},
                                {"D", "Departamen&to", F::CODIGO},
                                {"R", "Re&ferencia", F::CODREF},
                                {"P", "Cod. Proveedor", F::CODIGOPROV}};

// The browse moves through INVENTML and calls newRow for the highlighted product. newRow loads
// what the INV record does not hold itself: the department, the total stock and the prices with
// tax. The controls of the panel show these next to the fields of INV.
class ProductBrowser : public QueryWindow {
public:
    std::array<std::string, 5> stores;
    std::array<rt::Decimal, 3> withTax;
    rt::Decimal stock;
    std::string byCode, byName, byReference;
    int sheet = 0, find = 0, searchGroup = 0, search = 0, costPrompt = 0, cost = 0, taxBlock = 0, photo = 0;
    // Filled by declare in the order of their numbers: quantities holds the five warehouse stocks
    // and then the total, entries one locator per tab, and storePrompts one prompt per warehouse.
    // They must stand above list, or their own initialization would come after declare had filled
    // them.
    std::vector<int> quantities, radios, entries, storePrompts;
    int list;  // declares the window
    ui::BrowseClass brw;

    ProductBrowser() : QueryWindow("Inventario_Fac_BrwA"), list(declare()), brw(*this, list, core::INVENTML.access()) {
        brw.AddField(INV, F::CODPRO, "Código", "@s15")
            .AddField(INV, F::DESCRIP1, "Descripcion", "@s60")
            .AddField(INV, F::CODREF, "Referencia", "@s25")
            .AddField(INV, F::CODIGO, "Departamento", "@s15")
            .AddField(INV, F::GRUPOINV, "Grupo", "@s19")
            .AddField(INV, F::LINEAINV, "Linea", "@s19")
            .AddField(INV, F::CODIGOPROV, "Proveedor", "@s15")
            .AddField(INV, F::FOTO, "Foto", "@s80");
        // Key, tab and locator entry go together by position: keys[0] sorts "?Tab:1" and is
        // located through entries[0]. The tabs and entries exist by now because the initializer of
        // list has run declare.
        const int keys[] = {INV.KEYINV01, INV.KEYINV02, INV.KEYINV05};
        for (int i = 0; i < 3; ++i)
            brw.AddLocator(brw.AddSortOrder(keys[i], window.find("?Tab:" + std::to_string(i + 1))),
                           ui::LocatorKind::Entry, entries[i]);
        // The panel shows fields that are not columns of the browse, such as prices, stock and
        // locations, so the whole record is needed for the highlighted row.
        brw.ReadWholeRecord = true;
        brw.StyleRow = [] {
            ui::RowStyle s;
            // The composite test comes first: a product with both PROCOMPUESTO and TIPINV at 1
            // gets the product icon. Rows with neither keep the default style.
            if (INV.PROCOMPUESTO == 1)
                s.icon = "~..\\imagenes\\producto.ico";
            else if (INV.TIPINV == 1)
                s.icon = "~..\\imagenes\\servicio.ico";
            return s;
        };
        brw.SetColumnTip(1, "Producto Compuesto");  // on the cells that carry the icon
        brw.OnNewRow = [this] { newRow(); };
    }

    int Init() override {
        // Sets the search to the code mode with an empty text, so a choice left in these globals
        // by an earlier search does not carry over.
        GLO.SELINFO = "C";
        GLO.CAMPOINFO = "";
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.ref(list).picture(
            "60L(2)|M~Código~@s15@140L(2)|M~Descripcion~@s60@70L(2)|M~Referencia~@s25@"
            "50L(2)|M~Departamento~@s15@50L(2)|M~Grupo~@s19@50L(2)|M~Linea~@s19@"
            "50L(2)|M~Proveedor~@s15@60L(2)|M~FOTO~@s80@");
        const std::string qty = core::info::quantityPicture();
        // Replaces the fixed pictures given in declare, for the total as well as for the five
        // warehouses.
        for (int c : quantities) window.ref(c).picture(qty);
        // The prompt and the value are shown or hidden together; otherwise a "Costo:" label would
        // stand there without its amount.
        const bool seesCost = core::SEC.VERCOSTOINFOVENT == 1;
        window.setVisible(costPrompt, seesCost);
        window.setVisible(cost, seesCost);
        for (int n = 0; n < 5; ++n) {
            // Warehouse codes are two characters with a leading zero: n = 0 asks for "01" and n =
            // 4 for "05".
            stores[n] = warehouseName("0" + std::to_string(n + 1));
            window.setText(storePrompts[n], stores[n] + ":");
        }
        window.setVisible(taxBlock, core::DCT.VERPRECIOSCONIVA == 1);
        window.hide(searchGroup);
        brw.ResetFromTop();
        Reset(true);
        Select(list);
        return rc;
    }

    int TakeAccepted() override {
        // The comma expression runs openSearch and then yields Notify, so the base class does not
        // see this button.
        if (Field() == find) return openSearch(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    int TakeSelected() override {
        // Going back to the list by any route closes the search group, not only by finishing a
        // search.
        if (Field() == list) window.hide(searchGroup);
        return QueryWindow::TakeSelected();
    }

    int TakeAlertKey() override {
        // Both outcomes are passed in as actions: applySearch runs the search and openSearch shows
        // the group. A key that TakeSearchKey does not take goes on to the base class.
        if (TakeSearchKey(
                Field(), KeyCode(), search, list, [this] { applySearch(); }, [this] { openSearch(); }))
            return ui::level::Notify;
        return QueryWindow::TakeAlertKey();
    }

private:
    // Runs through brw.OnNewRow and relies on INV holding the highlighted product.
    void newRow() {
        window.ref(photo).image(INV.FOTO.get());
        core::DEP.clear();
        core::DEP.CODIGO = INV.CODIGO.get();
        // Without a matching department the buffer is cleared, so the panel shows no name rather
        // than the code's leftover search buffer.
        if (core::DEPARTML.file().get(core::DEP.KEYDEP01) != 0) core::DEP.clear();
        stock = core::products::stockTotal(INV, 5, 3);
        // Prices are taken in the order 1 to 3, so withTax[0] belongs to PRECIO1. All three use
        // the one rate in INV.IMPPOR.
        const rt::Decimal prices[] = {INV.PRECIO1.get(), INV.PRECIO2.get(), INV.PRECIO3.get()};
        for (int n = 0; n < 3; ++n) withTax[n] = core::products::priceWithTax(prices[n], INV.IMPPOR.get());
    }

    void openSearch() {
        GLO.CAMPOINFO = "";
        GLO.SELINFO = "C";
        // The group must be visible before the focus goes to its first radio button, and Reset
        // comes between them so the controls show the values just set.
        window.unhide(searchGroup);
        Reset(true);
        Select(radios[0]);
    }

    // The text as a pattern matched in the buffers, case ignored; the order stays.
    void applySearch() {
        // Brings the screen's values into the globals before they are read below.
        Update();
        std::string p = rt::searchPattern(GLO.CAMPOINFO.str());
        // A bare "**" is reduced to a single "*", and the resulting pattern is written back to
        // GLO.CAMPOINFO.
        if (p == "**") p = "*";
        GLO.CAMPOINFO = p;
        // The code field is the fallback when GLO.SELINFO matches no letter of the table. With
        // "D", for instance, the loop ends with F::CODIGO.
        int field = F::CODPRO;
        for (const Mode& m : BrowseModes)
            if (rt::clip(GLO.SELINFO.str()) == m.letter) field = m.field;
        // The lambda keeps the field number by value because it is called after this method has
        // returned. ResetFromTop then reloads the list from its start under the new pattern.
        brw.SetSearch([field] { return INV.text(field); }, p);
        brw.ResetFromTop();
    }

    // Called from the initializer of list, before brw is constructed, so nothing here may touch
    // the browse. The control numbers stored along the way are used by the constructor, Init and
    // the event methods.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Productos inventario";
        sheet = w.sheet("?CurrentTab");
        const char* tabs[] = {"&1) Por código", "&2) Por descripcion", "&3) Por referencia"};
        // One row per tab, in the same order as tabs and as the keys in the constructor. Each
        // entry gets a text of its own, so what is typed on one tab does not show on another.
        const struct {
            const char *name, *picture, *tip;
            std::string* text;
            int length;
        } locators[] = {{"?INV:CODPRO", "@s15", "Indique el código del producto", &byCode, 15},
                        {"?INV:DESCRIP1", "@s40", "Ingrese la descripción 1 del producto", &byName, 40},
                        {"?INV:CODREF", "@s25", "Indique el código del producto", &byReference, 25}};
        for (int i = 0; i < 3; ++i) {
            const int tab = w.tab("?Tab:" + std::to_string(i + 1), tabs[i], sheet);
            w.prompt(std::string("?Prompt:Buscar") + std::to_string(i + 1), "&Buscar:", tab);
            entries.push_back(w.entry(locators[i].name, locators[i].picture, tab)
                                  .use(*locators[i].text, std::size_t(locators[i].length))
                                  .tip(locators[i].tip));
            // Only the tab by code carries the dates and the cost, so costPrompt and cost are set
            // once.
            if (i == 0) {
                w.prompt("?Prompt:FECCOM", "Fecha última Compra:", tab);
                w.string("?INV:FECCOM", tab).picture("@d06").use(showField(INV, F::FECCOM));
                w.prompt("?Prompt:FECVEN", "Fecha última Venta:", tab);
                w.string("?INV:FECVEN", tab).picture("@d06").use(showField(INV, F::FECVEN));
                costPrompt = w.prompt("?Prompt:COSTOACT", "Costo:", tab);
                cost = w.string("?INV:COSTOACT", tab).picture("@n14.2b").use(showField(INV, F::COSTOACT));
            }
        }
        const int l = w.list("?Browse:1").tip("Lista de registros").alert(ui::key::F2);

        const int info = w.group("?Info", "Información de Producto o Servicio");
        // The configured category name replaces the fixed label when there is one.
        w.prompt("?DCT:NOMCAT1", "Departamento:", info)
            .text(core::DCT.NOMCAT1.str().empty() ? "Departamento:" : core::DCT.NOMCAT1.str());
        w.string("?DEP:NOMBRE", info).picture("@s40").use(showField(core::DEP, core::DEPARTML_Record::F::NOMBRE));
        w.prompt("?DCT:NOMCAT2", "Grupo:", info);
        w.string("?INV:GRUPOINV", info).picture("@s19").use(showField(INV, F::GRUPOINV));
        w.prompt("?DCT:NOMCAT3", "Linea:", info);
        w.string("?INV:LINEAINV", info).picture("@s19").use(showField(INV, F::LINEAINV));
        w.prompt("?Prompt:Descripcion", "Descripción", info);
        w.text("?INV:DESCRIP1:Text", info).use(showField(INV, F::DESCRIP1)).readOnly();
        photo = w.image("?Foto", "", info);
        const int prices[] = {F::PRECIO1, F::PRECIO2, F::PRECIO3};
        for (int n = 0; n < 3; ++n) {
            const std::string i = std::to_string(n + 1);
            w.prompt("?GLO:TITPRECIO" + i, "Precio " + i + ":", info);
            w.string("?INV:PRECIO" + i, info).picture("@n-15.2").use(showField(INV, prices[n]));
        }
        w.prompt("?GLO:IDIMPUESTO", "Impuesto:", info);
        w.string("?INV:IMPPOR", info).picture("@n6.2b").use(showField(INV, F::IMPPOR));
        taxBlock = w.group("?PricesWithTax", "Precios con impuesto incluido:", info);
        for (int n = 0; n < 3; ++n) {
            const std::string i = std::to_string(n + 1);
            w.prompt("?Prompt:PRECIOIVA" + i, "Precio " + i + ":", taxBlock);
            // Shows the element that newRow computes from the price with the same number.
            w.string("?LOC:PRECIOIVA" + i, taxBlock).picture("@n14.2b").use(withTax[n]);
        }

        const int stockGroup = w.group("?Stock", "Existencias:");
        // Stock and location arrays are parallel: position 0 is the first warehouse in both, and
        // also in stores and storePrompts.
        const int stockFields[] = {F::EXISTENCIA, F::EXISTENCIA2, F::EXISTENCIA3, F::EXISTENCIA4, F::EXISTENCIA5};
        const int places[] = {F::UBICACION1, F::UBICACION2, F::UBICACION3, F::UBICACION4, F::UBICACION5};
        for (int n = 0; n < 5; ++n) {
            const std::string i = std::to_string(n + 1);
            storePrompts.push_back(w.prompt("?LOC:DESALM" + i, "Almacén " + i + ":", stockGroup));
            quantities.push_back(
                w.string("?INV:EXISTENCIA" + i, stockGroup).picture("@n-16.3").use(showField(INV, stockFields[n])));
            w.string("?INV:UBICACION" + i, stockGroup).picture("@s15").use(showField(INV, places[n]));
        }
        w.prompt("?Prompt:EXISTENCIAS", "Total existencias:", stockGroup);
        // The total goes in last, after the five warehouses, so that Init gives it the same
        // quantity picture.
        quantities.push_back(w.string("?LOC:EXISTENCIAS", stockGroup).picture("@n-16.3").use(stock));

        find = w.button("?Buscar", "B&uscar y Ordenar").tip("Permite buscar y ordenar la lista de productos.");
        searchGroup = w.group("?SearchGroup", "");
        std::vector<std::pair<const char*, const char*>> modes;
        // The letter becomes the value of the radio button and the caption its text, in the order
        // of the table; openSearch puts the focus on the first.
        for (const Mode& m : BrowseModes) modes.emplace_back(m.caption, m.letter);
        radios = SearchModes(searchGroup, " Buscar y ordenar por", modes);
        search = SearchBox(searchGroup, "Indique el valor a buscar.");
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

}  // namespace

void Inventario_Fac_BrwA() {
    // Tested before any file is opened, so a refusal leaves nothing to close.
    if (departmentsMissing()) return;
    core::info::FilesOpen files{{}, {&core::ALMACEN, &core::DEPARTML, &core::PARAMEML, &core::INVENTML}};
    ProductBrowser w;
    w.Run();
}

}  // namespace clinora::queries
