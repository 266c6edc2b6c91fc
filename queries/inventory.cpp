// The products (not services) with the highlighted one's data, stock per
// warehouse, serial numbers per warehouse and components; the sheet,
// statistics and movement histories a button away; a search by code,
// description, department or reference.
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/products/support.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/popup.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

#include <array>
#include <memory>

namespace clinora::queries {

namespace {

using core::DEP;
using core::GLO;
using core::INV;
using F = core::INVENTML_Record::F;
using core::info::showField;
using core::info::showText;

// The search modes: the field matched and the key it lists by.
struct SearchMode {
    // The value its radio button stores in GLO.SELINFO; applySearch() compares the two to find the
    // mode.
    const char* letter;
    // The INV field whose text is tested against the typed pattern.
    int field;
};
// The position is shared with keys and orders in Inventory: entry 0, "C", goes with KEYINV01, and
// entry 3, "R", with KEYINV05. A new mode needs a place in those arrays, in the loops that count
// to 4 and among the radios.
constexpr SearchMode Modes[] = {{"C", F::CODPRO}, {"N", F::DESCRIP1}, {"D", F::CODIGO}, {"R", F::CODREF}};

// Shows the product list with tabs that follow the highlighted row. newRow() copies the row's code
// into current, which is the range of the five serial lists and of the components. Statistics and
// histories start from selectedCode(), and the search replaces the list's pattern and order
// through applySearch().
class Inventory : public QueryWindow {
public:
    // One warehouse: the code and name Init() fills in, and the number of serials its own browse
    // counts.
    struct Store {
        std::string code, name;
        rt::Decimal serials;
    };
    // Controls and browse totals bind to these elements, so they must keep their addresses; a
    // fixed array does.
    std::array<Store, 5> stores;
    std::string kind, exempt, current, locatorText;
    rt::Decimal totalStock;
    int sheet = 0, locator = 0, consult = 0, stats1 = 0, stats2 = 0, moveNow = 0, moveAll = 0, moveDates = 0, find = 0,
        search = 0, componentsList = 0;
    std::vector<int> quantities, serialLists, radios, priceTitles;
    // Initialised by declare(), which pushes ids into the vectors above and binds the strings.
    // Those members must be declared first: a vector placed below would be used before it is
    // constructed.
    int productList;  // declares the window
    ui::BrowseClass products;
    // Held by pointer so that a browse keeps its address while the vector grows.
    std::vector<std::unique_ptr<ui::BrowseClass>> serials;
    ui::BrowseClass components;
    ui::BrowsePopup popup{products};
    // Index i is the order for Modes[i], filled in the constructor body.
    std::array<int, 4> orders{};

