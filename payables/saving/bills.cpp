// Bills of exchange owed to a supplier: a series split into equal bills and
// written as "GIRO" documents in one transaction.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/shared/control_number.hpp"
#include "payables/saving/saving.hpp"
#include "payables/saving/saving_common.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/notice.hpp"

namespace clinora::payables {

using namespace core;

std::vector<Bill> splitBills(const Decimal& total, int count, Long firstDue, int days) {
    std::vector<Bill> bills;
    if (count <= 0) return bills;
    const Decimal each = (total / Decimal(count)).round(2);
    const Decimal remainder = total - each * Decimal(count);
    for (int i = 1; i <= count; ++i)
        bills.push_back({std::to_string(i) + "/" + std::to_string(count), firstDue + (i - 1) * days,
                         i == count ? each + remainder : each});
    return bills;
}

Decimal sumOf(const std::vector<Bill>& bills) {
    Decimal t;
    for (const Bill& b : bills) t += b.amount;
    return t;
}

namespace {

// The "GIRO" document of one bill of the series, under a new control number.
int addBill(const BillSeries& series, const Bill& b, std::string& control, detail::Failure& fail) {
    if (int rc = detail::newDocument(series.supplier, control, fail)) return rc;
    CPD.TIPTRAN = "GIRO";
    CPD.NUMREF = b.number;
    CPD.DESCRIP1 = series.description;
    CPD.FECEMIS = series.issued;
    CPD.FECHAEMISIONCOMPRA = series.issued;
    CPD.FECEMISS = dateDigits(series.issued);
    CPD.DIASVEN = series.days;
    CPD.FECVENC = b.due;
    CPD.FECVENCS = dateDigits(b.due);
    for (auto* m : {&CPD.MONTOBRU, &CPD.MONTOSUB, &CPD.MONTOTOT, &CPD.MONTOSAL}) *m = rt::Value(b.amount);
    CPD.NOMBRE = PRO.NOMBRE.get();
    CPD.CODVEN = series.seller;
    return fail(CPDOCUML.file().add(), "Error: agregando Giro o letra de cambio. Error ");
}

int storeBills(const BillSeries& series, std::string& last, detail::Failure& fail) {
    const bool found = detail::readSupplier(series.supplier.tipreg, series.supplier.code) == 0;
    for (const Bill& b : series.bills)
        if (int rc = addBill(series, b, last, fail)) return rc;
    if (!found) return 0;
    PRO.MONTOCRE += sumOf(series.bills);
    return fail(PROCLIML.file().put(), "Error actualizando proveedor ");
}

}  // namespace

core::SaveResult issueBills(const BillSeries& series) {
    std::string last;
    core::SaveResult saved = detail::postSaved([&](detail::Failure& fail) { return storeBills(series, last, fail); });
    // The last bill stored is left where the formats read it; a failed issue leaves the global alone.
    if (saved.stored) {
        GLO.CONTROL = last;
        // Before their print, so that a PDF's own notice follows it.
        ui::Notice("Giros o letras de cambio guardados");
    }
    return saved;
}

}  // namespace clinora::payables
