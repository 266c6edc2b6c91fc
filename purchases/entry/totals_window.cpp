// "Totalizar compra" (and the other kinds' titles): the totals of the pending
// purchase, adjusted and posted ("Detalle pago" is payment_detail.cpp).
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/document_commands.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/entry/stored_notice.hpp"
#include "purchases/globals.hpp"
#include "purchases/saving/saving.hpp"

namespace clinora::purchases {

using core::DCT;
using core::GLO;
using core::PRO;
using core::RET;
using core::SEC;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using rt::clipped;
std::string shown(const Decimal& d) { return std::string(rt::trim(rt::formatNumber(d, "@n23.2"))); }

const char* titleOf(Kind k) {
    switch (k) {
    case Kind::Invoice: return "Totalizar compra";
    case Kind::DeliveryNote: return "Totalizar N/E de proveedores";
    case Kind::Order: return "Totalizar orden de compra";
    case Kind::Return: return "Totalizar devolución compra";
    case Kind::PriceRequest: return "Totalizar solicitud de precio";
    }
    return "";
}

std::string periodText(const char* what) {
    return std::string(what) + " de la transacción no esta dentro del periodo.|EL periodo actual es del " +
           rt::formatDate(GLO.FECPRODES, "@d06") + " al " + rt::formatDate(GLO.FECPROHAS, "@d06");
}

// Dates are day numbers, so they compare as integers. Both ends belong to the period: with limits
// 100 and 130, 130 passes and 131 does not.
bool inPeriod(std::int32_t date) { return date >= GLO.FECPRODES && date <= GLO.FECPROHAS; }

// One withholding group: a concept code with its lookup, and its five amounts.
struct Group {
    // The group's entries are bound to these fields, not to the header; withholdingToHeader()
    // carries them there after a change, and accept() copies them into the document for the save.
    Withholding w;
    // The group's slot, 0 to 2: it indexes filled_ and tells withholdingToHeader() which
    // withholding it is given.
    int which = 0;
    int code = 0, button = 0, name = 0, base = 0, percent = 0, amount = 0, subtrahend = 0, total = 0;
    std::vector<int> controls() const { return {code, button, name, base, percent, amount, subtrahend, total}; }
};

// The window edits the caller's document in place, so that document has to outlive it. The
// constructor creates and binds the controls, Init() clears the adjustments and computes the first
// totals, and then TakeSelected(), TakeAlertKey() and TakeAccepted() compare the field with the
// stored ids and recompute what depends on it. accept() checks, saves and closes. Discount,
// surcharge and withheld VAT are typed as text, so texts() has to refresh their entries from the
// header after a calculation.
class TotalsWindow : public ui::WindowManager {
public:
    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    explicit TotalsWindow(PurchaseInput& doc)
        : WindowManager("TotalCompras"), doc_(doc), h_(doc.header), kind_(doc.kind) {
        ui::Window& w = window;
        using C = core::CPDOCUML_Record::F;
        w.props().title = titleOf(kind_);
        w.props().rect = {0, 0, 560, 420};
        SharedKeys = core::products::kSystemCalculatorKey;
        const StationRates r = stationRates();
        const int totals = w.group("?GROUP:TOTALES", "Totales").id();
        w.prompt("?Prompt:MONTOBRU", "Total Operación :", totals);
        w.string("?CPD:MONTOBRU", totals).picture("@n16.2").use(header(C::MONTOBRU));
        w.prompt("?Prompt:MONTOSUB", "Sub total:", totals);
        w.string("?CPD:MONTOSUB", totals).picture("@n16.2").use(header(C::MONTOSUB));
        w.prompt("?Prompt:MONTODES", "Descuento global:", totals);
        // Bound to text because the entry takes an amount or a percentage; readTyped() interprets
        // it when the field is accepted. The alerted keys arrive in TakeAlertKey(), where they
        // close the window.
        discount_ = w.entry("?LOC:MONTODES", "@s16", totals)
                        .use(ui::bindText(discountText_, 50))
                        .tip("Indique el monto o porcentaje de descuento")
                        .alert(key::ESC)
                        .alert(key::UP)
                        .alert(key::SHIFT_TAB);
        w.prompt("?Prompt:PORDES", "% Descuento:", totals);
        w.string("?CPD:PORDES", totals).picture("@n8.2").use(header(C::PORDES));
        w.prompt("?Prompt:MONTOFLETE", "Recargo global:", totals);
        surcharge_ = w.entry("?LOC:MONTOFLETE", "@s16", totals)
                         .use(ui::bindText(surchargeText_, 50))
                         .tip("Indique el monto o porcentaje de descuento");
        w.prompt("?Prompt:PORFLETE", "% Recargo:", totals);
        w.string("?CPD:PORFLETE", totals).picture("@n8.2").use(header(C::PORFLETE));
        tax2Prompt_ = w.prompt("?Prompt:MONTOIMP2", clipped(DCT.IDIMPUESTO2.str()), totals);
        tax2_ = w.string("?CPD:MONTOIMP2", totals).picture("@n16.2").use(header(C::MONTOIMP2));
        tax3Prompt_ = w.prompt("?Prompt:MONTOIMP3", clipped(DCT.IDIMPUESTO3.str()), totals);
        tax3_ = w.string("?CPD:MONTOIMP3", totals).picture("@n16.2").use(header(C::MONTOIMP3));
        const int taxes = w.group("?GROUP:IMPUESTOS", "Impuestos").id();
        w.prompt("?Prompt:BASEIMPONIBLEIVA", "Base imponible " + rateText(r.general), taxes);
        baseA_ = w.entry("?CPD:BASEIMPONIBLEIVA", "@n16.2", taxes)
                     .use(header(C::BASEIMPONIBLEIVA))
                     .tip("Base de retención a terceros");
        w.prompt("?Prompt:MONTOIMP", rateCaption(r.general), taxes);
        w.string("?CPD:MONTOIMP", taxes).picture("@n16.2").use(header(C::MONTOIMP));
        w.prompt("?Prompt:BASEIMPONIBLER", "Base imponible " + rateText(r.reduced), taxes);
        baseB_ = w.entry("?CPD:BASEIMPONIBLER", "@n16.2", taxes).use(header(C::BASEIMPONIBLER));
        w.prompt("?Prompt:MONTOIMPR", rateCaption(r.reduced), taxes);
        w.string("?CPD:MONTOIMPR", taxes).picture("@n16.2").use(header(C::MONTOIMPR));
        w.prompt("?Prompt:BASEIMPONIBLEL", "Base imponible " + rateText(r.third), taxes);
        baseC_ = w.entry("?CPD:BASEIMPONIBLEL", "@n16.2", taxes).use(header(C::BASEIMPONIBLEL));
        w.prompt("?Prompt:MONTOIMPL", rateCaption(r.third), taxes);
        w.string("?CPD:MONTOIMPL", taxes).picture("@n16.2").use(header(C::MONTOIMPL));
        vatPrompt_ = w.prompt("?Prompt:MONTORETSOBREIMP", "Retenido " + clipped(GLO.IDIMPUESTO.str()), taxes);
        vat_ = w.entry("?LOC:MONTORETSOBREIMP", "@s16", taxes)
                   .use(ui::bindText(vatText_, 50))
                   .alert(key::SHIFT_TAB)
                   .tip(
                       "Indique el monto o porcentaje de impuesto|1000, para indicar un monto de impuesto de 1000.|%10 "
                       "o 10%, para indicar que desea un 10% de impuesto.");
        vatPercent_ = w.string("?CPD:PORRETIMP", taxes).picture("@n8.2").use(header(C::PORRETIMP));
        const int sheet = w.sheet("?SHEET:RETENCIONES").id();
        group(islr_, 0, "ISLR", "Tipo Ret. ISLR:", w.tab("?TAB:ISLR", "Retención ISLR", sheet));
        group(other1_, 1, "OTR1", "Tipo:", w.tab("?TAB:OTR1", "Otras retenciones 1", sheet));
        group(other2_, 2, "OTR2", "Tipo:", w.tab("?TAB:OTR2", "Otras retenciones 2", sheet));
        const int pay = w.group("?GROUP:PAGO", "Pago").id();
        w.prompt("?Prompt:MONTOTOT", "Total a pagar:", pay);
        w.string("?CPD:MONTOTOT", pay).picture("@n16.2").use(header(C::MONTOTOT)).font(ui::Font{"", 12, true});
        w.prompt("?Prompt:MONTOPAG", "Pago:", pay);
        paid_ = w.entry("?CPD:MONTOPAG", "@n16.2", pay).use(header(C::MONTOPAG));
        w.prompt("?Prompt:MONTOSAL", "Saldo:", pay);
        w.string("?CPD:MONTOSAL", pay).picture("@n16.2").use(header(C::MONTOSAL));
        w.prompt("?Prompt:OPERACIONES", "Clasificador:", pay);
        operations_ = w.entry("?CPD:OPERACIONES", "@s30", pay).use(header(C::OPERACIONES)).alert(key::F2);
        w.prompt("?Prompt:FECEMIS", "Fecha registro:", pay);
        date_ = w.entry("?CPD:FECEMIS", "@d06", pay)
                    .use(header(C::FECEMIS))
                    .required()
                    .alert(key::SHIFT_TAB)
                    .alert(key::UP)
                    .alert(key::ESC);
        w.prompt("?Prompt:FECHAEMISIONCOMPRA", "Fecha de Emisión:", pay);
        issue_ = w.entry("?CPD:FECHAEMISIONCOMPRA", "@d06", pay)
                     .use(header(C::FECHAEMISIONCOMPRA))
                     .required()
                     .tip("Es la fecha para el libro");
        daysPrompt_ = w.prompt("?Prompt:DIASVEN", "Días Vencimiento:", pay);
        days_ = w.entry("?CPD:DIASVEN", "@n3", pay).use(header(C::DIASVEN));
        duePrompt_ = w.prompt("?Prompt:FECVENC", "Fecha Vencimiento:", pay);
        due_ = w.entry("?CPD:FECVENC", "@d06", pay).use(header(C::FECVENC));
        w.prompt("?Prompt:CANCOPIAS", "Copias:", pay);
        // The copies belong to the document and not to its header, hence a binding of their own.
        // atoi turns an empty or non-numeric text into 0.
        copies_ = w.entry("?GLO:CANCOPIAS", "@n2", pay)
                      .use(ui::bindWith([this] { return std::to_string(doc_.copies); },
                                        [this](const std::string& v) {
                                            doc_.copies = std::atoi(v.c_str());
                                            return true;
                                        }));
        ok_ = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
        // Ctrl+' brings back what the header's fields held in the last document stored.
        RegisterHistory({baseA_, baseB_, baseC_, paid_, operations_, date_, issue_, days_, due_});
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        // A header totalled before must not bring its old discount, surcharge, withholdings or
        // change into the new totals, so they go to zero before anything is computed.
        h_.MONTODES = dec(Decimal());
        h_.MONTOFLETE = dec(Decimal());
        h_.PORDES = dec(Decimal());
        h_.PORFLETE = dec(Decimal());
        h_.TOTALMONTORET_OTR1 = dec(Decimal());
        h_.TOTALMONTORET_OTR2 = dec(Decimal());
        h_.MONTORET = dec(Decimal());
        h_.CAMBIO = dec(Decimal());
        // Read before PRO is used below, for the ISLR switch, the VAT percentage and, in
        // showDue(), the credit days.
        readSupplier(doc_.supplier);
        data::RecordFile& s = core::SECUSUML.file();
        s.buffer().clear();
        SEC.CODUSER = GLO.CODUSER.str();
        // get() gives 0 when the record is found. Without a record for the user, both groups of
        // other withholdings are disabled, whatever switches the buffer holds.
        const bool user = s.get(SEC.KEYSEC01) == 0;
        for (int c : other1_.controls()) window.setEnabled(c, user && SEC.ACTIVARCOMORT1 != 0);
        for (int c : other2_.controls()) window.setEnabled(c, user && SEC.ACTIVARCOMORT2 != 0);
        for (int c : islr_.controls()) window.setEnabled(c, PRO.CALCIMPUESTO != 0);
        supplierVat_ = DCT.CONESPECIAL != 0 ? PRO.PORRETIMP.get() : Decimal();
        if (DCT.CONESPECIAL == 0)
            for (int c : {vatPrompt_, vat_, vatPercent_}) window.hide(c);
        window.setVisible(tax2Prompt_, DCT.ACTIMP2 != 0);
        window.setVisible(tax2_, DCT.ACTIMP2 != 0);
        window.setVisible(tax3Prompt_, DCT.ACTIMP3 != 0);
        window.setVisible(tax3_, DCT.ACTIMP3 != 0);
        // The order matters: the bases go into the header, the taxes are worked out from them,
        // then the totals. showDue() comes after, as it tests the balance and counts from the
        // issue date; texts() is last, to show the final amounts.
        h_.BASEIMPONIBLEIVA = dec(doc_.bases.general);
        h_.BASEIMPONIBLER = dec(doc_.bases.reduced);
        h_.BASEIMPONIBLEL = dec(doc_.bases.third);
        taxesFromBases(h_, supplierVat_, doc_.bases);
        h_.FECHAEMISIONCOMPRA = DCT.FECHAPROCESO;
        recomputeTotals(h_);
        doc_.copies = GLO.COPIAS;
        showDue();
        texts();
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        remapKeys(f);
        // Entering the discount starts both adjustments over: discount and surcharge go to zero
        // and an empty entry is applied, so that the figures worked out from them follow. Marking
        // the field touched makes it be accepted on leaving even if nothing is typed.
        if (f == discount_) {
            h_.MONTODES = dec(Decimal());
            h_.MONTOFLETE = dec(Decimal());
            h_.PORDES = dec(Decimal());
            h_.PORFLETE = dec(Decimal());
            applyDiscount(h_, Typed{}, supplierVat_, doc_.bases);
            texts();
            window.setTouched(f);
        }
        // The amounts are proposed from the concept the first time the base is entered after a
        // code is chosen. filled_ then holds the proposal back, so a base changed to 500 is still
        // 500 on coming back; choosing a code again clears the mark.
        for (Group* g : {&islr_, &other1_, &other2_})
            if (f == g->base && !g->w.code.empty() && !filled_[g->which]) {
                filled_[g->which] = true;
                withholdingFromConcept(h_, g->w, PRO.TIPOPROVEEDOR);
                withholdingToHeader(h_, g->w, g->which);
                Reset(true);
            }
        if (f == paid_) window.setTouched(f);  // leaving it always offers the detail
        // The issue date follows the registration date here, and showDue() sets the days and due
        // date afresh, so values typed in those fields before a return to this one are replaced.
        if (f == date_) {
            h_.FECHAEMISIONCOMPRA = h_.FECEMIS;
            showDue();
            window.setTouched(f);
        }
        if (f == ok_) {
            if (!islr_.w.total.isZero() && islr_.w.code.empty()) {
                ui::Message("Debe seleccionar el tipo de retención.", ui::TITLE_USER);
                Select(islr_.code);
                return level::Notify;
            }
        }
        return WindowManager::TakeSelected();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        // The discount is the first field, with nothing before it to step back to, so these keys
        // leave the window. GRABO at 0 says that nothing was stored.
        if (f == discount_ && (k == key::ESC || k == key::UP || k == key::SHIFT_TAB)) {
            BGLO.GRABO = 0;
            PostClose();
            return level::Notify;
        }
        if (f == date_ && (k == key::ESC || k == key::UP || k == key::SHIFT_TAB)) {
            if (kind_ == Kind::DeliveryNote) {
                BGLO.GRABO = 0;
                PostClose();
            } else {
                Select(paid_);
            }
            return level::Notify;
        }
        // The alerted key arrives before the entry is accepted, so Update() first brings the text
        // on screen into vatText_, which vatAccepted() reads. Up and Esc come here too, since
        // remapKeys() turns them into Shift+Tab on this field.
        if (f == vat_ && k == key::SHIFT_TAB) {
            Update();
            return vatAccepted(true);
        }
        if (f == operations_ && k == key::F2) return pickOperation();
        for (Group* g : {&islr_, &other1_, &other2_})
            if (f == g->code && k == key::F2) return pickConcept(*g);
        return WindowManager::TakeAlertKey();
    }

