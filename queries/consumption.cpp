// The document lines charged to one cost centre, valued at average cost, by
// date or by product; and the pick list of the cost centres.
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "queries/globals.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

namespace clinora::queries {

namespace {

using core::CPD;
using core::DET;
using core::INV;

// Shows the DET lines of the cost centre held in LGLO().CENTROCOSTO. FetchJoins looks up a row's
// document and product and leaves the results in kind, product and value, which the column lambdas
// read back. The centre changes through pick(): it runs the selector, which answers in the same
// global, and then reloads the list.
class Consumption : public QueryWindow {
public:
    std::string kind, product;
    rt::Decimal value;
    int find = 0, byDate = 0, byProduct = 0;
    // Its initialiser runs declare(), so its place matters. It must follow find, byDate and
    // byProduct, whose "= 0" would otherwise wipe the ids declare() stores, and precede brw, which
    // is built from this id.
    int list;  // declares the window
    ui::BrowseClass brw;

    Consumption() : QueryWindow("ConsultaConsumosCC_Br"), list(declare()), brw(*this, list, core::DETMOVML.access()) {
        using D = core::DETMOVML_Record::F;
        brw.AddField(DET, D::FECEMIS, "Fecha", "@d06")
            .AddColumn("Tipo", "@s14", [this] { return kind; })
            .AddColumn("Producto", "@s39", [this] { return product; })
            .AddField(DET, D::CANTIDAD, "Cantidad", "@n-14.3")
            .AddColumn("Total", "@n18.2", [this] { return value.toString(); })
            .AddHidden(DET, D::CONTROL)
            .AddHidden(DET, D::FECHORA);
        // The tab's id ties an order to it: KEYDET10 goes with "Por Fecha" and KEYDET11 with "Por
        // Producto".
        const int o1 = brw.AddSortOrder(DET.KEYDET10, byDate), o2 = brw.AddSortOrder(DET.KEYDET11, byProduct);
        for (int o : {o1, o2}) {
            brw.AddRange(o, [] { return LGLO().CENTROCOSTO; });
            // Keeps the list empty until a centre is chosen; a blank range value alone could match
            // lines that carry no centre.
            brw.AddOrderFilter(o, [] { return !rt::blank(LGLO().CENTROCOSTO); });
            brw.AddLocator(o, ui::LocatorKind::Step);
        }
        brw.FetchJoins = [this] {
            CPD.clear();
            CPD.CONTROL = DET.CONTROL.get();
            const bool found = core::CPDOCUML.file().get(CPD.KEYCPD01) == 0;
            // A type outside the table shows no kind rather than the last row's.
            kind = found ? documentKind() : "";
            // Cleared first so that a failed lookup cannot leave the previous row's product in the
            // buffer.
            INV.clear();
            INV.CODPRO = DET.CODPRO.get();
            product =
                core::INVENTML.file().get(INV.KEYINV01) == 0 ? std::string(rt::utf8Left(INV.DESCRIP1.get(), 39)) : "";
            // The product is rounded, not the unit cost: 3 x 1.234 = 3.702 shows 3.70, while
            // rounding the cost first would give 3.69.
            value = (DET.CANTIDAD.get() * DET.COSTOPRO.get()).round(2);
        };
    }

    int Init() override {
        // The global outlives the window, so the last query's centre is dropped before the base
        // class first loads the list.
        LGLO().CENTROCOSTO.clear();
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        const std::string qty = core::info::quantityPicture();
        // Replaces the list's format because the quantity picture is known at run time. The five
        // columns must stay in the order the constructor added them; the hidden fields have no
        // entry here.
        window.ref(list).picture("52C|_~Fecha~@d06@64L(2)|_~Tipo~@s14@160L(2)|_~Producto~@s39@60R(2)|_~Cantidad~C(0)" +
                                 qty + "@72R(2)|_~Total~C(0)@n18.2@");
        window.alert(ui::key::F2);
        return rc;
    }

    int TakeAccepted() override {
        if (Field() == find) return pick(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F2) return pick(), ui::level::Notify;
        return QueryWindow::TakeAlertKey();
    }

private:
    // SelecCC() blanks the centre when it opens and fills it on a completed selection, so
    // cancelling leaves no centre and an empty list, not the former one.
    void pick() {
        LGLO().CENTROCOSTO.clear();
        Update();
        ui::GlobalRequest = ui::SelectRecord;
        SelecCC();
        // The range lambdas read the global when the list loads, so the new centre shows no rows
        // until this reload.
        brw.ResetFromTop();
        Reset(true);
        Select(list);
    }

    // Called while the members are still being initialised: brw does not exist yet and must not be
    // used here.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Movimiento centro de costo";
        w.prompt("?Prompt:CENTROCOSTO", "Centro de costo:");
        w.string("?GLO:CENTROCOSTO").picture("@s60").use(LGLO().CENTROCOSTO, 60);
        const int sheet = w.sheet("?CurrentTab");
        byDate = w.tab("?Tab:1", "  &1) Por Fecha  ", sheet);
        byProduct = w.tab("?Tab:2", "  &2) Por Producto  ", sheet);
        const int l = w.list("?Browse:1").tip("Browsing the DetMovML file");
        find = w.button("?BuscarCC", "&Buscar C.C");
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

// Offers the cost centres by name and hands the choice back in LGLO().CENTROCOSTO, which stays
// blank unless the window ends with RequestCompleted.
class CostCentres : public QueryWindow {
public:
    std::string locatorText;
    int entry = 0;
    // Must come after entry, whose id declare() sets, and before brw, which needs the list's id.
    int list;  // declares the window
    ui::BrowseClass brw;

    CostCentres() : QueryWindow("SelecCC"), list(declare()), brw(*this, list, core::CENTROSCOSTOS.access()) {
        brw.AddField(core::CEN, core::CENTROSCOSTOS_Record::F::CENTROCOSTO, "Nombre", "@s60");
        const int o = brw.AddSortOrder(core::CEN.KEYCEN01);
        brw.AddLocator(o, ui::LocatorKind::Entry, entry);
        brw.SelectControl = window.find("?Select");
    }

    int Init() override {
        LGLO().CENTROCOSTO.clear();
        return QueryWindow::Init();
    }

    int Kill() override {
        // Read before the base Kill(), while CEN still holds the chosen record.
        if (Response == ui::RequestCompleted) LGLO().CENTROCOSTO = rt::clip(core::CEN.CENTROCOSTO.get());
        return QueryWindow::Kill();
    }

private:
    int declare() {
        ui::Window& w = window;
        w.props().title = "Centros de costo";
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "&1) Por centro de costo", sheet);
        w.prompt("?Prompt:CENTROCOSTO", "&Buscar:", tab);
        entry = w.entry("?CEN:CENTROCOSTO", "@s60", tab).use(locatorText, 60);
        const int l = w.list("?Browse:1").tip("Browsing the CentrosCostos file");
        w.button("?Select", "S&eleccionar").tip("Select the Record");
        CloseControl = w.button("?Close", "&Salir").tip("Close Window");
        return l;
    }
};

}  // namespace

void ConsultaConsumosCC_Br() {
    core::info::FilesOpen files{{&core::CPDOCUML, &core::PARAMEML},
                                {&core::CENTROSCOSTOS, &core::DETMOVML, &core::INVENTML}};
    // Declared after files, so it is destroyed first and its browse never outlives the open
    // tables.
    Consumption w;
    w.Run();
}

void SelecCC() {
    core::info::FilesOpen files{{}, {&core::CENTROSCOSTOS}};
    CostCentres w;
    w.Run();
}

}  // namespace clinora::queries
