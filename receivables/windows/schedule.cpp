// The collection scheduler: its options (and the rebuild of the customers'
// rows of the work list) and the list of what is to be collected.
#include "payables/schedule/schedule.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/progress.hpp"
#include "platform/ui/window_manager.hpp"
#include "receivables/globals.hpp"
#include "receivables/module.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

using namespace core;
namespace level = ui::level;

// Tests one age range against the days overdue, where zero or less means not yet past due. An
// invoice due today (days 0) satisfies both range 0 and range 1. The function is handed to the
// options' apply in accept(), so its numbering must stay in step with the captions there.
bool takesAge(int range, long days) {
    switch (range) {
    case 0: return days <= 0;
    case 1: return days >= 0 && days <= 30;
    case 5: return days > 120;
    // Ranges 2 to 4 are 30-day steps: range 3 gives (3 - 1) * 30 + 1 = 61 up to 3 * 30 = 90.
    default: return days >= (range - 1) * 30 + 1 && days <= range * 30;
    }
}

namespace {

// Collects the options in plain members bound to the controls. Each accepted choice runs groups()
// to match what is enabled to those values, and nothing reaches the work list until accept() turns
// them into a ScheduleChoice.
class ScheduleOptions : public ui::WindowManager {
public:
    ScheduleOptions() : WindowManager("Pedir_DatosA") {
        ui::Window& w = window;
        w.props().title = "Parámetros de programador de cobros";
        restart_ = w.check("?LOC:REINICIAR", "Desea Iniciar los datos").use(restartValue_);
        // Two short pages instead of one that scrolls: whose invoices, then which.
        const int sheet = w.sheet("?Sheet");
        all_ = w.tab("?Tab:Clientes", "&1) Clientes y vendedores", sheet);
        who_ = w.option("?LOC:TODOSLOSPROV", "Selección", all_).use(whoValue_);
        w.radio("?LOC:TODOSLOSPROV:Radio1", "Todos los Clientes", who_).value("0");
        w.radio("?LOC:TODOSLOSPROV:Radio2", "Todos los Vendedores", who_).value("1");
        customers_ = w.group("?GrupoClientes", "Cliente", all_);
        w.prompt("?Prompt:LOC:DESDE", "Desde :", customers_);
        customer_ = w.entry("?LOC:DESDE", "@s25", customers_).use(customerValue_, 25);
        w.ref(customer_).alert(ui::key::F2);
        customerLookup_ = w.button("?LookupCliente", "...", customers_).tip("Seleccionar cliente");
        sellers_ = w.group("?GrupoVendedores", "Vendedor", all_);
        w.prompt("?Prompt:LOC:VDESDE", "Vendedor:", sellers_);
        seller_ = w.entry("?LOC:VDESDE", "@s15", sellers_).use(sellerValue_, 15);
        w.ref(seller_).alert(ui::key::F2);
        sellerLookup_ = w.button("?LookupVendedor", "...", sellers_).tip("Seleccionar vendedor");
        // Listed in the order of takesAge's ranges: index 0 is not due, index 5 over 120 days.
        static const char* const captions[6] = {" No Vencidos",
                                                " Vencida de 0 a 30 días",
                                                " Vencida de 31 a 60 días",
                                                " Vencida de 61 a 90 días",
                                                " Vencida de 91 a 120 días",
                                                "Vencida a mas de 120 días"};
        shape_ = w.option("?LOC:DET_RES", "Presentación", all_).use(summaryValue_);
        w.radio("?LOC:DET_RES:Radio1", "Detallado", shape_).value("0");
        w.radio("?LOC:DET_RES:Radio2", "Resumido", shape_).value("1");
        choice_.declare(w, w.tab("?Tab:Documentos", "&2) Documentos", sheet), captions);
        ok_ = w.button("?OKBUTTON", "&Aceptar").isDefault();
        cancel_ = w.button("?CANCELBUTTON", "&Cancelar");
    }

    int Init() override {
        const int rc = WindowManager::Init();
        // The restart box begins unticked, so this first pass disables the selection controls
        // until the user asks for a rebuild.
        groups();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // Brings the typed value into its member first; the tests below read the members, not the
        // screen.
        window.update(f);
        if (f == customer_ && !rt::blank(customerValue_)) {
            PRO.TIPREG = 1;
            PRO.CODIGO = customerValue_;
            // A code that is not on file opens the picker instead of being accepted. A blank entry
            // skips the lookup and goes to the base class, as it stands for no particular
            // customer.
            if (!detail::found(PROCLIML, PRO.KEYPRO01)) pickCustomer();
        } else if (f == customerLookup_) {
            pickCustomer();
        } else if (f == seller_ && !rt::blank(sellerValue_)) {
            VEN.CODVEN = sellerValue_;
            if (!detail::found(VENDEDORES, VEN.KEYVEN01)) pickSeller();
        } else if (f == sellerLookup_) {
            pickSeller();
        } else if (f == ok_) {
            accept();
            return level::Notify;
        } else if (f == cancel_) {
            PostClose();
            // The check box, the options and their radio buttons are handled here by falling
            // through to groups(); other controls belong to the base class.
            return level::Notify;
        } else if (f != restart_ && f != who_ && f != choice_.by && f != choice_.allAges &&
                   window.control(f).type != ui::ControlType::Radio) {
            return WindowManager::TakeAccepted();
        }
        groups();
        return level::Notify;
    }

