// The saved invoice sent to the simulated fiscal printer: its fiscal number
// written onto the header only when the printer really printed it.
#include "fiscal/client.hpp"
#include "fiscal/text.hpp"
#include "sales/tests/fiscalprint_fixture.hpp"

namespace clinora::sales::testing {
namespace {

// The status query of the window's kind, as the menu's mode names it.
bool queryFiscalStatus() { return fiscalprint::queryFiscalStatus(saving::windowDocument().kind); }
using fiscalprint::sendToFiscalPrinter;

// A printer that does not answer and a reply that is refused must both end in these exact words.
const char* kNotPrinted = "La impresora fiscal no imprimió la factura.|La factura quedó guardada sin número fiscal.";

class FiscalPrint : public FiscalStation {
protected:
    // Reads the header and the configuration back from their files, so it checks what was stored
    // and not what the send left in the buffers. It overwrites the CPD and CFI buffers. The
    // invoice counter must still be 0, so it fits only tests in which no invoice has printed.
    void expectUnprinted() {
        ASSERT_NO_FATAL_FAILURE(readInvoice());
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
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    // Set before the status query, which copies it into SGLO. The send needs that last known
    // number: the 4712 it gets back counts as printed because it differs from 4711.
    printers.printer.lastInvoice = 4711;
    ASSERT_TRUE(queryFiscalStatus());
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 4711);

    EXPECT_TRUE(sendToFiscalPrinter());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(sink.asked.empty()) << messageTexts().front();
    EXPECT_EQ(printers.printer.lastInvoice, 4712);  // the printer closed a fiscal invoice
    EXPECT_FALSE(printers.printer.documentOpen);
    ASSERT_NO_FATAL_FAILURE(readInvoice());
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

// A drawer string with "|", stored before the station window refused one,
// would move the request's fields after it (model 112 for model 2): it is
// refused with the window's words, and the invoice prints without the drawer.
TEST_F(FiscalPrint, AStoredDrawerStringWithTheFieldSeparatorIsRefused) {
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    ASSERT_NO_FATAL_FAILURE(configure(2, 1));
    CONFIGFISCAL.buffer().clear();
    CFI.CODIGO = "1";
    ASSERT_EQ(CONFIGFISCAL.file().get(CFI.KEYCFI01), 0);
    // configure() always writes its own drawer string, so this one has to be put into the record
    // after it.
    CFI.STRGAVETA = "27|112|0";
    ASSERT_EQ(CONFIGFISCAL.file().put(), 0);
    std::string sent;
    // Keeps a copy of the request and still passes it to the bridge, so the simulated printer
    // really prints.
    fiscalprint::setBridgeCalls({[&](std::string_view request) {
                                     sent = request;
                                     return fiscal::ImprimirFactura(request);
                                 },
                                 {},
                                 {}});
    // Stands in for the status query, which this test does not run; the printer then closes number
    // 1235.
    SGLO.ULTIMOCONTROLFISCAL = 1234;
    EXPECT_TRUE(sendToFiscalPrinter());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"La cadena de la gaveta no puede llevar la barra vertical: la impresora fiscal "
                                        "la toma como separador de campos.|La gaveta no se abre hasta que corrija la "
                                        "cadena en \"Parámetros de la estación\"."}));
    // The first line has ten fields: the eighth is the drawer string, sent as one blank, and the
    // ninth is the model. With "27|112|0" left in, the ninth field would read 112.
    const std::string line0 = sent.substr(0, sent.find('\r'));
    EXPECT_EQ(line0, "40|0|5|0|1|8|ZPA0012345| |2|58");
    // line0.size() is the position of the first carriage return, so this search finds the second
    // one and the header starts on the third line of the request.
    const std::string header = sent.substr(sent.find('\r', line0.size() + 1) + 1);
    EXPECT_EQ(fiscal::getField(header, 23, '|'), "0");  // no drawer
    EXPECT_EQ(printers.printer.lastInvoice, 1235);
    EXPECT_EQ(printers.printer.drawerOpens, 0);
    ASSERT_NO_FATAL_FAILURE(readInvoice());
    EXPECT_EQ(CPD.COM_FISCAL, 1235);
    // The setting is the user's to mend: it stays as it was stored.
    ASSERT_EQ(CONFIGFISCAL.file().get(CFI.KEYCFI01), 0);
    EXPECT_EQ(CFI.STRGAVETA.get().substr(0, 8), "27|112|0");
    EXPECT_EQ(CFI.USACAJON, 1);
}

