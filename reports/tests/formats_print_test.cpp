// The business document formats end to end: a stored document copied into
// the work file, printed with the shipped definition into a PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/report/definition.hpp"
#include "platform/report/nls.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/tests/formats_fixture.hpp"

namespace clinora::reports {
namespace {

using core::GLO;
using ui::testing::ScriptDriver;

class FormatPrint : public testing::FormatStation {
protected:
    void SetUp() override {
        FormatStation::SetUp();
        GLO.BANDERA = 1;
        GLO.TIPO = "CONTADO";
        report::FRB.SkipPreview = true;  // the output choice without the preview
        // 2 x 10.00 at 12 %, 1 x 80.00 at 12 %, a service of 20.00 at 0 %.
        addDocument("0000000001", "FAC", "00000123", {{"P001", 2, 10, 12}, {"P002", 1, 80, 12}, {"P003", 1, 20, 0}});
    }
    // What a command writes, or nothing when it fails.
    std::string run(const std::string& command) {
        const std::string out = root + "/command.txt";
        return std::system((command + " > '" + out + "' 2>&1").c_str()) == 0 ? read(out) : std::string();
    }
    // The document formats first ask whether the pages go to the word processor: No.
    static ScriptDriver& toPdf(ScriptDriver& d, const std::string& file, bool wordQuestion = false) {
        d.accept("?Target2").accept("?OK");
        if (wordQuestion) d.answer(rt::BUTTON_NO);
        return d.answerFile(file);
    }
};

TEST_F(FormatPrint, InvoicePrintsInTheShippedFormat) {
    const std::string pdf = root + "/factura.pdf";
    EXPECT_EQ(documentFormat("factura"), reportsDir + "\\Factura.rpt");  // the station names none
    ScriptDriver d;
    // The choice opens on the printer checked: what "Aceptar" alone takes.
    d.inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.value("?Targets"), "1"); });
    toPdf(d, pdf);
    ASSERT_TRUE(PrintFromWorkFile("0000000001", "Formatos_Factura", documentFormat("factura")));
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(workRecords(), 0);  // the work file is emptied after the print
    const std::string text = pdfText(pdf);
    for (const char* t : {"Clínica Las Acacias", "FACTURA", "00000123", "Ana Muñoz", "V-123", "Gasas estériles",
                          "Termómetro digital", "Consulta general", "CONTADO", "120.00", "132.00",
                          "Ciento Treinta y Dos con 00/100", "RIF: J-30123456-7", "Página 1 de 1"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    EXPECT_EQ(GLO.NOMSER.str(), "Clínica Las Acacias");
    // Its information names the document and the program with its version, not the procedure.
    const std::string info = root + "/factura.info";
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>&1").c_str()), 0);
    std::ifstream in(info);
    std::map<std::string, std::string> fields;
    for (std::string line; std::getline(in, line);)
        if (const auto colon = line.find(':'); colon != std::string::npos)
            fields[line.substr(0, colon)] = line.substr(line.find_first_not_of(' ', colon + 1));
    EXPECT_EQ(fields["Producer"].rfind("Clinora ", 0), 0u) << fields["Producer"];
    EXPECT_GT(fields["Producer"].size(), 8u);  // and its version
    EXPECT_EQ(fields["Creator"], "Clinora");
    EXPECT_EQ(fields["Title"], fields["Subject"]);
    for (const char* k : {"Title", "Subject", "Producer"})
        EXPECT_EQ(fields[k].find("Formatos_"), std::string::npos) << k << ": " << fields[k];
}

// The shipped invoice's letterhead carries the company-name object: on a
// station whose invoice layout is the stock one it prints in Arial, 6 points,
// bold, above the 13-point name, which stays; the delivery note has no such
// object and keeps its one name as designed.
TEST_F(FormatPrint, StockInvoiceCompanyNamePrintsInArialAboveTheLetterhead) {
    const std::string stock = reportsDir + "\\Factura.rpt";
    const struct {
        const char* name;
        std::string setting;  // the station's invoice layout
        const char* kind;
        bool arial;
        std::vector<bool> small;  // each printed company name, top down: in the small line?
    } cases[] = {
        {"stock", stock, "factura", true, {true, false}},
        // As the station's settings window names a file it picked.
        {"stock-elegido", reportsDir + "/Factura.rpt", "factura", true, {true, false}},
        {"sin-formato", "", "factura", false, {true, false}},
        {"nota-entrega", stock, "nefac", false, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::DCT.FACTURA = c.setting;
        const std::string pdf = root + "/" + c.name + ".pdf";
        ScriptDriver d;
        toPdf(d, pdf);
        ASSERT_TRUE(PrintFromWorkFile("0000000001", "Formatos_Factura", documentFormat(c.kind)));
        ASSERT_TRUE(d.ok()) << d.account();
        const std::string fonts = run("pdffonts '" + pdf + "'");
        EXPECT_EQ(fonts.find("LiberationSans-Bold") != std::string::npos, c.arial) << fonts;
        // The heights pdftotext gives the word "Acacias" of each name, in points.
        const std::string boxes = run("pdftotext -bbox '" + pdf + "' -");
        std::vector<bool> small;
        std::vector<std::pair<double, double>> rows;  // top and bottom of each name
        for (std::size_t at = 0; (at = boxes.find(">Acacias</word>", at)) != std::string::npos; ++at) {
            const std::size_t open = boxes.rfind("<word", at);
            double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
            ASSERT_EQ(std::sscanf(boxes.c_str() + open, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                                  &xMin, &yMin, &xMax, &yMax),
                      4)
                << boxes.substr(open, 120);
            const double points = yMax - yMin;
            EXPECT_TRUE(points < 10 || points > 13) << points;
            small.push_back(points < 10);
            rows.push_back({yMin, yMax});
        }
        EXPECT_EQ(small, c.small) << boxes;
        // The small line ends above the 13-point name: neither covers the other.
        for (std::size_t k = 1; k < rows.size(); ++k)
            EXPECT_LE(rows[k - 1].second, rows[k].first) << "name " << k << " overlaps the one above\n" << boxes;
    }
    core::DCT.FACTURA = "";
}

// A company without a telephone or a fiscal number: the letterhead leaves
// those lines out instead of printing their bare labels.
TEST_F(FormatPrint, ALetterheadWithoutTelephoneOrFiscalNumberPrintsNoBareLabel) {
    data::RecordFile& f = core::PARAMEML.file();
    ASSERT_EQ(f.openOrCreate(), 0);
    core::PAR.CONTROL = 1;
    ASSERT_EQ(f.get(core::PAR.KEYPAR01), 0);
    core::PAR.NUMTEL = "";
    core::PAR.NUMFISCAL = "";
    ASSERT_EQ(f.put(), 0);
    f.close();
    const std::string pdf = root + "/sin-telefono.pdf";
    ScriptDriver d;
    toPdf(d, pdf);
    ASSERT_TRUE(PrintFromWorkFile("0000000001", "Formatos_Factura", documentFormat("factura")));
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Av. Bolívar 12"), std::string::npos) << text;
    EXPECT_EQ(text.find("Telf."), std::string::npos) << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string_view t = rt::trim(line);
        EXPECT_TRUE(t != ":" && t != "RIF:") << text;
    }
}

TEST_F(FormatPrint, PreviewQuestionOnlyWhenTheCallerAsks) {
    GLO.BANDERA = 0;
    // Cancel: nothing printed, no file asked for.
    {
        ScriptDriver d;
        d.accept("?Target2").accept("?OK").answer(rt::BUTTON_CANCEL);
        ASSERT_TRUE(PrintFromWorkFile("0000000001", "Formatos_Factura", documentFormat("factura")));
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, "Do You want to preview this report from screen?");
        EXPECT_EQ(d.messages()[0].title, "Print preview");
        EXPECT_TRUE(d.fileRequests().empty());
        EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
    }
    // No: printed without the preview.
    const std::string pdf = root + "/sin-vista.pdf";
    ScriptDriver d;
    d.accept("?Target2").accept("?OK").answer(rt::BUTTON_NO).answerFile(pdf);
    ASSERT_TRUE(PrintFromWorkFile("0000000001", "Formatos_Factura", documentFormat("factura")));
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_NE(pdfText(pdf).find("00000123"), std::string::npos);
    // A header that is not stored, or a type nothing prints, prints nothing and says what is missing.
    const struct {
        const char *control, *type, *told;
    } refused[] = {
        {"0000009999", "Formatos_Factura", "No se encontró el documento 0000009999 para imprimirlo ("},
        {"0000000001", "Formatos_Ninguno", "No hay procedimiento de impresión para \"Formatos_Ninguno\"."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.control);
        ScriptDriver told;
        told.answer(rt::BUTTON_OK);
        EXPECT_FALSE(PrintFromWorkFile(r.control, r.type, documentFormat("factura")));
        ASSERT_TRUE(told.ok()) << told.account();
        ASSERT_EQ(told.messages().size(), 1u);
        EXPECT_EQ(told.messages()[0].text.rfind(r.told, 0), 0u) << told.messages()[0].text;
    }
}

