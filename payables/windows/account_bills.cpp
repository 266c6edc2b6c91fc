// The bills of exchange tab of the supplier's account window.
#include "payables/windows/account_bills.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "payables/account/account.hpp"
#include "payables/payables.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables::accounts {

using namespace core;

void BillsTab::declare(int sheet) {
    ui::Window& w = w_;
    const int t = tab_ = w.tab("?TabGiros", "Emisión &Giros  o letras de cambio", sheet);
    Values& v = values_;
    count_ = promptedEntry(w, t, "?GLO:NUMGIR", "Nro. Ltras de cambio:", "@n4", v.count, 0);
    w.ref(count_).tip("Cantidad total de giros o letras de cambio.");
    description_ = promptedEntry(w, t, "?GLO:DESCRIPGIR", "Descripción:", "@s40", v.description, 40);
    w.ref(description_).tip("Descripción de los giros o letras de cambio.");
    issued_ = promptedEntry(w, t, "?GLO:FECHA", "F.Emisión o expedición:", "@d06b", v.issued, 0);
    w.ref(issued_).tip("Fecha de emisión o expedición de los giros o letras de cambio.");
    days_ = promptedEntry(w, t, "?GLO:DIASGIR", "Días de Vencimiento:", "@n4", v.days, 0);
    w.ref(days_).tip("Cantidad de días de vencimiento entre los giros o letras de cambio.");
    first_ = promptedEntry(w, t, "?GLO:FECVEN", "1 er Vencimiento:", "@d06b", v.first, 0);
    w.ref(first_).tip("Fecha del primer vencimiento.");
    total_ = promptedEntry(w, t, "?GLO:TOTALPAGO", "Monto Global:", "@n18.2", v.total, 0);
    w.ref(total_).tip("Monto total a distribuir entre la cantidad de giros o letras de cambio.");
    w.ref(count_).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    list_ = w.list("?LIST:3", t).columns({"Giro/LC", "Vencimiento", "Monto"});
    // One picture for each column, in the order of the columns above; show() formats its cells
    // with the same date and amount pictures.
    w.control(list_).columnPictures = {"@s10", "@d06", "@n-23.2"};  // the amounts at the right
    w.ref(list_)
        .alert(ui::key::ENTER)
        .alert(ui::key::ESC)
        .tip("[Esc] para salir de modificar.|Regresa a monto global.");
    // The digits are alerted by their character codes, which is what lets alertKey() turn a key
    // into a number with k - '0'.
    for (int digit = '0'; digit <= '9'; ++digit) w.ref(list_).alert(digit);
    w.prompt("?Prompt:LOC:TOTG", "Total:", t);
    w.string("?LOC:TOTG", t).picture("@n6b").use(shownCount_);
    w.string("?LOC:TOTM", t).picture("@n18.2b").use(shownSum_);
    help_ = w.prompt("?Prompt:AyudaGiros",
                     "Use teclas del cursos para desplazarse . [Enter] para modificar  valor. [Esc] para "
                     "continuar la carga.",
                     t)
                .hidden();
    accept_ = w.button("?ACTUALIZARGIROS", "&Aceptar", t);
    cancel_ = w.button("?CANCELARGIROS", "Cancelar", t);
    change_ = w.button("?CHANGE:3", "&Modificar", t).tip("Modificar el vencimiento o el monto del giro");
}

// Drops the fields and the bills together, so no bill of an earlier series can be issued under new
// values. The working date is set after the reset, which would wipe it, and show() then empties
// the list and zeroes the count and the sum.
void BillsTab::prepare() {
    values_ = {};
    values_.issued = DCT.FECHAPROCESO;
    series_.clear();
    show();
}

void BillsTab::chosen() {
    prepare();
    w_.select(count_);
}

// Focus drives the state here: reaching the list locks the fields, reaching the count discards the
// whole series, and the other fields only run their checks. Going back to the count therefore
// loses whatever was typed or split.
bool BillsTab::selected(int f) {
    if (f == list_) {
        review(true);
    } else if (f == count_) {
        ui::clearKeyAliases();  // the series starts anew, with the keys as they are
        prepare();
    } else if (f == description_ || f == issued_ || f == days_ || f == first_ || f == total_ || f == accept_) {
        return ready(f);
    }
    return true;
}

bool BillsTab::accepted(int f) {
    if (f == days_) {
        w_.update(days_);
        // Dates are day numbers, so adding days is plain arithmetic: with 30 days the first due
        // date falls 30 days after the issue date. Each accepted interval overwrites a first due
        // date typed before it.
        values_.first = values_.issued + values_.days;
        w_.display();
    } else if (f == total_) {
        // The entry is read into values_ first, since split() works from values_.total. Accepting
        // the global amount again rebuilds the series and replaces bills changed one by one.
        w_.update(total_), split();
    } else if (f == accept_) {
        issue();
    } else if (f == cancel_) {
        account_.backToMovements();
    } else if (f == change_) {
        editBill();
    } else {
        return false;
    }
    return true;
}

bool BillsTab::alertKey(int f, int k) {
    if (f == count_) return ui::clearKeyAliases(), account_.backToMovements(), true;
    if (f == list_ && k == ui::key::ENTER) return editBill(), true;
    if (f == list_ && k >= '0' && k <= '9') return stepTo(k - '0'), true;
    // Has to stay after the Enter and digit cases, as it takes whatever other key is alerted on
    // the list, which is Esc.
    if (f == list_) return leave(), true;
    return false;
}