    int TakeAccepted() override {
        const int f = Field();
        Update();
        if (f == discount_ || f == surcharge_) {
            // An empty warning means the entry was taken. Either way texts() replaces what was
            // typed, for instance a percentage, with the amount the header ended up with.
            const std::string warning =
                f == discount_ ? applyDiscount(h_, readTyped(discountText_, false), supplierVat_, doc_.bases)
                               : applySurcharge(h_, readTyped(surchargeText_, false), supplierVat_, doc_.bases);
            texts();
            if (!warning.empty()) return stay(f, warning);
            return level::Benign;
        }
        if (f == baseA_ || f == baseB_ || f == baseC_) {
            // The percentage is the one the header holds now, not supplierVat_ as in Init(), so
            // changing a base does not bring the supplier's default back.
            taxesFromBases(h_, h_.PORRETIMP.get(), doc_.bases);
            recomputeTotals(h_);
            texts();
            return level::Benign;
        }
        if (f == vat_) return vatAccepted(false);
        for (Group* g : {&islr_, &other1_, &other2_}) {
            if (f == g->code) return conceptAccepted(*g);
            if (f == g->button) return pickConcept(*g);
            // Changes run downwards: base or percentage gives the amount, and amount less
            // subtrahend gives the total. Base 1000.00 at 2 % is 20.00, and with a subtrahend of
            // 5.00 the total is 15.00. A typed amount changes the total alone; a typed total
            // stands until one of the other figures is accepted again.
            if (f == g->base || f == g->percent) g->w.amount = (g->w.base * g->w.percent / Decimal(100)).round(2);
            if (f == g->base || f == g->percent || f == g->amount || f == g->subtrahend)
                g->w.total = g->w.amount - g->w.subtrahend;
            if (f == g->base || f == g->percent || f == g->amount || f == g->subtrahend || f == g->total) {
                withholdingToHeader(h_, g->w, g->which);
                Reset(true);
                return level::Benign;
            }
        }
        if (f == paid_) return paidAccepted();
        if (f == operations_) return level::Benign;
        if (f == date_) return dateAccepted();
        if (f == issue_ || f == days_) {
            // Dates count days, so the term is added directly; the due date's branch below does
            // the reverse, and either one typed corrects the other. A due date 30 days after the
            // issue date gives DIASVEN 30. More than 365 days is warned about and kept.
            h_.FECVENC = h_.FECHAEMISIONCOMPRA + h_.DIASVEN;
            if (h_.DIASVEN > 365) ui::Warn("Los días de vencimiento no deben ser mayor a 365.");
            Reset(true);
            return level::Benign;
        }
        if (f == due_) {
            // A due date equal to the issue date passes, with 0 days; an earlier one is cleared
            // and the focus stays, so this branch never puts a negative term in DIASVEN.
            if (h_.FECVENC < h_.FECHAEMISIONCOMPRA) {
                h_.FECVENC = 0;
                return stay(due_, "La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición.");
            }
            h_.DIASVEN = h_.FECVENC - h_.FECHAEMISIONCOMPRA;
            if (h_.DIASVEN > 365) ui::Warn("Los días de vencimiento no deben ser mayor a 365.");
            Reset(true);
            return level::Benign;
        }
        if (f == ok_) return accept();
        return WindowManager::TakeAccepted();
    }

