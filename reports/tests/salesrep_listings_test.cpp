// The master listings and the line reports by provider and salesperson, and
// the operations summary, with their shipped definitions.
#include <gtest/gtest.h>

#include "core/dictionary/files/tempresop.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "reports/bank_reports/bank_reports.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/sales_reports/sales_reports.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

// Loads known master, document and work-file records, runs shipped .rpt definitions over them and
// looks for the expected cells in the printed rows. The first test edits the header and the detail
// lines after addDocument has written them, then prints four reports from that one set of data, so
// a changed amount can show up in several expectations. The second prints a single record of the
// operations work file through RunBankReport. salesMoney turns a double into a two-decimal value
// for the records. Both tests also ask reportProcedure whether the report type has a procedure
// registered.
rt::Value salesMoney(double v) { return rt::Value(rt::Decimal::fromDouble(v, 2)); }

using SalesListings = testing::SalesReportStation;

TEST_F(SalesListings, MastersAndLinesByProviderAndSalesperson) {
    add(core::SERVIDORES, [] {
        core::SVD.CODSER = "S01";
        core::SVD.NOMBRE = "Dra. Elena Ríos";
        core::SVD.NUMTEL = "0414-5551234";
        core::SVD.PORCOMISION = salesMoney(15);
    });
    add(core::VENDEDORES, [] {
        core::VEN.CODVEN = "V01";
        core::VEN.NOMBRE = "Rosa Díaz";
        core::VEN.PORVENGEN = salesMoney(3);
        core::VEN.PORCOBGEN = salesMoney(1.5);
    });
    // Two service lines of one provider on an invoice, a product line without one.
    addDocument("0001", "FAC", "F-001", {{"P003", 1, 40, 0}, {"P003", 1, 60, 0}, {"P001", 1, 10, 12}});
    changeDocument("0001", [](auto& CPD) { CPD.CODVEN = "V01"; });
    {
        // The lines are changed in place: next() loads a record into DET, the fields are altered
        // there and put() writes that record back before the following next() replaces the buffer.
        data::RecordFile& f = core::DETMOVML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        ASSERT_EQ(f.set(), 0);
        while (f.next() == 0) {
            auto& DET = core::DET;
            // The product code decides whether a line belongs to the provider. The two P003 lines
            // get S01 and P001 gets a blank provider, so the provider report must count 2 lines
            // and total 100.00, not 110.00.
            const bool service = DET.CODPRO.get() == "P003";
            DET.CODSER = service ? "S01" : "";
            // The lines name a salesperson of their own; the commissions report shows the header's.
            DET.CODVEN = "V09";
            // Fifteen percent of a service line: 40 gives 6.00 and 60 gives 9.00, together the
            // 15.00 of the provider's totals.
            DET.MONTOCOMISION = salesMoney(service ? DET.TOTAL.get().toDouble() * 0.15 : 0);
            // Three percent of each line, product included: 1.20 + 1.80 + 0.30 = 3.30 on 110.00.
            DET.COMISVEN = salesMoney(DET.TOTAL.get().toDouble() * 0.03);
            ASSERT_EQ(f.put(), 0);
        }
        f.close();
    }
    struct Case {
        const char *type, *file;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"Servidores",
         "Servidores.rpt",
         {{"S01", "Dra. Elena Ríos", "0414-5551234", "15.00"}, {"Total registros:", "1"}}},
        {"VendedoresCobradores",
         "VendedoresCobradores.rpt",
         {{"V01", "Rosa Díaz", "3.00", "1.50"}, {"Total registros:", "1"}}},
        {"Movimiento_Servidores",
         "MovimientoServidores.rpt",
         {{"Servidor: S01", "Dra. Elena Ríos"},
          {"F-001", "Consulta general", "40.00", "6.00"},
          {"Totales:", "100.00", "15.00"},
          {"Total registros:", "2"}}},
        {"ComisionesVentas",
         "ComisionesVentas.rpt",
         {{"Vendedor: V01", "Rosa Díaz"},
          {"F-001", "Gasas estériles", "10.00", "0.30"},
          {"Totales:", "110.00", "3.30"},
          {"Total registros:", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // ComisionesVentas is started by a function of its own; the other three go through
        // RunListing, which is given the type.
        const bool commissions = std::string(c.type) == "ComisionesVentas";
        const auto rows = run(c.file, [&] { return commissions ? RunComisionesVentas() : RunListing(c.type); });
        for (const auto& r : c.rows) EXPECT_TRUE(hasRow(rows, r)) << joined(rows);
        EXPECT_TRUE(reportProcedure(c.type));
    }
}

TEST_F(SalesListings, OperationsSummaryPrintsTheWorkFilesRow) {
    add(core::TEMPRESOP, [] {
        auto& RES = core::RES;
        RES.FECHA = rt::Value(std::int64_t(80000));
        RES.CONTADO = salesMoney(1200), RES.CREDITO = salesMoney(800), RES.TOTVENSINIVA = salesMoney(2000);
        RES.COSTOSMERCANCIA = salesMoney(1500), RES.UTILIDADBRUTA = salesMoney(500);
        // Built without salesMoney, because two decimals could not hold the 12.345 expected in the
        // printed row.
        RES.DIFERENCIA = rt::Value(rt::Decimal::fromDouble(12.345, 3));
    });
    const auto rows = run("ResumenOP.rpt", [] { return RunBankReport("Formatos_ResumenOP"); });
    // The first element spells out its type so that the loop can deduce the list's element type;
    // the bare braces after it could not supply one.
    for (const std::vector<std::string>& r : {std::vector<std::string>{"Resumen de Operaciones"},
                                              {"Ventas de contado (neto)", "1,200.00"},
                                              {"Total ventas sin IVA", "2,000.00"},
                                              {"Utilidad bruta", "500.00"},
                                              {"Diferencia", "12.345"}})
        EXPECT_TRUE(hasRow(rows, r)) << joined(rows);
    EXPECT_TRUE(reportProcedure("Formatos_ResumenOP"));
}

}  // namespace
}  // namespace clinora::reports
