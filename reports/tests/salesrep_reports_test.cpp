// The sales, receivable and commission reports run end to end with the
// shipped definitions: their per-document values, balances and totals as the
// rows lay them out.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/tpcomven.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/sales_reports/commission_format.hpp"
#include "reports/sales_reports/sales_reports.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using testing::SalesReportStation;

class SalesReports : public SalesReportStation {
protected:
    void SetUp() override {
        SalesReportStation::SetUp();
        addParty(1, "C002", "Luis Pérez");
        addParty(1, "C0011", "Ana María Ruiz");  // differs from C001 only in its last character
    }
    // The sales movements of the days `from` to `to`, as the report's date window is answered.
    std::vector<std::string> sales(std::int32_t from, std::int32_t to, RunOutcome* out) {
        auto text = [](std::int32_t day) {
            const rt::Ymd d = rt::splitDate(day);
            char s[11];
            std::snprintf(s, sizeof s, "%02d/%02d/%04d", d.day, d.month, d.year);
            return std::string(s);
        };
        return run("Ventas.rpt", &RunVentas, out, false, [&](ui::testing::ScriptDriver& d) {
            d.expectWindow("SFec").type("?GLO:FECHADESDE", text(from)).type("?GLO:FECHAHASTA", text(to)).accept("?OK");
        });
    }
};

TEST_F(SalesReports, SalesDebitsCreditsBalancesAndTaxPerCustomer) {
    // An invoice with a line at 12 % and an exempt service, a payment applied
    // to it, then another customer's credit note.
    addDocument("0001", "FAC", "F-001", {{"P001", 2, 10, 12}, {"P003", 1, 20, 0}});
    changeDocument("0001", [](auto& CPD) { CPD.CONTROLDOC = "0001"; });
    putDocument("0002", "C001", "PAGxFAC", "R-001", 30, "0001");
    putDocument("0003", "C002", "N/CxFAC", "NC-1", 10, {}, [](auto& CPD) { CPD.NUMDOC = "D-77"; });
    putDocument("0004", "C0011", "FAC", "F-002", 5);
    RunOutcome out;
    const auto rows = sales(80000, 80000, &out);
    EXPECT_EQ(out.rows, 4u);
    const std::string all = joined(rows);
    // Invoice: debit 42.40, balance 42.40, VAT of its taxed line only.
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-001", "42.40", "0.00", "42.40", "2.40"})) << all;
    // Payment: indented, its primary number (no secondary one), balance lowered.
    EXPECT_TRUE(hasRow(rows, {"  PAGxFAC", "R-001", "0.00", "-30.00", "12.40"})) << all;
    // Credit note of the next customer: the balance restarts; its secondary number.
    EXPECT_TRUE(hasRow(rows, {"  N/CxFAC", "D-77", "0.00", "-10.00", "-10.00"})) << all;
    // A code differing in its last character is another customer.
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-002", "5.00", "0.00", "5.00"})) << all;
    // Group subtotals and the report's totals.
    EXPECT_TRUE(hasRow(rows, {"42.40", "-30.00", "2.40"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Totales:", "47.40", "-40.00", "2.40"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Total registros:", "4"})) << all;
    EXPECT_EQ(core::GLO.TIPREG, 1);
}

