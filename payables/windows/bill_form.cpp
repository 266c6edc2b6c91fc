// The bill form: the due date and amount of one bill of a series being
// prepared, for the customers' and the suppliers' bills alike.
#include <algorithm>

#include "payables/payables.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::payables {

namespace {

// Edits one bill of the caller's list in place. show() copies the bill into the form's own fields,
// and the list is written only when the date and the amount both pass, so cancelling or moving to
// a neighbour leaves it as it was. Moving changes at_, and a later acceptance stores into the bill
// then shown. UpdateGiros() reports through changed_ whether anything was stored.
constexpr const char* kEarlyDue = "La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición";

class BillForm : public ui::WindowManager {
public:
    // The list is held by reference, so it must outlive the form and must not shrink while the
    // form is open.
    BillForm(std::vector<Bill>& bills, std::size_t at, core::Long issued, const BillFormNames& names)
        : WindowManager(names.procedure), bills_(bills), at_(at), issued_(issued) {
        ui::Window& w = window;
        w.props().title = names.title;
        w.prompt("?Prompt:GIR:NUMDOC", "Nro. Giro o letra de cambio:");
        const int number = w.string("?GIR:NUMDOC")
                               .picture("@s10")
                               .use(number_)
                               .tip("Número del documento")
                               .statusText("Número del documento");
        w.prompt("?Prompt:GIR:FECVENC", "Vencimiento:");
        due_ = w.entry("?GIR:FECVENC", "@d06b")
                   .use(dueValue_)
                   .tip("Fecha de Vencimiento del Documento")
                   .statusText("Fecha de Vencimiento del Documento");
        w.ref(due_).alert(ui::key::UP).alert(ui::key::DOWN).requiredMark();
        w.prompt("?Prompt:GIR:MONTOBRU", "Monto:");
        amount_ = w.entry("?GIR:MONTOBRU", "@n18.2")
                      .use(amountValue_)
                      .tip(names.amountTip)
                      .statusText("Monto Bruto")
                      .requiredMark();
        ok_ = w.button("?OK", "Aceptar").isDefault();
        cancel_ = w.button("?Cancel", "Cancelar");
        // Ctrl+' brings back what these held in the last bill stored.
        RegisterHistory({number, due_, amount_});
        show();
    }

    int TakeSelected() override {
        // Arriving at the amount with a bad date sends the focus back, so the amount cannot be
        // keyed first.
        if (Field() == amount_ && dueTooEarly()) return refuseDue();
        // Leaving the due date or the amount checks it, changed or not.
        if (Field() == due_ || Field() == amount_) window.setTouched(Field());
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        // The typed text reaches dueValue_ or amountValue_ here; the checks below read those.
        window.update(f);
        if (f == due_) {
            if (dueTooEarly()) return refuseDue();
        } else if (f == amount_ || f == ok_) {
            if (dueTooEarly()) return refuseDue();
            if (amountValue_.isZero()) {
                ui::Warn("No se permite monto de giro o letra de cambio en cero (0).");
                Select(amount_);
                return ui::level::Notify;
            }
            bills_[at_].due = dueValue_;
            bills_[at_].amount = amountValue_;
            changed_ = true;
            window.display();  // the history keeps the values as shown
            SaveHistory();
            PostClose();
            return ui::level::Notify;
        } else if (f == cancel_) {
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    // Up and Down on the due date: the neighbouring bill in number order
    // (as text, "10/12" before "2/12"), what was typed dropped; past
    // either end the form closes.
    int TakeAlertKey() override {
        if (Field() != due_ || (KeyCode() != ui::key::UP && KeyCode() != ui::key::DOWN))
            return WindowManager::TakeAlertKey();
        // Sorts positions rather than bills, so the caller's order is untouched. With "1/12",
        // "2/12" and "10/12" at 0, 1 and 2, the order is 0, 2, 1; Down from "10/12" goes from
        // place 1 to place 2, which is position 1, "2/12".
        std::vector<std::size_t> order(bills_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [this](std::size_t a, std::size_t b) { return bills_[a].number < bills_[b].number; });
        // Always found, because UpdateGiros() refuses a position outside the list and later moves
        // take theirs from this order.
        const auto here = std::find(order.begin(), order.end(), at_) - order.begin();
        // The difference of iterators is signed, so Up from the first bill gives -1 and is caught
        // by the test below.
        const auto next = here + (KeyCode() == ui::key::DOWN ? 1 : -1);
        if (next < 0 || next >= std::ptrdiff_t(order.size())) {
            PostClose();
            return ui::level::Notify;
        }
        at_ = order[std::size_t(next)];
        show();
        window.display();
        Select(due_);
        return ui::level::Notify;
    }

    bool changed_ = false;

private:
    void show() {
        number_ = bills_[at_].number;
        dueValue_ = bills_[at_].due;
        amountValue_ = bills_[at_].amount;
    }
    // A due date equal to the issue date is accepted. An empty date is 0 and so counts as early
    // against any real issue date.
    bool dueTooEarly() const { return dueValue_ < issued_; }
    int refuseDue() {
        ui::Warn(kEarlyDue);
        // The refused date is emptied, not restored, so a new one has to be keyed before the
        // amount can be reached.
        dueValue_ = 0;
        window.display();
        Select(due_);
        return ui::level::Notify;
    }

    std::vector<Bill>& bills_;
    std::size_t at_;
    core::Long issued_;
    std::string number_;
    int dueValue_ = 0;
    rt::Decimal amountValue_;
    int due_ = 0, amount_ = 0, ok_ = 0, cancel_ = 0;
};

}  // namespace

bool UpdateGiros(std::vector<Bill>& bills, std::size_t at, core::Long issued, const BillFormNames& names) {
    // Covers an empty list too. False also means that the form was closed with nothing stored.
    if (at >= bills.size()) return false;
    BillForm form(bills, at, issued, names);
    form.Run();
    return form.changed_;
}

}  // namespace clinora::payables
