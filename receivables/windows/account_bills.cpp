// The account window's bills of exchange and ageing.
#include <string>
#include <vector>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "payables/payables.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/account_bills.hpp"
#include "receivables/windows/bind.hpp"

namespace clinora::receivables::accounts {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using rt::clipped;

namespace {

// The seven ageing amounts: caption, tip and the bucket each lists.
struct AgeAmount {
    const char* caption;
    const char* tip;
    char bucket;
    // A pointer to member lets AgeingTab::show read any of the totals in one loop, as
    // ageing_.*kAges[i].value.
    Decimal Ageing::*value;
};
// Row order matters: kAges[i] and amounts_[i] are paired by index when the buttons are made,
// filled and pressed. amounts_ holds seven places, so a row added here needs a larger array there.
const AgeAmount kAges[] = {
    {"Por Vencer :", "Doble Click para mostrar documentos por Vencer", '0', &Ageing::notDue},
    {"Vencido :", "Doble Click para mostrar documentos Vencidos", '*', &Ageing::overdue},
    {"A 30 días :", "Doble Click para mostrar documentos a 30 días", '1', &Ageing::days30},
    {"A 60 días :", "Doble Click para mostrar documentos a 60 días", '2', &Ageing::days60},
    {"A 90 días :", "Doble Click para mostrar documentos a 90 días", '3', &Ageing::days90},
    {"A 120 días :", "Doble Click para mostrar documentos a 120 días", '4', &Ageing::days120},
    {"A mas de 120 días :", "Doble Click para mostrar documentos a mas de 120 días", '5', &Ageing::over120},
};

std::string amountText(const Decimal& d, const char* picture) {
    return std::string(rt::trim(rt::formatNumber(d, picture)));
}

}  // namespace

// --- Emisión Giros ---

BillsTab::BillsTab(ui::Window& w, int sheet, AccountTabs& tabs) : w_(w), tabs_(tabs) {
    tab_ = w.tab("?Tab:Giros", "Emisión &Giros o letras de cambio", sheet);
    // The group holds the entries from the number of bills to the print check, so one setEnabled
    // locks or frees them all. The list and the buttons hang from the tab itself and stay usable
    // while the group is disabled.
    const int g = entries_ = w.group("?DatosGiros", "", tab_);
    count_ = field(w, "Nro. Ltras de cambio:", "?GLO:NUMGIR", "@n2", g)
                 .use(countValue_)
                 .alert(key::SHIFT_TAB)
                 .alert(key::ESC)
                 .alert(key::UP)
                 .tip("Cantidad de giros o letras de cambio.");
    descriptionField_ = field(w, "Descripción:", "?GLO:DESCRIPGIR", "@s40", g)
                            .use(description_, 40)
                            .tip("Descripción de los giros o letras de cambio.");
    issue_ = field(w, "Fec. Emis/exped:", "?GLO:FECHA", "@d06b", g).use(issueValue_);
    days_ = field(w, "Días de Vencimiento:", "?GLO:DIASGIR", "@n3", g).use(daysValue_);
    firstDue_ =
        field(w, "1 er Vencimiento:", "?GLO:FECVEN", "@d06b", g).use(firstValue_).tip("Fecha del primer vencimiento.");
    total_ = field(w, "Monto Global:", "?GLO:TOTALPAGO", "@n18.2", g)
                 .use(totalValue_)
                 .tip("Monto total a distribuir entre la cantidad|de giros o letras de cambio.");
    collector_ = field(w, "Cobrador:", "?GLO:VENDEDOR", "@s15", g)
                     .use(collectorValue_, 15)
                     .alert(key::F2)
                     .tip("Código del vendedor - cobrador.");
    print_ = w.check("?GLO:IMPGIR", "¿ Imprimir Giros o letras de cambio?", g).use(printValue_);
    list_ = w.list("?LIST:3", tab_)
                .columns({"Giro/LC", "Vencimiento", "Monto"})
                .alert(key::ENTER)
                .alert(key::ESC)
                .tip("[Esc] para salir de modificar.|Regresa a monto global.");
    w.control(list_).columnPictures = {"@s10", "@d06", "@n-23.2"};  // the amounts at the right
    // The total is worked out from bills_ by the callback, so no separate figure has to be kept in
    // step when a bill changes. The callback holds this, so the tab must stay at its address while
    // the window can call it.
    display(w, "Total:", "?LOC:TOTM", "@n18.2b", tab_, [this] { return sumOf(bills_).toString(2); });
    change_ = w.button("?CHANGE:5", "&Modificar", tab_).tip("Modificar el vencimiento o el monto del giro");
    accept_ = w.button("?ACTUALIZARGIROS", "&Aceptar", tab_).alert(key::RIGHT);
    cancel_ = w.button("?CANCELARGIROS", "&Cancelar", tab_).alert(key::LEFT);
}

void BillsTab::prepare(bool focus) {
    bills_.clear();
    w_.setRows(list_, {});
    countValue_ = 0;
    description_.clear();
    daysValue_ = 0;
    issueValue_ = DCT.FECHAPROCESO;
    firstValue_ = 0;
    totalValue_ = Decimal(0);
    printValue_ = 0;
    // The proposal is looked up from PRO.CODVEN, so the customer must already be in the PRO buffer
    // when prepare runs. It is empty when that code is not on file, and accept() then asks for
    // one.
    collectorValue_ = customersSalesperson();
    // Undoes the lock set by listReached, ahead of the select below that puts the cursor in this
    // group.
    w_.setEnabled(entries_, true);
    w_.display();
    if (focus) w_.select(count_);
}

void BillsTab::listReached() {
    ui::clearKeyAliases();
    // With the entries locked, the number, dates and total cannot change under bills already drawn
    // from them. Esc in keys(), accept() and prepare() unlock them again.
    w_.setEnabled(entries_, false);
}

int BillsTab::selected(int f) {
    // Coming back to the number of bills starts over: the other entries and the drawn bills are
    // dropped. The false keeps prepare from selecting the control that is just being reached.
    if (f == count_) return prepare(false), -1;
    // Returns true when the entry is refused, after warning and sending the focus back, so the
    // chain of conditions below stops at the first refusal.
    auto need = [this](bool ok, const char* text, int back) {
        if (ok) return false;
        ui::Warn(text);
        w_.select(back);
        return true;
    };
    // Each entry checks just the one before it, in the order number, description, issue date,
    // days, first due date, total, collector. Reaching the total with firstValue_ at 0, for
    // example, warns and goes back to the first due date.
    if ((f == descriptionField_ &&
         need(countValue_ != 0, "No ha indicado el numero de giros o letras de cambio.", count_)) ||
        (f == issue_ && need(!rt::blank(description_), "No ha indicado la descripción.", descriptionField_)) ||
        (f == days_ && need(issueValue_ != 0, "No ha indicado la fecha de emisión o expedición", issue_)) ||
        (f == firstDue_ && need(daysValue_ != 0, "No ha indicado el intervalo de vencimiento", days_)) ||
        (f == total_ && need(firstValue_ != 0, "No ha indicado la fecha del primer vencimiento.", firstDue_)) ||
        (f == collector_ && need(!totalValue_.isZero(), "Monto no puede ser cero.", total_)))
        return level::Notify;
    if (f == collector_) {
        // The total is brought to the sum of the bills before the collector is asked for, as the
        // list may have been edited since the split.
        sumCheck();
        w_.display();
    }
    return -1;
}

void BillsTab::show() {
    std::vector<std::vector<std::string>> rows;
    for (const Bill& b : bills_)
        rows.push_back({b.number, rt::formatDate(b.due, "@d06"), amountText(b.amount, "@n-23.2")});
    w_.setRows(list_, std::move(rows));
}

int BillsTab::accepted(int f) {
    if (f == days_) {
        // Dates are day counts, so the interval is simply added: issued on 1 March with 30 days,
        // the first bill falls due on 31 March. Accepting the interval again replaces a first due
        // date typed by hand.
        firstValue_ = issueValue_ + daysValue_;
    } else if (f == firstDue_) {
        // The issue date itself is allowed as first due date. A zero passes here as no date yet,
        // and selected() stops it when the total is reached.
        if (firstValue_ != 0 && firstValue_ < issueValue_) {
            firstValue_ = 0;
            return refuse("La fecha del primer vencimiento no puede ser menor a la fecha de emisión o expedición.",
                          firstDue_);
        }
    } else if (f == total_) {
        // Negative totals are refused along with zero.
        if (totalValue_.sign() <= 0) return refuse("Monto no puede ser cero.", total_);
        // The limit applies to customers with PERCREDITO at 1, and a limit of zero means none is
        // set. Going over it warns but does not stop the split. Both values come from the customer
        // in the PRO buffer.
        if (PRO.PERCREDITO == 1 && !PRO.LIMITECRE.get().isZero() && totalValue_ > PRO.LIMITECRE.get())
            ui::Warn("EL monto total de giros o letras de cambio excedo del límite de crédito");
        // Accepting the total splits it afresh, so changes made by hand to earlier bills are
        // replaced. The focus moves to the list only when the split gave at least one bill.
        bills_ = splitBills(totalValue_, countValue_, firstValue_, daysValue_);
        show();
        if (!bills_.empty()) return w_.select(list_), level::Notify;
    } else if (f == accept_) {
        return accept();
    } else if (f == change_) {
        edit();
        return level::Notify;
    } else if (f == cancel_) {
        tabs_.toCustomer();
        return level::Notify;
    } else if (f == collector_) {
        // The code is put in the key field for the lookup. The salesperson list opens only for a
        // code that is not on file; a blank one passes here and is refused in accept().
        VEN.CODVEN = collectorValue_;
        if (!rt::clip(collectorValue_).empty() && VENDEDORES.file().get(VEN.KEYVEN01) != 0)
            pickSalesperson(collectorValue_);
    } else {
        return -1;
    }
    return level::Benign;
}

int BillsTab::refuse(const char* text, int focus) {
    ui::Warn(text);
    w_.select(focus);
    return level::Notify;
}

// Checks every needed entry again, because the button can be pressed without walking through them
// in order. Only then come the split if needed, the sum check, the confirmation and the save.
int BillsTab::accept() {
    w_.setEnabled(entries_, true);  // out of the list: the entries take the cursor back
    if (countValue_ == 0) return refuse("No ha indicado el numero de giros o letras de cambio.", count_);
    if (rt::clip(description_).empty()) return refuse("No ha indicado la descripción.", descriptionField_);
    if (daysValue_ == 0) return refuse("No ha indicado el intervalo de vencimiento", days_);
    if (issueValue_ == 0) return refuse("No ha indicado la fecha de emisión o expedición", issue_);
    if (firstValue_ == 0) return refuse("No ha indicado la fecha del primer vencimiento.", firstDue_);
    if (totalValue_.isZero()) return refuse("No ha indicado el  monto a financiar.", total_);
    if (rt::clip(collectorValue_).empty()) return refuse("No ha indicado el cobrador", collector_);
    // Bills already in the list are kept as edited; the split runs here only when there are none.
    if (bills_.empty()) bills_ = splitBills(totalValue_, countValue_, firstValue_, daysValue_);
    sumCheck();
    // Declining keeps the entries and the bills as they are, with the cursor on the collector.
    if (!ui::Confirm("Desea actualizar la información existente.")) return w_.select(collector_), level::Notify;
    const BillIssue issue{.customer = tabs_.customer(),
                          .description = description_,
                          .salesperson = collectorValue_,
                          .issue = issueValue_,
                          .days = daysValue_,
                          .bills = bills_,
                          .print = printValue_ == 1};
    detail::publishCustomer(issue.customer);  // the bills print once stored
    // The movement totals are recounted and the tab emptied only after a successful save. On
    // failure the draft stays, so it can be posted again without retyping.
    if (core::storedElseShown(saveBills(issue).saved)) {
        tabs_.recount();
        prepare();
    }
    return level::Notify;
}

int BillsTab::keys(int f, int k) {
    if (f == accept_ && k == key::RIGHT) return w_.select(cancel_), level::Notify;
    if (f == cancel_ && k == key::LEFT) return w_.select(accept_), level::Notify;
    if (f == collector_ && k == key::F2) return pickSalesperson(collectorValue_), level::Notify;
    if (f != list_) return -1;
    // The list edits the highlighted bill on Enter and goes back to the
    // collector on Esc, the total following the bills.
    if (k == key::ENTER) return edit(), level::Notify;
    if (k != key::ESC) return -1;
    sumCheck();
    // The collector lies in the group that listReached disabled, so the group is enabled before
    // the focus goes there.
    w_.setEnabled(entries_, true);
    w_.display();
    return w_.select(collector_), level::Notify;
}

// A changed amount changes what is issued once the list is left.
void BillsTab::edit() {
    // The list counts rows from 1 and bills_ from 0, so row 1 is bills_[0]. No selection, or a row
    // past the end, does nothing.
    const int row = w_.control(list_).selected;
    if (row < 1 || row > int(bills_.size())) return;
    payables::UpdateGiros(bills_, std::size_t(row - 1), issueValue_,
                          {"UpdateGiros", "Giros", "Indique el monto del giro o letra de cambio."});
    // The list holds formatted texts, not the bills themselves, so its rows are rebuilt after an
    // edit.
    show();
    sumCheck();
    w_.display();
    w_.select(list_);  // back among the bills, which Esc leaves
}

// The bills win over the typed total: 1000.00 split into two of 500.00, with one changed to
// 450.00, makes the total 950.00. With no bills the total is left alone, or it would drop to zero.
void BillsTab::sumCheck() {
    if (bills_.empty() || sumOf(bills_) == totalValue_) return;
    ui::Warn("El monto total de los giros o letras de cambio es diferente al monto inicial. El mismo será ajustado");
    totalValue_ = sumOf(bills_);
}

// --- Saldos ---

AgeingTab::AgeingTab(ui::Window& w, int sheet) : w_(w) {
    tab_ = w.tab("?Tab:Saldos", "Sa&ldos", sheet);
    w.prompt("?Prompt:Resumen", "-------------------- Resumen --------------------", tab_);
    const int g = w.group("?Montos", "", tab_);
    for (std::size_t i = 0; i < std::size(kAges); ++i) {
        const AgeAmount& a = kAges[i];
        w.prompt("?Prompt:Saldo" + std::to_string(i + 1), a.caption, g);
        amounts_[i] = w.button("?LOC:SALDO" + std::to_string(i + 1), "0.00", g).flat().tip(a.tip);
    }
    list_ = w.list("?LIST5", tab_).columns({"Número", "Emisión", "Vencimiento", "Saldo"}).hidden();
    w.control(list_).columnPictures = {"@s20", "@d06", "@d06", "@n-23.2"};  // the amounts at the right
}

void AgeingTab::show(const std::string& customer) {
    // The result is kept whole, documents included, so pressing an amount lists them from ageing_
    // without another read.
    ageing_ = ageBalances(customer, DCT.FECHAPROCESO);
    for (std::size_t i = 0; i < std::size(kAges); ++i)
        w_.setText(amounts_[i], amountText(ageing_.*kAges[i].value, "@n-21.2"));
    // The list may still hold documents of the customer shown before, so it stays hidden until an
    // amount is pressed.
    w_.hide(list_);
    w_.select(amounts_[0]);
}

int AgeingTab::accepted(int f) {
    std::size_t i = 0;
    while (i < std::size(amounts_) && amounts_[i] != f) ++i;
    // The button's position found above is also its row in kAges; running off the end means the
    // control is not one of the amounts.
    if (i == std::size(amounts_)) return -1;
    std::vector<std::vector<std::string>> rows;
    for (const AgedDocument& d : ageing_.of(kAges[i].bucket))
        rows.push_back({d.number, rt::formatDate(d.issue, "@d06"), rt::formatDate(d.due, "@d06"),
                        amountText(d.balance, "@n-23.2")});
    // Taken before the rows are moved into the window, after which the vector can no longer be
    // relied on. A bucket without documents hides the list.
    const bool any = !rows.empty();
    w_.setRows(list_, std::move(rows));
    w_.setVisible(list_, any);
    if (any) w_.setSelected(list_, 1);
    return level::Notify;
}

}  // namespace clinora::receivables::accounts
