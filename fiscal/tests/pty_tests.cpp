// The bridge on a real pseudo-terminal against the simulator program.
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "fiscal/serial_posix.hpp"
#include "fiscal/station.hpp"
#include "rig.hpp"

extern char** environ;

using namespace fiscaltest;
using namespace std::literals;

namespace {

std::filesystem::path simulatorProgram() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "fiscalsim";
}

// Runs a program; for fiscalsim, learns the terminal it made from its first output line.
class Simulator {
public:
    Simulator(const std::vector<std::string>& args, const std::filesystem::path& log)
        : Simulator(simulatorProgram().string(), withLog(args, log), true) {}

    Simulator(const std::string& program, const std::vector<std::string>& args, bool readsLine) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        char c;
        while (readsLine && ::read(out[0], &c, 1) == 1 && c != '\n') terminal += c;
        ::close(out[0]);
    }
    static std::vector<std::string> withLog(std::vector<std::string> args, const std::filesystem::path& log) {
        args.push_back("--log");
        args.push_back(log.string());
        return args;
    }
    // For a program that ends by itself: its exit code once it has ended.
    int wait() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~Simulator() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    std::string terminal;

private:
    pid_t pid_ = -1;
};

struct PtyRig {
    std::filesystem::path folder = privateFolder("pty");
    SystemClock clock;
    std::unique_ptr<PosixSerialPort> port;
    ScriptedSink sink;

    void attach(const std::string& device) {
        port = std::make_unique<PosixSerialPort>(
            [device](int n) { return n == 1 ? device : std::string("/nonexistent"); });
        Seams s;
        s.port = port.get();
        s.clock = &clock;
        s.folder = folder;
        installSeams(s);
        rt::setMessageSink(&sink);
    }
    ~PtyRig() {
        installSeams(defaultSeams());
        rt::setMessageSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string log() const {
        std::ifstream in(folder / "sim.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

}  // namespace

TEST(FiscalPty, StatusDrawerAndDocumentThroughTheSimulator) {
    PtyRig rig;
    Simulator sim({"--model", "2", "--last-invoice", "457", "--serial", "SIM0000001"}, rig.folder / "sim.log");
    ASSERT_FALSE(sim.terminal.empty());
    rig.attach(sim.terminal);
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(2, 58, "", {"1"}).c_str())), "1|457|SIM0000001");
    EXPECT_EQ(std::string(_IfAbrirGaveta(Rig::request(2, 58, "#27#112#0").c_str())), "1");
    std::ofstream(rig.folder / "REIMPFISCAL.TXT") << "Factura 0457\r\nTotal: 12,50\r\n";
    EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(Rig::request(2, 58, "", {"REIMPFISCAL.TXT"}).c_str())), "1");
    // COM2 is not there.
    EXPECT_EQ(std::string(_IfStatusFiscal((Rig::request(2, 58, "", {"1"}).replace(3, 1, "1")).c_str())), "0||");
    const std::string log = rig.log();
    EXPECT_NE(log.find("in  02 21 38 1C 4E 1C 03 30 30 45 34"), std::string::npos) << log;
    EXPECT_NE(log.find("in  " + frameHex(0x21, "\x1bp\x00\x1c"s)), std::string::npos) << log;
}

TEST(FiscalPty, Model20WithAnswersSplitOverReadsAndNoise) {
    for (const char* fault : {"split", "noise"}) {
        PtyRig rig;
        Simulator sim({"--model", "20", "--country", "58", "--fault", fault}, rig.folder / "sim.log");
        ASSERT_FALSE(sim.terminal.empty());
        rig.attach(sim.terminal);
        // Nothing printed yet: a simulator starts as a new printer.
        EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(20, 58, "", {"1"}).c_str())), "1|00000000|SIMULADOR1")
            << fault;
        // The bridge acknowledged each good answer.
        const std::string log = rig.log();
        EXPECT_NE(log.find("in  06"), std::string::npos) << fault;
    }
}

TEST(FiscalPty, StationSettingNamesTheDeviceOfEachPort) {
    const auto folder = privateFolder("ini");
    const auto ini = (folder / "Suite.ini").string();
    std::ofstream(ini) << "[Otros]\nPuertoCOM1=/dev/wrong\n[Sistemas]\r\n puertocom1 = /dev/ttyUSB0 \r\nPuertoCOM2=\n";
    EXPECT_EQ(stationPortDevice(1, ini), "/dev/ttyUSB0");
    EXPECT_EQ(stationPortDevice(2, ini), "/dev/ttyS1");
    EXPECT_EQ(stationPortDevice(4, (folder / "none.ini").string()), "/dev/ttyS3");
    std::filesystem::remove_all(folder);
    PosixSerialPort port([](int) { return std::string("/nonexistent/tty"); });
    EXPECT_FALSE(port.open(1));
    EXPECT_FALSE(port.open(0));
}

