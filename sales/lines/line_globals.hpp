#pragma once
// The company-parameter globals the line forms read (DCT:PVPMENOR is
// LDCT.PVPMENOR). One copy per process, like GLO: and DCT:, which are
// coremod's; the document's level and tax kind come in the form's
// LineContext, and the form keeps the line's warehouse itself.
#include <cstdint>

#include "core/dictionary/globals.hpp"

namespace clinora::sales {

struct LineDctGlobals {
    core::Byte PVPMENOR = 0;      // minimum price level (company parameters)
    core::Byte PRECIOVENTAD = 0;  // default sales level under free price
    core::Byte CONTRIFORMAL = 0;  // the company is a formal taxpayer
};

extern LineDctGlobals LDCT;

}  // namespace clinora::sales
