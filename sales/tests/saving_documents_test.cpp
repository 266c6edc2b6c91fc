// The other sales documents through the same saver, and the shared steps.
#include <gtest/gtest.h>

#include "platform/ui/testing/refusal.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

struct KindCase {
    const char* name;
    int (*save)();
    const char* counter;
    const char* start;
    const char* tiptran;
    const char* number;
    std::int64_t counterAfter;
    const char* description;
    const char* format;    // "" prints nothing
    int lastDocument;      // 0 none
    const char* overflow;  // the warning with the counter at 999999
};

const KindCase kKinds[] = {
    {"DeliveryNote", saveDeliveryNote, "NROINITRA", "7", "N/E", "000007", 8, "N/E o remisión 000007",
     "Formatos_Especiales:NE.FRM", 2, "Se ha excedido el contador de notas de entrega"},
    {"Quote", saveQuote, "NROINIPRE", "41", "PRE", "000041", 42, "Cotizaciones 000041", "Formatos_Especiales:PRE.FRM",
     3, "Se ha excedido el contador de cotizaciones - pedidos"},
    {"CustomerOrder", saveCustomerOrder, "NROPEDCLI", "5", "PEDxCLI", "000005", 6, "Pedido cliente 000005",
     "Formatos_Especiales:PED.FRM", 0, "Se ha excedido el contador de cotizaciones - pedidos"},
    {"InvoiceReturn", saveInvoiceReturn, "NRO_NC_DEV_VENTAS", "0", "DEVxFAC", "000001", 2, "Devolución Factura 000001",
     "Formatos_Especiales:DEV.FRM", 4, "Se ha excedido el contador unico de N/C devoluciones facturas"},
};

class OtherDocuments : public SaleStation, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override {
        SaleStation::SetUp();
        // The station's last-document notes that exist are kept up to date.
        for (int code : {1, 2, 3, 4}) {
            TEMPULTDOCUMENTO.buffer().clear();
            ULT.CODDOC = std::uint8_t(code);
            ASSERT_EQ(TEMPULTDOCUMENTO.file().add(), 0);
        }
    }
    static std::string lastDocument(int code) {
        TEMPULTDOCUMENTO.buffer().clear();
        ULT.CODDOC = std::uint8_t(code);
        EXPECT_EQ(TEMPULTDOCUMENTO.file().get(ULT.KEYULT01), 0);
        return ULT.CONTROL.get();
    }
};

TEST_P(OtherDocuments, TakeTheirNumberStoreTheHeaderAndPrintTheCopies) {
    const KindCase& c = GetParam();
    parameters({{c.counter, c.start}});
    core::GLO.CANCOPIAS = 2;
    keyed("100", "0");
    ASSERT_EQ(c.save(), 0) << ::testing::PrintToString(boxes());

    EXPECT_EQ(counter(c.counter), c.counterAfter);
    EXPECT_EQ(counter("NROINIFAC"), 41);
    EXPECT_EQ(documents(), (std::vector<std::string>{std::string(c.tiptran) + " "}));
    ASSERT_TRUE(document(c.tiptran));
    EXPECT_EQ(CPD.CONTROL.get(), "DOC1");
    EXPECT_EQ(CPD.NUMREF.get(), c.number);
    EXPECT_EQ(CPD.DESCRIP1.get(), c.description);
    EXPECT_EQ(CPD.MONTOPAG.get(), d("0"));
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("100"));
    EXPECT_EQ(CPD.TOTCONTADOR.get(), std::string(c.tiptran) == "N/E" ? 1 : 0);
    EXPECT_EQ(core::GLO.NUMFAC, std::stoi(c.number));
    const bool isReturn = std::string(c.tiptran) == "DEVxFAC";
    EXPECT_EQ(CPD.CODALENT.get(), isReturn ? "" : "01");
    EXPECT_EQ(CPD.CODALREC.get(), isReturn ? "01" : "");
    if (isReturn) {
        EXPECT_EQ(CPD.CODDEV.get(), "SINFACTURA");
    }

    // Only the return counts in the statistics and the cash box, negated.
    EXPECT_EQ(HISPROCLI.file().records(), isReturn ? 1 : 0);
    EXPECT_EQ(CAJAM.file().records(), isReturn ? 1 : 0);
    if (isReturn) {
        HISPROCLI.file().set();
        ASSERT_EQ(HISPROCLI.file().next(), 0);
        EXPECT_EQ(HPC.IMPUESTO.get(), d("-32"));
        CAJAM.file().set();
        ASSERT_EQ(CAJAM.file().next(), 0);
        EXPECT_EQ(CAM.TIPTRAN.get(), "DEVxFAC");
        EXPECT_EQ(CAM.MONTOCOBRADO.get(), d("100"));
    }
    // The customer's balances belong to the invoice alone.
    ASSERT_TRUE(customer());
    EXPECT_EQ(PRO.MONTODEB.get(), d("0"));

    EXPECT_EQ(printed(), (std::vector<std::string>{c.format, c.format}));
    EXPECT_EQ(TEMPCPDOCU.file().records(), 0);
    if (c.lastDocument) {
        EXPECT_EQ(lastDocument(c.lastDocument), "DOC1");
    }
    EXPECT_EQ(lastDocument(1), "");
    EXPECT_TRUE(GLO.CONTROL.str().empty());
}

