// The document lines of one product between two dates, one tab per kind of
// movement, with the quantity and unit cost or price added up.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::core {

namespace {

// One row per tab: tiptran is the document kind a line must carry in TIPTRAN, and tipreg the value
// wanted in TIPREG. Purchases and sales share the kind "FAC" and differ just by side, 0 against 1,
// so neither value is enough alone.
struct MovementTab {
    const char* caption;
    const char* tiptran;
    int tipreg;  // -1: either side
};

// In tab order.
constexpr MovementTab Tabs[] = {
    {"&Compras", "FAC", 0},
    {"&Dev. Compras", "DEVxFAC", 0},
    {"&Ventas", "FAC", 1},
    {"D&ev. Ventas", "DEVxFAC", 1},
    {"&ODC Pendientes", "PED", -1},
    {"&N/E Ventas", "N/E", 1},
    {"&N/E Compras", "N/E", 0},
    {"Pedidos C&lientes Pendientes", "PEDxCLI", -1},
    {"Cargos", "CAR", -1},
    {"Descargos", "DES", -1},
    {"Dev.N/E Ventas", "DEVxN/E", 1},
    {"Dev.N/E Compras", "DEVxN/E", 0},
};

// The controls are declared and the browse is built on them in the constructor; Init() then reads
// the product and sets titles and pictures. Members are initialised in the order they are
// declared, so v must stay above list, whose initialiser runs declare(), and list above brw, which
// is built on it.
class Movements : public info::CalculatorList {
public:
    // A reference, not a copy: the caller's variant has to live until Run() returns.
    const InfoVariant& v;
    std::string origin;
    rt::Decimal totalUnits, totalAmount;
    // sheet and process are set inside declare() while list is being initialised. An initialiser
    // added to process would run after that and wipe the button's number.
    int sheet, list, process;
    ui::BrowseClass brw;

    explicit Movements(const InfoVariant& variant)
        : CalculatorList(variant.procedure), v(variant), list(declare()), brw(*this, list, DETMOVML.access()) {
        KeyNavigationOn = v.queries;
        if (v.queries) SharedKeys = products::kCalculatorKeys;
        using D = DETMOVML_Record::F;
        using C = CPDOCUML_Record::F;
        brw.AddField(DET, D::FECEMIS, "Fecha", "@d06");
        brw.AddField(CPD, C::NUMREF, "Nro. Doc.", "@s10");
        brw.AddField(CPD, C::NOMBRE, "Proveedor / Cliente", "@s40");
        brw.AddField(DET, D::CANTIDAD, "Cantidad", "@n-14.3");
        brw.AddField(DET, D::CANTIDADDEV, "Devuelta", "@n-14.3");
        brw.AddField(DET, D::PRECOSUNI, "Costo - Precio U.", "@n16.2");
        brw.AddColumn("Origen", "@s19", [this] { return origin; });
        brw.AddColumn("", "@n3b", [] { return std::string("0"); });
        int tab = 0;
        for (const MovementTab& t : Tabs) {
            // Tabs are numbered from 1, as in declare(): "&Compras" is "?Tab:1" and "Dev.N/E
            // Compras" is "?Tab:12". Both loops walk Tabs in the same order, so a row's sort order
            // lands on its own tab.
            const int order = brw.AddSortOrder(DET.KEYDET08, window.find("?Tab:" + std::to_string(++tab)));
            brw.AddRange(order, [this] { return v.code(); });
            // With its side known a tab reads only its own lines, and only
            // those of its dates; the filter below still holds for the others.
            if (t.tipreg >= 0) {
                // The limits continue in the order product, side, kind, dates. A row with tipreg
                // -1 stops after the product, so its tab reads the product's lines of other kinds
                // too and leaves them to the filter.
                brw.AddRange(order, std::to_string(t.tipreg));
                brw.AddRange(order, std::string(t.tiptran));
                // Period and typed dates live in different globals. They are passed as functions
                // because the typed ones can change while the window is open. With Dates::All no
                // date limit is added.
                if (v.dates == InfoVariant::Dates::Period)
                    brw.AddRangeBetween(
                        order, [] { return std::to_string(std::int32_t(GLO.FECPRODES)); },
                        [] { return std::to_string(std::int32_t(GLO.FECPROHAS)); });
                else if (v.dates == InfoVariant::Dates::Typed)
                    brw.AddRangeBetween(
                        order, [] { return std::to_string(std::int32_t(GLO.FECHA1CONSULTA)); },
                        [] { return std::to_string(std::int32_t(GLO.FECHA2CONSULTA)); });
            }
            // Capturing t by reference is sound because it refers to an element of Tabs, which has
            // static storage and outlives the loop.
            brw.AddOrderFilter(order, [this, &t] {
                return rt::clip(DET.TIPTRAN.get()) == t.tiptran && (t.tipreg < 0 || DET.TIPREG == t.tipreg) &&
                       inDates(DET.FECEMIS);
            });
        }
        // The header only for the rows shown: the totals read every line of the tab.
        brw.OnQueueRecord = [this] {
            // The header is found by the line's CONTROL. When the read fails the buffer is
            // cleared, or the row would show a number and name that are not its own.
            CPD.clear();
            CPD.CONTROL = DET.CONTROL.get();
            if (CPDOCUML.file().get(CPD.KEYCPD01) != 0) CPD.clear();
            // The side decides which field tells of a delivery note. A "FAC" line with TIPREG 1
            // needs ORIGEN 1, while one with TIPREG 0 needs TIPODET 1; other kinds never qualify.
            const bool fromNote = rt::clip(DET.TIPTRAN.get()) == "FAC" &&
                                  ((DET.TIPREG == 0 && DET.TIPODET == 1) || (DET.TIPREG == 1 && DET.ORIGEN == 1));
            origin = fromNote ? "Nota Entrega" : "";
        };
        // Both totals are plain sums of a column. Two lines of 3 units at 10.00 and 2 units at
        // 5.00 give 5 units and an amount of 15.00, since the unit price is not multiplied by the
        // quantity.
        brw.AddTotal(ui::TotalKind::Sum, totalUnits, [] { return DET.CANTIDAD.get(); });
        brw.AddTotal(ui::TotalKind::Sum, totalAmount, [] { return DET.PRECOSUNI.get(); });
    }

