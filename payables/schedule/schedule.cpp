// The schedulers' work list: its rebuild from the open invoices, the list
// of marks and amounts, and the amount form.
#include "payables/schedule/schedule.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempvencidos.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/shared/ageing.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/heading_sort.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables {

using namespace core;
using rt::Decimal;

namespace {

// The rows of one register type, in key order.
std::vector<data::Position> rowsOf(int tipreg) {
    // The places are gathered before anyone acts on them, so a caller can erase or re-read rows
    // without disturbing the walk. The cleared buffer with TIPREG set starts the walk at the
    // type's lowest key, and the first row of another type ends it. A failed start gives an empty
    // list.
    std::vector<data::Position> rows;
    data::RecordFile& f = TEMPVENCIDOS.file();
    TEMPVENCIDOS.buffer().clear();
    CPV.TIPREG = tipreg;
    if (f.setKeyFrom(CPV.KEYCPV02) == 0)
        while (f.next() == 0 && CPV.TIPREG.get() == tipreg) rows.push_back(f.position());
    return rows;
}

// Looks at the party now in PRO, so it means something only after a successful read. A prefix
// without a number, or the reverse, does not count as a phone.
bool hasPhone() { return !rt::blank(PRO.PREFIJO_MOVIL.get()) && !rt::blank(PRO.NUMERO_MOVIL.get()); }

}  // namespace

// Has to run before enable(), which works on the control numbers kept here. The controls are bound
// to this object's value fields, so the object must outlive the window's use of them.
void AgeOrDateOptions::declare(ui::Window& w, int parent, const char* const captions[6]) {
    by = w.option("?LOC:OPCION", "Selección de documentos", parent).use(byValue);
    w.radio("?LOC:OPCION:Radio1", "Por Vencimiento", by).value("1");
    w.radio("?LOC:OPCION:Radio2", "Por Fecha", by).value("2");
    allAges = w.check("?LOC:TODOSLOSVENC", " Todos", parent).use(allAgesValue);
    ages = w.option("?LOC:VENCIMIENTOS", "Vencimientos", parent).use(agesValue);
    // The value of a radio is its index, "0" to "5", so agesValue is the very range number that
    // apply() hands to `takes`; the captions must come in that same order.
    for (int i = 0; i < 6; ++i)
        w.radio("?LOC:VENCIMIENTOS:Radio" + std::to_string(i + 1), captions[i], ages).value(std::to_string(i));
    dates = w.group("?GrupoFechas", "Fechas de vencimiento", parent);
    w.prompt("?Prompt:LOC:FECDES", "Desde :", dates);
    w.entry("?LOC:FECDES", "@d06b", dates).use(fromValue);
    w.prompt("?Prompt:LOC:FECHAS", "Hasta :", dates);
    w.entry("?LOC:FECHAS", "@d06b", dates).use(toValue);
}

// Reads the bound values, so it has to be called again after they change. With the defaults (by
// due age, all ages) the check box is open while the six ranges and the dates are closed.
void AgeOrDateOptions::enable(ui::Window& w) const {
    w.setEnabled(allAges, byValue == 1);
    w.setEnabled(ages, byValue == 1 && allAgesValue == 0);
    w.setEnabled(dates, byValue == 2);
}

// The dates are copied even when choosing by age, where byDate false keeps them from being used.
// `takes` is set only for a single range; otherwise the one in `c` is left as it came, so `c`
// should arrive without one.
void AgeOrDateOptions::apply(ScheduleChoice& c, bool (*takes)(int range, long days)) const {
    c.byDate = byValue == 2;
    c.dateFrom = fromValue;
    c.dateTo = toValue;
    // The range is captured by value, so the choice does not depend on this object afterwards.
    if (byValue == 1 && allAgesValue == 0)
        c.takes = [takes, range = agesValue](long days) { return takes(range, days); };
}

