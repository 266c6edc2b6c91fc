#pragma once
// A bridge wired to stand-in printers, a simulated serial port, a manual
// clock, a private work folder and scripted message boxes.
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fiscal/fiscalbridge.h"
#include "fiscal/seams.hpp"
#include "fiscal/sim/sim_port.hpp"
#include "fiscal/standins/standins.hpp"
#include "fiscal/text.hpp"
#include "platform/rt/message.hpp"

namespace fiscaltest {

using namespace clinora::fiscal;
namespace rt = clinora::rt;

class ScriptedSink final : public rt::MessageSink {
public:
    std::vector<rt::MessageRequest> shown;
    std::deque<unsigned> answers;  // empty: the first button of the box
    unsigned ask(const rt::MessageRequest& r) override {
        shown.push_back(r);
        if (answers.empty()) return rt::firstButton(r.buttons);
        unsigned a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& r : shown) out.push_back(r.text);
        return out;
    }
};

inline std::filesystem::path privateFolder(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / ("clinora-fiscal-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Rig {
    ManualClock clock;
    std::filesystem::path folder = privateFolder("rig");
    standins::StandInPrinters printers{folder};
    sim::SimSerialPort port{printers.printer, printers.log, clock};
    ScriptedSink sink;

    Rig() {
        Seams s;
        s.port = &port;
        s.clock = &clock;
        s.vendors = printers.vendors();
        s.folder = folder;
        s.configure = [this](int model, int country) { printers.configure(model, country); };
        installSeams(s);
        rt::setMessageSink(&sink);
    }
    ~Rig() {
        installSeams(defaultSeams());
        rt::setMessageSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The ten configuration fields, then the export's own.
    static std::string request(int model, int country, const std::string& option = "",
                               const std::vector<std::string>& more = {}, int columns = 40,
                               const std::string& serial = "FALLBACK01") {
        std::string r = std::to_string(columns) + "|0|9600|N|1|8|" + serial + "|" + option + "|" +
                        std::to_string(model) + "|" + std::to_string(country);
        for (const auto& m : more) r += "|" + m;
        return r;
    }

    std::vector<std::string>& log() { return printers.log.lines; }
    // Only the bytes written to the port, as hexadecimal.
    std::vector<std::string> writes() const {
        std::vector<std::string> out;
        for (const auto& l : printers.log.lines)
            if (l.rfind("write ", 0) == 0) out.push_back(l.substr(6));
        return out;
    }
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string readFile(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder / name); }
};

// Line 2 of an invoice request paid in `cash`: a sale, or, given the
// returned invoice's number, its credit note (the invoice of printer
// SIMULADOR1).
inline std::string documentHeader(const std::string& cash, const std::string& returned = "") {
    const bool credit = !returned.empty();
    const std::vector<std::string> fields = {credit ? "-1" : "1",
                                             "F-1",
                                             "Cliente",
                                             "J1",
                                             "",
                                             "",
                                             "1",
                                             "",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             cash,
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "CAJ: 01",
                                             "",
                                             "",
                                             returned,
                                             credit ? "SIMULADOR1" : "",
                                             credit ? "18/12/2026" : "0",
                                             credit ? "02:30:00" : "",
                                             "0",
                                             "1",
                                             "0",
                                             ""};
    std::string line;
    for (const auto& f : fields) line += f + "|";
    return line;
}

// A frame as the printer must see it, in the transcript's hexadecimal.
inline std::string frameHex(int seq, const std::string& command) {
    return hexBytes(sim::DirectPrinter::frame(static_cast<char>(seq), command));
}

}  // namespace fiscaltest
