#pragma once
// The record reads the fiscal requests and the reprint share.
#include <string>
#include <string_view>
#include <vector>

#include "core/products/info/common.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/text.hpp"

namespace clinora::sales::fiscalprint {

// The files the requests and the reprint read, open while this lives.
struct RequestFiles {
    RequestFiles();
    core::info::FilesOpen open;
};

using rt::clipped;

// The CONFIGFISCAL record "1" into CFI:.
bool readConfiguration();
// Whether the document opens the drawer on the printer (CFI:USACAJON), and
// whether it may not because of its string: one with "|", stored before the
// station window refused it, goes nowhere, and the print says so first
// (refusedDrawerTold).
bool opensDrawer();
bool drawerStringRefused();
void refusedDrawerTold();
// The stored header `control` into CPD:.
bool readHeader(const std::string& control);
// The customer `code` into PRO: (cleared when missing).
bool readCustomerOf(const std::string& code);

// The party a request's header names: a walk-in customer's ("?" name) data
// are the document's own (CPD:), any other's the record's (PRO:).
struct RequestParty {
    std::string name, taxId, address1, address2;
};
RequestParty requestParty();

// The first fields of a request's header line: the kind ("1" invoice, "-1"
// credit note), the number, the party and its phone, then the discount and
// the payment of the document in CPD: (`cash` as the kind sends it) and the
// drawer setting. Each request goes on with its own fields.
std::vector<std::string> headerFields(const std::string& kind, const std::string& number, const rt::Decimal& cash);

// One line of a request: every field ended by "|", the line by a carriage return.
std::string requestLine(const std::vector<std::string>& fields);

}  // namespace clinora::sales::fiscalprint
