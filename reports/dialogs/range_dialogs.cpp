// The range dialogs of report definitions: a heading, "Todos", the range
// with its lookups, optionally the dates, "&Aceptar".
#include "reports/dialogs/range_dialogs.hpp"

#include <algorithm>
#include <functional>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/module/message_window.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/focus_highlight.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/module.hpp"
#include "reports/script/pick_lists.hpp"

namespace clinora::reports {

namespace {

using core::GLO;
constexpr const char* kAcceptIcon = "C:\\Halvane\\Imagenes\\aceptar.ico";
constexpr const char* kFindIcon = "C:\\Halvane\\Imagenes\\buscar.ico";
// The position gives the month number less one. The same texts fill the drop list, preset it and
// are searched by monthNumber, so a changed spelling has to stay in this one table.
constexpr const char* kMonths[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                     "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// What one range dialog asks for: its codes, how a typed code is checked
// and which list picks one.
enum class Period { None, DatesAfter, DatesFirst, Month };

// The description a RangeDialog works from. The dialog keeps only a reference to it, so it must
// outlive the dialog, and the designated initializers below need the fields in this order.
struct RangeDef {
    const char* procedure;
    // Both ends are written straight into the caller's strings, which the dialog empties when it
    // is built. Cancelling therefore does not bring back the range of an earlier run.
    std::string* from;
    std::string* to;
    std::size_t width;
    const char* all;  // the last code of "Todos"
    // DatesAfter puts optional dates below the range; DatesFirst and Month put a mandatory period
    // above it.
    Period period;
    bool required;  // the range must be given (or "Todos")
    // The range, the dates first and the month show the required mark (the
    // type too beside the dates); what is refused empty is `required`'s.
    bool marked = false;
    const char* allCaption = "Todos";
    bool types = false;  // the movement-type choice
    bool idb = false;    // "¿ Mostrar IDB ?"
    const char* dateFrom = "Fecha Desde:";
    const char* dateTo = "Fecha Hasta:";
    // Gets the code without trailing blanks and answers whether it is on file. The implementations
    // here read the record, so a check also changes that file's buffer.
    std::function<bool(const std::string&)> exists;
    std::function<std::string()> pick;                                    // the code chosen, empty when none
    std::function<void(std::string&, std::string&, std::string&)> texts;  // heading, prompts
    bool single = false;                                                  // one code: no "Hasta" entry
    bool toAlwaysPicks = false;   // "Hasta" accepted opens the list even for a code on file; F2 there does nothing
    std::string* note = nullptr;  // a text asked after the dates ("Orden de Compra:")
    const char* notePrompt = "";
    std::size_t noteWidth = 0;
    // On "&Aceptar", every check passed: what the dialog does with its
    // values (told whether "Todos" was ticked).
    std::function<void(bool all)> accepted = {};
    // The tips of the two codes, of the month and of the movement type.
    const char* fromTip = nullptr;
    const char* toTip = nullptr;
    const char* codeStatus = nullptr;  // the status line's message on both codes
    const char* monthTip = "Indique el mes a procesar.";
    const char* typesTip = "Indique el tipo de transacción de banco.";
};

// The window shared by the range dialogs. The constructor presets the values and builds just the
// controls its RangeDef asks for, TakeAccepted checks or looks up codes as they are entered, and
// TakeCompleted settles the final range, types and dates before the window closes.
class RangeDialog : public ui::WindowManager {
public:
    explicit RangeDialog(const RangeDef& d) : WindowManager(d.procedure), d_(d) {
        d.from->clear();
        d.to->clear();
        ReportGlobals& g = reportGlobals();
        // The dates start from the processing period held in the globals. This replaces the zeros
        // runBankDialog puts there just before for its dialog with dates.
        if (d.period == Period::DatesAfter || d.period == Period::DatesFirst) {
            GLO.FECHADESDE = GLO.FECPRODES;
            GLO.FECHAHASTA = GLO.FECPROHAS;
        }
        // The kinds compare as text, CH, DP, NC, ND, so the span from CH to ND takes in all four.
        if (d.types) g.TIPOS = "Todos", g.TipoDesde = "CH", g.TipoHasta = "ND";
        if (d.period == Period::Month) {
            // The processing month is preset: month 3 gives index 2, "Marzo". The clamp keeps the
            // index inside the table even for a month of 0, which gives "Enero".
            g.MES = kMonths[std::clamp(rt::month(core::DCT.FECHAPROCESO), 1, 12) - 1];
            g.AnioProceso = rt::year(core::DCT.FECHAPROCESO);
        }
        std::string heading, fromText = "Desde:", toText = "Hasta:";
        // The callback may leave any of the three texts alone: the prompts then keep these
        // defaults, and an empty heading gives the window its general title.
        if (d.texts) d.texts(heading, fromText, toText);
        ui::Window& w = window;
        w.props().title = heading.empty() ? "Seleccione el rango" : heading;
        w.string("?LOC:TITULOPANTALLA").text(heading);
        periodFirst(d, g);
        all_ = w.check("?LOC:TODOS", d.allCaption).values("1", "0").use(todos_);
        group_ = w.group("?Range", "");
        w.prompt("?Prompt:Desde", fromText, group_);
        fromEntry_ = w.entry("?Desde", "@s" + std::to_string(d.width), group_)
                         .use(*d.from, d.width)
                         .alert(ui::key::F2)
                         .required(d.required)
                         .requiredMark(d.marked);
        if (d.fromTip) w.ref(fromEntry_).tip(d.fromTip);
        if (d.codeStatus) w.ref(fromEntry_).statusText(d.codeStatus);
        fromFind_ = w.button("?FindDesde", "", group_).image(kFindIcon).tip("Buscar");
        // With a single code toEntry_ and toFind_ stay 0. The handlers therefore test that the
        // field is not 0 before comparing it with them.
        if (!d.single) {
            w.prompt("?Prompt:Hasta", toText, group_);
            toEntry_ = w.entry("?Hasta", "@s" + std::to_string(d.width), group_)
                           .use(*d.to, d.width)
                           .alert(ui::key::F2)
                           .required(d.required)
                           .requiredMark(d.marked);
            if (d.toTip) w.ref(toEntry_).tip(d.toTip);
            if (d.codeStatus) w.ref(toEntry_).statusText(d.codeStatus);
            toFind_ = w.button("?FindHasta", "", group_).image(kFindIcon).tip("Buscar");
        }
        if (d.types) {
            w.prompt("?Prompt:Tipo", "Tipo :");
            w.dropCombo("?GLO:TIPOS")
                .picture("@s20")
                .items({"Cheques", "Depósitos", "Notas Débitos", "Notas Créditos", "Todos"})
                .use(g.TIPOS, 20)
                .tip(d.typesTip)
                .requiredMark(d.marked && d.period == Period::DatesFirst);
        }
        if (d.idb) w.check("?MostrarIDB", "¿ Mostrar IDB ?").values("1", "0").use(g.MostrarIDB);
        // These dates are not marked as required; refusePeriod lets the period pass when either is
        // empty.
        if (d.period == Period::DatesAfter) {
            w.prompt("?Prompt:FechaDesde", d.dateFrom);
            fromDate_ = w.entry("?GLO:FECHADESDE", "@d06b").use(GLO.FECHADESDE);
            w.prompt("?Prompt:FechaHasta", d.dateTo);
            w.entry("?GLO:FECHAHASTA", "@d06b").use(GLO.FECHAHASTA);
        }
        if (d.note) {
            w.prompt("?Prompt:Nota", d.notePrompt);
            w.entry("?Nota", "@s" + std::to_string(d.noteWidth)).use(*d.note, d.noteWidth);
        }
        OkControl = w.button("?OK", "&Aceptar").image(kAcceptIcon).isDefault();
        CancelControl = w.button("?Cancel", "Aceptar").hidden();
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        focus_.Init(ui::FocusHighlight::Standard());
        Reset();
        Select(d_.period == Period::DatesFirst ? fromDate_ : d_.period == Period::Month ? month_ : all_);
        return rc;
    }
    int TakeEvent() override {
        focus_.TakeEvent(Event(), Field());
        return WindowManager::TakeEvent();
    }
    int TakeAlertKey() override {
        // F2 presses the field's lookup button, which first takes what is typed.
        if (KeyCode() == ui::key::F2 && Field() && (Field() == fromEntry_ || Field() == toEntry_)) {
            // The key is consumed here without opening the list, because on this entry the list
            // opens when the code is accepted.
            if (Field() == toEntry_ && d_.toAlwaysPicks) return ui::level::Notify;
            // The press is posted as an event of the button, so a lookup by key and one by mouse
            // both go through the button branch of TakeAccepted.
            window.post(ui::event::Accepted, Field() == fromEntry_ ? fromFind_ : toFind_);
            return ui::level::Benign;
        }
        return WindowManager::TakeAlertKey();
    }
    int TakeAccepted() override {
        const int f = Field();
        if (f == all_) {
            window.update(all_);
            d_.from->clear();
            *d_.to = todos_ == "1" ? d_.all : "";
            window.setVisible(group_, todos_ != "1");
            Reset();
            return ui::level::Benign;
        }
        if (f && (f == fromFind_ || f == toFind_)) {
            // Brings what has been typed into the variables before the list may replace the code
            // and Reset refreshes the window.
            Update();
            lookup(f == fromFind_ ? *d_.from : *d_.to);
            return ui::level::Benign;
        }
        // While the whole window is being accepted this check is skipped, so "&Aceptar" does not
        // open a pick list for a code.
        if (f && (f == fromEntry_ || f == toEntry_) && !AcceptingAll()) {
            window.update(f);
            std::string& code = f == fromEntry_ ? *d_.from : *d_.to;
            bool picked = false;
            // A blank code passes unchecked; whether it may stay blank is decided on completion.
            // An unknown code opens the list, and closing that without a choice leaves the typed
            // text and returns the user to the entry.
            if (!rt::blank(code) && !d_.exists(std::string(rt::clip(code)))) {
                const std::string chosen = d_.pick();
                if (chosen.empty()) {
                    Select(f);
                    return ui::level::Notify;
                }
                code = chosen;
                picked = true;
            }
            // The list shown by the check is not shown again.
            if (f == toEntry_ && d_.toAlwaysPicks && !picked)
                lookup(code);
            else
                Reset();
        }
        return WindowManager::TakeAccepted();
    }
    int TakeSelected() override {
        // The bank dialog checks its period as soon as the user leaves it.
        if (d_.period == Period::DatesFirst && (Field() == all_ || Field() == OkControl) && refusePeriod())
            return ui::level::Notify;
        return WindowManager::TakeSelected();
    }
    int TakeCompleted() override {
        Update();
        if (refusePeriod()) return ui::level::Notify;
        if (todos_ == "1") {
            d_.from->clear();
            *d_.to = d_.all;
        }
        if (const int empty = window.incomplete()) {
            Select(empty);
            return ui::level::Notify;
        }
        ReportGlobals& g = reportGlobals();
        // Turns the chosen text into the two kinds the reports filter by: "Depósitos" gives DP to
        // DP.
        if (d_.types) movementKinds(std::string(rt::clip(g.TIPOS)), g.TipoDesde, g.TipoHasta);
        if (d_.period == Period::Month) {
            // Both month globals get the same number, since the dialog asks for one month only.
            if (const int m = monthNumber(std::string(rt::clip(g.MES)))) g.Mesdesde = g.MesHasta = m;
            GLO.FECHADESDE = rt::date(g.Mesdesde, 1, g.AnioProceso);
            // The last day is the day before the first of the next month: for February 2024 it is
            // 1 March less one, 29 February. December asks for month 13, so this relies on
            // rt::date carrying into January of the next year.
            GLO.FECHAHASTA = rt::date(g.Mesdesde + 1, 1, g.AnioProceso) - 1;
        }
        // Runs while the dialog still exists and its files are open, before the base class
        // completes the window.
        if (d_.accepted) d_.accepted(todos_ == "1");
        return WindowManager::TakeCompleted();
    }

private:
    // The dates or the month the dialog asks for before its range.
    void periodFirst(const RangeDef& d, ReportGlobals& g) {
        // Adds nothing for None or DatesAfter, so fromDate_ and month_ stay 0 here; the
        // constructor adds the DatesAfter entries itself, below the range.
        ui::Window& w = window;
        if (d.period == Period::DatesFirst) {
            w.prompt("?Prompt:FechaDesde", "Fecha Desde:");
            fromDate_ = w.entry("?GLO:FECHADESDE", "@d06b")
                            .use(GLO.FECHADESDE)
                            .tip("Año desde")
                            .required()
                            .requiredMark(d.marked);
            w.prompt("?Prompt:FechaHasta", "Fecha Hasta:");
            w.entry("?GLO:FECHAHASTA", "@d06b").use(GLO.FECHAHASTA).required().requiredMark(d.marked);
        }
        if (d.period == Period::Month) {
            w.prompt("?Prompt:Mes", "Mes :");
            month_ = w.dropCombo("?GLO:MES")
                         .picture("@s11")
                         .items(std::vector<std::string>(std::begin(kMonths), std::end(kMonths)))
                         .use(g.MES, 11)
                         .tip(d.monthTip)
                         .required()
                         .requiredMark(d.marked);
            w.prompt("?Prompt:Anio", "Año :");
            w.spin("?AnioProceso", "@n4")
                .range(1900, 3999)
                .use(g.AnioProceso)
                .tip("Indique el año.")
                .required()
                .requiredMark(d.marked);
        }
    }

    // Answers true when the period was refused, after telling the user and moving the focus. Equal
    // dates pass as a period of one day. With DatesFirst two empty dates pass too, as 0 is not
    // below 0, and are left to the check for mandatory fields.
    bool refusePeriod() {
        if (d_.period != Period::DatesAfter && d_.period != Period::DatesFirst) return false;
        if (d_.period == Period::DatesAfter && (GLO.FECHADESDE == 0 || GLO.FECHAHASTA == 0)) return false;
        if (GLO.FECHAHASTA >= GLO.FECHADESDE) return false;
        rt::message("La fecha desde no puede ser mayor a la fecha hasta.",
                    d_.period == Period::DatesFirst ? "Mensaje de Advertencia" : "Mensaje al Usuario",
                    rt::Icon::Information);
        Select(fromDate_);
        return true;
    }
    // The code is one of the caller's strings, so a choice goes straight into the report globals.
    // Closing the list without choosing keeps what was there.
    void lookup(std::string& code) {
        const std::string chosen = d_.pick();
        if (!chosen.empty()) code = chosen;
        Reset();
    }

    const RangeDef& d_;
    ui::FocusHighlight focus_{window};
    std::string todos_ = "0";
    // Control numbers; 0 means that this dialog did not create the control.
    int all_ = 0, group_ = 0, fromEntry_ = 0, toEntry_ = 0, fromFind_ = 0, toFind_ = 0, fromDate_ = 0, month_ = 0;
};

constexpr const char* kAllParties = "ZZZZZZZZZZZZZZZZ";

// Finding the party moves the PROCLIML buffer to it. Here only the code is set before the read,
// while the customer or supplier choice in GLO.TIPREG just words the prompts.
bool partyExists(const std::string& code) {
    data::RecordFile& f = core::PROCLIML.file();
    core::PRO.CODIGO = code;
    return f.get(core::PRO.KEYPRO03) == 0;
}

// For any other TIPREG the texts stay as the dialog set them, with its general title and plain
// "Desde:" and "Hasta:".
void partyTexts(std::string& heading, std::string& from, std::string& to) {
    if (GLO.TIPREG == 0) heading = "Seleccionar Proveedor", from = "Proveedor Desde:", to = "Proveedor Hasta:";
    if (GLO.TIPREG == 1) heading = "Seleccionar Cliente", from = "Cliente Desde:", to = "Cliente Hasta:";
}

// Answers 0 whether the dialog was accepted or cancelled, so the result does not tell a caller
// which it was.
int runPartyRange(const char* procedure, bool dates) {
    ReportGlobals& g = reportGlobals();
    const RangeDef d{.procedure = procedure,
                     .from = &g.PROCLIDESDE,
                     .to = &g.PROCLIHASTA,
                     .width = 25,
                     .all = kAllParties,
                     .period = dates ? Period::DatesAfter : Period::None,
                     .required = false,
                     .marked = !dates,
                     .exists = &partyExists,
                     .pick = &SeleccionarCLIPRO,
                     .texts = &partyTexts};
    // The file stays open for as long as the dialog runs, because partyExists reads it whenever a
    // code is typed.
    core::PROCLIML.access().Open();
    RangeDialog w(d);
    w.Run();
    core::PROCLIML.access().Close();
    return 0;
}

bool bankExists(const std::string& code) {
    core::BAN.CODIGO = code;
    return core::BANCOS.file().get(core::BAN.KEYBAN01) == 0;
}

// Serves the three bank dialogs: period and types together choose the heading and the tips. The
// result is 0 on acceptance and on cancelling alike.
int runBankDialog(const char* procedure, Period period, bool types, bool toAlwaysPicks = false) {
    ReportGlobals& g = reportGlobals();
    const char* heading = period == Period::DatesFirst ? "Seleccionar Fechas-Bancos-Tipo"
                          : types                      ? "Seleccionar Mes-Bancos-Tipo"
                                                       : "Seleccionar Mes-Año-Bancos";
    // Left modifiable because the tips are filled in below, before the dialog is built and reads
    // them.
    RangeDef d{.procedure = procedure,
               .from = &g.Bancodesde,
               .to = &g.Bancoshasta,
               .width = 15,
               .all = "ZZZZZZZZZZZZZZZ",
               .period = period,
               .required = true,
               .marked = true,
               .allCaption = period == Period::DatesFirst ? "¿ Todos los bancos ?" : "¿ Todos los bancos ?:",
               .types = types,
               .idb = true,
               .exists = &bankExists,
               .pick = &SelecionarBanco,
               .texts = [heading](std::string& h, std::string& from,
                                  std::string& to) { h = heading, from = "Banco Desde:", to = "Banco Hasta:"; },
               .toAlwaysPicks = toAlwaysPicks};
    // Each dialog words its tips its own way.
    if (period == Period::DatesFirst) {
        d.fromTip = "Indique el código del banco desde";
        d.toTip = "Indique el código del banco hasta";
    } else if (types) {
        d.fromTip = "Indique el código del banco desde.";
        d.toTip = "Indique el código del banco hasta.";
        d.codeStatus = "Código";
        d.monthTip = "Indique el mes a propcesar.";
        d.typesTip = "Indique el tipo de transacción de bancos.";
    }
    // Clears the period of an earlier dialog. A month dialog leaves both dates at 0 until it is
    // completed, so a cancelled one ends with no period.
    GLO.FECHADESDE = GLO.FECHAHASTA = 0;
    core::BANCOS.access().Open();
    {
        // The inner block destroys the dialog before the bank file is closed.
        RangeDialog w(d);
        w.Run();
    }
    core::BANCOS.access().Close();
    return 0;
}

}  // namespace

// The text has to match exactly, accents included, so the caller clips trailing blanks first. On
// no match both outputs keep what they held.
bool movementKinds(const std::string& choice, std::string& from, std::string& to) {
    static const struct {
        const char *choice, *from, *to;
    } kinds[] = {{"Todos", "CH", "ND"},
                 {"Depósitos", "DP", "DP"},
                 {"Cheques", "CH", "CH"},
                 {"Notas Débitos", "ND", "ND"},
                 {"Notas Créditos", "NC", "NC"}};
    for (const auto& k : kinds)
        if (choice == k.choice) {
            from = k.from, to = k.to;
            return true;
        }
    return false;
}

// Compares exactly: "Marzo" gives 3, "marzo" or a name with trailing blanks gives 0.
int monthNumber(const std::string& name) {
    for (int i = 0; i < 12; ++i)
        if (name == kMonths[i]) return i + 1;
    return 0;
}

int SFecBanco() { return runBankDialog("SFecBanco", Period::DatesFirst, true); }
int SFecBancoMes() {
    // The month balance of the bank reports runs from here on, accepted or not.
    reportGlobals().CalculaSaldoMes = 1;
    // The last argument makes an accepted "Hasta" open the bank list even for a code on file.
    return runBankDialog("SFecBancoMes", Period::Month, true, true);
}
int SMesAnioBanco() { return runBankDialog("SMesAnioBanco", Period::Month, false); }

void bindBankDialogs(rt::Bindings& b) {
    // Each lambda takes its own copy of the function pointer, as the loop variable is gone by the
    // time a report calls the name. The dialogs are bound as numbers and the pick lists, in the
    // second loop, as text.
    for (auto [name, f] : {std::pair{"SelecFechasBancos", &SFecBanco}, std::pair{"SFecBancoMesTipo", &SFecBancoMes},
                           std::pair{"SeleccionMesAnioBanco", &SMesAnioBanco}})
        b.bindFunction(name, 0, rt::ExprType::Long, [f = f](std::span<const rt::Value>) { return rt::Value(f()); });
    for (auto [name, f] : {std::pair{"SeleccionarBanco", &SelecBAN}, std::pair{"SeleccionBanco", &SelecBAN},
                           std::pair{"SeleccionarBeneficiario", &SelecBEN}})
        b.bindFunction(name, 0, rt::ExprType::String, [f = f](std::span<const rt::Value>) { return rt::Value(f()); });
}

int SProCli() { return runPartyRange("SProCli", false); }

namespace {

// Opens the file the code check reads, runs the dialog and closes it after the dialog is
// destroyed. A callback in accepted runs inside this span too.
int runRange(const RangeDef& d, const core::FileHandle& file) {
    file.access().Open();
    {
        RangeDialog w(d);
        w.Run();
    }
    file.access().Close();
    return 0;
}

// A code range of the salespersons or the service providers into the party
// range globals, "Todos" the empty code to sixteen Z.
RangeDef codeRange(const char* procedure, Period period, bool (*exists)(const std::string&), std::string (*pick)(),
                   std::function<void(std::string&, std::string&, std::string&)> texts) {
    // Returns a description the callers can still adjust, such as width, captions or a single
    // code, before they run it.
    ReportGlobals& g = reportGlobals();
    return {.procedure = procedure,
            .from = &g.PROCLIDESDE,
            .to = &g.PROCLIHASTA,
            .width = 19,
            .all = kAllParties,
            .period = period,
            .required = false,
            .dateFrom = "Desde la fecha:",
            .dateTo = "Hasta la fecha:",
            .exists = exists,
            .pick = pick,
            .texts = std::move(texts)};
}

bool providerExists(const std::string& code) {
    core::SVD.CODSER = code;
    return core::SERVIDORES.file().get(core::SVD.KEYSVD01) == 0;
}

bool salespersonExists(const std::string& code) {
    core::VEN.CODVEN = code;
    return core::VENDEDORES.file().get(core::VEN.KEYVEN01) == 0;
}

}  // namespace

int SVendedoresFec() {
    // Only the heading is replaced, so the prompts remain "Desde:" and "Hasta:".
    return runRange(codeRange("SVendedoresFec", Period::DatesAfter, &salespersonExists, &SelecVENDEDOR,
                              [](std::string& h, std::string&, std::string&) { h = "Opciones"; }),
                    core::VENDEDORES);
}

int Parametros() {
    RangeDef d = codeRange("Parametros", Period::DatesAfter, &salespersonExists, &SelecVENDEDOR,
                           [](std::string& h, std::string& from, std::string&) {
                               h = "Parametros del Reporte";
                               from = "Vendedor:";
                           });
    d.width = 15;
    d.allCaption = "¿ Todos los Vendedores?";
    d.dateFrom = "Fecha Desde:";
    d.dateTo = "Fecha Hasta:";
    d.single = true;
    // The dialog empties the two codes but not this text, so the order number of an earlier run is
    // offered again.
    d.note = &reportGlobals().NUMEROODC;
    d.notePrompt = "Orden de Compra:";
    d.noteWidth = 20;
    return runRange(d, core::VENDEDORES);
}

namespace {

// The customer invoices ("FAC") of the period, of the salesperson and the
// purchase order asked, gathered into the station's TEMPCPDOCU in issue-date
// order, once the user confirms.
void gatherInvoiceBatch(bool allSalespersons) {
    // "No" is the default button. Any answer but yes returns before the work file is touched, and
    // the dialog then completes as usual.
    if (rt::message("Está Ud. seguro de imprimir el lote de facturas correpondiente a los parametros indicados.",
                    "Mensaje de Confirmación", rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO,
                    rt::BUTTON_NO) != rt::BUTTON_YES)
        return;
    const ReportGlobals& g = reportGlobals();
    core::MessageWindow& progress = printmod().messageWindow();
    GLO.MENSAJE = "Un momento por favor....";
    progress.show();
    EmptyWorkFile();
    auto& CPD = core::CPD;
    data::RecordFile& documents = core::CPDOCUML.file();
    data::RecordFile& work = core::TEMPCPDOCU.file();
    // With the other key fields cleared, reading starts at the first customer invoice on or after
    // the first date.
    core::CPDOCUML.buffer().clear();
    CPD.TIPTRAN = "FAC";
    CPD.TIPREG = 1;
    CPD.FECEMIS = GLO.FECHADESDE;
    const std::string salesperson(rt::clip(g.PROCLIDESDE));
    const std::string order(rt::clip(g.NUMEROODC));
    bool lost = false;
    if (documents.setKeyFrom(CPD.KEYCPD09) == 0)
        while (documents.next() == 0) {
            // The key keeps document type, party type and issue date in order, so the first record
            // beyond them ends the reading. The two filters below only skip a record, since later
            // ones may still match.
            if (rt::clip(CPD.TIPTRAN.get()) != "FAC" || CPD.TIPREG != 1 || CPD.FECEMIS > GLO.FECHAHASTA) break;
            if (!allSalespersons && std::string(rt::clip(CPD.CODVEN.get())) != salesperson) continue;
            // An empty order number filters nothing, whereas the salesperson filter is lifted only
            // by the tick.
            if (!order.empty() && std::string(rt::clip(CPD.ODC.get())) != order) continue;
            core::MSG.MENSAJE2 = "Procesando factura " + std::string(rt::clip(CPD.NUMREF.get()));
            data::Record& copy = core::TEMPCPDOCU.buffer();
            const data::Record& header = core::CPDOCUML.buffer();
            copy.clear();
            // Fields are copied by position, counted from 1, so TEMPCPDOCU must keep the fields of
            // CPDOCUML in the same order. A field added to one belongs at the same place in the
            // other.
            for (int i = 1; i <= int(header.def().fields.size()); ++i) copy.setValue(i, header.value(i));
            // One failed write does not end the batch; the user is told once, after the progress
            // window has closed.
            if (work.add() != 0) lost = true;
        }
    GLO.MENSAJE = "";
    core::MSG.MENSAJE2 = "";
    progress.close();
    if (lost) core::tellFailedWrite("El lote de facturas no quedó completo.");
}

}  // namespace

int SVenFec() {
    RangeDef d = codeRange("SVenFec", Period::DatesAfter, &salespersonExists, &SelecVENDEDOR,
                           [](std::string& h, std::string& from, std::string&) {
                               h = "Facturas por Lotes";
                               from = "Vendedor:";
                           });
    d.allCaption = "Todos los Vendedores";
    d.single = true;
    d.note = &reportGlobals().NUMEROODC;
    d.notePrompt = "Orden de Compra:";
    d.noteWidth = 20;
    d.accepted = &gatherInvoiceBatch;
    // Both document files are opened around the dialog because gatherInvoiceBatch works on them
    // while it is still running; runRange opens only the salesperson file.
    core::CPDOCUML.access().Open();
    core::TEMPCPDOCU.access().Open();
    runRange(d, core::VENDEDORES);
    core::TEMPCPDOCU.access().Close();
    core::CPDOCUML.access().Close();
    return 0;
}

namespace {

// The providers' ranges carry the bank dialogs' tips, as the users know them.
void providerTips(RangeDef& d) {
    d.fromTip = "Indique el código del banco desde";
    d.toTip = "Indique el código del banco hasta";
}

}  // namespace

int SServidores() {
    RangeDef d = codeRange("SServidores", Period::None, &providerExists, &SeleccionarServidor,
                           [](std::string& h, std::string& from, std::string& to) {
                               h = "Seleccionar Servidor";
                               from = "Desde el servidor:";
                               to = "Hasta el servidor:";
                           });
    // Shows the required mark on both codes, while required stays false and an empty range is not
    // refused.
    d.marked = true;
    providerTips(d);
    return runRange(d, core::SERVIDORES);
}

int SServidoresFec() {
    RangeDef d = codeRange("SServidoresFec", Period::DatesAfter, &providerExists, &SeleccionarServidor,
                           [](std::string& h, std::string&, std::string&) { h = "Seleccionar Servidor - Fecha"; });
    providerTips(d);
    return runRange(d, core::SERVIDORES);
}
int SProCliFec() { return runPartyRange("SProCliFec", true); }

void bindRangeDialogs(rt::Bindings& b) {
    for (auto [name, f] : {std::pair{"SProCli", &SProCli}, std::pair{"SProCliFec", &SProCliFec},
                           std::pair{"SVendedoresFec", &SVendedoresFec}, std::pair{"SServidores", &SServidores},
                           std::pair{"SServidoresFec", &SServidoresFec}, std::pair{"Parametros", &Parametros}})
        b.bindFunction(name, 0, rt::ExprType::Long, [f = f](std::span<const rt::Value>) { return rt::Value(f()); });
    // The name reports use is bound to SelecSER, not to the SeleccionarServidor function the
    // provider dialogs call for their own lookups.
    b.bindFunction("SeleccionarServidor", 0, rt::ExprType::String,
                   [](std::span<const rt::Value>) { return rt::Value(SelecSER()); });
}

}  // namespace clinora::reports
