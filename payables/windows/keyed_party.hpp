#pragma once
// Whose documents the payables windows key. The account window keeps its
// supplier as a value and hands it to its tabs, the payment windows and the
// savers; GLO:TIPREG and GLO:CODIGO are met only at the edges: a window
// opened alone, by name, takes its party from them, and the print formats
// and the shared procedures that read them are given it there.
#include "core/dictionary/globals.hpp"
#include "payables/saving/saving.hpp"

namespace clinora::payables {

// The party a window opened by name works on.
inline Party partyInGlobals() { return {core::GLO.TIPREG, core::GLO.CODIGO.str()}; }

// `p` where the print formats and the shared procedures read it.
inline void publishParty(const Party& p) {
    core::GLO.TIPREG = core::Byte(p.tipreg);
    core::GLO.CODIGO = p.code;
}

}  // namespace clinora::payables
