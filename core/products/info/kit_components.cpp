// The components of a kit, each at its quantity, and the kit's costs and
// prices added up over all of them.
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::core {

namespace {

// Lists the PROPRO lines of the kit held in INV. For each row the browse calls rowValues, which
// fills the members that the columns and totals then read; Kill hands the sums to the globals.
class KitComponents : public ui::BrowseWindow {
public:
    // One row: the component's amounts times its quantity.
    std::string description;
    // Scratch values of the row being fetched, overwritten by the next one. Nothing outside the
    // row callbacks should rely on them.
    rt::Decimal costAct, costPro, costAnt, price[3];
    // The kit's totals, kept in the globals when the window closes.
    rt::Decimal totCostAct, totCostPro, totCostAnt, totPrice[3];
    // list must stay ahead of brw, which is built on the control that declare() returns, and after
    // the totals, whose references declare() hands to the window.
    int list;
    ui::BrowseClass brw;

    explicit KitComponents(const std::string& procedure)
        : BrowseWindow(procedure), list(declare()), brw(*this, list, PROPRO.access()) {
        using R = PROPRO_Record::F;
        brw.AddColumn("", "@n3", [] { return std::string(); });
        brw.AddField(RPP, R::CODPROPRO, "Código", "@s15");
        brw.AddColumn("Descripción", "@s40", [this] { return description; });
        brw.AddField(RPP, R::CANTIDAD, "Cantidad", "@n-12.3");
        brw.AddColumn("", "@n3b", [] { return std::string("0"); });
        brw.AddColumn("loc : costo", "@n-23.2", [this] { return price[0].toString(); });
        brw.AddColumn("loc : p 1", "@n-23.2", [this] { return price[1].toString(); });
        brw.AddColumn("loc : p 2", "@n-23.2", [this] { return price[2].toString(); });
        brw.AddColumn("loc : costopro", "@n-23.2", [this] { return costPro.toString(); });
        brw.AddColumn("loc : costoant", "@n-23.2", [this] { return costAnt.toString(); });
        brw.AddColumn("loc : costoact", "@n-10.2", [this] { return costAct.toString(); });
        const int order = brw.AddSortOrder(RPP.KEYRPP01);
        // Limits the rows to the product code in INV, which must therefore stay on the kit while
        // the window is open.
        brw.AddRange(order, [] { return INV.CODPRO.get(); });
        brw.AddLocator(order, ui::LocatorKind::Step);
        // Has to run before a row's columns and totals are read, since they only return what
        // rowValues stored.
        brw.FetchJoins = [this] { rowValues(); };
        SortSettings = products::sortSettings();
        // Types other than 0 and 1 keep the default style, without an icon.
        brw.StyleRow = [] {
            ui::RowStyle s;
            if (RPP.TIPINV == 0)
                s.icon = "~..\\imagenes\\producto.ico";
            else if (RPP.TIPINV == 1)
                s.icon = "~..\\imagenes\\servicio.ico";
            return s;
        };
        // The sums add amounts already rounded per row, so a total agrees with the figures listed
        // above it.
        brw.AddTotal(ui::TotalKind::Sum, totCostPro, [this] { return costPro; });
        brw.AddTotal(ui::TotalKind::Sum, totCostAnt, [this] { return costAnt; });
        brw.AddTotal(ui::TotalKind::Sum, totCostAct, [this] { return costAct; });
        for (int n = 0; n < 3; ++n) brw.AddTotal(ui::TotalKind::Sum, totPrice[n], [this, n] { return price[n]; });
    }

    int Init() override {
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // The information window's key aliases do not hold here: Esc closes.
        ui::clearKeyAliases();
        // Sets the whole list format again because the quantity picture is known only at run time.
        // The segments must follow the order and number of the columns added in the constructor: a
        // column added there needs its segment here.
        window.ref(list).picture(
            "12L(2)|FJ@n3@85L(2)|_F~Código~C@s15@188L(2)|_F~Descripción~@s40@106R(2)|_F~Cantidad~C(0)" +
            info::quantityPicture() +
            "@12L(2)|@n3b@92D(2)|~loc : costo~L@n-23.2@92D(2)|~loc : p 1~L@n-23.2@92D(2)|~loc : p 2~L@n-23.2@"
            "92D(2)|~loc : costopro~L@n-23.2@92D(2)|~loc : costoant~L@n-23.2@40D(2)|~loc : costoact~L@n-10.2@");
        return rc;
    }

    int Kill() override {
        // The totals go out while the window is closing, so the caller can read them as soon as
        // Run returns. They overwrite the globals even when the kit has no components.
        GLO.COSTOPRO = totCostPro;
        GLO.COSTOACT = totCostAct;
        GLO.COSTOANT = totCostAnt;
        GLO.P1 = totPrice[0];
        GLO.P2 = totPrice[1];
        GLO.P3 = totPrice[2];
        ui::clearKeyAliases();
        return BrowseWindow::Kill();
    }

private:
    int declare() {
        ui::Window& w = window;
        w.props().title = "Componentes";
        int sheet = w.sheet("?CurrentTab");
        int tab = w.tab("?Tab:1", "Tab 1", sheet);
        int l = w.list("?Browse:1", tab);
        int costs = w.group("?Costos", "Costos");
        // name + 5 skips "?GLO:", so "?GLO:COSTOANT" gets the prompt "?Prompt:COSTOANT"; names
        // passed here need that prefix. The value is captured by reference and must be a member,
        // not a local. Despite their names, these controls show the window's own totals, and the
        // globals change only in Kill.
        auto total = [&](const char* name, const char* prompt, rt::Decimal& value, int parent) {
            w.prompt(std::string("?Prompt:") + (name + 5), prompt, parent);
            w.string(name, parent).picture("@n17.2").use(info::showText([&value] { return value.toString(); }));
        };
        total("?GLO:COSTOANT", "Anterio:", totCostAnt, costs);
        total("?GLO:COSTOPRO", "Promedio:", totCostPro, costs);
        total("?GLO:COSTOACT", "Actual:", totCostAct, costs);
        int prices = w.group("?Precios", "Precios");
        w.string("?GLO:TITPRECIO1", prices).use(info::showText([] { return GLO.TITPRECIO1.str(); }));
        w.string("?GLO:P1", prices).picture("@n17.2").use(info::showText([this] { return totPrice[0].toString(); }));
        w.string("?GLO:TITPRECIO2", prices).use(info::showText([] { return GLO.TITPRECIO2.str(); }));
        w.string("?GLO:P2", prices).picture("@n17.2").use(info::showText([this] { return totPrice[1].toString(); }));
        w.string("?GLO:TITPRECIO3", prices).use(info::showText([] { return GLO.TITPRECIO3.str(); }));
        w.string("?GLO:P3", prices).picture("@n17.2").use(info::showText([this] { return totPrice[2].toString(); }));
        // The button exists but cannot be seen or pressed, and it is not tied to the browse, so
        // components cannot be added here.
        w.button("?Insert", "&Agregar").hidden().disabled();
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }

    // The component read through the alias, so the kit stays in INV:.
    void rowValues() {
        // Only the component's code is set before the keyed read, so nothing of the previous row
        // remains in the alias buffer.
        AIN.clear();
        AIN.CODPRO = RPP.CODPROPRO.get();
        const rt::Decimal qty = RPP.CANTIDAD.get();
        // Each amount is multiplied first and then rounded to two decimals: 1.333 at quantity 3
        // gives 3.999, kept as 4.00.
        auto times = [&qty](const rt::Decimal& amount) { return (amount * qty).round(2); };
        // A component that cannot be read keeps its row, with a fixed description and zero
        // amounts. The zeros matter: without them the row would show the previous component's
        // amounts and add them to the totals again.
        if (INVALIAS.file().get(AIN.KEYINV01) != 0) {
            description = "Producto Desconocido";
            costAct = costPro = costAnt = price[0] = price[1] = price[2] = rt::Decimal();
            return;
        }
        description = AIN.DESCRIP1.get();
        costAct = times(AIN.COSTOACT.get());
        costPro = times(AIN.COSTOPRO.get());
        costAnt = times(AIN.COSTOANT.get());
        price[0] = times(AIN.PRECIO1.get());
        price[1] = times(AIN.PRECIO2.get());
        price[2] = times(AIN.PRECIO3.get());
    }
};

}  // namespace

void KitComponentsUnder(const std::string& procedure) {
    // Declared before the window, so the files are open before it is built and close after it is
    // gone. rowValues reads through INVALIAS, and quantityPicture uses PARAMEML.
    info::FilesOpen files{{&INVALIAS, &INVENTML, &PARAMEML}};
    KitComponents w(procedure);
    w.Run();
}

void ConsultaInfoProPro() { KitComponentsUnder("ConsultaInfoProPro"); }

}  // namespace clinora::core
