// The whole road of a sale in one run, nothing replaced: a confirmed
// appointment invoiced from the medical invoice window, a product line
// keyed, the totals window and its payment detail, the invoice saver, the
// invoice printed to PDF in its biller's format; then what the folder holds.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/rt/picture.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/module.hpp"
#include "reports/tests/framework_fixture.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/tests/medical_fixture.hpp"

namespace clinora::sales::medical::testing {
namespace {

class SaleRoad : public MedicalStation {
protected:
    void SetUp() override {
        MedicalStation::SetUp();
        setTotalsWindows(defaultTotalsWindows());
        // The station's rates, its program folder and its reports folder.
        GLO.RUTAPROG = program;
        writeSuite("RutaDatos=" + datos + "\nIVAA=16\nIVAB=8\nIVAC=25\n");
        report::testing::guiApp();
        reportsDir = root + "/reportes";
        std::filesystem::create_directories(reportsDir);
        core::GLO.RUTAREPORTES = reportsDir;
        reports::testing::reportSettings().init(program + "/Clinora.INI");
        reports::printmod_INIT(nullptr, &reports::testing::reportSettings());
        ASSERT_GT(reports::InstallDefaultDefinitions(reportsDir), 0);
        report::FRB.SkipPreview = true;
        report::FRB.UseSavedDevMode = false;
        report::FRB.DesktopThread = 0;
        ASSERT_EQ(TIPOSTAR.access().Open(), data::Level::Benign);
        add(TIPOSTAR, {{"CODTAR", "01"}, {"NOMBRE", "Visa"}, {"FUNCION", "0"}});
        TIPOSTAR.access().Close();
        // The salesperson's invoice format is his own, not the station's
        // (the shipped one); the customer buys on credit.
        ASSERT_NO_FATAL_FAILURE(setBillerFormat(billersOwnFormat()));
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.PERCREDITO = 1;
        PRO.RIF = "V-123";
        ASSERT_EQ(PROCLIML.file().put(), 0);
        add(SERBAREMOSC, {{"NOMBREBAREMO", "PLAN SALUD"}, {"CODPRO", "P1"}, {"PRECIO1", "100"}});
        DCT.ACTCREDITO = 1;
        DCT.ACTDESCTOGLOBAL = 1;
        DCT.MODIFFEC = 1;
        DCT.PREGUNTARTOTAL = 0;
        DCT.USACAJA = 1;
        DCT.IDCAJERO = "OTRO";  // the window names the user as the cashier
        DCT.USANE = 0;
        GLO.IDIMPUESTO = "IVA";
        GLO.COPIAS = 1;
        core::GLO.CANCOPIAS = 1;
        GLO.DIASVEN = 30;
        GLO.GAVETA = 0;
        GLO.OBSERVACION = 0;
        GLO.CHEQUEFACTURA = 0;
        GLO.CODUSER = "ANA";
        GLO.FECPRODES = rt::today() - 30;
        GLO.FECPROHAS = rt::today() + 30;
    }

    // The shipped invoice under another name and heading.
    std::string billersOwnFormat() const {
        report::Definition d;
        std::string error;
        EXPECT_TRUE(report::loadDefinition(reportsDir + "/" + reports::defaultFormatFile("factura"), d, error))
            << error;
        for (report::Band& band : d.bands)
            for (report::Object& o : band.objects)
                if (o.text == "FACTURA") o.text = "FACTURA DE HONORARIOS";
        const std::string own = reportsDir + "/Honorarios.rpt";
        EXPECT_TRUE(report::saveDefinition(own, d, error)) << error;
        return own;
    }
    static void setBillerFormat(const std::string& format) {
        VENDEDORES.buffer().clear();
        VEN.CODVEN = "V1";
        ASSERT_EQ(VENDEDORES.file().get(VEN.KEYVEN01), 0);
        VEN.NOMBREFORMATOFAC = format;
        ASSERT_EQ(VENDEDORES.file().put(), 0);
    }

