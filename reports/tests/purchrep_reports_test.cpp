// The purchasing and payables reports run end to end with the shipped
// definitions, the per-document rules on the header buffer, and the closing
// of the delivered delivery notes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/purchase_reports/purchase_reports.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using testing::DocLine;
using testing::SalesReportStation;

// Turns a literal into a decimal with two places. Amounts such as 11.20 have no exact binary form,
// so the tests compare these decimals and not doubles.
rt::Decimal cents(double v) { return rt::Decimal::fromDouble(v, 2); }

// Fixture for the purchasing tests, with two suppliers. supplierDocument writes a document through
// the base fixture and then changes its header, and purchaseFixture uses it to build the four
// documents that several reports are checked against.
class PurchaseReports : public SalesReportStation {
protected:
    void SetUp() override {
        SalesReportStation::SetUp();
        addParty(0, "S001", "Droguería Sur");
        addParty(0, "S002", "Insumos Médicos Lara");
    }

    // A supplier document of `party` applied to `applyTo`.
    void supplierDocument(const std::string& control, const std::string& party, const std::string& type,
                          const std::string& numref, const std::vector<DocLine>& lines, double total = 0,
                          const std::string& applyTo = {},
                          const std::function<void(core::CPDOCUML_Buffer&)>& more = {}) {
        // The last two arguments are the date and the register type, in the order note() passes
        // them below; 0 is the purchases side. The document is stored first and changed
        // afterwards, because party, application and total are not among these arguments.
        addDocument(control, type, numref, lines, 0, 80000, 0);
        changeDocument(control, [&](auto& CPD) {
            CPD.CODIGO = party;
            // A document that is applied to nothing points to itself, so an invoice and the
            // payments and returns against it share one CONTROLDOC.
            CPD.CONTROLDOC = applyTo.empty() ? control : applyTo;
            // `total` counts only for a document without lines; with lines it is ignored and the
            // header keeps what addDocument gave it.
            if (lines.empty()) CPD.MONTOTOT = rt::Value(cents(total));
            // Runs last, so a test can override any field set above.
            if (more) more(CPD);
        });
    }

    // Builds the documents behind the amounts the reports are checked for. A line is product,
    // quantity, price and tax rate, so F-100 is 2 x 10 = 20, plus 12 % = 2.40, plus 20 exempt:
    // 42.40. The payment of 30 leaves 12.40 and the return of 11.20 leaves 1.20.
    void purchaseFixture() {
        // An invoice with a taxed line and an exempt one, a payment and a manual
        // return against it, then the next supplier's invoice.
        supplierDocument("0001", "S001", "FAC", "F-100", {{"P001", 2, 10, 12}, {"P003", 1, 20, 0}});
        supplierDocument("0002", "S001", "PAGxFAC", "R-7", {}, 30, "0001");
        supplierDocument("0003", "S001", "DEVxFAC", "DV-1", {}, 11.20, "0001", [](auto& CPD) {
            // A manual document has no lines to work the tax out from; its rate, base and tax
            // stand on the header: 10 + 1.20 = 11.20.
            CPD.TIPODOC = 1;
            CPD.PORIMP = rt::Value(cents(12));
            CPD.BASEIMPONIBLEIVA = rt::Value(cents(10));
            CPD.MONTOIMP = rt::Value(cents(1.20));
        });
        supplierDocument("0004", "S002", "FAC", "F-200", {}, 5, {}, [](auto& CPD) {
            // The open balance, the credit in transit and the percentage feed only the saving
            // column, and are independent of the document's total of 5.
            CPD.MONTOSAL = rt::Value(cents(100));
            CPD.MONTONCTRANSITO = rt::Value(cents(20));
            CPD.PORFIN1 = rt::Value(cents(5));
        });
    }
};