// The formats print the header as the save stored it, the posting's totals
// (cost, exempt sales, commissions) with it.
TEST_P(OtherDocuments, PrintTheHeaderAsStored) {
    const KindCase& c = GetParam();
    keyed("100", "0");
    std::vector<std::string> copies;
    const reports::ReportProcedureStandIn special("Formatos_Especiales", [&] {
        data::RecordFile& f = TEMPCPDOCU.file();
        ASSERT_EQ(f.set(), 0);
        ASSERT_EQ(f.next(), 0);
        const data::Record& r = TEMPCPDOCU.buffer();
        copies.push_back(r.text("MONTOCOS") + "|" + r.text("TOTALEXENTAS") + "|" + r.text("COMISVEN"));
    });
    ASSERT_EQ(c.save(), 0) << ::testing::PrintToString(boxes());
    ASSERT_TRUE(document(c.tiptran));
    const data::Record& h = CPDOCUML.buffer();
    EXPECT_EQ(copies,
              (std::vector<std::string>{h.text("MONTOCOS") + "|" + h.text("TOTALEXENTAS") + "|" + h.text("COMISVEN")}));
}

TEST_P(OtherDocuments, PastTheLastNumberAreRefusedAndStoreNothing) {
    const KindCase& c = GetParam();
    parameters({{"NROINIPRE", "10"}});  // an order is refused by its own counter only
    parameters({{c.counter, "999999"}});
    const auto before = folder();
    keyed("100", "0");
    EXPECT_NE(c.save(), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string>{c.overflow}));
    EXPECT_EQ(folder(), before);
    EXPECT_TRUE(printed().empty());
}

TEST_P(OtherDocuments, AFailureAfterTheLinesStoresNothing) {
    const KindCase& c = GetParam();
    const auto before = folder();
    keyed("100", "0");
    setStepHook([](std::string_view step) { return step == "lineas" ? data::ERR_ACCESS : 0; });
    EXPECT_NE(c.save(), 0);
    EXPECT_EQ(folder(), before);
    EXPECT_TRUE(printed().empty());
}

// The station's note refused after the commit (a full disk): the document
// stays stored and printed, and the user hears once where its reprint is.
TEST_P(OtherDocuments, ARefusedLastDocumentNoteIsToldAndTheDocumentStays) {
    const KindCase& c = GetParam();
    core::GLO.CANCOPIAS = 1;
    keyed("100", "0");
    {
        ui::test::Refusal refusal(TEMPULTDOCUMENTO.file(), {data::fileop::Put});
        ASSERT_EQ(c.save(), 0) << ::testing::PrintToString(boxes());
    }
    ASSERT_TRUE(document(c.tiptran));
    EXPECT_EQ(CPD.CONTROL.get(), "DOC1");
    EXPECT_EQ(printed(), std::vector<std::string>{c.format});
    if (!c.lastDocument) {
        EXPECT_TRUE(boxes().empty()) << "a kind without a note never writes one";
        return;
    }
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].rfind("El documento quedó guardado, pero no se anotó como el último de la estación", 0), 0u)
        << boxes()[0];
    EXPECT_EQ(lastDocument(c.lastDocument), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OtherDocuments, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

class SharedSteps : public SaleStation {
protected:
    static void clearBox() {
        CAJAM.file().set();
        while (CAJAM.file().next() == 0) ASSERT_EQ(CAJAM.file().erase(), 0);
    }
};

TEST_F(SharedSteps, AReturnOnAFiscalStationIsLeftToTheFiscalPrinter) {
    GLO.IMPFISCAL = 1;
    keyed("100", "0");
    ASSERT_EQ(saveInvoiceReturn(), 0);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(SGLO.CONTROLPARAFISCAL.str(), "DOC1");
}

TEST_F(SharedSteps, AHeldInvoiceTakesTheRaisedCounterAndMovesNoStock) {
    parameters({{"NROFACESP", "999999"}});  // no limit
    keyed("100", "0");
    ASSERT_EQ(saveHeldInvoice(), 1) << ::testing::PrintToString(boxes());
    EXPECT_EQ(counter("NROFACESP"), 1000000);
    ASSERT_TRUE(document("FACxESP"));
    EXPECT_EQ(CPD.NUMREF.get(), "1000000");
    EXPECT_EQ(CPD.DESCRIP1.get(), "Factura sin Reserva 1000000");
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("100"));
    EXPECT_EQ(CPD.CODVEN.get(), "");
    EXPECT_EQ(CAJAM.file().records(), 0);
    EXPECT_EQ(HISPROCLI.file().records(), 0);
    EXPECT_TRUE(printed().empty());
    // The lines take the header's type and their product's taxes.
    GLO.CONTROL = "DOC1";
    const auto stored = lines();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].tiptran, "FACxESP");
    EXPECT_EQ(stored[0].tax, d("32"));
    EXPECT_EQ(stored[1].taxRate, d("16"));  // the service's own rate
    EXPECT_EQ(stored[1].tax, d("40"));
}

