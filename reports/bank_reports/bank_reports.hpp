#pragma once
// The bank reports: movements, monthly balances, accounting lines, the
// payment cheque and bank-voucher forms, the accounts and payees listings.
// Report procedures of the frame, registered for their report types.
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/frame.hpp"

namespace clinora::reports {

void MOVIMIENTOSBANCOS();
void SALDOSBANCOS();
void CONTABILIDADBANCOS();
void CUENTAS();
void BENEFICIARIOS();
// One bank movement on its bank's form: the caller sets the kit's globals
// (the form file) and GLO:CONTROLCH. The callers' buffers of the movement,
// its bank, its lines and the company record come back as they were.
void FORMATOS_CHEQUEPAGO();
// The month's operations summary from the station's work file TEMPRESOP,
// which the summary window fills first ("ResumenOP.rpt").
void FORMATOS_RESUMENOP();
// The payment and collection schedules from the station's work file
// TEMPVENCIDOS, on the printer of the form's format row.
void FORMATOS_PAGOS_COBROS();
RunOutcome RunSchedule();
RunOutcome RunBankReport(const std::string& type);

// The callers' protocol: the search path blank, the form file clipped as the
// file name, edit action 0, GLO:CONTROLCH the movement, the form printed;
// GLO:CONTROL and GLO:CONTROLCH are emptied afterwards.
void PrintBankMovement(const std::string& formFile, const std::string& control);

// What a bank movement of a kind ("CH", "DP", "ND", "NC") prints with: the
// bank's form field (BAN: in its buffer) and the messages the bank windows
// show about it; `known` false for another kind.
struct VoucherKind {
    bool known = false;
    std::string form;           // the bank's form file, clipped
    const char* missing = "";   // the bank has no form of the kind
    const char* noRow = "";     // nothing chosen
    const char* question = "";  // before printing a chosen row
};
VoucherKind voucherKind(const std::string& kind);

// The running balance of the month mode: the previous month's reconciled
// balance of each bank, then each movement's debit less its credit (and
// its bank-debit tax when asked).
struct BankBalance {
    rt::Decimal SaldoMesAnterior, SaldoActual;
    std::string MESENLETRAS;
    std::string bank;
    bool started = false;
};
// Feeds one movement (MOV: buffer) into the balance.
void bankMovement(BankBalance& b);

// The shipped definitions of these reports; the payment cheque form is
// "Modelo-ChequePago.rpt".
std::vector<DefaultDefinition> bankReportDefinitions();
constexpr const char* kDefaultPaymentChequeFormat = "Modelo-ChequePago.rpt";
// The forms a new bank names in the reports folder (the collection cheque's
// is kDefaultChequeFormat of reports/formats), each shipped.
constexpr const char* kBankChequeFormat = "Modelo-ChequePago1.rpt";
constexpr const char* kBankDepositFormat = "Modelo-FormatDeposito.rpt";
constexpr const char* kBankDebitNoteFormat = "Modelo-NotadeDebito.rpt";
constexpr const char* kBankCreditNoteFormat = "Modelo-NotadeCredito.rpt";

}  // namespace clinora::reports
