#include "fiscal/sim/printer.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

#include "fiscal/text.hpp"

namespace clinora::fiscal::sim {

std::string digits(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    return buf;
}

std::vector<std::string> splitFs(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto p = text.find(FS, start);
        out.emplace_back(text.substr(start, p == std::string_view::npos ? p : p - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}

std::string joinFs(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += FS;
        out += fields[i];
    }
    return out;
}

namespace {

void head(PrinterState& p) {
    if (!p.label.empty()) p.paper.push_back(p.label);
}

// A whole decimal number and nothing else.
bool readNumber(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 18) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    out = std::stoll(text);
    return true;
}

}  // namespace

PrinterState newSimulatedPrinter() {
    PrinterState p;
    p.serial = "SIMULADOR1";
    p.longSerial = "SIMULADOR0001";
    p.lastInvoice = 0;
    p.lastCreditNote = 0;
    p.zCount = 0;
    return p;
}

StateLoad loadState(PrinterState& state, const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return StateLoad::Absent;
    std::ifstream in(file, std::ios::binary);
    if (!in) return StateLoad::Damaged;
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) return StateLoad::Damaged;
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    PrinterState read = state;
    long long invoice = 0, credit = 0, z = 0, day = 0;
    const auto number = [&](const char* key, long long& out) {
        auto it = values.find(key);
        return it != values.end() && readNumber(it->second, out) && out >= 0;
    };
    if (!number("ultimaFactura", invoice) || !number("ultimaNotaCredito", credit) || !number("reportesZ", z) ||
        !number("jornadaAbierta", day) || !values.count("serial") || values.at("serial").empty())
        return StateLoad::Damaged;
    read.serial = values.at("serial");
    if (values.count("serialLargo")) read.longSerial = values.at("serialLargo");
    read.lastInvoice = static_cast<long>(invoice);
    read.lastCreditNote = static_cast<long>(credit);
    read.zCount = static_cast<int>(z);
    read.fiscalDayOpen = day != 0;
    state = std::move(read);
    return StateLoad::Loaded;
}

bool saveState(const PrinterState& state, const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "serial=" << state.serial << "\n"
            << "serialLargo=" << state.longSerial << "\n"
            << "ultimaFactura=" << state.lastInvoice << "\n"
            << "ultimaNotaCredito=" << state.lastCreditNote << "\n"
            << "reportesZ=" << state.zCount << "\n"
            << "jornadaAbierta=" << (state.fiscalDayOpen ? 1 : 0) << "\n";
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

void PrinterState::xReport() {
    head(*this);
    paper.push_back("REPORTE X");
}

void PrinterState::zReport() {
    head(*this);
    ++zCount;
    paper.push_back("REPORTE Z " + digits(zCount, 4));
}

void PrinterState::openDrawer() {
    ++drawerOpens;
    paper.push_back("GAVETA");
}

void PrinterState::nonFiscalBegin() {
    nonFiscalOpen = true;
    head(*this);
    paper.push_back("NO FISCAL");
}

void PrinterState::nonFiscalLine(std::string_view text) { paper.push_back("  " + std::string(text)); }

void PrinterState::nonFiscalEnd() {
    nonFiscalOpen = false;
    paper.push_back("FIN NO FISCAL");
}

void PrinterState::openDocument(bool credit) {
    documentOpen = true;
    creditNote = credit;
    documentTotalCents = documentTaxCents = lastLineCents = lastLineTaxCents = 0;
    head(*this);
    paper.push_back(credit ? "NOTA DE CREDITO" : "FACTURA");
}

long long lineAmount(long long a, long long b, long long divisor) {
    __extension__ using wide = __int128;
    wide v = (wide(a) * b + divisor / 2) / divisor;
    if (v > kMaxTotalCents) v = kMaxTotalCents;
    if (v < -kMaxTotalCents) v = -kMaxTotalCents;
    return static_cast<long long>(v);
}

std::string amountText(long long cents) {
    const long long a = cents < 0 ? -cents : cents;
    return (cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + digits(a % 100, 2);
}

std::string quantityText(long long thousandths) {
    const long long q = thousandths < 0 ? -thousandths : thousandths;
    return (thousandths < 0 ? "-" : "") + std::to_string(q / 1000) + "." + digits(q % 1000, 3);
}

void PrinterState::sell(const Sold& line) {
    if (!documentOpen) openDocument(false);
    if (!line.text.empty()) paper.push_back("  " + line.text);
    // Kept within the printer's limit first: the fields may be of any length.
    const long long amount = lineAmount(line.amount, line.sign, 1);
    const long long tax = lineAmount(amount, line.rate, 10000);
    std::string figures = "    ";
    if (line.quantity >= 0 && line.price >= 0)
        figures += quantityText(line.quantity) + " x " + amountText(line.price) + " = ";
    paper.push_back(figures + amountText(amount));
    paper.push_back(line.rate == 0 ? "    EXENTO" : "    IVA " + amountText(line.rate) + " %: " + amountText(tax));
    lastLineCents = lineAmount(amount + tax, 1, 1);
    lastLineTaxCents = tax;
    documentTotalCents = lineAmount(documentTotalCents + lastLineCents, 1, 1);
    documentTaxCents = lineAmount(documentTaxCents + tax, 1, 1);
}

void PrinterState::adjust(long long percent, bool less, bool wholeDocument) {
    const long long change = lineAmount(wholeDocument ? documentTotalCents : lastLineCents, percent, 10000);
    const long long taxChange = lineAmount(wholeDocument ? documentTaxCents : lastLineTaxCents, percent, 10000);
    documentTotalCents += less ? -change : change;
    documentTaxCents += less ? -taxChange : taxChange;
    paper.push_back(std::string(less ? "    DESCUENTO " : "    RECARGO ") + amountText(percent) +
                    " %: " + amountText(less ? -change : change));
}

long PrinterState::closeDocument() {
    if (documentOpen) {
        paper.push_back("  IVA " + amountText(documentTaxCents));
        paper.push_back("  TOTAL " + amountText(documentTotalCents + totalOffsetCents));
    }
    documentOpen = false;
    const long number = creditNote && !oneCounter ? ++lastCreditNote : ++lastInvoice;
    paper.push_back((creditNote ? "FIN NOTA DE CREDITO " : "FIN FACTURA ") + digits(number, 8));
    return number;
}

std::string show(std::string_view bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '<' && b != '"') {
            out += c;
        } else {
            out += '<';
            out += hex[b >> 4];
            out += hex[b & 15];
            out += '>';
        }
    }
    return out;
}

