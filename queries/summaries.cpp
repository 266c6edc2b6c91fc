// The monthly totals of a year, of all sales or purchases (HISRESUMEN) or of
// one party (HISPROCLI), with the year's totals and two years compared on
// one figure. Both files keep the same figures under the same names.
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"

#include <array>

namespace clinora::queries {

namespace {

using core::GLO;
using core::PRO;

// The list's five figures, in column order.
const char* const ListFigures[5] = {"CONTADO", "CREDITO", "IMPUESTO", "DESCUENTOS", "COBPAG"};
// Matched by position with ListFigures: a column added or moved in one must be moved in the other.
const char* const ListHeadings[5] = {" Neto Contado", "Neto Crédito", "Impuestos", "Descuentos", "Cob. / Pag."};

// The six figures of the comparison, by code (1 to 6).
struct Figure {
    // radio labels the option. The other two are the beginnings of a column heading and end in a
    // space because the year follows: "Ventas Año " and 2024 give "Ventas Año 2024".
    const char* radio;
    const char* sales;
    const char* purchases;
};
// Code n is element n - 1. The order must agree with the cases of Summary::figure(), or a heading
// would name another figure than the one shown.
const Figure Figures[6] = {{"Ventas-Compras", "Ventas Año ", "Compras Año "},
                           {"Contado", "Contado Año ", "Contado Año "},
                           {"Crédito", "Crédito Año ", "Crédito Año "},
                           {"Descuentos", "Descuentos Año ", "Descuentos Año "},
                           {"Devoluciones", "Devoluciones Año ", "Devoluciones Año "},
                           {"Cob./Pág.", "Cobros Año ", "Pagos Año "}};
// The radios stand in this order; each keeps its code as its value.
const int RadioOrder[6] = {1, 2, 5, 3, 6, 4};

// Lists a year month by month with totals, and compares two figures over twelve months on a second
// tab. One class serves both files: file is chosen at construction, and the common figures are
// found by name. The list follows shownYear through its range, while the comparison reads months
// by key into the same record buffer. GLO.TIPREG decides between sales and purchases throughout.
class Summary : public QueryWindow {
public:
    const bool party;  // one party's figures (HISPROCLI) instead of all (HISRESUMEN)
    // Refers to one of two global handles and owns nothing. It must precede brw, whose initialiser
    // calls file.access().
    const core::FileHandle& file;
    // shownYear is the year of the list; year1 and year2 are the entries of the comparison and do
    // not move it.
    std::int32_t shownYear = 0, year1 = 0, year2 = 0;
    // Codes from 1 to 6, written by the radios and read by heading() and figure().
    int figure1 = 1, figure2 = 1;
    core::info::ComparisonGrid cmp;
    // In the order of ListFigures. The browse keeps references to the elements, so they must live
    // as long as it does.
    std::array<rt::Decimal, 5> totals;
    rt::Decimal balance;
    int sheet = 0, yearTab = 0, compareTab = 0, previous = 0, next = 0, process = 0, year1Entry = 0, partyPrompt = 0;
    // Must follow the control numbers, which declare() assigns, as well as party, which it reads.
    int list;  // declares the window
    ui::BrowseClass brw;

