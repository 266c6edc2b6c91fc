// "Emision giros o letras de cambio": the documents marked on the credit-note
// tab financed in bills of exchange, with handling and interest.
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "payables/payables.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::found;

namespace {

// The form gathers the terms in a fixed order: number of bills, description, issue date, days,
// first due date, collector, handling, interest, total. TakeSelected refuses a field whose
// predecessor is still empty, TakeAccepted derives the values that depend on others, and leaving
// the total fills bills_ through splitBills. The list then lets single bills be edited, and
// convert() turns form, bills and credit marks into one BillConversion that is saved in one call.
// Until that call the work stays in this object's members.
class ConversionWindow : public ui::WindowManager {
public:
    ConversionWindow(std::string customer, int copies, const Decimal& financed)
        : WindowManager("Pagocongiros_Win"), customer_(std::move(customer)), copies_(copies), financed_(financed) {
        ui::Window& w = window;
        w.props().title = "Emision giros o letras de cambio";
        group_ = w.group("?DatosGiros", "");
        count_ = field("Nro. Giros o letras de cambio:", "?GLO:NUMGIR", "@n2")
                     .use(countValue_)
                     .alert(key::SHIFT_TAB)
                     .alert(key::ESC)
                     .alert(key::UP)
                     .tip("Cantidad de giros o letras de cambio.");
        description_ = field("Descripción:", "?GLO:DESCRIPGIR", "@s40")
                           .use(descriptionValue_, 40)
                           .tip("Descripción de los giros o letras de cambio.");
        issue_ = field("Fecha Emisión o expedición:", "?GLO:FECHA", "@d06b")
                     .use(issueValue_)
                     .tip("Fecha de emisión  o expedición|de los giros o letras de cambio.");
        days_ = field("Días de Vencimiento:", "?GLO:DIASGIR", "@n3")
                    .use(daysValue_)
                    .tip("Días de vencimiento entre giros o letras de cambio.");
        first_ =
            field("1 er Vencimiento:", "?GLO:FECVEN", "@D06b").use(firstValue_).tip("Fecha del primer vencimiento.");
        collector_ = field("Cobrador:", "?GLO:VENDEDOR", "@s15").use(collectorValue_, 15);
        w.ref(collector_).alert(key::F2);
        lookup_ = w.button("?CALLLOOKUP", "...", group_).tip("Seleccionar cobrador");
        w.string("?VEN:NOMBRE", group_).picture("@s40").use(collectorName_);
        handling_ = field("Monto manejo:", "?GLO:MONTOMANEJO", "@n18.2")
                        .use(handlingValue_)
                        .tip("Indique el monto de manejo o gastos|administrativos del financiamiento.");
        interest_ = field("Monto interés:", "?GLO:MONTOINTERES", "@n18.2").use(interestValue_);
        total_ = field("Monto Global:", "?GLO:TOTALPAGO1", "@n18.2")
                     .use(totalValue_)
                     .tip("Monto total a distribuir entre la cantidad|de giros o letras de cambio.");
        list_ = w.list("?LIST:3")
                    .columns({"Giro/LC", "Vencimiento", "Monto"})
                    .tip("[Esc] para salir de modificar.|Regresa a monto global.");
        w.control(list_).columnPictures = {"@s10", "@d06", "@n-23.2"};  // the amounts at the right
        w.prompt("?Prompt:LOC:TOTAL", "Total:");
        w.string("?LOC:TOTAL").picture("@n6b").use(billCount_);
        w.string("?LOC:TOTALGIROS").picture("@n18.2b").use(billSum_);
        w.ref(list_).alert(key::ESC).alert(key::ENTER);
        change_ = w.button("?CHANGE:2", "&Modificar").tip("Modificar el vencimiento o el monto del giro");
        hint_ = w.prompt(
            "?Prompt:Ayuda",
            "Use teclas del cursos para desplazarse . [Enter] para modificar  valor. [Esc] para continuar la carga.");
        accept_ = w.button("?ACTUALIZARGIROS", "&Aceptar")
                      .alert(key::RIGHT)
                      .alert(key::LEFT)
                      .alert(key::UP)
                      .alert(key::SHIFT_TAB)
                      .alert(key::ESC);
        cancel_ = w.button("?CANCELARGIROS", "&Cancelar").alert(key::LEFT);
    }

