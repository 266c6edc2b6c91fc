// The small windows of one document: its observation lines and how its
// total is made up.
#include <deque>
#include <string>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/run.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/document_vat.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

namespace {

CStr<61>& observation(int i) {
    static CStr<61>* lines[] = {&GLO.OBS1, &GLO.OBS2, &GLO.OBS3, &GLO.OBS4, &GLO.OBS5,
                                &GLO.OBS6, &GLO.OBS7, &GLO.OBS8, &GLO.OBS9, &GLO.OBS10};
    return *lines[i];
}
Long observationLength(int i) {
    const Long lengths[] = {GLO.LONOBS01, GLO.LONOBS02, GLO.LONOBS03, GLO.LONOBS04, GLO.LONOBS05,
                            GLO.LONOBS06, GLO.LONOBS07, GLO.LONOBS08, GLO.LONOBS09, GLO.LONOBS10};
    return lengths[i];
}

class ObservationsWindow : public ui::WindowManager {
public:
    explicit ObservationsWindow(std::string control) : WindowManager("Observaciones"), control_(std::move(control)) {
        ui::Window& w = window;
        w.props().title = "Observaciones";
        const bool fixed = !rt::clip(GLO.LLAMADADESDE.str()).empty();
        const auto& def = PAR.def();
        for (int i = 0; i < 10; ++i) {
            const std::string n = rt::twoDigits(i + 1);
            std::string caption = "Observación " + n;
            if (!fixed) {
                std::string own(rt::clip(PAR.text(def.fieldNumber("NOMOBSERV" + n))));
                if (!own.empty()) caption = own;
            }
            w.prompt("?Prompt:OBS" + std::to_string(i + 1), caption);
            // A line without a configured length still takes a whole line.
            const Long len = observationLength(i);
            const std::string picture = "@S" + std::to_string(len > 0 && len <= 60 ? len : 60);
            CStr<61>& line = observation(i);
            ui::ControlRef e =
                w.entry("?GLO:OBS" + std::to_string(i + 1), picture)
                    .use(ui::bindWith([&line] { return line.str(); },
                                      [&line](const std::string& v) {
                                          line = v;
                                          return true;
                                      }))
                    .statusText(i < 3 ? "Linea " + std::to_string(i + 1) + " de observaciones" : "Observación " + n);
            entries_[i] = e.id();
        }
        window.ref(entries_[0]).alert(ui::key::ESC).alert(ui::key::SHIFT_TAB).alert(ui::key::UP);
        ok1_ = w.button("?OK", "&1.- Aceptar").isDefault();
        ok_ = w.button("?Aceptar", "&Aceptar");
    }