    // How often "&Imprimir" told that the biller has no format.
    static long refusals(const ScriptDriver& s) {
        const auto& m = s.messages();
        return std::count_if(m.begin(), m.end(), [](const auto& shown) {
            return shown.title == "Mensaje de Error" &&
                   shown.text == "Error el facturador no tiene asignado formato de fatura.";
        });
    }

    static std::string pdfText(const std::string& pdf) {
        const std::string txt = pdf + ".txt";
        if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return {};
        std::ifstream in(txt);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Opens a file of the data folder for a look after the window closed.
    template <typename Look>
    static void within(const FileHandle& h, Look look) {
        data::RecordFile& f = h.file();
        const bool opened = !f.isOpen();
        if (opened) {
            ASSERT_EQ(f.openOrCreate(), 0);
        }
        look(f);
        if (opened) f.close();
    }

    // Two units of P1 keyed on the appointment's invoice, then out of entry: the totals.
    static ScriptDriver& twoUnitsOfP1(ScriptDriver& s) {
        return keyLineAndLeave(s.expectWindow("FacturacionconCONSULTORIOS_Form").accept("?INSERT:3"), "P1", "2")
            .expectWindow("TotalFac");
    }
    // `paid` now through the payment detail, then stored and printed to `pdf`.
    static ScriptDriver& payAndStore(ScriptDriver& s, const char* paid, const std::string& pdf) {
        return s.press(key::TAB)
            .type("?CPD:MONTOPAG", paid)
            .press(key::TAB)
            .expectWindow("DetallePagoFAC")
            .accept("?ACEPTAR")
            .expectWindow("TotalFac")
            .accept("?ACEPTAR")
            .accept("?Target2")
            .accept("?OK")
            .answerFile(pdf)
            .expectWindow("FacturacionconCONSULTORIOS_Form");
    }

    std::string reportsDir;
};

TEST_F(SaleRoad, AnAppointmentIsInvoicedPaidStoredAndPrinted) {
    const std::string pdf = root + "/factura.pdf";
    ScriptDriver s;
    s.expectWindow("FacturacionconCONSULTORIOS_Form").inspect([](const Screen& sc) {
        ASSERT_EQ(sc.control("?BROWSE:2").rows.size(), 1u);
    });
    twoUnitsOfP1(s).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.control("?Prompt:MONTODES").text, "Monto paciente:");
        EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "412.00");  // 180 exempt + 200 + 16 %
    });
    // The invoice prints once it is stored.
    payAndStore(s, "300", pdf)
        .inspect([](const Screen& sc) { EXPECT_TRUE(sc.control("?BROWSE:2").rows.empty()); })
        // "&Imprimir" prints it once more, in the biller's format again.
        .accept("?REIMPRIMIR")
        .answer(rt::BUTTON_YES)
        .accept("?Target2")
        .accept("?OK")
        .answer(rt::BUTTON_NO)  // no preview
        .answerFile(root + "/copia.pdf")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    const std::string control = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_FALSE(control.empty());

    // The header: numbered, on credit for what was not paid.
    within(CPDOCUML, [&](data::RecordFile& f) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        EXPECT_EQ(CPD.TIPTRAN.get(), "FAC");
        EXPECT_EQ(CPD.NUMREF.get(), "000041");
        EXPECT_EQ(CPD.CODIGO.get(), "C1");
        EXPECT_EQ(CPD.CEDPACIENTE.get(), "C1");
        EXPECT_EQ(CPD.NOMMED.get(), "DR1");
        EXPECT_EQ(CPD.CODCLI, 7);
        EXPECT_EQ(CPD.MONTOTOT.get(), d("412"));
        EXPECT_EQ(CPD.MONTOIMP.get(), d("32"));
        EXPECT_EQ(CPD.MONTOSAL.get(), d("112"));
        EXPECT_EQ(CPD.TIPOFACTURA.get(), "CREDITO");
        EXPECT_EQ(CPD.IDCAJERO.get(), "ANA");
    });
    // The lines: the fee-scale prices, posted as an invoice's.
    GLO.CONTROL = control;
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].code, "S1");
    EXPECT_EQ(l[0].price, d("180"));
    EXPECT_EQ(l[1].code, "P1");
    EXPECT_EQ(l[1].price, d("100"));
    for (const auto& line : l) EXPECT_EQ(line.tiptran, "FAC");
    // The stock the product line took.
    within(INVENTML, [](data::RecordFile& f) {
        INVENTML.buffer().clear();
        INV.CODPRO = "P1";
        ASSERT_EQ(f.get(INV.KEYINV01), 0);
        EXPECT_EQ(INV.EXISTENCIA.get(), d("3"));
    });
    // The cash box got what was paid; the customer owes the rest.
    within(CAJAM, [](data::RecordFile& f) {
        std::vector<std::string> box;
        f.set();
        while (f.next() == 0) box.push_back(CAM.MONTOCOBRADO.get().toString(2) + " " + CAM.TIPTRAN.get());
        EXPECT_EQ(box, (std::vector<std::string>{"300.00 FAC"}));
    });
    within(PROCLIML, [](data::RecordFile& f) {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(f.get(PRO.KEYPRO01), 0);
        EXPECT_EQ(PRO.MONTODEB.get() - PRO.MONTOCRE.get(), d("112"));
    });
    // The appointment was attended and names its invoice.
    const CITAS_Buffer& cit = readAppointment(1);
    EXPECT_EQ(cit.SITCITA, 1);
    EXPECT_EQ(cit.OBS1.get(), "Facturada: " + control);
    // The printed invoice.
    const std::string text = pdfText(pdf);
    for (const char* t :
         {"FACTURA DE HONORARIOS", "000041", "Ana Pérez", "Consulta", "Jarabe tos", "412.00", "CREDITO"}) {
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
    const std::string copy = pdfText(root + "/copia.pdf");
    for (const char* t : {"FACTURA DE HONORARIOS", "000041", "Ana Pérez", "412.00"}) {
        EXPECT_NE(copy.find(t), std::string::npos) << t << "\n" << copy;
    }
}