    // The defaults are set only after the base class has started the window, because setUp()
    // redraws controls and moves the focus. A result other than Benign goes straight back and
    // leaves the form untouched.
    int Init() override {
        const int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        setUp();
        return rc;
    }

    // Runs as a control receives the focus and decides whether the user may be there yet. A
    // refusal warns, sends the focus back to the field still missing and returns Notify, so the
    // base class does not handle the arrival.
    int TakeSelected() override {
        const int f = Field();
        // Arriving at the number of bills starts the form again: terms and bills entered before
        // are dropped. The focus is already there, so setUp(false) keeps from selecting the same
        // field a second time.
        if (f == count_) return setUp(false), WindowManager::TakeSelected();
        // In the list, Esc must arrive as Esc, which TakeAlertKey uses to leave it, and the arrows
        // must move between rows. The aliases that turn these keys into Tab and Shift+Tab are
        // therefore lifted here.
        if (f == list_) ui::clearKeyAliases();
        if (f == list_ || f == change_) return level::Benign;
        // After the number of bills, Up and Esc step back and Down goes on.
        detail::keyedAliases();
        // Returns true when the step is refused, so each caller can leave at once. With a null
        // text the focus moves back without a message, as the total does when there is no first
        // due date.
        auto need = [this](bool ok, const char* text, int back) {
            if (ok) return false;
            if (text) ui::Warn(text);
            Select(back);
            return true;
        };
        inList(false);
        if (f == description_ &&
            need(countValue_ != 0, "No ha indicado el numero de giros o letras de cambio.", count_))
            return level::Notify;
        if (f == issue_ && need(!rt::blank(descriptionValue_), "No ha indicado la descripción.", description_))
            return level::Notify;
        if (f == days_ && need(issueValue_ != 0, "No ha indicado la fecha de emisión o expedición", issue_))
            return level::Notify;
        if (f == first_ && need(daysValue_ != 0, "No ha indicado el intervalo de vencimiento", days_))
            return level::Notify;
        // The collector is also a point where edited bills are compared with the total, so someone
        // who went back from the list sees the adjusted figure before going on.
        if (f == collector_) {
            if (need(firstValue_ != 0, "No ha indicado la fecha del primer vencimiento.", first_)) return level::Notify;
            sumCheck();
        }
        if (f == handling_ && need(!rt::blank(collectorValue_), "No ha indicado el cobrador", collector_))
            return level::Notify;
        if (f == total_ && need(firstValue_ != 0, nullptr, first_)) return level::Notify;
        if (f == total_) window.setTouched(total_);  // leaving it generates the bills, changed or not
        return WindowManager::TakeSelected();
    }

