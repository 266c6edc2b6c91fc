// The form of one attention of a patient.
#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/history/history_form.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/control_number.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"

namespace clinora::care {

using namespace core;
using namespace history;

namespace {

using AttentionF = SERHHISTORIA_Record::F;

bool readIntermediary(std::int32_t code) {
    HDIR.clear();
    HDIR.CODCLI = code;
    if (HCMDIRECTORIO.file().get(HDIR.KEYSICLI01) == 0) return true;
    HDIR.clear();
    return false;
}

class AttentionForm : public HistoryForm {
public:
    int intermediary, intermediaryLookup;

    AttentionForm()
        : HistoryForm("Historia_Paciente_Frm", SERHHISTORIA.access(), &SERHHISTORIA.relate(), "Agregando",
                      "Modificando") {
        ui::Window& w = window;
        w.props().title = "Historia del paciente";
        w.prompt("?Prompt:CONTROLCHIS", "Nro. Atención:");
        int number = w.entry("?SERHH:CONTROLCHIS", "@s19")
                         .use(ui::bindField(SERHH, AttentionF::CONTROLCHIS))
                         .tip("Control numeración Automática");
        BindField(number, AttentionF::CONTROLCHIS);
        AddPatient("Historia:");
        AddDate(SERHH, AttentionF::FECHAHISTORIA, "?SERHH:FECHAHISTORIA", "Seleccione el dia");
        AddSpecialist(SERHH, AttentionF::CODSER, "?SERHH:CODSER");
        w.prompt("?Prompt:SVD:NOMBRE", "Nombre especialista:");
        w.string("?SVD:NOMBRE").picture("@s60").use(shows([] { return SVD.NOMBRE.get(); }));
        w.prompt("?Prompt:SVD:ESPECIALIDAD_ME", "Especialidad:");
        w.string("?SVD:ESPECIALIDAD_ME").picture("@s40").use(shows([] { return SVD.ESPECIALIDAD_ME.get(); }));
        w.prompt("?Prompt:SVD:HORARIO_ME", "Horario:");
        w.string("?SVD:HORARIO_ME").picture("@s255").tip("Horarios del medico").use(shows([] {
            return SVD.HORARIO_ME.get();
        }));
        w.prompt("?Prompt:MOTIVOCONSULTA", "Motivo consulta:");
        int reason = w.text("?SERHH:MOTIVOCONSULTA")
                         .use(ui::bindField(SERHH, AttentionF::MOTIVOCONSULTA))
                         .tip("Motivo Consulta");
        BindField(reason, AttentionF::MOTIVOCONSULTA);
        int kind = w.option("?SERHH:SEGUROPAR", "Tipo:")
                       .use(ui::bindField(SERHH, AttentionF::SEGUROPAR))
                       .tip("Seguro o particular");
        w.radio("?SERHH:SEGUROPAR:Radio1", "Seguro", kind).value("Seguro");
        w.radio("?SERHH:SEGUROPAR:Radio2", "Particular", kind).value("Particular");
        BindField(kind, AttentionF::SEGUROPAR);
        int consultation = w.option("?SERHH:TIPOCONSULTA", "Consulta")
                               .use(ui::bindField(SERHH, AttentionF::TIPOCONSULTA))
                               .tip("Tipo consulta");
        int n = 0;
        for (const char* c :
             {"Consulta 1ra vez", "Consulta control", "Estudio", "Rev. estudio", "Visita medica", "Otros"})
            w.radio("?SERHH:TIPOCONSULTA:Radio" + std::to_string(++n), c, consultation).value(c);
        BindField(consultation, AttentionF::TIPOCONSULTA);
        w.prompt("?Prompt:CODCLI", "Intermediario:");
        intermediary = w.entry("?SERHH:CODCLI", "@n3b")
                           .use(ui::bindField(SERHH, AttentionF::CODCLI))
                           .tip("Codigo")
                           .alert(ui::key::F2);
        BindField(intermediary, AttentionF::CODCLI);
        intermediaryLookup = w.button("?LookupCODCLI", "").image("buscar.ico");
        LookupKey(intermediary, intermediaryLookup);
        w.string("?HDIR:DESCRIP").picture("@s60").use(shows([] { return HDIR.DESCRIP.get(); }));
        int state = w.option("?SERHH:SITCITA", "Situación")
                        .use(ui::bindField(SERHH, AttentionF::SITCITA))
                        .tip("Situacion de la Cita 0 Pendente, 1 Satisfecha");
        w.radio("?SERHH:SITCITA:Radio1", "Pendiente", state).value("0");
        w.radio("?SERHH:SITCITA:Radio2", "Finalizada", state).value("1");
        w.radio("?SERHH:SITCITA:Radio3", "Confirmada", state).value("2");
        BindField(state, AttentionF::SITCITA);
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
    }

    void PrimeFields() override {
        SERHH.CODIGO = PRO.CODIGO.get();
        SERHH.FECHAHISTORIA = rt::today();
        SERHH.SEGUROPAR = "Particular";
        SERHH.CONTROLUNICOCITAO = GETNUMCONTROL();
        SERHH.SITCITA = 0;
        SERHH.CONTROLCHIS = GETNUMCONTROL();
    }

    void Reset(bool force) override {
        if (!AcceptingAll()) {
            readIntermediary(SERHH.CODCLI.get());
            readSpecialist(SERHH.CODSER.get());
            PRO.CODIGO = SERHH.CODIGO.get();
            if (PROCLIML.file().get(PRO.KEYPRO03) != 0) PRO.clear();
        }
        HistoryForm::Reset(force);
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == intermediaryLookup) {
            HDIR.CODCLI = SERHH.CODCLI.get();
            LookupInto(clinicPickers().intermediary, [] { SERHH.CODCLI = HDIR.CODCLI.get(); });
            return ui::level::Notify;
        }
        if (f == specialistEntry && Request != ui::ViewRecord) {
            if (!TakeSpecialist(false)) return ui::level::Notify;
            Reset(false);
            if (File().ValidateField(AttentionF::CODSER) != data::Level::Benign) {
                Select(specialistEntry);
                return ui::level::Notify;
            }
            return ui::level::Benign;
        }
        if (f == intermediary && Request != ui::ViewRecord) {
            if (SERHH.CODCLI.get() != 0 && !CheckOrPick(
                                               intermediary, [] { return readIntermediary(SERHH.CODCLI.get()); },
                                               clinicPickers().intermediary, [] { SERHH.CODCLI = HDIR.CODCLI.get(); }))
                return ui::level::Notify;
            Reset(false);
        }
        return HistoryForm::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request == ui::InsertRecord || Request == ui::ChangeRecord) {
            Update();
            SERHH.ESPECIALIDAD_ME = SVD.ESPECIALIDAD_ME.get();
        }
        return HistoryForm::TakeCompleted();
    }
};

}  // namespace

void Historia_Paciente_Frm() {
    runOver<AttentionForm>(SERHHISTORIA, {&PROCLIML, &SERESPECIALIDAD, &SERVIDORES, &HCMDIRECTORIO});
}

}  // namespace clinora::care