namespace {

// The places of the invoices with a balance the choice takes, in the parties' order.
std::vector<data::Position> dueInvoices(const ScheduleChoice& c) {
    // Walks the documents from the first party code on and keeps only their places; the rebuild
    // reads them again one by one. The order by party matters to it, as its summary groups
    // neighbouring invoices.
    CPDOCUML.buffer().clear();
    CPD.TIPREG = c.tipreg;
    CPD.CODIGO = c.from;
    std::vector<data::Position> invoices;
    if (CPDOCUML.file().setKeyFrom(CPD.KEYCPD03) == 0)
        while (CPDOCUML.file().next() == 0 && CPD.TIPREG.get() == c.tipreg) {
            const std::string code(rt::clip(CPD.CODIGO.get()));
            // The key runs by party code, so the first code past the upper bound ends the walk
            // instead of being skipped. With `to` = "P005", reading "P006" stops it.
            if (!c.to.empty() && code > c.to) break;
            // Only a balance of exactly zero is dropped; a negative one stays in the list.
            if (rt::clip(CPD.TIPTRAN.get()) != "FAC" || CPD.MONTOSAL.get().isZero()) continue;
            if (!c.salesperson.empty() && rt::clip(CPD.CODVEN.get()) != c.salesperson) continue;
            if (c.byDate && (CPD.FECVENC.get() < c.dateFrom || CPD.FECVENC.get() > c.dateTo)) continue;
            invoices.push_back(CPDOCUML.file().position());
        }
    return invoices;
}

// The row of the document in CPD, due since days.
void fillDocumentRow(int tipreg, long days, bool phone) {
    // Clearing first also resets the mark and the amount to pay, so a rebuilt row starts unmarked
    // whatever was chosen on it before.
    TEMPVENCIDOS.buffer().clear();
    CPV.CONTROL = CPD.CONTROL.get();
    CPV.TIPREG = tipreg;
    CPV.CODIGO = CPD.CODIGO.get();
    CPV.TIPTRAN = CPD.TIPTRAN.get();
    CPV.NUMREF = CPD.NUMREF.get().substr(0, 20);
    CPV.FECEMIS = CPD.FECEMIS.get();
    CPV.DIASVEN = std::int32_t(days);
    CPV.FECVENC = CPD.FECVENC.get();
    CPV.MONTOSAL = CPD.MONTOSAL.get();
    CPV.NOMBRE = CPD.NOMBRE.get().substr(0, 60);
    CPV.CODVEN = CPD.CODVEN.get();
    CPV.CONTELEFONO = phone ? 1 : 0;
}

}  // namespace

// Empties the register type's rows first, then refills them from the invoices: directly, one row
// per document, or through `summary`, whose rows are written once the balances have been added up.
// The first error in opening, erasing or adding is returned at once.
int rebuildSchedule(const ScheduleChoice& c) {
    core::OpenIfClosed work(TEMPVENCIDOS), docs(CPDOCUML), parties(PROCLIML);
    if (int rc = work.rc() ? work.rc() : docs.rc() ? docs.rc() : parties.rc()) return rc;
    data::RecordFile& f = TEMPVENCIDOS.file();
    // A row that can no longer be read is passed over, while a failed erase ends the rebuild.
    for (const data::Position& p : rowsOf(c.tipreg))
        if (f.get(p) == 0)
            if (int rc = f.erase()) return rc;
    // A row whose document is listed already is left out; any other failure stops the list.
    const auto add = [&f] { return addUnlessThere(f); };

    // A summary row: the party's first row, its balances by age.
    struct Party {
        // Everything but the ages comes from the party's first invoice taken, including the
        // control number its summary row is stored under.
        std::string code, control, kind, name, salesperson;
        bool phone = false;
        std::array<Decimal, 6> ages;
    };
    std::vector<Party> summary;
    const std::vector<data::Position> invoices = dueInvoices(c);
    for (const data::Position& p : invoices) {
        if (CPDOCUML.file().get(p)) continue;
        // Positive when overdue: a due date 10 days before the process date gives 10, one 5 days
        // after it gives -5.
        long days = long(DCT.FECHAPROCESO) - long(CPD.FECVENC.get());
        // With no age test, -5 becomes 0 and the invoice is kept. With a test, -5 is passed as it
        // is, so a range can pick invoices not yet due. Chosen by date, the negative days stay in
        // the row.
        if (!c.byDate) {
            if (!c.takes)
                days = std::max(days, 0L);
            else if (!c.takes(days))
                continue;
        }
        // A party that cannot be read only loses the phone flag; its invoice is still listed.
        PROCLIML.buffer().clear();
        PRO.TIPREG = c.tipreg;
        PRO.CODIGO = CPD.CODIGO.get();
        const bool phone = PROCLIML.file().get(PRO.KEYPRO01) == 0 && hasPhone();
        // Filled for the summary too, where this row is not stored but serves as the source of the
        // party's data below.
        fillDocumentRow(c.tipreg, days, phone);
        if (!c.summary) {
            if (int rc = add()) return rc;
            continue;
        }
        // Comparing with the last entry is enough because the invoices come in party order: codes
        // A, A, B give two entries. In another order a party could get more than one.
        if (summary.empty() || summary.back().code != CPV.CODIGO.get())
            summary.push_back({CPV.CODIGO.get(),
                               CPV.CONTROL.get(),
                               CPV.TIPTRAN.get(),
                               CPV.NOMBRE.get(),
                               CPV.CODVEN.get(),
                               phone,
                               {}});
        // The band is used as an index without a check, so ageBand must give 0 to 5 for negative
        // days as well.
        summary.back().ages[std::size_t(ageBand(days))] += CPD.MONTOSAL.get();
    }
    // The position here is the band number, so the order of these names has to follow ageBand's.
    static const char* const kAges[6] = {"VENCIDO_NO",    "VENCIDO_0_30",   "VENCIDO_31_60",
                                         "VENCIDO_61_90", "VENCIDO_91_120", "VENCIDO_MAS_120"};
    for (const Party& s : summary) {
        // The balances go into the age fields alone; the document number, the dates and MONTOSAL
        // keep their cleared values in a summary row.
        TEMPVENCIDOS.buffer().clear();
        CPV.CONTROL = s.control;
        CPV.TIPREG = c.tipreg;
        CPV.CODIGO = s.code;
        CPV.TIPTRAN = s.kind;
        CPV.NOMBRE = s.name;
        CPV.CODVEN = s.salesperson;
        CPV.CONTELEFONO = s.phone ? 1 : 0;
        for (std::size_t i = 0; i < 6; ++i)
            TEMPVENCIDOS.buffer().setValue(std::string("CPV:") + kAges[i], rt::Value(s.ages[i]));
        // Tells a summary row from a document row, where the field stays cleared.
        CPV.TIPO_ANALISIS = 1;
        if (int rc = add()) return rc;
    }
    return 0;
}