    int Init() override {
        INV.CODPRO = v.code();
        if (INVENTML.file().get(INV.KEYINV01) != 0) INV.clear();  // an unknown code: a blank heading
        // Set again because clear() also wipes the key: an unknown product still shows the code
        // that was asked for.
        INV.CODPRO = v.code();
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (!v.title.empty())
            window.props().title = v.title;
        else
            window.props().title =
                info::isService() ? "Movimiento Historico del Servicio..." : "Movimiento Historico del Producto...";
        window.setText(window.find("?Prompt:CODPRO"), info::isService() ? "Servicio:" : "Producto:");
        const std::string qty = info::quantityPicture();
        // The eight columns here follow the order in which the constructor added them to brw. A
        // column added or moved there has to be changed here as well.
        window.ref(list).picture(
            "53C|_F~Fecha~@d06@45C|_F~Nro. Doc.~@s10@155L|_F~Proveedor / Cliente~C@s40@61R(2)|_F~Cantidad~C(0)" + qty +
            "@62R(2)|_F~Devuelta~C(0)" + qty +
            "@61R(2)|_F~Costo - Precio U.~C(0)@n16.2@87L(2)|_F~Origen~L(0)@s19@12R(2)|_@n3b@");
        const int units = window.find("?LOC:TOTALUNIDADES"), amount = window.find("?LOC:TOTALBOLIVARES");
        // This test comes first, so outside the queries the wide pictures hold whatever the kind
        // of dates.
        if (!v.queries) {
            window.ref(units).picture("@n18.2");
            window.ref(amount).picture("@n18.2");
        } else if (v.dates == InfoVariant::Dates::Period) {
            window.ref(units).picture(qty);
            window.ref(amount).picture("@n13.2");
        } else {
            window.ref(units).picture("@n10.2");
            window.ref(amount).picture("@n12.2");
        }
        Reset(true);
        return rc;
    }

