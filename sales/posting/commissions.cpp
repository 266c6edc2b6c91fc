// The salesperson's sales and collection commissions of a saved invoice or return.
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/postgres_driver.hpp"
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

int commissionFailed() {
    return detail::fail("Error actualizando comisiones. Error: ",
                        "Actualizando comisiones control " + clipped(GLO.CONTROL.str()));
}

struct Rates {
    Decimal sales, collection;
};

// The band methods (2 to 5) of the line rules, once with the sales rates and
// once with the collection rates; the kind is the method code.
int byBands(const Decimal& lineNet, const Rates& below, const std::array<Decimal, 3>& sales,
            const std::array<Decimal, 3>& collection, Decimal& salesOut, Decimal& collectionOut) {
    lines::ProductTerms p = lines::ProductTerms::of(INVENTML.buffer());
    p.commissionFromProduct = false;
    const Decimal quantity = DET.CANTIDAD.get(), globalDiscount = ACP.PORDES.get();
    const auto s = lines::salespersonCommission(p, {below.sales, sales}, 0, lineNet, globalDiscount, quantity, {});
    const auto c =
        lines::salespersonCommission(p, {below.collection, collection}, 0, lineNet, globalDiscount, quantity, {});
    salesOut = s.sales;
    collectionOut = c.sales;
    return s.kind;
}

// The commissions of the line in DET: with its product in INV:.
void lineCommission(bool isReturn) {
    const Decimal quantity = DET.CANTIDAD.get();
    const Decimal lineNet = money(DET.PRECOSUNI.get() - DET.PORDES.get() / Decimal(100) * DET.PRECOSUNI.get());
    const Decimal net = money(lineNet - ACP.PORDES.get() / Decimal(100) * lineNet);
    auto rate = [&](const Decimal& r) { return money(net * r / Decimal(100) * quantity); };
    int method = 0;
    if (INV.TIPINV == 1) {
        method = 1;
        DET.COMISVEN = rt::Value(rate(VEN.PORVENSER.get()));
        DET.COMISCOB = rt::Value(rate(VEN.PORCOBSER.get()));
    } else if (rt::utf8Left(rt::clip(INV.DESCRIP1.get()), 1) == "?") {
        method = 6;
        DET.COMISVEN = rt::Value(rate(VEN.PORVENGEN.get()));
        DET.COMISCOB = rt::Value(rate(VEN.PORCOBGEN.get()));
    } else if (INV.ACTIVARCOMXMONTO == 1) {
        const bool percent = INV.ESCOMISPORCENT != 0;
        method = percent ? 8 : 7;
        const int level = DET.PRECIO;
        if (level >= 0 && level <= 3) {
            const Decimal value = level == 1   ? INV.MONTOCOM1.get()
                                  : level == 2 ? INV.MONTOCOM2.get()
                                               : INV.MONTOCOM3.get();
            DET.COMISCOB = rt::Value(Decimal(0));
            if (percent) {
                // Every unit of the line counts, as with an amount per unit.
                const Decimal amount = money(value / Decimal(100) * net * quantity);
                DET.COMISVEN = rt::Value(amount);
                DET.PORCOMISION = rt::Value(value);
                DET.PORCOMISDETAIL = rt::Value(value);
                DET.MTOCOMISDETAIL = rt::Value(level == 0 ? money(DET.TOTAL.get() * value / Decimal(100)) : amount);
                DET.MONTOCOMISION = rt::Value(DET.COMISVEN.get());
            } else {
                DET.COMISVEN = rt::Value(money(quantity * value));
                DET.PORCOMISDETAIL = rt::Value(Decimal(0));
                DET.MTOCOMISDETAIL = rt::Value(money(quantity * value));
            }
        }
    } else {
        DET.PORCOMISDETAIL = rt::Value(Decimal(0));
        DET.MTOCOMISDETAIL = rt::Value(Decimal(0));
        Decimal s, c;
        method = byBands(lineNet, {VEN.PORVENBAJO.get(), VEN.PORCOBBAJO.get()},
                         {VEN.PORVENP1.get(), VEN.PORVENP2.get(), VEN.PORVENP3.get()},
                         {VEN.PORCOBP1.get(), VEN.PORCOBP2.get(), VEN.PORCOBP3.get()}, s, c);
        DET.COMISVEN = rt::Value(s);
        DET.COMISCOB = rt::Value(c);
    }
    DET.COMISTIP = method;
    if (isReturn) {
        DET.COMISVEN = rt::Value(-DET.COMISVEN.get());
        DET.COMISCOB = rt::Value(-DET.COMISCOB.get());
    }
}

