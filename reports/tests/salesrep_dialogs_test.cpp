// The customer and supplier range dialogs of report definitions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "reports/books/sales_book.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/script/prompts.hpp"
#include "reports/tests/salesrep_fixture.hpp"

namespace clinora::reports {
namespace {

using core::GLO;
using ui::testing::Screen;
using ui::testing::ScriptDriver;
namespace key = ui::key;

// Drives the report range dialogs through scripted key presses and checks the texts they show,
// where the focus goes and what they leave behind. A test sets the shared globals in GLO, queues
// steps on a ScriptDriver and only then calls the dialog, which plays the steps while it is open.
// The result is read from reportGlobals(), from GLO or from the batch file that SVenFec fills.
// These globals outlive a single dialog, so several tests rely on values left by SetUp or by the
// call before. The last two tests go further: one prints the gathered invoices to a PDF, the other
// walks a table of dialogs and keys.
class RangeDialogs : public testing::SalesReportStation {
protected:
    // The base SetUp runs first because the records are added to the station it prepares. The
    // first argument of addParty matches GLO.TIPREG in the tests: 1 for a customer, 0 for a
    // supplier.
    void SetUp() override {
        SalesReportStation::SetUp();
        addParty(1, "C002", "Luis Pérez");
        addParty(0, "P001", "Droguería Central");
        add(core::BANCOS, [] {
            core::BAN.CODIGO = "B01";
            core::BAN.NOMBRE = "Banco Andino";
        });
        // A leftover lower bound, planted so that the tests can tell a dialog that writes its own
        // range from one that leaves the global alone.
        reportGlobals().PROCLIDESDE = "OLD";
    }
};

// With everything ticked, the range becomes an empty lower bound and a run of Z as the upper one,
// so ordinary codes sort between the two. Register type 2 has no heading and a plain "Desde:",
// which pins the texts for a type that is neither customer nor supplier.
TEST_F(RangeDialogs, TextsFollowTheRegisterTypeAndAllTakesTheWholeRange) {
    struct Case {
        int tipreg;
        const char *heading, *from;
    } cases[] = {{1, "Seleccionar Cliente", "Cliente Desde:"},
                 {0, "Seleccionar Proveedor", "Proveedor Desde:"},
                 {2, "", "Desde:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipreg);
        GLO.TIPREG = c.tipreg;
        ScriptDriver d;
        // The lambda holds c by reference and runs later, inside SProCli(). That works because the
        // call is made within the same turn of the loop.
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, c.heading);
             EXPECT_EQ(s.control("?Prompt:Desde").text, c.from);
             EXPECT_EQ(s.focusName(), "?LOC:TODOS");
             EXPECT_EQ(s.value("?Desde"), "");  // an earlier range is never offered again
         })
            .accept("?LOC:TODOS")
            .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Desde")); })
            .accept("?OK");
        EXPECT_EQ(SProCli(), 0);
        // The script's outcome is asserted before the globals are read: if a step failed, the
        // range would say nothing about the dialog. The account tells which step it was.
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(reportGlobals().PROCLIDESDE, "");
        EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
    }
}

// Traced: 15/01 to 10/01 is refused with a message, the dialog stays open and the focus returns to
// the first date. Changing only the last date to 20/01 makes the order right, and the second OK
// closes it.
TEST_F(RangeDialogs, TypedCodesAndTheDateCheck) {
    GLO.TIPREG = 0;
    // rt::date takes month, day, year, while the screen shows and reads day/month/year. This
    // period fills the dialog's date fields when it opens.
    GLO.FECPRODES = rt::date(1, 1, 2024);
    GLO.FECPROHAS = rt::date(1, 31, 2024);
    ScriptDriver d;
    // A customer's code where a supplier's is asked: found by code alone, kept.
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:FECHADESDE"), "01/01/2024"); })
        .type("?Desde", "C001")
        .type("?Hasta", "P001")
        .type("?GLO:FECHADESDE", "15/01/2024")
        .type("?GLO:FECHAHASTA", "10/01/2024")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:FECHADESDE"); })
        .type("?GLO:FECHAHASTA", "20/01/2024")
        .accept("?OK");
    SProCliFec();
    ASSERT_TRUE(d.ok()) << d.account();
    // Exactly one message means that the second OK passed quietly, and that the customer code C001
    // in a supplier range raised no complaint either.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "La fecha desde no puede ser mayor a la fecha hasta.");
    EXPECT_EQ(d.messages()[0].title, "Mensaje al Usuario");
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "C001");
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "P001");
    EXPECT_EQ(GLO.FECHAHASTA, rt::date(1, 20, 2024));
}