    int Kill() override {
        // The aliases are set in ui and not in this window, so left in place they could change the
        // keys of the window that takes over.
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

private:
    // The keys of the field taking the focus: Up and Esc step back as
    // Shift+Tab; Down goes on as Tab from the discount and the surcharge,
    // as Enter from the amounts and dates below them.
    void remapKeys(int f) {
        const bool asTab = f == discount_ || f == surcharge_;
        const bool asEnter = f == baseA_ || f == baseB_ || f == baseC_ || f == vat_ || f == paid_ || f == date_ ||
                             f == due_ || f == copies_;
        // The remaining fields need Up, Esc and Down with their own meaning, so the aliases left
        // by the previous field are removed.
        if (!asTab && !asEnter) {
            for (int k : {key::UP, key::ESC, key::DOWN}) ui::clearKeyAlias(k);
            return;
        }
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, asTab ? key::TAB : key::ENTER);
    }

    static std::string rateText(const Decimal& rate) {
        // Keeps the part of the caption from the bracket on: "X (8%)" gives "(8%)". The caption
        // must contain "(", because otherwise find() returns npos and substr() throws
        // std::out_of_range.
        const std::string caption = rateCaption(rate);
        return caption.substr(caption.find('('));
    }

    // Builds the same set of controls for one withholding, told apart by tag, and keeps their ids
    // in g for the event methods. The bindings refer to g.w, so g has to live as long as the
    // controls, which the three member groups do.
    void group(Group& g, int which, const std::string& tag, const std::string& caption, int parent) {
        ui::Window& w = window;
        g.which = which;
        const std::string p = "?LOC:";
        w.prompt("?Prompt:CODRET_" + tag, caption, parent);
        g.code = w.entry(p + "CODRET_" + tag, "@s15", parent).use(ui::bindText(g.w.code, 15)).alert(key::F2);
        g.button = w.button("?BuscarRet_" + tag, "", parent).image("buscar.ico").skip();
        g.name = w.string(p + "DESCRIP_CODRET_" + tag, parent).use(g.w.name, 40);
        w.prompt("?Prompt:BASE_" + tag, "Base:", parent);
        g.base = w.entry(p + "BASEPARARET_" + tag, "@n-16.2", parent).use(ui::bindDecimal(g.w.base));
        w.prompt("?Prompt:POR_" + tag, "%", parent);
        g.percent = w.entry(p + "PORCENTAJERET_" + tag, "@n-8.2", parent).use(ui::bindDecimal(g.w.percent));
        w.prompt("?Prompt:MONTO_" + tag, "Monto:", parent);
        g.amount = w.entry(p + "MONTORET_" + tag, "@n-16.2", parent).use(ui::bindDecimal(g.w.amount));
        w.prompt("?Prompt:SUST_" + tag, "Sustraendo:", parent);
        g.subtrahend = w.entry(p + "SUSTRAENDOPARARET_" + tag, "@n-16.2", parent).use(ui::bindDecimal(g.w.subtrahend));
        w.prompt("?Prompt:TOTAL_" + tag, "Total retenido:", parent);
        g.total = w.entry(p + "TOTALMONTORET_" + tag, "@n-16.2", parent).use(ui::bindDecimal(g.w.total));
    }

