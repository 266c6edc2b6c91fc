/*
 * Fills the record files that a printed document is read from, through buffers that are global and
 * shared by all tests. The add helpers open a file, clear its buffer, assign fields, add and
 * close, so the last record written stays in the buffer afterwards. A header must be stored by
 * addDocument before changeDocument can fetch it by its control. The ASSERT macros leave only the
 * helper they stand in: the test body goes on after a failed store.
 */
#pragma once
// A station with the shipped definitions, a customer, three products and
// stored documents written straight into CPDOCUML and DETMOVML, for the
// print formats and the windows that call them.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/globals.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/tests/framework_fixture.hpp"

namespace clinora::reports::testing {

struct DocLine {
    std::string product;
    // rate is a percentage, so 12 means 12 %; addDocument divides by 100.
    double quantity, price, rate;
};

class FormatStation : public ReportStation {
protected:
    void SetUp() override {
        ReportStation::SetUp();
        InstallDefaultDefinitions(reportsDir);
        // The station names no format of its own (another test's may be left): the shipped ones print.
#define CLINORA_NO_FORMAT_(no, key, name, width) core::DCT.name = "";
        // Expands to one assignment per format kind in the list, so a kind added there is cleared
        // here too.
        CLINORA_FORMAT_KINDS(CLINORA_NO_FORMAT_)
#undef CLINORA_NO_FORMAT_
        {
            data::RecordFile& f = core::PARAMEML.file();
            ASSERT_EQ(f.openOrCreate(), 0);
            // get looks the record up by the key field already in the buffer, so CONTROL is set
            // first. Record 1 has to exist by now; put then rewrites it with the fields not
            // assigned below kept as fetched.
            core::PAR.CONTROL = 1;
            ASSERT_EQ(f.get(core::PAR.KEYPAR01), 0);
            core::PAR.DIRECC1 = "Av. Bolívar 12";
            core::PAR.NUMTEL = "0212-5550000";
            core::PAR.IDFISCAL = "RIF";
            core::PAR.NUMFISCAL = "J-30123456-7";
            core::PAR.CIUDAD = "Caracas";
            ASSERT_EQ(f.put(), 0);
            f.close();
        }
        addParty(1, "C001", "Ana Muñoz", "V-123");
        // The last two arguments are the exempt and serial flags: P002 uses serials, P003 is
        // exempt. The names must match those in productName.
        addProduct("P001", "Gasas estériles", 0, 0);
        addProduct("P002", "Termómetro digital", 0, 1);
        addProduct("P003", "Consulta general", 1, 0);
    }

    void addProduct(const std::string& code, const std::string& name, int exempt, int serials) {
        data::RecordFile& f = core::INVENTML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        // Without the clear, fields not assigned below would carry over from the record before.
        core::INVENTML.buffer().clear();
        auto& INV = core::INV;
        INV.CODPRO = code;
        INV.DESCRIP1 = name;
        INV.EXENTO = exempt;
        INV.USASERIAL = serials;
        ASSERT_EQ(f.add(), 0);
        f.close();
    }

