#pragma once
// Whose documents the payables windows key: the party their code entry
// binds to GLO:CODIGO under the register type GLO:TIPREG. Read here, at the
// hand-over to a saver, so the savers take it in their input.
#include "core/dictionary/globals.hpp"
#include "payables/saving/saving.hpp"

namespace clinora::payables {

inline Party keyedParty() { return {core::GLO.TIPREG, core::GLO.CODIGO.str()}; }

}  // namespace clinora::payables
