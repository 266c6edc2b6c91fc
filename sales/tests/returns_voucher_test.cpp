// The voucher of a return printed through the shipped format says the
// amounts its totals window showed and its stored header holds: a return of
// an invoice that withheld part of its tax.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/kit.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/module.hpp"
#include "reports/tests/framework_fixture.hpp"
#include "sales/tests/returns_fixture.hpp"

namespace clinora::sales::returns::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class ReturnVoucher : public ReturnStation {
protected:
    void SetUp() override {
        ReturnStation::SetUp();
        printSpecialFormats();
        report::testing::guiApp();
        const std::string reports = root + "/reportes";
        std::filesystem::create_directories(reports);
        GLO.RUTAPROG = program;
        GLO.RUTAREPORTES = reports;
        reports::testing::reportSettings().init(program + "/Clinora.INI");
        reports::printmod_INIT(nullptr, &reports::testing::reportSettings());
        ASSERT_GT(reports::InstallDefaultDefinitions(reports), 0);
        report::FRB.SkipPreview = true;
        report::FRB.UseSavedDevMode = false;
        report::FRB.DesktopThread = 0;
        DCT.DEVOLUCIONFACTURA = "";  // the shipped format
        DCT.ACTDESCTOGLOBAL = 0;
        DCT.USACAJA = 0;
        GLO.COPIAS = 1;
        GLO.FECPRODES = rt::today() - 30;
        GLO.FECPROHAS = rt::today() + 30;
    }

    // The page's text with every run of blanks made one.
    static std::string words(const std::string& pdf) {
        const std::string txt = pdf + ".txt";
        if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return {};
        std::ifstream in(txt);
        std::string out, w;
        while (in >> w) out += (out.empty() ? "" : " ") + w;
        return out;
    }
};

// A cash invoice of 482.00 that withheld 75 % of its 32.00 of tax, paid in
// full, comes back whole: the window shows 24.00 withheld and 458.00 under
// "Total General:" handed back in cash; the header stores 482.00 before the
// withholding; the voucher says 24.00 withheld and 458.00 under the same
// label, in figures and in words, and never 482.00 there.
TEST_F(ReturnVoucher, AWithheldReturnsVoucherSaysTheWindowsAndTheStoredAmounts) {
    source("INV1", 1, "C1", "FAC", "458");
    ASSERT_TRUE(header("INV1"));
    CPD.MONTORETIMP = rt::Value(d("24"));
    CPD.PORRETIMP = rt::Value(d("75"));
    CPD.MONTOSAL = rt::Value(d("0"));
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    ASSERT_EQ(pending("RET1", "INV1"), 2);
    const PendingTotals t = pendingTotals();
    prepareHeader(CPD, t, t.tax);

    const std::string pdf = root + "/devolucion.pdf";
    std::string shownTotal, shownWithheld, shownRefund;
    ScriptDriver s;
    s.expectWindow("TotalDev_ComprasVentas")
        .inspect([&](const Screen& sc) {
            EXPECT_EQ(sc.control("?Prompt:CPD:MONTOTOT").text, "Total General:");
            shownTotal = sc.value("?CPD:MONTOTOT");
            shownWithheld = sc.value("?CPD:MONTORETIMP");
            shownRefund = sc.value("?CPD:MONTOPAG");
        })
        .type("?CPD:CODDEV", "MAL")
        .press(key::TAB)
        .accept("?Accept")
        .accept("?Target2")
        .accept("?OK")
        .answer(rt::BUTTON_NO)  // not to the word processor
        .answerFile(pdf);
    TotalDev_ComprasVentas();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(shownWithheld, "24.00");
    EXPECT_EQ(shownTotal, "458.00");
    EXPECT_EQ(shownRefund, "458.00");

    ASSERT_TRUE(header("RET1"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("482"));  // before the tax withheld
    EXPECT_EQ(CPD.MONTORETIMP.get(), d("24"));
    EXPECT_EQ(CPD.MONTOPAGF.get(), d("458"));

    const std::string text = words(pdf);
    EXPECT_NE(text.find("Monto retenido: " + shownWithheld), std::string::npos) << text;
    EXPECT_NE(text.find("Total General: " + shownTotal), std::string::npos) << text;
    EXPECT_NE(text.find("Cuatrocientos Cincuenta y Ocho con 00/100"), std::string::npos) << text;
    EXPECT_EQ(text.find("482.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("Total a pagar:"), std::string::npos) << text;
}

}  // namespace
}  // namespace clinora::sales::returns::testing
