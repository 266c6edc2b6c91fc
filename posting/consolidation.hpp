#pragma once
// The consolidation file handed to the accounting package: fixed-width
// lines of vouchers, a header line and its detail lines each, CR LF ended.
// The package reads the fields by position, so every width here is part of
// the contract.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/decimal.hpp"

namespace clinora::posting {

// "Contab" + month of the run's first day (no leading zero) + year + ".Txt".
std::string consolidationFileName(std::int32_t fromDate);
// A name consolidationFileName gives (any month and year, any case).
bool isConsolidationFileName(std::string_view name);

// The amount as the package reads it: right-aligned in 20, two places, no
// grouping, the minus sign after the digits (a blank there otherwise).
std::string formatAmount(const rt::Decimal& amount);

// One detail line before its voucher's number and date.
struct PostingLine {
    std::string account, text, description, third, document, counterparty;
    rt::Decimal amount;
    int costCentre = 0;
};

struct Voucher {
    int number = 0;           // 1..256, given when the run's numbers are taken
    std::int32_t date = 0;    // the first document's date
    std::string description;  // "Ventas", "Compras"...
    int type = 0;             // 01..07
    std::vector<PostingLine> lines;
};

std::string headerLine(const Voucher& v);                        // 60 characters
std::string detailLine(const Voucher& v, const PostingLine& l);  // 207 characters

// The whole file's text: each voucher's header and then its lines.
std::string fileText(const std::vector<Voucher>& vouchers);

// The target of the copy into the accounting data folder: the folder
// (trailing blanks cut), a separator when it has none, the file name.
std::string copyTarget(const std::string& folder, const std::string& fileName);

}  // namespace clinora::posting
