// "Totalizar" at the counter: an invoice paid in full now, the amount
// received split over cash, cheque and card. No credit, discount, withholding
// or payment detail; the totals are those of the full window without them.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/payment_means.hpp"
#include "core/products/support.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/totals/totals_rules.hpp"
#include "sales/totals/totals_window.hpp"

namespace clinora::sales::totals {

using namespace core;
namespace key = ui::key;
using F = CPDOCUML_Record::F;

namespace {

// The taxes as the window computed them, stored unchanged with the invoice.
struct TaxSnapshot {
    Decimal baseIva, base, baseR, baseL, rate, tax, rateR, taxR, rateL, taxL, exempt;
    void take() {
        baseIva = CPD.BASEIMPONIBLEIVA.get(), base = CPD.BASEIMPONIBLE.get(), baseR = CPD.BASEIMPONIBLER.get();
        baseL = CPD.BASEIMPONIBLEL.get(), rate = CPD.PORIMP.get(), tax = CPD.MONTOIMP.get();
        rateR = CPD.PORIMPR.get(), taxR = CPD.MONTOIMPR.get(), rateL = CPD.PORIMPL.get(), taxL = CPD.MONTOIMPL.get();
        exempt = CPD.TOTALEXENTAS.get();
    }
    void restore() const {
        CPD.BASEIMPONIBLEIVA = rt::Value(baseIva), CPD.BASEIMPONIBLE = rt::Value(base);
        CPD.BASEIMPONIBLER = rt::Value(baseR), CPD.BASEIMPONIBLEL = rt::Value(baseL);
        CPD.PORIMP = rt::Value(rate), CPD.MONTOIMP = rt::Value(tax), CPD.PORIMPR = rt::Value(rateR);
        CPD.MONTOIMPR = rt::Value(taxR), CPD.PORIMPL = rt::Value(rateL), CPD.MONTOIMPL = rt::Value(taxL);
        CPD.TOTALEXENTAS = rt::Value(exempt);
    }
};

class CashOnlyWindow : public TotalsWindow {
public:
    explicit CashOnlyWindow(const saving::Document& document)
        : TotalsWindow("Totalfaccorto", document), files_({}, {&PROCLIML, &TIPOSTAR}) {
        ui::Window& w = window;
        w.props().title = "Totalizar";
        const int top = w.group("?GROUP:MONTOS", "Monto").id();
        w.prompt("?Prompt:MONTOPAG", "Monto pagado:", top);
        paid_ = entry("?CPD:MONTOPAG", F::MONTOPAG, "@n23.2", top, "Monto Pagado");
        w.prompt("?Prompt:MONTOTOT", "Total General:", top);
        w.string("?CPD:MONTOTOT", top).picture("@n23.2").use(header(F::MONTOTOT));
        const int split = w.group("?GROUP:DISTRIBUCION", "Forma de pago").id();
        w.prompt("?Prompt:MONTOEFE", "Efectivo:", split);
        cash_ = entry("?CPD:MONTOEFE", F::MONTOEFE, "@n-23.2", split, "Monto en Efctivo");
        w.prompt("?Prompt:MONTOCHE", "Cheque:", split);
        cheque_ = entry("?CPD:MONTOCHE", F::MONTOCHE, "@n-23.2", split, "Monto en Cheque");
        w.prompt("?Prompt:MONTOTAR", "Tarjeta:", split);
        card_ = entry("?CPD:MONTOTAR", F::MONTOTAR, "@n-23.2", split, "Monto en Tarjeta");
        w.prompt("?Prompt:CAMBIO", "Cambio:", split);
        w.string("?CPD:CAMBIO", split).picture("@n-22.2").use(header(F::CAMBIO));
        ok_ = w.button("?OK", "&Aceptar").isDefault().alert(key::SHIFT_TAB).id();
        OkControl = ok_;
        // Both bcpads beside the system's calculator, each waited for.
        SharedKeys = products::kCalculatorKeysAndSecondPad;
        SharedKeysManner.wait = true;
    }

