/*
 * Closes a day for one station or for all: counts the invoices, stores the results in the shared
 * script and book variables, raises the closing number and asks the fiscal printer for its report.
 * The windows gather the date and station into those same variables and hand them to CloseDay(),
 * which also works without a window. Report definitions reach the windows and variables through
 * the names bound at the end.
 */
#include "reports/books/day_closing.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "reports/books/globals.hpp"
#include "reports/module.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/prompt_frame.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::CPD;
using core::GLO;

namespace {

std::mutex fiscalMutex;
// A static inside the function is made on first use, so the main program can plug the bridge in at
// any point of start-up. Reads and writes go through fiscalMutex.
FiscalReportCall& fiscalCall() {
    static FiscalReportCall call;
    return call;
}

using rt::clipped;

// The fiscal printer's report of the closing; its refusal is told, the
// closing stands.
void fiscalReport(const std::string& option) {
    if (GLO.IMPFISCAL == 0) return;
    FiscalReportCall call;
    {
        // The function is copied under the lock and called after it is released, so a slow printer
        // does not hold up a thread that sets another one.
        std::lock_guard lock(fiscalMutex);
        call = fiscalCall();
    }
    if (!call) return;
    GLO.MENSAJE = "Un momento por favor procesando reporte " + option;
    core::MessageWindow& mw = printmod().messageWindow();
    mw.show();
    const std::string reply = call(option);
    mw.close();
    // Only the start of the reply is tested: "1|..." passes, while an empty reply brings the
    // warning.
    if (reply.rfind("1", 0) != 0)
        ui::Message("La impresora fiscal no emitió el reporte " + option + ".", "Mensaje de Advertencia",
                    rt::Icon::Exclamation);
}

}  // namespace

void SetFiscalReportCall(FiscalReportCall call) {
    std::lock_guard lock(fiscalMutex);
    fiscalCall() = std::move(call);
}

ClosingCount countClosingInvoices(std::int32_t date, const std::string& station) {
    ClosingCount c;
    const std::string wanted = clipped(station);
    core::CPDOCUML.access().Open();
    core::CPDOCUML.buffer().clear();
    CPD.TIPTRAN = "FAC";
    CPD.TIPREG = 1;
    CPD.FECEMIS = date;
    data::RecordFile& docs = core::CPDOCUML.file();
    // Reading starts at the first record for the type, register type and date set above. The loop
    // stops at the first record that differs in one of them, so it relies on this key keeping
    // those records together.
    docs.setKeyFrom(CPD.KEYCPD09);
    while (docs.next() == 0) {
        if (clipped(CPD.TIPTRAN.get()) != "FAC" || CPD.TIPREG != 1 || CPD.FECEMIS != date) break;
        const std::string control = CPD.CONTROL.get();
        // Control numbers made at or after 02:46:40 carry the station at 18 and 19.
        if (!wanted.empty() && clipped(control.size() > 17 ? control.substr(17, 2) : std::string()) != wanted) continue;
        const auto number = std::int32_t(std::atol(clipped(CPD.NUMREF.get()).c_str()));
        // Tests the count, not the number, so the first invoice read stays first even if its
        // number reads as 0.
        if (c.count == 0) c.first = number;
        c.last = number;
        ++c.count;
    }
    core::CPDOCUML.access().Close();
    return c;
}

// A final closing ignores the station and counts them all. It also leaves TotalFacJornada and
// EstacionJornada as the last partial closing set them.
int CloseDay(bool final, std::int32_t date, const std::string& station) {
    auto& v = scriptVars();
    core::MessageWindow& mw = printmod().messageWindow();
    GLO.MENSAJE = "Procesando información...";
    mw.show();
    const ClosingCount c = countClosingInvoices(date, final ? std::string() : station);
    mw.close();
    bookVars().FechaCierre = date;
    v.NroFacIni = c.first;
    v.NroFacFin = c.last;
    if (!final) {
        v.TotalFacJornada = c.count;
        char two[16];
        // Brings the station to two digits: "1" becomes "01" and a blank one "00", which stands
        // for all stations.
        std::snprintf(two, sizeof two, "%02d", std::atoi(clipped(station).c_str()) % 100);
        bookVars().EstacionJornada = two;
    }
    int rc = 0;
    // A day without invoices leaves the counter alone, yet the fiscal report below is still asked
    // for.
    if (c.first != 0 && c.last != 0) {
        // Raised under the data folder's transaction, so two stations closing
        // at once each get their own number.
        auto& PAR = core::PAR;
        rc = core::withinTransaction({&core::PARAMEML.file()}, [&] {
            PAR.CONTROL = 1;
            // The record is read inside the transaction, so the number raised is the current one
            // and not a copy loaded earlier. A failed read returns its error before anything is
            // written.
            if (const int e = core::PARAMEML.file().get(PAR.KEYPAR01)) return e;
            if (final)
                PAR.NROCIEDEF = PAR.NROCIEDEF + 1;
            else
                PAR.NROCIEPAR = PAR.NROCIEPAR + 1;
            return core::PARAMEML.file().put();
        });
        if (rc != 0) ui::ShowError("No se pudo actualizar el número de cierre. Error : " + rt::errorText());
    }
    // Runs whatever the counter's result was; rc still reaches the caller.
    fiscalReport(final ? "Z" : "X");
    return rc;
}

