// _IfImprimirDocNoFiscal: a text file printed as a non-fiscal document.
#include <cstdio>
#include <fstream>
#include <vector>

#include "fiscal/bridge.hpp"

namespace clinora::fiscal {

using namespace std::literals;

std::string FormatNonFiscalLine(std::string_view line) {
    std::string letters, text(line);
    auto stx = line.find(STX);
    if (stx != std::string_view::npos) {
        letters = getField(line, 2, STX);
        text = std::string(line.substr(stx + 1));
    }
    int attribute = 0;
    auto has = [&](char c) { return letters.find(c) != std::string::npos; };
    if (has('B')) attribute += 4;
    if (has('I')) attribute += 8;
    if (has('W')) attribute += 16;
    if (has('H')) attribute += 32;
    if (has('R')) attribute += 64;
    if (attribute == 0) return letters + text;
    return std::string{ESC, ESC, static_cast<char>(attribute)} + text;
}

namespace {

bool readTextLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& line : splitLines(all)) lines.push_back(toCp1252(line));
    return true;
}

std::string numberingLine(int counter) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%06d", counter);
    return "NRO SECUENCIAL DOC. NO VENTA: "s + digits;
}

void vmaxfpiLine(Bridge& b, std::string_view text) {
    b.s.lastStatus = b.vmaxfpiCommand("\x0E\x02"sv, "\x00\x00"sv, {text});
}

void vmaxfpiOpen(Bridge& b) { b.s.lastStatus = b.vmaxfpiCommand("\x0E\x01"sv, "\x00\x00"sv); }

void vmaxfpiCloseNonFiscal(Bridge& b) { b.s.lastStatus = b.vmaxfpiCommand("\x0E\x06"sv, "\x00\x01"sv); }

// The document's printer, as each of its steps asks it.
struct NonFiscalDoc {
    explicit NonFiscalDoc(Bridge& bridge) : b(bridge), s(bridge.s), vendors(bridge.io.vendors) {}

    Bridge& b;
    BridgeSession& s;
    const Vendors& vendors;
    const std::int16_t handle = static_cast<std::int16_t>(s.libraryHandle);
    const int m = s.model;
    const PrinterFamily family = b.family();