    // The three text entries are not bound to the header, so they are rewritten from it after a
    // calculation: with MONTODES at 50 the discount reads 50.00, however it was typed.
    void texts() {
        discountText_ = shown(h_.MONTODES.get());
        surchargeText_ = shown(h_.MONTOFLETE.get());
        vatText_ = shown(h_.MONTORETIMP.get());
        Reset(true);
    }

    // How a refused value is handled: warn, show the amounts the header holds and return to the
    // field. Touching it makes it be accepted again even if the user changes nothing, so the check
    // is repeated. Notify ends the handling of the event, as the focus is already set.
    int stay(int field, const std::string& warning) {
        ui::Warn(warning);
        texts();
        window.setTouched(field);
        Select(field);
        return level::Notify;
    }

    // A term applies while a balance is left. The supplier's days come first and the general ones
    // serve when those are 0: with 0 and 30, the due date is the issue date plus 30. Typed days
    // are overwritten on each call. Without a balance, days and date are zeroed and their fields
    // hidden.
    void showDue() {
        const bool credit = !h_.MONTOSAL.get().isZero();
        if (credit) {
            h_.DIASVEN = PRO.DIASCRE != 0 ? PRO.DIASCRE : GLO.DIASVEN;
            h_.FECVENC = h_.FECHAEMISIONCOMPRA + h_.DIASVEN;
        } else {
            h_.DIASVEN = 0;
            h_.FECVENC = 0;
        }
        for (int c : {daysPrompt_, days_, duePrompt_, due_}) window.setVisible(c, credit);
    }

