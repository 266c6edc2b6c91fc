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

core::Module& tillmod() {
    static core::Module m{{"tillmod", kFiles, {{core::coremod_INIT, core::coremod_KILL}, {reports::printmod_INIT, reports::printmod_KILL}}}};
    return m;
}

void tillmod_INIT(data::ErrorClass* errors, rt::Settings* settings) { tillmod().INIT(errors, settings); }
void tillmod_KILL() { tillmod().KILL(); }

namespace {
// The load-time routine runs when the library is loaded.
[[maybe_unused]] const bool loaded = (tillmod().Load(), true);
}  // namespace

}  // namespace clinora::cash
