// Collection commissions: every fully collected sales invoice (and invoice
// return) of the dates, rated on the collection table of its salesperson,
// one salesperson or all; the rows go to the station's TPCOMVEN for the
// commission report.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tpcomven.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "queries/globals.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"
#include "queries/window.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::queries {

namespace {

using core::CPD;
using core::GLO;
using core::TPC;
using core::VEN;
// The same key is used to ask whether the report is registered and to call it.
constexpr const char* CommissionsReportType = "Formatos_ComisionesCV";

// The commission of a base on a salesperson's five bands (from, to, factor
// by band): a later matching band replaces an earlier one.
rt::Decimal commission(const data::Record& seller, const rt::Decimal& base) {
    // Reads a band's value by a field name put together at run time: band 2 uses TCR2D, TCR2H and
    // TCR2CAL.
    auto d = [&seller](const std::string& name) { return seller.value(seller.requireField(name)).toDecimal(); };
    const bool percent = rt::clip(seller.text(seller.requireField("TIPOCALCULOCOBRO"))) == "Porcentaje";
    rt::Decimal result;
    for (int band = 1; band <= 5; ++band) {
        const std::string b = "TCR" + std::to_string(band);
        // Both limits are inclusive, so a base on a shared limit fits two bands. With 0 to 500 at
        // 2 and 500 to 1000 at 3, a base of 500 first gives 10.00 and then 15.00, which stands.
        // Without "Porcentaje" the factor itself is the commission, here 3, whatever the base. A
        // base outside all bands leaves result at its default.
        if (d(b + "D") <= base && base <= d(b + "H"))
            result = percent ? (base * d(b + "CAL") / rt::Decimal(100)).round(2) : d(b + "CAL");
    }
    return result;
}

// The salespersons to pick from, by code, or by a name search.
class SalespersonPick : public QueryWindow {
public:
    int find = 0, search = 0;
    int list;  // declares the window
    ui::BrowseClass brw;

    SalespersonPick()
        : QueryWindow("SeleccVendedoresPro"), list(declare()), brw(*this, list, core::VENDEDORES.access()) {
        using V = core::VENDEDORES_Record::F;
        brw.AddField(VEN, V::CODVEN, "Código", "@s15").AddField(VEN, V::NOMBRE, "Descripción", "@s40");
        // The order by code is registered first and has a locator. The order by name has none; it
        // is used when a name search is run.
        brw.AddLocator(brw.AddSortOrder(VEN.KEYVEN01), ui::LocatorKind::Step);
        byName = brw.AddSortOrder(VEN.KEYVEN02);
        brw.SelectControl = window.find("?Select");
        brw.ReadWholeRecord = true;
    }

    // Opens the code range in the globals to its full width, from blank to a run of Z. It stays
    // that way when the window is closed without a choice.
    int Init() override {
        GLO.SELINFO = "C";
        GLO.CODVENDES = "";
        GLO.CODVENHAS = "ZZZZZZZZZZZ";
        return QueryWindow::Init();
    }

    int Kill() override {
        // Only a completed selection narrows the range, to the one chosen code at both ends. VEN
        // is read before the base class closes the window.
        if (Response == ui::RequestCompleted) GLO.CODVENDES = GLO.CODVENHAS = std::string(rt::clip(VEN.CODVEN.get()));
        return QueryWindow::Kill();
    }

    int TakeAccepted() override {
        if (Field() == find) return openSearch(), ui::level::Notify;
        return QueryWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        // In the search box Enter applies the pattern to the name and switches to the order by
        // name. Any other alerted key leaves the search and order as they were. Either way the box
        // is hidden and the focus returns to the list.
        if (f == search) {
            if (k == ui::key::ENTER) {
                Update();
                std::string p = rt::searchPattern(GLO.CAMPOINFO.str());
                brw.SetSearch([] { return VEN.NOMBRE.get(); }, p);
                brw.SetOrder(byName);
            }
            window.hide(search);
            Select(list);
            return ui::level::Notify;
        }
        if (f == list && k == ui::key::F2) return openSearch(), ui::level::Notify;
        if (f == list && (k == ui::key::ESC || k == ui::key::SHIFT_TAB)) return PostClose(), ui::level::Notify;
        return QueryWindow::TakeAlertKey();
    }

private:
    // May stand below list because the constructor assigns it in its body, after all members have
    // been initialized.
    int byName = 0;

