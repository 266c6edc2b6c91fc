#include "batch/module.hpp"

#include "core/startup/startup.hpp"

namespace clinora::batch {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA CPDOCUAUX PRODREEMPLAZOS ENTIDADGEO1 PROPRO ENTIDADGEO2 "
    "ENTIDADGEO3 ATRIBUTOS TABHEADER LINEAS TEMPCPDOCU TABDETALLE SERHISTORIAS HCMCONTRATOSAF "
    "HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES INVENTMLIN HCMFACTORES HCMDIAGNOSTICOS "
    "HCMPARENTESCOS HCMCONTRATOS ATRIBUTOSXPRODUCTO SERBANAMNESIS SERHANAMNESIS SERBCLINICO "
    "SERHCLINICO SERHRECIPES SERHHISTORIA SERHRECIPESD SERESPECIALIDAD AMPLIADA PRODEQUIVALENCIAS "
    "DETSERIALES TEMPDETSERIALES HISNOTAS HISPRO HISPROCLI VENDEDORES SERIALES INVENTIM DETMOVML "
    "PROCLIML TEMPSERIALESPRO DEPARTML GRUPOS INVENTML CPDOCUML SERVIDORES ALMACEN VENALIAS "
    "INVALIAS PROALIAS CPDALIAS";

}  // namespace

core::Module& batchmod() {
    static core::Module m{{"batchmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}}}};
    return m;
}

void batchmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { batchmod().INIT(errors, settings); }
void batchmod_KILL() { batchmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (batchmod().Load(), true);
}  // namespace

}  // namespace clinora::batch