// X9 is on no record, so leaving the field with Tab opens the pick list. The supplier P001 is kept
// out of it, and the second row is C002, which replaces the typed X9 once the dialog is back.
TEST_F(RangeDialogs, AnUnknownCodeOpensTheListOfTheRegisterType) {
    GLO.TIPREG = 1;
    ScriptDriver d;
    d.type("?Desde", "X9")
        .press(ui::key::TAB)
        .expectWindow("SeleccionarCLIPRO")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").rows.size(), 2u); })  // customers only
        .choose("?List", 2)
        .accept("?Select")
        .expectWindow("SProCli")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Desde"), "C002"); })
        .accept("?OK");
    SProCli();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "C002");
}

// F2 presses the code's lookup button: what is typed over a code taken
// earlier goes into the range first, so picking that same code again shows it.
TEST_F(RangeDialogs, F2OverATakenCodeTakesTheTypingFirst) {
    GLO.TIPREG = 1;
    const struct {
        int (*dialog)();
        const char* name;
        const char* field;
    } rows[] = {{SProCli, "SProCli", "?Desde"}, {SProCliFec, "SProCliFec", "?Hasta"}};
    // One dialog is tried on its first code and the other on its last, so both ends of a range are
    // covered. Since the list's second row is C002, the pick returns the very code that was taken
    // before C0 was typed over it.
    for (const auto& [dialog, name, field] : rows) {
        SCOPED_TRACE(name);
        ScriptDriver d;
        d.type(field, "C002")
            .press(key::TAB)
            .focus(field)
            .type(field, "C0")
            .press(key::F2)
            .expectWindow("SeleccionarCLIPRO")
            .choose("?List", 2)
            .accept("?Select")
            .expectWindow(name)
            .inspect([field](const Screen& s) { EXPECT_EQ(s.value(field), "C002"); })
            .accept("?OK");
        dialog();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(RangeDialogs, SalespersonRangeAndDates) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Opciones");
         EXPECT_EQ(s.control("?Prompt:FechaDesde").text, "Desde la fecha:");
     })
        .accept("?LOC:TODOS")
        .accept("?OK");
    EXPECT_EQ(SVendedoresFec(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "");
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
}

TEST_F(RangeDialogs, ReportParametersOneSalespersonDatesAndOrder) {
    // This dialog has no field for an upper bound, so the stale value shows that it sets that
    // bound itself when all salespeople are taken.
    reportGlobals().PROCLIHASTA = "OLD";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Parametros del Reporte");
         EXPECT_EQ(s.control("?LOC:TODOS").text, "¿ Todos los Vendedores?");
         EXPECT_EQ(s.control("?Prompt:Desde").text, "Vendedor:");
         // Asking the screen for a control that the window lacks throws, which is how the absence
         // of a field is tested.
         EXPECT_THROW(s.control("?Hasta"), std::exception);  // one salesperson, not a range
     })
        .accept("?LOC:TODOS")
        .type("?Nota", "ODC-0042")
        .accept("?OK");
    EXPECT_EQ(Parametros(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "");
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
    // The note field doubles as the purchase order: what is typed there ends up in NUMEROODC.
    EXPECT_EQ(reportGlobals().NUMEROODC, "ODC-0042");
}

TEST_F(RangeDialogs, ServiceProviderRangesLookUpTheProviders) {
    // The providers are added in code order, so the second row picked from the list further down
    // is M02.
    for (auto [code, name] : {std::pair{"M01", "Dra. Elena Sosa"}, std::pair{"M02", "Dr. Pablo Ruiz"}})
        add(core::SERVIDORES, [&] {
            core::SVD.CODSER = code;
            core::SVD.NOMBRE = name;
        });
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Seleccionar Servidor");
         EXPECT_EQ(s.control("?Prompt:Desde").text, "Desde el servidor:");
     })
        .type("?Desde", "X9")
        .press(ui::key::TAB)
        .expectWindow("SeleccionarServidor")
        .choose("?List", 2)
        .accept("?Select")
        .expectWindow("SServidores")
        .type("?Hasta", "M01")
        .accept("?OK");
    EXPECT_EQ(SServidores(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(reportGlobals().PROCLIDESDE, "M02");
    // The range M02 to M01 runs backwards and is still accepted with no message. Code that reads
    // these globals cannot count on the lower bound coming first.
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "M01");  // the codes are not compared

    ScriptDriver d2;
    d2.inspect([](const Screen& s) {
          EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Seleccionar Servidor - Fecha");
          EXPECT_EQ(s.control("?Prompt:FechaHasta").text, "Hasta la fecha:");
      })
        .accept("?LOC:TODOS")
        .accept("?OK");
    EXPECT_EQ(SServidoresFec(), 0);
    ASSERT_TRUE(d2.ok()) << d2.account();
    // The first dialog left M01 here, so the run of Z can only have come from SServidoresFec.
    EXPECT_EQ(reportGlobals().PROCLIHASTA, "ZZZZZZZZZZZZZZZZ");
}