    void openSearch() {
        window.unhide(search);
        Select(search);
    }

    // Runs from the initializer of list, so find and search have to be declared above list to keep
    // the numbers stored here.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Vendedores";
        const int l = w.list("?Browse:1")
                          .tip("Lista de registros")
                          .alert(ui::key::F2)
                          .alert(ui::key::ESC)
                          .alert(ui::key::SHIFT_TAB);
        find = w.button("?Buscar", "Buscar").tip("Permite buscar vendedores por descripción.");
        search = SearchBox(0, "Indique la descripción a buscar.").hidden();
        w.button("?Select", "&Seleccionar");
        CloseControl = w.button("?Close", "&Salir");
        return l;
    }
};

// Takes one salesperson or all and a range of dates. The Procesar button runs checks, and only if
// they pass does run empty the station's table, call pass to fill it and start the report. The VEN
// buffer carries the chosen salesperson from the entry or the pick window to pass.
class Commissions : public QueryWindow {
public:
    int all = 0;
    std::int32_t from = 0, to = 0;
    std::string layout = "Detallado";
    // The USATABCOBROS flag of the salesperson last read or picked, 0 when the code was not found.
    // Checks tests it for a single salesperson; for all of them pass tests each one's own flag.
    int usesTable = 0;
    int allCheck = 0, lookup = 0, code = 0, name = 0, fromEntry = 0, process = 0, layoutOption = 0;
    std::string codeText;

    Commissions() : QueryWindow("ComisionCobranza") { declare(); }

    int Init() override {
        // The range starts as the current month so far: on 17 May it runs from 1 May to 17 May.
        // from is derived from to, so to is set first.
        to = rt::today();
        from = rt::date(rt::month(to), 1, rt::year(to));
        VEN.clear();
        codeText.clear();
        int rc = QueryWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.setEnabled(process, true);
        showChoice();
        Reset(true);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == allCheck) return showChoice(), ui::level::Benign;
        if (f == lookup) return pickSalesperson(), ui::level::Notify;
        if (f == code) return acceptCode(), ui::level::Notify;
        if (f == process) {
            if (checks()) run();
            return ui::level::Notify;
        }
        return QueryWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == code && KeyCode() == ui::key::F2) return pickSalesperson(), ui::level::Notify;
        return QueryWindow::TakeAlertKey();
    }

