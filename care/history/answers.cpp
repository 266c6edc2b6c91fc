// The form of one anamnesis or clinical-examination answer. The two sides
// differ only in their files, their lists and the body system.
#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/history/history_form.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serbdtabla.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhclinico.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::care {

using namespace core;
using namespace history;

namespace {

// The value table whose values are the diagnoses.
constexpr const char* kDiagnoses = "DIAGNOSTICOS";

struct Side {
    const char* procedure;
    const FileHandle* answers;
    const FileHandle* base;
    int baseKey;          // the question's text alone
    void (*questions)();  // the question list
    void (*values)();     // the value list of a table
    bool bodySystem;      // the clinical side copies TIPOSISTEMA too
};

int runList(void (*list)()) {
    list();
    return ui::GlobalResponse;
}

class AnswerForm : public HistoryForm {
public:
    const Side& side;
    data::Record& rec;
    data::Record& base;
    int question, questionLookup, tablePrompt, table, observationPrompt, observation, yesNoPrompt, yesNo,
        selectionPrompt, selection, selectionLookup;
    std::string observationText, yesNoText, selectionText;

    explicit AnswerForm(const Side& s)
        : HistoryForm(s.procedure, s.answers->access(), nullptr, "Agregando", "Modificando"),
          side(s),
          rec(s.answers->buffer()),
          base(s.base->buffer()) {
        ui::Window& w = window;
        w.props().title = "Historia anamnesis";
        const int sheet = w.sheet("?Sheet");
        const int tab = w.tab("?Tab:1", "&1) General", sheet);
        w.prompt("?Prompt:DESCRIP1", "Pregunta:", tab);
        question = w.entry("?DESCRIP1", "@s60", tab)
                       .use(ui::bindField(rec, rec.requireField("DESCRIP1")))
                       .tip("Ingrese la descripción 1 del producto");
        RegisterHistory(question);
        questionLookup = w.button("?LookupDESCRIP1", "", tab).image("buscar.ico");
        tablePrompt = w.prompt("?Prompt:NOMTABLA", "Seleccionar en:", tab).hidden();
        table = w.entry("?NOMTABLA", "@s30", tab)
                    .use(ui::bindField(rec, rec.requireField("NOMTABLA")))
                    .tip("Nombre de la tabla")
                    .hidden();
        RegisterHistory(table);
        observationPrompt = w.prompt("?Prompt:OBSERVACION", "Respuesta:", tab).hidden();
        observation = w.text("?LOC:OBSERVACION", tab).use(observationText, 1024).hidden();
        yesNoPrompt = w.prompt("?Prompt:SINO", "Respuesta:", tab).hidden();
        yesNo = w.option("?LOC:SINO", "", tab).use(yesNoText, 2).hidden();
        w.radio("?LOC:SINO:Radio1", "Si", yesNo).value("Si");
        w.radio("?LOC:SINO:Radio2", "No", yesNo).value("No");
        selectionPrompt = w.prompt("?Prompt:SELECCION", "Respuesta:", tab).hidden();
        selection = w.entry("?LOC:SELECCION", "@s255", tab).use(selectionText, 1024).hidden();
        selectionLookup = w.button("?LookupSELECCION", "", tab).image("buscar.ico").hidden();
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
        // A new answer shows its question alone: Enter there moves on, it
        // does not store an answer without a question.
        EnterTakesLoneValue = false;
    }

    void PrimeRecord() override {
        HistoryForm::PrimeRecord();
        rec.setText("CONTROLCHIS", SERHH.CONTROLCHIS.get());
    }

    int Init() override {
        int rc = HistoryForm::Init();
        if (rc != ui::level::Benign) return rc;
        if (Request == ui::ChangeRecord) {
            const std::string kind = rec.text("TIPODATOEVALUAR");
            const std::string stored = rec.text("VALOR_RESULTADO");
            if (kind == "Observacion")
                observationText = stored;
            else if (kind == "Si/No")
                yesNoText = stored;
            else if (kind == "Seleccion")
                selectionText = stored;
            ShowKind(kind);
            Reset(true);
        }
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == questionLookup) {
            PickQuestion();
            return ui::level::Notify;
        }
        if (f == selectionLookup) {
            Update();
            valueBuffer() = selectionText;
            if (Lookup(valueList()) == ui::RequestCompleted) selectionText = valueBuffer();
            Reset(true);
            return ui::level::Notify;
        }
        if (f == question && Request != ui::ViewRecord && !rt::clip(rec.text("DESCRIP1")).empty()) {
            base.clear();
            base.setText("DESCRIP1", rec.text("DESCRIP1"));
            if (!CheckOrPick(
                    question, [this] { return side.base->file().get(side.baseKey) == 0; },
                    [this] { return runList(side.questions); },
                    [this] { rec.setText("DESCRIP1", base.text("DESCRIP1")); }))
                return ui::level::Notify;
            // A typed question takes its kind, level and table as a chosen one does.
            TakeQuestion();
            Reset(false);
        }
        if (f == selection && Request != ui::ViewRecord && !rt::clip(selectionText).empty()) {
            if (!CheckOrPick(
                    selection, [this] { return valueExists(selectionText); }, valueList(),
                    [this] { selectionText = valueBuffer(); }))
                return ui::level::Notify;
            Reset(false);
        }
        return HistoryForm::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request == ui::InsertRecord || Request == ui::ChangeRecord) {
            Update();
            const std::string kind = rec.text("TIPODATOEVALUAR");
            if (kind == "Observacion")
                rec.setText("VALOR_RESULTADO", observationText);
            else if (kind == "Si/No")
                rec.setText("VALOR_RESULTADO", yesNoText);
            else if (kind == "Seleccion")
                rec.setText("VALOR_RESULTADO", selectionText);
        }
        return HistoryForm::TakeCompleted();
    }

