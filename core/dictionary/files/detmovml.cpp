/*
 * Declares how a document line is tied to other files and how a new line is filled in. AMPLIADA is
 * matched on CONTROL and FECHORA together, the two serial files on FECHORA alone, so a line's
 * stamp must not change apart from theirs.
 */
#include "core/dictionary/files/detmovml.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(DETMOVML, DET, "DetMovML", 55) {
    d.name(DCT.DETMOVML)
        .relation("VENDEDORES", "VEN:KEYVEN01", Action::None, Action::None, {{"DET:CODVEN", "VEN:CODVEN"}})
        .relation("CENTROSCOSTOS", "CEN:KEYCEN01", Action::None, Action::None, {{"DET:CENTROCOSTO", "CEN:CENTROCOSTO"}})
        .related("TEMPCPDOCU")
        .related("SERVIDORES")
        .relation("AMPLIADA", "AMP:KEYAMP01", Action::Cascade, Action::Cascade,
                  {{"DET:CONTROL", "AMP:CONTROL"}, {"DET:FECHORA", "AMP:FECHORA"}})
        // A line's serials are found by its stamp, a fresh control number: the
        // product alone would reach the serials of every line of that product.
        .relation("TEMPDETSERIALES", "TDE:KEYTDE04", Action::Cascade, Action::Cascade, {{"DET:FECHORA", "TDE:FECHORA"}})
        .relation("DETSERIALES", "DES:KEYDES04", Action::Cascade, Action::Cascade, {{"DET:FECHORA", "DES:FECHORA"}})
        .related("INVENTML")
        .related("CPDOCUML");
    // PORCOMISION is a Decimal 5,2 and has room for 999.99, so the limit of 100 comes from this
    // range and not from the field's width.
    d.inRange("PORCOMISION", "Porcentaje de Comision por servicio", "0", "100");
    // The eight names are Byte fields of DETMOVML; TIPREG, COMISTIP and ORIGEN are Bytes as well
    // but get no start value here.
    for (const char* f : {"TIPINV", "TIPODET", "TIPPRO", "COMPONENTE", "DEVUELTA", "PRECIO", "PROCESADO", "CONLINEA"})
        d.initial(f, "0");
    // Serials reach their line through FECHORA only, so two lines with one stamp would share their
    // serials.
    d.newDefault("FECHORA", "AUTONUMBER");
}

// Each alias sets the FECHORA default on its own definition; the range, start values and relations
// are declared on DETMOVML only.
CLINORA_DECLARE_ALIAS(DETALIAS, ADE, "DETAlias", 55, DETMOVML) { d.newDefault("FECHORA", "AUTONUMBER"); }
CLINORA_DECLARE_ALIAS(DETALIASB, ALIB, "DETAliasB", 55, DETMOVML) { d.newDefault("FECHORA", "AUTONUMBER"); }
CLINORA_DECLARE_ALIAS(DETALIASC, ALIC, "DETAliasC", 55, DETMOVML) { d.newDefault("FECHORA", "AUTONUMBER"); }

}  // namespace clinora::core