    void open() {
        if (m >= 1 && m <= 3) {
            b.AppendCommandField("H", true);
            b.ExchangeFrame();
        } else if (m == 20) {
            b.AppendCommandField("\x0E\x01"sv, true);
            b.AppendCommandField("\x00\x00"sv, false);
            b.ExchangeFrame();
        } else if (family == PrinterFamily::Mscifw) {
            b.fillBuffer(' ', 18);
            s.lastStatus = vendors.mscifw->msc_imprime(30, "", "", "", "", "", handle, 1, 1, b.buffer());
        } else if (family == PrinterFamily::Winfis) {
            s.lastStatus = vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, "H");
        } else if (family == PrinterFamily::Vmax2) {
            s.lastStatus = vendors.vmax2->AbrirCNF();
        } else if (family == PrinterFamily::FiscalUser) {
            b.fillBuffer(0, 0);
            s.lastStatus = vendors.fiscalUser->openDctoNoFiscal(b.buffer());
        } else if (family == PrinterFamily::Vmaxfpi) {
            vmaxfpiOpen(b);
        }
    }

    void print(int& counter, const std::vector<std::string>& lines, std::size_t i) {
        const std::string& line = lines[i];
        if (family == PrinterFamily::CommandLibrary) {
            std::string text = line.empty() ? std::string(static_cast<std::size_t>(s.columns), ' ') : line;
            text = padRight(text, s.columns);
            b.SendLibraryCommand((i + 1 == lines.size() ? "810" : "800") + text, 10);
        } else if (m >= 1 && m <= 3) {
            b.AppendCommandField("I", true);
            b.AppendCommandField(line, false);
            b.ExchangeFrame();
        } else if (m == 20) {
            b.AppendCommandField("\x0E\x1B\x02"sv, true);
            b.AppendCommandField("\x00\x00"sv, true);
            b.AppendCommandField(line, false);
            b.ExchangeFrame();
        } else if (family == PrinterFamily::Mscifw) {
            s.lastStatus = vendors.mscifw->msc_imprime(32, line, "", "", "", "", handle, 1, 1, b.buffer());
        } else if (family == PrinterFamily::Winfis) {
            s.lastStatus = vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, "I"s + FS + line);
        } else if (family == PrinterFamily::Vmax2) {
            s.lastStatus = vendors.vmax2->LineaCNF(line);
        } else if (family == PrinterFamily::FiscalUser) {
            s.lastStatus = vendors.fiscalUser->printTextNoFiscal(line);
        } else if (family == PrinterFamily::Vmaxfpi) {
            if (i == 0) vmaxfpiLine(b, numberingLine(counter));
            if (i > 0 && i % 98 == 0) {
                // The printer takes no more than this many lines per document.
                vmaxfpiCloseNonFiscal(b);
                vmaxfpiOpen(b);
                ++counter;
                vmaxfpiLine(b, numberingLine(counter));
                for (std::size_t k = 0; k <= 8 && k < lines.size(); ++k) vmaxfpiLine(b, FormatNonFiscalLine(lines[k]));
            }
            vmaxfpiLine(b, FormatNonFiscalLine(line));
        }
    }

    void close() {
        if (m >= 1 && m <= 3) {
            b.AppendCommandField("J", true);
            b.ExchangeFrame();
        } else if (m == 20) {
            b.AppendCommandField("\x0E\x06"sv, true);
            b.AppendCommandField("\x00\x01"sv, false);
            b.ExchangeFrame();
        } else if (family == PrinterFamily::Mscifw) {
            s.lastStatus = vendors.mscifw->msc_imprime(33, "", "", "", "", "", handle, 1, 1, b.buffer());
        } else if (family == PrinterFamily::Winfis) {
            s.lastStatus = vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, "J");
        } else if (family == PrinterFamily::Vmax2) {
            b.fillBuffer(0, 0);
            s.lastStatus = vendors.vmax2->CerrarCNF(b.buffer());
        } else if (family == PrinterFamily::FiscalUser) {
            s.lastStatus = vendors.fiscalUser->closeDctoNoFiscal();
        } else if (family == PrinterFamily::Vmaxfpi) {
            vmaxfpiCloseNonFiscal(b);
        }
    }
};

void PrintNonFiscalFile(Bridge& b, int& counter, const std::filesystem::path& file) {
    std::vector<std::string> lines;
    if (!readTextLines(file, lines)) return;  // nothing to print; the call still answers
    NonFiscalDoc doc(b);
    doc.open();
    for (std::size_t i = 0; i < lines.size(); ++i) doc.print(counter, lines, i);
    doc.close();
    ++counter;
}

}  // namespace

std::string nonFiscalExport(Bridge& b, std::string_view request) {
    auto& s = b.s;
    b.ParseConfigLine(request);
    const std::string name = getField(request, 11, s.delimiter);
    bool flag = b.OpenPrinter();
    if (!flag) return "0";
    const auto counterFile = b.workFile("Counter.Txt");
    std::error_code ec;
    const bool counted = std::filesystem::exists(counterFile, ec);
    int counter = 0;
    if (counted) {
        std::ifstream in(counterFile);
        std::string first;
        std::getline(in, first);
        counter = toInt(trimControl(first), 0);
    }
    if (b.family() == PrinterFamily::Bemafi) {
        if (!name.empty() && name.front() == '*') {
            s.lastStatus = b.io.vendors.bemafi->Bematech_FI_ImpresionCintaDetalle("2", name, name, "1");
            b.ShowBemafiStatus(s.lastStatus);
        }
    } else if (!name.empty()) {
        std::filesystem::path file(fromCp1252(name));
        if (file.is_relative()) file = b.workFile(file.string());
        PrintNonFiscalFile(b, counter, file);
    }
    if (s.AbortFlag) flag = false;
    b.ClosePrinter();
    if (counted) {
        std::ofstream out(counterFile, std::ios::binary | std::ios::trunc);
        out << counter << "\r\n";  // a counter that cannot be saved is not worth failing the call
    }
    return flag ? "1" : "0";
}

}  // namespace clinora::fiscal
