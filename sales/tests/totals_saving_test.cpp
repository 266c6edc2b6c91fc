// The full totals window with its real saver: what the user typed in the
// window is what the stored header says was paid.
#include "platform/ui/testing/script_driver.hpp"
#include "reports/framework/output_choice.hpp"
#include "sales/tests/saving_fixture.hpp"
#include "sales/totals/totals.hpp"

namespace clinora::sales::saving::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

// DOC1 of C1 handed to the totals window: 450.00 of lines, 200.00 of them
// at 16 %, a total of 482.00.
class TotalsSaving : public SaleStation {
protected:
    void SetUp() override {
        SaleStation::SetUp();
        writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=25\n");
        CPDOCUML.buffer().clear();
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.CONTROL = "DOC1";
        CPD.CODVEN = "V1";
        CPD.FECEMIS = issue;
        CPD.MONTOBRU = rt::Value(d("450"));
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 0;
        GLO.CODIGO = "C1";
        GLO.CONTROL = "DOC1";
        GLO.CODALMENT = "01";
        GLO.COPIAS = 0;
        GLO.VISOR = 0;
        GLO.DIASVEN = 30;
        DCT.FECHAPROCESO = issue;
        GLO.FECPRODES = issue - 30;
        GLO.FECPROHAS = issue + 30;
        for (auto* right : {&DCT.ACTDESCTOGLOBAL, &DCT.ACTCREDITO, &DCT.MODIFFEC}) *right = 1;
        for (auto* off : {&DCT.PREGUNTARTOTAL, &DCT.ACTESPERA, &DCT.PRECIONE, &DCT.ACTIMP2, &DCT.ACTIMP3, &DCT.GIRFAC,
                          &DCT.ACC_TOTALCORTO_FAC})
            *off = 0;
        SGLO.PERCREDITO = 1;
        SGLO.LIMITECRE = d("0");
        SGLO.MONTOBRUTO = d("450");
        SGLO.TOTALBASEIMPONIBEDET = d("200");
        SGLO.TOTALBASEIMPONIBERDET = d("0");
        SGLO.TOTALBASEIMPONIBELDET = d("0");
    }
    // Past the discount, `paid` typed as the amount paid and the payment
    // detail accepted with it all in cash.
    static ScriptDriver& pay(ScriptDriver& s, const char* paid) {
        return s.expectWindow("TotalFac")
            .press(key::TAB)
            .type("?CPD:MONTOPAG", paid)
            .press(key::TAB)
            .expectWindow("DetallePagoFAC")
            .accept("?ACEPTAR")
            .expectWindow("TotalFac");
    }
};

struct PaidCase {
    const char* name;
    std::uint8_t exit;  // GLO:TIPSALIDA
    const char* button;
    const char* tiptran;
};

class PaidInPart : public TotalsSaving, public ::testing::WithParamInterface<PaidCase> {};

// A delivery note and a held invoice paid in part keep, as paid, the amount
// the user gave; the header's amount paid now is 0.
TEST_P(PaidInPart, StoresTheAmountTheUserGave) {
    const PaidCase& c = GetParam();
    GLO.TIPSALIDA = c.exit;
    DCT.ACTESPERA = 1;
    ScriptDriver s;
    pay(s, "300").accept(c.button);
    if (c.exit == 0) s.answer(rt::BUTTON_YES);  // "Desea guardar como factura en espera."
    totals::TotalFacFor(windowDocument());
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(document(c.tiptran)) << ::testing::PrintToString(documents());
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("300"));
    EXPECT_EQ(CPD.MONTOPAG.get(), d("0"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaidInPart,
                         ::testing::Values(PaidCase{"DeliveryNote", 1, "?ACEPTAR", "N/E"},
                                           PaidCase{"HeldInvoice", 0, "?BUTTON3", "FACxESP"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Behind the output choice of the invoice the totals window still shows what
// was totalled and paid: the saver reuses the header's buffer for the stored
// invoice, which keeps its payment in another field and its total before the
// VAT withholding.
struct ShownCase {
    const char* name;
    bool special;       // the customer's VAT is withheld (75 % of 32.00)
    const char* total;  // "Total general"
    const char* paid;   // "Monto a pagar"
    const char* balance;
};

class TotalsBehindTheChoice : public TotalsSaving, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(TotalsBehindTheChoice, ShowTheInvoiceAsAccepted) {
    const ShownCase& c = GetParam();
    if (c.special) {
        ASSERT_TRUE(customer());
        PRO.CONESPECIAL = 1;
        ASSERT_EQ(PROCLIML.file().put(), 0);
        DCT.PORRETIMPCLI = d("75");
    }
    GLO.COPIAS = 1;
    ScriptDriver s;
    ui::WindowState behind;
    const reports::ReportProcedureStandIn invoice("Formatos_Factura", [&] {
        reports::OutputChoice choice;
        reports::ChooseOutputTarget("Formatos_Factura", nullptr, true, choice);
        behind = s.lastState("TotalFac");
    });
    if (c.special) s.expectWindow("TotalFac").press(key::TAB);
    pay(s, c.paid)
        .inspect([&](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOTOT"), c.total); })
        .accept("?ACEPTAR")
        .expectWindow("PluginChoiceWindow")
        .accept("?Cancel");
    totals::TotalFacFor(windowDocument());
    ASSERT_TRUE(s.ok()) << s.account();
    const Screen shown(behind);
    EXPECT_EQ(shown.value("?CPD:MONTOTOT"), c.total);
    EXPECT_EQ(shown.value("?CPD:MONTOPAG"), c.paid);
    EXPECT_EQ(shown.value("?CPD:MONTOSAL"), c.balance);
    ASSERT_TRUE(document("FAC")) << ::testing::PrintToString(documents());
    EXPECT_EQ(CPD.MONTOPAGF.get(), d(c.paid));
}

INSTANTIATE_TEST_SUITE_P(Invoices, TotalsBehindTheChoice,
                         ::testing::Values(ShownCase{"PaidInFull", false, "482.00", "482.00", "0.00"},
                                           ShownCase{"PaidInPart", false, "482.00", "300.00", "182.00"},
                                           ShownCase{"VatWithheld", true, "458.00", "458.00", "0.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace clinora::sales::saving::testing
