/*
 * Holds the one module object through which this library is started and stopped. The object is
 * built on first use from a name, the file list and the INIT and KILL pairs of core and reports.
 * The two entry functions just forward to it, and the constant at the end calls Load while static
 * objects are being initialized.
 */
#include "queries/module.hpp"

#include "core/startup/startup.hpp"
#include "reports/module.hpp"

namespace clinora::queries {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "ALMACEN AMPLIADA ATRIBUTOS ATRIBUTOSXPRODUCTO BANCOS CENTROSCOSTOS CLIENTESAMPLIADA CONBANCO "
    "CPDALIAS CPDOCUAUX CPDOCUML CUENTAS DEPARTML DETMOVML DETSERIALES ENTIDADGEO1 ENTIDADGEO2 "
    "ENTIDADGEO3 GRUPOS HCMATENCIONES HCMCABECERAPLAN HCMCONTRATOS HCMCONTRATOSAF HCMCONTRATOSCO "
    "HCMDIAGNOSTICOS HCMFACTORES HCMPARENTESCOS HISNOTAS HISPRO HISPROCLI HISRESUMEN INVALIAS "
    "INVENTIM INVENTML INVENTMLIN LINEAS MOVBANCO MOVPROD PARAMEML PROALIAS PROCLIML "
    "PRODEQUIVALENCIAS PRODREEMPLAZOS PROPRO RPPALIAS SALDOBANCOS SECUSUDNOTIFY SECUSUML "
    "SECUSUNOTIFY SERALIAS SERBANAMNESIS SERBCLINICO SERESPECIALIDAD SERHANAMNESIS SERHCLINICO "
    "SERHHISTORIA SERHISTORIAS SERHRECIPES SERHRECIPESD SERIALES SERVIDORES TABDETALLE TABHEADER "
    "TEMPCPDOCU TEMPDETSERIALES TEMPGIROS TEMPRESOP TEMPSERIALESPRO TEMPULTDOCUMENTO TIPTRAN "
    "TPCOMVEN VENALIAS VENDEDORES ZONAS";

}  // namespace

core::Module& lookmod() {
    // As a function-local static, the object is complete for whichever caller comes first, even
    // another static initializer.
    static core::Module m{{"lookmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}}};
    return m;
}

void lookmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { lookmod().INIT(errors, settings); }
void lookmod_KILL() { lookmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (lookmod().Load(), true);
}  // namespace

}  // namespace clinora::queries