TEST_F(PurchaseReports, PurchasesBalancesTaxAndTotalsPerSupplier) {
    purchaseFixture();
    // Set to the other register type on purpose: the report has to list purchases all the same,
    // and it leaves the global at 0, as the last check shows.
    core::GLO.TIPREG = 1;
    RunOutcome out;
    const auto rows = run("Compras.rpt", &RunCompras, &out);
    EXPECT_EQ(out.rows, 4u);
    const std::string all = joined(rows);
    // The invoice is the supplier's credit; VAT of its taxed line only.
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-100", "0.00", "-42.40", "-42.40", "2.40"})) << all;
    // The payment is indented on the debit side.
    EXPECT_TRUE(hasRow(rows, {"  PAGxFAC", "R-7", "30.00", "0.00", "-12.40"})) << all;
    // A manual return: its total before the sign change, its VAT reversed twice.
    EXPECT_TRUE(hasRow(rows, {"  DEVxFAC", "DV-1", "11.20", "0.00", "-1.20", "1.20"})) << all;
    // The next supplier starts its balance again.
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-200", "0.00", "-5.00", "-5.00"})) << all;
    // Debits 30.00 + 11.20, credits 42.40 + 5.00, and tax 2.40 + 1.20. The totals run over both
    // suppliers, although the balance starts again with each.
    EXPECT_TRUE(hasRow(rows, {"Totales:", "41.20", "-47.40", "3.60"})) << all;
    EXPECT_TRUE(hasRow(rows, {"Total registros:", "4"})) << all;
    EXPECT_EQ(core::GLO.TIPREG, 0);
}

TEST_F(PurchaseReports, SupplierMovementsFollowTheRegisterTypeAndShowTheSaving) {
    purchaseFixture();
    const auto rows = run("MovimientoProveedores.rpt", &RunMovimientoProveedores);
    const std::string all = joined(rows);
    EXPECT_TRUE(hasRow(rows, {"FAC", "F-100", "0.00", "-42.40", "-42.40"})) << all;
    EXPECT_TRUE(hasRow(rows, {"  DEVxFAC", "DV-1", "11.20", "0.00", "-1.20"})) << all;
    // (100 - 20) x 5 % saved on the open balance.
    EXPECT_TRUE(hasRow(rows, {"F-200", "-5.00", "-5.00", "4.00"})) << all;
    // Only F-200 has a saving, so the total of that column equals its 4.00.
    EXPECT_TRUE(hasRow(rows, {"Totales:", "41.20", "-47.40", "4.00"})) << all;
}

