// The accepted bills stored as "GIRO" documents of the invoice they finance.
#include <cstdio>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempgiros.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/date.hpp"
#include "receivables/saving/saving.hpp"
#include "sales/bills/bills.hpp"

namespace clinora::sales::bills {

using namespace core;

// Turns the bills waiting in TEMPGIROS into stored documents of the invoice they finance. The
// overload without terms gathers them from the globals and passes them on; the other reads the
// rows in KEYGIR02 order and hands them to receivables::writeBills inside one transaction. An
// error from opening, ordering or writing comes back as the return code.
int postBills(std::vector<std::string>* controls) {
    return postBills({GLO.CODIGO.str(), core::DCT.CONTROLGIR.str(), SGLO.DESCRIPGIR.str(), SGLO.VENDEDOR.str(),
                      core::GLO.FECHA, SGLO.DIASGIR},
                     controls);
}

int postBills(const BillsOf& of, std::vector<std::string>* controls) {
    data::RecordFile& bills = TEMPGIROS.file();
    const bool opened = !bills.isOpen();
    if (opened) {
        if (int rc = bills.openOrCreate()) return rc;
    }
    // The bills are written as the account writes its own.
    receivables::BillIssue issue;
    issue.customer = of.customer;
    issue.description = of.description;
    issue.salesperson = of.collector;
    issue.module = "Ventas";
    issue.issue = of.issue;
    issue.days = of.days;
    issue.authorization = true;
    const int rc = withinTransaction({&CPDOCUML.file(), &PROCLIML.file()}, [&] {
        // Emptied inside the body, so running it again would not collect the same bills twice.
        issue.bills.clear();
        TEMPGIROS.buffer().clear();
        if (int e = bills.setKey(GIR.KEYGIR02)) return e;
        while (bills.next() == 0) issue.bills.push_back({GIR.NUMDOC.get(), GIR.FECVENC, GIR.MONTOBRU.get()});
        return receivables::writeBills(issue, of.invoice, controls);
    });
    // Closes the file only if this call opened it; a caller's open file stays open.
    if (opened) bills.close();
    return rc;
}

}  // namespace clinora::sales::bills
