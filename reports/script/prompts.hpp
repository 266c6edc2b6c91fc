#pragma once
// The prompts report formulas call like functions without arguments: each
// asks for plain values and either answers them or leaves them in the
// globals and scriptVars() for the report's expressions.
#include <string>

namespace clinora::reports {

// GLO:FECHADESDE / GLO:FECHAHASTA, opened on the processing period; with
// "Contar facturas:" ticked, counts the customer invoices of the range into
// NroFacIni, NroFacFin and TotalFacJornada. Answers 0.
int SFec();
// GLO:RESDET: 0 "Resumido", 1 "Detallado". Answers 0.
int ResumDetalle();
std::string Clase();         // 10 characters; the date range back to the processing period
std::string Usuario();       // 10 characters
std::string CodigoPostal();  // 20 characters
int STercero();              // scriptVars().NombreTercero; answers 0
std::string Pidecadena();    // 40 characters; the date range back to the processing period
// Two dates, two texts, two numbers and two switches, kept from call to
// call; the cancel flag tells "&Aceptar" ("No") from "&Salir" ("Si"). Answers 0.
int Pantalla_General();

}  // namespace clinora::reports