// Calls purchaseDocument without a report around it. The function works on the record in the CPD
// buffer, changes some of its fields in place and puts the rest of its results in PurchaseValues.
TEST_F(PurchaseReports, PurchaseDocumentRules) {
    // Straight on the header buffer, the files open for the lookups.
    supplierDocument("0010", "S001", "FAC", "F-9", {}, 112, {}, [](auto& CPD) {
        CPD.TIPODOC = 1;
        CPD.PORIMP = rt::Value(cents(8));
        CPD.BASEIMPONIBLEIVA = rt::Value(cents(100));
        CPD.MONTOIMP = rt::Value(cents(8));
    });
    // Two withholding notes on the invoice: the last one read gives the voucher.
    for (auto [control, number, day] : {std::tuple{"0011", "45", 10}, std::tuple{"0012", "123", 15}})
        supplierDocument(control, "S001", "N/DxRET", "RT", {}, 2, "0010", [&](auto& CPD) {
            CPD.DESCRIP1 = "N/D por retención de IVA";
            // The numbers are of different length, so the voucher's padding shows, and the second
            // note differs in day as well, so number and date can be traced to the same note.
            CPD.NUMDOC = number;
            CPD.FECEMIS = rt::date(9, day, 2017);
        });
    supplierDocument("0013", "S001", "N/DxFAC", "ND-1", {}, 12, "0010", [](auto& CPD) {
        // This mark makes the debit note one of withheld VAT; its type N/DxFAC alone does not
        // tell.
        CPD.COMORETIMP = 1;
        CPD.MONTOBRU = rt::Value(cents(12));
    });
    // These are opened by hand because purchaseDocument looks things up in them and no report run
    // has opened them.
    for (const char* f : {"CPDOCUML", "CDPALIAS2", "DETMOVML", "INVENTML", "ALMACEN", "OBSERVACIONES", "CPDOCUAUX"})
        core::access(f)->Open();
    PurchaseValues v;
    // The report's three rates. A document's tax goes to the pair of fields whose rate equals its
    // own, so the 8 % invoice fills B and leaves A and C at zero.
    v.PorIVA_A = cents(12), v.PorIVA_B = cents(8), v.PorIVA_C = cents(22);
    auto& CPD = core::CPD;
    // Loads the document again from the file on each call, which matters because purchaseDocument
    // changes the buffer. The same `v` serves all calls, so values left from the previous document
    // would show. The assertion ends only this lambda, not the test.
    auto read = [&](const char* control) {
        CPD.CONTROL = control;
        ASSERT_EQ(core::CPDOCUML.file().get(CPD.KEYCPD01), 0);
        purchaseDocument(v);
    };

    read("0010");
    // Year 2017, month 09 and the number 123 filled with zeros to seven digits. The note numbered
    // 45 is read first and overwritten.
    EXPECT_EQ(v.NRORETENCIONIVA, "2017090000123");
    EXPECT_EQ(v.FECRETENCIONIVA, rt::date(9, 15, 2017));
    EXPECT_EQ(v.Base_IVA_B, cents(100));  // the manual invoice's rate is B's only
    EXPECT_EQ(v.Monto_IVA_B, cents(8));
    EXPECT_EQ(v.Base_IVA_A, cents(0));
    EXPECT_EQ(v.Monto_IVA_C, cents(0));

    // A VAT-withholding note shows its withheld tax only.
    read("0013");
    // The 12 stored as the gross amount moves to MONTORETIMP, the total becomes negative, and the
    // statement shows the 12 as a debit.
    EXPECT_EQ(CPD.MONTOBRU.get(), cents(0));
    EXPECT_EQ(CPD.MONTOTOT.get(), cents(-12));
    EXPECT_EQ(CPD.MONTORETIMP.get(), cents(12));
    EXPECT_EQ(v.statement.Debitos, cents(12));
    // `v` still held the invoice's voucher before this read, so the empty text shows that it is
    // cleared for each document.
    EXPECT_EQ(v.NRORETENCIONIVA, "");  // only invoices carry a voucher
    for (const char* f : {"CPDOCUML", "CDPALIAS2", "DETMOVML", "INVENTML", "ALMACEN", "OBSERVACIONES", "CPDOCUAUX"})
        core::access(f)->Close();
}

