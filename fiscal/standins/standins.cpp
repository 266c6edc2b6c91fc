/*
 * Implements the vendor libraries' interfaces over one simulated printer, so that whichever
 * library is called, the same counters, paper and open document change. Each library class keeps a
 * reference to the StandInPrinters that owns it and uses it for three things: failing may put a
 * planned fault in place of the result, printer carries out the effect, and log takes the
 * transcript. Some calls act before asking failing and others after it, so what a planned fault
 * leaves behind depends on the call. A fiscal document spans several calls, and its kind and total
 * stay in the printer between them.
 */
#include "fiscal/standins/standins.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "fiscal/bridge.hpp"
#include "fiscal/text.hpp"

namespace clinora::fiscal::standins {
namespace {

using namespace std::literals;
using sim::call;
using sim::digits;
using sim::joinFs;

// Writes text and its zero into the buffer, as a C library would.
void put(Buffer buffer, std::string_view text) {
    // An empty buffer leaves first, as size() - 1 would wrap round to a huge count. One byte is
    // kept for the zero: a buffer of 5 given "001234" holds "0012" and the zero.
    if (buffer.empty()) return;
    auto n = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), n);
    buffer[n] = 0;
}

// Fields numbered from 1, every other one filled with "0".
std::vector<std::string> numbered(int count) { return std::vector<std::string>(count, "0"); }

// trunc drops what an earlier upload left under the same name, and binary keeps the "\r\n" of the
// text from becoming "\r\r\n" where text mode translates line ends.
void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Lays values over a line of spaces, with positions counted from 1: {48, "0007"} fills offsets 47
// to 50. A position of 0 or less leaves its value out. replace takes away as many characters as it
// puts in, so a field that ends within length moves none of the others.
std::string placed(std::size_t length, std::initializer_list<std::pair<int, std::string>> parts) {
    std::string text(length, ' ');
    for (const auto& [pos, value] : parts)
        if (pos > 0) text.replace(static_cast<std::size_t>(pos - 1), value.size(), value);
    return text;
}

}  // namespace

// Named, not anonymous: StandInPrinters::Impl holds one of each.
namespace vendors {

// fpctrl.dll and tfhkaif.dll.
class CommandLibrary final : public CommandLibraryApi {
public:
    // The name is what tells the two instances apart in the transcript, as "fpctrl.SendCmd" or
    // "tfhkaif.SendCmd". Each keeps its own head, subtotal and payments, while the printer below
    // is shared.
    CommandLibrary(StandInPrinters& p, std::string name) : p_(p), name_(std::move(name)) {}

    // check comes before failing and the log: a call set to raise leaves by the exception, with
    // the entry check wrote. The head is dropped even then; subtotal_, paid_ and a document open
    // on the printer stay as they are.
    int OpenFpctrl(std::string_view port) override {
        int r = 1;
        head_.clear();  // a head left by a call cut short is no part of the next document
        returnHead_ = false;
        p_.check("OpenFpctrl");
        p_.failing("OpenFpctrl", r);
        return logged("OpenFpctrl", {port}, r);
    }
    int CloseFpctrl() override { return logged("CloseFpctrl", {}, 1); }

    // A planned fault puts its number in error, sets status to 4, returns 0 and keeps the command
    // from the printer. Otherwise the result is 1, also for a command that nothing below
    // recognises.
    int SendCmd(int& status, int& error, std::string_view command) override {
        status = 0;
        error = 0;
        int r = 1;
        if (p_.failing("SendCmd", error)) {
            r = 0;
            status = 4;
        } else {
            carryOut(command);
        }
        return logged("SendCmd", {command}, r);
    }

    int UploadReportCmd(int& status, int& error, std::string_view command, std::string_view file) override {
        return upload("UploadReportCmd", status, error, command, file);
    }
    int UploadStatusCmd(int& status, int& error, std::string_view command, std::string_view file) override {
        return upload("UploadStatusCmd", status, error, command, file);
    }

private:
    int logged(std::string_view call_, std::initializer_list<std::string_view> args, int r) {
        p_.log.add(call(name_ + "." + std::string(call_), args, r));
        return r;
    }

    // Sorts commands by their first characters. Reports, non-fiscal text and the drawer are picked
    // out here, and what is left goes to fiscalCommand, so a new prefix must be tested before that
    // last branch.
    void carryOut(std::string_view command) {
        auto& pr = p_.printer;
        if (command.substr(0, 3) == "I0X")
            pr.xReport();
        else if (command.substr(0, 3) == "I0Z")
            pr.zReport();
        else if (command.substr(0, 2) == "I2" || command.substr(0, 2) == "I3")
            pr.paper.push_back("REPORTE " + std::string(command.substr(2)));
        else if (command.substr(0, 3) == "800" || command.substr(0, 3) == "810") {
            // No separate command opens a non-fiscal document: its first line does. "810" prints
            // its own text before it closes, so "800A" and then "810B" give one document with the
            // lines A and B.
            if (!pr.nonFiscalOpen) pr.nonFiscalBegin();
            pr.nonFiscalLine(command.substr(3));
            if (command[1] == '1') pr.nonFiscalEnd();
        } else if (command == "0" || command == "w" || (!command.empty() && command[0] == ESC)) {
            // "0" and "w" must be the whole command, while after ESC the rest is not looked at.
            pr.openDrawer();
        } else {
            fiscalCommand(command);
        }
    }

