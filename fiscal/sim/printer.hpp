#pragma once
// A fiscal printer of our own: its counters and paper, and the answers it
// gives on the direct serial protocol of models 1 to 3 and 20. The stand-in
// vendor libraries and the simulator program both drive it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::fiscal::sim {

struct PrinterState {
    int model = 2;
    int country = 58;
    std::string serial = "ZPA0012345";         // ten characters
    std::string longSerial = "ZPA0012345678";  // thirteen, for the layouts that read 13
    long lastInvoice = 1234;
    long lastCreditNote = 56;
    int zCount = 7;
    // The open fiscal document's total with tax, and a difference the
    // printer adds to it (its own rounding, as tests set it).
    long long documentTotalCents = 0;
    long long totalOffsetCents = 0;
    bool documentOpen = false;
    bool creditNote = false;
    // Credit notes numbered on the invoices' counter: a printer that tells
    // only its last document's number, whatever its kind (models 18, 19).
    bool oneCounter = false;
    // Tax classes 1 to 4 in hundredths of a percent; class 0 is exempt.
    long long rates[5] = {0, 1600, 800, 1200, 0};
    bool fiscalDayOpen = true;
    int drawerOpens = 0;
    bool nonFiscalOpen = false;
    std::vector<std::string> paper;  // what came out of the printer, one entry a line
    // Printed at the head of every document and report (a simulator's own
    // mark, so that no paper of it passes for a fiscal one); empty: none.
    std::string label;

    void xReport();
    void zReport();
    void openDrawer();
    void nonFiscalBegin();
    void nonFiscalLine(std::string_view text);
    void nonFiscalEnd();
    // Fiscal documents: opened, closed under the next number of its kind
    // (which is returned) after the document's tax and total.
    void openDocument(bool credit);
    long closeDocument();

    // One line of a fiscal document as its model's command carried it, on
    // the paper and in the total: its text (none: printed already), the
    // quantity in thousandths and the unit price in cents when the command
    // carries them (-1 otherwise), the amount without tax in cents, the tax
    // rate in hundredths of a percent; `sign` -1 for a line given back.
    struct Sold {
        std::string text;
        long long quantity = -1, price = -1, amount = 0, rate = 0;
        int sign = 1;
    };
    void sell(const Sold& line);
    // The rate of a tax class (0 to 4), in hundredths of a percent.
    long long rateOf(int taxClass) const { return taxClass >= 0 && taxClass <= 4 ? rates[taxClass] : 0; }
    // A discount or surcharge of `percent` hundredths of a percent on the
    // last line or, after the subtotal, on the whole document.
    void adjust(long long percent, bool less, bool wholeDocument);
    long long documentTaxCents = 0, lastLineCents = 0, lastLineTaxCents = 0;
};

// What the paper shows of an amount in cents ("-12.50"), a quantity in
// thousandths ("2.000") and a rate in hundredths ("16.00").
std::string amountText(long long cents);
std::string quantityText(long long thousandths);

// The simulator's printer as it comes new, with its own serials: it has
// printed no document and no Z report (its first invoice is 1). The state
// above it is the tests' printer, in the middle of its life.
PrinterState newSimulatedPrinter();

// What a simulated printer keeps from one run to the next: its serials,
// counters and fiscal day, one "key=value" line each.
enum class StateLoad { Loaded, Absent, Damaged };
// Damaged (a line that is not one of the keys with its value) changes nothing.
StateLoad loadState(PrinterState& state, const std::filesystem::path& file);
// Written beside the file and renamed over it, so a write cut short leaves
// the state before; false when it could not be written.
bool saveState(const PrinterState& state, const std::filesystem::path& file);

// Every call and byte the stand-ins and the simulated port see, in order.
struct Transcript {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    void clear() { lines.clear(); }
};

// The most a simulated printer's document total holds, in cents; a line
// beyond it is kept at it rather than wrapping round.
inline constexpr long long kMaxTotalCents = 100'000'000'000'000'000LL;
// (a x b + divisor / 2) / divisor in 128 bits, kept within kMaxTotalCents:
// quantities and prices come from fields of any length.
long long lineAmount(long long a, long long b, long long divisor);

// value in decimal with at least width digits, zero-padded.
std::string digits(long long value, int width);
// Fields split on and joined with FS.
std::vector<std::string> splitFs(std::string_view text);
std::string joinFs(const std::vector<std::string>& fields);

// Bytes shown for a transcript: printable ASCII as it is, the rest as <XX>.
std::string show(std::string_view bytes);
// A transcript entry: name("arg", ...) = result.
std::string call(std::string_view name, std::initializer_list<std::string_view> args, long long result);

// How the printer misbehaves on the serial line.
enum class Fault {
    None,
    Silent,         // never answers
    Nak,            // answers NAK
    WrongSequence,  // answers with another sequence byte
    Split,          // the answer comes in pieces of three bytes
    Noise,          // bytes before the answer
    Trailing,       // bytes after the checksum
};

Fault faultFromName(std::string_view name);

class DirectPrinter {
public:
    explicit DirectPrinter(PrinterState& state) : state_(state) {}

    // Takes the bytes the host wrote; returns the pieces to send back, in order.
    std::vector<std::string> receive(std::string_view bytes);

    Fault fault = Fault::None;
    // Frames answered before the printer falls silent (-1: no limit).
    int answersLeft = -1;

    // A framed answer: STX, seq, data, ETX and four checksum characters.
    static std::string frame(char seq, std::string_view data);

private:
    std::string answerEpson(std::string_view command);
    std::string answerModel20(std::string_view command);

    PrinterState& state_;
    std::string inbox_;
};

// One read of the line as the simulator program answers it. With a state
// file the counters are kept there before the answer is handed back, so a
// simulator stopped in between never gives a number out twice. A state that
// cannot be written puts the printer back as it was and gives no answer: the
// host then sees a printer that did not answer, not a number the next start
// would give again.
struct LineAnswer {
    std::vector<std::string> pieces;  // to send, in order
    std::vector<std::string> paper;   // what it printed
    bool kept = true;                 // false: the state could not be written
};
LineAnswer answerLine(DirectPrinter& printer, PrinterState& state, std::string_view bytes,
                      const std::filesystem::path& stateFile);

}  // namespace clinora::fiscal::sim
