/*
 * Registers the classes or plans of a client, checks NOMBREPLAN against CLASES and limits
 * FORMAPAGOCUOTA to seven payment periods. Both related tables are only named here.
 */
#include "core/dictionary/medical/proclimlclases.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(PROCLIMLCLASES, PROC, "ProCliMLClases", 10) {
    // The bracketed values and the quoted labels pair up by position, so a new period must go into
    // both at the same place.
    d.name(DCT.PROCLIMLCLASES)
        .related("CLASES")
        .related("PROCLIML")
        .inFile("NOMBREPLAN", "Nombre de la clase o plan", "CLASES", "CLA:KEYCLA01", "CLA:NOMBREPLAN", "Clases")
        .inList("FORMAPAGOCUOTA", "Forma de pago cuota Diario, Semanal, Quincenal, Mensual,Trimestral,Semestral, Anual",
                "]Diario[]Semanal[]Quincenal[]Mensual[]Trimestral[]Semestral[]Anual[",
                "'Diario','Semanal','Quincenal','Mensual','Trimestral','Semestral','Anual'")
        .initial("FORMAPAGOCUOTA", "Mensual")
        .initial("FACTURADO", "0")
        .initial("CANCUOTAS_PROPUESTA", "0");
}
CLINORA_DECLARE_ALIAS(APROCLIMLCLASES, APROC, "AProCliMLClases", 10, PROCLIMLCLASES) {}

}  // namespace clinora::core
