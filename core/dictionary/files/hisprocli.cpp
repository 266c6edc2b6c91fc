/*
 * Takes the name of HISPROCLI from DCT and marks PROCLIML as related.
 */
#include "core/dictionary/files/hisprocli.hpp"

namespace clinora::core {

CLINORA_DECLARE(HISPROCLI, HPC, "HisProCLi", 5) { d.name(DCT.HISPROCLI).related("PROCLIML"); }

}  // namespace clinora::core
