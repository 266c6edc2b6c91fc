// What a stored invoice prints and starts after the commit: the formats the
// station's settings choose, the customer's cheque, the cash drawer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fiscal/client.hpp"
#include "platform/rt/log.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

class InvoicePrint : public SaleStation {};

TEST_F(InvoicePrint, TheStationsSettingsChooseWhatPrints) {
    struct Case {
        const char* what;
        int fiscal, copies, deliveryNote, medical;
        const char* salespersonFormat;
        std::vector<std::string> printed;
        const char* warning;  // "" none
    };
    const Case cases[] = {
        {"two copies", 0, 2, 0, 0, "", {"Formatos_Factura:FACTURA.FRM", "Formatos_Factura:FACTURA.FRM"}, ""},
        {"no copies, no delivery note question", 0, 0, 1, 0, "", {}, ""},
        {"with its delivery note", 0, 1, 1, 0, "", {"Formatos_Factura:FACTURA.FRM", "Formatos_Factura:NEFAC.FRM"}, ""},
        {"fiscal: only the delivery note", 1, 1, 1, 0, "", {"Formatos_Factura:NEFAC.FRM"}, ""},
        {"medical: the salesperson's format", 0, 1, 0, 1, "MED.FRM", {"Formatos_Factura:MED.FRM"}, ""},
        {"medical without a format: the station's", 0, 1, 0, 1, "", {"Formatos_Factura:FACTURA.FRM"}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VENDEDORES.buffer().clear();
        VEN.CODVEN = "V1";
        if (VENDEDORES.file().get(VEN.KEYVEN01) == 0) {
            ASSERT_EQ(VENDEDORES.file().erase(), 0);
        }
        add(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBREFORMATOFAC", c.salespersonFormat}});
        GLO.IMPFISCAL = std::uint8_t(c.fiscal);
        core::GLO.CANCOPIAS = c.copies;
        DCT.USANE = std::uint8_t(c.deliveryNote);
        SGLO.FACTURAMEDICA = std::uint8_t(c.medical);
        printed().clear();
        answers.asked.clear();
        keyed("482", "0");
        GLO.CONTROL = "INV" + std::to_string(++n);
        linesOf450(GLO.CONTROL.str());
        ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());
        EXPECT_EQ(printed(), c.printed);
        EXPECT_EQ(TEMPCPDOCU.file().records(), 0);
        const auto texts = boxes();
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Desea imprimir nota entrega de esta factura.") != texts.end(),
                  c.deliveryNote == 1 && (c.fiscal == 1 || c.copies != 0));
        if (*c.warning) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.warning), texts.end());
        }
    }
}

// The copies are the draft's; once stored, the station's reprints of the
// last document find them in GLO:CANCOPIAS.
TEST_F(InvoicePrint, TheDraftsCopiesPrintAndStayForTheReprints) {
    GLO.IMPFISCAL = 0;
    DCT.USANE = 0;
    core::GLO.CANCOPIAS = 0;
    printed().clear();
    keyed("482", "0");
    Draft draft = draftFromThread(DocumentKind::Invoice);
    draft.copies = 2;
    ASSERT_TRUE(save(draft).stored) << ::testing::PrintToString(boxes());
    EXPECT_EQ(printed(), (std::vector<std::string>{"Formatos_Factura:FACTURA.FRM", "Formatos_Factura:FACTURA.FRM"}));
    EXPECT_EQ(core::GLO.CANCOPIAS, 2);
}

// The seeded salesperson names another installation's folder: the station's
// reports folder holds the format under that name.
TEST_F(InvoicePrint, AFormatOfAnotherInstallationPrintsTheStationsCopy) {
    std::ofstream(program + "/MED.FRM") << "{}";
    GLO.RUTAREPORTES = program;
    add(VENDEDORES, {{"CODVEN", "V1"}, {"NOMBREFORMATOFAC", "C:\\Otra\\Reportes\\MED.FRM"}});
    GLO.IMPFISCAL = 0;
    core::GLO.CANCOPIAS = 1;
    DCT.USANE = 0;
    SGLO.FACTURAMEDICA = 1;
    printed().clear();
    keyed("482", "0");
    GLO.CONTROL = "INVX";
    linesOf450(GLO.CONTROL.str());
    ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());
    EXPECT_EQ(printed(), std::vector<std::string>{"Formatos_Factura:" + program + "\\MED.FRM"});
    GLO.RUTAREPORTES = "";
}

