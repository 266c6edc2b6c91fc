// The amount form of a marked document and the payment windows: one
// document with its withholdings, several documents, a debit note against
// one document and the advance-payment debit note. One window serves the
// four; what each shows and posts differs by its kind.
#include <algorithm>
#include <array>
#include <utility>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving_common.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables {

using namespace core;
using D = CPDOCUML_Record::F;

namespace {

// --- the amount to pay of one document ---------------------------------------

class AmountForm : public ui::WindowManager {
public:
    int amount, accept, leave;
    AmountForm() : WindowManager("PagarDetalleCxP_Frm") {
        ui::Window& w = window;
        w.props().title = "Modificando Factura o Letra de cambio";
        auto line = [&](const char* name, const char* caption, int field, const char* picture) {
            w.prompt(std::string("?Prompt:") + (name + 1), caption);
            w.string(name).picture(picture).use(ui::bindField(CPD, field));
        };
        line("?CPD:TIPTRAN", "Documento:", D::TIPTRAN, "@s10");
        line("?CPD:NUMREF", "Numero:", D::NUMREF, "@s20");
        line("?CPD:FECEMIS", "Emisión:", D::FECEMIS, "@d06");
        line("?CPD:FECVENC", "Vencimiento:", D::FECVENC, "@d06");
        line("?CPD:MONTOSAL", "Saldo:", D::MONTOSAL, "@n18.2");
        w.prompt("?Prompt:GLO:MTOANTICIPOMSG", "Anticipos:");
        w.string("?GLO:MTOANTICIPOMSG")
            .picture("@n18.2")
            .use(ui::bindWith([] { return PGLO.MTOANTICIPOMSG.get().toString(); },
                              [](const std::string&) { return true; }));
        w.prompt("?Prompt:CPD:MONTOPAG", "Monto:");
        amount = w.entry("?CPD:MONTOPAG", "@n18.2").use(amount_).tip("Monto Pagado");
        w.ref(amount).alert(ui::key::ESC).alert(ui::key::UP);
        accept = w.button("?Aceptar", "&Aceptar").isDefault();
        leave = w.button("?Salir", "&Salir");
    }
    int Init() override {
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        if (int e = detail::readDocument(PGLO.SelectedDocumentControl.str())) {
            ui::Message("Error: Leyendo archivo de documentos. Error : " + rt::errorText(), "Mensaje de error",
                        rt::Icon::None);
            (void)e;
            PostClose();
            return rc;
        }
        amount_ = CPD.MONTOSAL.get();
        window.display();
        Select(amount);
        return rc;
    }
    int TakeSelected() override {
        if (Field() == accept) {
            window.update(amount);
            if (amount_ > CPD.MONTOSAL.get()) {
                ui::Warn("El monto no puede ser mayor que el saldo.");
                amount_ = CPD.MONTOSAL.get();
                window.display();
                Select(amount);
                return ui::level::Notify;
            }
        }
        return WindowManager::TakeSelected();
    }
    int TakeAccepted() override {
        if (Field() == accept) {
            window.update(amount);
            markDocument(PGLO.SelectedDocumentControl.str(), amount_);
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        if (Field() == leave) return PostClose(), ui::level::Notify;
        return WindowManager::TakeAccepted();
    }
    int TakeAlertKey() override {
        if (Field() == amount && (KeyCode() == ui::key::ESC || KeyCode() == ui::key::UP))
            return PostClose(), ui::level::Notify;
        return WindowManager::TakeAlertKey();
    }

private:
    Decimal amount_;
};

// --- the payment windows -------------------------------------------------------

enum class Kind { One, Several, DebitNote, Advance };

class PaymentWindow : public ui::WindowManager {
public:
    int total, vatPrompt, vatEntry, withholdings;
    // A withholding group by concept: the income tax and the two other concepts.
    struct ConceptGroup {
        int group = 0, code = 0, lookup = 0, name = 0, base = 0, rate = 0, amount = 0, subtrahend = 0, total = 0;
        ConceptWithholding w;
        bool done = false;  // the document carried it at opening: locked, not taken off again
        std::vector<int> entries() const { return {code, base, rate, amount, subtrahend, total}; }
    };
    ConceptGroup byConcept[3];
    int paid, advance, cash, cheque, chequeGroup, bank, bankLookup, chequeNumber, payee, payeeLookup, card, cardGroup,
        cardType, cardLookup, cardNumber, noteNumber, noteControl, classifier, classifierLookup, description, date,
        accept, leave, purchaseControl = 0, receipt = 0;
    // The older window's withholding group of one document.
    int oldBase = 0, oldIslr = 0, oldRate = 0, oldCode = 0, oldLookup = 0, oldVatTax = 0, oldVat = 0, oldVatRate = 0;