    int Init() override {
        backKeys();
        const int rc = TotalsWindow::Init();
        if (rc != ui::level::Benign) return rc;
        CPD.CAMBIO = rt::Value(Decimal(0));
        core::GLO.TOTALPAGO = Decimal(0);
        SGLO.MONTOMANEJO = Decimal(0);
        SGLO.MONTOINTERES = Decimal(0);
        SGLO.BASERETPAGO = Decimal(0);
        SGLO.GRABOGIROS = 0;
        copies_ = GLO.COPIAS;
        readCustomer(document().customer);
        if (rt::blank(document().warehouse)) {
            ui::Warn("El código del almacen o deposito no puede ser espacios.");
            leave();
            return rc;
        }
        setRatesAndBases(stationRates());
        computeTaxes();
        CPD.PORRETIMP = rt::Value(Decimal(0));
        CPD.MONTORETIMP = rt::Value(Decimal(0));
        CPD.PORDES = rt::Value(Decimal(0));
        CPD.MONTODES = rt::Value(Decimal(0));
        CPD.MONTOSUB = rt::Value(CPD.MONTOBRU.get());
        documentTotal();
        CPD.MONTOPAG = rt::Value(CPD.MONTOTOT.get());
        CPD.MONTOEFE = rt::Value(CPD.MONTOPAG.get());
        CPD.MONTOSAL = rt::Value(Decimal(0));
        snapshot_.take();
        poleTotal();
        window.display();
        Select(paid_);
        return rc;
    }

    int TakeSelected() override {
        if (!current()) return ui::level::Benign;
        const int f = Field();
        const Decimal paid = CPD.MONTOPAG.get();
        if (f == paid_) {
            CPD.MONTOPAG = rt::Value(CPD.MONTOTOT.get());
            CPD.CAMBIO = rt::Value(Decimal(0));
            poleTotal();
        } else if (f == cash_) {
            CPD.MONTOEFE = rt::Value(paid);
            clearChequeFields();
            clearCardFields();
            clearOthers();
        } else if (f == cheque_) {
            clearChequeFields();
            CPD.MONTOCHE = rt::Value(paid - CPD.MONTOEFE.get());
            clearCardFields();
            clearOthers();
        } else if (f == card_) {
            clearCardFields();
            CPD.MONTOTAR = rt::Value(paid - CPD.MONTOEFE.get() - CPD.MONTOCHE.get());
            clearOthers();
        } else if (f == ok_) {
            if (!distributionHolds()) return ui::level::Notify;
        }
        if (f != ok_) window.setTouched(f);
        window.display();
        return ui::level::Benign;
    }

    int TakeAlertKey() override {
        if (KeyCode() != key::SHIFT_TAB) return TotalsWindow::TakeAlertKey();
        const int f = Field();
        if (f == paid_)
            leave();
        else if (f == cash_)
            Select(paid_);
        else if (f == cheque_)
            Select(cash_);
        else if (f == card_)
            Select(cheque_);
        else if (f == ok_)
            Select(card_);
        return ui::level::Benign;
    }

