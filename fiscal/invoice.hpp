#pragma once
// The invoice call: what its request carries (the records the bridge fills
// from it), the number pictures the printers take, and the steps that print
// the document. Texts are cp1252 byte strings, as the request brings them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::fiscal {

class Bridge;
struct BridgeSession;

using Real = long double;

// A date and time as broken-down fields; the zero of the runtime's
// date-times (30/12/1899 00:00:00) until the request sets it.
struct DateTimeParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// The document of one invoice call (line 2 of the request, and sums).
struct RegOperacionFiscal {
    std::string sID3, sDir1, sDir2, sTelef, sOrdenC, sNumeroCF, sNumeroFacturaORVEX, sDevNumeroFac, sDevMaquina,
        sDevHora, sDescripCl, sInfoEstacion, sComentarios;
    DateTimeParts DevFecha;
    Real Vuelto = 0, CancelE = 0, CancelC = 0, CancelT = 0, CancelA = 0, TotalIVA = 0, RetenIVA = 0, Credito = 0,
         DescontP = 0, DescontM = 0, RecargoM = 0, RecargoP = 0, TotalItems = 0, TotCancelado = 0;
    int TipoCl = 0;
    int ImprimeCod = 0;
    bool PvpConIVA = false, ImpriRef = false, Imprime2Line = false;
};

// The item line being printed.
struct RegItemFactura {
    std::string sCodigoI, sUnidad, sDescrip, sComents;
    int ISigno = 0;
    bool EsExento = false, EsSerial = false;
    Real Cant = 0, IVAI = 0, Descto = 0, PriceO = 0, Precio = 0;
};

struct TaxClassTotal {
    Real rate = 0, tax = 0, base = 0;
    int count = 0;
};

// Request values.
// Amount as the request writes it: either separator may be the decimal one,
// the other groups thousands; what does not read as a number is 0.
Real ParseAmount(std::string_view text);
// The five lower-case accented vowels without their accents.
std::string FoldAccents(std::string_view text);
// A whole number, or 0.
int wholeNumber(std::string_view text);

// Lines of the request: CR, LF and CR LF end a line; always at least one.
std::vector<std::string> invoiceRequestLines(std::string_view request);

// Lines 1 and 2 and one item line into the session's records.
void readTaxLine(BridgeSession& s, std::string_view line);
void readHeaderLine(BridgeSession& s, std::string_view line);
void readItemLine(BridgeSession& s, std::string_view line);

// Number pictures. Rounding is to the nearest, a tie away from zero.
std::string fixedText(Real x, int decimals);                       // "0", "0.00"
std::string zeroPadded(Real x, int width);                         // "00000000": x rounded
std::string zeroPaddedFixed(Real x, int intDigits, int decimals);  // "0000000.00"
std::string groupedText(Real x);                                   // "#,##0.00"
std::string FormatCommaDecimal(int decimals, Real x);              // decimal comma, no grouping
std::string generalText(Real x);                                   // shortest decimal text
Real RoundTo2Decimals(Real x);
long long truncated(Real x);  // toward zero
// Toward zero into an int (the amounts some printers take); false when it does not fit.
bool truncatedInt(Real x, int& out);
// The largest amount, quantity or line total a request may carry: every
// printer's arithmetic (cents, thousandths, tax) stays well inside its integers.
inline constexpr Real kMaxAmount = 1e12L;
// Every amount of the request (header, payments, item lines) below kMaxAmount;
// a request that fails is answered with the failure reply before any printing.
bool requestInRange(BridgeSession& s, const std::vector<std::string>& lines);
std::string twoDigits(int n);

// Seconds from 2000-01-01 with every fourth year a leap year (2000 not).
long long SecondsSince2000(int year, int month, int day, int hour, int minute, int second);
std::string SecondsSince2000Hex(const DateTimeParts& t);
// dd/mm/yyyy, dd/mm/yy and DDMMYYYY.
std::string dateText(const DateTimeParts& t, bool fourDigitYear);
std::string dateDigits(const DateTimeParts& t);

// The item's tax class, 0 to 4: the last (or first) rate that equals its percent.
int TaxClassOf(const BridgeSession& s, bool firstMatch = false);

// Steps of the document, in the order the driver runs them.
void OpenFiscalDocument(Bridge& b);
void PrintItemLine(Bridge& b, std::string_view line);
void PrintTotalsAndClose(Bridge& b);
// Comment, reference and station lines as numbered command-library lines.
void SendCommentLines(Bridge& b);

bool isCaribbeanCountry(int country);  // 599, 809, 829, 849
bool isNonFiscalKind(int kind);        // 2, 3, 4

// The station lines of the header (cashier, then the VAT-reduction legends), the
// non-blank STX-separated pieces: each is printed as a line of its own, or the
// legends would be cut off or sent with the separator inside.
std::vector<std::string> stationLines(const RegOperacionFiscal& r);

}  // namespace clinora::fiscal