private:
    void showChoice() {
        // Update comes first so that all holds the new state of the check box. The code, its
        // lookup button and the name are shown only when a single salesperson is analyzed.
        Update();
        for (int c : {lookup, code, name}) window.setVisible(c, all == 0);
    }

    // Leaves VEN either with the full record or cleared except for the typed code, so no earlier
    // name stays beside a code that was not found. An empty code is never looked up.
    bool readSalesperson() {
        const std::string c(rt::clip(codeText));
        VEN.clear();
        VEN.CODVEN = c;
        const bool found = !c.empty() && core::VENDEDORES.file().get(VEN.KEYVEN01) == 0;
        if (!found) {
            VEN.clear();
            VEN.CODVEN = c;
        }
        usesTable = found ? VEN.USATABCOBROS : 0;
        return found;
    }

    bool pickSalesperson() {
        Update();
        // A code already typed is read first, so VEN holds that salesperson when the pick window
        // opens.
        if (!rt::blank(codeText)) readSalesperson();
        // The request has to be set just before the call and the response read just after it,
        // since both are globals shared between windows. If nothing is chosen, codeText and
        // usesTable keep their values.
        ui::GlobalRequest = ui::SelectRecord;
        SeleccVendedoresPro();
        const bool chosen = ui::GlobalResponse == ui::RequestCompleted;
        if (chosen) {
            codeText = rt::clip(VEN.CODVEN.get());
            usesTable = VEN.USATABCOBROS;
        }
        Reset(true);
        return chosen;
    }

    void acceptCode() {
        Update();
        // A blank code passes here without a message; checks refuses it when the report is asked
        // for.
        if (rt::blank(codeText)) return;
        // The pick window opens only when the typed code is not found. If it is closed without a
        // choice too, the focus goes back to the code.
        if (!readSalesperson() && !pickSalesperson()) {
            usesTable = 0;
            Select(code);
            return;
        }
        Reset(true);
    }

    bool checks() {
        Update();
        // Always returns false, so each failed check can warn, move the focus and leave in one
        // statement.
        auto refuse = [this](const char* text, int field) {
            ui::Warn(text);
            Select(field);
            return false;
        };
        // Equal dates are accepted, which gives a report of one day.
        if (to < from)
            return refuse("La fecha \"desde\" no puede ser mayor a la fecha \"hasta\" o fecha final.", fromEntry);
        if (all == 1) {
            readSalesperson();
            return true;
        }
        if (!rt::blank(codeText)) {
            readSalesperson();
            if (usesTable == 0)
                return refuse("El vendedor que usted ha seleccionado no usa Tabla de comisiones por cobranza.", code);
            return true;
        }
        return refuse("No ha indicado el vendedor o cobrador que desea analizar.", code);
    }

    void run() {
        if (rt::blank(layout)) return ui::Warn("Debe indicar el tipo de reporte que desea imprimir.");
        data::RecordFile& rows = core::TPCOMVEN.file();
        // Positions are collected before anything is erased, so the walk along the key is not
        // disturbed by rows vanishing under it.
        std::vector<data::Position> old;
        if (rows.setKey(TPC.KEY_TCP01) == 0)
            while (rows.next() == 0) old.push_back(rows.position());
        bool stale = false;
        for (const data::Position& p : old)
            if (rows.get(p) == 0 && rows.erase() != 0) stale = true;
        if (stale)
            return core::tellFailedWrite("La tabla temporal del análisis no se vació: no se preparó el reporte.");
        // The dates go to two sets of globals, the queries' own and the reports', and both are set
        // before the report is called.
        LGLO().FECDESCOMIS = from;
        LGLO().FECHASCOMIS = to;
        reports::reportGlobals().FECDESCOMIS = from;
        reports::reportGlobals().FECHASCOMIS = to;
        pass();
        // The path is RUTAREPORTES plus the file of the chosen layout. Any layout other than
        // "Detallado" gets the second file, so the text must match the value of the radio button
        // exactly.
        clinora::report::FRB.ReportSearchPath = "";
        clinora::report::FRB.ReportFileName =
            std::string(rt::clip(GLO.RUTAREPORTES.str())) +
            (layout == "Detallado" ? "\\Modelo-ReporteTablasCobros.rpt" : "\\Modelo-ReporteTablasCobRes.rpt");
        clinora::report::FRB.ReportEditAction = 0;
        if (reports::ReportProcedureRegistered(CommissionsReportType)) reports::CallReportType(CommissionsReportType);
    }

    void pass() {
        showProgress("Un momento por favor.....", "Consultando documentos.....");
        // Copied at the start from the VEN buffer that checks has just read, so the loop below
        // does not depend on that buffer.
        const std::string chosen(rt::clip(VEN.CODVEN.get()));
        const std::string chosenName = VEN.NOMBRE.get(), chosenClass = VEN.CLASE.get();
        auto& AVE = core::AVE;
        auto& PRO = core::PRO;
        data::RecordFile& docs = core::CPDOCUML.file();
        std::vector<data::Position> qualifying;
        // The whole file in date order; the dates are tested on each header.
        if (docs.setKey(CPD.KEYCPD08) == 0)
            while (docs.next() == 0) qualifying.push_back(docs.position());
        // At this point the vector holds every document of the file; the tests below decide which
        // ones earn a row.
        for (const data::Position& p : qualifying) {
            if (docs.get(p) != 0) break;
            // Each document's salesperson is read into AVE, not VEN, so the chosen salesperson's
            // buffer is left alone. A document whose salesperson is not on file gets no row.
            AVE.clear();
            AVE.CODVEN = CPD.CODVEN.get();
            if (core::VENALIAS.file().get(AVE.KEYVEN01) != 0) continue;
            const std::string t(rt::clip(CPD.TIPTRAN.get()));
            if (AVE.USATABCOBROS != 1 || CPD.TIPREG != 1 || (t != "FAC" && t != "DEVxFAC")) continue;
            // Both end dates are included. A balance other than zero means the document is not
            // fully collected, and it is left out.
            if (CPD.FECEMIS < from || CPD.FECEMIS > to || !CPD.MONTOSAL.get().isZero()) continue;
            if (all == 0 && rt::clip(CPD.CODVEN.get()) != chosen) continue;
            const bool ret = t == "DEVxFAC";
            const rt::Decimal sign = ret ? rt::Decimal(-1) : rt::Decimal(1);
            const rt::Decimal base = CPD.MONTOSUB.get();
            // The bands are compared with a positive amount, so a return stored with a negative
            // base is turned round first. At 5 percent a return of 200 is rated 10.00, and the
            // sign then makes MONTOCOMI -10.00.
            const rt::Decimal amount = commission(AVE, ret && base < rt::Decimal() ? -base : base);
            PRO.clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = CPD.CODIGO.get();
            const bool customer = core::PROCLIML.file().get(PRO.KEYPRO01) == 0;
            // A missing customer gives no grace days and no own salesperson.
            const std::int32_t grace = customer ? PRO.DIASBLOQUEO : 0;
            // Cleared for each document, so no value of the previous row remains in a field.
            TPC.clear();
            TPC.NUMREF = CPD.NUMREF.get();
            TPC.NUMVEVOL = CPD.NUMREFDEV.get();
            TPC.CODCLIPRO = CPD.CODIGO.get();
            TPC.NOMCLIPRO = CPD.NOMBRE.get();
            TPC.FECEMIS = CPD.FECEMIS;
            TPC.FECVENS = CPD.FECVENC;
            TPC.DIASCRED = CPD.DIASVEN;
            TPC.FECLASTPAG = CPD.FECULTIMOPAGO;
            // Dates are day numbers and can be added. Issued on 1 March with 30 days of credit and
            // 5 of grace, the limit is 5 April.
            TPC.FECLIMITE = CPD.FECEMIS + CPD.DIASVEN + grace;
            const bool open = CPD.MONTOTOT.get() != CPD.MONTOPAGF.get();
            // Both counts are 0 when MONTOTOT equals MONTOPAGF. Otherwise, with that limit of 5
            // April, a last payment on 10 April gives 40 days since issue and 5 days late; one on
            // 3 April would give -2, which max raises to 0.
            TPC.DIASTRANS = open ? CPD.FECULTIMOPAGO - CPD.FECEMIS : 0;
            TPC.DIASMORA = open ? std::max<std::int32_t>(0, CPD.FECULTIMOPAGO - TPC.FECLIMITE) : 0;
            TPC.MONTOBASE = base * sign;
            TPC.MONTOTOTAL = CPD.MONTOTOT.get() * sign;
            TPC.MONTOSAL = CPD.MONTOSAL.get() * sign;
            TPC.DEVUELTA = CPD.DEVUELTA;
            TPC.TIPTRAN = t;
            TPC.MONTOCOMI = amount * sign;
            TPC.CODVEN = CPD.CODVEN.get();
            // With all salespersons the name and class come from the document's own; with one,
            // from the copies made at the start.
            TPC.NOMVEN = all ? AVE.NOMBRE.get() : chosenName;
            TPC.CLASVEN = all ? AVE.CLASE.get() : chosenClass;
            TPC.MARCA = 0;
            TPC.CODVENDNAT = customer ? PRO.CODVEN.get() : std::string();
            // Marks a sale made by someone other than the customer's own salesperson. A missing
            // customer leaves CODVENDNAT blank, so a document with a code is marked too.
            TPC.VENDMIXTO = rt::clip(TPC.CODVEN.get()) != rt::clip(TPC.CODVENDNAT.get()) ? 1 : 0;
            TPC.COSTODOC = CPD.MONTOCOS.get() * sign;
            // An invoice of 1000 with a cost of 700 gives 300; a return is given zero here, while
            // its cost above is entered with the sign reversed.
            TPC.UTILIDADVENTA = ret ? rt::Decimal() : base - CPD.MONTOCOS.get();
            quietAdd(core::TPCOMVEN.file());
        }
        lookmod().messageWindow().close();
    }

    // Called from the constructor's body, when all members already have their defaults, so the
    // order of the fields does not matter in this class.
    void declare() {
        ui::Window& w = window;
        w.props().title = "Comisiones cobranza";
        const int sheet = w.sheet("?CurrentTab");
        const int tab = w.tab("?Tab:1", "Comisiones", sheet);
        allCheck = w.check("?LOC:ANALIZARVENDEDORES", " Analizar todos los cobradores", tab)
                       .use(all)
                       .values("1", "0")
                       .tip("Vendedores a analizar");
        w.prompt("?Prompt:CODVEN", "Vendedor:", tab);
        code = w.entry("?VEN:CODVEN", "@s15", tab).use(codeText, 15).tip("Código").alert(ui::key::F2);
        lookup = w.button("?Lookup", "...", tab);
        name = w.string("?VEN:NOMBRE", tab)
                   .picture("@s40")
                   .use(core::info::showField(VEN, core::VENDEDORES_Record::F::NOMBRE));
        w.prompt("?Prompt:FECDES", "Desde:", tab);
        fromEntry = w.entry("?LOC:FECDES", "@d06b", tab).use(from).tip("Fecha desde");
        w.prompt("?Prompt:FECHAS", "Hasta:", tab);
        w.entry("?LOC:FECHAS", "@d06b", tab).use(to).tip("Hasta la fecha");
        // The radio values are the texts that run compares to choose the report file, and the
        // default of layout selects the first.
        layoutOption = w.option("?LOC:DETALLERESUMEN", "Detallado o Resumido", tab).use(layout, 20);
        w.radio("?LOC:DETALLERESUMEN:Radio1", "Detallado", layoutOption).value("Detallado");
        w.radio("?LOC:DETALLERESUMEN:Radio2", "Resumido", layoutOption).value("Resumido");
        process = w.button("?Procesar", "Procesar", tab);
        CloseControl = w.button("?Close", "&Cerrar");
    }
};

}  // namespace

// The caller sets ui::GlobalRequest beforehand. The result comes back in ui::GlobalResponse, the
// VEN buffer and the code range in GLO.
void SeleccVendedoresPro() {
    core::info::FilesOpen files{{}, {&core::VENDEDORES}};
    SalespersonPick w;
    w.Run();
}

void ComisionCobranza() {
    // VENALIAS is opened beside VENDEDORES because pass reads each document's salesperson through
    // it while VEN keeps the chosen one.
    core::info::FilesOpen files{
        {}, {&core::CPDOCUML, &core::TPCOMVEN, &core::VENALIAS, &core::VENDEDORES, &core::PROCLIML}};
    Commissions w;
    w.Run();
}

}  // namespace clinora::queries
