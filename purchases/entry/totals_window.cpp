// "Totalizar compra" (and the other kinds' titles): the totals of the pending
// purchase, adjusted and posted; and "Detalle pago", the amount paid among
// advances, cash, cheque, card and two other instruments.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/payment_means.hpp"
#include "core/forms/parties/parties.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/globals.hpp"
#include "purchases/posting/posting.hpp"

namespace clinora::purchases {

using core::BAN;
using core::CPD;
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

bool readSupplier() {
    data::RecordFile& p = core::PROCLIML.file();
    p.buffer().clear();
    PRO.TIPREG = 0;
    PRO.CODIGO = GLO.CODIGO.str();
    return p.get(PRO.KEYPRO01) == 0;
}

std::string periodText(const char* what) {
    return std::string(what) + " de la transacción no esta dentro del periodo.|EL periodo actual es del " +
           rt::formatDate(GLO.FECPRODES, "@d06") + " al " + rt::formatDate(GLO.FECPROHAS, "@d06");
}

bool inPeriod(std::int32_t date) { return date >= GLO.FECPRODES && date <= GLO.FECPROHAS; }

// One withholding group: a concept code with its lookup, and its five amounts.
struct Group {
    Withholding w;
    int which = 0;
    int code = 0, button = 0, name = 0, base = 0, percent = 0, amount = 0, subtrahend = 0, total = 0;
    std::vector<int> controls() const { return {code, button, name, base, percent, amount, subtrahend, total}; }
};

class TotalsWindow : public ui::WindowManager {
public:
    TotalsWindow() : WindowManager("TotalCompras"), kind_(documentKind(GLO.MOVIMIENTO, GLO.TIPCOMPRA)) {
        ui::Window& w = window;
        using C = core::CPDOCUML_Record::F;
        w.props().title = titleOf(kind_);
        w.props().rect = {0, 0, 560, 420};
        const StationRates r = stationRates();
        const int totals = w.group("?GROUP:TOTALES", "Totales").id();
        w.prompt("?Prompt:MONTOBRU", "Total Operación :", totals);
        w.string("?CPD:MONTOBRU", totals).picture("@n16.2").use(ui::bindField(CPD, C::MONTOBRU));
        w.prompt("?Prompt:MONTOSUB", "Sub total:", totals);
        w.string("?CPD:MONTOSUB", totals).picture("@n16.2").use(ui::bindField(CPD, C::MONTOSUB));
        w.prompt("?Prompt:MONTODES", "Descuento global:", totals);
        discount_ = w.entry("?LOC:MONTODES", "@s16", totals)
                        .use(ui::bindText(discountText_, 50))
                        .tip("Indique el monto o porcentaje de descuento")
                        .alert(key::ESC)
                        .alert(key::UP)
                        .alert(key::SHIFT_TAB);
        w.prompt("?Prompt:PORDES", "% Descuento:", totals);
        w.string("?CPD:PORDES", totals).picture("@n8.2").use(ui::bindField(CPD, C::PORDES));
        w.prompt("?Prompt:MONTOFLETE", "Recargo global:", totals);
        surcharge_ = w.entry("?LOC:MONTOFLETE", "@s16", totals)
                         .use(ui::bindText(surchargeText_, 50))
                         .tip("Indique el monto o porcentaje de descuento");
        w.prompt("?Prompt:PORFLETE", "% Recargo:", totals);
        w.string("?CPD:PORFLETE", totals).picture("@n8.2").use(ui::bindField(CPD, C::PORFLETE));
        tax2Prompt_ = w.prompt("?Prompt:MONTOIMP2", clipped(DCT.IDIMPUESTO2.str()), totals);
        tax2_ = w.string("?CPD:MONTOIMP2", totals).picture("@n16.2").use(ui::bindField(CPD, C::MONTOIMP2));
        tax3Prompt_ = w.prompt("?Prompt:MONTOIMP3", clipped(DCT.IDIMPUESTO3.str()), totals);
        tax3_ = w.string("?CPD:MONTOIMP3", totals).picture("@n16.2").use(ui::bindField(CPD, C::MONTOIMP3));
        const int taxes = w.group("?GROUP:IMPUESTOS", "Impuestos").id();
        w.prompt("?Prompt:BASEIMPONIBLEIVA", "Base imponible " + rateText(r.general), taxes);
        baseA_ = w.entry("?CPD:BASEIMPONIBLEIVA", "@n16.2", taxes)
                     .use(ui::bindField(CPD, C::BASEIMPONIBLEIVA))
                     .tip("Base de retención a terceros");
        w.prompt("?Prompt:MONTOIMP", rateCaption(r.general), taxes);
        w.string("?CPD:MONTOIMP", taxes).picture("@n16.2").use(ui::bindField(CPD, C::MONTOIMP));
        w.prompt("?Prompt:BASEIMPONIBLER", "Base imponible " + rateText(r.reduced), taxes);
        baseB_ = w.entry("?CPD:BASEIMPONIBLER", "@n16.2", taxes).use(ui::bindField(CPD, C::BASEIMPONIBLER));
        w.prompt("?Prompt:MONTOIMPR", rateCaption(r.reduced), taxes);
        w.string("?CPD:MONTOIMPR", taxes).picture("@n16.2").use(ui::bindField(CPD, C::MONTOIMPR));
        w.prompt("?Prompt:BASEIMPONIBLEL", "Base imponible " + rateText(r.third), taxes);
        baseC_ = w.entry("?CPD:BASEIMPONIBLEL", "@n16.2", taxes).use(ui::bindField(CPD, C::BASEIMPONIBLEL));
        w.prompt("?Prompt:MONTOIMPL", rateCaption(r.third), taxes);
        w.string("?CPD:MONTOIMPL", taxes).picture("@n16.2").use(ui::bindField(CPD, C::MONTOIMPL));
        vatPrompt_ = w.prompt("?Prompt:MONTORETSOBREIMP", "Retenido " + clipped(GLO.IDIMPUESTO.str()), taxes);
        vat_ = w.entry("?LOC:MONTORETSOBREIMP", "@s16", taxes)
                   .use(ui::bindText(vatText_, 50))
                   .tip(
                       "Indique el monto o porcentaje de impuesto|1000, para indicar un monto de impuesto de 1000.|%10 "
                       "o 10%, para indicar que desea un 10% de impuesto.");
        vatPercent_ = w.string("?CPD:PORRETIMP", taxes).picture("@n8.2").use(ui::bindField(CPD, C::PORRETIMP));
        const int sheet = w.sheet("?SHEET:RETENCIONES").id();
        group(islr_, 0, "ISLR", "Tipo Ret. ISLR:", w.tab("?TAB:ISLR", "Retención ISLR", sheet));
        group(other1_, 1, "OTR1", "Tipo:", w.tab("?TAB:OTR1", "Otras retenciones 1", sheet));
        group(other2_, 2, "OTR2", "Tipo:", w.tab("?TAB:OTR2", "Otras retenciones 2", sheet));
        const int pay = w.group("?GROUP:PAGO", "Pago").id();
        w.prompt("?Prompt:MONTOTOT", "Total a pagar:", pay);
        w.string("?CPD:MONTOTOT", pay)
            .picture("@n16.2")
            .use(ui::bindField(CPD, C::MONTOTOT))
            .font(ui::Font{"", 12, true});
        w.prompt("?Prompt:MONTOPAG", "Pago:", pay);
        paid_ = w.entry("?CPD:MONTOPAG", "@n16.2", pay)
                    .use(ui::bindField(CPD, C::MONTOPAG))
                    .alert(key::SHIFT_TAB)
                    .alert(key::UP);
        w.prompt("?Prompt:MONTOSAL", "Saldo:", pay);
        w.string("?CPD:MONTOSAL", pay).picture("@n16.2").use(ui::bindField(CPD, C::MONTOSAL));
        w.prompt("?Prompt:OPERACIONES", "Clasificador:", pay);
        operations_ = w.entry("?CPD:OPERACIONES", "@s30", pay).use(ui::bindField(CPD, C::OPERACIONES)).alert(key::F2);
        w.prompt("?Prompt:FECEMIS", "Fecha registro:", pay);
        date_ = w.entry("?CPD:FECEMIS", "@d06", pay)
                    .use(ui::bindField(CPD, C::FECEMIS))
                    .required()
                    .alert(key::SHIFT_TAB)
                    .alert(key::UP)
                    .alert(key::ESC);
        w.prompt("?Prompt:FECHAEMISIONCOMPRA", "Fecha de Emisión:", pay);
        issue_ = w.entry("?CPD:FECHAEMISIONCOMPRA", "@d06", pay)
                     .use(ui::bindField(CPD, C::FECHAEMISIONCOMPRA))
                     .required()
                     .tip("Es la fecha para el libro");
        daysPrompt_ = w.prompt("?Prompt:DIASVEN", "Días Vencimiento:", pay);
        days_ = w.entry("?CPD:DIASVEN", "@n3", pay).use(ui::bindField(CPD, C::DIASVEN));
        duePrompt_ = w.prompt("?Prompt:FECVENC", "Fecha Vencimiento:", pay);
        due_ = w.entry("?CPD:FECVENC", "@d06", pay).use(ui::bindField(CPD, C::FECVENC));
        w.prompt("?Prompt:CANCOPIAS", "Copias:", pay);
        w.entry("?GLO:CANCOPIAS", "@n2", pay)
            .use(ui::bindWith([] { return std::to_string(int(GLO.CANCOPIAS)); },
                              [](const std::string& v) {
                                  GLO.CANCOPIAS = std::atoi(v.c_str());
                                  return true;
                              }));
        ok_ = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        CPD.MONTODES = dec(Decimal());
        CPD.MONTOFLETE = dec(Decimal());
        CPD.PORDES = dec(Decimal());
        CPD.PORFLETE = dec(Decimal());
        CPD.TOTALMONTORET_OTR1 = dec(Decimal());
        CPD.TOTALMONTORET_OTR2 = dec(Decimal());
        CPD.MONTORET = dec(Decimal());
        CPD.CAMBIO = dec(Decimal());
        readSupplier();
        data::RecordFile& s = core::SECUSUML.file();
        s.buffer().clear();
        SEC.CODUSER = GLO.CODUSER.str();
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
        CPD.BASEIMPONIBLEIVA = dec(BGLO.TOTALBASEIMPONIBEDET.get());
        CPD.BASEIMPONIBLER = dec(BGLO.BASEIMPONIBLER.get());
        CPD.BASEIMPONIBLEL = dec(BGLO.BASEIMPONIBLEL.get());
        taxesFromBases(supplierVat_);
        CPD.FECHAEMISIONCOMPRA = DCT.FECHAPROCESO;
        recomputeTotals();
        GLO.CANCOPIAS = GLO.COPIAS;
        showDue();
        texts();
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        if (f == discount_) {
            CPD.MONTODES = dec(Decimal());
            CPD.MONTOFLETE = dec(Decimal());
            CPD.PORDES = dec(Decimal());
            CPD.PORFLETE = dec(Decimal());
            applyDiscount(Typed{}, supplierVat_);
            texts();
            window.setTouched(f);
        }
        for (Group* g : {&islr_, &other1_, &other2_})
            if (f == g->base && !g->w.code.empty() && !filled_[g->which]) {
                filled_[g->which] = true;
                withholdingFromConcept(g->w, PRO.TIPOPROVEEDOR);
                withholdingToHeader(g->w, g->which);
                Reset(true);
            }
        if (f == paid_) window.setTouched(f);  // leaving it always offers the detail
        if (f == date_) {
            CPD.FECHAEMISIONCOMPRA = CPD.FECEMIS;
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
        if (f == discount_ && (k == key::ESC || k == key::UP || k == key::SHIFT_TAB)) {
            BGLO.GRABO = 0;
            PostClose();
            return level::Notify;
        }
        if (f == paid_) return WindowManager::TakeAlertKey();
        if (f == date_ && (k == key::ESC || k == key::UP || k == key::SHIFT_TAB)) {
            if (kind_ == Kind::DeliveryNote) {
                BGLO.GRABO = 0;
                PostClose();
            } else {
                Select(paid_);
            }
            return level::Notify;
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
            const std::string warning = f == discount_ ? applyDiscount(readTyped(discountText_, false), supplierVat_)
                                                       : applySurcharge(readTyped(surchargeText_, false), supplierVat_);
            texts();
            if (!warning.empty()) return stay(f, warning);
            return level::Benign;
        }
        if (f == baseA_ || f == baseB_ || f == baseC_) {
            taxesFromBases(CPD.PORRETIMP.get());
            recomputeTotals();
            texts();
            return level::Benign;
        }
        if (f == vat_) {
            const std::string warning = applyVatWithholding(readTyped(vatText_, true), supplierVat_);
            texts();
            if (!warning.empty()) return stay(f, warning);
            return level::Benign;
        }
        for (Group* g : {&islr_, &other1_, &other2_}) {
            if (f == g->code) return conceptAccepted(*g);
            if (f == g->button) return pickConcept(*g);
            if (f == g->base || f == g->percent) g->w.amount = (g->w.base * g->w.percent / Decimal(100)).round(2);
            if (f == g->base || f == g->percent || f == g->amount || f == g->subtrahend)
                g->w.total = g->w.amount - g->w.subtrahend;
            if (f == g->base || f == g->percent || f == g->amount || f == g->subtrahend || f == g->total) {
                withholdingToHeader(g->w, g->which);
                Reset(true);
                return level::Benign;
            }
        }
        if (f == paid_) return paidAccepted();
        if (f == operations_) return level::Benign;
        if (f == date_) return dateAccepted();
        if (f == issue_ || f == days_) {
            CPD.FECVENC = CPD.FECHAEMISIONCOMPRA + CPD.DIASVEN;
            if (CPD.DIASVEN > 365) ui::Warn("Los días de vencimiento no deben ser mayor a 365.");
            Reset(true);
            return level::Benign;
        }
        if (f == due_) {
            if (CPD.FECVENC < CPD.FECHAEMISIONCOMPRA) {
                CPD.FECVENC = 0;
                return stay(due_, "La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición.");
            }
            CPD.DIASVEN = CPD.FECVENC - CPD.FECHAEMISIONCOMPRA;
            if (CPD.DIASVEN > 365) ui::Warn("Los días de vencimiento no deben ser mayor a 365.");
            Reset(true);
            return level::Benign;
        }
        if (f == ok_) return accept();
        return WindowManager::TakeAccepted();
    }

private:
    static std::string rateText(const Decimal& rate) {
        const std::string caption = rateCaption(rate);
        return caption.substr(caption.find('('));
    }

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

    void texts() {
        discountText_ = shown(CPD.MONTODES.get());
        surchargeText_ = shown(CPD.MONTOFLETE.get());
        vatText_ = shown(CPD.MONTORETIMP.get());
        Reset(true);
    }

    int stay(int field, const std::string& warning) {
        ui::Warn(warning);
        texts();
        window.setTouched(field);
        Select(field);
        return level::Notify;
    }

    void showDue() {
        const bool credit = !CPD.MONTOSAL.get().isZero();
        if (credit) {
            CPD.DIASVEN = PRO.DIASCRE != 0 ? PRO.DIASCRE : GLO.DIASVEN;
            CPD.FECVENC = CPD.FECHAEMISIONCOMPRA + CPD.DIASVEN;
        } else {
            CPD.DIASVEN = 0;
            CPD.FECVENC = 0;
        }
        for (int c : {daysPrompt_, days_, duePrompt_, due_}) window.setVisible(c, credit);
    }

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
        if (ui::GlobalResponse == ui::RequestCompleted) CPD.OPERACIONES = core::OPE.OPERACIONES.get();
        Reset(true);
        return level::Notify;
    }