// A manual note of 1.60 over an invoice of 20.00 at 16 % and 30.00 at 8 %
// keeps each rate's share in its own fields; the report reads them all, signed
// as the note, where it read the general rate alone.
TEST_F(PurchaseReports, AManualNoteIsReadByEachOfItsRates) {
    supplierDocument("0020", "S001", "N/DxFAC", "ND-3", {}, 1.60, {}, [](auto& CPD) {
        CPD.TIPODOC = 1;
        CPD.PORIMP = rt::Value(cents(16));
        // Shares of the note in an invoice of 23.20 + 32.40 = 55.60 with tax. The factor is 1.60 /
        // 55.60, which gives 20.00 -> 0.58, 3.20 -> 0.09, 30.00 -> 0.86 and 2.40 -> 0.07; together
        // they make 1.60 again.
        CPD.BASEIMPONIBLEIVA = rt::Value(cents(0.58));
        CPD.MONTOIMP = rt::Value(cents(0.09));
        CPD.PORIMPR = rt::Value(cents(8));
        CPD.BASEIMPONIBLER = rt::Value(cents(0.86));
        CPD.MONTOIMPR = rt::Value(cents(0.07));
    });
    const char* const files[] = {"CPDOCUML", "CDPALIAS2",     "DETMOVML", "INVENTML",
                                 "ALMACEN",  "OBSERVACIONES", "CPDOCUAUX"};
    for (const char* f : files) core::access(f)->Open();
    PurchaseValues v;
    // 16 and 8 match the note's two rates and 22 matches neither, so C has to stay at zero.
    v.PorIVA_A = cents(16), v.PorIVA_B = cents(8), v.PorIVA_C = cents(22);
    auto& CPD = core::CPD;
    CPD.CONTROL = "0020";
    ASSERT_EQ(core::CPDOCUML.file().get(CPD.KEYCPD01), 0);
    purchaseDocument(v);
    for (const char* f : files) core::access(f)->Close();
    std::vector<std::string> read;
    // Compared as one list of texts, so a failure shows all six values side by side.
    for (const rt::Decimal& d : {v.Base_IVA_A, v.Monto_IVA_A, v.Base_IVA_B, v.Monto_IVA_B, v.Base_IVA_C, v.Monto_IVA_C})
        read.push_back(d.toString(2));
    EXPECT_EQ(read, (std::vector<std::string>{"-0.58", "-0.09", "-0.86", "-0.07", "0.00", "0.00"}));
    EXPECT_EQ(CPD.BASEIMPONIBLER.get(), cents(-0.86));  // what the definition prints, signed too
}

TEST_F(PurchaseReports, SupplierListingOneRowPerSupplier) {
    // Two months of statistics for the same supplier: a listing that printed one row per history
    // record would show S001 twice and count 3 instead of 2.
    for (int month : {1, 2})
        add(core::HISPROCLI, [&] {
            core::HPC.TIPREG = 0;
            core::HPC.CODIGO = "S001";
            core::HPC.ANIOH = 2027;
            core::HPC.MESH = month;
        });
    const auto rows = run("Proveedores.rpt", [] {
        // The run uses the shipped setup and fills in only its range. The 0 is the type the
        // suppliers are stored under, which keeps out the customers.
        ReportSetup s = supplierMasterSetup();
        s.ranges = {"0"};
        return RunReportProcedure(s);
    });
    const std::string all = joined(rows);
    EXPECT_TRUE(hasRow(rows, {"S001", "Droguería Sur"})) << all;
    EXPECT_TRUE(hasRow(rows, {"S002", "Insumos Médicos Lara"})) << all;  // no statistics
    EXPECT_EQ(all.find("Ana Muñoz"), std::string::npos) << all;          // a customer
    EXPECT_TRUE(hasRow(rows, {"Total registros:", "2"})) << all;
}

TEST_F(PurchaseReports, CategoryListing) {
    data::RecordFile& f = core::DEPARTML.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    for (auto [code, name] : {std::pair{"01", "Medicinas"}, std::pair{"02", "Material quirúrgico"}}) {
        // The buffer is shared by the whole program, so it is cleared before each record to carry
        // nothing over from the last one.
        core::DEPARTML.buffer().clear();
        core::DEP.CODIGO = code;
        core::DEP.NOMBRE = name;
        ASSERT_EQ(f.add(), 0);
    }
    f.close();
    const auto rows = run("Departamentos.rpt", &RunDepartamentos);
    EXPECT_TRUE(hasRow(rows, {"01", "Medicinas"})) << joined(rows);
    EXPECT_TRUE(hasRow(rows, {"02", "Material quirúrgico"})) << joined(rows);
    EXPECT_TRUE(hasRow(rows, {"Total registros:", "2"})) << joined(rows);
}