// Rebuilds the rows, the count and the sum from series_, so it has to follow every change to the
// bills. It leaves values_.total alone; the sum shown may differ from it until leave() evens them
// out.
void BillsTab::show() {
    std::vector<std::vector<std::string>> rows;
    shownSum_ = Decimal(0);
    for (const Bill& b : series_) {
        rows.push_back({b.number, rt::formatDate(b.due, "@d06"), shown(b.amount, "@n-23.2")});
        shownSum_ += b.amount;
    }
    shownCount_ = int(series_.size());
    w_.setRows(list_, rows);
    w_.display();
}

// The checks of the fields before `f`, as the focus reaches it.
bool BillsTab::ready(int f) {
    auto fail = [this](const char* text, int control) {
        ui::Warn(text);
        w_.select(control);
        return false;
    };
    const Values& v = values_;
    // Each field tests only the one before it, so the focus can move on step by step, while the
    // accept button runs the whole set. The first failure ends the checks: one warning, and the
    // focus goes to the field that lacks its value. On days_, for instance, only a missing issue
    // date is caught.
    const bool all = f == accept_;
    if ((all || f == description_) && v.count == 0)
        return fail("No ha indicado el numero de giros o letras de cambio.", count_);
    if ((all || f == issued_) && rt::blank(v.description)) return fail("No ha indicado la descripción.", description_);
    if ((all || f == first_) && v.days == 0) return fail("No ha indicado el intervalo de vencimiento", days_);
    if ((all || f == days_) && v.issued == 0) return fail("No ha indicado la fecha de emisión o expedición", issued_);
    if ((all || f == total_) && v.first == 0) return fail("No ha indicado la fecha del primer vencimiento.", first_);
    if (all && v.total.isZero()) return fail("No ha indicado el  monto a financiar.", total_);
    return true;
}

// The bills' own list, or the fields of the series: one of the two at a time.
void BillsTab::review(bool list) {
    for (int c : {count_, description_, issued_, days_, first_, total_}) w_.setEnabled(c, !list);
    w_.setEnabled(list_, list);
    w_.setVisible(help_, list);
}

// Esc on the bills: the series' sum becomes the global amount, after saying so.
void BillsTab::leave() {
    // With 900 split into three bills of 300 and one of them raised to 350, the sum is 950, so the
    // warning shows and the global amount becomes 950.
    if (sumOf(series_) != values_.total) {
        ui::Warn(
            "El monto total de los giros o letras de cambio, es diferente al monto inicial. El mismo será "
            "ajustado");
        values_.total = sumOf(series_);
    }
    // The fields are disabled while the bills are reviewed, so they are enabled before the focus
    // goes to the global amount.
    review(false);
    w_.display();
    w_.select(total_);
}

// The list's step locator, on the instalment number its rows are ordered by:
// a digit goes to the first bill at or after it, past the last to the last.
void BillsTab::stepTo(int instalment) {
    // With no bills the upper bound below would be 0, under the lower bound of 1, and std::clamp
    // is undefined for such a range. With six bills, 9 goes to row 6 and 0 to row 1.
    if (series_.empty()) return;
    w_.setSelected(list_, std::clamp(instalment, 1, int(series_.size())));
}

// Turns the global amount into bills and hands the focus to their list. A refused date or amount
// returns before series_ is touched, so the earlier bills remain.
void BillsTab::split() {
    if (values_.first < values_.issued) {
        ui::Warn("La fecha del primer vencimiento no puede ser menor a la fecha de emisión.");
        // The refused date is cleared, not kept, so ready() stops the focus from reaching the
        // global amount until a date is given again.
        values_.first = 0;
        w_.display();
        return void(w_.select(first_));
    }
    if (values_.total.isZero()) return ui::Warn("Monto no puede ser cero."), void(w_.select(total_));
    series_ = splitBills(values_.total, values_.count, values_.first, values_.days);
    show();
    // Without bills there is nothing to review, so the fields stay enabled.
    if (series_.empty()) return;
    ui::clearKeyAliases();
    review(true);
    w_.select(list_);
}

void BillsTab::editBill() {
    const int row = w_.control(list_).selected;
    // Rows count from 1 and series_ from 0, hence the row - 1 below. The test also covers an empty
    // list, where no row can be valid.
    if (row < 1 || row > int(series_.size())) return;
    UpdateGiros(series_, std::size_t(row - 1), values_.issued);
    // Rows and sum are drawn again however the form was closed. The global amount is not set here;
    // leave() does that on Esc.
    show();
    w_.select(list_);
}

void BillsTab::issue() {
    // Accepting straight from the fields is allowed: the bills are split first, and a split that
    // yields none has already moved the focus or left it in place, so nothing is stored. The
    // missing-field checks belong to ready(), run as the focus reaches the button.
    if (series_.empty()) split();
    if (series_.empty()) return;
    if (!ui::Confirm("Desea actualizar la información existente.")) return void(w_.select(total_));
    // The amounts and due dates come from the bills themselves, changes included; the global
    // amount is not passed on.
    const BillSeries s{.supplier = account_.supplier(),
                       .description = values_.description,
                       .seller = PRO.CODVEN.get(),
                       .issued = values_.issued,
                       .days = values_.days,
                       .bills = series_};
    // When storing fails, the values and bills are kept, so the user can try again. Only a stored
    // series is announced to the account window and then replaced by a new one.
    if (!core::storedElseShown(issueBills(s))) return void(w_.select(total_));
    account_.accountChanged();
    chosen();
}

}  // namespace clinora::payables::accounts
