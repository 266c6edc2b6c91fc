#pragma once
// The bank reports' dialogs: dates or a month, the bank range, the
// movement-type range and the bank-debit tax option, into printmod's report
// globals (reports/dialogs/report_globals.hpp) and GLO:FECHADESDE/HASTA.
#include <string>

#include "platform/rt/expr.hpp"

namespace clinora::reports {

int SFecBanco();      // dates, banks, type
int SFecBancoMes();   // month, banks, type; switches the month balance on
int SMesAnioBanco();  // month, banks

// The movement-kind range of a type choice ("Todos" is "CH" to "ND");
// false for a text that is none of the five.
bool movementKinds(const std::string& choice, std::string& from, std::string& to);
// The month number of a month name, 0 when none.
int monthNumber(const std::string& name);

// Binds the bank dialogs and the bank and payee pick lists under the names
// the bank definitions call them by.
void bindBankDialogs(rt::Bindings& b);

}  // namespace clinora::reports
