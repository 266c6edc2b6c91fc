/*
 * Sets up and runs the bank reports: each run fills a ReportSetup with a main file, its order,
 * joins, other files and hooks, then hands it to RunReportProcedure. RunBankReport picks the setup
 * for most types from one if chain, while the voucher form and the schedule have their own
 * functions. Records, dates and options travel through shared globals (GLO, reportGlobals and the
 * file buffers), so a run changes state that its callers can see. In month mode a per-record hook
 * feeds movements to bankMovement, which needs them grouped by bank.
 */
#include "reports/bank_reports/bank_reports.hpp"

#include <memory>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/dictionary/files/tempresop.hpp"
#include "core/dictionary/files/tempvencidos.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/document_rows.hpp"
#include "reports/framework/names.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::DCT;
using core::GLO;

namespace {

using MOVF = core::MOVBANCO_Record::F;
using CONF = core::CONBANCO_Record::F;

// Joins a file to its bank by one field pair. codeField has to be a field number of the file that
// from names; nothing here checks the two against each other.
ViewJoin bankOf(const std::string& from, int codeField) {
    return {from, "BANCOS", core::BANCOS_Buffer::KEYBAN01, {{codeField, fieldNo(core::BANCOS_Record::F::CODIGO)}}};
}

// The balance fields are handed over before the run, while b still holds its starting values. The
// per-record hook changes them later, and RunBankReport keeps b alive until the run has ended.
void monthNames(ReportNames& n, BankBalance& b, const std::string& type) {
    ReportGlobals& g = reportGlobals();
    n.text("EmpNombre", GLO.NOMBRE)
        .value("Fechadesde", GLO.FECHADESDE)
        .value("Fechahasta", GLO.FECHAHASTA)
        .text("Bancodesde", g.Bancodesde)
        .text("Bancoshasta", g.Bancoshasta)
        .text("TipoDesde", g.TipoDesde)
        .text("TipoHasta", g.TipoHasta)
        .value("Mesdesde", g.Mesdesde)
        .value("MesHasta", g.MesHasta)
        .value("SaldoMesAnterior", b.SaldoMesAnterior)
        .value("SaldoActual", b.SaldoActual)
        .text("MESENLETRAS", b.MESENLETRAS);
    // The balances offer the year of the month dialog; the movements, the bank-debit tax option.
    if (type == "SaldosBancos")
        n.value("AnioProceso", g.AnioProceso);
    else
        n.value("MostrarIDB", g.MostrarIDB);
    currencyNames(n);
}

// The reconciled balance of a bank at the close of the month before the
// chosen one; 0 when that month has no balance record.
rt::Decimal previousMonthBalance(const std::string& bank) {
    // The key is the bank plus GLO.FECHAHASTA, so bankMovement must set that date before it calls
    // here. The lookup overwrites the shared SAB buffer.
    auto& SAB = core::SAB;
    SAB.CODIGO = bank;
    SAB.FECHACON = GLO.FECHAHASTA;
    return readOrClear(core::SALDOBANCOS, SAB.KEYSAB01) ? SAB.SALDOCONACT.get() : rt::Decimal(0);
}

}  // namespace