    // The test for empty text is needed because all_of accepts an empty range.
    static bool allDigits(std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    // Items (class character, price x 100, quantity x 1000), the head,
    // discounts, subtotal and payments of a fiscal document.
    void fiscalCommand(std::string_view command) {
        // article claims only what it can read in full. An item with too few digits falls through
        // to totals, which ignores it, so nothing is sold and no document opens.
        if (article(command)) return;
        if (command[0] == 'i' || command[0] == 'j') {
            headLine(command);
        } else if (command[0] == '/' && command.size() == 2) {
            // Types 2, 3 and 5 are the credit notes of the customer kinds; 6 is no fiscal document.
            if (command[1] == '2' || command[1] == '3' || command[1] == '5') returnHead_ = true;
        } else {
            totals(command);
        }
    }

    // The tax class comes in three spellings: bytes 0x20 to 0x24, bytes 0xA0 to 0xA4, and "d0" to
    // "d4" for credit notes. c0 is unsigned because 0xA0 in a signed char is negative and would
    // fail the range test. "!" with "0000001250", "00002000" and "PAN" is class 1, 12.50 a unit
    // and 2.000 units: 1250 x 2000 / 1000 = 2500 cents.
    bool article(std::string_view command) {
        auto& pr = p_.printer;
        const auto c0 = static_cast<unsigned char>(command[0]);
        int taxClass = -1;
        std::size_t at = 1;
        bool credit = false;
        if (c0 >= 0x20 && c0 <= 0x24)
            taxClass = c0 - 0x20;
        else if (c0 >= 0xA0 && c0 <= 0xA4)
            taxClass = c0 - 0xA0;
        else if (c0 == 'd' && command.size() > 1 && command[1] >= '0' && command[1] <= '4')
            taxClass = command[1] - '0', at = 2, credit = true;
        // substr cuts at the end of the text instead of failing, so without the length test a
        // shorter run of digits would pass allDigits and be split in the wrong places.
        if (taxClass < 0 || command.size() < at + 18 || !allDigits(command.substr(at, 18))) return false;
        const long long price = std::atoll(std::string(command.substr(at, 10)).c_str());
        const long long qty = std::atoll(std::string(command.substr(at + 10, 8)).c_str());
        // The document opens before the sale so that the waiting head prints above its first
        // article. credit matters only on the article that opens the document, as open returns at
        // once when one is open.
        open(credit);
        pr.sell(
            {std::string(command.substr(at + 18)), qty, price, sim::lineAmount(price, qty, 1000), pr.rateOf(taxClass)});
        return true;
    }

    // Head and comment lines ("i" or "j", a line number, the text) print as
    // they came, so the paper shows what the head said. The head comes
    // before the printer knows what the document is: it waits for the first
    // article, or for the totals of a document of none.
    void headLine(std::string_view command) {
        auto& pr = p_.printer;
        // Two digits at most are taken as the line number: "i05Ana" prints "Ana", and in "i0512 B"
        // the "12 B" belongs to the text. text stays at 1 when there is no number, which the test
        // for a returned invoice relies on.
        std::size_t text = 1;
        while (text < 3 && text < command.size() && command[text] >= '0' && command[text] <= '9') ++text;
        std::string line = "  " + std::string(command.substr(text));
        if (pr.documentOpen) {
            pr.paper.push_back(std::move(line));
            return;
        }
        // A head line without a number that names an invoice ("F...") is the
        // returned invoice's: the document is a credit note.
        if (text == 1 && command.size() > 1 && command[1] == 'F') returnHead_ = true;
        head_.push_back(std::move(line));
    }

    // Four shapes are known: "3" alone; "p", a sign and four digits; three digits starting with
    // "1"; fifteen digits starting with "2". Anything else is ignored. So is a known one when no
    // document is open and no head waits, so that a stray payment does not open a document.
    void totals(std::string_view command) {
        auto& pr = p_.printer;
        const bool subtotal = command == "3";
        const bool adjust = command.size() == 6 && command[0] == 'p' && allDigits(command.substr(2));
        const bool closing = command.size() == 3 && command[0] == '1' && allDigits(command);
        const bool payment = command.size() == 15 && command[0] == '2' && allDigits(command);
        if (!(subtotal || adjust || closing || payment) || (!pr.documentOpen && head_.empty())) return;
        open(false);  // a document of no article
        if (subtotal) {
            // From here until close, an adjustment applies to the whole document and no longer to
            // the last line.
            subtotal_ = true;
        } else if (adjust) {
            // "p-0500" is 500 hundredths, 5.00 percent off. "-" and "*" make a discount; another
            // sign character makes a surcharge.
            const long long percent = std::atoll(std::string(command.substr(2)).c_str());
            pr.adjust(percent, command[1] == '-' || command[1] == '*', subtotal_);
        } else if (closing) {
            close();
        } else {
            // The amount is the last twelve digits, after "2" and two more. Payments add up until
            // they cover the total, which closes the document without a closing command: on a
            // total of 2900, "201000000002000" leaves it open and a further 900 closes it.
            paid_ += std::atoll(std::string(command.substr(3)).c_str());
            if (paid_ >= pr.documentTotalCents) close();
        }
    }

    // Opens the document once its kind is known: a credit note when an
    // article or the head says so.
    void open(bool credit) {
        auto& pr = p_.printer;
        if (pr.documentOpen) return;
        pr.openDocument(credit || returnHead_);
        // The head goes in after openDocument so that it lands below what that call prints. Head
        // and flag are then cleared, or the next document would print the old head or turn into a
        // credit note.
        pr.paper.insert(pr.paper.end(), head_.begin(), head_.end());
        head_.clear();
        returnHead_ = false;
    }

    // paid_ and subtotal_ belong to one document. A paid_ of 2900 carried into the next would
    // close a document of 1000 at its first payment, however small.
    void close() {
        p_.printer.closeDocument();
        subtotal_ = false;
        paid_ = 0;
    }

    // Shared by both upload calls, which differ here in the name used for faults and the log. On a
    // planned fault no file is written and status stays 0, unlike in SendCmd. With withholdFiles
    // set the call still returns 1, so the caller meets a success without a new file. An unknown
    // command writes a file holding just the line end.
    int upload(std::string_view call_, int& status, int& error, std::string_view command, std::string_view file) {
        status = 0;
        error = 0;
        int r = 1;
        if (p_.failing(std::string(call_), error)) {
            r = 0;
        } else if (!p_.withholdFiles) {
            const auto& pr = p_.printer;
            std::string text;
            // "S1" has two layouts told apart by the file name, so this test must stay ahead of
            // the plain "S1" further down.
            if (command == "S1" && file == "IFSTATUS.TXT") {
                auto l = commandLibraryStatusLayout(pr.model, pr.country);
                // A serial length of 0 stands for a model without a layout of its own, which then
                // takes the one of model 0 for the same country.
                if (l.serialLen == 0) l = commandLibraryStatusLayout(0, pr.country);
                // The short serial has ten characters, so a layout that reads more is filled from
                // the long one; substr below then cuts it to the layout's length.
                const std::string& serial = l.serialLen > 10 ? pr.longSerial : pr.serial;
                text = placed(260, {{l.numberKind1, digits(pr.lastInvoice, 8)},
                                    {l.numberOther, digits(pr.lastCreditNote, 8)},
                                    {l.serialPos, serial.substr(0, l.serialLen)}});
            } else if (command == "U0X") {
                text = placed(260, {{169, digits(pr.lastCreditNote, 8)}});
            } else if (command == "S1") {
                // These two models have the Z count and the serial further along the line, and the
                // serial there is the thirteen-character one.
                const bool wide = pr.model == 17 || pr.model == 30;
                text = placed(
                    260, {{wide ? 74 : 48, digits(pr.zCount, 4)}, {wide ? 104 : 67, wide ? pr.longSerial : pr.serial}});
            } else if (command.substr(0, 2) == "U3") {
                text = "REPORTE Z " + digits(pr.zCount, 4) + "\r\nVENTAS " + digits(pr.documentTotalCents, 12) + "\r\n";
            } else if (command == "S2") {
                // The offset is part of this answer but not of the payment test in totals: with a
                // total of 2900 and an offset of 1, the field reads "0000000002901" while a
                // payment of 2900 still closes the document.
                text = placed(120, {{52, digits(pr.documentTotalCents + pr.totalOffsetCents, 13)}});
            }
            writeFile(p_.file(file), text + "\r\n");
        }
        return logged(call_, {command, file}, r);
    }

    StandInPrinters& p_;
    std::string name_;
    bool subtotal_ = false;
    // Cents paid so far on the open document.
    long long paid_ = 0;
    std::vector<std::string> head_;  // the head, until the document opens
    bool returnHead_ = false;        // the head named a returned invoice
};

// Success is 1, and a change to the printer or a filled buffer comes only with it: after another
// planned result the caller's buffer keeps what it held. Articles go between one of the two
// opening calls and Bematech_FI_FinalizarCierreCupon, which closes the document. Payments are
// logged and have no part in closing it.
class Bemafi final : public BemafiApi {
public:
    explicit Bemafi(StandInPrinters& p) : p_(p) {}

