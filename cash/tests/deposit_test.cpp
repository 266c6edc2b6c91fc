// The deposit form on its own: the checks of its header, the deferred
// release date, the balanced distribution it needs, and consecutive
// voucher numbers.
#include <libpq-fe.h>
#include <sys/socket.h>

#include "cash/tests/cash_fixture.hpp"
#include "platform/data/server_requests.hpp"
#include "platform/data/testing/test_disk.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/testing/refusal.hpp"

namespace clinora::cash {
namespace {

using namespace testing;

class DepositForm : public CashStation {
protected:
    int run() {
        ui::GlobalRequest = ui::InsertRecord;
        DepositoCancelado = 0;
        return MovBancoDepositos();
    }
    std::vector<std::string> lines() {
        std::vector<std::string> v;
        data::RecordFile& f = CONBANCO.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        if (f.set() == 0)
            while (f.next() == 0)
                v.push_back(std::to_string(CON.NUMLIN.get()) + " " + CON.CUENTACON.get() + " " +
                            CON.DEBITOS.get().toString(2) + " " + CON.CREDITOS.get().toString(2));
        f.close();
        return v;
    }
};

TEST_F(DepositForm, ADeferredDepositGrowsTheBookAndTheDeferredDebitsAndNumbersOn) {
    GLO.MONTOCHE = amount("250");
    ScriptDriver d;
    header(d, "11/03/2026")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:DESDIFERIDO"), "Diferido por 1 días");
            EXPECT_EQ(s.value("?MOV:BENEFICIARIO"), "Clinica Central");
            EXPECT_EQ(s.focusName(), "?MOV:CONCEPTO");
        })
        .press(key::ENTER)
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?List");
            EXPECT_FALSE(s.shown("?OK"));
            EXPECT_EQ(s.value("?LOC:DIFERENCIA"), "250.00");
        })
        .press(key::ESC)  // not balanced: back to the second concept line, the lines gone
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?MOV:CONCEPTO1");
            EXPECT_TRUE(s.control("?List").rows.empty());
        })
        .press(key::ENTER);
    balanceAndAccept(d);
    EXPECT_EQ(run(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(DepositoCancelado, 0);
    EXPECT_EQ(lines().size(), 2u);
    readBank("B01");
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("1250"));
    EXPECT_EQ(BAN.SALDISPO.get(), amount("1000"));
    EXPECT_EQ(BAN.DEBDIF.get(), amount("250"));

    GLO.MONTOCHE = amount("10");
    ScriptDriver again;
    header(again).press(key::ENTER).press(key::ENTER);
    balanceAndAccept(again);
    EXPECT_EQ(run(), ui::RequestCompleted);
    ASSERT_TRUE(again.ok()) << again.account();
    std::vector<std::pair<int, int>> vouchers;
    data::RecordFile& mov = MOVBANCO.file();
    ASSERT_EQ(mov.openOrCreate(), 0);
    if (mov.set() == 0)
        while (mov.next() == 0) vouchers.push_back({MOV.NROCOMPROBANTE, MOV.DIFERIDO});
    mov.close();
    EXPECT_EQ(vouchers, (std::vector<std::pair<int, int>>{{40, 1}, {41, 0}}));
}

TEST_F(DepositForm, TheHeaderChecksRefuseAndLeavingLeavesNothing) {
    GLO.MONTOCHE = rt::Decimal(0);
    ScriptDriver d;
    d.type("?MOV:FECHA", "02/04/2026")
        .press(key::ENTER)  // after the open period: back to the working date
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?MOV:FECHA");
            EXPECT_EQ(s.value("?MOV:FECHA"), "10/03/2026");
        })
        .press(key::ENTER)
        .type("?MOV:FECHALIB", "09/03/2026")
        .press(key::ENTER)
        .type("?MOV:CODIGO", "B01")
        .press(key::ENTER)  // entering the reference checks the release date
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?MOV:FECHALIB"); })
        .type("?MOV:FECHALIB", "10/03/2026")
        .focus("?MOV:CONCEPTO")  // no reference yet
        .answer(rt::BUTTON_OK)
        .type("?MOV:REFEREN", "DEP-1")
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)  // a zero amount makes no lines
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?MOV:DEBITOS"); })
        .accept("?CANCEL");
    EXPECT_EQ(run(), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d),
              (std::vector<std::string>{"Fecha de la transacción no puede ser mayor al mes de proceso:|" +
                                            rt::formatDate(rt::date(3, 31, 2026), "@d14"),
                                        "La fecha de liberación no puede ser menor a la fecha del movimiento.",
                                        "No ha indicado la referencia del documento.", "Monto no puede ser cero (0)"}));
    EXPECT_EQ(DepositoCancelado, 1);
    EXPECT_EQ(storedRecords(MOVBANCO), 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(parameters().NROINIBANDEP, 40);
}