void bankMovement(BankBalance& b) {
    const ReportGlobals& g = reportGlobals();
    auto& MOV = core::MOV;
    // Outside month mode the balances are left untouched and only the month name is worked out.
    if (g.CalculaSaldoMes == 1) {
        const std::string bank = MOV.CODIGO.get();
        // The flag marks the first movement by itself, so one with a blank bank code still gets
        // its date and opening balance.
        if (!b.started) {
            // Day 1 of the chosen month less one day is the last day of the month before, whatever
            // its length: month 3 of 2024 gives 29 February 2024, and month 1 gives 31 December
            // 2023.
            GLO.FECHAHASTA = rt::date(g.Mesdesde, 1, g.AnioProceso) - 1;
            b.started = true;
            b.bank = bank;
            b.SaldoMesAnterior = previousMonthBalance(bank);
            b.SaldoActual = b.SaldoMesAnterior;
        } else if (bank != b.bank) {
            // The date set at the first movement still holds, so a new bank needs only its own
            // opening balance. Just the latest bank is remembered: one that came back after
            // another would start from its opening balance again.
            b.bank = bank;
            b.SaldoMesAnterior = previousMonthBalance(bank);
            b.SaldoActual = b.SaldoMesAnterior;
        }
        // From an opening balance of 100, a debit of 50 and a credit of 20 give 130. With
        // MostrarIDB on and a tax of 1 the result is 129, and the bank's next movement starts from
        // there.
        b.SaldoActual = b.SaldoActual + MOV.DEBITOS.get() - MOV.CREDITOS.get();
        if (g.MostrarIDB != 0) b.SaldoActual = b.SaldoActual - MOV.MONTOIDB.get();
    }
    b.MESENLETRAS = monthInWords(rt::month(GLO.FECHADESDE), b.MESENLETRAS);
}

RunOutcome RunBankReport(const std::string& type) {
    // The per-record lambdas hold a reference to this object, so it has to live until
    // RunReportProcedure returns.
    auto balance = std::make_unique<BankBalance>();
    BankBalance& b = *balance;
    ReportGlobals& g = reportGlobals();
    ReportNames n;
    ReportSetup s;
    s.type = type;
    s.others = {"PARAMEML"};
    if (type == "MovimientosBancos" || type == "SaldosBancos" || type == "ContabilidadBancos")
        monthNames(n, b, type);
    else
        currencyNames(n);
    useNames(s, n, &bindBankDialogs);
    if (type == "MovimientosBancos") {
        // The flag lives in the shared globals, so a 1 left by an earlier run would switch
        // bankMovement to month mode. SaldosBancos does not clear it because its hook never calls
        // bankMovement.
        g.CalculaSaldoMes = 0;
        s.primary = "MOVBANCO";
        s.order = core::MOVBANCO_Buffer::KEYMOV04;  // by bank and date: the running balance's order
        s.joins = {{"MOVBANCO",
                    "BENEFICIARIOS",
                    core::BENEFICIARIOS_Buffer::KEYBEN01,
                    {{fieldNo(MOVF::BENEFICIARIO), fieldNo(core::BENEFICIARIOS_Record::F::NOMBRE)}}},
                   bankOf("MOVBANCO", fieldNo(MOVF::CODIGO))};
        // Listed here and not joined, because previousMonthBalance looks it up by key, once when a
        // bank begins.
        s.others.push_back("SALDOBANCOS");
        s.perRecord = [&b] { bankMovement(b); };
    } else if (type == "SaldosBancos") {
        s.primary = "SALDOBANCOS";
        s.order = core::SALDOBANCOS_Buffer::KEYSAB01;
        s.joins = {bankOf("SALDOBANCOS", fieldNo(core::SALDOBANCOS_Record::F::CODIGO))};
        s.perRecord = [&b] { b.MESENLETRAS = monthInWords(rt::month(GLO.FECHADESDE), b.MESENLETRAS); };
    } else if (type == "ContabilidadBancos") {
        g.CalculaSaldoMes = 0;
        s.primary = "CONBANCO";
        s.order = core::CONBANCO_Buffer::KEYCON01;
        s.joins = {{"CONBANCO",
                    "BENEFICIARIOS",
                    core::BENEFICIARIOS_Buffer::KEYBEN01,
                    {{fieldNo(CONF::NOMBRE), fieldNo(core::BENEFICIARIOS_Record::F::NOMBRE)}}},
                   {"CONBANCO",
                    "MOVBANCO",
                    core::MOVBANCO_Buffer::KEYMOV01,
                    {{fieldNo(CONF::CONTROL), fieldNo(MOVF::CONTROL)}}},
                   {"CONBANCO",
                    "CUENTAS",
                    core::CUENTAS_Buffer::KEYCUE01,
                    {{fieldNo(CONF::CUENTACON), fieldNo(core::CUENTAS_Record::F::CUENTACON)}}}};
        s.others.insert(s.others.end(), {"BANCOS", "SALDOBANCOS"});
        s.perRecord = [&b] {
            // BANCOS is not joined for this type, so its record is fetched through the bank code
            // of the joined movement. The result is not tested: the movement goes on to the
            // balance whether or not the bank was found.
            core::BAN.CODIGO = core::MOV.CODIGO.get();
            readOrClear(core::BANCOS, core::BAN.KEYBAN01);
            bankMovement(b);
        };
    } else if (type == "Cuentas") {
        s.primary = "CUENTAS";
        s.order = core::CUENTAS_Buffer::KEYCUE01;
    } else if (type == "Formatos_ResumenOP") {
        s.primary = "TEMPRESOP";
        s.order = core::TEMPRESOP_Buffer::KEYRES01;
    } else if (type == "Beneficiarios") {
        s.primary = "BENEFICIARIOS";
        s.order = core::BENEFICIARIOS_Buffer::KEYBEN01;
    }
    return RunReportProcedure(s);
}

