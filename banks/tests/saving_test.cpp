// Saving a bank movement: voucher, tax, the four balances and the movement
// stored together, and taken back by a change, a void and a deletion.
#include "banks/tests/bank_fixture.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "core/shared/notify.hpp"
#include "platform/data/file_errors.hpp"

namespace clinora::banks::testing {
namespace {

using core::banks::MovementSave;
using core::banks::MovementSaveInput;

// Runs the real saver against a fresh bank and checks what it leaves in the bank, the voucher
// counter, the movement and its accounting lines. A test fills the shared MOV buffer with prime,
// or reads a stored movement into it, and then saves; only the options and old amounts travel as
// arguments. Because later reads reuse the same buffers, stored results are read again before they
// are checked. Failures are provoked by an unknown bank, a failing inner write or refused line
// operations, and each must leave the stored data as it was. The last test covers the notice sent
// for a large cheque.
class Saving : public Bank {
protected:
    // A new movement in the MOV buffer, as the form leaves it.
    void prime(const char* kind, const char* debit, const char* credit, bool deferred) {
        // Clearing first keeps fields of a movement read earlier out of the new one. The voucher
        // number is left unset because the save assigns it.
        core::MOVBANCO.buffer().clear();
        MOV.CONTROL = "M1";
        MOV.CODIGO = "B01";
        MOV.TIPOREF = kind;
        MOV.REFEREN = "000321";
        MOV.FECHA = rt::date(3, 10, 2024);
        // A deferred movement is released a day after its own date; otherwise both dates are
        // equal, the same state a void leaves behind.
        MOV.FECHALIB = deferred ? rt::date(3, 11, 2024) : rt::date(3, 10, 2024);
        MOV.DIFERIDO = deferred ? 1 : 0;
        MOV.DEBITOS = rt::Value(amount(debit));
        MOV.CREDITOS = rt::Value(amount(credit));
    }
    // The old amount and tax matter to a change, which must take them back before applying the new
    // ones, so the defaults of zero suit a new movement. A test expecting a failure needs a
    // ScriptDriver with an answer queued before calling this, since the box appears inside the
    // call.
    int save(MovementSave op, bool tax = true, const char* oldAmount = "0", const char* oldTax = "0") {
        MovementSaveInput in;
        in.op = op;
        in.applyTax = tax;
        in.oldAmount = amount(oldAmount);
        in.oldTax = amount(oldTax);
        // As the movement forms take it: the failure's box shown after the save.
        const core::SaveResult saved = core::banks::saveBankMovement(in);
        core::showFailure(saved);
        return saved.code;
    }
};

// From an opening 5000.00, a taxed cheque of 1000 costs 1006.00. Paid at once it leaves 3994.00 in
// both balances; deferred, the book drops to 3994.00 while the available stays at 5000.00 and
// 1006.00 waits in the deferred credits. The deposit is given its 500 on the credit side on
// purpose: the save stores it as a debit, the side its kind calls for.
TEST_F(Saving, ANewMovementMovesTheBalancesOfItsKind) {
    struct Case {
        const char* kind;
        const char* debit;
        const char* credit;
        bool deferred, tax;
        const char* balances;  // book, available, deferred debits, deferred credits
        const char* stored;    // debit, credit, tax
        // Stays at 0.00 for the deferred cheque, although the movement itself already stores its
        // tax of 6.00.
        const char* taxTotal;  // BAN:MONTOIDB
    } cases[] = {
        {"CH", "0", "1000", false, true, "3994.00 3994.00 0.00 0.00", "0.00 1000.00 6.00", "6.00"},
        {"CH", "0", "1000", true, true, "3994.00 5000.00 0.00 1006.00", "0.00 1000.00 6.00", "0.00"},
        {"ND", "0", "1000", false, false, "4000.00 4000.00 0.00 0.00", "0.00 1000.00 0.00", "0.00"},
        {"DP", "0", "500", false, true, "5500.00 5500.00 0.00 0.00", "500.00 0.00 0.00", "0.00"},
        {"NC", "200", "0", true, true, "5200.00 5000.00 200.00 0.00", "200.00 0.00 0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.deferred ? " deferred" : ""));
        // The framework has already set up the fixture once and will tear it down once more at the
        // end, so tearing down before setting up keeps the calls paired and gives each case
        // untouched balances.
        TearDown();
        SetUp();
        prime(c.kind, c.debit, c.credit, c.deferred);
        ASSERT_EQ(save(MovementSave::Insert, c.tax), 0);
        EXPECT_EQ(balances(), c.balances);
        EXPECT_EQ(BAN.MONTOIDB.get().toString(2), c.taxTotal);
        ASSERT_TRUE(readMovement("M1"));
        EXPECT_EQ(
            MOV.DEBITOS.get().toString(2) + " " + MOV.CREDITOS.get().toString(2) + " " + MOV.MONTOIDB.get().toString(2),
            c.stored);
    }
}

// The counter holds the next number to give: the cheque takes the value read before the save, and
// the counter moves on by one. The bank's last cheque comes from the reference as a number, so
// "000321" becomes 321.
TEST_F(Saving, AChequeTakesItsVoucherNumberAndBecomesTheLastCheque) {
    const std::int64_t before = chequeCounter();
    prime("CH", "0", "10", false);
    ASSERT_EQ(save(MovementSave::Insert), 0);
    ASSERT_TRUE(readMovement("M1"));
    EXPECT_EQ(MOV.NROCOMPROBANTE.get(), before);
    EXPECT_EQ(chequeCounter(), before + 1);
    readBank("B01");
    EXPECT_EQ(BAN.CORRELATIVO.get(), 321);
}

// The three steps share one bank, so each expected balance builds on the one before. storeMovement
// only writes the record and moves no balance, which is why the change gives 5000 - 500 + 450 =
// 4950.00.
TEST_F(Saving, ChangesVoidsAndDeletionsTakeTheOldAmountsBack) {
    storeMovement("D1", "DP", rt::date(3, 1, 2024), "500", "0");
    ASSERT_TRUE(readMovement("D1"));
    MOV.DEBITOS = rt::Value(amount("450"));
    ASSERT_EQ(save(MovementSave::Change, true, "500"), 0);
    EXPECT_EQ(balances(), "4950.00 4950.00 0.00 0.00");

    storeMovement("V1", "DP", rt::date(3, 1, 2024), "200", "0", 1, rt::date(3, 20, 2024));
    ASSERT_TRUE(readMovement("V1"));
    // No old amount is passed, so the 200 taken back comes from the movement itself. As it was
    // deferred, the book falls to 4750.00 and the available stays; the deferred debits reach
    // -200.00 because the seeded deposit was never added to them.
    ASSERT_EQ(save(MovementSave::Void), 0);
    EXPECT_EQ(balances(), "4750.00 4950.00 -200.00 0.00");
    ASSERT_TRUE(readMovement("V1"));
    EXPECT_TRUE(MOV.DEBITOS.get().isZero());
    EXPECT_EQ(MOV.DIFERIDO, 0);
    EXPECT_EQ(MOV.FECHALIB.get(), MOV.FECHA.get());

    // Read before the deletion to show that removing a cheque neither uses up a voucher number nor
    // gives one back.
    const std::int64_t vouchers = chequeCounter();
    storeMovement("X1", "CH", rt::date(3, 1, 2024), "0", "100", 0, 0, "0.60");
    store(core::CONBANCO, [] {
        CON.CONTROL = "X1";
        CON.NUMLIN = 1;
    });
    ASSERT_TRUE(readMovement("X1"));
    ASSERT_EQ(save(MovementSave::Delete), 0);
    // Both the cheque and its tax return: 100 + 0.60 added to 4750.00 and to 4950.00. The deferred
    // debits keep the -200.00 of the void.
    EXPECT_EQ(balances(), "4850.60 5050.60 -200.00 0.00");
    EXPECT_FALSE(readMovement("X1"));
    EXPECT_FALSE(core::banks::recordExists(core::CONBANCO, CON.KEYCON01, [] {
        CON.CONTROL = "X1";
        CON.NUMLIN = 1;
    }));
    EXPECT_EQ(chequeCounter(), vouchers);
}

TEST_F(Saving, AFailedSaveKeepsNeitherTheVoucherNorTheMovement) {
    const std::int64_t before = chequeCounter();
    prime("CH", "0", "10", false);
    MOV.CODIGO = "ZZ";  // no such bank
    ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    EXPECT_NE(save(MovementSave::Insert), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // Only the start is compared, since the text after "Error : " depends on the file error.
    EXPECT_EQ(d.messages().at(0).text.rfind("Leyendo archivo de bancos. Error : ", 0), 0u);
    EXPECT_EQ(chequeCounter(), before);
    EXPECT_FALSE(readMovement("M1"));
}

// A failed write was told while the save's transaction still held the
// bank and the counter; the saver now hands its box back instead.
TEST_F(Saving, TheSaverShowsNoBoxOfItsOwnAndHandsItsFailureBack) {
    prime("CH", "0", "10", false);
    MOV.CODIGO = "ZZ";  // no such bank
    ScriptDriver d;
    core::banks::MovementSaveInput in;
    const core::SaveResult r = core::banks::saveBankMovement(in);
    // The streamed text is evaluated only when the expectation fails, so at(0) is not reached on
    // an empty list.
    EXPECT_TRUE(d.messages().empty()) << d.messages().at(0).text;
    EXPECT_FALSE(r.stored);
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.failure.rfind("Leyendo archivo de bancos. Error : ", 0), 0u) << r.failure;
    EXPECT_EQ(r.title, "");  // the error title
}

// The further writes of a save (a cash box replenished, a deposit's cash
// movements) were once silent when they failed, and their warnings were
// shown while the save's transaction was open.
TEST_F(Saving, FurtherWritesTellTheirFailureBackAndTheirNoticesOnceStored) {
    const std::int64_t before = chequeCounter();
    prime("CH", "0", "10", false);
    ScriptDriver d;
    MovementSaveInput in;
    in.within = [](core::banks::SaveWrites& writes) {
        writes.notice("Aviso de la caja.", "Mensaje de advertencia");
        return writes.fail(data::setFileError(data::ERR_TRANSACTION), "Agregando movimiento de caja.");
    };
    const core::SaveResult failed = core::banks::saveBankMovement(in);
    EXPECT_TRUE(d.messages().empty()) << d.messages().at(0).text;
    EXPECT_FALSE(failed.stored);
    EXPECT_EQ(failed.failure.rfind("Agregando movimiento de caja. Error : ", 0), 0u) << failed.failure;
    EXPECT_EQ(chequeCounter(), before);
    EXPECT_FALSE(readMovement("M1"));

    // The failed save and the read after it worked on the same buffer, so the movement is filled
    // in again before the second attempt.
    prime("CH", "0", "10", false);
    in.within = [](core::banks::SaveWrites& writes) {
        writes.notice("Aviso de la caja.", "Mensaje de advertencia");
        return 0;
    };
    d.answer(rt::BUTTON_OK);
    EXPECT_TRUE(core::banks::saveBankMovement(in).stored);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Aviso de la caja.");
    EXPECT_TRUE(readMovement("M1"));
}

// The refusal stays in force for both rounds. Each round reads the movement afresh, because a void
// changes the amounts in the buffer even when nothing is stored, and the second read proves that
// the record still holds its 100.
TEST_F(Saving, LinesThatCannotBeRemovedUndoTheWholeSave) {
    storeMovement("X1", "CH", rt::date(3, 1, 2024), "0", "100");
    store(core::CONBANCO, [] {
        CON.CONTROL = "X1";
        CON.NUMLIN = 1;
    });
    const std::string before = balances();
    refuseOnLines(data::fileop::Delete);
    for (MovementSave op : {MovementSave::Void, MovementSave::Delete}) {
        ASSERT_TRUE(readMovement("X1"));
        ScriptDriver d;
        d.answer(rt::BUTTON_OK);
        EXPECT_NE(save(op), 0);
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text.rfind("Eliminando líneas contables del movimiento. Error : ", 0), 0u);
        ASSERT_TRUE(readMovement("X1"));  // neither voided nor removed
        EXPECT_EQ(MOV.CREDITOS.get(), amount("100"));
        EXPECT_EQ(balances(), before);
        EXPECT_TRUE(core::banks::recordExists(core::CONBANCO, CON.KEYCON01, [] {
            CON.CONTROL = "X1";
            CON.NUMLIN = 1;
        }));
    }
}

TEST_F(Saving, BankLinesThatCannotBeAddedLeaveTheOldOnesAndSaySo) {
    store(core::CONBANCO, [] {
        CON.CONTROL = "M1";
        CON.NUMLIN = 1;
        CON.CUENTACON = "9.9.99";
    });
    readBank("B01");
    prime("CH", "0", "10", false);
    // Set only after the old line is stored, since storing it is itself an add.
    refuseOnLines(data::fileop::Add);
    ScriptDriver d;
    const core::Saved<core::banks::BankLines> made = core::banks::makeBankLines({true});
    EXPECT_TRUE(d.messages().empty()) << d.messages().at(0).text;  // no box while the lines are written
    EXPECT_FALSE(made.saved.stored);
    EXPECT_EQ(made.last, 0);
    d.answer(rt::BUTTON_OK);
    core::showFailure(made.saved);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text.rfind("Agregando línea contable del movimiento. Error : ", 0), 0u);
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Error");
    EXPECT_TRUE(core::banks::recordExists(core::CONBANCO, CON.KEYCON01, [] {
        CON.CONTROL = "M1";
        CON.NUMLIN = 1;
    }));  // the removal of the old lines was undone
}

// A cheque above a user's maximum tells both amounts as plain numbers, as a
// sale above its maximum does: no grouping, no fixed decimals.
TEST_F(Saving, TheChequeAboveAMaximumWritesBothAmountsPlain) {
    const struct {
        const char *cheque, *limit, *text;
    } rows[] = {
        {"1500.50", "1500.00", "monto del cheque 1500.5, monto máximo 1500. "},
        {"1500.00", "0.25", "monto del cheque 1500, monto máximo 0.25. "},
        {"1234567.8", "1000", "monto del cheque 1234567.8, monto máximo 1000. "},
    };
    auto client = std::make_shared<core::RecordingNotificationClient>();
    core::setNotificationClient(client);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cheque);
        // A fresh station per row leaves a single user with a single limit, so one call is
        // expected each time; the client outlives the rows and is cleared separately.
        TearDown();
        SetUp();
        core::DCT.ACTIVARORVEXBEACON = 1;
        core::DCT.TOKENORVEXBEACON = "tok";
        store(core::SECUSUNOTIFY, [] {
            core::SECN.CODUSER = "ANA";
            core::SECN.NROREGISTRO = 11;
        });
        store(core::SECUSUDNOTIFY, [&r] {
            core::SECD.CODUSER = "ANA";
            core::SECD.TIPOMODULO = "BANCOS";
            core::SECD.NROSUSCRIPCION = 90;
            core::SECD.POR_MAS_MENOS = 1;
            core::SECD.MONTOAVALIDAR = rt::Value(amount(r.limit));
        });
        prime("CH", "0", r.cheque, false);
        MOV.BENEFICIARIO = "Juan Perez";
        client->clear();
        core::banks::notifyChequeAboveMaximum();
        const auto calls = client->calls();
        ASSERT_EQ(calls.size(), 1u);
        const std::string& content = calls[0].args.content;
        // The reference keeps its leading zeros in the message, unlike the number kept as the
        // bank's last cheque.
        EXPECT_EQ(
            content.rfind("Se emitió un cheque numero 000321, a nombre de beneficiario Juan Perez por un monto que "
                          "supera lo permitido, ",
                          0),
            0u)
            << content;
        EXPECT_NE(content.find(r.text), std::string::npos) << content;
    }
    // The client and these settings are global, so they are put back for the tests that follow.
    core::setNotificationClient(nullptr);
    core::DCT.ACTIVARORVEXBEACON = 0;
    core::DCT.TOKENORVEXBEACON = "";
}

}  // namespace
}  // namespace clinora::banks::testing
