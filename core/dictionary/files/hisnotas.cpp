/*
 * Relates HISNOTAS to PROCLIML and starts RECORDAR at "0" on a new note.
 */
#include "core/dictionary/files/hisnotas.hpp"

namespace clinora::core {

CLINORA_DECLARE(HISNOTAS, HNO, "HisNotas", 4) { d.name(DCT.HISNOTAS).related("PROCLIML").initial("RECORDAR", "0"); }

}  // namespace clinora::core
