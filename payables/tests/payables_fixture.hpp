/*
 * Sets up and clears away the state the payables tests run on, and gives them ways to write and
 * read records without going through a window. SetUp fixes the clock, fills the shared globals and
 * stores the supplier, bank and user; TearDown clears the clock and resets globals. The helpers
 * work on the same global record buffers as the code under test, so a call to one may replace what
 * a test had left in CPD, PRO, PAR, SEC or CPV. Those that change a stored record read it by key
 * first and then write it back, which keeps its other fields.
 */
#pragma once
// A station with one supplier, a bank and the company's parameters, the
// supplier's documents written straight into the document file as the
// purchases would leave them, and helpers to read back what was stored.
#include <functional>
#include <memory>

#include <string>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempvencidos.hpp"
#include "core/tests/banks_forms_fixture.hpp"
#include "payables/globals.hpp"
#include "payables/saving/saving.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/testing/refusal.hpp"

namespace clinora::rt {
// gtest finds PrintTo through the namespace of its argument, which is why it stands in
// clinora::rt. A failed comparison then shows the number as text.
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toString(); }
}  // namespace clinora::rt

namespace clinora::payables::testing {

using namespace core;
using namespace core::testing;

// Amounts are given as text so that one like 55.60 is not first rounded to a binary double.
inline Decimal amount(const char* text) { return Decimal::parse(text); }

// The station's supplier, whose account the postings write.
inline const Party kSupplier{0, "P001"};

// A payment's save as the payment window takes it: the result kept in `out`,
// its failure's box shown, its code answered.
inline int asTheWindow(const core::Saved<PaymentWritten>& result, core::Saved<PaymentWritten>& out) {
    // Kept before the failure is shown, so the test can look at the whole result whether the save
    // went through or not.
    out = result;
    core::showFailure(result.saved);
    return result.saved.code;
}

// Any other save as its window takes it: its failure's box shown, its code
// answered.
inline int asTheWindow(const core::SaveResult& saved) {
    core::showFailure(saved);
    return saved.code;
}

// One stored document as the tests look at it.
struct Doc {
    // The values are copies taken out of the record buffer, so they outlast the next read. A Doc
    // with an empty control is what doc() answers when it finds nothing.
    std::string control, controldoc, kind, numref, numdoc, descrip1, descrip2, cheque, bank, nrocomret, purchaseControl;
    Decimal montotot, montosal, montobru, montopag, montoche, montoefe;
    int marca = 0, contador = 0, actbanco = 0, affects = 0;
    Long fecvenc = 0;
};

// Base of the payables tests that need stored records. A derived SetUp calls this one first and
// then changes what it needs, since the values set here would otherwise overwrite its own.
class PayablesStation : public BankStation {
protected:
    void SetUp() override {
        BankStation::SetUp();
        ASSERT_EQ(seedParameters(), 0);
        // Clock and process date are the same fixed day, so results that depend on today do not
        // change with the day the tests run.
        rt::setTestClock(rt::date(3, 10, 2026), rt::time(9, 0));
        DCT.FECHAPROCESO = rt::date(3, 10, 2026);
        DCT.CONESPECIAL = 1;
        GLO.IDIMPUESTO = "IVA";
        GLO.TIPREG = 0;
        GLO.CODIGO = "P001";
        GLO.CODUSER = "ANA";
        store(PROCLIML, [] {
            PRO.TIPREG = 0;
            PRO.CODIGO = "P001";
            PRO.NOMBRE = "Distribuidora Norte";
            PRO.TIPOCLI = "Ordinario";
            PRO.RIF = "J-1234";
            // Invoices of this supplier have 75 % of their tax withheld; a test that wants none
            // stores 0 over it.
            PRO.PORRETIMP = rt::Value(amount("75"));
            PRO.CALCIMPUESTO = 1;
        });
        store(BANCOS, [] {
            BAN.CODIGO = "B01";
            BAN.NOMBRE = "Banco Uno";
            BAN.CUENTACON = "1.1.01";
            // Book and available balance start equal, so a movement that touches only one of them
            // shows as a difference.
            BAN.SALACTLIB = rt::Value(amount("5000"));
            BAN.SALDISPO = rt::Value(amount("5000"));
        });
        store(SECUSUML, [] {
            SEC.CODUSER = "ANA";
            SEC.DESCRIP = "Ana";
            SEC.ACCBAN = 1;
        });
    }
    // The globals outlive the fixture object, so what is left in them would reach the next test.
    // The base's part comes last, in the reverse order of SetUp.
    void TearDown() override {
        rt::clearTestClock();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        GLO.CONTROLCH = "";
        GLO.CONCEPTOCH = "";
        GLO.CODUSER = "";
        DCT.CONESPECIAL = 0;
        PGLO = PayablesGlobals{};
        BankStation::TearDown();
    }