// "&Imprimir" with a biller without a format of his own refuses and prints
// nothing: the station's format is not his.
TEST_F(SaleRoad, ABillerWithoutAFormatRefusesTheReprint) {
    ASSERT_NO_FATAL_FAILURE(setBillerFormat(""));
    GLO.COPIAS = 0;  // the save prints no copy
    core::GLO.CANCOPIAS = 0;
    ScriptDriver s;
    twoUnitsOfP1(s)
        .press(key::TAB)
        .type("?CPD:MONTOPAG", "412")
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .accept("?REIMPRIMIR")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    const std::string control = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_FALSE(control.empty());
    EXPECT_EQ(refusals(s), 1);
    for (const auto& entry : std::filesystem::directory_iterator(root))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

// The current biller is the one the header names, or the stored invoice's:
// with none of either the reprint is refused, though another window left V1
// (who has a format) in VEN:; V2 typed over C1's V1 has none. Each refusal
// comes before any last invoice is looked for.
TEST_F(SaleRoad, TheCurrentBillerDecidesTheReprint) {
    add(VENDEDORES, {{"CODVEN", "V2"}, {"NOMBRE", "Caja Dos"}});
    VENDEDORES.buffer().clear();
    VEN.CODVEN = "V1";
    ASSERT_EQ(VENDEDORES.file().get(VEN.KEYVEN01), 0);
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
    ScriptDriver s;
    s.expectWindow("FacturacionconCONSULTORIOS_Form")
        .accept("?REIMPRIMIR")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:CODVEN"), "V1"); })
        .type("?CPD:CODVEN", "V2")
        .accept("?REIMPRIMIR")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(refusals(s), 2);
}

// While the summary of the stored invoice is up, the window behind names the
// number the invoice was stored with, not "000000"; the next document shows
// the next number.
TEST_F(SaleRoad, TheStoredInvoicesNumberStaysInViewUntilTheNextDocument) {
    DCT.MUESTRARESUMEN = 1;
    ScriptDriver s;
    twoUnitsOfP1(s)
        .press(key::TAB)
        .type("?CPD:MONTOPAG", "300")
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR")
        .accept("?Target2")
        .accept("?OK")
        .answerFile(root + "/factura.pdf")
        .expectWindow("MuestraResumen")
        .inspect([&s](const Screen&) {
            const ui::WindowState behind = s.lastState("FacturacionconCONSULTORIOS_Form");
            EXPECT_EQ(Screen(behind).value("?GLO:NUMFAC"), "000041");
        })
        .accept("?Salir")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?GLO:NUMFAC"), "000042"); })
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
}

// A station that has configured no rates taxes at the company's rate, which
// every product is primed with: the window, the totals and the stored invoice
// agree (the totals took the tax at 0 % and charged the invoice without it).
TEST_F(SaleRoad, AStationWithoutRatesTaxesAtTheCompanysRateThroughout) {
    writeSuite("RutaDatos=" + datos + "\n");
    core::GLO.IMPPOR = d("16");
    ScriptDriver s;
    twoUnitsOfP1(s).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.value("?CPD:MONTOIMPIVA"), "32.00");
        EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "412.00");
    });
    payAndStore(s, "412", root + "/factura.pdf").press(key::ESC).answer(rt::BUTTON_YES);
    const std::string control = invoiceAppointment(1);
    core::GLO.IMPPOR = d("0");
    ASSERT_TRUE(s.ok()) << s.account();
    within(CPDOCUML, [&](data::RecordFile& f) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        EXPECT_EQ(CPD.PORIMP.get(), d("16"));
        EXPECT_EQ(CPD.MONTOIMP.get(), d("32"));
        EXPECT_EQ(CPD.MONTOTOT.get(), d("412"));
    });
}

