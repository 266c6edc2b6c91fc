// _IfStatusFiscal: last document number of a kind and the printer's serial.
#include "fiscal/bridge.hpp"

#include "platform/rt/message.hpp"

namespace clinora::fiscal {
namespace {

using namespace std::literals;

}  // namespace

// Picks where midText finds the numbers and the serial in the uploaded status record. A layout
// whose serialLen is zero tells commandLibraryStatus that no positions are known for this model
// and country.
StatusLayout commandLibraryStatusLayout(int model, int country) {
    // Used only for models 30 to 33; the other models test the country for themselves.
    const bool caribbean = country == 599 || country == 809 || country == 829 || country == 849;
    switch (model) {
    case 16: return country == 507 ? StatusLayout{24, 39, 118, 13} : StatusLayout{22, 171, 67, 10};
    case 17: return {22, 89, 67, 10};
    case 30:
    case 31:
    case 32:
    case 33:
        // In country 58, model 33 shares the positions of model 17 and not those of models 30 to
        // 32, so it can't be folded into its neighbours.
        if (country == 58) return model == 33 ? StatusLayout{22, 89, 67, 10} : StatusLayout{22, 48, 93, 10};
        if (caribbean) return {73, 48, 118, 6};
        return {};
    case 6:
    case 7:
    case 8:
    case 11:
        if (country == 58) return {22, 171, 67, 10};
        if (country == 507) return {22, 35, 104, 13};
        return {};
    case 0: return {22, 171, 67, 10};
    default: return {};
    }
}

namespace {

// Both texts stay empty unless the printer's family fills them, and statusExport still builds a
// reply from empty ones.
struct StatusValues {
    std::string number, serial;
    bool failed = false;  // the printer was open but did not answer
};

// Uploads a status record into file and loads it; false when the library
// reported an error or the file never came. A record left by an earlier call
// must not pass for this one, so it goes first.
bool uploadAndLoad(Bridge& b, bool report, std::string_view command, const std::filesystem::path& file,
                   std::string& text) {
    Bridge::removeFile(file);
    if (report)
        b.CmdLibUploadReport(command, file.filename().string());
    else
        b.CmdLibUploadStatus(command, file.filename().string());
    // The library error is tested first, so a refused command returns at once instead of waiting
    // for a file.
    if (b.s.libError != 0 || !b.waitForFile(file)) return false;
    text = Bridge::loadLines(file);
    return true;
}

// Makes one or two uploads through the same work file. The S1 record gives the number and the
// serial; a credit note in country 58 then has its number replaced from a second report.
void commandLibraryStatus(Bridge& b, bool kind1, StatusValues& v) {
    auto& s = b.s;
    const auto file = b.workFile("IFSTATUS.TXT");
    std::string text;
    // fpctrl answers the status request as a report upload, tfhkaif as a status upload.
    if (uploadAndLoad(b, s.model == 0, "S1", file, text)) {
        auto layout = commandLibraryStatusLayout(s.model, s.country);
        // With no known positions both values stay empty, yet the printer did answer, so failed is
        // left false and the reply can still begin with 1.
        if (layout.serialLen > 0) {
            v.number = midText(text, kind1 ? layout.numberKind1 : layout.numberOther, 8);
            v.serial = midText(text, layout.serialPos, layout.serialLen);
        }
    } else {
        v.failed = true;
    }
    // Kind -1 on these four models takes its number from U0X, at position 169. The serial read
    // from S1 is kept.
    const bool creditNote58 =
        s.DocumentKind == -1 && s.country == 58 && (s.model == 6 || s.model == 7 || s.model == 8 || s.model == 11);
    // After a failed S1 the second upload is skipped, as the reply is a failure already.
    if (creditNote58 && !v.failed) {
        if (uploadAndLoad(b, true, "U0X", file, text))
            v.number = midText(text, 169, 8);
        else
            v.failed = true;
    }
    Bridge::removeFile(file);
}

void directSerialStatus(Bridge& b, bool kind1, StatusValues& v) {
    auto& s = b.s;
    // The raw port is asked nothing. Number and serial stay empty and the reply becomes
    // 1|00000000| when the port opened.
    if (s.model == -1) return;
    if (s.model != 20) {
        b.AppendCommandField("8", true);
        // Kind 1 asks with N; every other kind, 0 and -1 alike, asks with T.
        b.AppendCommandField(kind1 ? "N" : "T", true);
        b.ExchangeFrame();
        v.number = b.GetReplyField(10);
        b.AppendCommandField("\x80", true);
        b.ExchangeFrame();
        v.serial = b.GetReplyField(3);
        // A serial of fewer than 10 characters is taken as not read and the session's own is used;
        // ZPA0012345, with exactly 10, is kept.
        if (v.serial.size() < 10) v.serial = s.printerSerial;
        return;
    }
    if (s.country == 58) {
        b.AppendCommandField("\x08\x0A"sv, true);
        // The sv suffix carries the length, so both zero bytes reach the frame; a plain literal
        // would end at the first one.
        b.AppendCommandField("\x00\x00"sv, false);
        b.ExchangeFrame();
        v.number = getField(s.lastReply, kind1 ? 23 : 24, FS);
        // statusExport leaves model 20's number as read, so this is its only padding: 57 becomes
        // 00000057, and a longer number stays whole.
        if (v.number.size() < 8) v.number.insert(0, 8 - v.number.size(), '0');
        b.AppendCommandField("\x04\x1B\x02"sv, true);
        b.AppendCommandField("\x00\x00"sv, false);
        b.ExchangeFrame();
        v.serial = getField(s.lastReply, 7, FS);
    } else if (s.country == 599) {
        b.AppendCommandField("\x0A\x30"sv, true);
        b.AppendCommandField("\x00\x00"sv, false);
        b.ExchangeFrame();
        v.number = getField(s.lastReply, 6, FS);
        b.AppendCommandField("\x04\x1B\x02"sv, true);
        b.AppendCommandField("\x00\x00"sv, false);
        b.ExchangeFrame();
        v.serial = getField(s.lastReply, 6, FS);
    } else {
        // Any other country sends no command and also passes by the serial fallback below.
        return;
    }
    if (v.serial.size() < 10) v.serial = s.printerSerial;
}

void bemafiStatus(Bridge& b, bool kind1, StatusValues& v) {
    auto& s = b.s;
    const auto& vendors = b.io.vendors;
    // Number and serial go through one shared buffer, so the number has to be copied out before
    // the buffer is filled again for the serial.
    b.fillBuffer(' ', 15);
    int r = kind1 ? vendors.bemafi->Bematech_FI_NumeroComprobanteFiscal(b.buffer())
                  : vendors.bemafi->Bematech_FI_ContadorNotaDeCredito(b.buffer());
    s.lastStatus = r;
    b.ShowBemafiStatus(r);
    v.number = b.bufferText();
    b.fillBuffer(' ', 15);
    r = vendors.bemafi->Bematech_FI_NumeroSerie(b.buffer());
    s.lastStatus = r;
    b.ShowBemafiStatus(r);
    v.serial = trimControl(b.bufferText());
}

// Each command is sent first and its answer fetched by a second call. A negative result skips the
// fetch and leaves that value empty.
void winfisStatus(Bridge& b, bool kind1, StatusValues& v) {
    auto& s = b.s;
    auto& w = *b.io.vendors.winfis;
    if (w.MandaPaqueteFiscal(s.libraryHandle, "*") >= 0) {
        b.fillBuffer(0, 0);
        w.UltimaRespuesta(s.libraryHandle, b.buffer());
        v.number = getField(b.bufferText(), kind1 ? 5 : 7, FS);
    }
    if (w.MandaPaqueteFiscal(s.libraryHandle, "\x80") >= 0) {
        b.fillBuffer(0, 0);
        w.UltimaRespuesta(s.libraryHandle, b.buffer());
        v.serial = getField(b.bufferText(), 3, FS);
    }
}

// Whether the fiscal day is open and told its numbers.
bool vmax2Status(Bridge& b, bool kind1, StatusValues& v) {
    auto& s = b.s;
    auto& x = *b.io.vendors.vmax2;
    b.fillBuffer(0, 0);
    x.ObtenerDatosSerializacion(b.buffer());
    v.serial = b.bufferText().substr(0, 13);
    b.fillBuffer(0, 0);
    int r = x.InformacionJornadaFiscal(b.buffer());
    s.lastStatus = r;
    // The text is kept in a string of its own, because both the message and the returned result
    // depend on it.
    const std::string day = b.bufferText();
    // The message is for a call that succeeded but told no numbers; a call that failed shows
    // nothing here. Both make the function return false, which turns the reply's flag to 0.
    if (r == 0 && day.empty()) rt::message("Jornada Fiscal no Iniciada!", "", rt::Icon::Exclamation);
    v.number = getField(day, kind1 ? 36 : 41, FS);
    return r == 0 && !day.empty();
}

}  // namespace

// Answers with flag, number and serial joined by the session's delimiter, for example
// 1|1234|ZPA0012345. The three parts are present even when the printer could not be opened.
std::string statusExport(Bridge& b, std::string_view request) {
    auto& s = b.s;
    b.ParseConfigLine(request);
    // A missing or unreadable field 11 counts as kind 0, which is then handled like every kind
    // other than 1.
    s.DocumentKind = toInt(getField(request, 11, s.delimiter), 0);
    const bool kind1 = s.DocumentKind == 1;
    StatusValues v;
    bool flag = b.OpenPrinter();
    if (flag) {
        const auto& vendors = b.io.vendors;
        switch (b.family()) {
        case PrinterFamily::CommandLibrary: commandLibraryStatus(b, kind1, v); break;
        case PrinterFamily::DirectSerial: directSerialStatus(b, kind1, v); break;
        case PrinterFamily::Bemafi: bemafiStatus(b, kind1, v); break;
        case PrinterFamily::Winfis: winfisStatus(b, kind1, v); break;
        // The result replaces the flag, so an opened printer without an open fiscal day still
        // answers 0, though its serial is returned.
        case PrinterFamily::Vmax2: flag = vmax2Status(b, kind1, v); break;
        case PrinterFamily::FiscalUser:
            v.serial = s.printerSerial;
            b.fillBuffer(0, 0);
            // Here zero means failure, the reverse of the vmaxfpi calls below.
            flag = vendors.fiscalUser->readCont(b.buffer()) != 0;
            v.number = b.bufferText().substr(0, 8);
            break;
        case PrinterFamily::Vmaxfpi:
            if (b.vmaxfpiCommand("\x04\x02"sv, "\x00\x00"sv) == 0)
                b.vmaxfpiField(5, v.serial);
            else
                v.failed = true;
            // Asked even if the serial failed, so one value can still be returned beside a flag of
            // 0.
            if (b.vmaxfpiCommand("\x0A\x30"sv, "\x00\x00"sv) == 0)
                b.vmaxfpiField(5, v.number);
            else
                v.failed = true;
            break;
        case PrinterFamily::Mscifw:
        case PrinterFamily::NoPrinter: break;
        }
        // A printer that did not answer has told us no number.
        if (v.failed || s.AbortFlag) flag = false;
        // Stays inside the block so that only a printer that was opened is closed, whether or not
        // it answered.
        b.ClosePrinter();
    }
    std::string number = trimControl(v.number);
    // Models 1 to 3 and 20 to 28 return the number as it came, 1234 staying 1234.
    const bool asRead = (s.model >= 1 && s.model <= 3) || (s.model >= 20 && s.model <= 28);
    if (!asRead) {
        if (number.size() < 8) number.insert(0, 8 - number.size(), '0');
        // For the other models the number has exactly eight characters: 1234 becomes 00001234, and
        // 123456789 keeps its last eight, 23456789.
        number = lastChars(number, 8);
    }
    return std::string(flag ? "1" : "0") + s.delimiter + number + s.delimiter + v.serial;
}

}  // namespace clinora::fiscal
