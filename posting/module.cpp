#include "posting/module.hpp"

#include "core/startup/startup.hpp"

namespace clinora::posting {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA CPDOCUAUX PRODREEMPLAZOS MOVBANCO ENTIDADGEO1 PROPRO ZONAS "
    "ENTIDADGEO2 ENTIDADGEO3 ATRIBUTOS TABHEADER TEMPCPDOCU TABDETALLE SERHISTORIAS "
    "HCMCONTRATOSAF CUENTAS HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES INVENTMLIN HCMFACTORES "
    "HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS BANCOS ATRIBUTOSXPRODUCTO SERBANAMNESIS "
    "SERHANAMNESIS SERBCLINICO SERHCLINICO SERHRECIPES SERHHISTORIA SERHRECIPESD SERESPECIALIDAD "
    "AMPLIADA PRODEQUIVALENCIAS DETSERIALES TEMPDETSERIALES HISNOTAS HISPRO HISPROCLI CONBANCO "
    "VENDEDORES SERIALES INVENTIM SALDOBANCOS DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML INVENTML "
    "CPDOCUML SERVIDORES VENALIAS";

}  // namespace

core::Module& postmod() {
    static core::Module m{{"postmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}}}};
    return m;
}

void postmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { postmod().INIT(errors, settings); }
void postmod_KILL() { postmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (postmod().Load(), true);
}  // namespace

}  // namespace clinora::posting
