// The salesperson's sales and collection commissions of a saved invoice or return.
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/text.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/posting/failure.hpp"
#include "sales/posting/internal.hpp"
#include "sales/posting/posting.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::posting {

using namespace core;
using detail::clipped;
using rt::Decimal;

namespace {

using totals::money;

std::string commissionsEntry(const std::string& control) {
    return "Actualizando comisiones control " + clipped(control);
}

// The runtime's error text is picked up inside fail, so call this before another file access can
// replace it.
int commissionFailed(const std::string& control) {
    return detail::fail("Error actualizando comisiones. Error: ", commissionsEntry(control));
}

// The band methods (2 to 5) of the line rules, once with the sales rates and
// once with the collection rates; the kind is the method code.
int byBands(const Decimal& lineNet, const Decimal& globalDiscount, const detail::Rates& below,
            const std::array<Decimal, 3>& sales, const std::array<Decimal, 3>& collection, Decimal& salesOut,
            Decimal& collectionOut) {
    // Works on a copy of the terms of the product in INV:. The copy has its own-commission flag
    // cleared, so the rates passed in decide the result.
    lines::ProductTerms p = lines::ProductTerms::of(INVENTML.buffer());
    p.commissionFromProduct = false;
    const Decimal quantity = DET.CANTIDAD.get();
    const auto s = lines::salespersonCommission(p, {below.sales, sales}, 0, lineNet, globalDiscount, quantity, {});
    // The line rules are run a second time with the collection rates in the place of the sales
    // rates, so this result's `sales` member holds the collection commission.
    const auto c =
        lines::salespersonCommission(p, {below.collection, collection}, 0, lineNet, globalDiscount, quantity, {});
    salesOut = s.sales;
    collectionOut = c.sales;
    return s.kind;
}

}  // namespace

