#pragma once
// The company's name. The parameters window only shows it: a name comes in
// from outside the windows, given to the program at its start
// ("clinora --empresa NOMBRE"), and is stored there for every station.
#include <string>

namespace clinora::shell {

// The name to store at this start; empty: none given.
void setCompanyNameAtStart(const std::string& name);
const std::string& companyNameAtStart();

// Stores the name given for this start in the parameters record (PAR:NOMBRE,
// cut to its width) and in the reserved customer that stands for the
// company, both in one transaction, then forgets it. True when there was
// nothing to store or it was stored; a failure is told and keeps the stored
// name.
bool storeCompanyNameAtStart();

}  // namespace clinora::shell