    int TakeAccepted() override {
        // process stays 0 when there is no "Procesar" button; testing it first keeps an event with
        // field 0 from being taken for the button.
        if (process && Field() == process) {
            brw.ResetFromTop();
            Reset(true);
            Select(list);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    // A new tab lists the dates as typed; in the queries its list takes the focus.
    int TakeNewSelection() override {
        if (Field() != sheet) return BrowseWindow::TakeNewSelection();
        // Update() comes before the base class handles the tab change, so the dates on the screen
        // are already in the globals when the new tab is read.
        Update();
        const int rc = BrowseWindow::TakeNewSelection();
        if (v.queries) Select(list);
        return rc;
    }

private:
    // Both ends count: for 100 to 130, days 100 and 130 pass and 131 does not. The date pairs must
    // match those of the ranges in the constructor, or a tab would drop lines its range had let
    // in.
    bool inDates(std::int32_t day) const {
        switch (v.dates) {
        case InfoVariant::Dates::All: return true;
        case InfoVariant::Dates::Period: return day >= GLO.FECPRODES && day <= GLO.FECPROHAS;
        default: return day >= GLO.FECHA1CONSULTA && day <= GLO.FECHA2CONSULTA;
        }
    }

    // Runs from the initialiser of list, before brw exists, and returns the list control that brw
    // is then built on.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Movimiento Historico del Producto...";
        info::productHeading(w);
        sheet = w.sheet("?CurrentTab");
        int n = 0;
        for (const MovementTab& t : Tabs) w.tab("?Tab:" + std::to_string(++n), t.caption, sheet);
        int l = w.list("?Browse:1");
        // Each caption just before its own total, so they share a row.
        const bool captions = v.queries && v.dates == InfoVariant::Dates::Period;
        if (captions) w.prompt("?Prompt:TOTALUNIDADES", "Total Unidades:");
        w.string("?LOC:TOTALUNIDADES").use(info::showText([this] { return totalUnits.toString(); }));
        if (captions) w.prompt("?Prompt:TOTALBOLIVARES", "Total:");
        w.string("?LOC:TOTALBOLIVARES").use(info::showText([this] { return totalAmount.toString(); }));
        // Set before the branches, since just the typed dates create the button and TakeAccepted()
        // reads this value in every variant.
        process = 0;
        if (v.dates == InfoVariant::Dates::Typed) {
            w.prompt("?Prompt:FECHA1CONSULTA", "Movimiento del:");
            w.entry("?GLO:FECHA1CONSULTA", "@d06b").use(GLO.FECHA1CONSULTA);
            w.prompt("?Prompt:FECHA2CONSULTA", "Al:");
            w.entry("?GLO:FECHA2CONSULTA", "@d06b").use(GLO.FECHA2CONSULTA);
            process = w.button("?Procesar", "Procesar").tip("Procesar Consulta");
        } else if (v.dates == InfoVariant::Dates::Period) {
            // A period is shown as plain text, so there is nothing to type and no button to
            // process it.
            w.prompt("?Prompt:FECPRODES", "Movimiento del:");
            w.string("?GLO:FECPRODES").picture("@d06").use(GLO.FECPRODES);
            w.prompt("?Prompt:FECPROHAS", "Al:");
            w.string("?GLO:FECPROHAS").picture("@d06").use(GLO.FECPROHAS);
        }
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

}  // namespace

void ProductMovements(const InfoVariant& v) {
    // Declared before the window so that the files are open when its constructor asks for
    // DETMOVML, and are released after the window is gone.
    info::FilesOpen files{{&CPDOCUML, &PARAMEML}, {&DETMOVML, &INVENTML}};
    Movements w(v);
    w.Run();
}

void InfoConsultaMovProHisFechas() {
    // The product comes from GLO.CODPROE, which the product information window fills in prepare()
    // when it is not a query. The variant is a temporary that lives until ProductMovements()
    // returns, long enough for the reference the window keeps.
    ProductMovements({"InfoConsultaMovProHisFechas", "", [] { return GLO.CODPROE.str(); }});
}

}  // namespace clinora::core
