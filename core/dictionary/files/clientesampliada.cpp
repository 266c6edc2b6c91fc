/*
 * Declares the additional-data file with keyed links to two document files, and an alias that adds
 * nothing.
 */
#include "core/dictionary/files/clientesampliada.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CLIENTESAMPLIADA, CAD, "ClientesAmpliada", 9) {
    // Both links match on IDTABLAADICIONAL and pass None for both actions, so they relate the rows
    // without a cascade or a restriction.
    d.name(DCT.CLIENTESAMPLIADA)
        .relation("CPDOCUML", "CPD:KEYCPD17", Action::None, Action::None,
                  {{"CAD:IDTABLAADICIONAL", "CPD:IDTABLAADICIONAL"}})
        .relation("TEMPCPDOCU", "CPT:KEYCPD13", Action::None, Action::None,
                  {{"CAD:IDTABLAADICIONAL", "CPT:IDTABLAADICIONAL"}})
        .related("PROCLIML");
}

CLINORA_DECLARE_ALIAS(CLIEAMPALIAS, ACLIA, "CLIEAMPAlias", 9, CLIENTESAMPLIADA) {}

}  // namespace clinora::core
