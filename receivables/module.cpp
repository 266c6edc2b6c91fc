/*
 * Builds recvmod's protocol object and forwards the library's INIT and KILL entries to it. The
 * object is given the list of record files and the entry pairs of the core and report modules. A
 * constant at the end calls Load while the library's static objects are being initialised.
 */
#include "receivables/module.hpp"

#include "core/startup/startup.hpp"
#include "reports/module.hpp"

namespace clinora::receivables {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA OPERACIONES CPDOCUAUX PRODREEMPLAZOS MOVBANCO TAGSAVE ENTIDADGEO1 "
    "CONCEPTOSRET PROPRO BENEFICIARIOS OBSERVACIONES ZONAS ENTIDADGEO2 ENTIDADGEO3 SECUSUML "
    "ATRIBUTOS TABHEADER CAJAM TEMPVENCIDOS TEMPCPDOCU TABDETALLE SERHISTORIAS HCMCONTRATOSAF "
    "CUENTAS HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES INVENTMLIN HCMFACTORES MOVPROD "
    "HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS BANCOS ATRIBUTOSXPRODUCTO SERBANAMNESIS "
    "SECUSUNOTIFY SERHANAMNESIS SERBCLINICO SERHCLINICO SECUSUDNOTIFY SERHRECIPES SERHHISTORIA "
    "SERHRECIPESD SERESPECIALIDAD TEMPULTDOCUMENTO AMPLIADA CAJAH PRODEQUIVALENCIAS DETSERIALES "
    "TEMPDETSERIALES HISNOTAS TEMPGIROS HISRESUMEN HISPRO HISPROCLI TIPOSTAR CONBANCO VENDEDORES "
    "SERIALES INVENTIM SALDOBANCOS DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML TEMPVENCIDOSRES "
    "INVENTML CPDOCUML SERVIDORES VENALIAS BAN2ALIAS TAR1ALIAS TAR2ALIAS CDPALIAS2 INVALIAS "
    "PROALIAS CPDALIAS DETALIAS RPPALIAS CPDVTMPALIAS BAN1ALIAS";

}  // namespace

core::Module& recvmod() {
    // A static inside the function is built on the first call, so code that runs during static
    // initialisation, such as the Load call below, gets a finished object whatever the order of
    // the source files.
    static core::Module m{{"recvmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}}};
    return m;
}

void recvmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { recvmod().INIT(errors, settings); }
void recvmod_KILL() { recvmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (recvmod().Load(), true);
}  // namespace

}  // namespace clinora::receivables