TEST(FiscalPty, SimulatorOnOneEndOfASocatPair) {
    if (!std::filesystem::exists("/usr/bin/socat")) {
        CLINORA_WITHOUT("socat is not installed");
    }
    PtyRig rig;
    const auto printerEnd = rig.folder / "printer", stationEnd = rig.folder / "station";
    Simulator socat("/usr/bin/socat",
                    {"pty,raw,echo=0,link=" + printerEnd.string(), "pty,raw,echo=0,link=" + stationEnd.string()},
                    false);
    // The limit is for a loaded machine.
    for (int i = 0; i < 6000 && !(std::filesystem::exists(printerEnd) && std::filesystem::exists(stationEnd)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(std::filesystem::exists(stationEnd));
    Simulator sim({"--model", "1", "--device", printerEnd.string(), "--last-invoice", "31"}, rig.folder / "sim.log");
    ASSERT_EQ(sim.terminal, printerEnd.string());
    rig.attach(stationEnd.string());
    EXPECT_EQ(std::string(_IfReportesFiscales(Rig::request(1, 58, "X").c_str())), "1||");
    EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(1, 58, "", {"1"}).c_str())), "1|31|SIMULADOR1");
}

TEST(FiscalPty, InvoiceThroughTheSimulator) {
    const std::string stx(1, '\x02');
    std::string header;
    for (const std::string& f :
         {"1"s,     "F-7"s, "Cliente"s, "V123"s, "Calle 1"s, ""s,  "1"s, ""s,  "0"s, "0"s, "0"s, "0"s,
          "29.00"s, "0"s,   "0"s,       "0"s,    "0"s,       "0"s, "0"s, "0"s, "1"s, "1"s, "0"s, "CAJ: 01" + stx + stx,
          ""s,      ""s,    ""s,        ""s,     "0"s,       ""s,  "0"s, "1"s, "0"s, ""s})
        header += f + "|";
    const std::string sale = Rig::request(2, 58) + "\r16.00| 8.00|12.00|0|457\r" + header +
                             "\r1|P001|WIDGET|0|2|12.50|12.50|16.00|0||UND|0|\r";
    {
        PtyRig rig;
        Simulator sim({"--model", "2", "--last-invoice", "457"}, rig.folder / "sim.log");
        ASSERT_FALSE(sim.terminal.empty());
        rig.attach(sim.terminal);
        EXPECT_EQ(std::string(_IfImprimirFactura(sale.c_str())), "1|00000458|00000000");
        // The printer numbered it too.
        EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(2, 58, "", {"1"}).c_str())), "1|458|SIMULADOR1");
        const std::string log = rig.log();
        EXPECT_NE(
            log.find("in  " + frameHex(0x21,
                                       "@\x1c"
                                       "Cliente\x1cV123\x1c\x7f\x1c\x7f\x1c\x7f\x1c\x7f\x1cT\x1c\x7f\x1c\x7f\x1c")),
            std::string::npos)
            << log;
        EXPECT_NE(log.find("in  " + frameHex(0x22,
                                             "B\x1cP001 WIDGET         \x1c"
                                             "2000\x1c"
                                             "1250\x1c"
                                             "1600\x1cM\x1c\x7f\x1c\x7f\x1c\x7f\x1c")),
                  std::string::npos)
            << log;
    }
    {
        PtyRig rig;  // the printer stops after the head: not printed, nothing numbered
        Simulator sim({"--model", "2", "--last-invoice", "457", "--stop-after", "1"}, rig.folder / "sim.log");
        ASSERT_FALSE(sim.terminal.empty());
        rig.attach(sim.terminal);
        EXPECT_EQ(std::string(_IfImprimirFactura(sale.c_str())), "0|457|00000000");
    }
}