// Goes through the menu's entry point instead of the report functions, and judges by the text file
// written, since PROCESOS hands back no outcome.
TEST_F(PurchaseReports, TheReportMenuRunsThemByTheirCodes) {
    purchaseFixture();
    data::RecordFile& f = core::DEPARTML.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    core::DEPARTML.buffer().clear();
    core::DEP.CODIGO = "07";
    core::DEP.NOMBRE = "Laboratorio";
    ASSERT_EQ(f.add(), 0);
    f.close();
    struct Case {
        const char *type, *definition, *shows;
    };
    for (const Case& c :
         {Case{"Compras", "Compras.rpt", "F-100"}, Case{"Departamentos", "Departamentos.rpt", "Laboratorio"}}) {
        // Each definition gets its own output file, so the second case cannot pass on the text of
        // the first.
        const std::string txt = root + "/" + c.definition + ".menu.txt";
        report::FRB.ReportFileName = c.definition;
        ui::testing::ScriptDriver d;
        d.accept("?Target3").accept("?OK").answerFile(txt);
        // The menu takes the report's row as text; looking the row up by type name keeps the test
        // valid if the rows move.
        PROCESOS(std::to_string(reportTypeRow(c.type)));
        // The report may still be running when PROCESOS returns, so both the script's result and
        // the file are read only after this wait.
        WaitForReports();
        ASSERT_TRUE(d.ok()) << c.type << d.account();
        std::ifstream in(txt);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a string.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.shows), std::string::npos) << c.type << "\n" << text;
    }
}

TEST_F(PurchaseReports, ProductsWithWarehouseNamesImportCostsAndSerials) {
    struct Warehouse {
        const char *code, *name;
    };
    // Code 03 is left out on purpose: its place in the names has to show "Error en Almacen",
    // without moving 04 and 05 forward.
    for (const Warehouse w : {Warehouse{"01", "Principal"}, Warehouse{"02", "Farmacia"}, Warehouse{"04", "Quirófano"},
                              Warehouse{"05", "Emergencia"}})
        add(core::ALMACEN, [&] {
            core::ALM.CODIGO = w.code;
            core::ALM.NOMBRE = w.name;
        });
    add(core::DEPARTML, [] {
        core::DEP.CODIGO = "01";
        core::DEP.NOMBRE = "Medicinas";
    });
    data::RecordFile& f = core::INVENTML.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    core::INV.CODPRO = "P002";
    // P002 already exists, so it is read first and then changed: put() writes the whole record
    // back, and the fields not set here keep their values.
    ASSERT_EQ(f.get(core::INV.KEYINV01), 0);
    core::INV.CODIGO = "01";
    core::INV.TIPPRO = 1;
    // The stock is spread over two warehouse fields, 3 + 2, and the listing prints their sum,
    // 5.00.
    core::INV.EXISTENCIA = rt::Value(rt::Decimal(3));
    core::INV.EXISTENCIA4 = rt::Value(rt::Decimal(2));
    ASSERT_EQ(f.put(), 0);
    f.close();
    add(core::INVENTIM, [] {
        core::IMP.CODPRO = "P002";
        core::IMP.NUMPLANILLA = "PL-9";
    });
    add(core::SERIALES, [] {
        core::SER.CODIGO = "04";
        core::SER.CODPRO = "P002";
        core::SER.SERIAL = "TD-0042";
    });
    // A selection left from earlier use; the run puts it back to 1, which is checked below.
    core::GLO.SELECCIONDEPOSITO = 4;
    RunOutcome out;
    const auto rows = run(
        "Inventario.rpt", [] { return RunProductReport("Inventario"); }, &out, true);
    const std::string all = joined(rows);
    EXPECT_TRUE(hasRow(rows, {"P002", "Termómetro digital", "Medicinas", "5.00"})) << all;
    EXPECT_TRUE(hasRow(rows, {"P001", "Gasas estériles", "0.00"})) << all;  // no category record
    EXPECT_TRUE(hasRow(rows, {"Total registros:", "3"})) << all;
    const std::string names[] = {"Principal", "Farmacia", "Error en Almacen", "Quirófano", "Emergencia"};
    // Position i holds the name of warehouse i + 1, so index 2 is the missing 03.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reportGlobals().NOMDEP[i], names[i]);
    EXPECT_EQ(core::GLO.SELECCIONDEPOSITO, 1);

    // The serials are listed under their warehouse, so the code 04 of the SERIALES record becomes
    // the heading.
    const auto serials = run("InventarioSeriales.rpt", [] { return RunProductReport("InventarioSeriales"); });
    EXPECT_TRUE(hasRow(serials, {"Depósito 04"})) << joined(serials);
    EXPECT_TRUE(hasRow(serials, {"P002", "Termómetro digital", "TD-0042"})) << joined(serials);
}

