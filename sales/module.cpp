/*
 * Defines the one module object of the sales library and the entries that start and stop it. The
 * object is a static local built on the first call of its accessor. It is given the library's
 * name, the list of record files and the start and stop routines of the five modules it depends
 * on. The two entries only forward to it, and a constant at the end calls its load routine while
 * the library's statics are initialised.
 */
#include "sales/module.hpp"

#include "cash/module.hpp"
#include "core/startup/startup.hpp"
#include "queries/module.hpp"
#include "receivables/module.hpp"
#include "reports/module.hpp"

namespace clinora::sales {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA OPERACIONES CONFIGFISCAL CPDOCUAUX PRODREEMPLAZOS MOVBANCO "
    "ENTIDADGEO1 CONCEPTOSRET TIPOSDEVOLUCION PROPRO OBSERVACIONES HCMDIRECTORIO ZONAS "
    "ENTIDADGEO2 ENTIDADGEO3 SECUSUML ATRIBUTOS TIPOSCOMERCIO TABHEADER CAJAM LINEAS TEMPCPDOCU "
    "TABDETALLE SERHISTORIAS HCMCONTRATOSAF CUENTAS HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES "
    "INVENTMLIN HCMFACTORES MOVPROD HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS BANCOS "
    "ATRIBUTOSXPRODUCTO SERBANAMNESIS SECUSUNOTIFY SERHANAMNESIS SERBAREMOSB SERBAREMOSC "
    "SERBCLINICO SERHCLINICO SECUSUDNOTIFY SERHRECIPES SERHHISTORIA SERHRECIPESD SERESPECIALIDAD "
    "TEMPULTDOCUMENTO AMPLIADA CAJAH PRODEQUIVALENCIAS SERBAREMOSA DETSERIALES TEMPDETSERIALES "
    "HISNOTAS TEMPGIROS HISRESUMEN HISPRO HISPROCLI TIPOSTAR CONBANCO VENDEDORES SERIALES "
    "INVENTIM SALDOBANCOS DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML GRUPOS INVENTML CPDOCUML "
    "SERVIDORES TIPTRAN VEHODCD VEHODCH VEHICULOS ALMACEN ALIASALMACEN ALIASSERVIDORES AMPALIAS "
    "VENALIAS BAN2ALIAS TAR1ALIAS TAR2ALIAS CDPALIAS2 CLIALIAS2 INVALIAS DETALIASC PROALIAS "
    "CPDALIAS DETALIAS DETALIASB BAN1ALIAS CLIEAMPALIAS";

}  // namespace

// Built on first use, so a caller in another file's static initialisation still gets a complete
// object. The windows of this library come here for their settings.
core::Module& salesmod() {
    static core::Module m{{"salesmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}, {queries::lookmod_INIT, queries::lookmod_KILL}, {cash::tillmod_INIT, cash::tillmod_KILL}, {receivables::recvmod_INIT, receivables::recvmod_KILL}}}};
    return m;
}

void salesmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { salesmod().INIT(errors, settings); }
void salesmod_KILL() { salesmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (salesmod().Load(), true);
}  // namespace

}  // namespace clinora::sales
