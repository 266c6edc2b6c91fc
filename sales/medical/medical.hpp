#pragma once
// The medical invoice window: the front desk's invoice (or quote) for a
// paying customer and a patient, with the specialist, the intermediary, the
// salesperson, the warehouse and the price level, its lines keyed through
// the sales line form and priced from the customer's fee scale, totalled and
// stored by the totals windows. Also the invoice of an appointment from the
// appointment book.
#include <cstdint>
#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"

namespace clinora::sales::medical {

// "Facturación": GLO:MOVIMIENTO 1 / GLO:TIPSALIDA 0 an invoice, 2 a quote
// (3 a return and 4 a customer order are handled alike). Runs on the
// caller's thread and returns when the window closes; every document it did
// not store is discarded.
void FacturacionconCONSULTORIOS_Form();

// The invoice of appointment `number` (CITAS): the window opens with the
// appointment's patient as paying customer and patient, its specialist and
// intermediary, and a line for its service priced from the patient's fee
// scale. Refused with a message (nothing opened, nothing stored) when the
// appointment is not confirmed, its patient, specialist or service is not on
// file, an insured appointment's patient has no fee scale or only expired
// contracts, or the scale has no price for the service. The control number
// of the stored invoice, or "" when none was stored.
std::string invoiceAppointment(std::int32_t number);

// "Pruebas laboratorio": the products and services of the station's
// department (Suite.ini "Departamento"), a tab for each of its groups
// ("Grupo1" .. "Grupo10"; the first lists products too); a click marks or
// unmarks a row, "Van:" totals the marks at the document's price `level`
// (GLO:PRECIO opened by name). The marks are this window's: on closing
// SGLO.ExamsSelected tells whether any is left and markedExams() gives their
// codes.
void SeleccionarExamenes();
void SeleccionarExamenesFor(int level);
const std::vector<std::string>& markedExams();

// The invoice's pickers of its header, each with the request in
// GlobalRequest (SelectRecord: "&Seleccionar" shown, the choice left in the
// file's buffer with RequestCompleted, "&Cerrar" RequestCancelled):
// "Intermediarios" (HDIR:), opening on the codes; "Pacientes" (APR:, the
// parties' second handle: the customers and patients, with the name search
// and the photo); "Especialiastas" (ASVD:, by name).
void Selecct_Intermediario_SER();
void Selecct_Paciente_Alias_SER();
void Selecct_Especialista_SER();

}  // namespace clinora::sales::medical
