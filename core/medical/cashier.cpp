#include "core/medical/cashier.hpp"

#include <sodium.h>

#include <mutex>
#include <string>

#include "core/dictionary/medical/cajeros.hpp"

namespace clinora::core::medical {

namespace {

bool ready() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

}  // namespace

bool setCashierPassword(std::string_view password) {
    if (!ready()) return false;
    char hash[crypto_pwhash_STRBYTES];
    static_assert(crypto_pwhash_STRBYTES <= 128, "CCA:CLAVECAJ holds the whole hash");
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    CCA.CLAVECAJ = std::string(hash);
    sodium_memzero(hash, sizeof hash);
    return true;
}

bool cashierPasswordMatches(std::string_view password) {
    if (!ready()) return false;
    std::string stored = CCA.CLAVECAJ.get();
    if (stored.rfind("$argon2", 0) != 0) return false;
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

}  // namespace clinora::core::medical
