// The station's own printer, as the built-in seams give it: a vendor's model
// whose library is not installed is refused at every call, and the
// simulator, chosen by name in the station's settings, numbers on from the
// counters it keeps in the station's folder.
#include <gtest/gtest.h>

#include "fiscal/client.hpp"
#include "fiscal/station.hpp"
#include "platform/rt/log.hpp"
#include "rig.hpp"

using namespace fiscaltest;

namespace {

// A station folder as the current one, with its Suite.ini, and the bridge on
// its built-in seams.
struct Station {
    std::filesystem::path folder = privateFolder("station");
    std::filesystem::path before = std::filesystem::current_path();
    ScriptedSink sink;
    std::vector<std::string> logged;

    explicit Station(const std::string& settings = "") {
        std::ofstream(folder / "Suite.ini") << "[Sistemas]\n" << settings;
        std::filesystem::current_path(folder);
        installSeams(defaultSeams());
        rt::setMessageSink(&sink);
        rt::setLogSink([this](std::string_view, rt::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    ~Station() {
        rt::setLogSink(nullptr);
        rt::setMessageSink(nullptr);
        std::filesystem::current_path(before);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string read(const char* name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// An invoice, or the return of invoice 1 of printer SIMULADOR1.
std::string invoice(int model, long last, bool creditNote = false) {
    return Rig::request(model, 58) + "\r16.00|8.00|12.00|0|" + std::to_string(last) + "\r" +
           documentHeader("29.00", creditNote ? "00000001" : "") + "\r1|P1|JARABE|0|2|12.50|12.50|16.00|0||UND|0|\r";
}

std::string status(int model, const char* kind = "1") {
    return _IfStatusFiscal(Rig::request(model, 58, "", {kind}).c_str());
}

}  // namespace

TEST(FiscalStation, AVendorModelWithoutItsLibraryIsRefusedAtEveryCall) {
    for (int model : {0, 4, 6, 9, 10, 12, 16, 18, 21, 30}) {
        Station st;
        const std::string why = "La impresora fiscal modelo " + std::to_string(model) +
                                " necesita la librería de su fabricante, que no está instalada en esta estación.";
        // Not printed, no number, no serial (vmaxfpi's number goes as read: none).
        EXPECT_EQ(status(model), model == 21 ? "0||" : "0|00000000|") << model;
        EXPECT_EQ(std::string(_IfImprimirFactura(invoice(model, 1234).c_str())), "0|1234|00000000") << model;
        EXPECT_EQ(std::string(_IfAbrirGaveta(Rig::request(model, 58).c_str())), "0") << model;
        EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(model, 58, "", {"0"}).c_str())).substr(0, 2), "0|");
        std::ofstream(st.folder / "nota.txt") << "hola\n";
        EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(Rig::request(model, 58, "", {"nota.txt"}).c_str())), "0");
        EXPECT_EQ(st.sink.texts(), std::vector<std::string>(5, why)) << model;
        EXPECT_EQ(printerUnavailable(model), why);
        EXPECT_FALSE(std::filesystem::exists(st.folder / kSimulatorStateFile));
    }
}

TEST(FiscalStation, TheSimulatorChosenByNameNumbersOnFromItsCounters) {
    Station st("ImpresoraFiscal=Simulador\n");
    EXPECT_TRUE(printerUnavailable(6).empty());
    EXPECT_EQ(printerLabel(6), "Simulador fiscal (modelo 6)");
    // A simulator that never ran has printed nothing yet, and says what it is.
    EXPECT_EQ(status(6), "1|00000000|SIMULADOR1");
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, 0).c_str())), "1|00000001|00000000");
    EXPECT_NE(st.read(kSimulatorStateFile).find("ultimaFactura=1\n"), std::string::npos);
    const std::string paper = st.read(kSimulatorLogFile);
    for (const char* t : {kSimulatorLabel, "FACTURA", "FIN FACTURA 00000001", "simulador, modelo 6: factura"})
        EXPECT_NE(paper.find(t), std::string::npos) << t << "\n" << paper;
    ASSERT_FALSE(st.logged.empty());
    EXPECT_NE(st.logged.back().find("simulador"), std::string::npos) << st.logged.back();

    // The counters are the file's, as another run of the program left them.
    std::string counters = st.read(kSimulatorStateFile);
    counters.replace(counters.find("ultimaFactura=1\n"), 16, "ultimaFactura=41\n");
    std::ofstream(st.folder / kSimulatorStateFile) << counters;
    EXPECT_EQ(status(6), "1|00000041|SIMULADOR1");
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, 41).c_str())), "1|00000042|00000000");
    EXPECT_TRUE(st.sink.shown.empty());
}

// A return is printed as the printer prints one: a credit note on the
// credit notes' counter, the invoices' counter left where it was.
TEST(FiscalStation, TheSimulatorPrintsAReturnAsACreditNoteOnItsOwnCounter) {
    Station st("ImpresoraFiscal=Simulador\n");
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, 0).c_str())), "1|00000001|00000000");
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, 1).c_str())), "1|00000002|00000000");
    const std::string before = st.read(kSimulatorLogFile);
    EXPECT_EQ(status(6, "-1"), "1|00000000|SIMULADOR1");
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, 0, true).c_str())), "1|00000001|00000000");
    const std::string counters = st.read(kSimulatorStateFile);
    EXPECT_NE(counters.find("ultimaFactura=2\nultimaNotaCredito=1\n"), std::string::npos) << counters;
    EXPECT_EQ(status(6, "1"), "1|00000002|SIMULADOR1");
    EXPECT_EQ(status(6, "-1"), "1|00000001|SIMULADOR1");
    const std::string paper = st.read(kSimulatorLogFile).substr(before.size());
    EXPECT_NE(paper.find("| NOTA DE CREDITO\n"), std::string::npos) << paper;
    EXPECT_NE(paper.find("FIN NOTA DE CREDITO 00000001"), std::string::npos) << paper;
    EXPECT_EQ(paper.find("FACTURA 0"), std::string::npos) << paper;
    EXPECT_TRUE(st.sink.shown.empty());
}

TEST(FiscalStation, DamagedSimulatorCountersGiveNoNumber) {
    Station st("ImpresoraFiscal=simulador\n");
    const std::string damaged = "serial=SIMULADOR1\nultimaFactura=4x\n";
    std::ofstream(st.folder / kSimulatorStateFile) << damaged;
    EXPECT_EQ(std::string(_IfImprimirFactura(invoice(6, 4).c_str())), "0|4|00000000");
    ASSERT_EQ(st.sink.shown.size(), 1u);
    EXPECT_NE(st.sink.shown[0].text.find("está dañado"), std::string::npos);
    EXPECT_EQ(st.read(kSimulatorStateFile), damaged);
}
