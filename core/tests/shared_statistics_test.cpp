// Monthly statistics: which pair each line feeds, the opening figures of a
// product's month, services, new months, and the party totals.
#include <gtest/gtest.h>

#include <map>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/hisresumen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/shared/statistics.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/shared_fixture.hpp"
#include "platform/rt/date.hpp"

namespace clinora::core {
namespace {

rt::Decimal dec(const char* s) { return rt::Decimal::parse(s); }

class Statistics : public testing::NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        INV.clear();  // other tests of this program leave stock in the shared buffer
        DET.clear();
        INV.EXISTENCIA = rt::Value(dec("10"));
        INV.EXISTENCIA2 = rt::Value(dec("2"));
        INV.EXISTENCIA5 = rt::Value(dec("0.5"));
        INV.COSTOPRO = rt::Value(dec("4.00"));
    }
    // A line of `tiptran` for product P1 (stock 0, service 1) on `date`.
    static void line(const char* tiptran, int tipreg, int tipinv, std::int32_t date, const char* qty, const char* price,
                     const char* total = "0") {
        DET.TIPTRAN = tiptran;
        DET.TIPINV = tipinv;
        DET.FECEMIS = date;
        DET.CODPRO = "P1";
        DET.CANTIDAD = rt::Value(dec(qty));
        DET.TOTAL = rt::Value(dec(total));
        GLO.TIPREG = tipreg;
        GLO.EXIESTA = dec(qty);
        GLO.PRECIODET = dec(price);
    }
    // The product's month as stored: every field as text, by name; empty when missing.
    static std::map<std::string, std::string> month(int year, int m) {
        std::map<std::string, std::string> out;
        data::RecordFile& f = HISPRO.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        HPR.ANIOH = year;
        HPR.MESH = m;
        HPR.CODPRO = "P1";
        if (f.get(HPR.KEYHPR01) == 0)
            for (int no = 4; no <= f.def().fieldCount(); ++no)
                if (!f.buffer().value(no).toDecimal().isZero())
                    out[f.def().fields[no - 1].name] = f.buffer().value(no).toDecimal().toString();
        f.close();
        return out;
    }
    static std::int64_t months() { return testing::storedRecords(HISPRO); }
};

TEST_F(Statistics, EachLineFeedsItsPairAndTheFirstSetsTheOpening) {
    const std::int32_t may = rt::date(5, 3, 2026);
    using M = std::map<std::string, std::string>;
    struct Case {
        const char* tiptran;
        int tipreg;
        const char* qty;
        const char* price;
        M added;  // what the line adds on top of the stored month
    };
    const Case cases[] = {
        // Opening: the five stock fields (12.5) plus the 2 sold, at the average cost of 4.
        {"FAC",
         1,
         "2",
         "3.25",
         {{"CANINVINICIAL", "14.5"}, {"MONTOINVINICIAL", "58"}, {"CANVENTA", "2"}, {"MONTOVENTA", "6.5"}}},
        {"FAC", 1, "1.5", "3.33", {{"CANVENTA", "1.5"}, {"MONTOVENTA", "5"}}},  // 4.995 rounds to 5.00
        {"FAC", 0, "4", "2", {{"CANCOMPRA", "4"}, {"MONTOCOMPRA", "8"}}},
        {"DEVxFAC", 1, "1", "3", {{"CANDEVVENTA", "1"}, {"MONTODEVVENTA", "3"}}},
        {"DEVxFAC", 0, "1", "2", {{"CANDEVCOMPRA", "1"}, {"MONTODEVCOMPRA", "2"}}},
        {"CAR", 1, "3", "1", {{"CANCARGOS", "3"}, {"MONTOCARGOS", "3"}}},
        {"DES", 0, "2", "1", {{"CANDESCARGOS", "2"}, {"MONTODESCARGOS", "2"}}},
        {"AJU", 1, "1", "5", {{"CANAJUSTESN", "1"}, {"MONTOAJUSTESN", "5"}}},
        {"FACxESP", 1, "9", "9", {}},
        {"N/E", 1, "9", "9", {}},
    };
    M expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiptran);
        line(c.tiptran, c.tipreg, 0, may, c.qty, c.price);
        ASSERT_EQ(ESTADISTICAPRO(), 0);
        for (const auto& [field, v] : c.added)
            expected[field] = (dec(expected.count(field) ? expected[field].c_str() : "0") + dec(v.c_str())).toString();
        EXPECT_EQ(month(2026, 5), expected);
    }
    EXPECT_EQ(months(), 1);
}