    int paidAccepted() {
        const std::string warning = applyPayment();
        if (!warning.empty()) return stay(paid_, warning);
        showDue();
        Reset(true);
        if (CPD.MONTOPAG.get() <= Decimal()) return level::Benign;
        const int k = KeyCode();
        if (k == key::UP || k == key::SHIFT_TAB || k == key::ESC) return level::Benign;
        BGLO.GRABO1 = 0;
        DetallePagoCompras();
        Reset(true);
        if (BGLO.GRABO1 != 1) {
            Select(paid_);
            return level::Notify;
        }
        Select(operations_);
        return level::Notify;
    }

    int dateAccepted() {
        if (KeyCode() != key::SHIFT_TAB && !inPeriod(CPD.FECEMIS)) {
            CPD.FECEMIS = DCT.FECHAPROCESO;
            CPD.FECHAEMISIONCOMPRA = DCT.FECHAPROCESO;
            return stay(date_, periodText("Fecha de emisión o expedición"));
        }
        CPD.FECHAEMISIONCOMPRA = CPD.FECEMIS;
        CPD.FECVENC = CPD.FECHAEMISIONCOMPRA + CPD.DIASVEN;
        Reset(true);
        return level::Benign;
    }

    int accept() {
        readSupplier();
        if (!inPeriod(CPD.FECEMIS)) {
            CPD.FECEMIS = DCT.FECHAPROCESO;
            CPD.FECHAEMISIONCOMPRA = DCT.FECHAPROCESO;
            return stay(date_, periodText("Fecha de registro"));
        }
        if (CPD.MONTOPAG.get() < CPD.MONTOTOT.get()) {
            if (CPD.FECVENC < CPD.FECHAEMISIONCOMPRA) {
                CPD.FECVENC = 0;
                return stay(due_, "La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición.");
            }
            if (CPD.DIASVEN > 365) ui::Warn("Advertencia: Los días de vencimiento no deben ser mayor a 365.");
        }
        if (GLO.USAOBSERVACOMPRAS == 1) {
            GLO.LLAMADADESDE = "";
            core::Observaciones();
        }
        PurchaseInput in;
        in.kind = kind_;
        in.control = clipped(GLO.CONTROL.str());
        in.supplier = clipped(GLO.CODIGO.str());
        in.number = clipped(BGLO.NUMCOMPRA.str());
        in.warehouse = clipped(GLO.CODALMREC.str());
        in.islr = islr_.w;
        in.other1 = other1_.w;
        in.other2 = other2_.w;
        in.discount = CPD.MONTODES.get();
        in.surcharge = CPD.MONTOFLETE.get();
        in.loaded = clipped(BGLO.NROSNE.str());
        in.order = clipped(BGLO.NUMCON.str());
        in.note = clipped(GLO.NUMNE.str());
        PurchaseResult r;
        if (postPurchase(in, r) != 0) {
            ui::ShowError(r.failure);
            Select(discount_);
            return level::Notify;
        }
        finishPurchase(in, r, GLO.CANCOPIAS);
        core::CPDOCUML.buffer().clear();
        GLO.CODIGO = "";
        GLO.CONTROL = "";
        BGLO.GRABO = 1;
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    Kind kind_;
    Decimal supplierVat_;
    std::string discountText_, surchargeText_, vatText_;
    Group islr_, other1_, other2_;
    bool filled_[3] = {false, false, false};
    int discount_ = 0, surcharge_ = 0, tax2Prompt_ = 0, tax2_ = 0, tax3Prompt_ = 0, tax3_ = 0, baseA_ = 0, baseB_ = 0,
        baseC_ = 0, vatPrompt_ = 0, vat_ = 0, vatPercent_ = 0, paid_ = 0, operations_ = 0, date_ = 0, issue_ = 0,
        daysPrompt_ = 0, days_ = 0, duePrompt_ = 0, due_ = 0, ok_ = 0;
};

// "Detalle pago": the amount paid among the supplier's advances, cash, one
// cheque, one card and two other instruments. Each means is proposed as what
// the ones above it leave and capped at that; the parts must add up to the
// amount paid. Only the CPD: buffer is written: the caller posts it.
class PaymentDetail : public ui::WindowManager {
public:
    PaymentDetail()
        : WindowManager("DetallePagoCompras"),
          files_({}, {&core::PARAMEML, &core::PROCLIML, &core::CONCEPTOSRET, &core::BANCOS, &core::TIPOSTAR,
                      &core::TAR1ALIAS, &core::TAR2ALIAS, &core::BAN1ALIAS, &core::BAN2ALIAS}) {
        ui::Window& w = window;
        using C = core::CPDOCUML_Record::F;
        w.props().title = "Detalle pago";
        // The details come and go with their amounts: the window fits what shows.
        ui::givePlace(w);
        w.prompt("?Prompt:MONTOPAG", "A pagar:");
        w.entry("?CPD:MONTOPAG", "@n23.2").use(ui::bindField(CPD, C::MONTOPAG)).readOnly().skip();
        advancePrompt_ = w.prompt("?Prompt:MONTOPA", "Monto Anticipo:").hidden();
        advance_ = amountEntry("?CPD:MONTOPA", C::MONTOPA, "@n18.2", 0);
        w.ref(advance_).hidden();
        payments_.push_back(w.prompt("?Prompt:MONTOEFE", "En Efectivo:"));
        cash_ = amountEntry("?CPD:MONTOEFE", C::MONTOEFE, "@n23.2", 0);
        payments_.push_back(w.prompt("?Prompt:MONTOCHE", "En Cheque:"));
        cheque_ = amountEntry("?CPD:MONTOCHE", C::MONTOCHE, "@n23.2", 0);
        const int chequeFirst = means_.nextId();
        w.prompt("?Prompt:NUMCHE", "Número:");
        chequeNo_ = w.entry("?CPD:NUMCHE", "@s20").use(ui::bindField(CPD, C::NUMCHE));
        w.check("?CPD:OTRAPLAZA", "¿Otra plaza?").values("1", "0").use(ui::bindField(CPD, C::OTRAPLAZA));
        w.prompt("?Prompt:CODBANCO", "Banco:");
        // A cheque is drawn only on the company's own banks.
        bank_ =
            means_.codeEntry("?CPD:CODBANCO", "@s15", C::CODBANCO, CPD.CODBANCO, 0, core::BANCOS, BAN.KEYBAN01,
                             BAN.CODIGO, "?BAN:NOMBRE", BAN, core::BANCOS_Record::F::NOMBRE, core::SeleccBancoInterno);
        chequeGroup_ = means_.section(chequeFirst);
        payments_.push_back(w.prompt("?Prompt:MONTOTAR", "En Tarjeta:"));
        card_ = amountEntry("?CPD:MONTOTAR", C::MONTOTAR, "@n23.2", 0);
        means_.addCardDetails(0, "@s15");
        payments_.push_back(w.string("?Heading:INSTRUMENTOS").use(heading_));
        means_.addInstruments(
            0,
            [this](const std::string& name, int field, int parent) {
                return amountEntry(name, field, "@n23.2", parent);
            },
            "@s15");
        for (const auto& in : means_.instruments) payments_.push_back(in.amount);
        payments_.push_back(w.find("?Prompt:MONTOINSTRU1"));
        payments_.push_back(w.find("?Prompt:MONTOINSTRU2"));
        ok_ = w.button("?OK", "&Aceptar").isDefault().alert(key::SHIFT_TAB);
        CancelControl = w.button("?Cancel", "Cancelar");
    }

