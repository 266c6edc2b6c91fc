// fiscalsim: a fiscal printer on a pseudo-terminal.
//
//   fiscalsim [--model N] [--country C] [--link PATH] [--device PATH]
//             [--fault none|silent|nak|sequence|split|noise|trailing]
//             [--serial TEXT] [--last-invoice N] [--last-credit-note N] [--log FILE]
//             [--stop-after N] [--exit-after N] [--state FILE]
//
// Without --device it makes a pseudo-terminal, prints the path of its
// terminal side on the first line of its output and, with --link, puts a
// symbolic link to it at PATH. It answers frames until it is stopped, and
// writes every byte in and out to the log as hexadecimal lines. With
// --stop-after it answers N frames and then falls silent, as a printer that
// stops in the middle of a document; with --exit-after it ends at once after
// its Nth answer, as a printer switched off. With --state it keeps its serial
// and counters in FILE, read at the start (over the counters given) and
// written before every answer goes out, so that a simulator stopped at any
// moment and started again gives no number twice. A printer whose counters
// are neither given nor kept starts new: its first invoice is 1.
// Every document it prints is headed as the simulator's and goes to the log.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "fiscal/sim/printer.hpp"
#include "fiscal/station.hpp"
#include "fiscal/text.hpp"

using namespace clinora::fiscal;

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

void makeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return;
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int usage() {
    std::cerr << "uso: fiscalsim [--model N] [--country C] [--link RUTA] [--device RUTA] "
                 "[--fault MODO] [--serial TEXTO] [--last-invoice N] [--last-credit-note N] "
                 "[--log ARCHIVO] [--stop-after N] [--exit-after N] [--state ARCHIVO]\n";
    return 2;
}

// The command line's settings beside what goes into the printer itself.
struct Options {
    std::string link, device, logPath, statePath;
    int exitAfter = -1;
};

// False on an argument it does not know or one left without its value.
bool parseArguments(int argc, char** argv, sim::PrinterState& state, sim::DirectPrinter& printer, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        std::string value = argv[++i];
        if (arg == "--model")
            state.model = std::atoi(value.c_str());
        else if (arg == "--country")
            state.country = std::atoi(value.c_str());
        else if (arg == "--link")
            o.link = value;
        else if (arg == "--device")
            o.device = value;
        else if (arg == "--fault")
            printer.fault = sim::faultFromName(value);
        else if (arg == "--serial")
            state.serial = value;
        else if (arg == "--last-invoice")
            state.lastInvoice = std::atol(value.c_str());
        else if (arg == "--last-credit-note")
            state.lastCreditNote = std::atol(value.c_str());
        else if (arg == "--log")
            o.logPath = value;
        else if (arg == "--stop-after")
            printer.answersLeft = std::atoi(value.c_str());
        else if (arg == "--exit-after")
            o.exitAfter = std::atoi(value.c_str());
        else if (arg == "--state")
            o.statePath = value;
        else
            return false;
    }
    return true;
}

// The line's descriptor, or -1 once the failure is told; its name goes to terminal.
int openLine(const Options& o, std::string& terminal) {
    int fd = -1, keepOpen = -1;
    if (o.device.empty()) {
        char name[256] = {};
        if (::openpty(&fd, &keepOpen, name, nullptr, nullptr) != 0) {
            std::perror("openpty");
            return -1;
        }
        // Holding the terminal side open keeps the line up between the
        // bridge's calls, each of which opens and closes the port.
        makeRaw(keepOpen);
        terminal = name;
        if (!o.link.empty()) {
            ::unlink(o.link.c_str());
            if (::symlink(name, o.link.c_str()) != 0) {
                std::perror("symlink");
                return -1;
            }
        }
    } else {
        fd = ::open(o.device.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0) {
            std::perror(o.device.c_str());
            return -1;
        }
        makeRaw(fd);
        terminal = o.device;
    }
    return fd;
}

void serve(int fd, sim::DirectPrinter& printer, sim::PrinterState& state, const Options& o, std::ofstream& log) {
    int exitAfter = o.exitAfter;
    char buf[256];
    while (!g_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0 || !(p.revents & POLLIN)) continue;
        auto n = ::read(fd, buf, sizeof buf);
        if (n <= 0) continue;
        std::string in(buf, static_cast<std::size_t>(n));
        if (log) log << "in  " << hexBytes(in) << std::endl;
        const sim::LineAnswer answer = sim::answerLine(printer, state, in, o.statePath);
        if (!answer.kept)
            std::cerr << "fiscalsim: no se pudo escribir " << o.statePath << "; la trama queda sin respuesta\n";
        for (std::size_t k = 0; k < answer.pieces.size(); ++k) {
            // Pieces of a split answer reach the other side in separate reads.
            if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(30));
            writeAll(fd, answer.pieces[k]);
            if (log) log << "out " << hexBytes(answer.pieces[k]) << std::endl;
        }
        for (const std::string& line : answer.paper)
            if (log) log << "doc " << line << std::endl;
        if (!answer.pieces.empty() && exitAfter > 0 && --exitAfter == 0) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A printer that has printed nothing, unless the counters are given or a state holds them.
    sim::PrinterState state = sim::newSimulatedPrinter();
    state.label = kSimulatorLabel;
    sim::DirectPrinter printer(state);
    Options o;
    if (!parseArguments(argc, argv, state, printer, o)) return usage();
    if (!o.statePath.empty() && sim::loadState(state, o.statePath) == sim::StateLoad::Damaged) {
        std::cerr << "fiscalsim: el archivo de estado " << o.statePath << " está dañado\n";
        return 1;
    }

    std::string terminal;
    const int fd = openLine(o, terminal);
    if (fd < 0) return 1;
    std::cout << terminal << std::endl;

    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    std::ofstream log;
    if (!o.logPath.empty()) log.open(o.logPath, std::ios::app);

    serve(fd, printer, state, o, log);
    if (!o.link.empty()) ::unlink(o.link.c_str());
    return 0;
}
