#pragma once
// The records the customer lists expect to find: the company's own party
// (the reserved code), a walk-in customer in an empty file, a first zone and
// a first salesperson. Plain adds: what is there already stays as it is.
namespace clinora::core::parties {

// The reserved party (named after the company) when missing; in an empty
// parties file also "00" "?Eventual"; in an empty zones file "00" "UNICA".
// PROCLIML, ZONAS and PARAMEML must be open.
void seedStartingParties();

// "01" "Ventas Directas" in an empty salespersons file (VENDEDORES open).
void seedStartingSalesperson();

}  // namespace clinora::core::parties
