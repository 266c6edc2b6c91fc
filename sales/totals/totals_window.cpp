#include "sales/totals/totals_window.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/products/support.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/bills/bills.hpp"
#include "sales/saving/saving.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::totals {

using namespace core;
namespace key = ui::key;

namespace {

Saver& currentSaver() {
    static Saver s = saving::save;
    return s;
}

Financing& currentFinancing() {
    static Financing f = bills::Giros_Win;
    return f;
}

}  // namespace

TotalsWindow::TotalsWindow(const char* name) : WindowManager(name), accepted_(CPDOCUML.def()) {
    // The system's calculator, not waited for.
    SharedKeys = products::kSystemCalculatorKey;
    SharedKeysManner.wait = false;
}

const Saver& saver() { return currentSaver(); }
const Financing& financing() { return currentFinancing(); }

Saver setSaver(Saver next) {
    Saver previous = currentSaver();
    currentSaver() = next ? std::move(next) : Saver(saving::save);
    return previous;
}

Financing setFinancing(Financing next) {
    Financing previous = currentFinancing();
    currentFinancing() = next ? std::move(next) : Financing(bills::Giros_Win);
    return previous;
}

bool readCustomer(const std::string& code) {
    PRO.TIPREG = 1;
    PRO.CODIGO = code;
    if (PROCLIML.access().TryFetch(PRO.KEYPRO01) == data::Level::Benign) return true;
    PROCLIML.buffer().clear();
    return false;
}

void TotalsWindow::backKeys() {
    ui::setKeyAlias(key::UP, key::SHIFT_TAB);
    ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
    ui::setKeyAlias(key::DOWN, key::TAB);
}

void TotalsWindow::leave() {
    SGLO.GRABO = 0;
    SetResponse(ui::RequestCancelled);
}

bool TotalsWindow::periodHolds(int refocus) {
    if (inPeriod(CPD.FECEMIS)) return true;
    ui::Warn(periodMessage());
    if (DCT.PREGUNTARTOTAL == 1) {
        leave();
        return false;
    }
    CPD.FECEMIS = DCT.FECHAPROCESO;
    window.display();
    Select(refocus);
    return false;
}

int TotalsWindow::done() {
    window.display();
    return ui::level::Notify;
}

int TotalsWindow::refuse(const std::string& text, int control) {
    ui::Warn(text);
    window.display();
    Select(control);
    return ui::level::Notify;
}

std::unique_ptr<ui::Binding> TotalsWindow::header(int field) { return ui::bindField(CPD, field, accepted_, posting_); }

int TotalsWindow::Kill() {
    ui::clearKeyAliases();
    return WindowManager::Kill();
}

void TotalsWindow::prepare(const std::string& discountText) {
    readCustomer(document_.customer);
    for (auto* amount : {&GLO.TOTCONTADO, &GLO.TOTCREDITO, &GLO.TOTIMPUESTO, &GLO.TOTPAGADO, &GLO.TOTDESCUENTOS,
                         &GLO.TOTCOSTO, &GLO.TOTCOSTODEV, &GLO.TOTDEVOLUCION})
        *amount = Decimal(0);
    SGLO.MONTOPACIENTE = Decimal(0);
    SGLO.EFECAJA = Decimal(0);
    GLO.REFCAJA = "";
    GLO.FECCAJA = 0;
    GLO.MONTOCAJA = Decimal(0);
    GLO.TIPOCAJA = 0;
    GLO.CHETARCAJA = "";
    GLO.BANCOCAJA = "";
    GLO.TARCAJA = "";

    saving::TotalsValues& v = values_;
    v = saving::TotalsValues{};
    v.salesperson = CPD.CODVEN.get();
    v.baseGeneral = CPD.BASEIMPONIBLEIVA.get();
    v.baseReduced = CPD.BASEIMPONIBLER.get();
    v.baseLuxury = CPD.BASEIMPONIBLEL.get();
    v.baseSum = CPD.BASEIMPONIBLEIVA.get() + CPD.BASEIMPONIBLER.get() + CPD.BASEIMPONIBLEL.get();
    v.rateGeneral = CPD.PORIMP.get();
    v.rateReduced = CPD.PORIMPR.get();
    v.rateLuxury = CPD.PORIMPL.get();
    v.vatGeneral = CPD.MONTOIMP.get();
    v.vatReduced = CPD.MONTOIMPR.get();
    v.vatLuxury = CPD.MONTOIMPL.get();
    v.vatWithholding = CPD.MONTORETIMP.get();
    v.vatWithholdingPercent = CPD.PORRETIMP.get();
    v.exempt = CPD.TOTALEXENTAS.get();
    v.rateTax2 = CPD.PORIMP2.get();
    v.rateTax3 = CPD.PORIMP3.get();
    v.issueDate = CPD.FECEMIS;
    v.discountText = discountText;
    v.advancesToApply = CPD.MONTOPA.get();

    SGLO.TOTALVENTA = CPD.MONTOTOT.get();
    SGLO.CLIENTEVENTA = CPD.CODIGO.get();
    SGLO.NUMEROVENTA = CPD.NUMREF.get();
    // The function of each other instrument, as its instrument type says.
    auto function = [](const std::string& code, auto& into) {
        if (rt::blank(code)) return;
        OpenFiles files({}, {&TIPOSTAR});
        TAR.CODTAR = code;
        if (TIPOSTAR.access().TryFetch(TAR.KEYTAR01) == data::Level::Benign) into = TAR.FUNCION.get();
    };
    function(CPD.CODTARINSTRU1.get(), CPD.FUNCION1);
    function(CPD.CODTARINSTRU2.get(), CPD.FUNCION2);
}

void TotalsWindow::store(saving::DocumentKind kind, int copies) {
    // "Guardar" runs without prepare: the amount paid is taken here for every kind.
    values_.amountPaid = CPD.MONTOPAG.get();
    saving::Document document = document_;
    document.kind = kind;
    accepted_.copyFrom(CPDOCUML.buffer());
    posting_ = true;
    const core::SaveResult r = saver()(saving::draftOf(document, values_, copies));
    core::showFailure(r);
    posting_ = r.stored;
    stored_ = r.stored;
    if (kind == saving::DocumentKind::HeldInvoice) {
        if (r.stored) SetResponse(ui::RequestCompleted);
        return;
    }
    if (r.stored) {
        core::GLO.NUMFAC = 0;
        CPDOCUML.buffer().clear();
        GLO.CONTROL = "";
        SGLO.GRABO = 1;
        SetResponse(ui::RequestCompleted);
    } else {
        SGLO.GRABO = 0;
        SetResponse(ui::RequestCancelled);
    }
}

}  // namespace clinora::sales::totals