int readDocument(const std::string& control) {
    CPDALIAS.buffer().clear();
    ACP.CONTROL = control;
    return CPDALIAS.file().get(ACP.KEYCPD01);
}

int compute(const CollectionDocument& collector) {
    const std::string control = clipped(GLO.CONTROL.str());
    const bool isReturn = GLO.MOVIMIENTO == 3;
    int rc = readDocument(control);
    if (rc == data::ERR_NOT_FOUND) return 0;
    if (rc) return commissionFailed();
    VENDEDORES.buffer().clear();
    VEN.CODVEN = ACP.CODVEN.get();
    rc = VENDEDORES.file().get(VEN.KEYVEN01);
    if (rc == data::ERR_NOT_FOUND) return 0;
    if (rc) return commissionFailed();
    const Decimal ownTotal = ACP.MONTOTOT.get(), ownPaid = ACP.MONTOPAG.get();
    std::vector<data::Position> lines;
    data::RecordFile& f = DETMOVML.file();
    f.buffer().clear();
    DET.CONTROL = control;
    if ((rc = f.setKeyRange(DET.KEYDET01, 1)) == 0)
        while (f.next() == 0 && clipped(DET.CONTROL.get()) == control) lines.push_back(f.position());
    else if (rc != data::ERR_NOT_FOUND)
        return commissionFailed();
    Dec17_2 sales, collection;
    // The products' commission rates only: nothing here writes them.
    const data::UnlockedReads products{&INVENTML.file()};
    for (const data::Position& at : lines) {
        if (f.get(at)) return commissionFailed();
        if (DET.TIPODET == 4) continue;
        INVENTML.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        rc = INVENTML.file().get(INV.KEYINV01);
        if (rc && rc != data::ERR_NOT_FOUND) return commissionFailed();
        if (rc) {
            DET.COMISVEN = rt::Value(Decimal(0));
            DET.COMISCOB = rt::Value(Decimal(0));
            DET.COMISTIP = 0;
        } else if (INV.PROCOMPUESTO == 1) {
            continue;
        } else {
            lineCommission(isReturn);
        }
        sales = sales.get() + DET.COMISVEN.get();
        collection = collection.get() + DET.COMISCOB.get();
        if (f.put()) return commissionFailed();
    }
    ACP.COMISVEN = rt::Value(sales.get());
    ACP.COMISCOB = rt::Value(collection.get());
    if (CPDALIAS.file().put()) return commissionFailed();

    const bool itself = clipped(collector.control).empty() || clipped(collector.control) == control;
    const bool own = itself && !collector.givenShare;
    const Decimal total = own ? ownTotal : collector.total.get();
    const Decimal paid = own ? ownPaid : collector.paid.get();
    rc = readDocument(itself ? control : clipped(collector.control));
    if (rc == data::ERR_NOT_FOUND || collection.get().isZero()) return 0;
    if (rc) return commissionFailed();
    Decimal share = collection.get();
    // A document of total 0 that was paid gives its whole collection commission.
    if (total != paid && !total.isZero()) {
        const Decimal percent = money(paid * Decimal(100) / total);
        share = money(percent / Decimal(100) * collection.get());
    }
    ACP.COMISCOB = rt::Value(share);
    // The payment document carries no sales commission; the invoice keeps its own.
    if (!isReturn && !itself) ACP.COMISVEN = rt::Value(Decimal(0));
    return CPDALIAS.file().put() ? commissionFailed() : 0;
}

}  // namespace

int computeCommissions(const saving::TotalsValues&, const CollectionDocument& collector) {
    if (DCT.VENPORDET == 1) return 0;
    return detail::inPostingTransaction([&] { return compute(collector); },
                                        [] { return "Actualizando comisiones control " + clipped(GLO.CONTROL.str()); });
}

int computeCommissions(const saving::TotalsValues& values) { return computeCommissions(values, {}); }

}  // namespace clinora::sales::posting