    int Init() override {
        backKeys();
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        readSupplier();
        advances_ = PRO.ANTICIPOS.get();
        CPD.CODRET = "";
        CPD.GIROS = 0;
        for (auto* amount : {&CPD.MONTOMANEJO, &CPD.MONTOINTERES, &CPD.MONTOGIROS, &CPD.MONTOPA})
            *amount = dec(Decimal());
        clearCheque();
        means_.clearCard();
        // An instrument left from an earlier distribution would break the sum.
        means_.clearInstrument(0);
        means_.clearInstrument(1);
        BGLO.IMPGIR = 0;
        BGLO.GRABO1 = 0;
        GLO.TOTALPAGO = Decimal();
        int first = cash_;
        // Orders, returns and price requests take no advances.
        if (GLO.MOVIMIENTO == 1 && !advances_.isZero()) {
            if (ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El "
                            "monto de pagos anticipados es de " +
                            advancesText())) {
                BGLO.IMPGIR = 1;
                CPD.MONTOPA = dec(std::min(CPD.MONTOPAG.get(), advances_));
                CPD.MONTOEFE = dec(CPD.MONTOPAG.get() - CPD.MONTOPA.get());
                window.unhide(advancePrompt_);
                window.unhide(advance_);
                first = advance_;
            }
        }
        Reset(true);
        Select(first);
        return rc;
    }

    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        if (f != window.focus()) return level::Benign;  // the focus has already moved on
        if (f == keep_) {                               // back after a refusal: what it left stays
            keep_ = 0;
            touch(f);
            return level::Benign;
        }
        keep_ = 0;
        const Decimal paid = CPD.MONTOPAG.get();
        if (f == advance_) {
            clearCheque();
            means_.clearCard();
            CPD.MONTOPA = dec(std::min(paid, advances_));
            CPD.MONTOEFE = dec(paid - CPD.MONTOPA.get());
        } else if (f == cash_) {
            CPD.MONTOEFE = dec(remainder(Slot::Cash));
            clearCheque();
            means_.clearCard();
            means_.clearInstrument(0);
            means_.clearInstrument(1);
        } else if (f == cheque_) {
            clearCheque();
            CPD.MONTOCHE = dec(remainder(Slot::Cheque));
            means_.clearCard();
            means_.clearInstrument(0);
            means_.clearInstrument(1);
        } else if (f == bank_.entry) {
            if (missingChequeNumber()) return level::Notify;
        } else if (f == card_) {
            if (missingChequeNumber()) return level::Notify;
            if (!CPD.MONTOCHE.get().isZero() && rt::blank(CPD.CODBANCO.get())) lookUp(bank_, true);
            means_.clearCard();
            CPD.MONTOTAR = dec(remainder(Slot::Card));
            means_.clearInstrument(0);
            means_.clearInstrument(1);
        } else if (f == means_.cardType.entry) {
            if (missingCardNumber()) return level::Notify;
        } else if (f == means_.instruments[0].amount) {
            if (missingCardNumber()) return level::Notify;
            if (!CPD.MONTOTAR.get().isZero() && rt::blank(CPD.CODTAR.get())) lookUp(means_.cardType, true);
            means_.clearInstrument(0);
            CPD.MONTOINSTRU1 = dec(remainder(Slot::Instrument1));
            means_.clearInstrument(1);
        } else if (f == means_.instruments[1].amount) {
            means_.clearInstrument(1);
            CPD.MONTOINSTRU2 = dec(remainder(Slot::Instrument2));
        } else if (f == means_.instruments[0].bank.entry || f == means_.instruments[1].bank.entry) {
            const int n = f == means_.instruments[0].bank.entry ? 0 : 1;
            auto& in = means_.instruments[std::size_t(n)];
            if (!means_.instrumentAmount(n).isZero() && rt::blank(in.type.code->get())) lookUp(in.type, true);
        } else if (f == ok_) {
            if (failedCheck()) return level::Notify;
        }
        touch(f);
        Reset(true);
        return level::Benign;
    }

