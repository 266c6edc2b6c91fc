#pragma once
// The exam templates: the inventory department and up to ten groups whose
// products the exam picker and the prescription form offer, per station.

namespace clinora::shell {

// The window of the frame's "Exámenes (Plantillas)", headed "Parámetros
// Generales": the company's name, address, telephones, fiscal identifiers
// and next adjustment number, and the template keys "Departamento",
// "Grupo1" to "Grupo10" of the station settings.
void Config_Plantillas();

}  // namespace clinora::shell