    int Bematech_FI_AnulaCupon() override { return done("Bematech_FI_AnulaCupon", {}); }
    // Does not go through done, so neither a planned fault nor a raise set for this name has an
    // effect. What it reports is set beforehand in the three bemafi values, which are added to the
    // log entry because call shows just the name, arguments and result.
    int Bematech_FI_RetornoImpresora(int& ack, int& st1, int& st2) override {
        ack = p_.bemafiAck;
        st1 = p_.bemafiSt1;
        st2 = p_.bemafiSt2;
        p_.log.add(call("Bematech_FI_RetornoImpresora", {}, 1) + " [" + std::to_string(ack) + "," +
                   std::to_string(st1) + "," + std::to_string(st2) + "]");
        return 1;
    }
    int Bematech_FI_NumeroComprobanteFiscal(Buffer b) override {
        int r = done("Bematech_FI_NumeroComprobanteFiscal", {});
        if (r == 1) put(b, digits(p_.printer.lastInvoice, 6));
        return r;
    }
    int Bematech_FI_ContadorNotaDeCredito(Buffer b) override {
        int r = done("Bematech_FI_ContadorNotaDeCredito", {});
        if (r == 1) put(b, digits(p_.printer.lastCreditNote, 4));
        return r;
    }
    int Bematech_FI_NumeroSerie(Buffer b) override {
        int r = done("Bematech_FI_NumeroSerie", {});
        if (r == 1) put(b, padRight(p_.printer.serial, 15));
        return r;
    }
    int Bematech_FI_LecturaX() override {
        int r = done("Bematech_FI_LecturaX", {});
        if (r == 1) p_.printer.xReport();
        return r;
    }
    // Both texts may be null here, and building a string_view from a null pointer is undefined, so
    // a null is replaced before it reaches the argument list.
    int Bematech_FI_ReduccionZ(const char* date, const char* time) override {
        int r = done("Bematech_FI_ReduccionZ", {date ? date : "(null)", time ? time : "(null)"});
        if (r == 1) p_.printer.zReport();
        return r;
    }
    int Bematech_FI_NumeroReducciones(Buffer b) override {
        int r = done("Bematech_FI_NumeroReducciones", {});
        if (r == 1) put(b, digits(p_.printer.zCount, 4));
        return r;
    }
    int Bematech_FI_AccionaGaveta() override {
        int r = done("Bematech_FI_AccionaGaveta", {});
        if (r == 1) p_.printer.openDrawer();
        return r;
    }
    int Bematech_FI_InformeGerencial(std::string_view text) override {
        return done("Bematech_FI_InformeGerencial", {text});
    }
    int Bematech_FI_CierraInformeGerencial() override { return done("Bematech_FI_CierraInformeGerencial", {}); }
    int Bematech_FI_ImpresionCintaDetalle(std::string_view a, std::string_view b, std::string_view c,
                                          std::string_view d) override {
        return done("Bematech_FI_ImpresionCintaDetalle", {a, b, c, d});
    }
    int Bematech_FI_AbreComprobanteDeVentaEx(std::string_view a, std::string_view b, std::string_view c) override {
        int r = done("Bematech_FI_AbreComprobanteDeVentaEx", {a, b, c});
        if (r == 1) p_.printer.openDocument(false);
        return r;
    }
    int Bematech_FI_AbreNotaDeCredito(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                      std::string_view e, std::string_view f, std::string_view g, std::string_view h,
                                      std::string_view i, std::string_view j) override {
        int r = done("Bematech_FI_AbreNotaDeCredito", {a, b, c, d, e, f, g, h, i, j});
        if (r == 1) p_.printer.openDocument(true);
        return r;
    }
    int Bematech_FI_VendeArticulo(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                  std::string_view e, int f, std::string_view g, std::string_view h,
                                  std::string_view i) override {
        const auto fs = std::to_string(f);
        const int r = done("Bematech_FI_VendeArticulo", {a, b, c, d, e, fs, g, h, i});
        // Four of the nine arguments count for the sale: b is the description, c the tax, e the
        // quantity and g the price. The others go no further than the transcript.
        if (r == 1) sold(b, c, e, g, 1);
        return r;
    }
    int Bematech_FI_DevolucionArticulo(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                                       std::string_view e, int f, std::string_view g, std::string_view h,
                                       std::string_view i) override {
        const auto fs = std::to_string(f);
        const int r = done("Bematech_FI_DevolucionArticulo", {a, b, c, d, e, fs, g, h, i});
        if (r == 1) sold(b, c, e, g, -1);
        return r;
    }
    int Bematech_FI_ExtenderDescripcionArticulo(std::string_view t) override {
        return done("Bematech_FI_ExtenderDescripcionArticulo", {t});
    }
    int Bematech_FI_IniciaCierreCupon(std::string_view a, std::string_view b, std::string_view c) override {
        return done("Bematech_FI_IniciaCierreCupon", {a, b, c});
    }
    int Bematech_FI_EfectuaFormaPago(std::string_view a, std::string_view b) override {
        return done("Bematech_FI_EfectuaFormaPago", {a, b});
    }
    int Bematech_FI_FinalizarCierreCupon(std::string_view m) override {
        int r = done("Bematech_FI_FinalizarCierreCupon", {m});
        if (r == 1) p_.printer.closeDocument();
        return r;
    }
    int Bematech_FI_NumeroCupon(Buffer b) override {
        int r = done("Bematech_FI_NumeroCupon", {});
        const auto& pr = p_.printer;
        if (r == 1) put(b, digits(pr.creditNote ? pr.lastCreditNote : pr.lastInvoice, 6));
        return r;
    }

private:
    // An article as the library takes it: "2,000" units at "12,50", the
    // rate as "1600" (hundredths) or "II" (exempt).
    void sold(std::string_view description, std::string_view tax, std::string_view quantity, std::string_view price,
              int sign) {
        // "2,000" becomes 2000 thousandths and "12,50" becomes 1250 cents, so the amount is (2000
        // x 1250 + 500) / 1000 = 2500 cents.
        const long long q = commaDecimal(quantity, 3), p = commaDecimal(price, 2);
        const long long rate = tax == "II" ? 0 : std::atoll(std::string(tax).c_str());
        p_.printer.sell({trimControl(description), q, p, sim::lineAmount(q, p, 1000), rate, sign});
    }
    // Turns decimal text into a whole number scaled by 10 to the power of places. Decimals are
    // filled with zeros or cut, not rounded: with two places "12,5" gives 1250 and "12,509" also
    // 1250. Without a comma, npos as a length takes the whole text, so "3" with three places gives
    // 3000.
    static long long commaDecimal(std::string_view text, int places) {
        const auto comma = text.find(',');
        long long whole = std::atoll(std::string(text.substr(0, comma)).c_str()), part = 0;
        std::string decimals = comma == std::string_view::npos ? std::string() : std::string(text.substr(comma + 1));
        decimals.resize(static_cast<std::size_t>(places), '0');
        part = std::atoll(decimals.c_str());
        for (int k = 0; k < places; ++k) whole *= 10;
        return whole + part;
    }
    // check comes first, so a call that raises uses up no planned fault. r holds the success value
    // 1 beforehand because failing writes to it only when a fault applies; the entry shows the
    // result the caller gets.
    int done(const std::string& name, std::initializer_list<std::string_view> args) {
        p_.check(name);
        int r = 1;
        p_.failing(name, r);
        p_.log.add(call(name, args, r));
        return r;
    }
    StandInPrinters& p_;
};

class Mscifw final : public MscifwApi {
public:
    explicit Mscifw(StandInPrinters& p) : p_(p) {}
    std::int16_t msc_openport(std::string_view port) override {
        int r = 1;
        p_.failing("msc_openport", r);
        p_.log.add(call("msc_openport", {port}, r));
        return static_cast<std::int16_t>(r);
    }
    std::int16_t msc_closeport(std::int16_t handle) override {
        p_.log.add(call("msc_closeport", {std::to_string(handle)}, 1));
        return 1;
    }
    // One call serves the whole printer, and command decides what the texts mean. The action is
    // done before failing is asked, so a planned fault changes the result alone: the line is
    // already on the paper and in the total. That is the reverse of Bemafi. A command without a
    // case is just logged.
    std::int16_t msc_imprime(int command, std::string_view t1, std::string_view t2, std::string_view t3,
                             std::string_view t4, std::string_view t5, std::int16_t handle, int a, int b,
                             Buffer buffer) override {
        auto& pr = p_.printer;
        switch (command) {
        case 25: pr.openDrawer(); break;
        case 30: pr.nonFiscalBegin(); break;
        case 32: pr.nonFiscalLine(t1); break;
        case 33: pr.nonFiscalEnd(); break;
        case 40: pr.xReport(); break;
        case 42: pr.zReport(); break;
        case 34:
            pr.openDocument(t1 == "2");
            // Tells the number the document will have, one above the counter, because the counter
            // moves when the document closes. After invoice 1234 the buffer gets "00001235*".
            put(buffer, digits((pr.creditNote ? pr.lastCreditNote : pr.lastInvoice) + 1, 8) + "*");
            break;
        case 2:
        case 3:
        case 4:
        case 5: {
            // The quantity and price come as the line's text ("00002.000xBs12.50"), the amount in cents.
            const long long cents = std::atoll(std::string(t2).c_str());
            // The text is put on the paper here, and sell gets the figures to count: t2 is the
            // amount in cents, t3 the tax class, and -1 says that quantity and price were not
            // carried. Commands 3 and 5 give the line back.
            pr.paper.push_back("    " + trimControl(t1));
            pr.sell({"", -1, -1, cents, pr.rateOf(std::atoi(std::string(t3).c_str())),
                     command == 3 || command == 5 ? -1 : 1});
            break;
        }
        case 24: pr.closeDocument(); break;
        default: break;
        }
        int r = 1;
        p_.failing("msc_imprime", r);
        const auto c = std::to_string(command), h = std::to_string(handle), sa = std::to_string(a),
                   sb = std::to_string(b);
        p_.log.add(call("msc_imprime", {c, t1, t2, t3, t4, t5, h, sa, sb}, r));
        return static_cast<std::int16_t>(r);
    }

private:
    StandInPrinters& p_;
};

// A command and its answer take two calls: MandaPaqueteFiscal carries the command out and stores
// the answer, UltimaRespuesta copies it to the caller. The stored answer can be read repeatedly
// until the next packet replaces it.
class Winfis final : public WinfisApi {
public:
    explicit Winfis(StandInPrinters& p) : p_(p) {}
    int VersionDLLFiscal() override { return logged("VersionDLLFiscal", {}, 300); }
    int SetModoEpson(int on) override { return logged("SetModoEpson", {std::to_string(on)}, 0); }
    int OpenComFiscal(int port, int mode) override {
        int r = 3;
        p_.failing("OpenComFiscal", r);
        return logged("OpenComFiscal", {std::to_string(port), std::to_string(mode)}, r);
    }
    int CloseComFiscal(int handle) override { return logged("CloseComFiscal", {std::to_string(handle)}, 0); }
    int MandaPaqueteFiscal(int handle, std::string_view command) override {
        int r = 0;
        if (p_.failing("MandaPaqueteFiscal", r)) {
            // Without this, UltimaRespuesta would hand out the answer to an earlier command after
            // a packet that failed.
            reply_.clear();
        } else {
            reply_ = answer(command);
        }
        return logged("MandaPaqueteFiscal", {std::to_string(handle), command}, r);
    }
    int UltimaRespuesta(int handle, Buffer buffer) override {
        put(buffer, reply_);
        return logged("UltimaRespuesta", {std::to_string(handle)}, 0);
    }

private:
    int logged(std::string_view name, std::initializer_list<std::string_view> args, int r) {
        p_.log.add(call(name, args, r));
        return r;
    }

