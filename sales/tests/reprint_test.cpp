// The reprint windows: the documents of a kind over two dates, marks kept
// in the stored headers, every marked document printed with its kind's
// format, and the marks cleared afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "platform/qtview/tests/window_shots.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/tests/formats_fixture.hpp"
#include "sales/reprint/reprint.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"

namespace clinora::sales {
namespace {

using core::GLO;
using ui::testing::ScriptDriver;
using ui::testing::Screen;

// The document numbers stand in the second column of the list. The order of the rows is kept, so
// comparing the result with a vector checks the sorting as well.
std::vector<std::string> numbers(const Screen& s) {
    std::vector<std::string> out;
    for (const auto& row : s.control("?Browse:1").rows) out.push_back(row.at(1));
    return out;
}

// Stores eight documents, of which the invoice list must show three: F-001, F-002 and F-003. The
// rest are there to be left out by date, party, TIPODOC or kind. A test first queues its steps in
// a ScriptDriver, then opens the window, which plays them, and afterwards looks at the driver, the
// PDFs and the stored marks.
class Reprint : public reports::testing::FormatStation {
protected:
    void SetUp() override {
        FormatStation::SetUp();
        report::FRB.SkipPreview = true;
        // Dates are relative to today because the windows open with today as their end date. A
        // document of yesterday falls within the default dates and one five days old does not.
        const std::int32_t today = rt::today();
        addDocument("C1", "FAC", "F-001", {{"P001", 1, 10, 12}}, 0, today);
        addDocument("C2", "FAC", "F-002", {{"P002", 1, 80, 12}}, 50, today - 1);  // on credit
        addDocument("C3", "FAC", "F-003", {{"P001", 2, 10, 12}}, 0, today);
        addDocument("C4", "FAC", "F-004", {{"P001", 1, 10, 12}}, 0, today - 5);  // before the dates
        addDocument("C5", "FAC", "F-005", {{"P001", 1, 10, 12}}, 0, today, 0);   // a supplier's
        addDocument("C6", "FAC", "F-006", {{"P001", 1, 10, 12}}, 0, today);
        // An invoice like C1 except for TIPODOC 1, which alone must keep it off the list.
        changeDocument("C6", [](auto& CPD) { CPD.TIPODOC = 1; });
        addDocument("C7", "FACxESP", "E-001", {{"P003", 1, 20, 0}}, 0, today);
        addDocument("C8", "PRE", "P-001", {{"P002", 3, 80, 12}}, 0, today);
    }
    // Counts marks over the stored headers of every kind, whichever station set them. A file that
    // cannot be opened gives -1, so a test expecting 0 fails and does not pass by accident. It
    // opens and closes the file itself because it runs after the window has returned.
    static int marked() {
        data::RecordFile& f = core::CPDOCUML.file();
        if (f.openOrCreate() != 0) return -1;
        int n = 0;
        if (f.set() == 0)
            while (f.next() == 0) n += core::CPD.MARCARE == 1;
        f.close();
        return n;
    }
    // Queues the dialogue of one printed document: the target, OK, No to the word processor, and
    // the file to write. Call it once per expected document, in printing order, since the answers
    // are used up in sequence.
    static ScriptDriver& printed(ScriptDriver& d, const std::string& pdf) {
        return d.accept("?Target2").accept("?OK").answer(rt::BUTTON_NO).answerFile(pdf);
    }
};

TEST_F(Reprint, MarkedInvoicesPrintWithTheirFormatAndTheMarksAreCleared) {
    // Nothing happens while the chain is built. The checks inside inspect() run when
    // ReimprimeFactura_Brw() below reaches them.
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The list stays empty until a kind of document is chosen.
         EXPECT_TRUE(s.control("?Browse:1").rows.empty());
         EXPECT_EQ(s.value("?LOC:FECHAHASTA"), rt::format(rt::Value(std::int64_t(rt::today())), "@d06b"));
     })
        .accept("?Mostrar:FAC")
        .inspect([](const Screen& s) {
            EXPECT_EQ(numbers(s), (std::vector<std::string>{"F-001", "F-002", "F-003"}));
        })
        .choose("?Browse:1", 1)
        .choose("?Browse:1", 3)
        .choose("?Browse:1", 3)  // twice: unmarked again
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            // The size is asserted before the rows are indexed. Row 3 was chosen twice, so its
            // mark is off again.
            const auto& st = s.control("?Browse:1").rowStyles;
            ASSERT_EQ(st.size(), 3u);
            EXPECT_EQ(st[0].icon, "~..\\Imagenes\\MarkYes.ico");
            EXPECT_EQ(st[1].icon, "~..\\Imagenes\\MarkYes.ico");
            EXPECT_EQ(st[2].icon, "~..\\Imagenes\\MarkNo.ico");
        })
        .accept("?Mostrar:FACxESP")  // the marks of the other kind stay
        .choose("?Browse:1", 1)
        .accept("?Imprimir")
        .answer(rt::BUTTON_NO)  // keeps the marks
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES);
    // The held invoice comes out first although it was marked last, then F-001 and F-002, so the
    // file names are queued in that order. The first press of the print button was answered No and
    // uses none of them.
    printed(d, root + "/e1.pdf");
    printed(d, root + "/f1.pdf");
    printed(d, root + "/f2.pdf");
    d.accept("?Close");
    ReimprimeFactura_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(marked(), 0);
    // Printing must leave no work records behind.
    EXPECT_EQ(workRecords(), 0);
    const std::string e1 = pdfText(root + "/e1.pdf"), f1 = pdfText(root + "/f1.pdf"), f2 = pdfText(root + "/f2.pdf");
    EXPECT_NE(e1.find("FACTURA EN ESPERA"), std::string::npos) << e1;
    EXPECT_NE(e1.find("ESPERA"), std::string::npos);
    EXPECT_NE(f1.find("F-001"), std::string::npos) << f1;
    // F-001 has no balance and F-002 still owes 50, so the two print different conditions.
    EXPECT_NE(f1.find("CONTADO"), std::string::npos) << f1;
    EXPECT_NE(f2.find("F-002"), std::string::npos) << f2;
    EXPECT_NE(f2.find("CREDITO"), std::string::npos) << f2;
}

