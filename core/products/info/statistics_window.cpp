// The monthly statistics of one product for a year, in units and amounts,
// and two series of twelve months side by side.
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/common.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

namespace {

using H = HISPRO_Record::F;

// The six columns of both lists; the first four are also the kinds (1 to 4)
// of the comparison.
struct StatisticsColumn {
    // Heading of the figure's column in both lists.
    const char* heading;
    // Label of the comparison's radio and start of the compared column's heading. The last two
    // rows leave it empty, because declare() makes radios for the first four kinds alone.
    const char* kind;
    // Field numbers in the HPR: record. setUp() adds them as list fields and fillColumn() reads
    // the record by the same numbers.
    int quantity, amount;
};
const StatisticsColumn Columns[6] = {{"Compras", "Compras", H::CANCOMPRA, H::MONTOCOMPRA},
                                     {"Dev. Compras", "Dev.Compras", H::CANDEVCOMPRA, H::MONTODEVCOMPRA},
                                     {"Ventas", "Ventas", H::CANVENTA, H::MONTOVENTA},
                                     {"Dev. Ventas", "Dev.Ventas", H::CANDEVVENTA, H::MONTODEVVENTA},
                                     {"Cargos", "", H::CANCARGOS, H::MONTOCARGOS},
                                     {"Descargos", "", H::CANDESCARGOS, H::MONTODESCARGOS}};

// Both lists take their range from v.code() and shownYear, so a new year shows once both are
// reset. The comparison has years and kinds of its own and reads its records directly through
// KEYHPR02.
class Statistics : public info::CalculatorList {
public:
    // A reference, so the caller's variant must outlive the window. ProductStatistics() runs the
    // window to its end before it returns.
    const InfoVariant& v;
    std::int32_t shownYear = 0;
    rt::Decimal unitTotal[6], amountTotal[6];
    std::int32_t year1 = 0, year2 = 0;
    // A kind from 1 to 4 picks Columns[kind - 1]. Measure 2 compares amounts, any other value
    // quantities.
    int kind1 = 1, kind2 = 1, measure = 1;
    info::ComparisonGrid cmp;
    std::vector<int> unitTotals;
    // These ids stand before the two lists because members are initialised in the order of
    // declaration, and the lists are built on the list ids.
    int sheet, unitsTab, amountsTab, compareTab, unitsList, amountsList, previous, next, process, year1Entry;
    ui::BrowseClass units, amounts;

    // declare() runs as the initialiser of unitsList and makes the whole window, so the tabs and
    // both list controls exist before the lists are built and setUp() ties their orders to the
    // tabs.
    explicit Statistics(const InfoVariant& variant)
        : CalculatorList(variant.procedure),
          v(variant),
          unitsList(declare()),
          units(*this, unitsList, HISPRO.access()),
          amounts(*this, amountsList, HISPRO.access()) {
        setUp(units, true);
        setUp(amounts, false);
        KeyNavigationOn = v.queries;
        if (v.queries) SharedKeys = products::kCalculatorKeys;
    }

    int Init() override {
        // The year range of both lists reads shownYear, so it is set before the base class starts
        // the window.
        shownYear = rt::year(GLO.FECPRODES);
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (!v.title.empty())
            window.props().title = v.title;
        else
            window.props().title = info::isService() ? "Estadisticas Servicio" : "Estadisticas Producto";
        const std::string qty = info::quantityPicture();
        // The format has to follow the order in which setUp() adds the columns: month, year, the
        // six figures and the blank one last. A column added there needs its place here too.
        std::string format = "24C|_F~Mes~@n2@33C|_F~Año~@n04@";
        const char* widths[6] = {"74", "74", "74", "74", "69", "68"};
        for (int c = 0; c < 6; ++c)
            format += std::string(widths[c]) + "R(2)|_F~" + Columns[c].heading + "~C(0)" + qty + "@";
        window.ref(unitsList).picture(format + "10L(2)|@n3b@");
        // The ids kept by declare() let the six unit totals take the configured quantity picture,
        // as the list above them does.
        for (int c : unitTotals) window.ref(c).picture(qty);
        Reset(true);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == previous || f == next)
            stepYear(f == next ? 1 : -1);
        else if (f == process)
            compare();
        else
            return BrowseWindow::TakeAccepted();
        return ui::level::Notify;
    }

