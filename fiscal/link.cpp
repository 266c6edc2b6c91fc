// The serial frame link of the directly driven printers.
#include <cstdio>

#include "fiscal/bridge.hpp"

#include "platform/rt/log.hpp"

namespace clinora::fiscal {
namespace {

struct SequenceRange {
    int lowest, highest;
};

SequenceRange rangeOf(int model) { return model == 20 ? SequenceRange{129, 255} : SequenceRange{32, 70}; }

// Where the reply to sequence seq starts and where its ETX stands, when the
// reply is whole (ETX followed by its four checksum characters).
bool findReply(const std::string& bytes, char seq, std::size_t& start, std::size_t& etx) {
    const char head[2] = {STX, seq};
    start = bytes.find(std::string_view(head, 2));
    if (start == std::string::npos) return false;
    etx = bytes.find(ETX, start + 2);
    return etx != std::string::npos && bytes.size() >= etx + 5;
}

}  // namespace

void Bridge::AppendCommandField(std::string_view bytes, bool separator) {
    s.pendingCommand += bytes;
    if (separator) s.pendingCommand += FS;
}

std::string Bridge::BuildFrame(std::string_view command) {
    const auto range = rangeOf(s.model);
    ++s.frameSequence;
    if (s.frameSequence > range.highest || s.frameSequence < range.lowest) s.frameSequence = range.lowest;
    std::string frame;
    frame += STX;
    frame += static_cast<char>(s.frameSequence);
    frame += command;
    frame += ETX;
    unsigned sum = 0;
    for (char c : frame) sum += static_cast<unsigned char>(c);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", sum);
    return frame + digits;
}

void Bridge::ExchangeFrame() {
    if (s.AbortFlag) return;
    const std::string frame = BuildFrame(s.pendingCommand);
    const char seq = static_cast<char>(s.frameSequence);
    s.lastReply.clear();
    s.pendingCommand.clear();
    const auto start = io.clock->nowMs();
    io.port->write(frame);
    pause(50);
    bool complete = false;
    std::size_t begin = 0, etx = 0;
    while (true) {
        s.lastReply += io.port->read();
        complete = findReply(s.lastReply, seq, begin, etx);
        if (complete || s.lastReply.find(NAK) != std::string::npos || io.clock->nowMs() - start > kReplyWaitMs) break;
    }
    if (complete) {
        s.lastReply = s.lastReply.substr(begin, etx + 5 - begin);
        if (s.model == 20) io.port->write(std::string(1, ACK));
    } else {
        // Half a reply, a NAK or a reply to another frame: nothing of it may
        // pass for this command's answer.
        s.lastReply.clear();
    }
    s.AbortFlag = !complete;
    // The command and whether the printer answered: document texts, no secrets.
    if (rt::logLevel() <= rt::LogLevel::Debug || !complete) {
        std::string command;
        for (char c : frame) command += (static_cast<unsigned char>(c) < 32) ? '.' : c;
        rt::log("fiscalbridge", complete ? rt::LogLevel::Debug : rt::LogLevel::Warning,
                (complete ? "Impresora fiscal respondió a " : "Impresora fiscal sin respuesta a ") + command);
    }
}

std::string Bridge::GetReplyField(int n) const {
    std::string_view data = s.lastReply;
    auto fs = data.find(FS);
    if (fs != std::string_view::npos) data.remove_prefix(fs + 1);
    auto etx = data.find(ETX);
    data = etx == std::string_view::npos ? std::string_view() : data.substr(0, etx);
    return getField(data, n, FS);
}

}  // namespace clinora::fiscal
