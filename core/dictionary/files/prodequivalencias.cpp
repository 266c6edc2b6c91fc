#include "core/dictionary/files/prodequivalencias.hpp"

namespace clinora::core {

CLINORA_DECLARE(PRODEQUIVALENCIAS, PRE, "ProdEquivalencias", 3) {
    d.name(DCT.PRODEQUIVALENCIAS).related("INVENTML").primer(primeRowIndex);
}

CLINORA_DECLARE_ALIAS(ALIASEQUIVALENCIAS, PRREA, "ALIASEquivalencias", 3, PRODEQUIVALENCIAS) {
    d.primer(primeRowIndex);
}

}  // namespace clinora::core