std::string call(std::string_view name, std::initializer_list<std::string_view> args, long long result) {
    std::string out(name);
    out += '(';
    bool first = true;
    for (auto a : args) {
        if (!first) out += ", ";
        first = false;
        out += '"' + show(a) + '"';
    }
    return out + ") = " + std::to_string(result);
}

Fault faultFromName(std::string_view name) {
    if (name == "silent") return Fault::Silent;
    if (name == "nak") return Fault::Nak;
    if (name == "sequence") return Fault::WrongSequence;
    if (name == "split") return Fault::Split;
    if (name == "noise") return Fault::Noise;
    if (name == "trailing") return Fault::Trailing;
    return Fault::None;
}

std::string DirectPrinter::frame(char seq, std::string_view data) {
    std::string out;
    out += STX;
    out += seq;
    out += data;
    out += ETX;
    unsigned sum = 0;
    for (char c : out) sum += static_cast<unsigned char>(c);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", sum & 0xFFFF);
    return out + hex;
}

std::vector<std::string> DirectPrinter::receive(std::string_view bytes) {
    inbox_ += bytes;
    std::vector<std::string> out;
    while (true) {
        auto stx = inbox_.find(STX);
        if (stx == std::string::npos) {
            inbox_.clear();  // an ACK or line noise
            break;
        }
        auto etx = inbox_.find(ETX, stx + 2);
        if (etx == std::string::npos || inbox_.size() < etx + 5) {
            inbox_.erase(0, stx);
            break;
        }
        const char seq = inbox_[stx + 1];
        const std::string command = inbox_.substr(stx + 2, etx - stx - 2);
        inbox_.erase(0, etx + 5);
        if (answersLeft == 0) continue;  // stopped: the frame goes unanswered
        if (answersLeft > 0) --answersLeft;
        const std::string data = state_.model == 20 ? answerModel20(command) : answerEpson(command);
        switch (fault) {
        case Fault::Silent: break;
        case Fault::Nak: out.push_back(std::string(1, NAK)); break;
        case Fault::WrongSequence: out.push_back(frame(static_cast<char>(seq + 1), data)); break;
        case Fault::Split: {
            const std::string whole = frame(seq, data);
            for (std::size_t i = 0; i < whole.size(); i += 3) out.push_back(whole.substr(i, 3));
            break;
        }
        case Fault::Noise: out.push_back(std::string("\xFF\x00\x11noise", 8) + frame(seq, data)); break;
        case Fault::Trailing: out.push_back(frame(seq, data) + "\x11\x13zz"); break;
        case Fault::None: out.push_back(frame(seq, data)); break;
        }
    }
    return out;
}