// A date it cannot be ("01", "31/02/2026") is refused where it was typed,
// with the field's reason; the text waits there for correction, and Enter
// takes the corrected date on.
TEST_F(DepositForm, ADateItCannotBeIsRefusedWhereItIsTyped) {
    const struct {
        const char* field;
        const char* typed;
        const char* next;
    } rows[] = {
        {"?MOV:FECHA", "01", "?MOV:FECHALIB"},
        {"?MOV:FECHA", "31/02/2026", "?MOV:FECHALIB"},
        {"?MOV:FECHALIB", "01", "?MOV:CODIGO"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + r.typed);
        GLO.MONTOCHE = amount("250");
        ScriptDriver d;
        if (std::string(r.field) == "?MOV:FECHALIB") d.press(key::ENTER);
        d.type(r.field, r.typed)
            .press(key::ENTER)
            .answer(rt::BUTTON_OK)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), r.field);
                EXPECT_EQ(s.value(r.field), r.typed);
            })
            .type(r.field, "10/03/2026")
            .press(key::ENTER)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.next); })
            .accept("?CANCEL");
        EXPECT_EQ(run(), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        const std::string caption = std::string(r.field) == "?MOV:FECHA" ? "Fecha" : "Liberación";
        EXPECT_EQ(boxTexts(d), (std::vector<std::string>{caption + ": el valor " + r.typed +
                                                         " no es una fecha válida (dd/mm/aaaa)."}));
        EXPECT_EQ(storedRecords(MOVBANCO), 0);
    }
}

