/*
 * Takes the deposit list's name from DCT.TMPCAJAM and starts its three marks at zero.
 */
#include "core/dictionary/files/cajad.hpp"

namespace clinora::core {

CLINORA_DECLARE(CAJAD, CAM1, "CajaD", 12) {
    d.name(DCT.TMPCAJAM).initial("MARCADEP", "0").initial("DEPOSITADO", "0").initial("OTRAPLAZA", "0");
}

}  // namespace clinora::core
