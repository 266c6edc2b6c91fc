/*
 * Adds a document's figures to monthly records, making a month's record the first time it is
 * needed. Product lines go through productMonth into HISPRO; party totals go through addTotals
 * twice, into HISPROCLI and then HISRESUMEN. Each public call wraps its reads and writes in
 * withinTransaction, so that the read of a sum and its write back belong together. The product
 * path also reads the DET and INV buffers, which the caller must have filled before the call.
 */
#include "core/shared/statistics.hpp"

#include <array>
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {
namespace {

// The pair of HISPRO fields (CAN..., MONTO...) that a line feeds; null for none.
const char* pairOf(std::string_view tiptran, int tipreg, bool stock) {
    // Register type 1 picks the sales side and 0 the purchase side: "FAC" with 1 gives "VENTA", so
    // the fields are CANVENTA and MONTOVENTA. Charges, discharges and adjustments count for stock
    // products only.
    tiptran = rt::clip(tiptran);
    if (tiptran == "FAC") return tipreg == 1 ? "VENTA" : tipreg == 0 ? "COMPRA" : nullptr;
    if (tiptran == "DEVxFAC") return tipreg == 1 ? "DEVVENTA" : tipreg == 0 ? "DEVCOMPRA" : nullptr;
    if (!stock) return nullptr;
    if (tiptran == "CAR") return "CARGOS";
    if (tiptran == "DES") return "DESCARGOS";
    if (tiptran == "AJU") return "AJUSTESN";
    return nullptr;
}

// Finds the field by its name at run time, so the names built from pairOf and listed in kTotals
// must match the file's definition.
void addTo(data::Record& r, const std::string& field, const rt::Decimal& v) {
    const int no = r.def().fieldNumber(field);
    r.setValue(no, rt::Value(r.value(no).toDecimal() + v));
}

int productMonth(const LineMonth& line) {
    data::RecordFile& f = HISPRO.file();
    data::Record& r = f.buffer();
    const bool stock = DET.TIPINV == 0;
    const std::int32_t date = DET.FECEMIS;
    auto setKey = [&] {
        HPR.ANIOH = rt::year(date);
        HPR.MESH = rt::month(date);
        HPR.CODPRO = DET.CODPRO.get();
    };
    // The lookup uses the key fields in the buffer, so they are set before the read.
    setKey();
    int rc = f.get(HPR.KEYHPR01);
    // A month not found is no failure, it only means a new record. Any other code stops here,
    // before anything is written.
    if (rc != 0 && rc != data::ERR_NOT_FOUND) return rc;
    const char* pair = pairOf(DET.TIPTRAN.get(), line.tipreg, stock);
    // A service takes quantity and amount from its own line and ignores `line`; a stock product
    // with quantity 3 at price 2.50 adds 3 and 7.50.
    const rt::Decimal quantity = stock ? line.quantity : DET.CANTIDAD.get();
    const rt::Decimal amount = stock ? line.quantity * line.price : DET.TOTAL.get();
    if (rc == 0) {
        if (pair) {
            addTo(r, std::string("CAN") + pair, quantity);
            addTo(r, std::string("MONTO") + pair, amount);
        }
        return f.put();
    }
    // The clear wipes the key as well, so it is set a second time before the record is added.
    r.clear();
    setKey();
    // The opening stock and its value are written only when the month's record is made; later
    // lines of that month leave them as they are. A stock line without a pair, such as "TRA",
    // still makes the record with these two figures.
    if (stock) {
        const rt::Decimal opening = INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                                    INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get() + line.quantity;
        HPR.CANINVINICIAL = rt::Value(opening);
        HPR.MONTOINVINICIAL = rt::Value(opening * INV.COSTOPRO.get());
    }
    if (pair) {
        addTo(r, std::string("CAN") + pair, quantity);
        addTo(r, std::string("MONTO") + pair, amount);
    }
    return f.add();
}

// The eight totals of a document, in the order of the two files' fields.
constexpr std::array<const char*, 8> kTotals{"CONTADO",    "CREDITO",      "IMPUESTO",        "COBPAG",
                                             "DESCUENTOS", "DEVOLUCIONES", "COSTOSMERCANCIA", "COSTOSMERCANCIADEV"};

// The document's totals to the cent, as the statistics globals hold them.
std::array<rt::Decimal, 8> totalsOf(const PartyMonth& m) {
    // Must keep the order of kTotals, since addTotals pairs the two by position: a swap of the
    // first two would add cash sales to CREDITO.
    std::array<rt::Decimal, 8> t{m.cash, m.credit, m.tax, m.paid, m.discounts, m.returns, m.cost, m.returnedCost};
    for (rt::Decimal& v : t) v = v.round(2);
    return t;
}

// Adds the totals to the month record whose key `setKey` puts in the buffer,
// or makes the record with them.
template <class SetKey>
int addTotals(data::RecordFile& f, int key, const PartyMonth& month, SetKey setKey) {
    data::Record& r = f.buffer();
    setKey();
    int rc = f.get(key);
    // Only a missing record leads on to a new one; after another error the buffer cannot be taken
    // as the month's sums.
    if (rc != 0 && rc != data::ERR_NOT_FOUND) return rc;
    const bool found = rc == 0;
    if (!found) {
        // Clearing keeps figures left in the buffer from another record out of the new month, but
        // it empties the key too, hence the second setKey.
        r.clear();
        setKey();
    }
    const auto totals = totalsOf(month);
    for (std::size_t i = 0; i < kTotals.size(); ++i) addTo(r, kTotals[i], totals[i]);
    return found ? f.put() : f.add();
}

}  // namespace

int ESTADISTICAPRO(const LineMonth& line) {
    if (DET.TIPINV != 0 && DET.TIPINV != 1) return 0;
    // The figures count to the cent, as the statistics globals hold them.
    const LineMonth cents{line.tipreg, line.quantity.round(2), line.price.round(2)};
    // No restart is handed over, so a conflict with another station comes back as an error after
    // one try.
    return withinTransaction({&HISPRO.file()}, [&cents] { return productMonth(cents); });
}

// Only these three figures come from globals; the line and the product are still read from the DET
// and INV buffers.
int ESTADISTICAPRO() {
    LineMonth line;
    line.tipreg = GLO.TIPREG;
    line.quantity = GLO.EXIESTA.get();
    line.price = GLO.PRECIODET.get();
    return ESTADISTICAPRO(line);
}

int ESTADISTICAPROCLI(const PartyMonth& month) {
    return withinTransaction({&HISPROCLI.file(), &HISRESUMEN.file()}, [&month] {
        const std::int32_t date = month.issue;
        int rc = addTotals(HISPROCLI.file(), HPC.KEYHPC01, month, [&] {
            HPC.ANIOH = rt::year(date);
            HPC.MESH = rt::month(date);
            HPC.TIPREG = month.tipreg;
            HPC.CODIGO = month.party;
        });
        // The summary is touched only after the party's month was written. On an error a
        // transaction of our own undoes both; inside the caller's, the caller must roll back on
        // the code returned.
        if (rc) return rc;
        // The key has no party, so the documents of every party of this register type add up in
        // one record per month.
        return addTotals(HISRESUMEN.file(), HRE.KEYRHPC01, month, [&] {
            HRE.ANIOH = rt::year(date);
            HRE.MESH = rt::month(date);
            HRE.TIPREG = month.tipreg;
        });
    });
}

int ESTADISTICAPROCLI() {
    PartyMonth m;
    m.tipreg = GLO.TIPREG;
    m.party = GLO.CODIGO.str();
    m.issue = CPD.FECEMIS;
    m.cash = GLO.TOTCONTADO.get();
    m.credit = GLO.TOTCREDITO.get();
    m.tax = GLO.TOTIMPUESTO.get();
    m.paid = GLO.TOTPAGADO.get();
    m.discounts = GLO.TOTDESCUENTOS.get();
    m.returns = GLO.TOTDEVOLUCION.get();
    m.cost = GLO.TOTCOSTO.get();
    m.returnedCost = GLO.TOTCOSTODEV.get();
    return ESTADISTICAPROCLI(m);
}

}  // namespace clinora::core
