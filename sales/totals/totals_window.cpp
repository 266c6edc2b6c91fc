/*
 * Keeps a sales document's totals from the moment a window opens until the document is stored or
 * given up. The window works on one header record through header_. prepare copies its figures into
 * values_ and starts answer_. store adds the amount paid, has draftOf build the draft, runs the
 * saver in force and turns its result into stored_, the globals and the window's response.
 * handBack and answer then go by stored_. The saver and the financing window are shared by the
 * whole program, so a replacement holds until it is put back.
 */
#include "sales/totals/totals_window.hpp"

#include <cstdlib>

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

// Built on the first call, so it does not depend on the order in which other globals are
// initialised. The reference lets setSaver replace it in place.
Saver& currentSaver() {
    static Saver s = saving::save;
    return s;
}

Financing& currentFinancing() {
    static Financing f = bills::Giros_WinFor;
    return f;
}

}  // namespace

// Without a shared record, header_ refers to own_ inside this same object. A member-by-member copy
// of such a window would go on keying the first window's header.
TotalsWindow::TotalsWindow(const char* name, saving::Document document, core::CPDOCUML_Record* shared)
    : WindowManager(name), document_(std::move(document)), own_(CPDOCUML.def()), header_(shared ? *shared : own_) {
    // The system's calculator, not waited for.
    SharedKeys = products::kSystemCalculatorKey;
    SharedKeysManner.wait = false;
}

TotalsWindow::TotalsWindow(const char* name, saving::Document document, OwnCopy header)
    : TotalsWindow(name, std::move(document), nullptr) {
    // The delegated constructor has already bound header_ to own_, so filling own_ here also fills
    // what header_ shows. The opener's record stays untouched while the window is keyed.
    own_.copyFrom(header.of);
}

TotalsWindow::TotalsWindow(const char* name, saving::Document document, core::CPDOCUML_Record& header)
    : TotalsWindow(name, std::move(document), &header) {}

TotalsWindow::TotalsWindow(const char* name, saving::Document document)
    : TotalsWindow(name, std::move(document), CPD) {}

const Saver& saver() { return currentSaver(); }
const Financing& financing() { return currentFinancing(); }

// Returns the saver it replaces, so a caller can put it back with a second call. An empty function
// restores saving::save, so there is a target to call after any setSaver.
Saver setSaver(Saver next) {
    Saver previous = currentSaver();
    currentSaver() = next ? std::move(next) : Saver(saving::save);
    return previous;
}

Financing setFinancing(Financing next) {
    Financing previous = currentFinancing();
    currentFinancing() = next ? std::move(next) : Financing(bills::Giros_WinFor);
    return previous;
}

// Both values are set before the read because the fetch takes its key from the buffer. On a miss
// the clear also drops the code just placed there.
bool readCustomer(const std::string& code) {
    PRO.TIPREG = 1;
    PRO.CODIGO = code;
    if (PROCLIML.access().TryFetch(PRO.KEYPRO01) == data::Level::Benign) return true;
    PROCLIML.buffer().clear();
    return false;
}

saving::Totalled handBack(const TotalsWindow& window, core::CPDOCUML_Record& header) {
    if (!window.stored()) header.copyFrom(window.header());
    return window.answer();
}

