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

ViewJoin bankOf(const std::string& from, int codeField) {
    return {from, "BANCOS", core::BANCOS_Buffer::KEYBAN01, {{codeField, fieldNo(core::BANCOS_Record::F::CODIGO)}}};
}

void monthNames(ReportNames& n, BankBalance& b, const std::string& type) {
    ReportGlobals& g = reportGlobals();
    n.text("EmpNombre", GLO.NOMBRE, "Nombre de la Empresa", "@s40")
        .value("Fechadesde", GLO.FECHADESDE, "Fecha Desde", "@d06")
        .value("Fechahasta", GLO.FECHAHASTA, "Fecha Hasta", "@d06")
        .text("Bancodesde", g.Bancodesde, "Banco Desde", "@s15")
        .text("Bancoshasta", g.Bancoshasta, "Banco Hasta", "@s15")
        .text("TipoDesde", g.TipoDesde, "Tipo desde", "@s2")
        .text("TipoHasta", g.TipoHasta, "Tipo hasta", "@s2")
        .value("Mesdesde", g.Mesdesde, "Mes desde", "@n2")
        .value("MesHasta", g.MesHasta, "Mes hasta", "@n2")
        .value("SaldoMesAnterior", b.SaldoMesAnterior, "Saldo Mes Anterior", "@n-21.2")
        .value("SaldoActual", b.SaldoActual, "Saldo Actual calculado", "@n-17.2")
        .text("MESENLETRAS", b.MESENLETRAS, "Mes en letras", "@S11");
    // The balances offer the year of the month dialog; the movements, the bank-debit tax option.
    if (type == "SaldosBancos")
        n.value("AnioProceso", g.AnioProceso, "Año de Proceso", "@n4");
    else
        n.value("MostrarIDB", g.MostrarIDB, "Mostrar IDB", "@n3");
    genericPromptNames(n);
    currencyNames(n);
}

}  // namespace

namespace {

std::vector<CatalogueItem> bankFunctions() {
    return {{"Seleccionar fecha Desde - fecha Hasta y banco Desde - banco Hasta - Tipo", "SelecFechasBancos()", "@n1"},
            {"Seleccionar Mes - banco Desde - banco Hasta y Tipo", "SFecBancoMesTipo()", "@n1"},
            {"Seleccionar Fechas", "Seleccionarfechas()", "@n1"},
            {"Seleccionar Mes-Año y Bancos", "SeleccionMesAnioBanco()", "@n1"},
            {"Ventana de selección banco", "SeleccionarBanco()", "@s15"},
            {"Ventana de selección beneficiario", "SeleccionarBeneficiario()", "@s40"},
            {"Opciones Genericas", "PantallaGeneral()", "@n1"},
            {"Convierte monto a otra moneda", "ConvBC(Monto)", "@n-17.2"}};
}

void useBankNames(ReportSetup& s, const ReportNames& names, std::vector<CatalogueItem> functions) {
    useNames(s, names, std::move(functions), &bindBankDialogs);
}

// The reconciled balance of a bank at the close of the month before the
// chosen one; 0 when that month has no balance record.
rt::Decimal previousMonthBalance(const std::string& bank) {
    auto& SAB = core::SAB;
    SAB.CODIGO = bank;
    SAB.FECHACON = GLO.FECHAHASTA;
    return readOrClear(core::SALDOBANCOS, SAB.KEYSAB01) ? SAB.SALDOCONACT.get() : rt::Decimal(0);
}

}  // namespace

void bankMovement(BankBalance& b) {
    const ReportGlobals& g = reportGlobals();
    auto& MOV = core::MOV;
    if (g.CalculaSaldoMes == 1) {
        const std::string bank = MOV.CODIGO.get();
        if (!b.started) {
            GLO.FECHAHASTA = rt::date(g.Mesdesde, 1, g.AnioProceso) - 1;
            b.started = true;
            b.bank = bank;
            b.SaldoMesAnterior = previousMonthBalance(bank);
            b.SaldoActual = b.SaldoMesAnterior;
        } else if (bank != b.bank) {
            b.bank = bank;
            b.SaldoMesAnterior = previousMonthBalance(bank);
            b.SaldoActual = b.SaldoMesAnterior;
        }
        b.SaldoActual = b.SaldoActual + MOV.DEBITOS.get() - MOV.CREDITOS.get();
        if (g.MostrarIDB != 0) b.SaldoActual = b.SaldoActual - MOV.MONTOIDB.get();
    }
    b.MESENLETRAS = monthInWords(rt::month(GLO.FECHADESDE), b.MESENLETRAS);
}

