// The saved invoice sent to the simulated fiscal printer: its fiscal number
// written onto the header only when the printer really printed it.
#include "sales/tests/fiscalprint_fixture.hpp"

namespace clinora::sales::testing {
namespace {

using fiscalprint::queryFiscalStatus;
using fiscalprint::sendToFiscalPrinter;

const char* kNotPrinted = "La impresora fiscal no imprimió la factura.|La factura quedó guardada sin número fiscal.";

class FiscalPrint : public FiscalStation {
protected:
    void expectUnprinted() {
        readInvoice();
        EXPECT_EQ(CPD.COM_FISCAL, 0);
        EXPECT_EQ(CPD.MODELOIMP.get(), "");
        EXPECT_EQ(CPD.SERIALIMP.get(), "");
        CONFIGFISCAL.buffer().clear();
        CFI.CODIGO = "1";
        ASSERT_EQ(CONFIGFISCAL.file().get(CFI.KEYCFI01), 0);
        EXPECT_EQ(CFI.IMPRESIONFACTURAS, 0);
    }
};

TEST_F(FiscalPrint, TheInvoiceLeavesAsAFiscalDocumentAndItsNumberLandsOnTheHeader) {
    storeInvoice();
    printers.printer.lastInvoice = 4711;
    ASSERT_TRUE(queryFiscalStatus());
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 4711);

    EXPECT_TRUE(sendToFiscalPrinter());
    EXPECT_TRUE(sink.asked.empty()) << messageTexts().front();
    EXPECT_EQ(printers.printer.lastInvoice, 4712);  // the printer closed a fiscal invoice
    EXPECT_FALSE(printers.printer.documentOpen);
    readInvoice();
    EXPECT_EQ(CPD.COM_FISCAL, 4712);
    EXPECT_EQ(CPD.MODELOIMP.get(), "2");
    EXPECT_EQ(CPD.SERIALIMP.get(), "ZPA0012345");
    EXPECT_EQ(CPD.COM_FISCAL_Z, 0);
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 4712);
    CONFIGFISCAL.buffer().clear();
    CFI.CODIGO = "1";
    ASSERT_EQ(CONFIGFISCAL.file().get(CFI.KEYCFI01), 0);
    EXPECT_EQ(CFI.IMPRESIONFACTURAS, 1);
}

TEST_F(FiscalPrint, PrinterThatDoesNotAnswerLeavesTheHeaderUnprinted) {
    storeInvoice();
    SGLO.ULTIMOCONTROLFISCAL = 4711;
    port.printer.fault = fiscal::sim::Fault::Silent;
    EXPECT_FALSE(sendToFiscalPrinter());
    EXPECT_EQ(messageTexts().back(), kNotPrinted);
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 4711);
    expectUnprinted();
}

// Replies a bridge may give for a document that was not printed.
TEST_F(FiscalPrint, RefusedRepliesNeverNumberTheDocument) {
    const std::vector<std::pair<const char*, std::string>> replies = {
        {"flag 0 with the number sent", "0|00004711|00000000"},
        {"printed flag but the number did not move", "1|00004711|00000000"},
        {"no number", "1||00000000"},
        {"empty reply", ""},
    };
    storeInvoice();
    for (const auto& [what, reply] : replies) {
        SCOPED_TRACE(what);
        sink.asked.clear();
        SGLO.ULTIMOCONTROLFISCAL = 4711;
        std::string sent;
        fiscalprint::setBridgeCalls({[&, r = reply](std::string_view request) {
            sent = request;
            return r;
        }});
        EXPECT_FALSE(sendToFiscalPrinter());
        EXPECT_EQ(sent.substr(0, 31), "40|0|5|0|1|8|ZPA0012345| |2|58\r");
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(sink.asked[0].text, kNotPrinted);
        EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
        EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 4711);
        expectUnprinted();
    }
}

// Model 0, the first of the list, numbers its invoices as every model does.
TEST_F(FiscalPrint, ModelZeroKeepsItsNumberOnTheHeader) {
    configure(0);
    storeInvoice();
    SGLO.ULTIMOCONTROLFISCAL = 99;
    fiscalprint::setBridgeCalls({[](std::string_view) { return std::string("1|00000100|00000000"); }});
    EXPECT_TRUE(sendToFiscalPrinter());
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 100);
    readInvoice();
    EXPECT_EQ(CPD.COM_FISCAL, 100);
    EXPECT_EQ(CPD.MODELOIMP.get(), "0");
    EXPECT_EQ(CPD.SERIALIMP.get(), "ZPA0012345");
}

TEST_F(FiscalPrint, MissingConfigurationOrInvoiceIsToldAndNothingIsSent) {
    storeInvoice();
    bool called = false;
    fiscalprint::setBridgeCalls({[&](std::string_view) {
        called = true;
        return std::string("1|00000001|00000000");
    }});
    SGLO.CONTROLPARAFISCAL = "OTRA";
    EXPECT_FALSE(sendToFiscalPrinter());
    EXPECT_EQ(messageTexts().back(), "No se encontró la factura para imprimirla en la impresora fiscal.");
    CONFIGFISCAL.buffer().clear();
    CFI.CODIGO = "1";
    ASSERT_EQ(CONFIGFISCAL.file().get(CFI.KEYCFI01), 0);
    ASSERT_EQ(CONFIGFISCAL.file().erase(), 0);
    SGLO.CONTROLPARAFISCAL = "F1";
    EXPECT_FALSE(sendToFiscalPrinter());
    EXPECT_EQ(messageTexts().back(),
              "No existe la configuración de la impresora fiscal.|La factura quedó guardada sin imprimir.");
    EXPECT_FALSE(called);
}

TEST_F(FiscalPrint, StatusThatFailsKeepsTheLastNumber) {
    SGLO.ULTIMOCONTROLFISCAL = 55;
    port.printer.fault = fiscal::sim::Fault::Silent;
    EXPECT_FALSE(queryFiscalStatus());
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 55);
    ASSERT_FALSE(messageTexts().empty());
    EXPECT_EQ(messageTexts().back(),
              "La impresora fiscal no respondió.|Revise que esté encendida y conectada al puerto de la estación. Las "
              "facturas que no imprima quedarán guardadas sin número fiscal.");
}

}  // namespace
}  // namespace clinora::sales::testing
