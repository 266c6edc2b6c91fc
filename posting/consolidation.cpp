/*
 * Turns vouchers into the fixed-width text of the consolidation file and builds that file's name
 * and path. fileText joins headerLine and detailLine, which build each field through fixed, zeros,
 * date10 or formatAmount so that it starts at its set position.
 */
#include "posting/consolidation.hpp"

#include <cstdio>

#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"

namespace clinora::posting {

namespace {

// Cut or blank-filled to exactly n characters.
std::string fixed(std::string_view s, std::size_t n) {
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}

// The width is a minimum: 42 in 8 gives 00000042, while a longer number is not cut.
std::string zeros(long long v, int width) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", width, v);
    return b;
}

std::string date10(std::int32_t d) {
    // Date 0 means no date; ten blanks keep the following fields in position.
    if (d == 0) return std::string(10, ' ');
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", rt::day(d), rt::month(d), rt::year(d));
    return b;
}

}  // namespace

// Any first day in March 2024 gives Contab32024.Txt, so runs starting in the same month share one
// name.
std::string consolidationFileName(std::int32_t fromDate) {
    return "Contab" + std::to_string(rt::month(fromDate)) + std::to_string(rt::year(fromDate)) + ".Txt";
}

bool isConsolidationFileName(std::string_view name) {
    // 11 is six letters, at least one digit and the four of the extension, so the digits taken
    // below are never empty.
    if (name.size() < 11 || rt::upper(name.substr(0, 6)) != "CONTAB" ||
        rt::upper(name.substr(name.size() - 4)) != ".TXT")
        return false;
    const std::string_view digits = name.substr(6, name.size() - 10);
    return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string formatAmount(const rt::Decimal& amount) {
    const rt::Decimal a = amount.round(2);
    std::string digits = a.abs().toString();
    const auto dot = digits.find('.');
    // 12 becomes 12.00 and 12.5 becomes 12.50.
    if (dot == std::string::npos)
        digits += ".00";
    else
        digits.resize(dot + 3, '0');
    std::string s = digits + (a.sign() < 0 ? "-" : " ");
    if (s.size() < 20) s.insert(0, 20 - s.size(), ' ');
    return s;
}

std::string headerLine(const Voucher& v) {
    return zeros(v.number, 8) + date10(v.date) + fixed(v.description, 40) + zeros(v.type, 2);
}

std::string detailLine(const Voucher& v, const PostingLine& l) {
    return zeros(v.number, 8) + fixed(l.account, 20) + fixed(l.text, 40) + fixed(l.description, 40) +
           fixed(l.third, 40) + fixed(l.document, 10) + date10(v.date) + fixed(l.counterparty, 15) +
           formatAmount(l.amount) + zeros(l.costCentre, 4);
}

std::string fileText(const std::vector<Voucher>& vouchers) {
    std::string text;
    for (const Voucher& v : vouchers) {
        text += headerLine(v) + "\r\n";
        for (const PostingLine& l : v.lines) text += detailLine(v, l) + "\r\n";
    }
    return text;
}

std::string copyTarget(const std::string& folder, const std::string& fileName) {
    std::string f(rt::clip(folder));
    if (!f.empty() && f.back() != '/' && f.back() != '\\') f += '/';
    return f + fileName;
}

}  // namespace clinora::posting