// The window's totals show the VAT at each rate the invoice carries: the
// reduced rate's after the general one, which keeps its place.
TEST_F(SaleRoad, TheTotalsShowTheVatAtEachRateTheInvoiceCarries) {
    add(INVENTML, {{"CODPRO", "P8"}, {"DESCRIP1", "Gasas"}, {"CODIGO", "D1"}, {"IMPPOR", "8"}, {"EXISTENCIA", "50"}});
    add(SERBAREMOSC, {{"NOMBREBAREMO", "PLAN SALUD"}, {"CODPRO", "P8"}, {"PRECIO1", "10"}});
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
    DCT.ACTDEPOSITO = 0;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> lines;  // product, quantity
        const char *general, *reduced, *total;                   // reduced "" when not shown
    };
    const Case cases[] = {
        {"at the general rate", {{"P1", "2"}}, "32.00", "", "232.00"},
        {"at the reduced rate", {{"P8", "5"}}, "0.00", "4.00", "54.00"},
        {"at both", {{"P1", "2"}, {"P8", "5"}}, "32.00", "4.00", "286.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDriver s;
        s.expectWindow("FacturacionconCONSULTORIOS_Form").type("?GLO:CODIGO", "C1").press(key::TAB).focus("?BROWSE:2");
        for (const auto& [product, quantity] : c.lines)
            s.expectWindow("MovimientoINFO_Frm")
                .type("?DET:CODPRO", product)
                .press(key::TAB)
                .type("?DET:CANTIDAD", quantity)
                .press(key::TAB);
        s.expectWindow("MovimientoINFO_Frm")
            .press(key::ESC)
            .expectWindow("TotalFac")
            .press(key::ESC)
            .expectWindow("FacturacionconCONSULTORIOS_Form")
            .inspect([&](const Screen& sc) {
                EXPECT_EQ(sc.value("?CPD:MONTOIMP"), c.general);
                EXPECT_EQ(sc.shown("?CPD:MONTOIMPR"), *c.reduced != 0);
                EXPECT_EQ(sc.shown("?Prompt:MONTOIMPR"), *c.reduced != 0);
                if (*c.reduced) {
                    EXPECT_EQ(sc.value("?CPD:MONTOIMPR"), c.reduced);
                    EXPECT_EQ(sc.control("?Prompt:MONTOIMPR").text, "IVA 8.00 %:");
                }
                EXPECT_FALSE(sc.shown("?CPD:MONTOIMPL"));
                EXPECT_EQ(sc.value("?LOC:TOTFAC"), c.total);
            })
            .accept("?CANCELAR")
            .answer(rt::BUTTON_YES);
        FacturacionconCONSULTORIOS_Form();
        ASSERT_TRUE(s.ok()) << s.account();
    }
}