// The registration table takes functions without arguments or result, so these wrappers fix the
// type and drop the RunOutcome.
void MOVIMIENTOSBANCOS() { RunBankReport("MovimientosBancos"); }
void SALDOSBANCOS() { RunBankReport("SaldosBancos"); }
void CONTABILIDADBANCOS() { RunBankReport("ContabilidadBancos"); }
void CUENTAS() { RunBankReport("Cuentas"); }
void BENEFICIARIOS() { RunBankReport("Beneficiarios"); }

// ------------------------------------------------------------ payment cheque

namespace {

// A record buffer kept as the caller left it and put back on leaving.
class KeptBuffer {
public:
    explicit KeptBuffer(const core::FileHandle& f) : buffer_(f.buffer()), copy_(buffer_.def()) {
        copy_.copyFrom(buffer_);
    }
    // Runs on every way out of the scope, including an exception that is caught further up.
    ~KeptBuffer() { buffer_.copyFrom(copy_); }

private:
    // Must stay declared before copy_, which is built from this buffer's definition.
    data::Record& buffer_;
    data::Record copy_;
};

}  // namespace

void FORMATOS_CHEQUEPAGO() {
    // These are the four files the report names as main file, joins and other file. Callers depend
    // on the bank coming back: voucherKind, for one, reads the form names from the BAN buffer.
    KeptBuffer movement(core::MOVBANCO), bank(core::BANCOS), lines(core::CONBANCO), company(core::PARAMEML);
    const std::string control = GLO.CONTROLCH.str();
    ReportNames n;
    n.text("Control", GLO.CONTROLCH)
        .text("IDFiscal1", GLO.IDFISCAL)
        .text("IDFiscal2", GLO.IDFISCAL2)
        .text("GLO:NOMSER", GLO.NOMSER);
    currencyNames(n);
    ReportSetup s;
    s.type = "Formatos_ChequePago";
    s.primary = "CONBANCO";
    s.order = core::CONBANCO_Buffer::KEYCON01;
    // The second join starts from MOVBANCO, the file the first one brings in: accounting line to
    // movement, then movement to bank.
    s.joins = {
        {"CONBANCO", "MOVBANCO", core::MOVBANCO_Buffer::KEYMOV01, {{fieldNo(CONF::CONTROL), fieldNo(MOVF::CONTROL)}}},
        bankOf("MOVBANCO", fieldNo(MOVF::CODIGO))};
    s.others = {"PARAMEML"};
    s.printerFromFormats = true;
    useNames(s, n, &bindBankDialogs);
    s.onOpen = [] { GLO.NOMSER = std::string(rt::trim(core::PAR.NOMBRE.get())).substr(0, 80); };
    RunReportProcedure(s);
    GLO.CONTROLCH = control;
}