    // Field by field, works out what follows from the value just entered. The branches that derive
    // or look up values fall through to the redraw at the end; accepting, cancelling and a refused
    // total return earlier.
    int TakeAccepted() override {
        const int f = Field();
        window.update(f);
        // Dates are day counts, so the first due date is a plain sum: with 30 days it falls 30
        // days after the issue date. The user can still overwrite it in its own field, until the
        // days are accepted again.
        if (f == days_) {
            firstValue_ = issueValue_ + daysValue_;
        } else if (f == handling_ || f == interest_) {
            // With 1000.00 financed, 50.00 handling and 30.00 interest the total becomes 1080.00.
            totalValue_ = financed_ + handlingValue_ + interestValue_;
        } else if (f == collector_) {
            // A blank code passes here with its name cleared; the handling field and ready() are
            // what insist on a collector. A code that is not on file opens the list instead of
            // being kept silently.
            VEN.CODVEN = collectorValue_;
            if (!rt::blank(collectorValue_) && !found(VENDEDORES, VEN.KEYVEN01))
                pickCollector();
            else
                collectorName_ = rt::blank(collectorValue_) ? std::string() : std::string(rt::clip(VEN.NOMBRE.get()));
        } else if (f == lookup_) {
            pickCollector();
        } else if (f == total_) {
            // The total is built again from its three parts, so a figure typed over it does not
            // count. Zero is refused before splitBills is asked to divide it.
            totalValue_ = financed_ + handlingValue_ + interestValue_;
            if (totalValue_.isZero()) {
                ui::Warn("Monto no puede ser cero.");
                return Select(total_), level::Notify;
            }
            // Each pass replaces the whole list, so amounts or due dates edited in earlier bills
            // are lost. When no bill results, the focus does not enter the list.
            bills_ = splitBills(totalValue_, countValue_, firstValue_, daysValue_);
            showBills();
            if (!bills_.empty()) {
                inList(true);
                Select(list_);
            }
        } else if (f == change_) {
            editBill();
        } else if (f == accept_) {
            convert();
            return level::Notify;
        } else if (f == cancel_) {
            PostClose();
            return level::Notify;
        } else {
            return WindowManager::TakeAccepted();
        }
        window.display();
        return level::Notify;
    }

    int TakeNewSelection() override {
        if (Field() == list_ && KeyCode() == key::MOUSE_LEFT2) return editBill(), level::Notify;
        return WindowManager::TakeNewSelection();
    }