// The shipped language file beside the program asks in Spanish; the
// answers work as they do in English.
TEST_F(FormatPrint, PreviewQuestionInSpanishWithTheShippedLanguageFile) {
    const std::string shipped =
        (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / report::kLanguageFileName)
            .string();
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
    report::setLanguageFile(shipped);
    GLO.BANDERA = 0;
    const std::string pdf = root + "/con-idioma.pdf";
    ScriptDriver d;
    d.accept("?Target2").accept("?OK").answer(rt::BUTTON_NO).answerFile(pdf);
    ASSERT_TRUE(PrintFromWorkFile("0000000001", "Formatos_Factura", documentFormat("factura")));
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "¿Desea ver el reporte en la pantalla antes de imprimirlo?");
    EXPECT_EQ(d.messages()[0].title, "Vista previa");
    EXPECT_EQ(d.messages()[0].buttons, rt::BUTTON_YES | rt::BUTTON_NO | rt::BUTTON_CANCEL);
    EXPECT_NE(pdfText(pdf).find("00000123"), std::string::npos);
    // A file of the clinic's own without the caption: the caption stays English.
    const std::string own = root + "/" + report::kLanguageFileName;
    std::ofstream(own) << "[ReportManager]\nPreviewMessage=¿Vista previa del reporte?\n";
    report::setLanguageFile(own);
    ScriptDriver again;
    again.accept("?Target2").accept("?OK").answer(rt::BUTTON_CANCEL);
    ASSERT_TRUE(PrintFromWorkFile("0000000001", "Formatos_Factura", documentFormat("factura")));
    ASSERT_TRUE(again.ok()) << again.account();
    ASSERT_EQ(again.messages().size(), 1u);
    EXPECT_EQ(again.messages()[0].text, "¿Vista previa del reporte?");
    EXPECT_EQ(again.messages()[0].title, "Print preview");
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);
}

