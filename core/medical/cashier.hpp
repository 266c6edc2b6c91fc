#pragma once
// Cashier passwords (CCA:CLAVECAJ) are kept only as a one-way hash: the
// clear text is never stored.
#include <string_view>

namespace clinora::core::medical {

// Puts the hash of `password` into CCA:CLAVECAJ of the thread's CAJEROS
// buffer. False, with the field as it was, for an empty password or when the
// hash could not be made (out of memory).
bool setCashierPassword(std::string_view password);

// True when `password` is the one whose hash is in CCA:CLAVECAJ. A stored
// value that is not a hash (empty, or an old clear text) never matches.
bool cashierPasswordMatches(std::string_view password);

}  // namespace clinora::core::medical
