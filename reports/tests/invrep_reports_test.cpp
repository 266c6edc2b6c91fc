// The inventory reports over a few products, documents and serials: the
// transactions work file and its running balance, the closing of delivered
// notes, the label sheets 3 across, the serial movements, the functions and
// windows their definitions call.
#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>

#include <algorithm>
#include <set>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/atributosxproducto.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/tempdetmov.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/report/tests/pdf_barcodes.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/script_variables.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

namespace key = ui::key;

using core::GLO;
using ui::testing::ScriptDriver;

// Quantities carry three decimals and money two. The third digit matters in the warehouse sums:
// 1.255 + 2 + 3 + 4 + 5 is 15.255, which is expected as 15.26.
rt::Value qty(double v) { return rt::Value(rt::Decimal::fromDouble(v, 3)); }
rt::Value money(double v) { return rt::Value(rt::Decimal::fromDouble(v, 2)); }

// A day number that the tests' documents are dated from. SetUp puts the period at 79990 to 80010,
// so offsets up to 10 fall inside it and the +30 and +40 used below fall outside.
constexpr std::int32_t kDay = 80000;

// Fixture shared by the tests below. It works through the global record buffers and option
// globals, so a helper that reads a record leaves its fields in the buffer, and the order of a
// test's calls counts.
class InventoryReports : public testing::SalesReportStation {
protected:
    void SetUp() override {
        // The base set-up comes first, because setProduct asserts that P001, P002 and P003 can
        // already be read.
        SalesReportStation::SetUp();
        GLO.FECPRODES = kDay - 10;
        GLO.FECPROHAS = kDay + 10;
        // The option windows leave their choices in this global. Starting from a fresh value keeps
        // one test's ranges and ticks out of the next.
        reportGlobals() = ReportGlobals{};
        setProduct("P001", [] {
            // The opening balance of P001 in the transactions listing, kept apart from the stock
            // of the two fields below.
            core::INV.EXISTENCIAANT = qty(5);
            // With EXISTENCIA4 this makes a stock of 3 + 2 = 5, the number of bar-code labels
            // printed for P001 and the count that GetCantidad proposes.
            core::INV.EXISTENCIA = qty(3);
            core::INV.EXISTENCIA4 = qty(2);
            core::INV.PRECIO1 = money(100);
            // A percentage added to the price: 100.00 with 16 prints as 116.00 on the product
            // labels.
            core::INV.IMPPOR = money(16);
            // The number of labels a marked product gets: two for P001 and one for P002 give the 3
            // labels of the marked products' report, and 0 prints none.
            core::INV.MARCA = 2;
        });
        setProduct("P002", [] {
            // A negative stock, to show that the stock labels still print one and that the listing
            // does not open P002's balance with it.
            core::INV.EXISTENCIA2 = qty(-4);
            core::INV.MARCA = 1;
        });
        // Makes P003 a service: it stays out of the work file unless services are asked for, and
        // out of the label runs and the product pick list.
        setProduct("P003", [] { core::INV.TIPINV = 1; });
    }

    // Reads the product by its code, lets the caller change fields in the global buffer and writes
    // the record back. It returns void because the ASSERT macros need that; a failed one leaves
    // this helper, not the calling test.
    template <typename Change>
    static void setProduct(const std::string& code, Change change) {
        data::RecordFile& f = core::INVENTML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        // The code goes into the buffer as the search key. The change must wait until after the
        // read, which fills the buffer with the stored record.
        core::INV.CODPRO = code;
        ASSERT_EQ(f.get(core::INV.KEYINV01), 0);
        change();
        ASSERT_EQ(f.put(), 0);
        f.close();
    }

    // A line's quantities invoiced and returned, and its cost centre.
    template <typename Change>
    static void changeLines(const std::string& control, Change change) {
        // Walks the lines of one document in key order and hands each to the caller, then writes
        // it back. A change that assigns nothing turns this into a plain read, as the closing test
        // does to collect flags.
        data::RecordFile& f = core::DETMOVML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        core::DET.CONTROL = control;
        // An empty product places the start before the document's first line, so no product code
        // is skipped.
        core::DET.CODPRO = "";
        ASSERT_EQ(f.setKeyFrom(core::DET.KEYDET03), 0);
        // Ends at the end of the file or at the first line of another document. This relies on the
        // key keeping a document's lines together.
        while (f.next() == 0 && core::DET.CONTROL.get() == control) {
            change(core::DET);
            ASSERT_EQ(f.put(), 0);
        }
        f.close();
    }

    // The work file's rows as "product|type|quantity".
    static std::vector<std::string> workRows() {
        // Each row has a fourth part after the quantity, the memo with the joined serials. It is
        // empty in most tests, which is why the expected rows end in a bar.
        std::vector<std::string> out;
        data::RecordFile& f = core::TEMPDETMOV.file();
        // EXPECT and not ASSERT, since a function that returns a value cannot use the macros that
        // leave with a bare return.
        EXPECT_EQ(f.openOrCreate(), 0);
        // This key sets the order of the rows, and the tests compare whole lists, so reading by
        // another key could break them with the same data.
        f.setKey(core::DTM.KEYDTM02);
        while (f.next() == 0)
            out.push_back(core::DTM.CODPRO.get() + "|" + core::DTM.TIPOTRA.get() + "|" +
                          core::DTM.CANTIDAD.get().toString(0) + "|" + core::TEMPDETMOV.buffer().memo());
        f.close();
        return out;
    }

    // Stock movements of a period: a purchase, a sale, a delivery note partly
    // invoiced, a quote of a supplier (no name), a request and a service sold.
    void movements() {
        // The trailing 0 puts the invoice on the purchase side: this one is reported as Compras,
        // while V1, which leaves it out, is reported as Ventas.
        addDocument("C1", "FAC", "100", {{"P001", 10, 5, 0}}, 0, kDay, 0);
        // The second line sells the service P003, so it counts when a selection asks for services
        // and not otherwise.
        addDocument("V1", "FAC", "200", {{"P001", 3, 9, 0}, {"P003", 1, 50, 0}}, 0, kDay + 1);
        addDocument("N1", "N/E", "300", {{"P002", 10, 2, 0}}, 0, kDay + 2);
        // Of the 10 delivered, 4 are now invoiced. The note therefore counts as 6 when all types
        // are taken together and as 10 when types are picked singly.
        changeLines("N1", [](auto& DET) { DET.CANTIDADFAC = money(4); });
        addDocument("Q1", "PRE", "400", {{"P001", 7, 1, 0}}, 0, kDay + 3, 0);
        addDocument("S1", "SOL", "500", {{"P001", 1, 1, 0}}, 0, kDay + 4);
        addDocument("X1", "FAC", "600", {{"P001", 99, 1, 0}}, 0, kDay + 40);  // after the period
    }