    int TakeAlertKey() override {
        const int f = Field();
        if (KeyCode() == key::F2) {
            if (core::MeansLookup* c = lookupAt(f)) lookUp(*c, true);
            return level::Notify;
        }
        if (KeyCode() != key::SHIFT_TAB) return WindowManager::TakeAlertKey();
        // Backwards: out of the window from the first amount, else up a means.
        if (f == advance_) return leave();
        if (f == cash_) {
            Update();
            if (int rc = cashOverCap()) return rc;
            return leave();
        }
        const int before = f == cheque_ || f == ok_            ? cash_
                           : f == card_                        ? cheque_
                           : f == means_.cardType.entry        ? card_
                           : f == means_.instruments[0].amount ? card_
                           : f == means_.instruments[1].amount ? means_.instruments[0].amount
                                                               : 0;
        if (!before) return WindowManager::TakeAlertKey();
        Select(before);
        return level::Notify;
    }

    int TakeAccepted() override {
        const int f = Field();
        Update();
        if (int rc = negativeRefused(f)) return rc;
        if (f == advance_) return takeAdvance();
        if (f == cash_) {
            if (int rc = cashOverCap()) return rc;
            clearCheque();
            goTo(cheque_);
            Reset(true);
            return level::Benign;
        }
        if (const Slot s = slotOf(f); s >= Slot::Cheque) return takeAmount(s);
        if (core::MeansLookup* c = lookupAt(f)) {
            lookUp(*c, f == c->button);
            return level::Benign;
        }
        if (f == ok_) return accept();
        return WindowManager::TakeAccepted();
    }

private:
    enum class Slot { None, Advance, Cash, Cheque, Card, Instrument1, Instrument2 };

