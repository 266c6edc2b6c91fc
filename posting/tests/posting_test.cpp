// The consolidation file: its names and fields, and whole runs compared byte
// for byte with files written out by hand.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>

#include "posting/tests/posting_fixture.hpp"

namespace clinora::posting::testing {
namespace {

// Pins the pieces of the format one at a time, so that a difference in the whole-file tests below
// can be traced to a name, an amount or a column. rt::date takes month, day and year, and the file
// name carries the month without a leading zero: 9 January 2024 gives 12024.
TEST(ConsolidationFile, NamesAmountsAndWidths) {
    EXPECT_EQ(consolidationFileName(rt::date(1, 9, 2024)), "Contab12024.Txt");
    EXPECT_EQ(consolidationFileName(rt::date(10, 31, 2024)), "Contab102024.Txt");
    EXPECT_EQ(consolidationFileName(rt::date(12, 1, 2017)), "Contab122017.Txt");

    // The sign stands after the digits, and a blank holds its place when the amount is not
    // negative. Rounding to two decimals comes before the sign is chosen, so -0.004 is written as
    // a plain 0.00, and 99999999.999 carries over to 100000000.00.
    const struct {
        const char* amount;
        const char* written;
    } amounts[] = {{"-1234.5", "            1234.50-"},
                   {"1234.5", "            1234.50 "},
                   {"0", "               0.00 "},
                   {"-0.004", "               0.00 "},
                   {"99999999.999", "       100000000.00 "}};
    for (const auto& a : amounts) {
        EXPECT_EQ(formatAmount(d(a.amount)), a.written) << a.amount;
        EXPECT_EQ(formatAmount(d(a.amount)).size(), 20u);
    }

    Voucher v;
    v.number = 7;
    v.date = rt::date(3, 5, 2017);
    v.description = "Ventas";
    v.type = 1;
    // 8 digits of number, 10 of date as day/month/year, 40 of text and 2 of type make 60
    // characters.
    EXPECT_EQ(headerLine(v), "0000000705/03/2017Ventas                                  01");
    PostingLine l;
    l.account = "1234567890123456789012";  // 22: cut to 20
    l.text = "Ingreso en Caja";
    l.description = std::string(60, 'x');
    l.document = "A-123456789012";
    l.counterparty = "V-12345678-9012345678";  // 24: cut to 15
    l.amount = d("-1234.5");
    l.costCentre = 12;
    const std::string line = detailLine(v, l);
    // The columns add up as 8 number + 20 account + 40 text + 40 description + 40 blanks + 10
    // document + 10 date + 15 counterparty + 20 amount + 4 cost centre = 207. The line end is not
    // part of what detailLine returns.
    ASSERT_EQ(line.size(), 207u);
    EXPECT_EQ(line.substr(0, 8), "00000007");
    EXPECT_EQ(line.substr(8, 20), "12345678901234567890");
    EXPECT_EQ(line.substr(68, 40), std::string(40, 'x'));
    EXPECT_EQ(line.substr(108, 40), std::string(40, ' '));
    EXPECT_EQ(line.substr(148, 10), "A-12345678");
    EXPECT_EQ(line.substr(158, 10), "05/03/2017");
    EXPECT_EQ(line.substr(168, 15), "V-12345678-9012");
    // The amount's 20 columns and the cost centre's 4 touch, so the trailing minus stands right
    // before 0012.
    EXPECT_EQ(line.substr(183, 24), "            1234.50-0012");
    // Trailing blanks of the folder go, and a slash is added only when the folder does not end in
    // one.
    EXPECT_EQ(copyTarget("/a/b  ", "f.Txt"), "/a/b/f.Txt");
    EXPECT_EQ(copyTarget("/a/b/", "f.Txt"), "/a/b/f.Txt");
}

// Builds the expected text from col and amount instead of headerLine and detailLine, so a mistake
// in those two shows up as a difference and is not repeated on both sides.
class Posting : public PostingStation {
protected:
    // One detail line as the package reads it.
    static std::string detail(int number, const char* date, const std::string& account, const std::string& text,
                              const std::string& description, const std::string& document, const std::string& ter,
                              const std::string& digits, int cc = 0) {
        char n[16], c[8];
        std::snprintf(n, sizeof n, "%08d", number);
        std::snprintf(c, sizeof c, "%04d", cc);
        // The 40 blanks are the column that stays empty between description and document. The line
        // end is added here because files are compared whole.
        return n + col(account, 20) + col(text, 40) + col(description, 40) + std::string(40, ' ') + col(document, 10) +
               date + col(ter, 15) + amount(digits) + c + "\r\n";
    }
    static std::string header(int number, const char* date, const std::string& text, const char* type) {
        char n[16];
        std::snprintf(n, sizeof n, "%08d", number);
        // date is wrapped in a string because two char pointers cannot be added.
        return n + std::string(date) + col(text, 40) + type + "\r\n";
    }
};

// Covers a cash sale, a part-paid sale, a manual one, one out of range and a return. Sales and
// returns go to separate vouchers, with types 01 and 03, and the signs of a return are the reverse
// of those of a sale.
TEST_F(Posting, AMonthOfSalesIsWrittenAsTheHandWrittenFileAndCopied) {
    customer("C1", "1102001", "V12345678");
    // D1 has a cash account but no credit account, so product P1 posts to 4101001 when sold for
    // cash and to the general 4111 when sold on credit.
    department("D1", "4101001", "");
    item("P1", 0, "D1");
    item("S1", 1, "", "", "4211009");
    const auto feb = [](int day) { return rt::date(2, day, 2024); };
    // Paid in full: 116 into cash against 100 of product and 16 of tax. Nothing is left to
    // collect, so no "Por cobrar" line follows, while the withholding line is written even at
    // 0.00.
    document({"A", "FAC", 1, "C1", feb(5), "0001", "Venta contado", "116", "116", "16"});
    line("A", "P1", 0, "Producto uno", "100");
    // Part paid: 232 - 50 paid - 24 withheld leaves 158 to collect. The debits 50 + 158 + 10 + 24
    // and the credits 120 + 90 + 32 both come to 242. Both detail lines take credit accounts
    // although 50 was paid.
    document({"B", "FAC", 1, "C1", feb(20), "0002", "Venta a credito", "232", "50", "32", "24", "10"});
    line("B", "P1", 0, "Producto uno", "120");
    line("B", "S1", 1, "Consulta", "90");
    // The last value marks the document as manual, and nothing of it may appear in the file.
    document({"C", "FAC", 1, "C1", feb(21), "0003", "Hecha a mano", "50", "50", "0", "0", "0", "0", 1});
    line("C", "P1", 0, "Producto uno", "50");
    // Dated 1 March, a day past the range asked for.
    document({"D", "FAC", 1, "C1", rt::date(3, 1, 2024), "0004", "Marzo", "10", "10"});
    document({"E", "DEVxFAC", 1, "C1", feb(25), "0009", "Devolucion", "58", "58", "8"});
    line("E", "P1", 0, "Producto uno", "50");

    const RunResult r = runPosting(input(Sales, feb(1), feb(29)));
    ASSERT_TRUE(r.ok) << r.message;

    const char* d5 = "05/02/2024";
    const char* d25 = "25/02/2024";
    // The whole voucher carries the date of its first document, so the lines of the sale of 20
    // February also say 05/02/2024.
    const std::string expected =
        header(42, d5, "Ventas", "01") +
        detail(42, d5, "1101", "Ingreso en Caja", "Venta contado", "0001", "", "116.00 ") +
        detail(42, d5, "4101001", "Producto uno", "Venta contado", "0001", "", "100.00-") +
        detail(42, d5, "2105", "Impuesto IVA", "Venta contado", "0001", "J000", "16.00-") +
        detail(42, d5, "1108", "Retencion Impuesto IVA", "Venta contado", "0001", "J000", "0.00 ") +
        detail(42, d5, "1101", "Ingreso en Caja", "Venta a credito", "0002", "", "50.00 ") +
        detail(42, d5, "1102001", "Por cobrar", "Venta a credito", "0002", "V12345678", "158.00 ") +
        detail(42, d5, "4102", "Descuentos", "Venta a credito", "0002", "", "10.00 ") +
        detail(42, d5, "4111", "Producto uno", "Venta a credito", "0002", "", "120.00-") +
        detail(42, d5, "4211009", "Consulta", "Venta a credito", "0002", "", "90.00-") +
        detail(42, d5, "2105", "Impuesto IVA", "Venta a credito", "0002", "J000", "32.00-") +
        detail(42, d5, "1108", "Retencion Impuesto IVA", "Venta a credito", "0002", "J000", "24.00 ") +
        header(43, d25, "Devolucion Ventas", "03") +
        detail(43, d25, "4101001", "Producto uno", "Devolucion", "0009", "", "50.00 ") +
        detail(43, d25, "2105", "Devolucion Impuesto", "Devolucion", "0009", "J000", "8.00 ") +
        detail(43, d25, "1101", "Devolucion Caja", "Devolucion", "0009", "", "58.00-");
    EXPECT_EQ(read(program + "/Contab22024.Txt"), expected);
    EXPECT_EQ(read(accounting + "/Contab22024.Txt"), expected);
    // Two vouchers took 42 and 43, and the counter keeps the last one used.
    EXPECT_EQ(voucherCounter(), 43);
}

// With perpetual inventory on, products go to the inventory account at quantity times unit cost,
// while services keep their own purchase account and their line total.
TEST_F(Posting, PurchasesWithPerpetualInventoryPostOneInventoryLineAndTheServices) {
    customer("PR1", "2101001", "J99", 0);
    item("P1", 0, "");
    item("S1", 1, "", "", "", "5209");
    editParameters([] { PAR.USAINVPER = 1; });
    const auto jan = rt::date(1, 10, 2024);
    document({"F", "FAC", 0, "PR1", jan, "F-77", "Compra", "150", "0", "20", "5"});
    // 3.333 x 30.01 = 100.02333, written as 100.02. The line total of 100 is not what gets posted.
    line("F", "P1", 0, "Producto", "100", "3.333", "30.01");
    line("F", "S1", 1, "Flete", "30");
    const RunResult r = runPosting(input(Purchases, rt::date(1, 1, 2024), rt::date(1, 31, 2024)));
    ASSERT_TRUE(r.ok) << r.message;
    const char* dt = "10/01/2024";
    // The payable is 150 - 5 withheld = 145 and bears the supplier's own counterparty J99. The
    // other lines bear J001 from the parameters.
    EXPECT_EQ(read(accounting + "/Contab12024.Txt"),
              header(42, dt, "Compras", "02") +
                  detail(42, dt, "1301", "Inventario", "Compra", "F-77", "J001", "100.02 ") +
                  detail(42, dt, "5209", "Flete", "Compra", "F-77", "J001", "30.00 ") +
                  detail(42, dt, "1105", "Impuesto IVA", "Compra", "F-77", "J001", "20.00 ") +
                  detail(42, dt, "2108", "Retencion Impuesto IVA", "Compra", "F-77", "J001", "5.00-") +
                  detail(42, dt, "2101001", "Por Pagar", "Compra", "F-77", "J99", "145.00-"));
}

// Runs receivables and then banks on one station, so the bank voucher goes on with the numbering
// where the notes stopped.
TEST_F(Posting, CreditNoteSubKindsEachGetAVoucherAndBanksCarryTheirCostCentre) {
    customer("C1", "1102001", "");
    const auto jan = [](int day) { return rt::date(1, day, 2024); };
    // Stored first and dated earlier than the other note, which shows that the order of the
    // vouchers comes from the kind of note and not from the date or the order of storing.
    document({"N1", "N/CxGIRO", 1, "C1", jan(12), "NC2", "Nota giro", "11.6", "0", "1.6", "0", "0", "11.6"});
    document({"N2", "N/CxFAC", 1, "C1", jan(15), "NC1", "Nota factura", "23.2", "0", "3.2", "0", "0", "23.2"});
    RunResult r = runPosting(input(Receivables, jan(1), jan(31)));
    ASSERT_TRUE(r.ok) << r.message;
    // Asserted, because the lines below index into the vouchers.
    ASSERT_EQ(r.vouchers.size(), 2u);
    EXPECT_EQ(r.vouchers[0].number, 42);
    EXPECT_EQ(r.vouchers[0].date, jan(15));  // the invoice notes come first
    EXPECT_EQ(r.vouchers[1].number, 43);
    EXPECT_EQ(r.vouchers[1].lines[0].text, "N/CxGIRO");
    // The note's gross without its tax: 11.6 - 1.6 = 10.
    EXPECT_EQ(r.vouchers[1].lines[1].amount, d("10"));

    // The movement gives the voucher lines their date, reference and description. The CONBANCO
    // records below belong to it through the same CONTROL, and each becomes one line.
    store(MOVBANCO, [&] {
        MOV.CONTROL = "M1";
        MOV.CODIGO = "B1";
        MOV.FECHA = jan(9);
        MOV.REFEREN = "CH-55";
        MOV.CONCEPTO = "Pago alquiler";
    });
    store(CONBANCO, [] {
        CON.CONTROL = "M1";
        CON.NUMLIN = 1;
        CON.CUENTACON = "6101";
        CON.DESCRIP1 = "Alquiler";
        CON.DEBITOS = v("500");
        CON.CREDITOS = v("7");  // a debit wins over a credit on the same line
        // Text in the record, a number in the file: it comes out as 0012. The second line sets
        // none and gets 0000.
        CON.CODCC = "12";
        CON.CODTER = "J777";
    });
    store(CONBANCO, [] {
        CON.CONTROL = "M1";
        CON.NUMLIN = 2;
        CON.CUENTACON = "1110";
        CON.DESCRIP1 = "Banco";
        CON.CREDITOS = v("500");
    });
    RunInput in = input(Banks, jan(1), jan(31));
    // Restricts the run to the single bank named next.
    in.allBanks = 0;
    in.bank = "B1";
    r = runPosting(in);
    ASSERT_TRUE(r.ok) << r.message;
    const char* dt = "09/01/2024";
    // The receivables run wrote to the same file name for January. Only the bank voucher is
    // expected, so a later run replaces the file and does not append to it.
    EXPECT_EQ(read(accounting + "/Contab12024.Txt"),
              header(44, dt, "Bancos", "06") +
                  detail(44, dt, "6101", "Alquiler", "Pago alquiler", "CH-55", "J777", "500.00 ", 12) +
                  detail(44, dt, "1110", "Banco", "Pago alquiler", "CH-55", "", "500.00-", 0));
}

// Three runs on one station: one with nothing to post, one without a data folder and one whose
// copy fails.
TEST_F(Posting, NothingToPostAndFailuresLeaveTheCounterAndTheCopyAlone) {
    const auto jan = [](int day) { return rt::date(1, day, 2024); };
    RunResult r = runPosting(input(Inventory, jan(1), jan(31)));
    ASSERT_TRUE(r.ok) << r.message;
    // True whether the run writes an empty file or none, as read gives "" for both.
    EXPECT_EQ(read(accounting + "/Contab12024.Txt"), "");
    EXPECT_EQ(voucherCounter(), 41);

    RunInput noFolder = input(Sales, jan(1), jan(31));
    // A folder made only of blanks counts as not given.
    noFolder.dataFolder = "   ";
    r = runPosting(noFolder);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "No se ha indicado la ruta de los datos de contabilidad");