    Inventory()
        : QueryWindow("ConsultaInventario"),
          productList(declare()),
          products(*this, productList, core::INVENTML.access()),
          components(*this, componentsList, core::PROPRO.access()) {
        products.AddField(INV, F::CODIGO, "Dep.", "@s4")
            .AddField(INV, F::CODPRO, "Código", "@s15")
            .AddField(INV, F::DESCRIP1, "Descripción", "@s40")
            .AddField(INV, F::CODREF, "Referencia", "@s25");
        const int keys[] = {INV.KEYINV01, INV.KEYINV02, INV.KEYINV03, INV.KEYINV05};
        for (int i = 0; i < 4; ++i) {
            orders[i] = products.AddSortOrder(keys[i]);
            // The filter belongs to an order, so it is set on all four; an order without it would
            // also list records with another TIPINV.
            products.AddOrderFilter(
                orders[i], [] { return INV.TIPINV == 0; }, "INV:TIPINV = LOC:TIPOINV");
        }
        // The code entry works as a locator in the code order alone; the other three orders get
        // none.
        products.AddLocator(orders[0], ui::LocatorKind::Entry, locator);
        // The tabs show costs, prices, stock and locations, which are not columns of the list.
        products.ReadWholeRecord = true;
        products.ChangeControl = consult;
        products.UpdateProcedure = [] {
            // The consultation is run in place of an edit, and its global response is returned as
            // the result of the change.
            ConsultaProducto();
            ui::clearKeyAliases();
            return int(ui::GlobalResponse);
        };
        products.OnNewRow = [this] { newRow(); };

        using S = core::SERIALES_Record::F;
        // Builds one browse per warehouse, in step with stores and serialLists: n = 0 takes code
        // "01" and n = 4 takes "05".
        for (int n = 0; n < 5; ++n) {
            auto b = std::make_unique<ui::BrowseClass>(*this, serialLists[n], core::SERIALES.access());
            b->AddField(core::SER, S::SERIAL, "Serial", "@s30");
            const int o = b->AddSortOrder(core::SER.KEYSER03);
            // The product range is a lambda because it changes with the highlighted row, while the
            // warehouse code below is fixed for the life of the browse.
            b->AddRange(o, [this] { return current; });
            const std::string code = "0" + std::to_string(n + 1);
            b->AddRange(o, code);
            b->AddLocator(o, ui::LocatorKind::Step);
            // The count goes straight into the member the label under the list displays.
            b->AddTotal(ui::TotalKind::Count, stores[n].serials);
            serials.push_back(std::move(b));
        }
        using P = core::PROPRO_Record::F;
        components.AddField(core::RPP, P::CODPROPRO, "Código", "@s15")
            .AddField(core::RPP, P::CANTIDAD, "Cantidad", "@n-14.3");
        const int co = components.AddSortOrder(core::RPP.KEYRPP01);
        components.AddRange(co, [this] { return current; });
        components.AddLocator(co, ui::LocatorKind::Step);

        // Its own three items only: "&Consultar" already stands for the list's change.
        popup.ListActions = false;
        // Posts the button's own event, so the menu and the button follow the same path through
        // ChangeControl.
        popup.AddItem("&Consultar", [this] { window.post(ui::event::Accepted, consult); });
        popup.AddItem("&Estadisticas", [this] { statistics(); });
        popup.AddItem("&Movimiento", [this] { history(ConsultaMovProHis); });
    }

    int Init() override {
        // Set before the base Init() because the radios and the search box use these globals: the
        // search starts by code with no text.
        GLO.SELINFO = "C";
        GLO.TIPREG = 0;
        GLO.CAMPOINFO = "";
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        setProcessingMonth();
        // The names are looked up once per opening. The labels are already bound to these members,
        // so the Reset(true) at the end is enough to show them.
        for (int n = 0; n < 5; ++n) {
            stores[n].code = "0" + std::to_string(n + 1);
            stores[n].name = warehouseName(stores[n].code);
        }
        const std::string qty = core::info::quantityPicture();
        // Covers six boxes, the five stocks and their total, so they show the same picture.
        for (int c : quantities) window.ref(c).picture(qty);
        window.ref(componentsList).picture("60L(2)|_~Código~@s15@56R(2)|_~Cantidad~C(0)" + qty + "@12R(2)|_@n3b@");
        // A blank title leaves the default label, such as "Precio 1:", set in declare().
        const std::string titles[] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
        for (int n = 0; n < 3; ++n)
            if (!rt::clip(titles[n]).empty()) window.setText(priceTitles[n], std::string(rt::clip(titles[n])) + ":");
        // Exactly one of the two statistics buttons is shown. They share a caption but lead to
        // different methods in TakeAccepted().
        const bool newStatistics = core::DCT.APLICAESTADPROD == 1;
        window.setVisible(stats2, newStatistics);
        window.setVisible(stats1, !newStatistics);
        Reset(true);
        return rc;
    }

    int Kill() override {
        ui::clearKeyAliases();
        return QueryWindow::Kill();
    }