    // The caller loads its script into the driver first; the windows that the report opens then
    // take their answers from it. The outcome goes back through the reference, and the printed
    // text is returned line by line for hasRow.
    std::vector<std::string> runReport(const std::string& definition, const std::string& type, ScriptDriver& d,
                                       RunOutcome& out) {
        // The definition is passed through a global, so it has to be set before each run or the
        // previous name would still apply.
        report::FRB.ReportFileName = definition;
        out = RunInventoryReport(type);
        // Checked right after the run, so that a script that went astray is reported before the
        // tests go on to compare the output.
        EXPECT_TRUE(d.ok()) << d.account();
        std::vector<std::string> lines;
        std::istringstream in(report::documentText(out.document));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

TEST_F(InventoryReports, TheWorkFileHoldsTheSelectedLinesByTheirTypeNames) {
    movements();
    TransactionSelection all;
    // The period must be given here, since the selection is filled directly and no options window
    // supplies it. X1, at kDay + 40, lies after its end.
    all.from = GLO.FECPRODES, all.to = GLO.FECPROHAS;
    // The result is the number of rows written: one each for C1, V1's goods line and N1.
    EXPECT_EQ(FillInventoryTransactions(all), 3);
    // The delivery note shows what is not invoiced yet; the quote of a
    // supplier, the request and the service give no row.
    EXPECT_EQ(workRows(), (std::vector<std::string>{"P001|Compras|10|", "P001|Ventas|3|", "P002|Nota/Entrega V|6|"}));

    // Each case changes one thing in a copy of the full selection. Unticking entry 8 removes the
    // sales row; another supplier removes the purchase but leaves the sales rows alone; asking for
    // idle products adds nothing while P001 and P002 have both moved.
    struct Case {
        const char* what;
        std::function<void(TransactionSelection&)> change;
        std::vector<std::string> rows;
    } cases[] = {
        {"single types keep the note's quantity",
         [](auto& s) { s.allTypes = false; },
         {"P001|Compras|10|", "P001|Ventas|3|", "P002|Nota/Entrega V|10|"}},
        {"a type unticked",
         [](auto& s) { s.allTypes = false, s.types[8] = false; },
         {"P001|Compras|10|", "P002|Nota/Entrega V|10|"}},
        {"no type at all", [](auto& s) { s.allTypes = false, s.types.fill(false); }, {}},
        {"services", [](auto& s) { s.services = true; }, {"P003|Ventas|1|"}},
        {"one supplier",
         [](auto& s) { s.allSuppliers = false, s.supplier = "OTRO"; },
         {"P001|Ventas|3|", "P002|Nota/Entrega V|6|"}},
        {"products without movement",
         [](auto& s) { s.idle = true; },
         {"P001|Compras|10|", "P001|Ventas|3|", "P002|Nota/Entrega V|6|"}},
    };
    for (const Case& c : cases) {
        TransactionSelection s = all;
        c.change(s);
        // A fill replaces what the work file held: each case is compared with its own rows alone,
        // and the case without types leaves it empty.
        FillInventoryTransactions(s);
        EXPECT_EQ(workRows(), c.rows) << c.what;
    }

    // An idle row for a product that did not move; services stay out.
    addProduct("P009", "Vendas", 0, 0);
    // P009 was added with no document, so it is the one product of the selection without a
    // movement.
    TransactionSelection idle = all;
    idle.idle = true;
    // The three moving rows and the idle one. P003 has no row although it is selected by the same
    // ranges, since it is a service.
    EXPECT_EQ(FillInventoryTransactions(idle), 4);
    // The highest product code comes last in the work file's order, so the idle row is the one at
    // the back.
    EXPECT_EQ(workRows().back(), "P009|Sin Movimiento|0|");
}

// Codes that are digits must be compared by value. As text, "10" sorts before "6" and "20" before
// "6", so the range used here would select nothing.
TEST_F(InventoryReports, RangesOfProductsAndWarehousesCompareAsNumbers) {
    addProduct("5", "Cinco", 0, 0);
    addProduct("10", "Diez", 0, 0);
    addProduct("20", "Veinte", 0, 0);
    addDocument("V1", "FAC", "1", {{"5", 1, 1, 0}, {"10", 2, 1, 0}, {"20", 3, 1, 0}}, 0, kDay);
    // The document stores warehouse 1 without its leading zero while the selection says 01, so the
    // two match by value and not as text.
    changeDocument("V1", [](auto& CPD) { CPD.CODALENT = "1"; });
    TransactionSelection s;
    s.from = s.to = kDay;
    // From 6 to 20 leaves out product 5 and takes in 10 and 20, the upper end included.
    s.allProducts = false, s.proFrom = "6", s.proTo = "20";
    s.allWarehouses = false, s.whFrom = "01", s.whTo = "01";
    FillInventoryTransactions(s);
    EXPECT_EQ(workRows(), (std::vector<std::string>{"10|Ventas|2|", "20|Ventas|3|"}));
    // Same document and products, but a warehouse that it does not touch, so the warehouse range
    // alone empties the result.
    s.whFrom = s.whTo = "02";
    EXPECT_EQ(FillInventoryTransactions(s), 0);
}

TEST_F(InventoryReports, SerialsAreJoinedInTheDetailedModeOnly) {
    addDocument("V1", "FAC", "1", {{"P002", 3, 1, 0}}, 0, kDay);
    // Stored out of order, so that the expected S-1,S-2,S-3 also shows that they are joined in
    // order of serial.
    for (const char* serial : {"S-3", "S-1", "S-2"}) {
        add(core::DETSERIALES, [&] { core::DES.CONTROL = "V1", core::DES.CODPRO = "P002", core::DES.SERIAL = serial; });
    }
    TransactionSelection s;
    s.from = s.to = kDay;
    // Asking for serials without the detailed mode leaves the memo empty; both flags are needed to
    // get them.
    s.serials = true;
    FillInventoryTransactions(s);
    EXPECT_EQ(workRows(), (std::vector<std::string>{"P002|Ventas|3|"}));
    s.detailed = true;
    FillInventoryTransactions(s);
    EXPECT_EQ(workRows(), (std::vector<std::string>{"P002|Ventas|3|S-1,S-2,S-3"}));
}

TEST_F(InventoryReports, TheListingRunsItsOptionsOnceAndCarriesEachProductsBalance) {
    movements();
    // A return from a customer puts one unit back. With the three rows of movements() it makes the
    // four rows expected below.
    addDocument("D1", "DEVxFAC", "700", {{"P001", 1, 9, 0}}, 0, kDay + 5);
    ScriptDriver d;
    const std::string txt = root + "/transacciones.txt";
    // The first OK leaves the print target window and the second leaves the options window, which
    // opens after it with the focus on the departments check. The file name is asked for last, so
    // the answers must keep this order.
    d.accept("?Target3")
        .accept("?OK")
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:TODOSDEP"); })
        .accept("?OK")
        .answerFile(txt);
    RunOutcome out;
    const auto lines = runReport("TransaccionesInventario.rpt", "Transacciones_Inventario", d, out);
    EXPECT_EQ(out.rows, 4u);
    EXPECT_EQ(out.outputFile, txt);
    // P001 starts from its 5 of last month: +10 bought, -3 sold, +1 returned.
    EXPECT_TRUE(hasRow(lines, {"Compras", "100", "10.00", "5.00", "15.00"})) << joined(lines);
    // The three figures are the quantity, the balance before and the balance after. Each balance
    // before is the balance after of the row above for the same product, so the dates of the
    // documents decide the figures.
    EXPECT_TRUE(hasRow(lines, {"Ventas", "200", "3.00", "15.00", "12.00"})) << joined(lines);
    EXPECT_TRUE(hasRow(lines, {"Dev. x Ventas", "700", "1.00", "12.00", "13.00"})) << joined(lines);
    // P002 starts again from its own stock; the note takes its 6 out.
    EXPECT_TRUE(hasRow(lines, {"Nota/Entrega V", "300", "6.00", "0.00", "-6.00"})) << joined(lines);
    // The listing prints a heading where the product changes, which is also where the balance
    // starts again.
    EXPECT_TRUE(hasRow(lines, {"Producto: P002"})) << joined(lines);
}

// A note is closed when all its lines are used up, counting what was invoiced and what was
// returned together; a line can be closed while its note stays open.
TEST_F(InventoryReports, DeliveredNotesOfThePeriodAreClosedOnce) {
    addDocument("N1", "N/E", "1", {{"P001", 5, 1, 0}}, 0, kDay);
    // 3 invoiced and 2 returned cover the 5 delivered, so neither figure alone would close this
    // note.
    changeLines("N1", [](auto& DET) { DET.CANTIDADFAC = money(3), DET.CANTIDADDEV = money(2); });
    addDocument("N2", "N/E", "2", {{"P001", 5, 1, 0}, {"P002", 1, 1, 0}}, 0, kDay);
    // P001 is fully invoiced, 5 of 5, and P002 not at all, 0 of 1. The open second line keeps N2
    // open.
    changeLines("N2", [](auto& DET) { DET.CANTIDADFAC = DET.CODPRO.get() == "P001" ? money(5) : money(0); });
    addDocument("N3", "N/E", "3", {{"P001", 5, 1, 0}}, 0, kDay + 30);  // another period
    changeLines("N3", [](auto& DET) { DET.CANTIDADFAC = money(5); });
    // The result counts notes and not lines: N1 is closed, and the closed line of N2 does not add
    // to it.
    EXPECT_EQ(CloseDeliveredNotes(1), 1);
    EXPECT_EQ(CloseDeliveredNotes(1), 0);  // nothing new the second time
    EXPECT_EQ(CloseDeliveredNotes(0), 0);
    // Reads one document's flag back from the file, so the test sees what was stored and not what
    // the buffer still held.
    auto closed = [](const std::string& control) {
        data::RecordFile& f = core::CPDOCUML.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        core::CPD.CONTROL = control;
        EXPECT_EQ(f.get(core::CPD.KEYCPD01), 0);
        // Copied into a local before the file is closed, because the buffer is shared by all the
        // calls.
        const int flag = core::CPD.DEVUELTA;
        f.close();
        return flag;
    };
    EXPECT_EQ(closed("N1"), 1);
    EXPECT_EQ(closed("N2"), 0);
    EXPECT_EQ(closed("N3"), 0);
    std::vector<int> lines;
    // Used here just to read: the callback collects each line's flag in key order, P001 and then
    // P002.
    changeLines("N2", [&](auto& DET) { lines.push_back(DET.DEVUELTA); });
    EXPECT_EQ(lines, (std::vector<int>{1, 0}));  // the invoiced line is closed all the same
}

TEST_F(InventoryReports, StockLabelsPrintOnePerUnitThreeAcross) {
    // Warehouse 01 is the one on file, so its name is found, and the second entry of the names
    // shows the text for a warehouse that is not.
    add(core::ALMACEN, [] { core::ALM.CODIGO = "01", core::ALM.NOMBRE = "Principal"; });
    ScriptDriver d;
    d.accept("?Target3").accept("?OK").answerFile(root + "/etiquetas.txt");
    RunOutcome out;
    runReport("InventarioCodBar.rpt", "InventarioCodBar", d, out);
    // P001: 3 + 2 in stock; P002: a negative stock prints once; P003 is a service.
    ASSERT_EQ(out.rows, 6u);
    ASSERT_EQ(out.document.pages.size(), 1u);
    std::vector<std::pair<double, double>> cells;
    std::vector<std::string> codes;
    // The page keeps its items in print order, so the positions and codes collected here follow
    // the labels across and then down.
    for (const report::Item& it : out.document.pages[0].items)
        if (it.kind == report::Item::Kind::Barcode) {
            cells.push_back({it.x, it.y});
            codes.push_back(it.text);
            // The value for Code 39; the reader in the later label test names the same value as
            // CODE-39.
            EXPECT_EQ(it.symbology, "2");
            EXPECT_FALSE(it.barcodeText);
            EXPECT_EQ(std::vector<int>({it.quietLeft, it.quietRight, it.quietTop, it.quietBottom}),
                      std::vector<int>({10, 10, 0, 0}));
        }
    EXPECT_EQ(codes, (std::vector<std::string>{"P001", "P001", "P001", "P001", "P001", "P002"}));
    // The first bar code is at 10.2 across and 29.1 down. The others step by 66 across and 38.1
    // down, so the fourth label is at 10.2 and 67.2.
    const double left = 7.2 + 3, top = 15.1 + 14;
    const std::vector<std::pair<double, double>> expected = {
        {left, top},        {left + 66, top},        {left + 132, top},
        {left, top + 38.1}, {left + 66, top + 38.1}, {left + 132, top + 38.1}};
    // Fatal on purpose: the loop below indexes both lists with the same counter and must not run
    // past the shorter one.
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The positions are sums of decimal fractions held as doubles, so they are compared with a
        // tiny tolerance.
        EXPECT_NEAR(cells[i].first, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(cells[i].second, expected[i].second, 1e-9) << i;
    }
    EXPECT_EQ(reportGlobals().NOMDEP[0], "Principal");
    EXPECT_EQ(reportGlobals().NOMDEP[1], "Error en Almacen");
    EXPECT_EQ(GLO.SELECCIONDEPOSITO, 1);
}

// The shipped labels printed to PDF read back with a bar-code reader: one
// code a label, with the quiet zones the definition gives its bar code.
TEST_F(InventoryReports, StockLabelsPrintedToPdfReadBackWithABarCodeReader) {
    ScriptDriver d;
    // The second target writes a PDF, where the other tests take the third, a text file.
    d.accept("?Target2").accept("?OK").answerFile(root + "/etiquetas.pdf");
    RunOutcome out;
    runReport("InventarioCodBar.rpt", "InventarioCodBar", d, out);
    ASSERT_EQ(out.rows, 6u);
    // The page is rendered to an image whose name is the second path with .png added, which is the
    // name loaded next.
    ASSERT_TRUE(report::testing::pdfPageImage(root + "/etiquetas.pdf", root + "/etiquetas"));
    const QImage page(QString::fromStdString(root + "/etiquetas.png"));
    ASSERT_FALSE(page.isNull());
    // Each label read on its own: the reader gives the same code once a page.
    const double k = 300 / 25.4;
    std::vector<std::string> codes;
    for (const report::Item& it : out.document.pages[0].items)
        if (it.kind == report::Item::Kind::Barcode) {
            // Numbered by the codes read so far. The count grows after the label is read, so the
            // files run from 0 to 5.
            const std::string label = root + "/etiqueta" + std::to_string(codes.size()) + ".png";
            // The crop is the bar code's box with 2 mm more on each side, hence 4 on the width and
            // height. At 300 dots an inch, 11.81 pixels a millimetre, a bar code at x 10.2 is cut
            // from (10.2 - 2) * 11.81, about pixel 97.
            ASSERT_TRUE(
                page.copy(QRectF((it.x - 2) * k, (it.y - 2) * k, (it.width + 4) * k, (it.height + 4) * k).toRect())
                    .save(QString::fromStdString(label)));
            codes.push_back(report::testing::readBarcodes(label));
        }
    // The reader ends each code with a line break, so a label with two readable codes, or none,
    // would also fail this comparison.
    EXPECT_EQ(codes, (std::vector<std::string>{"P001\n", "P001\n", "P001\n", "P001\n", "P001\n", "P002\n"}));
}

// A label whose bar code the designer left as it makes one (Code 128 with
// its text line) prints, in each label report, as Code 39 with every ASCII
// character and no text line, with the definition's margins; a reader reads
// it as Code 39.
TEST_F(InventoryReports, LabelBarCodesPrintAsCode39FullAsciiWhateverTheDesignerLeft) {
    addDocument("C1", "FAC", "10", {{"P001", 1, 5, 0}}, 0, kDay, 0);
    // The purchase labels take their document from this global; the two inventory reports do
    // without it.
    GLO.CONTROL = "C1";
    // The product code is named by the record each report prints from: the inventory record for
    // the first two and the document line for the purchase labels.
    const struct Case {
        const char* definition;
        const char* type;
        const char* code;
    } cases[] = {
        {"InventarioCodBar.rpt", "InventarioCodBar", "INV:CODPRO"},
        {"EtiquetasInventario.rpt", "Formatos_EtiquetasInventario", "INV:CODPRO"},
        {"EtiquetasCompras.rpt", "Formatos_EtiquetasCompras", "DET:CODPRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        report::Definition def;
        std::string error;
        ASSERT_TRUE(report::loadDefinition(reportsDir + "/" + c.definition, def, error)) << error;
        for (report::Band& band : def.bands)
            for (report::Object& o : band.objects)
                if (o.kind == report::ObjectKind::Barcode) {
                    // Both settings are the opposite of what the printed item must show, so the
                    // checks below pass because the report overrides them and not because the
                    // definition happened to agree.
                    o.symbology = "code128";
                    o.barcodeText = true;
                    // The prefix is in small letters on purpose. Plain Code 39 has no small
                    // letters, so the text can be read back just when the full ASCII form is used.
                    o.text = std::string("'lote-' & CLIP(") + c.code + ")";
                }
        // Saved under a new name beside the shipped definition, which stays as it was for the run
        // that follows.
        const std::string designed = std::string("Disenada") + c.definition;
        ASSERT_TRUE(report::saveDefinition(reportsDir + "/" + designed, def, error)) << error;
        ScriptDriver d;
        const std::string pdf = root + "/" + c.type + ".pdf";
        d.accept("?Target2").accept("?OK").answerFile(pdf);
        RunOutcome out;
        runReport(designed, c.type, d, out);
        // The first page is indexed below, so an empty document has to stop the test here.
        ASSERT_FALSE(out.document.pages.empty());
        const report::Item* first = nullptr;
        for (const report::Item& it : out.document.pages[0].items)
            if (it.kind == report::Item::Kind::Barcode) {
                // A search from the end limited to position 0 is a test for the beginning: the
                // text must start with the prefix and a product code.
                EXPECT_EQ(it.text.rfind("lote-P00", 0), 0u) << it.text;
                EXPECT_EQ(it.symbology, "2");
                EXPECT_FALSE(it.barcodeText);
                EXPECT_EQ(std::vector<int>({it.quietLeft, it.quietRight}), std::vector<int>({10, 10}));
                // Points into the document held by the outcome, which lives until the end of this
                // round of the loop.
                if (!first) first = &it;
            }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text, "lote-P001");
        ASSERT_TRUE(report::testing::pdfPageImage(pdf, root + "/disenada"));
        const QImage page(QString::fromStdString(root + "/disenada.png"));
        const double k = 300 / 25.4;
        const std::string label = root + "/disenada-etiqueta.png";
        ASSERT_TRUE(
            page.copy(QRectF((first->x - 2) * k, (first->y - 2) * k, (first->width + 4) * k, (first->height + 4) * k)
                          .toRect())
                .save(QString::fromStdString(label)));
        // The reader names the symbology; full ASCII spells each small letter as "+" and its capital.
        EXPECT_EQ(report::testing::commandOutput("zbarimg -q '" + label + "'"), "CODE-39:+L+O+T+E-P001\n");
    }
}

TEST_F(InventoryReports, MarkedProductsAndPurchasesPrintTheirCountsOfLabels) {
    ScriptDriver d;
    d.accept("?Target3").accept("?OK").answerFile(root + "/marcados.txt");
    RunOutcome out;
    const auto lines = runReport("EtiquetasInventario.rpt", "Formatos_EtiquetasInventario", d, out);
    EXPECT_EQ(out.rows, 3u);  // two of P001, one of P002
    // One printed row holds three labels side by side, two of P001 and one of P002. P002 shows
    // 0.00, so a product without a price still gets its label.
    EXPECT_TRUE(hasRow(lines, {"P001", "116.00", "P001", "116.00", "P002", "0.00"})) << joined(lines);

    // The half unit is dropped: 2.5 of P001 gives 2 labels and 1 of P002 gives one, 3 in all.
    addDocument("C1", "FAC", "10", {{"P001", 2.5, 5, 0}, {"P002", 1, 5, 0}}, 0, kDay, 0);
    // A second purchase with 4 units. Its labels would bring the count to 7 if the report did not
    // keep to the document chosen below.
    addDocument("C2", "FAC", "11", {{"P002", 4, 5, 0}}, 0, kDay, 0);
    GLO.CONTROL = "C1";
    ScriptDriver d2;
    d2.accept("?Target3").accept("?OK").answerFile(root + "/compra.txt");
    runReport("EtiquetasCompras.rpt", "Formatos_EtiquetasCompras", d2, out);
    EXPECT_EQ(out.rows, 3u);  // the whole units of the purchase's lines
}

// The report must pass 4999 products with no label to print before it reaches the one that has
// some, and must neither stop early nor count them as rows.
TEST_F(InventoryReports, ThousandsOfUnmarkedProductsBeforeAMarkedOne) {
    {
        data::RecordFile& f = core::INVENTML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        f.stream();
        for (int i = 0; i < 5000; ++i) {
            // The buffer keeps its fields from one add to the next, so it is cleared to make each
            // product start empty.
            core::INVENTML.buffer().clear();
            // Starting at 10000 gives all the codes five digits, so their text order is also their
            // number order and the marked one, Q14999, is the last of them.
            core::INV.CODPRO = "Q" + std::to_string(10000 + i);
            core::INV.MARCA = i == 4999 ? 2 : 0;
            ASSERT_EQ(f.add(), 0);
        }
        f.flush();
        f.close();
    }
    // SetUp marked these two for labels. Left as they were, they would add 3 rows to the 2
    // expected.
    setProduct("P001", [] { core::INV.MARCA = 0; });
    setProduct("P002", [] { core::INV.MARCA = 0; });
    ScriptDriver d;
    d.accept("?Target3").accept("?OK").answerFile(root + "/muchos.txt");
    RunOutcome out;
    const auto lines = runReport("EtiquetasInventario.rpt", "Formatos_EtiquetasInventario", d, out);
    EXPECT_EQ(out.rows, 2u);
    EXPECT_TRUE(hasRow(lines, {"Q14999", "Q14999"})) << joined(lines);
}

TEST_F(InventoryReports, SerialMovementsAreNamedByTheirDocuments) {
    addDocument("C1", "FAC", "10", {{"P002", 1, 5, 0}}, 0, kDay, 0);
    addDocument("V1", "FAC", "20", {{"P002", 1, 9, 0}}, 0, kDay + 1);
    addDocument("A1", "CAR", "30", {{"P002", 1, 9, 0}}, 0, kDay + 2);
    // A transfer brings no name of its own to the report. The Cargo expected for SN-4 is carried
    // over from A1, whose row comes just before, so these two documents must keep their order.
    addDocument("T1", "TRA", "40", {{"P002", 1, 9, 0}}, 0, kDay + 3);
    int n = 0;
    for (const char* control : {"C1", "V1", "A1", "T1"})
        add(core::DETSERIALES, [&] {
            // The counter advances once a record, so the serials SN-1 to SN-4 follow the order of
            // the controls in the loop.
            core::DES.CONTROL = control, core::DES.CODPRO = "P002", core::DES.SERIAL = "SN-" + std::to_string(++n);
            core::DES.FECHORA = std::string(control) + "-10";
        });
    ScriptDriver d;
    d.accept("?Target3").accept("?OK").answerFile(root + "/seriales.txt");
    RunOutcome out;
    const auto lines = runReport("MovimientoSeriales.rpt", "Movimiento_Seriales", d, out);
    EXPECT_EQ(out.rows, 4u);
    EXPECT_TRUE(hasRow(lines, {"SN-1", "Compra", "10"})) << joined(lines);
    EXPECT_TRUE(hasRow(lines, {"SN-2", "Venta", "20"})) << joined(lines);
    EXPECT_TRUE(hasRow(lines, {"SN-3", "Cargo", "30"})) << joined(lines);
    EXPECT_TRUE(hasRow(lines, {"SN-4", "Cargo", "40"})) << joined(lines);  // a transfer keeps the label before
}

TEST_F(InventoryReports, CategoriesAreListed) {
    add(core::DEPARTML, [] { core::DEP.CODIGO = "MED", core::DEP.NOMBRE = "Medicamentos"; });
    add(core::DEPARTML, [] { core::DEP.CODIGO = "EQU", core::DEP.NOMBRE = "Equipos"; });
    ScriptDriver d;
    d.accept("?Target3").accept("?OK").answerFile(root + "/categorias.txt");
    RunOutcome out;
    const auto lines = runReport("CategoriasInventario.rpt", "Categorias_Inventario", d, out);
    // Just the two categories added above.
    EXPECT_EQ(out.rows, 2u);
    EXPECT_TRUE(hasRow(lines, {"EQU", "Equipos"})) << joined(lines);
    EXPECT_TRUE(hasRow(lines, {"MED", "Medicamentos"})) << joined(lines);
}

TEST_F(InventoryReports, StockOverWarehousesAndAttributeValues) {
    setProduct("P001", [] {
        core::INV.EXISTENCIA = qty(1.255);
        core::INV.EXISTENCIA2 = qty(2);
        core::INV.EXISTENCIA3 = qty(3);
        core::INV.EXISTENCIA4 = qty(4);
        core::INV.EXISTENCIA5 = qty(5);
    });
    // Warehouse bounds come as text. 3 to 1 is an empty range and sums to 0.00; 0 to 7 gives the
    // same 15.26 as 1 to 5; 2.9 counts as 2, so 2.9 to 3 adds 2 + 3 = 5.00.
    struct Case {
        const char *first, *last, *sum;
    } cases[] = {
        {"1", "5", "15.26"}, {"2", "2", "2.00"}, {"3", "1", "0.00"}, {"0", "7", "15.26"}, {"2.9", "3", "5.00"}};
    for (const Case& c : cases) EXPECT_EQ(CALCULAR_DEPO("P001", c.first, c.last), c.sum) << c.first << "-" << c.last;

    // Longer than the 32 characters that an attribute's value is cut to. It must outlive the table
    // below, which keeps a bare pointer to its text.
    const std::string longText(40, 'x');
    // One attribute for each kind of value. The last belongs to another product but shares the
    // table row R7 with the fourth, so looking up number 4 has two candidates.
    struct Attribute {
        int id;
        const char *type, *value, *row;
    } attributes[] = {{1, "A", longText.c_str(), ""}, {2, "N", "1.234,5 kg", ""}, {3, "F", "25/12/2023", ""},
                      {4, "T", "propio", "R7"},       {5, "Z", "otro", ""},       {6, "T", "guía", "R7"}};
    for (const Attribute& a : attributes)
        add(core::ATRIBUTOSXPRODUCTO, [&] {
            core::PCA.CODPRO = a.id == 6 ? "P002" : "P001", core::PCA.ID = a.id, core::PCA.TIPO = a.type;
            core::PCA.VALOR = a.value, core::PCA.CODORGD = a.row;
        });
    // The function is given just the attribute's number and takes the product from the inventory
    // buffer, so the code must be there before the calls.
    core::INV.CODPRO = "P001";
    EXPECT_EQ(ATRIBUTO_PRODUCTO("1"), std::string(32, 'x'));
    // The digits and the point are kept; the comma, the blank and the unit are dropped. So
    // "1.234,5 kg" gives 1.2345 and not 1234.5.
    EXPECT_EQ(ATRIBUTO_PRODUCTO("2"), "1.2345");
    // A date comes back as its day number in text form, read from the stored text as day, month
    // and year.
    EXPECT_EQ(ATRIBUTO_PRODUCTO("3"), std::to_string(rt::date(12, 25, 2023)));
    EXPECT_EQ(ATRIBUTO_PRODUCTO("4"), "propio");  // the first of the table row, which is its own
    // A type that the function does not handle gives an empty text, the same as number 9, which is
    // not on file.
    EXPECT_EQ(ATRIBUTO_PRODUCTO("5"), "");
    EXPECT_EQ(ATRIBUTO_PRODUCTO("9"), "");
}

// The definitions' small prompts: where the focus starts, and Enter in the
// serial's entry or on the detail question's check going on to "&Aceptar"
// (the button then presses with Enter).
TEST_F(InventoryReports, TheDefinitionsPromptsStartOnTheirFieldAndEnterGoesOn) {
    using P = std::string (*)();
    // Each row opens its prompt anew. Enter moves the focus to the OK button without closing the
    // window, so the close that follows still ends it with an empty answer.
    const struct {
        P prompt;
        const char* start;
        int key;             // pressed on the start field, 0: none
        const char* focus;   // where the focus then is
        const char* result;  // closed by its box: empty
    } rows[] = {
        {NroSerial, "?LOC:NUMEROSERIAL", 0, "?LOC:NUMEROSERIAL", ""},
        {NroSerial, "?LOC:NUMEROSERIAL", ui::key::ENTER, "?OK", ""},
        {Detalledescripcion, "?GLO:DETALLEDESCRIP", 0, "?GLO:DETALLEDESCRIP", ""},
        {Detalledescripcion, "?GLO:DETALLEDESCRIP", ui::key::ENTER, "?OK", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.start) + " " + ui::keyName(r.key));
        ScriptDriver d;
        // The checks capture the row by reference, which holds because the prompt runs within the
        // same round of the loop.
        d.inspect([&](const ui::testing::Screen& s) { EXPECT_EQ(s.focusName(), r.start); });
        if (r.key) d.press(r.key);
        d.inspect([&](const ui::testing::Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).close();
        // The steps above are just queued; they are played when the prompt opens its window here.
        EXPECT_EQ(r.prompt(), r.result);
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(InventoryReports, TheWindowsOfTheDefinitions) {
    // The label count proposes the stock; "&Salir" answers 0.
    ScriptDriver d;
    // The proposed 5 is P001's stock over its warehouses, 3 + 2.
    d.inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?RESULTADO").value, "5"); }).accept("?OK");
    EXPECT_EQ(GetCantidad("P001"), "5");
    ScriptDriver d2;
    d2.accept("?Exit");
    EXPECT_EQ(GetCantidad("P001"), "0");
    ASSERT_TRUE(d.ok() && d2.ok()) << d.account() << d2.account();

    ScriptDriver d3;
    d3.type("?LOC:NUMEROSERIAL", "AB-123").accept("?OK");
    EXPECT_EQ(NroSerial(), "AB-123");

    // Every question starts unticked.
    reportGlobals().DETALLEDESCRIP = 1;
    // These leftovers of an earlier answer are put in so that the test shows the window clearing
    // them: OK at once must give 0 and an empty description.
    reportGlobals().DescripProductos = "Gasas";
    ScriptDriver d4;
    d4.accept("?OK");
    EXPECT_EQ(Detalledescripcion(), "0");
    EXPECT_EQ(reportGlobals().DescripProductos, "");

    // The period's movement: its own names, charges to a cost centre apart.
    addDocument("A1", "CAR", "1", {{"P001", 2, 1, 0}, {"P002", 1, 1, 0}}, 0, kDay);
    // The cost centre alone tells the two lines apart: P001's is reported as Cargo.Consumo, and
    // P002's, with none, as Cargos.
    changeLines("A1", [](auto& DET) { DET.CENTROCOSTO = DET.CODPRO.get() == "P001" ? "ADMIN" : ""; });
    // The transfer is in the period but gives no row in the list expected below.
    addDocument("T1", "TRA", "2", {{"P001", 1, 1, 0}}, 0, kDay);
    ScriptDriver d5;
    d5.inspect([](const ui::testing::Screen& s) {
          EXPECT_EQ(s.focusName(), "?LOC:PRODSINMOVIMIENTO");
          // The window opens with the first day of the global period, which SetUp put at kDay -
          // 10.
          EXPECT_EQ(s.control("?GLO:FECHADESDE").value, rt::format(rt::Value(std::int64_t(kDay - 10)), "@d06b"));
      }).accept("?OK");
    EXPECT_EQ(Opciones_Transa_177(), 0);
    EXPECT_EQ(workRows(), (std::vector<std::string>{"P001|Cargo.Consumo|2|", "P002|Cargos|1|"}));
    // Bars stand around each type, so a search for |FAC| finds the invoices and does not stop
    // inside DEVxFAC.
    EXPECT_EQ(reportGlobals().Transac, "|PED|N/E|FAC|DEVxFAC|PRE|PEDxCLI|TRA|CAR|DES|AJU|");
    ASSERT_TRUE(d3.ok() && d4.ok() && d5.ok()) << d3.account() << d4.account() << d5.account();
}

TEST_F(InventoryReports, TransactionOptionsLookUpTheirCodesAndFill) {
    movements();
    // Gives the product a department, for the window to copy into its department range once the
    // code is typed.
    setProduct("P001", [] { core::INV.CODIGO = "MED"; });
    ScriptDriver d;
    // The ranges are opened by unticking their check. The end date is first set to kDay - 20,
    // before the start at kDay - 10, which brings the message and sends the focus to the start
    // date; the end is then put at kDay + 10 and accepted.
    d.accept("?LOC:TODOSPROD")
        .type("?LOC:PRODES", "P001")
        .press(ui::key::TAB)
        .inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.control("?LOC:DESC3").text, "Gasas estériles");
            EXPECT_EQ(s.control("?LOC:DEPDES").value, "MED");  // the product's department
        })
        .type("?LOC:PROHAS", "P001")
        .press(ui::key::TAB)
        .accept("?LOC:TODASTRAN")
        .type("?GLO:FECHAHASTA", rt::format(rt::Value(std::int64_t(kDay - 20)), "@d06b"))
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:FECHADESDE"); })
        .type("?GLO:FECHAHASTA", rt::format(rt::Value(std::int64_t(kDay + 10)), "@d06b"))
        .accept("?OK");
    EXPECT_EQ(Opciones_Transa_Inevntario(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // One message proves that the corrected dates were accepted without a second complaint.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "La fecha desde no puede ser mayor a la fecha hasta.");
    // Single types: P001's rows only (its department's range was set beside it).
    EXPECT_EQ(workRows(), (std::vector<std::string>{"P001|Compras|10|", "P001|Ventas|3|"}));
    EXPECT_EQ(reportGlobals().DEPDES + "|" + reportGlobals().PRODES, "MED|P001");
    // Unticking all the transactions leaves this list empty, where the other options window filled
    // it with its types.
    EXPECT_EQ(reportGlobals().Transac, "");
}

TEST_F(InventoryReports, TransactionOptionsChooseAWarehouseAndLookUpFromTheirButtons) {
    // Added before 01, so the drop list checked below, which shows 01 first, is ordered by code
    // and not by entry. Choice 2 is then Farmacia.
    add(core::ALMACEN, [] { core::ALM.CODIGO = "02", core::ALM.NOMBRE = "Farmacia"; });
    add(core::ALMACEN, [] { core::ALM.CODIGO = "01", core::ALM.NOMBRE = "Principal"; });
    add(core::DEPARTML, [] { core::DEP.CODIGO = "MED", core::DEP.NOMBRE = "Medicamentos"; });
    // A reference, so the checks after each window read what that window has just left there.
    ReportGlobals& g = reportGlobals();
    ScriptDriver d;
    d.accept("?LOC:TODOSDEPO")
        .inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.control("?LOC:ALMACEN").items,
                      (std::vector<std::string>{"01               Principal", "02               Farmacia"}));
        })
        .choose("?LOC:ALMACEN", 2)
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?LOC:DESCRI").text, "Farmacia"); })
        // The lookup buttons open their lists at once; a choice fills the field and its name.
        .accept("?LOC:TODOSDEP")
        .accept("?CallLookup:LOC:DEPDES")
        .expectWindow("SeleCat1")
        .choose("?List", 1)
        .accept("?Select")
        .inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.control("?LOC:DEPDES").value, "MED");
            EXPECT_EQ(s.control("?LOC:DESC1").text, "Medicamentos");
        })
        .accept("?LOC:TODOSPROD")
        .focus("?LOC:PROHAS")
        .press(ui::key::F2)
        .expectWindow("SelecPro")
        .choose("?List", 2)
        .accept("?Select")
        .inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.control("?LOC:PROHAS").value, "P002");
            EXPECT_EQ(s.control("?LOC:DESC4").text, "Termómetro digital");
        })
        .accept("?LOC:TODOSCLI")
        .accept("?CallLookup:LOC:CODCLI")
        .expectWindow("SeleccionarCLIENTES")
        .accept("?Close")
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?LOC:CODCLI").value, ""); })
        .accept("?OK");
    EXPECT_EQ(Opciones_Transa_Inevntario(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // A single warehouse is passed on as a range with both ends the same.
    EXPECT_EQ(g.DEPODES + "-" + g.DEPOHAS, "02-02");
    EXPECT_EQ(g.PROHAS, "P002");
    // Ticked again: every warehouse, the name gone.
    ScriptDriver all;
    // The first warehouse is chosen and then the check is ticked again, so both the choice and its
    // name have to be undone: the range returns to 01-99.
    all.accept("?LOC:TODOSDEPO")
        .choose("?LOC:ALMACEN", 1)
        .accept("?LOC:TODOSDEPO")
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?LOC:DESCRI").text, ""); })
        .accept("?OK");
    Opciones_Transa_Inevntario();
    ASSERT_TRUE(all.ok()) << all.account();
    EXPECT_EQ(g.DEPODES + "-" + g.DEPOHAS, "01-99");
}

TEST_F(InventoryReports, StockOptionsFillTheRangesOfTheDefinition) {
    add(core::DEPARTML, [] { core::DEP.CODIGO = "MED", core::DEP.NOMBRE = "Medicamentos"; });
    add(core::ALMACEN, [] { core::ALM.CODIGO = "02", core::ALM.NOMBRE = "Farmacia"; });
    ReportGlobals& g = reportGlobals();
    // Stands for no upper limit: with an empty lower end it spans the codes that sort up to a run
    // of fifteen Z.
    const std::string all(15, 'Z');
    // Accepted as it opens: everything.
    ScriptDriver d;
    d.inspect([](const ui::testing::Screen& s) {
         EXPECT_EQ(s.focusName(), "?LOC:NIV1");
         // A level's entry stays hidden until its check is used.
         EXPECT_FALSE(s.shown("?GLO:CODCAT1D"));
     }).accept("?OK");
    EXPECT_EQ(SeleccionarOpciones(), 0);
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.CODCATD[i], "") << i;
        EXPECT_EQ(g.CODCATH[i], all) << i;
        EXPECT_EQ(g.CTH[i], all) << i;
    }
    // This window closes its open warehouse range at 05, while the transaction options close
    // theirs at 99.
    EXPECT_EQ(g.DEPODES + "-" + g.DEPOHAS, "01-05");
    EXPECT_EQ(g.PRODES + "-" + g.PROHAS, "-" + all);
    EXPECT_EQ(scriptVars().Cancelo, "No");

    // One department, one warehouse, a range of products; level 2 left empty.
    ScriptDriver d2;
    // Level 1 is given one code, which becomes both ends of its range. Level 2 is opened and left
    // blank, which is not the same as leaving it closed: its range has both ends empty instead of
    // reaching up to the Z limit.
    d2.accept("?LOC:NIV1")
        .type("?GLO:CODCAT1D", "MED")
        .press(ui::key::TAB)
        .accept("?LOC:NIV2")
        .accept("?LOC:DEPOS")
        .type("?GLO:DEPODES", "02")
        .press(ui::key::TAB)
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?LOC:DEPODESC1").text, "Farmacia"); })
        .accept("?LOC:PROD")
        .type("?GLO:PRODES", "P001")
        .press(ui::key::TAB)
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?LOC:DES1").text, "Gasas estériles"); })
        .accept("?OK");
    SeleccionarOpciones();
    EXPECT_EQ(g.CODCATD[0] + "-" + g.CODCATH[0] + "-" + g.CTD[0] + "-" + g.CTH[0], "MED-MED-MED-MED");
    EXPECT_EQ(std::string(core::GLO.CODCAT1.str()), "MED");
    EXPECT_EQ(g.CODCATD[1] + "-" + g.CODCATH[1], "-");  // only empty codes pass
    EXPECT_EQ(g.CODCATH[2], all);
    // The upper end was not typed and stays empty; unlike the department, the warehouse is not
    // copied to it.
    EXPECT_EQ(g.DEPODES + "-" + g.DEPOHAS, "02-");
    EXPECT_EQ(g.PRODES, "P001");

    // A level-2 code not on file opens its list; the name picked replaces it.
    add(core::GRUPOS, [] { core::GRU.GRUPOINV = "ANALGESICOS"; });
    ScriptDriver d4;
    // ANAL is not a group on file, so leaving the entry opens the group list, and the name picked
    // there takes the place of the typed text.
    d4.accept("?LOC:NIV2")
        .type("?GLO:CODCAT2D", "ANAL")
        .press(ui::key::TAB)
        .expectWindow("SeleCat2")
        .choose("?List", 1)
        .accept("?Select")
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?GLO:CODCAT2D").value, "ANALGESICOS"); })
        .accept("?OK");
    SeleccionarOpciones();
    EXPECT_EQ(g.CODCATD[1] + "-" + g.CTH[1], "ANALGESICOS-ANALGESICOS");
    ASSERT_TRUE(d4.ok()) << d4.account();

    ScriptDriver d3;
    // Leaving by the exit button must show in both signals, the cancelled response and the Cancelo
    // variable.
    d3.accept("?Exit");
    SeleccionarOpciones();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    EXPECT_EQ(scriptVars().Cancelo, "Si");
    ASSERT_TRUE(d.ok() && d2.ok() && d3.ok()) << d.account() << d2.account() << d3.account();
}

