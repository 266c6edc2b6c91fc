// The invoice request read into the session's records, and the number
// pictures the printers are sent.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "fiscal/bridge.hpp"

namespace clinora::fiscal {

// --- request values -------------------------------------------------------

Real ParseAmount(std::string_view text) {
    std::string t = trimControl(text);
    if (t.empty()) return 0;
    std::string kept;
    int commas = 0, dots = 0;
    char last = 0;
    for (char c : t) {
        if (c == ',' || c == '.') {
            (c == ',' ? commas : dots)++;
            last = c;
            kept += c;
        } else if (c == '+' || c == '-' || (c >= '0' && c <= '9')) {
            kept += c;
        }
    }
    const char decimal = ((dots > commas && commas > 0) || last == ',') ? ',' : '.';
    const char grouping = decimal == ',' ? '.' : ',';
    auto keepOnlyLast = [&](char sep) {
        auto lastPos = kept.rfind(sep);
        std::string out;
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i] != sep || i == lastPos) out += kept[i];
        kept = out;
    };
    if (commas > 0 && dots == 0) keepOnlyLast(',');
    if (dots > 0 && commas == 0) keepOnlyLast('.');
    std::string number;
    for (char c : kept) {
        if (c == grouping) continue;
        number += c == decimal ? '.' : c;
    }
    // One optional sign in front, digits with at most one point; anything
    // else (a sign after the digits, two signs) does not convert.
    std::size_t i = 0, digitsSeen = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    bool point = false;
    for (; i < number.size(); ++i) {
        if (number[i] == '.' && !point)
            point = true;
        else if (std::isdigit(static_cast<unsigned char>(number[i])))
            ++digitsSeen;
        else
            return 0;
    }
    if (digitsSeen == 0) return 0;
    return std::strtold(number.c_str(), nullptr);
}

std::string FoldAccents(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        switch (static_cast<unsigned char>(c)) {
        case 0xE1: c = 'a'; break;
        case 0xE9: c = 'e'; break;
        case 0xED: c = 'i'; break;
        case 0xF3: c = 'o'; break;
        case 0xFA: c = 'u'; break;
        default: break;
        }
    }
    return out;
}

int wholeNumber(std::string_view text) { return toInt(text, 0); }

