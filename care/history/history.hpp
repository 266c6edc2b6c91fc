#pragma once
// Clinical history windows of caremod.

namespace clinora::care {

// The clinical history of one patient: attentions, questionnaires, media,
// reports and prescriptions.
void Historia_paciente_Brw();

// The consultation desk: today's patients of a specialist.
void Consulta_Brw();

}  // namespace clinora::care
