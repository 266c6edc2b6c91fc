#include "payables/module.hpp"

#include "core/startup/startup.hpp"
#include "reports/module.hpp"

namespace clinora::payables {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA OPERACIONES CPDOCUAUX PRODREEMPLAZOS MOVBANCO TAGSAVE ENTIDADGEO1 "
    "CONCEPTOSRET PROPRO BENEFICIARIOS OBSERVACIONES ENTIDADGEO2 ENTIDADGEO3 SECUSUML ATRIBUTOS "
    "TABHEADER TEMPVENCIDOS TEMPCPDOCU TABDETALLE SERHISTORIAS HCMCONTRATOSAF CUENTAS "
    "HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES INVENTMLIN HCMFACTORES MOVPROD HCMDIAGNOSTICOS "
    "HCMPARENTESCOS HCMCONTRATOS BANCOS ATRIBUTOSXPRODUCTO SERBANAMNESIS SECUSUNOTIFY "
    "SERHANAMNESIS SERBCLINICO SERHCLINICO SECUSUDNOTIFY SERHRECIPES SERHHISTORIA SERHRECIPESD "
    "SERESPECIALIDAD TEMPULTDOCUMENTO AMPLIADA PRODEQUIVALENCIAS DETSERIALES TEMPDETSERIALES "
    "HISNOTAS TEMPGIROS HISRESUMEN HISPRO HISPROCLI TIPOSTAR CONBANCO VENDEDORES SERIALES "
    "INVENTIM SALDOBANCOS DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML INVENTML CPDOCUML SERVIDORES "
    "VENALIAS BAN2ALIAS TAR1ALIAS TAR2ALIAS INVALIAS CPDALIAS DETALIAS RPPALIAS CPDVTMPALIAS "
    "BAN1ALIAS";

}  // namespace

core::Module& paymod() {
    static core::Module m{{"paymod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}}};
    return m;
}

void paymod_INIT(data::ErrorClass* errors, rt::Settings* settings) { paymod().INIT(errors, settings); }
void paymod_KILL() { paymod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (paymod().Load(), true);
}  // namespace

}  // namespace clinora::payables