    // A copy that cannot be made is reported; the program folder's file stays.
    document({"K1", "CAR", 1, "", jan(3), "C-1", "Cargo"});
    line("K1", "P1", 0, "Producto", "0", "2", "0", "10.5");
    RunInput missing = input(Inventory, jan(1), jan(31));
    missing.dataFolder = root + "/no-existe";
    r = runPosting(missing);
    EXPECT_FALSE(r.ok);
    // Only the start of the message is compared; what follows the second "Error: " is not fixed
    // here.
    EXPECT_EQ(r.message.rfind("Error: en copiando archivo txt en datos de contabilidad Error: ", 0), 0u) << r.message;
    // The file is written in the program folder first and copied from there, so it is present even
    // though the copy failed.
    EXPECT_NE(read(program + "/Contab12024.Txt").find("Cargos"), std::string::npos);
    EXPECT_EQ(read(accounting + "/Contab12024.Txt"), "");  // the earlier copy is whole
}

// A run killed while writing leaves "<file>.tmp<pid>"; the next run removes
// those of dead processes, and leaves a running writer's and other files alone.
TEST_F(Posting, TheNextRunRemovesWhatKilledRunsLeftHalfWritten) {
    // The parent process is certain to be running and is not the test itself, so its number stands
    // for another live writer.
    const std::string dead = "999999999", alive = std::to_string(getppid());  // beyond any process number
    for (const std::string& folder : {program, accounting}) {
        for (const std::string& name :
             {"Contab12024.Txt.tmp" + dead, "CONTAB112023.TXT.tmp" + dead, "Contab22024.Txt.tmp" + alive,
              "Notas.txt.tmp" + dead, "Contab32024.Txt.tmp" + dead})
            std::ofstream(folder + "/" + name) << "medio";
    }
    // Another station's writer holds its file's lock while it writes.
    const int held = ::open((accounting + "/Contab32024.Txt.tmp" + dead).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // An flock lock belongs to the open file and not to the process, so the run below meets it as
    // a foreign lock even though it runs in this same process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // No document is stored, so the clean-up has to happen even when there is no voucher to write.
    ASSERT_TRUE(runPosting(input(Inventory, rt::date(1, 1, 2024), rt::date(1, 31, 2024))).ok);
    ::close(held);
    for (const std::string& folder : {program, accounting}) {
        EXPECT_FALSE(std::filesystem::exists(folder + "/Contab12024.Txt.tmp" + dead)) << folder;
        EXPECT_FALSE(std::filesystem::exists(folder + "/CONTAB112023.TXT.tmp" + dead)) << folder;
        EXPECT_TRUE(std::filesystem::exists(folder + "/Contab22024.Txt.tmp" + alive)) << folder;
        EXPECT_TRUE(std::filesystem::exists(folder + "/Notas.txt.tmp" + dead)) << folder;
    }
    // The same name and dead process number in both folders: the unlocked one goes and the locked
    // one stays, so the lock decides and not the number alone.
    EXPECT_FALSE(std::filesystem::exists(program + "/Contab32024.Txt.tmp" + dead));
    EXPECT_TRUE(std::filesystem::exists(accounting + "/Contab32024.Txt.tmp" + dead));
}

// Several processes post the same document at once, and each run must come away with a voucher
// number of its own.
TEST_F(Posting, TwoStationsNeverTakeTheSameVoucherNumbers) {
    document({"K1", "CAR", 1, "", rt::date(1, 3, 2024), "C-1", "Cargo"});
    // The managers are taken down before the other processes start and set up again once they are
    // done.
    Dictionary_KillManagers();
    const std::string folder = program;
    // 3 processes with 4 takes each should give 12 numbers.
    const auto taken = takeInProcesses<int>(datos, 3, 4, [&](int, int& number) {
        GLO.RUTAPROG = folder;
        const RunResult r = runPosting(input(Inventory, rt::date(1, 1, 2024), rt::date(1, 31, 2024)));
        // A run that fails or does not make exactly one voucher gives no number, which then shows
        // in the count below.
        if (!r.ok || r.vouchers.size() != 1) return false;
        number = r.vouchers[0].number;
        return true;
    });
    Dictionary_InitManagers();
    std::set<int> distinct(taken.begin(), taken.end());
    // Checked beside the comparison of sizes, which an empty result would also pass.
    EXPECT_EQ(taken.size(), 12u);
    EXPECT_EQ(distinct.size(), taken.size());
}

}  // namespace
}  // namespace clinora::posting::testing
