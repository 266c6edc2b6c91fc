// The bank reports, their dialogs and the payment cheque form over a few
// bank movements, accounting lines and monthly balances.
#include <gtest/gtest.h>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/dictionary/files/tempvencidos.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "reports/bank_reports/bank_reports.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using core::GLO;
using ui::testing::ScriptDriver;

// Goes through a two-decimal Decimal, so a literal such as 0.30 enters a record as a decimal
// amount and not as a binary fraction.
rt::Value bankMoney(double v) { return rt::Value(rt::Decimal::fromDouble(v, 2)); }

// Gives each test two banks, fresh report globals and short helpers that add one record each.
// Tests add only the movements, lines and balances they need, which keeps the expected totals easy
// to work out by hand.
class BankReports : public testing::SalesReportStation {
protected:
    void SetUp() override {
        SalesReportStation::SetUp();
        addBank("B01", "Banco Andino", "0102-0001");
        addBank("B02", "Banco del Sur", "0134-0002");
        ReportGlobals& g = reportGlobals();
        // The report globals outlive a single test, so they are put back to their defaults here;
        // otherwise a month mode or bank range set by one test would change the next.
        g = ReportGlobals{};
        // rt::date takes month, day, year, while the reports print the day first: rt::date(2, 5,
        // 2024) appears as 05/02/2024.
        GLO.FECHADESDE = rt::date(2, 1, 2024);
    }

    static void addBank(const char* code, const char* name, const char* account) {
        add(core::BANCOS, [&] {
            core::BAN.CODIGO = code;
            core::BAN.NOMBRE = name;
            core::BAN.CUENTA = account;
        });
    }
    // The beneficiary and concept are the same for every movement, so tests tell movements apart
    // by control, reference and amounts.
    static void addMovement(const char* control, const char* bank, std::int32_t date, const char* kind, const char* ref,
                            double debit, double credit, double idb = 0) {
        add(core::MOVBANCO, [&] {
            auto& MOV = core::MOV;
            MOV.CONTROL = control, MOV.CODIGO = bank, MOV.FECHA = date, MOV.TIPOREF = kind, MOV.REFEREN = ref;
            MOV.BENEFICIARIO = "Droguería Central";
            MOV.CONCEPTO = "Pago de factura";
            MOV.DEBITOS = bankMoney(debit), MOV.CREDITOS = bankMoney(credit), MOV.MONTOIDB = bankMoney(idb);
        });
    }
    // The control ties the line to the movement added under the same control; n numbers the lines
    // within it.
    static void addLine(const char* control, int n, const char* account, const char* text, double debit,
                        double credit) {
        add(core::CONBANCO, [&] {
            auto& CON = core::CON;
            CON.CONTROL = control, CON.NUMLIN = n, CON.CUENTACON = account, CON.DESCRIP1 = text;
            CON.DEBITOS = bankMoney(debit), CON.CREDITOS = bankMoney(credit);
        });
    }
    // The same amount goes into the reconciled and the book balance, so a listing shows it twice.
    static void addBalance(const char* bank, std::int32_t date, double reconciled) {
        add(core::SALDOBANCOS, [&] {
            core::SAB.CODIGO = bank, core::SAB.FECHACON = date, core::SAB.SALDOCONACT = bankMoney(reconciled);
            core::SAB.SALLIBROACT = bankMoney(reconciled);
        });
    }
};

