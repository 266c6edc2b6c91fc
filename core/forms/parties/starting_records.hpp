#pragma once
// The records the customer lists expect to find: the company's own party
// (the reserved code), a walk-in customer in an empty file, a first zone and
// a first salesperson. Plain adds: what is there already stays as it is.
#include <string>

namespace clinora::core::parties {

// The reserved party (named after the company) when missing; in an empty
// parties file also "00" "?Eventual"; with `zone`, in an empty zones file
// "00" "UNICA". PROCLIML, PARAMEML (and ZONAS with `zone`) must be open; the
// company's record is left in PAR.
void seedStartingParties(bool zone = true);

// "01" "Ventas Directas" in an empty salespersons file (VENDEDORES open).
void seedStartingSalesperson();

// "01" "Unica" in an empty zones file, as the customer and patient lists
// start it (ZONAS open).
void seedListZone();

// A national supplier (register type 0) made from another file's entry: the
// code, the names and the phone it brings, the three regions at `region`.
// Added only when no supplier has the code yet (PROCLIML open).
struct SupplierEntry {
    std::string code, name, address1, address2, phone, rif;
    const char* region;
};
void addSupplierOnce(const SupplierEntry& e);

}  // namespace clinora::core::parties