TEST_F(SaleRoad, AQuoteBroughtIntoAHeldInvoiceIsConsumedWithTheHold) {
    DCT.ACTESPERA = 1;
    within(PARAMEML, [](data::RecordFile& f) {
        PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(f.get(PAR.KEYPAR01), 0);
        PAR.NROFACESP = 41;
        ASSERT_EQ(f.put(), 0);
    });
    // Quote 000007: three units of P1, two of them for this patient now.
    storeQuote("100");
    ScriptDriver s;
    s.expectWindow("FacturacionconCONSULTORIOS_Form")
        .press(key::F3)
        .expectWindow("SeleccPresupuesto")
        .choose("?BROWSE:1", 1)
        .accept("?SELECT:2")
        .answer(rt::BUTTON_YES)  // copy it
        .answer(rt::BUTTON_NO)   // at its prices
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .accept("?BUTTON16")
        .answer(rt::BUTTON_YES)  // hold it
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) { EXPECT_TRUE(sc.control("?BROWSE:2").rows.empty()); })
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    GLO.MOVIMIENTO = 1;
    GLO.TIPSALIDA = 0;
    FacturacionconCONSULTORIOS_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    within(CPDOCUML, [](data::RecordFile& f) {
        std::vector<std::string> held;
        f.set();
        while (f.next() == 0)
            if (std::string(rt::clip(CPD.TIPTRAN.get())) == "FACxESP") held.push_back(CPD.NUMREF.get());
        EXPECT_EQ(held, std::vector<std::string>{"000042"});
        // The quote went whole into the held invoice: header and line are gone.
        CPDOCUML.buffer().clear();
        CPD.CONTROL = "Q1";
        EXPECT_NE(f.get(CPD.KEYCPD01), 0);
    });
    GLO.CONTROL = "Q1";
    EXPECT_TRUE(lines().empty());
}

TEST_F(SaleRoad, OnAFiscalStationTheStoredInvoiceLeavesAsAFiscalDocument) {
    GLO.IMPFISCAL = 1;
    ASSERT_EQ(CONFIGFISCAL.access().Open(), data::Level::Benign);
    CONFIGFISCAL.buffer().clear();
    CFI.CODIGO = "1";
    CFI.MODELOIMPFISCAL = 2;
    CFI.SERIALIMP = "ZPA0012345";
    ASSERT_EQ(CONFIGFISCAL.file().add(), 0);
    CONFIGFISCAL.access().Close();
    std::vector<std::string> sent;
    const fiscalprint::BridgeCallsStandIn bridge({[&](std::string_view request) {
                                                      sent.emplace_back(request);
                                                      return std::string("1|4712|ZPA0012345|");
                                                  },
                                                  [](std::string_view) { return std::string("1|4711|ZPA0012345|"); },
                                                  {}});
    ScriptDriver s;
    s.expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DCT:ULTIMOCONTROLFISCAL"), "00004711"); })
        .press(key::ESC)  // the appointment's consultation alone: the totals
        .expectWindow("TotalFac")
        .press(key::TAB)
        .press(key::TAB)  // paid as proposed
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR")
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?DCT:ULTIMOCONTROLFISCAL"), "00004712"); })
        .press(key::ESC)
        .answer(rt::BUTTON_YES);
    const std::string control = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Consulta"), std::string::npos) << sent[0];
    within(CPDOCUML, [&](data::RecordFile& f) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        EXPECT_EQ(CPD.COM_FISCAL, 4712);
        EXPECT_EQ(CPD.MONTOTOT.get(), d("180"));
    });
    EXPECT_EQ(readAppointment(1).SITCITA, 1);
}

