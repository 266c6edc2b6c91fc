/*
 * Registers the bank library as a module and claims its windows. CLINORA_MODULE joins the
 * space-separated file list to the INIT and KILL entries of core and reports. A constant with a
 * static initializer then calls bankmod() as the library loads, so the window claims need no call
 * from elsewhere.
 */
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

// The first argument has to match the names the header declares: bankmod, bankmod_INIT and
// bankmod_KILL.
CLINORA_MODULE(bankmod, kFiles,
               {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}, true)

namespace {

// The module's windows keep their positions in the module's settings.
[[maybe_unused]] const bool windowsOwned = [] {
    // Windows are claimed by name, so a renamed window needs its string changed here too.
    for (const char* p : {"Bancos_Brw", "UpdateBancos", "MovBancos_Brw", "UpdateMovbanco", "SaldosBancos_Brw",
                          "Conciliacion_Brw", "Conciliacion_Win", "Consulta_Conciliacion", "VerMovBanco_Frm",
                          "MuestraCompras_Brw", "Act_Cuentas", "Tercero_Win", "SelTarjetas", "Seleccionarususario_Brw"})
        bankmod().ownWindow(p);
    // The value carries no meaning; returning one lets the loop run as an initializer.
    return true;
}();

}  // namespace

}  // namespace clinora::banks
