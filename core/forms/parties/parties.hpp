#pragma once
// The shared windows of parties and documents that every module opens:
// pickers of customers, suppliers, delivery notes, withholding concepts and
// regions; the small code tables; the viewers of a stored document and of
// its lines; the observations of a document; the daily and monthly totals.
//
// Every procedure runs its window on the calling thread and returns when it
// closes. Pickers take GlobalRequest 4 (SelectRecord) and leave
// GlobalResponse 1 with the chosen row in its file's buffer, or 2.
#include <functional>
#include <string>

namespace clinora::core {

// --- pickers ---
void SelecClientes();          // customers; the choice in PRO and GLO:CODIGO
void SelecProveedores();       // suppliers; likewise
void SelecClientesGYM();       // members of the gym edition; likewise
void SeleccNotaEntrega();      // open delivery notes of GLO:TIPREG; GLO:NUMNE, empty when none
void SeleccConceptosRet();     // withholding concepts (RET); fills an empty file first
void SelectSEREspecialidad();  // medical specialties (SESP), the clinic's words
void Seleccionar_Espec_Brw();  // the same list in the stock's words
void SelectRegion1_Brw();      // ENG1
void Selectregion2_Brw();      // ENG2 inside the ENG1 in its buffer
void SelectRegion3_Brw();      // ENG3 inside the ENG2 in its buffer
// The specialties' list under a caller's name and words.
struct SpecialityPicker {
    std::string procedure = {}, title = {}, heading = {}, selectTip = {}, close = {}, closeTip = {};
};
void runSpecialityPicker(const SpecialityPicker& texts);
// The same list of level 1, 2 or 3 under another procedure's name, always
// choosing: the name chosen (its record left in the buffer), empty when closed.
std::string PickRegion(int level, const char* procedure);

// --- code tables: a list that selects (request 4) or maintains, and its form ---
void TiposDevolucion_Brw();
void Update_TiposDevolucion();
void TiposComercio_Brw();
void TiposComercio_Form();
void Tipos_Operaciones();
void Upd_Operaciones();

// --- documents ---
void Observaciones();   // the ten lines of GLO:CONTROL's document
void VerTotal();        // how the total of the document in CPD is made up
void VerdetalleFac();   // header and lines of the document in CPD
void VerSerialesfac();  // stored serials of the line GLO:CONTROL, DCT:CODPRO, GLO:FECHORA
void VerSeriales();     // serials keyed so far for that line (the station's work file)
void VerComponentes();  // components of the kit line GLO:CONTROL, GLO:FECHORA
// The same of the document a window keys, handed by it: what another window
// left in GLO:CONTROL is not taken for it. `sale`: an invoice or delivery
// note, whose kit is not left with components lacking serials or a price
// unsaid.
struct ViewedDocument {
    std::string control;
    bool sale = false;
};
void ObservacionesFor(const std::string& control);
void VerSerialesfacFor(const std::string& control);
void VerSerialesFor(const std::string& control);
void VerComponentesFor(const ViewedDocument& document);
void ResumenDiario();  // the day's invoices and returns of GLO:TIPREG
void ResumenMes();     // the month's
// The same of the register type a window keys, handed by it.
void ResumenDiarioFor(int tipreg);
void ResumenMesFor(int tipreg);

}  // namespace clinora::core
