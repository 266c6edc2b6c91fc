#pragma once
// lookmod's own variables: one copy for the module, kept from one call of
// its windows to the next.
#include <cstdint>
#include <string>

namespace clinora::queries {

struct LookGlobals {
    std::string TIPTRAN;           // type of the document detail (Consulta_Factura)
    std::string NUMREF;            // its number; MovimientoDoc's second tab
    std::string CENTROCOSTO;       // cost centre of the consumption query
    std::string CODPROSERIAL;      // product chosen for the serial movements
    std::uint8_t CONTARPAG = 0;    // marked documents of a customer's pending list
    int CHOICE = 0;                // row chosen in the pending list
    std::int32_t FECDESCOMIS = 0;  // dates of the last commission run, for its report
    std::int32_t FECHASCOMIS = 0;
};
LookGlobals& LGLO();

}  // namespace clinora::queries