// "Cancelar" leaves at once whatever the date holds: a date half keyed
// repeated its warning and kept the form open.
TEST_F(DepositForm, CancelLeavesWithoutCheckingAHalfKeyedDate) {
    GLO.MONTOCHE = amount("250");
    ScriptDriver d;
    d.type("?MOV:FECHA", "01").accept("?CANCEL");
    EXPECT_EQ(run(), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(boxTexts(d).empty());
    EXPECT_EQ(DepositoCancelado, 1);
    EXPECT_EQ(storedRecords(MOVBANCO), 0);
    EXPECT_TRUE(lines().empty());
}

// Every key of the deposit's path, from a header keyed up to the concept:
// back a field, on a field (Down on the bank without its check, the payee
// skipped after the reference), F2 the bank picker, and the buttons of a
// balanced deposit; back from the date leaves it.
TEST_F(DepositForm, EveryKeyOfThePathGoesWhereItShould) {
    const struct {
        const char* from;
        int key;
        const char* to;  // empty: the deposit left; "=Procedure": that window opens
        bool balanced = false;
    } rows[] = {
        {"?MOV:FECHA", key::ESC, ""},
        {"?MOV:FECHA", key::UP, ""},
        {"?MOV:FECHA", key::ENTER, "?MOV:FECHALIB"},
        {"?MOV:FECHALIB", key::UP, "?MOV:FECHA"},
        {"?MOV:FECHALIB", key::DOWN, "?MOV:CODIGO"},
        {"?MOV:CODIGO", key::SHIFT_TAB, "?MOV:FECHALIB"},
        {"?MOV:CODIGO", key::DOWN, "?MOV:REFEREN"},
        {"?MOV:CODIGO", key::ENTER, "?MOV:REFEREN"},
        {"?MOV:CODIGO", key::F2, "=SeleccBancoInterno"},
        {"?MOV:REFEREN", key::ESC, "?MOV:CODIGO"},
        {"?MOV:REFEREN", key::ENTER, "?MOV:CONCEPTO"},
        {"?MOV:BENEFICIARIO", key::UP, "?MOV:REFEREN"},
        {"?MOV:BENEFICIARIO", key::DOWN, "?MOV:CONCEPTO"},
        {"?MOV:CONCEPTO", key::SHIFT_TAB, "?MOV:BENEFICIARIO"},
        {"?MOV:CONCEPTO", key::ENTER, "?MOV:CONCEPTO1"},
        {"?MOV:CONCEPTO1", key::ESC, "?MOV:CONCEPTO"},
        {"?MOV:CONCEPTO1", key::ENTER, "?List"},
        {"?MOV:DEBITOS", key::UP, "?MOV:CONCEPTO1"},
        {"?MOV:DEBITOS", key::DOWN, "?List"},
        {"?OK", key::UP, "?MOV:CONCEPTO1", true},
        {"?OK", key::RIGHT, "?CANCEL", true},
        {"?CANCEL", key::LEFT, "?OK", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        GLO.MONTOCHE = amount("250");
        const std::string to = r.to;
        ScriptDriver d;
        header(d);
        if (r.balanced) balance(d.press(key::ENTER).press(key::ENTER));
        d.focus(r.from).press(r.key);
        if (!to.empty()) {
            if (to[0] == '=')
                d.expectWindow(to.substr(1)).close().expectWindow("MovBancoDepositos").inspect([](const Screen& s) {
                    EXPECT_EQ(s.focusName(), "?MOV:CODIGO");
                });
            else
                d.inspect([&to](const Screen& s) { EXPECT_EQ(s.focusName(), to); });
            d.accept("?CANCEL");
        }
        EXPECT_EQ(run(), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(DepositoCancelado, 1);
        EXPECT_EQ(storedRecords(MOVBANCO), 0);
        EXPECT_TRUE(lines().empty());
    }
}

// The bank's line refused (a full disk, a damaged page): the user is told,
// no line stands and the deposit waits at its amount.
TEST_F(DepositForm, ARefusedBankLineIsToldAndTheAmountWaits) {
    GLO.MONTOCHE = amount("250");
    std::size_t rows = 99;
    {
        ui::test::Refusal refusal(CONBANCO.file(), {data::fileop::Add});
        ScriptDriver d;
        header(d)
            .press(key::ENTER)
            .press(key::ENTER)
            .answer(rt::BUTTON_OK)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?MOV:DEBITOS");
                rows = s.control("?List").rows.size();
            })
            .accept("?CANCEL");
        EXPECT_EQ(run(), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        const std::vector<std::string> boxes = boxTexts(d);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("La línea del banco del depósito no se guardó. Error: ", 0), 0u) << boxes[0];
    }
    EXPECT_EQ(rows, 0u);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(storedRecords(MOVBANCO), 0);
}

// A commit refused (a full disk; on the server, the session shut as the
// commit is sent, so that it never arrives): one box, nothing of the deposit
// stored, and the deposit as typed stored on the next try.
class DepositCommit : public DepositForm {
protected:
    data::testing::TestDisk disk;  // before the fixture opens anything
    bool failing = false;

    void failCommits(bool on) {
        failing = on;
        if (!data::testing::onServer()) disk.fill(datos, on);
    }
    int runCut() {
        if (!data::testing::onServer()) return run();
        data::setServerRequestHook([this](void* c, std::string_view sql) {
            if (failing && sql == "COMMIT") ::shutdown(PQsocket(static_cast<PGconn*>(c)), SHUT_RDWR);
        });
        const int rc = run();
        data::setServerRequestHook({});
        return rc;
    }
};

TEST_F(DepositCommit, AFailedCommitIsToldOnceAndTheTypedDepositStoresOnTheNextTry) {
    GLO.MONTOCHE = amount("250");
    ScriptDriver d;
    balance(header(d).press(key::ENTER).press(key::ENTER))
        .inspect([this](const Screen&) { failCommits(true); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([this](const Screen& s) {
            failCommits(false);
            EXPECT_EQ(s.focusName(), "?OK");
            EXPECT_EQ(s.value("?MOV:REFEREN"), "DEP-1");
        })
        .accept("?OK")
        .answer(rt::BUTTON_OK);  // no deposit format
    EXPECT_EQ(runCut(), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    const std::vector<std::string> boxes = boxTexts(d);
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].rfind("No se guardó el movimiento. Error : ", 0), 0u) << boxes[0];
    EXPECT_EQ(storedRecords(MOVBANCO), 1);
    EXPECT_EQ(lines().size(), 2u);
    readBank("B01");
    EXPECT_EQ(BAN.SALACTLIB.get(), amount("1250"));
    EXPECT_EQ(parameters().NROINIBANDEP, 41);  // the failed try took no voucher
}

}  // namespace
}  // namespace clinora::cash