    // A code that is not found opens the list instead of giving an error. A found one brings its
    // name and clears filled_, so that the amounts are proposed when the base is next entered.
    int conceptAccepted(Group& g) {
        if (g.w.code.empty()) {
            Reset(true);
            return level::Benign;
        }
        data::RecordFile& r = core::CONCEPTOSRET.file();
        r.buffer().clear();
        RET.CODRET = g.w.code;
        if (r.get(RET.KEYRET01) != 0) return pickConcept(g);
        g.w.name = clipped(RET.NOMBRE.get());
        filled_[g.which] = false;
        Reset(true);
        return level::Benign;
    }

    // The list and this window talk through ui's globals: GlobalRequest asks for a selection,
    // GlobalResponse says whether one was made, and RET then holds the chosen record. Giving up
    // leaves the group as it was; a choice moves the focus to the base, where TakeSelected()
    // proposes the amounts.
    int pickConcept(Group& g) {
        RET.CODRET = g.w.code;
        ui::GlobalRequest = ui::SelectRecord;
        core::SeleccConceptosRet();
        if (ui::GlobalResponse != ui::RequestCompleted) {
            Select(g.code);
            return level::Notify;
        }
        g.w.code = clipped(RET.CODRET.get());
        g.w.name = clipped(RET.NOMBRE.get());
        filled_[g.which] = false;
        Reset(true);
        Select(g.base);
        return level::Notify;
    }

