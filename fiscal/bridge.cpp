#include "fiscal/bridge.hpp"

#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/rt/message.hpp"

namespace clinora::fiscal {

PrinterFamily familyOf(int model) {
    switch (model) {
    case -1:
    case 1:
    case 2:
    case 3:
    case 20: return PrinterFamily::DirectSerial;
    case 0:
    case 6:
    case 7:
    case 8:
    case 11:
    case 16:
    case 17:
    case 30:
    case 31:
    case 32:
    case 33: return PrinterFamily::CommandLibrary;
    case 4:
    case 5: return PrinterFamily::Bemafi;
    case 9: return PrinterFamily::Mscifw;
    case 10:
    case 14: return PrinterFamily::Winfis;
    case 12:
    case 13: return PrinterFamily::Vmax2;
    case 18:
    case 19: return PrinterFamily::FiscalUser;
    default: return model >= 21 && model <= 28 ? PrinterFamily::Vmaxfpi : PrinterFamily::NoPrinter;
    }
}

const char* familyName(PrinterFamily family) {
    switch (family) {
    case PrinterFamily::DirectSerial: return "DirectSerial";
    case PrinterFamily::CommandLibrary: return "CommandLibrary";
    case PrinterFamily::Bemafi: return "Bemafi";
    case PrinterFamily::Mscifw: return "Mscifw";
    case PrinterFamily::Winfis: return "Winfis";
    case PrinterFamily::Vmax2: return "Vmax2";
    case PrinterFamily::FiscalUser: return "FiscalUser";
    case PrinterFamily::Vmaxfpi: return "Vmaxfpi";
    case PrinterFamily::NoPrinter: return "NoPrinter";
    }
    return "";
}

void Bridge::ParseConfigLine(std::string_view text) {
    s.columns = toInt(getField(text, 1, s.delimiter), 40);
    if (s.columns <= 0) s.columns = 40;
    s.port = toInt(getField(text, 2, s.delimiter), 0) + 1;
    s.printerSerial = getField(text, 7, s.delimiter);
    s.option = getField(text, 8, s.delimiter);
    s.model = toInt(getField(text, 9, s.delimiter), -1);
    s.country = toInt(getField(text, 10, s.delimiter), 0);
    if (io.configure) io.configure(s.model, s.country);
}

std::string missingLibraryMessage(int model) {
    return "La impresora fiscal modelo " + std::to_string(model) +
           " necesita la librería de su fabricante, que no está instalada en esta estación.";
}

bool libraryInstalled(const Vendors& v, int model) {
    switch (familyOf(model)) {
    case PrinterFamily::CommandLibrary: return (model == 0 ? v.fpctrl : v.tfhkaif) != nullptr;
    case PrinterFamily::Bemafi: return v.bemafi != nullptr;
    case PrinterFamily::Mscifw: return v.mscifw != nullptr;
    case PrinterFamily::Winfis: return v.winfis != nullptr;
    case PrinterFamily::Vmax2: return v.vmax2 != nullptr;
    case PrinterFamily::FiscalUser: return v.fiscalUser != nullptr;
    case PrinterFamily::Vmaxfpi: return v.vmaxfpi != nullptr;
    case PrinterFamily::DirectSerial:
    case PrinterFamily::NoPrinter: return true;
    }
    return true;
}

bool Bridge::OpenPrinter() {
    s.AbortFlag = false;
    bool opened = false;
    const std::string name = portName();
    // A printer the station cannot reach is refused, and said so, at every
    // call: nothing may be answered for it.
    std::string refusal = io.unavailable;
    if (refusal.empty() && !libraryInstalled(io.vendors, s.model)) refusal = missingLibraryMessage(s.model);
    if (!refusal.empty()) {
        rt::message(refusal, "Impresora fiscal", rt::Icon::Exclamation);
        s.lastStatus = -1;
        s.AbortFlag = true;
        opened_ = false;
        return false;
    }
    try {
        switch (family()) {
        case PrinterFamily::DirectSerial:
            if (s.model == 20)
                s.frameSequence = 129;
            else if (s.model != -1)
                s.frameSequence = 32;
            if (s.model != -1) s.pendingCommand.clear();
            opened = s.comOpen = io.port->open(s.port);
            break;
        case PrinterFamily::CommandLibrary:
            opened = commandLibrary().OpenFpctrl(name) != 0;
            pause(10);
            break;
        case PrinterFamily::Bemafi: {
            int r = io.vendors.bemafi->Bematech_FI_AnulaCupon();
            s.lastStatus = r;
            ShowBemafiStatus(r);
            opened = r == 1;
            break;
        }
        case PrinterFamily::Mscifw:
            s.libraryHandle = io.vendors.mscifw->msc_openport(name);
            opened = s.libraryHandle != 0;
            break;
        case PrinterFamily::Winfis:
            io.vendors.winfis->VersionDLLFiscal();
            io.vendors.winfis->SetModoEpson(1);
            s.libraryHandle = io.vendors.winfis->OpenComFiscal(s.port, 0);
            opened = s.libraryHandle >= 0;
            break;
        case PrinterFamily::Vmax2:
            s.lastStatus = io.vendors.vmax2->AbrirPuerto(static_cast<std::uint16_t>(s.port), 9600);
            opened = s.lastStatus == 0;
            break;
        case PrinterFamily::FiscalUser:
            s.lastStatus = io.vendors.fiscalUser->WOpenPort(name, 9600) & 0x7F;
            opened = s.lastStatus == 0;
            break;
        case PrinterFamily::Vmaxfpi:
            s.lastStatus = io.vendors.vmaxfpi->OpenSerialPort(s.port, 9600);
            opened = s.lastStatus == 0;
            break;
        case PrinterFamily::NoPrinter: opened = true; break;
        }
    } catch (...) {
        // A library that fails while opening leaves the printer unopened.
        opened = false;
        s.lastStatus = -1;
    }
    s.AbortFlag = !opened;
    opened_ = opened;
    return opened;
}

void Bridge::ClosePrinter() {
    opened_ = false;
    try {
        switch (family()) {
        case PrinterFamily::DirectSerial:
            io.port->close();
            s.comOpen = false;
            break;
        case PrinterFamily::CommandLibrary: commandLibrary().CloseFpctrl(); break;
        case PrinterFamily::Mscifw: io.vendors.mscifw->msc_closeport(static_cast<std::int16_t>(s.libraryHandle)); break;
        case PrinterFamily::Winfis: io.vendors.winfis->CloseComFiscal(s.libraryHandle); break;
        case PrinterFamily::Vmax2: io.vendors.vmax2->CerrarPuerto(); break;
        case PrinterFamily::FiscalUser: s.lastStatus = io.vendors.fiscalUser->WClosePort(); break;
        case PrinterFamily::Vmaxfpi: s.lastStatus = io.vendors.vmaxfpi->CloseSerialPort(); break;
        case PrinterFamily::Bemafi:
        case PrinterFamily::NoPrinter: break;
        }
    } catch (...) {}
}

CommandLibraryApi& Bridge::commandLibrary() const { return s.model == 0 ? *io.vendors.fpctrl : *io.vendors.tfhkaif; }

bool Bridge::CmdLibSend(std::string_view command) {
    return commandLibrary().SendCmd(s.libStatus, s.libError, command) == 1;
}

bool Bridge::CmdLibUploadReport(std::string_view command, std::string_view fileName) {
    return commandLibrary().UploadReportCmd(s.libStatus, s.libError, command, fileName) == 1;
}

bool Bridge::CmdLibUploadStatus(std::string_view command, std::string_view fileName) {
    return commandLibrary().UploadStatusCmd(s.libStatus, s.libError, command, fileName) == 1;
}

void Bridge::SendLibraryCommand(std::string_view command, int pauseMs) {
    if (command.empty() || s.AbortFlag) return;
    // Message boxes break their lines at "|".
    while (!CmdLibSend(command)) {
        const std::string error = std::to_string(s.libError);
        const std::string text = "Error en Impresora fiscal: |Error #: " + error +
                                 "|Estado#: " + std::to_string(s.libStatus) + "|Comando: " + fromCp1252(command) + "|" +
                                 error;
        unsigned answer = rt::message(text, "", rt::Icon::Hand, rt::BUTTON_ABORT | rt::BUTTON_RETRY);
        if (answer == rt::BUTTON_ABORT) {
            s.AbortFlag = true;
            return;
        }
    }
    pause(pauseMs);
}

bool Bridge::bemafiStep(std::string_view function, const std::function<int()>& call) {
    if (s.AbortFlag) return false;
    while (true) {
        s.lastStatus = call();
        if (s.lastStatus == 1) return true;
        if (!ShowBemafiStatus(function, s.lastStatus)) break;
    }
    s.AbortFlag = true;
    return false;
}

bool Bridge::vendorStep(int status, bool accepted) {
    s.lastStatus = status;
    if (!accepted) s.AbortFlag = true;
    return accepted;
}

bool Bridge::ShowBemafiStatus(std::string_view function, int result) {
    if (result == 1) return false;
    const std::string title(function);
    int ack = 0, st1 = 0, st2 = 0;
    io.vendors.bemafi->Bematech_FI_RetornoImpresora(ack, st1, st2);
    if (ack == 21) {
        rt::message("La Impresora retorno NAK. Revise su estado", title, rt::Icon::Exclamation);
        return false;
    }
    if (ack == 0) {
        rt::message("Error de comunicación...", title, rt::Icon::Exclamation);
        return false;
    }
    if (ack != 6) return false;
    static const char* const kSt1[8] = {"Su impresora se encuentra sin papel",
                                        "Su impresora tiene poco papel...",
                                        "Error en el Reloj",
                                        "Impresora con error",
                                        "Primer Parametro no fue 1Bh",
                                        "Comando Inexistente",
                                        "Cupon fiscal Abierto",
                                        "Número del Parámetro de CMD inválido"};
    static const char* const kSt2[8] = {"Tipo de Parámetro de CMD inválido",
                                        "Memoria Fiscal llena",
                                        "Error en CMOS",
                                        "Alícuota no programada",
                                        "Capacidad de Alícuta agotada",
                                        "Cancelamiento no permitido",
                                        "RIF no programado",
                                        "Comando no ejecutado"};
    std::string message;
    auto line = [&](std::string_view text) {
        message += text;
        message += '|';
    };
    if (result == -2) line("Parámetro no válido");
    if (result == -3) line("Alícuota no programada");
    if (result == -24) line("Forma de pago no programada");
    for (int bit = 7; bit >= 0; --bit)
        if (st1 & (1 << bit)) line(kSt1[7 - bit]);
    for (int bit = 7; bit >= 0; --bit) {
        if (!(st2 & (1 << bit))) continue;
        line(kSt2[7 - bit]);
        if (bit == 0) line("Puede que su factura no haya sido impresa satisfactoriamente...");
    }
    if (message.empty()) return false;
    message.pop_back();
    unsigned answer = rt::message("Error en impresora fiscal: " + message, title, rt::Icon::Hand,
                                  rt::BUTTON_ABORT | rt::BUTTON_RETRY);
    s.AbortFlag = answer == rt::BUTTON_ABORT;
    return answer == rt::BUTTON_RETRY;
}

int Bridge::vmaxfpiCommand(std::string_view code, std::string_view option,
                           std::initializer_list<std::string_view> values) {
    std::vector<std::string> fields{std::string(code), std::string(option)};
    for (auto value : values) fields.emplace_back(value);
    return vmaxfpiSend(fields);
}

int Bridge::vmaxfpiSend(const std::vector<std::string>& fields) {
    VmaxfpiApi& v = *io.vendors.vmaxfpi;
    v.PurgeMessage();
    for (const auto& field : fields) v.AddMessageField(field);
    v.SendSerialMessage();
    const auto start = io.clock->nowMs();
    while (v.GetCommunicationState() == 2) {
        if (io.clock->nowMs() - start > kLibraryWaitMs) return -1;
        pause(10);
    }
    return v.GetLastCommError();
}

bool Bridge::vmaxfpiField(int n, std::string& out) {
    fillBuffer(' ', s.VendorReplyBuffer.size());
    int length = 0;
    if (io.vendors.vmaxfpi->GetMessageField(buffer(), length, n) != 0 || length < 0) return false;
    out.assign(s.VendorReplyBuffer.data(),
               std::min<std::size_t>(static_cast<std::size_t>(length), s.VendorReplyBuffer.size()));
    return true;
}

Buffer Bridge::fillBuffer(char c, std::size_t count) {
    s.VendorReplyBuffer.fill(0);
    std::memset(s.VendorReplyBuffer.data(), c, std::min(count, s.VendorReplyBuffer.size() - 1));
    return buffer();
}

std::string Bridge::bufferText() const {
    const auto& b = s.VendorReplyBuffer;
    return std::string(b.data(), ::strnlen(b.data(), b.size()));
}

std::filesystem::path Bridge::workFile(std::string_view name) const {
    return io.folder.empty() ? std::filesystem::path(name) : io.folder / name;
}

bool Bridge::waitForFile(const std::filesystem::path& file) {
    const auto start = io.clock->nowMs();
    std::error_code ec;
    while (!std::filesystem::exists(file, ec)) {
        if (io.clock->nowMs() - start > kFileWaitMs) return false;
        pause(50);
    }
    return true;
}

std::string Bridge::loadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out;
    for (const auto& line : splitLines(all)) out += line + "\r\n";
    return out;
}

void Bridge::removeFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

void Bridge::pause(int ms) const {
    if (ms > 0) io.clock->sleepMs(ms);
}

}  // namespace clinora::fiscal