// A reprint shows an invoice as it was issued: one saved on credit (nothing
// paid, 30 days) prints "CREDITO" also once it is collected in full,
// and one paid in cash prints "CONTADO".
struct Issued {
    const char* control;
    const char* number;
    // Stored as TIPOFACTURA; it also decides the days of credit and how much counts as paid at
    // issue.
    const char* kind;
    double balance;  // now
    // The condition the reprint must carry; the opposite word must not appear anywhere in the
    // text.
    const char* printed;
};
// C9 is the case that matters: its balance is 0 like that of the cash invoice C11, so a format
// that judged by the balance would print "CONTADO". The 89.6 of C10 is the whole total, 80 plus 12
// %.
const Issued kIssued[] = {
    {"C9", "F-009", "CREDITO", 0, "CREDITO"},      // collected since
    {"C10", "F-010", "CREDITO", 89.6, "CREDITO"},  // not collected
    {"C11", "F-011", "CONTADO", 0, "CONTADO"},
};

// Adds the three invoices of the table to the base documents. They share product, price and date,
// and differ in control, number, balance and payment.
class ReprintAsIssued : public Reprint {
protected:
    void SetUp() override {
        Reprint::SetUp();
        for (const Issued& i : kIssued) {
            addDocument(i.control, "FAC", i.number, {{"P002", 1, 80, 12}}, i.balance, rt::today());
            changeDocument(i.control, [&](auto& CPD) {
                CPD.TIPOFACTURA = i.kind;
                CPD.DIASVEN = std::string(i.kind) == "CREDITO" ? 30 : 0;
                // A cash invoice was paid in full at issue, a credit one not at all.
                CPD.MONTOPAGF = rt::Value(std::string(i.kind) == "CREDITO" ? rt::Decimal(0) : CPD.MONTOTOT.get());
                // What was collected later is the total less the balance less the payment at
                // issue, so MONTOPAGF must be set first. C9 gives 89.6 - 0 - 0 = 89.6, C10 gives
                // 89.6 - 89.6 - 0 = 0, and C11 gives 89.6 - 0 - 89.6 = 0.
                CPD.MONTOPAG = rt::Value(CPD.MONTOTOT.get() - CPD.MONTOSAL.get() - CPD.MONTOPAGF.get());
            });
        }
    }
    // The invoices listed, the three of them marked.
    static ScriptDriver& markIssued(ScriptDriver& d) {
        // The list runs by number, which puts the three new invoices in rows 4 to 6. The
        // inspection before the clicks proves that those rows are the intended ones.
        return d.accept("?Mostrar:FAC")
            .inspect([](const Screen& s) {
                EXPECT_EQ(numbers(s), (std::vector<std::string>{"F-001", "F-002", "F-003", "F-009", "F-010", "F-011"}));
            })
            .choose("?Browse:1", 4)
            .choose("?Browse:1", 5)
            .choose("?Browse:1", 6);
    }
};