void FORMATOS_RESUMENOP() { RunBankReport("Formatos_ResumenOP"); }

RunOutcome RunSchedule() {
    ReportNames n;
    n.value("fechadesde", GLO.FECHADESDE).value("fechahasta", GLO.FECHAHASTA).text("GLO:NOMSER", GLO.NOMSER);
    currencyNames(n);
    ReportSetup s;
    s.type = "Formatos_Pagos_Cobros";
    s.primary = "TEMPVENCIDOS";
    s.order = core::TEMPVENCIDOS_Buffer::KEYCPV02;  // by party, the schedulers' grouping
    s.others = {"PARAMEML"};
    s.printerFromFormats = true;
    useNames(s, n, &bindBankDialogs);
    s.onOpen = [] { GLO.NOMSER = std::string(rt::trim(core::PAR.NOMBRE.get())).substr(0, 80); };
    return RunReportProcedure(s);
}

void FORMATOS_PAGOS_COBROS() { RunSchedule(); }

void PrintBankMovement(const std::string& formFile, const std::string& control) {
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = std::string(rt::clip(formFile));
    report::FRB.ReportEditAction = 0;
    GLO.CONTROLCH = control;
    FORMATOS_CHEQUEPAGO();
    // The emptying has to follow the print, since FORMATOS_CHEQUEPAGO puts GLO.CONTROLCH back to
    // the movement's value as its last step.
    GLO.CONTROL = "";
    GLO.CONTROLCH = "";
}

// The bank must already be in the BAN buffer. An empty form is returned as it is, with known still
// true, so the caller has to test it and show the missing message.
VoucherKind voucherKind(const std::string& kind) {
    auto& BAN = core::BAN;
    const std::string k(rt::clip(kind));
    auto form = [](const std::string& f) { return std::string(rt::clip(f)); };
    if (k == "CH")
        return {true, form(BAN.NOMBRERPT.get()),
                "No hay formato de cheque asociado para este banco. No se puede imprimir el cheque.",
                "No ha seleccionado el cheque.", "Desea imprimir el cheque seleccionado."};
    if (k == "DP")
        return {true, form(BAN.NOMBRERPTDEP.get()),
                "No hay formato de depósito asociado para este banco. No se puede imprimir el depósito.",
                "No ha seleccionado el depósito.", "Desea imprimir el depósito seleccionado."};
    if (k == "ND")
        return {true, form(BAN.NOMBRERPTND.get()),
                "No hay formato de nota de débito asociado para este banco. No se puede imprimir la nota de débito.",
                "No ha seleccionado la nota de débito.", "Desea imprimir la nota de débito seleccionado."};
    if (k == "NC")
        return {true, form(BAN.NOMBRERPTNC.get()),
                "No hay formato de nota de crédito asociado para este banco. No se puede imprimir la nota de "
                "crédito.",
                "No ha seleccionado la nota de crédito.", "Desea imprimir la nota de crédito seleccionado."};
    return {};
}

namespace {

// Nothing reads this constant; it exists so that the registration call runs during static
// initialisation.
[[maybe_unused]] const bool bankReportsRegistered = RegisterReportProcedures({
    {"MovimientosBancos", &MOVIMIENTOSBANCOS},
    {"SaldosBancos", &SALDOSBANCOS},
    {"ContabilidadBancos", &CONTABILIDADBANCOS},
    {"Cuentas", &CUENTAS},
    {"Beneficiarios", &BENEFICIARIOS},
    {"Formatos_ChequePago", &FORMATOS_CHEQUEPAGO},
    {"Formatos_ResumenOP", &FORMATOS_RESUMENOP},
    {"Formatos_Pagos_Cobros", &FORMATOS_PAGOS_COBROS},
});

}  // namespace

}  // namespace clinora::reports