TEST_F(InvoicePrint, TheCustomersChequePrintsWithItsBanksFormat) {
    add(BANCOS, {{"CODIGO", "B1"}, {"NOMBRECHE", "CHE.FRM"}});
    add(BANCOS, {{"CODIGO", "B2"}});
    GLO.CHEQUEFACTURA = 1;
    core::GLO.CANCOPIAS = 0;
    struct Case {
        const char* bank;
        std::vector<std::string> printed;
        const char* message;
    };
    const Case cases[] = {
        {"B1", {"Formatos_ChequeFactura:CHE.FRM", "Formatos_ChequeFactura:CHE.FRM"}, ""},
        {"B2", {}, "No hay formato de cheque asociado para este banco. No se puede imprimir el cheque."},
        {"B9", {}, "No se puede leer el formato asociado. No se puede imprimir el cheque."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        printed().clear();
        answers.asked.clear();
        answers.reprints = 1;  // printed once more, then done
        keyed("482", "0");
        GLO.CONTROL = "CHE" + std::to_string(++n);
        linesOf450(GLO.CONTROL.str());
        CPD.MONTOEFE = rt::Value(d("0"));
        CPD.MONTOCHE = rt::Value(d("482"));
        CPD.NUMCHE = "000123";
        CPD.CODBANCO = c.bank;
        ASSERT_EQ(saveInvoice(), 0);
        EXPECT_EQ(printed(), c.printed);
        if (*c.message) {
            EXPECT_EQ(boxes(), (std::vector<std::string>{c.message}));
        }
    }
}

TEST_F(InvoicePrint, TheCashDrawerOpensOnlyForAStoredInvoice) {
    const std::string out = root + "/drawer.txt";
    {
        std::ofstream script(GLO.RUTAPROG.str() + "/drawerkick");
        script << "#!/bin/sh\necho \"$@\" > " << out << ".part && mv " << out << ".part " << out
               << "\n";  // whole or not at all
    }
    std::filesystem::permissions(GLO.RUTAPROG.str() + "/drawerkick", std::filesystem::perms::owner_all);
    GLO.GAVETA = 1;
    GLO.PUERTOGAVETA = "COM2";
    DCT.STRINGAVETA = "27,112,0";

    keyed("482", "0");
    setStepHook([](std::string_view step) { return step == "saldos" ? data::ERR_ACCESS : 0; });
    ASSERT_EQ(saveInvoice(), 1);
    setStepHook({});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(out));
    keyed("482", "0");
    ASSERT_EQ(saveInvoice(), 0);
    // The drawer program is not waited for (the limit is for a loaded machine).
    for (int i = 0; i < 12000 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(out);
    std::string args;
    std::getline(in, args);
    EXPECT_EQ(args, "COM2/27,112,0");
}

// The warnings the fiscal drawer of model 15 with the station's drawer
// string `bytes` leaves on record.
std::vector<std::string> fiscalDrawerWarnings(const char* bytes) {
    GLO.IMPFISCAL = 1;
    DCT.MODELOIMPFISCAL = 15;
    DCT.STRINGAVETA = bytes;
    std::vector<std::string> warned;
    const rt::LogSink before = rt::setLogSink([&](std::string_view, rt::LogLevel level, std::string_view text) {
        if (level >= rt::LogLevel::Warning) warned.emplace_back(text);
    });
    openCashDrawer();
    rt::setLogSink(before);
    GLO.IMPFISCAL = 0;
    DCT.MODELOIMPFISCAL = 0;
    return warned;
}

// The drawer on the fiscal printer answers what it did: a model with no
// printer opens none, and the sale leaves that on record.
TEST_F(InvoicePrint, AFiscalDrawerThatDidNotOpenIsLogged) {
    EXPECT_EQ(fiscalDrawerWarnings("#27#112#0"),
              (std::vector<std::string>{"La gaveta de la impresora fiscal (modelo 15) no abrió: respuesta \"0\"."}));
}

// A station drawer string with "|", stored before the station window refused
// one, would send the printer a request for another model: it is refused
// with the window's words, sends nothing, and the sale leaves it on record.
TEST_F(InvoicePrint, AFiscalDrawerStringWithTheFieldSeparatorIsRefused) {
    EXPECT_EQ(fiscalDrawerWarnings("27|112|0"),
              (std::vector<std::string>{"La gaveta de la impresora fiscal no abrió: su cadena lleva \"|\"."}));
    EXPECT_EQ(boxes(), (std::vector<std::string>{fiscal::storedDrawerStringRefused()}));
}

// Another window (a supplier's) changed the globals after the hand-over: the
// formats print the stored document as its own, a customer's.
TEST_F(InvoicePrint, TheFormatsPrintTheStoredDocumentWhateverAnotherWindowLeft) {
    struct Case {
        DocumentKind kind;
        const char* paid;
        const char* format;
    };
    const Case cases[] = {{DocumentKind::Invoice, "482", "Formatos_Factura"},
                          {DocumentKind::DeliveryNote, "100", "Formatos_Especiales"},
                          {DocumentKind::Quote, "100", "Formatos_Especiales"},
                          {DocumentKind::InvoiceReturn, "100", "Formatos_Especiales"}};
    std::vector<std::string> seen;
    auto note = [&seen] {
        seen.push_back(GLO.CONTROL.str() + " " + GLO.CODIGO.str() + " " + std::to_string(int(GLO.TIPREG)));
    };
    const reports::ReportProcedureStandIn invoice("Formatos_Factura", note);
    const reports::ReportProcedureStandIn special("Formatos_Especiales", note);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + std::to_string(n));
        seen.clear();
        keyed(c.paid, "0");
        GLO.CONTROL = "DOC" + std::to_string(++n + 1);
        linesOf450(GLO.CONTROL.str());
        const Draft draft = draftFromThread(c.kind);
        GLO.TIPREG = 0;
        GLO.CONTROL = "P7";
        GLO.CODIGO = "S1";
        ASSERT_TRUE(save(draft).stored) << ::testing::PrintToString(boxes());
        EXPECT_EQ(seen, std::vector<std::string>{draft.document.control + " C1 1"});
    }
}

}  // namespace
}  // namespace clinora::sales::saving::testing