TEST_F(ReprintAsIssued, AnInvoiceReprintsWithTheConditionItWasIssuedWith) {
    const auto& invoices = kIssued;
    ScriptDriver d;
    markIssued(d).accept("?Imprimir").answer(rt::BUTTON_YES);
    // One dialogue per invoice in table order, which is also the order of the list, so each PDF
    // gets the name of its own invoice.
    for (const Issued& i : invoices) printed(d, root + "/" + i.number + ".pdf");
    d.accept("?Close");
    ReimprimeFactura_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    for (const Issued& i : invoices) {
        SCOPED_TRACE(i.number);
        const std::string text = pdfText(root + "/" + i.number + ".pdf");
        EXPECT_NE(text.find(i.number), std::string::npos) << text;
        EXPECT_NE(text.find("Condición:"), std::string::npos) << text;
        EXPECT_NE(text.find(i.printed), std::string::npos) << text;
        // Finding the right word is not enough: a format printing both conditions would pass the
        // check above.
        EXPECT_EQ(text.find(std::string(i.printed) == "CREDITO" ? "CONTADO" : "CREDITO"), std::string::npos) << text;
    }
}

TEST_F(ReprintAsIssued, ThePatientsInvoicesReprintWithTheConditionTheyWereIssuedWith) {
    std::vector<std::string> printed;
    // Takes the place of the invoice format and notes the control and the type the window passes
    // through GLO. It must outlive the window call. As it opens no dialogue, the script needs no
    // target or file steps.
    reports::ReportProcedureStandIn invoice("Formatos_Factura",
                                            [&] { printed.push_back(GLO.CONTROL.str() + " " + GLO.TIPO.str()); });
    ScriptDriver d;
    markIssued(d).accept("?ImprimirFAC").answer(rt::BUTTON_YES).accept("?Close");
    ReimprimeFactura_SER_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // The order is checked too, and C9 must arrive as CREDITO in spite of its zero balance.
    EXPECT_EQ(printed, (std::vector<std::string>{"C9 CREDITO", "C10 CREDITO", "C11 CONTADO"}));
}

TEST_F(Reprint, NotesQuotesAndOrdersPrintThroughTheDocumentFormat) {
    ScriptDriver d;
    d.accept("?Mostrar:PRE")
        .inspect([](const Screen& s) { EXPECT_EQ(numbers(s), std::vector<std::string>{"P-001"}); })
        .choose("?Browse:1", 1)
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES)
        .accept("?Target2")
        .accept("?OK")
        .answer(rt::BUTTON_NO)  // not to the word processor
        .answerFile(root + "/p1.pdf")
        .accept("?Close");
    ReimpresionNEPRE();
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = pdfText(root + "/p1.pdf");
    EXPECT_NE(text.find("PRESUPUESTO"), std::string::npos) << text;
    EXPECT_NE(text.find("P-001"), std::string::npos) << text;
    EXPECT_EQ(marked(), 0);
}

TEST_F(Reprint, AnotherStationsMarkIsNeitherPrintedNorCleared) {
    // Sets the stored mark without going through the window. The row must still show as unmarked,
    // because the window shows the marks made in it and not whatever the header holds.
    changeDocument("C3", [](auto& CPD) { CPD.MARCARE = 1; });  // marked at another station
    ScriptDriver d;
    d.accept("?Mostrar:FAC")
        .inspect([](const Screen& s) {
            const auto& st = s.control("?Browse:1").rowStyles;
            ASSERT_EQ(st.size(), 3u);
            EXPECT_EQ(st[2].icon, "~..\\Imagenes\\MarkNo.ico");
        })
        .choose("?Browse:1", 1)
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES);
    printed(d, root + "/only.pdf");
    d.accept("?Close");
    ReimprimeFactura_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    // One request for a file means one document printed.
    EXPECT_EQ(d.fileRequests().size(), 1u);  // F-001 alone
    EXPECT_NE(pdfText(root + "/only.pdf").find("F-001"), std::string::npos);
    // The window removed its own mark from F-001 and left the one on C3.
    EXPECT_EQ(marked(), 1);  // the other station's stays
}

