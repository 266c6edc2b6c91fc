#pragma once
// The clinical history of caremod: the history window of a patient, the
// consultation desk of a specialist and the forms they run. Every window
// takes its request from GlobalRequest, runs on the caller's thread and
// leaves GlobalResponse (1 completed, 2 cancelled); a picker leaves the
// chosen record in its file's buffer.

namespace clinora::care {

// The clinical history of the patient in the PROCLIML buffer (or, with
// GLO:ESTOYENCITAS 1, of GLO:CODIGOCLIENTE).
void Historia_paciente_Brw();
// The consultation desk: asks for the attending specialist first.
void Consulta_Brw();

// One attention (SERHHISTORIA) of the patient in PRO.
void Historia_Paciente_Frm();

// One anamnesis or clinical-examination answer of the attention in SERHH.
void Historia_Anamnasis();
void Historia_Clinico();
// Pickers of the questions of SERHH's speciality the user may see, of the
// values of the answer's table, and of the diagnoses.
void Selecc_Anamnesis_Base();
void Selecc_Clinico_Base();
void Select_Detalle_Tabla_Ana();
void Select_Detalle_Tabla_Cli();
void Select_Detalle_Diagnostico();

// An audio note, image or video (SERHAUDIO) of the patient in
// PacienteHistoria.
void Historia_Audio_Frm();
void Historia_Imagen_Frm();
void Historia_Videos_Frm();

// A medical report (SERHISTORIAS) of the patient in PRO.
void Historia_Informes_Frm();

// A prescription (SERHRECIPES) with its lines, and one line.
void Historia_Recipes();
void Detalle_Historia_Recipes_Frm();

}  // namespace clinora::care