    // `customer`: the one-document collection of a customer's document, of
    // `amount` (the amount the receivables window marked). `older`: the
    // older payment window, which also takes the purchase's fiscal control
    // number and keeps the caller's GLO:MOVIMIENTO.
    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    explicit PaymentWindow(Kind kind, bool customer = false, Decimal amount = {}, bool older = false)
        : WindowManager(older                     ? "X_totalpagoCxPANTERIOR"
                        : customer                ? "totalpagoCXC_UNO"
                        : kind == Kind::One       ? "totalpagoCxP_UNO"
                        : kind == Kind::DebitNote ? "totalpagoCxPconNotaDebito"
                                                  : "totalpagoCxP_VARIOS"),
          kind_(kind),
          customer_(customer),
          older_(older),
          olderOne_(older && kind == Kind::One),
          dialogue_(!older && !customer && (kind == Kind::Several || kind == Kind::Advance)),
          marked_(amount) {
        if (older || kind == Kind::Several || kind == Kind::Advance) SharedKeys = core::products::kCalculatorKeys;
        ui::Window& w = window;
        w.props().title = older                     ? "Total pago"
                          : kind == Kind::One       ? "Totalizar pago factura"
                          : kind == Kind::DebitNote ? "Totalizar N/D"
                                                    : "Totalizar pago";
        const bool oneDocument = kind == Kind::One || kind == Kind::DebitNote;
        if (oneDocument) {
            auto line = [&](const char* name, const char* caption, int field, const char* picture) {
                w.prompt(std::string("?Prompt:") + (name + 1), caption);
                w.string(name).picture(picture).use(ui::bindField(CPD, field));
            };
            line("?CPD:TIPTRAN", "Documento:", D::TIPTRAN, "@s10");
            line("?CPD:NUMREF", "Número:", D::NUMREF, "@s20");
            line("?CPD:MONTOSAL", "Saldo:", D::MONTOSAL, "@n-18.2");
        }
        w.prompt("?Prompt:GLO:TOTALPAGO", kind == Kind::Advance ? "Anticipo:" : "Monto a pagar:");
        total = w.entry(kind == Kind::Advance ? "?LOC:MONTOANTICIPO" : "?GLO:TOTALPAGO", "@n23.2")
                    .use(total_)
                    .tip("Monto Bruto");
        if (kind != Kind::Advance) w.ref(total).readOnly();
        // Withholdings of the one-document windows.
        vatPrompt = w.prompt("?Prompt:LOC:MONTORETSOBREIMP", "Retenido " + GLO.IDIMPUESTO.str() + ":");
        vatEntry = w.entry("?LOC:MONTORETSOBREIMP", "@s20").use(vatText_, 50);
        // The three withholding groups are the tabs of one sheet, as in the purchases' totals.
        withholdings = w.sheet("?SheetRetenciones");
        declareGroup(byConcept[0], "ISLR", "Retención ISLR", "Tipo Ret. ISLR:");
        declareGroup(byConcept[1], "OTR1", "Otras retenciones 1", "Tipo:");
        declareGroup(byConcept[2], "OTR2", "Otras retenciones 2", "Tipo:");
        if (olderOne_) declareOlderWithholdings(w);
        w.prompt("?Prompt:CPD:MONTOPAG", kind == Kind::DebitNote ? "Nota débito:" : "Pago:");
        paid = w.entry("?CPD:MONTOPAG", "@n23.2").use(paid_).tip("Monto Pagado");
        w.ref(paid).readOnly(kind != Kind::DebitNote);
        // How it is paid.
        w.prompt("?Prompt:LOC:MONTOPA", "Monto anticipo:");
        advance = w.entry("?LOC:MONTOPA", "@n23.2").use(parts_.advance).tip("Indique el monto del anticipo.");
        if (olderOne_ || dialogue_) w.ref(advance).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        if (kind == Kind::Advance) w.ref(total).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        w.prompt("?Prompt:LOC:MONTOEFE", "En Efectivo:");
        cash = w.entry("?LOC:MONTOEFE", "@n23.2").use(parts_.cash);
        w.prompt("?Prompt:LOC:MONTOCHE", "En Cheque:");
        cheque = w.entry("?LOC:MONTOCHE", "@n18.2").use(parts_.cheque);
        chequeGroup = w.group("?GROUP4", "");
        w.prompt("?Prompt:LOC:CODBANCO", "Banco:", chequeGroup);
        bank = w.entry("?LOC:CODBANCO", "@s15", chequeGroup).use(parts_.bank, 15);
        bankLookup = w.button("?LookupBanco", "...", chequeGroup).tip("Seleccionar banco");
        w.prompt("?Prompt:LOC:NUMCHE", "Número:", chequeGroup);
        chequeNumber = w.entry("?LOC:NUMCHE", "@s20", chequeGroup).use(parts_.chequeNumber, 20);
        w.prompt("?Prompt:LOC:BENEFICIARIO", "Beneficiario:", chequeGroup);
        payee = w.entry("?LOC:BENEFICIARIO", "@s60", chequeGroup).use(parts_.payee, 60);
        payeeLookup = w.button("?LookupBeneficiario", "...", chequeGroup).tip("Seleccionar beneficiario");
        w.prompt("?Prompt:LOC:MONTOTAR", "En Tarjeta:");
        card = w.entry("?LOC:MONTOTAR", "@n23.2").use(parts_.card);
        cardGroup = w.group("?GRUPO2", "");
        w.prompt("?Prompt:LOC:CODTAR", "Tipo:", cardGroup);
        cardType = w.entry("?LOC:CODTAR", "@s4", cardGroup).use(parts_.cardType, 4);
        cardLookup = w.button("?LookupTarjeta", "...", cardGroup).tip("Seleccionar instrumento de pago");
        w.prompt("?Prompt:CPD:NUMTAR", "Número:", cardGroup);
        cardNumber = w.entry("?CPD:NUMTAR", "@s20", cardGroup).use(parts_.cardNumber, 20);
        // Backing out of the instruments goes field by field, and out of the cash leaves.
        if (!customer_)
            for (int c : {cash, cheque, card, bank})
                w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        // The document's own data.
        w.prompt("?Prompt:LOC:NUMEROND", "Número:");
        noteNumber = w.entry("?LOC:NUMEROND", "@s30").use(noteNumber_, 30);
        w.prompt("?Prompt:LOC:NUMEROCONTROLND", "Control:");
        noteControl = w.entry("?LOC:NUMEROCONTROLND", "@s30").use(noteControl_, 30);
        w.prompt("?Prompt:DCT:DES_OPERACIONES", "Clasificador:");
        classifier = w.entry("?DCT:DES_OPERACIONES", "@s30").use(classifier_, 30).tip("Clasificador de documento");
        w.ref(classifier).alert(ui::key::F2);
        classifierLookup = w.button("?LookupClasificador", "...").tip("Seleccionar clasificador");
        w.prompt("?Prompt:LOC:DESCRIP", "Descripción:");
        description = w.entry("?LOC:DESCRIP", "@s60").use(description_, 60);
        if (older || dialogue_) {
            w.prompt("?Prompt:GLO:NUMRECIBO", "Nro. Recibo:");
            receipt = w.string("?GLO:NUMRECIBO").picture("@s15").use(receiptShown_);
        }
        if (older) {
            w.prompt("?Prompt:LOC:NROCONTROLCOMPRA", "Control fiscal compra:");
            purchaseControl = w.entry("?LOC:NROCONTROLCOMPRA", "@s30").use(purchaseControl_, 30);
        }
        w.prompt("?Prompt:LOC:FECHA", oneDocument && !older ? "Fecha registro:" : "Fecha Emisión o expedición:");
        date = w.entry("?LOC:FECHA", "@d06b").use(date_).tip("Fecha de Emisión o expedición del Documento");
        w.control(date).required = true;
        accept = w.button("?ACEPTAR", "&Aceptar").isDefault();
        // Cancelling drops what the focused amount holds, instead of checking it.
        leave = w.button("?Cancelar", "Cancelar").standardClose();
    }