    // Invoice `control` (F-9 unless told) of 20.00 at 16 % and 30.00 at 8 %:
    // 55.60 open, with taxes 2 and 3 and an untaxed part when given.
    static void storeTwoRateInvoice(const std::string& control = "INV2", const char* tax2 = "0", const char* tax3 = "0",
                                    const char* untaxed = "0") {
        store(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = control;
            CPD.TIPREG = 0;
            CPD.CODIGO = "P001";
            CPD.TIPTRAN = "FAC";
            // Only the default control gets the number F-9; any other is its own reference too, so
            // several such invoices can be told apart.
            CPD.NUMREF = control == "INV2" ? std::string("F-9") : control;
            CPD.FECEMIS = rt::date(3, 1, 2026);
            // The 50 is the two taxed bases together, 20 + 30; the untaxed part adds to the
            // subtotal but to neither base.
            CPD.MONTOSUB = CPD.MONTOBRU = rt::Value(amount("50") + amount(untaxed));
            CPD.PORIMP = rt::Value(amount("16")), CPD.BASEIMPONIBLEIVA = rt::Value(amount("20"));
            CPD.MONTOIMP = rt::Value(amount("3.20"));
            CPD.PORIMPR = rt::Value(amount("8")), CPD.BASEIMPONIBLER = rt::Value(amount("30"));
            CPD.MONTOIMPR = rt::Value(amount("2.40"));
            // The rate is written only along with an amount, so an invoice without this tax has no
            // rate for it either.
            if (!amount(tax2).isZero()) CPD.PORIMP2 = rt::Value(amount("2")), CPD.MONTOIMP2 = rt::Value(amount(tax2));
            if (!amount(tax3).isZero()) CPD.PORIMP3 = rt::Value(amount("1")), CPD.MONTOIMP3 = rt::Value(amount(tax3));
            // 50 + 3.20 + 2.40 = 55.60. With taxes of 1 and 0.50 and an untaxed 10 the total is
            // 67.10, and all of it is open.
            const Decimal total = amount("55.60") + amount(tax2) + amount(tax3) + amount(untaxed);
            CPD.MONTOTOT = CPD.MONTOSAL = rt::Value(total);
        });
    }