TEST_F(Reprint, ANumberIsSearchedAndTheHighlightedLineShowsItsSerials) {
    // The serial belongs to a line of C2, the document numbered F-002, so the third list can show
    // it only while that row is highlighted.
    addSerial("C2-10", "P002", "SN-77");
    auto column = [](const Screen& s, const char* list, std::size_t col) {
        std::vector<std::string> out;
        for (const auto& row : s.control(list).rows) out.push_back(row.at(col));
        return out;
    };
    ScriptDriver d;
    d.accept("?Mostrar:FAC")
        .type("?CPD:NUMREF", "F-002")
        .press(ui::key::TAB)
        .inspect([&](const Screen& s) {
            // Rows are numbered from 1, so F-002 is row 2. The lists of lines and serials must
            // have followed the highlight.
            EXPECT_EQ(s.control("?Browse:1").selected, 2);
            EXPECT_EQ(column(s, "?Browse:2", 0), std::vector<std::string>{"P002"});
            EXPECT_EQ(column(s, "?Browse:3", 0), std::vector<std::string>{"SN-77"});
        })
        .type("?CPD:NUMREF", "F-009")
        .press(ui::key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([&](const Screen& s) {
            // F-009 does not exist in this fixture. After the warning the entry is emptied, the
            // list gets the focus and the highlight returns to the first row.
            EXPECT_EQ(s.value("?CPD:NUMREF"), "");
            EXPECT_EQ(s.focusName(), "?Browse:1");
            EXPECT_EQ(s.control("?Browse:1").selected, 1);
            EXPECT_TRUE(column(s, "?Browse:3", 0).empty());  // F-001's line has none
        })
        .accept("?Close");
    ReimprimeFactura_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Número del documento no existe");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de advertencia");
}