    // The keys alerted in the constructor end here. The order matters: the cases tied to one
    // control come first, and what none of them takes goes to the base class.
    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == collector_ && k == key::F2) return pickCollector(), window.display(), level::Notify;
        const bool back = k == key::UP || k == key::ESC || k == key::SHIFT_TAB;
        // This is the first field, so going back from it means leaving. setUp(false) empties the
        // form first and the window closes with nothing saved.
        if (f == count_ && back) {
            setUp(false);
            PostClose();  // back from the number of bills: nothing converted
            return level::Notify;
        }
        if (f == list_ && k == key::ENTER) return editBill(), level::Notify;
        // Leaving the list first settles the total against the edited bills, then enables the
        // entry fields again, and only then moves to the accept button.
        if (f == list_ && k == key::ESC) {
            sumCheck();
            inList(false);
            Select(accept_);
            return level::Notify;
        }
        if (f == accept_ && k == key::RIGHT) return Select(cancel_), level::Notify;
        // Going back from the accept button leads to the total, not to the list. TakeSelected
        // marks the total as touched, so leaving it again splits the amount afresh.
        if (f == accept_ && (back || k == key::LEFT)) return Select(total_), level::Notify;
        if (f == cancel_ && k == key::LEFT) return Select(accept_), level::Notify;
        return WindowManager::TakeAlertKey();
    }

    // The key aliases are set through ui and not through this window, so they have to be lifted on
    // the way out or the next window would still read Esc and Up as Shift+Tab.
    int Kill() override {
        bills_.clear();
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

private:
    // Creates the prompt and its entry as a pair in the entry group. The prompt name drops the
    // leading question mark of the control: "?GLO:FECHA" gives "?Prompt:GLO:FECHA".
    ui::ControlRef field(const char* prompt, const std::string& name, const char* picture) {
        window.prompt("?Prompt:" + name.substr(1), prompt, group_);
        return window.entry(name, picture, group_);
    }

    // Every field back to its default and no bills; the focus on the number
    // of bills unless it is arriving there.
    void setUp(bool focus = true) {
        ui::clearKeyAliases();
        bills_.clear();
        // Called right after the bills are cleared so that the rows, the count and the sum on
        // screen are emptied with them.
        showBills();
        countValue_ = 0;
        descriptionValue_ = "Financiamiento facturas ";
        daysValue_ = 0;
        issueValue_ = DCT.FECHAPROCESO;
        firstValue_ = 0;
        totalValue_ = financed_;
        handlingValue_ = Decimal(0);
        interestValue_ = Decimal(0);
        // PRO is not read in this window, so the customer's record must already be in the buffer
        // when it opens.
        collectorValue_ = rt::clip(PRO.CODVEN.get());  // the customer's salesperson to start with
        collectorName_.clear();
        inList(false);
        window.display();
        if (focus) Select(count_);
    }

    // Switches between entering terms and editing bills. While the list is in use the whole entry
    // group is disabled, so the terms cannot change under the bills. The list and its change
    // button depend on there being bills, not on the switch.
    void inList(bool on) {
        window.setEnabled(group_, !on);
        window.setEnabled(list_, !bills_.empty());
        window.setEnabled(change_, !bills_.empty());
        window.setVisible(hint_, on);
    }

    // Rebuilds the rows together with billCount_ and billSum_. Any change to bills_ has to be
    // followed by this call, because ready() tests billSum_ and would otherwise judge an old sum.
    void showBills() {
        std::vector<std::vector<std::string>> rows;
        for (const Bill& b : bills_)
            rows.push_back({b.number, rt::formatDate(b.due, "@d06"),
                            std::string(rt::trim(rt::formatNumber(b.amount, "@n-23.2")))});
        window.setRows(list_, std::move(rows));
        billCount_ = int(bills_.size());
        billSum_ = sumOf(bills_);
    }

    // The selected row counts from 1 and the vector from 0, hence the range check and the row - 1.
    // Without a selection nothing opens.
    void editBill() {
        const int row = window.control(list_).selected;
        if (row < 1 || row > int(bills_.size())) return;
        payables::UpdateGiros(bills_, std::size_t(row - 1), issueValue_,
                              {"UpdateGirosNC", "Giros", "Indique el monto del giro o letra de cambio."});
        showBills();
        window.display();
        Select(list_);
    }

    // A bill changed in the form changes what is issued, after saying so.
    void sumCheck() {
        // With a total of 1080.00 and bills edited to 1100.00 the user is warned and the total
        // becomes 1100.00. No bills, or equal sums, change nothing.
        if (bills_.empty() || sumOf(bills_) == totalValue_) return;
        ui::Warn("El monto total de los giros o letras es diferente al monto inicial. El mismo será ajustado");
        totalValue_ = sumOf(bills_);
        window.display();
    }

    void pickCollector() {
        if (ui::Pick(SeleccVendedores) == ui::RequestCompleted) {
            collectorValue_ = rt::clip(VEN.CODVEN.get());
            collectorName_ = rt::clip(VEN.NOMBRE.get());
        } else {
            Select(collector_);
        }
    }

    // Checks the complete form once more before saving, since a field can be emptied after the
    // later ones were reached. The first gap found is reported and receives the focus.
    bool ready() {
        auto fail = [this](const char* text, int back) {
            ui::Warn(text);
            Select(back);
            return false;
        };
        if (countValue_ == 0) return fail("No ha indicado el numero de giros o letras de cambio.", count_);
        if (rt::blank(descriptionValue_)) return fail("No ha indicado la descripción.", description_);
        if (daysValue_ == 0) return fail("No ha indicado el intervalo de vencimiento", days_);
        if (issueValue_ == 0) return fail("No ha indicado la fecha de emisión o expedición", issue_);
        if (firstValue_ == 0) return fail("No ha indicado la fecha del primer vencimiento.", first_);
        if (totalValue_.isZero()) return fail("No ha indicado el  monto a financiar.", total_);
        if (rt::blank(collectorValue_)) return fail("No ha indicado el cobrador", collector_);
        if (bills_.empty() || billSum_.isZero())
            return fail("No se han indicado los giros o letras de cambio y/o los montos", count_);
        return true;
    }

    void convert() {
        if (!ready()) return;
        if (!ui::Confirm("Desea actualizar la información existente.")) return;
        // These three tell the caller how the window ended. GIROSRECHAZO becomes 1 when a document
        // is dated after the bills and 2 when the note counter is used up; GRABO and GIROSCREADOS
        // become 1 once the conversion is stored.
        RGLO.GIROSCREADOS = 0;
        RGLO.GRABO = 0;
        RGLO.GIROSRECHAZO = 0;
        BillConversion c;
        c.notes.customer = customer_;
        c.notes.collector = collectorValue_;
        c.notes.copies = copies_;
        c.notes.date = issueValue_;
        for (const auto& [control, mark] : creditMarks().all()) {
            CPD.CONTROL = control;
            if (!found(CPDOCUML, CPD.KEYCPD01)) continue;
            // Bills may not be dated before a document they finance. The test runs while the
            // request is still being collected in memory, so stopping here leaves nothing half
            // stored.
            if (CPD.FECEMIS.get() > issueValue_) {
                ui::Warn(
                    "La fecha de emisión o expedición de los giros o letras de cambio no puede ser menor a la "
                    "fecha del documento " +
                    std::string(rt::clip(CPD.NUMREF.get())) + ".");
                RGLO.GIROSRECHAZO = 1;
                return PostClose();
            }
            CollectedDocument d;
            d.control = control;
            d.amount = mark.amount;
            c.notes.documents.push_back(d);
        }
        if (nextNumber("NROININC") >= 999999) {
            ui::Warn("Se ha excedido en contador de notas de crédito");
            RGLO.GIROSRECHAZO = 2;
            return PostClose();
        }
        // Bills changed in the form change what is financed: the difference
        // goes with the interest.
        c.handling = handlingValue_;
        // Example: 1000.00 financed, 50.00 handling and 30.00 interest give 1080.00. If the bills
        // were edited to 1100.00, the interest saved is 1100 - 1000 - 50 = 70.00, and the parts
        // again add up to the bills.
        c.interest = sumOf(bills_) - financed_ - handlingValue_;
        c.bills.customer = customer_;
        c.bills.description = descriptionValue_;
        c.bills.issue = issueValue_;
        c.bills.days = daysValue_;
        c.bills.bills = bills_;
        // The bills carry no salesperson; the collector goes on the credit notes.
        c.bills.print = ui::Confirm("Desea imprimir los giros o letras de cambio.", true);
        detail::publishCustomer(customer_);  // the notes and the bills print once stored
        if (core::storedElseShown(saveBillConversion(c).saved)) {
            RGLO.GRABO = 1;
            RGLO.GIROSCREADOS = 1;
        }
        // The window closes whether or not the save succeeded; the caller tells the two apart by
        // GRABO.
        PostClose();
    }

    std::string customer_;  // whose documents are financed, as the caller keyed it
    int copies_;            // of each credit note, as the caller gives them
    Decimal financed_;      // what the marked documents finance, as the caller marked it
    std::vector<Bill> bills_;
    int group_ = 0, count_ = 0, description_ = 0, issue_ = 0, days_ = 0, first_ = 0, collector_ = 0, lookup_ = 0,
        handling_ = 0, interest_ = 0, total_ = 0, list_ = 0, change_ = 0, hint_ = 0, accept_ = 0, cancel_ = 0;
    // The dates are day numbers and 0 stands for an empty one, which is what the checks in
    // TakeSelected and ready() test.
    int countValue_ = 0, issueValue_ = 0, daysValue_ = 0, firstValue_ = 0, billCount_ = 0;
    std::string descriptionValue_, collectorValue_, collectorName_;
    Decimal handlingValue_, interestValue_, totalValue_, billSum_;
};

}  // namespace

// Keeps the salesperson file open while the window runs, so that found() does not open and close
// it for each lookup. It is closed afterwards only if it was opened here; a caller that already
// had it open keeps it open.
void Pagocongiros_WinFor(const std::string& customer, int copies, const Decimal& financed) {
    data::RecordFile& vendors = VENDEDORES.file();
    const bool opened = !vendors.isOpen() && vendors.openOrCreate() == 0;
    ConversionWindow(customer, copies, financed).Run();
    if (opened) vendors.close();
}

// The form called by name takes its arguments from the globals, which the caller must have filled
// beforehand.
void Pagocongiros_Win() { Pagocongiros_WinFor(GLO.CODIGO.str(), GLO.CANCOPIAS, RGLO.TOTALPAGO1.get()); }

}  // namespace clinora::receivables
