// The amount of one document, the collection window, the credit-note
// totaliser and the second-currency balances.
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/support.hpp"
#include "core/shared/document_vat.hpp"
#include "core/shared/note_shares.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::bindGlobal;
using detail::found;
using detail::pickClassifier;
using detail::shown;

namespace {

// One picture for the larger amounts in both totalising windows, so they keep the same width and
// decimals.
constexpr const char* kCollectMoney = "@n23.2";

// Formats an amount for a message or a text entry. The picture pads to a fixed width, so the
// result is trimmed before it is joined to other text.
std::string money(const Decimal& d, const char* picture = "@n18.2") {
    return std::string(rt::trim(rt::formatNumber(d, picture)));
}

// An amount, or a rate written with "%" first or last; false when the
// text is no number.
bool readAmountOrRate(const std::string& text, bool& isRate, Decimal& value) {
    // "16%" and "%16" both give the rate 16, and "1,234.50" gives the amount 1234.50 because
    // commas are dropped as thousands separators. An empty text, or a lone "%", counts as 0 and is
    // valid. The sign is not judged here; the callers refuse negative values themselves.
    std::string t(rt::trim(text));
    isRate = !t.empty() && (t.front() == '%' || t.back() == '%');
    if (isRate) t = t.front() == '%' ? t.substr(1) : t.substr(0, t.size() - 1);
    std::string plain;
    for (char c : rt::trim(t))
        if (c != ',') plain += c;
    if (plain.empty()) {
        value = Decimal(0);
        return true;
    }
    bool ok = false;
    value = Decimal::parse(plain, &ok);
    return ok;
}

// Gives the concept list the shape ui::Pick expects: a function that shows the list and returns
// the response it left in GlobalResponse. The concept chosen stays in the RET buffer.
int pickConcept() {
    SeleccConceptosRet();
    return int(ui::GlobalResponse);
}

// A stored document issued after `date`: nothing is paid nor credited
// before it exists.
bool issuedAfter(const std::string& control, std::int32_t date) {
    // Reads into the shared CPD buffer, so whatever record was there is replaced. A document that
    // cannot be found answers false and is not refused on account of its date.
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control;
    return found(CPDOCUML, CPD.KEYCPD01) && CPD.FECEMIS.get() > date;
}

// A note for part of a document takes each rate's share of it, so base and
// tax add up to what the note credits and never exceed it.
NoteShares proposedShares(const std::string& control, const Mark& m, const Decimal& withholdingRate) {
    // The record is read again because the shares are worked out from its own bases and rates,
    // while the mark holds just one base and one rate. The buffer is cleared first so no field of
    // a former record remains beside the key.
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control;
    if (found(CPDOCUML, CPD.KEYCPD01)) return noteShares(CPDOCUML.buffer(), m.amount, withholdingRate);
    NoteShares s;  // gone meanwhile: the marking's base and rate, as the save will tell
    // Example: a marked base of 200.00 at 16 gives a tax of 32.00, all of it placed under the
    // general rate.
    s.rates[kGeneralRate] = {m.rate, m.base, (m.base * m.rate / Decimal(100)).round(2)};
    return s;
}

constexpr const char* kBeforeIssue =
    "La fecha de pago o abono no puede ser menor a la fecha de emisión o expedición del documento.";

}  // namespace

// --- "Monto transacción"

namespace {

// Asks how much of one document is to be paid or credited and keeps the answer as a Mark under the
// document's control. Init reads the document and proposes an amount, the two checks hold it
// between zero and the balance, and accepting stores the mark. Nothing is written to the document
// file here; the totalising windows later read the marks.
class AmountForm : public ui::WindowManager {
public:
    // creditNote chooses which set of marks the form works on. marks_ is a reference, so a change
    // is seen at once by whoever reads that set next.
    AmountForm(std::string control, bool creditNote)
        : WindowManager("PagarDetalle_Frm"),
          control_(std::move(control)),
          marks_(creditNote ? creditMarks() : paymentMarks()) {
        ui::Window& w = window;
        w.props().title = "Monto transacción";
        // The rows read the CPD buffer each time they are drawn, so they show the document as soon
        // as Init has read it.
        row("Documento:", "?CPD:TIPTRAN", "@s10", [] { return std::string(rt::clip(CPD.TIPTRAN.get())); });
        row("Numero:", "?CPD:NUMREF", "@s20", [] { return std::string(rt::clip(CPD.NUMREF.get())); });
        row("Emisión:", "?CPD:FECEMIS", "@d05", [] { return std::to_string(CPD.FECEMIS.get()); });
        row("Vencimiento:", "?CPD:FECVENC", "@d05", [] { return std::to_string(CPD.FECVENC.get()); });
        row("Saldo:", "?CPD:MONTOSAL", "@n18.2", [] { return CPD.MONTOSAL.get().toString(2); });
        row("Anticipo disponible:", "?GLO:TOTALANTICIPO", "@n21.2",
            [] { return RGLO.TOTALANTICIPO.get().toString(2); });
        w.prompt("?Prompt:MONTOPAG", "Monto:");
        amount_ =
            w.entry("?CPD:MONTOPAG", "@n18.2").use(amountValue_).tip("Monto Pagado").alert(key::ESC).alert(key::UP);
        ok_ = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Salir");
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control_;
        // Without the document there is no balance to limit the amount, so the form does not open
        // and reports Fatal.
        if (!found(CPDOCUML, CPD.KEYCPD01)) {
            ui::ShowError("Error: Leyendo archivo de documentos. Error : " + rt::errorText());
            return level::Fatal;
        }
        balance_ = CPD.MONTOSAL.get();
        const Mark* m = marks_.find(control_);
        // A document marked before comes back with its marked amount; a new one is proposed for
        // its full balance.
        amountValue_ = m ? m->amount : balance_;
        Select(amount_);
        return rc;
    }

