// The fiscal credit note of a saved return, printed through the bridge on the
// simulated printer, and the return's notification.
#include <gtest/gtest.h>

#include "core/shared/notify.hpp"
#include "platform/rt/date.hpp"
#include "sales/returns/returns.hpp"
#include "sales/tests/fiscalprint_fixture.hpp"

namespace clinora::sales::testing {
namespace {

// Builds one saved return, R1, in the data files and checks what becomes of it: the text of the
// fiscal credit note request, the number, model and serial written back after printing, and the
// notification. The printing tests first call storeReturn, which fills the records, the globals
// and `returned`, then adjust the simulated printer or a record, print, and read R1 back. The
// request test splits the text with lines and field instead of printing. The notification test
// needs none of these records and works from a draft and a recording client.
class ReturnCreditNote : public FiscalStation {
protected:
    returns::ReturnSource returned;  // the invoice the return gives back

    // Return "R1" of invoice 000457 (fiscal number 88 of printer ZPA0012345).
    void storeReturn(const char* customerName = "Farmacia Sol") {
        // The party's name differs from the name on the document below, "Cliente de paso", so a
        // test can tell from the request which of the two was used.
        record(PROCLIML, {{"TIPREG", "1"},
                          {"CODIGO", "C1"},
                          {"NOMBRE", customerName},
                          {"RIF", "J-123"},
                          {"DIRECC1", "Av. Bolívar 1"},
                          {"DIRECC2", "Piso 2"},
                          {"NUMTEL", "555-1234"}});
        product("P1", "Jarabe", {{"UNIDAD", "UND"}});
        product("P2", "Tensiómetro", {{"UNIDAD", "UND"}, {"USASERIAL", "1"}});
        record(CPDOCUML, {{"CONTROL", "R1"},
                          {"TIPREG", "1"},
                          {"CODIGO", "C1"},
                          {"TIPTRAN", "DEVxFAC"},
                          {"NUMREF", "000003"},
                          {"NOMBRE", "Cliente de paso"},
                          {"RIF", "V-1"},
                          {"DIRECCION", "Calle 3"},
                          {"MONTOSAL", "23.20"},
                          {"IDCAJERO", "01"},
                          {"MONTOTOT", "23.20"}});
        record(DETMOVML, {{"CONTROL", "R1"},
                          {"FECHORA", "L1"},
                          {"CODPRO", "P1"},
                          {"CANTIDAD", "1"},
                          {"PRECOSUNI", "12.50"},
                          {"IMPPOR", "16"},
                          {"TOTAL", "12.50"}});
        record(DETMOVML, {{"CONTROL", "R1"},
                          {"FECHORA", "L2"},
                          {"CODPRO", "P2"},
                          {"CANTIDAD", "1"},
                          {"PRECOSUNI", "10"},
                          {"IMPPOR", "0"},
                          {"TOTAL", "10"}});
        // Control, product and FECHORA match the P2 line above, which ties SN-77 to that line and
        // not to P1's.
        record(DETSERIALES, {{"CONTROL", "R1"}, {"CODPRO", "P2"}, {"SERIAL", "SN-77"}, {"FECHORA", "L2"}});
        // printFiscalCreditNote receives only the returned invoice, so the control of the return
        // itself is set in a global here.
        SGLO.CONTROLPARAFISCAL = "R1";
        // Agrees with NUMREF "000003" above; the request shows it padded to eight digits,
        // 00000003.
        core::GLO.NUMFAC = 3;
        returned = {};
        returned.fiscalNumber = "0000000088";
        returned.fiscalSerial = "ZPA0012345";
        returned.fiscalDate = rt::date(3, 12, 2026);
    }
    // Splits at each carriage return and leaves out text after the last one: "a\rb\rc" gives "a"
    // and "b". A request line therefore counts only if it is terminated.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t at = 0;
        for (std::size_t cr; (cr = text.find('\r', at)) != std::string::npos; at = cr + 1)
            out.push_back(text.substr(at, cr - at));
        return out;
    }
    // Counts fields from 1: for "a|b|c" and n = 2 the start moves to 2, the next bar is at 3, and
    // "b" is returned. The last field has no closing bar, and substr then stops at the end of the
    // line. n must not exceed the number of fields, because npos + 1 is 0 and the search would
    // start over.
    static std::string field(const std::string& line, int n) {
        std::size_t at = 0;
        for (int i = 1; i < n; ++i) at = line.find('|', at) + 1;
        return line.substr(at, line.find('|', at) - at);
    }
};

TEST_F(ReturnCreditNote, TheRequestNamesTheReturnedInvoiceAndSendsExemptAndSerialLines) {
    storeReturn();
    const auto l = lines(returns::creditNoteRequest("R1", 55, returned));
    // Fatal on a mismatch, since the checks below index up to l[4].
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[1], "16.00| 8.00|12.00|0|55");
    EXPECT_EQ(field(l[2], 1), "-1");
    EXPECT_EQ(field(l[2], 2), "00000003");
    EXPECT_EQ(field(l[2], 3), "Farmacia Sol");
    EXPECT_EQ(field(l[2], 27), "00000088");
    EXPECT_EQ(field(l[2], 28), "ZPA0012345");
    EXPECT_EQ(field(l[2], 29), "12/03/2026");
    EXPECT_EQ(field(l[3], 2), "P1");
    EXPECT_EQ(field(l[4], 4), "1");  // no tax: sent as exempt
    EXPECT_NE(l[4].find("|1|SN-77|"), std::string::npos) << l[4];
    // A generic party goes with the return's own data; an unprinted invoice with the placeholders.
    returned.fiscalNumber = "";
    returned.fiscalSerial = "";
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = "C1";
    // The record has to be read by its key before the put, which then rewrites it with only the
    // name changed.
    ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    PRO.NOMBRE = "?Eventual";
    ASSERT_EQ(PROCLIML.file().put(), 0);
    const auto g = lines(returns::creditNoteRequest("R1", 55, returned));
    EXPECT_EQ(field(g[2], 3), "Cliente de paso");
    EXPECT_EQ(field(g[2], 6), "");
    EXPECT_EQ(field(g[2], 27), "00000001");
    EXPECT_EQ(field(g[2], 28), "1234567890");
}