// A return saved by the sales windows leaves the account as it was: what it
// gives back leaves the cash box or is a credit note of its own. Its row
// shows its total as a debit as well, so the balance printed is the account's.
TEST_F(SalesReports, AReturnPrintsItsTotalOnBothSidesAndLeavesTheBalance) {
    // A cash invoice, its payment and its return, refunded by the cash box.
    putDocument("0001", "C001", "FAC", "F-001", 5.80);
    putDocument("0002", "C001", "PAGxFAC", "R-001", 5.80, "0001");
    putDocument("0003", "C001", "DEVxFAC", "DV-1", 5.80, {}, [](auto& CPD) {
        CPD.MONTOPAGF = rt::Value(rt::Decimal::fromDouble(5.80, 2));
        CPD.MONTOEFE = rt::Value(rt::Decimal::fromDouble(5.80, 2));
    });
    // Another customer's return on credit and the credit note applied to its invoice.
    putDocument("0004", "C002", "FAC", "F-002", 20);
    putDocument("0005", "C002", "N/CxFAC", "NC-1", 20, "0004");
    putDocument("0006", "C002", "DEVxFAC", "DV-2", 20);
    RunOutcome out;
    const auto rows = sales(80000, 80000, &out);
    const std::string all = joined(rows);
    // The words of each document's row after its date: type, number, debit, credit, balance, VAT.
    const auto rowOf = [&](const std::string& number) {
        for (const std::string& l : rows) {
            std::istringstream in(l);
            std::vector<std::string> w;
            for (std::string x; in >> x;) w.push_back(x);
            if (w.size() == 7 && w[2] == number) return std::vector<std::string>(w.begin() + 1, w.end());
        }
        return std::vector<std::string>{};
    };
    const std::vector<std::vector<std::string>> want = {
        {"PAGxFAC", "R-001", "0.00", "-5.80", "0.00", "0.00"},
        {"DEVxFAC", "DV-1", "5.80", "-5.80", "0.00", "0.00"},
        {"N/CxFAC", "NC-1", "0.00", "-20.00", "0.00", "0.00"},
        {"DEVxFAC", "DV-2", "20.00", "-20.00", "0.00", "0.00"},
    };
    for (const auto& w : want) EXPECT_EQ(rowOf(w[1]), w) << all;
}

TEST_F(SalesReports, SalesMovementsAreTheCustomersDocumentsOfThePeriodAsked) {
    putDocument("0001", "C001", "FAC", "F-001", 100);
    putDocument("0002", "C001", "PAGxFAC", "R-001", 40, "0001");
    // The company's stock charge and transfer, a quote and a delivery note: no movement of a customer.
    putDocument("0003", "..........", "CAR", "000001", 500);
    putDocument("0004", "..........", "TRA", "000001", 700);
    putDocument("0005", "C001", "PRE", "P-1", 60);
    putDocument("0006", "C001", "N/E", "E-1", 80);
    // An invoice of the day after the period.
    putDocument("0007", "C002", "FAC", "F-002", 9);
    changeDocument("0007", [](auto& CPD) { CPD.FECEMIS = 80001; });
    RunOutcome out;
    const auto rows = sales(79990, 80000, &out);
    const std::string all = joined(rows);
    EXPECT_EQ(out.rows, 2u) << all;
    EXPECT_TRUE(hasRow(rows, {"Totales:", "100.00", "-40.00"})) << all;
    for (const char* gone : {"  CAR", "  TRA", "P-1", "E-1", "F-002"})
        EXPECT_EQ(all.find(gone), std::string::npos) << gone;
    EXPECT_EQ(core::GLO.FECHADESDE, 79990);
    EXPECT_EQ(core::GLO.FECHAHASTA, 80000);
}