// Under the list the highlighted document's amounts; the invoices' window
// adds how it was paid and what is owed.
TEST_F(Reprint, TheHighlightedDocumentsAmountsStandUnderTheList) {
    // Names the tax in the labels, hence "IVA:" among the expected lines.
    GLO.IDIMPUESTO = "IVA";
    for (const char* control : {"C2", "C8"})
        changeDocument(control, [](auto& CPD) {
            // The amounts agree with each other: 75 less 3 is 72, 12 % of 72 is 8.64, and together
            // they are 80.64. F-002 and the quote get the same values so that both windows can
            // share the common lines.
            CPD.MONTODESCUENTO = rt::Value(rt::Decimal(5));
            CPD.MONTOBRU = rt::Value(rt::Decimal(75));
            CPD.MONTODES = rt::Value(rt::Decimal(3));
            CPD.MONTOSUB = rt::Value(rt::Decimal(72));
            CPD.MONTOIMP = rt::Value(rt::Decimal::parse("8.64"));
            CPD.MONTOTOT = rt::Value(rt::Decimal::parse("80.64"));
            CPD.MONTORETIMP = rt::Value(rt::Decimal::parse("6.48"));
            CPD.MONTOPAGF = rt::Value(rt::Decimal(20));
            CPD.MONTOSAL = rt::Value(rt::Decimal(50));
        });
    using Lines = std::vector<std::pair<std::string, std::string>>;
    const Lines common = {{"Descuento Parcial:", "5.00"},
                          {"Total Operación:", "75.00"},
                          {"Descuento Global:", "3.00"},
                          {"Total Neto:", "72.00"},
                          {"IVA:", "8.64"},
                          {"Total General:", "80.64"},
                          {"Impuesto retenido:", "6.48"}};
    Lines invoices = common;
    // The credit payment is what remains of the total after the cash and the balance: 80.64 - 20 -
    // 50 = 10.64.
    invoices.insert(
        invoices.end(),
        {{"Pago contado:", "20.00"}, {"Pago crédito:", "10.64"}, {"Saldo Pendiente:", "50.00"}, {"Total:", "80.00"}});
    Lines quotes = common;
    quotes.push_back({"Total:", "80.00"});
    struct Case {
        void (*window)();
        const char* kind;
        int row;
        Lines shown;
    };
    // Row 2 of the invoices is F-002 and row 1 of the quotes is P-001, the two documents changed
    // above.
    for (const Case& c :
         {Case{ReimprimeFactura_Brw, "?Mostrar:FAC", 2, invoices}, Case{ReimpresionNEPRE, "?Mostrar:PRE", 1, quotes}}) {
        SCOPED_TRACE(c.kind);
        ScriptDriver d;
        d.accept(c.kind)
            .choose("?Browse:1", c.row)
            .choose("?Browse:1", c.row)  // the mark back off
            .inspect([&](const Screen& s) {
                Lines got;
                // Goes one past the expected number, so a surplus line would be collected and fail
                // the comparison. It stops at the first name missing from the window, because
                // control() is meant for a control that exists.
                for (std::size_t i = 1; i <= c.shown.size() + 1; ++i) {
                    const std::string id = "?Total:" + std::to_string(i);
                    bool there = false;
                    for (const auto& ctl : s.state().controls) there = there || ctl.name == id;
                    if (!there) break;
                    got.push_back({s.control("?Prompt:" + id.substr(1)).text, std::string(rt::trim(s.value(id)))});
                }
                EXPECT_EQ(got, c.shown);
            })
            .accept("?Close");
        c.window();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// The reduced and luxury rates an invoice carries follow the summary's own
// lines, and its reprint prints the base and the tax of each rate.
TEST_F(Reprint, TheSummaryAndTheReprintShowEachRateTheInvoiceCarries) {
    GLO.IDIMPUESTO = "IVA";
    using Lines = std::vector<std::pair<std::string, std::string>>;
    // Each case gives the three bases, the lines the summary must add and phrases the PDF must
    // contain. The general rate adds none, since it already has its line in the summary.
    const struct {
        const char* name;
        double general, reduced, luxury;  // bases at 16, 8 and 31 %
        Lines added;                      // the summary's lines after its own
        std::vector<const char*> printed;
    } cases[] = {
        {"general", 20, 0, 0, {}, {"Base imponible 16.00 %: 20.00", "IVA 16.00 %: 3.20", "Total a pagar: 23.20"}},
        {"reducida",
         0,
         10,
         0,
         {{"Base imponible IVA 8.00 %:", "10.00"}, {"IVA 8.00 %:", "0.80"}},
         {"Base imponible 8.00 %: 10.00", "IVA 8.00 %: 0.80", "Total a pagar: 10.80"}},
        {"suntuaria",
         0,
         0,
         50,
         {{"Base imponible IVA 31.00 %:", "50.00"}, {"IVA 31.00 %:", "15.50"}},
         {"Base imponible 31.00 %: 50.00", "IVA 31.00 %: 15.50", "Total a pagar: 65.50"}},
        {"mixta",
         20,
         5,
         50,
         {{"Base imponible IVA 8.00 %:", "5.00"},
          {"IVA 8.00 %:", "0.40"},
          {"Base imponible IVA 31.00 %:", "50.00"},
          {"IVA 31.00 %:", "15.50"}},
         {"IVA 16.00 %: 3.20", "IVA 8.00 %: 0.40", "IVA 31.00 %: 15.50", "Total a pagar: 94.10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same invoice, so all rates, bases and taxes are set each time,
        // zeros included; otherwise amounts of the previous case would remain.
        changeDocument("C1", [&](auto& CPD) {
            // Rounds to two decimals, so products of doubles such as 5 * 0.08 are stored as exact
            // cents.
            const auto money = [](double v) { return rt::Value(rt::Decimal::fromDouble(v, 2)); };
            CPD.PORIMP = money(16), CPD.PORIMPR = money(8), CPD.PORIMPL = money(31);
            CPD.BASEIMPONIBLEIVA = money(c.general), CPD.MONTOIMP = money(c.general * 0.16);
            CPD.BASEIMPONIBLER = money(c.reduced), CPD.MONTOIMPR = money(c.reduced * 0.08);
            CPD.BASEIMPONIBLEL = money(c.luxury), CPD.MONTOIMPL = money(c.luxury * 0.31);
            // For "mixta": 20 x 1.16 + 5 x 1.08 + 50 x 1.31 = 23.20 + 5.40 + 65.50 = 94.10.
            CPD.MONTOTOT = money(c.general * 1.16 + c.reduced * 1.08 + c.luxury * 1.31);
        });
        const std::string pdf = root + "/reimpresa-" + c.name + ".pdf";
        ScriptDriver d;
        d.accept("?Mostrar:FAC")
            .choose("?Browse:1", 1)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.control("?Prompt:Total:5").text, "IVA:");  // the general rate's own line
                Lines got;
                // Hidden lines are skipped and the search goes on, so a rate without a base leaves
                // no gap in the result.
                for (int i = 1; i <= 4; ++i) {
                    const std::string id = "?TotalIVA:" + std::to_string(i);
                    if (s.shown(id))
                        got.push_back({s.control("?Prompt:" + id.substr(1)).text, std::string(rt::trim(s.value(id)))});
                }
                EXPECT_EQ(got, c.added);
            })
            .accept("?Imprimir")
            .answer(rt::BUTTON_YES);
        // Printing clears the mark on C1, so the click of the next case marks it again and does
        // not take a mark off.
        printed(d, pdf).accept("?Close");
        ReimprimeFactura_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
        std::string text;
        {
            // Joins the words with single spaces, so that line breaks and column gaps in the
            // extracted text cannot split an expected phrase.
            std::istringstream in(pdfText(pdf));
            for (std::string w; in >> w;) text += (text.empty() ? "" : " ") + w;
        }
        for (const char* t : c.printed) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
}

// How a row of each reprint window is marked: a click marks it, a double
// click (its first click included, as the screen sends it) marks it once,
// Space or Enter flip it. With nothing marked the print button says so
// instead of asking and printing nothing.
TEST_F(Reprint, EachReprintWindowMarksByAClickAndTellsWhenNothingIsMarked) {
    using Gesture = std::function<void(ScriptDriver&)>;
    // A press on a row as the screen sends it (the row and the left button),
    // taken by the window before the next step.
    auto screenPress = [](ScriptDriver& d, int row) -> ScriptDriver& {
        // Sent from inside inspect() because the ids of the window and the list are known only
        // once it is open. The focus step that follows gives the window its turn to take the
        // input.
        return d
            .inspect([row](const Screen& s) {
                ui::Input in;
                in.kind = ui::Input::Kind::Choose;
                in.control = s.control("?Browse:1").id;
                in.row = row;
                in.key = ui::key::MOUSE_LEFT;
                ui::sendInput(s.state().id, std::move(in));
            })
            .focus("?Browse:1");
    };
    // A gesture's result depends on how often it flips the mark: a click and Space flip it twice
    // and leave it off, while a double click after a press must not undo the press. The third
    // argument of choose() makes it a double click.
    const struct {
        const char* gesture;
        Gesture act;
        bool marked;
    } cases[] = {
        {"a click", [](ScriptDriver& d) { d.choose("?Browse:1", 1); }, true},
        {"a double click", [](ScriptDriver& d) { d.choose("?Browse:1", 1).choose("?Browse:1", 1, true); }, true},
        {"Space", [](ScriptDriver& d) { d.press(ui::key::SPACE); }, true},
        {"Enter", [](ScriptDriver& d) { d.press(ui::key::ENTER); }, true},
        {"a click and Space", [](ScriptDriver& d) { d.choose("?Browse:1", 1).press(ui::key::SPACE); }, false},
        {"a press on the highlighted row", [&](ScriptDriver& d) { screenPress(d, 1); }, true},
        {"two presses on the highlighted row", [&](ScriptDriver& d) { screenPress(screenPress(d, 1), 1); }, false},
        {"a press and a double click", [&](ScriptDriver& d) { screenPress(d, 1).choose("?Browse:1", 1, true); }, true},
    };
    // The three windows share the list's name but not the print button's, and the quotes' window
    // needs its own kind of document.
    const struct {
        const char* name;
        void (*open)();
        const char* kind;
        const char* print;
    } windows[] = {{"ReimprimeFactura_SER_Brw", ReimprimeFactura_SER_Brw, "?Mostrar:FAC", "?ImprimirFAC"},
                   {"ReimprimeFactura_Brw", ReimprimeFactura_Brw, "?Mostrar:FAC", "?Imprimir"},
                   {"ReimpresionNEPRE", ReimpresionNEPRE, "?Mostrar:PRE", "?Imprimir"}};
    // Every gesture is tried in every window, 3 x 8 runs, each in a newly opened window. A run
    // expects its row unmarked at the start even though the one before may have kept its mark by
    // answering No.
    for (const auto& w : windows)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.name) + " " + c.gesture);
            ScriptDriver d;
            // Space and Enter act on the highlighted row, so the list needs the focus before the
            // gesture.
            d.accept(w.kind).focus("?Browse:1");
            c.act(d);
            d.inspect([&](const Screen& s) {
                 const auto& list = s.control("?Browse:1");
                 EXPECT_EQ(list.rowStyles.at(0).icon,
                           c.marked ? "~..\\Imagenes\\MarkYes.ico" : "~..\\Imagenes\\MarkNo.ico");
                 // The highlighted row says it in words as well.
                 EXPECT_EQ(list.selected, 1);
                 // The column is found by its heading, so its position may change; the assertion
                 // keeps a missing heading from being used as an index.
                 const auto heading = std::find(list.columns.begin(), list.columns.end(), "Marca");
                 ASSERT_NE(heading, list.columns.end());
                 EXPECT_EQ(rt::trim(list.rows.at(0).at(std::size_t(heading - list.columns.begin()))),
                           c.marked ? "Marcado" : "");
             }).accept(w.print);
            // With a mark the button asks for confirmation, and No ends the run without a print
            // dialogue. Without one there is just a notice to accept.
            if (c.marked)
                d.answer(rt::BUTTON_NO);
            else
                d.answer(rt::BUTTON_OK);
            d.accept("?Close");
            w.open();
            ASSERT_TRUE(d.ok()) << d.account();
            ASSERT_FALSE(d.messages().empty());
            // The last message is the one the print button raised.
            EXPECT_EQ(d.messages().back().text,
                      c.marked
                          ? "Desea Ud. imprimir los documentos seleccionados. "
                          : "No hay documentos marcados para imprimir.|Marque cada documento con un clic, la barra "
                            "espaciadora o Enter sobre la lista.");
        }
}