    int pickOperation() {
        ui::GlobalRequest = ui::SelectRecord;
        core::Tipos_Operaciones();
        if (ui::GlobalResponse == ui::RequestCompleted) h_.OPERACIONES = core::OPE.OPERACIONES.get();
        Reset(true);
        return level::Notify;
    }

    // The VAT withheld as typed; leaving it backwards goes to the discount.
    int vatAccepted(bool back) {
        const std::string warning = applyVatWithholding(h_, readTyped(vatText_, true), supplierVat_);
        texts();
        if (!warning.empty()) return stay(vat_, warning);
        if (!back) return level::Benign;
        Select(discount_);
        return level::Notify;
    }

    int paidAccepted() {
        const std::string warning = applyPayment(h_);
        if (!warning.empty()) return stay(paid_, warning);
        showDue();
        Reset(true);
        // The detail is for a positive payment left in the forward direction; stepping back must
        // not open it.
        if (h_.MONTOPAG.get() <= Decimal() || LeftBy() < 0) return level::Benign;
        // Cleared first so that an earlier acceptance of the detail is not taken for this one.
        BGLO.GRABO1 = 0;
        const bool accepted = paymentDetail(doc_);
        Reset(true);
        if (!accepted) {
            Select(paid_);
            return level::Notify;
        }
        Select(operations_);
        return level::Notify;
    }

