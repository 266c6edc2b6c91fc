// _IfReportesFiscales: X and Z reports and range reports.
#include "fiscal/bridge.hpp"

namespace clinora::fiscal {
namespace {

using namespace std::literals;

struct ReportRequest {
    char kind = 0;  // first character of the option
    bool zFlag = false;
    std::string rangeStart, rangeEnd;
    std::string rangeLetter;
};

struct ReportValues {
    std::string value1, value2;
};

bool caribbean(int country) { return country == 599 || country == 809 || country == 829 || country == 849; }

void commandLibraryReport(Bridge& b, const ReportRequest& r, ReportValues& v) {
    auto& s = b.s;
    if (caribbean(s.country)) {
        if (r.kind == 'N' || r.kind == 'R')
            b.SendLibraryCommand(
                std::string("I") + (r.kind == 'N' ? "3" : "2") + r.rangeLetter + r.rangeStart + r.rangeEnd, 50);
        else if (r.kind == 'X')
            b.SendLibraryCommand("I0X", 50);
        else if (r.kind == 'Z')
            b.SendLibraryCommand(r.zFlag ? "I0Z1" : "I0Z0", 50);
        return;
    }
    b.SendLibraryCommand("I0" + s.option, 50);
    if (r.kind != 'Z') return;
    b.pause(200);
    const auto statusFile = b.workFile("IFSTATUSZ.TXT");
    Bridge::removeFile(statusFile);
    bool uploaded = false;
    for (int attempt = 0; attempt < 11 && !uploaded; ++attempt) {
        b.CmdLibUploadReport("S1", "IFSTATUSZ.TXT");
        uploaded = s.libError == 0;
    }
    if (!uploaded) return;
    if (!b.waitForFile(statusFile)) return;
    const std::string text = Bridge::loadLines(statusFile);
    Bridge::removeFile(statusFile);
    std::string zNumber;
    if (s.model == 17 || s.model == 30) {
        zNumber = midText(text, 74, 4);
        v.value2 = midText(text, 104, 13);
    } else {
        zNumber = midText(text, 48, 4);
        v.value2 = midText(text, 67, 10);
    }
    v.value1 = zNumber;
    const auto recordFile = b.workFile("UIFSTATUSZ.TXT");
    Bridge::removeFile(recordFile);
    b.CmdLibUploadReport("U3A00" + zNumber + "00" + zNumber, "UIFSTATUSZ.TXT");
    if (s.libError == 0 && b.waitForFile(recordFile)) v.value1 = Bridge::loadLines(recordFile);
    Bridge::removeFile(recordFile);
}

void directSerialReport(Bridge& b, const ReportRequest& r) {
    auto& s = b.s;
    if (s.model == -1) return;
    if (s.model != 20) {
        b.AppendCommandField("9", true);
        b.AppendCommandField(s.option, true);
        b.AppendCommandField("T", true);
        b.ExchangeFrame();
        return;
    }
    if (r.kind == 'X') {
        if (s.country == 58 || s.country == 599) {
            b.AppendCommandField(s.country == 58 ? "\x08\x1B\x02"sv : "\x08\x1B\x05"sv, true);
            b.AppendCommandField("\x00\x00"sv, false);
        } else {
            b.AppendCommandField("\x00\x00"sv, false);
        }
    } else if (r.kind == 'Z' && (s.country == 58 || s.country == 599)) {
        b.AppendCommandField("\x08\x01"sv, true);
        b.AppendCommandField(s.country == 58 ? "\x00\x00"sv : "\x00\x01"sv, false);
    }
    b.ExchangeFrame();
}

void winfisZ(Bridge& b, ReportValues& v) {
    auto& s = b.s;
    auto& w = *b.io.vendors.winfis;
    const std::string zCommand = "9"s + FS + "Z";
    int r = w.MandaPaqueteFiscal(s.libraryHandle, zCommand);
    s.lastStatus = r;
    b.pause(200);
    if (r < 0) return;
    b.fillBuffer(0, 0);
    w.UltimaRespuesta(s.libraryHandle, b.buffer());
    const std::string z = b.bufferText();
    auto f = [&](int n) { return getField(z, n, FS); };
    const std::string fields[16] = {"",  f(3), f(4), f(11), f(13), f(5), f(12), f(14),
                                    "0", f(8), "0",  "0",   "",    "",   "0",   "0"};
    for (int i = 0; i < 16; ++i) v.value1 += (i ? "|" : "") + fields[i];
    if (w.MandaPaqueteFiscal(s.libraryHandle, "8"s + FS + "N") >= 0) {
        b.fillBuffer(0, 0);
        w.UltimaRespuesta(s.libraryHandle, b.buffer());
        const std::string reply = b.bufferText();
        v.value1 = setField(v.value1, '|', 1, getField(reply, 12, FS));
        v.value1 = setField(v.value1, '|', 13, getField(reply, 10, FS));
    }
    if (w.MandaPaqueteFiscal(s.libraryHandle, "*") >= 0) {
        b.fillBuffer(0, 0);
        w.UltimaRespuesta(s.libraryHandle, b.buffer());
        v.value1 = setField(v.value1, '|', 14, getField(b.bufferText(), 7, FS));
    }
}

// Fiscal-day fields that make the Z record of the vmax2 printers.
std::string vmax2ZRecord(const std::string& day) {
    static const int kFields[] = {1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 35, 36, 38};
    std::string out;
    for (int n : kFields) {
        if (n != 1) out += '|';
        out += getField(day, n, FS);
    }
    return out;
}

bool vmaxfpiReport(Bridge& b, const ReportRequest& r, ReportValues& v) {
    std::vector<std::string> fields;
    switch (r.kind) {
    case 'N': fields = {"\x09\x02"s, "\x00\x01"s, r.rangeStart, r.rangeEnd}; break;
    case 'R': fields = {"\x09\x01"s, "\x00\x01"s, r.rangeStart, r.rangeEnd}; break;
    case 'X': fields = {"\x08\x05"s, "\x00\x00"s}; break;
    case 'Z': fields = {"\x08\x01"s, std::string("\x00", 1) + (r.zFlag ? '\x01' : '\x00')}; break;
    default: break;
    }
    int status = b.vmaxfpiSend(fields);
    if (r.kind == 'Z' && status == 0) {
        b.vmaxfpiField(5, v.value1);
        status = 0;
    }
    if ((r.kind == 'N' || r.kind == 'R') && status == 0) {
        // The report comes back a line at a time until a blank one.
        for (int round = 0; round < 10000; ++round) {
            if (b.vmaxfpiCommand("\x09\x20"sv, "\x00\x00"sv) != 0) break;
            std::string line;
            if (!b.vmaxfpiField(35, line)) break;
            if (line.empty()) line = "0";
            if (trimControl(line).empty()) break;
        }
        b.vmaxfpiCommand("\x09\x21"sv, "\x00\x00"sv);
    }
    return status == 0;
}

}  // namespace

std::string reportsExport(Bridge& b, std::string_view request) {
    auto& s = b.s;
    b.ParseConfigLine(request);
    ReportRequest r;
    r.kind = s.option.empty() ? 0 : s.option.front();
    r.zFlag = toInt(getField(request, 11, s.delimiter), 0) > 0;
    r.rangeStart = getField(request, 12, s.delimiter);
    r.rangeEnd = getField(request, 13, s.delimiter);
    static const char* const kLetters[] = {"S", "A", "M", "T"};
    int rangeKind = toInt(getField(request, 14, s.delimiter), 0);
    if (rangeKind >= 0 && rangeKind <= 3) r.rangeLetter = kLetters[rangeKind];
    ReportValues v;
    bool flag = b.OpenPrinter();
    if (flag) {
        const auto& vendors = b.io.vendors;
        switch (b.family()) {
        case PrinterFamily::CommandLibrary: commandLibraryReport(b, r, v); break;
        case PrinterFamily::DirectSerial: directSerialReport(b, r); break;
        case PrinterFamily::Bemafi:
            if (r.kind == 'X') {
                int res = vendors.bemafi->Bematech_FI_LecturaX();
                s.lastStatus = res;
                b.ShowBemafiStatus(res);
            } else if (r.kind == 'Z') {
                int res = vendors.bemafi->Bematech_FI_ReduccionZ(nullptr, nullptr);
                s.lastStatus = res;
                b.ShowBemafiStatus(res);
                if (res == 1) {
                    char count[5] = "    ";
                    res = vendors.bemafi->Bematech_FI_NumeroReducciones(Buffer(count, sizeof count));
                    count[4] = 0;
                    v.value1 = count;
                    s.lastStatus = res;
                    b.ShowBemafiStatus(res);
                }
            }
            break;
        case PrinterFamily::Mscifw:
            if (r.kind == 'X' || r.kind == 'Z')
                s.lastStatus =
                    vendors.mscifw->msc_imprime(r.kind == 'X' ? 40 : 42, "", "", "", "", "",
                                                static_cast<std::int16_t>(s.libraryHandle), 1, 1, b.buffer());
            break;
        case PrinterFamily::Winfis:
            if (r.kind == 'X')
                s.lastStatus = vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, "9"s + FS + "X" + FS + "A");
            else if (r.kind == 'Z')
                winfisZ(b, v);
            break;
        case PrinterFamily::Vmax2:
            if (r.kind == 'X') {
                s.lastStatus = vendors.vmax2->ReporteX();
            } else if (r.kind == 'Z') {
                b.fillBuffer(0, 0);
                s.lastStatus = vendors.vmax2->ReporteZ(b.buffer());
                if (s.lastStatus == 0) {
                    b.fillBuffer(0, 0);
                    s.lastStatus = vendors.vmax2->InformacionJornadaFiscal(b.buffer());
                    if (s.lastStatus == 0) v.value1 = vmax2ZRecord(b.bufferText());
                }
            }
            break;
        case PrinterFamily::FiscalUser:
            if (r.kind == 'X') {
                b.fillBuffer(0, 0);
                flag = vendors.fiscalUser->printX(b.buffer()) != 0;
            } else if (r.kind == 'Z') {
                b.fillBuffer(0, 0);
                flag = vendors.fiscalUser->zeta(b.buffer()) != 0;
                v.value1 = b.bufferText();
            }
            break;
        case PrinterFamily::Vmaxfpi: flag = vmaxfpiReport(b, r, v); break;
        case PrinterFamily::NoPrinter: break;
        }
        // An aborted command or a frame without answer made no report.
        if (s.AbortFlag) flag = false;
        b.ClosePrinter();
    }
    return std::string(flag ? "1" : "0") + s.delimiter + v.value1 + s.delimiter + v.value2;
}

}  // namespace clinora::fiscal
