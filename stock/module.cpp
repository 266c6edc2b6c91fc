/*
 * Holds the stock library's one Module object and forwards the library's INIT and KILL to it. The
 * object is built from its name, the space-separated list of record files, and the INIT and KILL
 * pairs of the core and reports modules. Its Load runs during static initialization, through a
 * constant whose only use is that side effect.
 */
#include "stock/module.hpp"

#include "core/startup/startup.hpp"
#include "reports/module.hpp"

namespace clinora::stock {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA CPDOCUAUX PRODREEMPLAZOS ENTIDADGEO1 PROPRO OBSERVACIONES "
    "ENTIDADGEO2 ENTIDADGEO3 ATRIBUTOS TABHEADER CENTROSCOSTOS LINEAS TEMPCPDOCU TABDETALLE "
    "SERHISTORIAS HCMCONTRATOSAF HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES INVENTMLIN "
    "HCMFACTORES HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS ATRIBUTOSXPRODUCTO SERBANAMNESIS "
    "SERHANAMNESIS SERBLABORATORIOS SERBCLINICO SERBPRINCIPIOACT SERBFARMACOLOGICO "
    "SERMMEDICAMENTOS SERBMEDICAMENTOS SERHCLINICO SERHRECIPES SERHHISTORIA SERHRECIPESD "
    "SERESPECIALIDAD AMPLIADA PRODEQUIVALENCIAS DETSERIALES TEMPDETSERIALES HISNOTAS HISPRO "
    "HISPROCLI VENDEDORES SERIALES INVENTIM DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML GRUPOS "
    "INVENTML CPDOCUML SERVIDORES ALMACEN ALIASREEMPLAZOS ALIASEQUIVALENCIAS SERALIAS VENALIAS "
    "INVALIAS CPDALIAS DETALIAS DETALIASB RPPALIAS INV3ALIAS INV2ALIAS";

}  // namespace

core::Module& stockmod() {
    // Built on the first call rather than as a namespace-scope object, so the load-time constant
    // at the end gets a finished object whatever the order of static initialization.
    static core::Module m{{"stockmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}}};
    return m;
}

void stockmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { stockmod().INIT(errors, settings); }
void stockmod_KILL() { stockmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (stockmod().Load(), true);
}  // namespace

}  // namespace clinora::stock