namespace detail {

// A code not on file comes back unrecorded, so callers can go on without commissions; any other
// error is recorded here as the run's failure.
int readSalesperson(const std::string& code, const std::string& control) {
    VENDEDORES.buffer().clear();
    VEN.CODVEN = code;
    const int rc = VENDEDORES.file().get(VEN.KEYVEN01);
    if (rc && rc != data::ERR_NOT_FOUND) return commissionFailed(control);
    return rc;
}

// The rates are copied out of VEN: at once because lineSalespersonName reloads that buffer for
// each line written, possibly with another salesperson.
LineCommissions::LineCommissions(const Decimal& globalDiscount, bool isReturn)
    : globalDiscount_(globalDiscount),
      isReturn_(isReturn),
      service_{VEN.PORVENSER.get(), VEN.PORCOBSER.get()},
      general_{VEN.PORVENGEN.get(), VEN.PORCOBGEN.get()},
      below_{VEN.PORVENBAJO.get(), VEN.PORCOBBAJO.get()},
      salesBands_{VEN.PORVENP1.get(), VEN.PORVENP2.get(), VEN.PORVENP3.get()},
      collectionBands_{VEN.PORCOBP1.get(), VEN.PORCOBP2.get(), VEN.PORCOBP3.get()} {}

bool LineCommissions::add(bool productFound) {
    if (DET.TIPODET == 4) return false;
    // A line whose product is gone gets zero amounts and method 0 but still returns true, so the
    // caller stores the zeros.
    if (!productFound) {
        DET.COMISVEN = rt::Value(Decimal(0));
        DET.COMISCOB = rt::Value(Decimal(0));
        DET.COMISTIP = 0;
    } else if (INV.PROCOMPUESTO == 1) {
        return false;
    } else {
        line();
    }
    // Summed from the fields just set, after the sign change of a return, so the document's totals
    // agree with its lines and are negative when the lines are.
    sales_ = sales_.get() + DET.COMISVEN.get();
    collection_ = collection_.get() + DET.COMISCOB.get();
    return true;
}

Decimal LineCommissions::paidShare(const Decimal& total, const Decimal& paid) const {
    const Decimal collection = collection_.get();
    // A document of total 0 that was paid gives its whole collection commission.
    if (total == paid || total.isZero()) return collection;
    // The percentage is rounded before it is applied. With a total of 300, 100 paid and a
    // collection commission of 1000, it is 33.33 and the share is 333.30, not 333.33.
    const Decimal percent = money(paid * Decimal(100) / total);
    return money(percent / Decimal(100) * collection);
}

void LineCommissions::line() {
    const Decimal quantity = DET.CANTIDAD.get();
    // Each discount step is rounded: a price of 100 with 10 on the line gives 90.00, and a global
    // discount of 5 then gives 85.50. The bands below take the amount before the global discount,
    // which they receive separately.
    const Decimal lineNet = money(DET.PRECOSUNI.get() - DET.PORDES.get() / Decimal(100) * DET.PRECOSUNI.get());
    const Decimal net = money(lineNet - globalDiscount_ / Decimal(100) * lineNet);
    // Rounded after the quantity is applied: a net of 85.50 at rate 3 for 2 units is 5.13.
    auto rate = [&](const Decimal& r) { return money(net * r / Decimal(100) * quantity); };
    int method = 0;
    // The first case that matches wins, and its number is kept in COMISTIP: service, "?"
    // description, the product's own commission, then the bands.
    if (INV.TIPINV == 1) {
        method = 1;
        DET.COMISVEN = rt::Value(rate(service_.sales));
        DET.COMISCOB = rt::Value(rate(service_.collection));
    } else if (rt::utf8Left(rt::clip(INV.DESCRIP1.get()), 1) == "?") {
        method = 6;
        DET.COMISVEN = rt::Value(rate(general_.sales));
        DET.COMISCOB = rt::Value(rate(general_.collection));
    } else if (INV.ACTIVARCOMXMONTO == 1) {
        const bool percent = INV.ESCOMISPORCENT != 0;
        method = percent ? 8 : 7;
        const int level = DET.PRECIO;
        // Levels 0 and 3 both take MONTOCOM3. For a level outside 0 to 3 this block changes no
        // amount, and only the method number is set.
        if (level >= 0 && level <= 3) {
            const Decimal value = level == 1   ? INV.MONTOCOM1.get()
                                  : level == 2 ? INV.MONTOCOM2.get()
                                               : INV.MONTOCOM3.get();
            DET.COMISCOB = rt::Value(Decimal(0));
            if (percent) {
                // For one unit, as the line form computes it.
                const Decimal amount = money(value / Decimal(100) * net);
                DET.COMISVEN = rt::Value(amount);
                DET.PORCOMISION = rt::Value(value);
                DET.PORCOMISDETAIL = rt::Value(value);
                DET.MTOCOMISDETAIL = rt::Value(level == 0 ? money(DET.TOTAL.get() * value / Decimal(100)) : amount);
                DET.MONTOCOMISION = rt::Value(DET.COMISVEN.get());
            } else {
                // A fixed amount is per unit: 2.50 for a quantity of 3 gives 7.50.
                DET.COMISVEN = rt::Value(money(quantity * value));
                DET.PORCOMISDETAIL = rt::Value(Decimal(0));
                DET.MTOCOMISDETAIL = rt::Value(money(quantity * value));
            }
        }
    } else {
        DET.PORCOMISDETAIL = rt::Value(Decimal(0));
        DET.MTOCOMISDETAIL = rt::Value(Decimal(0));
        Decimal s, c;
        method = byBands(lineNet, globalDiscount_, below_, salesBands_, collectionBands_, s, c);
        DET.COMISVEN = rt::Value(s);
        DET.COMISCOB = rt::Value(c);
    }
    DET.COMISTIP = method;
    // The sign changes last and only on these two fields; the detail amounts set above keep
    // theirs.
    if (isReturn_) {
        DET.COMISVEN = rt::Value(-DET.COMISVEN.get());
        DET.COMISCOB = rt::Value(-DET.COMISCOB.get());
    }
}

}  // namespace detail