TEST_F(BankReports, MonthModeCarriesEachBanksBalanceFromThePreviousMonth) {
    addBalance("B01", rt::date(2, 29, 2024), 1000);
    ReportGlobals& g = reportGlobals();
    // Month 3 of 2024 makes the previous month's last day 29 February, the date under which the
    // balance above was stored.
    g.CalculaSaldoMes = 1, g.Mesdesde = 3, g.AnioProceso = 2024, g.MostrarIDB = 1;
    // bankMovement is called directly here, with no report run around it, so the test opens the
    // balances file itself and closes it at the end.
    core::SALDOBANCOS.access().Open();
    BankBalance b;
    // Loads the movement buffer, lets bankMovement update b and returns the carried and the
    // running balance as one text. Since b is shared by the calls, their order matters.
    auto feed = [&](const char* bank, double debit, double credit, double idb) {
        auto& MOV = core::MOV;
        MOV.CODIGO = bank, MOV.DEBITOS = bankMoney(debit), MOV.CREDITOS = bankMoney(credit),
        MOV.MONTOIDB = bankMoney(idb);
        bankMovement(b);
        return b.SaldoMesAnterior.toString() + " " + b.SaldoActual.toString();
    };
    EXPECT_EQ(feed("B01", 200, 0, 0), "1000 1200");
    EXPECT_EQ(GLO.FECHAHASTA, rt::date(2, 29, 2024));  // the balances' key date
    // Same bank, so the running balance goes on: 1200 - 50 - 0.30 = 1149.70. The bank debit tax
    // amount in MONTOIDB is subtracted as well, and the carried 1000 stays.
    EXPECT_EQ(feed("B01", 0, 50, 0.30), "1000 1149.7");
    // A bank without a balance record starts from 0, then A again from its stored balance.
    EXPECT_EQ(feed("B02", 10, 0, 0), "0 10");
    // Returning to B01 gives 1000 + 5; continuing from its earlier running balance would have
    // given 1154.70.
    EXPECT_EQ(feed("B01", 5, 0, 0), "1000 1005");
    EXPECT_EQ(b.MESENLETRAS, "Febero");  // the month of GLO:FECHADESDE
    // January reads the balances of 31 December of the year before.
    BankBalance jan;
    // Only the month changes; AnioProceso is still 2024, so stepping back one month must also step
    // back one year.
    g.Mesdesde = 1;
    core::MOV.CODIGO = "B01";
    bankMovement(jan);
    EXPECT_EQ(GLO.FECHAHASTA, rt::date(12, 31, 2023));
    // Outside the month mode nothing is carried.
    g.CalculaSaldoMes = 0;
    // The movement buffer was last given a debit of 5, so a zero balance shows that the movement
    // itself is not added either.
    BankBalance off;
    bankMovement(off);
    EXPECT_TRUE(off.SaldoActual.isZero());
    core::SALDOBANCOS.access().Close();
    // 13 is no month, so the text passed in comes back unchanged.
    EXPECT_EQ(monthInWords(13, "Marzo"), "Marzo");
}

// Checks two reports over the same movements. The totals are 400 + 3 = 403 debit and 150.50 + 12 =
// 162.50 credit, so the movement of the unknown bank must be counted too.
TEST_F(BankReports, MovementsAndAccountingLinesPerBank) {
    addMovement("M1", "B01", rt::date(2, 5, 2024), "CH", "000123", 0, 150.5);
    addMovement("M2", "B01", rt::date(2, 6, 2024), "DP", "DEP-9", 400, 0);
    addMovement("M3", "B02", rt::date(2, 7, 2024), "ND", "ND-1", 0, 12);
    addMovement("M4", "ZZ9", rt::date(2, 8, 2024), "NC", "NC-4", 3, 0);  // a bank that does not exist
    reportGlobals().CalculaSaldoMes = 1;  // left by an earlier run: the report starts without it
    RunOutcome out;
    auto rows = run(
        "MovimientosBancos.rpt", [] { return RunBankReport("MovimientosBancos"); }, &out);
    std::string all = joined(rows);
    EXPECT_EQ(out.rows, 4u);
    EXPECT_TRUE(hasRow(rows, {"Banco: B01", "Banco Andino"})) << all;
    EXPECT_TRUE(hasRow(rows, {"05/02/2024", "CH", "000123", "Droguería Central", "0.00", "150.50"})) << all;
    EXPECT_TRUE(hasRow(rows, {"400.00", "150.50"})) << all;  // the bank's subtotal
    EXPECT_TRUE(hasRow(rows, {"NC-4", "3.00", "0.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Totales:", "403.00", "162.50"})) << all;
    EXPECT_EQ(reportGlobals().CalculaSaldoMes, 0);

    // Only M1 gets accounting lines, and they balance at 150.50 on each side, which is the total
    // the second report must show.
    addLine("M1", 1, "2.1.01", "Proveedores", 150.5, 0);
    addLine("M1", 2, "1.1.02", "Banco Andino", 0, 150.5);
    // Supplies the account name that the report looks up for 2.1.01; the line itself says
    // "Proveedores", so finding "Cuentas por pagar" proves the lookup.
    add(core::CUENTAS, [] {
        core::CUE.CUENTACON = "2.1.01";
        core::CUE.NOMBRE = "Cuentas por pagar";
    });
    rows = run("ContabilidadBancos.rpt", [] { return RunBankReport("ContabilidadBancos"); });
    all = joined(rows);
    EXPECT_TRUE(hasRow(rows, {"Movimiento CH 000123", "Banco Andino"})) << all;
    EXPECT_TRUE(hasRow(rows, {"2.1.01", "Cuentas por pagar", "150.50", "0.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Totales:", "150.50", "150.50"})) << all;
}