TEST_F(SalesReports, SalesDocumentValues) {
    // The per-document rules straight on the header buffer, files open for the lookups.
    {
        data::RecordFile& a = core::ALMACEN.file();
        ASSERT_EQ(a.openOrCreate(), 0);
        core::ALMACEN.buffer().clear();
        core::ALM.CODIGO = "01";
        core::ALM.NOMBRE = "Depósito central";
        ASSERT_EQ(a.add(), 0);
        a.close();
    }
    addDocument("0010", "DEVxFAC", "DV-1", {{"P001", 1, 100, 12}, {"P002", 1, 50, 8}});
    addDocument("0011", "N/CxFAC", "NC-9", {});
    const char* files[] = {"CPDOCUML", "DETMOVML",         "INVENTML",  "ALMACEN",   "BANCOS",
                           "TIPOSTAR", "CLIENTESAMPLIADA", "CPDOCUAUX", "VENDEDORES"};
    for (const char* f : files) core::access(f)->Open();
    SalesValues v;
    v.PorIVA_A = rt::Decimal(12), v.PorIVA_B = rt::Decimal(8), v.PorIVA_C = rt::Decimal(22);
    auto& CPD = core::CPD;

    // An automatic return: its buckets are its lines' with the sign changed,
    // its header amounts print negative.
    CPD.CONTROL = "0010";
    ASSERT_EQ(core::CPDOCUML.file().get(CPD.KEYCPD01), 0);
    CPD.CODALREC = "01";
    CPD.CODALENT = "99";
    salesDocument(v);
    EXPECT_EQ(v.Base_IVA_A.toString(), "-100");
    EXPECT_EQ(v.Monto_IVA_A.toString(), "-12");
    EXPECT_EQ(v.Base_IVA_B.toString(), "-50");
    EXPECT_EQ(v.Base_IVA_C.toString(), "0");
    EXPECT_EQ(v.Credito.toString(), "-166");  // from the stored total
    EXPECT_EQ(CPD.MONTOTOT.get().toString(), "-166");
    EXPECT_EQ(CPD.MONTOBRU.get().toString(), "-150");
    EXPECT_EQ(core::GLO.DEPENTRADA.str(), "Depósito central");
    EXPECT_EQ(core::GLO.DEPSALIDA.str(), "");  // a warehouse not found

    // Descriptions joined on request, cut at 254.
    reportGlobals().DETALLEDESCRIP = 1;
    ASSERT_EQ(core::CPDOCUML.file().get(CPD.KEYCPD01), 0);
    salesDocument(v);
    EXPECT_EQ(reportGlobals().DescripProductos, "Gasas estériles,Termómetro digital");
    reportGlobals().DETALLEDESCRIP = 0;

    // A VAT-withholding credit note shows the withheld total only.
    CPD.CONTROL = "0011";
    ASSERT_EQ(core::CPDOCUML.file().get(CPD.KEYCPD01), 0);
    CPD.MONTOTOT = rt::Value(rt::Decimal(9));
    CPD.MONTOBRU = rt::Value(rt::Decimal(9));
    CPD.AFECTALIBRO = 0;
    CPD.COMORETIMP = 1;
    salesDocument(v);
    EXPECT_EQ(CPD.MONTOBRU.get().toString(), "0");
    EXPECT_EQ(CPD.MONTOTOT.get().toString(), "-9");
    EXPECT_EQ(CPD.MONTORETIMP.get().toString(), "9");
    EXPECT_EQ(v.Base_IVA_A.toString(), "0");  // not a taxed type
    for (const char* f : files) core::access(f)->Close();
}

TEST_F(SalesReports, CustomerMovementsTotalThePaymentsAndCreditNotesOfEachInvoice) {
    putDocument("0001", "C001", "FAC", "F-001", 100);
    putDocument("0002", "C001", "PAGxFAC", "R-001", 30, "0001");
    putDocument("0003", "C001", "N/CxFAC", "NC-001", 20, "0001");
    putDocument("0004", "C001", "P/AxFAC", "PA-001", 5, "0001");
    putDocument("0005", "C002", "FAC", "F-002", 7);
    const auto rows = run("MovimientosClientes.rpt", &RunMovimientosClientes);
    const std::string all = joined(rows);
    // The invoice row carries its payments (30) and credit notes (20); an advance counts in neither.
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-001", "100.00", "0.00", "100.00", "30.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"  PAGxFAC", "R-001", "0.00", "-30.00", "70.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"  N/CxFAC", "NC-001", "0.00", "-20.00", "50.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"  P/AxFAC", "PA-001", "0.00", "-5.00", "45.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-002", "7.00", "0.00", "7.00"})) << all;
    EXPECT_EQ(reportGlobals().TotalPAGFAC.toString(), "0");  // the last invoice had none
}

TEST_F(SalesReports, CommissionsRunPerSalesperson) {
    {
        data::RecordFile& f = core::VENDEDORES.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        for (auto [code, name] : {std::pair{"V01", "Rosa Díaz"}, std::pair{"V02", "Pedro Gil"}}) {
            core::VENDEDORES.buffer().clear();
            core::VEN.CODVEN = code;
            core::VEN.NOMBRE = name;
            ASSERT_EQ(f.add(), 0);
        }
        f.close();
    }
    auto commission = [](const char* seller, double sale, double collection) {
        return [=](core::CPDOCUML_Buffer& CPD) {
            CPD.CODVEN = seller;
            CPD.COMISVEN = rt::Value(rt::Decimal::fromDouble(sale, 2));
            CPD.COMISCOB = rt::Value(rt::Decimal::fromDouble(collection, 2));
        };
    };
    putDocument("0001", "C001", "FAC", "F-001", 100, {}, commission("V01", 5, 0));
    putDocument("0002", "C001", "PAGxFAC", "R-001", 100, "0001", commission("V01", 0, 2));
    putDocument("0003", "C001", "N/C", "NC-1", 10, {}, commission("V01", 9, 9));  // another type: no change
    putDocument("0004", "C002", "FAC", "F-002", 50, {}, commission("V02", 3, 0));
    putDocument("0005", "C002", "FAC", "F-003", 50, {}, commission("", 8, 0));  // no salesperson: filtered out
    const auto rows = run("Comisiones.rpt", &RunComisiones);
    const std::string all = joined(rows);
    EXPECT_TRUE(hasRow(rows, {"Vendedor: V01", "Rosa Díaz"})) << all;
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-001", "5.00", "0.00", "5.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"  PAGxFAC", "R-001", "0.00", "2.00", "7.00"})) << all;
    // The shipped layout lists the commission types only, so a row that
    // repeats the previous one's values never counts twice.
    EXPECT_TRUE(hasRow(rows, {"5.00", "2.00"})) << all;
    EXPECT_FALSE(hasRow(rows, {"5.00", "4.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Vendedor: V02", "Pedro Gil"})) << all;
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-002", "3.00", "0.00", "3.00"})) << all;
    EXPECT_FALSE(hasRow(rows, {"F-003"})) << all;
    EXPECT_EQ(core::GLO.NOMSER.str(), "Clínica Las Acacias");
}