    int TakeNewSelection() override {
        int rc = BrowseWindow::TakeNewSelection();
        if (Field() != sheet) return rc;
        const int tab = window.control(sheet).selected;
        // A change of tab drops the comparison's totals, and prepareComparison() clears its cells
        // on the way back, so results do not outlast a visit to another tab.
        cmp.total[0] = cmp.total[1] = rt::Decimal();
        const bool comparing = tab == compareTab;
        // The two buttons step shownYear, which the comparison does not use.
        window.setVisible(previous, !comparing);
        window.setVisible(next, !comparing);
        if (comparing) {
            prepareComparison();
            Select(year1Entry);
        } else {
            ui::BrowseClass& b = tab == unitsTab ? units : amounts;
            Select(b.ListControl());
            b.SelectRow(1);
        }
        Reset(false);
        return rc;
    }

private:
    void setUp(ui::BrowseClass& b, bool quantities) {
        b.AddField(HPR, H::MESH, "Mes", "@n2");
        b.AddField(HPR, H::ANIOH, "Año", "@n04");
        for (int c = 0; c < 6; ++c) {
            const int field = quantities ? Columns[c].quantity : Columns[c].amount;
            b.AddField(HPR, field, Columns[c].heading, quantities ? "@n-14.3" : "@n-16.2b");
            // The function runs when records are summed, long after this turn of the loop, so it
            // holds a copy of the field number.
            b.AddTotal(ui::TotalKind::Sum, quantities ? unitTotal[c] : amountTotal[c],
                       [field] { return HPR.value(field).toDecimal(); });
        }
        b.AddColumn("", "@n3b", [] { return std::string("0"); });
        const int order = b.AddSortOrder(HPR.KEYHPR02, quantities ? unitsTab : amountsTab);
        // The range values are functions, so a reset asks again for the product and the year and
        // no new order is needed.
        b.AddRange(order, [this] { return v.code(); });
        b.AddRange(order, [this] { return std::to_string(shownYear); });
        b.AddLocator(order, ui::LocatorKind::Step);
    }

    // Another year; the information window moves GLO:FECPRODES to the first
    // day of the same month in it, the query module keeps the year itself.
    void stepYear(int years) {
        if (v.queries) {
            shownYear += years;
        } else {
            const std::int32_t d = GLO.FECPRODES;
            // From 29 February 2024 one year forward gives 1 February 2025: day 1 exists in the
            // month whatever the year.
            GLO.FECPRODES = rt::date(rt::month(d), 1, rt::year(d) + years);
            shownYear = rt::year(GLO.FECPRODES);
        }
        units.ResetFromTop();
        amounts.ResetFromTop();
        Reset(true);
        Select(unitsList);
    }

    void prepareComparison() {
        // Both years start at the year of the processing date, so the pair is valid before the
        // user types anything.
        year1 = year2 = rt::year(DCT.FECHAPROCESO);
        kind1 = kind2 = 1;
        measure = 1;
        cmp.heading[0] = "Compras Año " + std::to_string(year1);
        cmp.heading[1] = "Compras Año " + std::to_string(year2);
        cmp.clear();
    }

    void compare() {
        Update();
        // The years are tested before a cell is touched, so a refused comparison leaves the
        // earlier figures standing. Equal years pass, which lets two kinds of the same year be
        // compared.
        if (year1 == 0 || year2 == 0) {
            ui::Warn("No ha indicado los años a comparar.");
        } else if (year1 > year2) {
            ui::Warn("Año 1 no puede ser mayor a año 2.");
        } else {
            fillColumn(0, year1, kind1, cmp.heading[0]);
            fillColumn(1, year2, kind2, cmp.heading[1]);
        }
        Reset(true);
        Select(year1Entry);
    }