    explicit Summary(bool forParty)
        : QueryWindow(forParty ? "EstadisticasCli" : "EstadisticasResumen"),
          party(forParty),
          file(forParty ? static_cast<const core::FileHandle&>(core::HISPROCLI) : core::HISRESUMEN),
          list(declare()),
          brw(*this, list, file.access()) {
        // The fields are looked up by name because the field numbers of one file need not hold for
        // the other.
        data::Record& r = file.buffer();
        brw.AddField(r, r.requireField("MESH"), "Mes", "@n2").AddField(r, r.requireField("ANIOH"), "Año", "@n04");
        for (int c = 0; c < 5; ++c) {
            const int f = r.requireField(ListFigures[c]);
            brw.AddField(r, f, ListHeadings[c], "@n-16.2b");
            // r refers to the file's own buffer and not to a local record, so the lambda can keep
            // it after the constructor ends. f is copied, one value for each column.
            brw.AddTotal(ui::TotalKind::Sum, totals[c], [&r, f] { return r.value(f).toDecimal(); });
        }
        // The ranges are added in the order of the key's fields. The party's key begins with its
        // code; the other begins with TIPREG. The year is read through this, so changing shownYear
        // and resetting the browse is enough to show another year.
        if (party) {
            const int o = brw.AddSortOrder(core::HPC.KEYHPC03);
            brw.AddRange(o, [] { return GLO.CODIGO.str(); });
            brw.AddRange(o, [] { return std::to_string(int(GLO.TIPREG)); });
            brw.AddRange(o, [this] { return std::to_string(shownYear); });
        } else {
            const int o = brw.AddSortOrder(core::HRE.KEYRHPC02);
            brw.AddRange(o, [] { return std::to_string(int(GLO.TIPREG)); });
            brw.AddRange(o, [this] { return std::to_string(shownYear); });
        }
    }