TEST_F(FiscalPrint, PrinterThatDoesNotAnswerLeavesTheHeaderUnprinted) {
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    SGLO.ULTIMOCONTROLFISCAL = 4711;
    port.printer.fault = fiscal::sim::Fault::Silent;
    EXPECT_FALSE(sendToFiscalPrinter());
    EXPECT_EQ(lastMessage(), kNotPrinted);
    // The number must not move on a failure, because the next reply is compared with it.
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 4711);
    expectUnprinted();
}

// Replies a bridge may give for a document that was not printed.
TEST_F(FiscalPrint, RefusedRepliesNeverNumberTheDocument) {
    // The first field is the printed flag and the second the fiscal number. The second reply says
    // printed, but its 4711 equals the last known number, so it is refused like the others.
    const std::vector<std::pair<const char*, std::string>> replies = {
        {"flag 0 with the number sent", "0|00004711|00000000"},
        {"printed flag but the number did not move", "1|00004711|00000000"},
        {"no number", "1||00000000"},
        {"empty reply", ""},
    };
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    // All replies share one stored invoice, which works because a refusal leaves its header
    // untouched.
    for (const auto& [what, reply] : replies) {
        SCOPED_TRACE(what);
        sink.asked.clear();
        SGLO.ULTIMOCONTROLFISCAL = 4711;
        std::string sent;
        // The reply is copied by an init-capture, since a structured binding cannot be captured by
        // a plain [&] before C++20.
        fiscalprint::setBridgeCalls({[&, r = reply](std::string_view request) {
            sent = request;
            return r;
        }});
        EXPECT_FALSE(sendToFiscalPrinter());
        // Thirty characters and the carriage return. It also proves that the bridge was called, as
        // sent would otherwise be empty. The drawer is off here, so its field goes blank although
        // a string is stored.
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
    ASSERT_NO_FATAL_FAILURE(configure(0));
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    SGLO.ULTIMOCONTROLFISCAL = 99;
    fiscalprint::setBridgeCalls({[](std::string_view) { return std::string("1|00000100|00000000"); }});
    EXPECT_TRUE(sendToFiscalPrinter());
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 100);
    ASSERT_NO_FATAL_FAILURE(readInvoice());
    EXPECT_EQ(CPD.COM_FISCAL, 100);
    // "0" is a real model here, while an unprinted header keeps an empty text.
    EXPECT_EQ(CPD.MODELOIMP.get(), "0");
    EXPECT_EQ(CPD.SERIALIMP.get(), "ZPA0012345");
}

TEST_F(FiscalPrint, MissingConfigurationOrInvoiceIsToldAndNothingIsSent) {
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    bool called = false;
    // This reply would pass for a printed invoice, so only the checks made before sending can stop
    // it.
    fiscalprint::setBridgeCalls({[&](std::string_view) {
        called = true;
        return std::string("1|00000001|00000000");
    }});
    SGLO.CONTROLPARAFISCAL = "OTRA";
    EXPECT_FALSE(sendToFiscalPrinter());
    EXPECT_EQ(lastMessage(), "No se encontró la factura para imprimirla en la impresora fiscal.");
    CONFIGFISCAL.buffer().clear();
    CFI.CODIGO = "1";
    ASSERT_EQ(CONFIGFISCAL.file().get(CFI.KEYCFI01), 0);
    // erase() works on the record just read, so the get must come first.
    ASSERT_EQ(CONFIGFISCAL.file().erase(), 0);
    // The invoice can be found again, which leaves the missing configuration as the only reason to
    // refuse.
    SGLO.CONTROLPARAFISCAL = "F1";
    EXPECT_FALSE(sendToFiscalPrinter());
    EXPECT_EQ(lastMessage(),
              "No existe la configuración de la impresora fiscal.|La factura quedó guardada sin imprimir.");
    EXPECT_FALSE(called);
}

TEST_F(FiscalPrint, StatusThatFailsKeepsTheLastNumber) {
    SGLO.ULTIMOCONTROLFISCAL = 55;
    port.printer.fault = fiscal::sim::Fault::Silent;
    EXPECT_FALSE(queryFiscalStatus());
    EXPECT_EQ(SGLO.ULTIMOCONTROLFISCAL, 55);
    ASSERT_FALSE(messageTexts().empty());
    EXPECT_EQ(lastMessage(),
              "La impresora fiscal no respondió.|Revise que esté encendida y conectada al puerto de la estación. Las "
              "facturas que no imprima quedarán guardadas sin número fiscal.");
}

}  // namespace
}  // namespace clinora::sales::testing