    int TakeSelected() override {
        // Catches an excessive amount as the focus reaches the button. With a balance of 500.00 an
        // entry of 600.00 is put back to 500.00 and the focus returns to it.
        if (Field() == ok_ && amountValue_ > balance_) {
            ui::Warn("El monto no puede ser mayor que el saldo.");
            amountValue_ = balance_;
            Select(amount_);
            return level::Notify;
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() != ok_) return WindowManager::TakeAccepted();
        // The limit is tested again because the button can be accepted without a fresh arrival on
        // it, and here negative amounts are refused as well. Both cases go back to the balance.
        if (amountValue_ > balance_ || amountValue_.sign() < 0) {
            ui::Warn("El monto no puede ser mayor que el saldo.");
            amountValue_ = balance_;
            Select(amount_);
            return level::Notify;
        }
        Mark m;
        m.amount = amountValue_;
        // With an amount of zero the mark keeps its base and rates at their defaults. Otherwise
        // the base is the document's whole taxable base, the sum of its three base fields,
        // whatever part of the balance is marked.
        if (!amountValue_.isZero()) {
            m.base = CPD.BASEIMPONIBLEIVA.get() + CPD.BASEIMPONIBLER.get() + CPD.BASEIMPONIBLEL.get();
            m.rate = CPD.PORIMP.get();
            m.withholdingRate = CPD.PORRETIMP.get();
        }
        marks_.set(control_, m);
        RGLO.BASEIMPONIBLE = m.base;  // the answer the collection window opened by name reads
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    int TakeAlertKey() override {
        // Its own keys leave; Enter keeps the rule of every window.
        if (Field() == amount_ && (KeyCode() == key::ESC || KeyCode() == key::UP)) {
            PostClose();
            return level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

private:
    // The prompt takes its name from the control without the question mark: "?CPD:NUMREF" gives
    // "?Prompt:CPD:NUMREF". The value goes through shown(), so it can be seen but not edited.
    void row(const char* prompt, const char* name, const char* picture, std::function<std::string()> value) {
        window.prompt(std::string("?Prompt:") + (name + 1), prompt);
        window.string(name).picture(picture).use(shown(std::move(value)));
    }

    const std::string control_;  // the document marked, as the list's row gives it
    Marks& marks_;
    Decimal balance_, amountValue_;
    int amount_ = 0, ok_ = 0;
};

}  // namespace

void PagarDetalle_Frm(const std::string& control, bool creditNote) {
    AmountForm f(control, creditNote);
    f.Run();
}

// --- "Totalizar": the collection of the marked documents, or the advance note

namespace {

// One window serves three uses: collecting several documents, collecting a single one with its
// retentions and further credit notes, and recording an advance note. The amount due is net(), the
// total less the deductions, and the means of payment must add up to it. Changing the total or a
// deduction makes recompute() spread the means again. accept() repeats the checks and sends either
// an AdvanceNote or a Collection to be saved; the window closes only if that succeeds.
class CollectionWindow : public ui::WindowManager {
public:
    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    CollectionWindow(std::string customer, const CollectionMode& mode)
        : WindowManager("totalpago"),
          customer_(std::move(customer)),
          noMeans_(mode.noMeans),
          total_(mode.total),
          handedBase_(mode.base) {
        SharedKeys = products::kCalculatorKeys;
        special_ = mode.advanceNote;
        // Retentions, the advance and the further notes belong to one document. With two or more
        // marked there is no telling which should carry them, so their groups are hidden and
        // accept() does not send them.
        single_ = !special_ && paymentMarks().count() == 1;
        ui::Window& w = window;
        w.props().title = "Totalizar";
        const int head = w.group("?Monto", "");
        w.prompt("?Prompt:TOTALPAGO", "Monto a pagar::", head);
        w.string("?GLO:TOTALPAGO", head).picture(kCollectMoney).use(shown([this] { return total_.toString(2); }));
        // These two belong to the advance note, where the user types the amount that becomes the
        // total.
        w.prompt("?Prompt:MONTOANTICIPO", "Anticipo:", head).hidden(!special_);
        noteAmount_ = w.entry("?LOC:MONTOANTICIPO", kCollectMoney, head).use(noteValue_).hidden(!special_);
        // The customer's advance stays hidden until Init has offered it and the user agreed to use
        // it.
        w.prompt("?Prompt:MONTOPA", "Monto anticipo:", head).hidden(true);
        advance_ = w.entry("?LOC:MONTOPA", kCollectMoney, head).use(advanceValue_).hidden(true);

        const int ret = w.group("?Retenciones", "Retenciones", 0).hidden(!single_);
        w.prompt("?Prompt:BASEIMPONIBLE", "Base para imponible:", ret).hint(1, 1);
        base_ = w.entry("?GLO:BASEIMPONIBLE", "@n15.2", ret).use(baseValue_).hint(2, 1);
        w.prompt("?Prompt:MONTODES", "ISLR Monto retención:", ret).hint(3, 1);
        // A text entry and not a number, because the user may type either an amount or a
        // percentage; takeIncomeTax() sorts out which.
        incomeTax_ = w.entry("?LOC:MONTODES", "@s15", ret).use(incomeTaxText_, 99).hint(4, 1);
        w.prompt("?Prompt:PORRET", "% :", ret).hint(5, 1);
        w.string("?LOC:PORRET", ret).picture("@n7.2").hint(6, 1).use(shown([this] {
            return incomeTaxRate_.toString(2);
        }));
        w.prompt("?Prompt:CODRET", "Tipo retención:", ret).hint(1, 2);
        concept_ = w.entry("?LOC:CODRET", "@s9", ret).use(conceptValue_, 9).alert(key::F2).hint(2, 2);
        w.prompt("?Prompt:MONTORETENIDOIVADES", std::string(rt::clip(GLO.IDIMPUESTO.str())) + " retención:", ret)
            .hint(3, 2);
        vat_ = w.entry("?LOC:MONTORETENIDOIVADES", "@n15.2", ret).use(vatValue_).hint(4, 2);
        w.prompt("?Prompt:PORRETENCIONIVA", "% :", ret).hint(5, 2);
        // This rate is handed on as typed with the document. The retained amount beside it is
        // entered separately and is not calculated from it here.
        w.entry("?LOC:PORRETENCIONIVA", "@n7.2", ret).use(vatRate_).hint(6, 2);
        w.string("?LOC:RETNOMBRE", ret).picture("@s40").hint(2, 3).use(shown([this] { return conceptName_; }));

        // The further credit notes as a table, a note per row.
        const int others = w.group("?NotasCredito", "Notas de Crédito", 0).hidden(!single_);
        w.prompt("?Prompt:NCMonto", "Monto N/C:", others).hint(1, 1);
        w.prompt("?Prompt:NCPor", "% :", others).hint(2, 1);
        w.prompt("?Prompt:NCLibro", "¿Afecta libro?", others).hint(3, 1);
        w.prompt("?Prompt:NCMotivo", "Motivo:", others).hint(4, 1);
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            notes_[i] =
                w.entry("?LOC:MONTORETENIDOOTROS" + n + "DES", "@n15.2", others).use(noteAmounts_[i]).hint(1, i + 2);
            w.entry("?LOC:PORRETENCIONOTRO" + n, "@n7.2", others).use(noteRates_[i]).hint(2, i + 2);
            w.check("?LOC:AFECTALIBRO" + n, "", others).use(noteBook_[i]).hint(3, i + 2);
            w.entry("?LOC:DESCRIPOTROS" + n, "@s40", others).use(noteReasons_[i], 60).hint(4, i + 2);
        }

        const bool noMeans = noMeans_;
        // The means as a table: a means per row with its details beside it.
        const int pay = w.group("?Pago", "Forma de pago");
        // Places a control at a column and row of the table and hides it if asked, returning its
        // id for the members that need it. In credit-note mode the rows for cash, cheque and card
        // are hidden and the other instrument remains.
        auto cell = [&](ui::ControlRef r, int x, int y, bool hide) { return int(r.hint(x, y).hidden(hide)); };
        cell(w.prompt("?Prompt:MONTOEFE", "En efectivo:", pay), 1, 1, noMeans);
        cash_ = cell(w.entry("?LOC:MONTOEFE", "@n15.2", pay).use(m_.cash), 2, 1, noMeans);
        cell(w.prompt("?Prompt:MONTOCHE", "En cheque:", pay), 1, 2, noMeans);
        cheque_ = cell(w.entry("?LOC:MONTOCHE", "@n15.2", pay).use(m_.cheque), 2, 2, noMeans);
        cell(w.prompt("?Prompt:NUMCHE", "Número:", pay), 3, 2, noMeans);
        chequeNumber_ = cell(w.entry("?LOC:NUMCHE", "@s20", pay).use(m_.chequeNumber, 20), 4, 2, noMeans);
        cell(w.prompt("?Prompt:CODBANCO", "Banco:", pay), 5, 2, noMeans);
        bank_ = cell(w.entry("?LOC:CODBANCO", "@s15", pay).use(m_.bank, 15).alert(key::F2), 6, 2, noMeans);
        cell(w.check("?LOC:OTRAPLAZA", "¿De otra plaza?", pay).use(otherPlace_), 7, 2, noMeans);
        cell(w.prompt("?Prompt:MONTOTAR", "En tarjeta:", pay), 1, 3, noMeans);
        card_ = cell(w.entry("?LOC:MONTOTAR", "@n15.2", pay).use(m_.card), 2, 3, noMeans);
        cell(w.prompt("?Prompt:NUMTAR", "Número:", pay), 3, 3, noMeans);
        cardNumber_ = cell(w.entry("?LOC:NUMTAR", "@s20", pay).use(m_.cardNumber, 20), 4, 3, noMeans);
        cell(w.prompt("?Prompt:CODTAR", "Tipo:", pay), 5, 3, noMeans);
        cardType_ = cell(w.entry("?LOC:CODTAR", "@s4", pay).use(m_.cardType, 4).alert(key::F2), 6, 3, noMeans);
        cell(w.prompt("?Prompt:MONTOINSTRU1", "Otro instrumento:", pay), 1, 4, false);
        instrument_ = cell(w.entry("?LOC:MONTOINSTRU1", "@n15.2", pay).use(m_.instrument), 2, 4, false);
        cell(w.prompt("?Prompt:NUMINSTRU1", "Número:", pay), 3, 4, false);
        cell(w.entry("?LOC:NUMINSTRU1", "@s20", pay).use(m_.instrumentNumber, 20), 4, 4, false);
        cell(w.prompt("?Prompt:CODTARINSTRU1", "Tipo:", pay), 5, 4, false);
        instrumentType_ =
            cell(w.entry("?LOC:CODTARINSTRU1", "@s10", pay).use(m_.instrumentType, 20).alert(key::F2), 6, 4, false);
        cell(w.prompt("?Prompt:CODBANINSTRU1", "Banco:", pay), 7, 4, false);
        instrumentBank_ =
            cell(w.entry("?LOC:CODBANINSTRU1", "@s10", pay).use(m_.instrumentBank, 20).alert(key::F2), 8, 4, false);

        const int data = w.group("?Datos", "");
        w.prompt("?Prompt:CODVEN", "Cobrador:", data).hint(1, 1);
        collector_ = w.entry("?LOC:CODVEN", "@s15", data).use(collectorValue_, 15).alert(key::F2).hint(2, 1);
        w.string("?VEN:NOMBRE", data).picture("@s30").hint(3, 1).use(shown([this] { return collectorName_; }));
        w.prompt("?Prompt:DESCRIP", "Descripción:", data).hint(4, 1);
        description_ = w.entry("?LOC:DESCRIP", "@s40", data).use(descriptionValue_, 60).hint(5, 1);
        w.prompt("?Prompt:FECHA", "Emisión:", data).hint(1, 2);
        date_ = w.entry("?LOC:FECHA", "@d06b", data).use(dateValue_).hint(2, 2);
        w.prompt("?Prompt:CANCOPIAS", "Copias:", data).hint(1, 3);
        copiesEntry_ = w.entry("?GLO:CANCOPIAS", "@n02", data).use(copies_).hint(2, 3);
        w.prompt("?Prompt:DES_OPERACIONES", "Clasificador de documento:", data).hint(4, 2);
        classifier_ = w.entry("?DCT:DES_OPERACIONES", "@s30", data).use(classifierValue_, 30).alert(key::F2).hint(5, 2);
        ok_ = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
        // Shift+Tab has to be alerted on each control from which stepBack() decides where to go;
        // on the others it keeps its usual meaning.
        for (int id : {noteAmount_, advance_, base_, incomeTax_, concept_, cash_, cheque_, card_, cardType_,
                       instrument_, collector_})
            w.ref(id).alert(key::SHIFT_TAB);
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        // Up and Esc step back a field, Down goes on; where back leads is stepBack's.
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::TAB);
        // GRABO stays 0 unless accept() completes, so a caller reading it after a cancel sees that
        // nothing was stored. IMPGIR records whether the customer's advance is being applied.
        RGLO.GRABO = 0;
        RGLO.IMPGIR = 0;
        // The cashier is the current user only when the configuration works with cash desks;
        // otherwise it is cleared so that no earlier one remains.
        DCT.IDCAJERO = DCT.USACAJA == 1 ? GLO.CODUSER.str() : std::string();
        copies_ = GLO.COPIAS;
        dateValue_ = DCT.FECHAPROCESO;
        // The collector configured for the user is proposed, but only if it is still on file. If
        // it is not, the field is left empty and the user has to choose one.
        if (!rt::clip(DCT.VALCOBRADOR.str()).empty()) {
            collectorValue_ = DCT.VALCOBRADOR.str();
            if (!readCollector()) {
                ui::Warn("El cobrador asignado en la configuración del usuario.");
                collectorValue_.clear();
            }
        }
        // The lines below depend on this read: the withholding switch, the customer's rate and the
        // advances available all come from the PRO buffer.
        detail_readCustomer();
        withholds_ = PRO.CALCIMPUESTO == 1;
        baseValue_ = handedBase_;
        customerIncomeTaxRate_ = PRO.PORRET.get();
        // The base must already be set at this point, since the proposal multiplies it by the
        // customer's rate. For a customer without withholding the entry is disabled instead.
        if (single_ && PRO.CALCIMPUESTO == 1) proposeIncomeTax();
        if (single_ && PRO.CALCIMPUESTO == 0) window.disable(incomeTax_);
        if (single_ && !PRO.ANTICIPOS.get().isZero() &&
            ui::Confirm("El Cliente posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto de "
                        "pagos anticipados es de " +
                        money(PRO.ANTICIPOS.get()))) {
            RGLO.IMPGIR = 1;
            // No more than the total can be applied: with 500.00 to collect and 800.00 in
            // advances, 500.00 is proposed; with 300.00 in advances, 300.00.
            advanceValue_ = std::min(total_, PRO.ANTICIPOS.get());
            window.unhide(advance_);
            window.unhide(window.find("?Prompt:MONTOPA"));
        }
        // Comes after the retention and the advance are known, so that the cash proposed is
        // already net of them.
        recompute();
        // The first field depends on the use: the note's amount for an advance note, the advance
        // if one is applied, the taxable base for a single document, and the cash otherwise.
        Select(special_ ? noteAmount_ : single_ ? (RGLO.IMPGIR ? advance_ : base_) : cash_);
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        if (f == cash_ && special_ && noteValue_.isZero())
            return refuse("No ha indicado el monto de la nota.", noteAmount_);
        if (f == cash_) {
            // On arrival cash takes whatever the other means do not cover. With a net of 1000.00
            // and a cheque of 600.00 it becomes 400.00; if the others already exceed the net it
            // becomes 0 and not a negative amount.
            m_.cash = net() - (m_.cheque + m_.card + m_.instrument);
            if (m_.cash.sign() < 0) m_.cash = Decimal(0);
        }
        // Each further means proposes what those before it leave open, but only while it is still
        // zero, so a typed amount is kept. With a net of 1000.00 and 400.00 in cash the cheque
        // proposes 600.00. In credit-note mode the instrument gets no proposal.
        if (f == cheque_ && m_.cheque.isZero()) m_.cheque = remainder(m_.cash);
        if (f == card_ && m_.card.isZero()) m_.card = remainder(m_.cash + m_.cheque);
        if (f == instrument_ && m_.instrument.isZero() && !noMeans_)
            m_.instrument = remainder(m_.cash + m_.cheque + m_.card);
        // The date is checked on arrival at the copies, the entry that follows it in the window.
        // An advance note pays no marked document, so the comparison with issue dates is skipped
        // for it.
        if (f == copiesEntry_) {
            if (dateValue_ == 0) return refuse("No a indicado la fecha.", date_);
            if (!special_ && markedIssuedAfter()) return refuse(kBeforeIssue, date_);
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        // Comes before all branches, because a negative deduction or means would raise net() or
        // remainder() and let the limits below pass an amount that is too high.
        if (int rc = negativeRefused(f)) return rc;
        if (f == noteAmount_) {
            total_ = noteValue_;
            recompute();
        } else if (f == advance_) {
            // Two limits apply, the customer's advances and the total collected. Beyond either of
            // them the entry returns to the smaller of the two.
            if (advanceValue_ > PRO.ANTICIPOS.get() || advanceValue_ > total_) {
                advanceValue_ = std::min(total_, PRO.ANTICIPOS.get());
                return refuse("Monto excede del total de anticipo del cliente.|El monto de pagos anticipados es de " +
                                  money(PRO.ANTICIPOS.get()),
                              advance_);
            }
            recompute();
        } else if (f == base_) {
            if (baseValue_ > total_) {
                baseValue_ = Decimal(0);
                return refuse("El monto base no puede ser mayor al monto pagado.", base_);
            }
        } else if (f == incomeTax_) {
            return takeIncomeTax();
        } else if (f == concept_) {
            return takeConcept(false);
        } else if (f == vat_ || f == notes_[0] || f == notes_[1] || f == notes_[2]) {
            // The deduction is first applied and then judged by the result. With 100.00 to
            // collect, a retention of 120.00 would leave -20.00, so the entry just made is
            // cleared, the net is worked out again and the user is told.
            recompute();
            if (net().sign() < 0) {
                if (f == vat_) vatValue_ = Decimal(0);
                for (int i = 0; i < 3; ++i)
                    if (f == notes_[i]) noteAmounts_[i] = Decimal(0);
                recompute();
                return refuse("Monto retención no pede ser mayor que el monto del pago.", f);
            }
        } else if (f == cash_ && m_.cash > net()) {
            m_.cash = net();
            return refuse("Monto en efectivo no pede ser mayor que el monto neto.", cash_);
        } else if (f == cheque_ && m_.cheque > remainder(m_.cash)) {
            m_.chequeNumber.clear();
            m_.bank.clear();
            otherPlace_ = 0;
            m_.cheque = remainder(m_.cash);
            return refuse("Monto en cheque no pede ser mayor que el monto neto.", cheque_);
        } else if (f == card_ && m_.card > remainder(m_.cash + m_.cheque)) {
            m_.cardNumber.clear();
            m_.cardType.clear();
            m_.card = remainder(m_.cash + m_.cheque);
            return refuse("Monto en tarjeta no puede ser mayor que el monto neto.", card_);
        } else if (f == instrument_ && m_.instrument > remainder(m_.cash + m_.cheque + m_.card)) {
            for (std::string* t : {&m_.instrumentNumber, &m_.instrumentType, &m_.instrumentBank}) t->clear();
            m_.instrument = remainder(m_.cash + m_.cheque + m_.card);
            return refuse("Monto en instrumento no puede ser mayor que el saldo del pago.", instrument_);
        } else if (int next = skipEmptyMeans(f)) {
            Select(next);
            return level::Notify;
        } else if (f == collector_) {
            if (!rt::clip(collectorValue_).empty() && !readCollector()) pickCollector();
        } else if (f == bank_ && !rt::clip(m_.bank).empty()) {
            BAN.CODIGO = m_.bank;
            if (!found(BANCOS, BAN.KEYBAN01) && ui::Pick(SeleccBanco) == ui::RequestCompleted)
                m_.bank = BAN.CODIGO.get();
        } else if (f == classifier_ && !rt::clip(classifierValue_).empty()) {
            OPE.OPERACIONES = classifierValue_;
            if (!found(OPERACIONES, OPE.KEYOPER01) && ui::Pick(pickClassifier) == ui::RequestCompleted)
                classifierValue_ = OPE.OPERACIONES.get();
        } else if (f == ok_) {
            return accept();
        }
        return WindowManager::TakeAccepted();
    }

    // F2 opens the list that belongs to the field and is consumed even on fields that have none.
    // Shift+Tab goes to stepBack(), and through the aliases so do Up and Esc.
    int TakeAlertKey() override {
        const int f = Field();
        if (KeyCode() == key::F2) {
            if (f == collector_) pickCollector(true);
            if (f == concept_) takeConcept(true);
            if (f == bank_ && ui::Pick(SeleccBanco) == ui::RequestCompleted) m_.bank = BAN.CODIGO.get();
            if (f == cardType_ && ui::Pick(SeleccTarjeta) == ui::RequestCompleted) m_.cardType = TAR.CODTAR.get();
            if (f == instrumentType_ && ui::Pick(SeleccInstrumento1) == ui::RequestCompleted)
                m_.instrumentType = ATAR1.CODTAR.get();
            if (f == instrumentBank_ && ui::Pick(SeleccBancoInstru1) == ui::RequestCompleted)
                m_.instrumentBank = ABAN1.CODIGO.get();
            if (f == classifier_ && ui::Pick(pickClassifier) == ui::RequestCompleted)
                classifierValue_ = OPE.OPERACIONES.get();
            return level::Notify;
        }
        if (KeyCode() == key::SHIFT_TAB) return stepBack(f);
        return WindowManager::TakeAlertKey();
    }

    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

private:
    // Back from a field: the one before it in the user's order, or out of
    // the window with nothing posted.
    int stepBack(int f) {
        int to = 0;
        // The targets depend on what is shown: from the income tax back to the advance if one is
        // applied, else to the base; from the cash to the note's amount, or to the concept for a
        // single document whose customer has withholding. A field without a target leaves the
        // window, with GRABO at 0.
        if (f == incomeTax_ && single_) to = RGLO.IMPGIR ? advance_ : base_;
        if (f == concept_) to = incomeTax_;
        if (f == cash_) to = special_ ? noteAmount_ : single_ && withholds_ ? concept_ : 0;
        if (f == cheque_) to = cash_;
        if (f == card_) to = cheque_;
        if (f == cardType_ || f == instrument_) to = card_;
        if (f == collector_) to = instrument_;
        if (to) return Select(to), level::Notify;
        RGLO.GRABO = 0;
        PostClose();
        return level::Notify;
    }

    // Warns, moves the focus and returns Notify. Callers put a corrected value in place first, so
    // that the user returns to a usable entry.
    int refuse(const std::string& text, int focus) {
        ui::Warn(text);
        Select(focus);
        return level::Notify;
    }

    // A cheque, card or instrument of 0 left forwards has no details to ask:
    // it is emptied and the focus skips to the next means (the collector
    // after the instrument). 0 when `f` is not such a case.
    int skipEmptyMeans(int f) {
        // Applies only when the user moves on. Going back over an empty means must not push the
        // focus forward again.
        if (LeftBy() <= 0) return 0;
        if (f == cheque_ && m_.cheque.isZero()) {
            m_.chequeNumber.clear();
            m_.bank.clear();
            otherPlace_ = 0;
            return card_;
        }
        if (f == card_ && m_.card.isZero()) {
            m_.cardNumber.clear();
            m_.cardType.clear();
            return instrument_;
        }
        if (f == instrument_ && m_.instrument.isZero()) {
            for (std::string* t : {&m_.instrumentNumber, &m_.instrumentType, &m_.instrumentBank}) t->clear();
            return collector_;
        }
        return 0;
    }

    // The amount entries and what each holds: none may be negative, or it
    // would raise another part of the payment above what is owed.
    std::vector<std::pair<int, Decimal*>> amounts() {
        std::vector<std::pair<int, Decimal*>> a = {{noteAmount_, &noteValue_}, {advance_, &advanceValue_},
                                                   {base_, &baseValue_},       {vat_, &vatValue_},
                                                   {cash_, &m_.cash},          {cheque_, &m_.cheque},
                                                   {card_, &m_.card},          {instrument_, &m_.instrument}};
        for (int i = 0; i < 3; ++i) a.emplace_back(notes_[i], &noteAmounts_[i]);
        return a;
    }
    // `control` (any amount when 0) refused when negative: it goes back to 0.
    int negativeRefused(int control) {
        // Returns 0 when nothing is refused, which lets callers test and return in one line. A
        // control that holds no amount matches no entry in the list and passes.
        for (auto& [c, value] : amounts()) {
            if ((control && c != control) || value->sign() >= 0) continue;
            *value = Decimal(0);
            return refuse("El monto indicado no puede ser negativo.", c);
        }
        return 0;
    }

    void detail_readCustomer() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = customer_;
        found(PROCLIML, PRO.KEYPRO01);
    }

    // Looks up the collector typed and keeps the displayed name in step with it: an unknown code
    // clears the name, so the name of an earlier collector does not remain beside it.
    bool readCollector() {
        VENDEDORES.buffer().clear();
        VEN.CODVEN = collectorValue_;
        const bool ok = found(VENDEDORES, VEN.KEYVEN01);
        collectorName_ = ok ? std::string(rt::clip(VEN.NOMBRE.get())) : std::string();
        return ok;
    }
    // Left from F2 the list takes the collector with it: the user chose none.
    void pickCollector(bool fromKey = false) {
        if (ui::Pick(SeleccVendedores) == ui::RequestCompleted) {
            collectorValue_ = VEN.CODVEN.get();
            collectorName_ = std::string(rt::clip(VEN.NOMBRE.get()));
        } else if (fromKey) {
            collectorValue_.clear();
            collectorName_.clear();
            window.display(collector_);  // also what was typed and not yet taken
        }
    }

    int takeConcept(bool pick) {
        RET.CODRET = conceptValue_;
        // The list opens on request or when the typed code is not on file. Leaving it without a
        // choice clears the name and keeps the user on the field; a choice replaces the code with
        // the one in the RET buffer.
        if (pick || (!rt::clip(conceptValue_).empty() && !found(CONCEPTOSRET, RET.KEYRET01))) {
            if (ui::Pick(pickConcept) != ui::RequestCompleted) {
                conceptName_.clear();
                Select(concept_);
                return level::Notify;
            }
            conceptValue_ = RET.CODRET.get();
        }
        conceptName_ = std::string(rt::clip(RET.NOMBRE.get()));
        return level::Benign;
    }

    // Amount and rate are kept in step, whichever was typed. With a base of 1000.00, "2%" gives
    // 20.00, and "30" gives a rate of 3.00.
    int takeIncomeTax() {
        bool rate = false;
        Decimal v;
        if (!readAmountOrRate(incomeTaxText_, rate, v) || v.sign() < 0)
            return refuse("El monto de la retención no es un número válido.", incomeTax_);
        if (rate) {
            // A rate above 100 is replaced by the customer's own rate and its amount, so the field
            // shows a valid proposal again.
            if (v > Decimal(100)) {
                proposeIncomeTax();
                return refuse("% Retención no puede ser mayor al 100 %.", incomeTax_);
            }
            incomeTaxRate_ = v;
            incomeTaxValue_ = (baseValue_ * v / Decimal(100)).round(2);
        } else {
            incomeTaxValue_ = v.round(2);
            // A base of zero gives a rate of zero; the amount typed is kept and the division is
            // avoided.
            incomeTaxRate_ = baseValue_.isZero() ? Decimal(0) : (v * Decimal(100) / baseValue_).round(2);
        }
        // The retention can take at most what the advance leaves to pay. With a total of 500.00
        // and an advance of 200.00, anything over 300.00 is refused and set to 0.
        if (incomeTaxValue_ > total_ - advanceValue_) {
            incomeTaxValue_ = Decimal(0);
            return refuse("Monto retención no pede ser mayor que el monto del pago menos el anticipo.", incomeTax_);
        }
        // The entry is rewritten as a plain amount, so a typed "2%" turns into the sum it stands
        // for and the rate appears in the field beside it.
        incomeTaxText_ = money(incomeTaxValue_, "@n12.2");
        recompute();
        return level::Benign;
    }

    // The customer's own income-tax withholding on the base.
    void proposeIncomeTax() {
        // Example: a base of 1000.00 and a customer rate of 3 propose 30.00. As the net changes,
        // the means are spread again.
        incomeTaxRate_ = customerIncomeTaxRate_;
        incomeTaxValue_ = (baseValue_ * incomeTaxRate_ / Decimal(100)).round(2);
        incomeTaxText_ = money(incomeTaxValue_, "@n12.2");
        recompute();
    }
    // A marked document issued after the collection's date.
    bool markedIssuedAfter() const {
        // Stops at the first later document. Each check reads into the CPD buffer, so its contents
        // cannot be relied on afterwards.
        for (const auto& [control, mark] : paymentMarks().all())
            if (issuedAfter(control, dateValue_)) return true;
        return false;
    }

    // Everything that lowers the amount to be paid: the applied advance, both retentions and the
    // three further credit notes. A new kind of deduction has to be added here to reach net() and
    // all limits derived from it.
    Decimal deductions() const {
        Decimal d = advanceValue_ + incomeTaxValue_ + vatValue_;
        for (const Decimal& n : noteAmounts_) d += n;
        return d;
    }
    // Example: a total of 1000.00 with an advance of 200.00, an income tax of 30.00 and a note of
    // 50.00 leaves 720.00 to pay. It can be negative; the callers that need a floor use
    // remainder().
    Decimal net() const { return total_ - deductions(); }
    Decimal remainder(const Decimal& taken) const {
        const Decimal r = net() - taken;
        return r.sign() < 0 ? Decimal(0) : r;
    }
    void recompute() {
        // The whole net goes to cash and the other means return to zero, so amounts typed there
        // before a deduction changed must be entered again. In credit-note mode nothing is spread,
        // and an instrument already typed stays.
        if (noMeans_) return;
        m_.cash = net();
        m_.cheque = m_.card = m_.instrument = Decimal(0);
    }

    // The checks of "&Aceptar" in their order, then the posting.
    int accept() {
        // A retained income tax needs its concept. Advance notes have no retention entries and are
        // exempt.
        if (!special_ && incomeTaxValue_.sign() > 0 && rt::clip(conceptValue_).empty())
            return refuse("No ha indicado el tipo de retención.", concept_);
        if (!m_.cheque.isZero() && rt::clip(m_.chequeNumber).empty())
            return refuse("No ha indicado el número del cheque.", chequeNumber_);
        if (!m_.card.isZero() && rt::clip(m_.cardNumber).empty())
            return refuse("No ha indicado el número de la tarjeta.", cardNumber_);
        if (!m_.cheque.isZero() && rt::clip(m_.bank).empty()) return refuse("No ha indicado el banco.", bank_);
        if (!m_.instrument.isZero() && rt::clip(m_.instrumentType).empty())
            return refuse("No ha indicado el número del instrumento de pago.", instrumentType_);
        if (rt::clip(collectorValue_).empty()) return refuse("No a indicado el cobrador.", collector_);
        if (rt::clip(descriptionValue_).empty()) return refuse("No a indicado la descripción.", description_);
        if (dateValue_ == 0) return refuse("No a indicado la fecha.", date_);
        // Has to come before the comparison of sums: cash of 1100.00 and a card of -100.00 would
        // add up to a net of 1000.00 and be taken for a correct breakdown.
        if (int rc = negativeRefused(0)) return rc;
        // The breakdown must match to the cent: 600.00 in cash and a cheque of 300.00 do not pay a
        // net of 1000.00. Credit-note mode is exempt, since recompute() spreads no net over the
        // means there.
        if (!noMeans_ && m_.total() != net())
            return refuse("El desglose del pago es diferente al monto neto del pago ", cash_);
        // The check box needs a numeric variable of its own, so its value is copied into the means
        // just before they are saved.
        m_.otherPlace = otherPlace_ == 1;
        GLO.CODVENCOBPAG = collectorValue_;
        RGLO.DES_OPERACIONES = classifierValue_;
        int rc = 0;
        if (special_) {
            AdvanceNote n;
            n.customer = customer_;
            n.amount = noteValue_;
            n.means = m_;
            n.collector = collectorValue_;
            n.description = descriptionValue_;
            n.classifier = classifierValue_;
            n.date = dateValue_;
            n.copies = copies_;
            detail::publishCustomer(customer_);  // the note prints once stored
            const core::Saved<Posted> result = saveAdvanceNote(n);
            core::showFailure(result.saved);
            rc = result.saved.code;
        } else {
            Collection c;
            c.customer = customer_;
            c.means = m_;
            c.collector = collectorValue_;
            c.description = descriptionValue_;
            c.classifier = classifierValue_;
            c.date = dateValue_;
            c.copies = copies_;
            for (const auto& [control, mark] : paymentMarks().all()) {
                // The date is compared again for each document, because accepting does not require
                // passing through the copies field, where it was checked first. The Collection
                // exists only in memory so far, so returning here stores nothing.
                if (issuedAfter(control, dateValue_)) return refuse(kBeforeIssue, date_);
                CollectedDocument d;
                d.control = control;
                d.amount = mark.amount;
                d.base = mark.base;
                d.rate = mark.rate;
                // The deductions shown in the window are attached to the one marked document. With
                // several marked, each carries just its amount, base and rate.
                if (single_) {
                    d.advance = advanceValue_;
                    d.incomeTax = incomeTaxValue_;
                    d.incomeTaxRate = incomeTaxRate_;
                    d.incomeTaxBase = baseValue_;
                    d.incomeTaxConcept = conceptValue_;
                    d.vat = vatValue_;
                    d.vatRate = vatRate_;
                    for (int i = 0; i < 3; ++i)
                        d.notes[i] = FurtherNote{noteAmounts_[i], noteRates_[i], noteBook_[i] == 1, noteReasons_[i]};
                }
                c.documents.push_back(d);
            }
            detail::publishCustomer(customer_);  // the receipt prints once stored
            const core::Saved<Posted> result = saveCollection(c);
            core::showFailure(result.saved);
            rc = result.saved.code;
        }
        // GRABO and the completed response are set only after this line, so a failed save leaves
        // the window open and the caller sees no success.
        if (rc) return level::Notify;           // the posting told why; everything typed stays
        GLO.CANCOPIAS = std::uint8_t(copies_);  // left as its copies, which the sales reprints read
        RGLO.GRABO = 1;
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    std::string customer_;  // whose documents are collected, as the caller keyed it
    bool noMeans_;          // the credit-note mode: no cash, cheque nor card
    Decimal total_;         // the amount collected: the marked one, or the advance note's typed
    Decimal handedBase_;    // the marked document's taxable base, as handed
    bool special_ = false, single_ = false, withholds_ = false;
    // Most entries are bound directly to the fields of this object, so it holds the current
    // breakdown at all times and is handed over whole on saving.
    Means m_;
    Decimal noteValue_, advanceValue_, baseValue_, incomeTaxValue_, incomeTaxRate_, vatValue_, vatRate_;
    Decimal customerIncomeTaxRate_;
    Decimal noteAmounts_[3], noteRates_[3];
    std::uint8_t noteBook_[3] = {0, 0, 0};
    std::string noteReasons_[3];
    std::string incomeTaxText_ = "0.00", conceptValue_, conceptName_, collectorValue_, collectorName_,
                descriptionValue_, classifierValue_;
    std::uint8_t otherPlace_ = 0;
    int dateValue_ = 0, copies_ = 0;
    int noteAmount_ = 0, advance_ = 0, base_ = 0, incomeTax_ = 0, concept_ = 0, vat_ = 0, notes_[3] = {0, 0, 0},
        cash_ = 0, cheque_ = 0, chequeNumber_ = 0, bank_ = 0, card_ = 0, cardNumber_ = 0, cardType_ = 0,
        instrument_ = 0, instrumentType_ = 0, instrumentBank_ = 0, collector_ = 0, description_ = 0, date_ = 0,
        copiesEntry_ = 0, classifier_ = 0, ok_ = 0;
};

}  // namespace

// Returns nothing: the outcome is read from RGLO.GRABO, which is 1 only when something was stored.
void totalpagoFor(const std::string& customer, const CollectionMode& mode) {
    CollectionWindow w(customer, mode);
    w.Run();
}

// The form called by name. The base comes from RGLO.BASEIMPONIBLE, which the amount form fills
// when a mark is accepted, and the braces must follow the order of the fields in CollectionMode.
void totalpago() {
    totalpagoFor(GLO.CODIGO.str(),
                 {RGLO.NOTAESPECIAL == 1, RGLO.CREDITNOTEMODE == 1, GLO.TOTALPAGO.get(), RGLO.BASEIMPONIBLE.get()});
}

// --- "Totaliza": the credit note over the credit marks

namespace {

// Makes one credit note over all the credit marks. proposeTax() works out base and tax when a
// single document is marked, the entries let the user change them, and shares_ holds the figures
// that will be saved. The check boxes decide which counter numbers the note and whether it carries
// a tax at all. accept() builds a Collection marked as a credit note and hands it to
// saveCollection.
class CreditNoteWindow : public ui::WindowManager {
public:
    explicit CreditNoteWindow(std::string customer)
        : WindowManager("totalpagoconNotaCredito"), customer_(std::move(customer)) {
        SharedKeys = products::kCalculatorKeys;
        ui::Window& w = window;
        w.props().title = "Totaliza";
        book_ = w.check("?LOC:AFECTALIBRO", "Afecta libro de ventas?").use(bookValue_).alert(key::SHIFT_TAB);
        // Hidden at first because it applies only to a note that goes into the sales book; ticking
        // the box above brings it up.
        withholding_ = w.check("?LOC:COMORETIVA", "Se comporta como retención").use(withholdingValue_).hidden();
        // The number the note will take: the box chooses its counter.
        w.prompt("?Prompt:NUMNC", "Numero documento:");
        w.string("?LOC:NUMNC").picture("@n06").use(shown([this] { return std::to_string(number_); }));
        const bool taxed = creditMarks().count() == 1;
        // The six prompts and fields of the tax are kept in one array, so proposeTax() can show or
        // hide them together. A new tax control needs a place there too, or it would stay visible
        // on a note without tax.
        taxControls_[0] = w.prompt("?Prompt:BASEIVA", "Base imponible:").hidden(!taxed);
        base_ = taxControls_[1] = w.entry("?LOC:BASEIVA", kCollectMoney).use(baseValue_).hidden(!taxed);
        taxControls_[2] = w.prompt("?Prompt:IMPIVA", "Monto").hidden(!taxed);
        tax_ = taxControls_[3] = w.entry("?LOC:IMPIVA", "@s20").use(taxText_, 50).hidden(!taxed);
        taxControls_[4] = w.prompt("?Prompt:PORIVA", "% Cálculo impuesto").hidden(!taxed);
        taxControls_[5] = w.string("?LOC:PORIVA")
                              .picture("@n8.2")
                              .use(shown([this] { return rateValue_.toString(2); }))
                              .hidden(!taxed);
        w.prompt("?Prompt:TOTALPAGO", "Total NC:");
        // The note's own total, what it stores: the credit marks'.
        w.string("?GLO:TOTALPAGO").picture(kCollectMoney).use(shown([] { return creditMarks().total().toString(2); }));
        w.prompt("?Prompt:CODVEN", "Cobrador:");
        collector_ = w.entry("?LOC:CODVEN", "@s15").use(collectorValue_, 15).alert(key::F2).alert(key::SHIFT_TAB);
        w.prompt("?Prompt:DESCRIP", "Descripción:");
        description_ = w.entry("?LOC:DESCRIP", "@s60").use(descriptionValue_, 60);
        w.prompt("?Prompt:DES_OPERACIONES", "Clasificador:");
        classifier_ = w.entry("?DCT:DES_OPERACIONES", "@s30").use(classifierValue_, 30).alert(key::F2);
        w.prompt("?Prompt:FECHA", "Emisión:");
        date_ = w.entry("?LOC:FECHA", "@d06b").use(dateValue_);
        w.prompt("?Prompt:CANCOPIAS", "Copias:");
        w.entry("?GLO:CANCOPIAS", "@n02").use(copies_);
        ok_ = w.button("?ACEPTAR", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar");
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::TAB);
        RGLO.GRABO = 0;
        DCT.IDCAJERO = DCT.USACAJA == 1 ? GLO.CODUSER.str() : std::string();
        collectorValue_ = DCT.VALCOBRADOR.str();
        copies_ = GLO.COPIAS;
        dateValue_ = DCT.FECHAPROCESO;
        // The customer is read before proposeTax(), which looks at PRO.CONESPECIAL to decide on
        // the withholding rate.
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = customer_;
        found(PROCLIML, PRO.KEYPRO01);
        proposeTax();
        // The number is a preview taken from the counter for the current state of the box, and it
        // is fetched again when the box changes.
        number_ = nextCreditNoteNumber(bookValue_ == 1);
        Select(book_);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == book_) {
            number_ = nextCreditNoteNumber(bookValue_ == 1);
            if (bookValue_ == 1) {
                window.unhide(withholding_);
            } else {
                window.hide(withholding_);
                // With the box cleared the withholding option disappears, so its tick must go as
                // well or it would still take effect unseen. The tax is then proposed anew,
                // because a note treated as withholding had none.
                if (withholdingValue_ == 1) {
                    withholdingValue_ = 0;
                    proposeTax();
                }
            }
        } else if (f == withholding_) {
            // Ticking drops the tax and hides its fields; clearing the tick brings the proposal
            // back. Base or tax typed before is replaced in both cases.
            proposeTax();
        } else if (f == base_) {
            computeTax();
        } else if (f == tax_) {
            bool rate = false;
            Decimal v;
            // The field takes an amount or a percentage. With a base of 200.00, "16%" gives a tax
            // of 32.00, and "32" gives a rate of 16.00.
            if (!readAmountOrRate(taxText_, rate, v) || v.sign() < 0) return refuseTax("Monto no válido.");
            if (rate) {
                if (v > Decimal(100)) return refuseTax("% Impuesto no puede ser mayor al 100 %.");
                rateValue_ = v;
                computeTax();
            } else {
                if (v > baseValue_) return refuseTax("Impuesto no puede ser mayor al monto neto de la transacción.");
                taxValue_ = v.round(2);
                // The rate is worked back from the amount so that the figures agree; a base of
                // zero gives a rate of zero and avoids the division.
                rateValue_ = baseValue_.isZero() ? Decimal(0) : (v * Decimal(100) / baseValue_).round(2);
                taxText_ = money(taxValue_, "@n15.2");
                // What was typed must reach shares_, since accept() saves from there and not from
                // the fields on screen.
                keepSingleRate();
            }
        } else if (f == collector_ && !rt::clip(collectorValue_).empty()) {
            VEN.CODVEN = collectorValue_;
            if (!found(VENDEDORES, VEN.KEYVEN01) && ui::Pick(SeleccVendedores) == ui::RequestCompleted)
                collectorValue_ = VEN.CODVEN.get();
        } else if (f == ok_) {
            return accept();
        }
        return WindowManager::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == collector_ && KeyCode() == key::F2) {
            // Leaving the list without a choice empties the collector, so accept() will ask for
            // one.
            collectorValue_ = ui::Pick(SeleccVendedores) == ui::RequestCompleted ? std::string(VEN.CODVEN.get()) : "";
            return level::Notify;
        }
        if (Field() == classifier_ && KeyCode() == key::F2) {
            if (ui::Pick(pickClassifier) == ui::RequestCompleted) classifierValue_ = OPE.OPERACIONES.get();
            return level::Notify;
        }
        // Back from the first field, or the other key the collector takes itself
        // (Esc and Up come as Shift+Tab): nothing stored.
        if ((Field() == book_ || Field() == collector_) && KeyCode() == key::SHIFT_TAB) {
            RGLO.GRABO = 0;
            PostClose();
            return level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

    // Lifts the key aliases set in Init, which would otherwise still apply in the window opened
    // next.
    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

private:
    // Only a note over one document that is not a withholding carries a tax
    // of its own; otherwise the tax is zero and not shown, as it is stored.
    void proposeTax() {
        // Both conditions matter further down: taking the first mark is valid only because there
        // is exactly one.
        const bool taxed = creditMarks().count() == 1 && withholdingValue_ == 0;
        // Starts from empty shares, so that a note which carries no tax shows zeros and keeps
        // nothing of an earlier proposal.
        shares_ = NoteShares{};
        withholdingRate_ = Decimal(0);
        if (taxed) {
            const auto& [control, m] = *creditMarks().all().begin();
            // Only a customer with CONESPECIAL set has part of the tax withheld, at the rate kept
            // in the mark; for others the rate is zero and so is the amount withheld.
            withholdingRate_ = PRO.CONESPECIAL != 0 ? m.withholdingRate : Decimal(0);
            shares_ = proposedShares(control, m, withholdingRate_);
        }
        showShares();
        for (int id : taxControls_) window.setVisible(id, taxed);
    }
    // The base and tax shown are the note's over all its rates; with more
    // than one the tax is each rate's own, so it follows the base alone, and
    // the rate is the document's general one, as the note stores it (a
    // blend of the rates would be a rate no tax has).
    void showShares() {
        baseValue_ = shares_.base();
        taxValue_ = shares_.tax();
        const bool several = shares_.carried() > 1;
        rateValue_ = shares_.rates[several ? kGeneralRate : shares_.single()].rate;
        taxText_ = money(taxValue_, "@n15.2");
        // With several rates one typed tax could not be divided among them, so the entry is closed
        // and only the base can be changed.
        window.setEnabled(tax_, !several);
    }
    void computeTax() {
        // With more than one rate the new base is passed to rebased(), which returns new shares,
        // and the screen is filled again from them. With one rate a plain product is enough:
        // 200.00 at 16 gives 32.00.
        if (shares_.carried() > 1) {
            shares_ = rebased(shares_, baseValue_, withholdingRate_);
            showShares();
            return;
        }
        taxValue_ = (baseValue_ * rateValue_ / Decimal(100)).round(2);
        taxText_ = money(taxValue_, "@n15.2");
        keepSingleRate();
    }
    // A note of one rate keeps what the user typed in that rate's place.
    void keepSingleRate() {
        shares_.rates[shares_.single()] = {rateValue_, baseValue_, taxValue_};
        // The withheld part follows the tax: 32.00 of tax at a withholding rate of 75 gives 24.00.
        shares_.withholding = (taxValue_ * withholdingRate_ / Decimal(100)).round(2);
    }
    int refuseTax(const char* text) {
        ui::Warn(text);
        taxText_ = "0.00";
        taxValue_ = rateValue_ = Decimal(0);
        Select(tax_);
        return level::Notify;
    }
    // Checks the required fields in order, builds the request and saves it. Each refusal happens
    // before saveCollection is called, so the user can correct the entry and accept again.
    int accept() {
        auto refuse = [this](const char* text, int focus) {
            ui::Warn(text);
            Select(focus);
            return level::Notify;
        };
        if (rt::clip(collectorValue_).empty()) return refuse("No a indicado el cobrador.", collector_);
        if (rt::clip(descriptionValue_).empty()) return refuse("No a indicado la descripción.", description_);
        if (dateValue_ == 0) return refuse("No a indicado la fecha.", date_);
        Collection c;
        c.customer = customer_;
        // This flag separates the request from an ordinary collection, which goes through the same
        // save function.
        c.creditNote = true;
        c.collector = collectorValue_;
        c.description = descriptionValue_;
        c.classifier = classifierValue_;
        c.date = dateValue_;
        c.copies = copies_;
        c.noteTax.salesBook = bookValue_ == 1;
        c.noteTax.asWithholding = withholdingValue_ == 1;
        // A note that acts as a withholding sends no rates, so the tax part of the request keeps
        // its defaults.
        if (!c.noteTax.asWithholding) {
            c.noteTax.rates = shares_.rates;
            c.noteTax.withholdingRate = withholdingRate_;
            c.noteTax.withholding = shares_.withholding;
            c.noteTax.net = shares_.net;
        }
        for (const auto& [control, mark] : creditMarks().all()) {
            // The note may not be dated before any document it credits. One later document refuses
            // the whole note, and the request built so far is simply discarded.
            if (issuedAfter(control, dateValue_)) return refuse(kBeforeIssue, date_);
            CollectedDocument d;
            d.control = control;
            d.amount = mark.amount;
            c.documents.push_back(d);
        }
        GLO.CODVENCOBPAG = collectorValue_;
        detail::publishCustomer(customer_);  // the note prints once stored
        // On failure the reason is shown and the window stays open with its entries, so that
        // accepting can be tried again.
        if (const core::Saved<Posted> result = saveCollection(c); !result.saved.stored) {
            core::showFailure(result.saved);
            return level::Notify;
        }
        GLO.CANCOPIAS = std::uint8_t(copies_);  // left as its copies, which the sales reprints read
        RGLO.GRABO = 1;
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    std::string customer_;  // whose documents are credited, as the caller keyed it
    std::uint8_t bookValue_ = 0, withholdingValue_ = 0;
    Decimal baseValue_, rateValue_, taxValue_, withholdingRate_;
    // The figures of the note for each rate. The base, rate and tax members above are what the
    // screen shows; computeTax(), showShares() and keepSingleRate() keep the two in step.
    NoteShares shares_;
    std::string taxText_ = "0.00", collectorValue_, descriptionValue_, classifierValue_;
    int dateValue_ = 0, copies_ = 0;
    std::int64_t number_ = 0;
    int book_ = 0, withholding_ = 0, base_ = 0, tax_ = 0, collector_ = 0, description_ = 0, date_ = 0, classifier_ = 0,
        ok_ = 0;
    int taxControls_[6] = {0, 0, 0, 0, 0, 0};
};

}  // namespace

void totalpagoconNotaCreditoFor(const std::string& customer) {
    CreditNoteWindow w(customer);
    w.Run();
}

// The form called by name, which takes the customer from the global code.
void totalpagoconNotaCredito() { totalpagoconNotaCreditoFor(GLO.CODIGO.str()); }

// --- "Saldos otra moneda"

namespace {

// It only shows: whatever key the user presses, on the window or on its
// button, closes it.
class SecondCurrencyBalances : public ui::WindowManager {
public:
    SecondCurrencyBalances() : WindowManager("Saldos_CXC_BC") {
        ui::Window& w = window;
        w.props().title = "Saldos otra moneda";
        w.prompt("?Prompt:Saldos", "Saldos en " + std::string(rt::clip(DCT.NOMBREMONEDA.str())));
        // The rows hold pointers to the globals and not their values, so what is displayed is read
        // when the window is drawn. The caller must have worked out the balances beforehand.
        const std::pair<const char*, Dec17_2*> rows[] = {{"Débitos:", &RGLO.TOTDEBBC},
                                                         {"Créditos:", &RGLO.TOTREBC},
                                                         {"Saldo movimiento:", &RGLO.TOTSALBC},
                                                         {"Anticipos:", &RGLO.TOTANTIBC},
                                                         {"Saldo cliente:", &RGLO.SALDOCLIBC}};
        int i = 0;
        for (const auto& [caption, value] : rows) {
            const std::string n = std::to_string(++i);
            w.prompt("?Prompt:Saldo" + n, caption);
            // The lambda copies the pointer out of the loop variable. It is called long after the
            // loop and the rows array are gone, so a reference to either would no longer be valid.
            w.string("?Saldo" + n).picture("@n(16.2)").use(shown([value = value] { return value->get().toString(2); }));
        }
        CancelControl = w.button("?Salir", "&Salir");
        // A key reaches TakeAlertKey only if it was alerted, so navigation, function, digit and
        // letter keys are registered one by one. The loops rely on consecutive codes within each
        // range.
        for (int k : {key::TAB, key::SHIFT_TAB, key::UP, key::DOWN, key::LEFT, key::RIGHT, key::HOME, key::END,
                      key::PGUP, key::PGDN, key::BACKSPACE, key::DEL, key::INSERT})
            w.alert(k);
        for (int k = key::F2; k <= key::F12; ++k) w.alert(k);
        for (int k = '0'; k <= '9'; ++k) w.alert(k);
        for (int k = 'A'; k <= 'Z'; ++k) w.alert(k);
    }

    // Does not look at which key arrived: each alerted one closes the window, and no response is
    // set because there is nothing to confirm.
    int TakeAlertKey() override {
        PostClose();
        return level::Notify;
    }
};

}  // namespace

void Saldos_CXC_BC() {
    SecondCurrencyBalances w;
    w.Run();
}

}  // namespace clinora::receivables