    // The first byte of the command picks the action, and the fields after it, split on FS, are
    // its arguments. The answer is a row of sixteen fields whatever the command; fields[n - 1] is
    // field n, and places no branch fills keep "0". An unknown code gets that plain row and leaves
    // the printer alone.
    std::string answer(std::string_view command) {
        auto& pr = p_.printer;
        auto fields = numbered(16);
        fields[0] = "0080";
        fields[1] = "0600";
        const char code = command.empty() ? 0 : command.front();
        const std::string arg = getField(command, 2, FS);
        if (code == '*') {
            fields[4] = digits(pr.lastInvoice, 8);
            fields[6] = digits(pr.lastCreditNote, 8);
        } else if (code == '\x80') {
            fields[2] = pr.serial;
        } else if (code == '9' && arg == "Z") {
            // The report comes before the answer so that field 3 holds the Z count as the report
            // left it. The loop marks fields 3 to 14 with their own numbers, "Z03" to "Z14", and
            // must run before the count is set, as it fills field 3 too.
            pr.zReport();
            for (int n = 3; n <= 14; ++n) fields[n - 1] = "Z" + digits(n, 2);
            fields[2] = digits(pr.zCount, 4);
        } else if (code == '9') {
            pr.xReport();
        } else if (code == '8') {
            fields[9] = digits(pr.lastInvoice, 8);
            fields[11] = digits(pr.zCount, 4);
        } else if (code == '{') {
            pr.openDrawer();
        } else if (code == 'H') {
            pr.nonFiscalBegin();
        } else if (code == 'I') {
            // Taken from the third byte on and not by getField, so an FS inside the text stays in
            // it. The length test guards substr, which throws when it starts beyond the end.
            pr.nonFiscalLine(command.size() > 2 ? command.substr(2) : std::string_view());
        } else if (code == 'J') {
            pr.nonFiscalEnd();
        } else if (code == '@') {
            pr.openDocument(getField(command, 8, FS) == "D");
        } else if (code == 'A') {
            pr.paper.push_back("  " + arg);
        } else if (code == 'B') {
            // As the direct models: quantity x 1000, price x 100, the rate x 100, "m" given back.
            const long long q = std::atoll(getField(command, 3, FS).c_str()),
                            p = std::atoll(getField(command, 4, FS).c_str());
            pr.sell({arg, q, p, sim::lineAmount(q, p, 1000), std::atoll(getField(command, 5, FS).c_str()),
                     getField(command, 6, FS) == "m" ? -1 : 1});
        } else if (code == 'E' && arg == "E") {
            // Closing and numbering are one step: closeDocument returns the number just given, for
            // example "00001235" after invoice 1234. An "E" with another argument leaves the
            // document open.
            fields[2] = digits(pr.closeDocument(), 8);
        }
        return joinFs(fields);
    }