std::vector<std::string> invoiceRequestLines(std::string_view request) {
    auto lines = splitLines(request);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

bool isCaribbeanCountry(int country) { return country == 599 || country == 809 || country == 829 || country == 849; }

bool isNonFiscalKind(int kind) { return kind == 2 || kind == 3 || kind == 4; }

std::vector<std::string> stationLines(const RegOperacionFiscal& r) {
    auto lines = splitTrimmed(r.sInfoEstacion, STX);
    std::erase_if(lines, [](const std::string& l) { return l.empty(); });
    return lines;
}

void readTaxLine(BridgeSession& s, std::string_view line) {
    s.TaxRateTable.fill(0);
    for (int k = 1; k <= 4; ++k) s.TaxRateTable[k] = ParseAmount(getField(line, k, s.delimiter));
    s.reg.sNumeroCF = getField(line, 5, s.delimiter);
    s.FiscalNumber = s.reg.sNumeroCF.empty() ? "00000000" : s.reg.sNumeroCF;
}

namespace {

std::string amountName(const std::string& code, Real amount, const char* name) {
    std::string entry = code + LIBRARY_DELIMITER + generalText(amount);
    if (name) entry += LIBRARY_DELIMITER + std::string(name);
    return entry;
}

void buildPaymentList(BridgeSession& s, const std::vector<std::pair<int, std::string>>& extras) {
    auto& r = s.reg;
    s.PaymentList.clear();
    const auto family = familyOf(s.model);
    const bool library = family == PrinterFamily::CommandLibrary;
    const bool fpi = family == PrinterFamily::Vmaxfpi;
    if (library || fpi) {
        s.PaymentList.push_back(amountName("02", r.CancelC, "Cheques"));
        s.PaymentList.push_back(amountName("03", r.CancelT, "Tarjetas"));
        s.PaymentList.push_back(amountName("05", r.Credito, "Credito"));
        if (library) {
            s.PaymentList.push_back(amountName("15", r.CancelA, "Adelantos"));
            s.PaymentList.push_back(amountName("14", r.RetenIVA, "Retencion"));
        } else {
            s.PaymentList.push_back(amountName("08", r.RetenIVA, "Retencion"));
            s.PaymentList.push_back(amountName("09", r.CancelA, "Adelantos"));
        }
        static const char* const kLibraryCodes[] = {"04", "06", "07", "08"};
        static const char* const kFpiCodes[] = {"04", "04", "06", "07"};
        for (const auto& [kind, amount] : extras) {
            if (kind < 1 || kind > 4) continue;
            const char* code = (library ? kLibraryCodes : kFpiCodes)[kind - 1];
            s.PaymentList.push_back(std::string(code) + LIBRARY_DELIMITER + amount);
        }
    }
    s.PaymentList.push_back(amountName("01", r.CancelE + r.Vuelto, nullptr));
}

}  // namespace

void readHeaderLine(BridgeSession& s, std::string_view line) {
    auto f = [&](int n) { return getField(line, n, s.delimiter); };
    auto folded = [&](int n) { return FoldAccents(f(n)); };
    auto flag = [&](int n) { return f(n) == "1"; };
    auto amount = [&](int n) { return ParseAmount(f(n)); };
    auto& r = s.reg;
    s.DocumentKind = wholeNumber(f(1));
    r.sNumeroFacturaORVEX = folded(2);
    r.sDescripCl = folded(3);
    r.sID3 = folded(4);
    r.sDir1 = folded(5);
    r.sDir2 = folded(6);
    r.ImpriRef = flag(7);
    r.sTelef = folded(8);
    r.DescontM = amount(9);
    r.DescontP = amount(10);
    r.RecargoM = amount(11);
    r.RecargoP = amount(12);
    r.CancelE = amount(13);
    r.CancelC = amount(14);
    r.CancelT = amount(15);
    r.CancelA = amount(16);
    r.RetenIVA = amount(17);
    r.Vuelto = amount(18);
    r.Credito = amount(19);
    r.PvpConIVA = flag(20);
    r.ImprimeCod = wholeNumber(f(21));
    r.Imprime2Line = flag(22);
    s.OpenDrawerFlag = flag(23);
    r.sInfoEstacion = folded(24);
    r.sComentarios = f(25);
    if (!isCaribbeanCountry(s.country))
        for (char& c : r.sComentarios)
            if (c == STX) c = ' ';
    r.sOrdenC = folded(26);
    r.sDevNumeroFac = f(27);
    if (!r.sDevNumeroFac.empty()) {
        r.sDevMaquina = f(28);
        const std::string date = f(29);
        r.sDevHora = f(30);
        auto part = [](const std::string& t, int pos, int len) { return wholeNumber(midText(t, pos, len)); };
        r.DevFecha = {part(date, 7, 4),       part(date, 4, 2),       part(date, 1, 2),
                      part(r.sDevHora, 1, 2), part(r.sDevHora, 4, 2), part(r.sDevHora, 7, 2)};
    }
    r.TipoCl = wholeNumber(f(31));
    (void)wholeNumber(f(32));
    const int extra = wholeNumber(f(33));
    s.OtherInstrumentsTotal = 0;
    std::vector<std::pair<int, std::string>> extras;
    for (int k = 1; k <= extra; ++k) {
        const std::string entry = f(33 + k);
        const auto hash = entry.find('#');
        const int kind = wholeNumber(entry.substr(0, hash));
        std::string amountText;
        if (hash != std::string::npos) {
            const auto next = entry.find('#', hash + 1);
            amountText = entry.substr(hash + 1, next == std::string::npos ? next : next - hash - 1);
        }
        if (kind >= 0 && kind <= 4) s.OtherInstrumentsTotal += ParseAmount(amountText);
        extras.emplace_back(kind, amountText);
    }
    r.TotCancelado = s.OtherInstrumentsTotal + r.Credito + r.CancelE + r.CancelC + r.CancelT + r.CancelA + r.RetenIVA;
    buildPaymentList(s, extras);
}

void readItemLine(BridgeSession& s, std::string_view line) {
    auto f = [&](int n) { return getField(line, n, s.delimiter); };
    auto& it = s.item;
    it = RegItemFactura{};
    it.ISigno = wholeNumber(f(1));
    it.sCodigoI = FoldAccents(f(2));
    it.sDescrip = FoldAccents(f(3));
    it.EsExento = wholeNumber(f(4)) == 1;
    it.Cant = ParseAmount(f(5));
    it.PriceO = ParseAmount(f(6));
    it.Precio = ParseAmount(f(7));
    it.IVAI = ParseAmount(f(8));
    it.Descto = ParseAmount(f(9));
    if (it.Descto > 0 && it.Precio < it.PriceO) it.Descto = -it.Descto;
    it.sComents = FoldAccents(f(10));
    if (familyOf(s.model) != PrinterFamily::Vmaxfpi)
        for (char& c : it.sComents)
            if (c == STX) c = ' ';
    it.sUnidad = FoldAccents(f(11));
    it.EsSerial = f(12) == "1";
    s.SerialList.clear();
    if (it.EsSerial) {
        const Real whole = std::trunc(it.Cant);
        const long long count = whole > 100000 ? 100000 : static_cast<long long>(whole);
        for (long long k = 1; k <= count; ++k) {
            const std::string serial = f(static_cast<int>(12 + k));
            if (!serial.empty()) s.SerialList.push_back(FoldAccents(serial));
        }
    }
}

int TaxClassOf(const BridgeSession& s, bool firstMatch) {
    if (s.item.EsExento) return 0;
    int found = 0;
    for (int k = 1; k <= 4; ++k) {
        if (s.TaxRateTable[k] != s.item.IVAI) continue;
        found = k;
        if (firstMatch) break;
    }
    return found;
}

// --- number pictures ------------------------------------------------------

std::string fixedText(Real x, int decimals) {
    if (!std::isfinite(x)) x = 0;
    // Seventeen significant digits first, so that 28.4999999999999999 from
    // 0.285 x 100 rounds as the 28.5 it stands for.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16Le", x);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string mantissa;
    for (; *p && *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) mantissa += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // The value times 10^decimals, as the digits of a whole number.
    const int keep = exponent + 1 + decimals;
    std::string units;
    if (keep >= 0) {
        units = mantissa.substr(0, std::min<std::size_t>(static_cast<std::size_t>(keep), mantissa.size()));
        if (units.size() < static_cast<std::size_t>(keep)) units.append(keep - units.size(), '0');
        if (static_cast<std::size_t>(keep) < mantissa.size() && mantissa[keep] >= '5') {
            int i = static_cast<int>(units.size()) - 1;
            for (; i >= 0 && units[i] == '9'; --i) units[i] = '0';
            if (i < 0)
                units.insert(units.begin(), '1');
            else
                ++units[i];
        }
    }
    while (units.size() > 1 && units.front() == '0') units.erase(0, 1);
    if (units.empty()) units = "0";
    if (units.size() <= static_cast<std::size_t>(decimals)) units.insert(0, decimals + 1 - units.size(), '0');
    std::string out = units;
    if (decimals > 0) out.insert(out.size() - decimals, 1, '.');
    if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(0, 1, '-');
    return out;
}

std::string zeroPaddedFixed(Real x, int intDigits, int decimals) {
    std::string t = fixedText(x, decimals);
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) t.erase(0, 1);
    const auto point = t.find('.');
    const std::size_t whole = point == std::string::npos ? t.size() : point;
    if (whole < static_cast<std::size_t>(intDigits)) t.insert(0, intDigits - whole, '0');
    return negative ? "-" + t : t;
}

