// The shipped definitions of the medical-services reports: the medical
// report and the prescription the clinical history prints, and listings.
#include "reports/medical_reports/medical_reports.hpp"

namespace clinora::reports {

using layout::at;
using layout::bold;
using layout::columnListing;
using layout::expression;
using layout::field;
using layout::line;
using layout::text;
using report::Align;
using report::BandKind;
using report::Object;

namespace {

// The company block, the document's heading and the patient and specialist.
std::vector<Object> clinicalHeading(const std::string& heading, const std::string& patient,
                                    const std::string& specialist, const std::string& date) {
    // Only the heading is printed as it stands. The patient, specialist and date are expression
    // texts worked out when the report runs, so literal words in them need inner quotes, as in
    // 'Fecha: '.
    Object title = bold(text(0, 190, heading, false, Align::Center));
    title.y = 18, title.fontSize = 12, title.height = 6;
    // Objects with the same y form a row: a label takes 0 to 35 and its value starts at 35. The
    // date starts at 130 and is 60 wide, so it ends at 190, like the heading. The closing rule
    // sits at 40.5, so a band that takes this block must be higher than that.
    return {bold(field(0, 120, "PAR:NOMBRE")),
            at(field(0, 120, "PAR:DIRECC1"), 5),
            at(expression(0, 120, "CLIP(PAR:IDFISCAL) & ' ' & CLIP(PAR:NUMFISCAL)"), 10),
            at(expression(130, 60, date, "", Align::Right), 0),
            title,
            at(text(0, 35, "Paciente:"), 28),
            at(bold(expression(35, 120, patient)), 28),
            at(text(0, 35, "Especialista:"), 34),
            at(expression(35, 120, specialist), 34),
            line(40.5)};
}

// The filter keeps the history whose number RunFormatosInforme binds as Nrohistoria, so the name
// must be the same in both places.
report::Definition medicalReport() {
    report::Definition d;
    d.type = "Formatos_Informe";
    d.name = "Informe médico";
    d.filter = "SHIS:NROHISTORIA = Nrohistoria";
    // Built apart from the band list because its height is set by hand: placed at 8 and 200 high,
    // it ends at 208, inside the Detail band's 214.
    Object body = field(0, 190, "SHIS:OBSERVACION1");
    body.height = 200;
    d.bands = {
        {BandKind::Title, 42, "",
         clinicalHeading("Informe Médico", "CLIP(PRO:NOMBRE) & '  (' & CLIP(SHIS:CODIGO) & ')'",
                         "CLIP(SVD:NOMBRE) & '  ' & CLIP(SVD:ESPECIALIDAD_ME)",
                         "'Fecha: ' & FORMAT(SHIS:FECHAHISTORIA, '@d06')")},
        {BandKind::Detail,
         214,
         "",
         {at(text(0, 35, "Diagnóstico:"), 1), at(bold(field(35, 155, "SHIS:DIAGNOSTICO")), 1), at(body, 8)}},
        {BandKind::Summary,
         24,
         "",
         {line(14, 120, 70), at(expression(120, 70, "CLIP(SVD:NOMBRE)", "", Align::Center), 15),
          at(expression(120, 70, "'Reg. ' & CLIP(SVD:REGCOLEGIO)", "", Align::Center), 19.5)}},
    };
    return d;
}

// Needs no filter, because RunFormatoRecipes refills the work file with one prescription before
// printing. A long text runs over several Detail rows, as FillPrescriptionLines has cut it.
report::Definition prescription() {
    report::Definition d;
    d.type = "Formato_Recipes";
    d.name = "Récipe médico";
    d.bands = {
        {BandKind::Title, 48, "",
         [] {
             // The captions go below the heading's rule and share x and width with the Detail
             // fields (0 and 95, 97 and 93), so a column moved here must be moved there too.
             auto h = clinicalHeading("Récipe", "CLIP(PRO:NOMBRE) & '  (' & CLIP(SERHRC:CODIGO) & ')'",
                                      "CLIP(SVD:NOMBRE) & '  ' & CLIP(SERHRC:ESPECIALIDAD_ME)",
                                      "'Fecha: ' & FORMAT(SERHRC:FECHAHISTORIA, '@d06')");
             h.push_back(at(bold(text(0, 95, "Medicamento")), 43));
             h.push_back(at(bold(text(97, 93, "Indicaciones")), 43));
             return h;
         }()},
        {BandKind::Detail, 5, "", {field(0, 95, "TEMR:MEDICAMENTO_REC"), field(97, 93, "TEMR:DOSIFICACION_REC")}},
        {BandKind::Summary,
         24,
         "",
         {line(14, 120, 70), at(expression(120, 70, "CLIP(SVD:NOMBRE)", "", Align::Center), 15),
          at(expression(120, 70, "'Reg. ' & CLIP(SVD:REGCOLEGIO)", "", Align::Center), 19.5)}},
    };
    return d;
}

}  // namespace

std::vector<DefaultDefinition> medicalReportDefinitions() {
    // Column widths in each listing add up to 190, for Citas 27 + 18 + 52 + 49 + 44. CHOOSE counts
    // from 1, so SITCITA 0 gives 'Pendiente' after the + 1, while TIPOPREGUNTA needs no shift
    // because FillQuestionnaire stores 1 or 2.
    return {
        {kMedicalReportFormat, medicalReport()},
        {kPrescriptionFormat, prescription()},
        {"Citas.rpt",
         columnListing({"Citas",
                        "Citas",
                        "",
                        {{"Fecha", 27, "CIT:FECHA", "@d06"},
                         {"Hora", 18, "CIT:HORA", "@t1"},
                         {"Paciente", 52, "PRO:NOMBRE"},
                         {"Servicio", 49, "INV:DESCRIP1"},
                         {"Situación", 44, "CHOOSE(CIT:SITCITA + 1, 'Pendiente', 'Finalizada', 'Confirmada')"}},
                        "CIT:CODSER",
                        "'Especialista: ' & CLIP(CIT:CODSER) & '  ' & CLIP(SVD:NOMBRE)"})},
        {"Baremos.rpt", columnListing({"Baremos",
                                       "Baremos",
                                       "",
                                       {{"Código", 28, "BARC:CODPRO"},
                                        {"Descripción", 76, "INV:DESCRIP1"},
                                        {"Categoría 1", 56, "SERBN1:NOMBRE"},
                                        {"Precio", 30, "BARC:PRECIO1", "@n-13.2", false, true}},
                                       "BARC:NOMBREBAREMO",
                                       "'Baremo: ' & CLIP(BARC:NOMBREBAREMO)"})},
        {"Cuestionario.rpt",
         columnListing({"Cuestionario",
                        "Cuestionario de Historia",
                        "SeleccionarEspecialidad() = 0",
                        {{"Pregunta", 96, "TMPC:DESCRIP1"},
                         {"Detalle", 34, "TMPC:PUBLICOPRIV"},
                         {"Dato a evaluar", 32, "TMPC:TIPODATOEVALUAR"},
                         {"Sistema", 28, "TMPC:TIPOSISTEMA"}},
                        "TMPC:TIPOPREGUNTA",
                        "CHOOSE(TMPC:TIPOPREGUNTA, 'Anamnesis', 'Curso clínico') & '  -  ' & CLIP(Especialidad)"})},
    };
}

}  // namespace clinora::reports
