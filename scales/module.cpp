/*
 * Keeps the library's single module object, loads it as the library is loaded and passes INIT and
 * KILL on to it. The object is a function-local static, built at the first call, so the load-time
 * constant at the end can use it whatever the order in which other globals are initialised. That
 * constant exists for its side effect: its initialiser calls Load before a caller of the loaded
 * library can reach INIT.
 */
#include "scales/module.hpp"

#include "care/module.hpp"
#include "core/startup/startup.hpp"

namespace clinora::scales {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "CLIENTESAMPLIADA CPDOCUAUX PRODREEMPLAZOS ENTIDADGEO1 PROPRO SERBNIVEL1 ENTIDADGEO2 "
    "SERBNIVEL2 ENTIDADGEO3 ATRIBUTOS TABHEADER LINEAS TEMPCPDOCU TABDETALLE SERHISTORIAS "
    "HCMCONTRATOSAF HCMCABECERAPLAN HCMCONTRATOSCO SERBNIVEL3 HCMATENCIONES INVENTMLIN "
    "HCMFACTORES HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS ATRIBUTOSXPRODUCTO SERBANAMNESIS "
    "SERHANAMNESIS SERBAREMOSB SERBAREMOSC SERBCLINICO SERHCLINICO SERHRECIPES SERHHISTORIA "
    "SERHRECIPESD SERESPECIALIDAD AMPLIADA PRODEQUIVALENCIAS SERBAREMOSA DETSERIALES "
    "TEMPDETSERIALES HISNOTAS HISPRO HISPROCLI VENDEDORES SERIALES INVENTIM DETMOVML PROCLIML "
    "TEMPSERIALESPRO DEPARTML GRUPOS INVENTML CPDOCUML SERVIDORES VENALIAS";

}  // namespace

core::Module& scalemod() {
    // Each pair holds a library's INIT and KILL, core ahead of care.
    static core::Module m{{"scalemod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {care::caremod_INIT, care::caremod_KILL}}}};
    return m;
}

void scalemod_INIT(data::ErrorClass* errors, rt::Settings* settings) { scalemod().INIT(errors, settings); }
void scalemod_KILL() { scalemod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (scalemod().Load(), true);
}  // namespace

}  // namespace clinora::scales
