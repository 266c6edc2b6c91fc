/*
 * Registers the affiliates of a contract, the middle of the delete chain: HCMCONTRATOS cascades
 * into this table, and it cascades on to the coverages in HCMCONTRATOSCO. An affiliate whose
 * CEDULAAFI appears in HCMATENCIONES can't be deleted (delete restrict).
 */
#include "core/dictionary/medical/hcmcontratosaf.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMCONTRATOSAF, HCAF, "HCMContratosAF", 4) {
    // Coverages follow CONTROLAFILIADO, one enrolment, but attentions are matched by CEDULAAFI,
    // the person; someone enrolled twice is held by attentions from either enrolment. TIPOAFILIADO
    // and SEXO store the bracketed codes and pair them by position with the quoted labels (1 is
    // Titular, M is Masculino), so their starting values are codes too.
    d.name(DCT.HCMCONTRATOSAF)
        .related("HCMCONTRATOS")
        .relation("HCMATENCIONES", "ATEN:KEYATEN03", Action::None, Action::Restrict,
                  {{"HCAF:CEDULAAFI", "ATEN:CEDULAAFI"}})
        .relation("HCMCONTRATOSCO", "AFCO:KEYAFCO02", Action::None, Action::Cascade,
                  {{"HCAF:CONTROLAFILIADO", "AFCO:CONTROLAFILIADO"}})
        .relation("HCMPARENTESCOS", "HPAR:KEYPARR01", Action::None, Action::None,
                  {{"HCAF:PARENTESCO", "HPAR:PARENTESCO"}})
        .relation("VENDEDORES", "VEN:KEYVEN01", Action::None, Action::None, {{"HCAF:CODVEN", "VEN:CODVEN"}})
        .related("TEMPCOBERTURAS")
        .inList("TIPOAFILIADO", "Tipo Afiliado 1 Titular, 2 Dependiente", "]1[]2[", "'Titular','Dependiente'")
        .inFile("CODVEN", "Código  Vendedor", "VENDEDORES", "VEN:KEYVEN01", "VEN:CODVEN", "Vendedores")
        .inList("TIPOCONTRATO", "Tipo Contrato (Familiar, Colectivo)", "]Familiar[]Colectivo[",
                "'Familiar','Colectivo'")
        .inList("SEXO", "Sexo Afiliado (M,F)", "]M[]F[", "'Masculino','Femenino'")
        .inFile("PARENTESCO", "Nombre", "HCMPARENTESCOS", "HPAR:KEYPARR01", "HPAR:PARENTESCO", "HCMParentescos")
        .inList("SITUACION", "Situacion del Contrato (Activo,Inactivo,Suspendido)", "]Activo[]Inactivo[]Suspendido[",
                "'Activo','Inactivo','Suspendido'")
        .initial("TIPOAFILIADO", "1")
        .initial("TIPOCONTRATO", "Familiar")
        .initial("PLAZOESPERA", "0")
        .initial("PREEXISTENCIA", "0")
        .initial("SEXO", "M")
        .initial("SITUACION", "Activo");
}
CLINORA_DECLARE_ALIAS(HCAF1ALIAS, AHCA, "HCAF1Alias", 4, HCMCONTRATOSAF) {}

}  // namespace clinora::core