// The keys of the stock options window, with its warehouse and product
// ranges shown: the arrows step between the range entries, Up stops in the
// first entry of each range and on the checks of levels 2 and 3, backing out
// of the first check leaves the window, F2 opens an entry's list.
TEST_F(InventoryReports, EveryKeyOfTheStockOptionsGoesWhereItShould) {
    // Each row is one key pressed on one control and where it leads: another control, a pick list,
    // or out of the window.
    const struct {
        const char* field;
        int key;
        const char* to;  // a control, a window, or null: the window closed
    } rows[] = {
        {"?GLO:DEPODES", key::DOWN, "?GLO:DEPOHAS"},
        {"?GLO:DEPOHAS", key::DOWN, "?GLO:PRODES"},
        {"?GLO:PRODES", key::DOWN, "?GLO:PROHAS"},
        {"?GLO:DEPOHAS", key::UP, "?GLO:DEPODES"},
        {"?GLO:PROHAS", key::UP, "?GLO:PRODES"},
        {"?OK", key::UP, "?GLO:PROHAS"},
        {"?GLO:DEPODES", key::UP, "?GLO:DEPODES"},
        {"?GLO:PRODES", key::UP, "?GLO:PRODES"},
        {"?LOC:NIV2", key::UP, "?LOC:NIV2"},
        {"?LOC:NIV2", key::ESC, "?LOC:NIV2"},
        {"?LOC:NIV3", key::SHIFT_TAB, "?LOC:NIV3"},
        {"?GLO:DEPODES", key::ENTER, "?GLO:DEPOHAS"},
        {"?LOC:NIV1", key::UP, nullptr},
        {"?LOC:NIV1", key::ESC, nullptr},
        {"?LOC:NIV1", key::SHIFT_TAB, nullptr},
        {"?GLO:PRODES", key::F2, "SelecInventarioDep"},
        {"?GLO:DEPOHAS", key::F2, "SelecDepa"},
        {"?Buscar:PROHAS", key::ENTER, "SelecInventarioDep"},  // the look-up button beside the entry
        {"?Buscar:DEPODES", key::ENTER, "SelecDepa"},
        {"?GLO:PROHAS", key::DOWN, "?Buscar:PROHAS"},  // Down is Tab past the ranges' own jumps
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        // Cleared for each row, so the value checked at the end was set by this run and not by the
        // one before.
        scriptVars().Cancelo = "";
        ScriptDriver d;
        // Both ranges are opened first, because their entries have to be shown before the focus
        // can be put on them.
        d.accept("?LOC:DEPOS").accept("?LOC:PROD").focus(r.field).press(r.key);
        // A null target becomes an empty text, since a string cannot be made from a null pointer.
        const std::string to = r.to ? r.to : "";
        // The pick lists' names begin with Sel and the controls' with a question mark, so the
        // first letters tell them apart. Closing the list must lead back to the options window.
        if (to.rfind("Sel", 0) == 0)
            d.expectWindow(to).accept("?Close").expectWindow("SeleccionarOpciones");
        else if (r.to)
            d.inspect([&](const ui::testing::Screen& s) { EXPECT_EQ(s.focusName(), to); });
        // Where the key has already closed the window there is nothing left to accept.
        if (r.to) d.accept("?Exit");
        SeleccionarOpciones();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
        // Both ways out count as cancelled, but Cancelo says Si just for the exit button; backing
        // out of the first check leaves it at No.
        EXPECT_EQ(scriptVars().Cancelo, r.to ? "Si" : "No");
    }
}

