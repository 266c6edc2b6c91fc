// The services with the data of the highlighted one and its sales of the
// processing month, and its statistics and movements a button away.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/popup.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

namespace clinora::queries {

namespace {

using core::CPD;
using core::DET;
using core::GLO;
using core::INV;
using F = core::INVENTML_Record::F;

// Shows a list of services beside a sheet with the highlighted one's data and its sales. A new row
// goes through copyRow, which fills loc and resets the sales list, whose range is loc.code. Each
// sales row joins its document for the invoice number and the discount, from which the net price
// is worked out. Statistics and movements are reached from buttons or the popup, and both start
// from selectedCode().
class Services : public QueryWindow {
public:
    // Copies of the highlighted service, so the data tab does not depend on what later happens to
    // the INV buffer. code is also the range of the sales list.
    struct Shown {
        std::string code, descrip1, descrip2, descrip3;
        rt::Decimal cost, costPercent, price, margin, tax;
    } loc;
    // Values of the sales row in hand: OnQueueRecord sets them and the two computed columns turn
    // them into text.
    rt::Decimal netPrice, quantity;
    int sheet = 0, dataTab = 0, salesTab = 0, dataGroup = 0, salesList = 0, statistics = 0, movements = 0;
    // Its initialiser, declare(), sets salesList and the other numbers, so they must come before
    // it and both browses after it.
    int servicesList;  // declares the window
    ui::BrowseClass services, sales;
    ui::BrowsePopup popup{services};

    Services()
        : QueryWindow("ConsultaServicios"),
          servicesList(declare()),
          services(*this, servicesList, core::INVENTML.access()),
          sales(*this, salesList, core::DETMOVML.access()) {
        services.AddField(INV, F::CODPRO, "Código", "@s15").AddField(INV, F::DESCRIP1, "Descripción", "@s40");
        const int o = services.AddSortOrder(INV.KEYINV04);
        // A constant range: the list stays within the records whose first field in this key is 1.
        services.AddRange(o, "1");
        services.ReadWholeRecord = true;
        services.OnNewRow = [this] { copyRow(); };

        using D = core::DETMOVML_Record::F;
        sales.AddField(DET, D::CODIGO, "Cliente", "@s15")
            .AddField(CPD, core::CPDOCUML_Record::F::NUMREF, "Factura", "@s10")
            .AddColumn("Cantidad", "@n-14.3", [this] { return quantity.toString(); })
            .AddColumn("Precio Neto", "@n-16.2", [this] { return netPrice.toString(); });
        const int so = sales.AddSortOrder(DET.KEYDET08);
        // Read again at each reset, so loc.code must be set before sales.ResetFromTop() is called.
        sales.AddRange(so, [this] { return loc.code; });
        sales.AddLocator(so, ui::LocatorKind::Step);
        // The text repeats the condition of the lambda; a change to one needs the same change in
        // the other. Both dates of the period are included.
        sales.AddOrderFilter(
            so,
            [] {
                const std::string t(rt::clip(DET.TIPTRAN.get()));
                return (t == "FAC" || t == "DEVxFAC") && DET.TIPREG == 1 && DET.FECEMIS >= GLO.FECPRODES &&
                       DET.FECEMIS <= GLO.FECPROHAS;
            },
            "((DET:TIPTRAN = 'FAC' or DET:TIPTRAN = 'DEVxFAC') and DET:TIPREG = 1 and (DET:FECEMIS >= glo:fecprodes "
            "and DET:FECEMIS <= glo:fecprohas))");
        // Finds the document of the line by CONTROL. When there is none, the buffer is cleared
        // again, so the row does not take the number and discount of another document.
        sales.FetchJoins = [] {
            CPD.clear();
            CPD.CONTROL = DET.CONTROL.get();
            if (core::CPDOCUML.file().get(CPD.KEYCPD01) != 0) CPD.clear();
        };
        // Needs the document that FetchJoins has put in CPD. A unit price of 200 with a discount
        // of 10 gives 200 - 10 * 200 / 100 = 180. On a return it becomes -180, and a quantity of 3
        // becomes -3.
        sales.OnQueueRecord = [this] {
            const rt::Decimal unit = DET.PRECOSUNI.get();
            netPrice = (unit - CPD.PORDES.get() * unit / rt::Decimal(100)).round(2);
            quantity = DET.CANTIDAD.get();
            if (returned()) {
                netPrice = -netPrice;
                quantity = -quantity;
            }
        };
        // Goes by the document type, so a return is coloured even when its price is zero.
        sales.StyleRow = [] {
            ui::RowStyle s;
            if (returned()) s.fontColor = 0x0000FF;
            return s;
        };
        // The same two actions as the buttons, so both ways behave alike.
        popup.AddItem("&Estadisticas", [this] { statisticsAction(); });
        popup.AddItem("&Movimiento", [this] { movementsAction(); });
    }

    int Init() override {
        GLO.SELINFO = "C";
        GLO.TIPREG = 1;
        GLO.CAMPOINFO = "";
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Set only once the base Init has succeeded. The alias is not tied to this window, which
        // is why Kill has to remove it.
        ui::setKeyAlias(ui::key::F1, ui::key::F12);
        window.alert(ui::key::F12);
        return rc;
    }

    int Kill() override {
        ui::clearKeyAliases();
        return QueryWindow::Kill();
    }