TEST_F(ReturnCreditNote, TheSimulatedPrinterPrintsItAndItsNumberLandsOnTheReturn) {
    storeReturn();
    // Taken before printing, so the test does not depend on where the simulator starts counting.
    const long before = printers.printer.lastCreditNote;
    returns::printFiscalCreditNote(returned);
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // a run without messages.
    EXPECT_TRUE(sink.asked.empty()) << messageTexts().front();
    EXPECT_EQ(printers.printer.lastCreditNote, before + 1);
    readInvoice("R1");
    EXPECT_EQ(CPD.COM_FISCAL, before + 1);
    EXPECT_EQ(CPD.MODELOIMP.get(), "2");
    EXPECT_EQ(CPD.SERIALIMP.get(), "ZPA0012345");
}

// On every family the simulator serves, the return is the printer's credit
// note and stores the number the printer printed it under; the invoices'
// counter stays where it was (models 18 and 19 number every document on one).
TEST_F(ReturnCreditNote, TheReturnStoresTheNumberThePrinterGaveIt) {
    storeReturn();
    for (const int model : {6, 7, 17, 4, 9, 10, 12, 18, 21, 1, 20}) {
        const std::string name = "model " + std::to_string(model);
        configure(model);
        // Set again for each model, and far apart, so the result shows which counter moved: 57 for
        // a credit note counter, 1235 for the shared one.
        printers.printer.lastInvoice = 1234;
        printers.printer.lastCreditNote = 56;
        returns::printFiscalCreditNote(returned);
        EXPECT_TRUE(sink.asked.empty()) << name << ": " << messageTexts().front();
        // Keeps a message raised for one model from failing the next.
        sink.asked.clear();
        const bool oneCounter = model == 18 || model == 19;
        const long printed = oneCounter ? printers.printer.lastInvoice : printers.printer.lastCreditNote;
        EXPECT_EQ(printed, oneCounter ? 1235 : 57) << name;
        EXPECT_EQ(printers.printer.lastInvoice, oneCounter ? 1235 : 1234) << name;
        readInvoice("R1");
        EXPECT_EQ(CPD.COM_FISCAL, printed) << name;
        // Ten of the eleven models store 57, so the model number is what shows that this round
        // wrote the record.
        EXPECT_EQ(CPD.MODELOIMP.get(), std::to_string(model)) << name;
    }
}