// Esc or Up in the number entry closes each reprint window; Tab goes on.
TEST_F(Reprint, EachKeyOfTheNumberEntryClosesOrGoesOn) {
    // closes tells whether the key alone must end the window.
    const struct {
        int key;
        bool closes;
    } rows[] = {{ui::key::ESC, true}, {ui::key::UP, true}, {ui::key::TAB, false}};
    for (auto [name, open] :
         {std::pair{"ReimpresionNEPRE", &ReimpresionNEPRE}, std::pair{"ReimprimeFactura_Brw", &ReimprimeFactura_Brw},
          std::pair{"ReimprimeFactura_SER_Brw", &ReimprimeFactura_SER_Brw}})
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(name) + " " + ui::keyName(r.key));
            ScriptDriver d;
            d.focus("?CPD:NUMREF").press(r.key);
            // For Tab the window must still be open, and the script closes it. For Esc and Up no
            // step is queued, so the call must return because of the key.
            if (!r.closes) d.expectWindow(name).accept("?Close");
            open();
            EXPECT_TRUE(d.ok()) << d.account();
        }
}

// The windows with their amounts under the list, laid out without faults.
TEST_F(Reprint, TheWindowsShowWithoutFaults) {
    for (auto [name, open] : {std::pair{"ReimpresionNEPRE", &ReimpresionNEPRE},
                              std::pair{"ReimprimeFactura_SER_Brw", &ReimprimeFactura_SER_Brw}}) {
        SCOPED_TRACE(name);
        // The window procedure is copied into the lambda by an explicit capture, as a structured
        // binding could not be captured by its plain name before C++20.
        qtview::testing::showChecked(name, [open = open] {
            // Must exist before the window opens and last until it has closed, hence its place
            // inside the lambda.
            core::DataThread data;
            open();
        });
    }
}

}  // namespace
}  // namespace clinora::sales