    int TakeAlertKey() override {
        if (KeyCode() == ui::key::F2 && Field() == customer_) return pickCustomer(), window.display(), level::Notify;
        if (KeyCode() == ui::key::F2 && Field() == seller_) return pickSeller(), window.display(), level::Notify;
        return WindowManager::TakeAlertKey();
    }

private:
    void groups() {
        // The pages' controls one by one: a disabled tab would hide its page.
        const bool on = restartValue_ == 1;
        for (int c : {who_, choice_.by, shape_}) window.setEnabled(c, on);
        window.setEnabled(customers_, on && whoValue_ == 0);
        window.setEnabled(sellers_, on && whoValue_ == 1);
        // Must come before the disabling below: it sets the age and date controls from the
        // document choice alone, and without a restart they have to end up disabled whatever that
        // choice is.
        choice_.enable(window);
        if (!on)
            for (int c : {choice_.allAges, choice_.ages, choice_.dates}) window.disable(c);
        window.display();
    }

    void pickCustomer() {
        // Set before the list opens, the same record type 1 that the typed code is looked up with.
        GLO.TIPREG = 1;
        if (ui::Pick([] {
                SelecClientes();
                return ui::GlobalResponse;
            }) == ui::RequestCompleted)
            customerValue_ = rt::clip(PRO.CODIGO.get());
        else
            Select(customer_);
    }
    void pickSeller() {
        if (ui::Pick(SeleccVendedores) == ui::RequestCompleted) {
            sellerValue_ = rt::clip(VEN.CODVEN.get());
        } else {
            sellerValue_.clear();
            Select(seller_);
        }
    }

    void accept() {
        // Reset first, so that going on without a restart does not keep the summary setting of an
        // earlier run.
        RGLO.LISTARESUMIDA = 0;
        if (restartValue_ == 1) {
            RGLO.LISTARESUMIDA = summaryValue_ == 1 ? 1 : 0;
            payables::ScheduleChoice c;
            c.tipreg = 1;
            // One customer is a range with equal ends: "C01" gives from = to = "C01". With the
            // entry blank both ends keep their defaults. The test on whoValue_ matters because a
            // code typed before switching to salespeople is still in customerValue_.
            if (whoValue_ == 0 && !rt::blank(customerValue_)) c.from = c.to = rt::clip(customerValue_);
            if (whoValue_ == 1) c.salesperson = rt::clip(sellerValue_);
            choice_.apply(c, &takesAge);
            c.summary = summaryValue_ == 1;
            ui::ProgressWindow progress;
            progress.open("Un momento por favor... Procesando su información...");
            // A failed rebuild is reported but does not stop the window from answering completed,
            // so the scheduler still opens on the rows that were written.
            if (payables::rebuildSchedule(c) != 0)
                core::tellFailedWrite("La lista de cobros del programador no quedó completa.");
        }
        SetResponse(ui::RequestCompleted);
        PostClose();
    }

    int restart_ = 0, all_ = 0, shape_ = 0, who_ = 0, customers_ = 0, customer_ = 0, customerLookup_ = 0, sellers_ = 0,
        seller_ = 0, sellerLookup_ = 0, ok_ = 0, cancel_ = 0;
    // The starting choices: no restart, all customers, detailed. The values match the radio
    // buttons' "0" and "1".
    int restartValue_ = 0, whoValue_ = 0, summaryValue_ = 0;
    payables::AgeOrDateOptions choice_;
    std::string customerValue_, sellerValue_;
};

}  // namespace

int Pedir_DatosA() { return ScheduleOptions().Run(); }

// Clears the request and response left by the caller before the options run. Only a cancelled
// answer stops here; accepting without a restart opens the work list as it was last built.
void Programador_de_Cobros() {
    ui::GlobalRequest = 0;
    ui::GlobalResponse = 0;
    if (Pedir_DatosA() == ui::RequestCancelled) return;
    payables::runSchedule({"Programador_de_Cobros", "Programador de cobros", "Total a Cobrar:", "ProgramadorCxc_Frm",
                           "Monto a cobrar:", DCT.FORMATOPRGCOBROS.str(), &recvmod().ownSettings()},
                          1);
}

}  // namespace clinora::receivables
