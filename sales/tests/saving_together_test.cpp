// Stations saving invoices at once, each a process with its own connections
// (in the pg. series all on one server, where nothing keeps them from writing
// together), for one customer and one product: afterwards every number is
// given once and none is missing, the stock and the customer's balance are
// exact and every invoice is stored whole.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "core/shared/transaction.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/tests/pg_server.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

// Saves real invoices from several processes against one store, then reads the files back and
// compares them with totals worked out by hand. Both tests take the customer's balances first,
// close the managers before any process starts, and open them again only when the savers are done.
// The first test has four stations save five invoices each; the second stops one save midway and
// lets another run to its end meanwhile. The checks work through the shared record buffers, so a
// file's fields hold whatever its last read left there.
class SavingTogether : public SaleStation {};

TEST_F(SavingTogether, InvoicesSavedAtOnceKeepNumbersStockAndBalancesExact) {
    constexpr int kStations = 4, kEach = 5;
    INVENTML.buffer().clear();
    INV.CODPRO = "P1";
    ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
    INV.EXISTENCIA = rt::Value(d("100"));
    ASSERT_EQ(INVENTML.file().put(), 0);
    ASSERT_TRUE(customer());
    // Taken as a baseline, since the checks at the end compare the rise in each balance and not
    // its absolute value.
    const rt::Decimal debit = PRO.MONTODEB.get(), credit = PRO.MONTOCRE.get();
    // A child started with the connections open would share them with its parent, so they are
    // closed first.
    Dictionary_KillManagers();
    const auto saved = core::testing::takeInProcesses<
        std::string>(root, kStations, kEach, [this](int station, std::string& control) {
        // Each process counts in its own copy, from 1 to 5; the station number in front keeps
        // controls apart, as in "S2-3".
        static int n = 0;
        control = "S" + std::to_string(station) + "-" + std::to_string(++n);
        // The invoice's lines as the line form stores them: DOC1's, under its own control.
        const int stored = core::withinTransaction({&DETMOVML.file()}, [&] {
            // Goods are 2 x 100 = 200 plus 16% tax, 32; the service is 250 without tax. Together
            // they make the 482 keyed as payment below and expected in the balances.
            for (const auto& [stamp, product, total] : {std::tuple{"1", "P1", "200"}, std::tuple{"2", "S1", "250"}}) {
                const bool goods = product == std::string("P1");
                DETMOVML.buffer().clear();
                DET.CONTROL = control;
                DET.FECHORA = control + "-" + stamp;
                DET.CODPRO = product;
                DET.CANTIDAD = rt::Value(d(goods ? "2" : "1"));
                DET.PRECOSUNI = rt::Value(d(goods ? "100" : "250"));
                DET.TOTAL = rt::Value(d(total));
                DET.IMPPOR = rt::Value(d(goods ? "16" : "0"));
                DET.MONTOIMP = rt::Value(d(goods ? "32" : "0"));
                if (int rc = DETMOVML.file().add()) return rc;
            }
            return 0;
        });
        if (stored != 0) return false;
        keyed(n % 2 ? "482" : "0", "0");  // every other one on credit
        GLO.CONTROL = control;
        return saveInvoice() == 0;
    });
    Dictionary_InitManagers();
    // A save that failed hands back no control, so anything short of 20 ends the test here.
    ASSERT_EQ(saved.size(), std::size_t(kStations * kEach));

    std::map<std::string, std::int64_t> numbers;  // control: invoice number
    std::set<std::string> paid;
    for (const FileHandle* h : {&CPDOCUML, &DETMOVML, &INVENTML, &PROCLIML})
        ASSERT_EQ(h->access().Open(), data::Level::Benign) << h->decl().label;
    CPDOCUML.file().set();
    while (CPDOCUML.file().next() == 0) {
        const std::string kind(rt::clip(CPD.TIPTRAN.get()));
        if (kind == "FAC") {
            // A second header for the same control makes emplace fail; stoll drops the leading
            // zeros of NUMREF.
            EXPECT_TRUE(numbers.emplace(rt::clip(CPD.CONTROL.get()), std::stoll(CPD.NUMREF.get())).second);
        }
        // A payment is tied to its invoice by CONTROLDOC, not by its own CONTROL.
        if (kind == "PAGxFAC") paid.insert(std::string(rt::clip(CPD.CONTROLDOC.get())));
    }
    std::set<std::int64_t> distinct;
    for (const auto& [control, number] : numbers) distinct.insert(number);
    // Equal numbers merge in the set, so 20 entries running from 41 to 60 leave no room for a
    // repeat or a gap. The counter then stands at 61, the next to give.
    ASSERT_EQ(distinct.size(), std::size_t(kStations * kEach));
    EXPECT_EQ(*distinct.begin(), 41);
    EXPECT_EQ(*distinct.rbegin(), 41 + kStations * kEach - 1);
    EXPECT_EQ(counter("NROINIFAC"), 41 + kStations * kEach);

    std::map<std::string, int> posted;
    DETMOVML.file().set();
    while (DETMOVML.file().next() == 0)
        if (rt::clip(DET.TIPTRAN.get()) == "FAC") ++posted[std::string(rt::clip(DET.CONTROL.get()))];
    int cashInvoices = 0;
    for (const std::string& control : saved) {
        EXPECT_TRUE(numbers.count(control)) << control;
        EXPECT_EQ(posted[control], 2) << control;
        // Repeats the choice made when saving: "S2-3" ends in 3, odd, so it was paid. That gives 3
        // of each station's 5, 12 in all.
        const bool cash = std::stoi(control.substr(control.find('-') + 1)) % 2 == 1;
        EXPECT_EQ(paid.count(control), cash ? 1u : 0u) << control;
        cashInvoices += cash;
    }
    INVENTML.buffer().clear();
    INV.CODPRO = "P1";
    ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
    // Two units for each of 20 invoices: 100 - 40 = 60. A lost update between stations would leave
    // more.
    EXPECT_EQ(INV.EXISTENCIA.get(), d("100") - rt::Decimal(2 * kStations * kEach));
    ASSERT_TRUE(customer());
    // Paid or not, each invoice is debited: 482 x 20 = 9640. Only the 12 paid ones are credited:
    // 5784.
    EXPECT_EQ(PRO.MONTODEB.get() - debit, d("482") * rt::Decimal(kStations * kEach));
    EXPECT_EQ(PRO.MONTOCRE.get() - credit, d("482") * rt::Decimal(cashInvoices));
}

