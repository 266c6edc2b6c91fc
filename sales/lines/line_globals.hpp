#pragma once
// The globals of the open sales document and of the line being keyed that
// the line forms read and write: GLO:PRECIO is LGLO.PRECIO, DCT:PVPMENOR is
// LDCT.PVPMENOR. One copy per process, like GLO: and DCT:. They are the
// global library's globals; they stay here until its list holds them.
#include <cstdint>

#include "core/dictionary/globals.hpp"

namespace clinora::sales {

struct LineGlobals {
    core::Byte PRECIO = 0;            // price level of the document: 0 free, 1..3
    core::CStr<3> CODALMENT;          // the document's delivering warehouse
    core::CStr<3> CODALMREC;          // receiving warehouse (emptied)
    core::CStr<3> CODALMNEW;          // the warehouse of the line being keyed
    core::CStr<20> TIPOCLI;           // the customer's tax kind
    core::Dec17_2 CANTIDADCOMPONENTES;  // the kit quantity of the components
};

struct LineDctGlobals {
    core::CStr<16> CODIGO;            // warehouse handed to the serial and kit windows
    core::Byte PVPMENOR = 0;          // minimum price level (company parameters)
    core::Byte PRECIOVENTAD = 0;      // default sales level under free price
    core::Byte CONTRIFORMAL = 0;      // the company is a formal taxpayer
};

extern LineGlobals LGLO;
extern LineDctGlobals LDCT;

}  // namespace clinora::sales
