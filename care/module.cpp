/*
 * Holds the module's single core::Module object and passes the library's INIT and KILL entries on
 * to it. The object is made on the first call of caremod(), from the list of record files and the
 * INIT and KILL pairs of core and reports. Loading the library already makes that call, through a
 * static initialiser that runs Load.
 */
#include "care/module.hpp"

#include "core/startup/startup.hpp"
#include "reports/module.hpp"

namespace clinora::care {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML CLIENTESAMPLIADA CPDOCUAUX PRODREEMPLAZOS ENTIDADGEO1 PROPRO HCMDIRECTORIO ZONAS "
    "ENTIDADGEO2 ENTIDADGEO3 SECUSUML ATRIBUTOS TIPOSCOMERCIO TABHEADER TEMPCPDOCU TABDETALLE "
    "SERHISTORIAS HCMCONTRATOSAF HCMCABECERAPLAN HCMCONTRATOSCO HCMATENCIONES INVENTMLIN "
    "HCMFACTORES HCMDIAGNOSTICOS HCMPARENTESCOS HCMCONTRATOS ATRIBUTOSXPRODUCTO SERBANAMNESIS "
    "SECUSUNOTIFY SERHANAMNESIS SERBAREMOSB SERBAREMOSC SERBLABORATORIOS SERBHTABLA SERBCLINICO "
    "SERBDTABLA SERBPRINCIPIOACT SERBFARMACOLOGICO SERMMEDICAMENTOS SERBMEDICAMENTOS SERHAUDIO "
    "SERHCLINICO SECUSUDNOTIFY SERHRECIPES SERHHISTORIA SERHRECIPESD SERESPECIALIDAD AMPLIADA "
    "PRODEQUIVALENCIAS SERBAREMOSA DETSERIALES TEMPDETSERIALES HISNOTAS HISPRO HISPROCLI "
    "VENDEDORES SERIALES INVENTIM DETMOVML PROCLIML TEMPSERIALESPRO DEPARTML INVENTML CPDOCUML "
    "SERVIDORES VENALIAS PROALIAS";

}  // namespace

core::Module& caremod() {
    // Being local to the function, it exists for any caller, even during static initialisation.
    // The literals of kFiles join into one text, so each line but the last needs its final blank;
    // without it two names would merge, as in "ZONASENTIDADGEO2".
    static core::Module m{{"caremod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}}};
    return m;
}

void caremod_INIT(data::ErrorClass* errors, rt::Settings* settings) { caremod().INIT(errors, settings); }
void caremod_KILL() { caremod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (caremod().Load(), true);
}  // namespace

}  // namespace clinora::care