    void fillColumn(int column, std::int32_t year, int kind, std::string& heading) {
        // A kind outside 1 to 4 counts as 1, which keeps the index inside the table; kind 3 gives
        // Columns[2], Ventas.
        const StatisticsColumn& k = Columns[(kind >= 1 && kind <= 4 ? kind : 1) - 1];
        heading = std::string(k.kind) + " Año " + std::to_string(year);
        cmp.total[column] = rt::Decimal();
        for (int m = 1; m <= 12; ++m) {
            // The buffer is cleared so that nothing of the month before stays beside the three
            // values set for the read.
            HPR.clear();
            HPR.CODPRO = v.code();
            HPR.ANIOH = year;
            HPR.MESH = m;
            rt::Decimal cell;
            // A month without a record keeps a zero cell. The rounding comes before the sum, so
            // the total agrees with the cells: 1.004 twice gives 1.00 + 1.00 = 2.00, not 2.01.
            if (HISPRO.file().get(HPR.KEYHPR02) == 0)
                cell = HPR.value(measure == 2 ? k.amount : k.quantity).toDecimal().round(2);
            cmp.cell[m - 1][column] = cell;
            cmp.total[column] += cell;
        }
    }

    // The whole window; returns the units list.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Estadisticas Producto";
        info::productHeading(w);
        sheet = w.sheet("?CurrentTab");
        unitsTab = w.tab("?Tab:1", "En &Unidades", sheet);
        amountsTab = w.tab("?Tab:2", "En &Montos", sheet);
        compareTab = w.tab("?Tab:3", "&Comparar", sheet);
        const int l = w.list("?Browse:1", unitsTab);
        w.prompt("?Prompt:Total1", "Total:", unitsTab);
        for (int c = 0; c < 6; ++c)
            unitTotals.push_back(
                w.string("?LOC:UNITTOTAL" + std::to_string(c + 1), unitsTab).use(info::showText([this, c] {
                    return unitTotal[c].toString();
                })));
        amountsList = w.list("?Browse:2", amountsTab);
        w.prompt("?Prompt:Total2", "Total:", amountsTab);
        for (int c = 0; c < 6; ++c)
            w.string("?LOC:AMOUNTTOTAL" + std::to_string(c + 1), amountsTab)
                .picture("@n-_14.2")
                .use(info::showText([this, c] { return amountTotal[c].toString(); }));

        w.prompt("?Prompt:ANIO1", "Año:", compareTab);
        year1Entry = w.entry("?LOC:ANIO1", "@n04b", compareTab).use(year1);
        w.prompt("?Prompt:ANIO2", "Vs. Año:", compareTab);
        w.entry("?LOC:ANIO2", "@n04b", compareTab).use(year2);
        for (int g = 1; g <= 2; ++g) {
            int o = w.option("?LOC:TIPO" + std::to_string(g), "Opción " + std::to_string(g), compareTab)
                        .use(g == 1 ? kind1 : kind2);
            // The radio values 1 to 4 are the kinds that fillColumn() expects, in the order of
            // Columns.
            for (int k = 0; k < 4; ++k)
                w.radio("?LOC:TIPO" + std::to_string(g) + ":Radio" + std::to_string(k + 1), Columns[k].kind, o)
                    .value(std::to_string(k + 1));
        }
        int o = w.option("?LOC:TIPO3", "Opción 3", compareTab).use(measure);
        w.radio("?LOC:TIPO3:Radio1", "Unidades", o).value("1");
        w.radio("?LOC:TIPO3:Radio2", "Montos", o).value("2");
        process = w.button("?Procesar", "&Procesar", compareTab).tip("Permite Procesar su selección.");
        cmp.declare(w, compareTab);

        previous = w.button("?Anterior", "&Anterior").tip("Muestra Estadisticas del Año Anterior");
        next = w.button("?Proximo", "&Próximo").tip("Muestra Estadisticas del Proximo Año");
        w.button("?Change", "&Modificar").hidden();
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

}  // namespace

void ProductStatistics(const InfoVariant& v) {
    // Declared before the window and so destroyed after it: the window does not outlive this
    // object.
    info::FilesOpen files{{&PARAMEML}, {&HISPRO}};
    Statistics w(v);
    w.Run();
}

void InfoEstadisticaProducto() {
    // The code is handed over as a function, so GLO:CODPROE is read whenever the window asks for
    // it. The temporary variant lives until the call has returned.
    ProductStatistics({"InfoEstadisticaProducto", "", [] { return GLO.CODPROE.str(); }});
}

}  // namespace clinora::core
