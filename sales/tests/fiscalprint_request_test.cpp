// The request texts the sales window sends the fiscal bridge, built from the
// stored invoice and compared byte for byte.
#include <fstream>

#include "sales/tests/fiscalprint_fixture.hpp"

namespace clinora::sales::testing {
namespace {

using fiscalprint::invoiceRequest;
using fiscalprint::statusRequest;

// One byte 0x02, the mark that parts the pieces of text inside a field. It is a std::string, so
// the chains of + below start from one, and it must stay above kVariants, whose initialiser copies
// it in.
const std::string S(1, '\x02');

class FiscalRequest : public FiscalStation {};

TEST_F(FiscalRequest, InvoiceWithTwoRatesDiscountsAndTwoPaymentsIsByteExact) {
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    // Each \r closes one record: station, rates with the request number, document, then one per
    // line. In the first product's record 12.5 is the list price, 12 the net one and -0.5 what the
    // discount takes off each unit. Trailing spaces count.
    const std::string expected =
        "40|0|5|0|1|8|ZPA0012345| |2|58\r"
        "16.00| 8.00|12.00|0|1234\r"
        "1|000457|Farmacia Sol|J-123|Av. Bolívar 1|Piso 2|1|555-1234|3.98|10|0|0|15.82|0|20|0|0|4.18|0|0|1|1|0|"
        "CAJ: 01" +
        S + S + "|Gracias" + S + "Vuelva pronto" + S + S + S +
        "|ODC: OC-9|||0||0|1|0||\r"
        "1|P1|Jarabe tos |0|2|12.5|12|16|-0.5|Frasco 120 ml" +
        S + S + S + S +
        "|UND|0|\r"
        "1|P2|Tensiómetro  |0|1|10|10|8|0|" +
        S + S + S + S + "|UND|1|SN-77|\r";
    EXPECT_EQ(invoiceRequest("F1", 1234), expected);
    EXPECT_EQ(invoiceRequest("NADA", 1234), "");  // no header, no request
}

// What one change to the stored invoice does to its request.
struct Variant {
    const char* name;
    std::function<void()> change;
    // Looked for anywhere in the request; a leading \r ties a piece to the start of its record.
    std::vector<std::string> present;  // pieces the request must hold
};

const std::vector<Variant> kVariants = {
    {"walk-in customer: the document's name, id and address, no second line, the record's phone",
     [] {
         // Clear, set the key, get, change, put: the get loads the whole record, so the put alters
         // just the fields assigned after it.
         PROCLIML.buffer().clear();
         PRO.TIPREG = 1;
         PRO.CODIGO = "C1";
         PROCLIML.file().get(PRO.KEYPRO01);
         // The leading "?" is what makes the request take name, id and address from the document
         // instead of this record.
         PRO.NOMBRE = "?CONTADO";
         EXPECT_EQ(PROCLIML.file().put(), 0);
         CPDOCUML.buffer().clear();
         CPD.CONTROL = "F1";
         CPDOCUML.file().get(CPD.KEYCPD01);
         CPD.NOMBRE = "Luis Mora  ";
         CPD.RIF = "V-9";
         CPD.DIRECCION = "Calle 3";
         EXPECT_EQ(CPDOCUML.file().put(), 0);
     },
     {"\r1|000457|Luis Mora|V-9|Calle 3||1|555-1234|"}},
    {"a product named \"?\" sends the line's description; a line without tax goes exempt",
     [] {
         INVENTML.buffer().clear();
         INV.CODPRO = "P1";
         INVENTML.file().get(INV.KEYINV01);
         INV.DESCRIP1 = "?Libre";
         EXPECT_EQ(INVENTML.file().put(), 0);
         DETMOVML.buffer().clear();
         DET.CONTROL = "F1";
         DET.FECHORA = "L1";
         DETMOVML.file().get(DET.KEYDET01);
         DET.DESCRIP1 = "Servicio a domicilio";
         DET.IMPPOR = rt::Value(dec("0"));
         EXPECT_EQ(DETMOVML.file().put(), 0);
     },
     {"\r1|P1|Servicio a domicilio|1|2|12.5|12|0|-0.5|"}},
    {"the drawer string as stored, the electronic-payment legends",
     [] {
         FiscalStation::configure(2, 1);
         SGLO.VatReduction = 1;
         SGLO.VatReductionPercent = 3;
     },
     {"|ZPA0012345|#27#112#0           |2|58\r",
      "|0|1|1|1|CAJ: 01" + S + "*SE APLICO REBAJA DE 3% AL IVA*" + S + "*SEGUN DECRETO 3.085/G.O.41.239*|"}},
    {"a line without quantity sends no per-unit discount",
     [] {
         DETMOVML.buffer().clear();
         DET.CONTROL = "F1";
         DET.FECHORA = "L1";
         DETMOVML.file().get(DET.KEYDET01);
         // With nothing to spread the discount over, the net price stays 12.5 and the per-unit
         // discount is 0, not 12 and -0.5.
         DET.CANTIDAD = rt::Value(dec("0"));
         EXPECT_EQ(DETMOVML.file().put(), 0);
     },
     {"\r1|P1|Jarabe tos |0|0|12.5|12.5|16|0|"}},
};

class FiscalRequestVariant : public FiscalStation, public ::testing::WithParamInterface<Variant> {};

TEST_P(FiscalRequestVariant, ChangesItsPieceOfTheRequest) {
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    GetParam().change();
    const std::string request = invoiceRequest("F1", 7);
    for (const std::string& piece : GetParam().present) EXPECT_NE(request.find(piece), std::string::npos) << request;
}
// GoogleTest accepts only letters, digits and underscores in a case name, so the index serves and
// not the sentence.
INSTANTIATE_TEST_SUITE_P(FiscalRequests, FiscalRequestVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A station that has set no rates yet taxes its sales at the company's rate:
// the printer's table is told that rate as the general one, not 0.
TEST_F(FiscalRequest, AStationWithoutRatesGivesThePrinterTheCompanysRate) {
    ASSERT_NO_FATAL_FAILURE(storeInvoice());
    const rt::Decimal company = core::GLO.IMPPOR.get();
    core::GLO.IMPPOR = dec("16");
    // Opening truncates the file, so the data path is all that remains in it; the temporary stream
    // closes at the end of the statement, before the request reads it.
    std::ofstream(program + "/Suite.ini") << "[Sistemas]\nRutaDatos=" << datos << "\n";
    const std::string request = invoiceRequest("F1", 1234);
    core::GLO.IMPPOR = company;
    EXPECT_NE(request.find("\r16.00| 0.00| 0.00|0|1234\r"), std::string::npos) << request.substr(0, 80);
}

TEST_F(FiscalRequest, StatusRequestTakesTheOptionOfTheModelAndTheKind) {
    ASSERT_NO_FATAL_FAILURE(configure(2));
    // Model 2 has an empty option and kind 1 goes out as 1; model 6 sends S1 and kind 3 goes out
    // as -1.
    EXPECT_EQ(statusRequest(1), "40|0|5|0|1|8|ZPA0012345||2|58|1\r");
    ASSERT_NO_FATAL_FAILURE(configure(6));
    EXPECT_EQ(statusRequest(3), "40|0|5|0|1|8|ZPA0012345|S1|6|58|-1\r");
}

}  // namespace
}  // namespace clinora::sales::testing