    StandInPrinters& p_;
    std::string reply_;
};

// Success is 0 here, the reverse of Bemafi. Planned faults work on AbrirPuerto, ReporteZ and
// ItemCF; the other calls act on the printer or buffer, if they have anything to do there, and
// return 0.
class Vmax2 final : public Vmax2Api {
public:
    explicit Vmax2(StandInPrinters& p) : p_(p) {}
    int AbrirPuerto(std::uint16_t port, int baud) override {
        int r = 0;
        p_.failing("AbrirPuerto", r);
        return logged("AbrirPuerto", {std::to_string(port), std::to_string(baud)}, r);
    }
    int CerrarPuerto() override { return logged("CerrarPuerto", {}, 0); }
    int ObtenerDatosSerializacion(Buffer b) override {
        put(b, p_.printer.longSerial + "-V2");
        return logged("ObtenerDatosSerializacion", {}, 0);
    }
    int InformacionJornadaFiscal(Buffer b) override {
        const auto& pr = p_.printer;
        if (pr.fiscalDayOpen) {
            auto fields = numbered(42);
            // Each field holds its own number, "J01" to "J42", so a value read from the wrong
            // place shows where it came from. The real figures then go over fields 1, 36 and 41,
            // which is why the loop comes first.
            for (int n = 1; n <= 42; ++n) fields[n - 1] = "J" + digits(n, 2);
            fields[0] = digits(pr.zCount, 4);
            fields[35] = digits(pr.lastInvoice, 8);
            fields[40] = digits(pr.lastCreditNote, 8);
            put(b, joinFs(fields));
        } else {
            // The counters are withheld when no fiscal day is open, yet the result is still 0: the
            // caller must look at the buffer to tell the two cases apart.
            put(b, "");
        }
        return logged("InformacionJornadaFiscal", {}, 0);
    }
    int ReporteX() override {
        p_.printer.xReport();
        return logged("ReporteX", {}, 0);
    }
    int ReporteZ(Buffer b) override {
        int r = 0;
        // The count is copied after the report, so it is the one the report left. On a planned
        // fault no report is printed, and the buffer still gets the current count beside the
        // error.
        if (!p_.failing("ReporteZ", r)) p_.printer.zReport();
        put(b, digits(p_.printer.zCount, 4));
        return logged("ReporteZ", {}, r);
    }
    int AbrirCajonDinero(int drawer) override {
        p_.printer.openDrawer();
        return logged("AbrirCajonDinero", {std::to_string(drawer)}, 0);
    }
    int AbrirCNF() override {
        p_.printer.nonFiscalBegin();
        return logged("AbrirCNF", {}, 0);
    }
    int LineaCNF(std::string_view text) override {
        p_.printer.nonFiscalLine(text);
        return logged("LineaCNF", {text}, 0);
    }
    int CerrarCNF(Buffer b) override {
        p_.printer.nonFiscalEnd();
        put(b, "");
        return logged("CerrarCNF", {}, 0);
    }
    int AbrirCF(std::int16_t kind, std::string_view a, std::string_view b, std::string_view name, std::string_view id,
                int c, int invoice, std::string_view date, std::string_view machine, int d, Buffer) override {
        p_.printer.openDocument(kind == 1);
        return logged("AbrirCF",
                      {std::to_string(kind), a, b, name, id, std::to_string(c), std::to_string(invoice), date, machine,
                       std::to_string(d)},
                      0);
    }
    int ComentarioCF(std::string_view text) override { return logged("ComentarioCF", {text}, 0); }
    int ItemCF(std::int16_t kind, std::string_view head, std::string_view code, int quantity, std::string_view unit,
               int price, std::uint8_t taxClass, Buffer) override {
        int r = 0;
        // A refused line is not sold, so SubtotalCF leaves it out. Quantity is in thousandths and
        // price in cents: 2000 and 1250 make 2500 cents. Kind 4 gives the line back; this
        // numbering is separate from that of AbrirCF, where 1 is the credit note.
        p_.failing("ItemCF", r);
        if (r == 0)
            p_.printer.sell({trimControl(head), quantity, price, sim::lineAmount(quantity, price, 1000),
                             p_.printer.rateOf(taxClass), kind == 4 ? -1 : 1});
        return logged("ItemCF",
                      {std::to_string(kind), head, code, std::to_string(quantity), unit, std::to_string(price),
                       std::to_string(taxClass)},
                      r);
    }
    int SubtotalCF(int print, Buffer b) override {
        auto fields = numbered(14);
        // Field 12 of fourteen. A total of 2900 with an offset of 1 reads "000000002901".
        fields[11] = digits(p_.printer.documentTotalCents + p_.printer.totalOffsetCents, 12);
        put(b, joinFs(fields));
        return logged("SubtotalCF", {std::to_string(print)}, 0);
    }
    int DescuentoCF(int kind, std::string_view text, int amount, Buffer) override {
        // Applies to the whole document as a discount whatever kind says. amount reaches adjust as
        // hundredths of a percent, so 500 takes off 5.00 percent.
        p_.printer.adjust(amount, true, true);
        return logged("DescuentoCF", {std::to_string(kind), text, std::to_string(amount)}, 0);
    }
    int PagoCF(int kind, int code, std::string_view name, int amount, Buffer) override {
        // Payments are not added up as in CommandLibrary: the document stays open until CerrarCF.
        return logged("PagoCF", {std::to_string(kind), std::to_string(code), name, std::to_string(amount)}, 0);
    }
    int CerrarCF(Buffer b) override {
        p_.printer.closeDocument();
        put(b, "");
        return logged("CerrarCF", {}, 0);
    }

private:
    int logged(std::string_view name, std::initializer_list<std::string_view> args, int r) {
        p_.log.add(call(name, args, r));
        return r;
    }
    StandInPrinters& p_;
};

// The two port calls return 0 on success and the others 1. printX, zeta, openCD, item and
// closeDcto ask result first and act on anything but 0. The three non-fiscal calls and
// openDctoFiscal act first, so after a planned fault their effect is on the printer all the same.
class FiscalUser final : public FiscalUserApi {
public:
    explicit FiscalUser(StandInPrinters& p) : p_(p) {}
    std::uint8_t WOpenPort(std::string_view port, int baud) override {
        int r = 0;
        p_.failing("WOpenPort", r);
        return logged("WOpenPort", {port, std::to_string(baud)}, r);
    }
    std::uint8_t WClosePort() override { return logged("WClosePort", {}, 0); }
    std::uint8_t readCont(Buffer b) override {
        // Two numbers of eight digits with nothing between them: counters 1234 and 56 give
        // "0000123400000056". The caller has to split by position.
        put(b, digits(p_.printer.lastInvoice, 8) + digits(p_.printer.lastCreditNote, 8));
        return result("readCont", {});
    }
    std::uint8_t printX(Buffer b) override {
        auto r = result("printX", {});
        if (r) p_.printer.xReport();
        put(b, "");
        return r;
    }
    std::uint8_t zeta(Buffer b) override {
        auto r = result("zeta", {});
        if (r) p_.printer.zReport();
        put(b, r ? "Z" + digits(p_.printer.zCount, 4) : "");
        return r;
    }
    std::uint8_t openCD() override {
        auto r = result("openCD", {});
        if (r) p_.printer.openDrawer();
        return r;
    }
    std::uint8_t openDctoNoFiscal(Buffer) override {
        p_.printer.nonFiscalBegin();
        return result("openDctoNoFiscal", {});
    }
    std::uint8_t printTextNoFiscal(std::string_view text) override {
        p_.printer.nonFiscalLine(text);
        return result("printTextNoFiscal", {text});
    }
    std::uint8_t closeDctoNoFiscal() override {
        p_.printer.nonFiscalEnd();
        return result("closeDctoNoFiscal", {});
    }
    std::uint8_t openDctoFiscal(std::string_view text, Buffer) override {
        p_.printer.openDocument(!text.empty() && text[0] == '1');
        return result("openDctoFiscal", {text});
    }
    std::uint8_t item(std::string_view text, Buffer) override {
        const auto r = result("item", {text});
        if (r) sold(text);
        return r;
    }
    std::uint8_t pago(std::u16string_view text, Buffer) override {
        std::string narrow;
        // Characters below 0x100 keep their value as one byte and the rest become "?", since the
        // transcript works on bytes. The payment itself is logged and changes nothing on the
        // printer.
        for (char16_t c : text) narrow += c < 0x100 ? static_cast<char>(c) : '?';
        return result("pago", {narrow});
    }
    std::uint8_t closeDcto(Buffer) override {
        auto r = result("closeDcto", {});
        if (r) p_.printer.closeDocument();
        return r;
    }

private:
    // The code and the text each ended by a zero, then the price ("0000012.50"),
    // the quantity ("0000002.000"), "0" and the tax class.
    void sold(std::string_view text) {
        const auto first = text.find('\0');
        const auto second = first == std::string_view::npos ? first : text.find('\0', first + 1);
        // Text without both zeros, or too short after them, sells nothing, although item has
        // already logged its success. Past this test figures has at least 22 characters, so none
        // of the substr calls below starts beyond its end.
        if (second == std::string_view::npos || text.size() < second + 23) return;
        const std::string figures(text.substr(second + 1));
        // Whole part and decimals are read apart and the point between them is skipped.
        // "0000012.50" gives 12 x 100 + 50 = 1250 cents, and "0000002.000" after it gives 2 x 1000
        // + 0 = 2000 thousandths, so the line comes to 2500 cents.
        const long long p = std::atoll(figures.substr(0, 7).c_str()) * 100 + std::atoll(figures.substr(8, 2).c_str());
        const long long q =
            std::atoll(figures.substr(10, 7).c_str()) * 1000 + std::atoll(figures.substr(18, 3).c_str());
        const int taxClass = std::atoi(figures.substr(22, 1).c_str());
        p_.printer.sell({trimControl(text.substr(first + 1, second - first - 1)), q, p, sim::lineAmount(q, p, 1000),
                         p_.printer.rateOf(taxClass)});
    }
    std::uint8_t result(const std::string& name, std::initializer_list<std::string_view> args) {
        int r = 1;
        p_.failing(name, r);
        return logged(name, args, r);
    }
    std::uint8_t logged(std::string_view name, std::initializer_list<std::string_view> args, int r) {
        p_.log.add(call(name, args, r));
        return static_cast<std::uint8_t>(r);
    }
    StandInPrinters& p_;
};

// A message is built from pieces: PurgeMessage empties it, AddMessageField adds the fields in
// order and SendSerialMessage carries it out. The caller then polls GetCommunicationState, looks
// at GetLastCommError and reads the answer with GetMessageField. Sending does not empty message_,
// so without a new PurgeMessage the next fields would be added behind the old ones and the old
// code would run again.
class Vmaxfpi final : public VmaxfpiApi {
public:
    explicit Vmaxfpi(StandInPrinters& p) : p_(p) {}
    int OpenSerialPort(int port, int baud) override {
        int r = 0;
        p_.failing("OpenSerialPort", r);
        p_.log.add(call("OpenSerialPort", {std::to_string(port), std::to_string(baud)}, r));
        return r;
    }
    int CloseSerialPort() override {
        p_.log.add(call("CloseSerialPort", {}, 0));
        return 0;
    }
    int PurgeMessage() override {
        message_.clear();
        return 0;
    }
    int AddMessageField(std::string_view bytes) override {
        message_.emplace_back(bytes);
        return 0;
    }
    int SendSerialMessage() override {
        std::vector<std::string_view> views(message_.begin(), message_.end());
        std::string line = "SendSerialMessage(";
        for (std::size_t i = 0; i < views.size(); ++i) line += (i ? ", \"" : "\"") + sim::show(views[i]) + "\"";
        error_ = 0;
        // The call itself returns 0 even on a planned fault; the error is seen through
        // GetLastCommError. answer is then not run, so the printer does nothing and reply_ still
        // holds the fields of the message before.
        p_.failing("SendSerialMessage", error_);
        if (error_ == 0) answer();
        p_.log.add(line + ") = " + std::to_string(error_));
        busy_ = p_.busyRounds;
        return 0;
    }
    int GetCommunicationState() override {
        // A negative count does not run down, so the line stays busy until another message is
        // sent. With busyRounds at 2 the polls give 2, 2 and then 0.
        if (busy_ < 0) return 2;
        if (busy_ > 0) {
            --busy_;
            return 2;
        }
        return 0;
    }
    int GetLastCommError() override { return error_; }
    int GetMessageField(Buffer buffer, int& length, int field) override {
        // Fields count from 1, and a number outside the reply leaves length at 0. Unlike put, this
        // writes no closing zero: length is what tells the caller how many bytes count, and a
        // field longer than the buffer is cut.
        length = 0;
        if (field >= 1 && static_cast<std::size_t>(field) <= reply_.size()) {
            const auto& v = reply_[static_cast<std::size_t>(field - 1)];
            auto n = std::min(v.size(), buffer.size());
            std::memcpy(buffer.data(), v.data(), n);
            length = static_cast<int>(n);
        }
        return 0;
    }

private:
    void answer() {
        auto& pr = p_.printer;
        // The row is made anew for each message, so no value of an earlier answer stays in it;
        // reply_[4] is field 5 to GetMessageField. The codes below are two raw bytes compared with
        // literals, which end at their first zero, so a code with a zero byte in it would need a
        // comparison by length.
        reply_ = numbered(40);
        const std::string code = message_.empty() ? std::string() : message_[0];
        if (code == "\x04\x02") {
            reply_[4] = pr.serial;
        } else if (code == "\x0A\x30") {
            reply_[4] = digits(pr.lastInvoice, 6);
        } else if (code == "\x08\x01") {
            pr.zReport();
            reply_[4] = "Z" + digits(pr.zCount, 4);
        } else if (code == "\x08\x05") {
            pr.xReport();
        } else if (code == "\x09\x01" || code == "\x09\x02") {
            pr.paper.push_back("REPORTE RANGO");
            // Lines a range report still has to hand out.
            pending_ = 3;
        } else if (code == "\x09\x20") {
            // One line a request, counting down: "LINEA 3", "LINEA 2", "LINEA 1", and four spaces
            // from then on.
            reply_[34] = pending_ > 0 ? "LINEA " + std::to_string(pending_--) : "    ";
        } else if (code == "\x0E\x01") {
            pr.nonFiscalBegin();
        } else if (code == "\x0E\x02") {
            pr.nonFiscalLine(message_.size() > 2 ? message_[2] : "");
        } else if (code == "\x0E\x06") {
            pr.nonFiscalEnd();
        } else if (code == "\x07\x07") {
            pr.openDrawer();
        } else if (code == "\x05\x07") {
            reply_[9] = priceMode;
        } else if (code == "\x0A\x01") {
            // The tenth field decides the kind: with something in it, the document is a credit
            // note.
            pr.openDocument(message_.size() > 9 && !message_[9].empty());
        } else if (code == "\x0A\x02" && message_.size() >= 15) {
            // Quantity x 100, unit price x 100, tax x 100.
            const long long q = std::atoll(message_[12].c_str()), p = std::atoll(message_[13].c_str());
            // The quantity comes in hundredths and Sold wants thousandths, hence q * 10, while the
            // amount is worked out from the quantity as it came: 200 and 1250 give 2000
            // thousandths and 200 x 1250 / 100 = 2500 cents.
            const long long rate = std::atoll(message_[14].c_str());
            // The second byte is compared as a number: 2 here is the byte 0x02, not the character
            // "2".
            const char kind = message_[1].size() > 1 ? message_[1][1] : 0;
            pr.sell({trimControl(message_[11]), q * 10, p, sim::lineAmount(q, p, 100), rate, kind == 2 ? -1 : 1});
        } else if (code == "\x0A\x04" && message_.size() >= 4) {
            // The message carries an amount in cents where adjust takes a percentage, so the total
            // is changed directly: 100 on a total of 2900 leaves 2800, or 3000 when the type byte
            // is 1.
            const long long amount = std::atoll(message_[3].c_str());
            const bool surcharge = message_[1].size() > 1 && message_[1][1] == 1;
            pr.documentTotalCents += surcharge ? amount : -amount;
        } else if (code == "\x0A\x03") {
            reply_[4] = std::to_string(pr.documentTotalCents + pr.totalOffsetCents);
        } else if (code == "\x0A\x06") {
            reply_[4] = digits(pr.closeDocument(), 6);
        }
    }

