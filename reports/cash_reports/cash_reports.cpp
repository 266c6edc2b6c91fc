/*
 * Prints the cash-box reports and fills the work file behind the daily closing. Each report
 * procedure describes its files, order and bindings in a ReportSetup and hands it to
 * RunReportProcedure; the movement report also passes prepareCashMovement, which takes the codes
 * in the shared CAM buffer and reads the related records. FillDailyCashClosing copies one box's
 * day from CAJAM into CIERREDIARIOTMP, so it has to run before the closing report that has this
 * file as its primary. The names at the end are registered during static initialization.
 */
#include "reports/cash_reports/cash_reports.hpp"

#include <cstdlib>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cierrediariotmp.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "reports/books/book_report.hpp"
#include "reports/dialogs/bank_dialogs.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/frame.hpp"
#include "reports/framework/names.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::CAM;
using core::GLO;

namespace {

ReportNames cashNames() {
    auto& v = scriptVars();
    ReportNames n;
    n.text("Cancelo", v.Cancelo);
    optionValueNames(n).text("TipoOpción", v.TipoLogico).value("TipoLógico", v.TipoByte);
    currencyNames(n);
    periodNames(n, "FechaHasta").text("USUARIOCAJERO", GLO.CODUSER);
    return n;
}

}  // namespace

void prepareCashMovement() {
    auto& SEC = core::SEC;
    SEC.CODUSER = CAM.CODCAJA.get().substr(0, 10);
    core::SECUSUML.file().get(SEC.KEYSEC01);
    auto& PRO = core::PRO;
    // TIPREG is part of what selects the party, so it is set to 1, the customers, before the code
    // is looked up.
    PRO.TIPREG = 1;
    PRO.CODIGO = CAM.CODIGO.get();
    core::PROCLIML.file().get(PRO.KEYPRO01);
    auto& BAN = core::BAN;
    BAN.CODIGO = CAM.CODBANCO.get();
    core::BANCOS.file().get(BAN.KEYBAN01);
    auto& TAR = core::TAR;
    TAR.CODTAR = CAM.CODTAR.get();
    core::TIPOSTAR.file().get(TAR.KEYTAR01);
}

void CAJA() { RunCaja(); }

RunOutcome RunCaja() {
    // Built on the first run and kept; being static, it can be used inside the bindNames lambda
    // without a capture.
    static const ReportNames names = cashNames();
    ReportSetup s;
    s.type = "Caja";
    s.primary = "CAJAM";
    s.order = core::CAJAM_Buffer::KEYCAJM03;
    s.others = {"PARAMEML", "SECUSUML", "BANCOS", "TIPOSTAR", "PROCLIML"};
    // The catalogue is kept as data (catalogues/Caja.tsv); these bind what it lists.
    s.bindNames = [](rt::Bindings& b) {
        names.bind(b);
        bindBankDialogs(b);  // the bank pick list, "SeleccionBanco"
        b.bindFunction("SeleccionTipotarjeta", 0, rt::ExprType::String,
                       [](std::span<const rt::Value>) { return rt::Value(SelecTIPTAR()); });
        bindConvBC(b);
    };
    s.perRecord = prepareCashMovement;
    return RunReportProcedure(s);
}

void FORMATO_CIERRECAJAD_OJO() {
    ReportSetup s;
    s.type = "Formato_CierreCajaD";
    s.primary = "CIERREDIARIOTMP";
    s.order = core::CIERREDIARIOTMP_Buffer::KEYTTCD02;
    s.others = {"PARAMEML"};
    RunReportProcedure(s);
}

int FillDailyCashClosing(std::int32_t day, const std::string& box) {
    auto& TTCD = core::TTCD;
    core::CIERREDIARIOTMP.access().Open();
    core::CAJAM.access().Open();
    data::RecordFile& out = core::CIERREDIARIOTMP.file();
    out.setKey(1);
    bool lost = false;
    while (out.next() == 0)
        if (out.erase() != 0) lost = true;
    int lines = 0;
    // Clearing first leaves the rest of the key at its lowest, so reading starts at the first
    // movement of the box and day. The loop stops at the first record of another box or day, which
    // relies on KEYCAJM03 keeping them together.
    core::CAJAM.buffer().clear();
    CAM.CODCAJA = box;
    CAM.FECEMIS = day;
    data::RecordFile& in = core::CAJAM.file();
    in.setKeyFrom(CAM.KEYCAJM03);
    while (in.next() == 0 && rt::clip(CAM.CODCAJA.get()) == rt::clip(box) && CAM.FECEMIS == day) {
        // A cleared line keeps the previous movement's amount out of the columns this one does not
        // fill.
        core::CIERREDIARIOTMP.buffer().clear();
        TTCD.IDENTIFICADOR = CAM.CONTROL.get();
        TTCD.TIPTRAN = CAM.TIPTRAN.get();
        TTCD.FECHA = CAM.FECEMIS;
        TTCD.NUMDOC = rt::Decimal(std::atoll(std::string(rt::clip(CAM.NUMREF.get())).c_str()));
        const rt::Decimal amount = CAM.MONTOCOBRADO.get();
        // The cards are not told apart by kind: a card is taken as credit.
        data::DecimalRef* column[] = {&TTCD.TOTEFECTIVO, &TTCD.TOTALCHEQUE, &TTCD.TOTALCREDITO, &TTCD.TOTALOTRO,
                                      &TTCD.TOTALOTRO};
        // The instrument is the index into the columns: 2 puts the amount in TOTALCREDITO, while
        // 3, 4 and anything out of range, such as 7 or -1, go to TOTALOTRO. SORTRPT still keeps
        // the number as read.
        const int kind = int(CAM.TIPOCOBRO);
        *column[kind >= 0 && kind <= 4 ? kind : 4] = amount;
        TTCD.TIPOMOV = amount.sign() < 0 ? "D" : "A";
        TTCD.MONTOMOV = amount;
        TTCD.SORTRPT = kind;
        // A failed write does not stop the copy; it is left out of the count and reported once at
        // the end.
        if (out.add() == 0)
            ++lines;
        else
            lost = true;
    }
    core::CAJAM.access().Close();
    core::CIERREDIARIOTMP.access().Close();
    if (lost) core::tellFailedWrite("El cierre diario de caja no quedó completo.");
    return lines;
}

namespace {
[[maybe_unused]] const bool cashReportsRegistered = RegisterReportProcedures({
    {"Caja", &CAJA},
    {"Formato_CierreCajaD", &FORMATO_CIERRECAJAD_OJO},
});
}  // namespace

}  // namespace clinora::reports