    int Init() override {
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        date_ = DCT.FECHAPROCESO;
        total_ = GLO.TOTALPAGO;
        PGLO.DES_OPERACIONES = "";
        SEC.CODUSER = GLO.CODUSER.str();
        if (SECUSUML.file().get(SEC.KEYSEC01) != 0) SECUSUML.buffer().clear();
        detail::readSupplier(customer_ ? 1 : 0, GLO.CODIGO.str());
        parts_.payee = PRO.NOMBRE.get();
        if (!older_) GLO.MOVIMIENTO = kind_ == Kind::DebitNote ? 1 : 0;
        if (older_ || dialogue_) {
            // The next receipt, shown only: the save takes its number under the lock.
            PAR.CONTROL = 1;
            const long next = PARAMEML.file().get(PAR.KEYPAR01) == 0 ? long(PAR.NROPAGOCXP.get()) : 0;
            receiptShown_ = detail::sixDigits(next == 0 ? 1 : next);
        }
        GLO.TIPCOMPRA = 0;
        const bool oneDocument = kind_ == Kind::One || kind_ == Kind::DebitNote;
        if (oneDocument) {
            if (detail::readDocument(PGLO.DocumentToPayControl.str()) != 0) {
                if (!PGLO.DocumentToPayControl.empty())
                    ui::Message("Error leyendo factura. Error: " + rt::errorText(), ui::TITLE_ERROR, rt::Icon::None);
                PostClose();
                return rc;
            }
            initial_ = customer_ ? marked_ : CPD.MONTOPAG.get();
            if (customer_ && initial_.isZero()) {
                ui::Message("Error monto a pagar no puede ser cero. Error: " + rt::errorText(), ui::TITLE_ERROR,
                            rt::Icon::None);
                PostClose();
                return rc;
            }
            prepareWithholdings();
        }
        for (int c : {vatPrompt, vatEntry, withholdings}) window.setVisible(c, oneDocument);
        // The other concepts are a supplier's; a user without their right
        // sees them locked (prepareWithholdings).
        for (int i = 0; i < 3; ++i) window.setVisible(byConcept[i].group, oneDocument && (i == 0 || !customer_));
        if (DCT.CONESPECIAL == 0) {
            window.hide(vatPrompt);
            window.hide(vatEntry);
        }
        for (int c : {noteNumber, noteControl}) window.setVisible(c, kind_ == Kind::DebitNote);
        // A customer's cheque has no payee to name.
        for (int c : {payee, payeeLookup, window.find("?Prompt:LOC:BENEFICIARIO")}) window.setVisible(c, !customer_);
        window.setVisible(window.find("?Prompt:LOC:NUMEROND"), kind_ == Kind::DebitNote);
        window.setVisible(window.find("?Prompt:LOC:NUMEROCONTROLND"), kind_ == Kind::DebitNote);
        // A debit note has no payment detail; the advance note takes none of the advances.
        // Nor do the older window's debit notes for the debit-note window.
        const bool detail = kind_ != Kind::DebitNote && !((older_ || dialogue_) && PGLO.DebitNoteMode == 1);
        for (int c : {cash, cheque, card}) window.setVisible(c, detail);
        for (const char* p : {"?Prompt:LOC:MONTOEFE", "?Prompt:LOC:MONTOCHE", "?Prompt:LOC:MONTOTAR"})
            window.setVisible(window.find(p), detail);
        // The older window offers the advances only on one document.
        // The several-documents window shows them once the user chose to apply them.
        const bool advances = kind_ != Kind::DebitNote && kind_ != Kind::Advance && !dialogue_ &&
                              !(older_ && kind_ == Kind::Several) && PRO.ANTICIPOS.get() > Decimal(0);
        window.setVisible(advance, advances);
        window.setVisible(window.find("?Prompt:LOC:MONTOPA"), advances);
        window.setVisible(paid, oneDocument);
        window.setVisible(window.find("?Prompt:CPD:MONTOPAG"), oneDocument);
        recompute();
        parts_.cash = kind_ == Kind::DebitNote ? Decimal(0) : kind_ == Kind::One ? paid_ : total_;
        groups();
        window.display();
        if (olderOne_) return olderDefaults(), rc;
        if (dialogue_) return severalDefaults(), rc;
        // The first withholding still to make, else the payment.
        int first = kind_ == Kind::Advance ? total : kind_ == Kind::DebitNote ? paid : cash;
        if (oneDocument) {
            auto open = [&](int c) { return window.control(c).visible && window.control(c).enabled; };
            for (int i = 2; i >= 0; --i)
                if (open(byConcept[i].group) && open(byConcept[i].code)) first = byConcept[i].code;
            if (open(vatEntry)) first = vatEntry;
        }
        Select(first);
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        if (dialogue_ && severalSelected(f)) return ui::level::Notify;
        if (olderOne_) {
            if (f == advance) {
                declined_ = false;
                window.setTouched(advance);  // leaving it always checks it
            }
            if (f == oldBase) concept_.code.clear();
            if (f == oldIslr) {
                if (!declined_) {
                    concept_.percent = PRO.PORRET.get();
                    setIslr(supplierIslr());
                }
                window.setTouched(oldIslr);
                window.display();
            }
            if ((f == cash || f == description) && !concept_.amount.isZero() && rt::blank(concept_.code)) {
                ui::Warn("No ha indicado el tipo de retención.");
                Select(oldCode);
                return ui::level::Notify;
            }
        } else {
            // Entering a group's base computes it again from its concept.
            for (ConceptGroup& g : byConcept)
                if (f == g.base && !g.done && !rt::blank(g.w.code)) {
                    if (!fillFromConcept(g.w, personKind_)) g.w.name = rt::errorText();
                    withheldChanged();
                    window.display();
                }
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        window.update(f);
        if (negativeRefused(f)) {
            window.display();
            return ui::level::Notify;
        }
        if ((olderOne_ && olderAccepted(f)) || (dialogue_ && severalAccepted(f))) {
            window.display();
            return ui::level::Notify;
        }
        if (f == vatEntry) {
            vatTyped();
        } else if (ConceptGroup* g = groupOf(f)) {
            groupTyped(*g, f);
        } else if (f == total && kind_ == Kind::Advance) {
            parts_.cash = total_;
        } else if (f == cash || f == cheque || f == card || f == advance) {
            groups();
        } else if (f == bank || f == bankLookup) {
            chooseBank(f == bankLookup);
        } else if (f == payeeLookup) {
            BEN.NOMBRE = parts_.payee;
            if (ui::Pick(SelecBeneficiario) == ui::RequestCompleted) parts_.payee = BEN.NOMBRE.get();
        } else if (f == cardLookup) {
            if (ui::Pick(SeleccTarjeta) == ui::RequestCompleted) parts_.cardType = TAR.CODTAR.get();
        } else if (f == classifierLookup || f == classifier) {
            if (!takeClassifier(classifier_, f == classifierLookup) && f == classifier) Select(classifier);
        } else if (f == accept) {
            post();
            return ui::level::Notify;
        } else {
            return WindowManager::TakeAccepted();
        }
        window.display();
        return ui::level::Notify;
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        if (olderOne_ && back && (f == oldIslr || f == oldBase || f == advance || f == oldCode)) {
            if (f == oldCode) return Select(oldIslr), ui::level::Notify;
            if (f == oldIslr && !parts_.advance.isZero()) return Select(advance), ui::level::Notify;
            PGLO.GRABO = 0;  // backing out of the first field leaves without saving
            PostClose();
            return ui::level::Notify;
        }
        if (olderOne_ && f == oldCode && k == ui::key::F2) return chooseConcept(oldCode), ui::level::Notify;
        // Backing out of the first amount leaves without posting.
        if (dialogue_ && back && (f == advance || f == total)) {
            PGLO.GRABO = 0;
            PostClose();
            return ui::level::Notify;
        }
        if (!customer_ && back && (f == cash || f == cheque || f == card || f == bank)) {
            if (f == cash) {
                PGLO.GRABO = 0;
                PostClose();
            } else {
                Select(f == card ? cheque : f == cheque ? cash : cheque);
            }
            return ui::level::Notify;
        }
        if (KeyCode() == ui::key::F2) {
            if (ConceptGroup* g = groupOf(Field()); g && Field() == g->code) chooseConcept(*g);
            if (Field() == classifier) Post(ui::event::Accepted, classifierLookup);
            window.display();
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

private:
    void prepareWithholdings() {
        vatDone_ = !CPD.MONTORETIMP.get().isZero();
        const Decimal taxes = CPD.MONTOIMP.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get();
        if (DCT.CONESPECIAL == 0) {
            vat_ = vatRate_ = Decimal(0);
        } else if (vatDone_) {
            vat_ = CPD.MONTORETIMP.get();
            vatRate_ = CPD.PORRETIMP.get();
            window.disable(vatEntry);
        } else {
            vatRate_ = PRO.PORRETIMP.get();
            vat_ = (taxes * vatRate_ / Decimal(100)).round(2);
        }
        vatText_ = shown(vat_);
        personKind_ = PRO.TIPOPROVEEDOR.get();
        const bool allowed[3] = {PRO.CALCIMPUESTO.get() != 0, SEC.ACTIVARCOMORT1.get() == 1,
                                 SEC.ACTIVARCOMORT2.get() == 1};
        for (int i = 0; i < 3; ++i) {
            ConceptGroup& g = byConcept[i];
            g.w = {};
            // A withholding the document already carries is shown locked and
            // never taken off the payment again, whoever pays.
            const ConceptWithholding stored = storedWithholding(i);
            g.done = !stored.total.isZero();
            if (g.done) {
                g.w = stored;
                RET.CODRET = g.w.code;
                g.w.name = CONCEPTOSRET.file().get(RET.KEYRET01) == 0 ? std::string(rt::clip(RET.NOMBRE.get()))
                                                                      : std::string();
            }
            // Its entries, not its tab, so that a locked group can still be looked at.
            for (int c : g.entries()) window.setEnabled(c, allowed[i] && !g.done);
            window.setEnabled(g.lookup, allowed[i] && !g.done);
        }
    }

    // The withholding of group `i` as the document was stored.
    static ConceptWithholding storedWithholding(int i) {
        ConceptWithholding w;
        const data::Record& b = CPDOCUML.buffer();
        auto v = [&](const std::string& f) { return Decimal::parse(b.text("CPD:" + f)); };
        if (i == 0) {
            w.code = CPD.CODRET.get();
            w.base = CPD.BASEPARARET_ISLR.get();
            w.percent = CPD.PORRET.get();
            w.amount = (w.base * w.percent / Decimal(100)).round(2);
            w.subtrahend = CPD.SUSTRAENDOPARARET_ISLR.get();
            w.total = CPD.MONTORET.get();
            return w;
        }
        const std::string n = std::to_string(i);
        w.code = b.text("CPD:CODRET_OTR" + n);
        w.base = v("BASEPARARET_OTR" + n);
        w.percent = v("PORCENTAJERET_OTR" + n);
        w.amount = v("MONTORET_OTR" + n);
        w.subtrahend = v("SUSTRAENDOPARARET_OTR" + n);
        w.total = v("TOTALMONTORET_OTR" + n);
        return w;
    }

    void declareGroup(ConceptGroup& g, const std::string& tag, const std::string& caption,
                      const std::string& codeCaption) {
        ui::Window& w = window;
        const std::string p = "?LOC:";
        const int parent = g.group = w.tab("?GRUPO" + tag, caption, withholdings);
        w.prompt("?Prompt:LOC:CODRET_" + tag, codeCaption, parent);
        g.code = w.entry(p + "CODRET_" + tag, "@s15", parent).use(g.w.code, 15);
        w.ref(g.code).alert(ui::key::F2);
        g.lookup = w.button("?Lookup" + tag, "...", parent).tip("Seleccionar el tipo de retención");
        g.name = w.string(p + "DESCRIP_CODRET_" + tag, parent).picture("@s40").use(g.w.name, 40);
        auto amount = [&](const char* field, const char* prompt, const char* picture, Decimal& value) {
            w.prompt(std::string("?Prompt:LOC:") + field + tag, prompt, parent);
            return w.entry(p + field + tag, picture, parent).use(value);
        };
        g.base = amount("BASEPARARET_", "Base:", "@n-23.2", g.w.base);
        g.rate = amount("PORCENTAJERET_", "Porcentaje:", "@n-8.2", g.w.percent);
        g.amount = amount("MONTORET_", "Monto:", "@n-23.2", g.w.amount);
        g.subtrahend = amount("SUSTRAENDOPARARET_", "Sustraendo:", "@n-23.2", g.w.subtrahend);
        g.total = amount("TOTALMONTORET_", "Total retenido:", "@n-23.2", g.w.total);
    }

    ConceptGroup* groupOf(int f) {
        for (ConceptGroup& g : byConcept) {
            const std::vector<int> entries = g.entries();
            if (f == g.lookup || std::find(entries.begin(), entries.end(), f) != entries.end()) return &g;
        }
        return nullptr;
    }

    // A group's entry accepted: the concept checked or chosen, the amounts
    // worked out from what was typed, the payment recomputed.
    void groupTyped(ConceptGroup& g, int f) {
        if (f == g.code) {
            if (rt::blank(g.w.code)) return g.w.name.clear();
            RET.CODRET = g.w.code;
            if (CONCEPTOSRET.file().get(RET.KEYRET01) == 0)
                g.w.name = std::string(rt::clip(RET.NOMBRE.get()));
            else
                chooseConcept(g);
            return;
        }
        if (f == g.lookup) return chooseConcept(g);
        if (f == g.base || f == g.rate) g.w.amount = (g.w.base * g.w.percent / Decimal(100)).round(2);
        if (f != g.total) g.w.total = g.w.amount - g.w.subtrahend;  // a typed subtrahend may leave it negative
        withheldChanged();
    }

    void chooseConcept(ConceptGroup& g) {
        std::string code = g.w.code;
        if (pickConcept(code, g.code)) {
            g.w.code = code;
            g.w.name = std::string(rt::clip(RET.NOMBRE.get()));
        }
    }

    void vatTyped() {
        const Decimal taxes = CPD.MONTOIMP.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get();
        AmountRules rules;
        rules.tooMuch = "Retención no puede ser mayor al monto del impuesto.";
        rules.leadingAbove100 = rules.trailingAbove100 = "Porcentaje de retención no puede ser mayor al 100 %.";
        const AmountEntry e = amountOrPercent(vatText_, taxes, taxes, rules);
        if (!e.refusal.empty()) {
            ui::Warn(e.refusal);
            vat_ = vatRate_ = Decimal(0);
            Select(vatEntry);
        } else {
            vat_ = e.amount;
            vatRate_ = e.amount.isZero() ? Decimal(0) : e.rate;
        }
        vatText_ = shown(vat_);
        withheldChanged();
    }

    // The concept list from `code`; a completed choice replaces it, else the
    // focus goes back to `from`.
    bool pickConcept(std::string& code, int from) {
        RET.CODRET = code;
        if (ui::Pick([] {
                SeleccConceptosRet();
                return ui::GlobalResponse;
            }) != ui::RequestCompleted) {
            Select(from);
            return false;
        }
        code = RET.CODRET.get();
        return true;
    }
    bool conceptExists() {
        RET.CODRET = concept_.code;
        return CONCEPTOSRET.file().get(RET.KEYRET01) == 0;
    }
    void chooseConcept(int from) { pickConcept(concept_.code, from); }

    // --- the older window's withholdings of one document ----------------------
    // Income tax: the amount (or a percentage, "%5", "5%") of the base, the
    // percentage and the concept; the VAT withheld of the tax the base holds.

    void declareOlderWithholdings(ui::Window& w) {
        w.prompt("?Prompt:GLO:BASEIMPONIBLE", "Base imponible:");
        oldBase = w.entry("?GLO:BASEIMPONIBLE", "@n23.2").use(concept_.base);
        w.prompt("?Prompt:NDISLR", "N/D ISLR");
        const int islrPrompt = w.prompt("?Prompt:LOC:MONTODES", "retención:");
        oldIslr = w.entry("?LOC:MONTODES", "@s20")
                      .use(islrText_, 20)
                      .tip(
                          "Monto de impuesto retenido al proveedor\n, ejemplo :\n\n1000, para indicar un monto de "
                          "retención de 1000.\n\n%10 o 10%, para indicar que desea un 10% de retención.");
        const int ratePrompt = w.prompt("?Prompt:LOC:PORRET", "% ISLR:");
        oldRate = w.entry("?LOC:PORRET", "@n6.2").use(concept_.percent);
        const int codePrompt = w.prompt("?Prompt:CPD:CODRET", "Tipo:");
        oldCode = w.entry("?CPD:CODRET", "@s15").use(concept_.code, 15);
        oldLookup = w.button("?LookupCodRet", "...").tip("Seleccionar el tipo de retención");
        const int name =
            w.string("?RET:NOMBRE").picture("@s45").use(ui::bindField(RET, CONCEPTOSRET_Record::F::NOMBRE));
        incomeTaxControls_ = {islrPrompt, oldIslr, ratePrompt, oldRate, codePrompt, oldCode, oldLookup, name};
        w.prompt("?Prompt:NDIVA", "N/D " + GLO.IDIMPUESTO.str());
        w.prompt("?Prompt:LOC:MONTOIMP", "Monto " + GLO.IDIMPUESTO.str());
        oldVatTax = w.string("?LOC:MONTOIMP").picture("@n-23.2").use(vatTax_);
        const int vatPromptOld = w.prompt("?Prompt:LOC:MONTORETENIDOIVADES", "retención:");
        oldVat = w.entry("?LOC:MONTORETENIDOIVADES", "@n23.2").use(vat_);
        const int vatRatePrompt = w.prompt("?Prompt:LOC:PORRETENCIONIVA", GLO.IDIMPUESTO.str());
        oldVatRate = w.entry("?LOC:PORRETENCIONIVA", "@n6.2").use(vatRate_);
        vatControls_ = {vatPromptOld, oldVat, vatRatePrompt, oldVatRate};
        for (int c : {oldBase, oldIslr, oldCode})
            w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        w.ref(oldCode).alert(ui::key::F2);
    }

    Decimal supplierIslr() const { return (concept_.base * PRO.PORRET.get() / Decimal(100)).round(2); }
    void setIslr(const Decimal& a) {
        concept_.amount = concept_.total = a;
        islrText_ = shown(a);
    }
    // What cash, cheque and card still have to cover.
    void olderRecompute() {
        recompute();
        parts_.cash = std::max(paid_ - parts_.advance, Decimal(0));
        groups();
    }

    void olderDefaults() {
        vatDone_ = false;
        for (int c : {vatPrompt, vatEntry, withholdings}) window.hide(c);
        concept_ = {};
        concept_.base = PGLO.BASEIMPONIBLE;
        vatTax_ = (concept_.base * CPD.PORIMP.get() / Decimal(100)).round(2);
        if (PRO.CALCIMPUESTO.get() == 0) {
            for (int c : incomeTaxControls_) window.disable(c);
            setIslr(Decimal(0));
        } else {
            concept_.percent = PRO.PORRET.get();
            setIslr(supplierIslr());
        }
        supplierVatRate_ = PRO.PORRETIMP.get();
        vat_ = vatRate_ = Decimal(0);
        if (DCT.CONESPECIAL == 1) {
            if (supplierVatRate_.isZero() &&
                ui::Confirm("El proveedor no tiene asignado % de retención " + GLO.IDIMPUESTO.str() +
                            " . Desea usar el configurado por defecto ?"))
                supplierVatRate_ = DCT.PORRETIMP.get();  // for this payment only
            if (!supplierVatRate_.isZero()) {
                vatRate_ = supplierVatRate_;
                vat_ = (vatTax_ * vatRate_ / Decimal(100)).round(2);
            }
        } else {
            for (int c : vatControls_) window.disable(c);
        }
        parts_.advance = Decimal(0);
        PGLO.IMPGIR = 0;
        int focus = oldBase;
        const Decimal advances = PRO.ANTICIPOS.get();
        if (!advances.isZero() &&
            ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                        "de pagos anticipados es de " +
                        shown(advances, "@n18.2"))) {
            PGLO.IMPGIR = 1;
            parts_.advance = std::min(initial_, advances);
            focus = advance;
        }
        window.setVisible(advance, focus == advance);
        window.setVisible(window.find("?Prompt:LOC:MONTOPA"), focus == advance);
        olderRecompute();
        window.display();
        Select(focus);
    }

    // The withholding limits: never above the payment, nor above what the
    // advance leaves of it; past them the supplier's percentage comes back.
    void islrLimits() {
        const char* refusal = concept_.amount > initial_ ? "Monto retención no puede ser mayor que el monto del pago."
                              : concept_.amount > initial_ - parts_.advance
                                  ? "Monto retención no puede ser mayor que el monto del pago menos el anticipo."
                                  : nullptr;
        if (!refusal) return olderRecompute();
        ui::Warn(refusal);
        concept_.percent = PRO.PORRET.get();
        setIslr(supplierIslr());
        Select(oldIslr);
    }

    void vatReset() {
        ui::Warn("Monto retención no pede ser mayor que el monto del pago.");
        vatRate_ = supplierVatRate_;
        vat_ = (vatTax_ * vatRate_ / Decimal(100)).round(2);
        olderRecompute();
        Select(oldVat);
    }

    bool olderAccepted(int f) {
        const Decimal hundred(100);
        if (f == oldIslr) {
            AmountRules rules;
            rules.tooMuch = "";
            rules.leadingAbove100 = rules.trailingAbove100 = "% Retención no puede ser mayor al 100 %.";
            const std::string t(rt::trim(islrText_));
            const bool percent = !t.empty() && (t.front() == '%' || t.back() == '%');
            const AmountEntry e = amountOrPercent(t, Decimal::parse("999999999999999"), concept_.base, rules);
            if (percent && !e.refusal.empty()) {
                ui::Warn(e.refusal);
                concept_.percent = PRO.PORRET.get();
                setIslr((concept_.base * concept_.percent / hundred).round(2));
            } else if (percent) {
                concept_.percent = e.rate;
                setIslr(e.amount);
            } else {
                if (e.amount > initial_) ui::Warn("Monto retención no puede ser mayor al monto de la transacción.");
                setIslr(e.amount);
                concept_.percent = e.rate;
            }
            islrLimits();
        } else if (f == oldRate) {
            if (concept_.percent > hundred) {
                ui::Warn("% Retención no puede ser mayor al 100 %.");
                concept_.percent = PRO.PORRET.get();
                setIslr((concept_.base * concept_.percent / hundred).round(2));
                olderRecompute();
                Select(oldIslr);
            } else {
                setIslr((concept_.base * concept_.percent / hundred).round(2));
                islrLimits();
            }
        } else if (f == oldBase) {
            PGLO.BASEIMPONIBLE = concept_.base;
            if (concept_.base > initial_) {
                ui::Warn("El monto base no puede ser mayor al monto pagado.");
                concept_.base = Decimal(0);
                Select(oldBase);
            }
        } else if (f == oldCode) {
            if (!rt::blank(concept_.code) && !conceptExists()) chooseConcept(oldCode);
        } else if (f == oldLookup) {
            chooseConcept(oldCode);
        } else if (f == oldVat) {
            if (vat_ > parts_.cash) return vatReset(), true;
            vatRate_ = vatTax_.isZero() ? Decimal(0) : (vat_ * hundred / vatTax_).round(2);
            olderRecompute();
        } else if (f == oldVatRate) {
            vat_ = (vatTax_ * vatRate_ / hundred).round(2);
            if (vat_ > parts_.cash) return vatReset(), true;
            olderRecompute();
        } else if (f == advance) {
            advanceTyped();
        } else {
            return false;
        }
        return true;
    }

    void advanceTyped() {
        const Decimal advances = PRO.ANTICIPOS.get();
        const char* refusal = parts_.advance > advances   ? "Monto excede del total de anticipo del proveedor."
                              : parts_.advance > initial_ ? "Monto excede del total del monto pagado."
                              : parts_.advance.isZero()   ? "Monto a aplicar no puede ser cero (0)."
                                                          : nullptr;
        if (refusal) {
            ui::Warn(std::string(refusal) + "|El monto de pagos anticipados es de " + shown(advances, "@n18.2"));
            parts_.advance = std::min(initial_, advances);
            Select(advance);
            return;
        }
        if (PRO.CALCIMPUESTO.get() == 1) {
            concept_.percent = PRO.PORRET.get();
            const bool deduct = ui::Confirm("¿Desea descontar la retención al pago anticipado?", true);
            setIslr(deduct ? (concept_.base * concept_.percent / Decimal(100)).round(2) : Decimal(0));
            declined_ = !deduct;
        }
        // An advance that covers the whole payment leaves room for the withholding.
        if (parts_.advance == initial_) parts_.advance -= concept_.amount;
        // The instruments start again from what the advance leaves to pay.
        parts_.cheque = parts_.card = Decimal(0);
        for (std::string* t : {&parts_.bank, &parts_.chequeNumber, &parts_.cardType, &parts_.cardNumber}) t->clear();
        olderRecompute();
        Select(oldBase);
    }
    // --- the several-documents window: each instrument proposed as what the
    // ones before it leave of the payment ---------------------------------------

    // The advance that can be applied: the smaller of the payment and the supplier's advances.
    Decimal advanceProposed() const { return std::min(total_, PRO.ANTICIPOS.get()); }
    std::string advancesText() const { return shown(PRO.ANTICIPOS.get(), "@n18.2"); }

    void severalDefaults() {
        saldo_ = parts_.cash = total_;
        parts_.advance = Decimal(0);
        PGLO.IMPGIR = 0;
        if (kind_ == Kind::Advance) return Select(total);
        if (!PRO.ANTICIPOS.get().isZero() &&
            ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                        "de pagos anticipados es de " +
                        advancesText())) {
            PGLO.IMPGIR = 1;
            parts_.advance = advanceProposed();
            saldo_ = parts_.cash = total_ - parts_.advance;
            window.unhide(advance);
            window.unhide(window.find("?Prompt:LOC:MONTOPA"));
            window.display();
            return Select(advance);
        }
        window.display();
        Select(cash);
    }

    void clearCheque() {
        parts_.chequeNumber.clear();
        parts_.bank.clear();
    }

    // A field taking the focus: what it proposes, or the value missing before it
    // (then the focus goes there and true is returned).
    bool severalSelected(int f) {
        auto missing = [this](const char* text, int control) {
            ui::Warn(text);
            Select(control);
            return true;
        };
        if (f == advance) {
            parts_.cash = parts_.cheque = parts_.card = Decimal(0);
            parts_.cardNumber.clear();
            groups();
            retIslrBase_ = PRO.CALCIMPUESTO.get() == 1
                               ? (PGLO.BASEIMPONIBLE.get() * PRO.PORRET.get() / Decimal(100)).round(2)
                               : Decimal(0);
            parts_.advance = advanceProposed();
            saldo_ = parts_.cash = total_ - parts_.advance;
            window.setTouched(advance);  // leaving it always checks it
        } else if (f == cash) {
            if (kind_ == Kind::Advance && total_.isZero()) return missing("No ha indicado el monto de la nota.", total);
            parts_.cash = saldo_;
            parts_.cheque = parts_.card = Decimal(0);
            clearCheque();
            parts_.cardNumber.clear();
            groups();
            window.setTouched(cash);
        } else if (f == cheque) {
            parts_.cardNumber.clear();
        } else {
            return severalMissing(f);
        }
        window.display();
        return false;
    }

    bool severalMissing(int f) {
        auto missing = [this](const char* text, int control) {
            ui::Warn(text);
            Select(control);
            return true;
        };
        const bool chequeGiven = !parts_.cheque.isZero(), cardGiven = !parts_.card.isZero();
        if (f == card && chequeGiven && rt::blank(parts_.chequeNumber)) {
            return missing("No ha indicado el número del cheque.", chequeNumber);
        } else if (f == card && chequeGiven && rt::blank(parts_.bank)) {
            return missing("No ha indicado el banco al que pertenece al cheque.", bank);
        } else if (f == payee && chequeGiven && rt::blank(parts_.chequeNumber)) {
            return missing("Debe indicar el número del cheque.", chequeNumber);
        } else if ((f == description || f == receipt) && cardGiven && rt::blank(parts_.cardNumber)) {
            return missing("No ha indicado el número de la tarjeta.", cardNumber);
        } else if (f == date && rt::blank(description_)) {
            return missing("No a indicado la descripción.", description);
        } else if (f == bank || f == cardType) {
            window.setTouched(f);
        }
        return false;
    }

    // An amount accepted: checked, and the next instrument proposed. False for
    // the fields it leaves to the rest of the window.
    bool severalAccepted(int f) {
        const Decimal zero(0);
        auto refuse = [this](const std::string& text, int control) {
            ui::Warn(text);
            Select(control);
        };
        if (f == total && kind_ == Kind::Advance) {
            saldo_ = parts_.cash = total_;
        } else if (f == advance) {
            const Decimal advances = PRO.ANTICIPOS.get();
            const char* refusal = parts_.advance > advances ? "Monto excede del total de anticipo del proveedor."
                                  : parts_.advance > total_ ? "Monto excede del total del monto pagado."
                                  : parts_.advance.isZero() ? "Monto a aplicar no puede ser cero (0)."
                                                            : nullptr;
            if (refusal) {
                parts_.advance = advanceProposed();
                refuse(std::string(refusal) + "|El monto de pagos anticipados es de " + advancesText(), advance);
                return true;
            }
            // An advance covering the whole payment leaves the income tax withheld to pay.
            if (parts_.advance == total_) parts_.advance -= retIslrBase_;
            saldo_ = parts_.cash = total_ - parts_.advance;
            Select(cash);
        } else if (f == cash) {
            if (parts_.cash > saldo_) {
                parts_.cash = saldo_;
                parts_.cheque = parts_.card = zero;
                clearCheque();
                groups();
                refuse("Monto en efectivo no pede ser mayor que el monto del pago.", cash);
                return true;
            }
            parts_.cheque = saldo_ - parts_.cash;
            parts_.card = zero;
            if (!parts_.cheque.isZero()) parts_.payee = PRO.NOMBRE.get();
            groups();
            Select(cheque);
        } else if (f == cheque) {
            const Decimal rest = saldo_ - parts_.cash;
            if (parts_.cheque.isZero()) {
                clearCheque();
                parts_.card = rest;
                groups();
                window.unhide(cardGroup);
                Select(card);
            } else if (parts_.cheque > rest) {
                parts_.cheque = rest;
                parts_.card = zero;
                clearCheque();
                parts_.cardNumber.clear();
                window.hide(chequeGroup);
                window.hide(cardGroup);
                refuse("Monto en cheque no pede ser mayor que el saldo del pago.", cheque);
            } else {
                clearCheque();
                parts_.card = rest - parts_.cheque;
                groups();
                Select(bank);
            }
        } else if (f == card) {
            const Decimal rest = saldo_ - parts_.cash - parts_.cheque;
            if (parts_.card.isZero()) {
                groups();
                Select(description);
            } else if (parts_.card > rest) {
                parts_.card = rest;
                parts_.cardNumber.clear();
                refuse("Monto en tarjeta no pede ser mayor que el saldo del pago.", card);
            } else if (parts_.cash + parts_.cheque + parts_.card != saldo_) {
                refuse("El pago fué mal distribuido, verifique.", card);
            } else {
                Select(cardType);
            }
        } else if (f == payee) {
            payeeAccepted();
        } else {
            return false;
        }
        return true;
    }

    // A payee not on file is added when the user says so; it gets no code.
    void payeeAccepted() {
        const std::string name(rt::clip(parts_.payee));
        if (name.empty()) return;
        data::RecordFile& f = BENEFICIARIOS.file();
        BENEFICIARIOS.buffer().clear();
        BEN.NOMBRE = name;
        if (f.get(BEN.KEYBEN01) == 0) return;
        if (!ui::Confirm("El beneficiario no existe en el archivo. ¿Desea agregarlo?", true)) return;
        BENEFICIARIOS.buffer().clear();
        BEN.NOMBRE = name;
        if (f.add() != 0) ui::ShowError("Agregando beneficiario. Error : " + rt::errorText());
    }

    void chooseBank(bool pick) {
        BAN.CODIGO = parts_.bank;
        // An empty code waits for the Accept's check; only a code not on file opens the list.
        if (!pick && (rt::blank(parts_.bank) || BANCOS.file().get(BAN.KEYBAN01) == 0)) return;
        if (ui::Pick(SeleccBancoInterno) == ui::RequestCompleted)
            parts_.bank = BAN.CODIGO.get();
        else
            Select(bank);
    }

    // What the groups by concept withhold in this payment.
    Decimal withheldNow() const {
        if (olderOne_) return concept_.total;
        Decimal sum;
        for (const ConceptGroup& g : byConcept)
            if (!g.done) sum += g.w.total;
        return sum;
    }

    // The amount paid: the marked amount less what this payment withholds.
    void recompute() {
        if (kind_ == Kind::One || kind_ == Kind::DebitNote) {
            paid_ = initial_ - (vatDone_ ? Decimal(0) : vat_) - withheldNow();
            if (kind_ == Kind::One) total_ = paid_;
        }
    }

    // A withholding changed the amount paid: cash covers what the advance,
    // the cheque and the card leave of it.
    void withheldChanged() {
        recompute();
        if (kind_ == Kind::One)
            parts_.cash = std::max(paid_ - parts_.advance - parts_.cheque - parts_.card, Decimal(0));
    }

    // The amounts of the payment: none may be negative, or it would raise
    // another part above what is owed (a cheque larger than the debt).
    std::array<std::pair<int, Decimal*>, 5> amounts() {
        return {{{paid, &paid_},
                 {advance, &parts_.advance},
                 {cash, &parts_.cash},
                 {cheque, &parts_.cheque},
                 {card, &parts_.card}}};
    }
    // `control` (any amount when 0) refused when negative: it goes back to 0.
    bool negativeRefused(int control) {
        for (auto& [c, value] : amounts()) {
            if ((control && c != control) || value->sign() >= 0) continue;
            if (c == paid && kind_ != Kind::DebitNote) continue;  // computed: its withholdings are checked
            *value = Decimal(0);
            groups();
            ui::Warn("El monto indicado no puede ser negativo.");
            Select(c);
            return true;
        }
        return false;
    }

    void groups() {
        window.setVisible(chequeGroup, !parts_.cheque.isZero());
        window.setVisible(cardGroup, !parts_.card.isZero());
    }

    // The checks before posting; the first that fails warns and takes the focus.
    bool ready() {
        auto fail = [this](const std::string& text, int control) {
            ui::Warn(text);
            Select(control);
            return false;
        };
        if (negativeRefused(0)) return false;
        if (dialogue_) {
            // The instruments' data, then the description and the date, each in its turn.
            if (!parts_.cheque.isZero() && rt::blank(parts_.chequeNumber))
                return fail("Debe indicar el número del cheque.", chequeNumber);
            if (!parts_.cheque.isZero() && rt::blank(parts_.bank)) return fail("No ha indicado el banco.", bank);
            if (!parts_.card.isZero() && rt::blank(parts_.cardNumber))
                return fail("No ha indicado el número de la tarjeta.", cardNumber);
            if (rt::blank(description_)) return fail("No a indicado la descripción.", description);
            if (date_ == 0) return fail("No a indicado la fecha.", date);
            if (kind_ == Kind::Advance && total_.isZero())
                return fail("No ha indicado el monto de la nota de débito por pago anticipado.", total);
        }
        if (date_ == 0) {
            date_ = DCT.FECHAPROCESO;
            return fail("No indicó la fecha de registro de la transacción.", date);
        }
        if (kind_ == Kind::One || kind_ == Kind::DebitNote) {
            if (date_ < CPD.FECEMIS.get())
                return fail("La fecha del pago no puede ser menos a la fecha de la factura.", date);
            if (olderOne_ && !concept_.amount.isZero() && rt::blank(concept_.code))
                return fail("No ha indicado el tipo de retención.", oldCode);
            for (const ConceptGroup& g : byConcept)
                if (!olderOne_ && !g.done && !g.w.total.isZero() && rt::blank(g.w.code)) {
                    ui::Message("Debe seleccionar el tipo de retención.", ui::TITLE_USER, rt::Icon::Exclamation);
                    Select(g.code);
                    return false;
                }
            for (const ConceptGroup& g : byConcept)
                if (!olderOne_ && !g.done && g.w.total < Decimal(0))
                    return fail("El total retenido no puede ser negativo.", g.total);
        }
        if (kind_ == Kind::DebitNote) {
            if (rt::blank(noteNumber_) && !paid_.isZero())
                return fail("Debe indicar el numero del documento.", noteNumber);
            return true;
        }
        if (kind_ == Kind::Several && rt::blank(description_))
            return fail("No a indicado la descripción.", description);
        const Decimal due =
            (kind_ == Kind::One ? paid_ : total_) - (kind_ == Kind::Advance ? Decimal(0) : parts_.advance);
        if (parts_.cash + parts_.cheque + parts_.card != due)
            return fail("La suma de los instrumentos de pago debe ser igual al monto a pagar (" + shown(due) + ").",
                        cash);
        if (!parts_.cheque.isZero()) {
            if (rt::blank(parts_.bank)) return fail("No ha indicado el banco del cheque.", bank);
            if (rt::blank(parts_.chequeNumber)) return fail("No ha indicado el número del cheque.", chequeNumber);
        }
        if (!parts_.card.isZero() && rt::blank(parts_.cardType))
            return fail("No ha indicado el tipo de tarjeta.", cardType);
        return true;
    }

    void post() {
        for (int c : {vatEntry, paid, advance, cash, cheque, card, date, description})
            if (window.control(c).visible) window.update(c);
        for (const ConceptGroup& g : byConcept)
            if (window.control(g.group).visible)
                for (int c : g.entries()) window.update(c);
        for (int c : {oldBase, oldRate, oldCode, oldVat, oldVatRate})
            if (c) window.update(c);
        if (purchaseControl) window.update(purchaseControl);
        recompute();
        if (!ready()) return;
        SavingResult out;
        PaymentParts parts = parts_.parts();
        int rc = 0;
        std::string chequeConcept;
        if (kind_ == Kind::One || kind_ == Kind::DebitNote) {
            SinglePayment p;
            p.date = date_;
            p.classifier = classifier_;
            p.amount = paid_;
            p.advance = kind_ == Kind::One ? parts_.advance : Decimal(0);
            p.parts = kind_ == Kind::One ? parts : PaymentParts{};
            if (!vatDone_ && DCT.CONESPECIAL != 0) {
                p.vat = vat_;
                p.vatRate = vatRate_;
            }
            if (olderOne_)
                p.concepts[0] = concept_;
            else
                for (int i = 0; i < 3; ++i)
                    if (!byConcept[i].done) p.concepts[i] = byConcept[i].w;
            p.debitNote = kind_ == Kind::DebitNote;
            p.customer = customer_;
            p.noteNumber = noteNumber_;
            p.noteControl = noteControl_;
            p.purchaseControl = purchaseControl_;
            chequeConcept = "Pago con cheque " + ("Pago a factura " + CPD.NUMREF.get());
            rc = saveSinglePayment(p, out);
            if (rc == 0) receipts(out);
        } else {
            SeveralPayment p;
            p.date = date_;
            p.description = description_;
            p.total = total_;
            p.advance = kind_ == Kind::Several ? parts_.advance : Decimal(0);
            p.parts = parts;
            p.debitNotes = older_ && GLO.MOVIMIENTO != 0;
            p.purchaseControl = purchaseControl_;
            PGLO.DES_OPERACIONES = classifier_;
            rc = kind_ == Kind::Advance ? saveAdvanceNote(p, out) : saveSeveralPayment(p, out);
            chequeConcept = GLO.CONCEPTOCH.str();
        }
        if (rc != 0) return Select(accept);
        if (!customer_ && out.cheque && !rt::blank(parts.chequeNumber) && SEC.ACCBAN == 1)
            bankMovementAndCheque(parts, date_, chequeConcept, kind_ == Kind::One ? out.paymentControl : std::string());
        GLO.CONTROL = "";
        PGLO.GRABO = 1;
        SetResponse(ui::RequestCompleted);
        PostClose();
    }

    // The withholding receipts of a one-document payment, each as often as asked
    // (the older window asks once, Yes by default).
    void receipts(const SavingResult& out) {
        for (const std::string& control : out.notes)
            if (detail::readDocument(control) == 0) offerDocumentPrint(CPD.TIPTRAN.get(), control, !older_);
    }

    struct Parts {
        Decimal advance, cash, cheque, card;
        std::string bank, chequeNumber, payee, cardType, cardNumber;
        PaymentParts parts() const {
            PaymentParts p;
            p.cash = cash;
            p.cheque = cheque;
            p.card = card;
            p.bank = cheque.isZero() ? std::string() : bank;
            p.chequeNumber = cheque.isZero() ? std::string() : chequeNumber;
            p.payee = payee;
            p.cardType = card.isZero() ? std::string() : cardType;
            p.cardNumber = card.isZero() ? std::string() : cardNumber;
            return p;
        }
    };

    Kind kind_;
    bool customer_ = false, older_ = false, olderOne_ = false;
    bool dialogue_ = false;  // the several-documents window's field dialogue
    Decimal saldo_;          // what cash, cheque and card have to cover
    Decimal retIslrBase_;    // the income tax withheld of an advance covering the whole payment
    // The older window's withholding group.
    std::string islrText_ = "0.00";
    Decimal vatTax_, supplierVatRate_;
    bool declined_ = false;
    std::vector<int> incomeTaxControls_, vatControls_;
    std::string purchaseControl_, receiptShown_;
    Decimal marked_;
    Decimal total_, paid_, initial_, vat_, vatRate_;
    bool vatDone_ = false;
    int personKind_ = 0;  // the supplier's kind of person: its column of each concept
    std::string vatText_ = "0.00", noteNumber_, noteControl_, classifier_, description_;
    ConceptWithholding concept_;
    Parts parts_;
    int date_ = 0;
};

template <class W, class... A>
int runPayment(A... args) {
    info::FilesOpen files({}, {&CPDALIAS, &CPDOCUML, &PROCLIML, &PARAMEML, &SECUSUML, &CONCEPTOSRET, &OPERACIONES,
                               &BANCOS, &BENEFICIARIOS, &TIPOSTAR});
    W w(args...);
    return w.Run();
}

}  // namespace

bool takeClassifier(std::string& value, bool pick) {
    OPE.OPERACIONES = value;
    if (!pick && (rt::blank(value) || OPERACIONES.file().get(OPE.KEYOPER01) == 0)) return true;
    if (ui::Pick([] {
            Tipos_Operaciones();
            return ui::GlobalResponse;
        }) != ui::RequestCompleted)
        return false;
    value = OPE.OPERACIONES.get();
    return true;
}

int PagarDetalleCxP_Frm() { return runPayment<AmountForm>(); }
int totalpagoCxP_UNO() { return runPayment<PaymentWindow>(Kind::One); }
int collectOneDocument(const Decimal& amount) { return runPayment<PaymentWindow>(Kind::One, true, amount); }
int X_totalpagoCxPANTERIOR() {
    if (PGLO.NOTAESPECIAL == 1) return runPayment<PaymentWindow>(Kind::Advance, false, Decimal(), true);
    if (GLO.MOVIMIENTO != 0 || (PGLO.CONTARPAG != 1 && PGLO.CONTARNC != 1))
        return runPayment<PaymentWindow>(Kind::Several, false, Decimal(), true);
    // One marked document: the window with its withholdings and advances.
    const auto marked = markedDocuments(GLO.CODIGO.str());
    PGLO.DocumentToPayControl = marked.empty() ? std::string() : marked.front();
    const int rc = runPayment<PaymentWindow>(Kind::One, false, Decimal(), true);
    PGLO.DocumentToPayControl = "";
    return rc;
}
int totalpagoCxP_VARIOS() { return runPayment<PaymentWindow>(PGLO.NOTAESPECIAL == 1 ? Kind::Advance : Kind::Several); }
int totalpagoCxPconNotaDebito() { return runPayment<PaymentWindow>(Kind::DebitNote); }

bool offerDocumentPrint(const std::string& kind, const std::string& control, bool repeat) {
    std::string question, format;
    if (kind == "N/DxIMP") {
        question = "Desea imprimir recibo de retención ISLR.";
        format = DCT.RETFUENTECOM.str();
    } else if (kind == "N/DxRET") {
        question = "Desea imprimir recibo de retención " + GLO.IDIMPUESTO.str() + (repeat ? "" : ".");
        format = DCT.FORMATORETIMP.str();
    } else if (kind == "N/DxFAC" && !repeat) {
        question = "Desea imprimir N/D.";
        format = DCT.NDCXP.str();
    } else {
        return false;
    }
    bool printed = false;
    while (ui::Confirm(question, !repeat)) {
        printed = reports::PrintFromWorkFile(control, "Formatos_Documentos", std::string(rt::clip(format))) || printed;
        if (!repeat) break;
    }
    return printed;
}

void bankMovementAndCheque(const PaymentParts& parts, Long date, const std::string& chequeConcept,
                           const std::string& pendingControl) {
    const auto clear = detail::clearChequeHandOver;
    clear();
    if (ui::Confirm("Desea crear movimiento en bancos.", true)) {
        GLO.PAGOCHEQUE = 1;
        GLO.REFERENCIA = parts.chequeNumber;
        GLO.BENEFICIARIO = parts.payee;
        GLO.MONTOCHE = parts.cheque;
        GLO.FECHACHE = date;
        GLO.CONCEPTOCH = chequeConcept;
        GLO.ESTEBANCOCH = parts.bank;
        BAN.CODIGO = parts.bank;
        BANCOS.file().get(BAN.KEYBAN01);
        ui::GlobalRequest = ui::InsertRecord;
        if (MovBancoPagos() != ui::RequestCompleted) {
            ui::Warn("No indicó los datos del movimiento bancario.|Los mismos no serán actualizados.");
        } else {
            if (!pendingControl.empty()) clearBankDue(pendingControl);
            // The cheque prints with its bank's own format when the cheque formats are there.
            if (reports::reportProcedure("Formatos_ChequePago")) {
                bool again = ui::Confirm("Desea imprimir el cheque.", true);
                while (again) {
                    report::FRB.ReportSearchPath = "";
                    report::FRB.ReportFileName = std::string(rt::clip(BAN.NOMBRERPT.get()));
                    report::FRB.ReportEditAction = 0;
                    reports::CallReportType("Formatos_ChequePago");
                    again = ui::Confirm("Finalizada la impresión de cheque|Desea re-imprimir el cheque.", true);
                }
            }
        }
    }
    clear();
    GLO.CONCEPTOCH = "";
}

}  // namespace clinora::payables