    // Up and Esc as Shift+Tab, Down as Tab: set on opening and after every
    // list this window opens.
    static void backKeys() {
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::TAB);
    }

    std::string advancesText() const { return std::string(rt::trim(rt::formatNumber(advances_, "@n18.2"))); }

    int amountEntry(const std::string& name, int field, const char* picture, int parent) {
        return window.entry(name, picture, parent).use(ui::bindField(CPD, field)).alert(key::SHIFT_TAB).id();
    }

    // Leaving an amount or the card type raises its accepted event even unchanged.
    void touch(int control) {
        if (slotOf(control) != Slot::None || control == means_.cardType.entry) window.setTouched(control);
    }

    Slot slotOf(int control) const {
        if (!control) return Slot::None;
        if (control == advance_) return Slot::Advance;
        if (control == cash_) return Slot::Cash;
        if (control == cheque_) return Slot::Cheque;
        if (control == card_) return Slot::Card;
        if (control == means_.instruments[0].amount) return Slot::Instrument1;
        if (control == means_.instruments[1].amount) return Slot::Instrument2;
        return Slot::None;
    }
    data::DecimalRef& amountOf(Slot s) const {
        switch (s) {
        case Slot::Advance: return CPD.MONTOPA;
        case Slot::Cash: return CPD.MONTOEFE;
        case Slot::Cheque: return CPD.MONTOCHE;
        case Slot::Card: return CPD.MONTOTAR;
        case Slot::Instrument1: return CPD.MONTOINSTRU1;
        default: return CPD.MONTOINSTRU2;
        }
    }
    // The amount paid less the means above `s`, in the order of the window.
    Decimal remainder(Slot s) const {
        Decimal r = CPD.MONTOPAG.get();
        for (int i = int(Slot::Advance); i < int(s); ++i) r -= amountOf(Slot(i)).get();
        return r;
    }

    core::MeansLookup* lookupAt(int control) {
        if (control && (control == bank_.entry || control == bank_.button)) return &bank_;
        return means_.lookupAt(control);
    }
    void lookUp(core::MeansLookup& c, bool list) {
        means_.take(c, list);
        backKeys();
        Reset(true);
    }

    // Where a field left forwards sends the focus: the next control in tab
    // order is left to the window, so a click elsewhere still lands there.
    void goTo(int control) {
        if (window.nextFocusable(Field(), +1) != control) Select(control);
    }

    int refuse(const std::string& text, int field) {
        ui::Warn(text);
        Reset(true);
        keep_ = field;
        Select(field);
        return level::Notify;
    }

    int leave() {
        SetResponse(ui::RequestCancelled);
        PostClose();
        return level::Notify;
    }

    // Cash above what the advance leaves is brought back to it.
    int cashOverCap() {
        const Decimal cap = remainder(Slot::Cash);
        if (CPD.MONTOEFE.get() <= cap) return 0;
        CPD.MONTOEFE = dec(cap);
        return refuse("Monto en efectivo no pede ser mayor que el monto del pago.", cash_);
    }

    // A negative part would raise another above the payment (a cheque larger
    // than the debt): `control` (any part when 0) goes back to 0.
    int negativeRefused(int control) {
        for (Slot s : {Slot::Advance, Slot::Cash, Slot::Cheque, Slot::Card, Slot::Instrument1, Slot::Instrument2}) {
            const int c = controlOf(s);
            if ((control && c != control) || amountOf(s).get().sign() >= 0) continue;
            amountOf(s) = dec(Decimal());
            return refuse("El monto indicado no puede ser negativo.", c);
        }
        return 0;
    }
    int controlOf(Slot s) const {
        switch (s) {
        case Slot::Advance: return advance_;
        case Slot::Cash: return cash_;
        case Slot::Cheque: return cheque_;
        case Slot::Card: return card_;
        case Slot::Instrument1: return means_.instruments[0].amount;
        case Slot::Instrument2: return means_.instruments[1].amount;
        default: return 0;
        }
    }

    void clearCheque() {
        core::clearChequeFields();
        BAN.NOMBRE = "";
        means_.showSection(chequeGroup_, false);
    }

    bool missingChequeNumber() {
        if (CPD.MONTOCHE.get().isZero() || !rt::blank(CPD.NUMCHE.get())) return false;
        means_.showSection(chequeGroup_, true);
        refuse("No ha indicado el número del cheque.", chequeNo_);
        return true;
    }
    bool missingCardNumber() {
        if (CPD.MONTOTAR.get().isZero() || !rt::blank(CPD.NUMTAR.get())) return false;
        means_.showSection(means_.cardGroup, true);
        refuse("No ha indicado el número de la tarjeta.", means_.cardNumber);
        return true;
    }

    // Cash, cheque and card shown again, or hidden with the instruments when
    // the advance pays everything.
    void showPayments(bool show) {
        for (int c : payments_) window.setVisible(c, show);
        for (int c : {cash_, cheque_, card_}) window.setVisible(c, show);
        if (show) return;
        means_.showSection(chequeGroup_, false);
        means_.showSection(means_.cardGroup, false);
        means_.showSection(means_.instruments[0].group, false);
        means_.showSection(means_.instruments[1].group, false);
    }

    int takeAdvance() {
        const Decimal paid = CPD.MONTOPAG.get(), applied = CPD.MONTOPA.get();
        const char* problem = applied > advances_ ? "Monto excede del total de anticipo del proveedor."
                              : applied > paid    ? "Monto excede del total a pagar."
                              : applied.isZero()  ? "Monto a aplicar no puede ser cero (0)."
                                                  : nullptr;
        if (problem) {
            CPD.MONTOPA = dec(std::min(paid, advances_));
            return refuse(std::string(problem) + "|El monto de pagos anticipados es de " + advancesText(), advance_);
        }
        CPD.MONTOEFE = dec(Decimal());
        clearCheque();
        means_.clearCard();
        CPD.GIROS = 0;
        for (auto* amount : {&CPD.MONTOMANEJO, &CPD.MONTOINTERES, &CPD.MONTOGIROS}) *amount = dec(Decimal());
        if (applied < paid) {
            showPayments(true);
            goTo(cash_);
        } else {
            means_.clearInstrument(0);
            means_.clearInstrument(1);
            showPayments(false);
            Select(ok_);
        }
        Reset(true);
        return level::Notify;
    }

    // Cheque, card and the two other instruments, left forwards by a key: a
    // part above what the ones before leave is cut back to it; 0 skips its
    // details; any other shows them. Left with the mouse only the details
    // follow the amount (the checks of "&Aceptar" catch a wrong sum).
    int takeAmount(Slot s) {
        const int self = controlOf(s);
        const int n = s == Slot::Instrument2 ? 1 : 0;
        const int group = s == Slot::Cheque ? chequeGroup_
                          : s == Slot::Card ? means_.cardGroup
                                            : means_.instruments[std::size_t(n)].group;
        auto clearOwn = [&] {
            if (s == Slot::Cheque)
                clearCheque();
            else if (s == Slot::Card)
                means_.clearCard();
            else
                means_.clearInstrument(n);
        };
        const Decimal amount = amountOf(s).get();
        if (LeftBy() <= 0) {
            means_.showSection(group, !amount.isZero());
            return level::Benign;
        }
        const Decimal cap = remainder(s);
        if (amount > cap) {
            clearOwn();
            amountOf(s) = dec(cap);
            return refuse(s == Slot::Cheque ? "Monto en cheque no pede ser mayor que el saldo del pago."
                          : s == Slot::Card ? "Monto en tarjeta no puede ser mayor que el saldo del pago."
                                            : "Monto en instrumento no puede ser mayor que el saldo del pago.",
                          self);
        }
        clearOwn();
        if (amount.isZero()) {
            goTo(s == Slot::Cheque ? card_
                 : s == Slot::Card ? means_.instruments[0].amount
                 : n == 0          ? means_.instruments[1].amount
                                   : ok_);
        } else {
            amountOf(s) = dec(amount);
            means_.showSection(group, true);
            goTo(s == Slot::Cheque ? chequeNo_
                 : s == Slot::Card ? means_.cardNumber
                                   : means_.instruments[std::size_t(n)].number);
        }
        Reset(true);
        return level::Notify;
    }

    bool bankExists() {
        core::BANCOS.buffer().clear();
        BAN.CODIGO = CPD.CODBANCO.get();
        return core::BANCOS.access().TryFetch(BAN.KEYBAN01) == data::Level::Benign;
    }

    // A cheque is only drawn on a bank where the company holds an account;
    // a code that fails is emptied so that it cannot be posted as typed.
    int refuseBank(const std::string& text) {
        CPD.CODBANCO = "";
        BAN.NOMBRE = "";
        return refuse(text, bank_.entry);
    }

    // The checks of "&Aceptar", in their order, when the focus reaches it;
    // not 0 when one failed and moved the focus.
    int failedCheck() {
        Update();
        const bool cheque = !CPD.MONTOCHE.get().isZero(), card = !CPD.MONTOTAR.get().isZero();
        if (card && rt::blank(CPD.CODTAR.get())) lookUp(means_.cardType, true);
        if (cheque && rt::blank(CPD.NUMCHE.get())) {
            means_.showSection(chequeGroup_, true);
            return refuse("No ha indicado el número del cheque.", chequeNo_);
        }
        if (cheque && rt::blank(CPD.CODBANCO.get())) {
            means_.showSection(chequeGroup_, true);
            return refuse("No ha indicado el banco al que pertenece al cheque.", bank_.entry);
        }
        if (cheque) {
            if (!bankExists()) return refuseBank("El banco indicado no existe.");
            if (BAN.BANCOINTERNO == 1) return refuseBank("Ud. no posee cuentas en el banco indicado.");
        }
        if (card && rt::blank(CPD.NUMTAR.get())) {
            means_.showSection(means_.cardGroup, true);
            return refuse("No ha indicado el número de la tarjeta.", means_.cardNumber);
        }
        if (card && rt::blank(CPD.CODTAR.get())) {
            means_.showSection(means_.cardGroup, true);
            return refuse("Debe indicar el tipo de tarjeta.", means_.cardType.entry);
        }
        if (int rc = negativeRefused(0)) return rc;
        Decimal sum = CPD.MONTOGIROS.get();
        for (Slot s : {Slot::Advance, Slot::Cash, Slot::Cheque, Slot::Card, Slot::Instrument1, Slot::Instrument2})
            sum += amountOf(s).get();
        if (sum != CPD.MONTOPAG.get()) return refuse("Diferencia en la distribución del pago. Verifique.", cash_);
        return 0;
    }

    int accept() {
        if (int rc = failedCheck()) return rc;
        BGLO.GRABO1 = 1;
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    core::OpenFiles files_;
    core::PaymentMeans means_{*this};
    core::MeansLookup bank_;
    Decimal advances_;
    std::string heading_ = "Instrumento de pago:";
    std::vector<int> payments_;  // the prompts and amounts hidden when the advance pays everything
    int keep_ = 0;               // the control the focus goes back to without its proposal
    int advancePrompt_ = 0, advance_ = 0, cash_ = 0, cheque_ = 0, chequeNo_ = 0, chequeGroup_ = 0, card_ = 0, ok_ = 0;
};

}  // namespace

void TotalCompras() {
    const std::vector<const core::FileHandle*> files = {&core::PROCLIML, &core::SECUSUML, &core::CONCEPTOSRET,
                                                        &core::OPERACIONES};
    for (const core::FileHandle* f : files) f->access().Open();
    {
        TotalsWindow w;
        w.Run();
    }
    for (auto it = files.rbegin(); it != files.rend(); ++it) (*it)->access().Close();
}

void DetallePagoCompras() {
    PaymentDetail w;
    w.Run();
}

}  // namespace clinora::purchases