    int dateAccepted() {
        // Shift+Tab skips the check, so that the user can step back from a wrong date; accept()
        // tests the period again. A refused date is replaced in both fields by the process date.
        if (KeyCode() != key::SHIFT_TAB && !inPeriod(h_.FECEMIS)) {
            h_.FECEMIS = DCT.FECHAPROCESO;
            h_.FECHAEMISIONCOMPRA = DCT.FECHAPROCESO;
            return stay(date_, periodText("Fecha de emisión o expedición"));
        }
        h_.FECHAEMISIONCOMPRA = h_.FECEMIS;
        h_.FECVENC = h_.FECHAEMISIONCOMPRA + h_.DIASVEN;
        Reset(true);
        return level::Benign;
    }

    int accept() {
        // However "&Aceptar" was reached, the means stored are the amount paid.
        if (!meansAddUp(h_)) {
            if (const std::string warning = applyPayment(h_); !warning.empty()) return stay(paid_, warning);
            showDue();
        }
        // PRO is shared, and a window opened since Init() may have left another supplier in it, so
        // the document's own is read again before the save.
        readSupplier(doc_.supplier);
        // The button can be reached without the date being accepted, so the period is tested here
        // too.
        if (!inPeriod(h_.FECEMIS)) {
            h_.FECEMIS = DCT.FECHAPROCESO;
            h_.FECHAEMISIONCOMPRA = DCT.FECHAPROCESO;
            return stay(date_, periodText("Fecha de registro"));
        }
        // The due date matters when something is left to pay: 100 paid of 116 is checked, 116 paid
        // of 116 is not. An early due date stops the save; a term over 365 days just warns.
        if (h_.MONTOPAG.get() < h_.MONTOTOT.get()) {
            if (h_.FECVENC < h_.FECHAEMISIONCOMPRA) {
                h_.FECVENC = 0;
                return stay(due_, "La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición.");
            }
            if (h_.DIASVEN > 365) ui::Warn("Advertencia: Los días de vencimiento no deben ser mayor a 365.");
        }
        // The observations' window may read documents into CPD:; the save
        // stores the header as keyed here.
        doc_.islr = islr_.w;
        doc_.other1 = other1_.w;
        doc_.other2 = other2_.w;
        doc_.discount = h_.MONTODES.get();
        doc_.surcharge = h_.MONTOFLETE.get();
        // The observations open on none of another window's lines, and the
        // formats print none of them (the observations' window empties them).
        for (auto* line : {&GLO.OBS1, &GLO.OBS2, &GLO.OBS3, &GLO.OBS4, &GLO.OBS5, &GLO.OBS6, &GLO.OBS7, &GLO.OBS8,
                           &GLO.OBS9, &GLO.OBS10})
            *line = "";
        if (GLO.USAOBSERVACOMPRAS == 1) {
            GLO.LLAMADADESDE = "";  // the observations read it: none but the document's own
            core::ObservacionesFor(doc_.control);
        }
        const core::Saved<PurchaseWritten> r = savePurchase(doc_);
        // Nothing is closed or cleared on a failure, so the user can try again. The focus goes to
        // the discount, whose selection sets discount and surcharge back to zero.
        if (!r.saved.stored) {
            core::showFailure(r.saved);
            Select(discount_);
            return level::Notify;
        }
        // From here the document is stored. The history and finishPurchase() come before the
        // shared buffer and the globals are emptied, which keeps this document's header, supplier
        // and control from being taken for the next one's.
        SaveHistory();
        ui::Notice(storedNotice(kind_, r.saved.number));
        finishPurchase(doc_, r);
        core::CPDOCUML.buffer().clear();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        BGLO.GRABO = 1;
        stored_ = true;
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    // The header is keyed in the document's own record, whatever another
    // window (the observations, a list, the posting) leaves in CPD:.
    std::unique_ptr<ui::Binding> header(int field) { return ui::bindField(h_, field); }

public:
    bool stored() const { return stored_; }

private:
    PurchaseInput& doc_;
    core::CPDOCUML_Record& h_;  // the document's header, keyed here
    Kind kind_;
    bool stored_ = false;
    Decimal supplierVat_;
    std::string discountText_, surchargeText_, vatText_;
    Group islr_, other1_, other2_;
    bool filled_[3] = {false, false, false};
    int discount_ = 0, surcharge_ = 0, tax2Prompt_ = 0, tax2_ = 0, tax3Prompt_ = 0, tax3_ = 0, baseA_ = 0, baseB_ = 0,
        baseC_ = 0, vatPrompt_ = 0, vat_ = 0, vatPercent_ = 0, paid_ = 0, operations_ = 0, date_ = 0, issue_ = 0,
        daysPrompt_ = 0, days_ = 0, duePrompt_ = 0, due_ = 0, copies_ = 0, ok_ = 0;
};

}  // namespace

bool totalPurchase(PurchaseInput& doc) {
    const std::vector<const core::FileHandle*> files = {&core::PROCLIML, &core::SECUSUML, &core::CONCEPTOSRET,
                                                        &core::OPERACIONES};
    for (const core::FileHandle* f : files) f->access().Open();
    bool stored = false;
    {
        // The inner block ends the window before the files opened for it are closed, so its result
        // is copied out first.
        TotalsWindow w(doc);
        w.Run();
        stored = w.stored();
    }
    for (auto it = files.rbegin(); it != files.rend(); ++it) (*it)->access().Close();
    return stored;
}

// Rebuilds as a document what an opener passes through the shared buffer and globals, by copy, so
// that typing in the window edits the copy. Members not set here keep PurchaseInput's defaults.
PurchaseInput publishedPurchase() {
    PurchaseInput doc;
    doc.header.copyFrom(core::CPDOCUML.buffer());  // opened alone: the header its opener left
    doc.kind = documentKind(GLO.MOVIMIENTO, GLO.TIPCOMPRA);
    doc.control = clipped(GLO.CONTROL.str());
    doc.supplier = clipped(GLO.CODIGO.str());
    doc.number = clipped(BGLO.NUMCOMPRA.str());
    doc.warehouse = clipped(GLO.CODALMREC.str());
    doc.registerType = GLO.TIPREG;
    doc.order = clipped(BGLO.NUMCON.str());
    doc.note = clipped(GLO.NUMNE.str());
    doc.bases = publishedBases();
    return doc;
}

// After a save CPD: stays as accept() cleared it; after a cancel it receives the header, including
// the adjustments Init() set to zero.
void TotalCompras() {
    PurchaseInput doc = publishedPurchase();
    // Opened alone, it answers in CPD: the header as keyed when nothing was stored.
    if (!totalPurchase(doc)) core::CPDOCUML.buffer().copyFrom(doc.header);
}

}  // namespace clinora::purchases
