/*
 * Registers the contract table with its links, accepted values and starting values. Deleting a
 * contract takes its affiliates along, and the HCMCONTRATOSAF entry in turn cascades to their
 * coverages and restricts on their attentions. The other links with keys only look rows up and
 * carry no action.
 */
#include "core/dictionary/medical/hcmcontratos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(HCMCONTRATOS, HCON, "HCMContratos", 7) {
    // Seller and collector are both found by CODVEN through KEYVEN01, one under VENDEDORES and the
    // other under VENALIAS, so each link has its own prefix. A starting value for a listed field
    // must be one of its list, as Contado is for TIPODEPAGO. Starting values are written as text
    // even for numeric fields such as MESFAC.
    d.name(DCT.HCMCONTRATOS)
        .related("PROCLIML")
        .relation("HCMCONTRATOSAF", "HCAF:KEYHCAF02", Action::None, Action::Cascade,
                  {{"HCON:NROCONTRATO", "HCAF:NROCONTRATO"}})
        .relation("CPDOCUML", "CPD:KEYCPD13", Action::None, Action::None, {{"HCON:NROCONTRATO", "CPD:NROCONTRATO"}})
        .relation("HCMCABECERAPLAN", "HCAB:KEYPLAN01", Action::None, Action::None, {{"HCON:CODPLAN", "HCAB:CODPLAN"}})
        .relation("HCMFACTORES", "HFAC:KEYFAC01", Action::None, Action::None, {{"HCON:FCUOTAS", "HFAC:CUOTAS"}})
        .relation("VENALIAS", "AVE:KEYVEN01", Action::None, Action::None, {{"HCON:CODCOB", "AVE:CODVEN"}})
        .relation("VENDEDORES", "VEN:KEYVEN01", Action::None, Action::None, {{"HCON:CODVEN", "VEN:CODVEN"}})
        .inFile("CODVEN", "Código  Vendedor", "VENDEDORES", "VEN:KEYVEN01", "VEN:CODVEN", "Vendedores")
        .inFile("CODPLAN", "Código del Plan", "HCMCABECERAPLAN", "HCAB:KEYPLAN01", "HCAB:CODPLAN", "HCMCabeceraPlan")
        .inList("TIPOCONTRATO", "Tipo Contrato (Familiar, Colectivo)", "]Familiar[]Colectivo[",
                "'Familiar','Colectivo'")
        .inList("TIPODEPAGO", "Tipo de pago", "]Contado[]Credito[]Mensual[]Fac Manual[",
                "'Contado','Credito','Mensual','Fac Manual'")
        .inFile("CODCOB", "Código  Cobrador", "VENALIAS", "AVE:KEYVEN01", "AVE:CODVEN", "VENAlias")
        .inFile("FCUOTAS", "Financiamiento Numero de Cuotas", "HCMFACTORES", "HFAC:KEYFAC01", "HFAC:CUOTAS",
                "HCMFactores")
        .inList("SITUACION", "Situacion del Contrato (Activo,Inactivo,Suspendido)", "]Activo[]Inactivo[]Suspendido[",
                "'Activo','Inactivo','Suspendido'")
        .initial("TIPOCONTRATO", "Familiar")
        .initial("PLAZOESPERA", "0")
        .initial("PREEXISTENCIA", "0")
        .initial("TIPODEPAGO", "Contado")
        .initial("FCUOTAS", "0")
        .initial("SITUACION", "Activo")
        .initial("MESFAC", "1");
}
CLINORA_DECLARE_ALIAS(HCONALIAS, AHCON, "HCONAlias", 7, HCMCONTRATOS) {}

}  // namespace clinora::core