namespace {

// "Monto transacción": the amount to pay or collect on the row in CPV.
class ScheduleAmountForm : public ui::WindowManager {
public:
    // Expects the row already read into CPV, since the captions' values and the starting amount
    // are taken from there.
    ScheduleAmountForm(const ScheduleNames& names, int tipreg) : WindowManager(names.formProcedure) {
        ui::Window& w = window;
        w.props().title = "Indique monto de la transacción";
        auto row = [&](const char* caption, const char* name, const char* picture, std::function<std::string()> get) {
            // `name + 1` skips the question mark: "?CPV:NUMREF" gets the prompt
            // "?Prompt:CPV:NUMREF".
            w.prompt(std::string("?Prompt:") + (name + 1), caption);
            // The setter accepts any text and drops it, so these fields show the row and cannot
            // change it.
            w.string(name).picture(picture).use(ui::bindWith(std::move(get), [](const std::string&) { return true; }));
        };
        row("Documento:", "?CPV:TIPTRAN", "@s10", [] { return std::string(rt::clip(CPV.TIPTRAN.get())); });
        row("Numero:", "?CPV:NUMREF", "@s20", [] { return std::string(rt::clip(CPV.NUMREF.get())); });
        row("Emisión:", "?CPV:FECEMIS", "@d06b", [] { return std::to_string(CPV.FECEMIS.get()); });
        row("Vencimiento:", "?CPV:FECVENC", "@d06b", [] { return std::to_string(CPV.FECVENC.get()); });
        row("Saldo:", "?CPV:MONTOSAL", "@n18.2", [] { return CPV.MONTOSAL.get().toString(2); });
        w.prompt("?Prompt:CPV:MONTOABONO", names.amountCaption);
        // The entry edits a copy, not CPV, so leaving the form without accepting leaves the row's
        // amount as it was.
        amount_ = w.entry("?CPV:MONTOABONO", "@n18.2").use(value_).tip("Monto Pagado");
        // Leaving the amount by these keys stores nothing; a customer's form also takes Up.
        w.ref(amount_).alert(ui::key::ESC);
        if (tipreg == 1) w.ref(amount_).alert(ui::key::UP);
        all_ = w.button("?BUTTON3", "&Todo");
        if (tipreg == 0) w.ref(all_).tip("Abonar el total");
        ok_ = w.button("?OK", "&Aceptar").isDefault();
        leave_ = w.button("?Cancel", "&Salir");
        RegisterHistory(amount_);  // Ctrl+': the amount of the last row stored
        value_ = CPV.MONTOABONO.get();
    }

