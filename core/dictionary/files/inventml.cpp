/*
 * Registers a word index while static objects are initialised, then declares the product file with
 * its relations, field checks and starting values. The comma expression drops the result of
 * indexWords and stores true, so the constant exists to make that call run. Three alias positions
 * follow, whose bodies add nothing.
 */
#include "core/dictionary/files/inventml.hpp"

#include "platform/data/word_index.hpp"

namespace clinora::core {

namespace {
// The word searches of the product lists look for a text inside the first description.
const bool descriptionWordsIndexed = (data::indexWords("INVENTML", "DESCRIP1"), true);
}  // namespace

CLINORA_DECLARE(INVENTML, INV, "InventML", 39) {
    using Action = data::RelationAction;
    // The second action of a relation governs a delete. Restrict refuses it while DETMOVML has
    // rows of the product; Cascade takes the HISPRO, SERIALES and INVENTIM rows along; None leaves
    // LINEAS and GRUPOS alone, since other products may share them. Each pair gives this file's
    // field first, as in INV:LINEAINV with LIN:LINEAINV.
    d.name(DCT.INVENTML)
        .related("SERBAREMOSC")
        .relation("INVENTMLIN", "INVIN:KEYINVIN", Action::None, Action::Cascade, {{"INV:CODPRO", "INVIN:CODPRO"}})
        .related("VEHODCD")
        .relation("PRODREEMPLAZOS", "PRR:KEYPRR01", Action::None, Action::Cascade, {{"INV:CODPRO", "PRR:CODPRO"}})
        .relation("DETSERIALES", "DES:KEYDES05", Action::None, Action::None, {{"INV:CODPRO", "DES:CODPRO"}})
        .relation("LINEAS", "LIN:KEYLIN01", Action::None, Action::None, {{"INV:LINEAINV", "LIN:LINEAINV"}})
        .relation("PRODEQUIVALENCIAS", "PRE:KEYPRE01", Action::None, Action::Cascade, {{"INV:CODPRO", "PRE:CODPRO"}})
        .relation("CITAS", "CIT:KEYCIT03", Action::None, Action::None, {{"INV:CODPRO", "CIT:CODPRO"}})
        .relation("GRUPOS", "GRU:KEYGRU01", Action::None, Action::None, {{"INV:GRUPOINV", "GRU:GRUPOINV"}})
        .related("TEMPDETMOV")
        .relation("ATRIBUTOSXPRODUCTO", "PCA:KEYPCA01", Action::None, Action::Cascade, {{"INV:CODPRO", "PCA:CODPRO"}})
        .related("DEPARTML")
        .relation("HISPRO", "HPR:KEYHPR02", Action::None, Action::Cascade, {{"INV:CODPRO", "HPR:CODPRO"}})
        .relation("PROPRO", "RPP:KEYRPP01", Action::None, Action::Cascade, {{"INV:CODPRO", "RPP:CODPRO"}})
        .relation("SERIALES", "SER:KEYSER05", Action::Cascade, Action::Cascade, {{"INV:CODPRO", "SER:CODPRO"}})
        .relation("TEMPSERIALESPRO", "TSE:KEYTSE05", Action::Cascade, Action::Cascade, {{"INV:CODPRO", "TSE:CODPRO"}})
        .relation("INVENTIM", "IMP:KEYIMP01", Action::Cascade, Action::Cascade, {{"INV:CODPRO", "IMP:CODPRO"}})
        .relation("DETMOVML", "DET:KEYDET02", Action::Cascade, Action::Restrict, {{"INV:CODPRO", "DET:CODPRO"}})
        .inRange("PORCOMISION", "Porcentaje de Comision del servidor", "0", "100")
        .inList("CAN_DECIMALES_MEDIDA", "Cantidad de decimales medida (0,2,3,4)", "]0[]2[]3[]4[", "'0','2','3','4'");
    // These names are plain text that the compiler does not compare with the field list, so a
    // renamed field must be changed here too.
    for (const char* field : {"EXENTO", "MOVMES", "TIPINV", "TIPPRO", "MARCA", "USASERIAL", "PROCOMPUESTO",
                              "USASERVIDOR", "ACTIVARCOMXMONTO", "GARANTIA", "PVPPORESCALA", "DESCALA1", "HESCALA1",
                              "DESCALA2", "HESCALA2", "DESCALA3", "HESCALA3", "ESCOMISPORCENT", "LEER_CAN_PRE"})
        d.initial(field, "0");
    d.initial("TIPOMEDIDA", "Cantidad");
}

// Further positions in the product file: the same keys, no relations.
CLINORA_DECLARE_ALIAS(INVALIAS, AIN, "INVAlias", 39, INVENTML) {}
// The aliases carry the same 39 as INVENTML.
CLINORA_DECLARE_ALIAS(INV2ALIAS, AIN2, "INV2Alias", 39, INVENTML) {}
CLINORA_DECLARE_ALIAS(INV3ALIAS, AIN3, "INV3Alias", 39, INVENTML) {}

}  // namespace clinora::core