// The sales book lists one printer under one serial: the printer's own, as
// it reports it, on the credit note as on the invoice, whatever was typed.
TEST_F(ReturnCreditNote, TheCreditNoteStoresThePrintersOwnSerialAsTheInvoiceDoes) {
    storeReturn();
    printers.printer.serial = "ZPB0000009";
    CONFIGFISCAL.buffer().clear();
    CFI.CODIGO = "1";
    ASSERT_EQ(CONFIGFISCAL.file().get(CFI.KEYCFI01), 0);
    // Three serials are now in play: this typed one, the printer's ZPB0000009 and the returned
    // invoice's ZPA0012345. Only the printer's may end up on the return.
    CFI.SERIALIMP = "TECLEADO01";
    ASSERT_EQ(CONFIGFISCAL.file().put(), 0);
    returns::printFiscalCreditNote(returned);
    EXPECT_TRUE(sink.asked.empty()) << messageTexts().front();
    readInvoice("R1");
    EXPECT_EQ(CPD.SERIALIMP.get(), "ZPB0000009");
}

TEST_F(ReturnCreditNote, ASilentPrinterLeavesTheReturnWithoutFiscalNumber) {
    storeReturn();
    port.printer.fault = fiscal::sim::Fault::Silent;
    returns::printFiscalCreditNote(returned);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(sink.asked.empty());
    EXPECT_EQ(messageTexts().back(),
              "La impresora fiscal no imprimió la nota de crédito.|La devolución quedó guardada sin número fiscal.");
    readInvoice("R1");
    EXPECT_EQ(CPD.COM_FISCAL, 0);
}

TEST_F(ReturnCreditNote, TheNotificationGoesOnlyWithTheSwitchAndAToken) {
    auto client = std::make_shared<core::RecordingNotificationClient>();
    auto previous = core::setNotificationClient(client);
    returns::ReturnDraft draft;
    draft.source.number = "000457";
    draft.source.party = "C1";
    draft.side = 1;
    GLO.CODUSER = "ANA";
    DCT.COMPRAVENTA = 0;
    DCT.ACTIVARORVEXBEACON = 0;
    // The token is present for both calls, so the switch alone decides between no notification and
    // one.
    DCT.TOKENORVEXBEACON = "T0K";
    returns::notifyReturn(draft);
    EXPECT_TRUE(client->calls().empty());
    DCT.ACTIVARORVEXBEACON = 1;
    returns::notifyReturn(draft);
    ASSERT_EQ(client->calls().size(), 1u);
    // A local copy, which keeps the reference `a` valid through the checks.
    const auto calls = client->calls();
    const auto& a = calls[0].args;
    EXPECT_EQ(a.number, 64);
    EXPECT_EQ(a.title, "Notificación de devolución total en venta");
    // rfind from position 0 yields 0 only if the content begins with this text; the date after it
    // changes from run to run and is not compared.
    EXPECT_EQ(a.content.rfind("Se procesó una devolución total de venta, de la factura 000457, cliente código C1 "
                              "Usuario: ANA Fecha: ",
                              0),
              0u)
        << a.content;
    core::setNotificationClient(previous);
}

}  // namespace
}  // namespace clinora::sales::testing