// The appointment's consultation alone (180.00) totalled and paid, with
// nothing printed: how the payment is taken and what the saver keeps.
class PaymentRoad : public SaleRoad {
protected:
    void SetUp() override {
        SaleRoad::SetUp();
        GLO.COPIAS = 0;
        core::GLO.CANCOPIAS = 0;
        ASSERT_EQ(TIPOSTAR.access().Open(), data::Level::Benign);
    }
    void TearDown() override {
        TIPOSTAR.access().Close();
        SaleRoad::TearDown();
    }
    // Customer C1's fields before the window opens.
    void customer(std::initializer_list<std::pair<const char*, std::string>> values) {
        within(PROCLIML, [&](data::RecordFile& f) {
            PROCLIML.buffer().clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = "C1";
            ASSERT_EQ(f.get(PRO.KEYPRO01), 0);
            for (const auto& [field, value] : values) PROCLIML.buffer().setText(field, value);
            ASSERT_EQ(f.put(), 0);
        });
    }
    static ScriptDriver& totalled(ScriptDriver& s) {
        return s.expectWindow("FacturacionconCONSULTORIOS_Form").press(key::ESC).expectWindow("TotalFac");
    }
    static ScriptDriver& leave(ScriptDriver& s) {
        return s.expectWindow("FacturacionconCONSULTORIOS_Form").press(key::ESC).answer(rt::BUTTON_YES);
    }
    // The stored invoice's header, false when none was stored.
    static bool invoice(const std::string& control) {
        bool found = false;
        within(CPDOCUML, [&](data::RecordFile& f) {
            CPDOCUML.buffer().clear();
            CPD.CONTROL = control;
            found = !control.empty() && f.get(CPD.KEYCPD01) == 0;
        });
        return found;
    }
    static std::vector<std::string> cashBox() {
        std::vector<std::string> box;
        within(CAJAM, [&](data::RecordFile& f) {
            f.set();
            while (f.next() == 0) box.push_back(CAM.MONTOCOBRADO.get().toString(2) + " " + CAM.TIPTRAN.get());
        });
        return box;
    }
    static std::vector<std::string> texts(const ScriptDriver& s) {
        std::vector<std::string> out;
        for (const auto& m : s.messages()) out.push_back(m.text);
        return out;
    }
};

// "Aceptar" before the amount paid was left opens the payment detail: the
// invoice is stored as it is paid there (by card here), never as cash nobody chose.
TEST_F(PaymentRoad, AceptarFirstAsksHowTheAmountIsPaid) {
    ScriptDriver s;
    totalled(s)
        .accept("?ACEPTAR")
        .expectWindow("DetallePagoFAC")
        .type("?CPD:MONTOEFE", "0")
        .press(key::TAB)
        .type("?CPD:MONTOCHE", "0")
        .press(key::TAB)
        .press(key::TAB)  // the card takes the rest
        .type("?CPD:NUMTAR", "4111")
        .type("?CPD:CODTAR", "01")
        .press(key::TAB)
        .accept("?ACEPTAR");
    leave(s);
    const std::string control = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(invoice(control));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("180"));
    EXPECT_EQ(CPD.MONTOEFE.get(), d("0"));
    EXPECT_EQ(CPD.MONTOTAR.get(), d("180"));
    EXPECT_EQ(std::string(rt::clip(CPD.NUMTAR.get())), "4111");
    EXPECT_EQ(CPD.TIPOFACTURA.get(), "CONTADO");
}

