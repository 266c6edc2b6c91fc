#include "core/dictionary/files/prodreemplazos.hpp"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace clinora::core {

// Microseconds, process and a per-process sequence: 25 digits, distinct
// between rows added by one station and, in practice, between stations.
std::string newRowIndex() {
    static std::atomic<unsigned> sequence{0};
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    char text[32];
    std::snprintf(text, sizeof text, "%016lld%05u%04u", static_cast<long long>(us) % 10000000000000000LL,
                  static_cast<unsigned>(getpid()) % 100000u, sequence.fetch_add(1) % 10000u);
    return text;
}

void primeRowIndex(data::Record& r) { r.setText(3, newRowIndex()); }

CLINORA_DECLARE(PRODREEMPLAZOS, PRR, "ProdReemplazos", 3) {
    d.name(DCT.PRODREEMPLAZOS).related("INVENTML").primer(primeRowIndex);
}

// The windows add the reverse pair through the alias, which numbers its rows the same way.
CLINORA_DECLARE_ALIAS(ALIASREEMPLAZOS, PRRA, "ALIASReemplazos", 3, PRODREEMPLAZOS) { d.primer(primeRowIndex); }

}  // namespace clinora::core