private:
    bool diagnoses() const { return rt::clip(rec.text("NOMTABLA")) == kDiagnoses; }

    std::function<int()> valueList() {
        return [this] { return runList(diagnoses() ? Select_Detalle_Diagnostico : side.values); };
    }

    // The value field of the value list's buffer.
    struct ValueField {
        bool diag;
        ValueField& operator=(const std::string& v) {
            if (diag)
                DIAG.DIAGNOSTICO = v;
            else
                SERBD.DETTABLA = v;
            return *this;
        }
        operator std::string() const { return diag ? DIAG.DIAGNOSTICO.get() : SERBD.DETTABLA.get(); }
    };
    ValueField valueBuffer() const { return ValueField{diagnoses()}; }

    bool valueExists(const std::string& value) {
        if (diagnoses()) {
            DIAG.clear();
            DIAG.DIAGNOSTICO = value;
            return HCMDIAGNOSTICOS.file().get(DIAG.KEYDIAG01) == 0 && DIAG.DIAGNOSTICO.get() == rt::clip(value);
        }
        SERBD.clear();
        SERBD.NOMTABLA = rec.text("NOMTABLA");
        SERBD.DETTABLA = value;
        return SERBDTABLA.file().get(SERBD.KEYSERBD01) == 0;
    }

    void PickQuestion() {
        Update();
        base.clear();
        base.setText("DESCRIP1", rec.text("DESCRIP1"));
        if (Lookup([this] { return runList(side.questions); }) == ui::RequestCompleted)
            rec.setText("DESCRIP1", base.text("DESCRIP1"));
        Reset(true);
        if (!rt::clip(rec.text("DESCRIP1")).empty()) {
            base.clear();
            base.setText("DESCRIP1", rec.text("DESCRIP1"));
            if (side.base->file().get(side.baseKey) == 0) TakeQuestion();
        } else {
            observationText.clear();
            yesNoText.clear();
            selectionText.clear();
        }
        Reset(true);
    }

    // The question in the base's buffer: its level, kind and table (and
    // body system) into the answer, and the controls of its kind.
    void TakeQuestion() {
        for (const char* f : {"PUBLICOPRIV", "TIPODATOEVALUAR", "NOMTABLA"}) rec.setText(f, base.text(f));
        if (side.bodySystem) rec.setText("TIPOSISTEMA", base.text("TIPOSISTEMA"));
        ShowKind(rec.text("TIPODATOEVALUAR"));
    }

    void ShowKind(const std::string& kind) {
        const bool obs = kind == "Observacion", yn = kind == "Si/No", sel = kind == "Seleccion";
        if (!obs && !yn && !sel) return;
        auto show = [this](int id, bool on) { on ? window.unhide(id) : window.hide(id); };
        for (int id : {tablePrompt, table, selectionPrompt, selection, selectionLookup}) show(id, sel);
        for (int id : {observationPrompt, observation}) show(id, obs);
        for (int id : {yesNoPrompt, yesNo}) show(id, yn);
    }
};

void runAnswer(const Side& s) {
    runOver<AnswerForm>(*s.answers, {&HCMDIAGNOSTICOS, s.base, &SERBDTABLA, &SERHHISTORIA}, s);
}

}  // namespace

void Historia_Anamnasis() {
    static const Side s{"Historia_Anamnasis",  &SERHANAMNESIS,           &SERBANAMNESIS, SERBA.KEYSERB01,
                        Selecc_Anamnesis_Base, Select_Detalle_Tabla_Ana, false};
    runAnswer(s);
}

void Historia_Clinico() {
    static const Side s{"Historia_Clinico",       &SERHCLINICO, &SERBCLINICO, SERBC.KEYSERBC00, Selecc_Clinico_Base,
                        Select_Detalle_Tabla_Cli, true};
    runAnswer(s);
}

}  // namespace clinora::care