// A credit invoice falls due after the customer's credit days, though the
// issue date was never visited.
TEST_F(PaymentRoad, ACreditInvoiceFallsDueAfterTheCustomersDays) {
    customer({{"DIASCRE", "30"}});
    GLO.DIASVEN = 10;
    ScriptDriver s;
    totalled(s)
        .press(key::TAB)
        .type("?CPD:MONTOPAG", "100")
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR");
    leave(s);
    const std::string control = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(invoice(control));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("80"));
    EXPECT_EQ(CPD.DIASVEN, 30);
    EXPECT_EQ(CPD.FECVENC, CPD.FECEMIS + 30);
    EXPECT_EQ(CPD.FECVENCS.get(), rt::formatDate(CPD.FECEMIS + 30, "@d12"));
}

// The credit limit holds on the balance stored when the invoice is saved:
// another station's credit sale since the customer was chosen refuses it.
TEST_F(PaymentRoad, ACreditSaleElsewhereMeanwhileKeepsTheLimit) {
    customer({{"LIMITECRE", "1500"}, {"MONTODEB", "1400"}, {"MONTOCRE", "0"}});
    ScriptDriver s;
    totalled(s)
        .press(key::TAB)
        .type("?CPD:MONTOPAG", "100")  // 80.00 on credit: 1480.00 of 1500.00 when the window looks
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .inspect([](const Screen&) {
            // Another station sells 50.00 on credit to the customer.
            PROCLIML.buffer().clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = "C1";
            ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
            PRO.MONTODEB = rt::Value(d("1450"));
            ASSERT_EQ(PROCLIML.file().put(), 0);
        })
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .expectWindow("FacturacionconCONSULTORIOS_Form")
        .accept("?CANCELAR")
        .answer(rt::BUTTON_YES);
    const std::string control = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(control.empty());
    EXPECT_EQ(texts(s).at(0), std::string("El cliente C1 excede su límite de crédito: saldo 1,450.00 más esta "
                                          "venta a crédito 80.00 supera el límite de 1,500.00.|La factura no "
                                          "se guardó."));
    within(CPDOCUML, [](data::RecordFile& f) {
        f.set();
        while (f.next() == 0) EXPECT_NE(std::string(rt::clip(CPD.TIPTRAN.get())), "FAC");
    });
    EXPECT_TRUE(cashBox().empty());
    within(PROCLIML, [](data::RecordFile& f) {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        ASSERT_EQ(f.get(PRO.KEYPRO01), 0);
        EXPECT_EQ(PRO.MONTODEB.get(), d("1450"));
        EXPECT_EQ(PRO.MONTOCRE.get(), d("0"));
    });
    EXPECT_EQ(readAppointment(1).SITCITA, 2);
}

// A negative part of the payment is refused where it is typed: it neither
// raises the cheque nor reaches the cash box.
TEST_F(PaymentRoad, ANegativePaymentPartIsRefused) {
    ScriptDriver s;
    totalled(s)
        .press(key::TAB)
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .type("?CPD:MONTOEFE", "-50")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
            EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "180.00");  // proposed again
            EXPECT_EQ(sc.value("?CPD:MONTOCHE"), "0.00");
        })
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR");
    leave(s);
    const std::string control = invoiceAppointment(1);
    ASSERT_TRUE(s.ok()) << s.account();
    const std::vector<std::string> boxes = texts(s);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "El monto indicado no puede ser negativo."), 1);
    ASSERT_TRUE(invoice(control));
    EXPECT_EQ(CPD.MONTOEFE.get(), d("180"));
    EXPECT_EQ(CPD.MONTOCHE.get(), d("0"));
    EXPECT_EQ(cashBox(), std::vector<std::string>{"180.00 FAC"});
}

}  // namespace
}  // namespace clinora::sales::medical::testing