    // The total is worked out after the base class has dealt with the event, so it comes from the
    // INV record that event left in the buffer. It is not a stored field and would otherwise lag
    // behind the row.
    int TakeEvent() override {
        int rc = QueryWindow::TakeEvent();
        totalStock = core::products::stockTotal(INV, 5, 3);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == stats1) return statistics(), ui::level::Notify;
        if (f == stats2) return newStatisticsAction(), ui::level::Notify;
        if (f == moveNow) return history(ConsultaMovProHis), ui::level::Notify;
        if (f == moveAll) return history(ConsultaMovProHisTodos), ui::level::Notify;
        if (f == moveDates) return history(ConsultaMovProHisFechas), ui::level::Notify;
        if (f == find) return openSearch(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        // The shared search handler goes first; a true result means it has used the key, so
        // nothing below may act on it again.
        if (TakeSearchKey(
                f, k, search, productList, [this] { applySearch(); }, [this] { openSearch(); }))
            return ui::level::Notify;
        // From a serials list, an alerted key returns to the products, except ENTER and the left
        // and right arrows, which go on to the base class.
        for (int l : serialLists)
            if (f == l && k != ui::key::ENTER && k != ui::key::LEFT && k != ui::key::RIGHT) {
                Select(productList);
                return ui::level::Notify;
            }
        return QueryWindow::TakeAlertKey();
    }

private:
    void newRow() {
        // Has to come before the reloads below, since the ranges of the serials and components
        // read it.
        current = INV.CODPRO.get();
        // Zero means national; any other value shows as imported.
        kind = INV.TIPPRO == 0 ? "Nacional" : "Importado";
        exempt = INV.EXENTO == 1 ? "Exento" : "";
        DEP.clear();
        DEP.CODIGO = INV.CODIGO.get();
        // A product whose department is not found shows a blank name, not the one of the previous
        // product.
        if (core::DEPARTML.file().get(DEP.KEYDEP01) != 0) DEP.clear();
        for (auto& s : serials) s->ResetFromTop();
        components.ResetFromTop();
    }

    // Returns an empty string when the list has no rows. The row count is tested because current
    // may still hold the last product shown before a search that matched nothing.
    std::string selectedCode() {
        Update();
        return products.Records() == 0 ? std::string() : current;
    }

    void statistics() {
        // A false result sends focus back to the list; otherwise the list is refreshed after the
        // window closes.
        if (!openProductStatistics(selectedCode(), true)) return Select(productList);
        products.Refresh();
    }

    void newStatisticsAction() {
        const std::string code = selectedCode();
        // With no product selected it just returns and leaves the focus where it is, unlike
        // history().
        if (code.empty()) return;
        GLO.CODPRO = code;
        ESTADISTICAS_NEW();
        products.Refresh();
    }

    // Shared by three buttons and a menu item, which differ in the window function they pass. That
    // function takes no arguments, so the product travels in GLO.CODPRO, which must be set before
    // the call.
    void history(void (*window)()) {
        const std::string code = selectedCode();
        if (code.empty()) return Select(productList);
        GLO.CODPRO = code;
        window();
        products.Refresh();
    }

    // Readies the search controls without changing the list: the pattern in force stays until
    // applySearch() runs.
    void openSearch() {
        GLO.CAMPOINFO = "";
        GLO.SELINFO = "C";
        Reset(true);
        Select(radios[0]);
    }

