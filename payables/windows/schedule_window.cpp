// The payment scheduler: its options (and the rebuild of the suppliers'
// rows of the work list) and the list of what is to be paid.
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/transaction.hpp"
#include "payables/module.hpp"
#include "payables/payables.hpp"
#include "payables/schedule/schedule.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/progress.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::payables {

using namespace core;
namespace level = ui::level;

// Asks how the payment schedule is to be prepared, rebuilds the suppliers' rows if told to, and
// opens the list. Programador_de_Pagos runs the options window first and goes on unless it was
// cancelled. In that window each accepted control is stored and the groups are enabled again to
// match; accepting turns the values into a ScheduleChoice, with takesPaymentAge as the test of
// age, and hands it to rebuildSchedule.
bool takesPaymentAge(int range, long days) {
    if (range == 0) return days <= 0;
    if (range == 5) return days >= 120;
    // Ranges 1 to 4 nest and leave out their upper end: 45 days fails range 1 (under 30) but
    // passes 2, 3 and 4, while 120 fails 4 and belongs to 5. Day 0 passes range 0 as well as
    // these.
    return days >= 0 && days < range * 30;  // overdue up to 30, 60, 90 or 120 days
}

namespace {

class PaymentScheduleOptions : public ui::WindowManager {
public:
    PaymentScheduleOptions() : WindowManager("Pedir_Datos") {
        ui::Window& w = window;
        w.props().title = "Opciones para programador de pago";
        restart_ = w.check("?LOC:REINICIAR", " Desea Iniciar los datos").use(restartValue_);
        all_ = w.group("?GrupoTodo", "Opciones");
        allSuppliers_ = w.check("?LOC:TODOSLOSPROV", " Todos los Proveedores", all_).use(allSuppliersValue_);
        range_ = w.group("?GrupoProveedores", "Proveedores", all_);
        for (int i = 0; i < 2; ++i) {
            const std::string name = i == 0 ? "?LOC:DESDE" : "?LOC:HASTA";
            // The control names derive from one string: without its first character it names the
            // prompt, and without the first five it leaves DESDE or HASTA for the button.
            w.prompt("?Prompt:" + name.substr(1), i == 0 ? "Desde :" : "Hasta :", range_);
            code_[i] = w.entry(name, "@s25", range_).use(codeValue_[i], 25);
            w.ref(code_[i]).alert(ui::key::F2);
            lookup_[i] = w.button("?Lookup" + name.substr(5), "...", range_).tip("Seleccionar proveedor");
        }
        // In the order of the ranges takesPaymentAge tells apart, from 0, not overdue, to 5, at
        // 120 days or more.
        static const char* const captions[6] = {" No Vencidos",       " Vencida a 30 días",  " Vencida a 60 días",
                                                " Vencida a 90 días", " Vencida a 120 días", " Mas de 120 días"};
        choice_.agesValue = 1;
        choice_.declare(w, all_, captions);
        ok_ = w.button("?OKBUTTON", "&Aceptar").isDefault();
        cancel_ = w.button("?CANCELBUTTON", "&Cancelar");
    }

    int Init() override {
        const int rc = WindowManager::Init();
        // Brings the controls in line with the starting values: restartValue_ is 0, so the options
        // open locked.
        groups();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // The typed text must reach its variable before the checks below read it.
        window.update(f);
        for (int i = 0; i < 2; ++i) {
            if (f == code_[i] && !rt::blank(codeValue_[i])) {
                // A code that is no supplier's opens the list at once; a blank one is let through
                // unchecked.
                if (!isSupplier(codeValue_[i])) pick(i);
            } else if (f == lookup_[i]) {
                pick(i);
            }
        }
        if (f == ok_) return accept(), level::Notify;
        if (f == cancel_) return PostClose(), level::Notify;
        // Ticking or clearing a box takes effect here, by locking or opening the groups that
        // depend on it.
        groups();
        return level::Notify;
    }

    int TakeAlertKey() override {
        for (int i = 0; i < 2; ++i)
            if (KeyCode() == ui::key::F2 && Field() == code_[i]) return pick(i), window.display(), level::Notify;
        return WindowManager::TakeAlertKey();
    }

private:
    // The range is of suppliers whatever party another window left in
    // GLO:TIPREG; the file is opened for the read, as nothing here keeps it.
    static bool isSupplier(const std::string& code) {
        core::OpenIfClosed parties(PROCLIML);
        PRO.TIPREG = 0;
        PRO.CODIGO = code;
        // The open is tested first, so a file that could not be opened is not read and the code
        // counts as unknown.
        return parties.ok() && PROCLIML.file().get(PRO.KEYPRO01) == 0;
    }

    void groups() {
        window.setEnabled(all_, restartValue_ == 1);
        window.setEnabled(range_, allSuppliersValue_ == 0);
        choice_.enable(window);
        window.display();
    }

    void pick(int i) {
        // A cancelled list keeps the typed code and returns the focus to its entry.
        if (ui::Pick([] {
                SelecProveedores();
                return ui::GlobalResponse;
            }) == ui::RequestCompleted)
            codeValue_[i] = rt::clip(PRO.CODIGO.get());
        else
            Select(code_[i]);
    }

    void accept() {
        // Without the restart box the work list is left as it stands and the window simply
        // completes.
        if (restartValue_ == 1) {
            ScheduleChoice c;
            c.tipreg = 0;
            // Codes typed earlier are ignored while all suppliers is ticked: from and to then keep
            // their initial values.
            if (allSuppliersValue_ == 0) {
                c.from = rt::clip(codeValue_[0]);
                c.to = rt::clip(codeValue_[1]);
            }
            choice_.apply(c, &takesPaymentAge);
            ui::ProgressWindow progress;
            progress.open("Un momento por favor... Procesando su información...");
            // A failed rebuild is reported but does not stop the window from completing, so the
            // list still opens afterwards.
            if (rebuildSchedule(c) != 0) core::tellFailedWrite("La lista de pagos del programador no quedó completa.");
        }
        SetResponse(ui::RequestCompleted);
        PostClose();
    }

    int restart_ = 0, all_ = 0, allSuppliers_ = 0, range_ = 0, code_[2] = {}, lookup_[2] = {}, ok_ = 0, cancel_ = 0;
    // By default the existing list is kept, and a rebuild would cover all suppliers.
    int restartValue_ = 0, allSuppliersValue_ = 1;
    AgeOrDateOptions choice_;
    std::string codeValue_[2];
};

}  // namespace

int Pedir_Datos() { return PaymentScheduleOptions().Run(); }

void Programador_de_Pagos() {
    ui::GlobalRequest = 0;
    ui::GlobalResponse = 0;
    // Leaves before the list is opened; any rebuild was already done inside the options window.
    if (Pedir_Datos() == ui::RequestCancelled) return;
    runSchedule({"Programador_de_Pagos", "Programador de pagos", "Total a Pagar:", "ProgramadorCxp_Frm",
                 "Monto abono:", DCT.FORMATOPRGPAGOS.str(), &paymod().ownSettings()},
                0);
}

}  // namespace clinora::payables