// "Facturas por Lotes" gathers the customer invoices of the period, the
// salesperson and the order asked, and the invoice format prints them as one batch.
TEST_F(RangeDialogs, TheInvoiceBatchIsGatheredAndPrintedByTheInvoiceFormat) {
    // Only V1 is on file as a salesperson. V2 appears on a document alone, and its invoice is
    // still gathered when all salespeople are asked.
    add(core::VENDEDORES, [] { core::VEN.CODVEN = "V1", core::VEN.NOMBRE = "Vendedor uno"; });
    // With the period 79990 to 80010, three documents each fail on one point: F-13 by its type
    // FACxESP, F-14 by day 80020, F-15 by register type 0. F-11, F-12 and F-16 remain, and the
    // salesperson and the order choose among them.
    struct Doc {
        const char *control, *type, *number, *salesperson, *order;
        std::int32_t day;
        int tipreg;
    } docs[] = {
        {"0000000011", "FAC", "F-11", "V1", "OC-1", 80000, 1}, {"0000000012", "FAC", "F-12", "V2", "", 80005, 1},
        {"0000000013", "FACxESP", "F-13", "V1", "", 80000, 1}, {"0000000014", "FAC", "F-14", "V1", "", 80020, 1},
        {"0000000015", "FAC", "F-15", "V1", "", 80001, 0},     {"0000000016", "FAC", "F-16", "V1", "", 80010, 1}};
    for (const Doc& doc : docs) {
        addDocument(doc.control, doc.type, doc.number, {{"P001", 1, 10, 12}}, 0, doc.day, doc.tipreg);
        // addDocument is given neither salesperson nor order, so both are written into the stored
        // header afterwards.
        changeDocument(doc.control, [&](auto& CPD) { CPD.CODVEN = doc.salesperson, CPD.ODC = doc.order; });
    }
    // The period is set before the dialog opens and the script types no dates, so these two values
    // bound each batch below.
    GLO.FECPRODES = 79990;
    GLO.FECPROHAS = 80010;
    // Reads the batch back in file order, with trailing blanks clipped so that the numbers compare
    // as plain text. The file is opened and closed on each call, so nothing stays open while the
    // next dialog fills it.
    auto batch = [] {
        std::vector<std::string> numbers;
        data::RecordFile& f = core::TEMPCPDOCU.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        for (f.set(); f.next() == 0;) numbers.push_back(std::string(rt::clip(core::CPT.NUMREF.get())));
        f.close();
        return numbers;
    };
    // The order of the cases matters. The third leaves only F-11 in the batch; the fourth asks for
    // all, which would gather three invoices, but answers No and must still find F-11 alone.
    struct Case {
        bool all;
        const char *salesperson, *order;
        unsigned answer;
        std::vector<std::string> gathered;
    } cases[] = {
        {false, "V1", "", rt::BUTTON_YES, {"F-11", "F-16"}},  // an invoice on the last day is in
        {true, "", "", rt::BUTTON_YES, {"F-11", "F-12", "F-16"}},
        {true, "", "OC-1", rt::BUTTON_YES, {"F-11"}},
        {true, "", "", rt::BUTTON_NO, {"F-11"}},  // No: the batch stays as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order + std::to_string(c.answer));
        ScriptDriver d;
        d.inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?LOC:TITULOPANTALLA").text, "Facturas por Lotes");
            EXPECT_EQ(s.control("?LOC:TODOS").text, "Todos los Vendedores");
            EXPECT_EQ(s.control("?Prompt:FechaDesde").text, "Desde la fecha:");
            EXPECT_EQ(s.control("?Prompt:Nota").text, "Orden de Compra:");
        });
        if (c.all) d.accept("?LOC:TODOS");
        // Tab leaves the field so that the code is looked up before the script goes on. V1 is on
        // file, so no pick list comes between.
        if (*c.salesperson) d.type("?Desde", c.salesperson).press(ui::key::TAB);
        d.type("?Nota", c.order).accept("?OK").answer(c.answer);
        // Zero comes back after No as well as after Yes, so the return value does not tell whether
        // the batch was gathered anew.
        EXPECT_EQ(SVenFec(), 0);
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().text,
                  "Está Ud. seguro de imprimir el lote de facturas correpondiente a los parametros indicados.");
        EXPECT_EQ(batch(), c.gathered);
    }

    // A definition of the invoice type asks for the batch in its filter and prints it.
    report::Definition def;
    def.type = "Formatos_Factura";
    def.name = "Lote";
    // The filter calls the dialog while the report is being run, and its zero result lets the
    // printing go on.
    def.filter = "SVenFec() = 0";
    def.bands = {{report::BandKind::Detail,
                  5,
                  "",
                  {layout::expression(0, 190, "'Factura ' & CLIP(CPT:NUMREF) & CLIP(AtributoxProducto('1'))")}}};
    std::string error;
    // The definition is saved in the folder that SetUp made the report search path, which is why
    // the bare file name is enough afterwards.
    ASSERT_TRUE(report::saveDefinition(reportsDir + "/Lote.rpt", def, error)) << error;
    report::FRB.ReportFileName = "Lote.rpt";
    GLO.BANDERA = 1;
    const std::string pdf = root + "/lote.pdf";
    ScriptDriver d;
    // The steps follow the order in which the windows come: the output choice, then SVenFec opened
    // by the filter, its question, and last the name of the PDF.
    d.accept("?Target2")
        .accept("?OK")
        .expectWindow("SVenFec")
        .type("?Desde", "V1")
        .press(ui::key::TAB)
        .accept("?OK")
        .answer(rt::BUTTON_YES)
        .answerFile(pdf);
    FORMATOS_FACTURA();
    ASSERT_TRUE(d.ok()) << d.account();
    // Needs pdftotext on the machine running the tests. A non-zero exit stops the test here,
    // before a text file that may not exist is read.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string text = testing::readFile(pdf + ".txt");
    // The cases above left only F-11 in the batch, so finding F-16 shows that the filter's dialog
    // gathered it again. F-12 belongs to V2 and must stay out.
    for (const char* n : {"Factura F-11", "Factura F-16"}) EXPECT_NE(text.find(n), std::string::npos) << n << text;
    EXPECT_EQ(text.find("F-12"), std::string::npos) << text;
}