TEST(FiscalPty, ARestartedSimulatorNumbersOnFromItsState) {
    std::string header;
    for (const char* f :
         {"1", "F-8", "Cliente", "V1", "",  "",  "1",       "", "0", "0", "0", "0", "14.50", "0", "0", "0", "0",
          "0", "0",   "0",       "1",  "1", "0", "CAJ: 01", "", "",  "",  "",  "0", "",      "0", "1", "0", ""})
        header += std::string(f) + "|";
    const auto sale = [&](long last) {
        return Rig::request(2, 58) + "\r16.00| 8.00|12.00|0|" + std::to_string(last) + "\r" + header +
               "\r1|P001|WIDGET|0|1|12.50|12.50|16.00|0||UND|0|\r";
    };
    PtyRig rig;
    const std::string state = (rig.folder / "estado.txt").string();
    const std::pair<long, const char*> runs[] = {{457, "1|00000458|00000000"}, {458, "1|00000459|00000000"}};
    for (const auto& [last, expected] : runs) {
        // The counters given on the command line count only for a state not yet kept.
        Simulator sim({"--model", "2", "--last-invoice", "457", "--state", state}, rig.folder / "sim.log");
        ASSERT_FALSE(sim.terminal.empty());
        rig.attach(sim.terminal);
        EXPECT_EQ(std::string(_IfImprimirFactura(sale(last).c_str())), expected);
    }
    const std::string log = rig.log();
    EXPECT_NE(log.find(std::string("doc ") + kSimulatorLabel), std::string::npos) << log;
    EXPECT_NE(log.find("doc FIN FACTURA 00000459"), std::string::npos) << log;
}

// A simulator switched off right after an answer has kept what it answered,
// so started again it never gives that Z number (or invoice number) twice.
TEST(FiscalPty, TheCountersAreKeptBeforeTheAnswerGoesOut) {
    PtyRig rig;
    const auto state = rig.folder / "estado.txt";
    Simulator sim({"--model", "2", "--state", state.string(), "--exit-after", "1"}, rig.folder / "sim.log");
    ASSERT_FALSE(sim.terminal.empty());
    rig.attach(sim.terminal);
    // Whether the reply got through before the line went down is not the point.
    _IfReportesFiscales(Rig::request(2, 58, "Z").c_str());
    ASSERT_EQ(sim.wait(), 0);
    std::ifstream in(state);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("reportesZ=1\n"), std::string::npos) << kept;
}

// A new state file is a printer that has printed nothing: the first invoice
// is 1, and the first credit note is 1 on its own counter, which the
// invoices' counter does not share.
TEST(FiscalPty, ANewStateStartsAtNoDocument) {
    for (const int model : {1, 20}) {
        const std::string name = "model " + std::to_string(model);
        PtyRig rig;
        const auto state = rig.folder / "nuevo.txt";
        Simulator sim({"--model", std::to_string(model), "--state", state.string()}, rig.folder / "sim.log");
        ASSERT_FALSE(sim.terminal.empty()) << name;
        rig.attach(sim.terminal);
        const auto print = [&](const std::string& returned) {
            const std::string status =
                _IfStatusFiscal(Rig::request(model, 58, "", {returned.empty() ? "1" : "-1"}).c_str());
            EXPECT_EQ(getField(status, 1), "1") << name << ": " << status;
            EXPECT_EQ(std::atol(getField(status, 2).c_str()), 0) << name << ": " << status;
            const std::string request = Rig::request(model, 58) + "\r16.00| 8.00|12.00|0|" + getField(status, 2) +
                                        "\r" + documentHeader("12.50", returned) +
                                        "\r1|P001|WIDGET|0|1|12.50|12.50|0|0||UND|0|\r";
            return std::string(_IfImprimirFactura(request.c_str()));
        };
        EXPECT_EQ(print(""), "1|00000001|00000000") << name;
        EXPECT_EQ(print("00000001"), "1|00000001|00000000") << name;
        std::ifstream in(state);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(kept.find("ultimaFactura=1\nultimaNotaCredito=1\nreportesZ=0\n"), std::string::npos)
            << name << ": " << kept;
        const std::string log = rig.log();
        EXPECT_NE(log.find("doc FIN FACTURA 00000001"), std::string::npos) << name << ": " << log;
        EXPECT_NE(log.find("doc FIN NOTA DE CREDITO 00000001"), std::string::npos) << name << ": " << log;
    }
}

// A state that cannot be written gets no answer and leaves the counters as
// they were, so nothing is numbered that the file does not hold.
TEST(FiscalSimulator, AStateThatCannotBeWrittenGivesNoAnswer) {
    const auto folder = privateFolder("state");
    sim::PrinterState state;
    sim::DirectPrinter printer(state);
    const std::string z = sim::DirectPrinter::frame('\x21', "9\x1cZ\x1cT\x1c");
    const sim::LineAnswer kept = sim::answerLine(printer, state, z, folder / "estado.txt");
    EXPECT_TRUE(kept.kept);
    EXPECT_EQ(kept.pieces.size(), 1u);
    EXPECT_EQ(state.zCount, 8);
    const sim::LineAnswer lost = sim::answerLine(printer, state, z, folder / "no-such-folder" / "estado.txt");
    EXPECT_FALSE(lost.kept);
    EXPECT_TRUE(lost.pieces.empty());
    EXPECT_TRUE(lost.paper.empty());
    EXPECT_EQ(state.zCount, 8);
    std::filesystem::remove_all(folder);
}
