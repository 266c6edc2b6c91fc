#pragma once
// The posting module's own globals (one copy per process): the run's group
// and bank, and the exchange with the accounting package's checks.
#include "core/dictionary/globals.hpp"

namespace clinora::posting {

struct PostingGlobals {
    core::Byte TIPOCONSOLDAR = 0;  // GLO:TIPOCONSOLDAR: the group, 0 banks .. 5 charges and discharges
    core::Byte TODOSBANCOS = 0;    // GLO:TODOSBANCOS: 1 all banks, 0 the one in CODBANCODESDE
    core::CStr<21> CODBANCODESDE;  // GLO:CODBANCODESDE
    core::CStr<21> CODBANCOHASTA;  // cleared with it; nothing reads it
    core::CStr<25> CUENTA;         // GLO:CUENTA: the account checked, or chosen by the lookup
    core::Byte OKTER = 0;          // GLO:OKTER: the account asks for a counterparty
    core::Byte ERR = 0;            // GLO:ERR: the last run or check failed
};

extern PostingGlobals PGLO;

}  // namespace clinora::posting