namespace {

// Reads through the alias, so a header the caller holds in CPD: is not disturbed.
int readDocument(const std::string& control) {
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    return CPDALIAS.file().get(ACP.KEYCPD01);
}

// Rewrites the lines and the document's header first, then puts the paid share of the collection
// commission on the collecting header. A missing document or salesperson ends the run with 0, not
// as a failure.
int compute(const saving::Document& document, const CollectionDocument& collector) {
    const std::string control = clipped(document.control);
    const bool isReturn = document.kind == saving::DocumentKind::InvoiceReturn;
    auto failed = [&] { return commissionFailed(control); };
    int rc = readDocument(control);
    if (rc == data::ERR_NOT_FOUND) return 0;
    if (rc) return failed();
    rc = detail::readSalesperson(ACP.CODVEN.get(), control);
    if (rc == data::ERR_NOT_FOUND) return 0;
    if (rc) return rc;
    // Taken now, because reading the collector's header below replaces the contents of ACP:.
    const Decimal ownTotal = ACP.MONTOTOT.get(), ownPaid = ACP.MONTOPAG.get();
    // The positions are gathered before any line is rewritten, so no write happens in the middle
    // of the key walk.
    std::vector<data::Position> lines;
    data::RecordFile& f = DETMOVML.file();
    f.buffer().clear();
    DET.CONTROL = control;
    if ((rc = f.setKeyRange(DET.KEYDET01, 1)) == 0)
        while (f.next() == 0 && clipped(DET.CONTROL.get()) == control) lines.push_back(f.position());
    else if (rc != data::ERR_NOT_FOUND)
        return failed();
    detail::LineCommissions commissions(ACP.PORDES.get(), isReturn);
    // The products' commission rates only: nothing here writes them.
    const data::UnlockedReads products{&INVENTML.file()};
    for (const data::Position& at : lines) {
        if (f.get(at)) return failed();
        if (DET.TIPODET == 4) continue;
        INVENTML.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        rc = INVENTML.file().get(INV.KEYINV01);
        if (rc && rc != data::ERR_NOT_FOUND) return failed();
        // A kit returns false here and is not rewritten.
        if (!commissions.add(rc == 0)) continue;
        if (f.put()) return failed();
    }
    // The whole collection commission is stored first; the paid share replaces it below when the
    // document is its own collector.
    ACP.COMISVEN = rt::Value(commissions.sales());
    ACP.COMISCOB = rt::Value(commissions.collection());
    if (CPDALIAS.file().put()) return failed();

    // An empty collector control means the document collects for itself. Its own total and paid
    // amounts then count, unless the caller gave a share to use instead.
    const bool itself = clipped(collector.control).empty() || clipped(collector.control) == control;
    const bool own = itself && !collector.givenShare;
    const Decimal total = own ? ownTotal : collector.total.get();
    const Decimal paid = own ? ownPaid : collector.paid.get();
    rc = readDocument(itself ? control : clipped(collector.control));
    if (rc == data::ERR_NOT_FOUND || commissions.collection().isZero()) return 0;
    if (rc) return failed();
    ACP.COMISCOB = rt::Value(commissions.paidShare(total, paid));
    // The payment document carries no sales commission; the invoice keeps its own.
    if (!isReturn && !itself) ACP.COMISVEN = rt::Value(Decimal(0));
    return CPDALIAS.file().put() ? failed() : 0;
}

}  // namespace

// With a salesperson per line nothing is computed here. Otherwise the work joins the caller's
// transaction or runs in one of its own.
int computeCommissions(const saving::Document& document, const CollectionDocument& collector) {
    if (DCT.VENPORDET == 1) return 0;
    return detail::inPostingTransaction([&] { return compute(document, collector); },
                                        [&] { return commissionsEntry(document.control); });
}

}  // namespace clinora::sales::posting