    int TakeAccepted() override {
        if (Field() == statistics) return statisticsAction(), ui::level::Notify;
        if (Field() == movements) return movementsAction(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    int TakeSelected() override {
        // Disabled whenever the list gets the focus, so the keys that move on from the list pass
        // over the data group.
        if (Field() == servicesList) window.disable(dataGroup);
        return QueryWindow::TakeSelected();
    }

    int TakeNewSelection() override {
        int rc = QueryWindow::TakeNewSelection();
        // Opening the sales tab takes the code from the buffer again and rereads the sales, after
        // the base class has handled the change of tab.
        if (Field() == sheet && window.control(sheet).selected == salesTab) {
            loc.code = INV.CODPRO.get();
            sales.ResetFromTop();
        }
        return rc;
    }

    int TakeAlertKey() override {
        // Takes F12 here, and does nothing more, so it does not reach the base class.
        if (KeyCode() == ui::key::F12) return ui::level::Notify;
        return QueryWindow::TakeAlertKey();
    }

private:
    // Looks at the DET buffer, so it answers for the line loaded at that moment; call it only from
    // the callbacks of the sales browse.
    static bool returned() { return rt::clip(DET.TIPTRAN.get()) == "DEVxFAC"; }

    void copyRow() {
        loc.code = INV.CODPRO.get();
        loc.descrip1 = INV.DESCRIP1.get();
        loc.descrip2 = INV.DESCRIP2.get();
        loc.descrip3 = INV.DESCRIP3.get();
        loc.cost = INV.COSTOPRO.get();
        loc.costPercent = INV.COSTOPOR.get();
        loc.price = INV.PRECIO1.get();
        loc.margin = INV.UTILPRECIO1.get();
        loc.tax = INV.IMPPOR.get();
        // Stays last: the sales range reads the code copied above.
        sales.ResetFromTop();
    }

    // Update brings the highlighted row into the buffer first. With no rows it returns an empty
    // string instead of whatever code INV still holds.
    std::string selectedCode() {
        Update();
        return services.Records() == 0 ? std::string() : std::string(rt::clip(INV.CODPRO.get()));
    }

    void statisticsAction() {
        // On a false result the focus goes back to the list and nothing is refreshed.
        if (!openProductStatistics(selectedCode(), false)) return Select(servicesList);
        services.Refresh();
    }

    void movementsAction() {
        const std::string code = selectedCode();
        if (code.empty()) return Select(servicesList);
        // The movements window takes its product from this global, so it must be set before the
        // call. An empty list never gets this far, and the earlier code stays in place.
        GLO.CODPRO = code;
        ConsultaMovProHis();
        services.Refresh();
    }

    int declare() {
        ui::Window& w = window;
        w.props().title = "Consulta servicio";
        const int list = w.list("?Browse:1").tip("Lista de registros");
        sheet = w.sheet("?CurrentTab");
        dataTab = w.tab("?Tab:1", "&Datos de Servicio", sheet);
        salesTab = w.tab("?Tab:2", "&Ventas", sheet);
        dataGroup = w.group("?DataGroup", "", dataTab);
        // Serves percentages as well as amounts. Adding 5 skips "?LOC:", so "?LOC:PRECIO1" gets
        // the prompt "?Prompt:PRECIO1".
        auto money = [&](const char* name, const char* prompt, rt::Decimal& v) {
            w.prompt(std::string("?Prompt:") + (name + 5), prompt, dataGroup);
            w.entry(name, "@n-16.2", dataGroup).use(v).readOnly();
        };
        w.prompt("?Prompt:CODPRO", "Código:", dataGroup);
        w.entry("?LOC:CODPRO", "@s15", dataGroup).use(loc.code, 15).readOnly();
        w.prompt("?Prompt:DESCRIP1", "Descripción:", dataGroup);
        w.entry("?LOC:DESCRIP1", "@s40", dataGroup).use(loc.descrip1, 40).readOnly();
        w.entry("?LOC:DESCRIP2", "@s40", dataGroup).use(loc.descrip2, 40).readOnly();
        w.entry("?LOC:DESCRIP3", "@s40", dataGroup).use(loc.descrip3, 40).readOnly();
        money("?LOC:COSTOPRO", "Costo en monto:", loc.cost);
        money("?LOC:COSTOPOR", "Costo en %:", loc.costPercent);
        money("?LOC:PRECIO1", "Precio:", loc.price);
        money("?LOC:UTILPRECIO1", "% Utilidad :", loc.margin);
        // The name of the tax stands as the label of the rate beside it and comes from the
        // configuration in GLO instead of a fixed text.
        w.string("?GLO:IDIMPUESTO", dataGroup).use(core::info::showText([] { return GLO.IDIMPUESTO.str(); }));
        w.entry("?LOC:IMPPOR", "@n6.2", dataGroup).use(loc.tax).readOnly();
        salesList = w.list("?Browse:2", salesTab).tip("Lista de registros");
        statistics = w.button("?Estadisticas", "&Estadisticas").tip("Muestra las Estadisticas del servicio.");
        movements = w.button("?Movimientos", "&Movimientos").tip("Muestra los Movimientos Históricos del Servicio.");
        CloseControl = w.button("?Close", "&Salir");
        return list;
    }
};

}  // namespace

void ConsultaServicios() {
    // Built before the window and destroyed after it, so it outlasts both browses.
    core::info::FilesOpen files{{}, {&core::DETMOVML, &core::CPDOCUML, &core::INVENTML, &core::HISPRO}};
    Services w;
    w.Run();
}

}  // namespace clinora::queries