TEST_F(Statistics, ServicesNewMonthsAndLinesThatAddNothing) {
    const std::int32_t jan26 = rt::date(1, 20, 2026), jan27 = rt::date(1, 5, 2027);
    // A service adds its quantity and total and never an opening.
    line("FAC", 1, 1, jan26, "2", "99", "70.50");
    ASSERT_EQ(ESTADISTICAPRO(), 0);
    line("CAR", 1, 1, jan26, "5", "1", "5");
    ASSERT_EQ(ESTADISTICAPRO(), 0);
    EXPECT_EQ(month(2026, 1), (std::map<std::string, std::string>{{"CANVENTA", "2"}, {"MONTOVENTA", "70.5"}}));
    // The first line of a month makes its record even when it feeds no pair.
    line("FACxESP", 1, 0, jan27, "3", "1");
    ASSERT_EQ(ESTADISTICAPRO(), 0);
    EXPECT_EQ(month(2027, 1),
              (std::map<std::string, std::string>{{"CANINVINICIAL", "15.5"}, {"MONTOINVINICIAL", "62"}}));
    // Neither a product nor a service: nothing at all.
    line("FAC", 1, 2, rt::date(2, 1, 2027), "3", "1");
    ASSERT_EQ(ESTADISTICAPRO(), 0);
    EXPECT_EQ(months(), 2);
}

TEST_F(Statistics, DocumentTotalsGoToThePartyAndItsKind) {
    auto document = [](std::int32_t date, int tipreg, const char* party, const char* contado, const char* costo) {
        CPD.FECEMIS = date;
        GLO.TIPREG = tipreg;
        GLO.CODIGO = party;
        GLO.TOTCONTADO = dec(contado);
        GLO.TOTCREDITO = dec("1");
        GLO.TOTIMPUESTO = dec("2");
        GLO.TOTPAGADO = dec("3");
        GLO.TOTDESCUENTOS = dec("4");
        GLO.TOTDEVOLUCION = dec("5");
        GLO.TOTCOSTO = dec(costo);
        GLO.TOTCOSTODEV = dec("6");
        ASSERT_EQ(ESTADISTICAPROCLI(), 0);
    };
    const std::int32_t may = rt::date(5, 3, 2026);
    document(may, 1, "C1", "100.10", "50");
    document(may + 2, 1, "C1", "0.90", "7.25");
    document(may, 1, "C2", "10", "1");
    document(may, 0, "C1", "40", "0");  // a supplier of the same code: a party of its own
    document(rt::date(6, 1, 2026), 1, "C1", "5", "5");

    auto party = [](int m, int tipreg, const char* code) {
        data::RecordFile& f = HISPROCLI.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        HPC.ANIOH = 2026;
        HPC.MESH = m;
        HPC.TIPREG = tipreg;
        HPC.CODIGO = code;
        std::string got = f.get(HPC.KEYHPC01) == 0
                              ? HPC.CONTADO.get().toString() + " " + HPC.CREDITO.get().toString() + " " +
                                    HPC.COSTOSMERCANCIA.get().toString() + " " + HPC.COSTOSMERCANCIADEV.get().toString()
                              : "missing";
        f.close();
        return got;
    };
    auto kind = [](int m, int tipreg) {
        data::RecordFile& f = HISRESUMEN.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        HRE.ANIOH = 2026;
        HRE.MESH = m;
        HRE.TIPREG = tipreg;
        std::string got = f.get(HRE.KEYRHPC01) == 0
                              ? HRE.CONTADO.get().toString() + " " + HRE.IMPUESTO.get().toString() + " " +
                                    HRE.COSTOSMERCANCIA.get().toString()
                              : "missing";
        f.close();
        return got;
    };
    EXPECT_EQ(party(5, 1, "C1"), "101 2 57.25 12");
    EXPECT_EQ(party(5, 1, "C2"), "10 1 1 6");
    EXPECT_EQ(party(5, 0, "C1"), "40 1 0 6");
    EXPECT_EQ(party(6, 1, "C1"), "5 1 5 6");
    EXPECT_EQ(kind(5, 1), "111 6 58.25");
    EXPECT_EQ(kind(5, 0), "40 2 0");
    EXPECT_EQ(kind(6, 1), "5 2 5");
}

}  // namespace
}  // namespace clinora::core