std::string zeroPadded(Real x, int width) { return zeroPaddedFixed(x, width, 0); }

std::string groupedText(Real x) {
    std::string t = fixedText(x, 2);
    const bool negative = t[0] == '-';
    if (negative) t.erase(0, 1);
    for (int i = static_cast<int>(t.find('.')) - 3; i > 0; i -= 3) t.insert(static_cast<std::size_t>(i), 1, ',');
    return negative ? "-" + t : t;
}

std::string FormatCommaDecimal(int decimals, Real x) {
    std::string t = fixedText(x, decimals);
    for (char& c : t)
        if (c == '.') c = ',';
    return t;
}

std::string generalText(Real x) {
    if (!std::isfinite(x)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", x);
    std::string t = buf;
    return t == "-0" ? "0" : t;
}

Real RoundTo2Decimals(Real x) { return std::strtold(fixedText(x, 2).c_str(), nullptr); }

long long truncated(Real x) {
    // Cut after the noise of binary fractions is rounded away: 0.1 x 1000 is 100.
    const Real r = std::trunc(std::strtold(fixedText(x, 6).c_str(), nullptr));
    // Outside the range of the result there is no value to give (the request
    // check refuses such amounts first).
    if (!std::isfinite(r) || r >= 9.2e18L || r <= -9.2e18L) return 0;
    return static_cast<long long>(r);
}

bool truncatedInt(Real x, int& out) {
    if (!std::isfinite(x) || x >= 2147483648.0L || x <= -2147483649.0L) return false;
    const long long v = truncated(x);
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    out = static_cast<int>(v);
    return true;
}

namespace {
bool fits(Real x) { return std::isfinite(x) && std::fabs(x) < kMaxAmount; }
}  // namespace

bool requestInRange(BridgeSession& s, const std::vector<std::string>& lines) {
    const auto& r = s.reg;
    for (Real x : {r.Vuelto, r.CancelE, r.CancelC, r.CancelT, r.CancelA, r.TotalIVA, r.RetenIVA, r.Credito, r.DescontP,
                   r.DescontM, r.RecargoM, r.RecargoP, r.TotalItems, r.TotCancelado})
        if (!fits(x)) return false;
    if (!fits(s.OtherInstrumentsTotal)) return false;  // the extra payments
    bool ok = true;
    for (std::size_t n = 3; ok && n < lines.size(); ++n) {
        if (trimControl(lines[n]).empty()) continue;
        readItemLine(s, lines[n]);
        const auto& it = s.item;
        ok = fits(it.Cant) && fits(it.PriceO) && fits(it.Precio) && fits(it.IVAI) && fits(it.Descto) &&
             fits(it.Cant * it.Precio) && fits(it.Cant * it.PriceO);
    }
    s.item = RegItemFactura{};
    s.SerialList.clear();
    return ok;
}

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

long long SecondsSince2000(int year, int month, int day, int hour, int minute, int second) {
    auto leap = [](int y) { return y % 4 == 0 && y != 2000; };
    long long days = 0;
    for (int y = 2000; y < year; ++y) days += leap(y) ? 366 : 365;
    static const int kMonth[11] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};
    for (int m = 1; m < month && m <= 12; ++m) days += (m == 2 && leap(year)) ? 29 : kMonth[m - 1];
    days += day - 1;
    return days * 86400 + hour * 3600LL + minute * 60LL + second;
}

std::string SecondsSince2000Hex(const DateTimeParts& t) {
    const long long v = SecondsSince2000(t.year, t.month, t.day, t.hour, t.minute, t.second);
    char buf[32];
    if (v < 0)
        std::snprintf(buf, sizeof buf, "-%llX", static_cast<unsigned long long>(-v));
    else
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
    return buf;
}

std::string dateText(const DateTimeParts& t, bool fourDigitYear) {
    char buf[32];
    if (fourDigitYear)
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.day, t.month, t.year);
    else
        std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", t.day, t.month, ((t.year % 100) + 100) % 100);
    return buf;
}

std::string dateDigits(const DateTimeParts& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", t.day, t.month, t.year);
    return buf;
}

}  // namespace clinora::fiscal
