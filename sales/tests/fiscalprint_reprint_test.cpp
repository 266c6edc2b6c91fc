// The reprint of the station's last document: the plain-text copy of a
// fiscal invoice and the print formats of the other stations.
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "platform/report/kit.hpp"
#include "platform/ui/message.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/tests/fiscalprint_fixture.hpp"

namespace clinora::sales::testing {
namespace {

// The reprint of the window's kind, as the menu's mode names it.
void reprintLastDocument() { fiscalprint::reprintLastDocument(saving::windowDocument().kind); }
using fiscalprint::reprintLines;

class FiscalReprint : public FiscalStation {
protected:
    void SetUp() override {
        FiscalStation::SetUp();
        ASSERT_NO_FATAL_FAILURE(storeInvoice());
        ASSERT_NO_FATAL_FAILURE(readInvoice());
        CPD.COM_FISCAL = 4712;
        ASSERT_EQ(CPDOCUML.file().put(), 0);
    }
    void TearDown() override {
        // The station's formats set here are not the next test's.
        DCT.FACTURA = "";
        DCT.NOTAENTREGA = "";
        FiscalStation::TearDown();
    }
    static void lastDocument(int code, const char* control) {
        record(TEMPULTDOCUMENTO, {{"CODDOC", std::to_string(code)}, {"CONTROL", control}});
    }
    static void setCustomerName(const char* name) {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.NOMBRE = name;
        ASSERT_EQ(PROCLIML.file().put(), 0);
    }
};

TEST_F(FiscalReprint, TheCopyOfARegisteredCustomersInvoice) {
    INVENTML.buffer().clear();
    INV.CODPRO = "P1";
    ASSERT_EQ(INVENTML.file().get(INV.KEYINV01), 0);
    INV.DESCRIP1 = "Jarabe para la tos infantil de fresa";  // over 30 characters
    INV.EXENTO = 1;
    ASSERT_EQ(INVENTML.file().put(), 0);
    DETMOVML.buffer().clear();
    DET.CONTROL = "F1";
    DET.FECHORA = "L2";
    ASSERT_EQ(DETMOVML.file().get(DET.KEYDET01), 0);
    DET.TOTAL = rt::Value(dec("1234567.50"));
    ASSERT_EQ(DETMOVML.file().put(), 0);
    const std::vector<std::string> expected = {
        "Cliente: Farmacia Sol",
        "Rif.: J-123",
        "Dir.: Av. Bolívar 1",
        "Telf.: 555-1234",
        "Cajero: 01",
        "Fecha: 09/01/2020",
        "Hora: 3:00PM",
        "Factura: 00004712",
        "Jarabe para la tos infantil de (E)   24.00",  // cut to 30, then " (E)", then the amount
        "Tensiómetro1234567.50",                       // too wide for its picture: written whole
        std::string(40, '-'),
        "Subtotal:    39.80",
        std::string(40, '-'),
        "Exento (E)     0.00",
        "BI:    30.00",
        "IVA     4.82",
        std::string(40, '-'),
        "TOTAL:    36.82",
        std::string(40, '-'),
        "SALDO CREDITO:     0.00",
    };
    std::vector<std::string> lines = reprintLines("F1");
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i].substr(0, 40)) << i;
    EXPECT_EQ(lines[8].size(), 40u);  // the record is cut to 40 characters
}

TEST_F(FiscalReprint, AWalkInCustomerHasThreeCustomerLines) {
    setCustomerName("?CONTADO");
    ASSERT_NO_FATAL_FAILURE(readInvoice());
    CPD.NOMBRE = "Luis Mora";
    CPD.RIF = "V-9";
    CPD.DIRECCION = "Calle 3";
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    const std::vector<std::string> lines = reprintLines("F1");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"Cliente: Luis Mora", "Rif.: V-9", "Dir.: Calle 3", "Cajero: 01"}));
}

TEST_F(FiscalReprint, AFiscalStationPrintsTheCopyAsANonFiscalDocument) {
    lastDocument(1, "F1");
    GLO.CONTROL = "";
    GLO.CODIGO = "";
    reprintLastDocument();
    EXPECT_TRUE(sink.asked.empty()) << messageTexts().front();
    std::ifstream in(program + "/REIMPFISCAL.TXT", std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "Cliente: Farmacia Sol\r");
    bool printed = false;
    for (const std::string& line : printers.printer.paper)
        printed = printed || line.find("Factura: 00004712") != std::string::npos;
    EXPECT_TRUE(printed) << "the copy never reached the printer";
    EXPECT_EQ(printers.printer.lastInvoice, 1234);  // not a fiscal document
    EXPECT_EQ(GLO.CONTROL.str(), "F1");
    EXPECT_EQ(GLO.CODIGO.str(), "C1");
}

