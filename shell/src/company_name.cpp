/*
 * Keeps a company name given at the start and later writes it to the parameters record and to the
 * reserved customer. setCompanyNameAtStart has to run before storeCompanyNameAtStart, which
 * otherwise finds nothing to do and returns true. The name waits in one text shared by the
 * functions here.
 */
#include "shell/src/company_name.hpp"

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

namespace clinora::shell {

using core::PAR;
using core::PRO;

namespace {
std::string& pending() {
    static std::string name;
    return name;
}
}  // namespace

// Trimmed, so a name of blanks counts as none given.
void setCompanyNameAtStart(const std::string& name) { pending() = std::string(rt::trim(name)); }
const std::string& companyNameAtStart() { return pending(); }

bool storeCompanyNameAtStart() {
    const std::string name = pending();
    if (name.empty()) return true;
    data::RecordFile& par = core::PARAMEML.file();
    data::RecordFile& parties = core::PROCLIML.file();
    // Notes which files were closed on entry, since those are the ones to close again at the end.
    const bool openPar = !par.isOpen(), openParties = !parties.isOpen();
    std::string failed;
    if ((openPar && par.openOrCreate() != 0) || (openParties && parties.openOrCreate() != 0)) {
        failed = "abriendo los parámetros de la empresa";
    } else {
        // Passes the code on to the transaction and keeps the name of the step that failed for the
        // message.
        auto step = [&](int rc, const char* what) {
            if (rc) failed = what;
            return rc;
        };
        const int rc = core::withinTransaction({&par, &parties}, [&] {
            PAR.CONTROL = 1;
            if (int rc = step(par.get(PAR.KEYPAR01), "leyendo los parámetros de la empresa")) return rc;
            PAR.NOMBRE = name;
            if (int rc = step(par.put(), "grabando los parámetros de la empresa")) return rc;
            // The reserved customer stands for the company on its own documents.
            PRO.clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = "..........";
            // A missing reserved customer is no failure: returning 0 lets the company record be
            // stored alone.
            if (parties.get(PRO.KEYPRO01) != 0) return 0;
            PRO.NOMBRE = name;
            return step(parties.put(), "grabando el cliente de la empresa");
        });
        if (rc == 0) failed.clear();
    }
    // The error text is fetched before the files are closed, as closing them could replace it.
    const std::string why = failed.empty() ? std::string() : failed + ": " + rt::errorText();
    if (openParties && parties.isOpen()) parties.close();
    if (openPar && par.isOpen()) par.close();
    if (!failed.empty()) {
        rt::message("No se pudo guardar el nombre de la empresa \"" + name + "\" (" + why + ").", data::Title::Error,
                    rt::Icon::Hand);
        return false;
    }
    rt::logInfo("shell", "Nombre de la empresa: " + PAR.NOMBRE.get());
    // Reached after success; a failure returns earlier and leaves the name waiting for another
    // call.
    pending().clear();
    return true;
}

}  // namespace clinora::shell
