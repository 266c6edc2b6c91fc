#pragma once
// A fiscal station: its fiscal configuration, a stored invoice written
// straight into the files (header, lines, comments, serials), the station's
// VAT rates, and the bridge wired to the simulated printer.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "fiscal/seams.hpp"
#include "fiscal/sim/sim_port.hpp"
#include "fiscal/standins/standins.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/tests/pickers_fixture.hpp"
#include "sales/tests/window_document.hpp"

namespace clinora::sales::testing {

using namespace core;
using sales::SGLO;
inline rt::Decimal dec(const char* s) { return rt::Decimal::parse(s); }

// Wires the bridge to the simulated printer, its work files in `folder`;
// `asked`, when given, is told of each request before the printer is.
inline void wireSimulatedPrinter(fiscal::ManualClock& clock, fiscal::standins::StandInPrinters& printers,
                                 fiscal::sim::SimSerialPort& port, const std::string& folder,
                                 std::function<void()> asked = {}) {
    printers.folder = folder;
    fiscal::Seams s;
    s.port = &port;
    s.clock = &clock;
    s.vendors = printers.vendors();
    s.folder = folder;
    s.configure = [&printers, asked](int model, int country) {
        if (asked) asked();
        printers.configure(model, country);
    };
    fiscal::installSeams(s);
}

class FiscalStation : public SalesLineStation {
protected:
    // The simulated printer behind the bridge: the stand-in libraries and,
    // for the direct models, the printer on a simulated serial line.
    fiscal::ManualClock clock;
    fiscal::standins::StandInPrinters printers;
    fiscal::sim::SimSerialPort port{printers.printer, printers.log, clock};

    void SetUp() override {
        SalesLineStation::SetUp();
        std::ofstream(program + "/Suite.ini") << "[Sistemas]\nRutaDatos=" << datos << "\nIVAA=16\nIVAB=8\nIVAC=12\n";
        wireSimulatedPrinter(clock, printers, port, program);
        GLO.IMPFISCAL = 1;
        GLO.MOVIMIENTO = 1;
        GLO.TIPSALIDA = 0;
        GLO.IDIMPUESTO = "IVA";
        DCT.PAISLICENCIA = "58";
        SGLO = {};
        configure(2);
    }
    void TearDown() override {
        fiscal::installSeams(fiscal::defaultSeams());
        fiscalprint::setBridgeCalls({});
        SalesLineStation::TearDown();
    }

public:
    static void configure(int model, int drawer = 0) {
        ASSERT_EQ(CONFIGFISCAL.access().Open(), data::Level::Benign);
        CONFIGFISCAL.buffer().clear();
        CFI.CODIGO = "1";
        const bool stored = CONFIGFISCAL.file().get(CFI.KEYCFI01) == 0;
        CFI.NROCOLUMNAS = 40;
        CFI.PUERTOSERIAL = 0;
        CFI.BAUDIOS = 5;
        CFI.PARIDAD = 0;
        CFI.BITSPARADA = 1;
        CFI.BITSDATOS = 8;
        CFI.SERIALIMP = "ZPA0012345";
        CFI.STRGAVETA = "#27#112#0";
        CFI.MODELOIMPFISCAL = model;
        CFI.USACAJON = drawer;
        ASSERT_EQ(stored ? CONFIGFISCAL.file().put() : CONFIGFISCAL.file().add(), 0);
    }

    // Invoice "F1" of customer C1: two products at 16 and 8 percent, the
    // first with a line discount and extended text, the second with a
    // serial; a kit component that must not be sent; a global discount;
    // paid in cash (with change) and by card.
    void storeInvoice() {
        record(PROCLIML, {{"TIPREG", "1"},
                          {"CODIGO", "C1"},
                          {"NOMBRE", "Farmacia Sol"},
                          {"RIF", "J-123"},
                          {"DIRECC1", "Av. Bolívar 1"},
                          {"DIRECC2", "Piso 2"},
                          {"NUMTEL", "555-1234"}});
        product("P1", "Jarabe", {{"DESCRIP2", "tos"}, {"UNIDAD", "UND"}});
        product("P2", "Tensiómetro", {{"UNIDAD", "UND"}, {"USASERIAL", "1"}});
        product("K1", "Pieza", {{"UNIDAD", "UND"}});
        record(CPDOCUML,
               {{"CONTROL", "F1"},     {"TIPREG", "1"},       {"CODIGO", "C1"},      {"TIPTRAN", "FAC"},
                {"NUMREF", "000457"},  {"MONTODES", "3.98"},  {"PORDES", "10"},      {"MONTOEFE", "20"},
                {"CAMBIO", "4.18"},    {"MONTOTAR", "15"},    {"MONTOINSTRU1", "5"}, {"MONTOSAL", "0"},
                {"IDCAJERO", "01"},    {"ODC", "OC-9"},       {"FECEMIS", "80000"},  {"HORA", "5400001"},
                {"MONTOBRU", "39.80"}, {"MONTOTOT", "36.82"}, {"MONTOIMP", "4.82"},  {"BASEIMPONIBLEIVA", "30.00"},
                {"TOTALEXENTAS", "0"}});
        record(OBSERVACIONES, {{"CONTROL", "F1"}, {"OBS1", "Gracias"}, {"OBS2", "Vuelva pronto"}});
        line("L1", "P1", "2", "12.50", "16", "1.00", "24.00");
        line("L2", "P2", "1", "10.00", "8", "0", "10.00");
        line("L3", "K1", "1", "5.00", "16", "0", "5.00", {{"COMPONENTE", "1"}});
        record(AMPLIADA, {{"CONTROL", "F1"}, {"FECHORA", "L1"}, {"DESAPLIADA", "Frasco 120 ml"}});
        record(DETSERIALES, {{"CONTROL", "F1"}, {"CODPRO", "P2"}, {"SERIAL", "SN-77"}, {"FECHORA", "L2"}});
        SGLO.CONTROLPARAFISCAL = "F1";
    }
    static void line(const char* stamp, const char* product, const char* quantity, const char* price, const char* rate,
                     const char* discount, const char* total, Fields more = {}) {
        record(DETMOVML, {{"CONTROL", "F1"},
                          {"FECHORA", stamp},
                          {"CODPRO", product},
                          {"CANTIDAD", quantity},
                          {"PRECOSUNI", price},
                          {"IMPPOR", rate},
                          {"MONTODESCUENTO", discount},
                          {"TOTAL", total}});
        if (more.size() == 0) return;
        DETMOVML.buffer().clear();
        DET.CONTROL = "F1";
        DET.FECHORA = stamp;
        ASSERT_EQ(DETMOVML.file().get(DET.KEYDET01), 0);
        for (const auto& [field, value] : more) DETMOVML.buffer().setText(field, value);
        ASSERT_EQ(DETMOVML.file().put(), 0);
    }
    // The stored header of the invoice, in CPD:.
    static void readInvoice(const char* control = "F1") {
        ASSERT_EQ(CPDOCUML.access().Open(), data::Level::Benign);
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    }
    // The last message shown, "" when none was (a missing one fails its check, not the program).
    std::string lastMessage() const { return sink.asked.empty() ? std::string() : sink.asked.back().text; }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : sink.asked) out.push_back(m.text);
        return out;
    }
};

}  // namespace clinora::sales::testing