TEST_F(SalesReports, ReportTypesAreCheckedAndRegistered) {
    // A definition of another type is refused naming the procedure's type.
    report::FRB.ReportFileName = "Ventas.rpt";
    ui::testing::ScriptDriver d;
    d.accept("?Target3").accept("?OK").answer(rt::BUTTON_OK);
    RunMovimientosClientes();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_NE(d.messages()[0].text.find("Required report type: \"Movimientos_Clientes\""), std::string::npos);
    // The catalogue's sales rows answer with a procedure of their own.
    for (const char* t : {"Ventas", "Clientes", "Servidores", "VendedoresCobradores", "Movimiento_Servidores",
                          "ComisionesVentas", "Movimientos_Clientes", "Comisiones"})
        EXPECT_TRUE(reportProcedure(t)) << t;
    // The catalogue lists the report's own names after the files.
    ReportSetup s = customerMasterSetup();
    const std::string catalogue = catalogueText(s);
    EXPECT_NE(catalogue.find("@Data"), std::string::npos);
    EXPECT_NE(catalogue.find("Selecciona Cliente Desde - Hasta|5|2|SProCli()|@n1|"), std::string::npos) << catalogue;
}

// The collection commissions' running totals: ranges against the running
// base of the salesperson, every range that holds it applies.
TEST_F(SalesReports, CollectionCommissionsRunPerSalesperson) {
    struct Case {
        const char* kind;
        double first, second;
        std::vector<const char*> commissions;
    } cases[] = {{"Monto", 10, 50, {"10", "20", "70"}}, {"Porcentaje", 2, 3, {"800", "1600", "3600"}}};
    auto& VEN = core::VEN;
    auto& TPC = core::TPC;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        core::VENDEDORES.buffer().clear();
        VEN.TIPOCALCULOCOBRO = c.kind;
        VEN.TCR1D = rt::Decimal(0), VEN.TCR1H = rt::Decimal(1000), VEN.TCR1CAL = rt::Decimal::fromDouble(c.first, 2);
        VEN.TCR2D = rt::Decimal::fromDouble(1000.01, 2), VEN.TCR2H = rt::Decimal(5000);
        VEN.TCR2CAL = rt::Decimal::fromDouble(c.second, 2);
        CollectionCommission run;
        std::vector<std::string> bases, commissions;
        for (int i = 0; i < 3; ++i) {
            TPC.CODVEN = "V1";
            TPC.MONTOBASE = rt::Decimal(400);
            addCollectionRow(run);
            bases.push_back(run.Base.toString());
            commissions.push_back(run.Comision.toString());
        }
        EXPECT_EQ(bases, (std::vector<std::string>{"400", "800", "1200"}));
        EXPECT_EQ(commissions, std::vector<std::string>(c.commissions.begin(), c.commissions.end()));
        // Another salesperson starts from zero; a return lowers the base first.
        TPC.CODVEN = "V2";
        TPC.MONTOBASE = rt::Decimal(-50);
        addCollectionRow(run);
        EXPECT_EQ(run.Base.toString(), "-50");
        EXPECT_EQ(run.Comision.toString(), "0");
    }
    EXPECT_TRUE(ReportProcedureRegistered("Formatos_ComisionesCV"));
}

}  // namespace
}  // namespace clinora::reports