TEST_F(FiscalReprint, WithoutTheLastDocumentNoteTheUserIsTold) {
    reprintLastDocument();
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
    EXPECT_EQ(sink.asked[0].text.rfind("Error leyendo ubicación ultimo documento. Error: ", 0), 0u);
    EXPECT_TRUE(printers.printer.paper.empty());
}

// What the print format saw, while it printed.
struct Printed {
    std::string reportFile, kind, control;
    bool workCopy = false;
};
Printed g_printed;
void recordFormat(const fiscalprint::FormatRequest& r) {
    g_printed = {r.reportFile, r.kind, GLO.CONTROL.str(), false};
    TEMPCPDOCU.buffer().clear();
    CPT.CONTROL = GLO.CONTROL.str();
    g_printed.workCopy = TEMPCPDOCU.file().get(CPT.KEYCPD01) == 0;
}

TEST_F(FiscalReprint, OtherStationsPrintThroughTheFormatsOfTheKind) {
    GLO.IMPFISCAL = 0;
    DCT.FACTURA = "factura.rpt";
    DCT.NOTAENTREGA = "nota.rpt";
    const auto before = fiscalprint::setDocumentFormats({recordFormat, recordFormat});
    lastDocument(1, "F1");
    // The condition the invoice was issued with; one that keeps none: "CREDITO"
    // while a balance is left, whatever was paid in cash.
    struct Payment {
        const char *cash, *balance, *issued, *kind;
    } payments[] = {{"36.82", "0", "", "CONTADO"},       {"10", "26.82", "", "CREDITO"},
                    {"0", "36.82", "", "CREDITO"},       {"0", "0", "", "CONTADO"},
                    {"0", "0", "CREDITO", "CREDITO"},  // on credit, collected since
                    {"36.82", "0", "CONTADO", "CONTADO"}};
    for (const Payment& p : payments) {
        SCOPED_TRACE(std::string(p.cash) + " " + p.issued);
        ASSERT_NO_FATAL_FAILURE(readInvoice());
        CPD.MONTOPAGF = rt::Value(dec(p.cash));
        CPD.MONTOSAL = rt::Value(dec(p.balance));
        CPD.TIPOFACTURA = p.issued;
        ASSERT_EQ(CPDOCUML.file().put(), 0);
        g_printed = {};
        reprintLastDocument();
        EXPECT_EQ(g_printed.reportFile, "factura.rpt");
        EXPECT_EQ(g_printed.kind, p.kind);
        EXPECT_EQ(g_printed.control, "F1");
        EXPECT_TRUE(g_printed.workCopy);
    }
    TEMPCPDOCU.buffer().clear();
    CPT.CONTROL = "F1";
    EXPECT_NE(TEMPCPDOCU.file().get(CPT.KEYCPD01), 0);  // the work copy is gone afterwards

    // A delivery note without its note ends silently; a customer order prints nothing.
    g_printed = {};
    GLO.TIPSALIDA = 1;
    reprintLastDocument();
    GLO.MOVIMIENTO = 4;
    reprintLastDocument();
    EXPECT_EQ(g_printed.reportFile, "");
    EXPECT_TRUE(sink.asked.empty());
    // A fiscal station never reprints a delivery note.
    GLO.MOVIMIENTO = 1;
    GLO.IMPFISCAL = 1;
    lastDocument(2, "F1");
    reprintLastDocument();
    EXPECT_EQ(g_printed.reportFile, "");
    fiscalprint::setDocumentFormats(before);
}

TEST_F(FiscalReprint, WithoutFormatsSetTheReportLibrarysInvoiceFormatPrints) {
    GLO.IMPFISCAL = 0;
    std::vector<std::string> calls;
    reports::ReportProcedureStandIn print("Formatos_Factura", [&calls] {
        calls.push_back(report::FRB.ReportFileName.str() + " " + GLO.TIPO.str() + " " + GLO.CONTROL.str());
    });
    lastDocument(1, "F1");
    // The station's invoice format, or the shipped one when it names none.
    for (const char* setting : {"factura.rpt", ""}) {
        SCOPED_TRACE(setting);
        calls.clear();
        DCT.FACTURA = setting;
        const std::string file = *setting ? setting : reports::documentFormat("factura");
        reprintLastDocument();
        EXPECT_EQ(calls, std::vector<std::string>{file + " CONTADO F1"});
    }
}

TEST_F(FiscalReprint, AnInvoiceThePrinterNeverNumberedPrintsThroughTheInvoiceFormat) {
    ASSERT_NO_FATAL_FAILURE(readInvoice());
    CPD.COM_FISCAL = 0;
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    DCT.FACTURA = "factura.rpt";
    const auto before = fiscalprint::setDocumentFormats({recordFormat, recordFormat});
    lastDocument(1, "F1");
    g_printed = {};
    reprintLastDocument();
    fiscalprint::setDocumentFormats(before);
    EXPECT_EQ(g_printed.reportFile, "factura.rpt");
    EXPECT_EQ(g_printed.control, "F1");
    EXPECT_TRUE(printers.printer.paper.empty());
    EXPECT_FALSE(std::filesystem::exists(program + "/REIMPFISCAL.TXT"));
}