    // Checks the amount as soon as the accept button gets the focus. With a balance of 100.00 and
    // 150.00 typed, it warns, puts 100.00 in the entry and returns the focus there. The update
    // comes first so that the text just typed is what gets compared.
    int TakeSelected() override {
        if (Field() == ok_) {
            window.update(amount_);
            if (value_ > CPV.MONTOSAL.get()) {
                ui::Warn("El monto no puede ser mayor que el saldo.");
                value_ = CPV.MONTOSAL.get();
                window.display();
                Select(amount_);
                return ui::level::Notify;
            }
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        window.update(f);
        // Only fills in the whole balance; nothing is stored until the accept button is used.
        if (f == all_) {
            value_ = CPV.MONTOSAL.get();
            window.display();
            return ui::level::Notify;
        }
        if (f == ok_) {
            // The accept button is still the current field here, so TakeSelected() runs the same
            // warning and correction, and the form stays open.
            if (value_ > CPV.MONTOSAL.get()) return TakeSelected();
            CPV.MONTOABONO = value_;
            // The mark follows the amount: 50.00 marks the row, and 0 unmarks it.
            CPV.MARCARE = value_.isZero() ? 0 : 1;
            if (TEMPVENCIDOS.file().put() == 0) {
                stored_ = true;
                SaveHistory();
            }
            PostClose();
            return ui::level::Notify;
        }
        if (f == leave_) {
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    // Closes without copying the entry into CPV. Up arrives here only for register type 1, as the
    // constructor asks for that key only there.
    int TakeAlertKey() override {
        if (Field() == amount_ && (KeyCode() == ui::key::ESC || KeyCode() == ui::key::UP))
            return PostClose(), ui::level::Notify;
        return WindowManager::TakeAlertKey();
    }

    bool stored_ = false;

private:
    Decimal value_;
    int amount_ = 0, all_ = 0, ok_ = 0, leave_ = 0;
};

// Line n of the list on screen is rows_[n - 1]. refresh() replaces both together, and read()
// relies on that match to find the record behind the selection.
class ScheduleWindow : public ui::WindowManager {
public:
    ScheduleWindow(const ScheduleNames& names, int tipreg)
        : WindowManager(names.procedure), names_(names), tipreg_(tipreg), sort_(names.procedure, names.sortSettings) {
        ui::Window& w = window;
        w.props().title = names.title;
        const int sheet = w.sheet("?Sheet1");
        const int tab = w.tab("?Tab1", "&1) Datos", sheet);
        // The captions, the pictures below and the cells and values built in row() share one
        // column order; a column added or moved has to change in all four.
        list_ = w.list("?LIST", tab)
                    .columns({"", "Nombre", "Documento", "Emisión", "Vencimiento", "Dias", "Saldo Actual",
                              "Saldo Anterior", "Monto a Cobrar"})
                    .tip("Contenido del Archivo");
        // The view puts the amounts at the right by their pictures.
        w.control(list_).columnPictures = {"", "@s40", "@s10", "@d05", "@d05", "@n4", "@n-15.2", "@n-15.2", "@n-15.2"};
        hint_ = w.prompt("?Prompt:Marca", "Click en la marca para marcar o desmarcar un documento.", tab);
        change_ = w.button("?CHANGE:2", "&Modificar");
        w.prompt("?Prompt:LOC:MONTOACOBRAR", names.totalCaption);
        w.string("?LOC:MONTOACOBRAR").picture("@n18.2").use(totalText_);
        print_ = w.button("?BUTTON7", "&Imprimir");
        close_ = w.button("?CLOSE", "&Salir");
    }

    int Init() override {
        const int rc = WindowManager::Init();
        // Loaded before the first refresh() so that the list already opens in the kept order.
        sort_.Load(list_);
        if (rc == ui::level::Benign) refresh();
        return rc;
    }

    int TakeUserEvent() override {
        if (sort_.TakeEvent(Event(), Field(), KeyCode())) return refresh(), ui::level::Benign;
        return WindowManager::TakeUserEvent();
    }

    int TakeNewSelection() override {
        // A press on the mark column marks or unmarks the row pressed; elsewhere it only selects.
        if (Field() == list_ && KeyCode() == ui::key::MOUSE_LEFT && MouseColumn() == 1)
            return toggle(), ui::level::Notify;
        return WindowManager::TakeNewSelection();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == change_) {
            // The form works on the row in CPV, so the selected one is read afresh first; with no
            // valid selection the form does not open.
            if (read()) {
                ScheduleAmountForm form(names_, tipreg_);
                form.Run();
                refresh();
            }
            Select(list_);
            return ui::level::Notify;
        }
        if (f == print_) {
            // The report's globals have to be set before the call that runs it.
            report::FRB.ReportSearchPath = "";
            report::FRB.ReportFileName = std::string(rt::clip(names_.format));
            report::FRB.ReportEditAction = 0;
            reports::CallReportType("Formatos_Pagos_Cobros");
            Select(list_);
            return ui::level::Notify;
        }
        if (f == close_) {
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

private:
    // The rows by party code and, within a party, the largest balance
    // first, unless a heading's sort is chosen.
    void refresh() {
        ui::BusyWhile busy;  // every row is read again for the marked total
        rows_.clear();
        Decimal total;
        for (const data::Position& p : rowsOf(tipreg_))
            if (TEMPVENCIDOS.file().get(p) == 0) {
                // Both row() and the total use CPV, so they have to follow the read of this very
                // row. Marked rows of 100.00 and 50.00 and an unmarked one of 30.00 total 150.00.
                rows_.push_back(row(p));
                if (CPV.MARCARE == 1) total += CPV.MONTOABONO.get();
            }
        // Rows of equal code and balance keep their key order. A heading's sort is then applied on
        // top of this one.
        std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
            return a.code != b.code ? a.code < b.code : a.balance > b.balance;
        });
        sort_.Apply(rows_);
        std::vector<std::vector<std::string>> shown;
        for (const Row& r : rows_) shown.push_back(r.cells);
        // Taken before the rows are replaced and put back if still in range. It is the line number
        // that is kept, not the record, so after a new sort the selection may stand on another
        // document.
        const int selected = window.control(list_).selected;
        window.setRows(list_, std::move(shown));
        if (selected > 0 && selected <= int(rows_.size())) window.control(list_).selected = selected;
        totalText_ = total.toString(2);
        window.display();
    }
    // Selections count from 1 and 0 is none, so an empty list gives false. On success the row is
    // current in CPV and in the file, ready for a put().
    bool read() {
        const int row = window.control(list_).selected;
        return row >= 1 && row <= int(rows_.size()) && TEMPVENCIDOS.file().get(rows_[std::size_t(row - 1)].at) == 0;
    }

    // Changes the mark and leaves the amount alone: an unmarked row keeps its amount but drops out
    // of the total, and a row marked without one adds 0. The refresh also follows a failed write,
    // so that the list shows what is really stored.
    void toggle() {
        if (!read()) return;
        CPV.MARCARE = CPV.MARCARE == 1 ? 0 : 1;
        if (TEMPVENCIDOS.file().put() != 0) tellFailedWrite("La marca de la fila no se guardó.");
        refresh();
    }

    // Holds the cells as text to show and the same columns as typed values, so that dates and
    // amounts sort by value: as text, "1,000.00" would come before "200.00".
    struct Row {
        data::Position at;
        std::string code;
        Decimal balance;
        std::vector<std::string> cells;
        std::vector<rt::Value> values;  // by column, to sort by
    };
    // The row in CPV, as the list shows it.
    static Row row(const data::Position& at) {
        auto money = [](const Decimal& d) { return std::string(rt::trim(rt::formatNumber(d, "@n-15.2"))); };
        // What remains once the amount is paid or collected, marked or not: 500.00 less 200.00
        // shows 300.00 as the current balance beside 500.00 as the previous one.
        const Decimal left = CPV.MONTOSAL.get() - CPV.MONTOABONO.get();
        return {
            at,
            CPV.CODIGO.get(),
            CPV.MONTOSAL.get(),
            {CPV.MARCARE == 1 ? "✔" : "", std::string(rt::clip(CPV.NOMBRE.get())),
             std::string(rt::clip(CPV.NUMREF.get())), rt::formatDate(CPV.FECEMIS.get(), "@d05b"),
             rt::formatDate(CPV.FECVENC.get(), "@d05b"), std::to_string(CPV.DIASVEN.get()), money(left),
             money(CPV.MONTOSAL.get()), money(CPV.MONTOABONO.get())},
            {int(CPV.MARCARE.get()), std::string(rt::clip(CPV.NOMBRE.get())), std::string(rt::clip(CPV.NUMREF.get())),
             CPV.FECEMIS.get(), CPV.FECVENC.get(), CPV.DIASVEN.get(), left, CPV.MONTOSAL.get(), CPV.MONTOABONO.get()}};
    }
    ScheduleNames names_;
    int tipreg_;
    ui::RowSort sort_;
    std::vector<Row> rows_;
    std::string totalText_;
    int list_ = 0, hint_ = 0, change_ = 0, print_ = 0, close_ = 0;
};

}  // namespace

// Opens the work list before the window is built and holds it until the window closes. If it
// cannot be opened, no window appears.
void runSchedule(const ScheduleNames& names, int tipreg) {
    core::OpenIfClosed work(TEMPVENCIDOS);
    if (work.rc()) return;
    ScheduleWindow(names, tipreg).Run();
}

}  // namespace clinora::payables