RunOutcome RunBankReport(const std::string& type) {
    auto balance = std::make_unique<BankBalance>();
    BankBalance& b = *balance;
    ReportGlobals& g = reportGlobals();
    ReportNames n;
    ReportSetup s;
    s.type = type;
    s.others = {"PARAMEML"};
    if (type == "MovimientosBancos" || type == "SaldosBancos" || type == "ContabilidadBancos") {
        monthNames(n, b, type);
        std::vector<CatalogueItem> functions = bankFunctions();
        if (type == "ContabilidadBancos")
            functions.insert(functions.end() - 1, {"Seleccionar Centro de Costo", "SelecCentroCosto()", "@s60"});
        if (type == "SaldosBancos")  // the month and year dialog, the bank list, the options and ConvBC
            functions = {functions[3], functions[4], functions[6], functions[7]};
        useBankNames(s, n, std::move(functions));
    } else {
        n.listed("Cancelo", "Cancelo Reporte Si ó No", "@s2");
        currencyNames(n);
        useBankNames(s, n, {{"Convierte monto a otra moneda", "ConvBC(Monto)", "@n-17.2"}});
    }
    if (type == "MovimientosBancos") {
        g.CalculaSaldoMes = 0;
        s.primary = "MOVBANCO";
        s.order = core::MOVBANCO_Buffer::KEYMOV04;  // by bank and date: the running balance's order
        s.joins = {{"MOVBANCO",
                    "BENEFICIARIOS",
                    core::BENEFICIARIOS_Buffer::KEYBEN01,
                    {{fieldNo(MOVF::BENEFICIARIO), fieldNo(core::BENEFICIARIOS_Record::F::NOMBRE)}}},
                   bankOf("MOVBANCO", fieldNo(MOVF::CODIGO))};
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
    ~KeptBuffer() { buffer_.copyFrom(copy_); }

private:
    data::Record& buffer_;
    data::Record copy_;
};

}  // namespace

void FORMATOS_CHEQUEPAGO() {
    KeptBuffer movement(core::MOVBANCO), bank(core::BANCOS), lines(core::CONBANCO), company(core::PARAMEML);
    const std::string control = GLO.CONTROLCH.str();
    ReportNames n;
    n.text("Control", GLO.CONTROLCH, "Control de Comprobante", "@s19")
        .text("IDFiscal1", GLO.IDFISCAL, "Identificador Fiscal 1", "@s8")
        .text("IDFiscal2", GLO.IDFISCAL2, "Identificador Fiscal 2", "@s8")
        .text("GLO:NOMSER", GLO.NOMSER, "", "@s60")
        .listed("Cancelo", "Cancelo Reporte Si ó No", "@s2");
    currencyNames(n);
    ReportSetup s;
    s.type = "Formatos_ChequePago";
    s.primary = "CONBANCO";
    s.order = core::CONBANCO_Buffer::KEYCON01;
    s.joins = {
        {"CONBANCO", "MOVBANCO", core::MOVBANCO_Buffer::KEYMOV01, {{fieldNo(CONF::CONTROL), fieldNo(MOVF::CONTROL)}}},
        bankOf("MOVBANCO", fieldNo(MOVF::CODIGO))};
    s.others = {"PARAMEML"};
    s.printerFromFormats = true;
    useBankNames(s, n,
                 {{"Convierte Nro. en Monto Escrito", "MontoEscrito(STRING)", "@S120"},
                  {"Rellenar de Asteriscos (*)", "Rellenar(STRING)", "@S120"},
                  {"Rellena de asteriscos solamente a la derecha", "RellenarDerecha(STRING)", "@S120"},
                  {"Convierte monto a otra moneda", "ConvBC(Monto)", "@n-17.2"}});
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
    useBankNames(s, n, {});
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
    GLO.CONTROL = "";
    GLO.CONTROLCH = "";
}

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
