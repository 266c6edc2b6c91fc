// The amount form of a marked document and the payment windows: one
// document with its withholdings, several documents, a debit note against
// one document and the advance-payment debit note. One window serves the
// four; what each shows and posts differs by its kind.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving_common.hpp"
#include "payables/windows/payment_screen.hpp"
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

using payment::Kind;

class PaymentWindow : public payment::PaymentDialogues {
public:
    using PaymentDialogues::PaymentDialogues;

    int Init() override {
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        date_ = DCT.FECHAPROCESO;
        total_ = GLO.TOTALPAGO;
        PGLO.DES_OPERACIONES = "";
        SEC.CODUSER = GLO.CODUSER.str();
        if (SECUSUML.file().get(SEC.KEYSEC01) != 0) SECUSUML.buffer().clear();
        detail::readSupplier(customer_ ? 1 : 0, GLO.CODIGO.str());
        means_.v.payee = PRO.NOMBRE.get();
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
            groups_.prepare();
        }
        groups_.show(oneDocument, customer_);
        for (int c : {noteNumber, noteControl}) window.setVisible(c, kind_ == Kind::DebitNote);
        // A customer's cheque has no payee to name.
        for (int c : {means_.payee, means_.payeeLookup, window.find("?Prompt:LOC:BENEFICIARIO")})
            window.setVisible(c, !customer_);
        window.setVisible(window.find("?Prompt:LOC:NUMEROND"), kind_ == Kind::DebitNote);
        window.setVisible(window.find("?Prompt:LOC:NUMEROCONTROLND"), kind_ == Kind::DebitNote);
        // A debit note has no payment detail; the advance note takes none of the advances.
        // Nor do the older window's debit notes for the debit-note window.
        const bool detail = kind_ != Kind::DebitNote && !((older_ || dialogue_) && PGLO.DebitNoteMode == 1);
        for (int c : {means_.cash, means_.cheque, means_.card}) window.setVisible(c, detail);
        for (const char* p : {"?Prompt:LOC:MONTOEFE", "?Prompt:LOC:MONTOCHE", "?Prompt:LOC:MONTOTAR"})
            window.setVisible(window.find(p), detail);
        // The older window offers the advances only on one document.
        // The several-documents window shows them once the user chose to apply them.
        const bool advances = kind_ != Kind::DebitNote && kind_ != Kind::Advance && !dialogue_ &&
                              !(older_ && kind_ == Kind::Several) && PRO.ANTICIPOS.get() > Decimal(0);
        window.setVisible(means_.advance, advances);
        window.setVisible(window.find("?Prompt:LOC:MONTOPA"), advances);
        window.setVisible(paid, oneDocument);
        window.setVisible(window.find("?Prompt:CPD:MONTOPAG"), oneDocument);
        recompute();
        means_.v.cash = kind_ == Kind::DebitNote ? Decimal(0) : kind_ == Kind::One ? paid_ : total_;
        means_.showGroups();
        window.display();
        if (olderOne_) return olderDefaults(), rc;
        if (dialogue_) return severalDefaults(), rc;
        Select(firstField(oneDocument));
        return rc;
    }

    // The first withholding still to make, else the payment.
    int firstField(bool oneDocument) {
        int first = kind_ == Kind::Advance ? total : kind_ == Kind::DebitNote ? paid : means_.cash;
        if (!oneDocument) return first;
        const int fallback = first;
        if (const int code = groups_.firstOpen()) first = code;
        // A proposed VAT goes by (it is withheld as proposed) for a withholding
        // still to make, and a supplier's payment for its means; a customer's
        // window and the debit note, whose first stop it is, fall back on it.
        const bool vatLast = customer_ || kind_ == Kind::DebitNote;
        if (groups_.vatOpen() && (vat_.amount.isZero() || (first == fallback && vatLast))) first = groups_.vatEntry;
        return first;
    }

    int Kill() override {
        if (dialogue_ || oneWindow() || customerOne()) ui::clearKeyAliases();
        return WindowManager::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        // While the withheld VAT or the amount has the focus, Down goes on to the next field.
        if (oneWindow()) {
            if (f == groups_.vatEntry || f == paid)
                ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
            else
                ui::clearKeyAliases();
        }
        // A customer's: from the first time the focus reaches the VAT withheld,
        // the amount or the date, in the whole window (again after a pick list).
        if (customerOne()) {
            stepKeysOn_ = stepKeysOn_ || f == groups_.vatEntry || f == paid || f == date;
            if (stepKeysOn_) stepKeys();
        }
        if (dialogue_ && severalSelected(f)) return ui::level::Notify;
        if (olderOne_) {
            if (f == means_.advance) {
                declined_ = false;
                window.setTouched(means_.advance);  // leaving it always checks it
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
            if ((f == means_.cash || f == description) && !concept_.amount.isZero() && rt::blank(concept_.code)) {
                ui::Warn("No ha indicado el tipo de retención.");
                Select(oldCode);
                return ui::level::Notify;
            }
        } else {
            groups_.baseEntered(f);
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
        if (f == total && kind_ == Kind::Advance) {
            means_.v.cash = total_;
        } else if (f == classifierLookup || f == classifier) {
            if (!takeClassifier(classifier_, f == classifierLookup) && f == classifier) Select(classifier);
        } else if (f == accept) {
            post();
            return ui::level::Notify;
        } else if (!groups_.accepted(f) && !means_.accepted(f)) {
            return WindowManager::TakeAccepted();
        }
        window.display();
        return ui::level::Notify;
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        if (olderOne_ && back && (f == oldIslr || f == oldBase || f == means_.advance || f == oldCode)) {
            if (f == oldCode) return Select(oldIslr), ui::level::Notify;
            if (f == oldIslr && !means_.v.advance.isZero()) return Select(means_.advance), ui::level::Notify;
            PGLO.GRABO = 0;  // backing out of the first field leaves without saving
            PostClose();
            return ui::level::Notify;
        }
        if (olderOne_ && f == oldCode && k == ui::key::F2) return chooseConcept(oldCode), ui::level::Notify;
        // Backing out of the first amount leaves without posting.
        if ((dialogue_ || older_) && back && (f == means_.advance || f == total)) {
            PGLO.GRABO = 0;
            PostClose();
            return ui::level::Notify;
        }
        if (const int lookup = means_.lookupOf(f); lookup && k == ui::key::F2) {
            Post(ui::event::Accepted, lookup);
            return ui::level::Notify;
        }
        if ((oneWindow() || customerOne()) && back && (f == groups_.vatEntry || f == paid || f == date)) {
            if (f == date) return Select(paid), ui::level::Notify;
            PGLO.GRABO = 0;
            leftBack_ = true;
            PostClose();
            return ui::level::Notify;
        }
        if (!customer_ && back && (f == means_.cash || f == means_.cheque || f == means_.card || f == means_.bank)) {
            if (f == means_.cash) {
                PGLO.GRABO = 0;
                PostClose();
            } else {
                Select(f == means_.card ? means_.cheque : f == means_.cheque ? means_.cash : means_.cheque);
            }
            return ui::level::Notify;
        }
        if (KeyCode() == ui::key::F2) {
            groups_.lookup(Field());
            if (Field() == classifier) Post(ui::event::Accepted, classifierLookup);
            window.display();
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

private:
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
            if (!means_.v.cheque.isZero() && rt::blank(means_.v.chequeNumber))
                return fail("Debe indicar el número del cheque.", means_.chequeNumber);
            if (!means_.v.cheque.isZero() && rt::blank(means_.v.bank))
                return fail("No ha indicado el banco.", means_.bank);
            if (!means_.v.card.isZero() && rt::blank(means_.v.cardNumber))
                return fail("No ha indicado el número de la tarjeta.", means_.cardNumber);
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
            if (!olderOne_ && !groups_.ready()) return false;
        }
        if (kind_ == Kind::DebitNote) {
            if (rt::blank(noteNumber_) && !paid_.isZero())
                return fail("Debe indicar el numero del documento.", noteNumber);
            return true;
        }
        if (kind_ == Kind::Several && rt::blank(description_))
            return fail("No a indicado la descripción.", description);
        const Decimal due =
            (kind_ == Kind::One ? paid_ : total_) - (kind_ == Kind::Advance ? Decimal(0) : means_.v.advance);
        if (means_.v.cash + means_.v.cheque + means_.v.card != due)
            return fail("La suma de los instrumentos de pago debe ser igual al monto a pagar (" + shown(due) + ").",
                        means_.cash);
        const auto [text, control] = means_.missing();
        return !text || fail(text, control);
    }

    void post() {
        for (int c : {paid, means_.advance, means_.cash, means_.cheque, means_.card, date, description})
            if (window.control(c).visible) window.update(c);
        groups_.update();
        for (int c : {oldBase, oldRate, oldCode, oldVat, oldVatRate})
            if (c) window.update(c);
        if (purchaseControl) window.update(purchaseControl);
        recompute();
        if (!ready()) return;
        SavingResult out;
        PaymentParts parts = means_.parts();
        std::string chequeConcept;
        if (kind_ == Kind::One || kind_ == Kind::DebitNote) {
            SinglePayment p;
            p.date = date_;
            p.classifier = classifier_;
            p.amount = paid_;
            p.advance = kind_ == Kind::One ? means_.v.advance : Decimal(0);
            p.parts = kind_ == Kind::One ? parts : PaymentParts{};
            if (!vat_.done && DCT.CONESPECIAL != 0) {
                p.vat = vat_.amount;
                p.vatRate = vat_.rate;
            }
            if (olderOne_)
                p.concepts[0] = concept_;
            else
                groups_.fill(p);
            p.debitNote = kind_ == Kind::DebitNote;
            p.customer = customer_;
            p.noteNumber = noteNumber_;
            p.noteControl = noteControl_;
            p.purchaseControl = purchaseControl_;
            chequeConcept = "Pago con cheque " + ("Pago a factura " + CPD.NUMREF.get());
            out = saveSinglePayment(p);
            if (out.saved.stored) receipts(out);
        } else {
            SeveralPayment p;
            p.date = date_;
            p.description = description_;
            p.total = total_;
            p.advance = kind_ == Kind::Several ? means_.v.advance : Decimal(0);
            p.parts = parts;
            p.debitNotes = older_ && GLO.MOVIMIENTO != 0;
            p.purchaseControl = purchaseControl_;
            PGLO.DES_OPERACIONES = classifier_;
            out = kind_ == Kind::Advance ? saveAdvanceNote(p) : saveSeveralPayment(p);
            chequeConcept = GLO.CONCEPTOCH.str();
        }
        if (!out.saved.stored) {
            core::showFailure(out.saved);
            return Select(accept);
        }
        if (!customer_ && out.cheque && !rt::blank(parts.chequeNumber) && SEC.ACCBAN == 1)
            bankMovementAndCheque(parts, date_, chequeConcept, kind_ == Kind::One ? out.paymentControl : std::string());
        GLO.CONTROL = "";
        PGLO.GRABO = 1;
        SaveHistory();  // the fields the window keeps a history of (the older window's)
        SetResponse(ui::RequestCompleted);
        PostClose();
    }

    // The withholding receipts of a one-document payment, each as often as asked
    // (the older window asks once, Yes by default).
    void receipts(const SavingResult& out) {
        for (const std::string& control : out.notes)
            if (detail::readDocument(control) == 0) offerDocumentPrint(CPD.TIPTRAN.get(), control, !older_);
    }
};

std::vector<const FileHandle*> paymentFiles() {
    return {&CPDALIAS,     &CPDOCUML,    &PROCLIML, &PARAMEML,      &SECUSUML,
            &CONCEPTOSRET, &OPERACIONES, &BANCOS,   &BENEFICIARIOS, &TIPOSTAR};
}

template <class W, class... A>
int runPayment(A... args) {
    info::FilesOpen files({}, paymentFiles());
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
int collectOneDocument(const Decimal& amount, bool* leftBack) {
    info::FilesOpen files({}, paymentFiles());
    PaymentWindow w(Kind::One, true, amount);
    const int rc = w.Run();
    if (leftBack) *leftBack = w.leftBack();
    return rc;
}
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