TEST_F(FormatPrint, EveryShippedDocumentPrints) {
    addDocument("0000000002", "N/E", "NE-0042", {{"P001", 3, 10, 12}});
    addDocument("0000000003", "PRE", "PRE-0007", {{"P002", 2, 80, 12}});
    addDocument("0000000004", "PAGxFAC", "REC-0099", {}, 0, 80001);
    changeDocument("0000000004", [](auto& CPD) {
        CPD.MONTOTOT = rt::Value(rt::Decimal(250));
        CPD.DESCRIP1 = "Abono a cuenta";
        CPD.NUMDOC = "000099";  // the receipt's own number
    });
    changeDocument("0000000001", [](auto& CPD) {
        CPD.MONTOCHE = rt::Value(rt::Decimal(132));
        CPD.NUMCHE = "55501";
    });
    // A return's credit note numbered by the return, and an advance numbered on its own.
    addDocument("0000000005", "N/CxFAC", "FAC-0005", {}, 0, 80001);
    changeDocument("0000000005", [](auto& CPD) {
        CPD.MONTOSUB = rt::Value(rt::Decimal(116));
        CPD.MONTOTOT = rt::Value(rt::Decimal(116));
        CPD.DESCRIP1 = "Devolución factura Nro. FAC-0005";
        CPD.NUMDOC = "000002";
    });
    addDocument("0000000006", "N/CxP/A", "000031", {}, 0, 80001);
    changeDocument("0000000006", [](auto& CPD) {
        CPD.MONTOSUB = rt::Value(rt::Decimal(132));
        CPD.MONTOTOT = rt::Value(rt::Decimal(132));
        CPD.DESCRIP2 = "N/C pago anticipado";
        CPD.NUMDOC = "";
    });
    struct Case {
        const char* name;
        const char* control;
        const char* type;
        std::string file;
        std::vector<const char*> texts;
    } cases[] = {
        {"nota",
         "0000000002",
         "Formatos_Especiales",
         documentFormat("notaentrega"),
         {"NOTA DE ENTREGA", "NE-0042", "Gasas estériles", "Treinta y Tres con 60/100"}},
        {"presupuesto",
         "0000000003",
         "Formatos_Especiales",
         documentFormat("presupuesto"),
         {"PRESUPUESTO", "PRE-0007", "Termómetro digital", "179.20"}},
        {"recibo",
         "0000000004",
         "Formatos_Documentos",
         documentFormat("recibodecaja"),
         {"RECIBO DE CAJA", "000099", "Ana Muñoz", "Doscientos Cincuenta con 00/100", "Abono a cuenta", "Efectivo",
          "Recibido por"}},
        {"notacredito",
         "0000000005",
         "Formatos_Documentos",
         documentFormat("nc"),
         {"NOTA DE CRÉDITO", "000002", "Ana Muñoz", "Devolución factura Nro. FAC-0005", "116.00",
          "Ciento Dieciseis con 00/100"}},
        {"recibonota",
         "0000000006",
         "Formatos_Documentos",
         documentFormat("recibonc"),
         {"RECIBO DE NOTA DE CRÉDITO", "000031", "N/C pago anticipado", "Ciento Treinta y Dos con 00/100"}},
        {"cheque",
         "0000000001",
         "Formatos_ChequeFactura",
         reportsDir + "\\" + kDefaultChequeFormat,
         {"Páguese a la orden de", "Clínica Las Acacias", "Ciento Treinta y Dos con 00/100", "55501"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = root + "/" + c.name + ".pdf";
        ScriptDriver d;
        const std::string type = c.type;
        toPdf(d, pdf, type == "Formatos_Especiales" || type == "Formatos_Documentos");
        GLO.CONTROL = c.control;  // the receipt and the cheque select their header by it
        if (std::string(c.type) == "Formatos_Especiales") {
            ASSERT_TRUE(PrintFromWorkFile(c.control, c.type, c.file));
        } else {
            report::FRB.ReportSearchPath = "";
            report::FRB.ReportFileName = c.file;
            ASSERT_TRUE(CallReportType(c.type));
        }
        ASSERT_TRUE(d.ok()) << d.account();
        const std::string text = pdfText(pdf);
        for (const char* t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
        // One document only: the definition's filter keeps the others out.
        if (std::string(c.type) == "Formatos_Documentos") {
            EXPECT_EQ(text.find("00000123"), std::string::npos);
        }
    }
}

// The transfer's own voucher: where the goods leave and arrive, who
// authorised them and the quantities, none of a sale's prices, taxes,
// condition or party.
TEST_F(FormatPrint, ATransferPrintsItsWarehousesAndQuantitiesOnly) {
    addDocument("0000000007", "TRA", "000012", {{"P001", 4, 0, 16}});
    changeDocument("0000000007", [](auto& CPD) {
        CPD.CODIGO = "..........";
        CPD.CODALENT = "01";
        CPD.CODALREC = "02";
        CPD.NOMBRE = "Luisa Díaz";
        CPD.DESCRIP1 = "Reposición de consultorio";
    });
    const std::string pdf = root + "/traslado.pdf";
    ScriptDriver d;
    toPdf(d, pdf, true);
    ASSERT_TRUE(PrintFromWorkFile("0000000007", "Formatos_Especiales", documentFormat("trasladosentredepositos")));
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = pdfText(pdf);
    for (const char* t : {"TRASLADO ENTRE DEPÓSITOS", "000012", "Desde almacén:", "Hasta almacén:", "Luisa Díaz",
                          "Reposición de consultorio", "Gasas estériles", "4.00", "Entregado por", "Recibido por"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    for (const char* t : {"Precio", "IVA", "Condición", "CREDITO", "CONTADO", ".........."})
        EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
}

// What a stock movement or a purchase prints once stored ships with the
// folder; a format the station names but the folder lacks, or none at all,
// is told by its name and type.
TEST_F(FormatPrint, TheVouchersOfStockAndPurchaseSavesShipAndAMissingOneIsNamed) {
    addDocument("0000000005", "CAR", "000041", {{"P001", 4, 10, 0}});
    addDocument("0000000006", "COM", "C-0009", {{"P002", 1, 80, 12}}, 0, 80000, 0);
    const struct {
        const char* key;
        const char* control;
        std::vector<const char*> texts;
    } cases[] = {
        {"cargosalinventario", "0000000005", {"CARGO AL INVENTARIO", "000041", "Gasas estériles", "40.00"}},
        {"descargosdelinventario", "0000000005", {"DESCARGO DEL INVENTARIO"}},
        {"ajustesinventario", "0000000005", {"AJUSTE DE INVENTARIO"}},
        {"trasladosentredepositos", "0000000005", {"TRASLADO ENTRE DEPÓSITOS"}},
        {"compra", "0000000006", {"COMPRA", "Proveedor:", "C-0009", "Termómetro digital", "89.60"}},
        {"notaentregacompra", "0000000006", {"NOTA DE ENTREGA DE COMPRA"}},
        {"ordendecompra", "0000000006", {"ORDEN DE COMPRA"}},
        {"devolucioncompra", "0000000006", {"DEVOLUCIÓN DE COMPRA"}},
        {"devolucionnecompras", "0000000006", {"DEVOLUCIÓN DE NOTA DE ENTREGA DE COMPRA"}},
        {"solicitud", "0000000006", {"SOLICITUD DE PRECIOS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string pdf = root + "/" + c.key + ".pdf";
        ScriptDriver d;
        toPdf(d, pdf, true);
        ASSERT_TRUE(PrintFromWorkFile(c.control, "Formatos_Especiales", documentFormat(c.key)));
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Exportar páginas a Word");
        const std::string text = pdfText(pdf);
        for (const char* t : c.texts) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
    // A file the folder lacks, and no file at all.
    for (const std::string& file : {reportsDir + "\\Cargo-Viejo.rpt", std::string()}) {
        ScriptDriver d;
        d.accept("?Target2").accept("?OK").answer(rt::BUTTON_OK);
        ASSERT_TRUE(PrintFromWorkFile("0000000005", "Formatos_Especiales", file));
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), 1u);
        const std::string text = d.messages()[0].text;
        EXPECT_NE(text.find(file.empty() ? "No hay formato asignado para" : "Cargo-Viejo.rpt"), std::string::npos)
            << text;
        EXPECT_NE(text.find("Formatos Inventario"), std::string::npos) << text;
    }
}

// Each printed business document lists the base and the tax of every VAT
// rate its header carries: the general, the reduced and the luxury rate.
// The page's text with every run of blanks made one, so a label and its
// amount read as one phrase wherever the columns fall.
std::string words(const std::string& text) {
    std::istringstream in(text);
    std::string out, w;
    while (in >> w) out += (out.empty() ? "" : " ") + w;
    return out;
}

struct Rates {
    const char *general, *reduced, *luxury;  // base of each, "" none
};

class FormatVat : public testing::FormatStation {
protected:
    void SetUp() override {
        FormatStation::SetUp();
        GLO.BANDERA = 1;
        GLO.TIPO = "CONTADO";
        report::FRB.SkipPreview = true;
    }

    // A document of `type` whose lines are one product per rate with a base;
    // its header as the totals windows store it: the three rates always,
    // each rate's base and tax.
    void addRated(const std::string& control, const std::string& type, const Rates& r, int tipreg) {
        std::vector<testing::DocLine> lines;
        const char* bases[] = {r.general, r.reduced, r.luxury};
        const double rates[] = {16, 8, 31};
        for (int i = 0; i < 3; ++i)
            if (*bases[i]) lines.push_back({"P001", 1, std::stod(bases[i]), rates[i]});
        addDocument(control, type, "DOC-" + control.substr(8), lines, 0, 80000, tipreg);
        changeDocument(control, [&](auto& CPD) {
            const auto money = [](double v) { return rt::Value(rt::Decimal::fromDouble(v, 2)); };
            const auto base = [&](int i) { return *bases[i] ? std::stod(bases[i]) : 0.0; };
            CPD.PORIMP = money(16), CPD.PORIMPR = money(8), CPD.PORIMPL = money(31);
            CPD.BASEIMPONIBLEIVA = money(base(0)), CPD.MONTOIMP = money(base(0) * 0.16);
            CPD.BASEIMPONIBLER = money(base(1)), CPD.MONTOIMPR = money(base(1) * 0.08);
            CPD.BASEIMPONIBLEL = money(base(2)), CPD.MONTOIMPL = money(base(2) * 0.31);
            CPD.MONTOTOT = money(base(0) * 1.16 + base(1) * 1.08 + base(2) * 1.31);
        });
    }
};

TEST_F(FormatVat, EveryPrintedDocumentListsTheBaseAndTaxOfEachRateItCarries) {
    const struct {
        const char* name;
        Rates bases;
        std::vector<const char*> shown;   // phrases of the printed totals
        std::vector<const char*> absent;  // rates it does not carry
        const char* total;
    } rates[] = {
        {"general",
         {"20", "", ""},
         {"Base imponible 16.00 %: 20.00", "IVA 16.00 %: 3.20"},
         {"IVA 8.00 %", "IVA 31.00 %"},
         "23.20"},
        {"reducida",
         {"", "10", ""},
         {"Base imponible 8.00 %: 10.00", "IVA 8.00 %: 0.80"},
         {"IVA 16.00 %", "IVA 31.00 %", "IVA 0.00 %"},
         "10.80"},
        {"suntuaria",
         {"", "", "50"},
         {"Base imponible 31.00 %: 50.00", "IVA 31.00 %: 15.50"},
         {"IVA 16.00 %", "IVA 8.00 %"},
         "65.50"},
        {"mixta",
         {"20", "5", "50"},
         {"Base imponible 16.00 %: 20.00", "IVA 16.00 %: 3.20", "Base imponible 8.00 %: 5.00", "IVA 8.00 %: 0.40",
          "Base imponible 31.00 %: 50.00", "IVA 31.00 %: 15.50"},
         {},
         "94.10"},
    };
    // A sale closes on what is to be paid; a return hands money back or
    // leaves a note, and closes on its total.
    const std::string pay = "Total a pagar:", general = "Total General:";
    const struct {
        const char* key;
        const char* type;  // the stored kind
        const char* procedure;
        int tipreg;
        const std::string& closing;
    } formats[] = {
        {"factura", "FAC", "Formatos_Factura", 1, pay},
        {"facturaespera", "FACxESP", "Formatos_Factura", 1, pay},
        {"nefac", "FAC", "Formatos_Factura", 1, pay},
        {"notaentrega", "N/E", "Formatos_Especiales", 1, pay},
        {"presupuesto", "PRE", "Formatos_Especiales", 1, pay},
        {"devolucionfactura", "DEVxFAC", "Formatos_Especiales", 1, general},
        {"devolucioncompra", "DEVxFAC", "Formatos_Especiales", 0, general},
        {"compra", "FAC", "Formatos_Especiales", 0, pay},
    };
    int n = 0;
    for (const auto& f : formats)
        for (const auto& r : rates) {
            SCOPED_TRACE(std::string(f.key) + " " + r.name);
            const std::string control = "00000001" + std::to_string(10 + n++);
            addRated(control, f.type, r.bases, f.tipreg);
            const std::string pdf = root + "/" + f.key + "-" + r.name + ".pdf";
            ScriptDriver d;
            d.accept("?Target2").accept("?OK");
            if (std::string(f.procedure) == "Formatos_Especiales") d.answer(rt::BUTTON_NO);
            d.answerFile(pdf);
            ASSERT_TRUE(PrintFromWorkFile(control, f.procedure, documentFormat(f.key)));
            ASSERT_TRUE(d.ok()) << d.account();
            const std::string text = words(pdfText(pdf));
            for (const char* t : r.shown) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
            for (const char* t : r.absent) EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
            EXPECT_NE(text.find(f.closing + " " + r.total), std::string::npos) << text;
            EXPECT_EQ(text.find(&f.closing == &pay ? general : pay), std::string::npos) << text;
        }
}

// A document without a taxed line still says its base and tax are nothing,
// under the general rate.
TEST_F(FormatVat, AnExemptDocumentPrintsTheGeneralRateAtZero) {
    addDocument("0000000201", "FAC", "DOC-0201", {{"P003", 1, 20, 0}});
    changeDocument("0000000201", [](auto& CPD) {
        CPD.PORIMP = rt::Value(rt::Decimal(16));
        CPD.MONTOIMP = rt::Value(rt::Decimal(0));
        CPD.TOTALEXENTAS = rt::Value(rt::Decimal(20));
    });
    const std::string pdf = root + "/exenta.pdf";
    ScriptDriver d;
    d.accept("?Target2").accept("?OK").answerFile(pdf);
    ASSERT_TRUE(PrintFromWorkFile("0000000201", "Formatos_Factura", documentFormat("factura")));
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = words(pdfText(pdf));
    for (const char* t : {"Exento: 20.00", "Base imponible 16.00 %: 0.00", "IVA 16.00 %: 0.00", "Total a pagar: 20.00"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// A note's voucher adds up: its tax is the share of every rate and tax it
// carries, its sub-total what comes before that tax. A credit note of 1.60 on
// an invoice at 16 % and 8 % printed "Sub-total: 1.60", "Impuesto: 0.09".
TEST_F(FormatVat, ANotesVoucherPrintsEveryTaxItCarriesAndTheAmountBeforeIt) {
    using rt::Decimal;
    const struct {
        const char* name;
        const char* kind;
        const char* key;  // the station's format of the kind
        Decimal sub, tax, taxReduced, tax2, total;
        std::vector<const char*> shown;
    } notes[] = {
        {"credito dos tasas",
         "N/CxFAC",
         "nc",
         Decimal::parse("1.60"),
         Decimal::parse("0.09"),
         Decimal::parse("0.07"),
         Decimal(0),
         Decimal::parse("1.60"),
         {"Sub-total: 1.44", "Impuesto: 0.16", "Total: 1.60"}},
        {"debito con segundo impuesto",
         "N/D",
         "nd",
         Decimal(100),
         Decimal(16),
         Decimal(0),
         Decimal(2),
         Decimal(118),
         {"Sub-total: 100.00", "Impuesto: 18.00", "Total: 118.00"}},
    };
    int n = 0;
    for (const auto& c : notes) {
        SCOPED_TRACE(c.name);
        const std::string control = "00000003" + std::to_string(10 + n++);
        addDocument(control, c.kind, "000001", {}, 0, 80001);
        changeDocument(control, [&](auto& CPD) {
            CPD.MONTOBRU = rt::Value(c.sub), CPD.MONTOSUB = rt::Value(c.sub);
            CPD.MONTOIMP = rt::Value(c.tax), CPD.PORIMP = rt::Value(Decimal(16));
            CPD.MONTOIMPR = rt::Value(c.taxReduced), CPD.PORIMPR = rt::Value(Decimal(8));
            CPD.MONTOIMP2 = rt::Value(c.tax2);
            CPD.MONTOTOT = rt::Value(c.total);
            CPD.NUMDOC = "000001";
        });
        const std::string pdf = root + "/nota-" + std::to_string(n) + ".pdf";
        ScriptDriver d;
        d.accept("?Target2").accept("?OK").answer(rt::BUTTON_NO).answerFile(pdf);
        GLO.CONTROL = control;
        report::FRB.ReportSearchPath = "";
        report::FRB.ReportFileName = documentFormat(c.key);
        ASSERT_TRUE(CallReportType("Formatos_Documentos"));
        ASSERT_TRUE(d.ok()) << d.account();
        const std::string text = words(pdfText(pdf));
        for (const char* t : c.shown) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
}

// A charge and a discharge print what they are: the warehouse they fill or
// empty, by code and name, who authorised them, each line's cost and the
// total; none of a sale's condition, party code or total to pay, whatever
// the last sale left in GLO:TIPO. A discharge that carries a tax shows it.
TEST_F(FormatPrint, AStockChargeOrDischargePrintsItsWarehouseAndCostsOnly) {
    {
        data::RecordFile& f = core::ALMACEN.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        core::ALMACEN.buffer().clear();
        core::ALM.CODIGO = "01";
        core::ALM.NOMBRE = "Mostrador";
        ASSERT_EQ(f.add(), 0);
        f.close();
    }
    addDocument("0000000008", "CAR", "000041", {{"P001", 4, 10, 0}});
    changeDocument("0000000008", [](auto& CPD) {
        CPD.CODIGO = "..........";
        CPD.CODALREC = "01";
        CPD.NOMBRE = "Luisa Díaz";
        CPD.DESCRIP1 = "Reposición de consultorio";
    });
    addDocument("0000000009", "DES", "000007", {{"P002", 1, 80, 12}});
    changeDocument("0000000009", [](auto& CPD) {
        CPD.CODIGO = "..........";
        CPD.CODALENT = "01";
        CPD.NOMBRE = "Pedro Ruiz";
        CPD.CENTROCOSTO = "Consultorio 2";
    });
    GLO.TIPO = "CREDITO";
    const struct {
        const char *key, *control;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"cargosalinventario",
         "0000000008",
         {"CARGO AL INVENTARIO", "Número: 000041", "Almacén: 01 Mostrador", "Autorizado: Luisa Díaz",
          "Observaciones: Reposición de consultorio", "Gasas estériles 4.00 10.00 40.00", "Total: 40.00"},
         {"Sub-total", "Impuesto", "Centro de costo"}},
        {"descargosdelinventario",
         "0000000009",
         {"DESCARGO DEL INVENTARIO", "Almacén: 01 Mostrador", "Centro de costo: Consultorio 2",
          "Autorizado: Pedro Ruiz", "Sub-total: 80.00", "Impuesto: 9.60", "Total: 89.60"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string pdf = root + "/" + c.key + ".pdf";
        ScriptDriver d;
        toPdf(d, pdf, true);
        ASSERT_TRUE(PrintFromWorkFile(c.control, "Formatos_Especiales", documentFormat(c.key)));
        ASSERT_TRUE(d.ok()) << d.account();
        const std::string text = words(pdfText(pdf));
        for (const char* t : c.shown) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
        for (const char* t : c.hidden) EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
        for (const char* t : {"Condición", "CREDITO", "Código:", "..........", "Total a pagar", "Base imponible",
                              "Depósito", "Cliente:", "Ana Muñoz"})
            EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
    }
}

// A document printed without a condition (a quote, an order) shows no bare
// "Condición:"; one printed with it shows it.
TEST_F(FormatPrint, TheConditionShowsOnlyWhenTheDocumentHasOne) {
    addDocument("0000000003", "PRE", "PRE-0007", {{"P002", 2, 80, 12}});
    for (const char* condition : {"", "CONTADO"}) {
        SCOPED_TRACE(condition);
        GLO.TIPO = condition;
        const std::string pdf = root + "/presupuesto" + std::string(condition) + ".pdf";
        ScriptDriver d;
        toPdf(d, pdf, true);
        ASSERT_TRUE(PrintFromWorkFile("0000000003", "Formatos_Especiales", documentFormat("presupuesto")));
        ASSERT_TRUE(d.ok()) << d.account();
        const std::string text = words(pdfText(pdf));
        EXPECT_EQ(text.find(*condition ? "Condición: CONTADO" : "Condición:") != std::string::npos, *condition != 0)
            << text;
    }
}

}  // namespace
}  // namespace clinora::reports
