#pragma once
// The company parameters window: the one parameters record (PARAMEML record
// 1) with its counters, financial options, taxes, captions and second
// currency, and eleven keys of the station settings file.
namespace clinora::shell {

// Opened by the frame's "Parámetros generales"; always a change form. OK
// stores what the user changed onto the record as it is stored then, so the
// counters other stations advanced meanwhile are kept, copies the record into
// the company globals and writes the station keys. Cancel leaves the record,
// the globals and the file as they were.
void UpdateParameML();

// The company globals again from the record in the PAR buffer, after the
// window is accepted: the start-up copy plus the document classifier, the
// notification service's address and the invoicing by tax regime; the
// currency in effect and the observation lengths stay as they are.
void ReloadCompanyParameterGlobals();

}  // namespace clinora::shell
