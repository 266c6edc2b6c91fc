#pragma once
// The clinic's master tables: diagnoses, specialities with their question
// bases, value tables, the vademecum, referring third parties and
// geographic regions. Every
// list and form here is a description run by the shared table list and form
// (core/forms/parties/table_list.hpp). Lists take GlobalRequest 4 to pick;
// forms take 1, 2 or 3 and answer in GlobalResponse.

namespace clinora::shell {

// Diagnoses (HCMDIAGNOSTICOS).
void Diagnosticos_Brw();
void UpdateDiagnosticos();

// Specialities (SERESPECIALIDAD) and, below the highlighted one, its
// anamnesis questions (SERBANAMNESIS) and clinical items (SERBCLINICO).
void Especialidades_Brw();
void Especialidad_FRM();
void Update_Anamnesis();
void Update_Clinico();

// Value tables (SERBHTABLA) and the highlighted table's values (SERBDTABLA).
// "DIAGNOSTICOS" stands for the diagnoses file and is never changed here.
void HTablas_Brw();
void HTablas_Frm();
void DTablas_Frm();

// Referring third parties (HCMDIRECTORIO); a saved entry is also a supplier.
void Terceros_referidores_Brw();
void Terceros_referidores_Frm();

// The three levels of geographic regions (ENTIDADGEO1..3) side by side.
void Regiones_Geograficas_Brw();
void Update_Regiones1();
void Update_Regiones2();
void Update_Regiones3();

// The vademecum: medicines (SERBMEDICAMENTOS) and the laboratories,
// active principles and pharmacological classes they name.
void Medicamentos_V_Brw();
void Medicamentos_V_Form();
void SelectSERBLaboratorios();
void SelectSERBPrincipioAct();
void SelectSERBFarmacologico();
void Laboratorios_V_Form();
void PrincipioAct_V_Form();
void Farmacologico_V_Form();

// The value table that stands for the diagnoses file.
inline constexpr const char* DiagnosesTable = "DIAGNOSTICOS";

}  // namespace clinora::shell