    // An open invoice (or other kind) of the supplier, as the purchases store it.
    std::string storeDocument(const char* kind, const char* number, const char* total, const char* balance,
                              Long issued = rt::date(3, 1, 2026), Long due = rt::date(3, 31, 2026)) {
        // FAC and S1 give CFACS1. The control is built from kind and number alone, so a test must
        // not repeat the pair; it is returned for later reads by key.
        const std::string control = std::string("C") + kind + number;
        store(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = control;
            CPD.TIPREG = 0;
            CPD.CODIGO = "P001";
            CPD.TIPTRAN = kind;
            CPD.NUMREF = number;
            CPD.NOMBRE = "Distribuidora Norte";
            CPD.FECEMIS = issued;
            CPD.FECVENC = due;
            CPD.MONTOTOT = rt::Value(amount(total));
            CPD.MONTOSUB = rt::Value(amount(total));
            CPD.MONTOBRU = rt::Value(amount(total));
            // Only the balance is separate from the total: "0" makes a settled document, and a
            // smaller balance a partly paid one.
            CPD.MONTOSAL = rt::Value(amount(balance));
            CPD.CONTADOR = 1;
            CPD.TOTCONTADOR = 1;
        });
        return control;
    }

    // The payment scheduler's work list: an invoice of 300 of P001 and one of P002.
    static void scheduleRows() {
        // A failed ASSERT here leaves this helper only, and the test that called it goes on. The
        // file stays open across both rows and is closed after them.
        ASSERT_EQ(TEMPVENCIDOS.file().openOrCreate(), 0);
        for (const char* code : {"P001", "P002"})
            store(TEMPVENCIDOS, [code] {
                CPV.CONTROL = std::string("C") + code;
                CPV.TIPREG = 0;
                CPV.CODIGO = code;
                CPV.TIPTRAN = "FAC";
                CPV.NUMREF = "A1";
                CPV.MONTOSAL = rt::Value(amount("300"));
            });
        TEMPVENCIDOS.file().close();
    }

    void setSupplier(const char* debit, const char* credit, const char* advances = "0",
                     const char* incomeTaxRate = nullptr) {
        PROCLIML.file().openOrCreate();
        PRO.TIPREG = 0;
        PRO.CODIGO = "P001";
        // The read by type and code comes before the changes: it fills the buffer with the stored
        // supplier, and put() rewrites that record.
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.MONTODEB = rt::Value(amount(debit));
        PRO.MONTOCRE = rt::Value(amount(credit));
        PRO.ANTICIPOS = rt::Value(amount(advances));
        // Without a rate the stored one stays; "0" is different, as it writes a zero.
        if (incomeTaxRate != nullptr) PRO.PORRET = rt::Value(amount(incomeTaxRate));
        ASSERT_EQ(PROCLIML.file().put(), 0);
        PROCLIML.file().close();
    }

    // Every stored document, in the order they were written.
    std::vector<Doc> docs() {
        std::vector<Doc> v;
        data::RecordFile& f = CPDOCUML.file();
        // A file the caller already had open is left open; one opened here is closed again. The
        // walk goes over the caller's buffer and position in either case.
        const bool opened = !f.isOpen();
        if (opened) f.openOrCreate();
        CPDOCUML.buffer().clear();
        // The walk goes by KEYCPD01 and ends at the first next() that does not answer 0.
        for (f.setKey(CPD.KEYCPD01); f.next() == 0;) {
            Doc d;
            d.control = CPD.CONTROL.get();
            d.controldoc = CPD.CONTROLDOC.get();
            d.kind = CPD.TIPTRAN.get();
            d.numref = CPD.NUMREF.get();
            d.numdoc = CPD.NUMDOC.get();
            d.descrip1 = CPD.DESCRIP1.get();
            d.descrip2 = CPD.DESCRIP2.get();
            d.cheque = CPD.NUMCHE.get();
            d.bank = CPD.CODBANCO.get();
            d.nrocomret = CPD.NROCOMRET.get();
            d.purchaseControl = CPD.NROCONTROLCOMPRA.get();
            d.montotot = CPD.MONTOTOT.get();
            d.montosal = CPD.MONTOSAL.get();
            d.montobru = CPD.MONTOBRU.get();
            d.montopag = CPD.MONTOPAG.get();
            d.montoche = CPD.MONTOCHE.get();
            d.montoefe = CPD.MONTOEFE.get();
            d.marca = CPD.MARCA.get();
            d.affects = CPD.AFECTALIBRO.get();
            d.contador = CPD.CONTADOR.get();
            d.actbanco = CPD.ACTBANCO.get();
            d.fecvenc = CPD.FECVENC.get();
            v.push_back(d);
        }
        if (opened) f.close();
        return v;
    }
    std::vector<Doc> docsOf(const std::string& kind) {
        std::vector<Doc> v;
        // The kind must match whole, so FAC does not bring PAGxFAC. The file is walked anew on
        // each call, so documents stored since the last one are seen.
        for (auto& d : docs())
            if (d.kind == kind) v.push_back(d);
        return v;
    }
    Doc doc(const std::string& control) {
        for (auto& d : docs())
            if (d.control == control) return d;
        return {};
    }

    // The user ANA's rights to the two other withholding concepts.
    static void otherWithholdingRights(int other1, int other2) {
        data::RecordFile& f = SECUSUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        SEC.CODUSER = "ANA";
        // Reads ANA's record first, so that her bank access and description survive the put().
        ASSERT_EQ(f.get(SEC.KEYSEC01), 0);
        SEC.ACTIVARCOMORT1 = other1;
        SEC.ACTIVARCOMORT2 = other2;
        ASSERT_EQ(f.put(), 0);
        f.close();
    }

    // The supplier as stored.
    void readSupplier() {
        PROCLIML.file().openOrCreate();
        PRO.TIPREG = 0;
        PRO.CODIGO = "P001";
        // The supplier is left in PRO, where the test looks at its fields after the call.
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PROCLIML.file().close();
    }
    long counter(const char* field) {
        PARAMEML.file().openOrCreate();
        PAR.CONTROL = 1;
        PARAMEML.file().get(PAR.KEYPAR01);
        // The field is given without its prefix, which is added here, and is looked up by name at
        // run time.
        const long v = long(PARAMEML.buffer().value(std::string("PAR:") + field).toLong());
        PARAMEML.file().close();
        return v;
    }
    void setCounter(const char* field, long value) {
        data::RecordFile& f = PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        ASSERT_EQ(f.get(PAR.KEYPAR01), 0);
        // requireField turns the name into the field to set; the parameters' other fields go back
        // as they were read.
        f.buffer().setInteger(f.buffer().requireField(std::string("PAR:") + field), value);
        ASSERT_EQ(f.put(), 0);
        f.close();
    }

    // From now on `file` refuses `operations` (data::fileop) while `when`
    // holds, as a full disk or a damaged page would.
    void refuse(data::RecordFile& file, std::initializer_list<int> operations, std::function<bool()> when = {}) {
        // Only one refusal is kept: a second call replaces the first. Operations on several kinds
        // of call go in one list.
        refusal = std::make_unique<ui::test::Refusal>(file, operations, std::move(when));
    }
    // Reset it to let the file work again within a test. Otherwise it lasts as long as the fixture
    // object, which gtest destroys after TearDown.
    std::unique_ptr<ui::test::Refusal> refusal;
};

}  // namespace clinora::payables::testing
