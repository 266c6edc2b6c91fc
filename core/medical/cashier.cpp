#include "core/medical/cashier.hpp"

#include <stdexcept>
#include <string>

#include "core/dictionary/medical/cajeros.hpp"
#include "core/security/passwords.hpp"

namespace clinora::core::medical {

bool setCashierPassword(std::string_view password) {
    try {
        const std::string hash = security::hashPassword(password);
        if (hash.empty()) return false;
        CCA.CLAVECAJ = hash;
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool cashierPasswordMatches(std::string_view password) {
    // Only a hash opens the cash box: an empty or readable field never does.
    const std::string stored = CCA.CLAVECAJ.get();
    return security::isHashed(stored) && security::verifyPassword(stored, password);
}

}  // namespace clinora::core::medical
