// The prompts of report formulas: a title line, the entries, "&Aceptar".
#include "reports/script/prompts.hpp"

#include <functional>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/module/message_window.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/focus_highlight.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/module.hpp"
#include "reports/script/prompt_frame.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

namespace {

using core::GLO;

// Sets the same range RangePrompt opens with, for prompts that show no date entries themselves.
void processingPeriodRange() {
    GLO.FECHADESDE = GLO.FECPRODES;
    GLO.FECHAHASTA = GLO.FECPROHAS;
}

// One text entry; what it resets and where the text goes are the member's.
struct TextPromptDef {
    const char* procedure;
    const char* title;
    const char* prompt;
    // Sets both the entry's picture and its storage limit, so 10 gives "@s10" and at most 10
    // characters.
    int chars;
    const char* tip;
    // Zero while the window is being built, then the processing period once it has opened.
    bool resetsDates;  // the date range goes back to the processing period
    bool emptiedOnOpen;
    bool focusOnOpen;
    std::string* target;  // a shared variable, or null: the answer
};

// The constructor binds the entry to the target or to local_, Opened prepares the values, and
// Accepted fills Result. Result stays empty unless the window ends with RequestCompleted.
class TextPrompt : public Prompt {
public:
    explicit TextPrompt(const TextPromptDef& d) : Prompt(d.procedure, d.title), d_(d) {
        EnterTakesLoneValue = false;  // Enter in the entry goes on to "&Aceptar", as Tab does
        // Prompt::Init calls Opened only after a successful opening, so if the window fails to
        // open the range stays at zero.
        if (d.resetsDates) GLO.FECHADESDE = GLO.FECHAHASTA = 0;
        window.prompt("?Prompt:Entry", d.prompt);
        // The entry writes straight into this variable, so a target is shared with the report
        // while the user is still typing.
        std::string& var = d.target ? *d.target : local_;
        entry_ = window.entry("?Entry", "@s" + std::to_string(d.chars)).use(var, size_t(d.chars)).tip(d.tip);
        // Comes after the entry because controls follow in the order they are declared.
        Buttons();
    }
    std::string Result;

private:
    void Opened() override {
        if (d_.resetsDates) processingPeriodRange();
        // Matters for a target, which still holds the text of an earlier call; local_ is new with
        // each prompt.
        if (d_.emptiedOnOpen) (d_.target ? *d_.target : local_).clear();
        if (d_.focusOnOpen) Select(entry_);
    }
    // With a target the text is already in place, so the answer is left empty.
    void Accepted() override { Result = d_.target ? std::string() : local_; }

    // Held by reference, so the definition must outlive the prompt; the callers keep theirs in
    // static storage.
    const TextPromptDef& d_;
    std::string local_;
    int entry_ = 0;
};

std::string runText(const TextPromptDef& d) {
    TextPrompt p(d);
    p.Run();
    return p.Result;
}

// RangePrompt refuses a reversed range before completion, so Accepted runs only with the to-date
// on or after the from-date. It does not add the buttons itself, which lets the check box come
// between the dates and "&Aceptar".
class DatesPrompt : public RangePrompt {
public:
    DatesPrompt() : RangePrompt("SFec", "Seleccionar fechas", "Fecha desde :", "Fecha  hasta :") {
        count_ = window.check("?LOC:CUENTAFAC", "Contar facturas:").values("1", "0").use(countInvoices_);
        Buttons();
    }

private:
    void Accepted() override {
        if (countInvoices_ == "1") count();
    }
    void count();

