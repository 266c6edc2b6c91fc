#pragma once
// The practitioners' vademecum. Each window answers in GlobalResponse; the
// record chosen or saved stays in its file's buffer.
namespace clinora::stock {

// "Vademencum": the medicines of the practitioner in the SVD: buffer beside
// the general vademecum; a medicine dragged onto the practitioner's list is
// copied in, one dragged back is taken out.
void Vademecum_Medico_Brw();
// "Vademecum": one medicine of the practitioner (1, 2, 3, 6) in SERMM:.
void Vademecum_M_Form();
// "Vademecum": pick a laboratory, an active principle or a pharmacological
// group (SERBL:, SERBP:, SERBF:).
void SelectSERBLaboratorios_M();
void SelectSERBPrincipioAct_M();
void SelectSERBFarmacologico_M();

}  // namespace clinora::stock
