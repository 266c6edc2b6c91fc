// The posting of charges, discharges and transfers: numbers, stock per
// warehouse, serials, line and header fields, and the refusals and failures
// that must leave nothing behind.
#include <gtest/gtest.h>

#include "stock/module.hpp"
#include "stock/tests/movements_fixture.hpp"

namespace clinora::stock {
namespace {

using namespace testing;

// Tests that run a posting end to end: pending lines and serials are put in the files under a
// control, a request goes through saveMovement, and the files are read back. header() and line()
// load the stored record into the shared CPD and DET buffers, so the expectations after them read
// what was written. A later fetch on the same file replaces that record, which is why each fetch
// comes right before its checks.
class Posting : public MovementStation {
protected:
    // The header the document window keys into its request.
    void keyedHeader(SavingRequest& r) {
        // Cleared first, so that a field not keyed here, such as DESCRIP2, reaches the posting
        // empty.
        r.header.clear();
        r.header.NOMBRE = "Luis Mora";
        r.header.DESCRIP1 = "Reposición";
        r.header.CENTROCOSTO = "Farmacia";
        r.header.FECEMIS = today_;
    }
    // Returns the saved code, 0 for a stored movement; `out` also receives the number, title and
    // failure text.
    int post(Movement kind, const std::string& control, const std::string& warehouse, bool withTax = false,
             core::Saved<MovementWritten>* out = nullptr) {
        SavingRequest r;
        keyedHeader(r);
        r.kind = kind;
        r.control = control;
        r.warehouse = warehouse;
        // Both transfer warehouses are filled in whatever the kind. A charge must not pick them
        // up: its stored CODALENT is expected empty although `from` is "01".
        r.from = "01";
        r.to = "03";
        r.withTax = withTax;
        const core::Saved<MovementWritten> result = saveMovement(r);
        if (out) *out = result;
        return result.saved.code;
    }
    static bool header(const std::string& control) {
        return fetch(CPDOCUML, CPD.KEYCPD01, [&] { CPD.CONTROL = control; });
    }
    // The key is the control plus the stamp, so "L1" and "L2" tell apart two lines of one
    // document.
    static bool line(const std::string& control, const std::string& stamp) {
        return fetch(DETMOVML, DET.KEYDET01, [&] {
            DET.CONTROL = control;
            DET.FECHORA = stamp;
        });
    }
};

TEST_F(Posting, AChargeIsNumberedStockedAndItsSerialsEnterTheWarehouse) {
    // The last argument is the amount of the whole line, not a unit price: 200 and 50 add up to
    // the 250 expected in the header.
    pendingLine("C1", "L1", "A1", "4", "200");
    pendingLine("C1", "L2", "S1", "2", "50");
    pendingSerial("C1", "L2", "S1", "M-101");
    pendingSerial("C1", "L2", "S1", "M-102");
    core::Saved<MovementWritten> r;
    ASSERT_EQ(post(Movement::Charge, "C1", "02", false, &r), 0) << r.saved.failure;
    // The movement takes the counter's present value, 41, and leaves 42 for the next one.
    EXPECT_EQ(r.number, 41);
    EXPECT_EQ(parameter(0), 42);
    // 3 in warehouse 02 plus the 4 charged; the 10 in warehouse 01 must not move.
    EXPECT_EQ(stock("A1", "02"), dec("7"));
    EXPECT_EQ(stock("A1", "01"), dec("10"));
    EXPECT_EQ(stock("S1", "02"), dec("2"));
    EXPECT_TRUE(serialIn("02", "S1", "M-101"));
    EXPECT_TRUE(serialIn("02", "S1", "M-102"));
    // The two serials leave the pending file and become movements of the document, so none is left
    // waiting.
    EXPECT_EQ(serialMoves("C1"), 2);
    EXPECT_EQ(pendingSerials("C1"), 0);

    ASSERT_TRUE(header("C1"));
    EXPECT_EQ(CPD.NUMREF.get(), "000041");
    EXPECT_EQ(CPD.TIPTRAN.get(), "CAR");
    EXPECT_EQ(CPD.CODIGO.get(), "..........");
    EXPECT_EQ(CPD.CODALREC.get(), "02");
    EXPECT_EQ(CPD.CODALENT.get(), "");
    EXPECT_EQ(CPD.FECEMISS.get(), "20260315");
    EXPECT_EQ(CPD.NOMBRE.get(), "Luis Mora");
    EXPECT_EQ(CPD.MONTOBRU.get(), dec("250"));
    EXPECT_EQ(CPD.MONTOSUB.get(), dec("250"));
    EXPECT_EQ(CPD.MONTOTOT.get(), dec("250"));
    EXPECT_TRUE(CPD.MONTOIMP.get().isZero());
    EXPECT_EQ(CPD.CODUSER.get(), "ANA");

    ASSERT_TRUE(line("C1", "L1"));
    EXPECT_EQ(DET.TIPTRAN.get(), "CAR");
    EXPECT_EQ(DET.CODALREC.get(), "02");
    EXPECT_EQ(DET.FECEMIS.get(), today_);
    EXPECT_EQ(DET.CENTROCOSTO.get(), "Farmacia");
    EXPECT_TRUE(DET.IMPPOR.get().isZero());
    // The average cost does not follow the line's amount, which would give 200 / 4 = 50.
    EXPECT_EQ(DET.COSTOPRO.get(), dec("5"));
}

// Another window reading a document into the CPD: buffer between the
// hand-over and the posting leaves the stored movement this one's.
TEST_F(Posting, TheHeaderPostedIsTheRequestsWhateverTheBufferHolds) {
    pendingLine("C1", "L1", "A1", "1", "10");
    SavingRequest r;
    keyedHeader(r);
    r.header.DIASVEN = 3;
    r.header.FECVENC = today_ + 3;
    r.kind = Movement::Charge;
    r.control = "C1";
    r.warehouse = "02";
    // The buffer is spoilt after the request is filled and before the posting. The values differ
    // from the request's, so one read from the buffer would show up below.
    CPDOCUML.file().buffer().clear();
    CPD.NOMBRE = "Otro Cliente";
    CPD.DESCRIP1 = "Ajena 1";
    CPD.DESCRIP2 = "Ajena 2";
    CPD.CENTROCOSTO = "Caja";
    CPD.FECEMIS = today_ - 10;
    CPD.DIASVEN = 30;
    CPD.FECVENC = today_ + 20;
    const core::Saved<MovementWritten> result = saveMovement(r);
    ASSERT_TRUE(result.saved.stored) << result.saved.failure;

    // Reads the stored header over the foreign values; without this the checks would look at the
    // buffer just filled.
    ASSERT_TRUE(header("C1"));
    EXPECT_EQ(CPD.NOMBRE.get(), "Luis Mora");
    EXPECT_EQ(CPD.DESCRIP1.get(), "Reposición");
    // The request leaves this field empty, and empty must be stored: copying only the filled
    // fields would let "Ajena 2" through.
    EXPECT_EQ(CPD.DESCRIP2.get(), "");
    EXPECT_EQ(CPD.CENTROCOSTO.get(), "Farmacia");
    EXPECT_EQ(CPD.FECEMIS, today_);
    EXPECT_EQ(CPD.DIASVEN, 3);
    EXPECT_EQ(CPD.FECVENC, today_ + 3);
    ASSERT_TRUE(line("C1", "L1"));
    EXPECT_EQ(DET.CENTROCOSTO.get(), "Farmacia");
    EXPECT_EQ(DET.FECEMIS, today_);
}

TEST_F(Posting, ADischargeWithTaxTotalsItsLinesAndRemovesItsSerials) {
    pendingLine("D1", "L1", "A1", "2", "100");
    // An amount of 0 adds nothing to the totals, so the header's 100, 12 and 112 are those of the
    // first line alone.
    pendingLine("D1", "L2", "S1", "1", "0");
    pendingSerial("D1", "L2", "S1", "M-002");
    core::Saved<MovementWritten> r;
    ASSERT_EQ(post(Movement::Discharge, "D1", "01", true, &r), 0) << r.saved.failure;
    // Discharges are numbered from a counter of their own, here at 7.
    EXPECT_EQ(r.number, 7);
    EXPECT_EQ(stock("A1", "01"), dec("8"));
    EXPECT_EQ(stock("S1", "01"), dec("1"));
    // Only the serial named on the line leaves the warehouse; M-001, of the same product, stays.
    EXPECT_FALSE(serialIn("01", "S1", "M-002"));
    EXPECT_TRUE(serialIn("01", "S1", "M-001"));
    ASSERT_TRUE(line("D1", "L1"));
    // 12 on an amount of 100, giving a line total of 112.
    EXPECT_EQ(DET.MONTOIMP.get(), dec("12"));
    EXPECT_EQ(DET.TOTAL.get(), dec("112"));
    EXPECT_EQ(DET.CODALENT.get(), "01");
    ASSERT_TRUE(header("D1"));
    EXPECT_EQ(CPD.TIPTRAN.get(), "DES");
    EXPECT_EQ(CPD.MONTOBRU.get(), dec("100"));
    EXPECT_EQ(CPD.MONTOIMP.get(), dec("12"));
    EXPECT_EQ(CPD.MONTOTOT.get(), dec("112"));
}

TEST_F(Posting, ATransferMovesStockAndSerialsBetweenTheTwoWarehouses) {
    pendingLine("T1", "L1", "A1", "2");
    pendingLine("T1", "L2", "S1", "2");
    pendingSerial("T1", "L2", "S1", "M-001");
    pendingSerial("T1", "L2", "S1", "M-002");
    core::Saved<MovementWritten> r;
    // A transfer has no single warehouse; it goes from 01 to 03, as post() fills them in.
    ASSERT_EQ(post(Movement::Transfer, "T1", ""), 0) << r.saved.failure;
    EXPECT_EQ(parameter(2), 126);
    EXPECT_EQ(stock("A1", "01"), dec("8"));
    EXPECT_EQ(stock("A1", "03"), dec("2"));
    EXPECT_EQ(stock("S1", "03"), dec("2"));
    EXPECT_FALSE(serialIn("01", "S1", "M-001"));
    EXPECT_TRUE(serialIn("03", "S1", "M-001"));
    EXPECT_TRUE(serialIn("03", "S1", "M-002"));
    // One movement for each serial transferred, not one for leaving and another for entering.
    EXPECT_EQ(serialMoves("T1"), 2);
    EXPECT_EQ(pendingSerials("T1"), 0);
    ASSERT_TRUE(header("T1"));
    EXPECT_EQ(CPD.NUMREF.get(), "000125");
    EXPECT_EQ(CPD.CODALENT.get(), "01");
    EXPECT_EQ(CPD.CODALREC.get(), "03");
    ASSERT_TRUE(line("T1", "L1"));
    EXPECT_EQ(DET.TIPTRAN.get(), "TRA");
}

TEST_F(Posting, SerialsOfAProductGoWithItsFirstLineAndKeepTheirOwnStamp) {
    pendingLine("C2", "L1", "S1", "1");
    pendingLine("C2", "L2", "S1", "1");
    pendingSerial("C2", "L1", "S1", "M-201");
    pendingSerial("C2", "L2", "S1", "M-202");
    ASSERT_EQ(post(Movement::Charge, "C2", "01"), 0);
    // The 2 already there plus 1 from each line.
    EXPECT_EQ(stock("S1", "01"), dec("4"));
    EXPECT_EQ(serialMoves("C2"), 2);
    // The key is filled without the stamp, so the stamp checked next comes from the stored record:
    // M-202 was pending under L2 and must not take L1's.
    ASSERT_TRUE(fetch(DETSERIALES, DES.KEYDES03, [] {
        DES.CONTROL = "C2";
        DES.CODPRO = "S1";
        DES.SERIAL = "M-202";
    }));
    EXPECT_TRUE(rt::equalText(DES.FECHORA.get(), "L2"));
    EXPECT_EQ(DES.NUMREF.get(), "000041");
}

// Each refusal leaves the counter, the stock, the serials and the pending
// document as they were.
TEST_F(Posting, RefusalsAndFailuresLeaveNothingBehind) {
    struct Case {
        const char* name;
        Movement kind;
        const char* warehouse;
        const char* product;
        const char* quantity;
        const char* serial;
        const char* refusal;  // "" for a failed write
    };
    // The first line of each document takes 1 A1 before the second is checked. That is why the
    // first case reports 2 in stock: 3 less 1, against the 5 asked. The last case has nothing to
    // refuse and fails through the probe.
    const Case cases[] = {
        {"discharge above stock", Movement::Discharge, "02", "A1", "5", nullptr,
         "Cantidad a descargar es mayor a las existencias.|La existencia actuale es 2 UND|Para el almacen: 02"},
        {"serial not in the warehouse", Movement::Discharge, "01", "S1", "1", "M-999",
         "No existe el serial indicado en el inventario.|Serial M-999, producto S1, almacen 01."},
        {"charged serial already there", Movement::Charge, "01", "S1", "1", "M-001",
         "Serial ya existe en la base de datos.|Serial M-001, producto S1, almacen 01."},
        {"transfer above stock", Movement::Transfer, "", "S1", "3", nullptr,
         "Cantidad a trasladar es mayor a las existencias del almacen 01.|La existencia actuale es 2 UND"},
        {"failure after the first line", Movement::Charge, "01", "A1", "1", nullptr, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused document stays pending, so each case needs a control of its own: X1, X2 and so
        // on.
        const std::string control = "X" + std::to_string(++n);
        // Stamps are unique with the product across documents.
        const std::string first = control + "L0", second = control + "L1";
        // Because this line passes, the checks below also prove that work already done for it is
        // undone.
        pendingLine(control, first, "A1", "1");  // a line that would pass
        pendingLine(control, second, c.product, c.quantity);
        if (c.serial) pendingSerial(control, second, c.product, c.serial);
        // The probe gets the line's number, counted from 1; a result other than 0 makes the
        // posting fail there.
        if (!*c.refusal) setSavingProbe([](int line) { return line == 2 ? data::ERR_DUPLICATE : 0; });
        core::Saved<MovementWritten> r;
        EXPECT_NE(post(c.kind, control, c.warehouse, false, &r), 0);
        // Removed before the checks, so that it cannot act on the next case.
        setSavingProbe({});
        // A refusal's text is compared whole, a failed write's only by its beginning, since the
        // error that follows varies.
        if (*c.refusal)
            EXPECT_EQ(r.saved.failure, c.refusal);
        else
            EXPECT_EQ(r.saved.failure.rfind("Error actualizando movimiento cardes. Error: ", 0), 0u) << r.saved.failure;
        EXPECT_EQ(r.saved.title, *c.refusal ? "Mensaje de Advertencia" : "");
        EXPECT_EQ(headers(), 0);
        // The three counters are checked whatever the kind, so a number taken and not given back
        // would be seen.
        EXPECT_EQ(parameter(0), 41);
        EXPECT_EQ(parameter(1), 7);
        EXPECT_EQ(parameter(2), 125);
        EXPECT_EQ(stock("A1", "01"), dec("10"));
        EXPECT_EQ(stock("A1", "02"), dec("3"));
        EXPECT_EQ(stock("S1", "01"), dec("2"));
        EXPECT_TRUE(serialIn("01", "S1", "M-001"));
        EXPECT_EQ(count(SERIALES), 2);
        EXPECT_EQ(serialMoves(control), 0);
        ASSERT_TRUE(line(control, first));
        EXPECT_EQ(DET.TIPTRAN.get(), "");  // still pending
        EXPECT_EQ(pendingSerials(control), c.serial ? 1 : 0);
    }
}

// Either line alone fits the 3 in stock. Together they do not: the first leaves 1, which the
// message reports, and the second asks for 2. The stock then reads 3 again.
TEST_F(Posting, TwoLinesTogetherAboveTheStockAreRefusedAtPosting) {
    pendingLine("D3", "L1", "A1", "2");
    pendingLine("D3", "L2", "A1", "2");
    core::Saved<MovementWritten> r;
    EXPECT_EQ(post(Movement::Discharge, "D3", "02", false, &r), kRefused);
    EXPECT_EQ(r.saved.failure,
              "Cantidad a descargar es mayor a las existencias.|La existencia actuale es 1 UND|Para el almacen: 02");
    EXPECT_EQ(stock("A1", "02"), dec("3"));
}

// The progress window names each line's product while the posting's one
// transaction runs, and closes when it ends.
TEST_F(Posting, TheProgressWindowFollowsTheLinesWhileThePostingRuns) {
    pendingLine("C1", "L1", "A1", "4", "200");
    pendingLine("C1", "L2", "S1", "2", "50");
    pendingSerial("C1", "L2", "S1", "M-101");
    pendingSerial("C1", "L2", "S1", "M-102");
    ScriptDriver s;
    std::vector<std::string> during;
    // Called once per line, after the window's text is set; returning 0 lets the posting go on.
    setSavingProbe([&](int) {
        during.push_back(s.progressTexts().empty() ? "" : s.progressTexts().back());
        return 0;
    });
    const int rc = post(Movement::Charge, "C1", "02");
    // The probe holds references to `s` and `during`, so it is removed before the assertion, which
    // may leave the test early.
    setSavingProbe({});
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(during, (std::vector<std::string>{"Un momento por favor.....|Procesando producto: A1|",
                                                "Un momento por favor.....|Procesando producto: S1|"}));
    EXPECT_FALSE(stockmod().messageWindow().isOpen());
}

}  // namespace
}  // namespace clinora::stock