    // A customer document with its lines; the totals are the lines'.
    void addDocument(const std::string& control, const std::string& type, const std::string& number,
                     const std::vector<DocLine>& lines, double balance = 0, std::int32_t date = 80000, int tipreg = 1) {
        rt::Decimal net, tax;
        {
            data::RecordFile& f = core::DETMOVML.file();
            ASSERT_EQ(f.openOrCreate(), 0);
            int n = 0;
            for (const DocLine& l : lines) {
                core::DETMOVML.buffer().clear();
                auto& DET = core::DET;
                DET.CONTROL = control;
                // Counting from 10 keeps the suffix at two digits for up to 90 lines, so text
                // order is line order: 0000000001-10, then 0000000001-11.
                DET.FECHORA = control + "-" + std::to_string(10 + n++);
                DET.CODPRO = l.product;
                DET.TIPTRAN = type;
                DET.TIPREG = tipreg;
                DET.CODIGO = "C001";
                DET.DESCRIP1 = productName(l.product);
                DET.CANTIDAD = rt::Value(rt::Decimal::fromDouble(l.quantity, 3));
                DET.PRECOSUNI = rt::Value(rt::Decimal::fromDouble(l.price, 2));
                const rt::Decimal total = rt::Decimal::fromDouble(l.quantity * l.price, 2);
                // Taken from the unrounded product, not from total, and rounded once.
                const rt::Decimal vat = rt::Decimal::fromDouble(l.quantity * l.price * l.rate / 100, 2);
                DET.TOTAL = rt::Value(total);
                DET.IMPPOR = rt::Value(rt::Decimal::fromDouble(l.rate, 2));
                DET.MONTOIMP = rt::Value(vat);
                DET.FECEMIS = date;
                // The header sums amounts already rounded per line, so it agrees with the printed
                // lines. 2 x 10 and 1 x 80 at 12 % plus 1 x 20 at 0 % give net 120.00, tax 2.40 +
                // 9.60 = 12.00 and total 132.00. With no lines nothing is added, and the caller
                // sets the amounts through changeDocument.
                net += total;
                tax += vat;
                ASSERT_EQ(f.add(), 0);
            }
            f.close();
        }
        data::RecordFile& f = core::CPDOCUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        core::CPDOCUML.buffer().clear();
        auto& CPD = core::CPD;
        CPD.CONTROL = control;
        CPD.TIPREG = tipreg;
        CPD.CODIGO = "C001";
        CPD.NOMBRE = "Ana Muñoz";
        CPD.RIF = "V-123";
        CPD.TIPTRAN = type;
        CPD.NUMREF = number;
        CPD.FECEMIS = date;
        CPD.MONTOBRU = rt::Value(net);
        CPD.BASEIMPONIBLE = rt::Value(net);
        CPD.MONTOSUB = rt::Value(net);
        // Fixed at 12 whatever rates the lines carry; a test that prints other rates overwrites
        // it.
        CPD.PORIMP = rt::Value(rt::Decimal(12));
        CPD.MONTOIMP = rt::Value(tax);
        CPD.MONTOTOT = rt::Value(net + tax);
        CPD.MONTOSAL = rt::Value(rt::Decimal::fromDouble(balance, 2));
        ASSERT_EQ(f.add(), 0);
        f.close();
    }

    // Changes a stored header in place.
    template <typename Change>
    void changeDocument(const std::string& control, Change change) {
        data::RecordFile& f = core::CPDOCUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        core::CPD.CONTROL = control;
        ASSERT_EQ(f.get(core::CPD.KEYCPD01), 0);
        // The callback edits the live buffer, and nothing is recomputed: one that changes a tax
        // must set MONTOTOT as well.
        change(core::CPD);
        ASSERT_EQ(f.put(), 0);
        f.close();
    }

    void addSerial(const std::string& stamp, const std::string& product, const std::string& serial) {
        data::RecordFile& f = core::DETSERIALES.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        core::DETSERIALES.buffer().clear();
        core::DES.FECHORA = stamp;
        core::DES.CODPRO = product;
        core::DES.SERIAL = serial;
        ASSERT_EQ(f.add(), 0);
        f.close();
    }

    static std::string productName(const std::string& code) {
        if (code == "P001") return "Gasas estériles";
        if (code == "P002") return "Termómetro digital";
        // Any other code gets P003's name, so a new product needs its own entry here for its lines
        // to carry the right description.
        return "Consulta general";
    }

    static long workRecords() {
        data::RecordFile& f = core::TEMPCPDOCU.file();
        // -1 tells a file that cannot be opened from an empty one, which counts 0.
        if (f.openOrCreate() != 0) return -1;
        long n = 0;
        if (f.set() == 0)
            while (f.next() == 0) ++n;
        f.close();
        return n;
    }

    // The text of a PDF, through pdftotext.
    std::string pdfText(const std::string& pdf) {
        const std::string txt = pdf + ".txt";
        // -layout keeps a label and its amount on the same text line. A failed conversion gives an
        // empty string, in which no expected phrase is found.
        if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return {};
        return read(txt);
    }
};

}  // namespace clinora::reports::testing