// The keys of the report dialogs: the field each one starts on, F2 in a code
// entry opening its pick list, Enter going on as Tab does. The month, banks
// and type dialog picks its last bank from the list even for a code on file
// and takes no F2 there.
TEST_F(RangeDialogs, EveryDialogStartsOnItsFieldAndTakesItsKeys) {
    using P = int (*)();
    // A row with only three values checks just the starting field. A row that names a field must
    // also give a key and a target, because the loop reads the target's first character without a
    // null test.
    const struct {
        P dialog;
        const char* name;
        const char* start;
        const char* field = nullptr;  // a key pressed here ...
        int key = 0;
        const char* to = nullptr;     // ... opens this window or moves here
        // B01 is the bank added in SetUp. Typed into the first bank of SFecBancoMes it is
        // accepted, and Tab moves on to ?FindDesde; typed into the last bank there, it still opens
        // the list.
        const char* typed = nullptr;  // first typed into the field
    } rows[] = {
        {SFecBanco, "SFecBanco", "?GLO:FECHADESDE", "?Desde", key::F2, "SelecionarBanco"},
        {SFecBanco, "SFecBanco", "?GLO:FECHADESDE", "?Hasta", key::F2, "SelecionarBanco"},
        {SFecBancoMes, "SFecBancoMes", "?GLO:MES", "?Desde", key::F2, "SelecionarBanco"},
        {SFecBancoMes, "SFecBancoMes", "?GLO:MES", "?Hasta", key::F2, "?Hasta"},
        {SFecBancoMes, "SFecBancoMes", "?GLO:MES", "?Hasta", key::TAB, "SelecionarBanco", "B01"},
        {SFecBancoMes, "SFecBancoMes", "?GLO:MES", "?Desde", key::TAB, "?FindDesde", "B01"},
        {SMesAnioBanco, "SMesAnioBanco", "?GLO:MES", "?Desde", key::F2, "SelecionarBanco"},
        {SMesAnioBanco, "SMesAnioBanco", "?GLO:MES", "?Hasta", key::F2, "SelecionarBanco"},
        {SMesAnioBanco, "SMesAnioBanco", "?GLO:MES", "?Hasta", key::TAB, "?FindHasta", "B01"},
        {SProCli, "SProCli", "?LOC:TODOS", "?Desde", key::F2, "SeleccionarCLIPRO"},
        {SProCliFec, "SProCliFec", "?LOC:TODOS", "?Hasta", key::F2, "SeleccionarCLIPRO"},
        {SVendedoresFec, "SVendedoresFec", "?LOC:TODOS", "?Desde", key::F2, "SelecVENDEDOR"},
        {SVenFec, "SVenFec", "?LOC:TODOS", "?Desde", key::F2, "SelecVENDEDOR"},
        {Parametros, "Parametros", "?LOC:TODOS", "?Desde", key::F2, "SelecVENDEDOR"},
        {SVenFec, "SVenFec", "?LOC:TODOS", "?LOC:TODOS", key::ENTER, "?Desde"},  // not ticked: on as Tab
        {SVenFec, "SVenFec", "?LOC:TODOS", "?Nota", key::ENTER, "?OK"},
        {Parametros, "Parametros", "?LOC:TODOS", "?LOC:TODOS", key::ENTER, "?Desde"},
        {Parametros, "Parametros", "?LOC:TODOS", "?GLO:FECHAHASTA", key::ENTER, "?Nota"},
        {SServidores, "SServidores", "?LOC:TODOS", "?Desde", key::F2, "SeleccionarServidor"},
        {SServidoresFec, "SServidoresFec", "?LOC:TODOS", "?Hasta", key::F2, "SeleccionarServidor"},
        {SFec, "SFec", "?GLO:FECHADESDE", "?GLO:FECHADESDE", key::ENTER, "?GLO:FECHAHASTA"},
        {Libro_Ventas_Fechas_Des_Has_NO_FIS, "Libro_Ventas_Fechas_Des_Has_NO_FIS", "?GLO:FECHADESDE", "?GLO:FECHADESDE",
         key::ENTER, "?GLO:FECHAHASTA"},
        {Libro_Ventas_Fechas_Des_Has_RES_NO_FIS, "Libro_Ventas_Fechas_Des_Has_RES_NO_FIS", "?GLO:FECHADESDE",
         "?GLO:FECHAHASTA", key::ENTER, "?OK"},
        {Libro_Ventas_Fechas_Des_Has_FIS, "Libro_Ventas_Fechas_Des_Has_FIS", "?GLO:FECHADESDE", "?GLO:FECHADESDE",
         key::ENTER, "?GLO:FECHAHASTA"},
        {Libro_Ventas_Fechas_Des_Has_RES_FIS, "Libro_Ventas_Fechas_Des_Has_RES_FIS", "?GLO:FECHADESDE",
         "?GLO:FECHAHASTA", key::ENTER, "?OK"},
        {SFec, "SFec", "?GLO:FECHADESDE", "?GLO:FECHAHASTA", key::ENTER, "?LOC:CUENTAFAC"},
        {ResumDetalle, "ResumDetalle", "?Resumido"},
        {ResumDetalle, "ResumDetalle", "?Resumido", "?Resumido", key::ENTER, "?Detallado"},  // each radio a stop
        {STercero, "STercero", "?Entry"},
        {Pantalla_General, "Pantalla_General", "?TipoFechadesde"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + (r.field ? r.field : ""));
        ScriptDriver d;
        // Checked before any other step, since the focus call that follows would hide where the
        // dialog started.
        d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.start); });
        if (r.field) {
            d.focus(r.field);
            if (r.typed) d.type(r.field, r.typed);
            d.press(r.key);
            // The first character of the target tells the two kinds apart: "?FindHasta" is a
            // control that must have the focus, "SelecVENDEDOR" a window that must open. A pick
            // list is closed without a choice, and the dialog has to be back before it can be
            // closed in turn.
            if (*r.to != '?')
                d.expectWindow(r.to).accept("?Close").expectWindow(r.name);
            else
                d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); });
        }
        // The dialog is closed rather than accepted, so the rows need no valid codes or dates, and
        // its return value is not looked at.
        d.close();
        r.dialog();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

}  // namespace
}  // namespace clinora::reports
