/*
 * Builds the one core::Module object of the purchase library and forwards the library's INIT and
 * KILL entries to it. The object is given the list of record files and the INIT/KILL pairs of the
 * core, report and query libraries, and its Load runs while the static objects here are
 * initialised.
 */
#include "purchases/module.hpp"

#include "core/startup/startup.hpp"
#include "queries/module.hpp"
#include "reports/module.hpp"

namespace clinora::purchases {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA OPERACIONES CPDOCUAUX PRODREEMPLAZOS MOVBANCO ENTIDADGEO1 "
    "CONCEPTOSRET PROPRO BENEFICIARIOS OBSERVACIONES ENTIDADGEO2 ENTIDADGEO3 SECUSUML ATRIBUTOS "
    "TIPOSCOMERCIO TABHEADER CENTROSCOSTOS LINEAS TEMPCPDOCU TABDETALLE SERHISTORIAS "
    "HCMCONTRATOSAF CUENTAS HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES INVENTMLIN HCMFACTORES "
    "MOVPROD HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS BANCOS ATRIBUTOSXPRODUCTO SERBANAMNESIS "
    "SECUSUNOTIFY SERHANAMNESIS SERBCLINICO SERHCLINICO SECUSUDNOTIFY SERHRECIPES SERHHISTORIA "
    "SERHRECIPESD SERESPECIALIDAD TEMPULTDOCUMENTO AMPLIADA PRODEQUIVALENCIAS DETSERIALES "
    "TEMPDETSERIALES HISNOTAS HISRESUMEN HISPRO HISPROCLI TIPOSTAR CONBANCO VENDEDORES SERIALES "
    "INVENTIM SALDOBANCOS DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML GRUPOS INVENTML CPDOCUML "
    "SERVIDORES ALMACEN AMPALIAS SERALIAS VENALIAS BAN2ALIAS TAR1ALIAS TAR2ALIAS INVALIAS "
    "PROALIAS CPDALIAS DETALIAS DETALIASB RPPALIAS BAN1ALIAS";

}  // namespace

core::Module& buymod() {
    // A local static is built by whoever calls first, and later calls get the same object. So
    // buymod() can be called from another file's static initialisation without depending on the
    // order in which files are initialised.
    static core::Module m{{"buymod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}, {queries::lookmod_INIT, queries::lookmod_KILL}}}};
    return m;
}

void buymod_INIT(data::ErrorClass* errors, rt::Settings* settings) { buymod().INIT(errors, settings); }
void buymod_KILL() { buymod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (buymod().Load(), true);
}  // namespace

}  // namespace clinora::purchases
