#include "cash/module.hpp"

#include "core/startup/startup.hpp"
#include "reports/module.hpp"

namespace clinora::cash {

namespace {

// The record files whose managers INIT attaches to the error object, in order.
constexpr const char* kFiles =
    "PARAMEML MOVBANCO BENEFICIARIOS CAJAD SECUSUML CAJAM CUENTAS BANCOS SECUSUNOTIFY "
    "SECUSUDNOTIFY CAJAH TIPOSTAR CONBANCO SALDOBANCOS";

}  // namespace

CLINORA_MODULE(tillmod, kFiles,
               {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}})

}  // namespace clinora::cash