TEST_F(PurchaseReports, TheServicesOptionsWindowTakesARangeOfServices) {
    data::RecordFile& f = core::INVENTML.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    core::INV.CODPRO = "P003";
    ASSERT_EQ(f.get(core::INV.KEYINV01), 0);
    core::INV.TIPINV = 1;  // "Consulta general" is a service
    ASSERT_EQ(f.put(), 0);
    f.close();
    // The script covers two windows, the options and the list opened from them. X9 is no service,
    // so leaving the field with TAB brings up the list, and the choice made there returns to the
    // options window before OK.
    ui::testing::ScriptDriver d;
    d.inspect([](const ui::testing::Screen& s) {
         EXPECT_EQ(s.control("?LOC:PROD").text, "Todos los servicios");
         EXPECT_EQ(s.control("?Prompt:ProDes").text, "Desde el servicio:");
     })
        .accept("?LOC:PROD")
        .type("?GLO:PRODES", "X9")
        .press(ui::key::TAB)
        .expectWindow("SelecServiciosDep")
        .inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.control("?Title").text, "Selección de Servicios Disponibles...");
            // The store also holds P001 and P002, so a single row shows that products are filtered
            // out.
            EXPECT_EQ(s.control("?List").rows.size(), 1u);  // services only
        })
        .choose("?List", 1)
        .accept("?Select")
        .expectWindow("SeleccionarOpcionesServicios")
        .accept("?OK");
    EXPECT_EQ(SeleccionarOpcionesServicios(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // The chosen service has replaced the X9 that was typed.
    EXPECT_EQ(reportGlobals().PRODES, "P003");
}

// ------------------------------------------------------------ delivery notes

struct NoteLine {
    const char* product;
    // What is still open on a line is delivered - invoiced - returned. A line with 5, 3 and 2 is
    // settled; one with 5, 2 and 0 has 3 left.
    double delivered, invoiced, returned;
    int closed = 0;
};

// Fixture for closing delivery notes. DEVUELTA is the closed mark on headers and on lines alike:
// note() writes it, headerClosed and lineFlags read it back from the files, and notes() builds the
// set of cases that the three tests share.
class DeliveryNotes : public PurchaseReports {
protected:
    void SetUp() override {
        PurchaseReports::SetUp();
        // The closing takes its period from these two globals; notes() has a document on either
        // side of it.
        core::GLO.FECPRODES = rt::date(3, 1, 2027);
        core::GLO.FECPROHAS = rt::date(3, 31, 2027);
    }
    void note(const std::string& control, int tipreg, const std::string& type, std::int32_t date,
              const std::vector<NoteLine>& lines, int closed = 0) {
        // The header is stored without lines, and the lines are added directly below, because they
        // need the invoiced and returned quantities and a closed mark of their own.
        addDocument(control, type, "NE-" + control, {}, 0, date, tipreg);
        changeDocument(control, [&](auto& CPD) { CPD.DEVUELTA = closed; });
        data::RecordFile& f = core::DETMOVML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        for (const NoteLine& l : lines) {
            core::DETMOVML.buffer().clear();
            auto& DET = core::DET;
            DET.CONTROL = control;
            // Control plus product, such as "N1A", is different for each line as long as a note
            // does not repeat a product.
            DET.FECHORA = control + l.product;
            DET.CODPRO = l.product;
            DET.DESCRIP1 = l.product;
            DET.CANTIDAD = rt::Value(rt::Decimal::fromDouble(l.delivered, 3));
            DET.CANTIDADFAC = rt::Value(cents(l.invoiced));
            DET.CANTIDADDEV = rt::Value(cents(l.returned));
            DET.DEVUELTA = l.closed;
            ASSERT_EQ(f.add(), 0);
        }
        f.close();
    }
    // Reads the mark from the file and not from the buffer a closing may have left. EXPECT is used
    // because gtest's ASSERT cannot stand in a function that returns a value.
    int headerClosed(const std::string& control) {
        data::RecordFile& f = core::CPDOCUML.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        core::CPD.CONTROL = control;
        EXPECT_EQ(f.get(core::CPD.KEYCPD01), 0);
        const int closed = core::CPD.DEVUELTA;
        f.close();
        return closed;
    }
    // One digit per line in the order documentLines visits them: "01" means the first is open and
    // the second closed. A note without lines gives an empty text.
    std::string lineFlags(const std::string& control) {
        data::RecordFile& f = core::DETMOVML.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        std::string flags;
        documentLines(control, [&] { flags += std::to_string(int(core::DET.DEVUELTA)); });
        f.close();
        return flags;
    }
    // Each note changes one condition: settled or open lines, no lines, date, header already
    // closed, document type, register type. N2's second line is covered beyond its delivery, 1 - 2
    // = -1, and counts as settled; N7's first has 4 - 1 - 1 = 2 left.
    void notes() {
        const std::int32_t in = rt::date(3, 10, 2027);
        note("N1", 1, "N/E", in, {{"A", 5, 3, 2}, {"B", 0, 0, 0}});     // settled, nothing delivered
        note("N2", 1, "N/E", in, {{"A", 5, 2, 0}, {"B", 1, 2, 0}});     // one line open, one over-covered
        note("N3", 0, "N/E", in, {});                                   // a purchase note without lines
        note("N4", 1, "N/E", rt::date(2, 27, 2027), {{"A", 1, 1, 0}});  // before the period
        note("N5", 1, "N/E", rt::date(4, 1, 2027), {{"A", 1, 1, 0}});   // after it
        note("N6", 1, "N/E", in, {{"A", 1, 1, 0}}, 1);                  // already closed: not examined
        note("F1", 1, "FAC", in, {{"A", 1, 1, 0}});                     // another type
        note("N7", 0, "N/E", in, {{"A", 4, 1, 1}, {"B", 2, 2, 0, 1}});  // purchases, one still open
    }
};

TEST_F(DeliveryNotes, SettledNotesOfThePeriodAreClosedOnce) {
    notes();
    struct Case {
        const char* control;
        int header;
        const char* lines;
    };
    // Lines are closed one by one, but a header only when none of its lines is open: N2 gets "01"
    // and stays open. A note without lines closes at once, as N3 does. N6 keeps its open line
    // because a closed header is skipped.
    const Case expected[] = {{"N1", 1, "11"}, {"N2", 0, "01"}, {"N3", 1, ""},  {"N4", 0, "0"},
                             {"N5", 0, "0"},  {"N6", 1, "0"},  {"F1", 0, "0"}, {"N7", 0, "01"}};
    for (int pass = 0; pass < 2; ++pass) {                     // a second run changes nothing
        // The argument is the register type, and the result counts closed headers only, so N2's
        // closed line does not add to it.
        EXPECT_EQ(CloseDeliveredNotes(1), pass == 0 ? 1 : 0);  // N1
        EXPECT_EQ(CloseDeliveredNotes(0), pass == 0 ? 1 : 0);  // N3
        for (const Case& c : expected) {
            EXPECT_EQ(headerClosed(c.control), c.header) << c.control << " pass " << pass;
            EXPECT_EQ(lineFlags(c.control), c.lines) << c.control << " pass " << pass;
        }
    }
}

TEST_F(DeliveryNotes, TheClosingsWritesStandOrFallTogether) {
    notes();
    // Run inside a caller's transaction that is then rolled back: no flag of the run stays.
    data::RecordFile& headers = core::CPDOCUML.file();
    data::RecordFile& lines = core::DETMOVML.file();
    ASSERT_EQ(headers.openOrCreate(), 0);
    ASSERT_EQ(lines.openOrCreate(), 0);
    // Starts the transaction over both files, which the caller has to hold open. The closing must
    // work inside it without committing, or the rollback below would have nothing to undo.
    ASSERT_EQ(data::logout(1, {&headers, &lines}), 0);
    EXPECT_EQ(CloseDeliveredNotes(1), 1);
    EXPECT_EQ(data::rollback(), 0);
    // Closed before the checks, because headerClosed and lineFlags open and close the same files
    // themselves.
    headers.close();
    lines.close();
    EXPECT_EQ(headerClosed("N1"), 0);
    EXPECT_EQ(lineFlags("N1"), "00");
    // The closing marks N2's second line without touching its header, so this covers a write to
    // the lines alone.
    EXPECT_EQ(lineFlags("N2"), "00");
}

TEST_F(DeliveryNotes, PendingReportClosesFirstAndListsWhatIsLeft) {
    notes();
    // The listing is of register type 1, which leaves the open purchase note N7 out of what is
    // looked for here.
    core::GLO.TIPREG = 1;
    const auto rows = run("MovimientoPendiente.rpt", &RunMovimientoPendiente, nullptr, true);
    const std::string all = joined(rows);
    // N2's open line: 5 delivered, 2 invoiced, 3 left; N1 closed before the rows were read.
    EXPECT_TRUE(hasRow(rows, {"NE-N2", "A", "5.00", "2.00", "3.00"})) << all;
    EXPECT_EQ(all.find("NE-N1"), std::string::npos) << all;
    EXPECT_EQ(all.find("NE-N6"), std::string::npos) << all;
    EXPECT_EQ(headerClosed("N1"), 1);
    // N3 is of register type 0 although the report ran for type 1, so the closing before the
    // report covers both types.
    EXPECT_EQ(headerClosed("N3"), 1);

    // A definition of the users' own with the company name in its page
    // header prints it in the small bold line of the stock layouts.
    report::Definition def;
    std::string error;
    ASSERT_TRUE(report::loadDefinition(reportsDir + "/MovimientoPendiente.rpt", def, error)) << error;
    report::Object name = layout::field(60, 100, "GLO:NOMSER");
    // Deliberately different from the size 6 expected in print, so the check fails if the
    // definition's own size is used.
    name.fontSize = 14;
    for (report::Band& b : def.bands)
        if (b.kind == report::BandKind::PageHeader) {
            b.objects.insert(b.objects.begin(), name);
            break;
        }
    // Saved under another name, so the shipped definition stays as it was and the second run picks
    // up the copy.
    ASSERT_TRUE(report::saveDefinition(reportsDir + "/Pendientes.rpt", def, error)) << error;
    RunOutcome out;
    run("Pendientes.rpt", &RunMovimientoPendiente, &out, true);
    bool found = false;
    // at() throws if the document has no page, which fails the test instead of reading past the
    // end. The item must have the company name in bold Arial 6, black on white, and start 5 units
    // right of the left margin.
    for (const report::Item& it : out.document.pages.at(0).items)
        if (it.text == "Clínica Las Acacias" && it.font == "Arial" && it.fontSize == 6 && it.bold && it.color == 0 &&
            it.background == 0xFFFFFF && it.x == def.page.left + 5)
            found = true;
    EXPECT_TRUE(found) << report::documentText(out.document);
}

}  // namespace
}  // namespace clinora::reports
