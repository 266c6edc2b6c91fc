#pragma once
// The frame every export shares: the session state of the library, the
// configuration line, opening and closing per printer family, the command
// dialog of the command libraries, the serial frame link and the work files.
#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/invoice.hpp"
#include "fiscal/seams.hpp"
#include "fiscal/text.hpp"

namespace clinora::fiscal {

enum class PrinterFamily {
    DirectSerial,
    CommandLibrary,
    Bemafi,
    Mscifw,
    Winfis,
    Vmax2,
    FiscalUser,
    Vmaxfpi,
    NoPrinter,
};

PrinterFamily familyOf(int model);
const char* familyName(PrinterFamily family);
// Whether the vendor library the model is driven through is among v (a
// model that needs none always is).
bool libraryInstalled(const Vendors& v, int model);
std::string missingLibraryMessage(int model);

// One per process, as long as the library lives.
struct BridgeSession {
    char delimiter = LIBRARY_DELIMITER;
    int columns = 40;
    int port = 1;
    std::string printerSerial;
    std::string option;
    int model = -1;
    int country = 0;
    int DocumentKind = 0;
    int lastStatus = 0;
    bool AbortFlag = false;
    int frameSequence = 0;
    std::string pendingCommand;
    std::string lastReply;
    bool comOpen = false;
    int libraryHandle = 0;
    int libStatus = 0;
    int libError = 0;
    std::array<char, 1025> VendorReplyBuffer{};
    std::string replyText;

    // The invoice call; each call sets these again before use.
    bool OpenDrawerFlag = false;
    std::array<Real, 5> TaxRateTable{};  // classes 1 to 4
    std::array<TaxClassTotal, 5> TaxClassTotals{};
    std::string FiscalNumber;
    std::string ReplyExtra;
    int PriceMode = 0;
    int ItemCounter = 0;
    std::vector<std::string> PaymentList;
    std::vector<std::string> SerialList;
    Real OtherInstrumentsTotal = 0;
    RegOperacionFiscal reg;
    RegItemFactura item;
};

class Bridge {
public:
    Bridge(const Seams& io, BridgeSession& session) : io(io), s(session) {}

    const Seams& io;
    BridgeSession& s;

    PrinterFamily family() const { return familyOf(s.model); }
    std::string portName() const { return "COM" + std::to_string(s.port); }

    // Fields 1, 2, 7, 8, 9 and 10 of the configuration line.
    void ParseConfigLine(std::string_view text);
    // Opens the configured printer; AbortFlag is the negation of the result.
    bool OpenPrinter();
    void ClosePrinter();

    // Command libraries: fpctrl for model 0, tfhkaif for the others.
    CommandLibraryApi& commandLibrary() const;
    bool CmdLibSend(std::string_view command);
    bool CmdLibUploadReport(std::string_view command, std::string_view fileName);
    bool CmdLibUploadStatus(std::string_view command, std::string_view fileName);
    // Sends with the Abort/Retry dialog until it goes through or the user aborts.
    void SendLibraryCommand(std::string_view command, int pauseMs);

    // Serial frame link of the directly driven models.
    void AppendCommandField(std::string_view bytes, bool separator);
    std::string BuildFrame(std::string_view command);
    void ExchangeFrame();
    std::string GetReplyField(int n) const;

    // Turns a failed BEMAFI32 result into the printer's messages; the
    // function's name titles them. True when the user chose Retry.
    bool ShowBemafiStatus(int result) { return ShowBemafiStatus({}, result); }
    bool ShowBemafiStatus(std::string_view function, int result);

    // Invoice path: a BEMAFI32 call repeated while it fails and the user
    // chooses Retry; one that still fails stops the document.
    bool bemafiStep(std::string_view function, const std::function<int()>& call);
    // Invoice path: a vendor result kept as the last status; one that reports
    // a refusal stops the document (nothing after it prints, nothing is numbered).
    bool vendorStep(int status, bool accepted);

    // One vmaxfpi message: code, option word and values; returns GetLastCommError,
    // or -1 when the exchange does not end within the time limit.
    int vmaxfpiCommand(std::string_view code, std::string_view option,
                       std::initializer_list<std::string_view> values = {});
    // The same with the message's fields as given (none: an empty message).
    int vmaxfpiSend(const std::vector<std::string>& fields);
    // Field n of the last vmaxfpi reply, read into the blank-filled buffer.
    bool vmaxfpiField(int n, std::string& out);

    // VendorReplyBuffer filled with count bytes c and zeros after them.
    Buffer fillBuffer(char c, std::size_t count);
    Buffer buffer() { return Buffer(s.VendorReplyBuffer.data(), s.VendorReplyBuffer.size()); }
    std::string bufferText() const;

    // Work files of the printers' libraries.
    std::filesystem::path workFile(std::string_view name) const;
    // Waits, within a limit, for a file a library writes; false when it never came.
    bool waitForFile(const std::filesystem::path& file);
    // The file's lines, each followed by CR LF.
    static std::string loadLines(const std::filesystem::path& file);
    static void removeFile(const std::filesystem::path& file);

    void pause(int ms) const;
    bool opened() const { return opened_; }

    // Limits of the waits the original left unbounded.
    static constexpr int kFileWaitMs = 5000;
    static constexpr int kLibraryWaitMs = 15000;
    static constexpr int kReplyWaitMs = 15000;

private:
    bool opened_ = false;
};

// The export bodies; each returns the reply text (cp1252).
std::string statusExport(Bridge& b, std::string_view request);
std::string reportsExport(Bridge& b, std::string_view request);
std::string drawerExport(Bridge& b, std::string_view request);
std::string nonFiscalExport(Bridge& b, std::string_view request);
std::string invoiceExport(Bridge& b, std::string_view request);

// Where a command-library model puts, in IFSTATUS.TXT after "S1", the number
// of the last invoice and of the last credit note and its serial (positions
// from 1); all zero when nothing is read for that model and country.
struct StatusLayout {
    int numberKind1 = 0, numberOther = 0, serialPos = 0, serialLen = 0;
};
StatusLayout commandLibraryStatusLayout(int model, int country);

// The attribute letters of a vmaxfpi non-fiscal line turned into its escape.
std::string FormatNonFiscalLine(std::string_view line);

}  // namespace clinora::fiscal