// Models 1 to 3: the command's first byte is its code; the answer echoes it,
// then the printer and fiscal status words, then the values.
std::string DirectPrinter::answerEpson(std::string_view command) {
    std::vector<std::string> fields = splitFs(command);
    const std::string code = command.empty() ? std::string() : std::string(1, command.front());
    const std::string arg = fields.size() > 1 ? fields[1] : std::string();
    std::vector<std::string> reply{code, "0080", "0600"};
    auto setReply = [&](std::size_t n, std::string value) {  // n counts from the status word
        if (reply.size() < n + 1) reply.resize(n + 1, "0");
        reply[n] = std::move(value);
    };
    if (code == "8") {
        setReply(10, std::to_string(arg == "N" ? state_.lastInvoice : state_.lastCreditNote));
        setReply(12, digits(state_.zCount, 4));
        setReply(13, "0");
    } else if (code == "\x80") {
        setReply(3, state_.serial);
        setReply(4, "0");
    } else if (code == "9") {
        if (!arg.empty() && arg.front() == 'Z')
            state_.zReport();
        else
            state_.xReport();
        setReply(3, digits(state_.zCount, 4));
    } else if (code == "H") {
        state_.nonFiscalBegin();
    } else if (code == "I") {
        state_.nonFiscalLine(command.size() > 2 ? command.substr(2) : std::string_view());
    } else if (code == "J") {
        state_.nonFiscalEnd();
    } else if (code == "{" || code == "\x1B") {
        state_.openDrawer();
    } else if (code == "@") {
        state_.openDocument(fields.size() > 7 && fields[7] == "D");
    } else if (code == "B") {
        // Quantity x 1000, price x 100, tax x 100: the tax rate itself.
        if (fields.size() > 5) {
            const long long q = std::atoll(fields[2].c_str()), p = std::atoll(fields[3].c_str());
            state_.sell({trimControl(fields[1]), q, p, lineAmount(q, p, 1000), std::atoll(fields[4].c_str()),
                         fields[5] == "m" ? -1 : 1});
        }
    } else if (code == "A" || code == "D") {
        if (fields.size() > 1) state_.paper.push_back("  " + fields[1]);
    } else if (code == "E") {
        if (arg == "T") setReply(3, std::to_string(state_.closeDocument()));
    } else {
        reply[1] = "0083";  // command not known
    }
    return joinFs(reply);
}

// Model 20: two-byte codes and an option word; the answer echoes the code and
// its fields are counted over the whole answer, the echo being field 1.
std::string DirectPrinter::answerModel20(std::string_view command) {
    auto fs = command.find(FS);
    const std::string code(command.substr(0, fs));
    const std::string rest = fs == std::string_view::npos ? std::string() : std::string(command.substr(fs + 1));
    std::vector<std::string> reply{code, "0000", "0000"};
    auto setField = [&](std::size_t n, std::string value) {  // n counts the whole answer from 1
        if (reply.size() < n + 1) reply.resize(n + 1, "0");
        reply[n - 1] = std::move(value);
    };
    if (code == "\x08\x0A") {
        setField(23, std::to_string(state_.lastInvoice));
        setField(24, std::to_string(state_.lastCreditNote));
    } else if (code == "\x04\x1B\x02") {
        setField(state_.country == 599 ? 6 : 7, state_.serial);
    } else if (code == "\x0A\x30") {
        setField(6, std::to_string(state_.lastInvoice));
    } else if (code == "\x08\x1B\x02" || code == "\x08\x1B\x05" || code == std::string("\x00\x00", 2)) {
        state_.xReport();
    } else if (code == "\x08\x01") {
        state_.zReport();
    } else if (code == "\x07\x07") {
        state_.openDrawer();
    } else if (code == "\x0A\x01") {
        state_.openDocument(rest.size() >= 2 && rest[1] == '\x04');
    } else if (code == "\x0A\x1B\x02") {
        // Quantity and price as the model sends them in Venezuela (x 10000), the class last.
        const auto f = splitFs(rest);
        if (f.size() >= 8) {
            const long long q = std::atoll(f[6].c_str()), p = std::atoll(f[7].c_str());
            const int taxClass = f.size() > 8 ? std::atoi(f[8].c_str()) : 0;
            state_.sell({f[5], q / 10, p / 100, lineAmount(q, p / 100, 10000), state_.rateOf(taxClass)});
        }
    } else if (code == "\x0A\x1B\x03" || code == "\x0A\x04" || code == "\x0A\x05") {
        // Subtotal, adjustments and payments change nothing the tests read.
    } else if (code == "\x0A\x06") {
        setField(7, std::to_string(state_.closeDocument()));
    } else if (code == "\x0E\x01") {
        state_.nonFiscalBegin();
    } else if (code == "\x0E\x1B\x02") {
        auto second = rest.find(FS);
        state_.nonFiscalLine(second == std::string::npos ? std::string() : rest.substr(second + 1));
    } else if (code == "\x0E\x06") {
        state_.nonFiscalEnd();
    } else if (!code.empty()) {
        reply[1] = "0083";
    }
    return joinFs(reply);
}

LineAnswer answerLine(DirectPrinter& printer, PrinterState& state, std::string_view bytes,
                      const std::filesystem::path& stateFile) {
    const PrinterState before = state;
    LineAnswer out;
    out.pieces = printer.receive(bytes);
    out.paper = std::move(state.paper);
    state.paper.clear();
    if (stateFile.empty() || saveState(state, stateFile)) return out;
    state = before;
    state.paper.clear();
    return LineAnswer{{}, {}, false};
}

}  // namespace clinora::fiscal::sim
