#include "banks/module.hpp"

#include "core/startup/startup.hpp"
#include "reports/module.hpp"

namespace clinora::banks {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA CPDOCUAUX PRODREEMPLAZOS MOVBANCO TAGSAVE ENTIDADGEO1 PROPRO "
    "BENEFICIARIOS ENTIDADGEO2 ENTIDADGEO3 SECUSUML ATRIBUTOS TABHEADER CAJAM CENTROSCOSTOS "
    "TEMPCPDOCU TABDETALLE SERHISTORIAS HCMCONTRATOSAF CUENTAS HCMCABECERAPLAN HCMCONTRATOSCO "
    "HCMATENCIONES INVENTMLIN HCMFACTORES HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS BANCOS "
    "ATRIBUTOSXPRODUCTO SERBANAMNESIS SECUSUNOTIFY SERHANAMNESIS SERBCLINICO SERHCLINICO "
    "SECUSUDNOTIFY SERHRECIPES SERHHISTORIA SERHRECIPESD SERESPECIALIDAD AMPLIADA CAJAH "
    "PRODEQUIVALENCIAS DETSERIALES TEMPDETSERIALES HISNOTAS HISPRO HISPROCLI TIPOSTAR CONBANCO "
    "VENDEDORES SERIALES INVENTIM SALDOBANCOS DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML INVENTML "
    "CPDOCUML SERVIDORES ASECUSUML VENALIAS CPDALIAS DETALIAS MOVALIAS";

}  // namespace

core::Module& bankmod() {
    static core::Module m{{"bankmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}, true}};
    return m;
}

void bankmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { bankmod().INIT(errors, settings); }
void bankmod_KILL() { bankmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (bankmod().Load(), true);
}  // namespace

}  // namespace clinora::banks
