/*
 * Defines the paymod module object and what belongs to it: its record files, the core and reports
 * modules it is built on, and the windows whose positions it keeps. The windows are registered
 * while the library loads, through the initializer of a constant, so no caller has to do it.
 */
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

// The names in kFiles are parted by blanks, and each literal but the last ends with one; without
// it, the names on either side of a line break would run together.
CLINORA_MODULE(paymod, kFiles,
               {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}})

namespace {

// The module's windows keep their positions in the module's settings.
[[maybe_unused]] const bool windowsOwned = [] {
    // A new window of this module that should keep its position here needs its name in this list.
    for (const char* p : {"CuentasporPagar", "PagarDetalleCxP_Frm", "totalpagoCxP_UNO", "totalpagoCxP_VARIOS",
                          "totalpagoCxPconNotaDebito", "CambiaDescripcionCxP_FRM", "UpdateGiros", "Pedir_Datos",
                          "Programador_de_Pagos", "ProgramadorCxp_Frm"})
        paymod().ownWindow(p);
    // The value only gives the constant something to hold; the calls above are what matters, hence
    // maybe_unused.
    return true;
}();

}  // namespace

}  // namespace clinora::payables