    // The typed text as a pattern from its start (or as typed with "*"),
    // matched without regard to case; never part of any query text.
    void applySearch() {
        // Brings the typed text into GLO.CAMPOINFO before it is read below.
        Update();
        // Three cases follow: nothing typed gives "*", which lists everything; " abc" gives
        // "abc*"; "*tor" is used as typed, so a leading asterisk finds text further inside.
        std::string typed(rt::clip(GLO.CAMPOINFO.str()));
        std::string pattern;
        if (typed.empty())
            pattern = "*";
        else if (typed.find('*') == std::string::npos)
            pattern = std::string(rt::trim(typed)) + "*";
        else
            pattern = typed;
        // Written back so the box shows the pattern in use. Searching again does not lengthen it:
        // "abc*" already has an asterisk and stays as it is.
        GLO.CAMPOINFO = pattern;
        // Stays 0, the search by code, if SELINFO holds none of the four letters.
        std::size_t mode = 0;
        for (std::size_t i = 0; i < 4; ++i)
            if (rt::clip(GLO.SELINFO.str()) == Modes[i].letter) mode = i;
        const int field = Modes[mode].field;
        // Captures field by value, because the browse calls the lambda after this method and its
        // locals are gone.
        products.SetSearch([field] { return INV.text(field); }, pattern);
        // Changing the order also brings the list up with the new pattern. If the order is the
        // same, SetOrder() is skipped and the list must be reloaded explicitly.
        if (products.Order() != orders[mode])
            products.SetOrder(orders[mode]);
        else
            products.ResetFromTop();
    }

    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    int declare() {
        // Runs before any browse exists and returns the product list's id. The ids pushed into the
        // vectors must be in warehouse or price order, since later loops reach them by index.
        ui::Window& w = window;
        w.props().title = "Consulta inventario";
        w.prompt("?Prompt:Locator", "&Buscar:");
        locator = w.entry("?INV:CODPRO:Locator", "@s15")
                      .use(locatorText, 15)
                      .tip("Indique el codigo del producto  a buscar.");
        const int list = w.list("?Browse:1").tip("Lista de registros").alert(ui::key::F2);

        sheet = w.sheet("?CurrentTab");
        const int info = w.tab("?Tab:1", "&Info", sheet), stock = w.tab("?Tab:2", "&Existencias", sheet),
                  serialTab = w.tab("?Tab:3", "Se&riales por Almacen", sheet),
                  componentTab = w.tab("?Tab:4", "Componentes", sheet);
        // Adds a read-only box bound to an INV field, with a label unless prompt is null: "UNIDAD"
        // makes "?Prompt:UNIDAD" and "?INV:UNIDAD". The three description lines share one row
        // label in this way.
        auto field = [&](const char* name, const char* prompt, const char* picture, int f, int parent) {
            if (prompt) w.prompt(std::string("?Prompt:") + name, prompt, parent);
            return w.entry(std::string("?INV:") + name, picture, parent).use(showField(INV, f)).readOnly().id();
        };
        field("CODPRO", "Producto:", "@s15", F::CODPRO, info);
        field("DESCRIP1", nullptr, "@s40", F::DESCRIP1, info);
        field("DESCRIP2", nullptr, "@s40", F::DESCRIP2, info);
        field("DESCRIP3", nullptr, "@s40", F::DESCRIP3, info);
        w.prompt("?Prompt:TIPO", "Tipo:", info);
        w.string("?LOC:TIPO", info).use(kind, 9);
        w.string("?LOC:EX", info).use(exempt, 9);
        field("UNIDAD", "Unidad:", "@s3", F::UNIDAD, info);
        field("CODREF", "Ref.:", "@s25", F::CODREF, info);
        w.prompt("?Prompt:DEPNOMBRE", "Nombre:", info);
        w.entry("?DEP:NOMBRE", "@s40", info).use(showField(DEP, core::DEPARTML_Record::F::NOMBRE)).readOnly();
        field("COSTOANT", "Costo Anterior:", "@n-16.2", F::COSTOANT, info);
        field("COSTOACT", "Costo Actual:", "@n-16.2", F::COSTOACT, info);
        field("COSTOPRO", "Costo Promedio:", "@n-16.2", F::COSTOPRO, info);
        // Parallel arrays: index n must name the same price level in both.
        const int prices[] = {F::PRECIO1, F::PRECIO2, F::PRECIO3},
                  margins[] = {F::UTILPRECIO1, F::UTILPRECIO2, F::UTILPRECIO3};
        for (int n = 0; n < 3; ++n) {
            const std::string i = std::to_string(n + 1);
            // Kept so that Init() can replace the label with the configured title.
            priceTitles.push_back(w.prompt("?GLO:TITPRECIO" + i, "Precio " + i + ":", info));
            w.entry("?INV:PRECIO" + i, "@n-16.2", info).use(showField(INV, prices[n])).readOnly();
            w.string("?Utilidad" + i, info).text("Utilidad %");
            w.entry("?INV:UTILPRECIO" + i, "@n-8.2", info).use(showField(INV, margins[n])).readOnly();
        }

        // A table: a row per warehouse, its location in a column of its own
        // under a heading, so no box stands beside the wrong warehouse.
        w.string("?Heading:Almacen", stock).text("Almacen").hint(1, 1);
        w.string("?Heading:Existencia", stock).text("Existencia").hint(3, 1);
        w.string("?Heading:Ubicacion", stock).text("Ubicación").hint(4, 1);
        // The first warehouse's field has no number, while its control is named EXISTENCIA1.
        // Position, not name, ties a field to stores[n].
        const int stockFields[] = {F::EXISTENCIA, F::EXISTENCIA2, F::EXISTENCIA3, F::EXISTENCIA4, F::EXISTENCIA5};
        const int placeFields[] = {F::UBICACION1, F::UBICACION2, F::UBICACION3, F::UBICACION4, F::UBICACION5};
        for (int n = 0; n < 5; ++n) {
            const std::string i = std::to_string(n + 1);
            // The first hint is the column and the second the row. Row 1 holds the headings, so
            // warehouses 0 to 4 take rows 2 to 6 and the total takes row 7.
            w.string("?LOC:CODALM" + i, stock).use(stores[n].code, 2).hint(1, n + 2);
            w.string("?LOC:DESALM" + i, stock).use(stores[n].name, 40).hint(2, n + 2);
            quantities.push_back(w.entry("?INV:EXISTENCIA" + i, "@n-16.3", stock)
                                     .use(showField(INV, stockFields[n]))
                                     .readOnly()
                                     .hint(3, n + 2));
            w.entry("?INV:UBICACION" + i, "@s15", stock).use(showField(INV, placeFields[n])).readOnly().hint(4, n + 2);
        }
        w.prompt("?Prompt:TOTALEXISTENCIAS", "Total:", stock).hint(2, 7);
        quantities.push_back(w.entry("?LOC:TOTALEXISTENCIAS", "@n-16.3", stock).use(totalStock).readOnly().hint(3, 7));

        // A column per warehouse: its name, its serials and their count.
        for (int n = 0; n < 5; ++n) {
            const std::string i = std::to_string(n + 1);
            // Here warehouses run across: n + 1 is the column, and rows 1 to 4 hold the name, the
            // list, the caption and the count.
            w.string("?LOC:DESALM" + i + ":Serial", serialTab).use(stores[n].name, 40).hint(n + 1, 1);
            serialLists.push_back(w.list("?Seriales:" + i, serialTab).tip("Lista de registros").hint(n + 1, 2, 40, 90));
            w.prompt("?Prompt:SUM" + i, "Total Seriales:", serialTab).hint(n + 1, 3);
            w.string("?LOC:SUM" + i, serialTab).picture("@n6b").use(stores[n].serials).hint(n + 1, 4);
        }
        componentsList = w.list("?Componentes", componentTab).tip("Lista de registros");

        const int actions = w.sheet("?ActionsSheet");
        const int options = w.tab("?Tab:Opciones", "Opciones", actions),
                  finder = w.tab("?Tab:Buscar", "Buscar", actions);
        consult = w.button("?Consulta", "&Consulta", options).tip("Consulta el producto seleccionado.");
        stats1 = w.button("?Estadisticas", "&Estadisticas", options).tip("Muestra las Estadisticas del producto");
        // Starts hidden; Init() decides which statistics button is visible.
        stats2 = w.button("?Estadisticas2", "&Estadisticas", options).hidden();
        moveNow = w.button("?MovimientosActual", "Movimientos &Actual", options);
        moveAll = w.button("?MovimientoTodos", "Movimiento &Todos", options);
        moveDates = w.button("?MovimientoFechas", "Movimiento &Fechas", options);
        find = w.button("?BuscarOrdenar", "&Buscar y Ordenar", finder).tip("Permite ordenar u buscar productos.");
        // The letters must be those of Modes, and "C" must stay first because openSearch() puts
        // the focus on radios[0].
        radios = SearchModes(finder, "Opción",
                             {{"Có&digo", "C"}, {"Descri&pción", "N"}, {"Departamen&to", "D"}, {"Re&ferencia", "R"}});
        w.prompt("?Prompt:CAMPOINFO", "&Buscar:", finder);
        search = SearchBox(finder, "Indique el valor a buscar .");
        CloseControl = w.button("?Close", "&Salir");
        return list;
    }
};

}  // namespace

void ConsultaInventario() {
    // Tested before any file is opened, so a true result ends the call with nothing to close.
    if (departmentsMissing()) return;
    core::info::FilesOpen files{{},
                                {&core::ALMACEN, &core::DEPARTML, &core::PARAMEML, &core::INVENTIM, &core::VENDEDORES,
                                 &core::HISPRO, &core::INVENTML, &core::SERIALES, &core::PROPRO}};
    Inventory w;
    w.Run();
}

}  // namespace clinora::queries