    int count_ = 0;
    // Text, because the check box stores its two values as "1" and "0"; it starts unticked.
    std::string countInvoices_ = "0";
};

// The customer invoices dated within the range, in date order.
void DatesPrompt::count() {
    auto& v = scriptVars();
    // A blank from-date passes the range check, since any later to-date is greater than 0, so it
    // is caught here. Returning before the reset below leaves the three counters as they were.
    if (GLO.FECHADESDE == 0 || GLO.FECHAHASTA == 0) {
        rt::message("No indicó la fecha del proceso...|No se procederá a contar las facturas", "Mensaje al usuario",
                    rt::Icon::Information);
        return;
    }
    // Without matching invoices all three stay 0; the zero total also marks the first invoice in
    // the loop.
    v.NroFacIni = v.NroFacFin = v.TotalFacJornada = 0;
    core::MessageWindow& mw = printmod().messageWindow();
    GLO.MENSAJE = "Procesando información de conteo de facturas...";
    mw.show();
    using core::CPD;
    core::CPDOCUML.access().Open();
    data::RecordFile& f = core::CPDOCUML.file();
    // Emptied first so that no leftover field of the previous record takes part in the starting
    // position.
    CPD.clear();
    CPD.TIPTRAN = "FAC";
    CPD.TIPREG = 1;
    CPD.FECEMIS = GLO.FECHADESDE;
    if (f.setKeyFrom(CPD.KEYCPD09) == 0) {
        while (f.next() == 0) {
            // Stopping at the first record outside the range relies on KEYCPD09 keeping type,
            // TIPREG and date in that order.
            if (CPD.TIPTRAN.get() != "FAC" || CPD.TIPREG != 1 || CPD.FECEMIS > GLO.FECHAHASTA) break;
            // NUMREF is text: "000123" becomes 123, and text that does not begin with a number
            // becomes 0.
            std::int32_t number = static_cast<std::int32_t>(std::atol(std::string(rt::clip(CPD.NUMREF.get())).c_str()));
            // First and last follow key order, not size: numbers read as 105, 103, 110 give
            // NroFacIni 105, NroFacFin 110 and a total of 3.
            if (v.TotalFacJornada == 0) v.NroFacIni = number;
            v.NroFacFin = number;
            ++v.TotalFacJornada;
        }
    }
    core::CPDOCUML.access().Close();
    mw.close();
}

class SummaryPrompt : public Prompt {
public:
    SummaryPrompt() : Prompt("ResumDetalle", "Resumido o Detallado") {
        EnterTakesLoneValue = false;  // Enter on a radio goes on to the next, as Tab does
        // Each call starts on "Resumido", whatever was chosen before.
        GLO.RESDET = 0;
        // Declared before the radios, which need its number to join the group.
        option_ = window.option("?GLO:RESDET", "").use(GLO.RESDET);
        summary_ = window.radio("?Resumido", "Resumido", option_).value("0");
        window.radio("?Detallado", "Detallado", option_).value("1");
        Buttons();
    }

private:
    void Opened() override { Select(summary_); }
    int option_ = 0, summary_ = 0;
};

// Its entries are bound directly to scriptVars(), and closing it records in Cancelo which button
// was used.
class GeneralPrompt : public Prompt {
public:
    GeneralPrompt() : Prompt("Pantalla_General", "Opciones") {
        HonourEnter = false;
        auto& v = scriptVars();
        window.prompt("?Prompt:Fecha1", "Fecha 1:");
        first_ = window.entry("?TipoFechadesde", "@d06b").use(v.TipoFechaDesde).tip("Tipo de dato Fecha desde");
        window.prompt("?Prompt:Fecha2", "Fecha 2:");
        window.entry("?TipoFechahasta", "@d06b").use(v.TipoFechaHasta).tip("Tipo de dato fecha hasta");
        window.prompt("?Prompt:Cadena1", "Cadena 1:");
        window.entry("?TipoStringdesde", "@s60").use(v.TipoStringDesde, 60).tip("Tipo de dato String desde");
        window.prompt("?Prompt:Cadena2", "Cadena 2:");
        window.entry("?TipoStringhasta", "@s60").use(v.TipoStringHasta, 60).tip("Tiop de Dato String hasta");
        window.prompt("?Prompt:Numero1", "Número 1:");
        window.entry("?TipoNumerodesde", "@n-23.2b").use(v.TipoNumeroDesde).tip("Tipo de Dato Númerico desde");
        window.prompt("?Prompt:Numero2", "Número 2:");
        window.entry("?TipoNumerohasta", "@n-23.2b").use(v.TipoNumeroHasta).tip("Tipo de Dato Númerico hasta");
        // The SI or NO answer goes to TipoLogico, while the check box labelled "Lógico" fills
        // TipoByte with 1 or 0.
        int opt = window.option("?TipoOpcion", "Opción").use(v.TipoLogico, 3);
        window.radio("?TipoOpcion:SI", "SI", opt).value("SI");
        window.radio("?TipoOpcion:NO", "NO", opt).value("NO");
        window.check("?TipoLogico", "¿ Lógico ?").values("1", "0").use(v.TipoByte);
        // Declared here rather than through Buttons(), which would add a hidden cancel button
        // instead of a visible "&Salir".
        OkControl = window.button("?OK", "&Aceptar").image(kAcceptIcon).isDefault();
        exit_ = window.button("?Exit", "&Salir").image("C:\\Halvane\\Imagenes\\cancel.ico");
    }

    int TakeAccepted() override {
        if (Field() == exit_) {
            scriptVars().Cancelo = "Si";
            // With this response Prompt::TakeCompleted would not call Accepted, so "Si" is not
            // overwritten with "No".
            SetResponse(ui::RequestCancelled);
            return ui::level::Notify;
        }
        return Prompt::TakeAccepted();
    }

private:
    void Opened() override { Select(first_); }
    void Accepted() override { scriptVars().Cancelo = "No"; }
    int first_ = 0, exit_ = 0;
};

}  // namespace

int SFec() {
    DatesPrompt p;
    p.Run();
    return 0;
}

int ResumDetalle() {
    SummaryPrompt p;
    p.Run();
    return 0;
}

std::string Clase() {
    // Static because TextPrompt keeps a reference to it; the null target makes the typed text the
    // answer.
    static const TextPromptDef d{"Clase", "Indique la Clase", "Clase:", 10, "Indique la clase.", true, false, false,
                                 nullptr};
    return runText(d);
}

std::string Usuario() {
    static const TextPromptDef d{"Usuario", "Indique el usuario", "Usuario:", 10, "", false, false, true, nullptr};
    return runText(d);
}

std::string CodigoPostal() {
    static const TextPromptDef d{
        "CodigoPostal", "Indique la Código postal", "Código postal:", 20, "", false, true, true, nullptr};
    return runText(d);
}

int STercero() {
    // Built once, on the first call, so the address of NombreTercero must stay valid for all later
    // calls. The empty answer of runText is dropped.
    static const TextPromptDef d{"STercero", "Indique el nombre del tercero", "Tercero:", 60, "", false, true,
                                 true,       &scriptVars().NombreTercero};
    runText(d);
    return 0;
}

std::string Pidecadena() {
    static const TextPromptDef d{"Pidecadena", "Indique la cadena", "Valor:", 40, "", true, false, false, nullptr};
    return runText(d);
}

int Pantalla_General() {
    GeneralPrompt p;
    p.Run();
    return 0;
}

}  // namespace clinora::reports
