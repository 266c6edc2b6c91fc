#pragma once
// The supplier's open balance by age: its open invoices, debit notes and
// bills, not yet due or overdue by 1-30, 31-60, 61-90, 91-120 and more days
// at the working date; and the window "Saldo proveedor" that shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"

namespace clinora::purchases {

struct OpenDocument {
    std::string number;
    std::int32_t issued = 0, due = 0;
    rt::Decimal balance;
    char age = '0';  // '0' not yet due, '1'..'5' the overdue ages
};

// Fills BGLO's seven balance totals and returns the open documents, grouped
// by age (not yet due first), in reading order within an age.
std::vector<OpenDocument> supplierAgeing(const std::string& supplier, std::int32_t workingDate);

// "Saldo proveedor": the totals of supplierAgeing and, on a (double) click
// on one of them, the documents behind it.
void Saldos(const std::vector<OpenDocument>& documents);

}  // namespace clinora::purchases