    StandInPrinters& p_;
    std::vector<std::string> message_;
    // Stays readable after GetMessageField, until another answered message replaces it.
    std::vector<std::string> reply_;
    int error_ = 0;
    int busy_ = 0;
    int pending_ = 0;

public:
    // Handed back as it stands in field 10 of the answer to code 05 07; no other branch uses it.
    std::string priceMode = "1";
};

}  // namespace vendors

// Holds the libraries by value, so they live exactly as long as the StandInPrinters they refer to.
struct StandInPrinters::Impl {
    explicit Impl(StandInPrinters& p)
        : fpctrl(p, "fpctrl"),
          tfhkaif(p, "tfhkaif"),
          bemafi(p),
          mscifw(p),
          winfis(p),
          vmax2(p),
          fiscalUser(p),
          vmaxfpi(p) {}
    vendors::CommandLibrary fpctrl, tfhkaif;
    vendors::Bemafi bemafi;
    vendors::Mscifw mscifw;
    vendors::Winfis winfis;
    vendors::Vmax2 vmax2;
    vendors::FiscalUser fiscalUser;
    vendors::Vmaxfpi vmaxfpi;
};

// *this is handed out while the object is still being built, which works because the library
// constructors store the reference and do not use it. The object must keep its address afterwards,
// as the references do not follow it.
StandInPrinters::StandInPrinters(std::filesystem::path folder)
    : folder(std::move(folder)), impl_(std::make_unique<Impl>(*this)) {}

// Defined here, where Impl is complete: unique_ptr cannot delete a type that is only declared.
StandInPrinters::~StandInPrinters() = default;

// The pointers are lent and end with this object. They are matched by position, and the first two
// are of one class, so swapping them would compile and send calls to the wrong library.
Vendors StandInPrinters::vendors() {
    return Vendors{&impl_->fpctrl, &impl_->tfhkaif, &impl_->bemafi,     &impl_->mscifw,
                   &impl_->winfis, &impl_->vmax2,   &impl_->fiscalUser, &impl_->vmaxfpi};
}

// Runs the plan set for a name: the first after calls pass, the next times calls fail, and a
// negative times does not run out. With after 2 and times 1, calls one and two pass, the third
// fails and the fourth passes. Asking uses up the plan, so a library call must ask once. result is
// written only when a fault applies, so callers set their success value first.
bool StandInPrinters::failing(const std::string& name, int& result) {
    auto it = faults_.find(name);
    if (it == faults_.end() || it->second.times == 0) return false;
    if (it->second.after > 0) {
        --it->second.after;
        return false;
    }
    if (it->second.times > 0) --it->second.times;
    result = it->second.result;
    return true;
}

// Throws on each call for as long as the name is in raising_; there is no count as in failing. The
// entry is written before the throw because the caller does not get to its own logging. OpenFpctrl
// and Bemafi's done are the places that ask, so names of the other libraries have no effect here.
void StandInPrinters::check(const std::string& name) {
    if (raising_.count(name)) {
        log.add(name + " raised");
        throw std::runtime_error(name);
    }
}

// Without a folder the name stands alone and is relative to the current directory. With one, an
// absolute name replaces the folder, as the path operator works.
std::filesystem::path StandInPrinters::file(std::string_view name) const {
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

}  // namespace clinora::fiscal::standins
