#pragma once
// The medical-services reports: the prepared medical report and the
// prescription of the clinical history, the appointments, the fee scales and
// the clinical-history questionnaire of a speciality. Report procedures of
// the frame, registered for their report types; the Run* forms return what
// the run produced.
#include <string>
#include <vector>

#include "reports/framework/defaults.hpp"
#include "reports/framework/frame.hpp"

namespace clinora::reports {

// "Formatos_Informe": the medical reports (SERHISTORIAS) with their patient
// and specialist; the definition picks one through "Nrohistoria"
// (DCT:NROHISTORIA).
void FORMATOS_INFORME();
RunOutcome RunFormatosInforme();
// "Formato_Recipes": the prescription GLO:CONTROL names, its lines cut into
// printed lines of the station's work file TEMPRECIPES.
void FORMATO_RECIPES();
RunOutcome RunFormatoRecipes();
// "Citas", "Baremos", "Cuestionario".
void CITAS();
void BAREMOS();
void CUESTIONARIO();
RunOutcome RunMedicalReport(const std::string& type);

// Fills TEMPRECIPES from the lines of prescription `control`: each line's
// medicine and indications side by side in pieces of 61 characters, a row
// per position where either piece has more than blanks. Returns the rows made.
int FillPrescriptionLines(const std::string& control);
// Fills TEMPCUESTIONARIO with the speciality's anamnesis questions (kind 1)
// and clinical-course items (kind 2). Returns the items written.
int FillQuestionnaire(const std::string& speciality);

// What the clinical-history windows print with: the shipped file names in
// the reports folder, and the callers' protocol (kit's globals, the report,
// GLO:CONTROL emptied after the prescription).
constexpr const char* kMedicalReportFormat = "InformeCliente.rpt";
constexpr const char* kPrescriptionFormat = "Recipe_Especialista.rpt";
void PrintMedicalReport(std::int32_t number);
void PrintPrescription(const std::string& control);

// The medical report's printer preset: section "facturas15" of the program
// folder's "Halvane.ini" ("PRN_Device", "PRN_Port", "PRN_Copy",
// "PRN_PaperBin"); found only with a device and a port.
FormatPrinter medicalReportPrinter();

std::vector<DefaultDefinition> medicalReportDefinitions();

}  // namespace clinora::reports