// Runs each listing over a file holding a single record, so one row and a count of 1 are expected
// every time.
TEST_F(BankReports, ListingsOfTheBankFiles) {
    addBalance("B01", rt::date(1, 31, 2024), 800);
    add(core::CUENTAS, [] {
        core::CUE.CUENTACON = "1.1.02";
        core::CUE.NOMBRE = "Bancos nacionales";
        core::CUE.CC = 1;
    });
    add(core::BENEFICIARIOS, [] {
        core::BEN.NOMBRE = "Droguería Central";
        core::BEN.CODBEN = "J-000111";
    });
    struct Case {
        const char *type, *file;
        std::vector<std::string> row;
    } cases[] = {
        {"SaldosBancos", "SaldosBancos.rpt", {"31/01/2024", "800.00", "800.00"}},
        {"Cuentas", "Cuentas.rpt", {"1.1.02", "Bancos nacionales", "Sí", "No"}},
        {"Beneficiarios", "Beneficiarios.rpt", {"Droguería Central", "J-000111"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto rows = run(c.file, [&] { return RunBankReport(c.type); });
        EXPECT_TRUE(hasRow(rows, c.row)) << joined(rows);
        EXPECT_TRUE(hasRow(rows, {"Total registros:", "1"})) << joined(rows);
        // The same type name must also be known to the dispatcher, not just to RunBankReport.
        EXPECT_TRUE(reportProcedure(c.type));
    }
}

// The two marked documents add up to 500 + 300 = 800 in balance and 200 + 300 = 500 in payments;
// including F-79 would make the balance 890.
TEST_F(BankReports, ScheduleListsTheMarkedDocumentsPerParty) {
    auto due = [](const char* control, const char* party, const char* number, double balance, double paid, int marked) {
        add(core::TEMPVENCIDOS, [&] {
            auto& CPV = core::CPV;
            CPV.CONTROL = control, CPV.TIPREG = 0, CPV.CODIGO = party, CPV.NOMBRE = "Droguería Central";
            CPV.TIPTRAN = "FAC", CPV.NUMREF = number, CPV.FECEMIS = rt::date(1, 10, 2024);
            CPV.FECVENC = rt::date(2, 9, 2024), CPV.DIASVEN = 30;
            CPV.MONTOSAL = bankMoney(balance), CPV.MONTOABONO = bankMoney(paid), CPV.MARCARE = marked;
        });
    };
    due("T1", "P001", "F-77", 500, 200, 1);
    due("T2", "P001", "F-78", 300, 300, 1);
    due("T3", "P001", "F-79", 90, 0, 0);  // not marked: not scheduled
    // Emptied first, so that the name found after the run must have been set by the run.
    GLO.NOMSER = "";
    const auto rows = run("ProgramacionPagosCobros.rpt", &RunSchedule);
    const std::string all = joined(rows);
    EXPECT_TRUE(hasRow(rows, {"P001", "Droguería Central"})) << all;
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-77", "10/01/2024", "09/02/2024", "30", "500.00", "200.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Totales:", "800.00", "500.00"})) << all;
    EXPECT_FALSE(hasRow(rows, {"F-79"})) << all;
    EXPECT_EQ(GLO.NOMSER.str(), "Clínica Las Acacias");
    EXPECT_TRUE(reportProcedure("Formatos_Pagos_Cobros"));
}

TEST_F(BankReports, PaymentChequePrintsTheNamedMovementAndKeepsTheCallersBuffers) {
    addMovement("M1", "B01", rt::date(2, 5, 2024), "CH", "000123", 0, 1250);
    addMovement("M2", "B01", rt::date(2, 6, 2024), "CH", "000124", 0, 99);
    addLine("M1", 1, "2.1.01", "Pago factura 55", 1250, 0);
    addLine("M1", 2, "1.1.02", "Banco Andino", 0, 1250);
    addLine("M2", 1, "2.1.01", "Otro pago", 99, 0);
    // Neither value belongs to the cheque being printed (M1 of bank B01), so a buffer that was not
    // restored shows up in the checks at the end.
    core::MOV.CONTROL = "M9";  // what the caller had in its buffers
    core::BAN.CODIGO = "B02";
    // Selects the movement to print; M2 has the same bank and kind and must stay out.
    GLO.CONTROLCH = "M1";
    GLO.NOMSER = "";
    report::FRB.ReportSearchPath = "";
    const std::string form = reportsDir + "\\" + kDefaultPaymentChequeFormat;
    const std::string txt = root + "/cheque.txt";
    ScriptDriver d;
    // The answers are queued before the call because the dialogs open, and are answered, inside
    // it.
    d.accept("?Target3").accept("?OK").answerFile(txt);
    report::FRB.ReportFileName = form;
    ASSERT_TRUE(CallReportType("Formatos_ChequePago"));
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = read(txt);
    // MontoEscrito writes 1250 as "Un Mil Doscientos Cincuenta con 00/100"; the search text
    // matches the part after "Un".
    for (const char* t :
         {"Páguese a la orden de:", "Droguería Central", "*** 1,250.00 ***", "Mil Doscientos Cincuenta con 00/100",
          "Pago factura 55", "Totales:", "Banco Andino", "1,250.00    1,250.00", "Clínica Las Acacias"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    EXPECT_EQ(text.find("Otro pago"), std::string::npos) << text;
    EXPECT_EQ(core::MOV.CONTROL.get(), "M9");
    EXPECT_EQ(core::BAN.CODIGO.get(), "B02");
    EXPECT_EQ(GLO.CONTROLCH.str(), "M1");
    EXPECT_EQ(GLO.NOMSER.str(), "Clínica Las Acacias");
}

TEST_F(BankReports, MonthDialogSetsThePeriodBanksAndTypes) {
    // The month dialog opens on the month and year of this date, hence Junio and 2024 below.
    core::DCT.FECHAPROCESO = rt::date(6, 15, 2024);
    {
        // The block ends this driver before the second dialog's driver is created.
        ScriptDriver d;
        d.inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.value("?GLO:MES"), "Junio");
            EXPECT_EQ(s.value("?AnioProceso"), "2024");
        });
        d.type("?GLO:MES", "Diciembre").type("?AnioProceso", "2023").accept("?LOC:TODOS");
        d.type("?GLO:TIPOS", "Notas Débitos").accept("?OK");
        EXPECT_EQ(SFecBancoMes(), 0);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    const ReportGlobals& g = reportGlobals();
    EXPECT_EQ(g.CalculaSaldoMes, 1);
    EXPECT_EQ(g.Mesdesde, 12);
    EXPECT_EQ(g.MesHasta, 12);
    EXPECT_EQ(GLO.FECHADESDE, rt::date(12, 1, 2023));
    EXPECT_EQ(GLO.FECHAHASTA, rt::date(12, 31, 2023));
    EXPECT_EQ(g.Bancodesde, "");
    // Choosing all banks is expressed as a range, from the empty code up to a run of Z, rather
    // than as a separate flag.
    EXPECT_EQ(g.Bancoshasta, "ZZZZZZZZZZZZZZZ");
    // One kind is a range whose two ends are equal.
    EXPECT_EQ(g.TipoDesde, "ND");
    EXPECT_EQ(g.TipoHasta, "ND");

    // The dates dialog refuses a period that ends before it starts.
    GLO.FECPRODES = rt::date(3, 1, 2024);
    GLO.FECPROHAS = rt::date(3, 31, 2024);
    ScriptDriver d;
    // Typed dates are day first: 10 March to 1 March is refused. The message is answered with OK,
    // and the dialog stays open for the corrected end date.
    d.type("?GLO:FECHADESDE", "10/03/2024").type("?GLO:FECHAHASTA", "01/03/2024").accept("?OK");
    d.answer(rt::BUTTON_OK).type("?GLO:FECHAHASTA", "31/03/2024").type("?Desde", "B01").type("?Hasta", "B02");
    d.type("?GLO:TIPOS", "Depósitos").accept("?OK");
    SFecBanco();
    ASSERT_TRUE(d.ok()) << d.account();
    // Guards the index below, which would be out of range if no message had been shown.
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages()[0].text, "La fecha desde no puede ser mayor a la fecha hasta.");
    EXPECT_EQ(g.Bancodesde, "B01");
    EXPECT_EQ(g.Bancoshasta, "B02");
    EXPECT_EQ(g.TipoDesde, "DP");
    EXPECT_EQ(GLO.FECHAHASTA, rt::date(3, 31, 2024));

    // The starting values show that a known kind overwrites both ends; the unknown one afterwards
    // must return false and leave "NC" in both.
    std::string from = "x", to = "y";
    EXPECT_TRUE(movementKinds("Notas Créditos", from, to));
    EXPECT_EQ(from + to, "NCNC");
    EXPECT_FALSE(movementKinds("Otros", from, to));
    EXPECT_EQ(from + to, "NCNC");
}

}  // namespace
}  // namespace clinora::reports
