#pragma once
// caremod's patients, their pickers and the small masters they name. Every
// window takes its request from GlobalRequest, runs on the caller's thread
// and leaves GlobalResponse (1 completed, 2 cancelled); a picker leaves the
// chosen record in its file's buffer.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/forms/parties/parties.hpp"

namespace clinora::care {

// --- patients ---
void Clientes_DEREZO_Brw();  // the patients (customers of register type 1)
void Ver_Usuarios_baremo();  // the patients of the fee scale in the BARA buffer
void Clientes_DEREZO_Frm();  // one patient: insert, change or view; GLO:CODIGO gets its code

// Years ("A"), months ("M") or days ("D") between two day numbers, months
// of 30 days; the order of the dates does not matter; other modes give 0.
std::int32_t TIEMPOCLI_SER(std::int32_t first, std::int32_t second, std::string_view mode);
// "4 Años, 11 meses y 25 días" from a birth date to `today`; empty for 0.
std::string ageText(std::int32_t birth, std::int32_t today);

// Gives the patient `oldCode` the code `newCode` in its record and in every
// record that names it (documents and their lines, statistics, notes,
// additional data, cash movements, appointments, clinical history), all in
// one transaction: either everything carries the new code or nothing does.
// 0, or the runtime error that rolled it back.
int ChangePatientCode(const std::string& oldCode, const std::string& newCode);

// --- pickers ---
void SelectProCliML_SER();          // patients, by name, fiscal id or code, with a name search
void Seleccionar_Baremo_Brw();      // fee scales
void SelectServidores_SER();        // specialists, by name or within a specialty
using core::SelectSEREspecialidad;  // medical specialties (coremod)
void SeleccIntermediario();         // entities of the directory

// --- salespersons and zones ---
void Vendedores_SER_Brw();
void Vendedores_SER_Upd();
void Zonas_SER_Brw();
void Update_Zonas_SER();

}  // namespace clinora::care