// The medical invoice window hands its current biller: the invoice prints
// in his format, never the station's; a biller who names none, or is none,
// is refused before anything is read, and nothing prints.
TEST_F(FiscalReprint, TheMedicalInvoicePrintsInItsBillersFormatOrNotAtAll) {
    GLO.IMPFISCAL = 0;
    DCT.FACTURA = "factura.rpt";
    const std::string own = program + "/Honorarios.rpt";
    std::ofstream(own) << "{}";
    record(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBREFORMATOFAC", own}});
    record(VENDEDORES, {{"CODVEN", "V2"}});
    const auto before = fiscalprint::setDocumentFormats({recordFormat, recordFormat});
    lastDocument(1, "F1");
    g_printed = {};
    fiscalprint::reprintLastDocument(saving::DocumentKind::Invoice, std::string("V1"));
    EXPECT_TRUE(sink.asked.empty()) << messageTexts().front();
    EXPECT_EQ(g_printed.reportFile, own);
    EXPECT_EQ(g_printed.control, "F1");
    EXPECT_TRUE(g_printed.workCopy);
    for (const char* biller : {"V2", "V9", ""}) {
        SCOPED_TRACE(biller);
        sink.asked.clear();
        g_printed = {};
        GLO.CONTROL = "P7";
        fiscalprint::reprintLastDocument(saving::DocumentKind::Invoice, std::string(biller));
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
        EXPECT_EQ(sink.asked[0].text, "Error el facturador no tiene asignado formato de fatura.");
        EXPECT_EQ(g_printed.reportFile, "");
        EXPECT_EQ(GLO.CONTROL.str(), "P7");  // no document was read
    }
    fiscalprint::setDocumentFormats(before);
}

// A new station's start seeds the invoice note with no document: the reprint
// says there is nothing to print, on either station and for the medical
// window's biller with a format alike, and prints nothing.
TEST_F(FiscalReprint, ASeededNoteWithNoInvoiceStoredHasNothingToReprint) {
    DCT.FACTURA = "factura.rpt";
    const std::string own = program + "/Honorarios.rpt";
    std::ofstream(own) << "{}";
    record(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBREFORMATOFAC", own}});
    const auto before = fiscalprint::setDocumentFormats({recordFormat, recordFormat});
    lastDocument(1, "");
    struct Station {
        int fiscal;
        std::optional<std::string> biller;
    } stations[] = {{1, std::nullopt}, {0, std::nullopt}, {0, std::string("V1")}, {1, std::string("V1")}};
    for (const Station& s : stations) {
        SCOPED_TRACE(std::to_string(s.fiscal) + " " + s.biller.value_or("-"));
        sink.asked.clear();
        g_printed = {};
        GLO.IMPFISCAL = std::uint8_t(s.fiscal);
        fiscalprint::reprintLastDocument(saving::DocumentKind::Invoice, s.biller);
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(sink.asked[0].title, ui::TITLE_WARNING);
        EXPECT_EQ(sink.asked[0].text, "No hay una factura emitida en esta estación para reimprimir.");
        EXPECT_EQ(g_printed.reportFile, "");
        EXPECT_TRUE(printers.printer.paper.empty());
    }
    fiscalprint::setDocumentFormats(before);
}

// A format that leaves the control elsewhere, as another window opened
// from it would; it notes the party side it printed with.
int g_printedSide = -1;
void formatMovingTheControl(const fiscalprint::FormatRequest& r) {
    recordFormat(r);
    g_printedSide = GLO.TIPREG;
    GLO.CONTROL = "OTHER";
}

// A supplier's window left its register type and control: the format prints
// the customer's invoice as a customer's, and its work copy goes with it.
TEST_F(FiscalReprint, TheFormatPrintsTheDocumentAsItsOwnWhateverAnotherWindowLeft) {
    GLO.IMPFISCAL = 0;
    DCT.FACTURA = "factura.rpt";
    const auto before = fiscalprint::setDocumentFormats({formatMovingTheControl, formatMovingTheControl});
    lastDocument(1, "F1");
    GLO.TIPREG = 0;
    GLO.CONTROL = "P7";
    GLO.CODIGO = "S1";
    g_printed = {};
    g_printedSide = -1;
    reprintLastDocument();
    fiscalprint::setDocumentFormats(before);
    EXPECT_EQ(g_printed.control, "F1");
    EXPECT_TRUE(g_printed.workCopy);
    EXPECT_EQ(g_printedSide, 1);
    ASSERT_EQ(TEMPCPDOCU.access().Open(), data::Level::Benign);
    EXPECT_EQ(TEMPCPDOCU.file().records(), 0);  // no work copy left behind
    TEMPCPDOCU.access().Close();
}

}  // namespace
}  // namespace clinora::sales::testing
