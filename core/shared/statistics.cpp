#include "core/shared/statistics.hpp"

#include <array>
#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {
namespace {

// The pair of HISPRO fields (CAN..., MONTO...) that a line feeds; null for none.
const char* pairOf(std::string_view tiptran, int tipreg, bool stock) {
    tiptran = rt::clip(tiptran);
    if (tiptran == "FAC") return tipreg == 1 ? "VENTA" : tipreg == 0 ? "COMPRA" : nullptr;
    if (tiptran == "DEVxFAC") return tipreg == 1 ? "DEVVENTA" : tipreg == 0 ? "DEVCOMPRA" : nullptr;
    if (!stock) return nullptr;
    if (tiptran == "CAR") return "CARGOS";
    if (tiptran == "DES") return "DESCARGOS";
    if (tiptran == "AJU") return "AJUSTESN";
    return nullptr;
}

void addTo(data::Record& r, const std::string& field, const rt::Decimal& v) {
    const int no = r.def().fieldNumber(field);
    r.setValue(no, rt::Value(r.value(no).toDecimal() + v));
}

int productMonth() {
    data::RecordFile& f = HISPRO.file();
    data::Record& r = f.buffer();
    const bool stock = DET.TIPINV == 0;
    const std::int32_t date = DET.FECEMIS;
    auto setKey = [&] {
        HPR.ANIOH = rt::year(date);
        HPR.MESH = rt::month(date);
        HPR.CODPRO = DET.CODPRO.get();
    };
    setKey();
    int rc = f.get(HPR.KEYHPR01);
    if (rc != 0 && rc != data::ERR_NOT_FOUND) return rc;
    const char* pair = pairOf(DET.TIPTRAN.get(), GLO.TIPREG, stock);
    const rt::Decimal quantity = stock ? GLO.EXIESTA.get() : DET.CANTIDAD.get();
    const rt::Decimal amount = stock ? GLO.EXIESTA.get() * GLO.PRECIODET.get() : DET.TOTAL.get();
    if (rc == 0) {
        if (pair) {
            addTo(r, std::string("CAN") + pair, quantity);
            addTo(r, std::string("MONTO") + pair, amount);
        }
        return f.put();
    }
    r.clear();
    setKey();
    if (stock) {
        const rt::Decimal opening = INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                                    INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get() + GLO.EXIESTA.get();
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

std::array<rt::Decimal, 8> documentTotals() {
    return {GLO.TOTCONTADO.get(),    GLO.TOTCREDITO.get(),    GLO.TOTIMPUESTO.get(), GLO.TOTPAGADO.get(),
            GLO.TOTDESCUENTOS.get(), GLO.TOTDEVOLUCION.get(), GLO.TOTCOSTO.get(),    GLO.TOTCOSTODEV.get()};
}

// Adds the totals to the month record whose key `setKey` puts in the buffer,
// or makes the record with them.
template <class SetKey>
int addTotals(data::RecordFile& f, int key, SetKey setKey) {
    data::Record& r = f.buffer();
    setKey();
    int rc = f.get(key);
    if (rc != 0 && rc != data::ERR_NOT_FOUND) return rc;
    const bool found = rc == 0;
    if (!found) {
        r.clear();
        setKey();
    }
    const auto totals = documentTotals();
    for (std::size_t i = 0; i < kTotals.size(); ++i) addTo(r, kTotals[i], totals[i]);
    return found ? f.put() : f.add();
}

}  // namespace

int ESTADISTICAPRO() {
    if (DET.TIPINV != 0 && DET.TIPINV != 1) return 0;
    return withinTransaction({&HISPRO.file()}, productMonth);
}

int ESTADISTICAPROCLI() {
    const std::int32_t date = CPD.FECEMIS;
    return withinTransaction({&HISPROCLI.file(), &HISRESUMEN.file()}, [date] {
        int rc = addTotals(HISPROCLI.file(), HPC.KEYHPC01, [date] {
            HPC.ANIOH = rt::year(date);
            HPC.MESH = rt::month(date);
            HPC.TIPREG = GLO.TIPREG;
            HPC.CODIGO = GLO.CODIGO.str();
        });
        if (rc) return rc;
        return addTotals(HISRESUMEN.file(), HRE.KEYRHPC01, [date] {
            HRE.ANIOH = rt::year(date);
            HRE.MESH = rt::month(date);
            HRE.TIPREG = GLO.TIPREG;
        });
    });
}

}  // namespace clinora::core