    int Init() override {
        // The list opens on the year in which the processing period starts.
        shownYear = rt::year(GLO.FECPRODES);
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        if (party) {
            // Reads the party by type and code. If it is not on file, the buffer is cleared, so
            // the fields show blank and the balance comes from cleared amounts.
            PRO.clear();
            PRO.TIPREG = GLO.TIPREG;
            PRO.CODIGO = GLO.CODIGO.str();
            if (core::PROCLIML.file().get(PRO.KEYPRO01) != 0) PRO.clear();
            const rt::Decimal debits = PRO.MONTODEB.get(), credits = PRO.MONTOCRE.get(), advances = PRO.ANTICIPOS.get();
            // Advances count against the balance for type 1 and towards it otherwise. Debits of
            // 1000, credits of 600 and advances of 100 give 300 for type 1 and 500 for the rest.
            balance = GLO.TIPREG == 1 ? debits - credits - advances : debits - credits + advances;
            window.setText(partyPrompt, GLO.TIPREG != 0 ? "Cliente:" : "Proveedor:");
        } else {
            window.props().title = GLO.TIPREG == 1 ? "Consolidado de ventas..." : "Consolidado de compras...";
            // The twelve months of the year are there from now on, zero when new.
            showProgress(" Un Momento por favor procesando información.....");
            const int tipreg = GLO.TIPREG;
            // The callback names the record for a month by filling its key fields. It has to run
            // before the list is read for the new months to show. Only the opening year is seeded;
            // the year buttons show what is on file.
            seedMonths(core::HISRESUMEN, [this, tipreg](int m) {
                core::HRE.ANIOH = shownYear;
                core::HRE.MESH = m;
                core::HRE.TIPREG = tipreg;
            });
            lookmod().messageWindow().close();
        }
        brw.ResetFromTop();
        Reset(true);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == previous || f == next) {
            // From 2024, next gives 2025 and previous 2023. The range reads the new year at the
            // reset that follows.
            shownYear += f == next ? 1 : -1;
            brw.ResetFromTop();
            Reset(true);
            Select(list);
            return ui::level::Notify;
        }
        if (f == process) return compare(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    int TakeNewSelection() override {
        int rc = QueryWindow::TakeNewSelection();
        if (Field() != sheet) return rc;
        const bool comparing = window.control(sheet).selected == compareTab;
        // The year buttons belong to no tab and act on the list only, so they are hidden while
        // comparing.
        window.setVisible(previous, !comparing);
        window.setVisible(next, !comparing);
        if (comparing) {
            // Each time the tab is opened the comparison starts over: the same processing year on
            // both sides and the first figure, with the grid cleared. Earlier choices are not
            // kept.
            year1 = year2 = rt::year(core::DCT.FECHAPROCESO);
            figure1 = figure2 = 1;
            // Brings the headings into line with the defaults just set, since compare() renews
            // them only when Procesar is pressed.
            cmp.heading[0] = heading(1, year1);
            cmp.heading[1] = heading(1, year2);
            cmp.clear();
            Reset(true);
            Select(year1Entry);
        }
        return rc;
    }

private:
    // A party's headings hold 19 characters at most.
    std::string heading(int code, std::int32_t year) const {
        // A code outside 1 to 6 counts as 1, the same fallback as the default case of figure().
        const Figure& f = Figures[(code >= 1 && code <= 6 ? code : 1) - 1];
        std::string h = std::string(GLO.TIPREG == 1 ? f.sales : f.purchases) + std::to_string(year);
        // Cut by characters and not by bytes, so the ñ of "Año" counts as one: "Descuentos Año
        // 2024" has exactly 19 and stays whole.
        if (party) h = std::string(rt::utf8Left(h, 19));
        return h;
    }

    // Reads the record now in the buffer, so it is meaningful only after fetchMonth has returned
    // true. Code 1 has no field of its own: 300 in cash and 200 on credit give 500.
    rt::Decimal figure(int code) const {
        const data::Record& r = file.buffer();
        auto v = [&r](const char* name) { return r.value(r.requireField(name)).toDecimal(); };
        switch (code) {
        case 2: return v("CONTADO");
        case 3: return v("CREDITO");
        case 4: return v("DESCUENTOS");
        case 5: return v("DEVOLUCIONES");
        case 6: return v("COBPAG");
        default: return v("CONTADO") + v("CREDITO");
        }
    }

    // Reads one month by its full key and tells whether it exists. The buffer is cleared first, so
    // no field remains from the month before. The buffer is the one the list uses too, so a row
    // loaded there is overwritten.
    bool fetchMonth(std::int32_t year, int month) {
        data::Record& r = file.buffer();
        r.clear();
        if (party) {
            core::HPC.CODIGO = GLO.CODIGO.str();
            core::HPC.TIPREG = GLO.TIPREG;
            core::HPC.ANIOH = year;
            core::HPC.MESH = month;
            return file.file().get(core::HPC.KEYHPC03) == 0;
        }
        core::HRE.TIPREG = GLO.TIPREG;
        core::HRE.ANIOH = year;
        core::HRE.MESH = month;
        return file.file().get(core::HRE.KEYRHPC02) == 0;
    }

    void compare() {
        Update();
        // A year left blank is 0. Equal years pass both tests, which lets two figures of the same
        // year be compared.
        if (year1 == 0 || year2 == 0) {
            ui::Warn("No ha indicado los años a comparar.");
        } else if (year1 > year2) {
            ui::Warn("Año 1 no puede ser mayor a año 2.");
        } else {
            const std::int32_t years[2] = {year1, year2};
            const int codes[2] = {figure1, figure2};
            // Side 0 pairs year1 with figure1 and side 1 pairs year2 with figure2, so the two
            // columns may show different figures.
            for (int c = 0; c < 2; ++c) {
                (c == 0 ? cmp.heading[0] : cmp.heading[1]) = heading(codes[c], years[c]);
                cmp.total[c] = rt::Decimal();
                for (int m = 1; m <= 12; ++m) {
                    // The month is fetched before figure() reads the buffer, and a month not on
                    // file counts as zero. Rounding each cell before adding keeps the total equal
                    // to the cells shown: 10.004 twice gives 10.00 and 10.00, total 20.00, not
                    // 20.01.
                    const rt::Decimal cell = fetchMonth(years[c], m) ? figure(codes[c]).round(2) : rt::Decimal();
                    cmp.cell[m - 1][c] = cell;
                    cmp.total[c] += cell;
                }
            }
        }
        // Also reached after a warning: the grid then keeps its earlier contents and the focus
        // returns to the first year.
        Reset(true);
        Select(year1Entry);
    }

    int declare() {
        using core::info::showField;
        using core::info::showText;
        ui::Window& w = window;
        w.props().title = party ? "Cliente o proveedor" : "Resumen";
        if (party) {
            using P = core::PROCLIML_Record::F;
            // The number is kept because Init sets the final text, once the type of party is
            // known.
            partyPrompt = w.prompt("?Prompt:CODIGO", "Cliente:");
            w.entry("?PRO:CODIGO", "@s25").use(showField(PRO, P::CODIGO)).readOnly();
            w.string("?PRO:NOMBRE").picture("@s40").use(showField(PRO, P::NOMBRE));
            w.prompt("?Prompt:REPRESEN", "Representante:");
            w.entry("?PRO:REPRESEN", "@s40").use(showField(PRO, P::REPRESEN)).readOnly();
            const struct {
                const char *name, *prompt;
                int field;
            } amounts[] = {{"?PRO:MONTODEB", "Débitos:", P::MONTODEB},
                           {"?PRO:MONTOCRE", "Créditos:", P::MONTOCRE},
                           {"?PRO:ANTICIPOS", "Anticipo:", P::ANTICIPOS}};
            for (const auto& a : amounts) {
                // Adding 5 skips "?PRO:", so "?PRO:ANTICIPOS" gets the prompt "?Prompt:ANTICIPOS".
                w.prompt(std::string("?Prompt:") + (a.name + 5), a.prompt);
                w.entry(a.name, "@n-18.2").use(showField(PRO, a.field)).readOnly();
            }
            w.prompt("?Prompt:SALDO", "Saldo:");
            // The balance is still zero when this is declared; the callback reads the member
            // later, after Init has worked it out.
            w.entry("?LOC:SALDO", "@n-18.2").use(showText([this] { return balance.toString(); })).readOnly();
        }
        sheet = w.sheet("?CurrentTab");
        yearTab = w.tab("?Tab:1", "&Anual", sheet);
        compareTab = w.tab("?Tab:2", "&Comparar", sheet);
        const int l = w.list("?Browse:1", yearTab).tip("Lista de registros");
        w.prompt("?Prompt:Total", "Total:", yearTab);
        // The controls are named ?LOC:TOTAL1 to ?LOC:TOTAL5, one above the index. c is captured by
        // value, so each keeps its own column.
        for (int c = 0; c < 5; ++c)
            w.string("?LOC:TOTAL" + std::to_string(c + 1), yearTab).picture("@n-_14.2").use(showText([this, c] {
                return totals[c].toString();
            }));

        for (int g = 1; g <= 2; ++g) {
            const std::string n = std::to_string(g);
            const int o = w.option("?LOC:TIPO" + n, "Opción " + n, compareTab).use(g == 1 ? figure1 : figure2);
            // Position and code differ: the third radio (i = 2) has code 5, takes its label from
            // Figures[4] and stores 5 in the figure, not 3.
            for (int i = 0; i < 6; ++i)
                w.radio("?LOC:TIPO" + n + ":Radio" + std::to_string(i + 1), Figures[RadioOrder[i] - 1].radio, o)
                    .value(std::to_string(RadioOrder[i]));
            w.prompt("?Prompt:ANIO" + n, g == 1 ? "Año:" : "Vs. Año:", compareTab);
            const int e = w.entry("?LOC:ANIO" + n, "@n04b", compareTab).use(g == 1 ? year1 : year2);
            // Only the first year's entry is remembered; it gets the focus when the tab opens and
            // after each comparison.
            if (g == 1) year1Entry = e;
        }
        cmp.declare(w, compareTab);
        process = w.button("?Procesar", "&Procesar", compareTab).tip("Permite Procesar su selección.");
        // Declared outside the sheet, unlike Procesar, so changing tabs does not hide them by
        // itself; TakeNewSelection does.
        previous = w.button("?Anterior", "&Anterior").tip("Muestra Estadisticas del Año Anterior");
        next = w.button("?Proximo", "&Próximo").tip("Muestra Estadisticas del Proximo Año");
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

}  // namespace

void EstadisticasResumen() {
    // Declared before the window, so it is destroyed after it.
    core::info::FilesOpen files{{}, {&core::HISRESUMEN}};
    Summary w(false);
    w.Run();
}

void EstadisticasCli() {
    // PROCLIML is needed besides the figures: Init reads the party's name and amounts from it.
    core::info::FilesOpen files{{}, {&core::HISPROCLI, &core::PROCLIML}};
    Summary w(true);
    w.Run();
}

}  // namespace clinora::queries