// A station's invoice stopped after its lines and commissions holds up no
// other station's invoice of the same customer and salesperson on the same
// products: that one is saved meanwhile and takes the first number, and the
// stock and the customer's balance have both.
TEST_F(SavingTogether, AnInvoiceStoppedBeforeItsBalancesHoldsUpNoOtherOfTheSameCustomerSalespersonAndProducts) {
    // The first save waits inside its step for the other process to end. Where saves take turns,
    // the other would wait for the first in return and neither would finish.
    if (!data::testing::onServer() || !data::serverWritesAtOnce())
        GTEST_SKIP() << "the embedded store and the folder lock write one save at a time";
    add(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBRE", "Luis Mora"}});
    line("0003", "P1", "2", "100", "16", "DOC2");
    line("0004", "S1", "1", "250", "0", "DOC2");
    ASSERT_TRUE(customer());
    const rt::Decimal debit = PRO.MONTODEB.get();
    // Made before the fork so both processes hold it: the child blocks on the read until the first
    // save reaches its step.
    int inside[2];
    ASSERT_EQ(pipe(inside), 0);
    Dictionary_KillManagers();
    const pid_t other = fork();
    if (other == 0) {
        char c = 0;
        int rc = 1;
        if (read(inside[0], &c, 1) == 1) {
            DataThread dt;
            keyed("482", "0");
            GLO.CONTROL = "DOC2";
            rc = saveInvoice();
        }
        // _exit skips the exit handlers inherited from the test process. The code is cut to 0 or 1
        // because a status keeps only 8 bits, where 256 would read as 0.
        _exit(rc == 0 ? 0 : 1);
    }
    // If the hook never runs, -1 is no normal exit, so the check of the other process fails.
    int otherStatus = -1, saved = -1;
    std::thread([&] {
        DataThread dt;
        keyed("0", "0");
        setStepHook([&](std::string_view step) {
            if (step != "comisiones") return 0;
            EXPECT_EQ(write(inside[1], "x", 1), 1);
            // Keeps this save open, its lines and commissions already written, until the other
            // invoice is complete.
            waitpid(other, &otherStatus, 0);
            return 0;
        });
        saved = saveInvoice();
        // Cleared so that no later save in this process calls a hook whose captured locals are
        // gone.
        setStepHook({});
    }).join();
    Dictionary_InitManagers();
    for (int fd : inside) close(fd);
    EXPECT_TRUE(WIFEXITED(otherStatus) && WEXITSTATUS(otherStatus) == 0) << "the other invoice waited";
    EXPECT_EQ(saved, 0) << ::testing::PrintToString(boxes());
    // The stopped invoice gets its number only after the other took 41, so stopping early leaves
    // no hole.
    EXPECT_EQ(core::GLO.NUMFAC, 42);
    for (const FileHandle* h : {&CPDOCUML, &PROCLIML, &INVENTML}) ASSERT_EQ(h->access().Open(), data::Level::Benign);
    std::map<std::string, std::string> numbers;
    CPDOCUML.file().set();
    while (CPDOCUML.file().next() == 0)
        if (rt::clip(CPD.TIPTRAN.get()) == "FAC") numbers[std::string(rt::clip(CPD.CONTROL.get()))] = CPD.NUMREF.get();
    EXPECT_EQ(numbers, (std::map<std::string, std::string>{{"DOC1", "000042"}, {"DOC2", "000041"}}));
    EXPECT_EQ(counter("NROINIFAC"), 43);
    ASSERT_TRUE(customer());
    // Two invoices of 482 each; a balance read before the stop and written back after it would
    // lose one of them.
    EXPECT_EQ(PRO.MONTODEB.get() - debit, d("964"));
    INVENTML.buffer().clear();
    INV.CODPRO = "P1";
    ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
    EXPECT_EQ(INV.EXISTENCIA.get(), d("1"));
}

}  // namespace
}  // namespace clinora::sales::saving::testing