TEST_F(InventoryReports, ProductPickListsOfferGoodsAndSerialGoods) {
    // Takes the first column of each row shown, which holds the product code.
    auto codes = [](const ui::testing::Screen& s) {
        std::vector<std::string> out;
        for (const auto& row : s.control("?List").rows) out.push_back(row.at(0));
        return out;
    };
    ScriptDriver d;
    d.inspect([&](const ui::testing::Screen& s) {
         // P003 is a service and is not offered, so the second choice is P002.
         EXPECT_EQ(codes(s), (std::vector<std::string>{"P001", "P002"}));
     })
        .choose("?List", 2)
        .accept("?Select");
    EXPECT_EQ(SelecPro(), "P002");
    // Only P002 keeps its serials; leaving the list answers nothing.
    ScriptDriver d2;
    d2.inspect([&](const ui::testing::Screen& s) {
          EXPECT_EQ(codes(s), (std::vector<std::string>{"P002"}));
      }).accept("?Close");
    EXPECT_EQ(SelecInventarioconSeriales(), "");
    EXPECT_EQ(scriptVars().Cancelo, "Si");
    ASSERT_TRUE(d.ok() && d2.ok()) << d.account() << d2.account();
}

// The serial goods' list finds a product by code on its first tab and by
// description on its second, each with its own prompt and tip.
TEST_F(InventoryReports, TheSerialGoodsListSearchesByCodeAndByDescription) {
    // A row has either a prompt's text or an entry's tip, and the one left null tells the check
    // below which to compare.
    const struct {
        const char* tab;
        const char* control;
        const char* text;  // a prompt's text; null: an entry, with its tip
        const char* tip;
    } rows[] = {
        {"?Tab:1", "?Prompt:Buscar1", "&Buscar código:", nullptr},
        {"?Tab:1", "?BuscarCodigo", nullptr, "Código"},
        {"?Tab:2", "?Prompt:Buscar2", "&Buscar descripción:", nullptr},
        {"?Tab:2", "?BuscarDescripcion", nullptr, "Ingrese la descripción 1 del producto"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.control);
        ScriptDriver d;
        d.chooseTab(r.tab)
            .inspect([&r](const ui::testing::Screen& s) {
                if (r.text)
                    EXPECT_EQ(s.control(r.control).text, r.text);
                else
                    EXPECT_EQ(s.control(r.control).tip, r.tip);
            })
            .accept("?Select");
        // Nothing was chosen in the list: Select takes the current row, and P002 is the one
        // product there.
        EXPECT_EQ(SelecInventarioconSeriales(), "P002");
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(InventoryReports, TheReportMenuRunsThemOnTheirOwnThreads) {
    // The menu's codes count from 1 and the table from 0, so code 22 is found at index 21.
    for (const auto& [code, type] : {std::pair{22, "InventarioCodBar"}, std::pair{24, "Transacciones_Inventario"},
                                     std::pair{26, "Movimiento_Seriales"}})
        EXPECT_STREQ(reportTypes()[std::size_t(code - 1)].type, type);
    // A sale with its serial gives the serial report a row to print. The label report needs no
    // document; it prints from the products' stock.
    addDocument("V1", "FAC", "20", {{"P002", 1, 9, 0}}, 0, kDay);
    add(core::DETSERIALES, [] {
        core::DES.CONTROL = "V1", core::DES.CODPRO = "P002", core::DES.SERIAL = "SN-77", core::DES.FECHORA = "V1-10";
    });
    struct Case {
        const char *code, *definition, *expected;
    } cases[] = {{"26", "MovimientoSeriales.rpt", "SN-77"}, {"22", "InventarioCodBar.rpt", "Termómetro digital"}};
    for (const Case& c : cases) {
        const std::string txt = root + "/menu" + c.code + ".txt";
        report::FRB.ReportFileName = c.definition;
        ScriptDriver d;
        d.accept("?Target3").accept("?OK").answerFile(txt);
        // The menu starts the report on a thread of its own, which plays the script loaded above.
        PROCESOS(c.code);
        // Must come before the checks: until the report's thread has ended, neither the script's
        // result nor the text file is final.
        WaitForReports();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_NE(testing::readFile(txt).find(c.expected), std::string::npos) << c.code;
    }
    // These types are just checked to be registered under their names, without running them from
    // the menu.
    for (const char* type : {"Transacciones_Inventario", "Formatos_EtiquetasInventario", "Formatos_EtiquetasCompras",
                             "Categorias_Inventario"})
        EXPECT_TRUE(ReportProcedureRegistered(type)) << type;
}

}  // namespace
}  // namespace clinora::reports