    int TakeAlertKey() override {
        if (Field() == entries_[0] &&
            (KeyCode() == ui::key::ESC || KeyCode() == ui::key::SHIFT_TAB || KeyCode() == ui::key::UP)) {
            SetResponse(ui::RequestCancelled);
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

    int TakeAccepted() override {
        if (Field() == ok_ || Field() == ok1_) {
            store();
            SetResponse(ui::RequestCompleted);
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    int Kill() override {
        for (int i = 0; i < 10; ++i) observation(i) = "";
        return WindowManager::Kill();
    }

private:
    // Nothing typed leaves a document's stored lines as they are.
    void store() const {
        std::size_t typed = 0;
        for (int i = 0; i < 10; ++i) typed += rt::clip(observation(i).str()).size();
        if (typed == 0) return;
        data::FileManager& fm = OBSERVACIONES.access();
        fm.Open();
        OBS.clear();
        OBS.CONTROL = control_;
        const bool exists = fm.TryFetch(OBS.KEYOBS01) == data::Level::Benign;
        const auto& def = OBS.def();
        for (int i = 0; i < 10; ++i) OBS.setText(def.fieldNumber("OBS" + std::to_string(i + 1)), observation(i).str());
        data::RecordFile& f = OBSERVACIONES.file();
        if (exists) {
            if (f.put() != 0) ui::ShowError("Error modificando observación. Error: " + rt::errorText());
        } else if (f.add() != 0) {
            ui::ShowError("Error agregando observación. Error: " + rt::errorText());
        }
    }

    std::string control_;
    int entries_[10] = {};
    int ok1_ = 0, ok_ = 0;
};

class TotalWindow : public ui::WindowManager {
public:
    TotalWindow() : WindowManager("VerTotal") {
        ui::Window& w = window;
        w.props().title = "Total";
        w.string("?Heading").text("Total Operación");
        subtotal_ = CPD.MONTOBRU.get() + CPD.MONTODESCUENTO.get();
        row("?LOC:TOTALCOMPLETO", "Sub Total:", "@n-23.2", subtotal_);
        row("?CPD:MONTODESCUENTO", "Descuentos Parciales:", "@n-23.2", CPD.MONTODESCUENTO.get());
        row("?CPD:MONTOBRU", "Total Operación:", "@n23.2", CPD.MONTOBRU.get());
        row("?CPD:MONTODES", "Descuento Global:", "@n-23.2", CPD.MONTODES.get());
        row("?CPD:PORDES", "% Descuento global transacción", "@n8.2~ %~", CPD.PORDES.get());
        row("?CPD:MONTOSUB", "Total Neto:", "@n23.2", CPD.MONTOSUB.get());
        row("?CPD:BASEIMPONIBLEIVA", "Base imponible:", "@n23.2", CPD.BASEIMPONIBLEIVA.get());
        tax("", GLO.IDIMPUESTO.str(), CPD.MONTOIMP.get(), CPD.PORIMP.get());
        tax("2", DCT.IDIMPUESTO2.str(), CPD.MONTOIMP2.get(), CPD.PORIMP2.get());
        tax("3", DCT.IDIMPUESTO3.str(), CPD.MONTOIMP3.get(), CPD.PORIMP3.get());
        const std::string first(rt::clip(GLO.IDIMPUESTO.str()));
        w.string("?Prompt:RETIMP").text("Retención sobre " + first);
        row("?CPD:MONTORETIMP", "Monto retenido:", "@n-23.2", CPD.MONTORETIMP.get());
        row("?CPD:PORRETIMP", "% Retención sobre " + first, "@n8.2~ %~", CPD.PORRETIMP.get());
        row("?CPD:MONTOTOT", "Total General:", "@n23.2", CPD.MONTOTOT.get());
        // The second currency's row only while amounts are shown in it.
        if (DCT.RECONVERSION == 1) {
            const std::string converted(rt::trim(CONVBC(CPD.MONTOTOT.get().toString())));
            bool number = false;
            const rt::Decimal v = rt::Decimal::parse(converted, &number);
            w.prompt("?Prompt:TOTALBC", DCT.NOMBREMONEDA.str());
            if (number) {
                values_.push_back(v);
                w.string("?LOC:TOTALBC").picture("@n-16.2").use(values_.back());
            } else {
                w.string("?LOC:TOTALBC").text(converted);  // "Error"
            }
        }
        // The reduced and luxury rates after the rows above, when the document carries them.
        const auto rates = documentVat(CPDOCUML.buffer());
        for (const auto& [at, suffix] : {std::pair{kReducedRate, "R"}, std::pair{kLuxuryRate, "L"}}) {
            const VatAmounts& v = rates[at];
            if (!v.carried()) continue;
            const std::string n = suffix;
            w.string("?Prompt:IMP" + n).text(vatCaption(GLO.IDIMPUESTO.str(), v.rate));
            row("?CPD:BASEIMPONIBLE" + n, "Base imponible:", "@n23.2", v.base);
            row("?CPD:MONTOIMP" + n, "Monto", "@n-23.2", v.tax);
            row("?CPD:PORIMP" + n, "% Cálculo impuesto", "@n8.2~ %~", v.rate);
        }
        ok1_ = w.button("?OK", "&1.- Aceptar").isDefault();
        ok_ = w.button("?Aceptar", "&Aceptar");
    }

    int Init() override {
        const int request = ui::GlobalRequest;
        if (request == ui::ChangeRecord || request == ui::DeleteRecord) {
            ui::GlobalRequest = 0;
            ui::RefuseRequest(request);
            return ui::level::Fatal;
        }
        return WindowManager::Init();
    }

    int TakeAccepted() override {
        if (Field() == ok_ || Field() == ok1_) {
            SetResponse(ui::RequestCompleted);
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

private:
    void row(const std::string& name, const std::string& label, const char* picture, const rt::Decimal& v) {
        values_.push_back(v);
        window.prompt("?Prompt:" + name.substr(1), label);
        window.string(name).picture(picture).use(values_.back());
    }
    void tax(const std::string& n, const std::string& name, const rt::Decimal& amount, const rt::Decimal& rate) {
        window.string("?Prompt:IMP" + n).text(std::string(rt::clip(name)));
        row("?CPD:MONTOIMP" + n, "Monto", "@n-23.2", amount);
        row("?CPD:PORIMP" + n, "% Cálculo impuesto", "@n8.2~ %~", rate);
    }

    rt::Decimal subtotal_;
    std::deque<rt::Decimal> values_;  // stable addresses for the bindings
    int ok1_ = 0, ok_ = 0;
};

}  // namespace

void ObservacionesFor(const std::string& control) {
    parties::runWithFiles<ObservationsWindow>({&OBSERVACIONES}, false, control);
}

// After a commit the saver leaves the stored document in GLO:CONTROL for its prints and this.
void Observaciones() { ObservacionesFor(GLO.CONTROL.str()); }

void VerTotal() { parties::runWithFiles<TotalWindow>({}, false); }

}  // namespace clinora::core