    int TakeAccepted() override {
        const int f = Field();
        const Decimal paid = CPD.MONTOPAG.get(), total = CPD.MONTOTOT.get();
        if (f == paid_) {
            if (paid < total) {
                CPD.MONTOPAG = rt::Value(total);
                return refuse(
                    std::string("Esta ventana solo permite facturación de contado.|Invoque la ventada expandida "
                                "de totalización ") +
                        (DCT.ACC_TOTALCORTO_FAC == 1 ? "[Shift] + [Esc]" : "[Esc]"),
                    paid_);
            }
            if (!paid.isZero()) {
                CPD.CAMBIO = rt::Value(paid - total);
                CPD.MONTOSAL = rt::Value(Decimal(0));
                CPD.MONTOEFE = rt::Value(paid == total ? paid : total);
                clearChequeFields();
                clearCardFields();
                CPD.MONTOPA = rt::Value(Decimal(0));
            }
            goTo(cash_);
            return done();
        }
        if (f == cash_) {
            if (CPD.MONTOEFE.get() > paid) {
                CPD.MONTOEFE = rt::Value(paid);
                return refuse("Monto en efectivo no pede ser mayor que el monto del pago.", cash_);
            }
            clearChequeFields();
            goTo(cheque_);
            return done();
        }
        if (f == cheque_) {
            const Decimal rest = paid - CPD.MONTOEFE.get();
            if (CPD.MONTOCHE.get() > rest) {
                clearChequeFields();
                CPD.MONTOCHE = rt::Value(rest);
                return refuse("Monto en cheque no pede ser mayor que el saldo del pago.", cheque_);
            }
            if (CPD.MONTOCHE.get().isZero()) clearChequeFields();
            goTo(card_);
            return done();
        }
        if (f == card_) {
            const Decimal rest = paid - CPD.MONTOEFE.get() - CPD.MONTOCHE.get();
            if (CPD.MONTOTAR.get() > rest) {
                clearCardFields();
                CPD.MONTOTAR = rt::Value(rest);
                return refuse("Monto en tarjeta no puede ser mayor que el saldo del pago.", card_);
            }
            if (CPD.MONTOTAR.get().isZero()) clearCardFields();
            goTo(ok_);
            return done();
        }
        return TotalsWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        // A click on the button straight from a field skips its focus check.
        if (!distributionHolds()) return ui::level::Notify;
        if (!periodHolds(cash_)) return ui::level::Notify;
        CPD.MONTOSAL = rt::Value(Decimal(0));
        CPD.FECVENC = CPD.FECEMIS;
        CPD.COMISV = 1;
        CPD.MONTORET = rt::Value(Decimal(0));
        CPD.PORRET = rt::Value(Decimal(0));
        CPD.CODRET = "";
        snapshot_.restore();
        prepare("");
        SGLO.CASHONLY = 1;
        store(saving::DocumentKind::Invoice, copies_);
        SGLO.CASHONLY = 0;
        return ui::level::Benign;
    }

    int TakeCloseEvent() override {
        if (Response == 0) SGLO.GRABO = 0;
        return ui::level::Benign;
    }

private:
    int entry(const char* name, int field, const char* picture, int parent, const char* tip) {
        return window.entry(name, picture, parent).use(header(field)).tip(tip).alert(key::SHIFT_TAB).id();
    }
    bool distributionHolds() {
        const Decimal cash = CPD.MONTOEFE.get(), cheque = CPD.MONTOCHE.get(), card = CPD.MONTOTAR.get();
        const bool mixed = !CPD.CAMBIO.get().isZero() && !cash.isZero() && (!cheque.isZero() || !card.isZero());
        if (cash + cheque + card == CPD.MONTOPAG.get() && !mixed) return true;
        ui::Message("Distribución de pago erronea.", ui::TITLE_USER, rt::Icon::Exclamation);
        CPD.MONTOCHE = rt::Value(Decimal(0));
        CPD.MONTOTAR = rt::Value(Decimal(0));
        CPD.MONTOEFE = rt::Value(CPD.MONTOPAG.get());
        window.display();
        Select(cash_);
        return false;
    }
    static void clearOthers() {
        clearInstrumentFields(0);
        clearInstrumentFields(1);
        clearFinancing();
    }

    OpenFiles files_;
    TaxSnapshot snapshot_;
    int paid_ = 0, cash_ = 0, cheque_ = 0, card_ = 0, ok_ = 0;
    int copies_ = 0;  // the station's copies: the window asks none
};

}  // namespace

bool TotalfaccortoFor(const saving::Document& document) {
    CashOnlyWindow w(document);
    w.Run();
    return w.stored();
}

}  // namespace clinora::sales::totals