TEST_F(SharedSteps, AHeldInvoiceTheUserDeclinesIsNotStored) {
    answers.replies = {{"Desea guardar como factura en espera.", rt::BUTTON_NO}};
    const auto before = folder();
    keyed("100", "0");
    EXPECT_EQ(saveHeldInvoice(), 0);
    EXPECT_EQ(folder(), before);
}

TEST_F(SharedSteps, AdvancesAreTakenFromTheOldestNotesFirst) {
    advanceNote("A2", "000002", "80");
    advanceNote("A1", "000001", "100");
    advanceNote("A3", "000003", "50");
    GLO.CODIGO = "C1";
    rt::Decimal amount = d("150");
    ASSERT_EQ(applyAdvanceCreditNotes(GLO.CODIGO.str(), amount), 0);
    EXPECT_EQ(amount, d("0"));
    std::vector<std::string> left;
    CPDOCUML.file().set();
    while (CPDOCUML.file().next() == 0)
        left.push_back(CPD.NUMREF.get() + " " + CPD.MONTOSAL.get().toString(2) + " " + CPD.MONTOTOT.get().toString(2));
    EXPECT_EQ(left, (std::vector<std::string>{"000002 30.00 30.00", "000001 0.00 0.00", "000003 50.00 50.00"}));

    amount = d("500");  // more than the notes hold: the rest stays
    ASSERT_EQ(applyAdvanceCreditNotes(GLO.CODIGO.str(), amount), 0);
    EXPECT_EQ(amount, d("420"));
}

TEST_F(SharedSteps, EachPaymentPartGivesItsCashBoxEntry) {
    struct Case {
        const char* what;
        int function1, function2;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"known functions", 2, 0, {"10.00 0  ", "20.00 1 CH1 B1", "30.00 2 T1 ", "40.00 3 I1 B2", "50.00 2 I2 "}},
        {"first instrument unknown", 7, 0, {"10.00 0  ", "20.00 1 CH1 B1", "30.00 2 T1 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBox();
        CPDOCUML.buffer().clear();
        GLO.CODIGO = "C1";
        CPD.TIPTRAN = "FAC";
        CPD.NUMREF = "000041";
        CPD.FECEMIS = issue;
        CPD.MONTOPAGF = rt::Value(d("150"));
        CPD.MONTOEFE = rt::Value(d("12"));
        CPD.CAMBIO = rt::Value(d("2"));
        CPD.MONTOCHE = rt::Value(d("20"));
        CPD.NUMCHE = "CH1";
        CPD.CODBANCO = "B1";
        CPD.MONTOTAR = rt::Value(d("30"));
        CPD.NUMTAR = "T1";
        CPD.MONTOINSTRU1 = rt::Value(d("40"));
        CPD.NUMINSTRU1 = "I1";
        CPD.CODBANINSTRU1 = "B2";
        CPD.FUNCION1 = std::uint8_t(c.function1);
        CPD.MONTOINSTRU2 = rt::Value(d("50"));
        CPD.NUMINSTRU2 = "I2";
        CPD.FUNCION2 = std::uint8_t(c.function2);
        ASSERT_EQ(cashBoxEntries(CPD, GLO.CODIGO.str()), 0);
        std::vector<std::string> got;
        CAJAM.file().set();
        while (CAJAM.file().next() == 0)
            got.push_back(CAM.MONTOCOBRADO.get().toString(2) + " " + std::to_string(CAM.TIPOCOBRO.get()) + " " +
                          CAM.NUMCHETAR.get() + " " + CAM.CODBANCO.get());
        EXPECT_EQ(got, c.entries);
    }
    // No cash box at the station, or nothing paid: no entry.
    for (auto [usesBox, paid] : {std::pair{0, "150"}, std::pair{1, "0"}}) {
        clearBox();
        DCT.USACAJA = std::uint8_t(usesBox);
        CPD.MONTOPAGF = rt::Value(d(paid));
        ASSERT_EQ(cashBoxEntries(CPD, GLO.CODIGO.str()), 0);
        EXPECT_EQ(CAJAM.file().records(), 0);
    }
}

}  // namespace
}  // namespace clinora::sales::saving::testing