saving::Totalled TotalsWindow::answer() const {
    saving::Totalled a = answer_;
    a.stored = stored_;
    return a;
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

// False also comes back after the date was replaced, so a caller that tests it ends the current
// event and the user goes on from `refocus`.
bool TotalsWindow::periodHolds(int refocus) {
    if (inPeriod(header_.FECEMIS)) return true;
    ui::Warn(periodMessage());
    if (DCT.PREGUNTARTOTAL == 1) {
        leave();
        return false;
    }
    header_.FECEMIS = DCT.FECHAPROCESO;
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

std::unique_ptr<ui::Binding> TotalsWindow::header(int field) const { return ui::bindField(header_, field); }

int TotalsWindow::Kill() {
    ui::clearKeyAliases();
    return WindowManager::Kill();
}

void TotalsWindow::prepare(const std::string& discountText) {
    // The result is not needed: a missing customer leaves PRO: blank and the totals go on.
    readCustomer(document_.customer);
    for (auto* amount : {&GLO.TOTCONTADO, &GLO.TOTCREDITO, &GLO.TOTIMPUESTO, &GLO.TOTPAGADO, &GLO.TOTDESCUENTOS,
                         &GLO.TOTCOSTO, &GLO.TOTCOSTODEV, &GLO.TOTDEVOLUCION})
        *amount = Decimal(0);
    SGLO.MONTOPACIENTE = Decimal(0);
    GLO.REFCAJA = "";
    GLO.FECCAJA = 0;
    GLO.MONTOCAJA = Decimal(0);
    GLO.TIPOCAJA = 0;
    GLO.CHETARCAJA = "";
    GLO.BANCOCAJA = "";
    GLO.TARCAJA = "";

    saving::TotalsValues& v = values_;
    // Starts from defaults, so nothing of an earlier prepare stays in the draft.
    v = saving::TotalsValues{};
    v.salesperson = header_.CODVEN.get();
    v.baseGeneral = header_.BASEIMPONIBLEIVA.get();
    v.baseReduced = header_.BASEIMPONIBLER.get();
    v.baseLuxury = header_.BASEIMPONIBLEL.get();
    // Bases of 100 general, 50 reduced and 0 luxury give 150; exempt sales are kept apart.
    v.baseSum = header_.BASEIMPONIBLEIVA.get() + header_.BASEIMPONIBLER.get() + header_.BASEIMPONIBLEL.get();
    v.rateGeneral = header_.PORIMP.get();
    v.rateReduced = header_.PORIMPR.get();
    v.rateLuxury = header_.PORIMPL.get();
    v.vatGeneral = header_.MONTOIMP.get();
    v.vatReduced = header_.MONTOIMPR.get();
    v.vatLuxury = header_.MONTOIMPL.get();
    v.vatWithholding = header_.MONTORETIMP.get();
    v.vatWithholdingPercent = header_.PORRETIMP.get();
    v.exempt = header_.TOTALEXENTAS.get();
    v.rateTax2 = header_.PORIMP2.get();
    v.rateTax3 = header_.PORIMP3.get();
    v.issueDate = header_.FECEMIS;
    v.discountText = discountText;
    v.advancesToApply = header_.MONTOPA.get();

    // Taken before saving. store later replaces the number, for a stored invoice only.
    answer_.total = header_.MONTOTOT.get();
    answer_.customer = header_.CODIGO.get();
    answer_.number = header_.NUMREF.get();
    // The function of each other instrument, as its instrument type says.
    auto function = [](const std::string& code, auto& into) {
        // A blank code, or one not found below, leaves the function already in the header as it
        // was.
        if (rt::blank(code)) return;
        OpenFiles files({}, {&TIPOSTAR});
        TAR.CODTAR = code;
        if (TIPOSTAR.access().TryFetch(TAR.KEYTAR01) == data::Level::Benign) into = TAR.FUNCION.get();
    };
    function(header_.CODTARINSTRU1.get(), header_.FUNCION1);
    function(header_.CODTARINSTRU2.get(), header_.FUNCION2);
}

void TotalsWindow::store(saving::DocumentKind kind, int copies) {
    // "Guardar" runs without prepare: the amount paid is taken here for every kind.
    values_.amountPaid = header_.MONTOPAG.get();
    // A copy, so the kind chosen for this save does not change the window's own document.
    saving::Document document = document_;
    document.kind = kind;
    const core::SaveResult r = saver()(saving::draftOf(document, header_, values_, copies));
    core::showFailure(r);
    // Set before the held invoice returns, so a held one counts as stored too and handBack leaves
    // the opener's header alone.
    stored_ = r.stored;
    if (r.stored && kind == saving::DocumentKind::Invoice) answer_.number = r.number;
    // A held invoice that failed sets no response here, so the window stays open for another try.
    if (kind == saving::DocumentKind::HeldInvoice) {
        if (r.stored) SetResponse(ui::RequestCompleted);
        return;
    }
    // atol drops leading zeros: "0001234" becomes 1234, and a number that starts with a letter
    // becomes 0.
    if (r.stored) {
        // The document window shows the number stored until its next document
        // starts (behind the summary and the fiscal print), never none.
        core::GLO.NUMFAC = std::int32_t(std::atol(r.number.c_str()));
        // The formats are done with the stored header; the document window starts afresh.
        CPDOCUML.buffer().clear();
        GLO.CONTROL = "";
        SGLO.GRABO = 1;
        SetResponse(ui::RequestCompleted);
    } else {
        // With stored_ false, handBack gives the keyed header back to the opener, so the user's
        // entries are kept.
        SGLO.GRABO = 0;
        SetResponse(ui::RequestCancelled);
    }
}

}  // namespace clinora::sales::totals