namespace {

const char* const kStationTip =
    "Indique la estación de trabajo que desea cerrar.\r\n"
    "Ejemplo. 01, para indicar que desea el cierre\r\n"
    "parcial de jornada de la estación 01\r\n"
    "\r\n"
    "Si deja en blanco le indicará al sistema que desea todas las estaciones,\r\n"
    "si este es el caso debe quitar el filtro de estación \r\n"
    "en las propiedades del reporte\r\n";

class ClosingWindow : public Prompt {
public:
    explicit ClosingWindow(bool final)
        : Prompt(final ? "Fiscal_Definitivo_Colombia" : "Fiscal_Parcial_Colombia",
                 final ? "Cierre definitivo de jornada" : "Cierre parcial de jornada"),
          final_(final) {
        window.prompt("?Prompt:Proceso", final ? "Proceso de cierre definitivo de jornada, y emisión de reporte."
                                               : "Proceso de cierre parcial de jornada, y emisión de reporte.");
        window.prompt("?Prompt:Fecha", final ? "Indique fecha de cierre:" : "Indique fecha cierre:");
        date_ = window.entry("?GLO:FECHA_COLOMBIA", "@d06b").use(bookVars().FechaCierre);
        if (!final) {
            window.prompt("?Prompt:Estacion", "Estación:");
            window.entry("?GLO:ESTACIONJORNADA", "@s2").use(bookVars().EstacionJornada, 2).tip(kStationTip);
        }
        Buttons();
    }
    int TakeCompleted() override {
        // Brings what was typed into the variables first; without it the date test would see the
        // old value.
        Update();
        if (bookVars().FechaCierre == 0) {
            rt::message("No indicó la fecha del proceso...", "Mensaje al usuario", rt::Icon::Information);
            Select(date_);
            return ui::level::Notify;
        }
        return Prompt::TakeCompleted();
    }

private:
    // The entries edit the shared variables directly, so these are reset at each opening: the date
    // to today and, for a partial closing, the station to blank.
    void Opened() override {
        bookVars().FechaCierre = rt::today();
        if (!final_) bookVars().EstacionJornada.clear();
        Select(date_);
    }
    void Accepted() override { CloseDay(final_, bookVars().FechaCierre, bookVars().EstacionJornada); }
    bool final_;
    int date_ = 0;
};

class DateTimeWindow : public RangePrompt {
public:
    DateTimeWindow() : RangePrompt("SFecHora", "Seleccionar Opciones", "Fecha Desde :", "Fecha Hasta :") {
        window.prompt("?Prompt:HoraDesde", "Hora desde:");
        window.entry("?GLO:HORADESDE", "@T03b").use(bookVars().HORADESDE);
        window.string("?Formato1").text("(hhmmXM)");
        window.prompt("?Prompt:HoraHasta", "Hora hasta:");
        window.entry("?GLO:HORAHASTA", "@T03b").use(bookVars().HORAHASTA);
        window.string("?Formato2").text("(hhmmXM)");
        Buttons();
    }
};

}  // namespace

// Answers 0 whether the user accepted or cancelled, and the result of CloseDay() is dropped, so a
// definition cannot tell these cases apart.
int Fiscal_Parcial_Colombia() {
    ClosingWindow w(false);
    w.Run();
    return 0;
}

int Fiscal_Definitivo_Colombia() {
    ClosingWindow w(true);
    w.Run();
    return 0;
}

int SFecHora() {
    DateTimeWindow w;
    w.Run();
    return 0;
}

void bindBookScriptNames(rt::Bindings& b) {
    BookVars& v = bookVars();
    b.bindVariable("FechaCierre", v.FechaCierre);
    b.bindVariable("EstacionJornada", v.EstacionJornada);
    b.bindVariable("HORADESDE", v.HORADESDE);
    b.bindVariable("HORAHASTA", v.HORAHASTA);
    b.bindVariable("Clasificador", v.Clasificador);
    // The procedure pointer is captured by value because the bound function is called long after
    // this helper is gone.
    auto window = [&b](const char* name, int (*procedure)()) {
        b.bindFunction(name, 0, rt::ExprType::Long,
                       [procedure](std::span<const rt::Value>) { return rt::Value(procedure()); });
    };
    window("Fiscal_Parcial", Fiscal_Parcial_Colombia);
    window("Fiscal_Definitivo", Fiscal_Definitivo_Colombia);
    window("SFecHora", SFecHora);
    // Unlike the windows above, which answer a number, this one returns text that the definition
    // can use directly.
    b.bindFunction("SelClasificador", 0, rt::ExprType::String,
                   [](std::span<const rt::Value>) { return rt::Value(SelClasificador()); });
}

}  // namespace clinora::reports
